// Extremes typed everywhere the statement takes a value: over every column
// the statement itself offers for typing (so a column added later is covered
// without a new row here), -1, 0, the month's working days and one more, 99,
// 150000 and the largest 32-bit value are typed on an employee that takes them. Each is
// either refused where it was typed, with a message, or taken; then the
// three files are saved and read again, and the school opens again with the
// statement as it was before the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/DateStat.h"
#include "data/LunaCurenta.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KYTEdit.h"
#include "month/StatDePlata.h"
#include "printing/SuperStringGrid.h"
#include "tests/month/StatTestSupport.h"

namespace month {
namespace {

const data::AnsiString kScoalaLaLimite = "C:\\Scoala\\";

struct TastareLaLimite : ::testing::Test {
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  calculation::TImageColection* stat = nullptr;
  void SetUp() override { stat = &test::IncarcaScoala(); }
  void TearDown() override { test::ElibereazaScoala(); }

  std::unique_ptr<TStatDePlata> Deschide() {
    auto w = std::make_unique<TStatDePlata>();
    w->resize(900, 600);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->Stat->setFocus();
    return w;
  }
  // Every cell of the grid, headers and TOTAL included, and the error box.
  static QStringList Texte(TStatDePlata& w) {
    QStringList t;
    for (int r = 0; r < w.Stat->RowCount(); ++r)
      for (int c = 0; c < w.Stat->ColCount(); ++c) t << w.Stat->Cells(c, r);
    t << w.Document().Eroare().Text();
    return t;
  }
};

TEST_F(TastareLaLimite, EveryExtremeIsRefusedWhereTypedOrReadBackAndTheSchoolOpensAgain) {
  const QString cale = platform::FromAnsi(kScoalaLaLimite);
  QByteArray originale[3];
  const char* const fisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  for (int i = 0; i < 3; ++i) originale[i] = root.ReadFile(cale + fisiere[i]);
  const int lucratoare = stat->DateLunaCurenta().ZileLucratoare();
  const QStringList valori = {QStringLiteral("-1"),         QStringLiteral("0"),
                              QString::number(lucratoare), QString::number(lucratoare + 1),
                              QStringLiteral("99"),         QStringLiteral("150000"),
                              QStringLiteral("2147483647")};
  int refuzate = 0, primite = 0;
  for (const QString& tastat : valori) {
    // Each value on the school as it was written.
    for (int i = 0; i < 3; ++i) root.WriteFile(cale + fisiere[i], originale[i]);
    data::DateStatCurent().IncarcaFisierele(kScoalaLaLimite);
    std::unique_ptr<TStatDePlata> w = Deschide();
    TDocumentStat& doc = w->Document();
    ASSERT_FALSE(doc.Eroare().Exista) << doc.Eroare().Text().toStdString();
    int coloane = 0;
    for (int i = 0; i < doc.NumarColoane(); ++i) {
      const int col = i + 2;
      if (!doc.ColoanaEditabila(col)) continue;
      // The first employee the column takes a typed value of.
      int rand = -1;
      for (int r = 1; r <= doc.NumarAngajati() && rand < 0; ++r)
        if (doc.CelulaEditabila(col, r)) rand = r;
      if (rand < 0) continue;
      calculation::TContext& X = doc.Context(rand - 1);
      const int32_t tip = doc.Variabila(i)->GetTipVariabila(&X);
      if (tip != 0 && tip != 2) continue;
      ++coloane;
      const QString nume = w->Stat->Cells(col, 0);
      const QString inainte = w->Stat->Cells(col, rand);
      test::Stderr err;
      w->Stat->setFocus();
      w->Stat->SelecteazaCelula(col, rand);
      QTest::keyClick(w->Stat, Qt::Key_Return);
      QLineEdit* ed = tip == 2 ? static_cast<QLineEdit*>(w->Editor2) : static_cast<QLineEdit*>(w->Editor);
      if (!ed->isVisible()) continue;  // a window of its own took the value
      ed->clear();
      QTest::keyClicks(ed, tastat);
      QTest::keyClick(ed, Qt::Key_Return);
      if (ed->isVisible()) QTest::keyClick(ed, Qt::Key_Escape);
      const QStringList linii = err.Linii();
      // Every refusal is said in Romanian.
      const bool refuzat =
          std::any_of(linii.begin(), linii.end(), [](const QString& l) { return l.contains("nu poate fi"); });
      EXPECT_FALSE(std::any_of(linii.begin(), linii.end(), [](const QString& l) { return l.contains("not a valid"); }))
          << nume.toStdString() << " " << tastat.toStdString() << ": " << linii.join('\n').toStdString();
      if (refuzat) {
        // Refused where it was typed: the cell keeps its value.
        EXPECT_EQ(w->Stat->Cells(col, rand), inainte) << nume.toStdString() << " " << tastat.toStdString();
        ++refuzate;
      } else {
        ++primite;
      }
    }
    ASSERT_GT(coloane, 5) << "the statement offers too few columns for typing";
    // What the statement shows now is what a save and a new start show.
    const QStringList tastate = Texte(*w);
    w.reset();
    ASSERT_NO_THROW(data::DateStatCurent().SalveazaFisierele(kScoalaLaLimite)) << tastat.toStdString();
    test::Stderr err;
    ASSERT_NO_THROW(data::DateStatCurent().IncarcaFisierele(kScoalaLaLimite)) << tastat.toStdString();
    EXPECT_TRUE(data::DateStatCurent().FisiereDeteriorate.isEmpty()) << tastat.toStdString();
    std::unique_ptr<TStatDePlata> dupa = Deschide();
    const QStringList citite = Texte(*dupa);
    ASSERT_EQ(citite.size(), tastate.size()) << tastat.toStdString();
    for (int k = 0; k < citite.size(); ++k)
      EXPECT_EQ(citite[k], tastate[k]) << tastat.toStdString() << " cell " << k;
    // Nothing but the statement's own naming of the amounts the typed
    // extremes leave at 0 or below (an advance past the pay).
    QStringList altele = err.Linii();
    altele.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("MSG|Sume lipsa in statul de plata|")); });
    EXPECT_TRUE(altele.isEmpty()) << err.Linii().join('\n').toStdString();
  }
  // Both outcomes occur: the table means something.
  EXPECT_GT(refuzate, 0);
  EXPECT_GT(primite, 0);
}

}  // namespace
}  // namespace month
