// The printer set-up of one print run: the default printer, its device mode
// prepared for the kind of document, its capabilities, the ten fonts and two
// pens every printed document of the payroll program uses, the scales from
// layout units to device units, and the device contexts the pages are drawn
// on. Its settings live in the registry under the program's settings root.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "printing/DeviceContext.h"

namespace printing {

// The print quality of continuous paper (-2 low, -1 draft, -3 medium,
// -4 high); read at start-up by CitestePrintQuality.
extern int16_t PrintQuality;
// Reads "Resolution" under "Software\Morvane\Quendel\General": a missing,
// empty, unreadable or not whole value leaves -2 and writes "-2" back.
void CitestePrintQuality();
// Writes the user's choice of print quality.
void ScriePrintQuality(int16_t Valoare);

// One printer font description kept in the registry under
// "\Software\Morvane\Quendel\Custom Font\<Name>"; written back when it goes.
class TCustomFont {
 public:
  explicit TCustomFont(const AnsiString& Name);
  ~TCustomFont();
  TCustomFont(const TCustomFont&) = delete;
  TCustomFont& operator=(const TCustomFont&) = delete;

  AnsiString Name;
  AnsiString TypeFace;
  int Size = 0;
  bool Bold = false;
  bool Italic = false;
};

class PrinterInfo {
 public:
  // A print run: when it ends (the object goes), a message names the printer
  // or the files that the jobs of its device contexts went to.
  // TipDocument: 0 to 6, -1 (the type stored in the registry), 123456 (A4
  // portrait page printer), 78 (A4 landscape page printer), -2 (page printer
  // of type 2 with the paper and orientation of the registry).
  explicit PrinterInfo(int TipDocument);
  ~PrinterInfo();
  PrinterInfo(const PrinterInfo&) = delete;
  PrinterInfo& operator=(const PrinterInfo&) = delete;

  int64_t ScaleY(int64_t v) const;
  int32_t ScaleX(int32_t v) const;

  // Device contexts; the caller owns them.
  std::unique_ptr<TDeviceContext> CreatePrinterDC();
  std::unique_ptr<TDeviceContext> CreateCustomLengthDC(int Length, bool Exact);
  std::unique_ptr<TDeviceContext> CreateA4DC(int Mode);
  std::unique_ptr<TDeviceContext> CreateA3DC(int Mode);

  void DeleteFonts();

  // How many lengths CreateCustomLengthDC tries when the driver refuses one.
  static constexpr int kIncercariLungime = 64;

  QString ServerName, PortName, PrinterName, DriverName;
  TDevMode DevMode;
  int VertSize = 0, HorzSize = 0;
  int HorzRes = 0;
  int VertRes = 0;  // less TopTrim
  int PhysicalOffsetX = 0, PhysicalOffsetY = 0, PhysicalWidth = 0, PhysicalHeight = 0;
  int LogPixelsX = 0, LogPixelsY = 0;

  // Null when not made (FontText under "CustomFont").
  const TPrinterFont* FontTextBold = nullptr;
  const TPrinterFont* FontBold12 = nullptr;
  const TPrinterFont* FontTitle = nullptr;
  const TPrinterFont* FontRegular11 = nullptr;
  const TPrinterFont* FontBold13 = nullptr;
  const TPrinterFont* FontHeader = nullptr;
  const TPrinterFont* FontVerticalHeader = nullptr;
  const TPrinterFont* FontText = nullptr;
  const TPrinterFont* FontBold6 = nullptr;
  const TPrinterFont* FontFooter = nullptr;
  const TPrinterPen* PenThick = nullptr;
  const TPrinterPen* PenThin = nullptr;

  int32_t HorizontalScale = 0;
  int TipDocument = 0;
  int PageWidth = 0;  // tenths of a millimetre, LeftDelta included
  bool FixedA4 = false;
  int LeftDelta = 0;
  int TopTrim = 0;
  int Laser = 0;  // 1: page printer; else continuous paper
  AnsiString PrinterSize = "A4";
  bool Landscape = false;
  bool CustomFont = false;

 private:
  void CitesteGeneral(int tip);
  void GasesteImprimanta();
  void CitesteCapabilitati(const TDeviceContext& dc, bool intreg);
  void CreeazaFonturile();
  const TPrinterFont* Font(const TPrinterFont*& camp, const char* face, int height, int weight, int escapement = 0);
  std::unique_ptr<TDeviceContext> CreeazaDC(const TDevMode& dm);

  TPrinterEntry entry_;
  // The print jobs of this run are those ended after these marks; a run left
  // by an exception announces none (the failure is shown instead).
  size_t primaLucrare_ = 0;
  int exceptii_ = 0;
  std::vector<std::unique_ptr<TPrinterFont>> fonturi_;
  std::unique_ptr<TPrinterPen> penThick_, penThin_;
};

}  // namespace printing
