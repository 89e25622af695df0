// A prepared report: the pages of a printed document, each recorded as a
// QPicture, with the paper they are meant for. Every printed document of both
// programs (statements, pay slips, the staffing table, tax sheets) is drawn
// into one of these, then previewed, saved to a report file, loaded back and
// printed by page range and parity.
//
// Coordinates. A page is drawn in logical units of 1/Resolution() inch, with
// (0, 0) at the top left corner of the paper and PageRect() covering the whole
// sheet; fonts given in points come out at their size on paper, because the
// recording device reports Resolution() as its resolution. Printing stretches
// the page over the whole printable page of the device.
//
// Report file. A file of our own: the magic "QUENDEL-RAPORT", a format
// version, the paper size and orientation, the resolution, the page count and
// each page's recorded picture. It is written atomically (AtomicFile.h); a
// file that is not a report, or of a newer version, is refused with EReadError.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform {

class Report {
 public:
  static constexpr int kDefaultResolution = 300;

  explicit Report(QPageSize pageSize = QPageSize(QPageSize::A4),
                  QPageLayout::Orientation orientation = QPageLayout::Portrait, int resolution = kDefaultResolution);

  const QPageSize& PageSize() const { return pageSize_; }
  QPageLayout::Orientation Orientation() const { return orientation_; }
  int Resolution() const { return resolution_; }
  // The whole sheet in logical units, the orientation applied.
  QRectF PageRect() const;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The page at a 0-based index; raises EListError outside the pages.
  const QPicture& Page(int index) const;

  // Starts a new page and returns a painter on it, valid until EndPage or the
  // next BeginPage (which ends the open page first).
  QPainter& BeginPage();
  void EndPage();
  // Appends a page recorded elsewhere.
  void AddPage(const QPicture& picture);
  void Clear();

  // Draws a page stretched over target (logical page -> target rectangle).
  // Windows draw the page into an image first and show the image: replayed
  // straight onto a widget inside a scroll area the page came out blank.
  void DrawPage(int index, QPainter& painter, const QRectF& target) const;

  void SaveToFile(const QString& windowsPath) const;
  // Raises EFOpenError when the file cannot be opened, EReadError when it is
  // not a report file this program can read.
  static Report LoadFromFile(const QString& windowsPath);

  bool operator==(const Report& other) const;

 private:
  QPageSize pageSize_;
  QPageLayout::Orientation orientation_;
  int resolution_;
  std::vector<QPicture> pages_;
  std::unique_ptr<QPicture> open_;
  std::unique_ptr<QPainter> painter_;
};

// Draws one line of text in a rectangle of a page, never cut: a text wider
// than the rectangle is drawn in a smaller font (down to four fifths of the
// painter's) and, when that is not enough, narrowed to the rectangle's width.
// An account number or a personal code the bank cannot read whole is of no
// use to it. A text that fits is drawn as drawText draws it; flags asking for
// word wrap go to drawText unchanged.
void DrawTextFitted(QPainter& painter, const QRectF& rect, int flags, const QString& text);

// Which pages of a range are printed.
enum class PageParity { All, Odd, Even };  // Odd/Even: by page number (index + 1)

// The 0-based page indexes of first..last (inclusive, 0-based) that pass the
// parity, in order; last is cut to the report's last page, and an empty or
// inverted range gives none.
std::vector<int> SelectPages(int pageCount, int first, int last, PageParity parity);

// Where a print job goes.
struct PrintTarget {
  QString PrinterName;  // a name from InstalledPrinters(); empty: the default printer
  QString PdfFile;      // Windows path; when set, or when no printer is installed, the job is a PDF file
  // Without PdfFile: the job is a new PDF file named after this title
  // (FallbackPdfFile's folder and names), whether or not a printer is installed.
  QString PdfTitle;
  QString JobTitle;
  QPageSize PaperSize;  // invalid (the default): the report's own paper
};

// Names of the system's printers, in the system's order, and the default one
// (empty when there is none).
QStringList InstalledPrinters();
QString DefaultPrinter();
// The PDF file used when no printer is installed and the target names none,
// and for a report printed to PDF: a new file named after the document (the
// job's title), "<title>_<n>.pdf" with the first n not yet taken (by
// anything, a link too), in the QUENDEL_PDF folder when that is set (a
// native path), else in the temporary folder (a Windows path). Only a name
// to show before the job: the file itself is made by SaveNewPdf.
QString FallbackPdfFile(const QString& jobTitle = QString());
// Puts a finished PDF (drawn in a private folder) into FallbackPdfFile's
// folder as a new file: written whole to an exclusive temporary through the
// folder layer, then renamed to the first "<title>_<n>.pdf" that nothing
// stands at, never over anything (a link planted at a name is passed by).
// Returns the path made, spelled as FallbackPdfFile spells it; raises
// EWriteError when it cannot.
QString SaveNewPdf(const QString& jobTitle, const QByteArray& pdf);
// A document's title as a file name: the characters a Windows file name
// cannot hold become '_'; "raport" for an empty title.
QString PdfFileName(const QString& title);

// The message that ends every print job of both programs, naming where the
// document went: the printer, or the file(s) written (Windows paths where
// they lie below the drive root).
QString PrintedMessage(const QString& printerName, const QStringList& files);
// Shows PrintedMessage through the message sink, so that a headless run
// writes it as a MSG line.
void AnnouncePrinted(const QString& printerName, const QStringList& files);

// Prints the given pages (0-based, in the order given) as one job, each page
// stretched over the whole printable page. No job starts for an empty list.
// Returns the number of pages printed; raises EPrinter when the job cannot
// start. When the job went to a PDF file, *pdfFile receives its Windows path.
// A job that printed pages ends with AnnouncePrinted.
int PrintReport(const Report& report, const std::vector<int>& pages, const PrintTarget& target,
                QString* pdfFile = nullptr);

}  // namespace platform
