#include "platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstring>

#include "platform/SafeFs.h"

namespace platform {
namespace {

bool Ascii(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

bool AsciiEgalFaraMajuscule(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Finds `name` in `dir` without regard to case; the exact spelling wins.
// Asked for every file a command writes, also in folders of many files (the
// export mode's numbered exports): the folder is read once without sorting
// or file information, and only names that may match become texts; when
// several spellings match, the sorted listing chooses, as it always did.
QString MatchEntry(const QString& dir, const QString& name, bool& found) {
  found = true;
  if (KindAt(dir + QLatin1Char('/') + name) != FsKind::Missing) return name;
  const QByteArray cauta = QFile::encodeName(name);
  const bool cautaAscii = Ascii(cauta.constData(), size_t(cauta.size()));
  QStringList potriviri;
  // The folder itself is read only when it is no link; the listing is the
  // folder layer's, recorded as such (a name looked for and missing reads
  // its folder as a walk does).
  const int fd =
      ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // A link or a special file in the folder's place: nothing below it is
  // reached, and what stands there is named.
  if (fd < 0 && (errno == ELOOP || errno == ENOTDIR)) NameForeignOnPath(dir);
  if (fd >= 0) RecordFs(FsOp::List, dir);
  DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!d && fd >= 0) ::close(fd);
  if (d) {
    while (const dirent* e = ::readdir(d)) {
      const char* n = e->d_name;
      const size_t lungime = std::strlen(n);
      if ((lungime == 1 && n[0] == '.') || (lungime == 2 && n[0] == '.' && n[1] == '.')) continue;
      if (cautaAscii && Ascii(n, lungime)) {
        if (lungime == size_t(cauta.size()) && AsciiEgalFaraMajuscule(n, cauta.constData(), lungime))
          potriviri << QFile::decodeName(n);
        continue;
      }
      const QString text = QFile::decodeName(QByteArray(n, qsizetype(lungime)));
      if (text.compare(name, Qt::CaseInsensitive) == 0) potriviri << text;
    }
    ::closedir(d);
  }
  if (potriviri.size() == 1) return potriviri.front();
  if (potriviri.size() > 1) {
    QDir d(dir);
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
      if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  }
  found = false;
  return name;
}

}  // namespace

QString RootFolder() {
  const QByteArray env = qgetenv("QUENDEL_ROOT");
  if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
  return QDir::homePath() + QStringLiteral("/.local/share/quendel");
}

QString NativePath(const QString& windowsPath) {
  if (windowsPath.isEmpty()) return windowsPath;
  if (windowsPath.startsWith(QLatin1Char('/')) && KindAt(windowsPath) != FsKind::Missing) return windowsPath;
  QString p = windowsPath;
  p.replace(QLatin1Char('/'), QLatin1Char('\\'));
  QString base;
  QString rest;
  if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
    base = RootFolder() + QLatin1Char('/') + p[0].toLower();
    rest = p.mid(2);
  } else if (p.startsWith(QLatin1String("\\\\"))) {
    // A network path: kept below the root under "unc".
    base = RootFolder() + QStringLiteral("/unc");
    rest = p.mid(2);
  } else if (p.startsWith(QLatin1Char('\\'))) {
    base = RootFolder() + QStringLiteral("/c");
    rest = p;
  } else {
    base = QStringLiteral(".");
    rest = p;
  }
  const bool trailing = rest.endsWith(QLatin1Char('\\'));
  const bool relative = base == QLatin1String(".");
  // "." and ".." are taken by their spelling first, as Windows does; ".."
  // never leaves the drive, but may lead above the current folder.
  QStringList names;
  for (const QString& part : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      if (!names.isEmpty() && names.last() != QLatin1String(".."))
        names.removeLast();
      else if (relative)
        names.append(part);
      continue;
    }
    names.append(part);
  }
  // A parent folder found as spelt is found so by the walk too: only the
  // last name is looked up, with one look instead of one per component.
  if (!names.isEmpty() && !names.contains(QLatin1String(".."))) {
    QString parinte = base;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) parinte += QLatin1Char('/') + names[i];
    if (KindAt(parinte) != FsKind::Missing) {
      bool gasit = false;
      QString out = parinte + QLatin1Char('/') + MatchEntry(parinte, names.last(), gasit);
      if (trailing) out += QLatin1Char('/');
      return out;
    }
  }
  QString out = base;
  bool exists = KindAt(base) != FsKind::Missing;
  for (const QString& part : names) {
    if (exists && part != QLatin1String("..")) {
      // Found as spelt or by another case: it exists, no second look.
      bool gasit = false;
      out += QLatin1Char('/') + MatchEntry(out, part, gasit);
      exists = gasit || KindAt(out) != FsKind::Missing;
    } else {
      out += QLatin1Char('/') + part;
      exists = exists && KindAt(out) != FsKind::Missing;
    }
  }
  if (trailing) out += QLatin1Char('/');
  return out;
}

QString WindowsPath(const QString& nativePath) {
  const QString root = QDir::cleanPath(RootFolder());
  const QString abs = QDir::cleanPath(QFileInfo(nativePath).absoluteFilePath());
  if (!abs.startsWith(root + QLatin1Char('/'))) return nativePath;
  QString rest = abs.mid(root.size() + 1);
  const int slash = rest.indexOf(QLatin1Char('/'));
  const QString drive = slash < 0 ? rest : rest.left(slash);
  if (drive.size() != 1) return nativePath;
  QString out = drive.toUpper() + QLatin1Char(':') + QLatin1Char('\\');
  if (slash >= 0) out += rest.mid(slash + 1).replace(QLatin1Char('/'), QLatin1Char('\\'));
  if (nativePath.endsWith(QLatin1Char('/')) && !out.endsWith(QLatin1Char('\\'))) out += QLatin1Char('\\');
  return out;
}

QString ResolveInsideDrives(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('/'), QLatin1Char('\\'));
  const bool drive = p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter();
  const bool network = p.startsWith(QLatin1String("\\\\"));
  const bool rooted = !drive && !network && p.startsWith(QLatin1Char('\\'));
  const QStringList parts = p.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  const bool dots = parts.contains(QLatin1String(".")) || parts.contains(QLatin1String(".."));
  if ((drive || network) && !dots) return path;
  if (p.isEmpty()) return path;
  // The start and the names below it.
  QString start;
  QString rest;
  if (drive) {
    start = p.left(2).toUpper() + QLatin1Char('\\');
    rest = p.mid(2);
  } else if (network) {
    start = QStringLiteral("\\\\");
    rest = p.mid(2);
  } else if (rooted) {
    start = QStringLiteral("C:\\");
    rest = p;
  } else {
    QString here = WindowsPath(QDir::currentPath() + QLatin1Char('/'));
    if (here.size() < 3 || here[1] != QLatin1Char(':')) here = InstallFolder();
    start = here.left(3);
    rest = here.mid(3) + QLatin1Char('\\') + p;
  }
  QStringList names;
  for (const QString& part : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      if (names.isEmpty()) return QString();
      names.removeLast();
      continue;
    }
    names.append(part);
  }
  // A network path keeps its server and share.
  if (network && names.size() < 2) return QString();
  QString out = start + names.join(QLatin1Char('\\'));
  if (p.endsWith(QLatin1Char('\\')) && !out.endsWith(QLatin1Char('\\'))) out += QLatin1Char('\\');
  return out;
}

// Never through a link: a link or a special file counts as a file, so that
// opening it through the folder layer refuses it and names it.
bool FileExists(const QString& windowsPath) {
  const FsKind kind = KindAt(NativePath(windowsPath));
  return kind != FsKind::Missing && kind != FsKind::Folder;
}

bool DirectoryExists(const QString& windowsPath) { return KindAt(NativePath(windowsPath)) == FsKind::Folder; }

bool ForceDirectories(const QString& windowsPath) {
  if (windowsPath.isEmpty()) return false;
  return MakeFolders(NativePath(windowsPath));
}

bool CreateDir(const QString& windowsPath) {
  QString native = NativePath(windowsPath);
  while (native.endsWith(QLatin1Char('/')) && native.size() > 1) native.chop(1);
  // An existing folder is not made again.
  if (KindAt(native) != FsKind::Missing) return false;
  return MakeFolder(native);
}

bool DeleteFile(const QString& windowsPath) { return RemoveFile(NativePath(windowsPath)); }

bool RenameFile(const QString& from, const QString& to) {
  return RenamePath(NativePath(from), NativePath(to), /*replace=*/false);
}

long long FileSize(const QString& windowsPath) {
  struct stat st {};
  if (platform::LookAtPath(NativePath(windowsPath), &st) != 0) return -1;
  return S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : 0;
}

QString ExtractFilePath(const QString& path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i)
    if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char(':')) return path.left(i + 1);
  return QString();
}

QString ExtractFileName(const QString& path) { return path.mid(ExtractFilePath(path).size()); }

QString ExtractFileExt(const QString& path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i) {
    if (path[i] == QLatin1Char('.')) return path.mid(i);
    if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char(':')) break;
  }
  return QString();
}

QString IncludeTrailingBackslash(const QString& path) {
  return path.endsWith(QLatin1Char('\\')) ? path : path + QLatin1Char('\\');
}

QString ExcludeTrailingBackslash(const QString& path) {
  return path.endsWith(QLatin1Char('\\')) ? path.left(path.size() - 1) : path;
}

QString InstallFolder() { return QStringLiteral("C:\\Quendel\\"); }

}  // namespace platform
