/*
 * Keeps one employee's record together with his employments, seniority, dependants and overrides,
 * and keeps the owning list that is saved to and loaded from the employee file. The kind of
 * employment stored in the record decides which employment pointers may be used, so it has to be
 * set before they are assigned, read or written. Writing and reading mirror each other value by
 * value: Scrie gives the current layout, CreateFromReader takes it back or hands versions up to 48
 * to CitesteVersiuneVeche. The list reads employees one after another, reusing those of an earlier
 * list, and records any damage it meets beside what it could load. Saving goes to memory first and
 * replaces the file only once the whole list has been written out.
 */
#include "data/Angajat.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <atomic>

#include "data/DateStat.h"
#include "data/LimiteCampuri.h"
#include "data/LunaCurenta.h"
#include "foundation/DebugLog.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Hash64.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"

namespace data {

namespace {

// Being noreturn lets a switch case end in a call to it without break or return, as the employment
// accessors below rely on.
[[noreturn]] void Eroare(const char* mesaj) { throw platform::Exception(mesaj); }

// Cuts blanks and control characters (bytes up to 32) from both ends; a text made only of these
// comes back empty. The casts to unsigned matter where char is signed: a letter above 127 would
// otherwise be negative, pass the comparison and be cut.
AnsiString Trim(const AnsiString& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Refuses a number outside the enumeration before the cast, because the switches on the kind have
// no case for such a value. The undefined kind is accepted: an employee may be stored without
// employments.
TTipIncadrare TipCitit(int32_t v) {
  if (v < tiDidactica || v > tiNedefinit) throw platform::EReadError(kInvalidPropertyValue);
  return static_cast<TTipIncadrare>(v);
}

}  // namespace

// ----------------------------------------------------------------- employee

namespace {
// Set while an employee is made only to be read at once: the defaults of a
// new employee (and the clock they ask) would all be overwritten by the
// file's values or the reader's own presets.
thread_local bool angajatPentruCitire = false;
}  // namespace

// Gives a new employee his defaults. When the employee is made for reading, it stops before them
// and leaves diferente_ and vechime_ null; the reader has to fill both before the employee is
// saved, since Scrie uses them without a check.
TAngajat::TAngajat(int32_t id) : record_(id) {
  // Both readers read the seniority and the values typed over computed ones
  // from the file: nothing is made here only to be replaced.
  if (angajatPentruCitire) return;
  diferente_ = std::make_unique<TOverrideList>();
  TAngajatV2& r = *record_;
  // The clock is asked once, so the two health insurance dates below start out equal.
  const platform::TDateTime acum = platform::Now();
  r.SetProcentPrima1(2);
  r.SetProcentSporNoapte1(25);
  r.SetSolicitVigneta1(true);
  r.SetAmDataAngajariiSanatate1(false);
  r.SetAmCodFiscalAnterior1(false);
  r.SetAmDataIncetariiSanatate1(false);
  r.SetDataAngajariiSanatate1(acum);
  r.SetDataIncetariiSanatate1(acum);
  r.SetCodFiscalAnterior1("");
  r.SetNume1("");
  r.SetPrenume1("");
  r.SetApareInDeclaratieSanatate1(0);
  r.SetFormula1(0);
  r.SetSalarReferintaPlataCuOra1(0);
  r.SetModIncadrareBaza1(0);
  r.SetModIncadrareSecundar1(0);
  // One hour with a reference salary of 0 means not paid by the hour: PlatitLaOraNondidactic wants
  // both above zero.
  r.SetNrOreReferinta1(1);
  r.SetModIncadrarePCO11(4);
  r.SetModIncadrarePCO21(4);
  r.SetModIncadrareCumul1(2);
  r.SetAsigurat1(true);
  r.SetAS11(true);
  r.SetPrimesteSporDeVechime1(true);
  r.SetImpozitatAici1(true);
  r.SetAreDiferente1(false);
  r.SetNuApareInStatulDeFunctiuni1(false);
  r.SetFakeNorma1(false);
  r.SetIndexFunctieValid1(false);
  r.SetAreSotInIntretinere1(false);
  r.SetStare1(ssNormal);
  r.SetVenituri1(TSurseDeVenituri{});
  r.SetGradDidactic1(11);
  // The undefined kind is what lets SetTipIncadrare choose a kind later; from any other value it
  // refuses a change.
  r.SetTipIncadrare1(tiNedefinit);
  vechime_ = std::make_unique<TCalculVechime>(id);
}

TAngajat::~TAngajat() = default;

// --- employments

void TAngajat::SetTipIncadrare(TTipIncadrare tip) {
  // The kind can be chosen once. Setting the same kind again does nothing and keeps the
  // employments; a different one throws, because the employments already held would no longer
  // match it. The readers do not come through here: they put the kind straight into the record.
  const TTipIncadrare actual = record_->GetTipIncadrare1();
  if (actual == tiNedefinit) {
    record_->SetTipIncadrare1(tip);
    bazaSimpla_.reset();
    bazaCompletata_.reset();
    bazaNondidactica_.reset();
    secundara_.reset();
  } else if (actual != tip) {
    Eroare("Nu se poate seta tipul incadrarii de doua ori!");
  }
}

TIncadrareDidacticaCompletata* TAngajat::IncadrareCompletata() const { return bazaCompletata_.get(); }

// Returns the base teaching post for the four teaching kinds and throws otherwise, so the result
// is not null. For the completed kinds the post sits inside the pair held by bazaCompletata_, for
// the simple ones it is held directly. The messages tell an employment of the wrong class from one
// that is absent.
TIncadrareDidacticaSimpla* TAngajat::FunctiaDidacticaBazaVerificata() const {
  switch (record_->GetTipIncadrare1()) {
    case tiDidactica:
    case tiDidacticaSecondata:
      if (bazaSimpla_) return bazaSimpla_.get();
      if (bazaCompletata_ || bazaNondidactica_) Eroare("Incadrarea nu este de tip corect");
      Eroare("Incadrarea este nil");
    case tiDidacticaCompletata:
    case tiDidacticaComletataSecondata:
      if (!bazaCompletata_) {
        if (bazaSimpla_ || bazaNondidactica_) Eroare("Incadrarea nu este de tip corect");
        Eroare("Incadrarea este nil");
      }
      if (!bazaCompletata_->Baza) Eroare("Incadrarea este nil!");
      return bazaCompletata_->Baza.get();
    case tiNondidactica:
    case tiNondidacticaSecondata:
      Eroare("tipul incadrarii este incompatibil");
    case tiNedefinit:
      Eroare("Tipul incadrarii este incompatibil");
  }
  return nullptr;
}

// Takes ownership of the post and stores it where the kind wants it. A null is accepted here and
// shows up only when the verified accessor is called.
void TAngajat::SetFunctiaDidacticaBaza(std::unique_ptr<TIncadrareDidacticaSimpla> inc) {
  switch (record_->GetTipIncadrare1()) {
    case tiDidactica:
    case tiDidacticaSecondata:
      // An employee has one base employment, so those of the other two classes are dropped before
      // the new one is stored.
      bazaCompletata_.reset();
      bazaNondidactica_.reset();
      bazaSimpla_ = std::move(inc);
      return;
    case tiDidacticaCompletata:
    case tiDidacticaComletataSecondata:
      if (bazaNondidactica_) Eroare("tip incompatibil: TIncadrareNondidactica");
      // The pair is made at the first of its two halves to arrive, whichever that is;
      // SetFunctiaDidacticaCompletare does the same. When the pair already exists, only its base
      // half is replaced and the completing half stays.
      if (!bazaCompletata_) {
        bazaSimpla_.reset();
        bazaCompletata_ = std::make_unique<TIncadrareDidacticaCompletata>(id_stat_de_plata());
      }
      bazaCompletata_->Baza = std::move(inc);
      return;
    case tiNondidactica:
    case tiNondidacticaSecondata:
    case tiNedefinit:
      Eroare("tip incompatibil");
  }
}

// Only the two completed kinds have a completing post. It throws when the pair or its second half
// is absent, so that callers can use the result unchecked.
TIncadrareDidacticaSimpla* TAngajat::FunctiaDidacticaCompletareVerificata() const {
  switch (record_->GetTipIncadrare1()) {
    case tiDidacticaCompletata:
    case tiDidacticaComletataSecondata:
      if (!bazaCompletata_) {
        if (bazaSimpla_ || bazaNondidactica_) Eroare("tip incompatibil");
        Eroare("incadrare = nil");
      }
      if (!bazaCompletata_->Completarea) Eroare("nu este alocat");
      return bazaCompletata_->Completarea.get();
    default:
      Eroare("tip incompatibil");
  }
}

void TAngajat::SetFunctiaDidacticaCompletare(std::unique_ptr<TIncadrareDidacticaSimpla> inc) {
  switch (record_->GetTipIncadrare1()) {
    case tiDidacticaCompletata:
    case tiDidacticaComletataSecondata:
      // Unlike the base setter, this one does not discard a simple employment found in place of
      // the pair: it throws, as the base post would be lost with it.
      if (!bazaCompletata_) {
        if (bazaSimpla_ || bazaNondidactica_) Eroare("tip incompatibil");
        bazaCompletata_ = std::make_unique<TIncadrareDidacticaCompletata>(id_stat_de_plata());
      }
      bazaCompletata_->Completarea = std::move(inc);
      return;
    default:
      Eroare("tip incompatibil");
  }
}

// While the record counts the secondary post as the base one (FakeNorma), the secondary employment
// is returned whatever the kind, and without a check: it can be null then. In the other cases a
// missing or unsuitable employment throws.
TIncadrareNondidactica* TAngajat::FunctiaNondidacticaBazaVerificata() const {
  if (record_->GetFakeNorma1()) return secundara_.get();
  switch (record_->GetTipIncadrare1()) {
    case tiNondidactica:
    case tiNondidacticaSecondata:
      if (bazaNondidactica_) return bazaNondidactica_.get();
      if (bazaSimpla_ || bazaCompletata_) Eroare("tip incompatibil");
      Eroare("incadrarea = nil");
    default:
      Eroare("tip incompatibil");
  }
}

void TAngajat::SetFunctiaNondidacticaBaza(std::unique_ptr<TIncadrareNondidactica> inc) {
  // This looks at the stored kind and ignores FakeNorma, so it fills the true base employment even
  // while the getter above answers with the secondary one.
  switch (record_->GetTipIncadrare1()) {
    case tiNondidactica:
    case tiNondidacticaSecondata:
      bazaSimpla_.reset();
      bazaCompletata_.reset();
      bazaNondidactica_ = std::move(inc);
      return;
    default:
      Eroare("tip incompatibil");
  }
}

// The secondary post exists only for the three kinds that carry one; for those a missing
// employment is an error, for the others the question itself is.
TIncadrareNondidactica* TAngajat::FunctiaNondidacticaSecundaraVerificata() const {
  switch (record_->GetTipIncadrare1()) {
    case tiDidacticaSecondata:
    case tiDidacticaComletataSecondata:
    case tiNondidacticaSecondata:
      if (!secundara_) Eroare("incadrarea este nil");
      return secundara_.get();
    default:
      Eroare("tip incompatibil");
  }
}

void TAngajat::SetFunctiaNondidacticaSecundara(std::unique_ptr<TIncadrareNondidactica> inc) {
  switch (record_->GetTipIncadrare1()) {
    case tiDidacticaSecondata:
    case tiDidacticaComletataSecondata:
    case tiNondidacticaSecondata:
      secundara_ = std::move(inc);
      return;
    default:
      Eroare("tip incompatibil");
  }
}

// --- predicates

void TAngajat::TipNecunoscut() { Eroare("tip necunoscut"); }

// The seniority the bonuses are based on: the total one for personal sheet model 2, the teaching
// one for the other models. An employee without seniority data counts as 0.
int32_t TAngajat::VechimeSporuri() const {
  if (!vechime_) return 0;
  return record_->GetModelFisaPersonala1() == 2 ? vechime_->VechimeTotala() : vechime_->VechimeLaCatedra();
}

bool TAngajat::PlatitLaOraNondidactic() const {
  // The stored kind, not the split's stand-ins: a teacher counted for a
  // moment as holding only his secondary post stays a teacher here.
  const TTipIncadrare t = record_->GetTipIncadrare1();
  // Both the salary and the hours must be above zero. A new employee has salary 0 and 1 hour, so
  // he is not paid by the hour until a reference salary is entered.
  return (t == tiNondidactica || t == tiNondidacticaSecondata) && record_->GetSalarReferintaPlataCuOra1() > 0 &&
         record_->GetNrOreReferinta1() > 0;
}

// The kind to calculate with, as opposed to the stored one. Blind mode hides the secondary post,
// turning a kind that has one into the same kind without it; FakeNorma hides the base post and
// leaves a plain non-teaching employee. Blind mode is tested first, so it wins when both are set.
TTipIncadrare TAngajat::TipIncadrareEfectiv() const {
  const TTipIncadrare t = record_->GetTipIncadrare1();
  if (t > tiNedefinit) Eroare("tip necunoscut");
  if (record_->GetBlindMode1()) {
    if (t == tiDidacticaSecondata) return tiDidactica;
    if (t == tiDidacticaComletataSecondata) return tiDidacticaCompletata;
    if (t == tiNondidacticaSecondata) return tiNondidactica;
    return t;
  }
  return record_->GetFakeNorma1() ? tiNondidactica : t;
}

// --- positions

AnsiString TAngajat::GetNumeFunctieBaza() const {
  // With FakeNorma set the secondary post stands in for the base one, so its name is given, after
  // a check for null that the base accessor does not make in this case.
  if (record_->GetFakeNorma1()) {
    if (!secundara_) Eroare("incadrarea este nil");
    return secundara_->NumeFunctie();
  }
  if (EsteDidactic()) return GetFunctiaDidacticaBaza()->NumeFunctie();
  return GetFunctiaNondidacticaBaza()->NumeFunctie();
}

int32_t TAngajat::IndexFunctieBaza() {
  if (record_->GetFakeNorma1()) return IndexFunctieSecundara();
  if (record_->GetIndexFunctieValid1()) return record_->GetIndexFunctie1();
  const int32_t i = IndexFunctieInStat(id_stat_de_plata(), GetNumeFunctieBaza());
  record_->SetIndexFunctie1(i);
  record_->SetIndexFunctieValid1(true);
  return i;
}

int32_t TAngajat::IndexFunctieSecundara() {
  // The kept index is returned before the employment is looked at, so a missing secondary
  // employment throws only when the index has to be computed.
  if (record_->GetIndexFunctie2Valid1()) return record_->GetIndexFunctie21();
  if (!secundara_) Eroare("incadrarea este nil");
  // The employee's own statement, like the base position: the current one
  // may be another institution's.
  const int32_t i = IndexFunctieInStat(id_stat_de_plata(), secundara_->NumeFunctie());
  record_->SetIndexFunctie21(i);
  record_->SetIndexFunctie2Valid1(true);
  return i;
}

// Employments refer to their position by name, and the index lookups above search by that name, so
// a position renamed in the statement has to be renamed here too. The match is exact. One employee
// may hold the position in more than one employment, hence the pass over both halves of the pair,
// the single posts and the secondary one.
void TAngajat::RedenumesteFunctia(const AnsiString& vechi, const AnsiString& nou) {
  auto simpla = [&](TIncadrareDidacticaSimpla* s) {
    if (s && s->NumeFunctie() == vechi) s->Inregistrare()->SetNumeFunctie1(nou);
  };
  auto nondidactica = [&](TIncadrareNondidactica* n) {
    if (n && n->NumeFunctie() == vechi) n->Inregistrare()->SetNumeFunctie1(nou);
  };
  simpla(bazaSimpla_.get());
  if (bazaCompletata_) {
    simpla(bazaCompletata_->Baza.get());
    simpla(bazaCompletata_->Completarea.get());
  }
  nondidactica(bazaNondidactica_.get());
  nondidactica(secundara_.get());
}

// Refreshes the bonus indexes of the employments that belong to the stored kind, against the
// employee's own statement. Employments not yet set are passed over instead of throwing, so it can
// be called on an employee still being filled in.
void TAngajat::ActualizeazaIndexSporuri() {
  const int32_t id = id_stat_de_plata();
  switch (record_->GetTipIncadrare1()) {
    case tiDidacticaCompletata:
    case tiDidacticaComletataSecondata:
      if (bazaCompletata_) {
        if (bazaCompletata_->Baza) bazaCompletata_->Baza->ActualizeazaIndexSporuri(id);
        if (bazaCompletata_->Completarea) bazaCompletata_->Completarea->ActualizeazaIndexSporuri(id);
      }
      break;
    case tiDidactica:
    case tiDidacticaSecondata:
      if (bazaSimpla_) bazaSimpla_->ActualizeazaIndexSporuri(id);
      break;
    case tiNondidactica:
    case tiNondidacticaSecondata:
      if (bazaNondidactica_) bazaNondidactica_->ActualizeazaIndexSporuri(id);
      break;
    case tiNedefinit:
      return;
  }
  // The secondary post comes after the switch because it is handled alike for teaching and
  // non-teaching kinds; the undefined kind has already returned.
  if (EsteSecondat() && secundara_) secundara_->ActualizeazaIndexSporuri(id);
}

// --- older dependants

void TAngajat::SetNumarPersoaneInIntretinere(int32_t n) {
  if (n < 0 || n > 2) Eroare("Numarul persoanelor in intretinere trebuie sa fie 0, 1 sau 2");
  // Grows or shrinks the two slots to n without touching those that stay. Going from 2 to 1 keeps
  // the first person and destroys the second; going from 0 to 2 makes two empty ones.
  for (int32_t i = 0; i < 2; ++i) {
    if (i < n && !persoane_[i]) persoane_[i] = std::make_unique<TPersoanaInIntretinere>();
    if (i >= n) persoane_[i].reset();
  }
  numarPersoane_ = n;
}

// Positions count from 1 while the array counts from 0: with two persons, 1 and 2 are valid and
// read slots 0 and 1. Anything else, 0 included, throws.
TPersoanaInIntretinere* TAngajat::GetPersoanaInIntretinere(int32_t i) const {
  if (i < 1 || i > numarPersoane_) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
  return persoane_[i - 1].get();
}

// Replaces a person within the current number, so SetNumarPersoaneInIntretinere has to come first.
// The person held before is destroyed.
void TAngajat::SetPersoanaInIntretinere(int32_t i, std::unique_ptr<TPersoanaInIntretinere> p) {
  if (i < 1 || i > numarPersoane_) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
  persoane_[i - 1] = std::move(p);
}

// --- storage

void TAngajat::VerificaIncadrarile() const {
  switch (record_->GetTipIncadrare1()) {
    case tiDidactica:
      GetFunctiaDidacticaBaza();
      break;
    case tiDidacticaCompletata:
      GetFunctiaDidacticaBaza();
      GetFunctiaDidacticaCompletare();
      break;
    case tiDidacticaSecondata:
      GetFunctiaDidacticaBaza();
      GetFunctiaNondidacticaSecundara();
      break;
    case tiDidacticaComletataSecondata:
      GetFunctiaDidacticaBaza();
      GetFunctiaDidacticaCompletare();
      GetFunctiaNondidacticaSecundara();
      break;
    case tiNondidactica:
    case tiNondidacticaSecondata:
      // The field is tested directly: with FakeNorma set the accessor would answer with the
      // secondary post, and a missing base employment would go unnoticed until the writing
      // dereferenced it.
      if (!bazaNondidactica_) Eroare(bazaSimpla_ || bazaCompletata_ ? "tip incompatibil" : "incadrarea = nil");
      if (record_->GetTipIncadrare1() == tiNondidacticaSecondata) GetFunctiaNondidacticaSecundara();
      break;
    case tiNedefinit:
      break;
  }
}

void TAngajat::ScrieIncadrari(TWriter& w) const {
  // Done before the first byte, because the cases below dereference the employments without
  // testing them.
  VerificaIncadrarile();
  // The file does not mark which employments follow: the reader knows it from the kind alone. The
  // order, base or pair first and then the secondary, must stay the one of CitesteIncadrari.
  switch (record_->GetTipIncadrare1()) {
    case tiDidactica:
      bazaSimpla_->SaveToWriter(w);
      break;
    case tiDidacticaCompletata:
      bazaCompletata_->SaveToWriter(w);
      break;
    case tiDidacticaSecondata:
      bazaSimpla_->SaveToWriter(w);
      secundara_->SaveToWriter(w);
      break;
    case tiDidacticaComletataSecondata:
      bazaCompletata_->SaveToWriter(w);
      secundara_->SaveToWriter(w);
      break;
    case tiNondidactica:
      bazaNondidactica_->SaveToWriter(w);
      break;
    case tiNondidacticaSecondata:
      bazaNondidactica_->SaveToWriter(w);
      secundara_->SaveToWriter(w);
      break;
    case tiNedefinit:
      break;
  }
}

// Reads the employments the stored kind announces, so the kind must be in the record before the
// call. With parti given, the employments of an earlier reading are handed over to be read into;
// without it, new ones are made.
void TAngajat::CitesteIncadrari(TReader& reader, bool completataDirect, TPartiRefolosite* parti) {
  const int32_t id = id_stat_de_plata();
  const auto simpla = [&] {
    return TIncadrareDidacticaSimpla::CreateFromReader(reader, id, parti ? std::move(parti->Simpla) : nullptr);
  };
  const auto completata = [&] {
    return TIncadrareDidacticaCompletata::CreateFromReader(reader, id, parti ? std::move(parti->Completata) : nullptr);
  };
  const auto nondidactica = [&] {
    return TIncadrareNondidactica::CreateFromReader(reader, id, parti ? std::move(parti->Nondidactica) : nullptr);
  };
  // Same class as the base non-teaching post but a spare of its own: a kind with both would
  // otherwise find the spare already moved away at the second reading.
  const auto secundara = [&] {
    return TIncadrareNondidactica::CreateFromReader(reader, id, parti ? std::move(parti->Secundara) : nullptr);
  };
  switch (record_->GetTipIncadrare1()) {
    case tiDidactica:
      SetFunctiaDidacticaBaza(simpla());
      break;
    case tiDidacticaCompletata:
      // The pair is read whole, so it is assigned directly and not through the setters, which take
      // one half at a time.
      bazaCompletata_ = completata();
      break;
    case tiDidacticaSecondata:
      SetFunctiaDidacticaBaza(simpla());
      SetFunctiaNondidacticaSecundara(secundara());
      break;
    case tiDidacticaComletataSecondata:
      bazaCompletata_ = completata();
      SetFunctiaNondidacticaSecundara(secundara());
      break;
    case tiNondidactica:
      SetFunctiaNondidacticaBaza(nondidactica());
      break;
    case tiNondidacticaSecondata:
      SetFunctiaNondidacticaBaza(nondidactica());
      SetFunctiaNondidacticaSecundara(secundara());
      break;
    case tiNedefinit:
      break;
  }
  (void)completataDirect;
}

void TAngajat::SaveToWriter(TWriter& w) const {
  // Only an error of a field out of its limits is caught, to add the employee's name to it. It is
  // caught by reference and thrown on with a bare throw, so the outer handler receives the same
  // exception with the name in it.
  try {
    Scrie(w);
  } catch (ECampInAfaraLimitelor& e) {
    e.Localizeaza(QStringLiteral("angajatul %1 %2")
                      .arg(platform::FromAnsi(record_->GetNume1()), platform::FromAnsi(record_->GetPrenume1())));
    throw;
  }
}

// Writes the current layout, which CreateFromReader takes back in the same order; a change here
// needs the same change there. The employee must have his seniority and overrides.
void TAngajat::Scrie(TWriter& w) const {
  const TAngajatV2& r = *record_;
  w.WriteInteger(kVersiune);
  {
    TGenericWriteHelper_StreamLink helper(w);
    r.WriteToStream(helper);
  }
  // The names go after the record as wide texts. The reader sets them after the record's fields,
  // so these are the values that count.
  w.WriteWideString(platform::FromAnsi(r.GetNume1()));
  w.WriteWideString(platform::FromAnsi(r.GetPrenume1()));
  // Two places kept for the layout's sake. The second is the number of older dependants, now held
  // in the record's list; the reader refuses a value other than 0 in either.
  w.WriteInteger(0);
  w.WriteInteger(0);
  w.WriteBoolean(r.GetAreSotInIntretinere1());
  if (r.GetAreSotInIntretinere1()) {
    // The flag has just been written and the reader will expect a person after it, so a missing
    // spouse has to stop the writing.
    if (!sot_) Eroare("Sotul in intretinere lipseste");
    sot_->SaveToWriter(w);
  }
  ScrieIncadrari(w);
  vechime_->SaveToWriter(w);
  w.WriteInteger(static_cast<int32_t>(ListaRetineri.size()));
  for (const AnsiString& s : ListaRetineri) w.WriteString(s);
  const auto* persoane = r.GetListaPersoaneIntretinute1();
  w.WriteInteger(persoane->Count());
  for (int i = 0; i < persoane->Count(); ++i) {
    // Dependants are separate records with limits of their own, checked one by one before each is
    // written.
    VerificaInregistrarea(*persoane->GetElem(i));
    persoane->GetElem(i)->LegacySave(w);
  }
  w.WriteBoolean(r.GetAreDiferente1());
  diferente_->SaveToWriter(w);
}

// Empties an employee who is to be read again and sets aside his employments and overrides, so
// that the reading can use their room. The seniority and the list of deductions are left in place,
// as the reader takes them over from there. ClearAllFields empties the id too, so the caller must
// set it again.
void TAngajat::PregatesteRecitirea(TPartiRefolosite& parti) {
  record_->ClearAllFields();
  numarPersoane_ = 0;
  for (auto& p : persoane_) p.reset();
  parti.Simpla = std::move(bazaSimpla_);
  parti.Completata = std::move(bazaCompletata_);
  parti.Nondidactica = std::move(bazaNondidactica_);
  parti.Secundara = std::move(secundara_);
  sot_.reset();
  parti.Diferente = std::move(diferente_);
}

std::unique_ptr<TAngajat> TAngajat::CreateFromReader(TReader& reader, int32_t id, std::unique_ptr<TAngajat> refolosit) {
  std::unique_ptr<TAngajat> a;
  TPartiRefolosite parti;
  // An employee is reused only for the statement he was made for. One with another id is not
  // touched and is destroyed when this function ends.
  if (refolosit && refolosit->id_stat_de_plata() == id) {
    a = std::move(refolosit);
    a->PregatesteRecitirea(parti);
    a->record_->Setid_stat_de_plata1(id);
  } else {
    // The flag is raised just around the construction and lowered by the destructor, so an
    // exception cannot leave it set. Left set, it would make later new employees of this thread
    // come out without their defaults.
    struct Citire {
      Citire() { angajatPentruCitire = true; }
      ~Citire() { angajatPentruCitire = false; }
    } citire;
    a = std::make_unique<TAngajat>(id);
  }
  // Only the presets of a read record; every other field from the file or
  // the record's default.
  TAngajatV2& r = *a->record_;
  r.SetProcentPrima1(2);
  r.SetProcentSporNoapte1(25);
  r.SetFakeNorma1(false);
  // The version comes first and picks the layout: negative is damage, 0 to 48 goes to the older
  // reader, anything above is read as the current one.
  const int32_t v = reader.ReadInteger();
  if (v < 0) throw platform::EReadError(kInvalidPropertyValue);
  if (v <= 48) {
    a->CitesteVersiuneVeche(reader, v);
    a->AduceCampurileInLimite(false);
    return a;
  }
  bool toateCitite;
  {
    TGenericReadHelper_Link helper(reader);
    toateCitite = r.CitesteCampurile(helper);
  }
  // Set again because reading the record's fields may have brought in another id; the one given by
  // the caller holds.
  r.Setid_stat_de_plata1(id);
  {
    AnsiString nume;
    reader.ReadWideStringInto(nume);
    r.SetNume1(nume);
    reader.ReadWideStringInto(nume);
    r.SetPrenume1(nume);
  }
  if (reader.ReadInteger() != 0) Eroare("Poate fi non-zero");
  // This layout keeps its dependants in the record's list, so the older count must be 0; 1 or 2
  // would be followed by data that is not read here, and is refused as well.
  const int32_t n = reader.ReadInteger();
  if (n < 0 || n > 2) Eroare("Poate fi non-zero");
  a->SetNumarPersoaneInIntretinere(n);
  if (a->numarPersoane_ != 0) Eroare("Poate fi non-zero");
  r.SetAreSotInIntretinere1(reader.ReadBoolean());
  if (r.GetAreSotInIntretinere1()) a->sot_ = TPersoanaInIntretinere::CreateFromReader(reader);
  // The record has already been read, so the kind that tells which employments follow is known by
  // now.
  a->CitesteIncadrari(reader, true, &parti);
  a->vechime_ = TCalculVechime::CreateFromReader(reader, id, std::move(a->vechime_));
  const int32_t k = reader.ReadInteger();
  reader.CheckCount(k, 1);
  // Counts checked against the bytes left (when the reader knows them): each
  // list takes its room once.
  const bool numaraCunoscuta = reader.BytesLeft() >= 0;
  if (numaraCunoscuta) {
    // Each name read into the room a name read before left there.
    a->ListaRetineri.resize(static_cast<size_t>(k));
    for (AnsiString& s : a->ListaRetineri) reader.ReadStringInto(s);
  } else {
    // With the length unknown the count cannot be held against it, so the list grows only as names
    // are really read and takes no room on the word of the count.
    a->ListaRetineri.clear();
    for (int32_t i = 0; i < k; ++i) a->ListaRetineri.push_back(reader.ReadString());
  }
  const int32_t m = reader.ReadInteger();
  reader.CheckCount(m, 7);
  if (numaraCunoscuta) r.GetListaPersoaneIntretinute1()->Rezerva(m);
  for (int32_t i = 0; i < m; ++i) r.GetListaPersoaneIntretinute1()->LegacyAdd(reader);
  r.SetAreDiferente1(reader.ReadBoolean());
  a->diferente_ = TOverrideList::CreateFromReader(reader, std::move(parti.Diferente));
  a->AduceCampurileInLimite(toateCitite);
  return a;
}

void TAngajat::AduceCampurileInLimite(bool toateCitite) {
  // The record's fields read from the tagged stream were brought into range
  // as they were read; an older layout sets them by hand.
  AduceInregistrareaCititaInLimite(*record_, toateCitite);
  const auto* persoane = record_->GetListaPersoaneIntretinute1();
  for (int i = 0; i < persoane->Count(); ++i) AduceInregistrareaInLimite(*persoane->GetElem(i));
}

void TAngajat::CitesteVersiuneVeche(TReader& in, int32_t v) {
  TAngajatV2& r = *record_;
  const int32_t id = id_stat_de_plata();
  // Version 48 has the tagged record in front and the values of the older layout after it. The
  // values read by hand below therefore replace what the record brought.
  if (v == 48) {
    TGenericReadHelper_Link helper(in);
    r.ReadFromStream(helper);
    r.Setid_stat_de_plata1(id);
  }
  const int32_t stare = in.ReadInteger();
  // Checked before the cast, so that the record does not receive a state outside the enumeration.
  if (stare < ssNormal || stare > ssInvalidDOI) throw platform::EReadError(kInvalidPropertyValue);
  r.SetStare1(static_cast<TStareDeSanatate>(stare));
  TSurseDeVenituri venituri;
  // One yes or no per income source, in this order and not as a number with bits.
  for (TSurseDeVenit s : {svAlteSalarii, svActivitatiIndependente, svCedareaFolosinteiBunurilor, svAlteVenituri})
    if (in.ReadBoolean()) venituri.Include(s);
  r.SetVenituri1(venituri);
  {
    AnsiString nume;
    in.ReadWideStringInto(nume);
    r.SetNume1(nume);
    in.ReadWideStringInto(nume);
    r.SetPrenume1(nume);
  }
  // Thirteen characters that are read only to get past them.
  for (int i = 0; i < 13; ++i) in.ReadChar();
  r.SetImpozitatAici1(in.ReadBoolean());
  const int32_t h = in.ReadInteger();
  // The entries that follow are dropped, but must be walked through to reach the next field. Each
  // has 17 values: two numbers, thirteen texts, a wide text and a number, which is also the 17
  // given to the count check.
  in.CheckCount(h, 17);
  for (int32_t i = 0; i < h; ++i) {
    in.ReadInteger();
    in.ReadInteger();
    for (int t = 0; t < 13; ++t) in.ReadString();
    in.ReadWideString();
    in.ReadInteger();
  }
  const int32_t n = in.ReadInteger();
  if (n < 0 || n > 2) throw platform::EReadError(kInvalidPropertyValue);
  // The count makes the slots first, as SetPersoanaInIntretinere accepts only positions within it;
  // the persons read then replace the empty ones.
  SetNumarPersoaneInIntretinere(n);
  for (int32_t i = 1; i <= n; ++i) SetPersoanaInIntretinere(i, TPersoanaInIntretinere::CreateFromReader(in));
  r.SetAreSotInIntretinere1(in.ReadBoolean());
  if (r.GetAreSotInIntretinere1()) sot_ = TPersoanaInIntretinere::CreateFromReader(in);
  r.SetGradDidactic1(in.ReadInteger());
  // Must come before the employments, whose number and class depend on it.
  r.SetTipIncadrare1(TipCitit(in.ReadInteger()));
  CitesteIncadrari(in, false);
  vechime_ = TCalculVechime::CreateFromReader(in, id, std::move(vechime_));
  ListaRetineri.clear();
  if (v >= 1) {
    const int32_t k = in.ReadInteger();
    in.CheckCount(k, 1);
    for (int32_t i = 0; i < k; ++i) ListaRetineri.push_back(in.ReadString());
  }
  if (v >= 2) {
    r.SetPrimesteSporDeVechime1(in.ReadBoolean());
    r.SetAreContPersonal1(in.ReadBoolean());
  } else {
    r.SetPrimesteSporDeVechime1(true);
    r.SetAreContPersonal1(false);
  }
  if (v >= 3) {
    r.SetConcediuMaternitate1(in.ReadBoolean());
    r.SetRealizeazaVenituriLaAlteScoli1(in.ReadBoolean());
  } else {
    r.SetConcediuMaternitate1(false);
    r.SetRealizeazaVenituriLaAlteScoli1(false);
  }
  if (v >= 4) {
    r.SetFara1procent1(in.ReadBoolean());
    r.SetFara5procente1(in.ReadBoolean());
    r.SetFaraDeduceri1(in.ReadBoolean());
  }
  if (v >= 5) {
    r.SetContinutulNormei1(Trim(in.ReadString()));
    r.SetSpecialitatea1(Trim(in.ReadString()));
  } else {
    // Files too old for these texts get blanks of a fixed width, while those read from a file are
    // trimmed.
    r.SetContinutulNormei1(AnsiString(17, ' '));
    r.SetSpecialitatea1(AnsiString(17, ' '));
  }
  r.SetTitular1(v >= 6 ? Trim(in.ReadString()) : AnsiString(12, ' '));
  if (v >= 7) {
    r.SetCodNumericPersonal1(in.ReadString());
    r.SetAdrLocalitatea1(in.ReadString());
    r.SetJudetul1(in.ReadString());
    r.SetStrada1(in.ReadString());
    r.SetNumar1(in.ReadString());
    r.SetCodPostal1(in.ReadString());
    r.SetBloc1(in.ReadString());
    r.SetScara1(in.ReadString());
    r.SetEtaj1(in.ReadString());
    r.SetApartament1(in.ReadString());
    r.SetSector1(in.ReadString());
  }
  // From version 8 dependants have a list of their own. Older files have just the spouse and up to
  // two persons read above, which are converted into that list, so this has to come after them.
  if (v >= 8) {
    const int32_t m = in.ReadInteger();
    in.CheckCount(m, 7);
    for (int32_t i = 0; i < m; ++i) r.GetListaPersoaneIntretinute1()->LegacyAdd(in);
  } else {
    ConvertesteIntretinutiiVechi();
  }
  r.SetNuApareInStatulDeFunctiuni1(v >= 9 ? in.ReadBoolean() : false);
  // Versions 10 to 45 carry a tax sheet in this place; it is passed over so that the overrides are
  // read from where they start.
  if (v >= 10 && v <= 45) SaltaFisaFiscala(in);
  if (v >= 11) {
    r.SetAreDiferente1(in.ReadBoolean());
    diferente_ = TOverrideList::CreateFromReader(in);
  } else {
    r.SetAreDiferente1(false);
    diferente_ = std::make_unique<TOverrideList>();
  }
  if (v >= 12) {
    r.SetSalarReferintaPlataCuOra1(in.ReadInt64());
    r.SetNrOreReferinta1(in.ReadInteger());
  } else {
    r.SetSalarReferintaPlataCuOra1(0);
    r.SetNrOreReferinta1(1);
  }
  if (v >= 13) {
    r.SetPrimesteSporuri11(in.ReadBoolean());
    r.SetSporuri11(in.ReadInteger());
    r.SetPrimesteSporuri21(in.ReadBoolean());
    r.SetSporuri21(in.ReadInteger());
  } else {
    r.SetPrimesteSporuri11(false);
    r.SetSporuri11(1);
    r.SetPrimesteSporuri21(false);
    r.SetSporuri21(1);
  }
  r.SetFormula1(v >= 14 ? in.ReadInteger() : 0);
  if (v >= 15) {
    r.SetNrOreRaportSporSpecial1(in.ReadInteger());
    r.SetProcentSporSpecial1(in.ReadInteger());
    r.SetSalarSporSpecial1(in.ReadInteger());
    r.SetMetodaSporSpecial1(in.ReadInteger());
    // Nested because version 15 has the four values without this flag; such a file leaves the flag
    // at the record's default.
    if (v >= 16) r.SetImpozitezPlataCuOra1(in.ReadBoolean());
  }
  if (v >= 17) {
    r.SetModIncadrareBaza1(in.ReadInteger());
    r.SetModIncadrareSecundar1(in.ReadInteger());
    r.SetModIncadrarePCO11(in.ReadInteger());
    r.SetModIncadrarePCO21(in.ReadInteger());
    r.SetModIncadrareCumul1(in.ReadInteger());
  } else {
    // Before version 17 there was one choice, taxed here or not, and the five modes are derived
    // from it: 0, 0, 4, 4, 2 when taxed here, 1, 1, 5, 5, 3 when not.
    const bool aici = r.GetImpozitatAici1();
    r.SetModIncadrareBaza1(aici ? 0 : 1);
    r.SetModIncadrareSecundar1(aici ? 0 : 1);
    r.SetModIncadrarePCO11(aici ? 4 : 5);
    r.SetModIncadrarePCO21(aici ? 4 : 5);
    r.SetModIncadrareCumul1(aici ? 2 : 3);
  }
  r.SetIncadrarePCO1(v >= 18 ? in.ReadInteger() : 0);
  if (v >= 19) {
    r.SetCopilul31(in.ReadBoolean());
    r.SetFara7procente1(in.ReadBoolean());
  } else {
    r.SetCopilul31(false);
    r.SetFara7procente1(false);
  }
  r.SetIncadrareCumul1(v >= 20 ? in.ReadInteger() : 0);
  if (v >= 21) {
    r.SetContPersonalCuNumarCont1(in.ReadBoolean());
    r.SetORetinereCuNumarCont1(in.ReadBoolean());
    r.SetBanca11(in.ReadString());
    r.SetBanca21(in.ReadString());
    r.SetNr11(in.ReadString());
    r.SetNr21(in.ReadString());
    r.SetRetinere11(in.ReadString());
  } else {
    r.SetContPersonalCuNumarCont1(false);
    r.SetORetinereCuNumarCont1(false);
  }
  // Below version 22 an employee on maternity leave counts as compensated; for the others the
  // default of the statement decides.
  if (v >= 22)
    r.SetConcediuCopilMicCompensat1(in.ReadBoolean());
  else
    r.SetConcediuCopilMicCompensat1(r.GetConcediuMaternitate1() ? true : Implicit2aniCompensat(id));
  if (v >= 23) {
    r.SetNuPrimesteCoeficientCompensare1(in.ReadBoolean());
    r.SetCalculezContributiaCASAltfel1(in.ReadBoolean());
  } else {
    r.SetNuPrimesteCoeficientCompensare1(true);
    r.SetCalculezContributiaCASAltfel1(true);
  }
  if (v >= 24) {
    r.SetAS11(in.ReadBoolean());
    r.SetAS21(in.ReadBoolean());
    r.SetAS31(in.ReadBoolean());
  } else {
    r.SetAS11(true);
    r.SetAS21(false);
    r.SetAS31(false);
  }
  r.SetAsigurat1(v >= 25 ? in.ReadBoolean() : true);
  r.SetIncadrareVenit1(v >= 26 ? in.ReadInteger() : 0);
  if (v >= 27) {
    r.SetCod11(in.ReadString());
    r.SetCod21(in.ReadString());
  } else {
    r.SetCod11("");
    r.SetCod21("");
  }
  // Before version 28 this had no flag of its own and follows the 1 percent one, read from version
  // 4 on.
  r.SetNuRetinSomajAngajator1(v >= 28 ? in.ReadBoolean() : r.GetFara1procent1());
  if (v >= 30) {
    r.SetAmDataAngajariiSanatate1(in.ReadBoolean());
    r.SetDataAngajariiSanatate1(in.ReadDate());
    r.SetAmCodFiscalAnterior1(in.ReadBoolean());
    r.SetCodFiscalAnterior1(in.ReadString());
    r.SetAmDataIncetariiSanatate1(in.ReadBoolean());
    r.SetDataIncetariiSanatate1(in.ReadDate());
    r.SetApareInDeclaratieSanatate1(in.ReadInteger());
  } else {
    // Below version 30 the five modes go back to those of a new employee, replacing what the step
    // for version 17 read or derived: a version 20 file with mode 1 for the base post ends up with
    // 0.
    r.SetModIncadrareBaza1(0);
    r.SetModIncadrareSecundar1(0);
    r.SetModIncadrarePCO11(4);
    r.SetModIncadrarePCO21(4);
    r.SetModIncadrareCumul1(2);
  }
  r.SetSolicitVigneta1(v >= 31 ? in.ReadBoolean() : true);
  {
    // Starts at zero, so a file older than 32 sets the thirteen medical leave fields to 0. The
    // position in the array is the order in the file and must match the setters below.
    std::array<int32_t, 13> cm{};
    if (v >= 32)
      for (int32_t& x : cm) x = in.ReadInteger();
    r.Setcm_cod_luna1(cm[0]);
    r.Setcm_salar_11(cm[1]);
    r.Setcm_salar_21(cm[2]);
    r.Setcm_salar_31(cm[3]);
    r.Setcm_salar_41(cm[4]);
    r.Setcm_salar_51(cm[5]);
    r.Setcm_salar_61(cm[6]);
    r.Setcm_procent1(cm[7]);
    r.Setcm_zile_fs1(cm[8]);
    r.Setcm_zile_cas1(cm[9]);
    r.Setcm_fs1(cm[10]);
    r.Setcm_cas1(cm[11]);
    r.Setcm_automat1(cm[12]);
  }
  r.SetRetinSomajDinCumul1(v >= 33 ? in.ReadBoolean() : false);
  {
    // Same pattern: seven ticks, false when the file is older than 34, matched to their setters by
    // position.
    std::array<bool, 7> b{};
    if (v >= 34)
      for (bool& x : b) x = in.ReadBoolean();
    r.SetBifaIncapacitateTemporaraDeMunca1(b[0]);
    r.SetBifaAccidenteDeMunca1(b[1]);
    r.SetBifaPrevenireImbolnaviri1(b[2]);
    r.SetBifaSarcinaSiLauzie1(b[3]);
    r.SetBifaIngrijireCopilBolnav1(b[4]);
    r.SetBifaIngrijireCopilMic1(b[5]);
    r.SetBifaRiscMaternal1(b[6]);
  }
  r.SetBifatContractDeMuncaTemporar1(v >= 35 ? in.ReadBoolean() : false);
  r.SetBifatReducSalarCu15procente1(v >= 36 ? in.ReadBoolean() : false);
  r.SetSalarPentru85procente1(v >= 37 ? in.ReadInteger() : 0);
  if (v >= 38) {
    r.SetNrOreSuplimentare751(in.ReadInteger());
    r.SetNrOreSuplimentare1001(in.ReadInteger());
    r.SetSalarBazaOreSuplimentare1(in.ReadInteger());
  } else {
    r.SetNrOreSuplimentare751(0);
    r.SetNrOreSuplimentare1001(0);
    r.SetSalarBazaOreSuplimentare1(0);
  }
  if (v >= 39) {
    r.SetBrutAlteScoliDeducere1(in.ReadInteger());
    r.SetSindicatAlteScoliDeducere1(in.ReadInteger());
  } else {
    r.SetBrutAlteScoliDeducere1(0);
    r.SetSindicatAlteScoliDeducere1(0);
  }
  r.SetModelFisaPersonala1(v >= 40 ? in.ReadInteger() : 0);
  r.SetModIncadrareChPersonal1(v >= 41 ? in.ReadInteger() : 0);
  if (v >= 42) {
    r.SetNuRetinGarantareSalarii1(in.ReadBoolean());
    r.SetNrZileFaraPlataIngrijireCopil1(in.ReadInteger());
  } else {
    r.SetNuRetinGarantareSalarii1(false);
    r.SetNrZileFaraPlataIngrijireCopil1(0);
  }
  r.SetProcentPrima1(v >= 43 ? in.ReadInteger() : 2);
  // Stored only from version 45 on, so a file of version 44 has the first percentage read and this
  // one set to 25, as for a new employee.
  r.SetProcentSporNoapte1(v >= 45 ? in.ReadInteger() : 25);
  if (v >= 47) {
    r.SetNrOreSambataDuminica1(in.ReadInteger());
    r.SetPrimaDeVacanta1(in.ReadInt64());
  } else {
    r.SetNrOreSambataDuminica1(0);
    r.SetPrimaDeVacanta1(0);
  }
}

// Copies the spouse and the persons of the older layouts into the list of dependants now in use.
// The originals stay where they are. It adds to the list, so a second call would enter them twice.
void TAngajat::ConvertesteIntretinutiiVechi() {
  TAngajatV2& r = *record_;
  auto adauga = [&](const TPersoanaInIntretinere& sursa, int32_t grad) {
    const ITPersoanaInIntretinereV2_Ver1& s = *sursa.Inregistrare();
    TPersoanaInIntretinere2V2* p = r.GetListaPersoaneIntretinute1()->AddNew();
    const AnsiString nume = Trim(s.GetNumeSiPrenume1());
    // The first blank parts surname from first names: "A B C" gives "A" and "B C". A single word
    // goes into both fields, so that neither is left empty.
    const size_t blanc = nume.find(' ');
    if (blanc != AnsiString::npos) {
      p->SetNume1(nume.substr(0, blanc));
      p->SetPrenume1(nume.substr(blanc + 1));
    } else {
      p->SetNume1(nume);
      p->SetPrenume1(nume);
    }
    const TStareDeSanatate st = s.GetStare1();
    // The two numberings run opposite ways: ssInvalidUNU becomes 2 and ssInvalidDOI becomes 1; any
    // other state becomes 0.
    p->SetStareSanatate1(st == ssInvalidUNU ? 2 : st == ssInvalidDOI ? 1 : 0);
    // The code is cut to its 13 characters; a shorter one passes unchanged.
    p->SetCNP1(s.GetCNP1().substr(0, 13));
    p->SetGradRudenie1(grad);
    p->SetFactor1(-1);
  };
  // The spouse gets degree 0, the first person 8 and the second 9. A slot emptied by a null person
  // is passed over.
  if (r.GetAreSotInIntretinere1() && sot_) adauga(*sot_, 0);
  for (int32_t i = 1; i <= numarPersoane_; ++i)
    if (persoane_[i - 1]) adauga(*persoane_[i - 1], i + 7);
}

// Copies by writing the employee to memory and reading him back, so the copy shares no employment,
// dependant or override with the original, and a part added to Scrie and its reader is copied too.
// It throws where saving would. The caller owns the copy, which is not in any list yet.
std::unique_ptr<TAngajat> TAngajat::Cloneaza(const AnsiString& numeNou) const {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  {
    TWriter w(buffer);
    SaveToWriter(w);
    // The writer holds bytes back in its own buffer; without the flush the reader could find the
    // end missing.
    w.FlushBuffer();
  }
  buffer.seek(0);
  TReader reader(buffer);
  auto copie = CreateFromReader(reader, id_stat_de_plata());
  copie->record_->SetNume1(numeNou);
  return copie;
}

// --------------------------------------------------------------------- list

TListaAngajati::~TListaAngajati() {
  // The list owns its employees although it holds plain pointers; one taken out with Scoate or
  // ScoateUltimul is no longer deleted here.
  for (TAngajat* a : items_) delete a;
}

void TListaAngajati::CheckIndex(int32_t i) const {
  if (i < 0 || i >= NumarAngajati()) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

// Takes over the employee and returns his position, counted from 0. The change is noted, as in the
// other methods that alter the order.
int32_t TListaAngajati::Add(TAngajat* a) {
  NoteazaSchimbareInregistrare();
  items_.push_back(a);
  return NumarAngajati() - 1;
}

TAngajat* TListaAngajati::GetAngajat(int32_t i) const {
  CheckIndex(i);
  return items_[i];
}

// Compares addresses, not contents, and gives -1 for an employee who is not in the list. The
// search is linear.
int32_t TListaAngajati::IndexOf(const TAngajat* a) const {
  for (int32_t i = 0; i < NumarAngajati(); ++i)
    if (items_[i] == a) return i;
  return -1;
}

// The employee who stood at this position is not deleted: the caller must hold him, or he is lost
// to the list's destructor.
void TListaAngajati::SetAngajat(int32_t i, TAngajat* a) {
  CheckIndex(i);
  NoteazaSchimbareInregistrare();
  items_[i] = a;
}

void TListaAngajati::Scoate(TAngajat* a) {
  const int32_t i = IndexOf(a);
  // An employee not in the list has index -1, so this throws and nothing is erased. The one taken
  // out is not deleted; he belongs to the caller from here on.
  CheckIndex(i);
  NoteazaSchimbareInregistrare();
  items_.erase(items_.begin() + i);
}

// Puts a right before b. If either is not in the list, or both are the same, nothing happens and
// no change is noted.
void TListaAngajati::MutaInainte(TAngajat* a, TAngajat* b) {
  if (IndexOf(a) < 0 || IndexOf(b) < 0 || a == b) return;
  NoteazaSchimbareInregistrare();
  items_.erase(items_.begin() + IndexOf(a));
  // The position of b is looked up again after the erase, which may have shifted it. In a, x, b
  // the employee b moves from 2 to 1, and inserting at 1 gives x, a, b; the old position would put
  // a behind b.
  items_.insert(items_.begin() + IndexOf(b), a);
}

void TListaAngajati::Schimba(int32_t i, int32_t j) {
  // Only a position and the one right after it may be exchanged, in that order: 3 and 4 pass, 4
  // and 3 do not.
  if (j != i + 1) Eroare("Cele 2 pozitii trebuie sa fie consecutive");
  CheckIndex(i);
  CheckIndex(j);
  NoteazaSchimbareInregistrare();
  std::swap(items_[i], items_[j]);
}

// Hands over the last employee if he belongs to the given statement. One of another statement
// stays at the end, so later calls for the same id get null too, and the reading makes new
// employees instead.
std::unique_ptr<TAngajat> TListaAngajati::ScoateUltimul(int32_t idStatDePlata) {
  if (items_.empty() || items_.back()->id_stat_de_plata() != idStatDePlata) return nullptr;
  std::unique_ptr<TAngajat> a(items_.back());
  items_.pop_back();
  return a;
}

// Reads a list and returns what could be read, even when the file is damaged: problems are put
// into Deteriorare, the journal and a message, not thrown on. Employees of rezerva are used up as
// room for the new ones, so that list must not be relied on afterwards.
std::unique_ptr<TListaAngajati> TListaAngajati::CreateFromReader(TReader& reader, int32_t id, const QString& cale,
                                                                 TListaAngajati* rezerva) {
  auto lista = std::make_unique<TListaAngajati>();
  // The spare employees are taken from the end: turned around, the first
  // employee read goes into the first of the list read before, and so on,
  // so that each is mostly read into the one he was (his employments and
  // texts alike).
  if (rezerva) std::reverse(rezerva->items_.begin(), rezerva->items_.end());
  // The leading number is not used; SaveToWriter writes 0 there.
  reader.ReadInteger();
  const int32_t n = reader.ReadInteger();
  // Room is taken beforehand only for a count the file could hold, at a byte or more per employee.
  // A damaged count of two billion in a small file reserves nothing.
  if (n > 0 && reader.BytesLeft() >= 0 && n <= reader.BytesLeft()) lista->items_.reserve(static_cast<size_t>(n));
  // A negative count reads no employee; the bytes left then tell the damage.
  bool oprita = false;
  for (int32_t i = 0; i < n; ++i) {
    try {
      // A field out of its range is brought into it and the employee kept:
      // the reading goes on with the next employee.
      TCorectiiDomeniu corectii;
      // Read fully before it joins the list: if the reading throws, the half-read employee is
      // destroyed and the list keeps only complete ones.
      auto angajat = TAngajat::CreateFromReader(reader, id, rezerva ? rezerva->ScoateUltimul(id) : nullptr);
      const TAngajat* a = angajat.get();
      lista->Add(std::move(angajat));
      // Notes the positions to be looked at against the current month later. They are indexes into
      // this list, so they hold only while the order stays.
      if (TLunaCurentaDB::PoateTrecePesteLuna(*a->Inregistrare()))
        lista->DeVerificatInLuna.push_back(lista->NumarAngajati() - 1);
      if (!corectii.Corectii.isEmpty()) {
        const QString mesaj =
            QStringLiteral(
                "Fisierul LISTA ANGAJATI%6 este deteriorat: angajatul %1 din %2 (%3 %4) avea valori in afara "
                "limitelor: %5. Valorile au fost aduse la cea mai apropiata limita si angajatul a fost pastrat; "
                "verificati-le. La prima salvare fisierul original va fi pastrat ca \"%7\".")
                .arg(i + 1)
                .arg(n)
                .arg(platform::FromAnsi(a->Inregistrare()->GetNume1()),
                     platform::FromAnsi(a->Inregistrare()->GetPrenume1()), corectii.Corectii.join(QStringLiteral("; ")),
                     cale.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(cale),
                     CopiaLaPrimaSalvare(cale, "lista angajati.bin"));
        const QString cine = QStringLiteral("angajatul %1 %2: ")
                                 .arg(platform::FromAnsi(a->Inregistrare()->GetNume1()),
                                      platform::FromAnsi(a->Inregistrare()->GetPrenume1()));
        for (const QString& c : corectii.Corectii) lista->Corectii << cine + c;
        // Deteriorare keeps the first employee corrected, while Corectii gathers the corrections
        // of them all. A record that cannot be read, or bytes left at the end, overwrite it
        // further down.
        if (!lista->Deteriorare.Exista) {
          lista->Deteriorare.Exista = true;
          lista->Deteriorare.Pozitia = i + 1;
          lista->Deteriorare.Anuntati = n;
          lista->Deteriorare.Eroare =
              QString::fromLatin1(kInAfaraLimitelor) + corectii.Corectii.join(QStringLiteral("; "));
        }
        foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
        platform::ShowMessage(mesaj);
      }
    } catch (const std::exception& e) {
      // Employees are stored back to back without their length, so after a failed one the start of
      // the next is unknown and the reading stops. If the third of five fails, Pozitia is 3,
      // Anuntati 5, and two employees are kept.
      oprita = true;
      lista->Deteriorare.Exista = true;
      lista->Deteriorare.Pozitia = i + 1;
      lista->Deteriorare.Anuntati = n;
      lista->Deteriorare.Eroare = QString::fromUtf8(e.what());
      const QString mesaj =
          QStringLiteral(
              "Fisierul LISTA ANGAJATI este deteriorat: inregistrarea %1 din %2 nu a putut fi citita (%3). Au fost "
              "incarcati doar primii %4 angajati; la prima salvare fisierul original va fi pastrat ca \"%5\".")
              .arg(i + 1)
              .arg(n)
              .arg(MotivPentruUtilizator(lista->Deteriorare.Eroare))
              .arg(i)
              .arg(CopiaLaPrimaSalvare(cale, "lista angajati.bin"));
      foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
      platform::ShowMessage(mesaj);
      break;
    }
  }
  // Bytes past the last record announced: the count was damaged (or records
  // were lost from its end); what was read is kept and the file counts as
  // damaged, so that its first save keeps the original.
  const qint64 rest = oprita ? 0 : reader.BytesLeft();
  if (rest > 0) {
    lista->Deteriorare.Exista = true;
    // The position just after the last record announced. A negative count is taken as 0, so the
    // position is then 1.
    lista->Deteriorare.Pozitia = std::max(n, 0) + 1;
    lista->Deteriorare.Anuntati = n;
    lista->Deteriorare.OctetiNecititi = rest;
    const QString mesaj =
        QStringLiteral(
            "Fisierul LISTA ANGAJATI este deteriorat: dupa cele %1 inregistrari anuntate raman %2 octeti necititi, "
            "deci numarul angajatilor din fisier nu este cel corect. Au fost incarcati doar primii %1 angajati; la "
            "prima salvare fisierul original va fi pastrat ca \"%3\".")
            .arg(std::max(n, 0))
            .arg(rest)
            .arg(CopiaLaPrimaSalvare(cale, "lista angajati.bin"));
    lista->Deteriorare.Eroare = mesaj;
    foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
    platform::ShowMessage(mesaj);
  }
  return lista;
}

// Goes through the list twice. The first pass counts the employees to be saved, leaving out the
// temporary ones, and checks their employments before a byte is written; the second writes them.
// Both must leave out the same employees, or the count would not match what follows.
void TListaAngajati::SaveToWriter(TWriter& w) const {
  int32_t n = 0;
  for (const TAngajat* a : items_) {
    if (a->Inregistrare()->GetAngajatTemporarNuSalvez1()) continue;
    a->VerificaIncadrarile();
    ++n;
  }
  w.WriteInteger(0);
  w.WriteInteger(n);
  for (const TAngajat* a : items_)
    if (!a->Inregistrare()->GetAngajatTemporarNuSalvez1()) a->SaveToWriter(w);
}

namespace {

// Source of the lists' serial numbers. Relaxed order is enough, since only the distinctness of the
// numbers matters and no other data is published through it.
std::atomic<uint64_t> g_serieListe{0};

// A device that keeps nothing of what is written to it but its digest.
class TDispozitivAmprenta final : public QIODevice {
 public:
  // Opened at once, because QIODevice refuses to write to a device that is not open.
  TDispozitivAmprenta() { open(QIODevice::WriteOnly); }
  platform::Hash64 Hash;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 n) override {
    Hash.Add(data, n);
    // The full length is reported as written, otherwise the writer would take it for a failed or
    // partial write.
    return n;
  }
};

}  // namespace

// Adding 1 to the previous value makes the first list number 1, so 0 is not given to the early
// lists and differs from them.
TListaAngajati::TListaAngajati() : serie_(g_serieListe.fetch_add(1, std::memory_order_relaxed) + 1) {}

// A digest of what the list holds outside the records, got by running the normal saving into a
// device that only hashes. It also takes in the addresses of the employees, so it can be compared
// only within the same run of the program. It throws where saving would, for instance on a missing
// employment.
uint64_t TListaAngajati::AmprentaInAfaraInregistrarilor() const {
  TDispozitivAmprenta dispozitiv;
  {
    struct Fara {
      // The former value is kept and put back by the destructor, also when the writing throws;
      // otherwise later saves would go on with the switch set.
      bool vechi = FaraInregistrari();
      Fara() { FaraInregistrari() = true; }
      ~Fara() { FaraInregistrari() = vechi; }
    } fara;
    TWriter w(dispozitiv, 64 * 1024);
    SaveToWriter(w);
    // The last bytes must reach the device before the addresses are added and the digest is read.
    w.FlushBuffer();
  }
  // Which employee stands where: one put in another's place with the same
  // parts is told apart by his record, whose changes are counted.
  dispozitiv.Hash.Add(reinterpret_cast<const char*>(items_.data()),
                      static_cast<qint64>(items_.size() * sizeof(TAngajat*)));
  return dispozitiv.Hash.Value();
}

// Saves the current statement's employees. The bytes are made in full before the disk is touched,
// so an employee that cannot be written leaves the file as it was.
void SalveazaListaAngajati(const AnsiString& numeFisier) {
  TDateStatDePlata& stat = VerificaSalvarea();
  const auto garda = GardaSalvarii();
  TListaAngajati& lista = stat.ListaAngajati();
  TVerificareLimite verificare;
  // The return type is spelled out so that the lambda gives back the buffer itself; a deduced type
  // would copy the whole file's bytes.
  const QByteArray& bytes = [&]() -> const QByteArray& {
    try {
      return ScrieInBufferulFisierului(1, [&](TWriter& w) { lista.SaveToWriter(w); });
    } catch (const ECampInAfaraLimitelor& e) {
      // The refusal is turned into a message naming the file, put in the journal and thrown on as
      // a write error, so callers need to know just the one kind.
      const QString mesaj = MesajSalvareRefuzata(e, platform::FromAnsi(numeFisier));
      foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
      throw platform::EWriteError(mesaj);
    }
  }();
  // Must stand before the write: it keeps the damaged original that the loading messages promise
  // to preserve, and the next line replaces that file.
  PastreazaCopiaCorupta(stat.CopieCoruptaAngajati, numeFisier);
  platform::WriteFileAtomically(platform::FromAnsi(numeFisier), bytes);
}

// Hands the overrides to the caller and leaves an empty list in their place, since Scrie uses the
// list without testing it.
std::unique_ptr<TOverrideList> TAngajat::PreiaListaDiferente() {
  auto lista = std::move(diferente_);
  diferente_ = std::make_unique<TOverrideList>();
  return lista;
}

void TAngajat::SetListaDiferente(std::unique_ptr<TOverrideList> lista) {
  // A null is taken as no overrides and becomes an empty list, for the same reason.
  diferente_ = lista ? std::move(lista) : std::make_unique<TOverrideList>();
}

}  // namespace data
