/*
 * Starts the built programs as child processes, captures this process's own standard error, reads
 * printed PDF files through the pdftotext, pdfinfo and pdftoppm tools, and gives the statement
 * both from memory and from a zev_stat run, so that a test can compare the two texts. TCuFerestre
 * is the interactive half: a zero-delay timer that arms itself again looks for the active modal
 * window and hands it to the caller's action, even while a click further up the stack is still
 * waiting for that window to close.
 */
#include "tests/acceptance/Drum.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <cstdio>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "tests/support/ChildProcess.h"

namespace acceptance {

QString Program(const char* nume) {
  const QString n = QString::fromLatin1(nume);
  if (n == QLatin1String("zev")) return QString::fromUtf8(QUENDEL_ZEV);
  if (n == QLatin1String("zev_stat")) return QString::fromUtf8(QUENDEL_ZEV_STAT);
  if (n == QLatin1String("quendel-demo")) return QString::fromUtf8(QUENDEL_DEMO);
  if (n == QLatin1String("quendel-centralizator")) return QString::fromUtf8(QUENDEL_CENTRALIZATOR);
  if (n == QLatin1String("ravenel")) return QString::fromUtf8(QUENDEL_RAVENEL);
  return {};
}

bool TRulare::Contine(const QString& inceput) const {
  for (const QString& l : Linii)
    if (l.startsWith(inceput)) return true;
  return false;
}

// Stare tells the outcomes apart: -1 when the program did not end in time, with both outputs left
// empty, -2 when it crashed, otherwise its exit code.
TRulare Ruleaza(const QString& program, const QStringList& argumente, const QStringList& mediu) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUENDEL_HEADLESS"), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("QUENDEL_ANSWERS"));
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Applied after the removals above, so a caller can still pass QUENDEL_ANSWERS on purpose. The
  // split is at the first equals sign: "A=b=c" sets A to "b=c".
  for (const QString& m : mediu) {
    const int e = m.indexOf(QLatin1Char('='));
    env.insert(m.left(e), m.mid(e + 1));
  }
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, argumente);
  TRulare r;
  if (!testsupport::WaitForEnd(p)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.Stare = p.exitStatus() == QProcess::NormalExit ? testsupport::ExitCode(p) : -2;
  r.Linii = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  r.Iesire = QString::fromUtf8(p.readAllStandardOutput());
  return r;
}

TStderr::TStderr() {
  cale_ = dir_.filePath(QStringLiteral("stderr.txt"));
  // Text already buffered must go to the old target before descriptor 2 is switched. The duplicate
  // in vechi_ keeps that target open for the destructor, and closing f leaves descriptor 2 on the
  // file.
  std::fflush(stderr);
  vechi_ = dup(2);
  FILE* f = std::fopen(cale_.toLocal8Bit().constData(), "w");
  dup2(fileno(f), 2);
  std::fclose(f);
}

TStderr::~TStderr() {
  // Flushed first, so that text still buffered lands in the file and not on the restored stream.
  std::fflush(stderr);
  dup2(vechi_, 2);
  close(vechi_);
}

QStringList TStderr::Linii() {
  std::fflush(stderr);
  // Reads the file from its start, so a later call returns the earlier lines again.
  QFile f(cale_);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList r;
  for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (l.startsWith(QLatin1String("MSG|")) || l.startsWith(QLatin1String("WIN|")) ||
        l.startsWith(QLatin1String("NOTICE|")))
      r << l;
  return r;
}

QString TextPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!testsupport::WaitForEnd(p)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

int PaginiPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  if (!testsupport::WaitForEnd(p)) return -1;
  // "Pages:" is six characters long, so "Pages:   3" gives 3.
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (l.startsWith(QLatin1String("Pages:"))) return l.mid(6).trimmed().toInt();
  return -1;
}

void PaginaPng(const QString& pdf, const QString& nume) {
  const QString dosar = qEnvironmentVariable("QUENDEL_TEST_PNG");
  if (dosar.isEmpty()) return;
  QDir().mkpath(dosar);
  QProcess p;
  p.start(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"), QStringLiteral("1"),
       QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, dosar + QLatin1Char('/') + nume});
  testsupport::WaitForEnd(p);
}

void Captura(QWidget* w, const QString& nume) {
  const QString dosar = qEnvironmentVariable("QUENDEL_TEST_PNG");
  if (dosar.isEmpty() || !w) return;
  QDir().mkpath(dosar);
  // Lets pending layout and paint events run before the picture is taken.
  QApplication::processEvents();
  w->grab().save(dosar + QLatin1Char('/') + nume + QStringLiteral(".png"));
}

QStringList Pdfuri(const QString& dosar) {
  QDir d(dosar);
  QStringList r;
  for (const QString& f : d.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
    r << d.filePath(f);
  return r;
}

QString StatulInMemorie() {
  return calculation::StatInCsv(calculation::EvalueazaStatul(calculation::StatDePlataCurent(), 0));
}

QString StatulDinFisiere(const QString& dosarDate) {
  const TRulare r = Ruleaza(Program("zev_stat"), {dosarDate, QStringLiteral("0")});
  // A failed run returns its status and messages in place of the CSV, so a comparison with
  // StatulInMemorie fails with the reason in view.
  if (r.Stare != 0) return QStringLiteral("zev_stat: %1\n%2").arg(r.Stare).arg(r.Linii.join(QLatin1Char('\n')));
  return r.Iesire;
}

long long Numar(const QString& text) {
  // Separators are dropped, not interpreted: "1.032" gives 1032 and "7,50" gives 750, but "7,5"
  // would give 75. Empty or non-numeric text gives 0.
  QString t = text;
  t.remove(QLatin1Char('.')).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
  return t.toLongLong();
}

}  // namespace acceptance

#include <QTimer>

#include "platform/MessageSink.h"
#include "tests/support/TestSupport.h"

namespace acceptance {

TCuFerestre::TCuFerestre(std::function<bool(QWidget*)> Actiune)
    : actiune_(std::move(Actiune)), activ_(std::make_shared<bool>(true)) {
  headless_ = std::make_unique<testsupport::ScopedEnv>("QUENDEL_HEADLESS", "0");
  platform::SetQuestionHandler([this](const platform::Question& q) {
    Intrebari << q.Lines.join(QLatin1Char('\n'));
    return q.DefaultButton;
  });
  Urmatoarea();
}

// A look already queued can fire after this object is gone. Its lambda holds its own share of the
// flag, sees false and leaves the object alone.
TCuFerestre::~TCuFerestre() {
  *activ_ = false;
  platform::SetQuestionHandler({});
}

// One look per turn of whichever event loop runs, the nested ones of modal
// windows included (a single-shot each time: a running timer is not fired
// again from inside its own handler).
void TCuFerestre::Urmatoarea() {
  std::shared_ptr<bool> activ = activ_;
  QTimer::singleShot(0, [this, activ] {
    if (*activ) Sondeaza();
  });
}

void TCuFerestre::Sondeaza() {
  // Queued before the action runs, because the action may open another modal window and block in
  // its event loop; queued afterwards, that inner window would not be looked at.
  Urmatoarea();
  tratate_.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
  QWidget* m = QApplication::activeModalWidget();
  // A window stays in tratate_ while it is up, so the looks taken during its own action do not
  // start that action again.
  if (!m || tratate_.contains(m)) return;
  tratate_ << m;
  Vazute << m->windowTitle();
  QPointer<QWidget> p(m);
  if (!actiune_(m)) {
    Necunoscute << m->windowTitle();
    if (p) p->close();
  }
}

}  // namespace acceptance
