// Shared pieces of the month's document tests: the demo school current with
// the month's documents registered, printed files caught in a folder of
// their own, and the text of a PDF.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "data/StatementServices.h"
#include "month/ComenziLunii.h"
#include "month/DocumenteleLunii.h"
#include "tests/month/StatTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace month::test {

inline QString TextPdf(const QString& pdf, bool layout = true) {
  QProcess p;
  QStringList args;
  if (layout) args << QStringLiteral("-layout");
  args << pdf << QStringLiteral("-");
  p.start(QStringLiteral("pdftotext"), args);
  if (!testsupport::WaitForEnd(p)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PaginiPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  if (!testsupport::WaitForEnd(p)) return -1;
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (l.startsWith(QLatin1String("Pages:"))) return l.mid(6).trimmed().toInt();
  return -1;
}

// Renders a page of a PDF to a PNG in the folder QUENDEL_TEST_PNG names, for
// a look at it; nothing without that variable.
inline void PaginaPng(const QString& pdf, const QString& nume, int pagina = 1) {
  const QString dosar = qEnvironmentVariable("QUENDEL_TEST_PNG");
  if (dosar.isEmpty()) return;
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
           QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"), pdf,
           dosar + QLatin1Char('/') + nume});
  testsupport::WaitForEnd(p);
}

// The demo school current, headless, printing to PDF files in a folder of
// the test (QUENDEL_TEST_PDF keeps them in a folder of one's choice).
class DocumenteScoala : public ::testing::Test {
 protected:
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  QTemporaryDir pdfTemp;
  QString pdfDosar =
      qEnvironmentVariableIsEmpty("QUENDEL_TEST_PDF") ? pdfTemp.path() : qEnvironmentVariable("QUENDEL_TEST_PDF");
  testsupport::ScopedEnv pdfEnv{"QUENDEL_PDF", pdfDosar.toLocal8Bit()};
  calculation::TImageColection* stat = nullptr;

  void SetUp() override {
    QDir(pdfDosar).removeRecursively();
    QDir().mkpath(pdfDosar);
    stat = &IncarcaScoala();
    // The files of the data folder (the current-month window's among them)
    // go below the test's root.
    caleVeche_ = data::CaleDate;
    data::CaleDate = "C:\\Scoala\\";
    InregistreazaDocumenteleLunii();
  }
  void TearDown() override {
    ElibereazaScoala();
    data::CaleDate = caleVeche_;
  }

  // The PDF files printed so far, by name.
  QStringList Pdfuri() const {
    QDir d(pdfDosar);
    QStringList r;
    for (const QString& f : d.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
      r << d.filePath(f);
    return r;
  }

 private:
  platform::AnsiString caleVeche_;
};

}  // namespace month::test
