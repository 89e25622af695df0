// The monthly table: amounts typed over the grid, the total line, the save
// at every rebuild, and its registration with the main window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTest>

#include "foundation/controls/KytNumEdit.h"
#include "taxsheets/Deschizatoare.h"
#include "taxsheets/FiseFiscale2005Main.h"
#include "taxsheets/KytGridEditor.h"
#include "taxsheets/TabelLunar.h"
#include "tests/taxsheets/TaxTestSupport.h"

using namespace taxsheets;
using namespace taxtest;

namespace {

// Gives all twelve months the same gross, so a test can switch month and still know the total.
// BRUT is indexed from 1, and the document takes over the sheet.
void AdaugaFisa(TDocFise& doc, const char* cnp, const char* nume, long long brutLei) {
  auto f = std::make_unique<TInfoFisa>();
  f->COD = T(cnp);
  f->DENUMIRE = T(nume);
  f->TIP = I(1);
  for (int m = 1; m <= 12; ++m) f->BRUT[size_t(m)] = I(brutLei);
  doc.Fise().Adauga(std::move(f));
}

QString Text(TTabelLunar& w, int linie, int coloana) {
  return w.G->Coloane().Coloana(coloana)->TextCelula(w.G->Linii().Linie(linie));
}

// Amounts count ten-thousandths of a leu: 15000000 gives "1.500,00".
QString Suma(long long zm) { return platform::FromAnsi(FormateazaSuma(zm, 2)); }

// Types a text into the editor the key opens and presses OK.
struct Tastare {
  // The text is captured by value because the handler runs later, when the grid opens its editor;
  // the object must be alive when the key is sent.
  explicit Tastare(QString text) {
    TKytVirtualGrid::AfisareEditor() = [text](TKytVGridEditorForm& f) {
      f.Num->SetText(text);
      QTest::keyClick(f.Num, Qt::Key_Return);
      return f.result();
    };
  }
  // Clears the handler and does not restore an earlier one, so two of these cannot be nested.
  ~Tastare() { TKytVirtualGrid::AfisareEditor() = {}; }
};

}  // namespace

TEST(TTabelLunar, MonthsColumnsAndTheTotalLine) {
  DocumentTest t;
  AdaugaFisa(t.doc, "1800101123456", "Pop Ion", 1000);
  AdaugaFisa(t.doc, "2800101123456", "Pop Ana", 500);
  t.doc.Fise().Fisa(1)->IMPOZIT[3] = Valoare();  // a month not filled
  TTabelLunar w;
  ASSERT_EQ(w.ComboBox1->count(), 12);
  EXPECT_EQ(w.ComboBox1->itemText(0), QStringLiteral("01: Ianuarie"));
  EXPECT_EQ(w.ComboBox1->itemText(11), QStringLiteral("12: Decembrie"));
  EXPECT_EQ(w.Luna(), 1);
  QStringList titluri;
  for (int c = 0; c < w.G->Coloane().Count(); ++c) titluri << w.G->Coloane().Coloana(c)->NumeColoana();
  EXPECT_EQ(titluri, (QStringList{"CNP", "Numele si prenumele", "Brut", "Deducerea personala de baza",
                                  "Deducerea suplimentara (sindicat)", "Baza de calcul impozit", "Impozit retinut"}));
  for (int c = 0; c < 7; ++c)
    EXPECT_EQ(w.G->Coloane().Coloana(c)->Umbrela1(), c >= 2 ? QStringLiteral("Cifre din statele de plata") : QString());
  ASSERT_EQ(w.G->Linii().Count(), 3);
  EXPECT_EQ(Text(w, 0, 0), QStringLiteral("1800101123456"));
  EXPECT_EQ(Text(w, 1, 1), QStringLiteral("Pop Ana"));
  EXPECT_EQ(Text(w, 2, 0), QStringLiteral("Total"));
  EXPECT_EQ(Text(w, 2, 2), Suma(15000000));
  // Opening saved the document: no month stays empty.
  EXPECT_FALSE(t.doc.Fise().Fisa(1)->IMPOZIT[3].EsteNul());
  // A month set empty afterwards shows 0 and counts 0.
  t.doc.Fise().Fisa(0)->BRUT[1] = Valoare();
  // No rebuild has happened since the month was emptied, so the cell texts must follow the
  // document directly.
  EXPECT_EQ(Text(w, 0, 2), Suma(0));
  EXPECT_EQ(Text(w, 2, 2), Suma(5000000));
  // Index 2 is month 3; the change rebuilds the table, and the save in it fills BRUT[1] again.
  w.ComboBox1->setCurrentIndex(2);
  EXPECT_EQ(w.Luna(), 3);
  if (qEnvironmentVariableIsSet("QUENDEL_SCREENSHOTS")) {
    w.resize(1000, 300);
    w.show();
    w.grab().save(qEnvironmentVariable("QUENDEL_SCREENSHOTS") + QStringLiteral("/tabel_lunar.png"));
  }
  EXPECT_FALSE(t.doc.Fise().Fisa(0)->BRUT[1].EsteNul());  // the rebuild saved again
}

TEST(TTabelLunar, TypedAmountsWholeInTheFirstHalfWithDecimalsInTheSecond) {
  DocumentTest t;
  AdaugaFisa(t.doc, "1800101123456", "Pop Ion", 1000);
  AdaugaFisa(t.doc, "2800101123456", "Pop Ana", 500);
  TTabelLunar w;
  w.show();
  // The first half of the year drops decimals: 123,45 leaves 123 in March but 123.45 in August. In
  // February -0,5 must give 0, not -1.
  struct Caz {
    int luna, coloana;
    const char* tastat;
    Valoare asteptat;
  } cazuri[] = {
      {3, 2, "123,45", I(123)},
      {8, 2, "123,45", Bani("123.45")},
      {2, 6, "-0,5", I(0)},
      {12, 5, "-7,5", Bani("-7.5")},
  };
  for (const auto& c : cazuri) {
    w.ComboBox1->setCurrentIndex(c.luna - 1);
    w.G->setFocus();
    // Grid rows count from 1, so row 1 is Fisa(0); columns count from 0, as in Coloana().
    w.G->SetRow(1);
    w.G->SetCol(c.coloana);
    Tastare tast(QString::fromLatin1(c.tastat));
    QTest::keyClick(w.G, Qt::Key_Return);
    TInfoFisa& f = *t.doc.Fise().Fisa(0);
    const Valoare& v = (c.coloana == 2 ? f.BRUT : c.coloana == 5 ? f.VENIT : f.IMPOZIT)[size_t(c.luna)];
    EXPECT_EQ(v, c.asteptat) << "month " << c.luna << " " << c.tastat;
  }
  // The total follows the typed amount.
  w.ComboBox1->setCurrentIndex(7);
  // Month 8 now holds 123.45 for the first sheet and 500 for the second: 623,45.
  EXPECT_EQ(Text(w, 2, 2), Suma(1234500 + 5000000));
  // The CNP, the name and the total line cannot be edited.
  int deschideri = 0;
  // Only counts openings. It refers to a local variable, so it must be removed before the test
  // returns.
  TKytVirtualGrid::AfisareEditor() = [&](TKytVGridEditorForm& f) { return ++deschideri, f.result(); };
  // Row 3 is the total under two sheets. Column 2 is editable in the sheets' rows, so here the row
  // refuses the keys.
  w.G->SetRow(3);
  w.G->SetCol(2);
  QTest::keyClick(w.G, Qt::Key_Return);
  QTest::keyClick(w.G, Qt::Key_5);
  w.G->SetRow(1);
  w.G->SetCol(1);
  QTest::keyClick(w.G, Qt::Key_A);
  EXPECT_EQ(deschideri, 0);
  TKytVirtualGrid::AfisareEditor() = {};
}

TEST(TTabelLunar, TheMainWindowRegistersIt) {
  DocumentTest t;
  Deschizatoare vechi = DeschizatoareFise();
  // Emptied first, since an entry left by an earlier window would let the check pass.
  DeschizatoareFise().TabelLunar = {};
  {
    TFiseFiscale2005Main w;
    EXPECT_TRUE(bool(DeschizatoareFise().TabelLunar));
  }
  DeschizatoareFise() = vechi;
}
