#include "printing/DeviceContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "foundation/DebugLog.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"
#include "platform/report/Report.h"

namespace printing {

using platform::FromAnsi;

namespace {

// Faces that stand for the ones the layouts name.
QString FataInstalata(const QString& face) {
  const QString f = face.toLower();
  if (f == QLatin1String("times new roman")) return QStringLiteral("Liberation Serif");
  if (f == QLatin1String("courier new")) return QStringLiteral("Liberation Mono");
  if (f == QLatin1String("tahoma") || f == QLatin1String("arial")) return QStringLiteral("Liberation Sans");
  return face;
}

}  // namespace

const QFont& TPrinterFont::QtFont() const {
  if (qt_) return *qt_;
  QFont f(FataInstalata(Face));
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setWeight(Weight >= 600 ? QFont::Bold : QFont::Normal);
  // A positive height is the cell height: scale the em so that ascent plus
  // descent come out at it.
  f.setPixelSize(1000);
  const QFontMetricsF m(f);
  const qreal celula = m.ascent() + m.descent();
  const int h = std::max(1, std::abs(Height));
  f.setPixelSize(std::max(1, int(std::lround(h * 1000.0 / (celula > 0 ? celula : 1000.0)))));
  qt_ = f;
  return *qt_;
}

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
  c.VertRes = int(int64_t(p.height()) * kRezolutie / 254);
  c.PhysicalWidth = c.HorzRes;
  c.PhysicalHeight = c.VertRes;
  c.LogPixelsX = c.LogPixelsY = kRezolutie;
  return c;
}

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
  if (!jurnal_) jurnal_ = std::make_shared<TJurnalDesen>();
}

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

// A device context on a QPrinter: a PDF file or the system printer. The
// printer object is made at the start of each job, when its file is known.
class TQtDC : public TDeviceContext {
 public:
  TQtDC(const TPrinterEntry& entry, const TDevMode& dm)
      : TDeviceContext(CapabilitatiDinDevMode(dm)), entry_(entry), dm_(dm) {}
  ~TQtDC() override {
    if (painter_.isActive()) EndDoc();
  }

  QSize TextExtent(const AnsiString& text) override {
    const QFontMetricsF& m = Metrica(Font());
    return QSize(int(std::ceil(m.horizontalAdvance(FromAnsi(text)))), int(std::ceil(m.ascent() + m.descent())));
  }

  void TextOut(int x, int y, const AnsiString& text) override {
    if (!painter_.isActive() || text.empty()) return;
    Deseneaza(x, y, FromAnsi(text));
  }

  void ExtTextOut(int x, int y, const QRect& clip, const AnsiString& text) override {
    if (!painter_.isActive() || text.empty()) return;
    const QString t = FromAnsi(text);
    const QFontMetricsF& m = Metrica(Font());
    // Clipping every cell makes the file large and slow; a text inside its
    // rectangle needs none.
    const bool incape = x >= clip.left() && x + m.horizontalAdvance(t) <= clip.right() + 1 && y >= clip.top() &&
                        y + m.ascent() + m.descent() <= clip.bottom() + 1;
    if (incape) {
      Deseneaza(x, y, t);
      return;
    }
    painter_.save();
    painter_.setClipRect(clip);
    Deseneaza(x, y, t);
    painter_.restore();
    fontPus_ = nullptr;
  }

  void Line(int x1, int y1, int x2, int y2) override {
    if (!painter_.isActive()) return;
    const int w = Pen() ? Pen()->Width : 0;
    if (w != penPus_) {
      QPen p(Qt::black);
      p.setWidth(w);
      p.setCapStyle(Qt::SquareCap);
      painter_.setPen(p);
      penPus_ = w;
    }
    painter_.drawLine(x1, y1, x2, y2);
  }

  void StartDoc(const QString& docName, const AnsiString& outputFile) override {
    if (painter_.isActive()) EndDoc();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setResolution(kRezolutie);
    printer_->setFullPage(true);
    printer_->setDocName(docName);
    printer_->setCreator(QStringLiteral("Quendel"));
    fisier_.clear();
    if (!outputFile.empty()) {
      fisier_ = platform::NativePath(FromAnsi(outputFile));
    } else if (entry_.Pdf) {
      fisier_ = FisierNou(docName);
    }
    if (!fisier_.isEmpty()) {
      QDir().mkpath(QFileInfo(fisier_).absolutePath());
      temporar_ = fisier_ + QStringLiteral(".tmp~");
      printer_->setOutputFormat(QPrinter::PdfFormat);
      printer_->setOutputFileName(temporar_);
    } else {
      printer_->setOutputFormat(QPrinter::NativeFormat);
      printer_->setPrinterName(entry_.PrinterName);
    }
    const QSize p = PaginaDinDevMode(dm_);
    QPageLayout layout;
    if (dm_.Hartie == TDevMode::A4 || dm_.Hartie == TDevMode::A3) {
      layout = QPageLayout(QPageSize(dm_.Hartie == TDevMode::A4 ? QPageSize::A4 : QPageSize::A3),
                           dm_.Orientare == 2 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    } else {
      layout = QPageLayout(QPageSize(QSizeF(p.width() / 10.0, p.height() / 10.0), QPageSize::Millimeter, QString(),
                                     QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF());
    }
    printer_->setPageLayout(layout);
    pagini_ = 0;
    if (!painter_.begin(printer_.get()))
      throw EPrintFail(QStringLiteral("Nu pot porni lucrarea \"%1\" pe %2")
                           .arg(docName, fisier_.isEmpty() ? entry_.PrinterName : fisier_));
    fontPus_ = nullptr;
    penPus_ = -1;
  }

  void StartPage() override {
    if (!painter_.isActive()) return;
    if (pagini_ > 0) printer_->newPage();
    ++pagini_;
  }

  void EndPage() override {}

  void EndDoc() override {
    if (!painter_.isActive()) return;
    painter_.end();
    printer_.reset();
    if (!fisier_.isEmpty()) {
      // The whole file replaces the old one only now.
      if (std::rename(QFile::encodeName(temporar_).constData(), QFile::encodeName(fisier_).constData()) != 0) {
        QFile::remove(temporar_);
        throw EPrintFail(QStringLiteral("Nu pot scrie fisierul %1").arg(fisier_));
      }
      Scrise().push_back(fisier_);
      foundation::ScrieInJurnal(platform::ToAnsi(QStringLiteral("Tiparit in fisierul ") + fisier_));
    }
  }

  QPainter* Painter() override { return painter_.isActive() ? &painter_ : nullptr; }

 private:
  static QString FisierNou(const QString& docName) {
    const QDir dir(DosarPdf());
    for (int n = 1;; ++n) {
      const QString f = dir.filePath(docName + QLatin1Char('_') + QString::number(n) + QStringLiteral(".pdf"));
      if (!QFileInfo::exists(f)) return f;
    }
  }

  const QFontMetricsF& Metrica(const TPrinterFont* font) {
    auto it = metrici_.find(font);
    if (it != metrici_.end()) return it->second;
    QFont f = font ? font->QtFont() : ImplicitFont();
    return metrici_.emplace(font, QFontMetricsF(f)).first->second;
  }

  static const QFont& ImplicitFont() {
    static const QFont f = [] {
      TPrinterFont p;
      p.Face = QStringLiteral("Times New Roman");
      p.Height = 60;
      return p.QtFont();
    }();
    return f;
  }

  void Deseneaza(int x, int y, const QString& t) {
    const TPrinterFont* font = Font();
    if (font != fontPus_ || !fontPus_) {
      painter_.setFont(font ? font->QtFont() : ImplicitFont());
      fontPus_ = font;
    }
    if (penPus_ != -2) {
      painter_.setPen(Qt::black);
      penPus_ = -2;
    }
    const qreal ascent = Metrica(font).ascent();
    if (font && font->Escapement != 0) {
      painter_.save();
      painter_.translate(x, y);
      painter_.rotate(-font->Escapement / 10.0);
      painter_.drawText(QPointF(0, ascent), t);
      painter_.restore();
      fontPus_ = nullptr;
      penPus_ = -1;
      return;
    }
    painter_.drawText(QPointF(x, y + ascent), t);
  }

  TPrinterEntry entry_;
  TDevMode dm_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  QString fisier_, temporar_;
  int pagini_ = 0;
  const TPrinterFont* fontPus_ = nullptr;
  int penPus_ = -1;
  std::unordered_map<const TPrinterFont*, QFontMetricsF> metrici_;
};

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
    for (const QString& n : platform::InstalledPrinters()) v.push_back(IntrareSistem(n, n == d));
    return v;
  };
  s.ImprimantaDialogului = [] { return ModPdf() ? QStringLiteral("PDF") : platform::DefaultPrinter(); };
  s.CreeazaDC = [](const TPrinterEntry& e, const TDevMode& dm, bool) -> std::unique_ptr<TDeviceContext> {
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
  Instalat() = sistem.CreeazaDC ? std::move(sistem) : SistemulMasinii();
  return inainte;
}

}  // namespace printing
