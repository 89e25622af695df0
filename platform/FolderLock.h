// A data folder may be shared by several machines (a network folder): an
// institution is open in one program at a time. The program that opens it
// holds the lock file "quendel.lock" in the data folder itself, which names
// who holds it (machine, user, program, process, since when) and when its
// holder last said it still runs.
//
// The lock file is only ever a regular file of our own: it is opened without
// following a link and without waiting (a FIFO), and a link, a FIFO, a
// folder, a device or a file with other names (a hard link) in its place is
// refused, naming what is there; nothing it points to is touched.
//
// How a lock left by a killed program is recognised as stale: the holder
// keeps an advisory lock (flock) on the file while it runs; the kernel (or
// the file server, for a network folder) drops it when the process ends,
// however it ends, so the next program on this machine takes the lock at
// once whatever the file still says. Some shares keep file locks on each
// machine and do not carry them to the others; so the holder also rewrites
// the file's time every half minute, and a file that names another machine
// with a time of the last three minutes is held, whether or not its advisory
// lock could be taken. Where the filesystem offers no advisory lock at all,
// the file's text alone decides: a holder of a fresh time is alive when it
// is on another machine, or on this one while its process runs.
//
// The saves of the group writer and the single-file writer name their
// temporaries after their own save (SaveName). A program that holds a
// folder's lock is its only writer: every leftover it finds there is a dead
// save's. Without the lock, a start recovers only the saves of programs that
// no longer run (SaveIsLive).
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
  QString Since;      // "2026-12-13 14:05:07"
  QString Refreshed;  // when the holder last rewrote the file, UTC: "2026-12-13T14:05:37Z"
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
  // True when this process holds the lock of a native folder or of a folder
  // above it.
  static bool HeldHere(const QString& nativeFolder);

  // Rewrites the time of every lock this process holds (the half-minute
  // refresh does so on its own).
  static void RefreshAll();

  // For tests: the refresh's period (30 seconds unless set); and a share
  // whose file locks stay on each machine, simulated by taking every
  // advisory lock as granted.
  static void SetRefreshPeriodForTests(int milliseconds);
  static void SetMachineLocalFileLocksForTests(bool local);

  // Rewrites this lock's time (a step of the refresh).
  void Refresh();

 private:
  int fd_ = -1;
  bool noFile_ = false;
  bool usesFlock_ = true;
  QString file_;
  QString folder_;  // canonical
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
// earlier saves are not live, nor is any save in a folder whose lock this
// process holds (whatever process now has that save's id).
bool SaveIsLive(const QString& saveName, const QString& nativeFolder);

}  // namespace platform
