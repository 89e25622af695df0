/*
 * Keeps a table of seniority bands as typed text, with the colour and highlight of each row. Rows
 * are numbered from 1 and live in a fixed list of slots, of which the first numar_ are in use. A
 * change of a row's upper bound goes through SchimbaPinaLa to Propaga, which sets the lower bound
 * of the next row and carries on downwards. Intra and Iese record which edit is active, and
 * Propaga uses that when it picks colours.
 */
#include "employees/ReguliTranse.h"

#include <cstdint>

#include "employees/EditoareComune.h"
#include "platform/Exceptions.h"

namespace employees {

namespace {

// A band bound as typed; an empty or foreign text names its edit and row.
int Intreg(const QString& text, const char* caseta, int rand) {
  // Read as 64 bits so that the range can be checked before the cast to int.
  const int64_t v =
      IntregDinCaseta(text, QString::fromUtf8(caseta) + QString::fromUtf8(", rândul ") + QString::number(rand));
  if (v < INT32_MIN || v > INT32_MAX)
    throw platform::EConvertError(QString::fromUtf8("Caseta \"") + QString::fromUtf8(caseta) +
                                  QString::fromUtf8("\" are un număr prea mare."));
  return static_cast<int>(v);
}

// Takes a zero-based index and names the row counted from 1, so rand_(0) passes -1 and the message
// speaks of row 0.
[[noreturn]] void IndexGresit(int index) {
  throw platform::EListError(
      QString::fromUtf8("Tabelul transelor de vechime are %1 rânduri: rândul %2 nu există.")
          .arg(TReguliTranse::kRanduri)
          .arg(index + 1));
}

}  // namespace

TReguliTranse::TReguliTranse() = default;

const TReguliTranse::Rand& TReguliTranse::rand_(int r) const {
  if (r < 1 || r > kRanduri) IndexGresit(r - 1);
  return randuri_[size_t(r - 1)];
}

TReguliTranse::Rand& TReguliTranse::rand_(int r) {
  if (r < 1 || r > kRanduri) IndexGresit(r - 1);
  return randuri_[size_t(r - 1)];
}

void TReguliTranse::SetNumarTranse(int n) {
  // The rows are slots of a fixed list: a count past them would reach
  // controls that do not exist.
  if (n > kRanduri) IndexGresit(kRanduri);
  if (n < 0) IndexGresit(n);
  numar_ = n;
}

int TReguliTranse::GetDeLa(int rand) const { return Intreg(rand_(rand).DeLa, "De la ...", rand); }
int TReguliTranse::GetPinaLa(int rand) const { return Intreg(rand_(rand).PinaLa, "Pina la ...", rand); }

// Writes the text alone. SetPinaLa, by contrast, acts like typing and moves the rows below, so a
// propagation from the row above overwrites what is set here.
void TReguliTranse::SetDeLa(int rand, int luni) { rand_(rand).DeLa = QString::number(luni); }
void TReguliTranse::SetPinaLa(int rand, int luni) { SchimbaPinaLa(rand, QString::number(luni)); }
void TReguliTranse::SetValoare(int rand, const QString& text) { rand_(rand).Valoare = text; }

// False when either text is not a number, so a half-typed bound raises no error here, unlike
// Intreg. Equal bounds are allowed: 24 to 24 is not under the limit, 24 to 20 is.
bool TReguliTranse::SubLimita(int r) const {
  const Rand& x = rand_(r);
  bool a = false, b = false;
  const int sus = x.PinaLa.trimmed().toInt(&a), jos = x.DeLa.trimmed().toInt(&b);
  return a && b && sus < jos;
}

void TReguliTranse::SchimbaPinaLa(int rand, const QString& text) {
  rand_(rand).PinaLa = text;
  Propaga(rand);
}

void TReguliTranse::Propaga(int r) {
  if (!PropagaLimitele) return;
  Rand& x = rand_(r);
  // Runs to the last slot, past numar_, so the slot after the last band gets its lower bound too.
  // An upper bound of 23 gives the next row 24; an empty one gives 0.
  if (r < kRanduri) {
    rand_(r + 1).DeLa =
        x.PinaLa.isEmpty() ? QStringLiteral("0") : QString::number(Intreg(x.PinaLa, "Pina la ...", r) + 1);
    Propaga(r + 1);
  }
  if (x.PinaLa.isEmpty()) return;
  if (SubLimita(r))
    x.Culoare = TCuloareLimita::Rosu;
  else if (activ_ == TEdit::PinaLa && randActiv_ == r)
    x.Culoare = TCuloareLimita::Albastru;
}

void TReguliTranse::Intra(int rand, TEdit edit) {
  randActiv_ = rand;
  activ_ = edit;
  Rand& x = rand_(rand);
  x.Evidentiat = true;
  if (edit == TEdit::PinaLa)
    x.Culoare = SubLimita(rand) ? TCuloareLimita::Rosu : TCuloareLimita::Albastru;
  else if (SubLimita(rand))
    x.Culoare = TCuloareLimita::Rosu;
}

void TReguliTranse::Iese(int rand, TEdit edit) {
  Rand& x = rand_(rand);
  x.Evidentiat = false;
  if (edit == TEdit::PinaLa)
    x.Culoare = SubLimita(rand) ? TCuloareLimita::Rosu : TCuloareLimita::Negru;
  else if (SubLimita(rand))
    x.Culoare = TCuloareLimita::Rosu;
  // Cleared only if this edit is still the active one: when Intra for the next edit has come
  // first, its record must survive.
  if (randActiv_ == rand && activ_ == edit) {
    randActiv_ = 0;
    activ_ = TEdit::Niciunul;
  }
}

int TReguliTranse::Prelungeste() {
  if (!PotPrelungi()) return 0;
  ++numar_;
  // The new row's lower bound must already be a number, as Propaga leaves it. After a band ending
  // at 23 the new one starts at 24 and ends at 25.
  SchimbaPinaLa(numar_, QString::number(GetDeLa(numar_) + 1));
  return numar_;
}

bool TReguliTranse::StergeLinia() {
  if (!PotSterge()) return false;
  const int r = RandActiv();
  const int n = numar_;
  PropagaLimitele = false;
  // Evidentiat is not copied: the highlight stays with the slot, while texts and colour move up.
  for (int i = r; i < n; ++i) {
    Rand& x = rand_(i);
    const Rand& y = rand_(i + 1);
    x.DeLa = y.DeLa;
    x.PinaLa = y.PinaLa;
    x.Culoare = y.Culoare;
    x.Valoare = y.Valoare;
  }
  numar_ = n - 1;
  // Closes the gap left by the deleted row. Deleting row 2 of 0-23, 24-71, 72-119 moves 72-119 up
  // and makes it 24-119.
  if (r < n) rand_(r).DeLa = r == 1 ? QStringLiteral("0") : QString::number(GetPinaLa(r - 1) + 1);
  // Must be on again before the next call, since Propaga returns at once while it is off. That
  // call refreshes the lower bound of the slot after the new last row.
  PropagaLimitele = true;
  Propaga(numar_);
  return true;
}

// The pairs are stored as given, without linking or comparing bounds, and each row starts with the
// text valoareGoala.
void TReguliTranse::Incarca(const std::vector<std::pair<int, int>>& transe, const QString& valoareGoala) {
  PropagaLimitele = false;
  SetNumarTranse(int(transe.size()));
  for (int i = 0; i < int(transe.size()); ++i) {
    Rand& x = rand_(i + 1);
    x.DeLa = QString::number(transe[size_t(i)].first);
    x.PinaLa = QString::number(transe[size_t(i)].second);
    x.Valoare = valoareGoala;
  }
  for (Rand& x : randuri_) x.Culoare = TCuloareLimita::Negru;
  PropagaLimitele = true;
}

// Both bounds belong to the band, and each band starts one past the end of the previous one, the
// same step Propaga uses.
std::vector<std::pair<int, int>> TReguliTranse::TranseIncadrare() {
  return {{0, 23},    {24, 71},   {72, 119},  {120, 167}, {168, 215},  {216, 263},
          {264, 299}, {300, 359}, {360, 419}, {420, 479}, {480, 99999}};
}

std::vector<std::pair<int, int>> TReguliTranse::TranseNormaRedusa() { return {{0, 119}, {120, 99999}}; }

}  // namespace employees
