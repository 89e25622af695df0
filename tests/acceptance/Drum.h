// The harness of the acceptance road: one drive root for the whole month,
// the built programs started as a user starts them, what a headless run
// writes to standard error, the text of printed PDF files, and the check
// that the data files saved and read again by another program give the
// statement the windows show.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace acceptance {

// Paths of the built programs (set by CMake); the source tree is
// testsupport::SourceDir().
QString Program(const char* nume);  // "zev", "zev_stat", "quendel-demo", ...

// A run of a built program: its exit status and its standard error lines.
struct TRulare {
  int Stare = -1;
  QStringList Linii;
  QString Iesire;  // standard output
  bool Contine(const QString& inceput) const;
};
// Runs a program (or "bash <script>") with the road's environment plus the
// extra "NAME=value" entries, waiting up to two minutes.
TRulare Ruleaza(const QString& program, const QStringList& argumente, const QStringList& mediu = {});

// Everything written to standard error while it lives (MSG and WIN lines).
class TStderr {
 public:
  TStderr();
  ~TStderr();
  TStderr(const TStderr&) = delete;
  TStderr& operator=(const TStderr&) = delete;
  QStringList Linii();

 private:
  int vechi_ = -1;
  QTemporaryDir dir_;
  QString cale_;
};

// The text of a PDF file (pdftotext -layout) and its page count.
QString TextPdf(const QString& pdf);
int PaginiPdf(const QString& pdf);
// Renders one page of a PDF as a PNG into QUENDEL_TEST_PNG when set.
void PaginaPng(const QString& pdf, const QString& nume);
// Grabs a window into QUENDEL_TEST_PNG when set (the README's pictures are
// made this way: scripts/screenshots.sh).
void Captura(QWidget* w, const QString& nume);

// The PDF files of a folder, oldest first.
QStringList Pdfuri(const QString& dosar);

// The current statement as the statement CSV of variant 0, evaluated here.
QString StatulInMemorie();
// The same statement as the built "zev_stat" reads it from the data folder.
QString StatulDinFisiere(const QString& dosarDate);

// Parses a grid text ("1.032", "7,50") into the unit of its cells.
long long Numar(const QString& text);

}  // namespace acceptance

#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

namespace testsupport {
class ScopedEnv;
}

namespace acceptance {

// A stretch of the road walked with windows that wait, as a user sees them:
// headless is off, every modal window that comes up is handed to Actiune
// (which clicks what the user would click and answers false for a window it
// does not know: that one is cancelled and named in Necunoscute), and every
// question is answered with its default button and kept in Intrebari.
class TCuFerestre {
 public:
  explicit TCuFerestre(std::function<bool(QWidget*)> Actiune);
  ~TCuFerestre();
  TCuFerestre(const TCuFerestre&) = delete;
  TCuFerestre& operator=(const TCuFerestre&) = delete;
  QStringList Intrebari, Necunoscute, Vazute;

 private:
  void Urmatoarea();
  void Sondeaza();
  std::function<bool(QWidget*)> actiune_;
  std::unique_ptr<testsupport::ScopedEnv> headless_;
  // The windows handed over while they stay up: a dialog of one use may
  // come up again at a freed one's address, a kept one is shown again.
  QList<QPointer<QWidget>> tratate_;
  std::shared_ptr<bool> activ_;
};

}  // namespace acceptance
