// A data folder may be shared by several machines (a network folder): an
// institution is open in one program at a time. The program that opens it
// holds the lock file "quendel.lock" in the data folder itself, which names
// who holds it (machine, user, program, process, since when).
//
// How a lock left by a killed program is recognised as stale: the holder
// keeps an advisory lock (flock) on the file while it runs; the kernel (or
// the file server, for a network folder) drops it when the process ends,
// however it ends, so the next program takes the lock at once whatever the
// file still says. Where the filesystem offers no such lock, the file's text
// alone decides: a holder on this machine whose process no longer runs is
// stale; a holder on another machine is taken as alive (the user removes the
// file once that program is closed there).
//
// The saves of the group writer and the single-file writer name their
// temporaries after their own save (SaveName), so that a start recovers only
// the saves of programs that no longer run (SaveIsLive).
#pragma once

#include <QString>
#include <optional>

namespace platform {

// This machine's name: $QUENDEL_MACHINE (tests give each root its own
// "machine"), else the host name.
QString MachineName();
// The user running the program: $QUENDEL_USER, else the login name.
QString UserName();

// Who holds (or held) a folder's lock, as its file says.
struct LockHolder {
  QString Machine;
  QString User;
  QString Program;
  qint64 Pid = 0;
  QString Since;  // "2026-12-13 14:05:07"
  // The Romanian description of the holder for a message.
  QString Description() const;
};

class FolderLock {
 public:
  enum class Result { Taken, HeldByOther, Failed };

  FolderLock() = default;
  ~FolderLock();  // releases the lock when held
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of a data folder (a Windows path) for the program named.
  // A folder that does not exist has nothing to protect: Taken, no file.
  // HeldByOther fills Holder(); Failed fills Error().
  Result Take(const QString& windowsFolder, const QString& program);
  void Release();
  bool IsHeld() const { return fd_ >= 0 || noFile_; }

  const LockHolder& Holder() const { return holder_; }
  const QString& Error() const { return error_; }
  const QString& File() const { return file_; }

  // The lock file of a native folder.
  static QString LockFileOf(const QString& nativeFolder);
  // The holder of a native folder's lock when another running program (not
  // this process) holds it.
  static std::optional<LockHolder> HeldByAnother(const QString& nativeFolder);

 private:
  int fd_ = -1;
  bool noFile_ = false;
  bool usesFlock_ = true;
  QString file_;
  LockHolder holder_;
  QString error_;
};

// The name this process gives to the temporaries of its saves:
// "~<machine>~<pid>", the machine's name kept to letters, digits, '-' and '_'.
QString SaveName();
// The save name in a file name ("salar.bin.~ws01~812.new" gives
// "~ws01~812"), empty for a temporary of an older version without one.
QString SaveNameIn(const QString& fileName);
// True when the save that named its temporaries so may still be running in
// another process: on this machine, its process runs; on another machine, it
// holds the lock of the folder the temporaries are in. This process's own
// earlier saves are not live.
bool SaveIsLive(const QString& saveName, const QString& nativeFolder);

}  // namespace platform
