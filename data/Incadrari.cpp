/*
 * Reads, writes and edits the employments of a person and the record of a dependant. Each
 * employment kind has a CreateFromReader and a SaveToWriter that must keep the same field order,
 * with a leading version number that tells which later fields follow. Reading can reuse an object
 * read earlier, which is first reset to its initial values. Bonuses are held as strings, two
 * characters of variant followed by the name, and are matched by name to the statement's bonus
 * list in a separate index. That index is emptied whenever the entries are read or resized, so
 * ActualizeazaIndexSporuri has to run afterwards.
 */
#include "data/Incadrari.h"

#include <QString>
#include <string_view>

#include "data/DateStat.h"
#include "data/LimiteCampuri.h"
#include "data/Sporuri.h"
#include "data/StatementServices.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace data {

namespace {

[[noreturn]] void ValoareInvalida(const AnsiString& text) {
  throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(platform::FromAnsi(text)));
}

AnsiString DouaCifre(int32_t v) {
  // The remainder keeps the sign of v, so a negative one is lifted by 100: 107 gives "07" and -3
  // gives "97". The result always has two characters, which the entry layout relies on.
  v %= 100;
  if (v < 0) v += 100;
  AnsiString s = std::to_string(v);
  if (s.size() != 2) s = "0" + s;
  return s;
}

// An employment to read into: the one read before, brought back to what
// its constructor makes, or a new one.
template <class T>
std::unique_ptr<T> IncadrareDeRecitit(std::unique_ptr<T> refolosit, int32_t id) {
  // Both branches end in the same state, so a caller can read into the result without knowing
  // whether it was reused.
  if (!refolosit) return std::make_unique<T>(id);
  refolosit->PregatesteRecitirea(id);
  return refolosit;
}

}  // namespace

// ------------------------------------------------------------ bonus entries

TIndexSporuri& TIndexSporuri::operator=(std::initializer_list<int32_t> v) {
  // Sets the size and picks the storage first, so that begin() has room for all the values copied
  // next.
  assign(v.size(), 0);
  std::copy(v.begin(), v.end(), begin());
  return *this;
}

void TIndexSporuri::assign(size_t n, int32_t v) {
  // Up to kInPloc values stay inside the object and need no allocation; longer lists go to lista_.
  // size_ is the count in either case, so what lista_ held before does not matter for a short
  // list.
  if (n > kInPloc) {
    lista_.assign(n, v);
  } else {
    std::fill_n(inPloc_.begin(), n, v);
  }
  size_ = n;
}

namespace {
[[noreturn, gnu::cold, gnu::noinline]] void IntrareInafara(int32_t i) {
  throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}
}  // namespace

// Inline: the variant of an entry is read for every bonus of every employee;
// the failure stays out of line.
inline AnsiString& TSporuriIncadrare::Intrare(int32_t i) {
  if (i < 0 || i >= NumarSporuri()) [[unlikely]]
    IntrareInafara(i);
  return Sporuri[static_cast<size_t>(i)];
}
inline const AnsiString& TSporuriIncadrare::Intrare(int32_t i) const {
  // The cast only shares the range check; the called overload changes nothing and the result is
  // const again.
  return const_cast<TSporuriIncadrare*>(this)->Intrare(i);
}

AnsiString TSporuriIncadrare::GetNumeSpor(int32_t i) const {
  const AnsiString& e = Intrare(i);
  // The name starts after the two variant characters: "03Spor" gives "Spor". An entry of two
  // characters or fewer has an empty name.
  return e.size() > 2 ? e.substr(2) : AnsiString();
}

void TSporuriIncadrare::SetNumeSpor(int32_t i, const AnsiString& nume) {
  AnsiString& e = Intrare(i);
  // Keeps the variant characters and replaces the rest. IndexSporuri is not touched, so it still
  // shows the match of the old name until it is rebuilt.
  e = e.substr(0, 2) + nume;
}

void TSporuriIncadrare::SetNumarSporuri(int32_t n) {
  // Every entry starts again as variant 00 with no name, and earlier entries are lost. A negative
  // n counts as 0.
  Sporuri.assign(n > 0 ? n : 0, "00");
  IndexSporuri.clear();
}

void TSporuriIncadrare::RedenumesteSpor(const AnsiString& vechi, const AnsiString& nou) {
  // Changes each entry whose whole name equals vechi and keeps its variant: with "A" renamed to
  // "B", "02A" becomes "02B". An empty vechi matches the entries without a name.
  for (AnsiString& e : Sporuri)
    if ((e.size() > 2 ? e.substr(2) : AnsiString()) == vechi) e = e.substr(0, 2) + nou;
}

void TSporuriIncadrare::ActualizeazaIndexSporuri(int32_t idStatDePlata) {
  // Every employment of every employee at each rebuild: the statement's
  // bonus names are compared where they are kept, not copied for each.
  IndexSporuri.assign(Sporuri.size(), -1);
  const IStatDePlata* stat = StatulCuIndexul(idStatDePlata);
  const TListaSporuri* sporuri = stat ? stat->ListaSporuri() : nullptr;
  // With no such statement, or one without a bonus list, every entry stays at -1, the mark for a
  // name not found.
  if (!sporuri) return;
  const int32_t numar = sporuri->NumarSporuri();
  for (size_t i = 0; i < Sporuri.size(); ++i) {
    const std::string_view n = Sporuri[i].size() > 2 ? std::string_view(Sporuri[i]).substr(2) : std::string_view();
    // The first bonus with that name wins, so duplicates further down the statement's list are
    // never chosen.
    for (int32_t k = 0; k < numar; ++k)
      if (sporuri->GetSpor(k)->Inregistrare()->GetNumeSpor1() == n) {
        IndexSporuri[i] = k;
        break;
      }
  }
}

void TSporuriIncadrare::CitesteSporuri(TReader& reader) {
  const int32_t n = reader.ReadInteger();
  // The count is checked before it sizes the vector: a negative one cast to size_t would ask for
  // an enormous size.
  reader.CheckCount(n, 1);
  // Each entry read into the room an entry read before left there.
  Sporuri.resize(static_cast<size_t>(n));
  for (AnsiString& s : Sporuri) reader.ReadStringInto(s);
  // The old positions belong to the entries just replaced.
  IndexSporuri.clear();
}

void TSporuriIncadrare::ScrieSporuri(TWriter& writer) const {
  writer.WriteInteger(NumarSporuri());
  for (const AnsiString& e : Sporuri) writer.WriteString(e);
}

// ------------------------------------------------------ simple didactic

TIncadrareDidacticaSimpla::TIncadrareDidacticaSimpla(int32_t id) : record_(id) { ValoriInitiale(); }

void TIncadrareDidacticaSimpla::ValoriInitiale() {
  record_->SetNumeFunctie1("Fara Nume");
  record_->SetNormaDidactica1(0);
}

void TIncadrareDidacticaSimpla::PregatesteRecitirea(int32_t id) {
  // Clearing wipes the statement id as well, so it is set again afterwards, and then the initial
  // values. NormeNivele lies outside the record and is reset separately; otherwise an entry older
  // than version 2 would keep the norms of the employment read before.
  record_->ClearAllFields();
  record_->Setid_stat_de_plata1(id);
  ValoriInitiale();
  NormeNivele = {};
}

std::unique_ptr<TIncadrareDidacticaSimpla> TIncadrareDidacticaSimpla::CreateFromReader(
    TReader& reader, int32_t id, std::unique_ptr<TIncadrareDidacticaSimpla> refolosit) {
  std::unique_ptr<TIncadrareDidacticaSimpla> inc = IncadrareDeRecitit(std::move(refolosit), id);
  const int32_t v = reader.ReadInteger();
  inc->CitesteSporuri(reader);
  inc->record_->SetNumeFunctie1(reader.ReadString());
  int32_t norma = reader.ReadInteger();
  // Version 0 holds the norm in units a hundred times larger: a stored 18 becomes 1800.
  if (v == 0) norma *= 100;
  inc->record_->SetNormaDidactica1(norma);
  // Level norms exist from version 2 on; for older entries they stay at zero.
  if (v >= 2)
    for (uint16_t& n : inc->NormeNivele) n = static_cast<uint16_t>(reader.ReadInteger());
  AduceInregistrareaInLimite(*inc->record_);
  return inc;
}

void TIncadrareDidacticaSimpla::SaveToWriter(TWriter& w) const {
  // Checked before the first write, so a record refused here leaves nothing of itself in the
  // stream.
  VerificaInregistrarea(*record_);
  w.WriteInteger(2);
  ScrieSporuri(w);
  w.WriteString(record_->GetNumeFunctie1());
  w.WriteInteger(record_->GetNormaDidactica1());
  for (uint16_t n : NormeNivele) w.WriteInteger(n);
}

int32_t TIncadrareDidacticaSimpla::GetVariantaSpor(int32_t i) const {
  const AnsiString& e = Intrare(i);
  if (e.size() < 2) ValoareInvalida(e);
  // 528 is 10 * 48 + 48, the share of the character code of '0' in both digits: "12" gives 490 +
  // 50 - 528 = 12.
  return 10 * static_cast<unsigned char>(e[0]) + static_cast<unsigned char>(e[1]) - 528;
}

void TIncadrareDidacticaSimpla::SetVariantaSpor(int32_t i, int32_t v) {
  AnsiString& e = Intrare(i);
  const AnsiString d = DouaCifre(v);
  // An entry too short to hold a variant has no name to keep and becomes just the two digits.
  e = e.size() < 2 ? d : d + e.substr(2);
}

int32_t TIncadrareDidacticaSimpla::GetNormaNivel(int32_t nivel) const {
  // Level 0 is the norm in the record; levels 1 to 9 are in NormeNivele, one place lower. The
  // error text counts levels from 1, hence nivel + 1.
  if (nivel == 0) return record_->GetNormaDidactica1();
  if (nivel < 0 || nivel >= 10)
    throw platform::Exception(QStringLiteral("Nu exista nivelul de invatamant %1").arg(nivel + 1));
  return NormeNivele[nivel - 1];
}

void TIncadrareDidacticaSimpla::SetNormaNivel(int32_t nivel, int32_t norma) {
  if (nivel == 0) {
    record_->SetNormaDidactica1(norma);
    return;
  }
  if (nivel < 0 || nivel > 9)
    throw platform::Exception(QStringLiteral("Nu exista nivelul de studii %1").arg(nivel + 1));
  NormeNivele[nivel - 1] = static_cast<uint16_t>(norma);
}

void TIncadrareDidacticaSimpla::SetNormaUnica(int32_t norma) {
  // With several levels the user gets a message and the norm stays as it was; no exception tells
  // the caller.
  if (NumarNivele(id_stat_de_plata()) > 1) {
    platform::ShowMessage("Aceast mod de lucru nu este disponibil daca utilizati mai multe nivele de invatamant!");
    return;
  }
  record_->SetNormaDidactica1(norma);
}

int32_t TIncadrareDidacticaSimpla::NormaTotala() const {
  int32_t total = record_->GetNormaDidactica1();
  const int32_t nivele = NumarNivele(id_stat_de_plata());
  // Level 0 is already in total. With three levels, the norms of levels 1 and 2 are added; with
  // one level the loop does not run.
  for (int32_t nivel = 1; nivel < nivele; ++nivel) total += GetNormaNivel(nivel);
  return total;
}

// ----------------------------------------------------- completed didactic

TIncadrareDidacticaCompletata::TIncadrareDidacticaCompletata(int32_t id)
    : Baza(std::make_unique<TIncadrareDidacticaSimpla>(id)),
      Completarea(std::make_unique<TIncadrareDidacticaSimpla>(id)),
      record_(id) {}

// Leaves Baza and Completarea null, to spare building two parts that reading replaces at once.
// CreateFromReader must fill both before the object is used.
TIncadrareDidacticaCompletata::TIncadrareDidacticaCompletata(int32_t id, TPentruCitire) : record_(id) {}

std::unique_ptr<TIncadrareDidacticaCompletata> TIncadrareDidacticaCompletata::CreateFromReader(
    TReader& reader, int32_t id, std::unique_ptr<TIncadrareDidacticaCompletata> refolosit) {
  std::unique_ptr<TIncadrareDidacticaCompletata> inc = std::move(refolosit);
  // Its two parts are read into those it held.
  std::unique_ptr<TIncadrareDidacticaSimpla> baza, completarea;
  if (inc) {
    baza = std::move(inc->Baza);
    completarea = std::move(inc->Completarea);
    inc->record_->ClearAllFields();
    inc->record_->Setid_stat_de_plata1(id);
  } else {
    inc.reset(new TIncadrareDidacticaCompletata(id, TPentruCitire{}));
  }
  // The version is read only to move past it; the layout is the same whatever its value. Each part
  // carries its own version.
  reader.ReadInteger();
  inc->Baza = TIncadrareDidacticaSimpla::CreateFromReader(reader, id, std::move(baza));
  inc->Completarea = TIncadrareDidacticaSimpla::CreateFromReader(reader, id, std::move(completarea));
  return inc;
}

void TIncadrareDidacticaCompletata::SaveToWriter(TWriter& w) const {
  w.WriteInteger(0);
  Baza->SaveToWriter(w);
  Completarea->SaveToWriter(w);
}

// ------------------------------------------------------------ non-didactic

TIncadrareNondidactica::TIncadrareNondidactica(int32_t id) : record_(id) { ValoriInitiale(); }

void TIncadrareNondidactica::ValoriInitiale() {
  record_->SetNumeFunctie1("Fara nume");
  record_->SetDimensiuneNorma1(0);
  record_->SetValoareAsociata1(0);
}

void TIncadrareNondidactica::PregatesteRecitirea(int32_t id) {
  record_->ClearAllFields();
  record_->Setid_stat_de_plata1(id);
  ValoriInitiale();
}

std::unique_ptr<TIncadrareNondidactica> TIncadrareNondidactica::CreateFromReader(
    TReader& reader, int32_t id, std::unique_ptr<TIncadrareNondidactica> refolosit) {
  std::unique_ptr<TIncadrareNondidactica> inc = IncadrareDeRecitit(std::move(refolosit), id);
  const int32_t v = reader.ReadInteger();
  TIncadrareNondidacticaV2& r = *inc->record_;
  // Each text read into the room the one before it left.
  AnsiString text;
  reader.ReadStringInto(text);
  r.SetNumeFunctie1(text);
  r.SetDimensiuneNorma1(reader.ReadInteger());
  r.SetValoareAsociata1(reader.ReadInt64());
  const int32_t metoda = reader.ReadInteger();
  // Checked before the cast, so that no number outside the enumeration reaches the record.
  if (metoda < 0 || metoda > mcSpecificat) throw platform::EReadError(kInvalidPropertyValue);
  r.SetMetodaCalcul1(static_cast<TMetodaCalculNondidactica>(metoda));
  inc->CitesteSporuri(reader);
  // The five texts exist from version 1 on. The setters are listed in the order in which
  // SaveToWriter writes the texts.
  if (v >= 1) {
    for (void (TIncadrareNondidacticaV2::*pune)(const String&) :
         {&TIncadrareNondidacticaV2::Sets11, &TIncadrareNondidacticaV2::Sets21, &TIncadrareNondidacticaV2::Sets31,
          &TIncadrareNondidacticaV2::Sets41, &TIncadrareNondidacticaV2::Sets51}) {
      reader.ReadStringInto(text);
      (r.*pune)(text);
    }
  }
  AduceInregistrareaInLimite(r);
  return inc;
}

void TIncadrareNondidactica::SaveToWriter(TWriter& w) const {
  const TIncadrareNondidacticaV2& r = *record_;
  VerificaInregistrarea(r);
  w.WriteInteger(1);
  w.WriteString(r.GetNumeFunctie1());
  w.WriteInteger(r.GetDimensiuneNorma1());
  w.WriteInt64(r.GetValoareAsociata1());
  w.WriteInteger(static_cast<int32_t>(r.GetMetodaCalcul1()));
  ScrieSporuri(w);
  w.WriteString(r.Gets11());
  w.WriteString(r.Gets21());
  w.WriteString(r.Gets31());
  w.WriteString(r.Gets41());
  w.WriteString(r.Gets51());
}

int32_t TIncadrareNondidactica::GetVariantaSpor(int32_t i) const {
  const AnsiString& e = Intrare(i);
  // Two digits, as the program writes them: their number at once.
  if (e.size() >= 2 && e[0] >= '0' && e[0] <= '9' && e[1] >= '0' && e[1] <= '9') [[likely]]
    return 10 * (e[0] - '0') + (e[1] - '0');
  // Two characters, digits with a sign and spaces around them: read in place
  // (asked for every bonus of every employee the statement evaluates).
  const std::string_view d = std::string_view(e).substr(0, 2);
  std::string_view t = d;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  bool negativ = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negativ = t.front() == '-';
    t.remove_prefix(1);
  }
  // Requires two characters in the entry and at least one digit after spaces and sign are removed:
  // " 7" gives 7 and "-5" gives -5, while "7", "+ " and two spaces raise.
  bool ok = d.size() == 2 && !t.empty();
  int32_t v = 0;
  for (char c : t) {
    ok = ok && c >= '0' && c <= '9';
    v = v * 10 + (c - '0');
  }
  if (!ok) ValoareInvalida(AnsiString(d));
  return negativ ? -v : v;
}

void TIncadrareNondidactica::SetVariantaSpor(int32_t i, int32_t v) {
  AnsiString& e = Intrare(i);
  // Writes two digits whatever form the old variant had: 7 turns "-5Spor" into "07Spor". A
  // negative v is wrapped by DouaCifre, so it is not read back as negative.
  e = DouaCifre(v) + (e.size() > 2 ? e.substr(2) : AnsiString());
}

// ------------------------------------------------------- older dependant

TPersoanaInIntretinere::TPersoanaInIntretinere() : record_() {
  record_->SetStare1(ssNormal);
  record_->SetCNP1("*************");
  record_->SetNumeSiPrenume1("FaraNume");
  record_->SetGradRudenie1(grAltul);
}

std::unique_ptr<TPersoanaInIntretinere> TPersoanaInIntretinere::CreateFromReader(TReader& reader) {
  auto p = std::make_unique<TPersoanaInIntretinere>();
  reader.ReadInteger();
  const int32_t stare = reader.ReadInteger();
  if (stare < 0 || stare > ssInvalidDOI) throw platform::EReadError(kInvalidPropertyValue);
  p->record_->SetStare1(static_cast<TStareDeSanatate>(stare));
  AnsiString cnp;
  // Stored as exactly 13 single characters with no length before them, so the loop must take all
  // 13 for the name to be read from the right place.
  for (int i = 0; i < 13; ++i) cnp += reader.ReadChar();
  p->record_->SetCNP1(cnp);
  p->record_->SetNumeSiPrenume1(reader.ReadString());
  const int32_t grad = reader.ReadInteger();
  if (grad < 0 || grad > grAltul) throw platform::EReadError(kInvalidPropertyValue);
  p->record_->SetGradRudenie1(static_cast<TGradRudenie>(grad));
  return p;
}

void TPersoanaInIntretinere::SaveToWriter(TWriter& w) const {
  w.WriteInteger(0);
  w.WriteInteger(static_cast<int32_t>(record_->GetStare1()));
  AnsiString cnp = record_->GetCNP1();
  // Forces the fixed length that reading expects: a shorter text is filled up with '*', a longer
  // one is cut.
  cnp.resize(13, '*');
  for (char c : cnp) w.WriteChar(c);
  w.WriteString(record_->GetNumeSiPrenume1());
  w.WriteInteger(static_cast<int32_t>(record_->GetGradRudenie1()));
}

}  // namespace data
