// The objects a printed page is made of: text labels, framed caption boxes
// and two kinds of table column (horizontal or upward header). A page is laid
// out once in a PrinterObjectList and drawn once per band, shifted left by the
// band's start.
//
// Vertical positions are given in layout units and kept in device units
// (PrinterInfo::ScaleY); horizontal positions are device units.
//
// Cell mark-up (first character of a cell text): '*' bold text with thick
// lines above and below (a lone "*" shows nothing); '!' no line under the
// cell; '>' alone makes the cell above straddle both rows; '?' not drawn.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "printing/PrinterInfo.h"

namespace printing {

class PrinterObject {
 public:
  virtual ~PrinterObject() = default;
  // Draws shifted left by Offset device units.
  virtual void Draw(TDeviceContext& DC, int Offset) = 0;
  virtual int GetLeft() const = 0;
  virtual int GetWidth() const = 0;
  virtual void MoveDown(int Dy) = 0;
};

class PrinterLabel : public PrinterObject {
 public:
  // X in device units, Y in layout units; the text is measured on DC.
  PrinterLabel(const AnsiString& Text, const TPrinterFont* Font, int X, int Y, const PrinterInfo& Info,
               TDeviceContext& DC);
  void Draw(TDeviceContext& DC, int Offset) override;
  int GetLeft() const override { return X; }
  int GetWidth() const override { return TextWidth; }
  void MoveDown(int Dy) override { Y += Dy; }

  const TPrinterFont* Font;
  int Y;
  int TextWidth = 0, TextHeight = 0;
  AnsiString Text;
  int X;
};

class PrinterObjectList {
 public:
  int AddObject(std::unique_ptr<PrinterObject> Object);
  PrinterObject* GetObject(int Index) const { return objects_.at(size_t(Index)).get(); }
  int Count() const { return int(objects_.size()); }
  void DrawAll(TDeviceContext& DC, int Offset);

 private:
  std::vector<std::unique_ptr<PrinterObject>> objects_;
};

// Border bits of the columns.
enum : unsigned char {
  kSusCap = 1,        // top of the header box, thick
  kStangaCap = 2,     // left edge of the header box
  kDreaptaCap = 4,    // right edge of the header box
  kSubCap = 8,        // line under the header, thick
  kStangaCorp = 16,   // left edge of the body
  kDreaptaCorp = 32,  // right edge of the body
  kJos = 64,          // bottom line, thick
};

// What both column kinds share: the frame, the cells and their drawing.
class ColoanaTabel : public PrinterObject {
 public:
  int GetLeft() const override { return Left; }
  int GetWidth() const override { return Right - Left; }
  void MoveDown(int Dy) override;

  unsigned char Borders;
  bool ThickLeft, ThickRight;
  const TPrinterPen* PenThick;
  const TPrinterPen* PenThin;
  int Top, HeaderBottom, BodyBottom;
  int Left, Right;
  const TPrinterFont* FontHeader;
  const TPrinterFont* FontText;
  const TPrinterFont* FontTextBold;
  AnsiString Header;
  // Cells in use are 0 .. CellCount - 1; the list grows to CellCount when
  // drawn, missing cells being empty. No fixed limit: a page takes as many
  // rows as the settings give it.
  std::vector<AnsiString> Cells;
  int CellCount = 0;
  int RowsPerPage = 0;

 protected:
  ColoanaTabel(unsigned char Borders, bool ThickLeft, bool ThickRight, const TPrinterPen* PenThick,
               const TPrinterPen* PenThin, int Top, int HeaderBottom, int BodyBottom, int Left, int Right,
               const PrinterInfo& Info, const TPrinterFont* FontHeader);
  // Steps after the header: cells, row lines, borders.
  void DrawBody(TDeviceContext& DC, int Offset);
  int LatimeCelule(TDeviceContext& DC) const;
};

class PrinterColumn : public ColoanaTabel {
 public:
  PrinterColumn(unsigned char Borders, bool ThickLeft, bool ThickRight, const TPrinterPen* PenThick,
                const TPrinterPen* PenThin, int Top, int HeaderBottom, int BodyBottom, int Left, int Right, int Ignored,
                const PrinterInfo& Info);
  void FitWidth(TDeviceContext& DC, const PrinterInfo& Info);
  void Draw(TDeviceContext& DC, int Offset) override;
};

class VerticalPrinterColumn : public ColoanaTabel {
 public:
  VerticalPrinterColumn(unsigned char Borders, bool ThickLeft, bool ThickRight, const TPrinterPen* PenThick,
                        const TPrinterPen* PenThin, int Top, int HeaderBottom, int BodyBottom, int Left, int Right,
                        int Ignored, const PrinterInfo& Info);
  void FitWidth(TDeviceContext& DC, const PrinterInfo& Info);
  void Draw(TDeviceContext& DC, int Offset) override;

  // Header lines with width * 1000 + height + LineGap each.
  std::vector<std::pair<AnsiString, int>> HeaderLines;
  int LineGap = 0, LineIndent = 0;
};

// Splits a header into words, each keeping the blank, hyphen or tab that ends
// it; line breaks already in the text stay breaks.
std::vector<AnsiString> CuvinteleAntetului(const AnsiString& Header);

// A framed caption box over a group of columns. Borders: 1 top, 2 bottom,
// 4 left, 8 right.
class CasetaSimpla : public PrinterObject {
 public:
  CasetaSimpla(int Top, int Bottom, int Left, int Ignored, bool ThickLeft, bool ThickRight, bool ThickTop,
               const TPrinterPen* PenThick, const TPrinterPen* PenThin, const TPrinterFont* Font,
               const AnsiString& Text, unsigned char Borders, const PrinterInfo& Info, TDeviceContext& DC);
  void Draw(TDeviceContext& DC, int Offset) override;
  int GetLeft() const override { return Left; }
  int GetWidth() const override { return Right - Left; }
  void MoveDown(int Dy) override {
    Top += Dy;
    Bottom += Dy;
  }

  int Top, Bottom, Left;
  bool ThickLeft, ThickRight, ThickTop;
  const TPrinterPen* PenThin;
  const TPrinterPen* PenThick;
  const TPrinterFont* Font;
  AnsiString Text;
  unsigned char Borders;
  int TextWidth = 0, TextHeight = 0;
  int TextBoxWidth = 0;
  int Right = 0;
};

}  // namespace printing
