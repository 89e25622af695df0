/*
 * Records pages as pictures, replays them scaled onto any painter, keeps them in a versioned file
 * and prints them as one job. BeginPage opens a page and EndPage moves it into pages_; until then
 * it is not counted, saved, compared or printed. PrintReport checks the indexes, replays the pages
 * through DrawPage and, for a PDF, draws into a private folder before the finished bytes go to
 * their destination. A job that succeeds ends with a message naming the printer or file.
 */
#include "platform/report/Report.h"

#include <unistd.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FolderLock.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "platform/SystemFacts.h"

namespace platform {
namespace {

const QByteArray kMagic("QUENDEL-RAPORT");
constexpr quint32 kFormatVersion = 1;
// Pins the encoding of the stream's values, so that files stay readable when the program runs with
// another Qt release. Saving and loading must both set it.
constexpr auto kStreamVersion = QDataStream::Qt_6_0;
// A report of more pages than this is not one we wrote.
constexpr quint32 kMaxPages = 100000;

// The recording device: reports the report's resolution, so that a font in
// points is recorded at its size on paper in logical units.
class PagePicture : public QPicture {
 public:
  explicit PagePicture(int dpi) : dpi_(dpi) {}

 protected:
  // A 10-point font on a 300 dpi page is thus recorded about 42 units high (10 / 72 * 300). Width
  // and height still come from QPicture, which takes them from the bounding rectangle.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return dpi_;
      default:
        return QPicture::metric(m);
    }
  }

 private:
  int dpi_;
};

// Makes a deep copy, so the bytes stay valid after the picture changes or goes away.
QByteArray PictureBytes(const QPicture& picture) {
  return QByteArray(picture.data(), static_cast<qsizetype>(picture.size()));
}

[[noreturn]] void NotAReport(const QString& windowsPath) {
  throw EReadError(QStringLiteral("Fişierul \"%1\" nu este un raport valid.").arg(windowsPath));
}

// Why a saved report could not be opened for reading.
QString ReadFailure(const QString& native, int error) {
  // ENOENT is reported both for a missing file and for a missing folder above it, so the parent is
  // looked at to tell the user which one it is.
  switch (error) {
    case ENOENT:
      return KindAt(QFileInfo(native).absolutePath()) == FsKind::Folder ? QStringLiteral("fişierul nu există")
                                                                        : QStringLiteral("folderul lui nu există");
    case EACCES:
    case EPERM:
      return QStringLiteral("utilizatorul nu are drept de citire asupra lui");
    default:
      return RomanianReason(error);
  }
}

}  // namespace

// A resolution of zero or less becomes 72, one unit per point, so that PageRect does not collapse
// to nothing or turn negative.
Report::Report(QPageSize pageSize, QPageLayout::Orientation orientation, int resolution)
    : pageSize_(std::move(pageSize)), orientation_(orientation), resolution_(resolution > 0 ? resolution : 72) {}

QRectF Report::PageRect() const {
  QSizeF inches = pageSize_.size(QPageSize::Inch);
  // The page size is kept upright and turned only here. A4 at 300 dpi is about 2480 by 3508 units
  // in portrait and about 3508 by 2480 in landscape.
  if (orientation_ == QPageLayout::Landscape) inches.transpose();
  return QRectF(0, 0, inches.width() * resolution_, inches.height() * resolution_);
}

const QPicture& Report::Page(int index) const {
  // The check must come before the cast: -1 as a size_t would be a huge index.
  if (index < 0 || index >= PageCount()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return pages_[static_cast<size_t>(index)];
}

// The bounding rectangle is set before the painter starts, because the picture's width and height
// as a device come from it.
QPainter& Report::BeginPage() {
  EndPage();
  open_ = std::make_unique<PagePicture>(resolution_);
  open_->setBoundingRect(PageRect().toAlignedRect());
  painter_ = std::make_unique<QPainter>(open_.get());
  return *painter_;
}

// Does nothing without an open page, so BeginPage and AddPage can call it freely. The painter must
// end before the copy, since ending it completes the recorded data.
void Report::EndPage() {
  if (!open_) return;
  painter_->end();
  painter_.reset();
  // The bounding rectangle is the sheet, whatever was drawn on it.
  open_->setBoundingRect(PageRect().toAlignedRect());
  // Copying into a plain QPicture drops the resolution override, which matters only while
  // recording.
  pages_.push_back(*open_);
  open_.reset();
}

// The open page is ended first, so it keeps its place before the added one.
void Report::AddPage(const QPicture& picture) {
  EndPage();
  pages_.push_back(picture);
}

// Discards an unfinished page instead of storing it. The painter goes first because it still
// points at the open picture; a reference obtained from BeginPage is invalid afterwards.
void Report::Clear() {
  painter_.reset();
  open_.reset();
  pages_.clear();
}

// Maps the page's corner to target's corner and its size to target's size, each axis on its own,
// so a target of other proportions distorts the page. The clip is set while the units are still
// page units, before the resolution correction, and cuts off what was drawn beyond the sheet.
void Report::DrawPage(int index, QPainter& painter, const QRectF& target) const {
  const QPicture& picture = Page(index);
  const QRectF page = PageRect();
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / page.width(), target.height() / page.height());
  painter.setClipRect(page, Qt::IntersectClip);
  // Playing a picture scales it by the device's resolution over the default
  // one of pictures; undo that so the page lands exactly on target.
  if (QPaintDevice* device = painter.device()) {
    // With pictures at 96 dpi and a device at 1200, playing enlarges 12.5 times and this factor of
    // 0.08 cancels it.
    static const QPicture reference;
    painter.scale(double(reference.logicalDpiX()) / device->logicalDpiX(),
                  double(reference.logicalDpiY()) / device->logicalDpiY());
  }
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

// The order of the fields is the file format, and LoadFromFile reads them in the same order;
// changing it calls for a new kFormatVersion. Everything is gathered in memory first, so the file
// is written in one piece.
void Report::SaveToFile(const QString& windowsPath) const {
  QByteArray bytes;
  {
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMagic << kFormatVersion;
    // The size in millimetres is needed for custom paper, whose id says nothing about its
    // dimensions.
    out << qint32(pageSize_.id()) << pageSize_.size(QPageSize::Millimeter) << qint32(orientation_)
        << qint32(resolution_);
    std::vector<QByteArray> pages;
    for (const QPicture& p : pages_) pages.push_back(PictureBytes(p));
    out << quint32(pages.size());
    for (const QByteArray& p : pages) out << p;
  }
  WriteFileAtomically(windowsPath, bytes);
}

Report Report::LoadFromFile(const QString& windowsPath) {
  // Read through the folder layer: a link or a special file is refused and
  // named, never followed nor waited on.
  const QString native = NativePath(windowsPath);
  QFile file;
  if (!OpenForReading(file, native)) {
    // Kept at once, because the calls that build the message may change errno.
    const int error = errno;
    const QString link = error == kErrorLink ? LinkOnPath(native) : QString();
    if (!link.isEmpty()) throw EFOpenError(ForeignObjectText(link, FsKind::Link));
    if (error == kErrorSpecial) throw EFOpenError(ForeignObjectText(native, FsKind::Special));
    throw EFOpenError(
        QStringLiteral("Fişierul \"%1\" nu poate fi deschis: %2.").arg(windowsPath, ReadFailure(native, error)));
  }
  QDataStream in(&file);
  in.setVersion(kStreamVersion);
  QByteArray magic;
  quint32 version = 0;
  in >> magic >> version;
  if (in.status() != QDataStream::Ok || magic != kMagic) NotAReport(windowsPath);
  if (version != kFormatVersion)
    throw EReadError(QStringLiteral("Fişierul \"%1\" are versiunea %2, pe care programul nu o cunoaşte.")
                         .arg(windowsPath)
                         .arg(version));
  qint32 sizeId = 0, orientation = 0, resolution = 0;
  QSizeF sizeMm;
  quint32 count = 0;
  in >> sizeId >> sizeMm >> orientation >> resolution >> count;
  // These values are checked before they are cast to enums or used as a loop bound. The resolution
  // is refused here because the constructor would quietly turn a bad one into 72, and an empty
  // size would make DrawPage divide by zero.
  if (in.status() != QDataStream::Ok || sizeId < 0 || sizeId > QPageSize::LastPageSize || resolution <= 0 ||
      (orientation != QPageLayout::Portrait && orientation != QPageLayout::Landscape) || count > kMaxPages ||
      !sizeMm.isValid() || sizeMm.isEmpty())
    NotAReport(windowsPath);
  // For a standard id Qt's own dimensions are used and the stored millimetres are ignored.
  const QPageSize size = sizeId == QPageSize::Custom ? QPageSize(sizeMm, QPageSize::Millimeter)
                                                     : QPageSize(static_cast<QPageSize::PageSizeId>(sizeId));
  Report report(size, static_cast<QPageLayout::Orientation>(orientation), resolution);
  for (quint32 i = 0; i < count; ++i) {
    QByteArray bytes;
    in >> bytes;
    if (in.status() != QDataStream::Ok) NotAReport(windowsPath);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPicture picture;
    if (!picture.load(&buffer)) NotAReport(windowsPath);
    report.pages_.push_back(picture);
  }
  // Leftover bytes mean the page count does not fit the content: a count of 2 before three pages
  // would otherwise lose the third without notice.
  if (!in.atEnd()) NotAReport(windowsPath);
  return report;
}

// Compares the recorded drawing commands, not the look: two pages that appear the same but were
// drawn in different steps are unequal.
bool Report::operator==(const Report& other) const {
  if (!(pageSize_ == other.pageSize_) || orientation_ != other.orientation_ || resolution_ != other.resolution_ ||
      pages_.size() != other.pages_.size())
    return false;
  for (size_t i = 0; i < pages_.size(); ++i)
    if (PictureBytes(pages_[i]) != PictureBytes(other.pages_[i])) return false;
  return true;
}

// The width is measured for the painter's own device, so it is in the same units as rect. Text
// with line breaks goes straight to drawText, since a single advance does not describe several
// lines, and so does an empty rectangle, which would give a factor of zero.
void DrawTextFitted(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
  const qreal width = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
  if (text.isEmpty() || width <= rect.width() || rect.width() <= 0 || (flags & Qt::TextWordWrap) ||
      text.contains(QLatin1Char('\n'))) {
    painter.drawText(rect, flags, text);
    return;
  }
  const QFont original = painter.font();
  QFont smaller = original;
  const qreal points = original.pointSizeF();
  // For 10-point text 120 wide in a rectangle of 100 this gives 8.33 points. At 200 wide the limit
  // of 8 points holds, leaving about 160, which is then narrowed by 0.625. A font sized in pixels
  // reports no point size and is only narrowed.
  if (points > 0) smaller.setPointSizeF(std::max(points * 0.8, points * rect.width() / width));
  painter.setFont(smaller);
  const qreal smallerWidth = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
  painter.save();
  if (smallerWidth > rect.width()) {
    // Narrowed about the rectangle's left edge, so that the alignment still
    // places the text within the rectangle.
    const qreal factor = rect.width() / smallerWidth;
    // After the shift and the scale, a rectangle from 0 to smallerWidth covers exactly the
    // original width. The vertical axis is untouched, so the letters keep their height.
    painter.translate(rect.left(), 0);
    painter.scale(factor, 1);
    painter.drawText(QRectF(0, rect.top(), smallerWidth, rect.height()), flags | Qt::TextDontClip, text);
  } else {
    painter.drawText(rect, flags | Qt::TextDontClip, text);
  }
  painter.restore();
  // The painter was saved after the smaller font was set, so restore alone would leave that font
  // in place.
  painter.setFont(original);
}

// With 5 pages, first 1, last 9 and Odd, last becomes 4 and the result is 2 and 4, which are pages
// 3 and 5. A report without pages makes last -1, so the loop does not run.
std::vector<int> SelectPages(int pageCount, int first, int last, PageParity parity) {
  std::vector<int> pages;
  if (first < 0) first = 0;
  if (last > pageCount - 1) last = pageCount - 1;
  for (int i = first; i <= last; ++i) {
    const bool oddNumber = i % 2 == 0;  // index 0 is page 1
    if (parity == PageParity::All || (parity == PageParity::Odd && oddNumber) ||
        (parity == PageParity::Even && !oddNumber))
      pages.push_back(i);
  }
  return pages;
}

QStringList InstalledPrinters() { return QPrinterInfo::availablePrinterNames(); }

QString DefaultPrinter() { return QPrinterInfo::defaultPrinterName(); }

// Trimming comes first, so a title of blanks alone also becomes "raport". "A/B: 1" becomes "A_B_
// 1".
QString PdfFileName(const QString& title) {
  QString name = title.trimmed();
  // Characters a Windows file name cannot hold, and the drive and folder
  // separators a title may carry, become '_'.
  for (QChar& c : name)
    if (QStringLiteral("\\/:*?\"<>|").contains(c) || c < QChar(32)) c = QLatin1Char('_');
  return name.isEmpty() ? QStringLiteral("raport") : name;
}

namespace {

// Where new PDF files go: the QUENDEL_PDF folder (native names) or the
// temporary folder (Windows names).
struct PdfFolder {
  QString Native;  // the folder, native
  bool NativeNames = false;
  // PathOf gives the native path used to reach the file, while NameOf gives the spelling handed to
  // callers and shown to users.
  QString PathOf(const QString& file) const {
    if (Native.endsWith(QLatin1Char('/'))) return Native + file;
    return Native + QLatin1Char('/') + file;
  }
  QString NameOf(const QString& file) const {
    return NativeNames ? PathOf(file) : IncludeTrailingBackslash(TemporaryFolder()) + file;
  }
};

// A relative QUENDEL_PDF is taken from the current folder and made absolute. A variable set to
// nothing counts as not set.
PdfFolder NewPdfFolder() {
  const QString folder = qEnvironmentVariable("QUENDEL_PDF");
  if (folder.isEmpty()) return {NativePath(IncludeTrailingBackslash(TemporaryFolder())), false};
  return {QDir::cleanPath(QDir::current().absoluteFilePath(folder)), true};
}

QString NumberedPdf(const QString& name, int n) {
  return name + QLatin1Char('_') + QString::number(n) + QStringLiteral(".pdf");
}

}  // namespace

// With "x_1.pdf" and "x_2.pdf" present the answer is "x_3.pdf". Nothing reserves the name, so
// SaveNewPdf may end up with a later number.
QString FallbackPdfFile(const QString& jobTitle) {
  const QString name = PdfFileName(jobTitle);
  const PdfFolder folder = NewPdfFolder();
  // Each job a file of its own: a document printed earlier is never
  // replaced. A name taken by anything (a dangling link too) is passed by.
  for (int n = 1;; ++n) {
    const QString f = NumberedPdf(name, n);
    if (KindAt(folder.PathOf(f)) == FsKind::Missing) return folder.NameOf(f);
  }
}

// The content is written and flushed under a temporary name, and only then renamed to a numbered
// one, so a numbered name does not show a half-written document. The failure paths after the
// temporary exists remove it before they throw.
QString SaveNewPdf(const QString& jobTitle, const QByteArray& pdf) {
  const QString name = PdfFileName(jobTitle);
  const PdfFolder folder = NewPdfFolder();
  const QString shownFolder = folder.NativeNames ? folder.Native : WindowsPath(folder.Native);
  // Only builds the exception; the caller throws it, which leaves room to clean up first.
  auto fail = [&](int error) {
    return EWriteError(QStringLiteral("Documentul nu poate fi salvat ca PDF în folderul \"%1\": %2.")
                           .arg(shownFolder, RomanianReasonForFolder(folder.Native, error)));
  };
  MakeFolders(folder.Native);
  const std::unique_ptr<SafeDir> dir = SafeDir::Open(folder.Native);
  if (!dir) {
    const int error = errno;
    const QString link = error == kErrorLink ? LinkOnPath(folder.Native) : QString();
    if (!link.isEmpty()) throw EWriteError(ForeignObjectText(link, FsKind::Link));
    throw fail(error);
  }
  QString temporary;
  // Made in the destination folder itself, so that the later step is a plain rename and not a copy
  // between file systems.
  const int fd = dir->CreateTemporary(name + QLatin1Char('.') + SaveName(), QStringLiteral(".partial"), &temporary);
  if (fd < 0) throw fail(errno);
  const char* data = pdf.constData();
  qint64 left = pdf.size();
  bool whole = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, data, size_t(left));
    // An interrupted write is tried again, and a short one continues from where it stopped. A
    // result of zero counts as a failure, since repeating it could loop forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = false;
      break;
    }
    data += n;
    left -= n;
  }
  // A write that returned zero may leave errno at 0; a full disk is then given as the reason, so
  // the message has one.
  int error = whole ? 0 : (errno ? errno : ENOSPC);
  // Flushed before the rename, because some write errors show up only here and the final name must
  // not be given to content that failed to reach the disk.
  if (whole && ::fsync(fd) != 0) {
    whole = false;
    error = errno;
  }
  ::close(fd);
  if (!whole) {
    dir->Remove(temporary);
    throw fail(error);
  }
  // The first free name, taken by a rename that never replaces anything.
  for (int n = 1; n < 1000000; ++n) {
    const QString f = NumberedPdf(name, n);
    if (dir->RenameTo(temporary, *dir, f, /*replace=*/false)) {
      dir->Sync();
      return folder.NameOf(f);
    }
    if (errno != EEXIST) {
      // Saved before Remove, which may change errno.
      error = errno;
      dir->Remove(temporary);
      throw fail(error);
    }
  }
  dir->Remove(temporary);
  throw fail(EEXIST);
}

QString PrintedMessage(const QString& printerName, const QStringList& files) {
  QStringList shown;
  // A Windows path such as "C:\x.pdf" is not absolute to Qt on this system and stays as it is;
  // native paths are converted.
  for (const QString& f : files) shown << (QFileInfo(f).isAbsolute() ? WindowsPath(f) : f);
  if (shown.isEmpty())
    return QString::fromUtf8("Documentul a fost tipărit la imprimanta %1.")
        .arg(printerName.isEmpty() ? QString::fromUtf8("implicită") : printerName);
  // A single file without the .pdf ending switches the whole message to the general wording.
  const bool pdf = std::all_of(shown.begin(), shown.end(),
                               [](const QString& f) { return f.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); });
  if (shown.size() == 1)
    return pdf ? QString::fromUtf8("Documentul a fost salvat ca PDF: %1").arg(shown.front())
               : QString::fromUtf8("Documentul a fost salvat în fişierul %1").arg(shown.front());
  return (pdf ? QString::fromUtf8("Documentul a fost salvat ca PDF în fişierele:\n")
              : QString::fromUtf8("Documentul a fost salvat în fişierele:\n")) +
         shown.join(QLatin1Char('\n'));
}

void AnnouncePrinted(const QString& printerName, const QStringList& files) {
  ShowMessage(PrintedMessage(printerName, files), QString::fromUtf8("Tipărire"));
}

int PrintReport(const Report& report, const std::vector<int>& pages, const PrintTarget& target, QString* pdfFile) {
  if (pages.empty()) return 0;
  for (int index : pages) report.Page(index);  // checks every index before a job starts

  QPrinter printer(QPrinter::HighResolution);
  QString pdf = target.PdfFile;
  // A named PdfFile wins over everything. Without one, a PdfTitle or the lack of printers leads to
  // a new numbered PDF; otherwise the job goes to a printer.
  const bool newPdf = pdf.isEmpty() && (!target.PdfTitle.isEmpty() || InstalledPrinters().isEmpty());
  const QString title = target.PdfTitle.isEmpty() ? target.JobTitle : target.PdfTitle;
  // A PDF is drawn into a private folder of this process, outside the drive
  // folders, and reaches its place whole through the folder layer: the
  // printer is never handed a name a link could stand at.
  QTemporaryDir privateFolder;  // outside the drive folders
  const bool toPdf = newPdf || !pdf.isEmpty();
  if (toPdf) {
    if (!privateFolder.isValid())
      throw EPrinter(QStringLiteral("Imprimanta PDF nu poate porni lucrarea: nu pot face un folder temporar"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The private folder, outside the drive folders.
    printer.setOutputFileName(privateFolder.filePath(QStringLiteral("document.pdf")));
  } else {
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!target.PrinterName.isEmpty()) printer.setPrinterName(target.PrinterName);
  }
  printer.setDocName(target.JobTitle);
  printer.setCreator(QStringLiteral("Quendel"));
  // With full page and zero margins the painter's origin is the corner of the paper, as in the
  // report's own coordinates.
  printer.setFullPage(true);
  // When the target names another paper, DrawPage stretches the report's page to fill it.
  const QPageSize paper = target.PaperSize.isValid() ? target.PaperSize : report.PageSize();
  printer.setPageLayout(QPageLayout(paper, report.Orientation(), QMarginsF(0, 0, 0, 0)));

  // Declared after the printer, so it is destroyed before the device it draws on.
  QPainter painter;
  if (!painter.begin(&printer))
    throw EPrinter(QStringLiteral("Imprimanta %1 nu poate porni lucrarea")
                       .arg(toPdf ? (pdf.isEmpty() ? FallbackPdfFile(title) : pdf) : target.PrinterName));
  const QRectF sheet = printer.pageLayout().fullRectPixels(printer.resolution());
  // On a sheet 1000 pixels wide the page's right edge lands on 999, the last pixel, and not just
  // outside.
  const QRectF whole(0, 0, sheet.width() - 1, sheet.height() - 1);
  int printed = 0;
  try {
    for (int index : pages) {
      // The painter starts on the first sheet already, so asking for a new page there would put a
      // blank one in front.
      if (printed > 0) printer.newPage();
      report.DrawPage(index, painter, whole);
      ++printed;
    }
  } catch (...) {
    // The exception leaves before anything is announced, and a PDF job stops before its document
    // is copied out of the private folder.
    painter.end();
    throw;
  }
  // Ending the painter completes the PDF file, so it must come before the file is read below.
  painter.end();
  if (toPdf) {
    QByteArray content;
    if (!ReadWholeFile(printer.outputFileName(), content))
      throw EPrinter(QStringLiteral("Imprimanta PDF nu a scris documentul"));
    if (newPdf) {
      pdf = SaveNewPdf(title, content);
    } else {
      // The QUENDEL_PDF folder is a native path; every other file a Windows one.
      const QString native = pdf.startsWith(QLatin1Char('/')) ? pdf : NativePath(pdf);
      // A file named by the caller is written under exactly that name, without a number, and its
      // folder is made first.
      MakeFolders(QFileInfo(native).absolutePath());
      AtomicFileWriter writer(pdf, native);
      writer.Write(content);
      writer.Commit();
    }
  }
  // After a printer job pdf is still empty, so the caller's string is emptied too.
  if (pdfFile) *pdfFile = pdf;
  if (pdf.isEmpty())
    AnnouncePrinted(target.PrinterName.isEmpty() ? DefaultPrinter() : target.PrinterName, {});
  else
    AnnouncePrinted(QString(), {pdf});
  return printed;
}

}  // namespace platform
