/*
 * Checks that a window registered under a class and title can be found and sent messages by that
 * pair, from the same process or another one. A WindowEndpoint listens, PostMessage queues a
 * message for it, and the handler runs once the event loop turns, so the tests wait with qWaitFor
 * before they look at what arrived. Each WindowMessages test first makes a TempRoot, which keeps
 * its windows apart from those of other roots. The WindowMessagesChild tests are the second
 * process's half, started through RunChildTest and skipped in a normal run.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/WindowMessages.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Filled by position from the handler's arguments, so swapping wParam and lParam here would swap
// the recorded values without a compile error.
struct Received {
  unsigned message;
  qint64 wParam;
  qint64 lParam;
};

const QString kClass = "TMeniuPrincipal";
const QString kTitle = "Quendel - Meniul Principal";

}  // namespace

TEST(WindowMessages, AWindowIsFoundByClassAndTitleWhileItListens) {
  testsupport::TempRoot root;
  EXPECT_FALSE(FindWindow(kClass, kTitle));
  EXPECT_FALSE(PostMessage(kClass, kTitle, 1034));
  {
    WindowEndpoint window(kClass, kTitle, nullptr);
    ASSERT_TRUE(window.IsListening());
    EXPECT_TRUE(FindWindow(kClass, kTitle));
    EXPECT_FALSE(FindWindow(kClass, "Quendel"));
    EXPECT_FALSE(FindWindow("TForm", kTitle));
    // A second window of the same class and title leaves the first one found.
    WindowEndpoint twin(kClass, kTitle, nullptr);
    EXPECT_FALSE(twin.IsListening());
    EXPECT_TRUE(FindWindow(kClass, kTitle));
    // Under another root it is another window.
    testsupport::TempRoot elsewhere;
    EXPECT_FALSE(FindWindow(kClass, kTitle));
  }
  // The block's objects die in reverse order: elsewhere, twin, then window. Only then must the
  // name be free.
  EXPECT_FALSE(FindWindow(kClass, kTitle));
}

TEST(WindowMessages, PostedMessagesArriveInOrderOnTheEventLoop) {
  testsupport::TempRoot root;
  std::vector<Received> got;
  WindowEndpoint window(kClass, kTitle, [&](unsigned m, qint64 w, qint64 l) { got.push_back({m, w, l}); });
  ASSERT_TRUE(window.IsListening());
  ASSERT_TRUE(PostMessage(kClass, kTitle, 1034, 7, -8));
  // This value needs 47 bits and the -8 above needs a sign, so a 32-bit or unsigned transport
  // would show.
  ASSERT_TRUE(PostMessage(kClass, kTitle, 1035, 0x7fffffffffffLL, 0));
  EXPECT_TRUE(got.empty());  // posted, not sent: handled by the event loop
  ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 2; }, 30000));
  EXPECT_EQ(got[0].message, 1034u);
  EXPECT_EQ(got[0].wParam, 7);
  EXPECT_EQ(got[0].lParam, -8);
  EXPECT_EQ(got[1].message, 1035u);
  EXPECT_EQ(got[1].wParam, 0x7fffffffffffLL);
}

TEST(WindowMessages, AHandlerMayCloseItsWindow) {
  testsupport::TempRoot root;
  int handled = 0;
  std::unique_ptr<WindowEndpoint> window;
  window = std::make_unique<WindowEndpoint>(kClass, kTitle, [&](unsigned, qint64, qint64) {
    // Counted before the reset, because the reset destroys the window that is calling this
    // handler.
    ++handled;
    window.reset();
  });
  ASSERT_TRUE(PostMessage(kClass, kTitle, 1034));
  ASSERT_TRUE(QTest::qWaitFor([&] { return handled > 0; }, 30000));
  QCoreApplication::processEvents();
  EXPECT_EQ(handled, 1);
  EXPECT_FALSE(FindWindow(kClass, kTitle));
}

// The second instance of the program finds the first one's main menu and
// posts it message 1034.
TEST(WindowMessages, AnotherProcessFindsTheWindowAndPostsToIt) {
  testsupport::TempRoot root;
  std::vector<Received> got;
  WindowEndpoint window(kClass, kTitle, [&](unsigned m, qint64 w, qint64 l) { got.push_back({m, w, l}); });
  ASSERT_TRUE(window.IsListening());
  QString out;
  ASSERT_EQ(testsupport::RunChildTest("WindowMessagesChild.Posts", {}, &out), 0) << out.toStdString();
  // A skipped test also exits with 0; the OK line proves that the child's body ran.
  ASSERT_TRUE(out.contains("[       OK ]")) << out.toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !got.empty(); }, 30000));
  EXPECT_EQ(got[0].message, 1034u);
  EXPECT_EQ(got[0].wParam, 1);
  EXPECT_EQ(got[0].lParam, 2);
}

TEST(WindowMessages, ASocketLeftByAnEndedProgramIsTakenOver) {
  testsupport::TempRoot root;
  QString out;
  // No OK line can be expected here: the child leaves through _exit before the test framework
  // reports.
  ASSERT_EQ(testsupport::RunChildTest("WindowMessagesChild.EndsWithoutClosing", {}, &out), 0) << out.toStdString();
  EXPECT_FALSE(FindWindow(kClass, kTitle));
  std::vector<Received> got;
  WindowEndpoint window(kClass, kTitle, [&](unsigned m, qint64 w, qint64 l) { got.push_back({m, w, l}); });
  ASSERT_TRUE(window.IsListening());
  ASSERT_TRUE(PostMessage(kClass, kTitle, 1034));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !got.empty(); }, 30000));
}

TEST(WindowMessagesChild, Posts) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  ASSERT_TRUE(FindWindow(kClass, kTitle));
  ASSERT_TRUE(PostMessage(kClass, kTitle, 1034, 1, 2));
}

TEST(WindowMessagesChild, EndsWithoutClosing) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  auto* window = new WindowEndpoint(kClass, kTitle, nullptr);
  ASSERT_TRUE(window->IsListening());
  // _exit does not flush stdio buffers, so the output is pushed out first.
  std::fflush(nullptr);
  ::_exit(0);  // as a crash would leave it: the socket file stays
}
