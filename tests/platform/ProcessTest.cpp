#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Puts a shell script at a Windows path, as the stand-in of an outside program.
void WriteProgram(const testsupport::TempRoot& root, const QString& windowsPath, const QByteArray& body) {
  root.WriteFile(windowsPath, "#!/bin/sh\n" + body + "\n");
  QFile::setPermissions(root.Native(windowsPath), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool Alive(qint64 pid) { return ::kill(pid_t(pid), 0) == 0; }

}  // namespace

TEST(Process, StartsAWindowsProgramWithArgumentsInAFolderAndReturnsAtOnce) {
  testsupport::TempRoot root;
  WriteProgram(root, "C:\\Temp\\RERUZU\\CRIP.exe",
               "while [ ! -f go ]; do sleep 0.01; done\n"
               "pwd > out.txt; printf '%s|' \"$@\" >> out.txt; exit 3");
  ProcessHandle p = StartProcess("c:\\temp\\rerUZU\\crip.EXE", {"F2.DAT", "two words"}, "C:\\Temp\\RERUZU");
  ASSERT_TRUE(p.IsValid());
  EXPECT_FALSE(p.HasEnded());  // it waits for us: the start did not wait for it
  EXPECT_EQ(p.ExitCode(), -1);
  root.WriteFile("C:\\Temp\\RERUZU\\go", "");
  ASSERT_TRUE(p.Wait(30000));
  EXPECT_EQ(p.ExitCode(), 3);
  EXPECT_EQ(root.ReadFile("C:\\Temp\\RERUZU\\out.txt"),
            root.Native("C:\\Temp\\RERUZU").toUtf8() + "\nF2.DAT|two words|");
}

TEST(Process, AProgramThatCannotStartRaisesTheSystemError) {
  testsupport::TempRoot root;
  try {
    StartProcess("C:\\Quendel\\zev.exe", {"pregateste_centralizator"});
    FAIL() << "started a missing program";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode, ENOENT);
    EXPECT_TRUE(e.Message().startsWith("System Error.  Code: 2.")) << e.Message().toStdString();
  }
  root.WriteFile("C:\\Quendel\\zev.exe", "not a program");
  EXPECT_THROW(StartProcess("C:\\Quendel\\zev.exe", {}), EOSError);
}

TEST(Process, WaitingEndsAtTheTimeOutAndTerminatesOnlyWhenAsked) {
  testsupport::TempRoot root;
  WriteProgram(root, "C:\\Temp\\slow.com", "echo $$ > \"$1\"; exec sleep 60");
  const QString pidFile = root.Native("C:\\Temp\\pid.txt");

  ProcessResult left = StartProcessAndWait("C:\\Temp\\slow.com", {pidFile}, 50);
  EXPECT_EQ(left.Outcome, ProcessResult::State::TimedOut);
  // The program may not have written its number yet when the wait times out.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QFile f(pidFile);
        return f.open(QIODevice::ReadOnly) && f.readAll().trimmed().toLongLong() > 0;
      },
      30000));
  const qint64 pid = root.ReadFile("C:\\Temp\\pid.txt").trimmed().toLongLong();
  EXPECT_TRUE(Alive(pid));  // still running after the time-out
  ::kill(pid_t(pid), SIGKILL);

  ProcessResult ended = StartProcessAndWait("C:\\Temp\\slow.com", {pidFile}, 50, true);
  EXPECT_EQ(ended.Outcome, ProcessResult::State::TimedOut);
  EXPECT_EQ(ended.ExitCode, 1);

  ProcessResult quick = StartProcessAndWait("sh", {"-c", "exit 7"}, 30000);
  EXPECT_EQ(quick.Outcome, ProcessResult::State::Ended);
  EXPECT_EQ(quick.ExitCode, 7);
}

TEST(Process, TheHandleCanBeDroppedWhileTheProgramRuns) {
  testsupport::TempRoot root;
  qint64 pid;
  {
    ProcessHandle p = StartProcess("sh", {"-c", "sleep 0.2"});
    pid = p.Pid();
  }
  // The program ran on; it is reaped by a later start once it ended.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        StartProcessAndWait("true", {}, 30000);
        return !Alive(pid);
      },
      30000));
}

TEST(Process, NothingOpenIsInherited) {
  testsupport::TempRoot root;
  const QByteArray path = QFile::encodeName(root.Native("C:\\Temp\\open.txt"));
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);  // without close-on-exec
  ASSERT_GE(fd, 3);
  ProcessResult r =
      StartProcessAndWait("sh", {"-c", QStringLiteral("[ -e /proc/$$/fd/%1 ] && exit 9; exit 0").arg(fd)}, 30000);
  ::close(fd);
  EXPECT_EQ(r.ExitCode, 0);
}

// The program, its working folder and its error file are reached through the
// folder layer: a link at any of them stops the start, and nothing outside
// the drive folders is run, entered or written.
TEST(Process, ALinkAtTheProgramItsFolderOrItsErrorFileStopsTheStart) {
  testsupport::TempRoot root;
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const QString kept = outside.filePath(QStringLiteral("pastrat.txt"));
  {
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pastrat");
  }
  WriteProgram(root, "C:\\Temp\\p.exe", "echo eroare >&2; touch urma; exit 0");
  const QString outsideProgram = outside.filePath(QStringLiteral("p.exe"));
  ASSERT_TRUE(QFile::copy(root.Native("C:\\Temp\\p.exe"), outsideProgram));
  auto link = [&](const QString& target, const char* windowsPath) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(root.Native(windowsPath)).constData()),
              0);
  };
  link(outsideProgram, "C:\\Temp\\legat.exe");
  link(outside.path(), "C:\\Temp\\dosar");
  link(kept, "C:\\Temp\\erori.txt");
  struct Case {
    const char* program;
    const char* folder;
    const char* errors;
  } cases[] = {
      {"C:\\Temp\\legat.exe", "C:\\Temp", ""},
      {"C:\\Temp\\p.exe", "C:\\Temp\\dosar", ""},
      {"C:\\Temp\\p.exe", "C:\\Temp", "C:\\Temp\\erori.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(StartProcessAndWait(c.program, {}, 30000, true, c.folder, c.errors), EOSError) << c.program;
  }
  QFile f(kept);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "pastrat");
  EXPECT_FALSE(QFile::exists(outside.filePath(QStringLiteral("urma"))));

  // Without links, the error file is written where it was named.
  const ProcessResult r = StartProcessAndWait("C:\\Temp\\p.exe", {}, 30000, true, "C:\\Temp", "C:\\Temp\\e.txt");
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(root.ReadFile("C:\\Temp\\e.txt"), "eroare\n");
}
