// The salary summaries built over the school: the extended summary's grid
// and the compact summary's table against reviewed references, their rows,
// totals and stops; the compact summary's page layout.
#include <gtest/gtest.h>

#include <QFile>
#include <numeric>

#include "calculation/EvaluareStat.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "platform/Exceptions.h"
#include "printing/CentralizatorSalarii.h"
#include "printing/IdentitateUnitate.h"
#include "tests/printing/ScoalaTest.h"
#include "tests/support/TestSupport.h"

namespace printing {
namespace {

using platform::FromAnsi;

// The path is built from the source tree, so the fixtures are found whatever folder the tests run
// in, and update mode writes over the files in that tree.
QString Referinta(const char* nume) {
  return testsupport::SourceDir() + QStringLiteral("/tests/fixtures/") + QString::fromLatin1(nume);
}

// A table as reviewable text: one line per row, cells between ";".
QString Text(const std::vector<std::vector<AnsiString>>& celule) {
  // Each row ends with a line break, the last one too, so splitting the text later yields one
  // empty item at the end. The reference must end the same way for the line counts to agree.
  QString t;
  for (const auto& rind : celule) {
    QStringList c;
    for (const AnsiString& x : rind) c << FromAnsi(x);
    t += c.join(QLatin1Char(';')) + QLatin1Char('\n');
  }
  return t;
}

// Compares with the reference line by line (QUENDEL_UPDATE_GOLDEN=1 writes it anew).
void ComparaCuReferinta(const QString& text, const char* nume) {
  const QString cale = Referinta(nume);
  // Update mode returns before any comparison, so a run with the variable set proves nothing about
  // the grid; the new reference has to be read by a person.
  if (qEnvironmentVariableIntValue("QUENDEL_UPDATE_GOLDEN") == 1) {
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    return;
  }
  QFile f(cale);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << cale.toStdString();
  const QStringList asteptat = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  const QStringList obtinut = text.split(QLatin1Char('\n'));
  // The loop below indexes both lists with one counter, so the sizes must agree first. A fatal
  // assertion here leaves this helper but not the calling test, which is why the tests make the
  // comparison their last step.
  ASSERT_EQ(obtinut.size(), asteptat.size());
  for (int i = 0; i < obtinut.size(); ++i)
    EXPECT_EQ(obtinut[i].toStdString(), asteptat[i].toStdString()) << "line " << i;
}

// Gives each test the school statement and a fixed unit identity. The identity goes in through a
// callback, so a test sees these values and nothing from a real configuration.
class Centralizator : public ::testing::Test {
 protected:
  void SetUp() override {
    stat = &test::IncarcaScoala();
    InregistreazaIdentitateUnitate([] {
      TIdentitateUnitate id;
      id.DenumireUnitate = platform::Utf8ToAnsi("Şcoala Gimnazială nr. 1");
      id.AdresaUnitate = "Str. Tudor Vladimirescu 10";
      id.DirectorUnitate = "Ionel Mocanu";
      id.IntocmitDe = "Elena Radu";
      id.TitluConducator = "Director";
      return id;
    });
  }
  void TearDown() override {
    // The callback is global state that outlives the fixture object; unregistering it keeps this
    // identity out of later tests.
    InregistreazaIdentitateUnitate(nullptr);
    calculation::ElibereazaStatele();
  }
  // Being a member, it exists before SetUp loads the school and goes away after TearDown has run.
  testsupport::TempRoot root;
  // Points at the statement the loader returns by reference and is not deleted here. A test that
  // loads the school again must assign it anew before using it.
  calculation::TImageColection* stat = nullptr;
  test::Intrebari q;
};

// The text puts the parts in a fixed order: one "text#value" line per definition, the captions on
// one line, the column types on one line, then the grid. Changing that order means writing the
// reference anew.
TEST_F(Centralizator, ExtendedSummaryMatchesTheReviewedGrid) {
  const TRezultatCentralizator r = ConstruiesteCentralizatorExtins();
  ASSERT_TRUE(r.Centralizator) << r.Mesaj.toStdString();
  const TCentralizatorExtins& c = *r.Centralizator;
  QString text;
  for (const auto& d : c.Definitii)
    text += FromAnsi(d.Text) + QLatin1Char('#') + QString::number(d.Valoare) + QLatin1Char('\n');
  QStringList texte;
  for (const auto& t : c.Texte) texte << FromAnsi(t);
  text += texte.join(QLatin1Char(';')) + QLatin1Char('\n');
  QStringList tipuri;
  // Row 0 of Sume holds the data type of each column, not amounts. The types go into the reference
  // because they decide how the amounts are written.
  for (int64_t t : c.Sume[0]) tipuri << QString::number(t);
  text += tipuri.join(QLatin1Char(';')) + QLatin1Char('\n');
  text += Text(c.Celule);
  ComparaCuReferinta(text, "centralizator_extins.txt");
}

TEST_F(Centralizator, ExtendedSummaryRowsByStaffGroupWithTotals) {
  const TRezultatCentralizator r = ConstruiesteCentralizatorExtins();
  ASSERT_TRUE(r.Centralizator);
  const TCentralizatorExtins& c = *r.Centralizator;
  const int N = stat->LiniaDeCalcul.Count();
  // Three definitions come on top of the N calculation columns: the row number, the position's
  // name, and the row number again at the right edge.
  ASSERT_EQ(c.Definitii.size(), static_cast<size_t>(N + 3));
  EXPECT_EQ(c.Definitii.front().Valoare, 1);
  EXPECT_EQ(c.Definitii.back().Valoare, 10);
  // Groups in use: 1 Profesori (Profesor), 3 Invatatori (Invatator), 4 (Educatoare),
  // 5 (Bibliotecar, by the plurality and a secondary post), 7 (Secretar,
  // Administrator), 9 (Paznic, Ingrijitor): 8 positions and 6 totals.
  const std::vector<std::string> functii = {"Profesor",
                                            "*Total profesori",
                                            "Invatator",
                                            "*Total invatatori",
                                            "Educatoare",
                                            "*Total alt personal didactic",
                                            "Bibliotecar",
                                            "*Total didactic auxiliar",
                                            "Secretar",
                                            "Administrator",
                                            "*Total personal tesa",
                                            "Paznic",
                                            "Ingrijitor",
                                            "*Total muncitori",
                                            "*TOTAL GENERAL"};
  ASSERT_EQ(c.Celule.size(), functii.size());
  // Sume has one row more than the grid because of the types in row 0, so the amounts behind
  // Celule[i] are in Sume[i + 1].
  ASSERT_EQ(c.Sume.size(), functii.size() + 1);
  // Two running sums per column: grupa covers the positions since the last total row, general
  // covers all positions so far.
  std::vector<int64_t> grupa(N, 0), general(N, 0);
  int numar = 0;
  for (size_t i = 0; i < c.Celule.size(); ++i) {
    const auto& rind = c.Celule[i];
    ASSERT_EQ(rind.size(), static_cast<size_t>(N + 3));
    EXPECT_EQ(rind[1], functii[i]);
    const bool total = rind[1][0] == '*';
    // The positions are numbered 1 to 8 without a gap: a total row takes no
    // number and shows none.
    EXPECT_EQ(rind[0], total ? "* " : std::to_string(++numar));
    EXPECT_EQ(rind.back(), rind[0]);
    for (int j = 0; j < N; ++j) {
      const int64_t x = c.Sume[i + 1][j];
      if (total) {
        // The printed total is the sum of the group's (or of every) position row.
        const int32_t tip = static_cast<int32_t>(c.Sume[0][j]);
        // The general total needs its own sum, because grupa has already been cleared by the time
        // the last row is reached.
        const std::vector<int64_t>& s = rind[1] == "*TOTAL GENERAL" ? general : grupa;
        EXPECT_EQ(rind[j + 2], "*" + calculation::ValoareInText(tip, s[j])) << i << "," << j;
        // A total exists only as text in the grid; its row in Sume stays 0, so adding up Sume does
        // not count an amount twice.
        EXPECT_EQ(x, 0);
        EXPECT_EQ(rind[j + 2][0], '*');
      } else {
        grupa[j] += x;
        general[j] += x;
      }
    }
    // Cleared after the total row has been checked. Secretar and Administrator add up for "*Total
    // personal tesa", and Paznic then starts the next group from 0.
    if (total) std::fill(grupa.begin(), grupa.end(), 0);
  }
  EXPECT_EQ(numar, 8);
}

TEST_F(Centralizator, GeneralTotalIsTheStatementsColumnTotal) {
  const TRezultatCentralizator r = ConstruiesteCentralizatorExtins();
  ASSERT_TRUE(r.Centralizator);
  const TCentralizatorExtins& c = *r.Centralizator;
  // Every employee's amounts land somewhere: the general total is the
  // statement's column total.
  const calculation::TStatEvaluat s = calculation::EvalueazaColoanele(*stat);
  const auto& total = c.Celule.back();
  for (size_t j = 0; j < s.Coloane.size(); ++j) {
    int64_t t = 0;
    for (const auto& v : s.Valori) t += v[j];
    // The grid's amounts start at cell 2, after the number and the name, hence j + 2.
    EXPECT_EQ(total[j + 2], "*" + calculation::ValoareInText(static_cast<int32_t>(c.Sume[0][j]), t))
        << FromAnsi(s.Coloane[j].NumeColoana).toStdString();
  }
}

TEST_F(Centralizator, GroupCaptionsBySpecialId) {
  // Captions have two levels, and the inner one may be empty under a filled outer one. The ids
  // test where captions change: 1399 has none and 1400 has the first. One outer caption can also
  // return after a gap: 9850 has it, 9900 has none, 15100 has it again.
  struct Caz {
    int32_t s;
    const char* g1;
    const char* g2;
  } cazuri[] = {{1399, "", ""},
                {1400, "RETRIBUŢIA  LUNARĂ", ""},
                {4999, "RETRIBUŢIA  LUNARĂ", ""},
                {6900, "Spor vechime", ""},
                {7000, "Spor vechime", ""},
                {7401, "Alte sume cuvenite", ""},
                {9200, "Alte sume cuvenite", "Plata cu ora"},
                {9400, "Alte sume cuvenite", "Plata cu ora"},
                {9700, "Alte sume cuvenite", "Spor de noapte"},
                {9850, "Alte sume cuvenite", ""},
                {9900, "", ""},
                {15100, "Alte sume cuvenite", "Concedii medicale"},
                {15200, "Alte sume cuvenite", ""},
                {40000, "Alte şcoli", ""},
                {90000, "*PENTRU FIŞA FISCALĂ", ""},
                {110001, "", ""}};
  for (const auto& c : cazuri) {
    const TGrupeColoana g = GrupeColoanaCentralizator(c.s);
    EXPECT_EQ(FromAnsi(g.Grupa1), QString::fromUtf8(c.g1)) << c.s;
    EXPECT_EQ(FromAnsi(g.Grupa2), QString::fromUtf8(c.g2)) << c.s;
  }
}

TEST_F(Centralizator, ExtendedSummaryStops) {
  // Each case spoils one thing in a loaded school. The build must then give no grid and name the
  // employee it stopped at in Mesaj.
  struct Caz {
    const char* nume;
    std::function<void(calculation::TImageColection&)> pregatire;
    QString mesaj;
  } cazuri[] = {
      {"a position in group 71", [](calculation::TImageColection& s) { s.ListaFunctii()->GetFunctie(7)->Grupa = 71; },
       QStringLiteral("La angajatul R\u0103dulescu functia a fost interpretata gresit")},
      {"a plurality amount without a position",
       [](calculation::TImageColection& s) { s.DateLunaCurenta().ListaSpeciala(5).SetValoare("Popescu", 10); },
       QStringLiteral("Abort la angajatul Popescu")},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    // Loaded anew for each case, so that the change made by one does not decide the outcome of the
    // next.
    stat = &test::IncarcaScoala();
    c.pregatire(*stat);
    const TRezultatCentralizator r = ConstruiesteCentralizatorExtins();
    EXPECT_FALSE(r.Centralizator);
    EXPECT_EQ(r.Mesaj, c.mesaj);
  }
}

TEST_F(Centralizator, ExtendedSummaryWithoutEmployeesHasTheGeneralTotalAlone) {
  data::TListaAngajati& l = stat->ListaAngajati();
  // The list shrinks with each turn, so index 0 is always the next employee; counting upwards
  // would skip some. The employee is taken out before being deleted, so the list is not left
  // holding a freed pointer.
  while (l.NumarAngajati() > 0) {
    data::TAngajat* a = l.GetAngajat(0);
    l.Scoate(a);
    delete a;
  }
  const TRezultatCentralizator r = ConstruiesteCentralizatorExtins();
  ASSERT_TRUE(r.Centralizator);
  ASSERT_EQ(r.Centralizator->Celule.size(), 1u);
  EXPECT_EQ(r.Centralizator->Celule[0][1], "*TOTAL GENERAL");
  // The types row and the general total's row; groups without employees add neither position nor
  // total rows.
  EXPECT_EQ(r.Centralizator->Sume.size(), 2u);
}

// Unlike the stops above, which come back in Mesaj, a bad month leaves the build as an exception,
// so a caller has to be ready for both.
TEST_F(Centralizator, MonthOutsideTheYearIsRefused) {
  stat->DateLunaCurenta().FLuna = 13;
  try {
    ConstruiesteCentralizatorExtins();
    ADD_FAILURE();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Anula are numai 12 luni!"));
  }
}

TEST_F(Centralizator, CompactSummaryMatchesTheReviewedTable) {
  const TCentralizatorRestrans r = ConstruiesteCentralizatorRestrans();
  ASSERT_FALSE(r.Esuat);
  ComparaCuReferinta(Text(r.Celule), "centralizator_restrans.txt");
}

TEST_F(Centralizator, CompactSummaryColumnsAreTheGroupsInUse) {
  const TCentralizatorRestrans r = ConstruiesteCentralizatorRestrans();
  ASSERT_FALSE(r.Esuat);
  const int N = stat->LiniaDeCalcul.Count();
  // The compact table is turned round against the extended one: calculation columns run down,
  // staff groups run across, and row 0 holds the headings.
  ASSERT_EQ(r.Celule.size(), static_cast<size_t>(N + 1));
  std::vector<AnsiString> antet = {""};
  // A group number missing from this list, such as 2, must get no column at all, not an empty one.
  for (int g : {1, 3, 4, 5, 7, 9}) antet.push_back(calculation::NumeGrupa(g));
  antet.push_back("TOTAL");
  EXPECT_EQ(r.Celule[0], antet);
  // Whole numbers whatever the data type; "TOTAL" is the row's sum.
  for (int j = 1; j <= N; ++j) {
    const auto& rind = r.Celule[j];
    EXPECT_EQ(rind[0], stat->Coloana(j - 1).NumeColoana);
    int64_t s = 0;
    // Starts after the caption and stops before the last cell, so "TOTAL" is not added to itself.
    for (size_t c = 1; c + 1 < rind.size(); ++c) s += calculation::TextInIntreg(rind[c]);
    EXPECT_EQ(calculation::ValoareInText(0, s), rind.back()) << j;
  }
  // The same column in both formats: 12,50 hours in hundredths show 1.250 here.
  const TRezultatCentralizator e = ConstruiesteCentralizatorExtins();
  ASSERT_TRUE(e.Centralizator);
  for (int j = 0; j < N; ++j) {
    // Type 2 marks the columns that the two summaries write differently. A compact "1.250" reads
    // back as 1250, which the extended summary must show as "*12,50".
    if (e.Centralizator->Sume[0][j] != 2) continue;
    const int64_t x = calculation::TextInIntreg(r.Celule[j + 1].back());
    EXPECT_EQ(e.Centralizator->Celule.back()[j + 2], "*" + calculation::ValoareInText(2, x));
  }
}

// Here the result carries just a failure flag, and the message is looked for in the recorded list.
// The same amount for Popescu that gives an "Abort" text in the extended summary gives a different
// message here.
TEST_F(Centralizator, CompactSummaryFails) {
  struct Caz {
    const char* nume;
    std::function<void(calculation::TImageColection&)> pregatire;
    const char* mesaj;
  } cazuri[] = {
      {"a position outside the group list",
       [](calculation::TImageColection& s) { s.ListaFunctii()->GetFunctie(6)->Grupa = 19; },
       "La angajatul Dumitru functia a fost interpretata gresit"},
      {"a cancelled split",
       [](calculation::TImageColection& s) { s.DateLunaCurenta().ListaSpeciala(5).SetValoare("Popescu", 10); },
       "La angajatul Popescu am gasit suma de 10 LEI introdusa pe rubrica CUMUL DE FUNCTII"},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    stat = &test::IncarcaScoala();
    c.pregatire(*stat);
    // Emptied after the loading and the change, so the last entry checked below belongs to this
    // build.
    q.lista.clear();
    const TCentralizatorRestrans r = ConstruiesteCentralizatorRestrans();
    EXPECT_TRUE(r.Esuat);
    ASSERT_FALSE(q.lista.empty());
    EXPECT_EQ(q.lista.back().Lines.value(0), QString::fromUtf8(c.mesaj));
  }
}

// Compact pages with texts 10 device units a letter.
TEST(CentralizatorRestrans, PagesContinueWithTheColumnThatDidNotFit) {
  const std::vector<std::vector<AnsiString>> celule = {
      {"", "Grupa A", "Grupa B", "TOTAL"},
      {"Venit", "1.000", "20", "1.020"},
      {"Avans", "300", "0", "300"},
  };
  auto latime = [](const AnsiString& t) { return static_cast<int32_t>(t.size()) * 10; };
  // Column 0 is 50 wide, so the next starts at 55. "Grupa A" ends at 125 and "Grupa B" runs from
  // 130 to 200, which still fits a width of 200 exactly. "TOTAL" would end at 255, so it moves to
  // page 2 and starts at 55 again. At 130 there is room for one group column a page.
  struct Caz {
    int32_t horzRes;
    std::vector<std::vector<int32_t>> xColoane;  // X of the grid columns placed on each page
  } cazuri[] = {
      // Column 0 is 50 wide; each column 5 after the widest text before it.
      {1000, {{0, 55, 130, 205}}},
      {200, {{0, 55, 130}, {0, 55}}},
      {130, {{0, 55}, {0, 55}, {0, 55}}},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.horzRes);
    const auto pagini = PaginiCentralizatorRestrans(celule, "Scoala", "Strada", 10, 2008, c.horzRes, 5, latime);
    ASSERT_EQ(pagini.size(), c.xColoane.size());
    // Next column still to be placed; it lives outside the page loop because a page resumes where
    // the one before stopped.
    int32_t coloana = 1;
    for (size_t p = 0; p < pagini.size(); ++p) {
      const auto& e = pagini[p];
      const AnsiString pagina = "Pagina " + std::to_string(p + 1);
      ASSERT_GE(e.size(), 4u);
      EXPECT_EQ(e[0].Text, "Scoala");
      EXPECT_EQ(e[1].Y, 6);
      EXPECT_EQ(e[2].Text, pagina);
      // The page number is flush right: "Pagina 1" is 80 wide and starts at 920 on a page of 1000.
      EXPECT_EQ(e[2].X, c.horzRes - latime(pagina));
      EXPECT_EQ(e[3].Text, "Centralizator salarii pe luna Octombrie anul 2008");
      // The title is centred: 49 letters are 490 wide, so it starts at 255 on a page of 1000.
      EXPECT_EQ(e[3].X, (c.horzRes - latime(e[3].Text)) / 2);
      EXPECT_EQ(e[3].Y, 12);
      // Column 0 on every page, then the columns that fit, three rows each.
      ASSERT_EQ(e.size(), 4 + 3 * c.xColoane[p].size());
      for (size_t k = 0; k < c.xColoane[p].size(); ++k) {
        // Column 0 is repeated on each page and does not move the counter.
        const int32_t col = k == 0 ? 0 : coloana++;
        for (int r = 0; r < 3; ++r) {
          // After the four heading labels the cells come column by column, not row by row: row 1
          // of the third column is e[4 + 6 + 1], that is e[11].
          const TEticheta& t = e[4 + 3 * k + r];
          EXPECT_EQ(t.Text, celule[r][col]);
          EXPECT_EQ(t.X, c.xColoane[p][k]);
          EXPECT_EQ(t.Y, 24 + 5 * r);
        }
      }
    }
    // Ending at 4 means columns 1 to 3 were each printed once, none lost or repeated at a page
    // break.
    EXPECT_EQ(coloana, 4);
  }
}

// More rows than a page holds go on over the next page, under the headings
// again; a column keeps its place on both.
TEST(CentralizatorRestrans, RowsBeyondAPageContinueUnderTheHeadings) {
  std::vector<std::vector<AnsiString>> celule = {{"", "Grupa A", "TOTAL"}};
  for (int r = 1; r <= 74; ++r)
    celule.push_back({"Coloana " + std::to_string(r), std::to_string(r), std::to_string(r)});
  auto latime = [](const AnsiString& t) { return static_cast<int32_t>(t.size()) * 10; };
  // At a width of 1000 all three columns fit side by side, so the page break here comes from the
  // number of rows alone.
  const auto pagini = PaginiCentralizatorRestrans(celule, "Scoala", "Strada", 10, 2008, 1000, 5, latime);
  ASSERT_EQ(pagini.size(), 2u);
  // A page holds 60 rows with the headings, which leaves 59 for data; of the 74 rows, 15 remain
  // for page 2.
  const std::vector<int> randuri = {59, 15};  // under the headings row
  for (size_t p = 0; p < 2; ++p) {
    const auto& e = pagini[p];
    EXPECT_EQ(e[2].Text, "Pagina " + std::to_string(p + 1));
    const size_t pe = size_t(randuri[p]) + 1;
    ASSERT_EQ(e.size(), 4 + 3 * pe);
    for (size_t k = 0; k < 3; ++k)
      for (size_t i = 0; i < pe; ++i) {
        const TEticheta& t = e[4 + k * pe + i];
        // Index 0 is the headings row on both pages. The first page ends with row 59, and i = 1 on
        // the second gives 1 + 59 + 0 = 60, the row that follows.
        const size_t rind = i == 0 ? 0 : 1 + p * 59 + (i - 1);
        EXPECT_EQ(t.Text, celule[rind][k]) << p << " " << k << " " << i;
        EXPECT_EQ(t.Y, 24 + 5 * int32_t(i));
        // The stride is 60, not pe, because the place compared with is on the first page, where a
        // column has 60 labels.
        EXPECT_EQ(t.X, pagini[0][4 + k * 60].X);
      }
  }
}

TEST(CentralizatorRestrans, AColumnThatCannotFitBesideColumnZeroIsRefused) {
  const std::vector<std::vector<AnsiString>> celule = {{"", "Grupa foarte lunga", "TOTAL"}, {"Venit", "1", "1"}};
  auto latime = [](const AnsiString& t) { return static_cast<int32_t>(t.size()) * 10; };
  // At 120 column 0 fits, but the group column would run from 55 to 235; at 40 even column 0, 50
  // wide, is too wide. A new page cannot help, since column 0 is printed there again, so the
  // layout must throw instead of paging on without placing the column.
  for (int32_t horzRes : {120, 40}) {
    try {
      PaginiCentralizatorRestrans(celule, "S", "A", 1, 2008, horzRes, 5, latime);
      ADD_FAILURE() << horzRes;
    } catch (const platform::Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("NU pot incadra documentul in pagina")));
    }
  }
}

}  // namespace
}  // namespace printing
