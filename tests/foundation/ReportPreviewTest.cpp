/*
 * Drives the report preview window and its print dialog with simulated clicks. A test saves a
 * report under a temporary root, then runs its steps from a timer inside the modal show, because
 * AfiseazaFisier does not return until the window is closed. Printing goes to PDF files, whose
 * pages are counted and read back with pdfinfo and pdftotext. Messages stands in for the shared
 * question handler, so texts are collected instead of waiting for a user. The printing tests share
 * the dialog from DialogImprimare, which keeps its choices, so Choose sets all of them before each
 * print.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/NicePopUpMain.h"
#include "foundation/forms/ReportPreview.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "tests/support/Capturi.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

using foundation::DialogImprimare;
using foundation::TImprimareRaport;
using foundation::TVizualizareRaport;

const QString kReportFile = QStringLiteral("C:\\Temp\\raport.qrp");

// Saves a report of n pages, each headed "Stat de plata - pagina <i>".
void SaveReport(int pages) {
  // BeginPage is called once per page and EndPage once after the last. With pages at 0 the loop is
  // skipped and a report without pages is saved, which the test of the empty report relies on.
  platform::Report report;
  for (int i = 1; i <= pages; ++i) {
    QPainter& p = report.BeginPage();
    QFont title(QStringLiteral("Arial"), 18);
    title.setBold(true);
    p.setFont(title);
    // PdfPageNumbers looks for "pagina" and a number in the printed text, so this wording and its
    // pattern must change together.
    p.drawText(QPointF(200, 300), QStringLiteral("Stat de plata - pagina %1").arg(i));
    p.setFont(QFont(QStringLiteral("Arial"), 10));
    for (int row = 0; row < 20; ++row) {
      const double y = 500 + row * 60;
      p.drawLine(QPointF(200, y + 15), QPointF(2280, y + 15));
      p.drawText(QPointF(220, y),
                 QStringLiteral("Angajat %1   Salariu de baza %2 lei").arg(row + 1).arg(2500 + row * 10));
    }
    p.drawRect(QRectF(150, 150, 2180, 3200));
  }
  report.EndPage();
  report.SaveToFile(kReportFile);
}

// Returns what the program wrote to its standard output; if it wrote nothing the text is empty,
// and the callers below then find no match.
QString Tool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  testsupport::WaitForEnd(process);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives -1, not 0, when no page count is found, so a missing or unreadable file cannot pass for a
// count.
int PdfPages(const QString& pdf) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                     .match(Tool(QStringLiteral("pdfinfo"), {platform::NativePath(pdf)}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Lists the page headings in the order of the text, so a print of the even pages of five gives {2,
// 4}. The "-" makes pdftotext write to standard output, where Tool reads it.
std::vector<int> PdfPageNumbers(const QString& pdf) {
  std::vector<int> numbers;
  auto it = QRegularExpression(QStringLiteral("pagina (\\d+)"))
                .globalMatch(Tool(QStringLiteral("pdftotext"), {platform::NativePath(pdf), QStringLiteral("-")}));
  while (it.hasNext()) numbers.push_back(it.next().captured(1).toInt());
  return numbers;
}

// Collects the messages shown while it lives.
struct Messages {
  QStringList shown;
  platform::QuestionHandler previous;
  Messages() {
    // The handler holds a pointer to this object, so the object must stay where it is until its
    // destructor puts the previous handler back. Returning 1 answers with the first button.
    previous = platform::SetQuestionHandler([this](const platform::Question& q) {
      shown << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  ~Messages() { platform::SetQuestionHandler(previous); }
};

// Sets every choice, even page numbers that the chosen range does not use, since the shared dialog
// still holds those of the print before.
void Choose(TImprimareRaport& d, QRadioButton* range, QRadioButton* parity, int first = 0, int last = 0) {
  range->click();
  parity->click();
  d.DeLaPagina->setText(QString::number(first));
  d.LaPagina->setText(QString::number(last));
  d.ListView1->setCurrentRow(d.ListView1->count() - 1);  // the PDF entry
}

// Runs steps inside the preview's modal show, then closes it with Exit.
void Preview(TVizualizareRaport& window, std::function<void()> steps) {
  // Queued before the blocking show below. A failed ASSERT inside steps leaves only steps, so the
  // click on Exit still follows and the show can end.
  QTimer::singleShot(0, [&window, steps] {
    steps();
    QTest::mouseClick(window.ButonExit, Qt::LeftButton);
  });
  window.AfiseazaFisier(kReportFile);
}

TEST(ReportPreviewTest, PagesAndZoomStayWithinBounds) {
  testsupport::TempRoot root;
  SaveReport(5);
  TVizualizareRaport window;
  // The checks sit in a timer's lambda, and if that never ran the test would pass without checking
  // anything. This flag proves that it ran.
  bool ran = false;
  Preview(window, [&] {
    ran = true;
    foundation::ReportPreviewControl* p = window.Preview();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vizualizare raport"));
    EXPECT_FALSE(window.ButonDischeta->isVisible());
    EXPECT_EQ(p->PageNumber(), 1);
    // At either end of the report the button has no effect: back from page 1 stays on 1, forward
    // from page 5 stays on 5.
    QTest::mouseClick(window.ButonPaginaAnterioara, Qt::LeftButton);
    EXPECT_EQ(p->PageNumber(), 1);
    QTest::mouseClick(window.ButonPaginaUrmatoare, Qt::LeftButton);
    EXPECT_EQ(p->PageNumber(), 2);
    QTest::mouseClick(window.ButonUltimaPagina, Qt::LeftButton);
    EXPECT_EQ(p->PageNumber(), 5);
    QTest::mouseClick(window.ButonPaginaUrmatoare, Qt::LeftButton);
    EXPECT_EQ(p->PageNumber(), 5);
    QTest::mouseClick(window.ButonPrimaPagina, Qt::LeftButton);
    EXPECT_EQ(p->PageNumber(), 1);

    const int zoom = p->Zoom();
    QTest::mouseClick(window.ButonMareste, Qt::LeftButton);
    EXPECT_EQ(p->Zoom(), zoom + 25);
    // Forty steps of 25 would add 1000 to the zoom, so the upper limit must stop it on the way.
    for (int i = 0; i < 40; ++i) QTest::mouseClick(window.ButonMareste, Qt::LeftButton);
    EXPECT_EQ(p->Zoom(), foundation::ReportPreviewControl::kZoomMaxim);
    for (int i = 0; i < 40; ++i) QTest::mouseClick(window.ButonMicsoreaza, Qt::LeftButton);
    EXPECT_EQ(p->Zoom(), foundation::ReportPreviewControl::kZoomMinim);

    // A fixed size makes the two fits comparable: in a window wider than it is high, the page's
    // height limits the whole-page fit.
    window.resize(1000, 800);
    QTest::mouseClick(window.ButonPotrivireLatime, Qt::LeftButton);
    const int width = p->Zoom();
    QTest::mouseClick(window.ButonPotrivirePagina, Qt::LeftButton);
    EXPECT_LT(p->Zoom(), width);  // a whole A4 page is narrower than the window
    EXPECT_LE(p->widget()->height(), p->viewport()->height());
    QTest::mouseClick(window.ButonPaginaUrmatoare, Qt::LeftButton);
    QTest::mouseClick(window.ButonPaginaUrmatoare, Qt::LeftButton);
    const QImage shot = window.grab().toImage();
    testsupport::SalveazaCaptura(shot, QStringLiteral("hforms-preview"));
    // The paper is white in the middle of the view, the surroundings grey.
    const QPoint centre = p->mapTo(&window, p->rect().center());
    // The mask drops the alpha byte, which rgb() sets to ff, and leaves the colour alone. The
    // point lies on the centre column, 40 pixels below the top of the view.
    EXPECT_EQ(shot.pixelColor(centre.x(), p->mapTo(&window, QPoint(0, 40)).y()).rgb() & 0xffffff, 0xffffffu);
    EXPECT_NE(shot.pixelColor(p->mapTo(&window, QPoint(2, 2))).rgb() & 0xffffff, 0xffffffu);
    // The page's own drawing shows on the paper: its text and lines are dark.
    const QRect paper(p->widget()->mapTo(&window, QPoint(0, 0)), p->widget()->size());
    int dark = 0;
    // Leaves out 20 pixels along each edge, so that only what is drawn on the page is counted and
    // not its border with the surroundings.
    for (int y = paper.top() + 20; y < paper.bottom() - 20; ++y)
      for (int x = paper.left() + 20; x < paper.right() - 20; ++x)
        if (qGray(shot.pixel(x, y)) < 100) ++dark;
    EXPECT_GT(dark, 500);
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(window.Preview(), nullptr);  // freed after the show
  EXPECT_FALSE(window.isVisible());
}

TEST(ReportPreviewTest, PrintsChosenPagesToPdf) {
  testsupport::TempRoot root;
  Messages messages;
  SaveReport(5);
  TVizualizareRaport window;
  TImprimareRaport& d = DialogImprimare();
  // One print job: the two buttons to click, the page limits, the page shown in the preview and
  // the page numbers expected in the PDF. The buttons must belong to the dialog that is passed to
  // TiparestePagini.
  struct Case {
    QRadioButton* range;
    QRadioButton* parity;
    int first, last, currentPage;
    std::vector<int> printed;
  } cases[] = {
      {d.IntregDocumentul, d.PaginiPare, 0, 0, 1, {2, 4}},
      {d.IntregDocumentul, d.PaginiImpare, 0, 0, 1, {1, 3, 5}},
      {d.IntervalulMentionat, d.ToatePaginile, 4, 9, 1, {4, 5}},
      {d.IntervalulMentionat, d.ToatePaginile, 3, 3, 1, {3}},
      {d.PaginaCurenta, d.ToatePaginile, 0, 0, 3, {3}},
      {d.PaginaCurenta, d.PaginiImpare, 0, 0, 2, {}},  // no job at all
      {d.IntervalulMentionat, d.ToatePaginile, 7, 9, 1, {}},
  };
  Preview(window, [&] {
    int n = 0;
    for (const Case& c : cases) {
      // A new file for each case, so one left by an earlier case cannot satisfy the checks of the
      // next.
      window.FisierPdf = QStringLiteral("C:\\Temp\\tiparire%1.pdf").arg(++n);
      Choose(d, c.range, c.parity, c.first, c.last);
      // The current page comes from the preview and not from the dialog, so it is set before
      // printing. Page 2 with odd pages only leaves nothing to print.
      window.Preview()->SetPageNumber(c.currentPage);
      window.TiparestePagini(d);
      if (c.printed.empty()) {
        EXPECT_FALSE(platform::FileExists(window.FisierPdf)) << n;
        continue;
      }
      // The count catches surplus pages that carry no heading; the numbers catch wrong pages or a
      // wrong order. For limits 4 to 9 in a report of five pages, both must stop at page 5.
      EXPECT_EQ(PdfPages(window.FisierPdf), static_cast<int>(c.printed.size())) << n;
      EXPECT_EQ(PdfPageNumbers(window.FisierPdf), c.printed) << n;
    }
  });
  // Five of the seven cases print and give one message each. The two that select no page leave
  // neither a file nor a message.
  EXPECT_EQ(messages.shown.size(), 5);  // where each PDF went
  EXPECT_TRUE(messages.shown.value(0).contains(QStringLiteral("C:\\Temp\\tiparire1.pdf")));
}

// A report without a page (a kind of sheet that nobody has) prints nothing
// and says so, rather than ending silently.
TEST(ReportPreviewTest, AnEmptyReportSaysThereIsNothingToPrint) {
  testsupport::TempRoot root;
  Messages messages;
  SaveReport(0);
  TVizualizareRaport window;
  TImprimareRaport& d = DialogImprimare();
  Preview(window, [&] {
    window.FisierPdf = QStringLiteral("C:\\Temp\\gol.pdf");
    Choose(d, d.IntregDocumentul, d.ToatePaginile);
    window.TiparestePagini(d);
  });
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Temp\\gol.pdf")));
  EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Raportul nu are nici o pagina: nu este nimic de tiparit.")});
}

// FisierPdf is not set here, so the window picks the name: its own title if one was given, else
// NumeDocument, else "Raport". A number follows, _1 for the first print and _2 for the second.
TEST(ReportPreviewTest, APdfIsNamedAfterTheDocumentAndNeverTakesThePlaceOfAnother) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv pdf("QUENDEL_PDF", QByteArray());
  Messages messages;
  SaveReport(2);
  TImprimareRaport& d = DialogImprimare();
  struct Case {
    QString caption, document, first, second;
  } cases[] = {
      {QStringLiteral("Borderou conturi BCR"), QString(), QStringLiteral("C:\\Temp\\Borderou conturi BCR_1.pdf"),
       QStringLiteral("C:\\Temp\\Borderou conturi BCR_2.pdf")},
      {QString(), QStringLiteral("Fise fiscale"), QStringLiteral("C:\\Temp\\Fise fiscale_1.pdf"),
       QStringLiteral("C:\\Temp\\Fise fiscale_2.pdf")},
      {QString(), QString(), QStringLiteral("C:\\Temp\\Raport_1.pdf"), QStringLiteral("C:\\Temp\\Raport_2.pdf")},
  };
  for (const Case& c : cases) {
    // A new window for each case, so that a title or document name does not carry over to the
    // next.
    TVizualizareRaport window;
    if (!c.caption.isEmpty()) window.setWindowTitle(c.caption);
    window.NumeDocument = c.document;
    Preview(window, [&] {
      // Printed twice: the second file is a new one beside the first.
      for (int i = 0; i < 2; ++i) {
        Choose(d, d.IntregDocumentul, d.ToatePaginile);
        window.TiparestePagini(d);
      }
    });
    EXPECT_EQ(PdfPages(c.first), 2) << c.first.toStdString();
    EXPECT_EQ(PdfPages(c.second), 2) << c.second.toStdString();
    // The newest message must name the second file, the one just written, and not the first.
    EXPECT_TRUE(messages.shown.value(messages.shown.size() - 1).endsWith(c.second)) << c.second.toStdString();
  }
}

TEST(ReportPreviewTest, PrintButtonAsksThroughTheDialog) {
  testsupport::TempRoot root;
  Messages messages;
  SaveReport(3);
  TVizualizareRaport window;
  window.FisierPdf = QStringLiteral("C:\\Temp\\buton.pdf");
  TImprimareRaport& d = DialogImprimare();
  Preview(window, [&] {
    // Cancelled: nothing printed.
    QTimer::singleShot(0, [&] { QTest::mouseClick(d.ButonRenunt, Qt::LeftButton); });
    // The click does not return while the print dialog is open, so the timer that answers the
    // dialog has to be queued before it.
    QTest::mouseClick(window.ButonTiparire, Qt::LeftButton);
    EXPECT_FALSE(platform::FileExists(window.FisierPdf));
    QTimer::singleShot(0, [&] {
      Choose(d, d.IntregDocumentul, d.ToatePaginile);
      QTest::mouseClick(d.ButonOK, Qt::LeftButton);
    });
    QTest::mouseClick(window.ButonTiparire, Qt::LeftButton);
  });
  EXPECT_EQ(PdfPages(window.FisierPdf), 3);
  // The dialog is kept, with the choices of the last print.
  EXPECT_EQ(&DialogImprimare(), &d);
  // The first dialog was cancelled and the second accepted, so the choices found here are those
  // made for the accepted print.
  EXPECT_TRUE(DialogImprimare().IntregDocumentul->isChecked());
  EXPECT_TRUE(DialogImprimare().PdfAles());
}

// Uses a dialog of its own instead of the shared one, so the starting values checked first are not
// those left by another test.
TEST(ReportPreviewTest, PrintDialogChecksItsChoices) {
  Messages messages;
  TImprimareRaport d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimare raport"));
  EXPECT_EQ(d.size(), QSize(528, 360));
  EXPECT_TRUE(d.IntregDocumentul->isChecked());
  EXPECT_TRUE(d.ToatePaginile->isChecked());
  EXPECT_FALSE(d.DeLaPagina->isEnabled());
  EXPECT_EQ(d.DeLaPagina->text(), QStringLiteral("0"));
  d.IntervalulMentionat->click();
  testsupport::SalveazaCaptura(d.grab(), QStringLiteral("hforms-print"));
  EXPECT_TRUE(d.DeLaPagina->isEnabled());
  EXPECT_TRUE(d.EticheteLa->isEnabled());
  d.PaginaCurenta->click();
  EXPECT_FALSE(d.LaPagina->isEnabled());

  struct Case {
    int first;
    // Wider than int, because 99999999999 does not fit into 32 bits. The dialog must take such a
    // number as a large last page and not as one below the first.
    long long last;
    bool printer;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {0, 5, true, "Numarul pentru prima pagina nu poate fi mai mic de 1."},
      {3, 2, true, "Numarul ultimei pagini trebuie sa fie mai mare decat numarul primei pagini"},
      {3, 5, false, "Nu ati selectat imprimanta pe care doriti sa listati"},
      {3, 3, true, nullptr},
      {2, 99999999999LL, true, nullptr},  // a last page beyond any report
  };
  for (const Case& c : cases) {
    // The collector lives through all the cases, so it is emptied before each to compare only that
    // case's message.
    messages.shown.clear();
    d.IntervalulMentionat->click();
    d.DeLaPagina->setText(QString::number(c.first));
    d.LaPagina->setText(QString::number(c.last));
    if (c.printer)
      d.ListView1->setCurrentRow(0);
    else
      d.ListView1->setCurrentRow(-1);
    // Stays -1 when OK closed the dialog and becomes -2 when the dialog refused the choices and
    // stayed open.
    int result = -1;
    QTimer::singleShot(0, [&] {
      QTest::mouseClick(d.ButonOK, Qt::LeftButton);
      // After a refusal nothing else would close the dialog, and ShowModal would not return;
      // reject ends it.
      if (d.isVisible()) {
        result = -2;  // still open
        d.reject();
      }
    });
    const int closed = d.ShowModal();
    if (c.message) {
      EXPECT_EQ(result, -2) << c.first << ".." << c.last;
      EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(c.message)});
      EXPECT_EQ(closed, QDialog::Rejected);
    } else {
      EXPECT_TRUE(messages.shown.isEmpty());
      EXPECT_EQ(closed, QDialog::Accepted);
    }
  }
}

TEST(ReportPreviewTest, LoadErrorReachesTheCallerAndFreesThePreview) {
  testsupport::TempRoot root;
  root.WriteFile(kReportFile, "nu este raport");
  TVizualizareRaport window;
  // Called directly and not through Preview: the error must come before the modal show starts, so
  // there is no window to close with Exit.
  EXPECT_THROW(window.AfiseazaFisier(kReportFile), platform::EReadError);
  // The preview control must be gone after a failed load just as after a normal show.
  EXPECT_EQ(window.Preview(), nullptr);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
