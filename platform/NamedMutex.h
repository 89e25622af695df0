// The system's named mutex between processes, as an advisory lock on a file
// below the root ("<root>/mutex/<name>.lock"). The kernel releases it when
// the holding process ends, however it ends; programs started by the holder
// never inherit it.
#pragma once

#include <QString>

namespace platform {

class NamedMutex {
 public:
  enum class WaitResult { Acquired, TimedOut, Failed };

  // Names the mutex without taking it (created not initially owned).
  explicit NamedMutex(const QString& name);
  ~NamedMutex();  // releases it when held
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // Waits up to timeoutMs (negative: without end) for the mutex. A mutex
  // this object already holds is acquired at once. Failed when the lock file
  // cannot be made.
  WaitResult Wait(int timeoutMs);
  void Release();
  bool IsOwned() const { return owned_; }
  const QString& Name() const { return name_; }

  // The native path of the lock file of a name.
  static QString LockFile(const QString& name);

 private:
  QString name_;
  int fd_ = -1;
  bool owned_ = false;
};

}  // namespace platform
