// The objects of a statement's catalogue: its 234 variables, the four
// calculation lines with their default columns, and the handler slots the
// payroll rules fill. Built from the catalogue table by RecreeazaVariabilele.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "calculation/Catalog.h"
#include "calculation/LinieDeCalcul.h"
#include "calculation/NumeConstant.h"
#include "calculation/Variabila.h"

namespace calculation {

// A field of the employee's record as a reader found it for a record
// description: used again while the description stays the same, so that the
// field is looked up by its name once rather than for every employee. It
// belongs to one name (TNumeCamp): a new name starts from an empty binding.
struct TLegaturaCamp {
  const void* Descriere = nullptr;
  const void* Camp = nullptr;
};

// A field variable's field name with the binding a reader made for it:
// giving the name another text forgets the binding, so that a read needs no
// comparison of names to know the binding is still its name's.
class TNumeCamp {
 public:
  TNumeCamp() = default;
  TNumeCamp(const TNumeCamp& o) : text_(o.text_) {}
  TNumeCamp& operator=(const TNumeCamp& o) { return *this = o.text_; }
  TNumeCamp& operator=(const AnsiString& text) {
    text_ = text;
    legatura_ = {};
    return *this;
  }
  TNumeCamp& operator=(const char* text) { return *this = AnsiString(text); }
  const AnsiString& Text() const { return text_; }
  operator const AnsiString&() const { return text_; }
  TLegaturaCamp& Legatura() const { return legatura_; }
  friend std::ostream& operator<<(std::ostream& o, const TNumeCamp& n);

 private:
  AnsiString text_;
  mutable TLegaturaCamp legatura_;
};

// A variable kept in a whole-number field of the employee's record, read and
// written by the field's name.
class TVariabilaReferintaGen : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TVariabilaReferintaGen"; }
  TNumeCamp NumeCamp;

  int64_t GetValoare(TContextBaza* X) override;
  bool GetVarAcceptaModificari(TContextBaza*) override { return true; }
  void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) override;
};

// How an employee record's whole-number fields are reached by name; the data
// layer registers it. Without it the field variables raise.
struct TCampuriAngajat {
  std::function<int64_t(data::TAngajat*, const AnsiString& camp)> Citeste;
  std::function<void(data::TAngajat*, const AnsiString& camp, int32_t valoare)> Scrie;
  // The same reading for a field named by a constant, whose address stands
  // for its name; when not set, Citeste is asked.
  int64_t (*CitesteConstant)(data::TAngajat*, TNumeConstant camp) = nullptr;
  // The same reading through the name's binding, which the reader keeps up to
  // date with the record's description; when not set, Citeste is asked.
  int64_t (*CitesteLegat)(data::TAngajat*, const AnsiString& camp, TLegaturaCamp& legatura) = nullptr;
};
void InregistreazaCampuriAngajat(TCampuriAngajat campuri);
const TCampuriAngajat& CampuriAngajat();
// A field of the context's employee through the registered reader: "X=nil"
// without a context, "X.Angajat=nil" without an employee or a reader.
int64_t CitesteCampAngajat(TContextBaza* X, const AnsiString& camp);
// The same for a field named by a constant, as the rules name them: the
// field is found once per record description, then by the name's address.
inline int64_t CitesteCampConstant(TContextBaza* X, TNumeConstant camp);
void ScrieCampAngajat(TContextBaza* X, const AnsiString& camp, int32_t valoare);

// The handlers the catalogue's events call, keyed as CheieHandler gives. A
// slot exists for every bound event; an empty slot raises when called, so a
// rule not written yet fails through the failure frame, never silently.
struct THandlereCatalog {
  std::map<std::string, std::function<int64_t(TVariabila* Sender, TContextBaza* X)>> Valoare;
  std::map<std::string, std::function<TVariabila*(TVariabila* Sender, TContextBaza* X)>> Forward;
  std::map<std::string, std::function<void(TVariabila* Sender, int32_t ValNou, int32_t ValVechi, TContextBaza* X)>>
      Altereaza;
  std::map<std::string, std::function<AnsiString(TVariabila* Sender, TContextBaza* X)>> Nume;
};

namespace detail {
// The last answers of Cere on this thread, by the text's address: the rules
// ask for the same few dozen constants for every employee, and a slot of a
// small table is cheaper to reach than a hash map. Two slots a set, a new
// answer first, so that two names of one set do not push each other out.
struct RaspunsCere {
  uint64_t epoca = 0;
  const void* catalog = nullptr;
  const char* nume = nullptr;
  TVariabila* variabila = nullptr;
};
struct SetRaspunsuri {
  RaspunsCere cai[2];
};
inline constexpr size_t kBitiSeturiCere = 9;
// Read by every Cere: the executable's thread-local model, as the key's
// epoch (Context.h).
inline constinit thread_local SetRaspunsuri g_raspunsuriCere[size_t{1} << kBitiSeturiCere]
    [[gnu::tls_model("local-exec")]];
inline SetRaspunsuri& SetulRaspunsului(const char* nume) {
  // The texts of one file lie side by side: their addresses are spread over
  // the table by a multiplication rather than by their low bits.
  const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(nume)) * 0x9E3779B97F4A7C15ull;
  return g_raspunsuriCere[h >> (64 - kBitiSeturiCere)];
}
// Every catalogue's end makes the answers remembered before it stale.
extern std::atomic<uint64_t> g_epocaCataloagelor;

// The keys of the catalogue's table, in its order, for the rows a rule's
// constant names are found at when the program is compiled.
struct TCheieCatalog {
  std::string_view Cheie;
  bool FaraNume;
};
#include "calculation/CatalogTable.inc"
#define X(tip, cheie, nume, tabel, accepta, id, tipv, special, ev, camp, faraNume) TCheieCatalog{cheie, faraNume},
inline constexpr TCheieCatalog kCheiCatalog[] = {CATALOG_VARIABILE};
#undef X
#undef CATALOG_VARIABILE
#undef CATALOG_MEMBRI
#undef CATALOG_TERMENI
#undef CATALOG_FARA_ORDINUL42
#undef CATALOG_COLOANE
// The row of the variable of that component name; -1 when none has it (the
// two variables without a name are not found by it).
consteval int RandInCatalog(std::string_view nume) {
  for (size_t i = 0; i < std::size(kCheiCatalog); ++i)
    if (!kCheiCatalog[i].FaraNume && kCheiCatalog[i].Cheie == nume) return static_cast<int>(i);
  return -1;
}
// Called where a constant names no variable of the catalogue: not a constant
// expression, so such a name does not compile.
void VariabilaNecunoscutaInCatalog();
}  // namespace detail

// A catalogue variable a rule names by a string literal, with its row in the
// catalogue's table, found when the program is compiled: a name the table
// does not have does not compile. A built catalogue holds its variables in
// the table's rows, so the variable is reached by its row, not by its name.
class TRandCatalog {
 public:
  template <size_t N>
  consteval TRandCatalog(const char (&text)[N]) : text_(text), rand_(detail::RandInCatalog(text)) {
    if (rand_ < 0) detail::VariabilaNecunoscutaInCatalog();
  }
  const char* Text() const { return text_; }
  size_t Rand() const { return static_cast<size_t>(rand_); }

 private:
  const char* text_;
  int rand_;
};

class TCatalogVariabile {
 public:
  TCatalogVariabile();
  ~TCatalogVariabile();
  TCatalogVariabile(const TCatalogVariabile&) = delete;
  TCatalogVariabile& operator=(const TCatalogVariabile&) = delete;

  TLinieDeCalcul LiniaDeCalcul;
  TLinieDeCalcul LiniaDeCalculA;
  TLinieDeCalcul LiniaDeCalculB;
  TLinieDeCalcul LiniaDeCalculC;

  // The two variables without a component name.
  TVariabilaReferinta* DiferenteFaraSomaj = nullptr;
  TVariabilaReferinta* DiferenteFaraSanatate = nullptr;

  THandlereCatalog Handlere;

  // A catalogue variable by its component name; null when none has it.
  TVariabila* Variabila(std::string_view nume) const;
  template <typename T>
  T* Ca(std::string_view nume) const {
    return dynamic_cast<T*>(Variabila(nume));
  }
  TVariabila* operator[](std::string_view nume) const { return Variabila(nume); }
  // The variable a rule names by a text constant; raises "Nu gasesc variabila
  // %s" when the catalogue has none. Evaluations ask for the same constants
  // over and over: each is looked up by name once, then by its address. A
  // string literal is taken as a TNumeConstant, whose address stands for its
  // text for good; any other text is compared with the name found.
  TVariabila* Cere(TNumeConstant nume) const;
  template <typename T>
  requires std::is_same_v < std::remove_cvref_t<T>,
  const char* > || std::is_same_v<std::remove_cvref_t<T>, char*> TVariabila* Cere(T&& nume) const {
    return CereText(nume);
  }
  // The variable a rule names by a literal, by its row: as Cere, without a
  // look-up (a catalogue not built yet raises as Cere does).
  TVariabila* DupaRand(TRandCatalog r) const {
    if (r.Rand() < variabile_.size()) [[likely]]
      return variabile_[r.Rand()].get();
    return CautaSiMemoreaza(r.Text());
  }
  // Every catalogue variable in creation order.
  const std::vector<std::unique_ptr<TVariabila>>& Toate() const { return variabile_; }

  // Builds the catalogue; runs once, on an empty object.
  friend void RecreeazaVariabilele(TCatalogVariabile& c);

 private:
  TVariabila* CereText(const char* nume) const;
  TVariabila* CautaSiMemoreaza(const char* nume) const;

  std::vector<std::unique_ptr<TVariabila>> variabile_;
  std::unordered_map<std::string, TVariabila*> dupaNume_;
  mutable std::unordered_map<const char*, TVariabila*> dupaAdresa_;
};

void RecreeazaVariabilele(TCatalogVariabile& c);

// Inline, so that the rules' many look-ups of constants cost no call while
// their answers are remembered.
inline TVariabila* TCatalogVariabile::Cere(TNumeConstant nume) const {
  // A constant's address is its text's for good: no need to compare names.
  const char* text = nume.Text();
  const detail::SetRaspunsuri& set = detail::SetulRaspunsului(text);
  const uint64_t epoca = detail::g_epocaCataloagelor.load(std::memory_order_relaxed);
  for (const detail::RaspunsCere& r : set.cai)
    if (r.nume == text && r.catalog == this && r.epoca == epoca) return r.variabila;
  return CautaSiMemoreaza(text);
}

namespace detail {
extern bool g_areCiteste;
extern int64_t (*g_citesteConstant)(data::TAngajat*, TNumeConstant);
// The reader of constants when a reader by name is registered beside it,
// null otherwise: the one test of a read.
extern int64_t (*g_citesteConstantGata)(data::TAngajat*, TNumeConstant);
// Every other case of CitesteCampConstant: its failures, a reader by name only.
int64_t CitesteCampConstantLent(TContextBaza* X, TNumeConstant camp);
}  // namespace detail

// Inline: the rules read dozens of fields of every employee.
inline int64_t CitesteCampConstant(TContextBaza* X, TNumeConstant camp) {
  if (X && X->Angajat && detail::g_citesteConstantGata) [[likely]]
    return detail::g_citesteConstantGata(X->Angajat, camp);
  return detail::CitesteCampConstantLent(X, camp);
}

// Checks the built catalogue against its table: texts, identities, kinds,
// bound events, members, summands, default columns. Empty when sound.
std::vector<std::string> VerificaLegaturile(const TCatalogVariabile& c);
// The handler slots no rule has filled yet.
std::vector<std::string> HandlereNecompletate(const TCatalogVariabile& c);

}  // namespace calculation
