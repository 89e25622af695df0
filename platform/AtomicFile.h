// Every writer of a data file or a copy goes through this: the content is
// written to a new file "<name>.<save>.<random>.partial" in the same folder
// (the save name of FolderLock.h, then random digits nobody can guess),
// created exclusively through the folder layer (SafeFs.h), synced, and
// renamed over the target only when whole. On any failure the old file stays
// as it was; a process killed while writing leaves only the ".partial" file,
// which RemoveInterruptedWrites sweeps once its process no longer runs. A
// target that is a link or a special file is refused, named, and left alone.
// Every failure is raised with its Romanian reason (a full disk, a read-only
// disk, a missing right).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class SafeDir;

class AtomicFileWriter {
 public:
  // How the path given is spelled: a Windows path (mapped below the root) or
  // a native one (the platform layer's own files, e.g. the registry hives).
  enum class PathKind { Windows, Native };

  // Creates the temporary file for a path; raises EFCreateError (the
  // Romanian reason, or the refusal of a link or special file in the
  // target's place) when it cannot.
  explicit AtomicFileWriter(const QString& path, PathKind kind = PathKind::Windows);
  // A Windows path whose native path the caller has already resolved (a
  // batch of many files in one folder resolves each once).
  AtomicFileWriter(const QString& windowsPath, const QString& nativePath);
  ~AtomicFileWriter();  // discards the temporary file unless committed

  // Appends bytes; raises EWriteError on failure.
  void Write(const char* data, qint64 size);
  void Write(const QByteArray& data) { Write(data.constData(), data.size()); }
  // Ends the writing: the temporary is closed (synced unless
  // SetSyncToDisk(false)) and its folder let go, so that many writers can
  // wait for their Commit without holding descriptors; Commit then opens the
  // folder again and only renames. Raises EWriteError on failure.
  void Finish();
  // Makes the new content the file's; raises EWriteError on failure.
  void Commit();
  // Makes the content a new file of the same folder under the name given
  // (a Windows path, or native as the writer's), never over an existing
  // one: false, the content kept for another name, when the name is taken.
  // Raises EWriteError on any other failure.
  bool CommitAsNew(const QString& path);
  // A scratch file that is read back at once and then discarded need not
  // reach the disk: with false, Commit renames it without syncing.
  void SetSyncToDisk(bool sync) { sync_ = sync; }
  const QString& Path() const { return path_; }
  // The native path of the temporary that holds the content until Commit.
  QString TemporaryNativePath() const;

 private:
  void Discard();
  QString path_;
  QString native_;
  PathKind kind_;
  std::unique_ptr<SafeDir> dir_;
  QString name_;
  QString temporary_;
  int fd_ = -1;
  bool synced_ = false;
  bool finished_ = false;
  bool failed_ = false;
  bool sync_ = true;
};

// Writes a whole file atomically; raises as AtomicFileWriter does. While a
// FileGroup is open on this thread the content joins that group instead and
// reaches the disk at the group's commit.
void WriteFileAtomically(const QString& windowsPath, const QByteArray& content);
void WriteNativeFileAtomically(const QString& nativePath, const QByteArray& content);

// The system error (errno) of this thread's last failed write, creation,
// sync or rename of a file through this layer; 0 when none is known.
int LastWriteError();
void ClearLastWriteError();
// True when this thread's last group save failed after its marker had
// decided it: some files may already be the new ones, and the next start or
// save completes the set from the marker. ClearLastWriteError forgets it.
bool LastGroupSaveDecided();

// True for a name the program keeps and never replaces, removes or names in
// a marker: the folder's lock file, a kept copy of a damaged file ("X.corupt",
// "X.corupt.N"), a monthly export.
bool IsKeptName(const QString& fileName);

// The temporary a single-file write uses for a native path.
QString PartialOf(const QString& nativePath);

// Removes the temporaries of single-file writes that a killed process left
// in a native folder (not below it); returns their paths. Those of a program
// still running (SaveIsLive) stay; so does anything under such a name that
// is not a regular file (a link, a FIFO), named in `left`.
QStringList RemoveInterruptedWrites(const QString& nativeFolder, QStringList* left = nullptr);

// The digest a marker gives a file's content: "xxh64:" and the 16
// hexadecimal digits of Hash64 (a marker of an earlier version gives the 40
// of SHA-1 instead, and is read as such).
QByteArray MarkerDigest(const QByteArray& content);

// True when a name is a plain file name of its folder: not empty, not "." or
// "..", without a separator ("/" or "\\"), a drive or a control character.
// A save marker names such names only.
bool IsPlainFileName(const QString& name);

// Files that belong together (the three data files of an institution): a
// reader must never find some of them new and the others old.
//
// Each file is written whole to "<name>.<save>.new" beside it and synced;
// only when every one is whole is a marker "<first name>.<save>.commit"
// written (itself through a temporary), naming each file with its size and
// digest (MarkerDigest), by its plain name (the files are of one folder);
// then the temporaries are renamed over their files
// one by one and the marker removed. A save killed before the marker leaves
// the old set (its temporaries are removed by the next start or save); one
// killed after it is completed by FinishInterruptedGroup, which the loaders
// call, when every file it names is whole beside it, else discarded with the
// old files kept.
// The temporaries and marker of a save whose program still runs (another
// machine's, on a shared folder) are never touched.
// A file that still holds what this process last wrote to it (the same
// identity, size and times; its bytes read back when its times cannot tell,
// and always on a network drive),
// when that is the content given, is not written again: the marker still
// names it with its size and digest, so that a recovery completes the group
// only while it holds them. When every file is such, nothing is written.
using FileContents = std::vector<std::pair<QString, QByteArray>>;
void WriteFilesTogether(const FileContents& files,
                        AtomicFileWriter::PathKind kind = AtomicFileWriter::PathKind::Windows);

// Completes a group save that was interrupted after all its files were whole
// (the marker beside the first file names them). Returns true when it
// renamed files.
// Raises EWriteError when a rename fails.
bool FinishInterruptedGroup(const QString& firstPath,
                            AtomicFileWriter::PathKind kind = AtomicFileWriter::PathKind::Windows);

// What a start does before it reads a group (its files, in one folder, in any
// order): a save interrupted after its marker is completed, whichever file
// the marker stands beside; then every temporary a dead save of the group
// left (each file's "<name>.<save>.new", a marker's temporary) is removed.
// Raises
// EWriteError when a rename fails.
struct GroupRecovery {
  bool Completed = false;  // files were renamed from a marker
  QStringList Removed;     // the temporaries removed, by path
  QStringList Left;        // links and special files under a save's names, left alone
};
GroupRecovery RecoverGroup(const QStringList& paths,
                           AtomicFileWriter::PathKind kind = AtomicFileWriter::PathKind::Windows);

// Every save marker that stands beside a group's files (of a live save or a
// dead one, of this version or an earlier one), by native path.
QStringList MarkersOf(const QStringList& paths,
                      AtomicFileWriter::PathKind kind = AtomicFileWriter::PathKind::Windows);

// What a reader that holds no lock compares before and after it reads a
// group: each file's identity, size and time, and the markers beside them.
// Two states differ when a save ran or stands between the two looks.
QByteArray GroupState(const QStringList& paths,
                      AtomicFileWriter::PathKind kind = AtomicFileWriter::PathKind::Windows);

// A scope in which every WriteFileAtomically of this thread is held back and
// written, all together, by Commit (WriteFilesTogether). Leaving the scope
// without Commit writes nothing. A group opened inside another joins it: only
// the outermost one writes.
class FileGroup {
 public:
  FileGroup();
  ~FileGroup();
  FileGroup(const FileGroup&) = delete;
  FileGroup& operator=(const FileGroup&) = delete;

  // Holds the content for the path (a later content for the same path
  // replaces the earlier one).
  void Add(const QString& windowsPath, const QByteArray& content);
  // Writes the files held (outermost group only); raises as
  // WriteFilesTogether does, after which nothing held is kept.
  void Commit();
  // Makes the content a new file of the same folder under the name given
  // (a Windows path, or native as the writer's), never over an existing
  // one: false, the content kept for another name, when the name is taken.
  // Raises EWriteError on any other failure.
  bool CommitAsNew(const QString& path);
  // The paths held so far, in the order first added.
  QStringList Paths() const;

  // The group open on this thread (the outermost), or none.
  static FileGroup* Current();

 private:
  FileGroup* outer_ = nullptr;
  FileContents files_;
};

// Fault injection for tests: called before every write and the commit with
// the running count of calls (from 1) of this process; returning a value
// below the size asked makes that write short and the writer fail.
// -1 fails the call outright. Empty: no faults. A group save calls it for
// each file's write and its sync, for the marker, and before each rename.
using WriteFault = std::function<qint64(int call, qint64 size)>;
void SetWriteFault(WriteFault fault);

}  // namespace platform
