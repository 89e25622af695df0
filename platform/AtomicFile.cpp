#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <openssl/evp.h>

#include "platform/Exceptions.h"
#include "platform/FolderLock.h"
#include "platform/Hash64.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace platform {
namespace {

WriteFault g_fault;
int g_calls = 0;
thread_local int g_lastError = 0;
thread_local bool g_groupDecided = false;

// Keeps the system's reason of a failure that is about to be raised.
void NoteError(int error) { g_lastError = error; }

qint64 Allowed(qint64 size) {
  if (!g_fault) return size;
  return g_fault(++g_calls, size);
}

// Writes all bytes to a descriptor; false with errno on failure.
bool WriteAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

QString FolderOfPath(const QString& native) { return QFileInfo(native).absolutePath(); }

// The Romanian messages of a file that could not be created or written, with
// the reason the system gave (or, when it gave none, what the folder shows).
QString CreateFailure(const QString& shown, const QString& native, int error) {
  return QStringLiteral("Fişierul \"%1\" nu poate fi creat: %2.")
      .arg(shown, RomanianReasonForFolder(FolderOfPath(native), error));
}
QString WriteFailure(const QString& shown, const QString& native, int error) {
  return QStringLiteral("Fişierul \"%1\" nu poate fi scris: %2.")
      .arg(shown, RomanianReasonForFolder(FolderOfPath(native), error));
}

// The folder of a file to be written: opened without following a link;
// raises the refusal when it cannot be.
std::unique_ptr<SafeDir> FolderForWriting(const QString& shown, const QString& native) {
  std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(native);
  if (!dir) {
    const int e = errno;
    NoteError(e);
    if (e == kErrorLink) {
      throw EFCreateError(ForeignObjectMessage(WindowsPath(FolderOfPath(native)), FsKind::Link));
    }
    throw EFCreateError(CreateFailure(shown, native, e));
  }
  return dir;
}

// A target that is not a regular file of ours (a link, a special file, a
// folder) is never written over; it is named and left alone.
void RefuseForeignTarget(const SafeDir& dir, const QString& name, const QString& shown) {
  const FsKind kind = dir.KindOf(name);
  if (kind == FsKind::Folder) {
    NoteError(EISDIR);
    throw EFCreateError(CreateFailure(shown, dir.PathOf(name), EISDIR));
  }
  if (kind == FsKind::Link || kind == FsKind::Special) {
    NoteError(kind == FsKind::Link ? kErrorLink : kErrorSpecial);
    ReportForeignObject(dir.PathOf(name), kind);
    throw EFCreateError(ForeignObjectText(dir.PathOf(name), kind));
  }
}

// A folder whose lock this program held and another program has taken
// over is that program's now: nothing is written there any more.
void RefuseWhenTakenOver(const QString& native) {
  const QString folder = QFileInfo(native).absolutePath();
  if (const std::optional<LockHolder> other = FolderLock::TakenOver(folder)) {
    NoteError(0);
    QString shown = WindowsPath(folder);
    if (!shown.endsWith(QLatin1Char('\\'))) shown += QLatin1Char('\\');
    throw EWriteError(TakenOverMessage(shown, *other));
  }
}

bool EndsWithNoCase(const QString& name, const QString& suffix) { return name.endsWith(suffix, Qt::CaseInsensitive); }

}  // namespace

int LastWriteError() { return g_lastError; }
void ClearLastWriteError() {
  g_lastError = 0;
  g_groupDecided = false;
}
bool LastGroupSaveDecided() { return g_groupDecided; }

bool IsKeptName(const QString& name) {
  // The folder's lock, the kept copies of damaged files ("X.corupt",
  // "X.corupt.N") and the monthly exports (other institutions' too).
  if (name.compare(QFileInfo(FolderLock::LockFileOf(QStringLiteral("/"))).fileName(), Qt::CaseInsensitive) == 0)
    return true;
  for (const QString& part : name.split(QLatin1Char('.')))
    if (part.compare(QLatin1String("corupt"), Qt::CaseInsensitive) == 0) return true;
  return EndsWithNoCase(name, QStringLiteral(".export"));
}

QString PartialOf(const QString& nativePath) {
  return nativePath + QLatin1Char('.') + SaveName() + QStringLiteral(".partial");
}

QStringList RemoveInterruptedWrites(const QString& nativeFolder, QStringList* left) {
  QStringList removed;
  const std::unique_ptr<SafeDir> dir = SafeDir::Open(nativeFolder);
  if (!dir) return removed;
  std::vector<SafeDir::Entry> entries = dir->List();
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  for (const SafeDir::Entry& e : entries) {
    if (!EndsWithNoCase(e.Name, QStringLiteral(".partial"))) continue;
    // Another program's write in progress is its own.
    if (SaveIsLive(SaveNameIn(e.Name), dir->Path())) continue;
    // Only a file a write of ours made is removed; anything else under
    // such a name is left where it is, and named.
    if (e.Kind != FsKind::File) {
      if (left) *left << dir->PathOf(e.Name);
      continue;
    }
    if (dir->Remove(e.Name)) removed << dir->PathOf(e.Name);
  }
  return removed;
}

void SetWriteFault(WriteFault fault) {
  g_fault = std::move(fault);
  g_calls = 0;
}

AtomicFileWriter::AtomicFileWriter(const QString& path, PathKind kind)
    : AtomicFileWriter(path, kind == PathKind::Windows ? NativePath(path) : path) {
  kind_ = kind;
}

AtomicFileWriter::AtomicFileWriter(const QString& windowsPath, const QString& nativePath)
    : path_(windowsPath), native_(nativePath), kind_(PathKind::Windows) {
  RefuseWhenTakenOver(native_);
  dir_ = FolderForWriting(path_, native_);
  name_ = QFileInfo(native_).fileName();
  RefuseForeignTarget(*dir_, name_, path_);
  fd_ = dir_->CreateTemporary(name_ + QLatin1Char('.') + SaveName(), QStringLiteral(".partial"), &temporary_);
  if (fd_ < 0) {
    const int e = errno;
    NoteError(e);
    throw EFCreateError(CreateFailure(path_, native_, e));
  }
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

QString AtomicFileWriter::TemporaryNativePath() const {
  return QFileInfo(native_).absolutePath() + QLatin1Char('/') + temporary_;
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    dir_->Remove(temporary_);
  } else if (finished_) {
    finished_ = false;
    if (!dir_) dir_ = SafeDir::OpenParentOf(native_);
    if (dir_) dir_->Remove(temporary_);
  }
}

void AtomicFileWriter::Finish() {
  if (failed_ || fd_ < 0) throw EWriteError(WriteFailure(path_, native_, g_lastError));
  bool whole = !sync_ || ::fsync(fd_) == 0;
  int error = whole ? 0 : errno;
  if (::close(fd_) != 0 && whole) {
    whole = false;
    error = errno;
  }
  fd_ = -1;
  if (!whole) {
    NoteError(error);
    failed_ = true;
    dir_->Remove(temporary_);
    throw EWriteError(WriteFailure(path_, native_, error));
  }
  finished_ = true;
  dir_.reset();
}

void AtomicFileWriter::Write(const char* data, qint64 size) {
  if (failed_) throw EWriteError(WriteFailure(path_, native_, g_lastError));
  const qint64 allowed = Allowed(size);
  const bool whole = allowed >= 0 && WriteAll(fd_, data, std::min(allowed, size)) && allowed >= size;
  if (!whole) {
    NoteError(allowed < 0 || allowed < size ? 0 : errno);
    failed_ = true;
    Discard();
    throw EWriteError(WriteFailure(path_, native_, g_lastError));
  }
}

void AtomicFileWriter::Commit() {
  // A finished writer's folder is opened again, never through a link.
  if (finished_ && !dir_) dir_ = FolderForWriting(path_, native_);
  const bool open = fd_ >= 0 || finished_;
  bool whole = !failed_ && open && Allowed(0) >= 0 && (finished_ || !sync_ || ::fsync(fd_) == 0);
  int error = whole ? 0 : (failed_ || !open ? g_lastError : errno);
  finished_ = false;
  if (fd_ >= 0 && ::close(fd_) != 0 && whole) {
    whole = false;
    error = errno;
  }
  fd_ = -1;
  if (whole && !dir_->Rename(temporary_, name_)) {
    whole = false;
    error = errno;
  }
  if (!whole) {
    NoteError(error);
    failed_ = true;
    dir_->Remove(temporary_);
    throw EWriteError(WriteFailure(path_, native_, error));
  }
  // What a killed write of an older version left, without a save name.
  const QString older = name_ + QStringLiteral(".partial");
  if (dir_->KindOf(older) == FsKind::File) dir_->Remove(older);
  if (sync_) dir_->Sync();
}

bool AtomicFileWriter::CommitAsNew(const QString& path) {
  const QString native = kind_ == PathKind::Windows ? NativePath(path) : path;
  const QString name = QFileInfo(native).fileName();
  if (failed_ || fd_ < 0) throw EWriteError(WriteFailure(path, native, g_lastError));
  if (!synced_) {
    if (Allowed(0) < 0 || (sync_ && ::fsync(fd_) != 0)) {
      const int error = g_fault ? 0 : errno;
      NoteError(error);
      failed_ = true;
      Discard();
      throw EWriteError(WriteFailure(path, native, error));
    }
    synced_ = true;
  }
  if (QFileInfo(native).absolutePath() != dir_->Path() || !IsPlainFileName(name)) {
    NoteError(EXDEV);
    throw EWriteError(WriteFailure(path, native, EXDEV));
  }
  if (!dir_->RenameTo(temporary_, *dir_, name, /*replace=*/false)) {
    if (errno == EEXIST) return false;
    const int error = errno;
    NoteError(error);
    failed_ = true;
    Discard();
    throw EWriteError(WriteFailure(path, native, error));
  }
  ::close(fd_);
  fd_ = -1;
  if (sync_) dir_->Sync();
  return true;
}

void WriteFileAtomically(const QString& windowsPath, const QByteArray& content) {
  if (FileGroup* group = FileGroup::Current()) {
    group->Add(windowsPath, content);
    return;
  }
  AtomicFileWriter w(windowsPath);
  w.Write(content);
  w.Commit();
}

void WriteNativeFileAtomically(const QString& nativePath, const QByteArray& content) {
  AtomicFileWriter w(nativePath, AtomicFileWriter::PathKind::Native);
  w.Write(content);
  w.Commit();
}

// ------------------------------------------------------------ group saves
//
// A save's temporaries carry its own name and a random token nobody can
// guess: "<file>.<save>.<token>.new" for each file,
// "<first file>.<save>.<token>.commit" for its marker (written through
// "<marker>.new"), so that the marker's name gives its temporaries. The
// marker lists each file with its size and digest, so that a completion
// renames only files that are whole. Temporaries of earlier versions have
// no token ("<file>.<save>.new"), or no save name ("<file>.new",
// "<first file>.commit").
//
// The digest tells a whole file from one cut short or partly written, not
// from a forged one: a save writes "xxh64:" and the 16 hexadecimal digits of
// the fast 64-bit hash (Hash64.h). Markers of earlier versions hold the 40
// hexadecimal digits of SHA-1, and are still checked as such.

namespace {

thread_local FileGroup* g_group = nullptr;

// The part of a temporary's name after the file's: ".<save>[.<token>]".
QString SaveTag(const QString& save, const QString& token) {
  if (save.isEmpty()) return QString();
  return QLatin1Char('.') + save + (token.isEmpty() ? QString() : QLatin1Char('.') + token);
}
QString TemporaryName(const QString& name, const QString& save, const QString& token) {
  return name + SaveTag(save, token) + QStringLiteral(".new");
}
QString MarkerName(const QString& name, const QString& save, const QString& token) {
  return name + SaveTag(save, token) + QStringLiteral(".commit");
}

bool IsToken(const QString& text) {
  if (text.isEmpty() || text.size() > 32) return false;
  for (const QChar c : text)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
      return false;
  return true;
}

// Splits what follows a file's name in one of its save's names,
// ".<save>[.<token>]<end>", into the save and the token; false when the name
// is not of that form (an older version's ".commit"/".new" is, with no save).
bool ParseSaveTag(const QString& rest, const QString& end, QString& save, QString& token) {
  save.clear();
  token.clear();
  if (rest == end) return true;
  if (!rest.endsWith(end) || !rest.startsWith(QLatin1Char('.'))) return false;
  const QString middle = rest.mid(1, rest.size() - 1 - end.size());
  const QStringList parts = middle.split(QLatin1Char('.'));
  if (parts.isEmpty() || parts.size() > 2) return false;
  if (!parts[0].startsWith(QLatin1Char('~')) || parts[0].count(QLatin1Char('~')) != 2) return false;
  if (parts.size() == 2 && !IsToken(parts[1])) return false;
  save = parts[0];
  if (parts.size() == 2) token = parts[1];
  return true;
}

// SHA-1, which the markers of earlier versions hold, through the crypto
// library (its hardware-assisted routine hashes several times faster than
// Qt's own).
class Sha1 {
 public:
  Sha1() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(ctx_, EVP_sha1(), nullptr) != 1) throw Exception("SHA-1 indisponibil");
  }
  ~Sha1() { EVP_MD_CTX_free(ctx_); }
  Sha1(const Sha1&) = delete;
  Sha1& operator=(const Sha1&) = delete;
  void Add(const char* data, qint64 size) { EVP_DigestUpdate(ctx_, data, static_cast<size_t>(size)); }
  QByteArray Hex() {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(ctx_, md, &n);
    return QByteArray(reinterpret_cast<const char*>(md), static_cast<qsizetype>(n)).toHex();
  }

 private:
  EVP_MD_CTX* ctx_;
};

constexpr char kHash64Prefix[] = "xxh64:";

bool IsHex(const QByteArray& text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

QByteArray MarkerDigest(const QByteArray& content) {
  Hash64 h;
  h.Add(content);
  return kHash64Prefix + h.Hex();
}

namespace {

// Writes and syncs a new temporary file of a folder; on failure removes it
// and raises. The content is hashed as it is written, a slice at a time while
// the slice is still in the cache, unless its digest is already known;
// returns its digest for the marker.
QByteArray WriteTemporary(const SafeDir& dir, const QString& temporary, const QString& shownPath,
                          const QByteArray& content, const QByteArray& knownDigest = {}) {
  const int fd = dir.CreateNew(temporary);
  if (fd < 0) {
    const int e = errno;
    NoteError(e);
    throw EFCreateError(CreateFailure(shownPath, dir.PathOf(temporary), e));
  }
  const qint64 allowed = Allowed(content.size());
  qint64 written = allowed < 0 ? -1 : 0;
  Hash64 hash;
  constexpr qint64 kSlice = 256 * 1024;
  const qint64 limit = std::min<qint64>(allowed, content.size());
  int error = 0;
  while (written >= 0 && written < limit) {
    const qint64 n = std::min(kSlice, limit - written);
    if (!WriteAll(fd, content.constData() + written, n)) {
      error = errno;
      written = -1;
      break;
    }
    if (knownDigest.isEmpty()) hash.Add(content.constData() + written, n);
    written += n;
  }
  bool whole = written == content.size() && Allowed(0) >= 0;
  if (whole && ::fsync(fd) != 0) {
    whole = false;
    error = errno;
  }
  if (::close(fd) != 0 && whole) {
    whole = false;
    error = errno;
  }
  if (!whole) {
    NoteError(allowed < content.size() ? 0 : error);
    dir.Remove(temporary);
    throw EWriteError(WriteFailure(shownPath, dir.PathOf(temporary), g_lastError));
  }
  return knownDigest.isEmpty() ? kHash64Prefix + hash.Hex() : knownDigest;
}

void RenameOver(const SafeDir& dir, const QString& from, const QString& to, const QString& shownPath) {
  int error = 0;
  if (Allowed(0) < 0)
    error = EIO;
  else if (!dir.Rename(from, to))
    error = errno;
  if (error) {
    NoteError(error);
    throw EWriteError(WriteFailure(shownPath, dir.PathOf(to), error));
  }
}

QString NativeOf(const QString& path, AtomicFileWriter::PathKind kind) {
  return kind == AtomicFileWriter::PathKind::Windows ? NativePath(path) : path;
}

// True when the regular file holds exactly the size and digest given: this
// version's fast hash, or an earlier version's SHA-1. A digest of any other
// form is never matched.
bool Holds(const SafeDir& dir, const QString& name, qint64 size, const QByteArray& digest) {
  const bool fast = digest.startsWith(kHash64Prefix) && digest.size() == 6 + 16;
  const bool sha1 = !fast && digest.size() == 40;
  if ((!fast && !sha1) || !IsHex(digest.mid(fast ? 6 : 0))) return false;
  const int fd = dir.OpenRead(name);
  if (fd < 0) return false;
  QFile f;
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  if (f.size() != size) return false;
  Hash64 hash64;
  std::unique_ptr<Sha1> sha;
  if (sha1) sha = std::make_unique<Sha1>();
  QByteArray slice(256 * 1024, Qt::Uninitialized);
  qint64 read = 0;
  while (read < size) {
    const qint64 n = f.read(slice.data(), std::min<qint64>(slice.size(), size - read));
    if (n <= 0) return false;
    if (sha)
      sha->Add(slice.constData(), n);
    else
      hash64.Add(slice.constData(), n);
    read += n;
  }
  const QByteArray found = sha ? sha->Hex() : kHash64Prefix + hash64.Hex();
  return found.compare(digest, Qt::CaseInsensitive) == 0;
}

// ------------------------------------------- files a group save left alone
//
// What this process last wrote to each file of a group save: the file's
// identity, size and times right after, and the digest of its content. A
// later save of content with the same digest, to a file still in that state,
// need not write it again: nothing has changed it since (a rename over it
// gives another identity, a write into it other times).
//
// A file system stamps a change with the system's coarse clock cut to its
// own step (a nanosecond here, two seconds on a FAT disk): a write within the
// same step as the state was taken leaves the same times behind it. A state
// is therefore trusted by its times alone only when it was taken a whole step
// after them (two seconds when the times are whole seconds, else 10 ms, more
// than any finer step); otherwise, and always on a file system whose times
// another machine's clock gives, the file's bytes are read back and hashed
// before it is kept, and a check a step later settles the state.

struct FileState {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = -1;
  timespec Modified{};
  timespec Changed{};
  bool operator==(const FileState& o) const {
    return Device == o.Device && Inode == o.Inode && Size == o.Size && Modified.tv_sec == o.Modified.tv_sec &&
           Modified.tv_nsec == o.Modified.tv_nsec && Changed.tv_sec == o.Changed.tv_sec &&
           Changed.tv_nsec == o.Changed.tv_nsec;
  }
};

struct WrittenFile {
  FileState State;
  QByteArray Digest;
  bool Settled = false;  // the times alone tell a later write
};

std::mutex g_writtenMutex;
std::map<QString, WrittenFile> g_written;  // by native path

// The state of a regular file of a folder (a link or anything else: none).
std::optional<FileState> StateOf(const SafeDir& dir, const QString& name) {
  struct stat st {};
  if (platform::LookAt(dir.Fd(), QFile::encodeName(name).constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return FileState{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The coarse clock the file systems stamp their changes with: any change
// made from now on carries a time at or after it.
timespec CoarseNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// True when the times of a state taken after `clock` was read tell every
// later change of the file.
bool SettledBy(const SafeDir& dir, const FileState& s, const timespec& clock) {
  struct statfs fs {};
  if (::fstatfs(dir.Fd(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x65735546UL:  // FUSE
    case 0x00C36400UL:  // Ceph
    case 0x01021997UL:  // 9P
      return false;
    default:
      break;
  }
  const bool wholeSeconds = s.Modified.tv_nsec == 0 && s.Changed.tv_nsec == 0;
  timespec limit = clock;
  if (wholeSeconds) {
    limit.tv_sec -= 2;
  } else {
    limit.tv_nsec -= 10'000'000;
    if (limit.tv_nsec < 0) {
      limit.tv_nsec += 1'000'000'000;
      limit.tv_sec -= 1;
    }
  }
  return Before(s.Modified, limit) && Before(s.Changed, limit);
}

// Records what a group save has just written to a file of its folder.
void RecordWritten(const SafeDir& dir, const QString& native, const QString& name, const QByteArray& digest) {
  const timespec clock = CoarseNow();
  const std::optional<FileState> state = StateOf(dir, name);
  const std::lock_guard<std::mutex> lock(g_writtenMutex);
  if (!state) {
    g_written.erase(native);
    return;
  }
  g_written[native] = WrittenFile{*state, digest, SettledBy(dir, *state, clock)};
}

// True when the file still holds exactly what this process last wrote to it
// and that is the content given; `digest` then holds the content's digest
// (also when it is computed and the file is to be written).
bool StillHolds(const SafeDir& dir, const QString& native, const QString& name, const QByteArray& content,
                QByteArray& digest) {
  WrittenFile written;
  {
    const std::lock_guard<std::mutex> lock(g_writtenMutex);
    const auto found = g_written.find(native);
    if (found == g_written.end()) return false;
    written = found->second;
  }
  const timespec clock = CoarseNow();
  const std::optional<FileState> state = StateOf(dir, name);
  if (!state || !(*state == written.State) || state->Size != content.size()) return false;
  digest = MarkerDigest(content);
  if (digest != written.Digest) return false;
  if (written.Settled) return true;
  if (!Holds(dir, name, content.size(), digest)) return false;
  const std::lock_guard<std::mutex> lock(g_writtenMutex);
  const auto found = g_written.find(native);
  if (found != g_written.end() && found->second.State == written.State)
    found->second.Settled = SettledBy(dir, *state, clock);
  return true;
}

// One marker found beside a file.
struct Marker {
  QString Name;
  QString Save;   // empty for an older version's marker
  QString Token;  // empty for a marker without one
  FsKind Kind = FsKind::File;
};

// The markers beside a file of a folder (regular files or not), in name
// order; with `dead`, only those of saves that no longer run.
std::vector<Marker> MarkersBeside(const SafeDir& dir, const std::vector<SafeDir::Entry>& entries,
                                  const QString& base, bool dead) {
  std::vector<Marker> markers;
  for (const SafeDir::Entry& e : entries) {
    if (e.Name.size() <= base.size() || !e.Name.startsWith(base, Qt::CaseInsensitive)) continue;
    Marker m;
    if (!ParseSaveTag(e.Name.mid(base.size()), QStringLiteral(".commit"), m.Save, m.Token)) continue;
    if (dead && SaveIsLive(m.Save, dir.Path())) continue;
    m.Name = e.Name;
    m.Kind = e.Kind;
    markers.push_back(m);
  }
  std::sort(markers.begin(), markers.end(), [](const Marker& a, const Marker& b) { return a.Name < b.Name; });
  return markers;
}

}  // namespace

bool IsPlainFileName(const QString& name) {
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
  // A separator of either system, a drive ("C:") or a stream name, a
  // character no file name holds.
  for (const QChar c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32) return false;
  return true;
}

namespace {

// "\"a\"", "\"a\" şi \"b\"", "\"a\", \"b\" şi \"c\"".
QString Names(const QStringList& names) {
  QStringList quoted;
  for (const QString& n : names) quoted << QLatin1Char('"') + n + QLatin1Char('"');
  if (quoted.size() < 2) return quoted.join(QString());
  const QString last = quoted.takeLast();
  return quoted.join(QStringLiteral(", ")) + QStringLiteral(" şi ") + last;
}

// A completion of an interrupted group save that stopped at a rename: which
// files are the saved ones already, which still the older ones, and what
// becomes of the save.
QString InterruptedGroupLeft(const QString& folder, const QString& failure, const QStringList& done,
                             const QStringList& waiting) {
  QString text = QStringLiteral("O salvare întreruptă a fişierelor din folderul \"%1\" nu a putut fi terminată. %2")
                     .arg(folder, failure);
  if (!done.isEmpty())
    text +=
        done.size() == 1
            ? QStringLiteral("\r\nPe disc, fişierul %1 este deja cel nou, din salvarea întreruptă").arg(Names(done))
            : QStringLiteral("\r\nPe disc, fişierele %1 sunt deja cele noi, din salvarea întreruptă").arg(Names(done));
  else
    text += QStringLiteral("\r\nPe disc");
  text +=
      waiting.size() == 1
          ? QStringLiteral(", iar fişierul %1 este încă cel de dinainte; conţinutul lui nou aşteaptă întreg lângă el.")
                .arg(Names(waiting))
          : QStringLiteral(
                ", iar fişierele %1 sunt încă cele de dinainte; conţinutul lor nou aşteaptă întreg lângă "
                "ele.")
                .arg(Names(waiting));
  text += QStringLiteral(
      " Nimic din această salvare nu se pierde: ea va fi terminată la următoarea salvare sau pornire, după ce cauza "
      "este înlăturată. Până atunci programul nu citeşte aceste fişiere, ca să nu folosească fişiere noi alături de "
      "unele vechi; nu ştergeţi fişierele care aşteaptă lângă ele.");
  return text;
}

// Completes the group a dead save's marker names when every file it names
// is whole (its temporary, or the file itself already renamed); otherwise
// the save is discarded and the files stay as they are. Returns true when it
// renamed files. A marker that is not a regular file is no marker of ours:
// it is left alone and named in `left`.
bool CompleteFromMarker(const SafeDir& dir, const Marker& m, const QString& shownPath, QStringList& left) {
  if (m.Kind != FsKind::File) {
    left << dir.PathOf(m.Name);
    return false;
  }
  struct Entry {
    QString Name;
    qint64 Size = -1;
    QByteArray Digest;
  };
  std::vector<Entry> entries;
  QByteArray text;
  const int fd = dir.OpenRead(m.Name);
  bool readable = fd >= 0;
  if (readable) {
    QFile marker;
    readable = marker.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (readable) {
      text = marker.read(1 << 20);
    } else {
      ::close(fd);
    }
  }
  if (readable) {
    // A marker is written whole through its temporary; one without its last
    // line break was not.
    readable = text.endsWith('\n');
    for (const QByteArray& line : text.split('\n')) {
      if (line.isEmpty()) continue;
      const QList<QByteArray> fields = line.split('\t');
      Entry e;
      // A marker names files of its own folder only, and never a name the
      // program keeps (the lock, a kept copy, an export): a line naming
      // anything else makes the whole marker unreadable, and nothing it
      // names is touched.
      e.Name = QString::fromUtf8(fields[0]);
      if (!IsPlainFileName(e.Name) || IsKeptName(e.Name)) {
        readable = false;
        entries.clear();
        break;
      }
      if (fields.size() == 3) {
        e.Size = fields[1].toLongLong();
        e.Digest = fields[2];
      } else if (!m.Save.isEmpty() || fields.size() != 1) {
        readable = false;
      }
      entries.push_back(e);
    }
  }
  bool whole = readable && !entries.empty();
  for (const Entry& e : entries) {
    if (!whole) break;
    const QString temporary = TemporaryName(e.Name, m.Save, m.Token);
    const FsKind kind = dir.KindOf(temporary);
    if (kind != FsKind::File && kind != FsKind::Missing) {
      // Something else than our temporary stands under its name.
      whole = false;
    } else if (e.Size < 0) {
      // An older version's marker names its files only.
      whole = kind == FsKind::File || dir.KindOf(e.Name) == FsKind::File;
    } else {
      whole = kind == FsKind::File ? Holds(dir, temporary, e.Size, e.Digest) : Holds(dir, e.Name, e.Size, e.Digest);
    }
  }
  bool renamed = false;
  if (whole) {
    // Each file is shown under its own name, in the folder the marker's
    // file is shown in.
    const qsizetype cut = std::max(shownPath.lastIndexOf(QLatin1Char('\\')), shownPath.lastIndexOf(QLatin1Char('/')));
    const QString shownFolder = shownPath.left(cut + 1);
    QStringList done;
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      const QString temporary = TemporaryName(e.Name, m.Save, m.Token);
      if (dir.KindOf(temporary) != FsKind::File) {
        done << e.Name;
        continue;
      }
      try {
        RenameOver(dir, temporary, e.Name, shownFolder + e.Name);
      } catch (const EWriteError& error) {
        // What the disk holds now, and that nothing of the save is lost:
        // the marker stays, and the next save or start tries again.
        QStringList waiting;
        for (size_t j = i; j < entries.size(); ++j) waiting << entries[j].Name;
        throw EWriteError(InterruptedGroupLeft(shownFolder, error.Message(), done, waiting));
      }
      done << e.Name;
      renamed = true;
    }
  } else {
    for (const Entry& e : entries) {
      const QString temporary = TemporaryName(e.Name, m.Save, m.Token);
      if (dir.KindOf(temporary) == FsKind::File) dir.Remove(temporary);
    }
  }
  dir.Sync();
  dir.Remove(m.Name);
  return renamed;
}

// The temporaries of dead saves beside a file: each file's and a marker's,
// regular or not.
std::vector<SafeDir::Entry> TemporariesBeside(const SafeDir& dir, const std::vector<SafeDir::Entry>& entries,
                                              const QString& base) {
  std::vector<SafeDir::Entry> found;
  for (const SafeDir::Entry& e : entries) {
    if (e.Name.size() <= base.size() || !e.Name.startsWith(base, Qt::CaseInsensitive)) continue;
    const QString rest = e.Name.mid(base.size());
    QString save, token;
    if (!ParseSaveTag(rest, QStringLiteral(".new"), save, token) &&
        !ParseSaveTag(rest, QStringLiteral(".commit.new"), save, token))
      continue;
    if (SaveIsLive(save, dir.Path())) continue;
    found.push_back(e);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  return found;
}

// The folder of a group, opened for its recovery or save; raises the
// refusal when it is a link.
std::unique_ptr<SafeDir> GroupFolder(const QString& shown, const QString& native) {
  return FolderForWriting(shown, native);
}

}  // namespace

void WriteFilesTogether(const FileContents& files, AtomicFileWriter::PathKind kind) {
  g_groupDecided = false;
  if (files.empty()) return;
  std::vector<QString> natives;
  natives.reserve(files.size());
  for (const auto& [path, content] : files) natives.push_back(NativeOf(path, kind));
  const QString& first = natives.front();
  const QString save = SaveName();
  RefuseWhenTakenOver(first);
  // The marker names the files of its own folder only: a group spread over
  // folders could never be completed, and is refused before anything is
  // written.
  for (size_t i = 0; i < files.size(); ++i)
    if (QFileInfo(natives[i]).absolutePath() != QFileInfo(first).absolutePath() ||
        !IsPlainFileName(QFileInfo(natives[i]).fileName())) {
      NoteError(EXDEV);
      throw EWriteError(WriteFailure(files[i].first, natives[i], EXDEV));
    }

  // What an earlier save of the group left, when its program no longer
  // runs: completed when it had decided, else its temporaries go.
  QStringList paths;
  for (const auto& entry : files) paths << entry.first;
  RecoverGroup(paths, kind);

  const std::unique_ptr<SafeDir> dir = GroupFolder(files.front().first, first);
  std::vector<QString> names;
  for (const QString& native : natives) names.push_back(QFileInfo(native).fileName());
  // A target that cannot be renamed over (a folder in its place) or that is
  // not a file of ours fails the save before the marker, not halfway through
  // the renames.
  for (size_t i = 0; i < files.size(); ++i) RefuseForeignTarget(*dir, names[i], files[i].first);

  // A file that still holds what this process last wrote to it, when that is
  // its new content, is left as it is; the marker names it all the same, so
  // that a recovery completes the group only while it still holds it.
  std::vector<QByteArray> digests(files.size());
  std::vector<bool> kept(files.size(), false);
  for (size_t i = 0; i < files.size(); ++i)
    kept[i] = StillHolds(*dir, natives[i], names[i], files[i].second, digests[i]);
  if (std::all_of(kept.begin(), kept.end(), [](bool k) { return k; })) return;

  const QString token = RandomHex(12);
  size_t made = 0;
  try {
    for (; made < files.size(); ++made)
      if (!kept[made])
        digests[made] = WriteTemporary(*dir, TemporaryName(names[made], save, token), files[made].first,
                                       files[made].second, digests[made]);
  } catch (...) {
    for (size_t i = 0; i < made; ++i)
      if (!kept[i]) dir->Remove(TemporaryName(names[i], save, token));
    throw;
  }

  // Every file is whole: the marker decides the group.
  QByteArray list;
  for (size_t i = 0; i < files.size(); ++i)
    list += names[i].toUtf8() + '\t' + QByteArray::number(files[i].second.size()) + '\t' + digests[i] + '\n';
  const QString marker = MarkerName(names.front(), save, token);
  const QString markerTemporary = marker + QStringLiteral(".new");
  bool markerMade = false;
  try {
    WriteTemporary(*dir, markerTemporary, files.front().first, list);
    markerMade = true;
    RenameOver(*dir, markerTemporary, marker, files.front().first);
  } catch (...) {
    if (markerMade) dir->Remove(markerTemporary);
    for (size_t i = 0; i < files.size(); ++i)
      if (!kept[i]) dir->Remove(TemporaryName(names[i], save, token));
    throw;
  }
  dir->Sync();

  g_groupDecided = true;
  for (size_t i = 0; i < files.size(); ++i) {
    if (kept[i]) continue;
    try {
      RenameOver(*dir, TemporaryName(names[i], save, token), names[i], files[i].first);
    } catch (const EWriteError& error) {
      // Decided: the marker completes the group later; what the disk holds
      // until then is said file by file.
      QStringList done, waiting;
      for (size_t j = 0; j < files.size(); ++j) (j < i || kept[j] ? done : waiting) << names[j];
      const QString& first = files.front().first;
      const qsizetype cut = std::max(first.lastIndexOf(QLatin1Char('\\')), first.lastIndexOf(QLatin1Char('/')));
      throw EWriteError(InterruptedGroupLeft(first.left(cut + 1), error.Message(), done, waiting));
    }
  }
  dir->Sync();
  dir->Remove(marker);
  g_groupDecided = false;
  for (size_t i = 0; i < files.size(); ++i)
    if (!kept[i]) RecordWritten(*dir, natives[i], names[i], digests[i]);
}

bool FinishInterruptedGroup(const QString& firstPath, AtomicFileWriter::PathKind kind) {
  const QString native = NativeOf(firstPath, kind);
  const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(native);
  if (!dir) return false;
  const std::vector<SafeDir::Entry> entries = dir->List();
  bool renamed = false;
  QStringList left;
  for (const Marker& m : MarkersBeside(*dir, entries, QFileInfo(native).fileName(), true))
    if (CompleteFromMarker(*dir, m, firstPath, left)) renamed = true;
  return renamed;
}

GroupRecovery RecoverGroup(const QStringList& paths, AtomicFileWriter::PathKind kind) {
  GroupRecovery r;
  if (paths.isEmpty()) return r;
  const QString first = NativeOf(paths.front(), kind);
  const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(first);
  if (!dir) {
    if (errno == kErrorLink) r.Left << QFileInfo(first).absolutePath();
    return r;
  }
  std::vector<SafeDir::Entry> entries = dir->List();
  for (const QString& path : paths) {
    const QString native = NativeOf(path, kind);
    if (QFileInfo(native).absolutePath() != dir->Path()) continue;
    for (const Marker& m : MarkersBeside(*dir, entries, QFileInfo(native).fileName(), true))
      if (CompleteFromMarker(*dir, m, path, r.Left)) r.Completed = true;
  }
  entries = dir->List();
  for (const QString& path : paths) {
    const QString native = NativeOf(path, kind);
    if (QFileInfo(native).absolutePath() != dir->Path()) continue;
    for (const SafeDir::Entry& e : TemporariesBeside(*dir, entries, QFileInfo(native).fileName())) {
      if (r.Removed.contains(dir->PathOf(e.Name)) || r.Left.contains(dir->PathOf(e.Name))) continue;
      if (e.Kind != FsKind::File) {
        r.Left << dir->PathOf(e.Name);
        continue;
      }
      if (dir->Remove(e.Name)) r.Removed << dir->PathOf(e.Name);
    }
  }
  r.Left.removeDuplicates();
  return r;
}

QStringList MarkersOf(const QStringList& paths, AtomicFileWriter::PathKind kind) {
  QStringList found;
  for (const QString& path : paths) {
    const QString native = NativeOf(path, kind);
    const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(native);
    if (!dir) continue;
    // Only a regular file is a save's marker; anything else under such a
    // name is named by the recovery and left alone.
    for (const Marker& m : MarkersBeside(*dir, dir->List(), QFileInfo(native).fileName(), false))
      if (m.Kind == FsKind::File) found << dir->PathOf(m.Name);
  }
  found.removeDuplicates();
  return found;
}

QByteArray GroupState(const QStringList& paths, AtomicFileWriter::PathKind kind) {
  QByteArray state;
  for (const QString& path : paths) {
    struct stat st {};
    if (platform::LookAtPath(NativeOf(path, kind), &st) != 0) {
      state += "-\n";
      continue;
    }
    state += QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + ' ' +
             QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
             QByteArray::number(qint64(st.st_mtim.tv_nsec)) + '\n';
  }
  for (const QString& marker : MarkersOf(paths, kind)) state += QFile::encodeName(marker) + '\n';
  return state;
}

FileGroup::FileGroup() : outer_(g_group) {
  if (!g_group) g_group = this;
}

FileGroup::~FileGroup() {
  if (g_group == this) g_group = nullptr;
}

FileGroup* FileGroup::Current() { return g_group; }

void FileGroup::Add(const QString& windowsPath, const QByteArray& content) {
  if (outer_) {
    outer_->Add(windowsPath, content);
    return;
  }
  for (auto& [path, held] : files_)
    if (path.compare(windowsPath, Qt::CaseInsensitive) == 0) {
      held = content;
      return;
    }
  files_.emplace_back(windowsPath, content);
}

QStringList FileGroup::Paths() const {
  if (outer_) return outer_->Paths();
  QStringList paths;
  for (const auto& entry : files_) paths << entry.first;
  return paths;
}

void FileGroup::Commit() {
  if (outer_) return;
  // The group no longer holds back while it writes.
  if (g_group == this) g_group = nullptr;
  FileContents files = std::move(files_);
  files_.clear();
  WriteFilesTogether(files);
}

}  // namespace platform
