#include <gtest/gtest.h>

#include <QProcess>

#include "platform/NamedMutex.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using Result = NamedMutex::WaitResult;

TEST(NamedMutex, OneHolderAtATimeUntilReleased) {
  testsupport::TempRoot root;
  NamedMutex first("Quendel_mutex");
  EXPECT_FALSE(first.IsOwned());  // named, not taken
  ASSERT_EQ(first.Wait(100), Result::Acquired);
  EXPECT_EQ(first.Wait(0), Result::Acquired);  // the holder waits on it again at once
  EXPECT_EQ(NamedMutex::LockFile("Quendel_mutex"), root.Root() + "/mutex/Quendel_mutex.lock");

  NamedMutex second("Quendel_mutex");
  EXPECT_EQ(second.Wait(0), Result::TimedOut);
  EXPECT_EQ(second.Wait(30), Result::TimedOut);
  NamedMutex other("Global\\Quendel_mutex");  // another name, another mutex
  EXPECT_EQ(other.Wait(0), Result::Acquired);

  first.Release();
  EXPECT_FALSE(first.IsOwned());
  EXPECT_EQ(second.Wait(100), Result::Acquired);
}

// The second start of the program: the mutex is held by another process for
// as long as that process lives, and only that long.
TEST(NamedMutex, HeldAcrossProcessesAndFreedWhenTheHolderEnds) {
  testsupport::TempRoot root;
  {
    NamedMutex held("Quendel_mutex");
    ASSERT_EQ(held.Wait(100), Result::Acquired);
    QString out;
    EXPECT_EQ(testsupport::RunChildTest("NamedMutexChild.Waits", {"QUENDEL_TEST_EXPECT=timeout"}, &out), 0)
        << out.toStdString();
    EXPECT_TRUE(out.contains("[       OK ]")) << out.toStdString();
  }
  // The child keeps the mutex to its end without releasing it.
  QString out;
  EXPECT_EQ(testsupport::RunChildTest("NamedMutexChild.Waits", {"QUENDEL_TEST_EXPECT=acquired"}, &out), 0)
      << out.toStdString();
  EXPECT_TRUE(out.contains("[       OK ]")) << out.toStdString();
  NamedMutex after("Quendel_mutex");
  EXPECT_EQ(after.Wait(0), Result::Acquired);
}

TEST(NamedMutex, AStartedProgramDoesNotInheritIt) {
  testsupport::TempRoot root;
  QProcess sleeper;
  {
    NamedMutex held("Quendel_mutex");
    ASSERT_EQ(held.Wait(0), Result::Acquired);
    sleeper.start("sleep", {"30"});
    ASSERT_TRUE(sleeper.waitForStarted());
  }
  NamedMutex again("Quendel_mutex");
  EXPECT_EQ(again.Wait(0), Result::Acquired);
  sleeper.kill();
  sleeper.waitForFinished();
}

TEST(NamedMutexChild, Waits) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  // Kept to the end of the process on purpose, never released by us: the
  // kernel must free it. Held from a static so that a leak checker does not
  // count it as lost.
  static NamedMutex* mutex = nullptr;
  mutex = new NamedMutex("Quendel_mutex");
  const Result r = mutex->Wait(100);
  if (qgetenv("QUENDEL_TEST_EXPECT") == "timeout")
    EXPECT_EQ(r, Result::TimedOut);
  else
    EXPECT_EQ(r, Result::Acquired);
}
