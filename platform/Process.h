// Starting other programs, as the system's processes: a start that returns a
// handle at once, and a start that waits with a time-out. A Windows program
// path ("C:\Temp\RERUZU\CRIP.exe") is mapped below the root; a bare name
// ("sh") is looked up on the search path.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A started program. Closing or dropping the handle leaves the program
// running, as closing the system's handle does.
class ProcessHandle {
 public:
  ProcessHandle() = default;
  explicit ProcessHandle(qint64 pid) : pid_(pid) {}
  ~ProcessHandle();
  ProcessHandle(ProcessHandle&& other) noexcept;
  ProcessHandle& operator=(ProcessHandle&& other) noexcept;
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;

  bool IsValid() const { return pid_ > 0; }
  qint64 Pid() const { return pid_; }
  // Waits up to timeoutMs (negative: without end); true when the program has ended.
  bool Wait(int timeoutMs);
  bool HasEnded() { return Wait(0); }
  // The exit code of an ended program (a program ended by a signal gives
  // 128 + the signal); -1 while it runs.
  int ExitCode() const { return exitCode_; }
  // Ends the program at once; its exit code then reads exitCode.
  void Terminate(int exitCode);
  void Close();

 private:
  qint64 pid_ = 0;
  bool ended_ = false;
  int exitCode_ = -1;
};

// The native path of a program as the processes take it.
QString ProgramPath(const QString& program);

// Starts the program with its arguments (a Windows command line's argument
// text splits with QProcess::splitCommand) in workingFolder (a Windows path;
// empty: the current folder) and returns at once. Nothing open in this
// process is inherited. A program named by a path is opened through the
// folder layer (no link followed at its name or on its way, no special file
// waited on, what stands there instead named once) and that open file is
// what starts: a script's interpreter reads it as "/dev/fd/<n>", its $0.
// Raises EOSError when the program cannot be started.
// errorFile (a Windows path), when given, receives what the program writes
// to its standard error, replacing the file.
ProcessHandle StartProcess(const QString& program, const QStringList& arguments,
                           const QString& workingFolder = QString(), const QString& errorFile = QString());

struct ProcessResult {
  enum class State { Ended, TimedOut };
  State Outcome = State::Ended;
  int ExitCode = -1;  // of an ended program
};

// Starts the program and waits up to timeoutMs for its end. A program still
// running at the time-out keeps running, unless terminate is set: then it is
// ended with exit code 1. Raises as StartProcess.
ProcessResult StartProcessAndWait(const QString& program, const QStringList& arguments, int timeoutMs,
                                  bool terminate = false, const QString& workingFolder = QString(),
                                  const QString& errorFile = QString());

}  // namespace platform
