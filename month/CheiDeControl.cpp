/*
 * Checks the printed payroll grid against three arithmetic rules and writes the outcome to a text
 * file. A check finds its columns by special identity when it is built, compares whole-number
 * cells row by row, and gathers a heading plus the names of the rows that fail.
 * RaportCheiDeControl runs the checks in a fixed order and joins their lines. A check must be run
 * before its lines are collected, since running it is what produces them.
 */
#include "month/CheiDeControl.h"

#include <QString>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "printing/SuperStringGrid.h"

namespace month {

namespace {
const char* kIncomplet = "   Nu pot verifica cheia deoarece NU gasesc toate rubricile necesare!";
}

// Dots are dropped as thousands separators, so "1.234" reads as 1234. An empty cell or one with a
// decimal comma raises EConvertError rather than counting as 0.
int64_t TCheieDeControl::ValoareDinCelula(int Col, int Row) const {
  QString t = Grila.Cells(Col, Row);
  t.remove(QLatin1Char('.'));
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  // toLongLong skips spaces around the number, so the comparison with the trimmed text is what
  // rejects a padded cell.
  if (!ok || t.trimmed() != t) {
    // Statement columns start at grid column 2, so grid column 5 is Coloane[3]. For a column below
    // 2 the subtraction wraps, which is why Col >= 2 is tested before k is used.
    const size_t k = static_cast<size_t>(Col - 2);
    const QString coloana = Col >= 2 && k < Coloane.size() ? platform::FromAnsi(Coloane[k].Nume)
                                                           : QStringLiteral("a %1-a").arg(Col + 1);
    QString rand = QString::number(Row);
    if (Col != 1 && !Grila.Cells(1, Row).trimmed().isEmpty())
      rand += QStringLiteral(" (%1)").arg(Grila.Cells(1, Row).trimmed());
    throw platform::EConvertError(QStringLiteral("Cheia de control nu poate citi coloana „%1”, rândul %2: „%3” nu este "
                                                 "un număr întreg.")
                                      .arg(coloana, rand, Grila.Cells(Col, Row)));
  }
  return v;
}

// Returns a grid column, not an index in Coloane: a match at index 0 gives 2. -1 means that no
// column has this identity.
int TCheieDeControl::Prima(int32_t Id) const {
  for (size_t i = 0; i < Coloane.size(); ++i)
    if (Coloane[i].SpecialId == Id) return static_cast<int>(i) + 2;
  return -1;
}

int TCheieDeControl::Ultima(int32_t Id) const {
  // The decrement sits in the condition because size_t cannot go below 0; an empty list ends the
  // loop at once.
  for (size_t i = Coloane.size(); i-- > 0;)
    if (Coloane[i].SpecialId == Id) return static_cast<int>(i) + 2;
  return -1;
}

// Starts at row 1, leaving row 0 out. It goes on after a failure so that the report names every
// failing row, taken from grid column 1.
bool TCheieDeControl::VerificaRandurile(const std::function<bool(int)>& Corect) {
  bool bun = true;
  for (int r = 1; r < Grila.RowCount(); ++r)
    if (!Corect(r)) {
      bun = false;
      Linii_.push_back(platform::ToAnsi(Grila.Cells(1, r)));
    }
  return bun;
}

TCheieSalarIndexat::TCheieSalarIndexat(const printing::TModelGrila& g, const std::vector<TColoanaStat>& c)
    : TCheieDeControl(g, c), a_(Prima(1400)), c_(Prima(1402)), b_(Prima(1404)) {
  if (a_ < 0) platform::ShowMessage(QStringLiteral("Nu gasesc SALAR PENTRU TIMP LUCRAT"));
  if (b_ < 0) platform::ShowMessage(QStringLiteral("Nu gasesc SALAR PENTRU TIMP LUCRAT INDEXAT"));
  if (c_ < 0) platform::ShowMessage(QStringLiteral("Nu gasesc COMPENSARE"));
}

bool TCheieSalarIndexat::Verifica() {
  Linii_.push_back(
      "Cheia: SALAR PENTRU TIMP LUCRAT INDEXAT = SALAR PENTRU TIMP LUCRAT + COMPENSARE ******************");
  // With a column missing no cell is read, and the result is true although nothing was compared;
  // only the notice line tells the two cases apart.
  if (a_ < 0 || b_ < 0 || c_ < 0) {
    Linii_.push_back(kIncomplet);
    return true;
  }
  return VerificaRandurile([this](int r) {
    return platform::CheckedAdd(ValoareDinCelula(a_, r), ValoareDinCelula(c_, r)) == ValoareDinCelula(b_, r);
  });
}

void TCheieSalarIndexat::Raport(std::vector<AnsiString>& Linii) {
  Linii.insert(Linii.end(), Linii_.begin(), Linii_.end());
}

// Ultima gives -1 for an absent identity, so the maximum picks the rightmost of 1400 and 1404, or
// the one that exists.
TCheieTotalSalariiDeBaza::TCheieTotalSalariiDeBaza(const printing::TModelGrila& g, const std::vector<TColoanaStat>& c)
    : TCheieDeControl(g, c), s_(std::max(Ultima(1400), Ultima(1404))), t_(Ultima(5000)) {
  if (s_ < 0) {
    platform::ShowMessage(QStringLiteral("Nu gasesc rubrica SALAR PENTRU TIMP LUCRAT!!"));
  } else if (t_ < 0) {
    platform::ShowMessage(QStringLiteral("Nu gasesc rubrica TOTAL SALARII DE BAZA!!"));
  } else if (t_ < s_) {
    platform::ShowMessage(QStringLiteral("Rubrica TOTAL SALARII DE BAZA apare DUPA rubrica SALAR PENTRU TIMP LUCRAT"));
  } else {
    // Sums the columns from s_ up to, but without, t_, one per identity. With identities 1404, 20,
    // 20, 30 in columns 5 to 8 and the total in 9, the components are columns 5, 7 and 8.
    std::vector<int32_t> ids;
    for (int col = s_; col < t_; ++col) {
      const TColoanaStat& x = Coloane[static_cast<size_t>(col - 2)];
      size_t k = 0;
      while (k < ids.size() && ids[k] != x.SpecialId) ++k;
      if (k == ids.size()) {
        ids.push_back(x.SpecialId);
        componente_.push_back({col, x.Nume});
      } else {
        // The later column replaces the earlier one in the same slot, which keeps ids and
        // componente_ parallel.
        componente_[k] = {col, x.Nume};
      }
    }
  }
}

bool TCheieTotalSalariiDeBaza::Verifica() {
  Linii_.push_back("Cheia: TOTAL SALARII DE BAZA ********************************************");
  if (s_ < 0 || t_ < 0 || t_ < s_) {
    Linii_.push_back(kIncomplet);
    return true;
  }
  return VerificaRandurile([this](int r) {
    int64_t suma = 0;
    for (const auto& c : componente_) suma = platform::CheckedAdd(suma, ValoareDinCelula(c.first, r));
    return suma == ValoareDinCelula(t_, r);
  });
}

void TCheieTotalSalariiDeBaza::Raport(std::vector<AnsiString>& Linii) {
  Linii.insert(Linii.end(), Linii_.begin(), Linii_.end());
}

TCheieVenitNet::TCheieVenitNet(const printing::TModelGrila& g, const std::vector<TColoanaStat>& c, int32_t cas)
    : TCheieDeControl(g, c),
      brut_(Prima(63000)),
      somaj_(Prima(70000)),
      pensie_(Prima(75253)),
      sanatate_(Prima(80000)),
      net_(Prima(85000)) {
  if (brut_ < 0) platform::ShowMessage(QStringLiteral("Nu gasesc VENIT BRUT CUMULAT"));
  if (somaj_ < 0) platform::ShowMessage(QStringLiteral("Nu gasesc SALAR SOMAJ"));
  // cas is in hundredths: 905 is shown as "9,05", the padding keeping the zero.
  if (pensie_ < 0)
    platform::ShowMessage(
        QStringLiteral("Nu gasesc PENSIE/%1,%2").arg(cas / 100).arg(cas % 100, 2, 10, QLatin1Char('0')));
  if (sanatate_ < 0) platform::ShowMessage(QStringLiteral("Nu gasesc SANATATE"));
  if (net_ < 0) platform::ShowMessage(QStringLiteral("Nu gasesc VENIT NET"));
}

bool TCheieVenitNet::Verifica() {
  Linii_.push_back("Cheia: VENIT NET = VENIT BRUT CUMULAT - SOMAJ - PENSIE - SANATATE ******************");
  if (brut_ < 0 || somaj_ < 0 || pensie_ < 0 || sanatate_ < 0 || net_ < 0) {
    Linii_.push_back(kIncomplet);
    return true;
  }
  return VerificaRandurile([this](int r) {
    const int64_t net = platform::CheckedSub(
        platform::CheckedSub(platform::CheckedSub(ValoareDinCelula(brut_, r), ValoareDinCelula(somaj_, r)),
                             ValoareDinCelula(pensie_, r)),
        ValoareDinCelula(sanatate_, r));
    return net == ValoareDinCelula(net_, r);
  });
}

void TCheieVenitNet::Raport(std::vector<AnsiString>& Linii) { Linii.insert(Linii.end(), Linii_.begin(), Linii_.end()); }

std::vector<AnsiString> RaportCheiDeControl(const printing::TModelGrila& g, const std::vector<TColoanaStat>& c,
                                            int32_t cas) {
  std::vector<std::unique_ptr<TCheieDeControl>> chei;
  chei.push_back(std::make_unique<TCheieSalarIndexat>(g, c));
  chei.push_back(std::make_unique<TCheieTotalSalariiDeBaza>(g, c));
  chei.push_back(std::make_unique<TCheieVenitNet>(g, c, cas));
  std::vector<AnsiString> linii;
  // The checks are already built here, so messages about missing columns appear before any cell is
  // read.
  for (auto& k : chei) {
    k->Verifica();
    k->Raport(linii);
  }
  return linii;
}

// The report is built before the write starts, so an unreadable cell raises before the file is
// touched.
void VerificaCheiDeControl(const printing::TModelGrila& g, const std::vector<TColoanaStat>& c, int32_t cas) {
  platform::WriteFileAtomically(QStringLiteral("C:\\Quendel\\chei de control.txt"),
                                LiniiCuCrLf(RaportCheiDeControl(g, c, cas)));
}

}  // namespace month
