#include "platform/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

extern char** environ;

namespace platform {
namespace {

// Programs whose handle was dropped while they ran: reaped later so that no
// ended program lingers as a zombie.
QMutex g_orphansMutex;
std::vector<pid_t> g_orphans;

void ReapOrphans() {
  QMutexLocker lock(&g_orphansMutex);
  std::erase_if(g_orphans, [](pid_t pid) {
    int status;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void Orphan(pid_t pid) {
  QMutexLocker lock(&g_orphansMutex);
  g_orphans.push_back(pid);
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

bool IsBareName(const QString& program) {
  return !program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\')) &&
         !program.contains(QLatin1Char(':'));
}

}  // namespace

ProcessHandle::~ProcessHandle() { Close(); }

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept
    : pid_(other.pid_), ended_(other.ended_), exitCode_(other.exitCode_) {
  other.pid_ = 0;
}

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept {
  if (this != &other) {
    Close();
    pid_ = other.pid_;
    ended_ = other.ended_;
    exitCode_ = other.exitCode_;
    other.pid_ = 0;
  }
  return *this;
}

bool ProcessHandle::Wait(int timeoutMs) {
  if (!IsValid()) return false;
  if (ended_) return true;
  const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid_t(pid_), &status, WNOHANG);
    if (r == pid_t(pid_)) {
      ended_ = true;
      if (exitCode_ < 0) exitCode_ = ExitCodeOf(status);
      return true;
    }
    if (r < 0 && errno != EINTR) {  // not ours to wait for any more
      ended_ = true;
      return true;
    }
    if (deadline.hasExpired()) return false;
    const qint64 left = deadline.remainingTime();
    QThread::msleep(left < 0 ? 5 : std::clamp<qint64>(left, 1, 5));
  }
}

void ProcessHandle::Terminate(int exitCode) {
  if (!IsValid() || ended_) return;
  if (::kill(pid_t(pid_), SIGKILL) == 0) {
    exitCode_ = exitCode;
    Wait(-1);
  }
}

void ProcessHandle::Close() {
  if (IsValid() && !ended_ && !Wait(0)) Orphan(pid_t(pid_));
  pid_ = 0;
  ended_ = false;
  exitCode_ = -1;
}

QString ProgramPath(const QString& program) { return IsBareName(program) ? program : NativePath(program); }

ProcessHandle StartProcess(const QString& program, const QStringList& arguments, const QString& workingFolder,
                           const QString& errorFile) {
  ReapOrphans();
  const QByteArray path = QFile::encodeName(ProgramPath(program));
  std::vector<QByteArray> args;
  args.push_back(path);
  for (const QString& a : arguments) args.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // A program named by a path is never reached through a link, nor is it a
  // special file; its folder and its error file go through the folder layer.
  if (!IsBareName(program)) {
    const QString native = ProgramPath(program);
    const QString link = LinkOnPath(native);
    if (!link.isEmpty()) throw EOSError(ForeignObjectText(link, FsKind::Link), kErrorLink);
    if (KindAt(native) == FsKind::Special) throw EOSError(ForeignObjectText(native, FsKind::Special), kErrorSpecial);
  }
  std::unique_ptr<SafeDir> folder;
  if (!workingFolder.isEmpty()) {
    folder = SafeDir::Open(NativePath(workingFolder));
    if (!folder) RaiseLastOSError();
  }
  QFile output;
  if (!errorFile.isEmpty() && !OpenForWriting(output, NativePath(errorFile), /*create=*/true)) RaiseLastOSError();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (folder) posix_spawn_file_actions_addfchdir_np(&actions, folder->Fd());
  if (output.isOpen()) posix_spawn_file_actions_adddup2(&actions, output.handle(), 2);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  // The program and its folder were checked by the folder layer just before.
  const int error =
      IsBareName(program)
          ? ::posix_spawnp(&pid, path.constData(), &actions, nullptr, argv.data(), environ)  // checked by the folder layer
          : ::posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(), environ);  // checked by the folder layer
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    errno = error;
    RaiseLastOSError();
  }
  return ProcessHandle(pid);
}

ProcessResult StartProcessAndWait(const QString& program, const QStringList& arguments, int timeoutMs, bool terminate,
                                  const QString& workingFolder, const QString& errorFile) {
  ProcessHandle process = StartProcess(program, arguments, workingFolder, errorFile);
  ProcessResult result;
  if (process.Wait(timeoutMs)) {
    result.ExitCode = process.ExitCode();
    return result;
  }
  result.Outcome = ProcessResult::State::TimedOut;
  if (terminate) {
    process.Terminate(1);
    result.ExitCode = process.ExitCode();
  }
  return result;
}

}  // namespace platform
