// Printed headers by the rule table, "coloane.in", the titles; the control
// keys over small grids; the checks of a column file.
#include <gtest/gtest.h>

#include <QFile>

#include "month/AntetStat.h"
#include "month/CheiDeControl.h"
#include "month/ColoaneFisier.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "printing/SuperStringGrid.h"
#include "tests/support/TestSupport.h"

namespace month {
namespace {

// The source literals are UTF-8 while the headings are held as ANSI text, so an expected caption
// with Romanian letters goes through this conversion before it is compared. Plain ASCII captions
// are compared directly.
AnsiString A(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

// The definition of statement column i (after the three fixed columns).
const printing::TDefinitieColoana& Def(const TAntetStat& a, size_t i) { return a.Definitii.at(3 + i); }

TEST(Antet, FixedAndOptionalColumnsFrameTheStatementColumns) {
  // Two of the six flags are on, which gives the two optional columns checked at indexes 3 and 4.
  // They push the statement column to index 5, so `Def`, which skips just the three fixed columns,
  // fits only the headings built with no flag on.
  const TAntetStat a = ConstruiesteAntetul({{"Salar", 10, 1400}}, {true, false, false, false, false, true}, false, {});
  // Three fixed columns, two optional ones, one statement column and two closing ones make 8. The
  // assertion stops the test before the indexes up to 7 are read from a shorter list.
  ASSERT_EQ(a.Definitii.size(), 3u + 2 + 1 + 2);
  EXPECT_EQ(a.Definitii[0].Text, A("Număr curent||"));
  EXPECT_EQ(a.Definitii[0].Valoare, 1);
  EXPECT_EQ(a.Definitii[1].Text, A("*NUMELE ŞI PRENUMELE||"));
  EXPECT_EQ(a.Definitii[3].Text, "Cod numeric personal||");
  EXPECT_EQ(a.Definitii[4].Text, A("Norma didactică||"));
  EXPECT_EQ(a.Definitii[5].Text, "Salar||");
  EXPECT_EQ(a.Definitii[6].Text, A("*SEMNĂTURĂ||"));
  EXPECT_EQ(a.Definitii[7].Valoare, 10);
}

TEST(Antet, CaptionsByGroupAndIdentity) {
  struct Caz {
    // The group can outrank the identity: 1400 in group 1353 is captioned "Alte şcoli", while a
    // single 1400 in group 10 has an empty upper caption.
    int32_t grupa, id;
    const char* text;  // name|upper|middle
    // The expected `Valoare`. The 11 of identity 5050 is the sum of the 1 and the 10 that open and
    // close a box in the tax sheet test, here on a single column.
    int32_t flag;
  };
  const Caz cazuri[] = {
      {1353, 1400, "C|Alte şcoli|", 0},
      {1224, 1, "C|Alte sume cuvenite|Ore suplimentare", 0},
      {10, 5050, "C||", 11},
      {10, 6950, "C|Spor vechime|", 0},
      {10, 9225, "Nr ore|Alte sume cuvenite|Sambata si duminica", 0},
      {10, 9229, "Suma|Alte sume cuvenite|Sambata si duminica", 0},
      {10, 9260, "C||", 0},
      {10, 9300, "C|Alte sume cuvenite|Plata cu ora", 0},
      {10, 9750, "C|Alte sume cuvenite|Spor de noapte", 0},
      {10, 8000, "C|Alte sume cuvenite|", 0},
      {10, 9850, "C|Alte sume cuvenite|", 0},
      // The later rule replaces "Concedii medicale".
      {10, 15000, "C|Alte sume cuvenite|", 0},
      {10, 15050, "C|Alte sume cuvenite|Concedii medicale", 0},
      {10, 15100, "C|Alte sume cuvenite|", 0},
      {10, 45000, "C|Alte şcoli|", 0},
      {10, 62342, "C|COMPENSARE|", 0},
      {1332, 1, "C|VENIT BRUT|", 0},
      {1334, 1, "C|VENIT BRUT|Din care", 0},
      {10, 15200, "C|Alte sume cuvenite|", 0},
  };
  for (const auto& c : cazuri) {
    // Each case gets a heading of its own with one column, because some captions and flags depend
    // on the neighbouring columns.
    const TAntetStat a = ConstruiesteAntetul({{"C", c.grupa, c.id}}, {}, false, {});
    EXPECT_EQ(Def(a, 0).Text, A(c.text)) << c.grupa << " " << c.id;
    EXPECT_EQ(Def(a, 0).Valoare, c.flag) << c.grupa << " " << c.id;
  }
  // With BASS the benefits carry their caption.
  EXPECT_EQ(Def(ConstruiesteAntetul({{"C", 10, 15150}}, {}, true, {}), 0).Text,
            A("C|Alte sume cuvenite|PRESTAŢII BASS"));
}

TEST(Antet, MonthlyPayCaptionByTheNumberOfItsColumns) {
  struct Caz {
    int n;
    const char* sus;
  };
  // One column gets no upper caption, two or three get the short form and four the long one. The
  // two spaces in the long form are part of the expected text.
  for (const Caz& c : {Caz{1, ""}, Caz{2, "RET.LUNARĂ"}, Caz{3, "RET.LUNARĂ"}, Caz{4, "RETRIBUŢIA  LUNARĂ"}}) {
    std::vector<TColoanaStat> coloane;
    // The identities run upwards from 1400, so four columns are 1400 to 1403, all counted as
    // monthly pay.
    for (int i = 0; i < c.n; ++i) coloane.push_back({"S", 10, 1400 + i});
    const TAntetStat a = ConstruiesteAntetul(coloane, {}, false, {});
    // The caption depends on the size of the whole run and is repeated on every column of it, not
    // just on the first.
    for (int i = 0; i < c.n; ++i) EXPECT_EQ(Def(a, i).Text, "S|" + A(c.sus) + "|") << c.n;
  }
}

TEST(Antet, TaxSheetColumnsOpenAndCloseTheirBox) {
  // The closing value looks ahead: C closes because 120000 follows it, not because of its own
  // 100000. E has nothing after it and closes too, though its 35789 is lower than the others.
  const TAntetStat a = ConstruiesteAntetul(
      {{"A", 10, 90000}, {"B", 10, 95000}, {"C", 10, 100000}, {"D", 10, 120000}, {"E", 10, 35789}}, {}, false, {});
  EXPECT_EQ(Def(a, 0).Valoare, 1);   // the first
  EXPECT_EQ(Def(a, 1).Valoare, 0);   // next one at 100000, not above 110000
  EXPECT_EQ(Def(a, 2).Valoare, 10);  // next one above 110000
  EXPECT_EQ(Def(a, 4).Valoare, 10);  // the last statement column closes its box
  EXPECT_EQ(Def(a, 0).Text, A("A|*PENTRU FIŞA FISCALĂ|"));
}

TEST(Antet, ColoaneInReplacesTheCaptionsOfMatchingColumnsOnly) {
  const std::vector<TColoanaStat> coloane = {{"Spor", 10, 6950}, {"Spor", 10, 6951}};
  // One record and seven lines that are not read.
  std::vector<AnsiString> in = {"6951", "Spor", "Spor vechime", "", "x", "y", "NOU SUS", "NOU MIJLOC"};
  // A record takes eight lines: identity, name, the old upper and middle captions, two more lines,
  // then the new upper and middle captions. Seven lines are one short, so column 6950 keeps its
  // caption although its identity is there.
  for (int i = 0; i < 7; ++i) in.push_back("6950");
  const TAntetStat a = ConstruiesteAntetul(coloane, {}, false, in);
  EXPECT_EQ(Def(a, 0).Text, "Spor|Spor vechime|");
  EXPECT_EQ(Def(a, 1).Text, "Spor|NOU SUS|NOU MIJLOC");
  // "coloane.out" holds the captions before the replacement.
  const std::vector<AnsiString> out = {"6950", "Spor", "Spor vechime", "", "6951", "Spor", "Spor vechime", ""};
  // The output has four lines for a column: identity, name, upper and middle caption, in the same
  // order as the start of an input record.
  EXPECT_EQ(a.ColoaneOut, out);
}

TEST(Antet, TitlesAndTheTwelveMonths) {
  const auto t = TitlurileStatului(2008, 10, "Scoala", "Str. 1", "Ion", "Ana", A("director"));
  // The role comes back in capitals with a comma and a space after it, ready to stand before a
  // name.
  EXPECT_EQ(t, (std::vector<AnsiString>{"2008", "Octombrie", "Scoala", "Str. 1", "Ion", "Ana", "DIRECTOR, "}));
  // The values just outside the valid range of 1 to 12.
  for (int luna : {0, 13}) {
    try {
      TitlurileStatului(2008, luna, "", "", "", "", "");
      FAIL() << luna;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Anula are numai 12 luni!"));
    }
  }
}

// ---------------------------------------------------------------- keys

struct Mesaje {
  // Puts a recording handler in place of the current one for as long as the object lives. Every
  // question is answered with 1 and kept as one entry, its lines joined by line breaks. The
  // handler holds `this`, so the object must stay where it was built.
  Mesaje() {
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      lista << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  // The handler outlives the test unless it is put back, and would then write to a destroyed list.
  ~Mesaje() { platform::SetQuestionHandler(vechi); }
  QStringList lista;
  platform::QuestionHandler vechi;
};

// A grid of statement columns (identities) with rows of named texts and a TOTAL row.
void Grila(printing::TModelGrila& g, const std::vector<std::pair<QString, std::vector<QString>>>& randuri,
           int coloane) {
  // Statement column c stands in grid column c + 2, after two leading columns, the second of which
  // holds the name. Row 0 is left for the heading, so 12 columns and 3 rows make a grid of 14 by
  // 4.
  g.SetColCount(coloane + 2);
  g.SetRowCount(static_cast<int>(randuri.size()) + 1);
  for (size_t r = 0; r < randuri.size(); ++r) {
    g.SetCells(1, static_cast<int>(r) + 1, randuri[r].first);
    // A row may give fewer texts than there are columns; the rest of its cells are not written.
    for (size_t c = 0; c < randuri[r].second.size(); ++c)
      g.SetCells(static_cast<int>(c) + 2, static_cast<int>(r) + 1, randuri[r].second[c]);
  }
}

TEST(CheiDeControl, ReportOfTheThreeKeysAsTheReviewedFile) {
  testsupport::TempRoot root;
  Mesaje m;
  // Columns: 1400 1402 1404 | 2000 2000 3000 5000 | 63000 70000 75253 80000 85000
  const std::vector<TColoanaStat> coloane = {{"Salar", 1, 1400},   {"Comp", 1, 1402},   {"Indexat", 1, 1404},
                                             {"Spor A", 1, 2000},  {"Spor B", 1, 2000}, {"Spor C", 1, 3000},
                                             {"Total", 1, 5000},   {"Brut", 1, 63000},  {"Somaj", 1, 70000},
                                             {"Pensie", 1, 75253}, {"San", 1, 80000},   {"Net", 1, 85000}};
  printing::TModelGrila g;
  // Some figures are off by 1 on purpose. For Popescu 1.500.000 + 200.000 = 1.700.000 and 1000 - 5
  // - 95 - 55 = 845 hold; Ionescu has 1.700.001 and 846 instead. The total of base salaries fits
  // the second 2000 column: 1.700.000 + 10 + 20 = 1.700.030, where the first would give 1.700.025.
  Grila(
      g,
      {{"Popescu", {"1.500.000", "200.000", "1.700.000", "5", "10", "20", "1.700.030", "1000", "5", "95", "55", "845"}},
       {"Ionescu", {"1.500.000", "200.000", "1.700.001", "5", "10", "20", "1.700.031", "1000", "5", "95", "55", "846"}},
       {"TOTAL",
        {"3.000.000", "400.000", "3.400.001", "10", "20", "40", "3.400.060", "2000", "10", "190", "110", "1690"}}},
      static_cast<int>(coloane.size()));
  VerificaCheiDeControl(g, coloane, 950);
  // All the columns the keys look for are present, so nothing is announced.
  EXPECT_TRUE(m.lista.isEmpty());
  QFile f(testsupport::SourceDir() + QStringLiteral("/tests/fixtures/month/chei_de_control.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Both sides are raw bytes, so the encoding and the line ends must match as well as the words.
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\chei de control.txt")), f.readAll());
}

TEST(CheiDeControl, TheBaseSalaryComponentsTakeTheLaterColumnOfAnIdentity) {
  Mesaje m;
  printing::TModelGrila g;
  const std::vector<TColoanaStat> c = {{"S1", 1, 1400}, {"S2", 1, 1400}, {"A", 1, 2000},
                                       {"B", 1, 2000},  {"C", 1, 3000},  {"T", 1, 5000}};
  // The grid has no data rows: the components are found from the column list alone.
  Grila(g, {}, 6);
  TCheieTotalSalariiDeBaza k(g, c);
  ASSERT_EQ(k.Componente().size(), 3u);
  // The two 1400 columns are at list positions 0 and 1, so at grid columns 2 and 3, and the later
  // one is kept. B, at position 3, is likewise grid column 5.
  EXPECT_EQ(k.Componente()[0].first, 3);  // the last 1400
  EXPECT_EQ(k.Componente()[1].second, "B");
  EXPECT_EQ(k.Componente()[1].first, 5);
  // The indexed-salary key takes the first 1400 column.
  Grila(g, {{"X", {"10", "99", "1", "1", "1", "1"}}}, 6);
  TCheieSalarIndexat s(g, {{"S1", 1, 1400}, {"S2", 1, 1400}, {"C", 1, 1402}, {"I", 1, 1404}});
  // The new list has four columns, so the grid shrinks to 4 + 2. The 10 and the 99 in columns 2
  // and 3 stay.
  g.SetColCount(6);
  g.SetCells(4, 1, QStringLiteral("5"));
  g.SetCells(5, 1, QStringLiteral("15"));
  // 10 + 5 = 15 passes with the first 1400 column; the second would give 99 + 5 = 104. Both cells
  // were written after the key was built, so the check has to read the grid when it is called.
  EXPECT_TRUE(s.Verifica());
}

TEST(CheiDeControl, MissingColumnsAreAnnouncedAndTheKeyPasses) {
  Mesaje m;
  printing::TModelGrila g;
  Grila(g, {{"X", {"1"}}}, 1);
  const std::vector<TColoanaStat> c = {{"S", 1, 1400}};
  const std::vector<AnsiString> r = RaportCheiDeControl(g, c, 1050);
  // The comparison also fixes the order of the messages. The absent bonus columns 2000 and 3000
  // are not announced: the base salary key reports only its total as missing.
  EXPECT_EQ(m.lista, (QStringList{"Nu gasesc SALAR PENTRU TIMP LUCRAT INDEXAT", "Nu gasesc COMPENSARE",
                                  "Nu gasesc rubrica TOTAL SALARII DE BAZA!!", "Nu gasesc VENIT BRUT CUMULAT",
                                  "Nu gasesc SALAR SOMAJ", "Nu gasesc PENSIE/10,50", "Nu gasesc SANATATE",
                                  "Nu gasesc VENIT NET"}));
  // Two lines for each of the three keys; the second one, at the odd indexes, carries the result.
  ASSERT_EQ(r.size(), 6u);
  for (size_t i : {1u, 3u, 5u})
    EXPECT_EQ(r[i], "   Nu pot verifica cheia deoarece NU gasesc toate rubricile necesare!");
}

TEST(CheiDeControl, ACellThatDoesNotConvertLeavesNoReport) {
  testsupport::TempRoot root;
  Mesaje m;
  printing::TModelGrila g;
  Grila(g, {{"X", {"12,50", "0", "12"}}}, 3);
  try {
    VerificaCheiDeControl(g, {{"S", 1, 1400}, {"C", 1, 1402}, {"I", 1, 1404}}, 950);
    // Does not leave the test, so the check for the file below still runs.
    ADD_FAILURE() << "the cell converted";
  } catch (const platform::EConvertError& e) {
    // Said in Romanian, naming the cell's text.
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cheia de control nu poate citi coloana „")))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("„12,50” nu este un număr întreg"))) << e.Message().toStdString();
  }
  // The cells are converted before the file is written, so a failure leaves no partial report
  // behind.
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\chei de control.txt")));
}

// ---------------------------------------------------------------- column files

TEST(FisierColoana, ChecksEveryLineBeforeAnythingIsStored) {
  struct Caz {
    std::vector<AnsiString> linii;
    // "format" stands for the general exception with its fixed message, "conversion" for
    // `EConvertError`, which also names the row and the value.
    const char* eroare;  // nullptr: accepted
  };
  const Caz cazuri[] = {
      {{"1\tPopescu\t1.500", "", "3\tIonescu\t20"}, nullptr},
      {{"1\tPopescu\t-1.234"}, "format"},
      {{"", "", "4\tPopescu\t1.500"}, "format"},  // at position 3
      {{"1\t\t15"}, "format"},
      {{"1\tPopescu\t"}, "format"},
      {{"1\tPopescu\t15\t"}, "format"},
      {{"1\tPopescu"}, "format"},
      {{"1\tPopescu\t1,5"}, "format"},
      {{"1\tPopescu\t..."}, "conversion"},
      {{"1\tPopescu\t2.147.483.648"}, "conversion"},
  };
  for (const auto& c : cazuri) {
    if (!c.eroare) {
      const auto r = CitesteFisierulColoanei(c.linii, QStringLiteral("C:\\f.txt"));
      // The blank line between the two employees gives no record.
      ASSERT_EQ(r.size(), 2u);
      EXPECT_EQ(r[0].Valoare, 1500);
      EXPECT_EQ(r[1].Nume, "Ionescu");
      continue;
    }
    // The conversion handler stands before the general one, so that a value that cannot be
    // converted is not taken for a format error.
    try {
      CitesteFisierulColoanei(c.linii, QStringLiteral("C:\\f.txt"));
      ADD_FAILURE() << c.linii[0];
    } catch (const platform::EConvertError& e) {
      EXPECT_STREQ(c.eroare, "conversion") << c.linii.back();
      // Said in Romanian, naming the file, the row, the employee and the value.
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Fisierul C:\\f.txt, rândul 1 (Popescu): valoarea „")))
          << e.Message().toStdString();
    } catch (const platform::Exception& e) {
      // The last line is shown because the first one may be blank.
      EXPECT_STREQ(c.eroare, "format") << c.linii.back();
      EXPECT_EQ(e.Message(), QStringLiteral("Fisierul C:\\f.txt nu are formatul asteptat"));
    }
  }
}

}  // namespace
}  // namespace month
