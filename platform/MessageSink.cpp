/*
 * Hands messages and questions to the installed handler or, when there is none or the run is
 * headless, writes each as one line to standard error. One mutex guards the handler, the answer
 * position and the writing, so that lines from several threads do not mix. Ask and ShowMessage
 * copy the handler under the lock and call it after the release, since a handler that raised
 * another message would otherwise deadlock.
 */
#include "platform/MessageSink.h"

#include "platform/SafeFs.h"

#include <QMutex>
#include <cstdio>

namespace platform {
namespace {

QMutex g_mutexMessageSink;
QuestionHandler g_handlerMessageSink;
int g_answerIndex = 0;

// Call it with the mutex held, as it moves g_answerIndex. An entry that is no number is used up
// and gives the default: with "2,x,1" and a default of 3, four questions get 2, 3, 1 and 3.
int NextHeadlessAnswer(int defaultButton) {
  const QStringList answers =
      QString::fromLocal8Bit(qgetenv("QUENDEL_ANSWERS")).split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (g_answerIndex < answers.size()) {
    bool ok = false;
    const int a = answers[g_answerIndex++].trimmed().toInt(&ok);
    if (ok) return a;
  }
  return defaultButton;
}

}  // namespace

bool IsHeadless() { return qgetenv("QUENDEL_HEADLESS") == "1"; }

void PrepareHeadlessEnvironment() {
  if (IsHeadless() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QuestionHandler SetQuestionHandler(QuestionHandler handler) {
  QMutexLocker lock(&g_mutexMessageSink);
  std::swap(g_handlerMessageSink, handler);
  return handler;
}

QString HeadlessLine(const QString& caption, const QString& text) {
  QString t = text;
  t.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
  QString c = caption;
  c.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return QStringLiteral("MSG|") + c + QLatin1Char('|') + t;
}

QString NoticeLine(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return QStringLiteral("NOTICE|") + t;
}

void WriteNotice(const QString& text) {
  QMutexLocker lock(&g_mutexMessageSink);
  std::fprintf(stderr, "%s\n", NoticeLine(text).toUtf8().constData());
  std::fflush(stderr);
}

int Ask(const Question& question) {
  QuestionHandler handler;
  {
    QMutexLocker lock(&g_mutexMessageSink);
    if (!IsHeadless()) handler = g_handlerMessageSink;
  }
  if (handler) return handler(question);
  const QString line = HeadlessLine(question.Caption, question.Lines.join(QLatin1Char('\n')));
  {
    QMutexLocker lock(&g_mutexMessageSink);
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
    // The line and its answer share one lock, so questions from two threads take their answers in
    // the order their lines appear. A question without buttons gives 0 and uses up no answer.
    return question.Buttons.isEmpty() ? 0 : NextHeadlessAnswer(question.DefaultButton);
  }
}

void ShowMessage(const QString& given, const QString& caption) {
  // A link or special file is named once, whichever road names it first.
  if (ForeignObjectMessageShownBefore(given)) return;
  const QString text = ForeignObjectQuotesShortened(given);
  Question q;
  q.Caption = caption;
  q.Lines = QStringList{text};
  q.Buttons = QStringList{QStringLiteral("OK")};
  // A plain message consumes no headless answer.
  QuestionHandler handler;
  {
    QMutexLocker lock(&g_mutexMessageSink);
    if (!IsHeadless()) handler = g_handlerMessageSink;
  }
  if (handler) {
    handler(q);
    return;
  }
  QMutexLocker lock(&g_mutexMessageSink);
  std::fprintf(stderr, "%s\n", HeadlessLine(caption, text).toUtf8().constData());
  std::fflush(stderr);
}

void ResetHeadlessAnswers() {
  QMutexLocker lock(&g_mutexMessageSink);
  g_answerIndex = 0;
}

}  // namespace platform
