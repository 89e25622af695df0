// Every message box and question of both programs goes through this sink.
// In a window session the foundation library installs its dialogs as the
// handler; with QUENDEL_HEADLESS=1 each message is one line
// "MSG|<caption>|<text>" on standard error and questions are answered from
// QUENDEL_ANSWERS (a comma list of button numbers), else with the default.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

struct Question {
  QString Caption;
  QStringList Lines;      // message lines
  QStringList Buttons;    // button captions, in order
  int DefaultButton = 1;  // 1-based
};

// The handler of a window session: shows the question and returns the
// 1-based number of the button pressed, 0 when closed otherwise.
using QuestionHandler = std::function<int(const Question&)>;

// True when QUENDEL_HEADLESS is 1 (read at every call).
bool IsHeadless();

// Called by the programs before they make their application object: a
// headless run gets the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
void PrepareHeadlessEnvironment();

// Installs the window session's handler; returns the previous one.
QuestionHandler SetQuestionHandler(QuestionHandler handler);

// Shows a message with one "OK" button.
void ShowMessage(const QString& text, const QString& caption = QStringLiteral("Quendel"));

// Asks a question; the 1-based number of the button pressed, 0 when closed.
int Ask(const Question& question);

// Headless answers: resets the position in QUENDEL_ANSWERS (tests).
void ResetHeadlessAnswers();

// The one line that a headless message writes ("MSG|caption|text", CR and LF
// escaped as \r and \n).
QString HeadlessLine(const QString& caption, const QString& text);

// A notice that asks nothing (a wait, an autosave): the line "NOTICE|<text>"
// (CR and LF escaped as \r and \n) on standard error.
QString NoticeLine(const QString& text);
void WriteNotice(const QString& text);

}  // namespace platform
