/*
 * Checks that the QUENDEL_HEADLESS variable decides where a help request goes: to the installed
 * handler in a window session, or to standard error as one HELP line in a headless run. The log
 * hook hears of the request in both cases. The second test covers the choice of Qt platform, which
 * is changed only when the run is headless and QT_QPA_PLATFORM is empty.
 */
#include <gtest/gtest.h>

#include "platform/Help.h"
#include "platform/MessageSink.h"
#include "tests/platform/StderrCapture.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

struct Shown {
  QString file;
  int context;
  HelpCommand command;
};

}  // namespace

TEST(Help, AWindowSessionShowsTheTopicAndAHeadlessRunWritesALine) {
  std::vector<QString> log;
  std::vector<Shown> shown;
  SetHelpLogHook([&](const QString& line) { log.push_back(line); });
  SetHelpHandler([&](const QString& f, int c, HelpCommand cmd) { shown.push_back({f, c, cmd}); });
  {
    testsupport::ScopedEnv windows("QUENDEL_HEADLESS", "0");
    testsupport::StderrCapture err;
    ShowHelpTopic("C:\\Quendel\\Quendel.HLP", 1188, HelpCommand::TrainingCard);
    EXPECT_EQ(err.Text(), "");
  }
  // An ASSERT, because shown[0] must not be read from an empty vector.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].file, "C:\\Quendel\\Quendel.HLP");
  EXPECT_EQ(shown[0].context, 1188);
  EXPECT_EQ(shown[0].command, HelpCommand::TrainingCard);
  {
    testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
    testsupport::StderrCapture err;
    ShowHelpTopic("C:\\Quendel\\Quendel.HLP>win", 12);
    EXPECT_EQ(err.Text(), "HELP|C:\\Quendel\\Quendel.HLP>win|12\n");
  }
  EXPECT_EQ(shown.size(), 1u);  // the handler is not asked headless
  // One log line came from each call, so log[1] belongs to the headless one.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[1].contains("12") && log[1].contains("Quendel.HLP>win")) << log[1].toStdString();
  // Both lambdas hold references to this test's local vectors, so they must be taken out before
  // the vectors go.
  SetHelpHandler({});
  SetHelpLogHook({});
}

TEST(Help, HeadlessRunsGetTheOffscreenPlatformUnlessOneIsNamed) {
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  {
    testsupport::ScopedEnv platform("QT_QPA_PLATFORM", "");
    PrepareHeadlessEnvironment();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen");
  }
  {
    testsupport::ScopedEnv platform("QT_QPA_PLATFORM", "xcb");
    PrepareHeadlessEnvironment();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");
  }
  {
    // This inner value overrides the "1" set for the whole test, so an empty platform name now
    // stays empty.
    testsupport::ScopedEnv windows("QUENDEL_HEADLESS", "0");
    testsupport::ScopedEnv platform("QT_QPA_PLATFORM", "");
    PrepareHeadlessEnvironment();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "");
  }
}
