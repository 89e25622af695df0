/*
 * Holds a statement of groups and employee records, stores it in a value stream and computes each
 * record's deductions from the mean of its twelve months. Reading and writing both go from
 * statement to group to record, and each CreateFromReader must take the values in the order its
 * Scrie puts them. Results are computed on demand: a getter reaches Calculat, which asks Media,
 * which asks Total. The pension rate comes from the current statement's configuration, so the
 * deduction getters need one to be set.
 */
#include "data/Salariul13.h"

#include <QBuffer>
#include <QString>
#include <algorithm>

#include "data/Configurare.h"
#include "data/StatementServices.h"
#include "platform/Exceptions.h"

namespace data {

namespace {

[[noreturn]] void ListIndexErrorSalariul13(int32_t index) {
  throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// x / 10000 rounded half up (toward zero for negative x, as the original).
int64_t Rotunjeste10000(int64_t x) { return x / 10000 + (x % 10000 >= 5000 ? 1 : 0); }

int32_t RataCasCurenta() {
  TStructuraConfigurare* cfg = StatulCurent().Configurare();
  if (!cfg) throw platform::Exception("NU am stabilit statul de plata curent!");
  return cfg->Inregistrare()->GetCoeficientContributieCas1();
}

}  // namespace

// ---------------------------------------------------------------- record

std::unique_ptr<TInregistrare13> TInregistrare13::CreateFromReader(TReader& Reader) {
  auto r = std::make_unique<TInregistrare13>();
  // Scrie puts a 0 here; it is read to keep the stream in step and its value is not used.
  Reader.ReadInteger();
  r->Nume = Reader.ReadString();
  r->CNP = Reader.ReadString();
  r->Functia = Reader.ReadString();
  // Filling luna_ directly is enough because a new record starts with totalVechi_ set. Slot 0 is
  // not stored.
  for (int m = 1; m <= 12; ++m) r->luna_[m] = Reader.ReadInt64();
  return r;
}

void TInregistrare13::Scrie(TWriter& Writer) const {
  Writer.WriteInteger(0);
  Writer.WriteString(Nume);
  Writer.WriteString(CNP);
  Writer.WriteString(Functia);
  for (int m = 1; m <= 12; ++m) Writer.WriteInt64(luna_[m]);
}

// Index 0 gives the mean Calculat last worked with, or 0 before the first computation; asking for
// it does not start one. SeteazaLuna refuses 0 because that slot belongs to Calculat.
int64_t TInregistrare13::Luna(int32_t Index) const {
  if (Index < 0 || Index > 12) ListIndexErrorSalariul13(Index);
  return luna_[Index];
}

void TInregistrare13::SeteazaLuna(int32_t Index, int64_t Valoare) {
  if (Index < 1 || Index > 12) ListIndexErrorSalariul13(Index);
  if (luna_[Index] == Valoare) return;
  luna_[Index] = Valoare;
  totalVechi_ = true;
}

// The sum is kept until SeteazaLuna changes a month. The flag is cleared only after the whole sum
// is done, so an exception on the way leaves it due again.
int64_t TInregistrare13::Total() const {
  if (totalVechi_) {
    int64_t t = 0;
    for (int m = 1; m <= 12; ++m) t = platform::CheckedAdd(t, luna_[m]);
    total_ = t;
    totalVechi_ = false;
  }
  return total_;
}

// Works in thousandths to round without floating point: a total of 102 gives 8500, hence 9, while
// 100 gives 8333, hence 8.
int64_t TInregistrare13::Media() const {
  const int64_t m = platform::CheckedMul(Total(), 1000) / 12;
  return m / 1000 + (m % 1000 >= 500 ? 1 : 0);
}

// Rates are in ten-thousandths, so 550 is 5.5%. With a mean of 1000 and a pension rate of 1050: 55
// + 105 + 5 are taken off, the base is 835, the tax 133 (133.6 cut down, not rounded), the
// deductions 298 and the rest 702. rataCas_ starts at -1, so a record whose mean is 0 is still
// computed the first time.
const TInregistrare13::Rezultate& TInregistrare13::Calculat() const {
  const int64_t a = Media();
  const int32_t rata = RataCasCurenta();
  // A change of the pension rate alone must refresh the results too.
  if (a == luna_[0] && rata == rataCas_) return rezultate_;
  luna_[0] = a;
  rataCas_ = rata;
  Rezultate r;
  r.sanatate = Rotunjeste10000(platform::CheckedMul(a, 550));
  r.cas = Rotunjeste10000(platform::CheckedMul(a, rata));
  r.somaj = Rotunjeste10000(platform::CheckedMul(a, 50));
  r.baza = a - r.sanatate - r.cas - r.somaj;
  r.impozit = platform::CheckedMul(r.baza, 16) / 100;
  r.totalRetineri = r.sanatate + r.cas + r.impozit + r.somaj;
  r.rest = a - r.totalRetineri;
  rezultate_ = r;
  return rezultate_;
}

// ----------------------------------------------------------------- group

std::unique_ptr<TGrupa13> TGrupa13::CreateFromReader(TReader& Reader) {
  Reader.ReadInteger();
  auto g = std::make_unique<TGrupa13>(Reader.ReadInteger());
  const int32_t n = Reader.ReadInteger();
  // A record takes at least 32 bytes: one integer, three texts and twelve amounts, two bytes each.
  Reader.CheckCount(n, 2 + 3 * 2 + 12 * 2);
  for (int32_t i = 0; i < n; ++i) g->inregistrari_.push_back(TInregistrare13::CreateFromReader(Reader));
  return g;
}

void TGrupa13::Scrie(TWriter& Writer) const {
  Writer.WriteInteger(0);
  Writer.WriteInteger(Cheie);
  Writer.WriteInteger(Count());
  for (const auto& r : inregistrari_) r->Scrie(Writer);
}

TInregistrare13* TGrupa13::Inregistrare(int32_t Index) const {
  if (Index < 0 || Index >= Count()) ListIndexErrorSalariul13(Index);
  return inregistrari_[Index].get();
}

TInregistrare13* TGrupa13::Add(std::unique_ptr<TInregistrare13> Inregistrare) {
  inregistrari_.push_back(std::move(Inregistrare));
  return inregistrari_.back().get();
}

// The writer is flushed and gone before the buffer is rewound, since bytes still held in it would
// be missing for the reader.
std::unique_ptr<TGrupa13> TGrupa13::Copiaza() const {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  {
    TWriter writer(buffer, 128);
    Scrie(writer);
    writer.FlushBuffer();
  }
  buffer.seek(0);
  TReader reader(buffer, 128);
  return CreateFromReader(reader);
}

// ------------------------------------------------------------- statement

std::unique_ptr<TStat13> TStat13::CreateFromReader(TReader& Reader) {
  auto s = std::make_unique<TStat13>();
  Reader.ReadInteger();
  const int32_t n = Reader.ReadInteger();
  // A group, even an empty one, has three integers: 6 bytes.
  Reader.CheckCount(n, 6);
  for (int32_t i = 0; i < n; ++i) s->grupe_.push_back(TGrupa13::CreateFromReader(Reader));
  return s;
}

void TStat13::Scrie(TWriter& Writer) const {
  Writer.WriteInteger(0);
  Writer.WriteInteger(Count());
  for (const auto& g : grupe_) g->Scrie(Writer);
}

TGrupa13* TStat13::Grupa(int32_t Index) const {
  if (Index < 0 || Index >= Count()) ListIndexErrorSalariul13(Index);
  return grupe_[Index].get();
}

// Asking for an unknown key changes the statement. Groups are held by pointer, so one returned
// earlier stays valid when the list grows or is sorted, though its index may change.
TGrupa13* TStat13::GrupaCuCheia(int32_t Cheie) {
  for (const auto& g : grupe_)
    if (g->Cheie == Cheie) return g.get();
  grupe_.push_back(std::make_unique<TGrupa13>(Cheie));
  return grupe_.back().get();
}

void TStat13::SorteazaGrupele() {
  std::stable_sort(grupe_.begin(), grupe_.end(), [](const auto& a, const auto& b) { return a->Cheie < b->Cheie; });
}

// Clearing Lista destroys the groups it held, so pointers to them must not be used afterwards.
void CopiazaGrupele13(std::vector<std::unique_ptr<TGrupa13>>& Lista, const TStat13& Stat) {
  Lista.clear();
  for (int32_t i = 0; i < Stat.Count(); ++i) Lista.push_back(Stat.Grupa(i)->Copiaza());
}

// --------------------------------------------------------------- gathering

T13temp* TLista13temp::CautaSauAdauga(const AnsiString& CNP) {
  for (const auto& e : elemente_)
    if (e->CNP == CNP) return e.get();
  elemente_.push_back(std::make_unique<T13temp>(CNP));
  return elemente_.back().get();
}

T13temp* TLista13temp::Element(int32_t Index) const {
  if (Index < 0 || Index >= Count()) ListIndexErrorSalariul13(Index);
  return elemente_[Index].get();
}

}  // namespace data
