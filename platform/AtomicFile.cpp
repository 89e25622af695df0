#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <openssl/evp.h>

#include "platform/Exceptions.h"
#include "platform/FolderLock.h"
#include "platform/Hash64.h"
#include "platform/Paths.h"

namespace platform {
namespace {

WriteFault g_fault;
int g_calls = 0;
thread_local int g_lastError = 0;

// Keeps the system's reason of a failure that is about to be raised.
void NoteError(int error) { g_lastError = error; }

qint64 Allowed(qint64 size) {
  if (!g_fault) return size;
  return g_fault(++g_calls, size);
}

bool SyncToDisk(QFile& f) {
  if (!f.flush()) return false;
#ifdef Q_OS_UNIX
  return ::fsync(f.handle()) == 0;
#else
  return true;
#endif
}

// The renames of a folder reach the disk only with the folder itself.
void SyncFolderOf(const QString& native) {
#ifdef Q_OS_UNIX
  const QByteArray folder = QFile::encodeName(QFileInfo(native).absolutePath());
  const int fd = ::open(folder.constData(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  (void)native;
#endif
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

}  // namespace

int LastWriteError() { return g_lastError; }
void ClearLastWriteError() { g_lastError = 0; }

QString PartialOf(const QString& nativePath) {
  return nativePath + QLatin1Char('.') + SaveName() + QStringLiteral(".partial");
}

QStringList RemoveInterruptedWrites(const QString& nativeFolder) {
  QStringList removed;
  const QDir folder(nativeFolder);
  for (const QString& name : folder.entryList({QStringLiteral("*.partial")}, QDir::Files | QDir::Hidden)) {
    // Another program's write in progress is its own.
    if (SaveIsLive(SaveNameIn(name), folder.absolutePath())) continue;
    const QString path = folder.absoluteFilePath(name);
    if (QFile::remove(path)) removed << path;
  }
  return removed;
}

void SetWriteFault(WriteFault fault) {
  g_fault = std::move(fault);
  g_calls = 0;
}

AtomicFileWriter::AtomicFileWriter(const QString& path, PathKind kind)
    : path_(path),
      native_(kind == PathKind::Windows ? NativePath(path) : path),
      file_(std::make_unique<QFile>(PartialOf(native_))) {
  RefuseWhenTakenOver(native_);
  // A folder in the target's place could never be renamed over.
  if (QFileInfo(native_).isDir()) NoteError(EISDIR);
  if (QFileInfo(native_).isDir() || !file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (!QFileInfo(native_).isDir()) NoteError(errno);
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file_->errorString()));
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_ && file_->isOpen()) {
    file_->close();
    file_->remove();
  }
}

void AtomicFileWriter::Write(const char* data, qint64 size) {
  if (failed_) throw EWriteError(QStringLiteral("Stream write error"));
  const qint64 allowed = Allowed(size);
  qint64 written = allowed < 0 ? -1 : file_->write(data, std::min(allowed, size));
  if (written != size) {
    NoteError(allowed < 0 || allowed < size ? 0 : errno);
    failed_ = true;
    file_->close();
    file_->remove();
    throw EWriteError(QStringLiteral("Stream write error"));
  }
}

void AtomicFileWriter::Commit() {
  bool whole = !failed_ && file_->isOpen() && Allowed(0) >= 0 && (sync_ ? SyncToDisk(*file_) : file_->flush());
  const int syncError = whole ? 0 : errno;
  if (file_->isOpen()) file_->close();
  if (whole) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(file_->fileName()).toStdString(),
                            QFile::encodeName(native_).toStdString(), error);
    whole = !error;
    if (error) NoteError(error.value());
  } else if (!failed_) {
    NoteError(syncError);
  }
  if (!whole) {
    failed_ = true;
    file_->remove();
    throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(path_));
  }
  // What a killed write of an older version left, without a save name.
  QFile::remove(native_ + QStringLiteral(".partial"));
  if (sync_) SyncFolderOf(native_);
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
// A save's temporaries carry its own name: "<file>.<save>.new" for each file,
// "<first file>.<save>.commit" for its marker (written through
// "<marker>.new"). The marker lists each file with its size and digest, so
// that a completion renames only files that are whole. Temporaries of an
// older version have no save name ("<file>.new", "<first file>.commit").
//
// The digest tells a whole file from one cut short or partly written, not
// from a forged one: a save writes "xxh64:" and the 16 hexadecimal digits of
// the fast 64-bit hash (Hash64.h). Markers of earlier versions hold the 40
// hexadecimal digits of SHA-1, and are still checked as such.

namespace {

thread_local FileGroup* g_group = nullptr;

QString TemporaryOf(const QString& native, const QString& save) {
  if (save.isEmpty()) return native + QStringLiteral(".new");
  return native + QLatin1Char('.') + save + QStringLiteral(".new");
}
QString MarkerOf(const QString& native, const QString& save) {
  if (save.isEmpty()) return native + QStringLiteral(".commit");
  return native + QLatin1Char('.') + save + QStringLiteral(".commit");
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

// Writes and syncs the temporary file of a native path; on failure removes it
// and raises. The content is hashed as it is written, a slice at a time while
// the slice is still in the cache; returns its digest for the marker.
QByteArray WriteTemporary(const QString& temporary, const QString& shownPath, const QByteArray& content) {
  QFile f(temporary);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    NoteError(errno);
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(shownPath, f.errorString()));
  }
  const qint64 allowed = Allowed(content.size());
  qint64 written = allowed < 0 ? -1 : 0;
  Hash64 hash;
  constexpr qint64 kSlice = 256 * 1024;
  const qint64 limit = std::min<qint64>(allowed, content.size());
  while (written >= 0 && written < limit) {
    const qint64 n = std::min(kSlice, limit - written);
    const qint64 w = f.write(content.constData() + written, n);
    if (w != n) {
      written = -1;
      break;
    }
    hash.Add(content.constData() + written, n);
    written += n;
  }
  const bool whole = written == content.size() && Allowed(0) >= 0 && SyncToDisk(f);
  if (!whole) NoteError(allowed < content.size() ? 0 : errno);
  f.close();
  if (!whole) {
    QFile::remove(f.fileName());
    throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(shownPath));
  }
  return kHash64Prefix + hash.Hex();
}

void RenameOver(const QString& from, const QString& to, const QString& shownPath) {
  std::error_code error;
  if (Allowed(0) >= 0)
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
  else
    error = std::make_error_code(std::errc::io_error);
  if (error) NoteError(error.value());
  if (error) throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(shownPath));
}

QString NativeOf(const QString& path, AtomicFileWriter::PathKind kind) {
  return kind == AtomicFileWriter::PathKind::Windows ? NativePath(path) : path;
}

// True when the file holds exactly the size and digest given: this
// version's fast hash, or an earlier version's SHA-1. A digest of any other
// form is never matched.
bool Holds(const QString& native, qint64 size, const QByteArray& digest) {
  QFile f(native);
  if (!f.open(QIODevice::ReadOnly) || f.size() != size) return false;
  const bool fast = digest.startsWith(kHash64Prefix) && digest.size() == 6 + 16;
  const bool sha1 = !fast && digest.size() == 40;
  if ((!fast && !sha1) || !IsHex(digest.mid(fast ? 6 : 0))) return false;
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

// The names of the files in a folder (hidden ones too) that match one of the
// patterns: "<prefix>*<suffix>" or a whole name, case aside, as the folder's
// own name filters would match them, without building a pattern matcher for
// every look.
struct NamePattern {
  QString Prefix;
  QString Suffix;  // none: the prefix is the whole name
  bool Star = false;
};
QStringList NamesMatching(const QDir& folder, std::initializer_list<NamePattern> patterns) {
  QStringList found;
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
    for (const NamePattern& p : patterns) {
      const bool matches = p.Star ? name.size() >= p.Prefix.size() + p.Suffix.size() &&
                                        name.startsWith(p.Prefix, Qt::CaseInsensitive) &&
                                        name.endsWith(p.Suffix, Qt::CaseInsensitive)
                                  : name.compare(p.Prefix, Qt::CaseInsensitive) == 0;
      if (matches) {
        found << name;
        break;
      }
    }
  return found;
}

// One marker found beside a file.
struct Marker {
  QString Path;
  QString Save;  // empty for an older version's marker
};

// The markers of dead saves beside a native file, in name order.
std::vector<Marker> MarkersBeside(const QString& native) {
  std::vector<Marker> markers;
  const QFileInfo info(native);
  const QDir folder = info.absoluteDir();
  const QString base = info.fileName();
  for (const QString& name : NamesMatching(folder, {{base + QStringLiteral(".commit")},
                                                    {base + QStringLiteral("."), QStringLiteral(".commit"), true}})) {
    const QString save = name == base + QStringLiteral(".commit") ? QString() : SaveNameIn(name.mid(base.size()));
    if (name != base + QStringLiteral(".commit") && save.isEmpty()) continue;
    if (SaveIsLive(save, folder.absolutePath())) continue;
    markers.push_back({folder.absoluteFilePath(name), save});
  }
  return markers;
}

} // namespace

bool IsPlainFileName(const QString& name) {
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
  // A separator of either system, a drive ("C:") or a stream name, a
  // character no file name holds.
  for (const QChar c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32) return false;
  return true;
}

namespace {

// Completes the group a dead save's marker names when every file it names
// is whole (its temporary, or the file itself already renamed); otherwise
// the save is discarded and the files stay as they are. Returns true when it
// renamed files.
bool CompleteFromMarker(const Marker& m, const QString& shownPath) {
  QFile marker(m.Path);
  const QDir folder = QFileInfo(m.Path).absoluteDir();
  struct Entry {
    QString Target;
    qint64 Size = -1;
    QByteArray Digest;
  };
  std::vector<Entry> entries;
  bool readable = marker.open(QIODevice::ReadOnly);
  if (readable) {
    const QByteArray text = marker.readAll();
    marker.close();
    // A marker is written whole through its temporary; one without its last
    // line break was not.
    readable = text.endsWith('\n');
    for (const QByteArray& line : text.split('\n')) {
      if (line.isEmpty()) continue;
      const QList<QByteArray> fields = line.split('\t');
      Entry e;
      // A marker names files of its own folder only: a line naming anything
      // else makes the whole marker unreadable, and nothing it names is
      // touched.
      const QString name = QString::fromUtf8(fields[0]);
      if (!IsPlainFileName(name)) {
        readable = false;
        entries.clear();
        break;
      }
      e.Target = folder.absoluteFilePath(name);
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
    const QString temporary = TemporaryOf(e.Target, m.Save);
    if (e.Size < 0) {
      // An older version's marker names its files only.
      whole = QFile::exists(temporary) || QFile::exists(e.Target);
    } else {
      whole = QFile::exists(temporary) ? Holds(temporary, e.Size, e.Digest) : Holds(e.Target, e.Size, e.Digest);
    }
  }
  bool renamed = false;
  if (whole) {
    for (const Entry& e : entries) {
      const QString temporary = TemporaryOf(e.Target, m.Save);
      if (!QFile::exists(temporary)) continue;
      RenameOver(temporary, e.Target, shownPath);
      renamed = true;
    }
  } else {
    for (const Entry& e : entries) QFile::remove(TemporaryOf(e.Target, m.Save));
  }
  SyncFolderOf(m.Path);
  QFile::remove(m.Path);
  return renamed;
}

// The temporaries of dead saves beside a native file: each file's and a
// marker's.
QStringList TemporariesBeside(const QString& native) {
  QStringList found;
  const QFileInfo info(native);
  const QDir folder = info.absoluteDir();
  const QString base = info.fileName();
  for (const QString& name : NamesMatching(
           folder, {{base + QStringLiteral(".new")}, {base + QStringLiteral("."), QStringLiteral(".new"), true}})) {
    const QString rest = name.mid(base.size());
    const bool older = rest == QStringLiteral(".new") || rest == QStringLiteral(".commit.new");
    const QString save = SaveNameIn(rest);
    if (!older && save.isEmpty()) continue;
    if (!older && rest != QLatin1Char('.') + save + QStringLiteral(".new") &&
        rest != QLatin1Char('.') + save + QStringLiteral(".commit.new"))
      continue;
    if (SaveIsLive(save, folder.absolutePath())) continue;
    found << folder.absoluteFilePath(name);
  }
  return found;
}

}  // namespace

void WriteFilesTogether(const FileContents& files, AtomicFileWriter::PathKind kind) {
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
        !IsPlainFileName(QFileInfo(natives[i]).fileName()))
      throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(files[i].first));

  // What an earlier save of the group left, when its program no longer
  // runs: completed when it had decided, else its temporaries go.
  QStringList paths;
  for (const auto& entry : files) paths << entry.first;
  RecoverGroup(paths, kind);

  // A target that cannot be renamed over (a folder in its place) fails the
  // save before the marker, not halfway through the renames.
  for (size_t i = 0; i < files.size(); ++i)
    if (QFileInfo(natives[i]).isDir())
      throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(files[i].first));

  std::vector<QByteArray> digests(files.size());
  try {
    for (size_t i = 0; i < files.size(); ++i)
      digests[i] = WriteTemporary(TemporaryOf(natives[i], save), files[i].first, files[i].second);
  } catch (...) {
    for (const QString& native : natives) QFile::remove(TemporaryOf(native, save));
    throw;
  }

  // Every file is whole: the marker decides the group.
  const QDir folder = QFileInfo(first).absoluteDir();
  QByteArray names;
  for (size_t i = 0; i < files.size(); ++i)
    names += folder.relativeFilePath(natives[i]).toUtf8() + '\t' + QByteArray::number(files[i].second.size()) + '\t' +
             digests[i] + '\n';
  const QString marker = MarkerOf(first, save);
  try {
    WriteTemporary(marker + QStringLiteral(".new"), files.front().first, names);
    RenameOver(marker + QStringLiteral(".new"), marker, files.front().first);
  } catch (...) {
    QFile::remove(marker + QStringLiteral(".new"));
    for (const QString& native : natives) QFile::remove(TemporaryOf(native, save));
    throw;
  }
  SyncFolderOf(first);

  for (size_t i = 0; i < files.size(); ++i) RenameOver(TemporaryOf(natives[i], save), natives[i], files[i].first);
  SyncFolderOf(first);
  QFile::remove(marker);
}

bool FinishInterruptedGroup(const QString& firstPath, AtomicFileWriter::PathKind kind) {
  bool renamed = false;
  for (const Marker& m : MarkersBeside(NativeOf(firstPath, kind)))
    if (CompleteFromMarker(m, firstPath)) renamed = true;
  return renamed;
}

GroupRecovery RecoverGroup(const QStringList& paths, AtomicFileWriter::PathKind kind) {
  GroupRecovery r;
  for (const QString& path : paths)
    for (const Marker& m : MarkersBeside(NativeOf(path, kind)))
      if (CompleteFromMarker(m, path)) r.Completed = true;
  for (const QString& path : paths)
    for (const QString& temporary : TemporariesBeside(NativeOf(path, kind)))
      if (QFile::remove(temporary)) r.Removed << temporary;
  return r;
}

QStringList MarkersOf(const QStringList& paths, AtomicFileWriter::PathKind kind) {
  QStringList found;
  for (const QString& path : paths) {
    const QFileInfo info(NativeOf(path, kind));
    const QDir folder = info.absoluteDir();
    const QString base = info.fileName();
    for (const QString& name :
         NamesMatching(folder, {{base + QStringLiteral(".commit"), QString(), false},
                                {base + QStringLiteral("."), QStringLiteral(".commit"), true}}))
      found << folder.absoluteFilePath(name);
  }
  found.removeDuplicates();
  return found;
}

QByteArray GroupState(const QStringList& paths, AtomicFileWriter::PathKind kind) {
  QByteArray state;
  for (const QString& path : paths) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(NativeOf(path, kind));
    if (::stat(native.constData(), &st) != 0) {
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
