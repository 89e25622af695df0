// The advance list: its pages as cell texts (carried totals, group totals,
// the general total) and the demo school's list printed to PDF.
#include <gtest/gtest.h>

#include <QFile>

#include "calculation/GrupePersonal.h"
#include "month/StateDeAvans.h"
#include "tests/month/DocumenteTestSupport.h"

namespace month {
namespace {

// Makes n employees of group g, named prefix1 to prefixn, all with the same advance.
std::vector<TAngajatAvans> Grupa(int32_t g, int n, int64_t avans, const char* prefix = "Angajat") {
  std::vector<TAngajatAvans> r;
  for (int i = 1; i <= n; ++i) r.push_back({prefix + std::to_string(i), "Profesor", g, avans});
  return r;
}

// One row of a page: number, name, position, advance.
std::array<AnsiString, 4> Rand(const TPaginaAvans& p, int r) {
  // Celule is indexed by column first, then by row.
  return {p.Celule[0][size_t(r)], p.Celule[1][size_t(r)], p.Celule[2][size_t(r)], p.Celule[3][size_t(r)]};
}
using R = std::array<AnsiString, 4>;

TEST(PaginiAvans, ThirtyOneInOneGroupCarryEveryAdvanceOverThePage) {
  const std::vector<TPaginaAvans> p = PaginiAvans(Grupa(1, 31, 10000));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].Numar, 1);
  // The 31 employees fill rows 0 to 30 and the carried total takes row 31, so 32 rows are used.
  // The second page repeats the carried total, then adds the group total and the general one: 3
  // rows.
  EXPECT_EQ(p[0].RanduriFolosite, 32);
  EXPECT_EQ(Rand(p[0], 0), (R{"1", "Angajat1", "Profesor", "10.000"}));
  EXPECT_EQ(Rand(p[0], 30), (R{"31", "Angajat31", "Profesor", "10.000"}));
  // The carried total holds row 30 as well: 31 advances.
  EXPECT_EQ(Rand(p[0], 31), (R{"", "REPORT", "", "310.000"}));
  EXPECT_EQ(p[1].Numar, 2);
  EXPECT_EQ(p[1].RanduriFolosite, 3);
  EXPECT_EQ(Rand(p[1], 0), (R{"", "REPORT", "", "310.000"}));
  EXPECT_EQ(Rand(p[1], 1), (R{"", "TOTAL " + calculation::NumeGrupa(1), "", "310.000"}));
  EXPECT_EQ(Rand(p[1], 2), (R{"", "TOTAL GENERAL", "", "310.000"}));
  // Rows past the used ones stay blank to the end of the page.
  for (int r = 3; r < kRanduriAvans; ++r) EXPECT_EQ(Rand(p[1], r), R{}) << r;
  // The signature column stays empty.
  for (const TPaginaAvans& pg : p)
    for (const AnsiString& c : pg.Celule[4]) EXPECT_TRUE(c.empty());
}

TEST(PaginiAvans, GroupsInOrderNumberingRunsOnAndEmptyGroupsPrintNothing) {
  // Entered out of order on purpose: group 1 must print before group 9, and within a group the
  // order of entry is kept. Groups -1 and 31 lie outside the printed range 0 to 30, so their
  // employees get no row and no number.
  std::vector<TAngajatAvans> a;
  a.push_back({"Zeta", "Ingrijitor", 9, 5000});
  a.push_back({"Alfa", "Profesor", 1, 0});  // an advance of 0 is printed
  a.push_back({"Fara functie", "", -1, 700});
  a.push_back({"Grupa mare", "X", 31, 900});
  a.push_back({"Beta", "Profesor", 1, 123456});
  const std::vector<TPaginaAvans> p = PaginiAvans(a);
  ASSERT_EQ(p.size(), 1u);
  const R asteptat[] = {
      {"1", "Alfa", "Profesor", "0"},
      {"2", "Beta", "Profesor", "123.456"},
      {"", "TOTAL " + calculation::NumeGrupa(1), "", "123.456"},
      {"3", "Zeta", "Ingrijitor", "5.000"},
      {"", "TOTAL " + calculation::NumeGrupa(9), "", "5.000"},
      {"", "TOTAL GENERAL", "", "128.456"},
  };
  EXPECT_EQ(p[0].RanduriFolosite, 6);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(Rand(p[0], r), asteptat[r]) << r;
}

TEST(PaginiAvans, PageBreaksFallOnTotalsAndOnEmptyLists) {
  struct Caz {
    const char* Nume;
    std::vector<TAngajatAvans> Angajati;
    size_t Pagini;
    int RanduriUltima;
    AnsiString Rand30Pagina1;  // name column of row 30 of the first page
  };
  // Thirty advances of 100 and two of 1: 3.000 is carried to the second page and the general total
  // is 3.002.
  std::vector<TAngajatAvans> doua = Grupa(0, 30, 100);
  for (auto& e : Grupa(2, 2, 1, "B")) doua.push_back(e);
  // An empty list still gives one page, holding just the general total. With 30 employees the
  // group total lands on row 30, and the second page has the carried and general totals. With two
  // groups it has the carried total, two employees, their group total and the general total: 5
  // rows.
  const Caz cazuri[] = {
      {"none", {}, 1, 1, ""},
      // 30 rows then the group total on row 30: the total turns the page.
      {"30 + total", Grupa(0, 30, 100), 2, 2, "TOTAL " + calculation::NumeGrupa(0)},
      {"two groups", doua, 2, 5, "TOTAL " + calculation::NumeGrupa(0)},
  };
  for (const Caz& c : cazuri) {
    const std::vector<TPaginaAvans> p = PaginiAvans(c.Angajati);
    // Must stop the test on a mismatch, since the checks below index into the pages.
    ASSERT_EQ(p.size(), c.Pagini) << c.Nume;
    EXPECT_EQ(p.back().RanduriFolosite, c.RanduriUltima) << c.Nume;
    EXPECT_EQ(p.front().Celule[1][30], c.Rand30Pagina1) << c.Nume;
    EXPECT_EQ(p.back().Celule[1][size_t(c.RanduriUltima - 1)], "TOTAL GENERAL") << c.Nume;
  }
  // The two groups: the second page carries 3.000 and continues the numbers.
  const std::vector<TPaginaAvans> p = PaginiAvans(doua);
  EXPECT_EQ(Rand(p[1], 0), (R{"", "REPORT", "", "3.000"}));
  EXPECT_EQ(Rand(p[1], 1), (R{"31", "B1", "Profesor", "1"}));
  EXPECT_EQ(Rand(p[1], 4), (R{"", "TOTAL GENERAL", "", "3.002"}));
}

using StateDeAvansScoala = test::DocumenteScoala;

TEST_F(StateDeAvansScoala, TheDemoSchoolsListPrintsToPdf) {
  // Set up before the command runs, because it catches only what is written while it lives.
  test::Stderr err;
  ASSERT_TRUE(RuleazaComandaLunii(ComandaStateDeAvans, {}));
  const QStringList pdf = Pdfuri();
  ASSERT_EQ(pdf.size(), 1);
  // The one message: where the list went.
  EXPECT_EQ(err.Linii(), QStringList{QStringLiteral("MSG|Tipărire|Documentul a fost salvat ca PDF: ") + pdf[0]})
      << err.Linii().join('\n').toStdString();
  const QString text = test::TextPdf(pdf[0]);
  EXPECT_TRUE(text.contains(QStringLiteral("LISTA DE AVANS CHENZINAL")));
  EXPECT_TRUE(text.contains(QStringLiteral("pentru luna ")));
  EXPECT_TRUE(text.contains(QStringLiteral("TOTAL GENERAL")));
  EXPECT_TRUE(text.contains(QStringLiteral("Numele şi prenumele")));
  EXPECT_TRUE(text.contains(QStringLiteral("Scoala Generala nr. 1 Demo")));
  EXPECT_TRUE(text.contains(QStringLiteral("Pagina 1")));
  const std::vector<TAngajatAvans> a = AngajatiiCuAvans();
  ASSERT_FALSE(a.empty());
  // Employees outside groups 0 to 30 are skipped, as the list does not print them.
  for (const TAngajatAvans& e : a)
    if (e.Grupa >= 0 && e.Grupa <= 30) { EXPECT_TRUE(text.contains(platform::FromAnsi(e.Nume))) << e.Nume; }
  test::PaginaPng(pdf[0], QStringLiteral("avans"));
}

TEST_F(StateDeAvansScoala, AnErrorIsShownAndNothingPrints) {
  test::Stderr err;
  // Without a current statement the command cannot build the list. It still returns true: the
  // error ends inside it as a single message and does not reach the caller.
  calculation::SetStatCurent(nullptr);
  ASSERT_TRUE(RuleazaComandaLunii(ComandaStateDeAvans, {}));
  const QStringList l = err.Linii();
  ASSERT_EQ(l.size(), 1);
  EXPECT_TRUE(l[0].contains(QStringLiteral("NU am stabilit statul de plata curent!"))) << l[0].toStdString();
  EXPECT_TRUE(Pdfuri().isEmpty());
}

}  // namespace
}  // namespace month
