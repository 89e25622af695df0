// The grid document printer: page split, REPORT rows and running sums, group
// boxes, labels and signatures, bands, and the print jobs of the chosen
// pages, read through the calls drawn.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "printing/Form7.h"
#include "printing/GridPrinter.h"
#include "tests/printing/PrintingTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace printing;
using namespace printingtest;

namespace {

// A grid of `randuri` rows: number, name and two amounts per row.
TGrilaTexte Grila(int randuri, std::map<int, AnsiString> semne = {}) {
  // The first cell carries the row's mark, if it has one, in front of its number: with {41, "!"}
  // row 41 starts with "!42". Row r earns 100 * (r + 1) and r, so the sums up to a row follow from
  // the formula for 1 + 2 + ... + n. The map comes by value because operator[] needs one it may
  // change.
  TGrilaTexte g;
  for (int r = 0; r < randuri; ++r) {
    const AnsiString nr = std::to_string(r + 1);
    g.push_back(
        {semne.count(r) ? semne[r] + nr : nr, "Angajat " + nr, std::to_string(100 * (r + 1)), std::to_string(r)});
  }
  return g;
}

// A heading splits at its bars: the column's own text, then the two levels of group boxes it
// stands under. "Salariu||" names no box, so this table has none, and a test of boxes brings its
// own definitions.
const TDefinitiiColoane kColoane = {{"*Nr", 1}, {"*Numele si prenumele", 0}, {"Salariu||", 0}, {"Spor||", 10}};

// Read by position: year, month, institution, address, the name signing on the left, the name
// signing on the right, and the title put before the left name. The title ends in a comma and a
// space because the name follows it directly, as in "DIRECTOR, Ion Popescu".
std::vector<AnsiString> Texte() {
  return {"2008", "Octombrie", "Scoala nr. 1", "Str. Lunga 3", "Ion Popescu", "Ana Pop", "DIRECTOR, "};
}

// Pages are pairs of first and last row, both included. The first page takes n + 1 rows and later
// ones n, since a later page gives up a line to its opening REPORT row. With n = 21, 45 rows give
// 0-21 (22 rows), 22-42 (21 rows) and the 2 rows left. A row marked "!" moves to a new page only
// when it would fall near a page's end: row 30, the 9th of the second page, stays.
TEST(ImparteInPagini, RowsPerPageAndMarkedRows) {
  using P = std::vector<std::pair<int, int>>;
  // The cases are data for the single loop below, and nume goes into the failure message so that a
  // failing case can be told from the others.
  struct Caz {
    const char* nume;
    int randuri, n;
    std::map<int, AnsiString> semne;
    P pagini;
  } cazuri[] = {
      {"45 rows", 45, 21, {}, P{{0, 21}, {22, 42}, {43, 44}}},
      {"10 rows", 10, 21, {}, P{{0, 9}}},
      {"22 rows fill the first page", 22, 21, {}, P{{0, 21}}},
      {"23 rows", 23, 21, {}, P{{0, 21}, {22, 22}}},
      // Row 41 would be the 20th row of the second page: it opens the third.
      {"marked row", 60, 21, {{41, "!"}}, P{{0, 21}, {22, 40}, {41, 59}}},
      {"marked row elsewhere stays", 45, 21, {{30, "!"}}, P{{0, 21}, {22, 42}, {43, 44}}},
      {"empty grid", 0, 21, {}, P{}},
      {"one row per page", 4, 1, {}, P{{0, 1}, {2, 2}, {3, 3}}},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(ImparteInPagini(Grila(c.randuri, c.semne), c.n), c.pagini) << c.nume;
}

// The first read runs on a fresh root, so a setting that is absent gets its default and is stored
// at once. A stored "0" counts as 21 rows per page, while text that is no number fails the read
// instead of falling back to a default.
TEST(TSetariGrila, StoredValuesAreWrittenBackAndModel3Takes21) {
  testsupport::TempRoot root;
  TSetariGrila s = CitesteSetarileGrilei();
  EXPECT_EQ(CitesteGeneral("NrLinii"), "21");
  EXPECT_EQ(CitesteGeneral("TitluMic"), "0");
  EXPECT_EQ(CitesteGeneral("Tiparesc"), "0");
  ScrieGeneral("NrLinii", "30");
  s = CitesteSetarileGrilei();
  EXPECT_EQ(s.RanduriPePagina(0), 30);
  // Model 3 has its own fixed row count, which wins over the stored 30 without changing it.
  EXPECT_EQ(s.RanduriPePagina(3), 21);
  EXPECT_EQ(CitesteGeneral("NrLinii"), "30");  // the stored value stays
  ScrieGeneral("NrLinii", "0");
  EXPECT_EQ(CitesteSetarileGrilei().RanduriPePagina(0), 21);
  ScrieGeneral("NrLinii", "douazeci");
  EXPECT_THROW(CitesteSetarileGrilei(), platform::EConvertError);
}

// Lays out a document on a recording context.
struct Asezare : ::testing::Test {
  // Members are destroyed in reverse order, so the context goes before the PrinterInfo that made
  // it, and both go before the test printer and the temporary root. Keep this order when adding
  // members.
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  std::unique_ptr<PrinterInfo> info;
  std::unique_ptr<TDeviceContext> dc;
  TGrilaTexte grila;
  TDefinitiiColoane coloane = kColoane;
  TSmartBloc bloc{2};
  TDocumentGrila doc;

  void SetUp() override {}
  // Builds a grid and its block of sums together, so that they agree row by row. Tests then change
  // grila, coloane or bloc in place: doc holds pointers to these members, so a change made before
  // a layout is seen by it. The column definitions are not reset here, so columns a test has added
  // stay for its next call.
  void Pregateste(int randuri, int tipDocument = 0) {
    bloc = TSmartBloc(2);
    info = std::make_unique<PrinterInfo>(tipDocument);
    dc = info->CreateCustomLengthDC(0, true);
    grila = Grila(randuri);
    // The block has one row more than the grid because its row 0 holds the kind of each column;
    // the amounts of grid row r stand in block row r + 1.
    bloc.SetRowCount(randuri + 1);
    // Kind 2 is an amount in hundredths, written with a comma and two digits; kind 0 is a plain
    // whole number. The same 25300 would read "253,00" under the first and "25300" under the
    // second.
    bloc.SetValoare(0, 0, 2);
    bloc.SetValoare(1, 0, 0);
    for (int r = 0; r < randuri; ++r) {
      bloc.SetValoare(0, r + 1, 100 * (r + 1));
      bloc.SetValoare(1, r + 1, r);
    }
    doc.Grid = &grila;
    doc.ColumnDefs = &coloane;
    doc.Texts = Texte();
    // Column 0 of the block belongs to grid column 2, column 1 to grid column 3. The number and
    // the name before them are not summed.
    doc.FirstSummedColumn = 2;
    doc.PageSums = &bloc;
  }
  // The columns come back in the order of the page's list, which the tests use as the order of the
  // grid. The pointers belong to the page, so the page has to outlive them.
  static std::vector<ColoanaTabel*> Coloane(const PrinterObjectList& p) {
    std::vector<ColoanaTabel*> v;
    for (int i = 0; i < p.Count(); ++i)
      if (auto* c = dynamic_cast<ColoanaTabel*>(p.GetObject(i))) v.push_back(c);
    return v;
  }
  template <class T>
  static std::vector<T*> Obiecte(const PrinterObjectList& p) {
    // Filters by dynamic_cast, so objects of a class derived from T are returned too. As with
    // Coloane, nothing is owned by the result.
    std::vector<T*> v;
    for (int i = 0; i < p.Count(); ++i)
      if (auto* c = dynamic_cast<T*>(p.GetObject(i))) v.push_back(c);
    return v;
  }
  static std::vector<AnsiString> Etichete(const PrinterObjectList& p) {
    // Copies the texts, so unlike the pointer lists this result may outlive its page, and a
    // temporary page can be passed in. The positions in it are those the label tests index by.
    std::vector<AnsiString> v;
    for (auto* l : Obiecte<PrinterLabel>(p)) v.push_back(l->Text);
    return v;
  }
};

// Rows 0-21 hold 100 to 2200, and 100 * (1 + ... + 22) = 25300 hundredths, hence "253,00"; the
// second column sums 0 to 21, which is 231. After row 42 the totals are 94600 and 903. These close
// the second page and open the third unchanged.
TEST_F(Asezare, ReportRowsCarryTheSumsOfEveryEarlierRow) {
  Pregateste(45);
  TAsezareGrila a(doc, TSetariGrila{});
  ASSERT_EQ(a.Pagini().size(), 3u);
  struct Asteptat {
    int celule;
    AnsiString deschidere[4], inchidere[4];
  } asteptat[] = {
      // first page: rows 0-21 and the closing REPORT row
      {23, {"1", "Angajat 1", "100", "0"}, {"", "REPORT", "253,00", "231"}},
      // second: opening REPORT, rows 22-42, closing REPORT
      {23, {"", "REPORT", "253,00", "231"}, {"", "REPORT", "946,00", "903"}},
      // last: opening REPORT and rows 43-44
      {3, {"", "REPORT", "946,00", "903"}, {"45", "Angajat 45", "4500", "44"}},
  };
  // The pages are laid out in order from 0 because the running sums grow with each one: a page's
  // opening REPORT is what the pages before it added up to.
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    auto pagina = a.AsazaPagina(p, *info, *dc);
    const auto c = Coloane(*pagina);
    ASSERT_EQ(c.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(c[size_t(k)]->CellCount, asteptat[p].celule);
      // 21 rows plus the two REPORT lines. The value is the same on the last page, although only 3
      // cells are filled there.
      EXPECT_EQ(c[size_t(k)]->RowsPerPage, 23);
      EXPECT_EQ(c[size_t(k)]->Cells.front(), asteptat[p].deschidere[k]) << k;
      EXPECT_EQ(c[size_t(k)]->Cells[size_t(c[size_t(k)]->CellCount - 1)], asteptat[p].inchidere[k]) << k;
    }
  }
  // After the last page the sum covers the whole grid, 103500, even though that page ends with no
  // REPORT row.
  EXPECT_EQ(a.Suma(0), 100 * 45 * 46 / 2);
}

// With 80 lines the pages hold rows 0-80, 81-160 and 161-199. The second has an opening REPORT, 80
// rows and a closing REPORT, so 82 cells: cell 80 is grid row 160, numbered 161, and cell 81 is
// the closing row.
TEST_F(Asezare, APageTakesAsManyRowsAsTheSettingsGiveIt) {
  Pregateste(200);
  TSetariGrila s;
  s.NrLinii = 80;
  TAsezareGrila a(doc, s);
  ASSERT_EQ(a.Pagini().size(), 3u);
  auto p1 = a.AsazaPagina(0, *info, *dc);
  auto p2 = a.AsazaPagina(1, *info, *dc);
  const auto c = Coloane(*p2);
  EXPECT_EQ(c[0]->RowsPerPage, 82);
  EXPECT_EQ(c[0]->CellCount, 82);
  EXPECT_EQ(c[0]->Cells[80], "161");
  EXPECT_EQ(c[1]->Cells[81], "REPORT");
  // Every row is drawn, the last ones included.
  auto jurnal = std::make_shared<TJurnalDesen>();
  // A recording context of the same capabilities with a journal of its own, so the journal holds
  // the calls of this one column and nothing drawn before.
  TRecordingDC rec(dc->Caps(), jurnal);
  c[0]->Draw(rec, 0);
  int texte = 0;
  for (const auto& x : *jurnal) texte += x.Fel == TApelDesenat::TextDecupat;
  EXPECT_EQ(texte, 80);  // the 80 rows; column 0 leaves its REPORT cells empty
}

// 23 rows are the fewest that need a second page, and so a REPORT row to read. All amounts but one
// are zero and the one kept lies on the first page, so the sum that closes page one and opens page
// two is exactly the amount under test. 5 needs the padding zero, and -105 keeps its sign before
// the whole part.
TEST_F(Asezare, HundredthsSumsAreWrittenWithACommaAndTwoDigits) {
  struct {
    int64_t suma;
    AnsiString text;
  } cazuri[] = {{123456, "1234,56"}, {5, "0,05"}, {-105, "-1,05"}, {0, "0,00"}};
  for (const auto& c : cazuri) {
    Pregateste(23);
    for (int r = 0; r < 23; ++r) bloc.SetValoare(0, r + 1, 0);
    bloc.SetValoare(0, 5, c.suma);
    TAsezareGrila a(doc, TSetariGrila{});
    auto p1 = a.AsazaPagina(0, *info, *dc);
    auto p2 = a.AsazaPagina(1, *info, *dc);
    EXPECT_EQ(Coloane(*p1)[2]->Cells.back(), c.text);
    EXPECT_EQ(Coloane(*p2)[2]->Cells.front(), c.text);
  }
}

TEST_F(Asezare, ASummedColumnOfAnotherKindFailsOnTheFirstPage) {
  Pregateste(30);
  // Kind 3 has no way to be written. The constructor stands outside the try block because the
  // failure is expected when the first page is laid out, not when the layout is created.
  bloc.SetValoare(0, 0, 3);
  TAsezareGrila a(doc, TSetariGrila{});
  try {
    a.AsazaPagina(0, *info, *dc);
    FAIL() << "no failure";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "nu cunosc tipul variabilei");
  }
}

TEST_F(Asezare, RunningSumsFollowTheBlocksColumnsWithoutAStatement) {
  // A block wider than the columns after FirstSummedColumn: every column of
  // the block that is a grid column is summed, whatever statement is loaded.
  Pregateste(30);
  // Its row 0 is left unset, and the sums are then written as whole numbers: 22 rows of 1 give
  // "22" on the first page.
  TSmartBloc lat(6);
  lat.SetRowCount(31);
  for (int j = 0; j < 6; ++j)
    for (int r = 1; r <= 30; ++r) lat.SetValoare(j, r, 1);
  doc.PageSums = &lat;
  doc.FirstSummedColumn = 2;
  TAsezareGrila a(doc, TSetariGrila{});
  auto p1 = a.AsazaPagina(0, *info, *dc);
  EXPECT_EQ(Coloane(*p1)[2]->Cells.back(), "22");
  EXPECT_EQ(Coloane(*p1)[3]->Cells.back(), "22");
  // The page itself is not looked at, but it has to be laid out for its 8 rows to be added to the
  // 22 of the first. Block columns 2 to 5 have no grid column to match, so their sums stay at 0.
  a.AsazaPagina(1, *info, *dc);
  for (int j = 0; j < 6; ++j) EXPECT_EQ(a.Suma(j), j < 2 ? 30 : 0) << j;
}

TEST_F(Asezare, EmptyCellsOfBoldRowsThickenTheirLines) {
  Pregateste(30);
  grila[2][3] = "";
  grila[25][3] = "";
  // A star in front of the first cell makes the whole row bold. Row 25 stays plain, so the two
  // rows show the difference on a later page.
  grila[26][0] = "*27";
  grila[26][3] = "";
  TAsezareGrila a(doc, TSetariGrila{});
  auto p1 = a.AsazaPagina(0, *info, *dc);
  auto p2 = a.AsazaPagina(1, *info, *dc);
  EXPECT_EQ(Coloane(*p1)[3]->Cells[2], "*");            // first page: every empty cell
  // The second page starts at row 22 and its cell 0 is the opening REPORT, so grid row r stands in
  // cell r - 22 + 1: row 25 in cell 4, row 26 in cell 5.
  EXPECT_EQ(Coloane(*p2)[3]->Cells[25 - 22 + 1], "");   // later: as it stands
  EXPECT_EQ(Coloane(*p2)[3]->Cells[26 - 22 + 1], "*");  // a bold row
}

// Neighbouring columns that name the same box share one. Each level of boxes takes a strip 10 high
// starting at 40, and pushes the columns under it down by as much: to 50 under one level, to 60
// under two.
TEST_F(Asezare, GroupBoxesSpanTheirColumnsAndTheLastOneIsClosed) {
  Pregateste(5);
  // A fifth cell in each row, to match the five columns defined next.
  for (auto& r : grila) r.push_back("9");
  coloane = {{"A||", 0}, {"*Nume", 0}, {"B|Sporuri|", 0}, {"C|Sporuri|", 0}, {"D||", 0}};
  // Without a block of sums the page is laid out with no running totals, which these checks do not
  // need.
  doc.PageSums = nullptr;
  {
    TAsezareGrila a(doc, TSetariGrila{});
    auto p = a.AsazaPagina(0, *info, *dc);
    const auto cutii = Obiecte<CasetaSimpla>(*p);
    const auto c = Coloane(*p);
    ASSERT_EQ(cutii.size(), 1u);
    EXPECT_EQ(cutii[0]->Text, "Sporuri");
    EXPECT_EQ(cutii[0]->Left, c[2]->Left);
    EXPECT_EQ(cutii[0]->Right, c[3]->Right);  // one of the two edges moved to the other
    EXPECT_EQ(c[4]->Left, c[3]->Right);
    EXPECT_EQ(cutii[0]->Top, info->ScaleY(40));
    EXPECT_EQ(cutii[0]->Bottom, info->ScaleY(50));
    // Columns under a box start below it.
    EXPECT_EQ(c[2]->Top, info->ScaleY(50));
    // A column under a box gets 126 where one standing alone gets 127, so exactly one border bit,
    // the lowest, is left out.
    EXPECT_EQ(c[2]->Borders, 126);
    EXPECT_EQ(c[0]->Top, info->ScaleY(40));
    EXPECT_EQ(c[0]->Borders, 127);
    EXPECT_EQ(c[4]->Top, info->ScaleY(40));
  }
  // Two levels, the first thick, both still open after the last column:
  // they are closed and drawn all the same.
  coloane = {{"*Nume", 0}, {"B|*Retineri|Banca", 0}, {"C|*Retineri|Banca", 0}};
  TAsezareGrila a(doc, TSetariGrila{});
  auto p = a.AsazaPagina(0, *info, *dc);
  const auto cutii = Obiecte<CasetaSimpla>(*p);
  const auto c = Coloane(*p);
  ASSERT_EQ(cutii.size(), 2u);
  // The box of the first level comes before the box of the second in the page's list. The star is
  // taken off the caption and sets the thick edges; it applies to its own level only, so "Banca"
  // keeps thin ones.
  EXPECT_EQ(cutii[0]->Text, "Retineri");
  EXPECT_TRUE(cutii[0]->ThickLeft && cutii[0]->ThickRight && cutii[0]->ThickTop);
  EXPECT_EQ(cutii[1]->Text, "Banca");
  EXPECT_FALSE(cutii[1]->ThickLeft || cutii[1]->ThickTop);
  EXPECT_EQ(cutii[1]->Top, info->ScaleY(50));
  EXPECT_EQ(c[1]->Top, info->ScaleY(60));
  for (auto* k : cutii) {
    EXPECT_EQ(k->Left, c[1]->Left);
    EXPECT_EQ(std::max(k->Right, c[2]->Right), k->Right);
    EXPECT_EQ(k->Right, c[2]->Right);
  }
  // And they are drawn.
  auto jurnal = std::make_shared<TJurnalDesen>();
  // Having the right edges is not enough: the boxes must also be in the list that gets drawn. The
  // count of 2 means that each caption is drawn once.
  TRecordingDC rec(dc->Caps(), jurnal);
  p->DrawAll(rec, 0);
  int retineri = 0;
  for (const auto& x : *jurnal) retineri += x.Text == "Retineri" || x.Text == "Banca";
  EXPECT_EQ(retineri, 2);
}

// The labels stand in a fixed order that the indexes below rely on: title, subtitle, institution,
// address, page number, footer, and on the last page six more, two for each signature block. The
// first page having exactly 6 shows that the signatures are left out there.
TEST_F(Asezare, LabelsTitlesAndSignaturesOnTheLastPageOnly) {
  Pregateste(30);
  // A table wide enough for its title and its three signature blocks, as a
  // statement is: everything where it is designed to stand.
  for (int k = 1; k <= 40; ++k) coloane.push_back({"Coloana " + std::to_string(k) + "||", 0});
  TAsezareGrila a(doc, TSetariGrila{});
  auto p1 = a.AsazaPagina(0, *info, *dc);
  auto p2 = a.AsazaPagina(1, *info, *dc);
  const std::vector<AnsiString> comune = {"STAT  DE  SALARII", "pe luna Octombrie anul 2008", "Scoala nr. 1",
                                          "Str. Lunga 3"};
  auto e1 = Etichete(*p1), e2 = Etichete(*p2);
  EXPECT_EQ(std::vector<AnsiString>(e1.begin(), e1.begin() + 4), comune);
  EXPECT_EQ(e1[4], "Pagina nr. 1");
  EXPECT_EQ(e1[5], TextSubsol());
  EXPECT_EQ(e1.size(), 6u);
  EXPECT_EQ(e2[4], "Pagina nr. 2");
  const std::vector<AnsiString> semnaturi = {"DIRECTOR, Ion Popescu",
                                             AnsiString(26, '.'),
                                             platform::Utf8ToAnsi("ÎNTOCMIT, Ana Pop"),
                                             AnsiString(26, '.'),
                                             platform::Utf8ToAnsi("CONTABIL ŞEF,"),
                                             AnsiString(26, '.')};
  EXPECT_EQ(std::vector<AnsiString>(e2.begin() + 6, e2.end()), semnaturi);
  // Positions: centred title, right-aligned page number and footer, the
  // right signature ending ScaleX(65) before the table's end.
  const auto l2 = Obiecte<PrinterLabel>(*p2);
  const auto c = Coloane(*p2);
  const int m = c.back()->Right;
  // Checks the premise of the positions below: the centred title must start to the right of the
  // institution's name. In a narrower table the two would meet and the title could not be expected
  // at the exact centre.
  ASSERT_GT((m - l2[0]->TextWidth) / 2, l2[2]->X + l2[2]->TextWidth);
  EXPECT_EQ(l2[0]->X, (m - l2[0]->TextWidth) / 2);
  EXPECT_EQ(l2[0]->Font, info->FontTitle);
  EXPECT_EQ(l2[1]->Y, info->ScaleY(20));
  EXPECT_EQ(l2[4]->X + l2[4]->TextWidth, m);
  EXPECT_EQ(l2[4]->Y, info->ScaleY(16));
  EXPECT_EQ(l2[5]->Font, info->FontFooter);
  // The address is centred under the institution's name, then moved right by half of ScaleX(15). A
  // longer address would therefore start further left.
  EXPECT_EQ(l2[3]->X, (l2[2]->TextWidth - l2[3]->TextWidth) / 2 + info->ScaleX(15) / 2);
  EXPECT_EQ(l2[6]->X, info->ScaleX(65));
  // The dotted line of the left block starts where the name above it ends, not under its
  // beginning.
  EXPECT_EQ(l2[7]->X, info->ScaleX(65) + l2[6]->TextWidth);
  EXPECT_EQ(l2[7]->Y, info->ScaleY(317));
  EXPECT_EQ(l2[8]->X + l2[8]->TextWidth, m - info->ScaleX(65));
  EXPECT_EQ(l2[10]->X, (m - info->ScaleX(15) - l2[10]->TextWidth) / 2);
  // Given signature texts replace the blocks.
  doc.LeftSign1 = "PRIMAR,";
  doc.RightSign1 = "Intocmit";
  doc.RightSign2 = "Maria";
  TAsezareGrila b(doc, TSetariGrila{});
  // Laid out only because the second page comes after it; the signatures are read from the second.
  b.AsazaPagina(0, *info, *dc);
  auto e = Etichete(*b.AsazaPagina(1, *info, *dc));
  EXPECT_EQ(std::vector<AnsiString>(e.begin() + 6, e.end()),
            (std::vector<AnsiString>{"PRIMAR,", "", "Intocmit", "Maria", platform::Utf8ToAnsi("CONTABIL ŞEF,"),
                                     AnsiString(26, '.')}));
}

TEST_F(Asezare, NoLabelStandsOverAnotherWhateverTheTablesWidth) {
  // A4 landscape on a page printer, as the summary and the 13th salary print.
  ScrieGeneral("Laser", "1");
  ScrieQuendel("TipDocument", "2");
  info = std::make_unique<PrinterInfo>(-1);
  dc = info->CreateCustomLengthDC(0, true);
  // The height a line's letters take: its box less the leading above and the
  // descent below, a fifth each.
  auto rand = [](const PrinterLabel* l) {
    return QRect(l->X, l->Y + l->TextHeight / 5, l->TextWidth, l->TextHeight * 3 / 5);
  };
  // Model 3 is not among the cases: it has no footer, so neither the count of 12 labels nor the
  // index at which the signatures start would hold for it.
  struct Caz {
    int model, coloaneInPlus;
    const char* institutie;
    const char* adresa = "";
  } cazuri[] = {
      {2, 0, "Scoala Gimnaziala Demo"},
      {2, 10, "Scoala Gimnaziala Demo"},
      {4, 0, "Scoala Gimnaziala Demo"},
      {4, 20, "Scoala Gimnaziala Demo"},
      {0, 20, "Scoala Gimnaziala Demo"},
      {1, 5, "Scoala Gimnaziala Demo"},
      {2, 60, "Scoala Gimnaziala Demo"},
      {4, 20, "Liceul Teoretic Nicolae Balcescu din Ramnicu Valcea"},
      {2, 10, "Scoala Gimnaziala Demo", "Str. Scolii nr. 1, Ramnicu Valcea, judetul Valcea"},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(std::to_string(c.model) + " +" + std::to_string(c.coloaneInPlus) + " " + c.institutie);
    Pregateste(5);
    // Pregateste has just replaced the page printer with one of type 0, so the landscape one is
    // made again for each case.
    info = std::make_unique<PrinterInfo>(-1);
    dc = info->CreateCustomLengthDC(0, true);
    for (int k = 1; k <= c.coloaneInPlus; ++k) coloane.push_back({"Coloana " + std::to_string(k) + "||", 0});
    doc.Model = c.model;
    doc.Texts = {"2008", "Octombrie", c.institutie, c.adresa, "Popescu Ion", "Vasilescu Elena", "DIRECTOR, "};
    TAsezareGrila a(doc, TSetariGrila{});
    auto p = a.AsazaPagina(0, *info, *dc);
    const auto l = Obiecte<PrinterLabel>(*p);
    // Five rows fit on one page, which is then first and last at once: 6 labels common to all
    // pages and 6 for the signatures. The index 6 used further down depends on this.
    ASSERT_EQ(l.size(), 12u);
    for (size_t i = 0; i < l.size(); ++i)
      for (size_t j = i + 1; j < l.size(); ++j)
        if (!l[i]->Text.empty() && !l[j]->Text.empty()) {
          EXPECT_FALSE(rand(l[i]).intersects(rand(l[j])))
              << l[i]->Text << " | " << l[j]->Text << " " << l[i]->X << "," << l[i]->Y << " " << l[i]->TextWidth << "x"
              << l[i]->TextHeight << " " << l[j]->X << "," << l[j]->Y << " " << l[j]->TextWidth << "x"
              << l[j]->TextHeight << " HorzRes " << info->HorzRes;
        }
    // Nothing starts before the sheet's edge; the title stays on the first sheet.
    for (auto* e : l) EXPECT_GE(e->X, 0) << e->Text;
    EXPECT_LE(l[0]->X + l[0]->TextWidth, info->HorzRes);
    // Every signature block on one sheet: no label starts on one sheet and
    // ends on the next.
    const int u = LatimePagina(*p, *info);
    std::vector<std::pair<int, int>> margini;
    for (auto* k : Coloane(*p)) margini.emplace_back(k->Left, k->Right);
    // The same cut that printing uses, computed from the finished columns. Band 0 starts at the
    // sheet's edge, so only the starts from index 1 on can split a label; one that ends exactly at
    // a start is still whole.
    const std::vector<int> benzi = BenzileLaser(margini, u, info->HorzRes);
    for (size_t i = 6; i < l.size(); ++i)
      for (size_t b = 1; b < benzi.size(); ++b)
        EXPECT_FALSE(l[i]->X < benzi[b] && l[i]->X + l[i]->TextWidth > benzi[b]) << l[i]->Text;
  }
}

TEST_F(Asezare, ModelsGiveTheirTitlesAndModel3HasNoFooter) {
  struct Caz {
    int model, titluMic;
    const char* titlu;
    const char* subtitlu;
    // A pointer to member, since the table names a font before choosing the PrinterInfo it is read
    // from.
    const TPrinterFont* PrinterInfo::*font;
  } cazuri[] = {
      {0, 0, "STAT  DE  SALARII", "pe luna Octombrie anul 2008", &PrinterInfo::FontTitle},
      {0, 1, "STAT  DE  SALARII", "pe luna Octombrie anul 2008", &PrinterInfo::FontRegular11},
      {0, 2, "STAT  DE  SALARII", "pe luna Octombrie anul 2008", &PrinterInfo::FontBold12},
      {0, 7, "STAT  DE  SALARII", "pe luna Octombrie anul 2008", &PrinterInfo::FontTitle},
      {1, 0, "STAT  DE  FUNCŢIUNI", "pe luna Octombrie anul 2008", &PrinterInfo::FontBold12},
      {2, 2, "CENTRALIZATOR  SALARII", "pe luna Octombrie anul 2008", &PrinterInfo::FontTitle},
      {3, 0, "TABEL NOMINAL",
       "Cu persoanele care predau ore peste limita maximă de obligaţii lunare în luna Octombrie anul 2008",
       &PrinterInfo::FontRegular11},
      {4, 0, "SALARIUL al XIII-lea", "Pentru anul 2008", &PrinterInfo::FontRegular11},
  };
  Pregateste(5);
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.titlu);
    doc.Model = c.model;
    TSetariGrila s;
    s.TitluMic = c.titluMic;
    TAsezareGrila a(doc, s);
    auto p = a.AsazaPagina(0, *info, *dc);
    const auto l = Obiecte<PrinterLabel>(*p);
    EXPECT_EQ(l[0]->Text, platform::Utf8ToAnsi(c.titlu));
    EXPECT_EQ(l[0]->Font, (*info).*(c.font));
    EXPECT_EQ(l[1]->Text, platform::Utf8ToAnsi(c.subtitlu));
    bool subsol = false;
    for (auto* x : l) subsol |= x->Text == TextSubsol();
    EXPECT_EQ(subsol, c.model != 3);
    if (c.model == 3) {
      EXPECT_EQ(l[2]->Font, info->FontBold6);
      EXPECT_EQ(l[3]->Y, info->ScaleY(10));
    }
  }
  // Models end at 4. As with an unknown kind of sum, the failure comes from laying out the page,
  // and its message carries the number.
  doc.Model = 5;
  TAsezareGrila a(doc, TSetariGrila{});
  try {
    a.AsazaPagina(0, *info, *dc);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Model de document necunoscut: 5");
  }
}

TEST(BenzileLaser, BandsEndAtColumnEdgesAndTheLastRunsToThePageWidth) {
  // 23 columns of 100, a page of 2300 + 60 margin, a printer 1000 wide.
  std::vector<std::pair<int, int>> coloane;
  for (int i = 0; i < 23; ++i) coloane.emplace_back(i * 100, i * 100 + 100);
  // A column that would fill a band to its very end already opens the next one: the tenth ends at
  // 1000 on a printer 1000 wide, so the second band starts at 900. From there the column ending at
  // 1900 again reaches 1000, which gives 1800. The last band runs from 1800 to 2360, margin
  // included.
  EXPECT_EQ(BenzileLaser(coloane, 2360, 1000), (std::vector<int>{0, 900, 1800}));
  // A column wider than the printer cannot be placed.
  EXPECT_THROW(BenzileLaser({{0, 100}, {100, 1200}}, 1260, 1000), platform::Exception);
  // A last band wider than the printer gets one band more.
  EXPECT_EQ(BenzileLaser({{0, 900}}, 1500, 1000), (std::vector<int>{0, 1000}));
  // Here the cuts ignore columns and fall at every full width. A page exactly as wide as the
  // printer makes one band, not a second empty one.
  EXPECT_EQ(BenzileContinue(2500, 1000), (std::vector<int>{0, 1000, 2000}));
  EXPECT_EQ(BenzileContinue(1000, 1000), (std::vector<int>{0}));
}

// Sets up the document by hand, without Pregateste, because it needs 51 columns with cells in all
// of them. The amounts have seven digits, which makes the columns wide enough for the page to need
// more than two sheets.
TEST_F(Asezare, AWidePageIsPrintedInBandsThatSplitNoColumn) {
  ScrieGeneral("Laser", "1");
  ScrieQuendel("TipDocument", "2");
  info = std::make_unique<PrinterInfo>(-1);  // A4 landscape page printer
  dc = info->CreateCustomLengthDC(0, true);
  grila.clear();
  coloane = {{"*Nr", 0}};
  for (int k = 1; k < 51; ++k) coloane.push_back({"C" + std::to_string(k) + "||", 0});
  for (int r = 0; r < 5; ++r) {
    std::vector<AnsiString> rand = {std::to_string(r + 1)};
    for (int k = 1; k < 51; ++k) rand.push_back(std::to_string(1000000 + r * k));
    grila.push_back(rand);
  }
  doc.Grid = &grila;
  doc.ColumnDefs = &coloane;
  doc.Texts = Texte();
  doc.PageSums = nullptr;
  TAsezareGrila a(doc, TSetariGrila{});
  auto p = a.AsazaPagina(0, *info, *dc);
  const int u = LatimePagina(*p, *info);
  const double late = double(u) / info->HorzRes;
  // Guards the test itself: if fonts or margins change so that the page fits on fewer sheets, it
  // stops here instead of passing without having checked a split.
  ASSERT_GT(late, 2.0);
  ASSERT_LT(late, 3.0);
  auto jurnal = std::make_shared<TJurnalDesen>();
  TRecordingDC rec(dc->Caps(), jurnal);
  TiparestePagina(*p, *info, rec);
  // Bands: each a page; every column drawn whole inside the band it starts in.
  std::vector<size_t> pagini;
  // The journal is one flat sequence, so the positions of the page starts divide it into sheets.
  for (size_t i = 0; i < jurnal->size(); ++i)
    if ((*jurnal)[i].Fel == TApelDesenat::InceputPagina) pagini.push_back(i);
  ASSERT_GE(pagini.size(), 3u);
  const auto c = Coloane(*p);
  std::vector<int> benzi;
  {
    std::vector<std::pair<int, int>> margini;
    for (auto* k : c) margini.emplace_back(k->Left, k->Right);
    benzi = BenzileLaser(margini, u, info->HorzRes);
  }
  ASSERT_EQ(benzi.size(), pagini.size());
  for (size_t b = 1; b < benzi.size(); ++b) {
    bool laMargine = false;
    for (auto* k : c) laMargine |= k->Left == benzi[b];
    EXPECT_TRUE(laMargine) << "band " << b << " starts inside a column";
  }
  for (auto* k : c) {
    // Finds the last band that starts at or before the column's left edge, the sheet it is drawn
    // on. Measured from that start, its right edge has to lie within the printer's width.
    size_t b = 0;
    while (b + 1 < benzi.size() && benzi[b + 1] <= k->Left) ++b;
    EXPECT_LE(k->Right - benzi[b], info->HorzRes) << "column at " << k->Left << " is cut";
  }
  // The last band carries the labels right of the table: the page number.
  bool numar = false;
  // The page number is aligned to the table's right end, so it is looked for from the last page
  // start to the end of the journal.
  for (size_t i = pagini.back(); i < jurnal->size(); ++i) numar |= (*jurnal)[i].Text == "Pagina nr. 1";
  EXPECT_TRUE(numar);
}

// Columns 1 to 49 share one box, far wider than a sheet. Each sheet should get its own piece of it
// with the caption repeated, and the piece should end where the sheet's last column does.
TEST_F(Asezare, AGroupBoxOverTwoSheetsIsDrawnOnEachOverItsOwnColumns) {
  ScrieGeneral("Laser", "1");
  ScrieQuendel("TipDocument", "2");
  info = std::make_unique<PrinterInfo>(-1);  // A4 landscape page printer
  dc = info->CreateCustomLengthDC(0, true);
  grila.clear();
  coloane = {{"*Nr", 0}};
  for (int k = 1; k < 51; ++k) coloane.push_back({"C" + std::to_string(k) + "|Grupa|", 0});
  // The last column opens a box of its own: the last sheet's piece of the
  // first box is narrower than its caption.
  coloane.back().Text = "C50|Alta grupa|";
  for (int r = 0; r < 5; ++r) {
    std::vector<AnsiString> rand = {std::to_string(r + 1)};
    for (int k = 1; k < 51; ++k) rand.push_back(std::to_string(1000000 + r * k));
    grila.push_back(rand);
  }
  doc.Grid = &grila;
  doc.ColumnDefs = &coloane;
  doc.Texts = Texte();
  doc.PageSums = nullptr;
  TAsezareGrila a(doc, TSetariGrila{});
  auto p = a.AsazaPagina(0, *info, *dc);
  auto jurnal = std::make_shared<TJurnalDesen>();
  TRecordingDC rec(dc->Caps(), jurnal);
  TiparestePagina(*p, *info, rec);
  // Each sheet: its columns end at x; the box's caption and its top line
  // stand within the sheet and end where its last column ends.
  const int sus = int(info->ScaleY(40));
  int pagini = 0, capturi = 0;
  int dreaptaColoane = 0, dreaptaLinie = 0;
  // Compares the two right edges collected for a sheet. A sheet's end is known only when the next
  // one begins, so this runs at each page start, where the first has nothing before it, and once
  // more after the loop for the last sheet.
  auto inchide = [&] {
    if (pagini == 0) return;
    EXPECT_EQ(dreaptaLinie, dreaptaColoane) << "sheet " << pagini;
  };
  for (const TApelDesenat& d : *jurnal) {
    if (d.Fel == TApelDesenat::InceputPagina) {
      inchide();
      ++pagini;
      dreaptaColoane = dreaptaLinie = 0;
    }
    if (d.Fel == TApelDesenat::TextLiber && (d.Text == "Grupa" || d.Text == "Alta grupa")) {
      ++capturi;
      EXPECT_GE(d.X, 0) << "sheet " << pagini;
      EXPECT_LE(d.X + TRecordingDC::Masura(d.Font, d.Text).width(), info->HorzRes) << "sheet " << pagini;
    }
    if (d.Fel == TApelDesenat::Linie && d.Y == sus && d.Y2 == sus) dreaptaLinie = std::max({dreaptaLinie, d.X, d.X2});
    // A column's side is told from a box's side by its lower end: boxes stop at 50 here, while
    // columns reach below 90. Lines at or beyond HorzRes fall off this sheet and belong to the
    // next one's columns.
    if (d.Fel == TApelDesenat::Linie && d.X == d.X2 && d.Y2 > int(info->ScaleY(90)) && d.X < info->HorzRes)
      dreaptaColoane = std::max(dreaptaColoane, d.X);
  }
  inchide();
  ASSERT_GE(pagini, 3);
  EXPECT_GE(capturi, pagini);
}

// The whole call on recording contexts: which pages become jobs.
struct Tiparire : Asezare {
  // Lets the page window answer without a click. The pages are then taken from QUENDEL_PAGINI, and
  // with that unset they are all printed.
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  // Gives each job as its document name, a bar and its file, so a job without a file ends in the
  // bar, as in "Statul de plata|".
  std::vector<AnsiString> Joburi() const {
    std::vector<AnsiString> v;
    for (const auto& a : *imprimanta.jurnal)
      if (a.Fel == TApelDesenat::InceputDocument) v.push_back(platform::ToAnsi(a.Document) + "|" + a.Fisier);
    return v;
  }
  // Collects the texts of all pages of one job, counted from 0. The counter starts at -1 so that
  // anything drawn before the first job belongs to none.
  std::vector<AnsiString> TextePagina(int job) const {
    std::vector<AnsiString> v;
    int j = -1;
    for (const auto& a : *imprimanta.jurnal) {
      if (a.Fel == TApelDesenat::InceputDocument) ++j;
      if (j == job && (a.Fel == TApelDesenat::TextDecupat || a.Fel == TApelDesenat::TextLiber)) v.push_back(a.Text);
    }
    return v;
  }
};

// Each document's job, and so its PDF file, is named after the document: the
// statement, the staffing table and the extended summary are told apart.
TEST_F(Tiparire, EachDocumentsJobIsNamedAfterIt) {
  Pregateste(5);
  for (int model = 0; model <= 4; ++model) {
    doc.Model = model;
    // The journal keeps growing over the five calls, so the jobs are read once at the end, in the
    // order of the models.
    TiparesteDocumentDinGrid(doc);
  }
  EXPECT_EQ(Joburi(),
            (std::vector<AnsiString>{"Statul de plata|", "Statul de functiuni|", "Centralizator salarii extins|",
                                     "Tabel nominal|", "Salariul al XIII-lea|"}));
}

TEST_F(Tiparire, UntickedPagesAreNotPrintedButTheirSumsCount) {
  Pregateste(45);
  testsupport::ScopedEnv pagini("QUENDEL_PAGINI", "1,3");
  TiparesteDocumentDinGrid(doc);
  // Without print files of their own the chosen pages make one job.
  EXPECT_EQ(Joburi(), (std::vector<AnsiString>{"Statul de plata|"}));
  const auto t = TextePagina(0);
  EXPECT_NE(std::find(t.begin(), t.end(), "Pagina nr. 1"), t.end());
  EXPECT_EQ(std::find(t.begin(), t.end(), "Pagina nr. 2"), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), "Pagina nr. 3"), t.end());
  // 946,00 is the sum of rows 0-42. Page 2 would show it in its closing REPORT but is not printed,
  // so the text can only come from the opening REPORT of page 3. Skipped pages must therefore
  // still be laid out.
  EXPECT_NE(std::find(t.begin(), t.end(), "946,00"), t.end());  // page 2's rows included
  EXPECT_EQ(Form7().NumarPagini(), 3);
  EXPECT_EQ(Form7().CheckListBox1->item(1)->text(), "Pagina 2");
}

TEST_F(Tiparire, RenuntPrintsNothing) {
  Pregateste(45);
  // A "0" names no page, and the window then reports the same answer as its cancel button.
  testsupport::ScopedEnv pagini("QUENDEL_PAGINI", "0");
  TiparesteDocumentDinGrid(doc);
  EXPECT_TRUE(Joburi().empty());
  EXPECT_TRUE(Form7().Anulat);
}

TEST_F(Tiparire, TiparescMakesAContextAsLongAsEachPage) {
  Pregateste(30);
  ScrieGeneral("Tiparesc", "1");
  // Pregateste has already asked the printer for a context; clearing the list leaves only the
  // requests of the call under test.
  imprimanta.cereri.clear();
  TiparesteDocumentDinGrid(doc);
  // The first context, then one per page of the page's width in mm plus one.
  ASSERT_EQ(imprimanta.cereri.size(), 4u);
  for (int p = 2; p < 4; ++p) {
    // Lengths are in tenths of a millimetre, so a remainder of 0 means whole millimetres, and more
    // than 1000 means longer than 100 mm.
    EXPECT_EQ(imprimanta.cereri[size_t(p)].PaperLengthTenths % 10, 0);
    EXPECT_GT(imprimanta.cereri[size_t(p)].PaperLengthTenths, 1000);
  }
  // With a context for each page, each page is also a job of its own, unlike the single job made
  // when Tiparesc is 0.
  EXPECT_EQ(Joburi().size(), 2u);
}

// UmpleLista leaves all pages ticked: with the middle one unticked, inverting gives false, true,
// false. Button1 then ticks them all whatever their state was. BitBtn1 and BitBtn2 both close the
// window and differ in what they leave in Anulat.
TEST(Form7, ButtonsTickInvertAndAnswer) {
  TForm7 f;
  f.UmpleLista({"Pagina 1", "Pagina 2", "Pagina 3"});
  f.Bifeaza(1, false);
  QTest::mouseClick(f.Button2, Qt::LeftButton);
  EXPECT_EQ(std::vector<bool>({f.Bifat(0), f.Bifat(1), f.Bifat(2)}), std::vector<bool>({false, true, false}));
  QTest::mouseClick(f.Button1, Qt::LeftButton);
  EXPECT_EQ(std::vector<bool>({f.Bifat(0), f.Bifat(1), f.Bifat(2)}), std::vector<bool>({true, true, true}));
  f.show();
  QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
  EXPECT_FALSE(f.Anulat);
  EXPECT_FALSE(f.isVisible());
  f.show();
  QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
  EXPECT_TRUE(f.Anulat);
  EXPECT_EQ(f.windowTitle(), "Tiparire state de plata");
}

// Saves a grab in QUENDEL_SCREENSHOTS (a temporary folder when unset) and
// checks that something was drawn.
void Captura(QWidget& w, const QString& nume) {
  // An ASSERT that fails here leaves only this function; the calling test goes on. That also
  // requires the function to return void.
  QDir dir(qEnvironmentVariable("QUENDEL_SCREENSHOTS", QDir::tempPath() + QStringLiteral("/quendel-capturi")));
  dir.mkpath(QStringLiteral("."));
  const QImage img = w.grab().toImage();
  ASSERT_FALSE(img.isNull());
  EXPECT_TRUE(img.save(dir.filePath(nume + QStringLiteral(".png"))));
  // Compares every third pixel of every third line with the top left one and stops at the first
  // that differs. A widget painted in one flat colour fails.
  bool variat = false;
  for (int y = 0; y < img.height() && !variat; y += 3)
    for (int x = 0; x < img.width() && !variat; x += 3) variat = img.pixel(x, y) != img.pixel(0, 0);
  EXPECT_TRUE(variat);
}

TEST(Form7, AModalRunAnswersWithTheButtonClicked) {
  // Turns the real window back on, since the modal loop is what is tested here.
  testsupport::ScopedEnv fereastra("QUENDEL_HEADLESS", "0");
  TForm7 f;
  f.UmpleLista({"Pagina 1", "Pagina 2"});
  for (const char* buton : {"BitBtn1", "BitBtn2"}) {
    // Starts from the opposite of what BitBtn1 should leave, so a click that did nothing would be
    // noticed.
    f.Anulat = true;
    // Queued before ShowModal, which does not return until the window is answered. The timer fires
    // once the modal loop handles events, so the grab and the click happen while the window is
    // open.
    QTimer::singleShot(0, [&f, buton] {
      Captura(f, QStringLiteral("Form7"));
      QTest::mouseClick(f.findChild<QPushButton*>(buton), Qt::LeftButton);
    });
    f.ShowModal();
    EXPECT_EQ(f.Anulat, std::string(buton) == "BitBtn2") << buton;
  }
}

TEST(FollowGeneratorRaport, RefusesToCloseWhileShown) {
  TFollowGeneratorRaport& p = FollowGeneratorRaport();
  Captura(p, QStringLiteral("FollowGeneratorRaport"));
  EXPECT_EQ(&p, &FollowGeneratorRaport());
  EXPECT_TRUE(p.Label2->text().isEmpty());
  // isVisibleTo asks whether the gauge would show if its window did. A plain isVisible would be
  // false for any child here, because the window is still hidden.
  EXPECT_FALSE(p.Gauge1->isVisibleTo(&p));
  p.show();
  p.close();
  EXPECT_TRUE(p.isVisible());
  // The window refuses close but not hide. It is one shared object, so it has to be put away here
  // or it would stay open for the tests that follow.
  p.hide();
}

}  // namespace
