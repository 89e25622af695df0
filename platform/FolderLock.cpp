#include "platform/FolderLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/Paths.h"

namespace platform {
namespace {

QString Env(const char* name) { return qEnvironmentVariable(name); }

bool ProcessRuns(qint64 pid) {
  if (pid <= 0) return false;
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A filesystem that offers no advisory lock answers so.
bool NoFlockHere(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL; }

QByteArray ReadAll(int fd) {
  QByteArray all;
  char buffer[1024];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) break;
    all.append(buffer, n);
    at += n;
    if (all.size() > 16384) break;
  }
  return all;
}

LockHolder Parse(const QByteArray& text) {
  LockHolder h;
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) continue;
    const QByteArray key = line.left(eq).trimmed();
    const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
    if (key == "calculator")
      h.Machine = value;
    else if (key == "utilizator")
      h.User = value;
    else if (key == "program")
      h.Program = value;
    else if (key == "proces")
      h.Pid = value.toLongLong();
    else if (key == "de la")
      h.Since = value;
  }
  return h;
}

QByteArray Text(const LockHolder& h) {
  return QStringLiteral("calculator=%1\nutilizator=%2\nprogram=%3\nproces=%4\nde la=%5\n")
      .arg(h.Machine, h.User, h.Program)
      .arg(h.Pid)
      .arg(h.Since)
      .toUtf8();
}

LockHolder Me(const QString& program) {
  LockHolder h;
  h.Machine = MachineName();
  h.User = UserName();
  h.Program = program;
  h.Pid = ::getpid();
  h.Since = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return h;
}

bool IsMe(const LockHolder& h) { return h.Machine == MachineName() && h.Pid == ::getpid(); }

bool WriteHolder(int fd, const LockHolder& h) {
  const QByteArray text = Text(h);
  if (::ftruncate(fd, 0) != 0) return false;
  if (::pwrite(fd, text.constData(), static_cast<size_t>(text.size()), 0) != text.size()) return false;
  ::fsync(fd);
  return true;
}

QString Reason(int error) { return RomanianReason(error); }

}  // namespace

QString MachineName() {
  const QString v = Env("QUENDEL_MACHINE");
  return v.isEmpty() ? QSysInfo::machineHostName() : v;
}

QString UserName() {
  const QString v = Env("QUENDEL_USER");
  if (!v.isEmpty()) return v;
  if (const passwd* p = ::getpwuid(::getuid())) return QString::fromLocal8Bit(p->pw_name);
  return Env("USER");
}

QString LockHolder::Description() const {
  QString d = Program.isEmpty() ? QStringLiteral("un alt program") : QStringLiteral("programul %1").arg(Program);
  d += QStringLiteral(" pe calculatorul \"%1\"").arg(Machine.isEmpty() ? QStringLiteral("?") : Machine);
  if (!User.isEmpty()) d += QStringLiteral(", utilizatorul \"%1\"").arg(User);
  if (Pid > 0) d += QStringLiteral(", procesul %1").arg(Pid);
  if (!Since.isEmpty()) d += QStringLiteral(", din %1").arg(Since);
  return d;
}

FolderLock::~FolderLock() { Release(); }

QString FolderLock::LockFileOf(const QString& nativeFolder) {
  return QDir(nativeFolder).absoluteFilePath(QStringLiteral("quendel.lock"));
}

FolderLock::Result FolderLock::Take(const QString& windowsFolder, const QString& program) {
  Release();
  error_.clear();
  holder_ = LockHolder();
  const QString folder = NativePath(windowsFolder);
  if (!QFileInfo(folder).isDir()) {
    noFile_ = true;
    return Result::Taken;
  }
  file_ = LockFileOf(folder);
  const QByteArray path = QFile::encodeName(file_);
  const LockHolder me = Me(program);
  // A holder that is starting or ending is given a moment before its lock
  // counts as held.
  const QDeadlineTimer patience(300);
  // A holder that has just taken the file writes its text next: a file read
  // still empty is read again, for a bounded while, so that
  // the refusal names the holder.
  const QDeadlineTimer writing(3000);
  for (int attempt = 0;; ++attempt) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      error_ = Reason(errno);
      return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The file may have been removed by the holder that just released
      // it: the lock then guards nothing, and the file is opened again.
      struct stat held {
      }, named{};
      if (::fstat(fd, &held) != 0 || ::stat(path.constData(), &named) != 0 || held.st_ino != named.st_ino ||
          held.st_dev != named.st_dev) {
        ::close(fd);
        if (attempt < 20) continue;
        error_ = QStringLiteral("fişierul de blocare se schimbă necontenit");
        return Result::Failed;
      }
      if (!WriteHolder(fd, me)) {
        error_ = Reason(errno);
        ::close(fd);
        return Result::Failed;
      }
      fd_ = fd;
      usesFlock_ = true;
      holder_ = me;
      return Result::Taken;
    }
    const int error = errno;
    if (error == EWOULDBLOCK || error == EINTR) {
      const LockHolder other = Parse(ReadAll(fd));
      ::close(fd);
      if (!patience.hasExpired() || (other.Machine.isEmpty() && !writing.hasExpired())) {
        QThread::msleep(20);
        continue;
      }
      holder_ = other;
      return Result::HeldByOther;
    }
    if (!NoFlockHere(error)) {
      error_ = Reason(error);
      ::close(fd);
      return Result::Failed;
    }
    // No advisory lock on this filesystem: the file's text decides.
    const LockHolder other = Parse(ReadAll(fd));
    const bool free =
        other.Machine.isEmpty() || IsMe(other) || (other.Machine == MachineName() && !ProcessRuns(other.Pid));
    if (!free) {
      ::close(fd);
      holder_ = other;
      return Result::HeldByOther;
    }
    if (!WriteHolder(fd, me)) {
      error_ = Reason(errno);
      ::close(fd);
      return Result::Failed;
    }
    fd_ = fd;
    usesFlock_ = false;
    holder_ = me;
    return Result::Taken;
  }
}

void FolderLock::Release() {
  if (fd_ >= 0) {
    // Removed while still held, so that no other program takes a file that
    // is going; one that opened it meanwhile sees it gone and opens anew.
    ::unlink(QFile::encodeName(file_).constData());
    ::close(fd_);
  }
  fd_ = -1;
  noFile_ = false;
}

std::optional<LockHolder> FolderLock::HeldByAnother(const QString& nativeFolder) {
  const QByteArray path = QFile::encodeName(LockFileOf(nativeFolder));
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const LockHolder h = Parse(ReadAll(fd));
  bool held;
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(fd, LOCK_UN);
    held = false;
  } else if (NoFlockHere(errno)) {
    held = !h.Machine.isEmpty() && (h.Machine != MachineName() || ProcessRuns(h.Pid));
  } else {
    held = true;  // held (by this process too, when it is the holder)
  }
  ::close(fd);
  if (!held || h.Machine.isEmpty() || IsMe(h)) return std::nullopt;
  return h;
}

QString SaveName() {
  QString machine;
  for (const QChar c : MachineName())
    if (c.isLetterOrNumber() && c.unicode() < 128)
      machine += c;
    else if (c == QLatin1Char('-') || c == QLatin1Char('_'))
      machine += c;
  if (machine.isEmpty()) machine = QStringLiteral("pc");
  return QStringLiteral("~%1~%2").arg(machine).arg(::getpid());
}

QString SaveNameIn(const QString& fileName) {
  for (const QString& part : fileName.split(QLatin1Char('.')))
    if (part.startsWith(QLatin1Char('~')) && part.count(QLatin1Char('~')) == 2) return part;
  return QString();
}

bool SaveIsLive(const QString& saveName, const QString& nativeFolder) {
  if (saveName.isEmpty() || saveName == SaveName()) return false;
  const QStringList parts = saveName.split(QLatin1Char('~'));
  if (parts.size() != 3) return false;
  const QString machine = parts[1];
  const qint64 pid = parts[2].toLongLong();
  const QString own = SaveName().split(QLatin1Char('~')).value(1);
  if (machine == own) return ProcessRuns(pid);
  // Another machine's save runs only while that program holds the folder.
  const std::optional<LockHolder> h = FolderLock::HeldByAnother(nativeFolder);
  if (!h) return false;
  QString holder;
  for (const QChar c : h->Machine)
    if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_')) holder += c;
  return holder == machine && h->Pid == pid;
}

}  // namespace platform
