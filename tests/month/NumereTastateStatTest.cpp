// The statement's cells read a typed number whole or refuse it: the parse
// step of the two in-place editors goes through the one reader of typed
// numbers, and a character the editor cannot read is refused where it is
// typed with a message naming the column and what was typed; the cell then
// keeps its value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>

#include "calculation/Context.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KYTEdit.h"
#include "month/RegulileStatului.h"
#include "month/StatDePlata.h"
#include "printing/SuperStringGrid.h"
#include "tests/month/StatTestSupport.h"

namespace month {
namespace {

TEST(ValoareIntreagaTastata, ReadsTheWholeNumberEditorWholeOrRefusesIt) {
  struct Caz {
    const char* text;
    int64_t valoare;  // INT64_MIN: refused
  };
  const Caz cazuri[] = {{"12", 12},
                        {" 7 ", 7},
                        {"", 0},
                        {"-3", -3},
                        {"12oo", INT64_MIN},
                        {"12,5", INT64_MIN},
                        {"1.200", INT64_MIN},
                        {"2147483647", 2147483647},
                        {"2147483648", INT64_MIN},
                        {"99999999999999999999", INT64_MIN}};
  for (const Caz& c : cazuri) {
    const QString t = QString::fromLatin1(c.text);
    if (c.valoare == INT64_MIN)
      EXPECT_THROW(ValoareIntreagaTastata(t), platform::EConvertError) << c.text;
    else
      EXPECT_EQ(ValoareIntreagaTastata(t), c.valoare) << c.text;
  }
  // The hundredths editor: the same reader, two decimals.
  EXPECT_THROW(ValoareZecimalaTastata(QStringLiteral("7,5o")), platform::EConvertError);
  EXPECT_THROW(ValoareZecimalaTastata(QStringLiteral("7 5")), platform::EConvertError);
  EXPECT_EQ(ValoareZecimalaTastata(QStringLiteral(" 7,5 ")), 750);
}

struct NumereTastateStat : ::testing::Test {
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  void SetUp() override { test::IncarcaScoala(); }
  void TearDown() override { test::ElibereazaScoala(); }
};

// "12oo" typed over the first cell of each kind of editor (whole numbers and
// hundredths): the first "o" is refused with a message that names the column
// and "12o"; the editor never holds a letter.
TEST_F(NumereTastateStat, ALetterTypedInACellIsRefusedNamingTheColumn) {
  auto w = std::make_unique<TStatDePlata>();
  w->resize(900, 600);
  w->show();
  QApplication::setActiveWindow(w.get());
  TDocumentStat& doc = w->Document();
  bool vazut[2] = {false, false};
  for (int i = 0; i < doc.NumarColoane(); ++i) {
    const int col = i + 2;
    if (!doc.ColoanaEditabila(col)) continue;
    int rand = -1;
    for (int r = 1; r <= doc.NumarAngajati() && rand < 0; ++r)
      if (doc.CelulaEditabila(col, r)) rand = r;
    if (rand < 0) continue;
    const int32_t tip = doc.Variabila(i)->GetTipVariabila(&doc.Context(rand - 1));
    if ((tip != 0 && tip != 2) || vazut[tip / 2]) continue;
    const QString inainte = w->Stat->Cells(col, rand);
    w->Stat->setFocus();
    w->Stat->SelecteazaCelula(col, rand);
    QTest::keyClick(w->Stat, Qt::Key_Return);
    QLineEdit* ed = tip == 2 ? static_cast<QLineEdit*>(w->Editor2) : static_cast<QLineEdit*>(w->Editor);
    if (!ed->isVisible()) continue;
    vazut[tip / 2] = true;
    const QString coloana = doc.NumeColoana(w->Stat->Model(), col);
    SCOPED_TRACE(coloana.toStdString());
    test::Stderr err;
    ed->clear();
    QTest::keyClicks(ed, QStringLiteral("12oo"));
    EXPECT_EQ(ed->text().toStdString(), "12");
    const QStringList linii = err.Linii();
    EXPECT_EQ(linii.size(), 2) << linii.join('\n').toStdString();
    EXPECT_TRUE(std::all_of(linii.begin(), linii.end(), [&](const QString& l) {
      return l.contains(QStringLiteral("\"%1\"").arg(coloana)) && l.contains(QStringLiteral("\"12o\""));
    })) << linii.join('\n').toStdString();
    // Leaving the editor takes nothing of a text partly refused.
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_EQ(w->Stat->Cells(col, rand).toStdString(), inainte.toStdString());
  }
  EXPECT_TRUE(vazut[0] && vazut[1]) << "the statement offers no column of one of the editors";
}

}  // namespace
}  // namespace month
