#include "calculation/rules/CampuriAngajat.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "calculation/CatalogVariabile.h"
#include "data/Angajat.h"
#include "data/DateStat.h"
#include "data/LimiteCampuri.h"
#include "data/LunaCurenta.h"
#include "data/ZileCedate.h"
#include "platform/Exceptions.h"

namespace calculation {

namespace {

// The field of a record description that a name stands for: a whole number,
// a 64-bit amount, a yes/no field (read as 0 or 1) or an enumeration (read as
// its ordinal). Resolved once per description and name, not at every
// evaluation.
const data::TCampDeDateMetadata& CampCampuriAngajat(data::TImpObiectGeneric& rec, const AnsiString& camp) {
  // The fields last resolved on this thread, in a small table by the
  // description and a few letters of the name: the rules read the same few
  // fields of every employee, and one slot costs less than the two maps.
  struct Rezolvat {
    const data::TGenericKytData* descriere = nullptr;
    AnsiString nume;
    const data::TCampDeDateMetadata* camp = nullptr;
  };
  constexpr size_t kSloturi = 256;
  thread_local Rezolvat recente[kSloturi] [[gnu::tls_model("local-exec")]];
  const data::TGenericKytData* descriere = &rec.Metadata();
  size_t h = (reinterpret_cast<uintptr_t>(descriere) >> 4) + camp.size() * 131;
  if (!camp.empty())
    h += static_cast<unsigned char>(camp.front()) * 7 + static_cast<unsigned char>(camp[camp.size() / 2]) * 17 +
         static_cast<unsigned char>(camp.back()) * 31;
  Rezolvat& slot = recente[h % kSloturi];
  if (slot.descriere == descriere && slot.nume == camp) return *slot.camp;
  static std::unordered_map<const data::TGenericKytData*,
                            std::unordered_map<AnsiString, const data::TCampDeDateMetadata*>>
      rezolvate;
  auto& aleDescrierii = rezolvate[descriere];
  if (const auto it = aleDescrierii.find(camp); it != aleDescrierii.end()) {
    slot = {descriere, camp, it->second};
    return *it->second;
  }
  const auto& m = rec.Metadata();
  const data::TCampDeDateMetadata* c = nullptr;
  for (const char* tip : {"Integer", "Int64", "Boolean"})
    if (!c) c = m.FindByName(tip, camp, 1);
  if (!c) {
    AnsiString lc = camp;
    for (char& ch : lc)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    for (const auto& e : m.Campuri())
      if (e->Kind() == data::FieldKind::Enumeration && e->NumeLc == lc && e->Access.GetOrdinal) c = e.get();
  }
  if (!c) {
    // The record's own message names the missing field.
    (void)rec.GetIntegerByName(camp);
    throw platform::Exception(QStringLiteral("Campul %1 nu exista").arg(platform::FromAnsi(camp)));
  }
  aleDescrierii.emplace(camp, c);
  slot = {descriere, camp, c};
  return *c;
}

data::TImpObiectGeneric& Inregistrarea(data::TAngajat* a) {
  if (!a) throw platform::Exception("X.Angajat=nil");
  return *a->Inregistrare();
}

// Whether the field is the kind of employment.
bool EsteTipIncadrare(const data::TCampDeDateMetadata& c) {
  static constexpr std::string_view kNume = "tipincadrare";
  return std::string_view(c.NumeLc) == kNume;
}

// How a field is read, told once for the field rather than for every value.
enum class TFelCitire : uint8_t { Intreg, Int64, Bifa, Enumerare, TipIncadrare };

TFelCitire FelulCitirii(const data::TCampDeDateMetadata& c) {
  switch (c.ValoareStream) {
    case data::ValueType::Enumeration:
      return EsteTipIncadrare(c) ? TFelCitire::TipIncadrare : TFelCitire::Enumerare;
    case data::ValueType::Int64:
      return TFelCitire::Int64;
    case data::ValueType::Boolean:
      return TFelCitire::Bifa;
    default:
      return TFelCitire::Intreg;
  }
}

// A field as it is read: its kind, and where it lies in a record of its
// description (the same place in every record of one class). Made once for
// each field, kept for the program's life as the descriptions are.
struct TCitireCamp {
  const data::TCampDeDateMetadata* camp = nullptr;
  TFelCitire fel = TFelCitire::Intreg;
  ptrdiff_t deplasare = 0;
};

const TCitireCamp& CitireaCampului(data::TImpObiectGeneric& r, const data::TCampDeDateMetadata& c) {
  static std::unordered_map<const data::TCampDeDateMetadata*, TCitireCamp> citiri;
  auto [it, nou] = citiri.try_emplace(&c);
  if (nou) {
    TCitireCamp& k = it->second;
    k.camp = &c;
    k.fel = FelulCitirii(c);
    if (k.fel != TFelCitire::Enumerare && k.fel != TFelCitire::TipIncadrare)
      k.deplasare = static_cast<const char*>(c.Access.Storage(r)) - reinterpret_cast<const char*>(&r);
  }
  return it->second;
}

[[gnu::always_inline]] inline int64_t Citeste(data::TAngajat* a, data::TImpObiectGeneric& r, const TCitireCamp& k) {
  const char* p = reinterpret_cast<const char*>(&r) + k.deplasare;
  switch (k.fel) {
    case TFelCitire::Intreg: {
      int32_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    case TFelCitire::Int64: {
      int64_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    case TFelCitire::Bifa:
      return *reinterpret_cast<const bool*>(p) ? 1 : 0;
    case TFelCitire::TipIncadrare:
      // While the summaries split an employee over his positions, the kind
      // the rules forward by is the one the switches make of him.
      if (a->Inregistrare()->GetFakeNorma1() || a->Inregistrare()->GetBlindMode1())
        return static_cast<int64_t>(a->TipIncadrareEfectiv());
      [[fallthrough]];
    case TFelCitire::Enumerare:
      break;
  }
  return k.camp->Access.GetOrdinal(r);
}

// The field a name constant stands for in a record description, with the
// way it is read: a small table of this thread by the name's address and the
// description, which a constant's address identifies for good.
struct TCampRezolvat {
  const data::TGenericKytData* descriere = nullptr;
  const char* nume = nullptr;
  const TCitireCamp* citire = nullptr;
};

// Two ways a set, the newest first, so that two names of one set do not
// push each other out: a miss costs a look-up by the name's letters.
struct TSetCampuri {
  TCampRezolvat cai[2];
};
constexpr unsigned kBitiCampuri = 9;
// Read by every field constant: the executable's thread-local model, as the
// key's epoch (Context.h).
constinit thread_local TSetCampuri g_campuriRecente[1u << kBitiCampuri] [[gnu::tls_model("local-exec")]];

// Out of line: the reads that find their field keep few registers.
[[gnu::noinline]] const TCitireCamp& CampConstantNou(data::TImpObiectGeneric& rec, const char* camp, TSetCampuri& set) {
  const TCitireCamp& k = CitireaCampului(rec, CampCampuriAngajat(rec, AnsiString(camp)));
  set.cai[1] = set.cai[0];
  set.cai[0] = {&rec.Metadata(), camp, &k};
  return k;
}

[[gnu::always_inline]] inline const TCitireCamp& CampConstant(data::TImpObiectGeneric& rec, const char* camp) {
  const data::TGenericKytData* descriere = &rec.Metadata();
  const uint64_t h = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(camp)) ^
                      static_cast<uint64_t>(reinterpret_cast<uintptr_t>(descriere))) *
                     0x9E3779B97F4A7C15ull;
  TSetCampuri& set = g_campuriRecente[h >> (64 - kBitiCampuri)];
  for (const TCampRezolvat& r : set.cai)
    if (r.nume == camp && r.descriere == descriere) [[likely]]
      return *r.citire;
  return CampConstantNou(rec, camp, set);
}

// A field variable's binding to its field, made again for a description it
// was not made for (or for a new name, whose binding starts empty). The name
// is resolved first: a name that has no field leaves the binding as it was.
[[gnu::noinline]] void Leaga(data::TImpObiectGeneric& r, const AnsiString& camp, TLegaturaCamp& l) {
  const TCitireCamp& k = CitireaCampului(r, CampCampuriAngajat(r, camp));
  l = {&r.Metadata(), &k};
}

}  // namespace

void InregistreazaCampurileAngajatului() {
  TCampuriAngajat campuri;
  campuri.Citeste = [](data::TAngajat* a, const AnsiString& camp) -> int64_t {
    data::TImpObiectGeneric& r = Inregistrarea(a);
    return Citeste(a, r, CitireaCampului(r, CampCampuriAngajat(r, camp)));
  };
  // The binding keeps the field's way of reading it. It belongs to the name
  // (a new name comes with an empty binding): only the description is checked.
  campuri.CitesteLegat = [](data::TAngajat* a, const AnsiString& camp, TLegaturaCamp& l) -> int64_t {
    data::TImpObiectGeneric& r = Inregistrarea(a);
    if (l.Descriere != &r.Metadata()) [[unlikely]]
      Leaga(r, camp, l);
    return Citeste(a, r, *static_cast<const TCitireCamp*>(l.Camp));
  };
  campuri.CitesteConstant = [](data::TAngajat* a, TNumeConstant camp) -> int64_t {
    data::TImpObiectGeneric& r = Inregistrarea(a);
    return Citeste(a, r, CampConstant(r, camp.Text()));
  };
  // Typed amounts, ticks and kinds go to fields of their own kind.
  campuri.Scrie = [](data::TAngajat* a, const AnsiString& camp, int32_t valoare) {
    data::TImpObiectGeneric& r = Inregistrarea(a);
    const data::TCampDeDateMetadata& c = CampCampuriAngajat(r, camp);
    // A value the employee list's file cannot keep, or past what the month
    // leaves a field of days or hours, is refused before it is stored: the
    // place where it was typed names the column.
    if (c.Limita && (!c.Limita->Contine(valoare) || c.Limita->Regula != data::TRegulaLunii::Niciuna))
      data::VerificaCampulTastat(r.ClassName(), c.Nume, a->Inregistrare()->GetNume1(), valoare);
    data::DupaVerificari();
    if (c.Kind() == data::FieldKind::Enumeration) return c.Access.SetOrdinal(r, valoare);
    void* p = c.Access.Storage(r);
    data::NoteazaSchimbareInregistrare();
    switch (c.Value()) {
      case data::ValueType::Int64:
        *static_cast<int64_t*>(p) = valoare;
        break;
      case data::ValueType::Boolean:
        *static_cast<bool*>(p) = valoare != 0;
        break;
      default:
        *static_cast<int32_t*>(p) = valoare;
    }
    // Days that take the days worked' place (unpaid child care): the days
    // worked give way to them, and say so.
    if (c.Limita && c.Limita->Regula == data::TRegulaLunii::ZileAngajare) {
      data::TLunaCurentaDB* luna = nullptr;
      try {
        luna = &data::LunaStatuluiCurent();
      } catch (const platform::Exception&) {
        // No statement, no month (a record edited on its own).
      }
      if (luna)
        data::ZileleLucrateFacLoc(*luna, *c.Limita, a->Inregistrare()->GetNume1(), QString::fromUtf8(c.Limita->Ce));
    }
  };
  InregistreazaCampuriAngajat(std::move(campuri));
}

}  // namespace calculation
