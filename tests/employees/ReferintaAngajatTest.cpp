/*
 * Checks the window that shows one employee's reference line, together with the functions that
 * format and parse its cells. The first tests call those functions directly; the others work on a
 * demo school that the fixture writes and loads afresh for each test. There a window is opened on
 * an employee, cells are typed into or buttons clicked, and the result is read from the table,
 * from the line behind it or from the loaded pay data. Questions and messages are answered by a
 * handler that records them in mesaje, so a test clears that list before the step whose messages
 * it counts.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "employees/ConcediuMedical.h"
#include "employees/Inregistrare.h"
#include "employees/ReferintaAngajat.h"
#include "foundation/controls/KYTEdit.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "shell/Deschizatori.h"
#include "tests/employees/Suport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace employees::referinta_angajat_test {
namespace {

TEST(TextValoareReferinta, ByDataType) {
  struct Caz {
    int32_t tip;
    int64_t v;
    const char* text;
  };
  // Type 0 is a whole number grouped by thousands and type 2 an amount in hundredths. Type 3 packs
  // two amounts into one number, the first multiplied by 100000: 125000075 splits into 1250 and
  // 75, shown as 12,50 + 0,75.
  for (const Caz& c : std::vector<Caz>{{0, 0, "0"},
                                       {0, 5000, "5.000"},
                                       {0, 1234567, "1.234.567"},
                                       {0, -1002003, "-1.002.003"},
                                       {2, -1250, "-12,50"},
                                       {2, 5, "0,05"},
                                       {2, 123456, "1234,56"},  // hundredths are never grouped
                                       {3, int64_t{1250} * 100000 + 75, "12,50 + 0,75"}}) {
    EXPECT_EQ(TextValoareReferinta(c.tip, c.v), c.text) << c.tip << " " << c.v;
  }
  try {
    TextValoareReferinta(1, 5);
    ADD_FAILURE();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Nu cunosc tipul de date specificat!");
  }
}

// The amount editor reads as every amount reader does: 12,5 is 1250, not
// 1205; more than two decimals, or a value beyond 32 bits, is refused.
TEST(Editor2, AmountsInHundredthsWithOneLeadingMinus) {
  struct Caz {
    const char* text;
    int32_t v;
  };
  for (const Caz& c : std::vector<Caz>{{"12,5", 1250},
                                       {"12,50", 1250},
                                       {"12", 1200},
                                       {",", 0},
                                       {"", 0},
                                       {"7,5", 750},
                                       {",05", 5},
                                       {"-12,50", -1250},
                                       {"-0,5", -50},
                                       {"12.5", 1250},
                                       {"21474836,47", 2147483647}})
    EXPECT_EQ(CitesteEditor2(c.text), c.v) << c.text;
  // In turn: a third decimal, a second separator, a minus inside the number, one hundredth above
  // the largest 32-bit value, and a number too long even for 64 bits.
  for (const char* rau : {"12,345", "1,2,3", "1-2", "21474836,48", "99999999999999999999"}) {
    try {
      CitesteEditor2(rau);
      ADD_FAILURE() << rau;
    } catch (const platform::Exception& e) {
      EXPECT_FALSE(e.Message().isEmpty()) << rau;
    }
  }
  try {
    CitesteEditor2("30000000");
  } catch (const platform::ERangeError& e) {
    // The message quotes the value in hundredths, not the text as typed: 30000000 becomes
    // 3000000000.
    EXPECT_EQ(e.Message(), "Valoarea 3000000000 este prea mare pentru a fi memorata");
  }
  EXPECT_EQ(TextEditor2(-1250), "-12,50");
  EXPECT_EQ(TextEditor2(1205), "12,05");
}

// Unlike the amount editor, this one turns text it can't read as a whole number into 0 without an
// error, so "1,5" gives 0 and not 1. Only a number too large throws; 2147483648 is the first one
// past the limit.
TEST(Editor, WholeNumbersElseZeroAndRefusedBeyond32Bits) {
  EXPECT_EQ(CitesteEditor("12"), 12);
  EXPECT_EQ(CitesteEditor(" -7 "), -7);
  EXPECT_EQ(CitesteEditor("abc"), 0);
  EXPECT_EQ(CitesteEditor(""), 0);
  EXPECT_EQ(CitesteEditor("1,5"), 0);
  EXPECT_THROW(CitesteEditor("2147483648"), platform::ERangeError);
  EXPECT_THROW(CitesteEditor("99999999999999999999"), platform::ERangeError);
}

// ---- The window on the demo school

const char* kFolder = "C:\\ScoalaLinie\\";

class ReferintaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pay data and window openers outlive a test, so those left by an earlier one are dropped
    // before the demo school is written, loaded and given its openers again.
    calculation::ElibereazaStatele();
    shell::StergeDeschizatorii();
    tools::ScrieInstitutiaDemo(kFolder);
    Incarca();
    Inregistreaza();
    // Every question is answered with 1 at once, so no test waits for a user. It is recorded as
    // caption, a bar, then the lines, the form in which the tests compare it.
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      mesaje << q.Caption + QLatin1Char('|') + q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  void TearDown() override {
    platform::SetQuestionHandler(std::move(vechi));
    // The windows point into the loaded employees, so they are closed before the pay data is
    // freed.
    test::InchideFerestreleAngajatilor();
    shell::StergeDeschizatorii();
    calculation::ElibereazaStatele();
  }
  // Also called in the middle of a test to read saved files again. It replaces s, and employees or
  // windows obtained before ElibereazaStatele must not be used after it.
  void Incarca() {
    s = &calculation::CreeazaStatDePlata(kFolder);
    calculation::SetStatCurent(s);
  }
  data::TAngajat* Angajat(int i) { return calculation::ListaAngajatiCurenta().GetAngajat(i); }
  TReferintaAngajat* Deschide(int i) {
    DeschideLiniaDeReferinta(Angajat(i), &lista);
    TReferintaAngajat* w = nullptr;
    // The opener hands back no window, so it is looked for among the visible top-level ones;
    // closed windows are passed over. With several open the last one found is returned, so a test
    // closes its first window before opening another.
    for (QWidget* x : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<TReferintaAngajat*>(x); r && r->isVisible()) w = r;
    EXPECT_NE(w, nullptr);
    return w;
  }
  static QStringList Coloana(TReferintaAngajat& w, int c) {
    QStringList r;
    // Starts below the heading rows, so index i of the result is column i of the line. A missing
    // cell gives an empty string, which lets a test find gaps.
    for (int i = TReferintaAngajat::kPrimulRand; i < w.Tabel->rowCount(); ++i)
      r << (w.Tabel->item(i, c) ? w.Tabel->item(i, c)->text() : QString());
    return r;
  }
  // The first column of type 0 that takes a correction and weighs in the net pay.
  int ColoanaCuCorectie(TReferintaAngajat& w) {
    TLiniaDeReferinta& l = *w.Linia();
    // A value above zero is required so that the correction falls on a column the employee really
    // uses.
    for (int c = 0; c < l.NumarColoane(); ++c)
      if (l.AcceptaCorectie(c) && l.Tip(c) == 0 && l.Valoare(c) > 0) return c;
    ADD_FAILURE();
    return 0;
  }
  // Works as a user does: Return on the cell opens an editor, a second Return accepts the text.
  // Which of the two editors appears depends on the column, so the visible one is taken. The cell
  // must exist and accept typing, otherwise the assertion ends the helper, though not the calling
  // test.
  void Tasteaza(TReferintaAngajat& w, int rand, int col, const QString& text) {
    w.Tabel->setCurrentCell(rand, col);
    w.Tabel->scrollToItem(w.Tabel->item(rand, col));
    w.Tabel->setFocus();
    QTest::keyClick(w.Tabel, Qt::Key_Return);
    QLineEdit* e = w.Editor->isVisible() ? w.Editor : w.Editor2;
    ASSERT_TRUE(e->isVisible());
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }

  // Declared first and so destroyed last, after the other members.
  testsupport::TempRoot root;
  calculation::TImageColection* s = nullptr;
  platform::QuestionHandler vechi;
  QStringList mesaje;
  QWidget lista;
};

TEST_F(ReferintaTest, LoadShowsEveryColumnAndTheListComesBackAtClose) {
  lista.show();
  TReferintaAngajat* w = Deschide(0);
  EXPECT_FALSE(lista.isVisible());
  EXPECT_EQ(w->windowTitle(), "Linia de referinta: Popescu");
  // Two heading rows, the name and the position, come before one row for each column of the
  // calculation line. Column 0 of the line is therefore at row 2.
  EXPECT_EQ(w->Tabel->rowCount(), s->LiniaDeCalcul.Count() + 2);
  EXPECT_EQ(w->Tabel->columnCount(), 2);
  EXPECT_EQ(w->Tabel->item(0, 0)->text(), "Nume angajat:");
  EXPECT_EQ(w->Tabel->item(1, 1)->text(), "Profesor");
  EXPECT_EQ(w->Tabel->item(2, 0)->text(), platform::FromAnsi(s->Coloana(0).NumeColoana));
  EXPECT_FALSE(Coloana(*w, 1).contains(QString()));
  test::Arata(*w);
  test::Captura(*w, "referinta-angajat");
  w->close();
  EXPECT_TRUE(lista.isVisible());
}

TEST_F(ReferintaTest, CorrectionShowsAndPropagatesAndSwitchingOffDeletesIt) {
  TReferintaAngajat* w = Deschide(0);
  test::Arata(*w);
  w->CheckBox1->click();
  ASSERT_EQ(w->Tabel->columnCount(), 4);
  EXPECT_EQ(w->Tabel->item(0, 2)->text(), QString::fromUtf8("Diferenţe"));
  EXPECT_EQ(w->Tabel->item(0, 3)->text(), QString::fromUtf8("Diferenţe propagate"));
  EXPECT_TRUE(Angajat(0)->Inregistrare()->GetAreDiferente1());
  for (const QString& t : Coloana(*w, 2)) EXPECT_EQ(t, "0");
  // The three forms of zero belong to the types 0, 2 and 3.
  for (const QString& t : Coloana(*w, 3)) EXPECT_TRUE(t == "0" || t == "0,00" || t == "0,00 + 0,00") << t.toStdString();
  const int c = ColoanaCuCorectie(*w);
  const int rand = c + TReferintaAngajat::kPrimulRand;
  Tasteaza(*w, rand, 2, "5000");
  EXPECT_EQ(w->Tabel->item(rand, 2)->text(), "5.000");
  // The column's own row shows the correction among the propagated differences too; the rows
  // computed from it are counted next.
  EXPECT_EQ(w->Tabel->item(rand, 3)->text(), "5.000");
  int propagate = 0;
  for (const QString& t : Coloana(*w, 3)) propagate += t != "0" && t != "0,00";
  EXPECT_GE(propagate, 2);  // the column itself and what is computed from it
  test::Captura(*w, "referinta-angajat-diferente");

  // Saved and read again, the evaluated line shows the same figures.
  const QStringList valori = Coloana(*w, 1), propagat = Coloana(*w, 3);
  s->SalveazaFisierele(kFolder);
  w->close();
  calculation::ElibereazaStatele();
  Incarca();
  TReferintaAngajat* w2 = Deschide(0);
  EXPECT_EQ(w2->Tabel->columnCount(), 4);
  EXPECT_EQ(Coloana(*w2, 1), valori);
  EXPECT_EQ(Coloana(*w2, 3), propagat);
  EXPECT_EQ(w2->Tabel->item(rand, 2)->text(), "5.000");

  // Off and on again: every correction is gone, without a question.
  mesaje.clear();
  w2->CheckBox1->click();
  EXPECT_EQ(w2->Tabel->columnCount(), 2);
  w2->CheckBox1->click();
  for (const QString& t : Coloana(*w2, 2)) EXPECT_EQ(t, "0");
  EXPECT_TRUE(mesaje.isEmpty());
}

TEST_F(ReferintaTest, TwoEmploymentsWarnWhenTheModeGoesOn) {
  TReferintaAngajat* w = Deschide(2);  // Ştefănescu: teacher and secretary
  // Switching the mode on is what warns here; opening the window said nothing, so exactly one
  // message is expected.
  w->CheckBox1->click();
  ASSERT_EQ(mesaje.size(), 1);
  EXPECT_TRUE(mesaje[0].startsWith("Atentie!|Atentie!\n\rAcest angajat are 2 incadrari(Invatator si Secretar)\n\r"));
  w->close();
  // Opening the line of such an employee already in the mode warns at once.
  mesaje.clear();
  Deschide(2);
  EXPECT_EQ(mesaje.size(), 1);
}

TEST_F(ReferintaTest, TypedValueRefusedBeyond32BitsStoresNothing) {
  TReferintaAngajat* w = Deschide(0);
  test::Arata(*w);
  TLiniaDeReferinta& l = *w->Linia();
  int c = -1;
  for (int k = 0; k < l.NumarColoane() && c < 0; ++k)
    if (l.AcceptaValoare(k) && l.Tip(k) == 2) c = k;
  ASSERT_GE(c, 0);
  const int rand = c + TReferintaAngajat::kPrimulRand;
  const QString inainte = w->Tabel->item(rand, 1)->text();
  mesaje.clear();
  // Typed as an amount, 30000000 becomes 3000000000 hundredths, above the limit of 2147483647. The
  // refusal must leave the cell as it was and the window usable, which the valid 12,5 typed
  // afterwards shows.
  Tasteaza(*w, rand, 1, "30000000");
  ASSERT_EQ(mesaje.size(), 1);
  EXPECT_TRUE(mesaje[0].endsWith("Valoarea 3000000000 este prea mare pentru a fi memorata"));
  EXPECT_EQ(w->Tabel->item(rand, 1)->text(), inainte);
  EXPECT_TRUE(w->isVisible());
  Tasteaza(*w, rand, 1, "12,5");
  EXPECT_EQ(w->Tabel->item(rand, 1)->text(), "12,50");
}

// The line's editors once dropped letters without a word ("12oo" stored as
// 12): each of the two (whole numbers, amounts) refuses the character aloud,
// naming the line, and the cell keeps its value, stored nowhere as typed.
TEST_F(ReferintaTest, LettersTypedInTheLineAreRefusedNamingItAndTheCellKeepsItsValue) {
  TReferintaAngajat* w = Deschide(0);
  test::Arata(*w);
  TLiniaDeReferinta& l = *w->Linia();
  // One pass for each editor: type 0 opens the one for whole numbers, type 2 the one for amounts.
  for (const int tip : {0, 2}) {
    SCOPED_TRACE(tip);
    int c = -1;
    for (int k = 0; k < l.NumarColoane() && c < 0; ++k)
      if (l.AcceptaValoare(k) && l.Tip(k) == tip) c = k;
    ASSERT_GE(c, 0);
    const int rand = c + TReferintaAngajat::kPrimulRand;
    const QString titlu = w->Tabel->item(rand, 0)->text().trimmed();
    const QString inainte = w->Tabel->item(rand, 1)->text();
    const int64_t valoare = l.Valoare(c);
    mesaje.clear();
    Tasteaza(*w, rand, 1, "12oo");
    QApplication::processEvents();
    ASSERT_FALSE(mesaje.isEmpty());
    EXPECT_TRUE(mesaje[0].contains(QLatin1Char('"') + titlu + QLatin1Char('"'))) << mesaje[0].toStdString();
    // The message quotes the text up to the first refused letter, so "12o" and not "12oo".
    EXPECT_TRUE(mesaje[0].contains(QStringLiteral("\"12o\""))) << mesaje[0].toStdString();
    EXPECT_EQ(w->Tabel->item(rand, 1)->text(), inainte);
    // The line is checked besides the cell, since a table showing the old text could still hide a
    // changed value.
    EXPECT_EQ(l.Valoare(c), valoare);
    EXPECT_FALSE(w->Editor->isVisible() || w->Editor2->isVisible());
    // A number typed next is taken.
    Tasteaza(*w, rand, 1, "7");
    // The same key means 7 in a whole-number column and 7,00, that is 700 hundredths, in an amount
    // column.
    EXPECT_EQ(l.Valoare(c), tip == 0 ? 7 : 700);
  }
}

TEST_F(ReferintaTest, AcceptedMedicalLeaveWritesTheThreeVariables) {
  TReferintaAngajat* w = Deschide(0);
  mesaje.clear();
  // Arranged before the click that opens the calculator, because a modal window keeps that click
  // from returning until it is closed.
  test::LaFereastraModala([](QWidget* d) {
    auto* cm = qobject_cast<TEditCM*>(d);
    ASSERT_NE(cm, nullptr);
    cm->KYTEdit[0]->SetIntValue(600);
    for (int i = 1; i < 6; ++i) cm->KYTEdit[size_t(i)]->SetIntValue(0);
    cm->KYTEdit8->SetIntValue(10);
    cm->KYTEdit9->SetIntValue(4);
    test::Captura(*cm, "concediu-medical");
    QTest::mouseClick(cm->BitBtn1, Qt::LeftButton);
  });
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  calculation::TContext x;
  // The variables are evaluated for one employee, so the context must name him before GetValoare
  // is called.
  x.Angajat = Angajat(0);
  const int64_t fs = s->CautaVariabila("ConcediuFondSalarii")->GetValoare(&x);
  const int64_t cas = s->CautaVariabila("ConcediuCASTransfer")->GetValoare(&x);
  // 600 earned in September 2008 alone: the average is over that month of
  // contribution, its 22 working days, at 75 %: 20,454545 a day, 10 days
  // 204,55 and 4 days 81,82, rounded (not over all six months' 129 days).
  EXPECT_EQ(fs, 205);
  EXPECT_EQ(cas, 82);
  // The leave recorded for the month counts both kinds of days together: 10 and 4 make 14.
  EXPECT_EQ(s->DateLunaCurenta().ConcediiMedicaleLunii->Cauta("Popescu")->NumarZile(), 14);
  ASSERT_EQ(mesaje.size(), 1);
  EXPECT_EQ(mesaje[0], QStringLiteral("Quendel|Concediul medical pentru angajatul Popescu fost acceptat:\n"
                                      "  Fond salarii= %1\n  Fond CAS= %2")
                           .arg(TextValoareReferinta(0, fs), TextValoareReferinta(0, cas)));
  // The days typed are kept with the employee as well, not only the sums computed from them.
  EXPECT_EQ(Angajat(0)->Inregistrare()->Getcm_zile_fs1(), 10);
}

TEST_F(ReferintaTest, WholeNumberTypedOverAndTheCellsPlainValue) {
  TReferintaAngajat* w = Deschide(0);
  test::Arata(*w);
  TLiniaDeReferinta& l = *w->Linia();
  int c = -1;
  for (int k = 0; k < l.NumarColoane() && c < 0; ++k)
    if (l.AcceptaValoare(k) && l.Tip(k) == 0) c = k;
  ASSERT_GE(c, 0);
  const int rand = c + TReferintaAngajat::kPrimulRand;
  Tasteaza(*w, rand, 1, "3");
  EXPECT_EQ(l.Valoare(c), 3);
  EXPECT_EQ(w->Tabel->item(rand, 1)->text(), "3");
  // Accepting a value leaves the selection on the same cell, and the button clicked below reads
  // that cell.
  EXPECT_EQ(w->Tabel->currentRow(), rand);
  EXPECT_EQ(w->Tabel->currentColumn(), 1);
  EXPECT_TRUE(w->SpeedButton1->isEnabled());
  mesaje.clear();
  QTest::mouseClick(w->Button1, Qt::LeftButton);  // "Test Mod Calcul Celula"
  EXPECT_EQ(mesaje, QStringList{"Quendel|3"});
  // Rows 0 and 1 only put their text in the status line.
  w->Tabel->setCurrentCell(0, 1);
  EXPECT_EQ(w->StatusBar1->text(), "Popescu");
  EXPECT_FALSE(w->SpeedButton1->isEnabled());
}

// The leave's results go to 32-bit inputs: one that does not fit stores none.
TEST_F(ReferintaTest, LeaveResultsBeyond32BitsStoreNothing) {
  TLiniaDeReferinta l(Angajat(0));
  l.Incarca();
  // The first sum, 100, would fit, but the second, 5000000000, does not. No leave may be recorded
  // at all, so a first sum stored before the second is checked would break this test.
  EXPECT_THROW(l.ScrieConcediulMedical(100, int64_t{5000000000}, 3), platform::ERangeError);
  EXPECT_EQ(s->DateLunaCurenta().ConcediiMedicaleLunii->Cauta("Popescu"), nullptr);
  // The same line object accepts a valid leave after the refusal, so the failed call leaves it
  // usable.
  l.ScrieConcediulMedical(100, 50, 3);
  ASSERT_NE(s->DateLunaCurenta().ConcediiMedicaleLunii->Cauta("Popescu"), nullptr);
  EXPECT_EQ(s->DateLunaCurenta().ConcediiMedicaleLunii->Cauta("Popescu")->FondSalarii, 100);
}

TEST_F(ReferintaTest, CancelledOrHeadlessCalculatorChangesNothing) {
  TReferintaAngajat* w = Deschide(0);
  mesaje.clear();
  // Closed by its other button, the calculator gives no message, records no leave and leaves the
  // employee's stored inputs at zero.
  test::LaFereastraModala([](QWidget* d) { QTest::mouseClick(qobject_cast<TEditCM*>(d)->BitBtn2, Qt::LeftButton); });
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(mesaje.isEmpty());
  EXPECT_EQ(s->DateLunaCurenta().ConcediiMedicaleLunii->Cauta("Popescu"), nullptr);
  EXPECT_EQ(Angajat(0)->Inregistrare()->Getcm_cod_luna1(), 0);

  // Nothing is arranged to close a window this time: with this setting the click has to return by
  // itself, and still without recording a leave.
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);  // must not wait
  EXPECT_EQ(s->DateLunaCurenta().ConcediiMedicaleLunii->Cauta("Popescu"), nullptr);
}

}  // namespace
}  // namespace employees::referinta_angajat_test
