/*
 * Keeps pay bonuses and deductions and moves them between memory and the value stream. A bonus
 * holds variants, each stored as a tag, a base section and its own section, with a version number
 * in each section; the tag picks the class that reads it back. Reading accepts older layouts and
 * brings values into their declared ranges, while writing uses the current layout and checks the
 * ranges first, raising an error instead of adjusting. Readers and writers must agree on the order
 * of values, since nothing in the stream names them.
 */
#include "data/Sporuri.h"

#include <QString>

#include "data/LimiteCampuri.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace data {

namespace {

[[noreturn]] void ListIndexErrorSporuri(int32_t index) {
  throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

template <typename T>
void CheckSlot(const std::vector<T>& v, int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(v.size())) ListIndexErrorSporuri(i);
}

// Gives the field names "UserPco1SeAplicaLa" to "UserPco20SeAplicaLa", by which the twenty flags
// are read and written in a loop.
AnsiString UserPcoName(int n) { return "UserPco" + std::to_string(n) + "SeAplicaLa"; }

// The ranges of a bonus table's rows (kept by hand beside the record).
const TLimita& LimitaDeLa() { return LimitaDeclarata("TMetodaCalculSporProcentLista", "DeLa"); }
const TLimita& LimitaPinaLa() { return LimitaDeclarata("TMetodaCalculSporProcentLista", "PinaLa"); }
const TLimita& LimitaProcentRand() { return LimitaDeclarata("TMetodaCalculSporProcentLista", "Procent"); }

}  // namespace

// ------------------------------------------------------------ variants

TMetodaCalculSpor::TMetodaCalculSpor() : record_(std::make_unique<TMetodaCalculSporV2>()) {}
TMetodaCalculSpor::TMetodaCalculSpor(TFel fel) : TMetodaCalculSpor() { fel_ = fel; }

// Writes the section common to all variants. A derived class must write its tag before calling
// this, because the tag is what CitesteVarianta chooses by.
void TMetodaCalculSpor::SaveToWriter(TWriter& Writer) const {
  Writer.WriteInteger(1);
  Writer.WriteString(record_->GetNumeMetoda1());
  Writer.WriteString(ScrieFormaCuVirgule(ListaSporuriIncluse));
}

// Reads what the base SaveToWriter wrote, after the tag has been taken. Version 0 has no list of
// included bonuses, so the list is left empty.
void TMetodaCalculSpor::CitesteBaza(TReader& Reader) {
  const int32_t v = Reader.ReadInteger();
  record_->SetNumeMetoda1(Reader.ReadString());
  ListaSporuriIncluse = v >= 1 ? CitesteFormaCuVirgule(Reader.ReadString()) : TListaTexte{};
}

// The caller has already read the tag. Both percentage classes have two tags: the old one marks
// percentages stored as whole numbers, the new one percentages in ten-thousandths of a percent.
// Saving uses the new tag, so an old variant is converted once it is read and saved. An unknown
// tag must stop the reading, as the length of what follows is not known.
std::unique_ptr<TMetodaCalculSpor> TMetodaCalculSpor::CitesteVarianta(int32_t tag, TReader& Reader) {
  switch (tag) {
    case TMetodaCalculSporValoareSimpla::kTag:
      return TMetodaCalculSporValoareSimpla::CreateFromReader(Reader);
    case TMetodaCalculSporProcent::kTagVechi:
      return TMetodaCalculSporProcent::CreateFromReader(Reader);
    case TMetodaCalculSporProcentLista::kTagVechi:
      return TMetodaCalculSporProcentLista::CreateFromReader(Reader);
    case TMetodaCalculSporProcent::kTag:
      return TMetodaCalculSporProcent::CreateFromReaderNou(Reader);
    case TMetodaCalculSporProcentLista::kTag:
      return TMetodaCalculSporProcentLista::CreateFromReaderNou(Reader);
    default:
      throw platform::Exception("Nu stiu citi acest tip de spor");
  }
}

TMetodaCalculSporValoareSimpla::TMetodaCalculSporValoareSimpla(int64_t Val)
    : TMetodaCalculSpor(TFel::ValoareSimpla), record_(std::make_unique<TMetodaCalculSporValoareSimplaV2>()) {
  record_->SetVal1(Val);
}

std::unique_ptr<TMetodaCalculSporValoareSimpla> TMetodaCalculSporValoareSimpla::CreateFromReader(TReader& Reader) {
  auto m = std::make_unique<TMetodaCalculSporValoareSimpla>();
  m->CitesteBaza(Reader);
  Reader.ReadInteger();
  m->record_->SetVal1(Reader.ReadInt64());
  // The value is adjusted after it is set, so a stored number outside the range does not make the
  // file unreadable.
  AduceInregistrareaInLimite(*m->record_);
  return m;
}

void TMetodaCalculSporValoareSimpla::SaveToWriter(TWriter& Writer) const {
  VerificaInregistrarea(*record_);
  Writer.WriteInteger(kTag);
  TMetodaCalculSpor::SaveToWriter(Writer);
  Writer.WriteInteger(1);
  Writer.WriteInt64(record_->GetVal1());
}

TMetodaCalculSporProcentBaza::TMetodaCalculSporProcentBaza(TFel fel)
    : TMetodaCalculSpor(fel), record_(std::make_unique<TMetodaCalculSporProcentBazaV2>()) {}

// The middle section of both percentage variants, written between the derived class's tag and its
// own version. The two choices go out as ordinals, so reordering either enumeration would change
// the meaning of stored files.
void TMetodaCalculSporProcentBaza::SaveToWriter(TWriter& Writer) const {
  VerificaInregistrarea(*record_);
  TMetodaCalculSpor::SaveToWriter(Writer);
  Writer.WriteInteger(0);
  Writer.WriteInteger(static_cast<int32_t>(record_->GetBazaDeCalcul1()));
  Writer.WriteInteger(static_cast<int32_t>(record_->GetModDeCalcul1()));
}

// Counterpart of the SaveToWriter above, called first by all four percentage readers.
void TMetodaCalculSporProcentBaza::CitesteBazaProcent(TReader& Reader) {
  CitesteBaza(Reader);
  Reader.ReadInteger();
  // The choices are stored as their ordinals: one past the value table is
  // brought back to the nearest choice.
  int32_t baza = Reader.ReadInteger();
  AduceInLimite(baza, LimitaDeclarata("TMetodaCalculSporProcentBaza", "BazaDeCalcul"));
  int32_t mod = Reader.ReadInteger();
  AduceInLimite(mod, LimitaDeclarata("TMetodaCalculSporProcentBaza", "ModDeCalcul"));
  record_->SetBazaDeCalcul1(static_cast<TBazaDeCalcul>(baza));
  record_->SetModDeCalcul1(static_cast<TModDeCalcul>(mod));
}

TMetodaCalculSporProcent::TMetodaCalculSporProcent()
    : TMetodaCalculSporProcentBaza(TFel::Procent), record_(std::make_unique<TMetodaCalculSporProcentV2>()) {}

std::unique_ptr<TMetodaCalculSporProcent> TMetodaCalculSporProcent::CreateFromReader(TReader& Reader) {
  auto m = std::make_unique<TMetodaCalculSporProcent>();
  m->CitesteBazaProcent(Reader);
  // The old layout holds whole percents: 15 becomes 150000. The product is taken in 64 bits,
  // because in 32 bits it would overflow from 214749 upwards, and it is brought into range before
  // it is narrowed.
  int64_t procent = int64_t{Reader.ReadInteger()} * 10000;
  AduceInLimite(procent, LimitaDeclarata("TMetodaCalculSporProcent", "Procent"));
  m->record_->SetProcent1(static_cast<int32_t>(procent));
  return m;
}

// Unlike the old layout, this one has a version integer before the percentage, which is already
// scaled and needs no factor.
std::unique_ptr<TMetodaCalculSporProcent> TMetodaCalculSporProcent::CreateFromReaderNou(TReader& Reader) {
  auto m = std::make_unique<TMetodaCalculSporProcent>();
  m->CitesteBazaProcent(Reader);
  Reader.ReadInteger();
  m->record_->SetProcent1(Reader.ReadInteger());
  AduceInregistrareaInLimite(*m->record_);
  return m;
}

void TMetodaCalculSporProcent::SaveToWriter(TWriter& Writer) const {
  VerificaInregistrarea(*record_);
  Writer.WriteInteger(kTag);
  TMetodaCalculSporProcentBaza::SaveToWriter(Writer);
  Writer.WriteInteger(0);
  Writer.WriteInteger(record_->GetProcent1());
}

TMetodaCalculSporProcentLista::TMetodaCalculSporProcentLista()
    : TMetodaCalculSporProcentBaza(TFel::ProcentLista), record_(std::make_unique<TMetodaCalculSporProcentListaV2>()) {}

// The one place here that resizes the table. Both vectors get the same length, which lets CheckRow
// test only Intervale before Procente is used too. New rows are zero and a negative count gives an
// empty table.
void TMetodaCalculSporProcentLista::SetNumarRinduri(int32_t n) {
  if (n < 0) n = 0;
  Intervale.resize(n, 0);
  Procente.resize(n, 0);
}

void TMetodaCalculSporProcentLista::CheckRow(int32_t row) const { CheckSlot(Intervale, row); }

int32_t TMetodaCalculSporProcentLista::GetDeLa(int32_t row) const {
  CheckRow(row);
  return DeLaDin(Intervale[row]);
}

int32_t TMetodaCalculSporProcentLista::GetPinaLa(int32_t row) const {
  CheckRow(row);
  return PinaLaDin(Intervale[row]);
}

int32_t TMetodaCalculSporProcentLista::GetProcent(int32_t row) const {
  CheckRow(row);
  return Procente[row];
}

// A row packs both limits into one number: PinaLa times 10000000, plus DeLa times 100, plus two
// low digits that are carried over unchanged. The band 25 to 72 is 720002500. A DeLa of 100000
// would add one to PinaLa, so callers must stay within five digits. GetPinaLa also does the row
// check, before Intervale is touched.
void TMetodaCalculSporProcentLista::SetDeLa(int32_t row, int32_t luni) {
  const int64_t pinaLa = GetPinaLa(row);
  Intervale[row] = pinaLa * 10000000 + int64_t{luni} * 100 + Intervale[row] % 100;
}

void TMetodaCalculSporProcentLista::SetPinaLa(int32_t row, int32_t luni) {
  const int64_t deLa = GetDeLa(row);
  // The product needs 64 bits: a limit of 215 months would already overflow 32.
  Intervale[row] = int64_t{luni} * 10000000 + deLa * 100 + Intervale[row] % 100;
}

void TMetodaCalculSporProcentLista::SetProcent(int32_t row, int32_t valoare) {
  CheckRow(row);
  Procente[row] = valoare;
}

// Shared by the old and new layouts; factorProcent is 10000 for whole percents and 1 for scaled
// ones.
void TMetodaCalculSporProcentLista::CitesteRinduri(TReader& Reader, int32_t n, int32_t factorProcent) {
  // A row has three integers, at least 6 bytes. The count is checked before the vectors are
  // resized to it.
  Reader.CheckCount(n, 6);
  SetNumarRinduri(n);
  for (int32_t r = 0; r < n; ++r) {
    // The bands are kept packed as five digits each: one past them would
    // spill into the other.
    int32_t deLa = Reader.ReadInteger();
    AduceInLimite(deLa, LimitaDeLa());
    int32_t pinaLa = Reader.ReadInteger();
    AduceInLimite(pinaLa, LimitaPinaLa());
    SetPinaLa(r, pinaLa);
    SetDeLa(r, deLa);
    int64_t procent = int64_t{Reader.ReadInteger()} * factorProcent;
    AduceInLimite(procent, LimitaProcentRand());
    SetProcent(r, static_cast<int32_t>(procent));
  }
}

std::unique_ptr<TMetodaCalculSporProcentLista> TMetodaCalculSporProcentLista::CreateFromReader(TReader& Reader) {
  auto m = std::make_unique<TMetodaCalculSporProcentLista>();
  m->CitesteBazaProcent(Reader);
  m->CitesteRinduri(Reader, Reader.ReadInteger(), 10000);
  return m;
}

std::unique_ptr<TMetodaCalculSporProcentLista> TMetodaCalculSporProcentLista::CreateFromReaderNou(TReader& Reader) {
  auto m = std::make_unique<TMetodaCalculSporProcentLista>();
  m->CitesteBazaProcent(Reader);
  const int32_t v = Reader.ReadInteger();
  m->CitesteRinduri(Reader, Reader.ReadInteger(), 1);
  // Version 0 marks a table whose bands are to be replaced. This has to follow the reading of the
  // rows, since it changes their limits and leaves their percentages alone.
  if (v == 0) m->ResetLimite();
  return m;
}

// Tables written before the limits of the stress bonus were fixed get them now.
void TMetodaCalculSporProcentLista::ResetLimite() {
  if (NumarRinduri() != 11)
    platform::ShowMessage(
        QStringLiteral("Nu pot efectua actualizarea automata deoarece acest spor nu are 6 variante (sporul de stres)"));
  static constexpr int32_t kPinaLa[11] = {24, 72, 120, 168, 216, 264, 300, 360, 420, 480, 99999};
  const int32_t n = std::min(NumarRinduri(), 11);
  for (int32_t r = 0; r < n; ++r) SetPinaLa(r, kPinaLa[r]);
  // Runs after all upper limits are set, because each lower limit is the previous row's upper one
  // plus 1: 0 to 24, 25 to 72, 73 to 120 and so on, ending with 481 to 99999, the largest limit
  // five digits hold.
  for (int32_t r = 0; r < n; ++r) SetDeLa(r, r == 0 ? 0 : GetPinaLa(r - 1) + 1);
}

void TMetodaCalculSporProcentLista::SaveToWriter(TWriter& Writer) const {
  VerificaInregistrarea(*record_);
  Writer.WriteInteger(kTag);
  TMetodaCalculSporProcentBaza::SaveToWriter(Writer);
  // A version of 1 keeps CreateFromReaderNou from resetting the bands on the next reading.
  Writer.WriteInteger(1);
  Writer.WriteInteger(NumarRinduri());
  for (int32_t r = 0; r < NumarRinduri(); ++r) {
    // The rows live outside the record, so VerificaInregistrarea above does not cover them and
    // each is checked here before it is written.
    VerificaCampul(LimitaDeLa(), "TMetodaCalculSporProcentLista", "DeLa", GetDeLa(r));
    VerificaCampul(LimitaPinaLa(), "TMetodaCalculSporProcentLista", "PinaLa", GetPinaLa(r));
    VerificaCampul(LimitaProcentRand(), "TMetodaCalculSporProcentLista", "Procent", Procente[r]);
    Writer.WriteInteger(GetDeLa(r));
    Writer.WriteInteger(GetPinaLa(r));
    Writer.WriteInteger(Procente[r]);
  }
}

// -------------------------------------------------------------- bonuses

TSpor::TSpor(FromReader) : record_(std::make_unique<TSporV2>()) {}

// Defaults for a bonus created in the program. The reader uses the other constructor, so a field
// absent from an old file keeps the record's own default and not one of these.
TSpor::TSpor() : TSpor(FromReader{}) {
  record_->SetSalarDeBaza1(true);
  record_->SetContributiiSociale1(true);
  record_->SetDupaOreleLucrate1(false);
  record_->SetDupaOreDeInvatamintSpecial1(false);
  record_->SetAsimilatClasei1(0);
}

// Fields were added at the end as the version rose, and each test reads only what a file of that
// version holds. A version 2 file, for instance, ends after DupaOreDeInvatamintSpecial. The tests
// must stay in stream order.
std::unique_ptr<TSpor> TSpor::CreateFromReader(TReader& Reader) {
  std::unique_ptr<TSpor> s(new TSpor(FromReader{}));
  TSporV2& r = *s->record_;
  const int32_t v = Reader.ReadInteger();
  int32_t categorie = Reader.ReadInteger();
  AduceInLimite(categorie, LimitaDeclarata("TSpor", "CategorieSpor"));
  r.SetCategorieSpor1(static_cast<TCategorieSpor>(categorie));
  r.SetV1(Reader.ReadInt64());
  r.SetDauMereuBani1(Reader.ReadBoolean());
  // Variants are present only for a normal bonus, so the category has to be known, and in range,
  // before this point.
  if (r.GetCategorieSpor1() == csNormal) {
    const int32_t n = Reader.ReadInteger();
    Reader.CheckCount(n, 2);
    for (int32_t i = 0; i < n; ++i)
      s->Variante.push_back(TMetodaCalculSpor::CitesteVarianta(Reader.ReadInteger(), Reader));
  }
  r.SetNumeSpor1(Reader.ReadString());
  if (v >= 1) r.SetSalarDeBaza1(Reader.ReadBoolean());
  if (v >= 2) {
    r.SetDupaOreleLucrate1(Reader.ReadBoolean());
    r.SetDupaOreDeInvatamintSpecial1(Reader.ReadBoolean());
  }
  // Before version 3 there was no separate flag, and social contributions follow the base-salary
  // flag, which is why that one is read first.
  r.SetContributiiSociale1(v >= 3 ? Reader.ReadBoolean() : r.GetSalarDeBaza1());
  if (v >= 4) r.SetNuPlatescLaConcedii1(Reader.ReadBoolean());
  if (v >= 5) r.SetVreauProcentInStatulDePlata1(Reader.ReadBoolean());
  if (v >= 6) r.SetAsimilatClasei1(Reader.ReadInteger());
  // Up to version 6 a value of -1 is turned into 0; from version 7 on it is kept as stored.
  if (v < 7 && r.GetAsimilatClasei1() == -1) r.SetAsimilatClasei1(0);
  if (v >= 8) r.SetAcordSporLaDidactici1(Reader.ReadBoolean());
  if (v >= 9) r.SetSalarOug1231(Reader.ReadBoolean());
  if (v >= 10) r.SetSporulSeAcordaLaConcediulDeOdiha1(Reader.ReadBoolean());
  if (v >= 11) r.SetAcordSporLaAuxiliari1(Reader.ReadBoolean());
  if (v >= 12)
    for (int n = 1; n <= 20; ++n) r.SetBooleanByName(UserPcoName(n), Reader.ReadBoolean());
  if (v >= 13) r.SetClasificareIan20101(Reader.ReadInteger());
  // Done last, when all the fields have their values, including those set by the version rules
  // above.
  AduceInregistrareaInLimite(r);
  return s;
}

// Adds the bonus's name to a range error, whether it came from the bonus or from one of its
// variants. Catching by reference and using a bare throw passes on the same exception with that
// text in it.
void TSpor::SaveToWriter(TWriter& Writer) const {
  try {
    Scrie(Writer);
  } catch (ECampInAfaraLimitelor& e) {
    e.Localizeaza(QStringLiteral("sporul \"%1\"").arg(platform::FromAnsi(record_->GetNumeSpor1())));
    throw;
  }
}

// Must mirror CreateFromReader value for value. A new field goes at the end, with a higher
// kVersiune and a matching version test in the reader; put elsewhere, it would shift all the
// values after it in existing files.
void TSpor::Scrie(TWriter& Writer) const {
  const TSporV2& r = *record_;
  VerificaInregistrarea(r);
  Writer.WriteInteger(kVersiune);
  Writer.WriteInteger(static_cast<int32_t>(r.GetCategorieSpor1()));
  Writer.WriteInt64(r.GetV1());
  Writer.WriteBoolean(r.GetDauMereuBani1());
  if (r.GetCategorieSpor1() == csNormal) {
    Writer.WriteInteger(static_cast<int32_t>(Variante.size()));
    for (const auto& m : Variante) m->SaveToWriter(Writer);
  }
  Writer.WriteString(r.GetNumeSpor1());
  Writer.WriteBoolean(r.GetSalarDeBaza1());
  Writer.WriteBoolean(r.GetDupaOreleLucrate1());
  Writer.WriteBoolean(r.GetDupaOreDeInvatamintSpecial1());
  Writer.WriteBoolean(r.GetContributiiSociale1());
  Writer.WriteBoolean(r.GetNuPlatescLaConcedii1());
  Writer.WriteBoolean(r.GetVreauProcentInStatulDePlata1());
  Writer.WriteInteger(r.GetAsimilatClasei1());
  Writer.WriteBoolean(r.GetAcordSporLaDidactici1());
  Writer.WriteBoolean(r.GetSalarOug1231());
  Writer.WriteBoolean(r.GetSporulSeAcordaLaConcediulDeOdiha1());
  Writer.WriteBoolean(r.GetAcordSporLaAuxiliari1());
  for (int n = 1; n <= 20; ++n) Writer.WriteBoolean(r.GetBooleanByName(UserPcoName(n)));
  Writer.WriteInteger(r.GetClasificareIan20101());
}

void TListaSporuri::SlotInexistent(int32_t i) { ListIndexErrorSporuri(i); }

// Hands the previous bonus back to the caller, who then owns it; dropping the result destroys it.
std::unique_ptr<TSpor> TListaSporuri::SetSpor(int32_t i, std::unique_ptr<TSpor> Spor) {
  CheckSlot(sporuri_, i);
  std::swap(sporuri_[i], Spor);
  return Spor;
}

TSpor* TListaSporuri::Add(std::unique_ptr<TSpor> Spor) {
  sporuri_.push_back(std::move(Spor));
  return sporuri_.back().get();
}

// Bonuses after the removed one move down by one index.
std::unique_ptr<TSpor> TListaSporuri::Scoate(int32_t i) {
  CheckSlot(sporuri_, i);
  auto s = std::move(sporuri_[i]);
  sporuri_.erase(sporuri_.begin() + i);
  return s;
}

// The name must match exactly, capitals and blanks included. With duplicate names the first one
// wins, and empty slots are passed over.
TSpor* TListaSporuri::SporDupaNume(const AnsiString& Nume) const {
  for (const auto& s : sporuri_)
    if (s && s->Inregistrare()->GetNumeSpor1() == Nume) return s.get();
  return nullptr;
}

// Adds to the bonuses already in the list and does not clear it first. A count of zero or less
// adds nothing.
void TListaSporuri::LoadFromReader(TReader& Reader) {
  const int32_t n = Reader.ReadInteger();
  if (n > 0) Reader.CheckCount(n, 2);
  for (int32_t i = 0; i < n; ++i) sporuri_.push_back(TSpor::CreateFromReader(Reader));
}

// Needs a bonus in each slot, as the entries are used without a null test.
void TListaSporuri::SaveToWriter(TWriter& Writer) const {
  Writer.WriteInteger(NumarSporuri());
  for (const auto& s : sporuri_) s->SaveToWriter(Writer);
}

// ----------------------------------------------------------- deductions

TRetinere::TRetinere(FromReader) : record_(std::make_unique<TRetinereV2>()) {}

// Defaults for a deduction created in the program: a fixed value of 0 with no name. As with
// bonuses, reading starts from the other constructor and does not pass through these.
TRetinere::TRetinere() : TRetinere(FromReader{}) {
  record_->SetModDeCalcul1(crValoareFixa);
  record_->SetProcentAlocatLocal1(false);
  record_->SetValoriFixeDistincte1(true);
  record_->SetValue1(0);
  record_->SetNumeleRetinerii1("");
  record_->SetDedusDinImpozit1(false);
  record_->SetDedusDinImpozit_scazut_inainte_de_salar_net1(false);
}

// The list tells which layout applies. CuVersiune means that a version precedes each deduction and
// Asociat ends it; CuFlaguri means that the two tax flags follow the name. Without a version, v is
// -1, which puts the deduction below any version test, and Asociat becomes 11.
std::unique_ptr<TRetinere> TRetinere::CreateFromReader(TReader& Reader, bool CuVersiune, bool CuFlaguri) {
  std::unique_ptr<TRetinere> d(new TRetinere(FromReader{}));
  TRetinereV2& r = *d->record_;
  const int32_t v = CuVersiune ? Reader.ReadInteger() : -1;
  int32_t mod = Reader.ReadInteger();
  AduceInLimite(mod, LimitaDeclarata("TRetinere", "ModDeCalcul"));
  r.SetModDeCalcul1(static_cast<TModDecalculRetinere>(mod));
  r.SetProcentAlocatLocal1(Reader.ReadBoolean());
  r.SetValoriFixeDistincte1(Reader.ReadBoolean());
  r.SetValue1(Reader.ReadInt64());
  r.SetNumeleRetinerii1(Reader.ReadString());
  if (CuFlaguri) {
    r.SetDedusDinImpozit1(Reader.ReadBoolean());
    r.SetDedusDinImpozit_scazut_inainte_de_salar_net1(Reader.ReadBoolean());
  }
  r.SetAsociat1(CuVersiune ? Reader.ReadInteger() : 11);
  // Before version 2, a percentage of the total that is deducted from tax loses its
  // ProcentAlocatLocal flag. The test needs the tax flag, so it stands after the flags are read.
  if (v < 2 && r.GetDedusDinImpozit1() && r.GetModDeCalcul1() == crProcentDinTotal) r.SetProcentAlocatLocal1(false);
  AduceInregistrareaInLimite(r);
  return d;
}

void TRetinere::SaveToWriter(TWriter& Writer, bool CuFlaguri) const {
  const TRetinereV2& r = *record_;
  try {
    // Checked before the first value is written, so a deduction out of range leaves nothing of
    // itself in the stream.
    VerificaInregistrarea(r);
  } catch (ECampInAfaraLimitelor& e) {
    e.Localizeaza(QStringLiteral("reţinerea \"%1\"").arg(platform::FromAnsi(r.GetNumeleRetinerii1())));
    throw;
  }
  Writer.WriteInteger(kVersiune);
  Writer.WriteInteger(static_cast<int32_t>(r.GetModDeCalcul1()));
  Writer.WriteBoolean(r.GetProcentAlocatLocal1());
  Writer.WriteBoolean(r.GetValoriFixeDistincte1());
  Writer.WriteInt64(r.GetValue1());
  Writer.WriteString(r.GetNumeleRetinerii1());
  // CuFlaguri must agree with the list's header, where a negative count announces the flags.
  if (CuFlaguri) {
    Writer.WriteBoolean(r.GetDedusDinImpozit1());
    Writer.WriteBoolean(r.GetDedusDinImpozit_scazut_inainte_de_salar_net1());
  }
  Writer.WriteInteger(r.GetAsociat1());
}

// Recognises three list layouts by their first values. A leading true means a list version follows
// and the deductions carry versions; otherwise the count comes at once. A negative count means one
// more integer follows and the deductions carry tax flags. So true, 0, -3, 0 opens three
// deductions with both, while a plain 3 opens three with neither.
std::unique_ptr<TListaRetineriDB> TListaRetineriDB::CreateFromReader(TReader& Reader) {
  auto lista = std::make_unique<TListaRetineriDB>();
  bool cuVersiune = false;
  if (Reader.NextValue() == vaTrue) {
    Reader.ReadBoolean();
    Reader.ReadInteger();
    cuVersiune = true;
  }
  int32_t c = Reader.ReadInteger();
  bool cuFlaguri = false;
  if (c < 0) {
    Reader.ReadInteger();
    // The lowest 32-bit integer has no positive counterpart, so it goes to the count check as
    // 2147483648, in 64 bits, before the negation below.
    if (c == INT32_MIN) Reader.CheckCount(-int64_t{c}, 1);
    c = -c;
    cuFlaguri = true;
  }
  Reader.CheckCount(c, 2);
  for (int32_t i = 0; i < c; ++i)
    lista->retineri_.push_back(TRetinere::CreateFromReader(Reader, cuVersiune, cuFlaguri));
  return lista;
}

// Writes the newest of the three layouts, with versions and flags.
void TListaRetineriDB::SaveToWriter(TWriter& Writer) const {
  Writer.WriteBoolean(true);
  Writer.WriteInteger(0);
  Writer.WriteInteger(-Count());
  // The reader expects this integer only after a negative count. An empty list writes 0, which is
  // not negative, so an extra value here would be left unread and shift whatever follows.
  if (Count() > 0) Writer.WriteInteger(0);
  for (const auto& r : retineri_) r->SaveToWriter(Writer, true);
}

TRetinere* TListaRetineriDB::GetRetinere(int32_t i) const {
  CheckSlot(retineri_, i);
  return retineri_[i].get();
}

// The replaced deduction goes back to the caller, who owns it from then on.
std::unique_ptr<TRetinere> TListaRetineriDB::SetRetinere(int32_t i, std::unique_ptr<TRetinere> Retinere) {
  CheckSlot(retineri_, i);
  std::swap(retineri_[i], Retinere);
  return Retinere;
}

TRetinere* TListaRetineriDB::Add(std::unique_ptr<TRetinere> Retinere) {
  retineri_.push_back(std::move(Retinere));
  return retineri_.back().get();
}

// Moves the deduction out before its slot is erased, so it survives and passes to the caller;
// later indexes drop by one.
std::unique_ptr<TRetinere> TListaRetineriDB::Scoate(int32_t i) {
  CheckSlot(retineri_, i);
  auto r = std::move(retineri_[i]);
  retineri_.erase(retineri_.begin() + i);
  return r;
}

}  // namespace data
