#include "platform/SafeFs.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "platform/MessageSink.h"
#include "platform/Paths.h"

namespace platform {
namespace {

std::mutex g_fsRecorderMutex;
FsRecorder g_fsRecorder;
// Whether a recorder is installed: a path is put together for the record
// only when something records it.
std::atomic<bool> g_fsRecording{false};

QByteArray Encoded(const QString& s) { return QFile::encodeName(s); }

FsKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FsKind::File;
  if (S_ISDIR(mode)) return FsKind::Folder;
  if (S_ISLNK(mode)) return FsKind::Link;
  return FsKind::Special;
}

// What stands at a name of an open folder, recorded as a look at `path`.
FsKind KindAtFd(int dirFd, const QByteArray& name, const QString& path) {
  RecordFs(FsOp::Look, path);
  struct stat st {};
  if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return FsKind::Missing;
  return KindOfMode(st.st_mode);
}

// Opens an existing name of a folder without following a link and without
// waiting: a regular file only (flags other than the access mode and
// O_NONBLOCK are kept).
int OpenRegularAt(int dirFd, const QByteArray& name, int flags) {
  const int fd = ::openat(dirFd, name.constData(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int e = errno;
    // A link gives ELOOP; some systems say EMLINK or EFTYPE.
    errno = (e == ELOOP || e == EMLINK) ? kErrorLink : e;
    // Opening a FIFO for writing without a reader fails with ENXIO: it is
    // a special file all the same.
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = S_ISDIR(st.st_mode) ? EISDIR : kErrorSpecial;
    ::close(fd);
    errno = e;
    return -1;
  }
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

QString Absolute(const QString& path) {
  if (path.startsWith(QLatin1Char('/'))) return QDir::cleanPath(path);
  return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// The folder that is trusted as it is (its links followed): the drive
// folder a path lies in (or the root itself), else for a path outside the
// drive folders, its parent. Returns the part below it, component by
// component.
QString TrustedBase(const QString& absolute, QStringList& below) {
  const QString root = QDir::cleanPath(RootFolder());
  if (absolute == root) return root;
  if (absolute.startsWith(root + QLatin1Char('/'))) {
    QStringList parts = absolute.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The drive folder itself, and the root's own files (the registry,
    // the locks of the platform layer), are the set-up's.
    const QString base = root + QLatin1Char('/') + parts.takeFirst();
    below = parts;
    return base;
  }
  const int slash = absolute.lastIndexOf(QLatin1Char('/'));
  if (slash <= 0) {
    below = absolute.mid(1).isEmpty() ? QStringList() : QStringList{absolute.mid(1)};
    return QStringLiteral("/");
  }
  below = QStringList{absolute.mid(slash + 1)};
  return absolute.left(slash);
}

// The log stays open while its name stays the same and its descriptor
// stands for the file it was opened on: a road records thousands of calls,
// and opening the log by its name for each cost more than the calls.
struct TJurnalDeschis {
  std::mutex Lacat;
  QByteArray Nume;
  int Fd = -1;
  dev_t Dev = 0;
  ino_t Ino = 0;
};

void AppendToLog(const char* op, const QString& path) {
  const QByteArray log = qgetenv("QUENDEL_FS_LOG");
  if (log.isEmpty()) return;
  const QByteArray line = QByteArray(op) + '\t' + Encoded(path) + '\n';
  static TJurnalDeschis& jurnal = *new TJurnalDeschis;  // never destroyed: a line written at exit still finds it
  std::lock_guard<std::mutex> lock(jurnal.Lacat);
  struct stat st {};
  if (jurnal.Fd < 0 || jurnal.Nume != log || ::fstat(jurnal.Fd, &st) != 0 || st.st_dev != jurnal.Dev ||
      st.st_ino != jurnal.Ino) {
    // A descriptor the program no longer holds for the log is not closed:
    // its number may be another file's now.
    if (jurnal.Fd >= 0 && jurnal.Nume != log && ::fstat(jurnal.Fd, &st) == 0 && st.st_dev == jurnal.Dev &&
        st.st_ino == jurnal.Ino)
      ::close(jurnal.Fd);
    jurnal.Fd = ::open(log.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (jurnal.Fd < 0 || ::fstat(jurnal.Fd, &st) != 0) {
      if (jurnal.Fd >= 0) ::close(jurnal.Fd);
      jurnal.Fd = -1;
      return;
    }
    jurnal.Nume = log;
    jurnal.Dev = st.st_dev;
    jurnal.Ino = st.st_ino;
  }
  // One write per line: O_APPEND keeps it whole among other writers.
  const ssize_t n = ::write(jurnal.Fd, line.constData(), size_t(line.size()));
  (void)n;
}

}  // namespace

const char* FsOpName(FsOp op) {
  switch (op) {
    case FsOp::Create:
      return "create";
    case FsOp::Open:
      return "open";
    case FsOp::Rename:
      return "rename";
    case FsOp::Delete:
      return "delete";
    case FsOp::List:
      return "list";
    case FsOp::Mkdir:
      return "mkdir";
    case FsOp::Look:
      return "look";
  }
  return "?";
}

FsRecorder SetFsRecorder(FsRecorder recorder) {
  std::lock_guard<std::mutex> lock(g_fsRecorderMutex);
  std::swap(g_fsRecorder, recorder);
  g_fsRecording = bool(g_fsRecorder);
  return recorder;
}

namespace {

bool Recording() { return g_fsRecording || !qEnvironmentVariableIsEmpty("QUENDEL_FS_LOG"); }

}  // namespace

void RecordFsAt(FsOp op, int dirFd, const QByteArray& name) {
  if (!Recording()) return;
  char folder[4096];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(dirFd);
  const ssize_t n = ::readlink(link.constData(), folder, sizeof folder - 1);
  if (n <= 0) return;
  const QString path = QFile::decodeName(QByteArray(folder, int(n)));
  RecordFs(op, name.isEmpty() || name == "." ? path : path + QLatin1Char('/') + QFile::decodeName(name));
}

void RecordFs(FsOp op, const QString& nativePath) {
  if (!Recording()) return;
  const QString path = Absolute(nativePath);
  AppendToLog(FsOpName(op), path);
  FsRecorder recorder;
  {
    std::lock_guard<std::mutex> lock(g_fsRecorderMutex);
    recorder = g_fsRecorder;
  }
  if (recorder) recorder(op, path);
}

int LookAt(int dirFd, const char* name, struct stat* st) {
  RecordFsAt(FsOp::Look, dirFd, QByteArray(name));
  return ::fstatat(dirFd, name, st, AT_SYMLINK_NOFOLLOW);
}

int LookAtPath(const QString& nativePath, struct stat* st) {
  RecordFs(FsOp::Look, nativePath);
  return ::lstat(Encoded(nativePath).constData(), st);
}

FsKind KindAt(const QString& nativePath) {
  RecordFs(FsOp::Look, nativePath);
  struct stat st {};
  if (::lstat(Encoded(nativePath).constData(), &st) != 0) return FsKind::Missing;
  return KindOfMode(st.st_mode);
}

QString KindText(FsKind kind) {
  switch (kind) {
    case FsKind::Missing:
      return QStringLiteral("nimic");
    case FsKind::File:
      return QStringLiteral("un fişier");
    case FsKind::Folder:
      return QStringLiteral("un folder");
    case FsKind::Link:
      return QStringLiteral("o legătură simbolică (link)");
    case FsKind::Special:
      return QStringLiteral("un fişier special (FIFO, dispozitiv sau socket)");
    case FsKind::SecondName:
      return QStringLiteral("un fişier care are şi alte nume (o legătură fixă către alt fişier)");
  }
  return QString();
}

QString ForeignObjectMessage(const QString& shownPath, FsKind kind) {
  return QStringLiteral(
             "În locul fişierului \"%1\" se află %2, nu un fişier al programului. Programul nu îl foloseşte şi nu "
             "îl atinge; ştergeţi-l sau mutaţi-l, apoi încercaţi din nou.")
      .arg(shownPath, KindText(kind));
}

namespace {

std::mutex g_foreignMutex;
std::set<QString> g_foreignReported;  // the objects named, by path, inode and change time
// A text named: 0 until it is shown, then 1 until its twin (the report and
// an error quoting it, in either order) is left out.
std::map<QString, int> g_foreignTwins;
// The texts named shown whole once (the report, or a message quoting it):
// a later message that quotes one shows a short reference instead.
std::set<QString> g_foreignShownWhole;

}  // namespace

bool ForeignObjectMessageShownBefore(const QString& text) {
  std::lock_guard<std::mutex> lock(g_foreignMutex);
  const auto it = g_foreignTwins.find(text);
  if (it == g_foreignTwins.end()) return false;
  if (it->second == 0) {
    it->second = 1;
    return false;
  }
  it->second = 0;
  return true;
}

QString ForeignObjectQuotesShortened(const QString& text) {
  std::lock_guard<std::mutex> lock(g_foreignMutex);
  QString out = text;
  for (auto& [named, state] : g_foreignTwins) {
    if (out == named) {
      g_foreignShownWhole.insert(named);
      continue;
    }
    if (!out.contains(named)) continue;
    if (g_foreignShownWhole.count(named)) {
      // The place, left unquoted: the object is described by that message.
      const int cale = named.indexOf(QLatin1Char('"'));
      const int sfarsit = cale < 0 ? -1 : named.indexOf(QLatin1Char('"'), cale + 1);
      const QString loc = sfarsit < 0 ? QString() : named.mid(cale + 1, sfarsit - cale - 1);
      out.replace(named, QStringLiteral("Cauza: la %1 se află obiectul semnalat mai înainte, pe care programul nu îl "
                                        "foloseşte şi nu îl atinge.")
                             .arg(loc));
    } else {
      // Quoted before the report itself was shown (a window session shows
      // the report once the event under way ended): the report is the twin.
      g_foreignShownWhole.insert(named);
      state = 1;
    }
  }
  return out;
}

QString ForeignObjectText(const QString& nativePath, FsKind kind) {
  const QString path = Absolute(nativePath);
  const QString root = QDir::cleanPath(RootFolder());
  const QString shown = path.startsWith(root + QLatin1Char('/')) ? WindowsPath(path) : path;
  return ForeignObjectMessage(shown, kind);
}

void ReportForeignObject(const QString& nativePath, FsKind kind) {
  if (kind != FsKind::Link && kind != FsKind::Special && kind != FsKind::SecondName) return;
  const QString path = Absolute(nativePath);
  const QString text = ForeignObjectText(path, kind);
  {
    // Each object once: the same link met again is not named again, another
    // one put in its place is.
    struct stat st {};
    RecordFs(FsOp::Look, path);
    const QString obiect =
        ::lstat(Encoded(path).constData(), &st) == 0
            ? QStringLiteral("%1:%2:%3.%4").arg(st.st_dev).arg(st.st_ino).arg(st.st_ctim.tv_sec).arg(st.st_ctim.tv_nsec)
            : QString();
    std::lock_guard<std::mutex> lock(g_foreignMutex);
    if (!g_foreignReported.insert(path + QLatin1Char('\n') + obiect).second) return;
    g_foreignTwins[text] = 0;
    g_foreignShownWhole.erase(text);
  }
  // The message goes out with no lock of this layer held: showing it may
  // write the log through this layer.
  QCoreApplication* app = QCoreApplication::instance();
  if (IsHeadless() || !app) {
    ShowMessage(text);
    return;
  }
  QMetaObject::invokeMethod(
      app, [text] { ShowMessage(text); }, Qt::QueuedConnection);
}

namespace {

// The first name below the drive folder on the way to a path that is no
// folder, and what it is; empty when every name is a folder.
QString FirstNonFolderOnPath(const QString& nativePath, FsKind* kind) {
  const QString absolute = Absolute(nativePath);
  QStringList below;
  QString at = TrustedBase(absolute, below);
  for (const QString& part : below) {
    at = at == QLatin1String("/") ? QString(at + part) : QString(at + QLatin1Char('/') + part);
    *kind = KindAt(at);
    if (*kind != FsKind::Folder) return at;
  }
  return QString();
}

}  // namespace

QString LinkOnPath(const QString& nativePath) {
  FsKind kind = FsKind::Missing;
  const QString at = FirstNonFolderOnPath(nativePath, &kind);
  return kind == FsKind::Link ? at : QString();
}

// ------------------------------------------------------------------ SafeDir

std::unique_ptr<SafeDir> SafeDir::Open(const QString& nativeFolder) {
  const QString absolute = Absolute(nativeFolder);
  QStringList below;
  const QString base = TrustedBase(absolute, below);
  // Each folder on the way is only named (O_PATH): a look.
  RecordFs(FsOp::Look, absolute);
  int fd = ::open(Encoded(base).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  QString at = base;
  for (const QString& part : below) {
    at = at == QLatin1String("/") ? QString(at + part) : QString(at + QLatin1Char('/') + part);
    const int next = ::openat(fd, Encoded(part).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      int e = errno;
      if (e == ENOTDIR && KindAtFd(fd, Encoded(part), at) == FsKind::Link) e = kErrorLink;
      if (e == ELOOP) e = kErrorLink;
      ::close(fd);
      errno = e;
      return nullptr;
    }
    ::close(fd);
    fd = next;
  }
  return std::unique_ptr<SafeDir>(new SafeDir(fd, absolute));
}

std::unique_ptr<SafeDir> SafeDir::OpenParentOf(const QString& nativeFile) {
  return Open(QFileInfo(Absolute(nativeFile)).absolutePath());
}

SafeDir::~SafeDir() {
  if (fd_ >= 0) ::close(fd_);
}

QString SafeDir::PathOf(const QString& name) const {
  if (path_ == QLatin1String("/")) return path_ + name;
  return path_ + QLatin1Char('/') + name;
}

FsKind SafeDir::KindOf(const QString& name) const { return KindAtFd(fd_, Encoded(name), PathOf(name)); }

int SafeDir::Access(const QString& name, int mode) const {
  const bool self = name.isEmpty() || name == QLatin1String(".");
  RecordFs(FsOp::Look, self ? path_ : PathOf(name));
  const QByteArray n = self ? QByteArray(".") : Encoded(name);
  return ::faccessat(fd_, n.constData(), mode, AT_EACCESS | (self ? 0 : AT_SYMLINK_NOFOLLOW)) == 0 ? 0 : errno;
}

std::vector<SafeDir::Entry> SafeDir::List() const {
  std::vector<Entry> entries;
  RecordFs(FsOp::List, path_);
  const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return entries;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return entries;
  }
  while (const dirent* e = ::readdir(d)) {
    const char* n = e->d_name;
    if ((n[0] == '.' && n[1] == 0) || (n[0] == '.' && n[1] == '.' && n[2] == 0)) continue;
    Entry entry;
    entry.Raw = QByteArray(n);
    entry.Name = QFile::decodeName(entry.Raw);
    switch (e->d_type) {
      case DT_REG:
        entry.Kind = FsKind::File;
        break;
      case DT_DIR:
        entry.Kind = FsKind::Folder;
        break;
      case DT_LNK:
        entry.Kind = FsKind::Link;
        break;
      case DT_UNKNOWN:
        entry.Kind = KindAtFd(fd, QByteArray(n), PathOf(entry.Name));
        break;
      default:
        entry.Kind = FsKind::Special;
    }
    entries.push_back(entry);
  }
  ::closedir(d);
  return entries;
}

std::unique_ptr<SafeDir> SafeDir::Sub(const QString& name) const {
  RecordFs(FsOp::Look, PathOf(name));
  const int fd = ::openat(fd_, Encoded(name).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    int e = errno;
    if (e == ELOOP || (e == ENOTDIR && KindOf(name) == FsKind::Link)) e = kErrorLink;
    errno = e;
    return nullptr;
  }
  return std::unique_ptr<SafeDir>(new SafeDir(fd, PathOf(name)));
}

namespace {

// A refusal of a link, a special file or a file with other names is named;
// the errno is kept.
int NamedWhenForeign(const SafeDir& dir, const QString& name, int fd) {
  if (fd >= 0 || (errno != kErrorLink && errno != kErrorSpecial && errno != kErrorSecondName)) return fd;
  const int e = errno;
  ReportForeignObject(dir.PathOf(name), e == kErrorLink      ? FsKind::Link
                                        : e == kErrorSpecial ? FsKind::Special
                                                             : FsKind::SecondName);
  errno = e;
  return fd;
}

// A file written in place or appended to has no other name: through a hard
// link the content would reach a file elsewhere.
int OnlyName(int fd) {
  if (fd < 0) return fd;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_nlink <= 1) return fd;
  ::close(fd);
  errno = kErrorSecondName;
  return -1;
}

}  // namespace

int SafeDir::OpenRead(const QString& name) const {
  RecordFs(FsOp::Open, PathOf(name));
  return NamedWhenForeign(*this, name, OpenRegularAt(fd_, Encoded(name), O_RDONLY));
}

int SafeDir::CreateNew(const QString& name, bool readWrite) const {
  RecordFs(FsOp::Create, PathOf(name));
  const int access = readWrite ? O_RDWR : O_WRONLY;
  return ::openat(fd_, Encoded(name).constData(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
}

int SafeDir::CreateTemporary(const QString& stem, const QString& suffix, QString* name) const {
  // A name already taken (by anything: a file, a planted link) is never
  // opened; another random name is tried.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const QString candidate = stem + QLatin1Char('.') + RandomHex(12) + suffix;
    const int fd = CreateNew(candidate);
    if (fd >= 0) {
      if (name) *name = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

int SafeDir::OpenAppend(const QString& name) const {
  RecordFs(FsOp::Open, PathOf(name));
  const int fd = NamedWhenForeign(*this, name, OnlyName(OpenRegularAt(fd_, Encoded(name), O_WRONLY | O_APPEND)));
  if (fd >= 0 || errno != ENOENT) return fd;
  RecordFs(FsOp::Create, PathOf(name));
  return ::openat(fd_, Encoded(name).constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0666);
}

bool SafeDir::Rename(const QString& from, const QString& to) const { return RenameTo(from, *this, to); }

bool SafeDir::RenameTo(const QString& from, const SafeDir& folder, const QString& to, bool replace) const {
  RecordFs(FsOp::Rename, PathOf(from));
  RecordFs(FsOp::Rename, folder.PathOf(to));
  // A link or a special file at the new name is neither replaced nor passed
  // over in silence: it is named and left alone.
  const auto strain = [&]() -> int {
    const FsKind kind = folder.KindOf(to);
    if (kind != FsKind::Link && kind != FsKind::Special) return 0;
    ReportForeignObject(folder.PathOf(to), kind);
    return kind == FsKind::Link ? kErrorLink : kErrorSpecial;
  };
  if (replace) {
    if (const int error = strain()) {
      errno = error;
      return false;
    }
    return ::renameat(fd_, Encoded(from).constData(), folder.fd_, Encoded(to).constData()) == 0;
  }
  if (::renameat2(fd_, Encoded(from).constData(), folder.fd_, Encoded(to).constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno == EEXIST) {
    // The name is taken, and the caller may look for another one.
    strain();
    errno = EEXIST;
    return false;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A filesystem without the no-replace rename: looked at first.
  if (folder.KindOf(to) != FsKind::Missing) {
    strain();
    errno = EEXIST;
    return false;
  }
  return ::renameat(fd_, Encoded(from).constData(), folder.fd_, Encoded(to).constData()) == 0;
}

bool SafeDir::Remove(const QString& name) const {
  RecordFs(FsOp::Delete, PathOf(name));
  // Only the program's own files are removed: a link or a special file is
  // named and stays.
  const FsKind kind = KindOf(name);
  if (kind == FsKind::Link || kind == FsKind::Special) {
    ReportForeignObject(PathOf(name), kind);
    errno = kind == FsKind::Link ? kErrorLink : kErrorSpecial;
    return false;
  }
  return ::unlinkat(fd_, Encoded(name).constData(), 0) == 0;
}

bool SafeDir::RemoveFolder(const QString& name) const {
  RecordFs(FsOp::Delete, PathOf(name));
  return ::unlinkat(fd_, Encoded(name).constData(), AT_REMOVEDIR) == 0;
}

namespace {

// Makes a folder readable and emptiable by its owner (read-only folders are
// made so first), through its own handle, never through a name that could
// have changed.
void OpenToOwner(int parentFd, const QByteArray& name) {
  const int rd = ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (rd < 0) return;
  struct stat st {};
  if (::fstat(rd, &st) == 0 && (st.st_mode & 0700) != 0700) ::fchmod(rd, (st.st_mode & 07777) | 0700);
  ::close(rd);
}

}  // namespace

bool SafeDir::RemoveTree(const QString& name) const {
  if (KindOf(name) != FsKind::Folder) return Remove(name);
  // Without recursion, each level held open below the one before; a tree
  // deeper than the program ever makes is left below that depth (and the
  // removal says something stayed). Names are used as the system gives
  // them, so that one that is not valid UTF-8 goes too.
  struct Level {
    std::unique_ptr<SafeDir> Dir;
    QByteArray Name;  // its name in the level above
    std::vector<QByteArray> Folders;
    size_t Next = 0;
    bool Whole = true;
  };
  OpenToOwner(fd_, Encoded(name));
  std::unique_ptr<SafeDir> top = Sub(name);
  if (!top) return false;
  std::vector<Level> levels;
  auto enter = [&levels](std::unique_ptr<SafeDir> dir, const QByteArray& raw) {
    Level level;
    level.Dir = std::move(dir);
    level.Name = raw;
    for (const Entry& e : level.Dir->List()) {
      const QByteArray entry = e.Raw.isEmpty() ? Encoded(e.Name) : e.Raw;
      if (e.Kind == FsKind::Folder) {
        level.Folders.push_back(entry);
        continue;
      }
      RecordFs(FsOp::Delete, level.Dir->PathOf(e.Name));
      if (e.Kind == FsKind::Link || e.Kind == FsKind::Special) {
        ReportForeignObject(level.Dir->PathOf(e.Name), e.Kind);
        level.Whole = false;
      } else if (::unlinkat(level.Dir->Fd(), entry.constData(), 0) != 0) {
        level.Whole = false;
      }
    }
    levels.push_back(std::move(level));
  };
  enter(std::move(top), Encoded(name));
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.Next < level.Folders.size()) {
      const QByteArray sub = level.Folders[level.Next++];
      if (levels.size() >= kDeepestTree) {
        level.Whole = false;
        continue;
      }
      OpenToOwner(level.Dir->Fd(), sub);
      const int fd = ::openat(level.Dir->Fd(), sub.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) {
        level.Whole = false;
        continue;
      }
      enter(std::unique_ptr<SafeDir>(new SafeDir(fd, level.Dir->PathOf(QFile::decodeName(sub)))), sub);
      continue;
    }
    const bool whole = level.Whole;
    const QByteArray raw = level.Name;
    const QString path = level.Dir->Path();
    levels.pop_back();
    const int parent = levels.empty() ? fd_ : levels.back().Dir->Fd();
    RecordFs(FsOp::Delete, path);
    const bool removed = whole && ::unlinkat(parent, raw.constData(), AT_REMOVEDIR) == 0;
    if (!removed) {
      if (levels.empty()) return false;
      levels.back().Whole = false;
    }
  }
  return true;
}

bool SafeDir::MakeFolder(const QString& name) const {
  RecordFs(FsOp::Mkdir, PathOf(name));
  if (::mkdirat(fd_, Encoded(name).constData(), 0777) == 0) return true;
  return errno == EEXIST && KindOf(name) == FsKind::Folder;
}

void SafeDir::Sync() const {
  const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// ------------------------------------------------------------ whole paths

namespace {

QString NameOf(const QString& path) { return QFileInfo(Absolute(path)).fileName(); }

}  // namespace

bool OpenForReading(QFile& file, const QString& nativePath) {
  const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(nativePath);
  if (!dir) return false;
  const int fd = dir->OpenRead(NameOf(nativePath));
  if (fd < 0) return false;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    errno = EIO;
    return false;
  }
  return true;
}

bool OpenForWriting(QFile& file, const QString& nativePath, bool create) {
  const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(nativePath);
  if (!dir) return false;
  const QString name = NameOf(nativePath);
  int fd = -1;
  if (create) {
    const FsKind kind = dir->KindOf(name);
    if (kind == FsKind::Folder) {
      errno = EISDIR;
      return false;
    }
    // A link or a special file is named by Remove and stays.
    if (kind != FsKind::Missing && !dir->Remove(name)) return false;
    fd = dir->CreateNew(name, /*readWrite=*/true);
  } else {
    RecordFs(FsOp::Open, dir->PathOf(name));
    fd = NamedWhenForeign(*dir, name, OnlyName(OpenRegularAt(dir->Fd(), Encoded(name), O_RDWR)));
  }
  if (fd < 0) return false;
  if (!file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    errno = EIO;
    return false;
  }
  return true;
}

bool ReadWholeFile(const QString& nativePath, QByteArray& content) {
  QFile f;
  if (!OpenForReading(f, nativePath)) return false;
  content = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    errno = EIO;
    return false;
  }
  return true;
}

bool RemoveFile(const QString& nativePath) {
  const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(nativePath);
  if (!dir) return false;
  const QString name = NameOf(nativePath);
  if (dir->KindOf(name) == FsKind::Folder) {
    errno = EISDIR;
    return false;
  }
  return dir->Remove(name);
}

bool RenamePath(const QString& from, const QString& to, bool replace) {
  const std::unique_ptr<SafeDir> a = SafeDir::OpenParentOf(from);
  const std::unique_ptr<SafeDir> b = a ? SafeDir::OpenParentOf(to) : nullptr;
  if (!a || !b) return false;
  return a->RenameTo(NameOf(from), *b, NameOf(to), replace);
}

bool MakeFolder(const QString& nativePath) {
  const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(nativePath);
  return dir && dir->MakeFolder(NameOf(nativePath));
}

namespace {

thread_local int g_foreignNamedByCaller = 0;

}  // namespace

void NameForeignOnPath(const QString& nativePath) {
  if (g_foreignNamedByCaller > 0) return;
  FsKind kind = FsKind::Missing;
  const QString at = FirstNonFolderOnPath(nativePath, &kind);
  if (kind == FsKind::Link || kind == FsKind::Special) ReportForeignObject(at, kind);
}

ForeignNamedByCaller::ForeignNamedByCaller() { ++g_foreignNamedByCaller; }
ForeignNamedByCaller::~ForeignNamedByCaller() { --g_foreignNamedByCaller; }

bool MakeFolders(const QString& nativePath) {
  const QString absolute = Absolute(nativePath);
  if (const std::unique_ptr<SafeDir> d = SafeDir::Open(absolute)) return true;
  if (errno != ENOENT) {
    const int e = errno;
    NameForeignOnPath(absolute);
    errno = e;
    return false;
  }
  const QString parent = QFileInfo(absolute).absolutePath();
  if (parent == absolute) return false;
  QStringList below;
  const QString base = TrustedBase(absolute, below);
  // Above the drive folders (or outside them) the folders are the set-up's.
  if (below.size() <= 1) {
    if (!QDir().mkpath(base)) return false;
  } else if (!MakeFolders(parent)) {
    return false;
  }
  return below.isEmpty() ? true : MakeFolder(absolute);
}

bool RemoveTree(const QString& nativePath) {
  const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(nativePath);
  if (!dir) return false;
  return dir->RemoveTree(NameOf(nativePath));
}

bool AddOwnerRights(const QString& nativePath, bool execute) {
  const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(nativePath);
  if (!dir) return false;
  const QString name = NameOf(nativePath);
  // Opened without rights to read it, as the rights may be what is missing.
  RecordFs(FsOp::Look, dir->PathOf(name));
  const int fd = ::openat(dir->Fd(), Encoded(name).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) errno = kErrorLink;
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    // fchmod needs a real descriptor: the one reached through /proc is this
    // very file, never a link's target.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const mode_t mode = (st.st_mode & 07777) | S_IRUSR | S_IWUSR | (execute ? S_IXUSR : 0);
    ok = ::chmod(self.constData(), mode) == 0;
  } else if (errno == 0 || !S_ISREG(st.st_mode)) {
    errno = kErrorSpecial;
  }
  const int e = errno;
  ::close(fd);
  errno = e;
  return ok;
}

namespace {}  // namespace

void WalkFolders(const QString& nativeFolder,
                 const std::function<void(const SafeDir&, const std::vector<SafeDir::Entry>&)>& visit) {
  std::unique_ptr<SafeDir> top = SafeDir::Open(nativeFolder);
  if (!top) return;
  // Without recursion: each level held open while its subfolders are
  // walked, to the depth the program's folders ever reach.
  struct Level {
    std::unique_ptr<SafeDir> Dir;
    std::vector<QString> Folders;
    size_t Next = 0;
  };
  std::set<std::pair<dev_t, ino_t>> seen;
  std::vector<Level> levels;
  auto enter = [&](std::unique_ptr<SafeDir> dir) {
    struct stat st {};
    if (::fstat(dir->Fd(), &st) != 0 || !seen.insert({st.st_dev, st.st_ino}).second) return;
    const std::vector<SafeDir::Entry> entries = dir->List();
    visit(*dir, entries);
    Level level;
    level.Dir = std::move(dir);
    for (const SafeDir::Entry& e : entries)
      if (e.Kind == FsKind::Folder) level.Folders.push_back(e.Name);
    levels.push_back(std::move(level));
  };
  enter(std::move(top));
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.Next >= level.Folders.size() || levels.size() >= kDeepestTree) {
      levels.pop_back();
      continue;
    }
    if (std::unique_ptr<SafeDir> sub = level.Dir->Sub(level.Folders[level.Next++])) enter(std::move(sub));
  }
}

QString RandomHex(int digits) {
  QByteArray bytes((digits + 1) / 2, Qt::Uninitialized);
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + got, size_t(bytes.size() - got), 0);
    if (n <= 0) break;
    got += n;
  }
  if (got < bytes.size()) {
    // No random source: the clock and the address space still differ
    // between processes.
    quint64 x = quint64(::getpid()) * 0x9E3779B97F4A7C15ull ^ quint64(reinterpret_cast<quintptr>(&bytes));
    for (qsizetype i = got; i < bytes.size(); ++i) bytes[i] = char((x >> (8 * (i % 8))) & 0xFF);
  }
  return QString::fromLatin1(bytes.toHex().left(digits));
}

}  // namespace platform
