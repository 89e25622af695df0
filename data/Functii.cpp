/*
 * Reads, writes, evaluates and lists positions, whose amounts come from interchangeable
 * calculation methods. A reader takes a tag and hands the rest of the record to the type that owns
 * it; a writer puts the tag first, so both sides must keep the same field order. Many numbers pass
 * through their declared limits on reading and are checked again before writing. The list owns its
 * positions and keeps a separate sorted name index, which has to be rebuilt after changes. The
 * closing helpers work out base hours from the current month.
 */
#include "data/Functii.h"

#include <QBuffer>
#include <QString>
#include <algorithm>

#include "data/LimiteCampuri.h"
#include "data/StatementServices.h"
#include "data/TextCase.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/SystemFacts.h"

namespace data {

namespace {

[[noreturn]] void ListIndexErrorFunctii(int32_t index) {
  throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// Old staff-group codes of early files, mapped to the current group indexes.
int32_t GrupaDinCodVechi(int32_t code) {
  static constexpr int32_t kMap[] = {1, 3, 5, 7, 9, 16, 17};
  // Code 2 becomes 5 and code 6 becomes 17; a number outside 0 to 6 passes unchanged. The map must
  // be applied once only, since 1 becomes 3 and 3 would then become 7. That is why the callers
  // test the record version first.
  return code >= 0 && code < 7 ? kMap[code] : code;
}

// Categories count from 1 and the arrays from 0, so code that passes this test subtracts one
// before indexing.
bool CategorieValida(int32_t c) { return c >= 1 && c <= TMetodaCalcul::kCategorii; }

// The declared ranges of what the positions keep by hand (data/LimiteCampuri.h).
const TLimita& L(std::string_view clasa, std::string_view camp) { return LimitaDeclarata(clasa, camp); }
void V(std::string_view clasa, std::string_view camp, int64_t v) { VerificaCampul(L(clasa, camp), clasa, camp, v); }
const TLimita& LimitaValoare() { return L("TMetodaCalcul", "Valoare"); }
void VerificaValoare(int64_t v) { V("TMetodaCalcul", "Valoare", v); }
template <typename T>
T Adus(T v, std::string_view clasa, std::string_view camp) {
  // Works on the local copy, so a value can be read, limited and stored in one expression.
  AduceInLimite(v, L(clasa, camp));
  return v;
}

}  // namespace

// Only the sign of the result has a meaning. The name index is both sorted and searched with this
// function, so a change in its order affects both and the index must be rebuilt with it.
int ComparaNumeFaraCaz(const AnsiString& a, const AnsiString& b) {
  // Plain ASCII names (nearly all) compare as the wide texts would, folded to
  // lower case, without making them; any other letter goes the wide way.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    // The OR has its high bit set when either byte does. The whole texts are then compared from
    // the start, not just what is left of them.
    if ((x | y) >= 0x80) return QString::compare(platform::FromAnsi(a), platform::FromAnsi(b), Qt::CaseInsensitive);
    const int fx = (x >= 'A' && x <= 'Z') ? x + ('a' - 'A') : x;
    const int fy = (y >= 'A' && y <= 'Z') ? y + ('a' - 'A') : y;
    // For "Bob" and "BETA" the first letters fold alike, then 'o' - 'e' gives 10, so "Bob" sorts
    // after.
    if (fx != fy) return fx - fy;
  }
  // One is a prefix of the other: the rest decides, unless it holds a letter
  // past ASCII (then the wide way, which folds it).
  const AnsiString& lung = a.size() > b.size() ? a : b;
  for (size_t i = n; i < lung.size(); ++i)
    if (static_cast<unsigned char>(lung[i]) >= 0x80)
      return QString::compare(platform::FromAnsi(a), platform::FromAnsi(b), Qt::CaseInsensitive);
  // A name that is a prefix of the other sorts first: "ab" against "abc" gives -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// ------------------------------------------------------------- methods

std::unique_ptr<TMetodaCalcul> CitesteMetodaCalcul(TReader& Reader) {
  // The tag is used up here, so each CreateFromReader starts just behind it and must not read it
  // again. A new method type needs its own case here as well as a tag written by its SaveToWriter.
  switch (Reader.ReadInteger()) {
    case TValoareConstanta::kTag:
      return TValoareConstanta::CreateFromReader(Reader);
    case TMetodaFDeVechime::kTag:
      return TMetodaFDeVechime::CreateFromReader(Reader);
    case TMetodaFDeStudii::kTag:
      return TMetodaFDeStudii::CreateFromReader(Reader);
    case TMetodaFDeVechimeSiStudii::kTag:
      return TMetodaFDeVechimeSiStudii::CreateFromReader(Reader);
    default:
      throw platform::Exception("Nu stiu traduce aceasta metoda de calcul");
  }
}

std::unique_ptr<TValoareConstanta> TValoareConstanta::CreateFromReader(TReader& Reader) {
  return std::make_unique<TValoareConstanta>(Adus(Reader.ReadInt64(), "TValoareConstanta", "Valoare"));
}

void TValoareConstanta::SaveToWriter(TWriter& Writer) const {
  // Checked before the tag goes out: if the check throws, nothing of this method has been written.
  V("TValoareConstanta", "Valoare", Constanta);
  Writer.WriteInteger(kTag);
  Writer.WriteInt64(Constanta);
}

std::unique_ptr<TMetodaFDeStudii> TMetodaFDeStudii::CreateFromReader(TReader& Reader) {
  auto m = std::make_unique<TMetodaFDeStudii>();
  // Written as 64-bit values, so read as such: a large one stays readable.
  for (auto& v : m->Valori) {
    v = Reader.ReadInt64();
    AduceInLimite(v, LimitaValoare());
  }
  return m;
}

// The first argument is ignored, as the result depends on the category alone. A category out of
// range gives 0 here, while SetValoare throws for it.
int64_t TMetodaFDeStudii::Valoare(int32_t, int32_t Categorie) const {
  return CategorieValida(Categorie) ? Valori[Categorie - 1] : 0;
}

void TMetodaFDeStudii::SaveToWriter(TWriter& Writer) const {
  // A loop of its own, so that all values are checked before the first byte is written.
  for (int64_t v : Valori) VerificaValoare(v);
  Writer.WriteInteger(kTag);
  for (int64_t v : Valori) Writer.WriteInt64(v);
}

void TMetodaFDeStudii::ImparteLa4() {
  // Integer division drops the remainder: 10 becomes 2. Each further call divides again.
  for (auto& v : Valori) v /= 4;
}

void TMetodaFDeStudii::SetValoare(int32_t Categorie, int64_t Valoare) {
  if (!CategorieValida(Categorie)) ListIndexErrorFunctii(Categorie);
  Valori[Categorie - 1] = Valoare;
}

void TMetodaCalculV::CheckIndex(int32_t i, int32_t count) {
  if (i < 0 || i >= count) ListIndexErrorFunctii(i);
}

const TInterval& TMetodaCalculV::At(int32_t i) const {
  CheckIndex(i, Count());
  return Intervale[i];
}

TInterval& TMetodaCalculV::At(int32_t i) {
  CheckIndex(i, Count());
  return Intervale[i];
}

// Both ends belong to the interval and the first match wins, so the order of Intervale decides
// where two overlap. The result is -1 when no interval holds the value.
int32_t TMetodaCalculV::IntervalPentru(int32_t Vechime) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (Intervale[i].DeLa <= Vechime && Vechime <= Intervale[i].PinaLa) return i;
  return -1;
}

AnsiString TMetodaCalculV::TextInterval(int32_t Vechime) const {
  const int32_t i = IntervalPentru(Vechime);
  if (i < 0) return "?";
  // The last interval shows just its lower end: a DeLa of 120 gives "Peste 10".
  if (i == Count() - 1) return "Peste " + std::to_string(Intervale[i].DeLa / 12);
  // The bounds are shown in whole twelves with the remainder dropped, so 36 to 59 reads "3 -- 4".
  return std::to_string(Intervale[i].DeLa / 12) + " -- " + std::to_string(Intervale[i].PinaLa / 12);
}

TMetodaFDeVechime::TMetodaFDeVechime(int32_t Count) {
  // A negative count gives an empty table. Intervale and Valori must keep equal lengths, because
  // the index found in the first is used on the second unchecked.
  if (Count < 0) Count = 0;
  Intervale.resize(Count);
  Valori.assign(Count, 0);
}

std::unique_ptr<TMetodaFDeVechime> TMetodaFDeVechime::CreateFromReader(TReader& Reader) {
  const int32_t n = Reader.ReadInteger();
  Reader.CheckCount(n, 6);  // three values of at least two bytes each
  // The count is held to the bytes left and then to the declared maximum, both before the
  // constructor below allocates for it.
  VerificaDomeniul(n, 0, L("TMetodaFDeVechime", "Count").Maxim, L("TMetodaFDeVechime", "Count").Ce);
  auto m = std::make_unique<TMetodaFDeVechime>(n);
  for (int32_t i = 0; i < n; ++i) {
    m->Intervale[i].DeLa = Adus(Reader.ReadInteger(), "TMetodaCalculV", "DeLa");
    m->Intervale[i].PinaLa = Adus(Reader.ReadInteger(), "TMetodaCalculV", "PinaLa");
    m->Valori[i] = Adus(Reader.ReadInt64(), "TMetodaCalcul", "Valoare");
  }
  return m;
}

// Finding no interval gives 0, which a caller cannot tell from a stored 0.
int64_t TMetodaFDeVechime::Valoare(int32_t Vechime, int32_t) const {
  const int32_t i = IntervalPentru(Vechime);
  return i < 0 ? 0 : Valori[i];
}

void TMetodaFDeVechime::SaveToWriter(TWriter& Writer) const {
  // Only the count is checked ahead of the tag. Each row is checked just before it is written, so
  // an exception from a later row comes after earlier rows have gone out.
  V("TMetodaFDeVechime", "Count", Count());
  Writer.WriteInteger(kTag);
  Writer.WriteInteger(Count());
  for (int32_t i = 0; i < Count(); ++i) {
    V("TMetodaCalculV", "DeLa", Intervale[i].DeLa);
    V("TMetodaCalculV", "PinaLa", Intervale[i].PinaLa);
    VerificaValoare(Valori[i]);
    Writer.WriteInteger(Intervale[i].DeLa);
    Writer.WriteInteger(Intervale[i].PinaLa);
    Writer.WriteInt64(Valori[i]);
  }
}

void TMetodaFDeVechime::ImparteLa4() {
  for (auto& v : Valori) v /= 4;
}

// Takes the index of an interval and throws when it is out of range; Valoare takes a Vechime and
// gives 0 on a miss.
int64_t TMetodaFDeVechime::GetValoare(int32_t i) const {
  CheckIndex(i, Count());
  return Valori[i];
}

void TMetodaFDeVechime::SetValoare(int32_t i, int64_t Valoare) {
  CheckIndex(i, Count());
  Valori[i] = Valoare;
}

TMetodaFDeVechimeSiStudii::TMetodaFDeVechimeSiStudii(int32_t Count) {
  if (Count < 0) Count = 0;
  Intervale.resize(Count);
  // The empty braces zero the whole row, so a category that is not set afterwards reads as 0.
  Valori.assign(Count, std::array<int64_t, kCategorii>{});
}

std::unique_ptr<TMetodaFDeVechimeSiStudii> TMetodaFDeVechimeSiStudii::CreateFromReader(TReader& Reader) {
  const int32_t n = Reader.ReadInteger();
  // A row is two bounds and kCategorii values, each of at least two bytes.
  Reader.CheckCount(n, 2 * (2 + kCategorii));
  VerificaDomeniul(n, 0, L("TMetodaFDeVechimeSiStudii", "Count").Maxim, L("TMetodaFDeVechimeSiStudii", "Count").Ce);
  auto m = std::make_unique<TMetodaFDeVechimeSiStudii>(n);
  for (int32_t i = 0; i < n; ++i) {
    m->Intervale[i].DeLa = Adus(Reader.ReadInteger(), "TMetodaCalculV", "DeLa");
    m->Intervale[i].PinaLa = Adus(Reader.ReadInteger(), "TMetodaCalculV", "PinaLa");
    for (auto& v : m->Valori[i]) v = Adus(Reader.ReadInt64(), "TMetodaCalcul", "Valoare");
  }
  return m;
}

int64_t TMetodaFDeVechimeSiStudii::Valoare(int32_t Vechime, int32_t Categorie) const {
  const int32_t i = IntervalPentru(Vechime);
  // Both keys must hit, or the result is 0. Category 1 reads column 0 of the row.
  return i < 0 || !CategorieValida(Categorie) ? 0 : Valori[i][Categorie - 1];
}

void TMetodaFDeVechimeSiStudii::SaveToWriter(TWriter& Writer) const {
  V("TMetodaFDeVechimeSiStudii", "Count", Count());
  Writer.WriteInteger(kTag);
  Writer.WriteInteger(Count());
  for (int32_t i = 0; i < Count(); ++i) {
    V("TMetodaCalculV", "DeLa", Intervale[i].DeLa);
    V("TMetodaCalculV", "PinaLa", Intervale[i].PinaLa);
    for (int64_t v : Valori[i]) VerificaValoare(v);
    // Row by row, the bounds come before the category values, the order in which CreateFromReader
    // takes them.
    Writer.WriteInteger(Intervale[i].DeLa);
    Writer.WriteInteger(Intervale[i].PinaLa);
    for (int64_t v : Valori[i]) Writer.WriteInt64(v);
  }
}

void TMetodaFDeVechimeSiStudii::ImparteLa4() {
  for (auto& row : Valori)
    for (auto& v : row) v /= 4;
}

int64_t TMetodaFDeVechimeSiStudii::GetValoare(int32_t i, int32_t Categorie) const {
  CheckIndex(i, Count());
  if (!CategorieValida(Categorie)) ListIndexErrorFunctii(Categorie);
  return Valori[i][Categorie - 1];
}

// Both indexes are checked before the store: the interval counts from 0, the category from 1.
void TMetodaFDeVechimeSiStudii::SetValoare(int32_t i, int32_t Categorie, int64_t Valoare) {
  CheckIndex(i, Count());
  if (!CategorieValida(Categorie)) ListIndexErrorFunctii(Categorie);
  Valori[i][Categorie - 1] = Valoare;
}

// ----------------------------------------------------------- positions

TFunctieDidactica::TFunctieDidactica(AnsiString Nume, std::unique_ptr<TMetodaCalcul> MetodaSalar,
                                     std::unique_ptr<TMetodaCalcul> MetodaNorma,
                                     std::unique_ptr<TMetodaCalcul> MetodaOrePlataCuOra, int32_t Imagine)
    : TFunctie(std::move(Nume), Imagine),
      metodaSalar_(std::move(MetodaSalar)),
      metodaNorma_(std::move(MetodaNorma)),
      metodaOre_(std::move(MetodaOrePlataCuOra)) {
  // A didactic position always holds its three methods.
  if (!metodaSalar_) metodaSalar_ = std::make_unique<TValoareConstanta>(0);
  // A null argument turns into the constant 0, which lets SaveToWriter call the three methods
  // without testing them.
  if (!metodaNorma_) metodaNorma_ = std::make_unique<TValoareConstanta>(0);
  if (!metodaOre_) metodaOre_ = std::make_unique<TValoareConstanta>(0);
}

// Starts behind the tag, which the caller has read. The version comes first and decides the rest:
// old group codes in version 0, SalarFortat and SalarTotal from version 2, RetinCASDinPlataCuOra
// from 3 and IdFunctieStatoct from 4.
std::unique_ptr<TFunctieDidactica> TFunctieDidactica::CreateFromReader(TReader& Reader) {
  const int32_t v = Reader.ReadInteger();
  AnsiString nume = Reader.ReadString();
  const int32_t imagine = Adus(Reader.ReadInteger(), "TFunctie", "Imagine");
  int32_t grupa = Reader.ReadInteger();
  // Translated before the limits are applied, because those are meant for the current group
  // indexes.
  if (v == 0) grupa = GrupaDinCodVechi(grupa);
  AduceInLimite(grupa, L("TFunctie", "Grupa"));
  // Read in separate statements because C++ does not fix the order in which call arguments are
  // evaluated; inside the call below, the three methods could be swapped.
  auto salar = CitesteMetodaCalcul(Reader);
  auto norma = CitesteMetodaCalcul(Reader);
  auto ore = CitesteMetodaCalcul(Reader);
  auto f =
      std::make_unique<TFunctieDidactica>(std::move(nume), std::move(salar), std::move(norma), std::move(ore), imagine);
  f->Grupa = grupa;
  if (v >= 2) {
    f->SalarFortat = Reader.ReadBoolean();
    f->SalarTotal = Adus(Reader.ReadInteger(), "TFunctieDidactica", "SalarTotal");
  } else {
    // Records before version 2 hold neither field, so both get fixed defaults.
    f->SalarFortat = false;
    f->SalarTotal = 1498000;
  }
  f->RetinCASDinPlataCuOra = v >= 3 ? static_cast<uint8_t>(Reader.ReadInteger()) : 0;
  f->IdFunctieStatoct = v >= 4 ? Adus(Reader.ReadInteger(), "TFunctie", "IdFunctieStatoct") : 0;
  return f;
}

void TFunctieDidactica::SaveToWriter(TWriter& Writer) const {
  // The position's own numbers are checked before anything is written. The three methods check
  // theirs only when their turn comes, with part of the record already out.
  V("TFunctie", "Imagine", Imagine);
  V("TFunctie", "Grupa", Grupa);
  V("TFunctie", "IdFunctieStatoct", IdFunctieStatoct);
  V("TFunctieDidactica", "SalarTotal", SalarTotal);
  Writer.WriteInteger(kTag);
  // The order from here on must match CreateFromReader. A further field belongs at the end, with a
  // higher version and a default for older records.
  Writer.WriteInteger(kVersiune);
  Writer.WriteString(Nume);
  Writer.WriteInteger(Imagine);
  Writer.WriteInteger(Grupa);
  metodaSalar_->SaveToWriter(Writer);
  metodaNorma_->SaveToWriter(Writer);
  metodaOre_->SaveToWriter(Writer);
  Writer.WriteBoolean(SalarFortat);
  Writer.WriteInteger(SalarTotal);
  Writer.WriteInteger(RetinCASDinPlataCuOra);
  Writer.WriteInteger(IdFunctieStatoct);
}

void TFunctieDidactica::SetMetodaSalar(std::unique_ptr<TMetodaCalcul> Metoda) {
  // A null is ignored and the present method stays, which keeps the rule set by the constructor.
  // Otherwise the old method is destroyed, and pointers to it end with it.
  if (Metoda) metodaSalar_ = std::move(Metoda);
}
void TFunctieDidactica::SetMetodaNorma(std::unique_ptr<TMetodaCalcul> Metoda) {
  if (Metoda) metodaNorma_ = std::move(Metoda);
}
void TFunctieDidactica::SetMetodaOrePlataCuOra(std::unique_ptr<TMetodaCalcul> Metoda) {
  if (Metoda) metodaOre_ = std::move(Metoda);
}

TFunctieNondidactica::TFunctieNondidactica(AnsiString Nume, int32_t Imagine) : TFunctie(std::move(Nume), Imagine) {}

std::unique_ptr<TFunctieNondidactica> TFunctieNondidactica::CreateFromReader(TReader& Reader) {
  const int32_t v = Reader.ReadInteger();
  AnsiString nume = Reader.ReadString();
  const int32_t imagine = Adus(Reader.ReadInteger(), "TFunctie", "Imagine");
  auto f = std::make_unique<TFunctieNondidactica>(std::move(nume), imagine);
  f->Grupa = Reader.ReadInteger();
  // Here version 1 carries the old codes, while in the didactic record it is version 0; the two
  // version numbers are independent.
  if (v == 1) f->Grupa = GrupaDinCodVechi(f->Grupa);
  AduceInLimite(f->Grupa, L("TFunctie", "Grupa"));
  f->SalarIncadrare = Adus(Reader.ReadInteger(), "TFunctieNondidactica", "Salar");
  if (v >= 2) {
    f->Ore = Adus(Reader.ReadInteger(), "TFunctieNondidactica", "Ore");
    // Checked before it is narrowed to its byte.
    f->Pe = static_cast<uint8_t>(Adus(Reader.ReadInteger(), "TFunctieNondidactica", "Pe"));
  } else {
    // Older records count as 8 hours on basis 0, which OreBazaFunctie multiplies by the working
    // days of the month.
    f->Ore = 8;
    f->Pe = 0;
  }
  // Before version 3 the flag is derived from the name: one that contains "prof" in any ASCII case
  // gives 0, any other gives 1. "Profesor" gives 0, "Secretar" gives 1.
  if (v >= 3)
    f->RetinCASDinPlataCuOra = static_cast<uint8_t>(Reader.ReadInteger());
  else
    f->RetinCASDinPlataCuOra = LowerAscii(f->Nume).find("prof") != std::string::npos ? 0 : 1;
  f->IdFunctieStatoct = v >= 4 ? Adus(Reader.ReadInteger(), "TFunctie", "IdFunctieStatoct") : 0;
  return f;
}

void TFunctieNondidactica::SaveToWriter(TWriter& Writer) const {
  V("TFunctie", "Imagine", Imagine);
  V("TFunctie", "Grupa", Grupa);
  V("TFunctie", "IdFunctieStatoct", IdFunctieStatoct);
  V("TFunctieNondidactica", "Salar", SalarIncadrare);
  V("TFunctieNondidactica", "Ore", Ore);
  V("TFunctieNondidactica", "Pe", Pe);
  Writer.WriteInteger(kTag);
  // The current version is written, not the one that was read, so saving an older record also
  // stores the defaults filled in on reading.
  Writer.WriteInteger(kVersiune);
  Writer.WriteString(Nume);
  Writer.WriteInteger(Imagine);
  Writer.WriteInteger(Grupa);
  Writer.WriteInteger(SalarIncadrare);
  Writer.WriteInteger(Ore);
  Writer.WriteInteger(Pe);
  Writer.WriteInteger(RetinCASDinPlataCuOra);
  Writer.WriteInteger(IdFunctieStatoct);
}

// Copies by saving to memory and loading again, so a field added to both sides is copied without a
// change here. A field that is not saved does not reach the copy, and the limits apply as they do
// for a file.
std::unique_ptr<TFunctie> CloneazaFunctie(const TFunctie& Functie) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  {
    TWriter writer(buffer, 128);
    Functie.SaveToWriter(writer);
    // The writer collects its output, so it is flushed before the buffer is read.
    writer.FlushBuffer();
  }
  // Writing left the position at the end; the reader has to begin at the tag.
  buffer.seek(0);
  TReader reader(buffer, 128);
  const int32_t tag = reader.ReadInteger();
  if (tag == TFunctieDidactica::kTag) return TFunctieDidactica::CreateFromReader(reader);
  if (tag == TFunctieNondidactica::kTag) return TFunctieNondidactica::CreateFromReader(reader);
  throw platform::Exception(QStringLiteral("[2] Nu stiu citi functii de acest tip(%1)!").arg(tag));
}

// ---------------------------------------------------------------- list

std::unique_ptr<TListaFunctii> TListaFunctii::CreateFromReader(TReader& Reader) {
  auto lista = std::make_unique<TListaFunctii>();
  const int32_t n = Reader.ReadInteger();
  // Each entry takes at least the two bytes of its tag. A count of zero or less skips the check
  // and the loop and gives an empty list.
  if (n > 0) Reader.CheckCount(n, 2);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t tag = Reader.ReadInteger();
    if (tag == TFunctieDidactica::kTag) {
      lista->functii_.push_back(TFunctieDidactica::CreateFromReader(Reader));
    } else if (tag == TFunctieNondidactica::kTag) {
      lista->functii_.push_back(TFunctieNondidactica::CreateFromReader(Reader));
    } else {
      // Entries carry no length, so nothing after an unknown one can be found
      // again: stop the whole read rather than load (and later save) a part.
      const QString text = QStringLiteral("[1] Nu stiu citi functii de acest tip (%1)!").arg(tag);
      platform::ShowMessage(text, QStringLiteral("Error"));
      throw platform::EReadError(text);
    }
  }
  return lista;
}

void TListaFunctii::IndexInexistent(int32_t index) { ListIndexErrorFunctii(index); }

// Takes ownership. The returned pointer stays valid while the list grows, as only the owning
// pointers move, and ends when the position is removed. The name index does not know the new
// position until ActualizeazaIndex runs.
TFunctie* TListaFunctii::Add(std::unique_ptr<TFunctie> Functie) {
  functii_.push_back(std::move(Functie));
  return functii_.back().get();
}

// Compares addresses, not names, so a clone of a listed position is not found.
int32_t TListaFunctii::IndexOf(const TFunctie* f) const {
  for (size_t i = 0; i < functii_.size(); ++i)
    if (functii_[i].get() == f) return static_cast<int32_t>(i);
  return -1;
}

void TListaFunctii::Sterge(TFunctie* Functie) {
  const int32_t i = IndexOf(Functie);
  // Destroys the position, so Functie must not be used afterwards; a pointer that is not in the
  // list changes nothing. Later positions move down by one, which makes the indexes kept by
  // ActualizeazaIndex stale.
  if (i >= 0) functii_.erase(functii_.begin() + i);
}

void TListaFunctii::MutaInainte(TFunctie* A, TFunctie* B) {
  const int32_t a = IndexOf(A);
  const int32_t b = IndexOf(B);
  if (a < 0 || b < 0 || a == b) return;
  auto moved = std::move(functii_[a]);
  functii_.erase(functii_.begin() + a);
  // Taking A out shifts what follows it down by one. To move W before Z in W X Y Z, Z goes from 3
  // to 2, so W is inserted at 2: X Y W Z. When A stood behind B, B has not moved.
  functii_.insert(functii_.begin() + (b > a ? b - 1 : b), std::move(moved));
}

// Rebuilds the sorted names, their list positions and the exact-name map together. It must run
// after positions are added, removed, moved or renamed and before the next IndexDupaNume, which
// would otherwise answer from the old state.
void TListaFunctii::ActualizeazaIndex() {
  indexNume_.clear();
  for (const auto& f : functii_) indexNume_.push_back(f->Nume);
  // The stable sort leaves names that differ only in case in their list order, so the first of
  // them in the list stays first in the index.
  std::stable_sort(indexNume_.begin(), indexNume_.end(),
                   [](const AnsiString& x, const AnsiString& y) { return ComparaNumeFaraCaz(x, y) < 0; });
  pozitiiIndex_.assign(indexNume_.size(), -1);
  for (size_t i = 0; i < indexNume_.size(); ++i) {
    // Searches by exact spelling and stops at the first hit, so positions with identical names all
    // lead to the first one in the list.
    for (size_t j = 0; j < functii_.size(); ++j) {
      if (functii_[j]->Nume == indexNume_[i]) {
        pozitiiIndex_[i] = static_cast<int32_t>(j);
        break;
      }
    }
  }
  // In index order, the first of equal spellings kept: the one the search
  // below picks.
  exacte_.clear();
  for (size_t i = 0; i < indexNume_.size(); ++i) exacte_.emplace(indexNume_[i], pozitiiIndex_[i]);
}

int32_t TListaFunctii::IndexDupaNume(const AnsiString& Nume) const {
  // An exact spelling is answered at once; the search below serves names that differ in case.
  if (const auto e = exacte_.find(Nume); e != exacte_.end()) return e->second;
  const auto less = [](const AnsiString& x, const AnsiString& y) { return ComparaNumeFaraCaz(x, y) < 0; };
  // Needs the same comparison as the sort in ActualizeazaIndex, or the binary search could miss
  // names that are there.
  const auto [first, last] = std::equal_range(indexNume_.begin(), indexNume_.end(), Nume, less);
  // A missing name throws, unlike IndexOf, which gives -1.
  if (first == last) throw platform::Exception("Name NOT in list ...");
  // Names equal but for case share a range: the one spelled exactly as asked
  // is the position meant.
  auto chosen = first;
  for (auto it = first; it != last; ++it) {
    if (*it == Nume) {
      chosen = it;
      break;
    }
  }
  // Turns the place in the sorted names into a place in the list. Without an exact match the first
  // of the range is taken: with "Sef" listed before "SEF", asking for "sef" gives "Sef".
  return pozitiiIndex_[chosen - indexNume_.begin()];
}

void TListaFunctii::SaveToWriter(TWriter& Writer) const {
  Writer.WriteInteger(NumarFunctii());
  for (const auto& f : functii_) {
    try {
      f->SaveToWriter(Writer);
    } catch (ECampInAfaraLimitelor& e) {
      // The position's name is added here, where it is known, and the bare throw passes on the
      // same exception object with that text in it.
      e.Localizeaza(QStringLiteral("funcţia \"%1\"").arg(platform::FromAnsi(f->Nume)));
      throw;
    }
  }
}

// ----------------------------------------------- current-month helpers

int32_t ZileInLuna(int32_t Luna, int32_t An) {
  // The month is checked before the calendar is asked; the year matters for February.
  if (Luna < 1 || Luna > 12) throw platform::Exception("Anul are 12 luni");
  return platform::DaysInMonth(An, Luna);
}

// Depends on the current month held elsewhere, so the result changes when that month does.
int32_t ZileInLunaCurenta() {
  const ILunaCurentaDate& luna = LunaCurentaStatuluiCurent();
  return ZileInLuna(luna.Luna(), luna.An());
}

int32_t OreBazaFunctie(const TFunctieNondidactica& Functie) {
  int64_t ore = 0;
  // Pe selects the basis of Ore: 0 per working day, 1 per calendar day, 2 for the whole month.
  // With Ore at 8, 21 working days give 168, a month of 30 days gives 240 on basis 1, and basis 2
  // gives 8.
  switch (Functie.Pe) {
    case 0:
      ore = platform::CheckedMul(Functie.Ore, LunaCurentaStatuluiCurent().ZileLucratoare());
      break;
    case 1:
      ore = platform::CheckedMul(Functie.Ore, ZileInLunaCurenta());
      break;
    case 2:
      return Functie.Ore;
    default:
      throw platform::Exception(QStringLiteral("nu cunosc baza la care ma raportez (%1) in cazul functiei %2")
                                    .arg(Functie.Pe)
                                    .arg(platform::FromAnsi(Functie.Nume)));
  }
  // The product is held in 64 bits and tested before the cast, so a result too large for 32 bits
  // raises an error and is not cut short.
  if (ore < INT32_MIN || ore > INT32_MAX) throw platform::EIntOverflow("Integer overflow");
  return static_cast<int32_t>(ore);
}

}  // namespace data
