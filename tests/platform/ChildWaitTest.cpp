// The wait on a started program: slow is not hung. A program that keeps
// the processor busy, itself or through a program it started, is waited
// for past the time a quiet one is given; one that does nothing is given up
// after that time, wherever the deadline of a clock would have fallen.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace child_wait_test {

// A shell busy for the given seconds of its own clock, then ending.
QString Ocupat(int secunde) {
  return QStringLiteral("end=$((SECONDS+%1)); while [ $SECONDS -lt $end ]; do :; done").arg(secunde);
}

TEST(ChildWait, SlowIsNotHung) {
  struct Caz {
    const char* ce;
    QString comanda;
    bool termina;
  } cazuri[] = {
      // Busy three times as long as a quiet program is given.
      {"busy itself", Ocupat(3), true},
      // Its own process waits; the program it started works.
      {"busy through a child", QStringLiteral("bash -c '%1'; exit 0").arg(Ocupat(3)), true},
      // Asleep: no processor time, no thread running.
      {"asleep", QStringLiteral("exec sleep 600"), false},
  };
  for (const Caz& c : cazuri) {
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), c.comanda});
    ASSERT_TRUE(p.waitForStarted()) << c.ce;
    const bool terminat = testsupport::WaitForEnd(p, 1000);
    EXPECT_EQ(terminat, c.termina) << c.ce;
    if (terminat) {
      EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.ce;
      EXPECT_EQ(p.exitCode(), 0) << c.ce;
    } else {
      EXPECT_EQ(p.state(), QProcess::Running) << c.ce;
      p.kill();
      p.waitForFinished();
    }
  }
}

TEST(ChildWait, ActivityOfAProcessTree) {
  QProcess p;
  // The grandchild is busy while the shell above it lives.
  p.start(QStringLiteral("bash"),
          {QStringLiteral("-c"), QStringLiteral("bash -c 'while kill -0 $PPID 2>/dev/null; do :; done'; exit 0")});
  ASSERT_TRUE(p.waitForStarted());
  // The busy grandchild counts for the shell that waits on it.
  testsupport::ProcessActivity a;
  for (int i = 0; i < 3000 && !a.active; ++i) a = testsupport::ReadProcessActivity(p.processId());
  EXPECT_TRUE(a.exists);
  EXPECT_TRUE(a.active);
  // The grandchild too: its loop ends with its parent only while that
  // parent's process id is not given to another process, which a busy
  // machine does within seconds (one busy loop was left for 19 minutes).
  const qint64 shell = p.processId();
  for (const qint64 c : testsupport::ProcessesBelow(shell)) ::kill(static_cast<pid_t>(c), SIGKILL);
  p.kill();
  p.waitForFinished();
  EXPECT_FALSE(testsupport::ReadProcessActivity(shell).exists);
}

// LeakSanitizer's tracer dying at a program's exit is read as the clean end
// it followed, by that process's own report; anything else keeps its status.
TEST(ChildWait, TracerDeathAtExit) {
  QTemporaryDir dir;
  const QByteArray tracer = "==1==LeakSanitizer has encountered a fatal error.";
  struct Caz {
    const char* ce;
    QByteArray raport;  // written as the process's report, unless empty
    int stare, asteptat;
  } cazuri[] = {
      {"the tracer's death alone", tracer, 1, 0},
      {"a leak beside it",
       "==1==ERROR: LeakSanitizer: detected memory leaks\n" + tracer + "\nSUMMARY: AddressSanitizer: 8 byte(s) leaked",
       1, 1},
      {"an error of another sanitizer", "x.cpp:3: runtime error: signed integer overflow\n" + tracer, 1, 1},
      {"no report", "", 1, 1},
      {"another status", tracer, 2, 2},
      {"a clean end", "", 0, 0},
  };
  for (const Caz& c : cazuri) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1:log_path=") + dir.filePath("asan"));
    const QString raport = c.raport.isEmpty()
                               ? QString()
                               : QStringLiteral("printf '%s\\n' \"$R\" > \"%1.$$\"; ").arg(dir.filePath("asan"));
    env.insert(QStringLiteral("R"), QString::fromLatin1(c.raport));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), raport + QStringLiteral("exit %1").arg(c.stare)});
    ASSERT_TRUE(p.waitForStarted()) << c.ce;
    ASSERT_TRUE(testsupport::WaitForEnd(p)) << c.ce;
    EXPECT_EQ(testsupport::ExitCode(p), c.asteptat) << c.ce;
  }
}

}  // namespace child_wait_test

namespace hang_watch_test {

// The hang watch of every test program, seen from outside: a test that does
// nothing, or one that keeps busy past any test's time, is named with the
// stacks of its processes, and its program ends with a failure, ending the
// programs it started.
TEST(HangWatch, AHungTestIsNamedAndEndedWithWhatItStarted) {
  struct Caz {
    const char* test;
    const char* quiet;
    const char* limit;
    const char* why;
    const char* stacks;
  } cazuri[] = {
      {"HangWatchChild.DoesNothing", "2", "0", "nothing was done for a long while", "1"},
      {"HangWatchChild.KeepsBusy", "0", "3", "no test may run this long", "0"},
  };
  for (const Caz& c : cazuri) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("sleep.pid"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QUENDEL_TEST_CHILD"));
    env.insert(QStringLiteral("QUENDEL_HANG_CHILD"), pidFile);
    env.insert(QStringLiteral("QUENDEL_TEST_QUIET_S"), QString::fromLatin1(c.quiet));
    env.insert(QStringLiteral("QUENDEL_TEST_LIMIT_S"), QString::fromLatin1(c.limit));
    env.insert(QStringLiteral("QUENDEL_TEST_STACKS"), QString::fromLatin1(c.stacks));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(c.test)});
    ASSERT_TRUE(p.waitForStarted()) << c.test;
    ASSERT_TRUE(testsupport::WaitForEnd(p)) << c.test;
    const QString out = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.test << out.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << c.test << out.toStdString();
    EXPECT_TRUE(out.contains(
        QStringLiteral("[  HUNG    ] %1: %2").arg(QString::fromLatin1(c.test), QString::fromLatin1(c.why))))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("(this test program)"))) << out.toStdString();
    // Its stacks, by gdb where the machine has it.
    if (c.stacks == std::string("1") && !QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty()) {
      EXPECT_TRUE(out.contains(QStringLiteral("in main"))) << out.toStdString();
    }
    // The program it started is named, and ended.
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.test;
    const qint64 sleeper = f.readAll().trimmed().toLongLong();
    EXPECT_TRUE(out.contains(QStringLiteral("== process %1: ").arg(sleeper))) << out.toStdString();
    EXPECT_FALSE(testsupport::ReadProcessActivity(sleeper).exists) << c.test;
  }
}

// Started by the test above: a program started and left asleep, then the
// test itself asleep or busy.
void StartsASleeper() {
  auto* sleeper = new QProcess;  // left running: the watch must end it
  sleeper->start(QStringLiteral("sleep"), {QStringLiteral("600")});
  ASSERT_TRUE(sleeper->waitForStarted());
  QFile f(qEnvironmentVariable("QUENDEL_HANG_CHILD"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::number(sleeper->processId()));
}

TEST(HangWatchChild, DoesNothing) {
  if (!qEnvironmentVariableIsSet("QUENDEL_HANG_CHILD")) GTEST_SKIP() << "runs as a child process";
  StartsASleeper();
  std::this_thread::sleep_for(std::chrono::seconds(600));
}

TEST(HangWatchChild, KeepsBusy) {
  if (!qEnvironmentVariableIsSet("QUENDEL_HANG_CHILD")) GTEST_SKIP() << "runs as a child process";
  StartsASleeper();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(600);
  volatile unsigned long n = 0;
  while (std::chrono::steady_clock::now() < end) n = n + 1;
}

}  // namespace hang_watch_test
