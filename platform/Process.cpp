#include "platform/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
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

namespace {

// The program named by a path, opened through the folder layer: no link at
// its name or at any folder on its way is followed, a special file is never
// waited on, and what stands there instead is named once. The descriptor is
// what is started, so the file checked is the file that runs.
int OpenProgram(const QString& native) {
  const std::unique_ptr<SafeDir> folder = SafeDir::OpenParentOf(native);
  if (!folder) {
    const int error = errno;
    const QString link = LinkOnPath(native);
    if (!link.isEmpty()) {
      NameForeignOnPath(native);
      throw EOSError(ForeignObjectText(link, FsKind::Link), kErrorLink);
    }
    errno = error;
    RaiseLastOSError();
  }
  const int fd = folder->OpenRead(QFileInfo(native).fileName());
  if (fd < 0) {
    // A link or a special file was named by the layer; the error quotes it.
    if (errno == kErrorLink) throw EOSError(ForeignObjectText(native, FsKind::Link), kErrorLink);
    if (errno == kErrorSpecial) throw EOSError(ForeignObjectText(native, FsKind::Special), kErrorSpecial);
    RaiseLastOSError();
  }
  return fd;
}

// Closes every descriptor from 3 on but the two kept (async-signal-safe).
void CloseAllBut(int a, int b) {
  if (a > b) std::swap(a, b);
  unsigned from = 3;
  for (const int keep : {a, b}) {
    if (keep >= int(from)) {
      if (unsigned(keep) > from) ::close_range(from, unsigned(keep) - 1, 0);
      from = unsigned(keep) + 1;
    }
  }
  ::close_range(from, ~0U, 0);
}

}  // namespace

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

  struct Fd {
    int fd = -1;
    ~Fd() {
      if (fd >= 0) ::close(fd);
    }
  } programFd;
  if (!IsBareName(program)) programFd.fd = OpenProgram(ProgramPath(program));
  std::unique_ptr<SafeDir> folder;
  if (!workingFolder.isEmpty()) {
    folder = SafeDir::Open(NativePath(workingFolder));
    if (!folder) RaiseLastOSError();
  }
  QFile output;
  if (!errorFile.isEmpty() && !OpenForWriting(output, NativePath(errorFile), /*create=*/true)) RaiseLastOSError();
  pid_t pid = 0;
  if (programFd.fd < 0) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (folder) posix_spawn_file_actions_addfchdir_np(&actions, folder->Fd());
    if (output.isOpen()) posix_spawn_file_actions_adddup2(&actions, output.handle(), 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // A bare name is searched for on the system's path, outside the drive folders.
    const int error = ::posix_spawnp(&pid, path.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
      errno = error;
      RaiseLastOSError();
    }
    return ProcessHandle(pid);
  }
  // The program's descriptor is started (a script's interpreter reads it
  // as /dev/fd/<n>); a failed start sends its errno back through a pipe
  // that the start closes.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) RaiseLastOSError();
  const int folderFd = folder ? folder->Fd() : -1;
  const int errorFd = output.isOpen() ? output.handle() : -1;
  pid = ::fork();
  if (pid == 0) {
    int error = 0;
    if (folderFd >= 0 && ::fchdir(folderFd) != 0) error = errno;
    if (!error && errorFd >= 0 && ::dup2(errorFd, 2) < 0) error = errno;
    if (!error) {
      CloseAllBut(programFd.fd, report[1]);
      ::fcntl(programFd.fd, F_SETFD, 0);
      ::execveat(programFd.fd, "", argv.data(), environ, AT_EMPTY_PATH);
      error = errno;
    }
    [[maybe_unused]] const ssize_t n = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  const int forkError = errno;
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    errno = forkError;
    RaiseLastOSError();
  }
  int error = 0;
  ssize_t n;
  while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n == ssize_t(sizeof error)) {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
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
