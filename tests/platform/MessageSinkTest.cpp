/*
 * Checks the two ways a message or question can go: as an escaped MSG line on standard error when
 * QUENDEL_HEADLESS is "1", or to the installed question handler when it is "0". Headless questions
 * take their answers from QUENDEL_ANSWERS, and the position in that list lasts from call to call
 * until ResetHeadlessAnswers.
 */
#include <gtest/gtest.h>

#include "platform/MessageSink.h"
#include "tests/platform/StderrCapture.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Buttons count from 1, so 1 is "Da" and 2 is "Nu"; an answer of 0 means closed without a choice.
Question YesNo(const QString& text, int defaultButton = 1) {
  Question q;
  q.Caption = "Confirmare";
  q.Lines = QStringList{text};
  q.Buttons = QStringList{"Da", "Nu"};
  q.DefaultButton = defaultButton;
  return q;
}

}  // namespace

TEST(MessageSink, HeadlessLinesEscapeLineBreaksAndAreUtf8) {
  EXPECT_EQ(HeadlessLine("Quendel", "a\r\nb\nc"), "MSG|Quendel|a\\r\\nb\\nc");
  EXPECT_EQ(HeadlessLine("Cap\ntion", ""), "MSG|Cap\\ntion|");
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  testsupport::StderrCapture err;
  ShowMessage(QString::fromUtf8("Programul Quendel este deja pornit.\r\nŞtergeţi"), "Atenţie");
  Question q = YesNo("Sigur doriti?");
  // The lines of a question are joined by a line break, which is then escaped like one inside the
  // text.
  q.Lines << "a doua linie";
  Ask(q);
  EXPECT_EQ(err.Text(), QString::fromUtf8("MSG|Atenţie|Programul Quendel este deja pornit.\\r\\nŞtergeţi\n"
                                          "MSG|Confirmare|Sigur doriti?\\na doua linie\n")
                            .toUtf8());
}

TEST(MessageSink, HeadlessAnswersComeInOrderThenTheDefault) {
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  // The list gives 2, then 1 with its space ignored, then the default for "x", which still uses up
  // its place, then 0.
  testsupport::ScopedEnv answers("QUENDEL_ANSWERS", "2, 1,x,0");
  ResetHeadlessAnswers();
  testsupport::StderrCapture err;
  EXPECT_EQ(Ask(YesNo("1")), 2);
  ShowMessage("a plain message takes no answer");
  EXPECT_EQ(Ask(YesNo("2")), 1);
  EXPECT_EQ(Ask(YesNo("3", 2)), 2);  // not a number: the default
  EXPECT_EQ(Ask(YesNo("4")), 0);     // closed
  EXPECT_EQ(Ask(YesNo("5", 2)), 2);  // none left: the default
  EXPECT_EQ(Ask(YesNo("6")), 1);
  Question noButtons = YesNo("7");
  noButtons.Buttons.clear();
  // With no buttons the result is 0, although DefaultButton is still 1.
  EXPECT_EQ(Ask(noButtons), 0);
  ResetHeadlessAnswers();
  // After the reset the list starts over, so its first entry, 2, wins over the default of 1.
  EXPECT_EQ(Ask(YesNo("8")), 2);
  // Eight questions and one plain message, each on a single line.
  EXPECT_EQ(err.Text().count('\n'), 9);
}

TEST(MessageSink, AWindowSessionAsksTheHandler) {
  std::vector<Question> asked;
  const QuestionHandler previous = SetQuestionHandler([&](const Question& q) {
    asked.push_back(q);
    // Differs from the default button, 1, so a 2 can only have come from the handler.
    return 2;
  });
  {
    testsupport::ScopedEnv windows("QUENDEL_HEADLESS", "0");
    testsupport::StderrCapture err;
    EXPECT_EQ(Ask(YesNo("Salvez?")), 2);
    ShowMessage("Gata", "Info");
    EXPECT_EQ(err.Text(), "");
  }
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].Lines, QStringList{"Salvez?"});
  EXPECT_EQ(asked[1].Caption, "Info");
  // A plain message reaches the handler as a question with a single button.
  EXPECT_EQ(asked[1].Buttons, QStringList{"OK"});
  {
    // Headless, the handler is passed over.
    testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
    testsupport::ScopedEnv answers("QUENDEL_ANSWERS", "");
    testsupport::StderrCapture err;
    EXPECT_EQ(Ask(YesNo("Salvez?", 1)), 1);
  }
  EXPECT_EQ(asked.size(), 2u);
  // The handler refers to the local vector, so the previous one is put back before the test ends.
  SetQuestionHandler(previous);
}
