// The page objects, read through the calls they draw: texts with their
// position, font and clip, lines with their pen.
#include <gtest/gtest.h>

#include "printing/PrinterObjects.h"
#include "tests/printing/PrintingTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace printing;
using namespace printingtest;

namespace {

TDeviceCaps Caps6560() {
  TDeviceCaps c;
  c.HorzRes = 8000;
  c.VertRes = 6560;
  c.LogPixelsX = c.LogPixelsY = 600;
  return c;
}

struct Pagina : ::testing::Test {
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  std::unique_ptr<PrinterInfo> info;
  // A journal of the fixture's own, apart from imprimanta.jurnal: what the tests draw through dc
  // lands here, while contexts created through the printer system record into the other one.
  std::shared_ptr<TJurnalDesen> jurnal = std::make_shared<TJurnalDesen>();
  std::unique_ptr<TRecordingDC> dc;

  void SetUp() override {
    // Set before PrinterInfo is built, so that a context asked for during its construction already
    // reports this page.
    imprimanta.caps = [](const TDevMode&) { return Caps6560(); };
    info = std::make_unique<PrinterInfo>(0);  // 23 rows per column
    dc = std::make_unique<TRecordingDC>(Caps6560(), jurnal);
  }
  std::vector<TApelDesenat> Texte() const {
    std::vector<TApelDesenat> v;
    for (const auto& a : *jurnal)
      if (a.Fel == TApelDesenat::TextLiber || a.Fel == TApelDesenat::TextDecupat) v.push_back(a);
    return v;
  }
  std::vector<TApelDesenat> Linii() const {
    std::vector<TApelDesenat> v;
    for (const auto& a : *jurnal)
      if (a.Fel == TApelDesenat::Linie) v.push_back(a);
    return v;
  }
  // Builds a column from x 1000 to 1400 with ten rows to the page, so the row height is a tenth of
  // the body however few cells are given. Without border bits, the lines between rows are the only
  // ones in the journal.
  std::unique_ptr<PrinterColumn> Coloana(std::vector<AnsiString> celule, unsigned char borders = 0) {
    auto c = std::make_unique<PrinterColumn>(borders, false, false, info->PenThick, info->PenThin, 40, 90, 307, 1000,
                                             1400, 0, *info);
    c->CellCount = int(celule.size());
    c->Cells = std::move(celule);
    c->RowsPerPage = 10;
    return c;
  }
};

TEST_F(Pagina, ALabelIsSkippedOnlyWhenItEndsBeforeTheOffset) {
  // Widths are expected as characters times half the font height: four characters at height 119
  // give 4 * 119 / 2 = 238.
  PrinterLabel l("abcd", info->FontBold6, 500, 16, *info, *dc);
  EXPECT_EQ(l.TextWidth, 4 * 119 / 2);
  EXPECT_EQ(l.Y, info->ScaleY(16));
  // The label ends at 500 + 238 = 738. Offset 738 still draws it, at x = -238, and 739 leaves it
  // out, so the journal holds one text.
  const int capat = 500 + l.TextWidth;
  l.Draw(*dc, capat);  // ends at the offset: drawn at a negative x
  l.Draw(*dc, capat + 1);
  const auto t = Texte();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].X, 500 - capat);
  EXPECT_EQ(t[0].Font, info->FontBold6);
  EXPECT_EQ(dc->Font(), nullptr);  // the previous font is back
}

// A line is thick when the row above or below it is bold: the one under "12" because "*" follows,
// the one under "*" for its own sake, while the line under "5" touches no bold row and stays thin.
TEST_F(Pagina, ABoldCellIsFramedByThickLinesAndShowsNoMark) {
  auto c = Coloana({"12", "*", "5"});
  c->Draw(*dc, 0);
  const int d = (c->BodyBottom - c->HeaderBottom) / 10;
  const auto l = Linii();
  ASSERT_EQ(l.size(), 3u);
  struct {
    int y;
    const TPrinterPen* pen;
  } asteptat[] = {{c->HeaderBottom + d, info->PenThick},
                  {c->HeaderBottom + 2 * d, info->PenThick},
                  {c->HeaderBottom + 3 * d, info->PenThin}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(l[size_t(i)].Y, asteptat[i].y) << i;
    EXPECT_EQ(l[size_t(i)].Pen, asteptat[i].pen) << i;
    EXPECT_EQ(l[size_t(i)].X, 1000);
    EXPECT_EQ(l[size_t(i)].X2, 1400);
  }
  // The header and "12" and "5"; the lone "*" shows nothing.
  std::vector<AnsiString> texte;
  for (const auto& t : Texte()) texte.push_back(t.Text);
  EXPECT_EQ(texte, (std::vector<AnsiString>{"", "12", "5"}));
}

TEST_F(Pagina, BoldTextUsesTheBoldFontAndEveryCellIsClippedToItsRow) {
  auto c = Coloana({"*Total", "7"});
  c->Draw(*dc, 100);
  const int d = (c->BodyBottom - c->HeaderBottom) / 10;
  const auto t = Texte();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].Text, "Total");
  EXPECT_EQ(t[1].Font, info->FontTextBold);
  EXPECT_EQ(t[1].Decupaj, QRect(900, c->HeaderBottom, 400, d));
  // Five characters: the '*' is taken off before the text is measured, unlike the '!' mark further
  // down.
  const int w = 5 * info->FontTextBold->Height / 2, h = info->FontTextBold->Height;
  EXPECT_EQ(t[1].X, 900 + (400 - w) / 2);
  EXPECT_EQ(t[1].Y, c->HeaderBottom + (d - h) / 2);
  EXPECT_EQ(t[2].Font, info->FontText);
  EXPECT_EQ(t[2].Decupaj, QRect(900, c->HeaderBottom + d, 400, d));
}

TEST_F(Pagina, ACellAboveALoneGreaterThanStraddlesBothRows) {
  auto c = Coloana({"Ion", ">", "x"});
  c->Draw(*dc, 0);
  const int d = (c->BodyBottom - c->HeaderBottom) / 10;
  const int h = info->FontText->Height;
  // Half of the free height of two rows together. Taking d = 100 and h = 40 as an illustration, g
  // = 80: the text starts 30 + 80 - 13 = 97 below the header, and the clip, still one row high,
  // starts 80 below it.
  const int g = (2 * d - h) / 2;
  const auto t = Texte();
  ASSERT_EQ(t.size(), 3u);  // header, "Ion", "x": the ">" row shows nothing
  EXPECT_EQ(t[1].Text, "Ion");
  EXPECT_EQ(t[1].Y, c->HeaderBottom + (d - h) / 2 + g - h / 3);
  EXPECT_EQ(t[1].Decupaj, QRect(1000, c->HeaderBottom + g, 400, d));
  EXPECT_EQ(t[2].Text, "x");
  // The line between them is still drawn.
  EXPECT_EQ(Linii()[0].Y, c->HeaderBottom + d);
}

TEST_F(Pagina, MarksAreNotDrawnAndCentreAsIfWritten) {
  auto c = Coloana({"!abc", "?de", "f"});
  c->Draw(*dc, 0);
  const auto t = Texte();
  const int h = info->FontText->Height;
  EXPECT_EQ(t[1].Text, "abc");
  EXPECT_EQ(t[1].X, 1000 + (400 - 4 * h / 2) / 2);  // measured with its '!'
  EXPECT_EQ(t[2].Text, "de");
  // No line under the '!' cell.
  const int d = (c->BodyBottom - c->HeaderBottom) / 10;
  std::vector<int> ys;
  for (const auto& l : Linii()) ys.push_back(l.Y);
  // The first line stands at 2 * d, so the '?' mark is hidden but keeps the line under its cell.
  EXPECT_EQ(ys, (std::vector<int>{c->HeaderBottom + 2 * d, c->HeaderBottom + 3 * d}));
}

TEST_F(Pagina, BorderBitsDrawTheFrameWithTheirPens) {
  // One border bit per case, with the line expected between two corners. Example: {4, false, true,
  // 1, 'T', 1, 'H', "thick"} is a line at x 1400 from Top to HeaderBottom, thick because
  // thickRight is set.
  struct Caz {
    unsigned char bit;
    bool thickLeft, thickRight;
    int x1, y1, x2, y2;  // 0/1 for Left/Right, T/H/B for the heights
    const char* pen;
  } cazuri[] = {
      {1, false, false, 0, 'T', 1, 'T', "thick"},  {2, false, false, 0, 'T', 0, 'H', "thin"},
      {2, true, false, 0, 'T', 0, 'H', "thick"},   {4, false, false, 1, 'T', 1, 'H', "thin"},
      {4, false, true, 1, 'T', 1, 'H', "thick"},   {8, false, false, 0, 'H', 1, 'H', "thick"},
      {16, true, false, 0, 'H', 0, 'B', "thick"},  {32, false, false, 1, 'H', 1, 'B', "thin"},
      {64, false, false, 0, 'B', 1, 'B', "thick"},
  };
  for (const Caz& k : cazuri) {
    SCOPED_TRACE(int(k.bit));
    jurnal->clear();
    // No cells are given, so the one line in the journal is the border itself.
    PrinterColumn c(k.bit, k.thickLeft, k.thickRight, info->PenThick, info->PenThin, 40, 90, 307, 1000, 1400, 0, *info);
    c.Draw(*dc, 0);
    const auto l = Linii();
    ASSERT_EQ(l.size(), 1u);
    auto y = [&c](int t) { return t == 'T' ? c.Top : t == 'H' ? c.HeaderBottom : c.BodyBottom; };
    EXPECT_EQ(l[0].X, k.x1 ? 1400 : 1000);
    EXPECT_EQ(l[0].Y, y(k.y1));
    EXPECT_EQ(l[0].X2, k.x2 ? 1400 : 1000);
    EXPECT_EQ(l[0].Y2, y(k.y2));
    // Wrapped in std::string because == on two const char* compares addresses, not letters.
    EXPECT_EQ(l[0].Pen, std::string(k.pen) == "thick" ? info->PenThick : info->PenThin);
  }
}

TEST_F(Pagina, AColumnTakesAsManyCellsAsThePageHasRows) {
  std::vector<AnsiString> celule;
  for (int i = 0; i < 102; ++i) celule.push_back(std::to_string(i));
  auto c = Coloana(celule);
  // Overrides the ten rows set by Coloana. The header and 102 cells make 103 texts, the last being
  // "101".
  c->RowsPerPage = 102;
  c->Draw(*dc, 0);
  EXPECT_EQ(Texte().size(), 103u);
  EXPECT_EQ(Texte().back().Text, "101");
  EXPECT_EQ(Linii().size(), 102u);
}

TEST_F(Pagina, FitWidthTakesTheWidestTextAndAMargin) {
  auto c = Coloana({"1", "123456", "*"});
  c->Header = "Nr";
  c->FitWidth(*dc, *info);
  EXPECT_EQ(c->Right, 1000 + 6 * info->FontText->Height / 2 + info->ScaleX(2));
  c->Header = "Numele si prenumele";
  c->FitWidth(*dc, *info);
  // The longer header now decides, measured in its own font with 19 characters. Right is worked
  // out from the left edge again, not added to the earlier result.
  EXPECT_EQ(c->Right, 1000 + 19 * info->FontHeader->Height / 2 + info->ScaleX(2));
}

// A space, a hyphen or a tab stays at the end of the word it closes, so words joined again read as
// written. A line break also closes a word but is dropped, as "Rest" shows, and an empty header
// gives no words.
TEST(CuvinteleAntetului, EachWordKeepsTheCharacterThatEndsIt) {
  struct {
    AnsiString antet;
    std::vector<AnsiString> cuvinte;
  } cazuri[] = {
      {"Spor de vechime", {"Spor ", "de ", "vechime"}},
      {"Cas-angajat", {"Cas-", "angajat"}},
      {"Rest\r\nde plata", {"Rest", "de ", "plata"}},
      {"a\tb", {"a\t", "b"}},
      {"", {}},
  };
  for (const auto& c : cazuri) EXPECT_EQ(CuvinteleAntetului(c.antet), c.cuvinte) << c.antet;
}

TEST_F(Pagina, AVerticalHeaderJoinsWordsThatFitItsBox) {
  // A tall box: the three words fit on one line.
  VerticalPrinterColumn inalt(127, false, false, info->PenThick, info->PenThin, 40, 90, 307, 0, 10, 0, *info);
  inalt.Header = "Spor de vechime";
  inalt.FitWidth(*dc, *info);
  ASSERT_EQ(inalt.HeaderLines.size(), 1u);
  EXPECT_EQ(inalt.HeaderLines[0].first, "Spor de vechime");
  const int h = info->FontVerticalHeader->Height;
  const int gap = info->ScaleX(2);
  // Two numbers packed in one: the text's length times 1000, plus the room taken across the line.
  // With h = 80 and gap = 20 as an illustration, 15 * 80 / 2 = 600 gives 600000 + 100 = 600100.
  EXPECT_EQ(inalt.HeaderLines[0].second, 15 * h / 2 * 1000 + h + gap);
  EXPECT_EQ(inalt.Right, std::max(h + gap, 0) + info->ScaleX(3));
  // A low box: each word on its own line, side by side.
  VerticalPrinterColumn jos(127, false, false, info->PenThick, info->PenThin, 80, 90, 307, 0, 10, 0, *info);
  jos.Header = "Spor de vechime";
  jos.FitWidth(*dc, *info);
  ASSERT_EQ(jos.HeaderLines.size(), 3u);
  // Three lines of h + gap each; the right edge of 10 given to the constructor is replaced.
  EXPECT_EQ(jos.Right, 3 * (h + gap) + info->ScaleX(3));
  jos.Draw(*dc, 0);
  const auto t = Texte();
  ASSERT_GE(t.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t[size_t(i)].X, info->ScaleX(2) + i * (h + gap));
    EXPECT_EQ(t[size_t(i)].Y, jos.HeaderBottom - gap);
    EXPECT_EQ(t[size_t(i)].Font, info->FontVerticalHeader);
  }
}

TEST_F(Pagina, ACaptionBoxIsDrawnEvenLeftOfTheBand) {
  CasetaSimpla c(40, 50, 100, 0, true, false, true, info->PenThick, info->PenThin, info->FontHeader, "Sporuri", 15,
                 *info, *dc);
  EXPECT_EQ(c.Right, 100 + 7 * info->FontHeader->Height / 2 + int(info->ScaleY(6)));
  // The whole box ends left of 5000 and is drawn all the same, where PrinterLabel would leave its
  // text out.
  c.Draw(*dc, 5000);
  const auto t = Texte();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].X, 100 + (c.Right - 100 - c.TextWidth) / 2 - 5000);
  const auto l = Linii();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].Pen, info->PenThick);  // top, thick
  EXPECT_EQ(l[1].Pen, info->PenThin);   // bottom, always thin
  EXPECT_EQ(l[2].Pen, info->PenThick);  // left, thick
  EXPECT_EQ(l[3].Pen, info->PenThin);   // right
  EXPECT_EQ(l[2].X, 100 - 5000);
}

}  // namespace
