// The printer device context the printing engine draws on, in the manner of
// the Windows GDI calls the layouts are written against: a selected font and
// pen, text at the top-left corner of its cell, clipped text, lines, and
// print jobs made of pages.
//
// Two kinds stand behind it: a QPainter on a QPrinter (a PDF file, or the
// system printer), and a recording context that keeps every call drawn so
// that the layouts can be tested call by call, with a fixed text metric.
//
// Printers are found and device contexts are made through TSistemTiparire,
// which tests replace (printer lists, a driver that refuses a paper length).
#pragma once

#include <QFont>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"

class QPainter;

namespace printing {

using platform::AnsiString;

// The printing engine's failures (discovery, device contexts, fonts).
class EPrintFail : public platform::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EPrintFail"; }
};

// The glyph and advance of each of the 256 code-page bytes in one font, and
// its ascent and descent, in device units.
struct TGlifeFont {
  QRawFont raw;
  quint32 glifa[256] = {};
  qreal avans[256] = {};
  qreal ascent = 0, descent = 0;

  qreal Latime(const AnsiString& text) const {
    qreal w = 0;
    for (unsigned char c : text) w += avans[c];
    return w;
  }
  QSize Masura(const AnsiString& text) const;
};

// A printer font as the layouts create it: the cell height (ascent +
// descent) in device units, the weight (400 regular, 700 bold, 0 default)
// and the escapement in tenths of a degree (900: the text runs upwards).
struct TPrinterFont {
  QString Face;
  int Height = 0;
  int Weight = 400;
  int Escapement = 0;
  // The Qt font fitted to the cell height, made at first use.
  const QFont& QtFont() const;
  // Glyphs and advances of the 256 code-page bytes in this font, made at
  // first use: texts are measured and drawn without shaping (no kerning).
  const TGlifeFont& Glife() const;

 private:
  mutable std::optional<QFont> qt_;
  mutable std::shared_ptr<const TGlifeFont> glife_;
};

// A solid black pen; width 0 is one device pixel.
struct TPrinterPen {
  int Width = 0;
};

// The fields of a printer's device mode that the engine sets. Marks say which
// fields the driver is told to take.
struct TDevMode {
  enum Camp : unsigned {
    Orientation = 0x1,
    PaperSize = 0x2,
    PaperLength = 0x4,
    PaperWidth = 0x8,
    DefaultSource = 0x200,
    PrintQuality = 0x400,
    Color = 0x800,
  };
  enum Hartie : int { A3 = 8, A4 = 9, Custom = 256 };
  unsigned Fields = 0;
  int Orientare = 1;  // 1 portrait, 2 landscape
  int Hartie = A4;
  int PaperLengthTenths = 0;  // paper length, tenths of a millimetre (custom paper)
  int PaperWidthTenths = 0;   // paper width, tenths of a millimetre (custom paper)
  int Calitate = -2;          // print quality
  int Culoare = 1;            // 1 monochrome, 2 colour
  int Sursa = 1;              // default source
  int DriverExtra = 0;        // bytes of driver-private data

  void Marcheaza(unsigned f) { Fields |= f; }
  void Sterge(unsigned f) { Fields &= ~f; }
  bool Marcat(unsigned f) const { return (Fields & f) != 0; }
};

// One printer as the system lists it.
struct TPrinterEntry {
  QString ServerName, PrinterName, PortName, DriverName;
  bool AtributImplicit = false;  // the system marks it as the default printer
  bool Pdf = false;              // the PDF writer that stands in for a printer
  TDevMode DevMode;
};

// What a device context reports of itself (GetDeviceCaps).
struct TDeviceCaps {
  int HorzSize = 0, VertSize = 0;  // millimetres
  int HorzRes = 0, VertRes = 0;    // device units
  int PhysicalOffsetX = 0, PhysicalOffsetY = 0, PhysicalWidth = 0, PhysicalHeight = 0;
  int LogPixelsX = 0, LogPixelsY = 0;
};

// Resolution of every device context the engine makes (dots per inch).
constexpr int kRezolutie = 600;
// A custom paper shorter than 1 mm gets this length (12 inches of fan-fold).
constexpr int kLungimePliataZecimi = 3048;

// The page a device mode asks for, in tenths of a millimetre, orientation
// applied (width across, height down), and the capabilities at kRezolutie.
QSize PaginaDinDevMode(const TDevMode& dm);
TDeviceCaps CapabilitatiDinDevMode(const TDevMode& dm);

class TDeviceContext {
 public:
  explicit TDeviceContext(const TDeviceCaps& caps) : caps_(caps) {}
  virtual ~TDeviceContext() = default;
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;

  const TDeviceCaps& Caps() const { return caps_; }

  // Select a font or pen; returns the one selected before. A null font draws
  // in the context's own font.
  const TPrinterFont* SelectFont(const TPrinterFont* font);
  const TPrinterPen* SelectPen(const TPrinterPen* pen);
  const TPrinterFont* Font() const { return font_; }
  const TPrinterPen* Pen() const { return pen_; }

  // Extent of a text in the selected font, along its baseline.
  virtual QSize TextExtent(const AnsiString& text) = 0;
  // Text with the top-left corner of its cell at (x, y); an escapement of
  // 900 turns it about that point so that it runs upwards.
  virtual void TextOut(int x, int y, const AnsiString& text) = 0;
  // Text as TextOut, clipped to a rectangle.
  virtual void ExtTextOut(int x, int y, const QRect& clip, const AnsiString& text) = 0;
  // A line in the selected pen, from the first point up to the second.
  virtual void Line(int x1, int y1, int x2, int y2) = 0;

  // A print job: its document name and the file it goes to (a Windows path;
  // empty: the printer, or a new PDF file when the context writes PDF).
  virtual void StartDoc(const QString& docName, const AnsiString& outputFile) = 0;
  virtual void StartPage() = 0;
  virtual void EndPage() = 0;
  virtual void EndDoc() = 0;

  // The painter of the open page, for layouts that draw on the page as a
  // canvas; null when the context is not a painter.
  virtual QPainter* Painter() { return nullptr; }

 private:
  TDeviceCaps caps_;
  const TPrinterFont* font_ = nullptr;
  const TPrinterPen* pen_ = nullptr;
};

// ---- the recording context

struct TApelDesenat {
  enum Tip { TextLiber, TextDecupat, Linie, InceputDocument, InceputPagina, SfarsitPagina, SfarsitDocument };
  Tip Fel = TextLiber;
  int X = 0, Y = 0, X2 = 0, Y2 = 0;
  QRect Decupaj;  // TextDecupat
  AnsiString Text;
  const TPrinterFont* Font = nullptr;  // text calls
  const TPrinterPen* Pen = nullptr;    // lines
  QString Document;                    // InceputDocument
  AnsiString Fisier;                   // InceputDocument
};

using TJurnalDesen = std::vector<TApelDesenat>;

// Keeps every call in a journal shared with whoever made it, so the calls
// outlive the context. Text metric: every character is half the font's
// height wide and a text is the font's height high (16 without a font).
class TRecordingDC : public TDeviceContext {
 public:
  TRecordingDC(const TDeviceCaps& caps, std::shared_ptr<TJurnalDesen> jurnal);
  const TJurnalDesen& Jurnal() const { return *jurnal_; }

  static QSize Masura(const TPrinterFont* font, const AnsiString& text);

  QSize TextExtent(const AnsiString& text) override;
  void TextOut(int x, int y, const AnsiString& text) override;
  void ExtTextOut(int x, int y, const QRect& clip, const AnsiString& text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void StartDoc(const QString& docName, const AnsiString& outputFile) override;
  void StartPage() override;
  void EndPage() override;
  void EndDoc() override;

 private:
  void Eveniment(TApelDesenat::Tip fel);
  std::shared_ptr<TJurnalDesen> jurnal_;
};

// ---- the printer system

struct TSistemTiparire {
  // The printers the system names as default (PRINTER_ENUM_DEFAULT).
  std::function<std::vector<TPrinterEntry>()> ImprimanteImplicite;
  // Every local printer.
  std::function<std::vector<TPrinterEntry>()> ImprimanteLocale;
  // The default device of the common print dialog.
  std::function<QString()> ImprimantaDialogului;
  // A device context for a printer and device mode (an information context
  // when Informatie); null when the driver refuses it.
  std::function<std::unique_ptr<TDeviceContext>(const TPrinterEntry&, const TDevMode&, bool Informatie)> CreeazaDC;
};

// The printer system in use: the machine's own unless a test installed
// another. The machine's: when no printer is installed or QUENDEL_PDF names a
// folder, one default printer "PDF" that writes PDF files; else the system
// printers, their device contexts painting on a QPrinter.
const TSistemTiparire& SistemTiparire();
// Installs a printer system; an empty one puts the machine's back. Returns
// the previous one.
TSistemTiparire InstaleazaSistemTiparire(TSistemTiparire sistem);
TSistemTiparire SistemulMasinii();

// The folder of the PDF files of jobs without a file of their own: the
// QUENDEL_PDF folder (a native path), else the temporary folder.
QString DosarPdf();
// The files written by the PDF device contexts of this process, in order.
const std::vector<QString>& FisierePdfScrise();

// A print job ended by a device context on a QPrinter: the printer it went to,
// or the file it was written to (a native path).
struct TLucrareTiparita {
  QString Imprimanta;
  QString Fisier;
};
// Every such job of this process, in order; a print run announces the jobs
// added while it lasted (PrinterInfo).
const std::vector<TLucrareTiparita>& LucrariTiparite();
// Shows, through the message sink, where the jobs from index `DeLa` on went.
// Nothing when there are none.
void AnuntaLucrarile(size_t DeLa);

}  // namespace printing
