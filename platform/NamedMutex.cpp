#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QThread>
#include <QUrl>
#include <cerrno>

#include "platform/Paths.h"

namespace platform {

NamedMutex::NamedMutex(const QString& name) : name_(name) {}

NamedMutex::~NamedMutex() { Release(); }

QString NamedMutex::LockFile(const QString& name) {
  // Any character may stand in a name ('\' in "Global\..."); the file name
  // spells it out so that two names never share a file.
  return RootFolder() + QStringLiteral("/mutex/") + QString::fromLatin1(QUrl::toPercentEncoding(name)) +
         QStringLiteral(".lock");
}

NamedMutex::WaitResult NamedMutex::Wait(int timeoutMs) {
  if (owned_) return WaitResult::Acquired;
  if (fd_ < 0) {
    const QString file = LockFile(name_);
    // Below the root, outside the drive folders: the root is the set-up's.
    QDir().mkpath(QFileInfo(file).path());
    // A lock file of the root's own, outside the drive folders.
    fd_ = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return WaitResult::Failed;
  }
  const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      owned_ = true;
      return WaitResult::Acquired;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return WaitResult::Failed;
    if (deadline.hasExpired()) return WaitResult::TimedOut;
    const qint64 left = deadline.remainingTime();
    QThread::msleep(left < 0 ? 10 : std::min<qint64>(left, 10));
  }
}

void NamedMutex::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the file drops the lock
  fd_ = -1;
  owned_ = false;
}

}  // namespace platform
