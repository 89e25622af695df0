/*
 * Checks that a recorded report keeps its pages through saving, loading, drawing and printing to
 * PDF, and that bad input is refused with the right exception and message. MakeReport builds the
 * pages the tests work on, and the printing tests read the result back with the external tools
 * pdfinfo and pdftotext, which must be installed. Tests that touch the disk set up a TempRoot
 * first and name their files by drive paths such as C:\Temp, while the tools are given native
 * paths. Page arguments are indices from zero, but the text printed on the pages counts from one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "platform/report/Report.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::PageParity;
using platform::Report;

// A report whose page i carries the text "Pagina <i+1>" and a frame.
Report MakeReport(int pages, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
  // The painter of each page comes from BeginPage, and the loop starts the next page without
  // ending the one before. One EndPage after the loop closes the last page, so the report is
  // returned with no page still being recorded.
  Report report(QPageSize(QPageSize::A4), orientation);
  for (int i = 0; i < pages; ++i) {
    QPainter& p = report.BeginPage();
    p.setFont(QFont(QStringLiteral("Arial"), 14));
    p.drawRect(report.PageRect().adjusted(100, 100, -100, -100));
    // Other tests depend on this text and place: PdfPageNumbers searches for "Pagina" and a
    // number, and TextKeepsItsSizeOnPaper expects the word at x = 300 and its baseline at y = 400.
    // Change them together.
    p.drawText(QPointF(300, 400), QStringLiteral("Pagina %1").arg(i + 1));
    // The letters with diacritics are here so that PrintsToPdfByRangeAndParity can look for the
    // same line in the extracted text.
    p.drawText(QPointF(300, 600), QStringLiteral("Salariaţi: ăîşţâ"));
  }
  report.EndPage();
  return report;
}

// Returns only the standard output of the tool. A failed wait is a non-fatal expectation, so the
// function still returns whatever was read and the caller's own comparison runs on it.
QString RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  EXPECT_TRUE(testsupport::WaitForEnd(process)) << program.toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& nativePdf) {
  const QString info = RunTool(QStringLiteral("pdfinfo"), {nativePdf});
  // With the line "Pages:   5" this gives 5. Output without such a line gives -1, which no
  // expected count can equal, so a missing or broken PDF is not mistaken for an empty one.
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfText(const QString& nativePdf) {
  // The "-" sends the text to standard output, where RunTool reads it; without it pdftotext writes
  // a text file beside the PDF.
  return RunTool(QStringLiteral("pdftotext"), {nativePdf, QStringLiteral("-")});
}

// The page numbers in the order pdftotext finds them.
std::vector<int> PdfPageNumbers(const QString& nativePdf) {
  // A PDF holding pages 2 and 4 gives {2, 4}. Order and repeats are kept, so a page printed twice
  // or out of turn shows up in the comparison.
  std::vector<int> numbers;
  auto it = QRegularExpression(QStringLiteral("Pagina (\\d+)")).globalMatch(PdfText(nativePdf));
  while (it.hasNext()) numbers.push_back(it.next().captured(1).toInt());
  return numbers;
}

TEST(ReportTest, PagesAreRecordedInLogicalUnitsOfThePaper) {
  Report report = MakeReport(3);
  EXPECT_EQ(report.PageCount(), 3);
  // A4 at 300 dpi.
  EXPECT_NEAR(report.PageRect().width(), 2480, 1);
  // 297 mm / 25.4 * 300 = 3507.9 units, and the width is 210 / 25.4 * 300 = 2480.3; the tolerance
  // of 1 leaves room for rounding. Landscape swaps the two.
  EXPECT_NEAR(report.PageRect().height(), 3508, 1);
  EXPECT_NEAR(Report(QPageSize(QPageSize::A4), QPageLayout::Landscape).PageRect().width(), 3508, 1);
  // Three pages have the indices 0 to 2, so 3 is the first one past the end.
  EXPECT_THROW(report.Page(3), platform::EListError);
  EXPECT_THROW(report.Page(-1), platform::EListError);
}

TEST(ReportTest, SelectPagesByRangeAndParity) {
  struct Case {
    // The range is given as indices with both ends included, but parity goes by the page number,
    // which is the index plus one. Indices 0..4 with Even therefore give {1, 3}. A range that runs
    // past the end is cut to the pages there are, and one with nothing left gives an empty list.
    int count, first, last;
    PageParity parity;
    std::vector<int> expected;
  } cases[] = {
      {5, 0, 4, PageParity::All, {0, 1, 2, 3, 4}},
      {5, 0, 4, PageParity::Even, {1, 3}},  // pages 2 and 4
      {5, 0, 4, PageParity::Odd, {0, 2, 4}},
      {5, 3, 8, PageParity::All, {3, 4}},  // interval 4..9 of five pages
      {5, 2, 2, PageParity::All, {2}},
      {5, 1, 1, PageParity::Odd, {}},  // current page 2, odd only
      {5, 6, 9, PageParity::All, {}},  // wholly beyond the end
      {5, 3, 2, PageParity::All, {}},
      {0, 0, -1, PageParity::All, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::SelectPages(c.count, c.first, c.last, c.parity), c.expected)
        << c.count << " " << c.first << ".." << c.last;
}

TEST(ReportTest, SavedReportLoadsBackIdentical) {
  testsupport::TempRoot root;
  Report report = MakeReport(4, QPageLayout::Landscape);
  const QString path = QStringLiteral("C:\\Temp\\raport.qrp");
  report.SaveToFile(path);
  Report loaded = Report::LoadFromFile(path);
  EXPECT_TRUE(loaded == report);
  EXPECT_EQ(loaded.PageCount(), 4);
  EXPECT_EQ(loaded.Orientation(), QPageLayout::Landscape);
  EXPECT_EQ(loaded.Resolution(), report.Resolution());

  // The pages draw the same pixels.
  for (int i = 0; i < 4; ++i) {
    // 300 x 212 has nearly the proportions of landscape A4 (297 / 210 = 1.414), so the page fills
    // the small image almost undistorted.
    QImage a(300, 212, QImage::Format_RGB32), b(300, 212, QImage::Format_RGB32);
    // A new QImage has undefined pixels. Without the fill, the parts the page leaves unpainted
    // could differ between the two images.
    a.fill(Qt::white);
    b.fill(Qt::white);
    QPainter pa(&a), pb(&b);
    report.DrawPage(i, pa, a.rect());
    loaded.DrawPage(i, pb, b.rect());
    // Both painters are ended before the comparison, so that all drawing has reached the images.
    pa.end();
    pb.end();
    EXPECT_EQ(a, b) << "page " << i;
  }
  // A report with one page fewer must compare unequal; otherwise an equality that is true for
  // everything would pass the check above.
  Report other = MakeReport(3, QPageLayout::Landscape);
  EXPECT_FALSE(other == report);
}

// A saved report is read through the folder layer: a link at its name is
// refused and named, never followed to a report outside; a FIFO is never
// waited on.
TEST(ReportTest, ALinkOrAFifoAtASavedReportIsRefusedAndNamed) {
  testsupport::TempRoot root;
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const QString path = QStringLiteral("C:\\Temp\\raport.qrp");
  MakeReport(2).SaveToFile(path);
  const QString native = root.Native(path);
  const QString target = outside.filePath(QStringLiteral("raport.qrp"));
  // The file moved outside is a valid report. If the link were followed the load would succeed,
  // refusal would return "loaded", and the test would fail on that text.
  ASSERT_TRUE(QFile::rename(native, target));
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(native).constData()), 0);
  auto refusal = [&]() -> QString {
    try {
      // Only EFOpenError is turned into text. An exception of another type leaves the lambda and
      // fails the test.
      Report::LoadFromFile(path);
    } catch (const platform::EFOpenError& e) {
      return e.Message();
    }
    return QStringLiteral("loaded");
  };
  QString text = refusal();
  EXPECT_TRUE(text.contains(QStringLiteral("legătură")) && text.contains(path)) << text.toStdString();
  // This removes the link and not its target, which frees the name for the FIFO.
  ASSERT_TRUE(QFile::remove(native));
  // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang the
  // test here instead of failing it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(native).constData(), 0600), 0);
  text = refusal();
  EXPECT_TRUE(text.contains(QStringLiteral("FIFO")) && text.contains(path)) << text.toStdString();
}

TEST(ReportTest, ForeignOrDamagedFilesAreRefused) {
  testsupport::TempRoot root;
  const QString path = QStringLiteral("C:\\Temp\\raport.qrp");
  // A missing file is an EFOpenError, while a file that is there but does not hold a whole report
  // is an EReadError. The cases below keep the two apart.
  EXPECT_THROW(Report::LoadFromFile(QStringLiteral("C:\\Temp\\lipsa.qrp")), platform::EFOpenError);

  root.WriteFile(path, "nu este un raport");
  EXPECT_THROW(Report::LoadFromFile(path), platform::EReadError);

  MakeReport(2).SaveToFile(path);
  const QByteArray whole = root.ReadFile(path);
  // Cut short anywhere: refused, never a crash or a partial report.
  for (int cut : {20, 40, static_cast<int>(whole.size()) / 2, static_cast<int>(whole.size()) - 1}) {
    root.WriteFile(path, whole.left(cut));
    EXPECT_THROW(Report::LoadFromFile(path), platform::EReadError) << cut;
  }
  // A newer format version is refused with its own message.
  QByteArray newer = whole;
  // The tag is 14 characters long, so this is the offset just after it. The fourth byte from there
  // is set to 2, and the refusal must then name version 2.
  const int at = newer.indexOf("QUENDEL-RAPORT") + 14;
  newer[at + 3] = 2;
  root.WriteFile(path, newer);
  try {
    Report::LoadFromFile(path);
    FAIL();
  } catch (const platform::EReadError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("versiunea 2"))) << e.what();
  }
}

// A saved report that cannot be opened is refused in Romanian, heading and
// cause alike, with the cause the disk shows.
TEST(ReportTest, AReportThatCannotBeOpenedIsRefusedInRomanian) {
  testsupport::TempRoot root;
  // A folder stands under the report's name, so for this case the path exists but is no file.
  ASSERT_TRUE(QDir().mkpath(root.Native(QStringLiteral("C:\\Temp\\dosar.qrp"))));
  const struct {
    const char* Cale;
    const char* Cauza;
  } cazuri[] = {
      {"C:\\Temp\\lipsa.qrp", "fişierul nu există"},
      {"C:\\Temp\\Lipsa\\raport.qrp", "folderul lui nu există"},
      {"C:\\Temp\\dosar.qrp", ""},
  };
  for (const auto& c : cazuri) {
    const QString cale = QString::fromUtf8(c.Cale);
    // Stays empty when the load throws nothing, and then the check of the heading fails.
    QString text;
    try {
      // The base class is caught because either refusal is accepted: one that says the file cannot
      // be opened, or one that says it is not a valid report.
      Report::LoadFromFile(cale);
    } catch (const platform::Exception& e) {
      text = e.Message();
    }
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fişierul \"%1\" nu poate fi deschis: ").arg(cale)) ||
                text.startsWith(QStringLiteral("Fişierul \"%1\" nu este un raport valid").arg(cale)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Cauza))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Cannot"))) << text.toStdString();
  }
}

TEST(ReportTest, FailedSaveKeepsThePreviousFile) {
  testsupport::TempRoot root;
  const QString path = QStringLiteral("C:\\Temp\\raport.qrp");
  MakeReport(1).SaveToFile(path);
  // Makes every write fail. The old report has one page and the new one three, so the page count
  // at the end tells which of them is on disk.
  platform::SetWriteFault([](int, qint64) { return qint64(-1); });
  EXPECT_THROW(MakeReport(3).SaveToFile(path), platform::EWriteError);
  // The fault stays set until it is cleared, and would also break the writes of later tests.
  // EXPECT_THROW does not leave the test when it fails, so this line is reached either way.
  platform::SetWriteFault({});
  EXPECT_EQ(Report::LoadFromFile(path).PageCount(), 1);
}

TEST(ReportTest, PrintsToPdfByRangeAndParity) {
  testsupport::TempRoot root;
  const Report report = MakeReport(5);
  struct Case {
    int first, last;
    PageParity parity;
    std::vector<int> numbers;
  } cases[] = {
      {0, 4, PageParity::All, {1, 2, 3, 4, 5}}, {0, 4, PageParity::Even, {2, 4}}, {0, 4, PageParity::Odd, {1, 3, 5}},
      {3, 8, PageParity::All, {4, 5}},          {2, 2, PageParity::All, {3}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own file, lucrare1.pdf to lucrare5.pdf, so no case can read the pages of
    // an earlier one.
    const QString pdf = QStringLiteral("C:\\Temp\\lucrare%1.pdf").arg(++n);
    platform::PrintTarget target;
    target.PdfFile = pdf;
    target.JobTitle = QStringLiteral("Raport Olvero");
    QString written;
    // Selection gives indices and the PDF shows numbers: 0..4 with Even selects {1, 3}, and the
    // pages read back are {2, 4}.
    const auto pages = platform::SelectPages(report.PageCount(), c.first, c.last, c.parity);
    EXPECT_EQ(platform::PrintReport(report, pages, target, &written), static_cast<int>(c.numbers.size()));
    EXPECT_EQ(written, pdf);
    const QString native = platform::NativePath(pdf);
    EXPECT_EQ(PdfPages(native), static_cast<int>(c.numbers.size())) << n;
    EXPECT_EQ(PdfPageNumbers(native), c.numbers) << n;
  }
  // The texts come through whole, diacritics included, at their size on paper.
  const QString text = PdfText(platform::NativePath(QStringLiteral("C:\\Temp\\lucrare5.pdf")));
  EXPECT_TRUE(text.contains(QStringLiteral("Salariaţi: ăîşţâ"))) << text.toStdString();
  const QString info =
      RunTool(QStringLiteral("pdfinfo"), {platform::NativePath(QStringLiteral("C:\\Temp\\lucrare5.pdf"))});
  EXPECT_TRUE(info.contains(QStringLiteral("A4"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Raport Olvero"))) << info.toStdString();
}

TEST(ReportTest, LandscapeReportsPrintOnLandscapeA4) {
  testsupport::TempRoot root;
  platform::PrintTarget target;
  target.PdfFile = QStringLiteral("C:\\Temp\\lat.pdf");
  // The target gives only the paper size; the landscape orientation has to come from the report.
  target.PaperSize = QPageSize(QPageSize::A4);
  EXPECT_EQ(platform::PrintReport(MakeReport(2, QPageLayout::Landscape), {0, 1}, target), 2);
  const QString info = RunTool(QStringLiteral("pdfinfo"), {platform::NativePath(target.PdfFile)});
  // 297 mm is 841.9 points and 210 mm is 595.3. The pattern accepts the size with decimals or
  // rounded, but only with the longer side first.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Page size:\\s+84[12]\\.?\\d* x 59[45]")).match(info).hasMatch())
      << info.toStdString();
}

TEST(ReportTest, EmptySelectionStartsNoJob) {
  testsupport::TempRoot root;
  platform::PrintTarget target;
  target.PdfFile = QStringLiteral("C:\\Temp\\gol.pdf");
  EXPECT_EQ(platform::PrintReport(MakeReport(2), {}, target), 0);
  EXPECT_FALSE(platform::FileExists(target.PdfFile));
  // An index beyond the pages is refused before the job starts.
  EXPECT_THROW(platform::PrintReport(MakeReport(2), {0, 2}, target), platform::EListError);
  EXPECT_FALSE(platform::FileExists(target.PdfFile));
}

TEST(ReportTest, TextKeepsItsSizeOnPaper) {
  // A 14-point line is about 14/72 inch high on paper, whatever the device.
  testsupport::TempRoot root;
  platform::PrintTarget target;
  target.PdfFile = QStringLiteral("C:\\Temp\\marime.pdf");
  platform::PrintReport(MakeReport(1), {0}, target);
  // With -bbox, pdftotext gives the box of each word in points, measured from the top left of the
  // page.
  const QString bbox = RunTool(QStringLiteral("pdftotext"),
                               {QStringLiteral("-bbox"), platform::NativePath(target.PdfFile), QStringLiteral("-")});
  const auto m =
      QRegularExpression(
          QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">Pagina"))
          .match(bbox);
  ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
  // Drawn at (300, 400) in 1/300 inch: x = 72 points; the baseline at 96 points.
  EXPECT_NEAR(m.captured(1).toDouble(), 72, 3);
  const double height = m.captured(3).toDouble() - m.captured(2).toDouble();
  // The limits are wide because the box depends on the font in use, yet they catch a wrong scale:
  // 14 points are 14 * 300 / 72 = 58 page units, and scaling down once too often would give 14 *
  // 72 / 300 = 3.4.
  EXPECT_GT(height, 10);
  EXPECT_LT(height, 22);
}

}  // namespace

namespace {

TEST(ReportTest, EveryPrintEndsWithAMessageNamingWhereItWent) {
  testsupport::TempRoot root;
  struct Case {
    // With no files the message names the printer, or the default one when the name is empty. With
    // files it names them instead: the PDF wording is chosen for .pdf in either case, and several
    // files are listed one to a line.
    QString printer;
    QStringList files;
    QString message;
  } cases[] = {
      {QStringLiteral("HP LaserJet"), {}, QString::fromUtf8("Documentul a fost tipărit la imprimanta HP LaserJet.")},
      {QString(), {}, QString::fromUtf8("Documentul a fost tipărit la imprimanta implicită.")},
      {QString(),
       {QStringLiteral("C:\\Temp\\Statul de plata_1.pdf")},
       QString::fromUtf8("Documentul a fost salvat ca PDF: C:\\Temp\\Statul de plata_1.pdf")},
      // A native file below the drive root is named as the program names it.
      {QString(),
       {platform::NativePath(QStringLiteral("C:\\Temp\\x.PDF"))},
       QString::fromUtf8("Documentul a fost salvat ca PDF: C:\\Temp\\x.PDF")},
      {QString(),
       {QStringLiteral("/srv/pdf/a.pdf")},
       QString::fromUtf8("Documentul a fost salvat ca PDF: /srv/pdf/a.pdf")},
      {QString(),
       {QStringLiteral("C:\\T\\stat1_2.PRN")},
       QString::fromUtf8("Documentul a fost salvat în fişierul C:\\T\\stat1_2.PRN")},
      {QString(),
       {QStringLiteral("C:\\T\\stat1_2.PRN"), QStringLiteral("C:\\T\\stat2_2.PRN")},
       QString::fromUtf8("Documentul a fost salvat în fişierele:\nC:\\T\\stat1_2.PRN\nC:\\T\\stat2_2.PRN")},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::PrintedMessage(c.printer, c.files), c.message);

  // A report job says so through the message sink: a headless run writes it.
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  platform::PrintTarget target;
  target.PdfFile = QStringLiteral("C:\\Temp\\mesaj.pdf");
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::PrintReport(MakeReport(1), {0}, target), 1);
  // The whole of standard error is compared, so a second message or any stray output during the
  // print fails the test too.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            QString::fromUtf8("MSG|Tipărire|Documentul a fost salvat ca PDF: C:\\Temp\\mesaj.pdf\n").toStdString());
  // No job, no message.
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::PrintReport(MakeReport(1), {}, target), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ReportTest, WithAPdfFolderAJobWithoutAFileGetsANewOneThere) {
  testsupport::TempRoot root;
  QTemporaryDir dir;
  testsupport::ScopedEnv pdf("QUENDEL_PDF", dir.path().toLocal8Bit());
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  EXPECT_EQ(platform::FallbackPdfFile(QStringLiteral("Fisa")), dir.filePath(QStringLiteral("Fisa_1.pdf")));
  // The temporary QFile closes at the end of the statement and leaves an empty file. That is
  // enough to take the name, so the next call moves on to 2.
  QFile(dir.filePath(QStringLiteral("Fisa_1.pdf"))).open(QIODevice::WriteOnly);
  EXPECT_EQ(platform::FallbackPdfFile(QStringLiteral("Fisa")), dir.filePath(QStringLiteral("Fisa_2.pdf")));
}

TEST(ReportTest, WithoutAPdfFolderEachJobGetsANewFileNamedAfterItInTheTemporaryFolder) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv pdf("QUENDEL_PDF", QByteArray());
  // Each character not allowed in a Windows file name becomes one underscore, while spaces and
  // dots stay: "C:\Temp" turns into "C__Temp", one for the colon and one for the backslash. An
  // empty title falls back to "raport".
  const struct {
    QString title, file;
  } cases[] = {
      {QStringLiteral("Borderou conturi BCR"), QStringLiteral("C:\\Temp\\Borderou conturi BCR_%1.pdf")},
      {QStringLiteral("C:\\Temp\\QRP_1.TMP"), QStringLiteral("C:\\Temp\\C__Temp_QRP_1.TMP_%1.pdf")},
      {QStringLiteral("a/b:c*d?e\"f<g>h|i"), QStringLiteral("C:\\Temp\\a_b_c_d_e_f_g_h_i_%1.pdf")},
      {QString(), QStringLiteral("C:\\Temp\\raport_%1.pdf")},
  };
  for (const auto& c : cases)
    for (int n = 1; n <= 2; ++n) {
      const QString f = platform::FallbackPdfFile(c.title);
      EXPECT_EQ(f, c.file.arg(n)) << c.title.toStdString();
      root.WriteFile(f, "%PDF");  // written: the next job takes the next name
    }
}

// A print to a new PDF never writes through a name planted in the shared
// temporary folder: a dangling link and a link to a file outside at the
// first names are passed by, both targets left as they were, and the PDF
// is a new file of its own at the first free name.
TEST(ReportTest, ANewPdfPassesByLinksPlantedAtItsNames) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv pdf("QUENDEL_PDF", QByteArray());
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  QTemporaryDir outside;
  const QString existing = outside.filePath(QStringLiteral("document.txt"));
  {
    // The block closes the file, so its content is on disk before the links are made and the print
    // runs.
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("original");
  }
  const QString dangling = outside.filePath(QStringLiteral("nou.pdf"));
  const QString name = QStringLiteral("C:\\Temp\\Borderou conturi BRD Card_%1.pdf");
  // A write through the first link would create nou.pdf outside, and one through the second would
  // overwrite document.txt. The checks at the end look for both.
  ASSERT_TRUE(QFile::link(dangling, platform::NativePath(name.arg(1))));
  ASSERT_TRUE(QFile::link(existing, platform::NativePath(name.arg(2))));
  const struct {
    const char* road;
    std::function<void(platform::PrintTarget&)> set;
  } roads[] = {
      {"a title of its own (the preview's print)",
       [](platform::PrintTarget& t) { t.PdfTitle = QStringLiteral("Borderou conturi BRD Card"); }},
      {"no printer installed",
       [](platform::PrintTarget& t) { t.JobTitle = QStringLiteral("Borderou conturi BRD Card"); }},
  };
  // Numbers 1 and 2 are taken by the links, so the first road that runs must get _3 and the next
  // _4. A skipped road uses no name and leaves n as it is.
  int n = 3;
  for (const auto& road : roads) {
    platform::PrintTarget target;
    road.set(target);
    // Without a title, only a machine without printers prints to a PDF.
    if (target.PdfTitle.isEmpty() && !platform::InstalledPrinters().isEmpty()) continue;
    QString written;
    testing::internal::CaptureStderr();
    ASSERT_EQ(platform::PrintReport(MakeReport(1), {0}, target, &written), 1) << road.road;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, name.arg(n)) << road.road;
    // Checks the kind of the object itself, so a link that leads to a good PDF would not pass.
    EXPECT_EQ(platform::KindAt(platform::NativePath(written)), platform::FsKind::File) << road.road;
    EXPECT_EQ(PdfPages(platform::NativePath(written)), 1) << road.road;
    ++n;
  }
  EXPECT_FALSE(QFileInfo::exists(dangling));
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("original"));
  // document.txt must still be the only file outside, which also rules out a PDF written there
  // under some other name.
  EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files).size(), 1);
  EXPECT_EQ(QFileInfo(platform::NativePath(name.arg(1))).symLinkTarget(), dangling);
}

}  // namespace
