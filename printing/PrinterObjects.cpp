/*
 * Draws the labels, table columns and framed boxes of a page on a device context. Constructors
 * turn vertical layout units into device units; FitWidth then sets a column's right edge from its
 * header and cells, so it has to run after both are filled and before Draw. Draw takes the band's
 * start off the horizontal positions. Both column kinds draw their own header and leave cells, row
 * lines and borders to DrawBody, which changes font and pen and relies on its callers to put them
 * back.
 */
#include "printing/PrinterObjects.h"

#include <algorithm>

namespace printing {

namespace {

bool IncepeCuPrinterObjects(const AnsiString& s, char c) { return !s.empty() && s.front() == c; }

// Number of rows a page body is divided into. The column constructor calls it, so a document type
// other than 0 to 4 throws before the column exists.
int RanduriPeDocument(int tip) {
  switch (tip) {
    case 0:
      return 23;
    case 1:
      return 30;
    case 2:
      return 17;
    case 3:
    case 4:
      return 20;
    default:
      throw platform::Exception(QStringLiteral("nu cunosc tipul documentului"));
  }
}

// Selects a font and a pen for the life of a drawing and puts the previous
// ones back.
class PastreazaSelectia {
 public:
  // The old font and pen are read here, so the object has to be created before the first
  // SelectFont or SelectPen of the drawing.
  explicit PastreazaSelectia(TDeviceContext& dc) : dc_(dc), font_(dc.Font()), pen_(dc.Pen()) {}
  ~PastreazaSelectia() {
    dc_.SelectFont(font_);
    dc_.SelectPen(pen_);
  }

 private:
  TDeviceContext& dc_;
  const TPrinterFont* font_;
  const TPrinterPen* pen_;
};

}  // namespace

// ---- PrinterLabel

PrinterLabel::PrinterLabel(const AnsiString& Text_, const TPrinterFont* Font_, int X_, int Y_, const PrinterInfo& Info,
                           TDeviceContext& DC)
    : Font(Font_), Y(int(Info.ScaleY(Y_))), Text(Text_), X(X_) {
  const TPrinterFont* inainte = DC.SelectFont(Font);
  const QSize s = DC.TextExtent(Text);
  DC.SelectFont(inainte);
  TextWidth = s.width();
  TextHeight = s.height();
}

void PrinterLabel::Draw(TDeviceContext& DC, int Offset) {
  // Skips a label that ends left of the band: with X 100 and width 40 it is left out from Offset
  // 141 on. One that starts right of the band still goes to the device.
  if (X + TextWidth < Offset) return;
  const TPrinterFont* inainte = DC.SelectFont(Font);
  DC.TextOut(X - Offset, Y, Text);
  DC.SelectFont(inainte);
}

// ---- PrinterObjectList

int PrinterObjectList::AddObject(std::unique_ptr<PrinterObject> Object) {
  objects_.push_back(std::move(Object));
  return int(objects_.size()) - 1;
}

void PrinterObjectList::DrawAll(TDeviceContext& DC, int Offset) {
  for (auto& o : objects_) o->Draw(DC, Offset);
}

// ---- columns

ColoanaTabel::ColoanaTabel(unsigned char Borders_, bool ThickLeft_, bool ThickRight_, const TPrinterPen* PenThick_,
                           const TPrinterPen* PenThin_, int Top_, int HeaderBottom_, int BodyBottom_, int Left_,
                           int Right_, const PrinterInfo& Info, const TPrinterFont* FontHeader_)
    : Borders(Borders_),
      ThickLeft(ThickLeft_),
      ThickRight(ThickRight_),
      PenThick(PenThick_),
      PenThin(PenThin_),
      Top(int(Info.ScaleY(Top_))),
      HeaderBottom(int(Info.ScaleY(HeaderBottom_))),
      BodyBottom(int(Info.ScaleY(BodyBottom_))),
      Left(Left_),
      Right(Right_),
      FontHeader(FontHeader_),
      FontText(Info.FontText),
      FontTextBold(Info.FontTextBold),
      RowsPerPage(RanduriPeDocument(Info.TipDocument)) {}

void ColoanaTabel::MoveDown(int Dy) {
  // Dy is in device units, as the constructor has already scaled the three positions. They move
  // together, which keeps the row height in DrawBody unchanged.
  Top += Dy;
  HeaderBottom += Dy;
  BodyBottom += Dy;
}

int ColoanaTabel::LatimeCelule(TDeviceContext& DC) const {
  const TPrinterFont* inainte = DC.SelectFont(FontText);
  int w = 0;
  const int n = std::min<int>(CellCount, int(Cells.size()));
  for (int i = 0; i < n; ++i) w = std::max(w, DC.TextExtent(Cells[size_t(i)]).width());
  DC.SelectFont(inainte);
  return w;
}

void ColoanaTabel::DrawBody(TDeviceContext& DC, int Offset) {
  const int L = Left - Offset, R = Right - Offset;
  // Grown before references into Cells are taken, as a resize could move the strings. Entries past
  // CellCount are kept but not drawn.
  if (int(Cells.size()) < CellCount) Cells.resize(size_t(CellCount));
  // Whole units only, the remainder staying free at the bottom: a body of 700 with 23 rows gives
  // rows of 30 and leaves 10. The max keeps a row count of 0 from dividing by zero.
  const int d = (BodyBottom - HeaderBottom) / std::max(1, RowsPerPage);
  static const AnsiString gol;
  auto celula = [this](int i) -> const AnsiString& { return i < CellCount ? Cells[size_t(i)] : gol; };

  // Cells.
  for (int i = 0; i < CellCount; ++i) {
    const AnsiString& stocat = Cells[size_t(i)];
    AnsiString text = stocat;
    // The font is chosen before measuring, because the centring needs the extent in the font that
    // prints. Only the copy loses its mark; the row-line loop still needs the one in Cells.
    if (IncepeCuPrinterObjects(text, '*')) {
      text.erase(0, 1);
      DC.SelectFont(FontTextBold);
    } else {
      DC.SelectFont(FontText);
    }
    const QSize s = DC.TextExtent(text);
    const int w = s.width(), h = s.height();
    int sus = HeaderBottom + d * i, jos = HeaderBottom + d * (i + 1);
    const int x = L + (R - L - w) / 2;
    int y = HeaderBottom + d * i + (d - h) / 2;
    if (i < CellCount - 1 && Cells[size_t(i + 1)] == ">") {
      // Moves text and rectangle down across the border to the next row. With d = 30 and h = 12, g
      // is 24: the rectangle goes from 0..30 to 24..54 within the two rows, and the text top from
      // 9 to 9 + 24 - 4 = 29.
      const int g = (2 * d - h) / 2;
      sus += g;
      jos += g;
      y += g - h / 3;
    }
    // Takes off one more mark at most, after a '*' has gone: "*!x" prints as "x", but "?>x" as
    // ">x". A lone ">" becomes empty and draws nothing.
    if (IncepeCuPrinterObjects(text, '!') || IncepeCuPrinterObjects(text, '>') || IncepeCuPrinterObjects(text, '?'))
      text.erase(0, 1);
    if (!stocat.empty() && !text.empty()) DC.ExtTextOut(x, y, QRect(L, sus, R - L, jos - sus), text);
  }

  // Row lines: thick above and below a bold cell.
  DC.SelectPen(PenThin);
  bool gros = false;
  for (int i = 0; i < CellCount; ++i) {
    // The line in question is the one under cell i, so a bold cell on either side makes it thick.
    // With only cell 2 bold, the lines under cells 1 and 2 are thick.
    const bool acum = IncepeCuPrinterObjects(celula(i), '*') || IncepeCuPrinterObjects(celula(i + 1), '*');
    if (acum != gros) {
      DC.SelectPen(acum ? PenThick : PenThin);
      gros = acum;
    }
    // Comes after the pen change, so that gros still matches the selected pen when a line is left
    // out.
    if (IncepeCuPrinterObjects(celula(i), '!')) continue;
    const int y = HeaderBottom + d * (i + 1);
    DC.Line(L, y, R, y);
  }

  // Borders.
  auto linie = [&DC](const TPrinterPen* pen, int x1, int y1, int x2, int y2) {
    const TPrinterPen* inainte = DC.SelectPen(pen);
    DC.Line(x1, y1, x2, y2);
    DC.SelectPen(inainte);
  };
  const TPrinterPen* stanga = ThickLeft ? PenThick : PenThin;
  const TPrinterPen* dreapta = ThickRight ? PenThick : PenThin;
  if (Borders & kSusCap) linie(PenThick, L, Top, R, Top);
  if (Borders & kStangaCap) linie(stanga, L, Top, L, HeaderBottom);
  if (Borders & kDreaptaCap) linie(dreapta, R, Top, R, HeaderBottom);
  if (Borders & kSubCap) linie(PenThick, L, HeaderBottom, R, HeaderBottom);
  if (Borders & kStangaCorp) linie(stanga, L, HeaderBottom, L, BodyBottom);
  if (Borders & kDreaptaCorp) linie(dreapta, R, HeaderBottom, R, BodyBottom);
  if (Borders & kJos) linie(PenThick, L, BodyBottom, R, BodyBottom);
}

PrinterColumn::PrinterColumn(unsigned char Borders, bool ThickLeft, bool ThickRight, const TPrinterPen* PenThick,
                             const TPrinterPen* PenThin, int Top, int HeaderBottom, int BodyBottom, int Left, int Right,
                             int, const PrinterInfo& Info)
    : ColoanaTabel(Borders, ThickLeft, ThickRight, PenThick, PenThin, Top, HeaderBottom, BodyBottom, Left, Right, Info,
                   Info.FontHeader) {}

void PrinterColumn::FitWidth(TDeviceContext& DC, const PrinterInfo& Info) {
  const TPrinterFont* inainte = DC.SelectFont(FontHeader);
  const int antet = DC.TextExtent(Header).width();
  DC.SelectFont(inainte);
  // The wider of header and cells decides: Left 100, header 40, cells 55 and a margin of 8 give
  // Right = 163. The Right passed to the constructor is replaced.
  Right = Left + std::max(antet, LatimeCelule(DC)) + Info.ScaleX(2);
}

void PrinterColumn::Draw(TDeviceContext& DC, int Offset) {
  if (Right < Offset) return;
  PastreazaSelectia p(DC);
  DC.SelectFont(FontHeader);
  const QSize s = DC.TextExtent(Header);
  DC.TextOut(Left - Offset + (Right - Left - s.width()) / 2, Top + (HeaderBottom - Top - s.height()) / 2, Header);
  DrawBody(DC, Offset);
}

VerticalPrinterColumn::VerticalPrinterColumn(unsigned char Borders, bool ThickLeft, bool ThickRight,
                                             const TPrinterPen* PenThick, const TPrinterPen* PenThin, int Top,
                                             int HeaderBottom, int BodyBottom, int Left, int Right, int,
                                             const PrinterInfo& Info)
    : ColoanaTabel(Borders, ThickLeft, ThickRight, PenThick, PenThin, Top, HeaderBottom, BodyBottom, Left, Right, Info,
                   Info.FontVerticalHeader) {}

// Cuts after a blank, hyphen or tab, which stays with its word: "Spor de-noapte" gives "Spor ",
// "de-" and "noapte". A "\r\n" pair counts as one break, and empty lines leave no word.
std::vector<AnsiString> CuvinteleAntetului(const AnsiString& Header) {
  std::vector<AnsiString> v;
  AnsiString cuvant;
  for (size_t i = 0; i < Header.size(); ++i) {
    const char c = Header[i];
    if (c == '\r' || c == '\n') {
      if (!cuvant.empty()) v.push_back(cuvant);
      cuvant.clear();
      if (c == '\r' && i + 1 < Header.size() && Header[i + 1] == '\n') ++i;
      continue;
    }
    cuvant += c;
    if (c == ' ' || c == '-' || c == '\t') {
      v.push_back(cuvant);
      cuvant.clear();
    }
  }
  if (!cuvant.empty()) v.push_back(cuvant);
  return v;
}

void VerticalPrinterColumn::FitWidth(TDeviceContext& DC, const PrinterInfo& Info) {
  LineGap = int(Info.ScaleY(6));
  const TPrinterFont* inainte = DC.SelectFont(FontHeader);
  std::vector<AnsiString> linii = CuvinteleAntetului(Header);
  std::vector<int> latimi;
  for (const AnsiString& l : linii) latimi.push_back(DC.TextExtent(l).width());

  // Join words while the line and the next fit the header box together.
  const int loc = HeaderBottom - Top - LineGap;
  // Line i takes in the next word until the sum of widths reaches loc, then i moves on. With loc
  // 100 and widths 40, 30, 50, 20, the first two join to 70, 70 + 50 is too much, and the last two
  // join to 70: two lines remain. The text runs upward, so the height of the header box limits its
  // width.
  size_t i = 0;
  while (i + 1 < linii.size() && latimi[i] < loc) {
    if (latimi[i] + latimi[i + 1] < loc) {
      linii[i] += linii[i + 1];
      latimi[i] += latimi[i + 1];
      linii.erase(linii.begin() + long(i) + 1);
      latimi.erase(latimi.begin() + long(i) + 1);
    } else {
      ++i;
    }
  }

  LineGap = Info.ScaleX(2);
  HeaderLines.clear();
  int total = 0;
  for (const AnsiString& l : linii) {
    const QSize s = DC.TextExtent(l);
    // Packs two numbers into one: width 57, height 14 and gap 4 give 57018. Draw gets the step
    // back with % 1000, which needs height plus gap to stay below 1000.
    HeaderLines.emplace_back(l, s.width() * 1000 + s.height() + LineGap);
    total += s.height() + LineGap;
  }
  LineIndent = Info.ScaleX(2);
  DC.SelectFont(inainte);
  // Upward lines stand side by side, so their heights, not their widths, add up to the room the
  // header needs.
  Right = Left + std::max(total, LatimeCelule(DC)) + Info.ScaleX(3);
}

void VerticalPrinterColumn::Draw(TDeviceContext& DC, int Offset) {
  if (Right < Offset) return;
  PastreazaSelectia p(DC);
  DC.SelectFont(FontHeader);
  // HeaderLines is filled by FitWidth alone; until that has run, the header is left out and the
  // body is still drawn.
  if (!HeaderLines.empty()) {
    int x = Left - Offset + LineIndent;
    const int pas = HeaderLines.front().second % 1000;
    for (const auto& l : HeaderLines) {
      DC.TextOut(x, HeaderBottom - LineGap, l.first);
      x += pas;
    }
  }
  DrawBody(DC, Offset);
}

// ---- CasetaSimpla

CasetaSimpla::CasetaSimpla(int Top_, int Bottom_, int Left_, int, bool ThickLeft_, bool ThickRight_, bool ThickTop_,
                           const TPrinterPen* PenThick_, const TPrinterPen* PenThin_, const TPrinterFont* Font_,
                           const AnsiString& Text_, unsigned char Borders_, const PrinterInfo& Info, TDeviceContext& DC)
    : Top(int(Info.ScaleY(Top_))),
      Bottom(int(Info.ScaleY(Bottom_))),
      Left(Left_),
      ThickLeft(ThickLeft_),
      ThickRight(ThickRight_),
      ThickTop(ThickTop_),
      PenThin(PenThin_),
      PenThick(PenThick_),
      Font(Font_),
      Text(Text_),
      Borders(Borders_) {
  const TPrinterFont* inainte = DC.SelectFont(Font);
  const QSize s = DC.TextExtent(Text);
  DC.SelectFont(inainte);
  TextWidth = s.width();
  TextHeight = s.height();
  TextBoxWidth = TextWidth + int(Info.ScaleY(6));
  // The right edge follows from the measured text; the constructor's fourth parameter has no
  // effect.
  Right = Left + TextBoxWidth;
}

void CasetaSimpla::Draw(TDeviceContext& DC, int Offset) {
  PastreazaSelectia p(DC);
  DC.SelectFont(Font);
  DC.TextOut(Left + (Right - Left - TextWidth) / 2 - Offset, Top + (Bottom - Top - TextHeight) / 2, Text);
  const int L = Left - Offset, R = Right - Offset;
  auto linie = [&DC](const TPrinterPen* pen, int x1, int y1, int x2, int y2) {
    DC.SelectPen(pen);
    DC.Line(x1, y1, x2, y2);
  };
  if (Borders & 1) linie(ThickTop ? PenThick : PenThin, L, Top, R, Top);
  if (Borders & 2) linie(PenThin, L, Bottom, R, Bottom);
  if (Borders & 4) linie(ThickLeft ? PenThick : PenThin, L, Top, L, Bottom);
  if (Borders & 8) linie(ThickRight ? PenThick : PenThin, R, Top, R, Bottom);
}

}  // namespace printing
