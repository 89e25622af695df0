// Runs one test of this test program in a child process, for what must be
// seen across processes (locks, shared files, messages between programs),
// and waits on the programs a test starts.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace testsupport {

// True inside a child started by StartChildTest; the child's tests skip
// themselves otherwise.
bool IsChildTest();

// Starts "<this program> --gtest_filter=<test>" with QUENDEL_TEST_CHILD=1
// and the extra "NAME=value" entries; the environment of this process
// (QUENDEL_ROOT included) is inherited.
std::unique_ptr<QProcess> StartChildTest(const QString& test, const QStringList& environment = {});

// Starts the child and waits for its end (WaitForEnd); its exit code, or -1
// when it hung. Its output goes to *output when given.
int RunChildTest(const QString& test, const QStringList& environment = {}, QString* output = nullptr);

// Waits for a started child (WaitForEnd); exit code or -1.
int FinishChildTest(QProcess& child, QString* output = nullptr);

// How long a started program may do nothing before it is called hung, and
// the whole limit of a wait on one that keeps busy.
inline constexpr int kQuietMs = 120000;
inline constexpr int kWholeLimitMs = 1800000;

// Tells a started program that is slow from one that hangs, for a test's
// own loop waiting on what the program writes or does: Hung() once the
// program and the programs it started did nothing (no processor time, no
// thread running or waiting on the disk) for quietMs, or wholeLimitMs
// passed in all. It reads the processes at most once a second.
class ProgressWatch {
 public:
  explicit ProgressWatch(qint64 pid, int quietMs = kQuietMs, int wholeLimitMs = kWholeLimitMs);
  bool Hung();

 private:
  qint64 pid_;
  int quietMs_, wholeLimitMs_;
  // Unknown until the first look, a second in: most programs a test starts
  // end before it, and a look reads the whole process table.
  long long ticks_ = -1;
  QElapsedTimer whole_, quiet_, read_;
};

// Waits for the end of a started program while it makes progress: the wait
// gives up only when the program and the programs it started spent no
// processor time and had no thread running or waiting on the disk for
// quietMs, or when wholeLimitMs passed in all. A slow machine makes it
// slow, not hung. True when the program ended (then its output is read).
bool WaitForEnd(QProcess& process, int quietMs = kQuietMs, int wholeLimitMs = kWholeLimitMs);

// The exit code of a program WaitForEnd waited for, where LeakSanitizer's
// tracer dying at its exit (status 1, and that process's sanitizer report,
// "<log_path>.<pid>", holding the tracer's death and no finding) is read as
// the clean end it followed: a failure of the tool that left the leak check
// undone, not of the program.
int ExitCode(const QProcess& process);

// What a process and the processes below it did: the processor time they
// spent (clock ticks, the children waited for included) and whether one of
// their threads runs or waits on the disk. What WaitForEnd reads. A thread of
// pid itself may be left out (the one reading, when pid is this process).
struct ProcessActivity {
  long long ticks = 0;
  bool active = false;
  bool exists = false;
};
ProcessActivity ReadProcessActivity(qint64 pid, qint64 ignoredThread = 0);

// The processes below pid (its children, theirs, and so on), parents before
// their children.
std::vector<qint64> ProcessesBelow(qint64 pid);

}  // namespace testsupport
