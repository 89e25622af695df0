// Graphic pay slips: which employee goes in which rectangle, the captions,
// the group labels and the demo school's slips printed to PDF.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "calculation/GrupePersonal.h"
#include "data/Angajat.h"
#include "month/Fluturasi.h"
#include "tests/month/DocumenteTestSupport.h"

namespace month {
namespace {

using P = std::vector<std::pair<int, int>>;

// Checks the graphic pay slips from the layout arithmetic up to the printed page. The first tests
// feed tables of cases to plain functions that need no school: placement on pages, rectangles,
// captions and group labels. TForm23 is then clicked by simulated mouse. The last tests run the
// whole command through RuleazaComandaLunii on the demo school and read back the PDF and the
// captured lines.
TEST(AsezareFluturasi, FullPagesInOrderTheRestBackwards) {
  struct Caz {
    int Alesi, PePagina;
    TAsezare Asteptat;
  };
  // Each pair is employee, then rectangle, both from 0. Full pages run in order; an incomplete
  // last page is filled from the last employee back: 10 at 4 a page leaves 8 and 9, so 9 takes
  // rectangle 0 and 8 takes rectangle 1. Eight at 4 adds no empty page, and nobody chosen gives no
  // page.
  const Caz cazuri[] = {
      {9, 4, {P{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, P{{4, 0}, {5, 1}, {6, 2}, {7, 3}}, P{{8, 0}}}},
      {10, 4, {P{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, P{{4, 0}, {5, 1}, {6, 2}, {7, 3}}, P{{9, 0}, {8, 1}}}},
      {7, 6, {P{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, P{{6, 0}}}},
      {3, 6, {P{{2, 0}, {1, 1}, {0, 2}}}},
      {8, 4, {P{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, P{{4, 0}, {5, 1}, {6, 2}, {7, 3}}}},
      {0, 4, {}},
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(AsezareFluturasi(c.Alesi, c.PePagina), c.Asteptat) << c.Alesi << "/" << c.PePagina;
}

TEST(DreptunghiuriFluturasi, HalvesOfThePageWithTheUnitsBetween) {
  // Wf 1001, Hf 1500, u 20, p 10: W 500, H 750 (4) or 500 (6).
  auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
  // The left column stops at 500 - 10 = 490 and the right one starts at 500 + 10 = 510, running on
  // to the full 1001. The top left slip ends at 750 - 20 = 730, its neighbour at 740, and the
  // lower row starts at 770.
  EXPECT_EQ(
      DreptunghiuriFluturasi(4, 1001, 1500, 20, 10),
      (std::vector<QRect>{r(0, 0, 490, 730), r(510, 0, 1001, 740), r(0, 770, 490, 1500), r(510, 770, 1001, 1500)}));
  EXPECT_EQ(DreptunghiuriFluturasi(6, 1001, 1500, 20, 10),
            (std::vector<QRect>{r(0, 0, 490, 480), r(510, 0, 1001, 490), r(0, 510, 490, 990), r(510, 510, 1001, 990),
                                r(0, 1000, 490, 1480), r(510, 1000, 1001, 1480)}));
}

// Parts are split at the bars, trimmed and joined by one space. A repeat is judged on the whole
// part, ignoring case: "cas" goes after "CAS", but "CAS 9,5%" stays.
TEST(CaptieFluturas, PartsTrimmedWithoutEmptyOrRepeatedOnes) {
  const std::pair<const char*, const char*> cazuri[] = {
      {"Spor|de noapte", "Spor de noapte"},
      {"Spor de|noapte", "Spor de noapte"},
      {"Spor|spor", "Spor"},
      {" | |  ", ""},
      {"  Total |  brut ", "Total brut"},
      {"Brut", "Brut"},
      {"CAS|cas|CAS 9,5%", "CAS CAS 9,5%"},
  };
  for (auto [in, out] : cazuri) EXPECT_EQ(CaptieFluturas(in), out) << in;
}

TEST(EticheteGrupe, NumberedByGroupInListOrderFirstNameDecides) {
  // Group 0 numbers Ionescu 1 and popescu 2; group 1 numbers Popescu 1 and Vasile 2. Popescu keeps
  // the label from group 0, yet still uses up number 1 in group 1, which is why Vasile is 2.
  const std::vector<TAngajatGrupa> a = {{"Popescu Ion", 1}, {"Ionescu Ana", 0}, {"Vasile Dan", 1},
                                        {"popescu ion", 0}, {"Fara", -1},       {"Mare", 99}};
  const std::map<QString, AnsiString> e = EticheteGrupe(a);
  EXPECT_EQ(e.at(QStringLiteral("IONESCU ANA")), calculation::NumeGrupa(0) + " #1");
  // "popescu ion" of group 0 came first in group order.
  EXPECT_EQ(e.at(QStringLiteral("POPESCU ION")), calculation::NumeGrupa(0) + " #2");
  EXPECT_EQ(e.at(QStringLiteral("VASILE DAN")), calculation::NumeGrupa(1) + " #2");
  // Groups -1 and 99 do not exist, so these names get no entry at all.
  EXPECT_EQ(e.count(QStringLiteral("FARA")), 0u);
  EXPECT_EQ(e.count(QStringLiteral("MARE")), 0u);
}

TEST(TForm23, ButtonsTickAndAnswer) {
  TForm23 f;
  for (const char* n : {"A", "B", "C"}) f.Adauga(QString::fromLatin1(n));
  f.Bifeaza(1, true);
  // Button2 inverts: with only B ticked, A comes on and B goes off.
  QTest::mouseClick(f.Button2, Qt::LeftButton);
  EXPECT_TRUE(f.Bifat(0));
  EXPECT_FALSE(f.Bifat(1));
  QTest::mouseClick(f.Button1, Qt::LeftButton);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.Bifat(i));
  // open() returns at once, so the test can click; the click closes the dialog, hence the second
  // open().
  f.open();
  QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
  EXPECT_EQ(f.result(), 2);
  f.open();
  QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(f.result(), 1);
}

using FluturasiScoala = test::DocumenteScoala;

TEST_F(FluturasiScoala, TheDemoSchoolsSlipsFourAndSixAPage) {
  const int n = stat->ListaAngajati().NumarAngajati();
  for (int varianta : {0, 1}) {
    // Emptied for each variant, so the single PDF found below belongs to this run.
    QDir(pdfDosar).removeRecursively();
    QDir().mkpath(pdfDosar);
    test::Stderr err;
    TCerereLuna c;
    c.Varianta = varianta;
    ASSERT_TRUE(RuleazaComandaLunii(ComandaFluturasi, c));
    const QStringList pdf = Pdfuri();
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_EQ(err.Linii(), (QStringList{QStringLiteral("WIN|Quendel"),
                                        QStringLiteral("MSG|Tipărire|Documentul a fost salvat ca PDF: ") + pdf[0]}));
    const int pe = varianta == 0 ? 4 : 6;
    // The file is named after the slips a page really holds.
    EXPECT_TRUE(QFileInfo(pdf[0]).fileName().startsWith(QStringLiteral("%1 fluturasi pe pagina").arg(pe)))
        << pdf[0].toStdString();
    // Rounded up, so a partly filled last page counts: 13 slips make 4 pages at four a page and 3
    // at six.
    EXPECT_EQ(test::PaginiPdf(pdf[0]), (n + pe - 1) / pe);
    const QString text = test::TextPdf(pdf[0], false);
    for (int i = 0; i < n; ++i) {
      const QString nume = platform::FromAnsi(stat->ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1());
      EXPECT_TRUE(text.contains(nume)) << nume.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Octombrie 2008"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" #1")));
    test::PaginaPng(pdf[0], QStringLiteral("fluturasi_%1").arg(pe));
  }
}

TEST_F(FluturasiScoala, AnUnknownVariantSaysSo) {
  test::Stderr err;
  TCerereLuna c;
  c.Varianta = 7;
  // The command still returns true; the refusal shows only in the message, with no window opened
  // before it.
  ASSERT_TRUE(RuleazaComandaLunii(ComandaFluturasi, c));
  EXPECT_EQ(err.Linii(), QStringList{QStringLiteral("MSG|Quendel|Nu cunosc varianta de fluturasi ...")});
  EXPECT_TRUE(Pdfuri().isEmpty());
}

}  // namespace
}  // namespace month
