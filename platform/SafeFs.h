// Every create, open, replace, rename, walk and delete inside the drive
// folders goes through this layer. A data folder may be writable by others
// (a share), so no name in it is trusted:
// - no link is ever followed: a folder is opened without following a link
//   at any of its components below its drive folder, and every file in it
//   is reached relative to that open folder without following a link at
//   its own name;
// - no special file is ever waited on: a file is opened without blocking,
//   then looked at; anything but a regular file is refused;
// - a temporary is created exclusively, under a name with random bytes
//   nobody can guess, never over something already there;
// - a removal takes away only a regular file or folder of the program's,
//   and a folder tree is removed without descending through a link.
// A link or a special file where the program expects its own is named in a
// Romanian message, once a run, by the layer itself (ReportForeignObject),
// and left alone: it is never opened, replaced, renamed over nor removed,
// whether it stands in the place of a file of the user's or of one of the
// program's own scratch names.
//
// Every path created, opened, renamed, removed, listed or looked at here
// may be recorded: when $QUENDEL_FS_LOG names a file, one line
// "<op>\t<absolute native path>\n" is appended to it per path (op: create,
// open, rename, delete, list, mkdir, look; a rename records both names; a
// look is what stands at a name seen without following it, or a folder
// reached by a descriptor that can neither read nor write), each line
// written whole with O_APPEND so that processes do not mix lines; and a
// recorder installed in the process (tests) sees the same.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

class QFile;
struct stat;

namespace platform {

enum class FsOp { Create, Open, Rename, Delete, List, Mkdir, Look };
const char* FsOpName(FsOp op);
using FsRecorder = std::function<void(FsOp op, const QString& nativePath)>;
// Installs the in-process recorder; returns the previous one.
FsRecorder SetFsRecorder(FsRecorder recorder);
// Records one path (the log file and the recorder).
void RecordFs(FsOp op, const QString& nativePath);
// Records a name of a folder held open by its descriptor (the folder's own
// path when `name` is empty or ".").
void RecordFsAt(FsOp op, int dirFd, const QByteArray& name);

// The layer's looks at what stands at a name, never following a link,
// recorded as such: fstatat without following, lstat.
int LookAt(int dirFd, const char* name, struct stat* st);
int LookAtPath(const QString& nativePath, struct stat* st);

// What stands at a name, never following a link.
// SecondName: a regular file that has other names too (a hard link), which
// the program never appends to nor writes in place; KindAt never gives it.
enum class FsKind { Missing, File, Folder, Link, Special, SecondName };
FsKind KindAt(const QString& nativePath);

// The errors (errno) this layer gives for what it refuses, besides the
// system's own: a link where a file or folder of our own was expected, a
// special file (FIFO, device, socket) where a regular file was expected.
constexpr int kErrorLink = ELOOP;
constexpr int kErrorSpecial = ENXIO;
// A regular file with other names (a hard link) where a file is appended to
// or written in place.
constexpr int kErrorSecondName = EMLINK;

// The Romanian name of what stands somewhere ("o legătură simbolică", ...).
QString KindText(FsKind kind);
// The Romanian refusal of a link or a special file found where the program
// expects a file or folder of its own; the path is shown as given.
QString ForeignObjectMessage(const QString& shownPath, FsKind kind);

// The first component of a native path, below its drive folder (a path
// outside the drive folders: its last one), that is a link, as a native
// path; empty when none is. What a refusal of a folder that cannot be
// opened without following a link names.
QString LinkOnPath(const QString& nativePath);

// Names a link or special file met at a native path, left alone, once a run
// for each path. Headless, or without an application object, the
// message is written at once; in a window session it is shown once the
// event under way has ended (a save or a walk is never interrupted by a
// window), from whatever thread found it. Each object is named once (the
// same link met again is not named again; another put in its place is), and
// an error that quotes the same text is not shown beside it.
void ReportForeignObject(const QString& nativePath, FsKind kind);
// The text ReportForeignObject shows for a native path.
QString ForeignObjectText(const QString& nativePath, FsKind kind);
// Names the first link or special file standing in a folder's place on the
// way to a path below a drive folder, once (as ReportForeignObject), unless a
// caller on this thread names it itself (ForeignNamedByCaller).
void NameForeignOnPath(const QString& nativePath);
// While one lives on a thread, a folder the layer cannot make because a
// link or a special file stands on its way is left to the caller to name,
// in its own message (which then says what it could not do); without one,
// the layer names it.
class ForeignNamedByCaller {
 public:
  ForeignNamedByCaller();
  ~ForeignNamedByCaller();
  ForeignNamedByCaller(const ForeignNamedByCaller&) = delete;
  ForeignNamedByCaller& operator=(const ForeignNamedByCaller&) = delete;
};
// For the message sink: true when `text` is the twin of a foreign-object
// message just shown (the report, or an error quoting it): it is left out.
bool ForeignObjectMessageShownBefore(const QString& text);
// For the message sink: `text` with each foreign-object message it quotes
// that was shown whole already (the report, or an earlier quote) put as a
// short reference to it: each object is described once.
QString ForeignObjectQuotesShortened(const QString& text);

// How many levels of folders a walk or a tree's removal goes down: far more
// than the program makes, far fewer than would hold up a start.
constexpr size_t kDeepestTree = 64;

// A folder held open: every name below is reached relative to it.
class SafeDir {
 public:
  // Opens a native folder without following a link at any component below
  // its drive folder (a path outside the drive folders: at its last
  // component). Null, with errno set (kErrorLink for a link), when it
  // cannot.
  static std::unique_ptr<SafeDir> Open(const QString& nativeFolder);
  // The folder of a native file.
  static std::unique_ptr<SafeDir> OpenParentOf(const QString& nativeFile);
  ~SafeDir();
  SafeDir(const SafeDir&) = delete;
  SafeDir& operator=(const SafeDir&) = delete;

  int Fd() const { return fd_; }
  const QString& Path() const { return path_; }
  QString PathOf(const QString& name) const;

  FsKind KindOf(const QString& name) const;
  struct Entry {
    QString Name;
    FsKind Kind = FsKind::Missing;
    QByteArray Raw;  // the name as the system gives it (one that is not valid UTF-8 too)
  };
  // Whether this user has the rights `mode` (R_OK, W_OK) to a name of this
  // folder ("." the folder itself), never following a link: 0, or the
  // errno of the refusal (EACCES: no right). A look, recorded as such.
  int Access(const QString& name, int mode) const;
  // Every entry (hidden ones, links, dangling links, special files), none
  // followed, in no particular order.
  std::vector<Entry> List() const;
  // A folder below, never through a link; null with errno when it cannot.
  std::unique_ptr<SafeDir> Sub(const QString& name) const;

  // Opens a regular file for reading: -1 with errno (kErrorLink,
  // kErrorSpecial, the system's) when it cannot. Never blocks.
  int OpenRead(const QString& name) const;
  // Creates a file that did not exist, for writing (and reading); -1 with
  // errno.
  int CreateNew(const QString& name, bool readWrite = false) const;
  // Creates a temporary "<stem>.<random><suffix>" exclusively; -1 with
  // errno. The name made is returned through `name`.
  int CreateTemporary(const QString& stem, const QString& suffix, QString* name) const;
  // Opens an existing regular file for appending or creates it: -1 with
  // errno (kErrorSecondName, named, for a file with other names too).
  int OpenAppend(const QString& name) const;
  // Renames within this folder, or to another open folder; false with errno.
  // A link or a special file at the new name is named and left alone: never
  // replaced (kErrorLink, kErrorSpecial), and a rename that must not replace
  // fails with EEXIST as for any name taken.
  bool Rename(const QString& from, const QString& to) const;
  bool RenameTo(const QString& from, const SafeDir& folder, const QString& to, bool replace = true) const;
  // Removes a regular file of the program's. A link or a special file under
  // the name is named and left alone: false with errno kErrorLink or
  // kErrorSpecial.
  bool Remove(const QString& name) const;
  // Removes an empty folder.
  bool RemoveFolder(const QString& name) const;
  // Removes a folder and everything below it, never descending through a
  // link and without recursion; a link or special file in it is named and
  // left, with the folders that hold it, and so is what lies deeper than
  // kDeepestTree levels; a name that is not a folder is removed as Remove
  // does. False when something stayed.
  bool RemoveTree(const QString& name) const;
  bool MakeFolder(const QString& name) const;
  // Makes the renames and creations of this folder reach the disk.
  void Sync() const;

 private:
  SafeDir(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  QString path_;
};

// Whole native paths, each through its folder:
// Opens a regular file for reading into a QFile (read only); false with
// errno set as SafeDir::OpenRead does, the file left closed.
bool OpenForReading(QFile& file, const QString& nativePath);
// Opens a file for reading and writing into a QFile: with `create`, a new
// empty file (a regular file that stood under the name removed first; a
// link, a special file or a folder is refused, the first two named); else
// an existing regular file with no other name (a hard link is refused and
// named, kErrorSecondName). False with errno.
bool OpenForWriting(QFile& file, const QString& nativePath, bool create);
// Reads a regular file whole; false with errno.
bool ReadWholeFile(const QString& nativePath, QByteArray& content);
// Removes a regular file (never a folder; a link or special file is named
// and left alone).
bool RemoveFile(const QString& nativePath);
// Renames a file or a folder without following a link at either name, nor
// over a link or a special file (named, as SafeDir::RenameTo does);
// without `replace`, never over an existing name (EEXIST).
bool RenamePath(const QString& from, const QString& to, bool replace = true);
// Makes a folder; true when it exists as a folder (not a link) afterwards.
bool MakeFolder(const QString& nativePath);
// Makes every missing folder of a path; false when one cannot be made or a
// link stands in the way.
bool MakeFolders(const QString& nativePath);
// Removes a folder tree (never through a link).
bool RemoveTree(const QString& nativePath);
// Adds the owner's read, write and (with `execute`) execute rights to a
// regular file, never through a link; false with errno.
bool AddOwnerRights(const QString& nativePath, bool execute = false);

// Walks every folder below a native folder once (its own first), never
// through a link and without recursion, down to kDeepestTree levels; calls
// `visit` with each folder and its entries.
void WalkFolders(const QString& nativeFolder,
                 const std::function<void(const SafeDir& folder, const std::vector<SafeDir::Entry>& entries)>& visit);

// Random lower-case hexadecimal digits from the system's random source.
QString RandomHex(int digits);

}  // namespace platform
