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
// the file every half minute (its counter "contor=" moves), and a file that
// names another machine is held, whether or not its advisory lock could be
// taken, until this program has seen it unchanged for two and a half
// periods. The time a holder writes ("reinnoit=") is only shown, never
// compared with this machine's clock: two machines' clocks need not agree.
// Where the filesystem offers no advisory lock at all, the file's changing
// alone decides (and, for a holder on this machine, its process running).
//
// A lock file judged free (no holder, or a dead one) is taken over by a
// claim: a new file made exclusively under a name that every taker of that
// very file computes alike (from its text), the holder's text written into
// it, then renamed over the lock file while that is still the one judged;
// the take reads the lock file back and holds only when it is its own. Of
// two machines that judge one dead lock at the same moment, only one makes
// the claim; the other finds the new holder. A claim left by a taker that
// died before its rename is judged as a lock file is (unchanged for a
// window), and the next claim name is tried.
//
// A holder stopped for longer than that (a hung program, a suspended
// machine) may find, at its next refresh, another program named in its
// file: it has been taken over. It never writes its name back; every save
// into that folder is refused from then on (TakenOver). So is every save
// once the folder at the lock's path is no longer the one taken (renamed
// away, another put in its place: told by its device and inode), or the
// lock file there is gone or another file: the refresh finds it within a
// period, and the program is told at once (SetLossObserver), not only at
// its next save.
//
// The saves of the group writer and the single-file writer name their
// temporaries after their own save (SaveName). A program that holds a
// folder's lock is its only writer: every leftover it finds there is a dead
// save's. Without the lock, a start recovers only the saves of programs that
// no longer run (SaveIsLive).
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/SafeFs.h"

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
  QString Since;       // "2026-12-13 14:05:07"
  QString Refreshed;   // when the holder last rewrote the file, UTC by its own clock: "2026-12-13T14:05:37Z"
  qint64 Counter = 0;  // moved by every refresh
  // Only in what FolderLock::TakenOver answers when no other program took
  // the lock over but it no longer guards the folder at its path (the
  // folder renamed away or replaced by another, the lock file removed or
  // replaced): the Romanian reason; the fields above are then empty.
  QString Gone;
  // The Romanian description of the holder for a message.
  QString Description() const;
  // The Romanian sentence of a refusal on how long the hold lasts and when
  // the holder last refreshed it.
  QString HoldNote() const;
};

// What a program shows while a take watches a lock file whose advisory lock
// says nothing (another machine named on a share whose locks stay local):
// that watch lasts up to two and a half refresh periods. Begin is called
// once, before the first wait, with the Romanian text that says what the
// program waits for; Step after each wait (a window session keeps its
// windows painted); End once the watch is over, however it ends. Without
// an observer (the command-line tools) the text is written as the notice
// line (platform/MessageSink.h).
struct LockWatchObserver {
  std::function<void(const QString& text)> Begin;
  std::function<void()> Step;
  std::function<void()> End;
};

// The Romanian text of such a watch: the lock file, the folder, the holder
// the file names, and the longest the watch lasts.
QString LockWatchText(const QString& windowsFolder, const QString& windowsFile, const LockHolder& holder,
                      qint64 milliseconds);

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
  // True once a refresh or a save found another program named in the file.
  bool Lost() const;

  const LockHolder& Holder() const { return holder_; }
  const QString& Error() const { return error_; }
  const QString& File() const { return file_; }

  // The lock file of a native folder.
  static QString LockFileOf(const QString& nativeFolder);
  // The holder of a native folder's lock when another running program (not
  // this process) holds it.
  static std::optional<LockHolder> HeldByAnother(const QString& nativeFolder);
  // True when this process holds the lock of a native folder or of a folder
  // above it (and has not lost it).
  static bool HeldHere(const QString& nativeFolder);
  // When this process held the lock of a native folder (or of a folder
  // above it) and another program has since taken it over: that program.
  // Looks at the lock file at each call; the saves ask it before writing.
  static std::optional<LockHolder> TakenOver(const QString& nativeFolder);

  // Installs the observer of every watch of this process's takes; returns
  // the previous one.
  static LockWatchObserver SetWatchObserver(LockWatchObserver observer);
  // Installs what a refresh calls, from the refresh's thread, once for each
  // lock it finds lost (taken over, the folder or the lock file replaced or
  // gone), with the Romanian message (TakenOverMessage); returns the
  // previous one.
  using LossObserver = std::function<void(const QString& message)>;
  static LossObserver SetLossObserver(LossObserver observer);

  // Rewrites the time of every lock this process holds (the half-minute
  // refresh does so on its own).
  static void RefreshAll();

  // For tests: the refresh's period (30 seconds unless set); and a share
  // whose file locks stay on each machine, simulated by taking every
  // advisory lock as granted.
  static void SetRefreshPeriodForTests(int milliseconds);
  static void SetMachineLocalFileLocksForTests(bool local);
  // For tests: the clock (milliseconds, only compared with itself) and the
  // wait between two looks at a lock file; empty ones: the steady clock and
  // a real sleep. Forgets what was seen of every lock file.
  static void SetClockForTests(std::function<qint64()> now, std::function<void(int)> wait);

  // Rewrites this lock's counter and time (a step of the refresh), unless
  // another program has taken it over.
  void Refresh();

 private:
  // False, noting who or why, when the file names another program, or the
  // folder or the lock file at their paths are no longer those taken.
  bool StillOurs();
  void LoseBecause(const QString& why);
  int fd_ = -1;
  std::unique_ptr<SafeDir> folderDir_;  // the folder taken, wherever it has gone since
  quint64 folderDevice_ = 0;
  quint64 folderInode_ = 0;
  bool noFile_ = false;
  bool usesFlock_ = true;
  QString file_;
  QString nativeFolder_;  // as taken
  QString folder_;        // its identity: the path taken, without links below the drive
  LockHolder holder_;
  QString error_;
  qint64 counter_ = 1;
  std::atomic<bool> lost_{false};
  LockHolder lostTo_;
  std::mutex mutex_;  // the refresh, the look of a save and the release
};

// The Romanian message of a save refused because another program took the
// folder over (or, other.Gone set, because the folder or its lock file at
// their paths are no longer those taken).
QString TakenOverMessage(const QString& windowsFolder, const LockHolder& other);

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
