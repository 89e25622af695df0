/*
 * Turns text, line and page calls into a PDF file, a system print job or a journal of the calls. A
 * device mode gives the page size and the capabilities of a context. A font is fitted to its cell
 * height once, and the same table of advances then serves measuring and drawing, so texts come out
 * as wide as the layouts were told. A printed job runs from StartDoc through one StartPage per
 * page to EndDoc, which delivers the file and adds the job to process-wide lists. Contexts and
 * printer lists come from a set of functions that can be replaced.
 */
#include "printing/DeviceContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "foundation/DebugLog.h"
#include "foundation/WinUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "platform/SystemFacts.h"
#include "platform/report/Report.h"

namespace printing {

using platform::FromAnsi;

namespace {

// Faces that stand for the ones the layouts name.
QString FataInstalata(const QString& face) {
  // Names are compared without regard to case; a face outside this list goes to Qt unchanged.
  const QString f = face.toLower();
  if (f == QLatin1String("times new roman")) return QStringLiteral("Liberation Serif");
  if (f == QLatin1String("courier new")) return QStringLiteral("Liberation Mono");
  if (f == QLatin1String("tahoma") || f == QLatin1String("arial")) return QStringLiteral("Liberation Sans");
  return face;
}

}  // namespace

// The fitted font is kept in qt_, so Face, Height and Weight have to be set before the first call:
// later changes have no effect on it. Copies of the record made afterwards carry the fitted font
// with them.
const QFont& TPrinterFont::QtFont() const {
  if (qt_) return *qt_;
  QFont f(FataInstalata(Face));
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  // Qt gets one of two weights: 0 and 400 come out normal, 600 and above bold.
  f.setWeight(Weight >= 600 ? QFont::Bold : QFont::Normal);
  // A positive height is the cell height: scale the em so that ascent plus
  // descent come out at it.
  f.setPixelSize(1000);
  const QFontMetricsF m(f);
  const qreal celula = m.ascent() + m.descent();
  // The sign of Height is ignored and 0 counts as 1. If a face measures 1150 at 1000 pixels, a
  // Height of 60 gives 60 * 1000 / 1150 = 52.2, rounded to 52 pixels.
  const int h = std::max(1, std::abs(Height));
  f.setPixelSize(std::max(1, int(std::lround(h * 1000.0 / (celula > 0 ? celula : 1000.0)))));
  qt_ = f;
  return *qt_;
}

// Both sides are rounded up, so a fraction of a device unit is not lost from the box. The
// escapement plays no part: the width runs along the baseline.
QSize TGlifeFont::Masura(const AnsiString& text) const {
  return QSize(int(std::ceil(Latime(text))), int(std::ceil(ascent + descent)));
}

// Built once per font and then shared by its copies through the shared pointer. Like QtFont, it
// does not follow fields changed after the first use.
const TGlifeFont& TPrinterFont::Glife() const {
  if (glife_) return *glife_;
  auto g = std::make_shared<TGlifeFont>();
  g->raw = QRawFont::fromFont(QtFont());
  QString toate;
  // Byte b lands at position b of the string, so its glyph and advance can be fetched by the same
  // index below.
  for (int b = 0; b < 256; ++b) toate += QChar(platform::Cp1250ToUnicode(static_cast<unsigned char>(b)));
  const QList<quint32> glife = g->raw.glyphIndexesForString(toate);
  const QList<QPointF> avansuri = g->raw.advancesForGlyphIndexes(glife, QRawFont::UseDesignMetrics);
  // The size checks cover a raw font that returns shorter lists; the bytes left over keep glyph 0
  // and advance 0.
  for (int b = 0; b < 256 && b < glife.size() && b < avansuri.size(); ++b) {
    g->glifa[b] = glife[b];
    // Control characters take no width, so they do not shift the text that follows.
    g->avans[b] = b < 32 ? 0 : avansuri[b].x();
  }
  g->ascent = g->raw.ascent();
  g->descent = g->raw.descent();
  glife_ = std::move(g);
  return *glife_;
}

// A4 is the starting size and stays for any paper value not handled below. A custom width is
// passed on as it is, even 0, while a length under 10 is replaced.
QSize PaginaDinDevMode(const TDevMode& dm) {
  int latime = 2100, inaltime = 2970;
  switch (dm.Hartie) {
    case TDevMode::A3:
      latime = 2970;
      inaltime = 4200;
      break;
    case TDevMode::Custom:
      latime = dm.PaperWidthTenths;
      inaltime = dm.PaperLengthTenths < 10 ? kLungimePliataZecimi : dm.PaperLengthTenths;
      break;
    default:
      break;
  }
  // The swap applies to custom paper too: 1000 x 3048 in landscape becomes 3048 x 1000.
  if (dm.Orientare == 2) std::swap(latime, inaltime);
  return QSize(latime, inaltime);
}

TDeviceCaps CapabilitatiDinDevMode(const TDevMode& dm) {
  const QSize p = PaginaDinDevMode(dm);
  TDeviceCaps c;
  c.HorzSize = p.width() / 10;
  c.VertSize = p.height() / 10;
  // No margins: the printable page is the sheet.
  c.HorzRes = int(int64_t(p.width()) * kRezolutie / 254);
  // An inch is 254 tenths of a millimetre, so the A4 height gives 2970 * 600 / 254 = 7015 dots,
  // cut down. The 64-bit product keeps a huge custom size from overflowing before the division.
  c.VertRes = int(int64_t(p.height()) * kRezolutie / 254);
  c.PhysicalWidth = c.HorzRes;
  c.PhysicalHeight = c.VertRes;
  c.LogPixelsX = c.LogPixelsY = kRezolutie;
  return c;
}

// The context keeps the bare pointer and does not own the font, which has to live as long as it is
// selected. The returned pointer lets a caller put the previous font back.
const TPrinterFont* TDeviceContext::SelectFont(const TPrinterFont* font) {
  const TPrinterFont* inainte = font_;
  font_ = font;
  return inainte;
}

const TPrinterPen* TDeviceContext::SelectPen(const TPrinterPen* pen) {
  const TPrinterPen* inainte = pen_;
  pen_ = pen;
  return inainte;
}

// ---- recording

TRecordingDC::TRecordingDC(const TDeviceCaps& caps, std::shared_ptr<TJurnalDesen> jurnal)
    : TDeviceContext(caps), jurnal_(std::move(jurnal)) {
  // Without a journal from the caller the context makes its own, so the recording calls can use
  // the pointer unchecked.
  if (!jurnal_) jurnal_ = std::make_shared<TJurnalDesen>();
}

// The product is halved last, so an odd height loses at most half a unit over the whole text: 3
// characters at height 15 give 45 / 2 = 22.
QSize TRecordingDC::Masura(const TPrinterFont* font, const AnsiString& text) {
  const int h = font ? std::abs(font->Height) : 16;
  return QSize(int(text.size()) * h / 2, h);
}

QSize TRecordingDC::TextExtent(const AnsiString& text) { return Masura(Font(), text); }

void TRecordingDC::TextOut(int x, int y, const AnsiString& text) {
  TApelDesenat a;
  a.Fel = TApelDesenat::TextLiber;
  a.X = x;
  a.Y = y;
  a.Text = text;
  // The journal keeps the font's address, not a copy. As the journal can outlive this context, the
  // font must still exist when a reader follows the pointer.
  a.Font = Font();
  jurnal_->push_back(std::move(a));
}

void TRecordingDC::ExtTextOut(int x, int y, const QRect& clip, const AnsiString& text) {
  TApelDesenat a;
  a.Fel = TApelDesenat::TextDecupat;
  a.X = x;
  a.Y = y;
  a.Decupaj = clip;
  a.Text = text;
  a.Font = Font();
  jurnal_->push_back(std::move(a));
}

void TRecordingDC::Line(int x1, int y1, int x2, int y2) {
  TApelDesenat a;
  a.Fel = TApelDesenat::Linie;
  a.X = x1;
  a.Y = y1;
  a.X2 = x2;
  a.Y2 = y2;
  a.Pen = Pen();
  jurnal_->push_back(std::move(a));
}

void TRecordingDC::StartDoc(const QString& docName, const AnsiString& outputFile) {
  TApelDesenat a;
  a.Fel = TApelDesenat::InceputDocument;
  a.Document = docName;
  a.Fisier = outputFile;
  jurnal_->push_back(std::move(a));
}

// Page and end marks carry their kind alone; the other fields keep their defaults.
void TRecordingDC::Eveniment(TApelDesenat::Tip fel) {
  TApelDesenat a;
  a.Fel = fel;
  jurnal_->push_back(std::move(a));
}

void TRecordingDC::StartPage() { Eveniment(TApelDesenat::InceputPagina); }
void TRecordingDC::EndPage() { Eveniment(TApelDesenat::SfarsitPagina); }
void TRecordingDC::EndDoc() { Eveniment(TApelDesenat::SfarsitDocument); }

// ---- painting on a QPrinter

namespace {

std::vector<QString>& Scrise() {
  static std::vector<QString> v;
  return v;
}

// Holds printer jobs as well as files, whereas Scrise holds files alone.
std::vector<TLucrareTiparita>& Lucrari() {
  static std::vector<TLucrareTiparita> v;
  return v;
}

// A device context on a QPrinter: a PDF file or the system printer. The
// printer object is made at the start of each job, when its file is known.
class TQtDC : public TDeviceContext {
 public:
  TQtDC(const TPrinterEntry& entry, const TDevMode& dm)
      : TDeviceContext(CapabilitatiDinDevMode(dm)), entry_(entry), dm_(dm) {}
  // EndDoc can throw when the file cannot be written, and an exception leaving a destructor would
  // end the program.
  ~TQtDC() override {
    try {
      if (painter_.isActive()) EndDoc();
    } catch (...) {
      // A job left open by a failure is dropped with its context.
    }
  }

  // Works without an open job, so layouts can measure before StartDoc.
  QSize TextExtent(const AnsiString& text) override { return Glife(Font()).Masura(text); }

  void TextOut(int x, int y, const AnsiString& text) override {
    if (!painter_.isActive() || text.empty()) return;
    Deseneaza(x, y, text);
  }

  void ExtTextOut(int x, int y, const QRect& clip, const AnsiString& text) override {
    if (!painter_.isActive() || text.empty()) return;
    const TGlifeFont& g = Glife(Font());
    // Clipping every cell makes the file large and slow; a text inside its
    // rectangle needs none.
    const bool incape = x >= clip.left() && x + g.Latime(text) <= clip.right() + 1 && y >= clip.top() &&
                        y + g.ascent + g.descent <= clip.bottom() + 1;
    // QRect's right() and bottom() are the last pixels inside, hence the + 1 in the test: a clip
    // from 100 with width 50 has right() 149 and holds a text that ends at 150.
    if (incape) {
      Deseneaza(x, y, text);
      return;
    }
    painter_.save();
    painter_.setClipRect(clip);
    Deseneaza(x, y, text);
    painter_.restore();
    // restore() brought back the pen from before save(), which may differ from the one Deseneaza
    // noted. Marking the pen unknown makes the next call set it again.
    penPus_ = -1;
  }

  void Line(int x1, int y1, int x2, int y2) override {
    if (!painter_.isActive()) return;
    const int w = Pen() ? Pen()->Width : 0;
    // Setting a pen for each line is avoided while the width stays the same. After a text penPus_
    // is -2, so the line's pen is set anew.
    if (w != penPus_) {
      QPen p(Qt::black);
      p.setWidth(w);
      // A square cap reaches half the width past each end, which closes the corners where thick
      // lines meet.
      p.setCapStyle(Qt::SquareCap);
      painter_.setPen(p);
      penPus_ = w;
    }
    painter_.drawLine(x1, y1, x2, y2);
  }

  void StartDoc(const QString& docName, const AnsiString& outputFile) override {
    if (painter_.isActive()) EndDoc();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Resolution and full page together make painter units equal to the dots reported by the
    // capabilities, counted from the corner of the sheet.
    printer_->setResolution(kRezolutie);
    printer_->setFullPage(true);
    printer_->setDocName(docName);
    printer_->setCreator(QStringLiteral("Quendel"));
    // The context can run several jobs, and an empty fisier_ is what sends a job to the printer,
    // so names from the last job must go first.
    fisier_.clear();
    nou_.clear();
    if (!outputFile.empty()) {
      // A file given by the caller wins over the entry: even a system printer's context then
      // writes a PDF.
      fisier_ = platform::NativePath(FromAnsi(outputFile));
    } else if (entry_.Pdf) {
      // Only the name to show now: the file is made new, under the first
      // free name, when the document is whole.
      fisier_ = FisierNou(docName);
      nou_ = docName;
    }
    if (!fisier_.isEmpty()) {
      // The PDF is drawn into a private folder of this process and reaches
      // its folder whole, through the folder layer, at the end: a name
      // guessed beside the target could be a link.
      if (nou_.isEmpty()) platform::MakeFolders(QFileInfo(fisier_).absolutePath());
      // The private folder, outside the drive folders.
      privat_ = std::make_unique<QTemporaryDir>();
      if (!privat_->isValid())
        throw EPrintFail(QStringLiteral("Nu pot porni lucrarea \"%1\" pe %2").arg(docName, fisier_));
      temporar_ = privat_->filePath(QStringLiteral("document.pdf"));
      printer_->setOutputFormat(QPrinter::PdfFormat);
      // The private folder lies outside the drive folders.
      printer_->setOutputFileName(temporar_);
    } else {
      printer_->setOutputFormat(QPrinter::NativeFormat);
      printer_->setPrinterName(entry_.PrinterName);
    }
    const QSize p = PaginaDinDevMode(dm_);
    QPageLayout layout;
    // Named papers are given upright with an orientation flag. Other sizes come from
    // PaginaDinDevMode already turned, so they stay Portrait; Landscape would turn them a second
    // time.
    if (dm_.Hartie == TDevMode::A4 || dm_.Hartie == TDevMode::A3) {
      layout = QPageLayout(QPageSize(dm_.Hartie == TDevMode::A4 ? QPageSize::A4 : QPageSize::A3),
                           dm_.Orientare == 2 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    } else {
      layout = QPageLayout(QPageSize(QSizeF(p.width() / 10.0, p.height() / 10.0), QPageSize::Millimeter, QString(),
                                     QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF());
    }
    // Has to precede begin(), which opens the first page with the layout set by then.
    printer_->setPageLayout(layout);
    pagini_ = 0;
    if (!painter_.begin(printer_.get()))
      throw EPrintFail(QStringLiteral("Nu pot porni lucrarea \"%1\" pe %2")
                           .arg(docName, fisier_.isEmpty() ? entry_.PrinterName : fisier_));
    penPus_ = -1;
  }

  void StartPage() override {
    if (!painter_.isActive()) return;
    // begin() has already opened page one, so the first StartPage just counts. Three calls make
    // two newPage() calls and three pages.
    if (pagini_ > 0) printer_->newPage();
    ++pagini_;
  }

  void EndPage() override {}

  void EndDoc() override {
    if (!painter_.isActive()) return;
    // The painter ends before the printer is destroyed, since it still paints on it; ending it
    // also completes the PDF read below.
    painter_.end();
    printer_.reset();
    if (!fisier_.isEmpty()) {
      // The whole file replaces the old one only now.
      QByteArray pdf;
      bool scris = platform::ReadWholeFile(temporar_, pdf);
      // The bytes are in memory by now, so the private folder and its file can be removed.
      privat_.reset();
      QString motiv;
      try {
        if (scris && !nou_.isEmpty()) {
          const QString f = platform::SaveNewPdf(nou_, pdf);
          // The name shown at StartDoc is replaced by the one the file was really saved under.
          fisier_ = qEnvironmentVariableIsEmpty("QUENDEL_PDF") ? platform::NativePath(f) : f;
        } else if (scris) {
          platform::WriteNativeFileAtomically(fisier_, pdf);
        }
      } catch (const platform::Exception& e) {
        scris = false;
        motiv = e.Message();
      }
      // Thrown before the lists are touched, so a failed file is not reported as printed.
      if (!scris) throw EPrintFail(motiv.isEmpty() ? QStringLiteral("Nu pot scrie fisierul %1").arg(fisier_) : motiv);
      Scrise().push_back(fisier_);
      foundation::ScrieInJurnal(platform::ToAnsi(QStringLiteral("Tiparit in fisierul ") + fisier_));
      Lucrari().push_back({QString(), fisier_});
    } else {
      Lucrari().push_back({entry_.PrinterName, QString()});
    }
  }

  QPainter* Painter() override { return painter_.isActive() ? &painter_ : nullptr; }

 private:
  static QString FisierNou(const QString& docName) {
    // "<title>_<n>.pdf", new, in the QUENDEL_PDF folder (a native path) or
    // else in the temporary folder (a Windows path), as for the reports.
    const QString f = platform::FallbackPdfFile(docName);
    return qEnvironmentVariableIsEmpty("QUENDEL_PDF") ? platform::NativePath(f) : f;
  }

  static const TGlifeFont& Glife(const TPrinterFont* font) {
    static const TPrinterFont implicit = [] {
      TPrinterFont p;
      p.Face = QStringLiteral("Times New Roman");
      p.Height = 60;
      return p;
    }();
    // Without a selected font, measuring and drawing fall back on the same 60-unit font, a tenth
    // of an inch high at 600 dpi.
    return (font ? font : &implicit)->Glife();
  }

  // Glyphs placed by their advances: no shaping, as measured.
  void Deseneaza(int x, int y, const AnsiString& text) {
    // Each glyph starts where the advances before it end: advances of 30 and 25 put three glyphs
    // at 0, 30 and 55. The sum stays fractional, so rounding errors do not pile up along a line.
    const TPrinterFont* font = Font();
    const TGlifeFont& g = Glife(font);
    glife_.resize(qsizetype(text.size()));
    pozitii_.resize(qsizetype(text.size()));
    qreal px = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      // Plain char may be signed; without the cast, bytes above 127 would index before the tables.
      const unsigned char c = static_cast<unsigned char>(text[i]);
      glife_[qsizetype(i)] = g.glifa[c];
      pozitii_[qsizetype(i)] = QPointF(px, 0);
      px += g.avans[c];
    }
    QGlyphRun run;
    run.setRawFont(g.raw);
    run.setGlyphIndexes(glife_);
    run.setPositions(pozitii_);
    if (penPus_ != -2) {
      painter_.setPen(Qt::black);
      penPus_ = -2;
    }
    // Moving the origin to (x, y) first makes that corner the pivot. QPainter turns clockwise for
    // positive angles, hence the minus: 900 becomes -90 degrees and the text runs upwards.
    if (font && font->Escapement != 0) {
      painter_.save();
      painter_.translate(x, y);
      painter_.rotate(-font->Escapement / 10.0);
      painter_.drawGlyphRun(QPointF(0, g.ascent), run);
      painter_.restore();
      penPus_ = -1;
      return;
    }
    // Glyph runs are placed by their baseline, which lies one ascent below the top of the cell.
    painter_.drawGlyphRun(QPointF(x, y + g.ascent), run);
  }

  TPrinterEntry entry_;
  TDevMode dm_;
  std::unique_ptr<QPrinter> printer_;
  // Declared after printer_, so it is destroyed before the device it paints on.
  QPainter painter_;
  QString fisier_, temporar_;
  QString nou_;  // the document's name when it goes to a new PDF file
  std::unique_ptr<QTemporaryDir> privat_;
  int pagini_ = 0;
  // Width of the pen now set for lines, -2 for the black text pen, -1 when unknown.
  int penPus_ = -1;
  QList<quint32> glife_;
  QList<QPointF> pozitii_;
};

// Asked afresh on each call, so a change in the installed printers shows at the next query.
bool ModPdf() { return !qEnvironmentVariableIsEmpty("QUENDEL_PDF") || platform::InstalledPrinters().isEmpty(); }

TPrinterEntry IntrarePdf() {
  TPrinterEntry e;
  e.PrinterName = QStringLiteral("PDF");
  e.PortName = QStringLiteral("FILE:");
  e.DriverName = QStringLiteral("PDF");
  e.AtributImplicit = true;
  e.Pdf = true;
  return e;
}

TPrinterEntry IntrareSistem(const QString& nume, bool implicit) {
  TPrinterEntry e;
  e.PrinterName = nume;
  e.DriverName = QStringLiteral("CUPS");
  e.AtributImplicit = implicit;
  return e;
}

TSistemTiparire& Instalat() {
  static TSistemTiparire s = SistemulMasinii();
  return s;
}

}  // namespace

QString DosarPdf() {
  const QString d = qEnvironmentVariable("QUENDEL_PDF");
  if (!d.isEmpty()) return d;
  return platform::NativePath(platform::TemporaryFolder());
}

const std::vector<QString>& FisierePdfScrise() { return Scrise(); }

const std::vector<TLucrareTiparita>& LucrariTiparite() { return Lucrari(); }

// DeLa is the size of the job list taken before a run: with 3 jobs then and 5 now, jobs 3 and 4
// are announced. A file written twice is named once, and of several printers the first is named.
void AnuntaLucrarile(size_t DeLa) {
  const std::vector<TLucrareTiparita>& l = Lucrari();
  if (DeLa >= l.size()) return;
  QStringList fisiere;
  QString imprimanta;
  for (size_t i = DeLa; i < l.size(); ++i) {
    if (!l[i].Fisier.isEmpty()) {
      if (!fisiere.contains(l[i].Fisier)) fisiere << l[i].Fisier;
    } else if (imprimanta.isEmpty()) {
      imprimanta = l[i].Imprimanta;
    }
  }
  platform::AnnouncePrinted(imprimanta, fisiere);
}

TSistemTiparire SistemulMasinii() {
  TSistemTiparire s;
  s.ImprimanteImplicite = [] {
    if (ModPdf()) return std::vector<TPrinterEntry>{IntrarePdf()};
    const QString d = platform::DefaultPrinter();
    if (d.isEmpty()) return std::vector<TPrinterEntry>{};
    return std::vector<TPrinterEntry>{IntrareSistem(d, true)};
  };
  s.ImprimanteLocale = [] {
    if (ModPdf()) return std::vector<TPrinterEntry>{IntrarePdf()};
    std::vector<TPrinterEntry> v;
    const QString d = platform::DefaultPrinter();
    // The default printer is recognised by its name, as the system list carries no mark here.
    for (const QString& n : platform::InstalledPrinters()) v.push_back(IntrareSistem(n, n == d));
    return v;
  };
  s.ImprimantaDialogului = [] { return ModPdf() ? QStringLiteral("PDF") : platform::DefaultPrinter(); };
  s.CreeazaDC = [](const TPrinterEntry& e, const TDevMode& dm, bool) -> std::unique_ptr<TDeviceContext> {
    // The limit of 200 inches is 200 * 254 = 50800 tenths. Custom paper with its width left at 0
    // is refused here, while a missing length has already become 3048.
    const QSize p = PaginaDinDevMode(dm);
    // A PDF page stops at 200 inches; a sheet without area is no sheet.
    if (p.width() <= 0 || p.height() <= 0 || p.width() > 50800 || p.height() > 50800) return nullptr;
    return std::make_unique<TQtDC>(e, dm);
  };
  return s;
}

const TSistemTiparire& SistemTiparire() { return Instalat(); }

TSistemTiparire InstaleazaSistemTiparire(TSistemTiparire sistem) {
  TSistemTiparire inainte = Instalat();
  // CreeazaDC decides whether a system counts as empty: one with printer lists but no CreeazaDC is
  // dropped for the machine's own. References from SistemTiparire() see the new functions, as the
  // object is assigned in place.
  Instalat() = sistem.CreeazaDC ? std::move(sistem) : SistemulMasinii();
  return inainte;
}

}  // namespace printing
