#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

// Finds `name` in `dir` without regard to case; the exact spelling wins.
QString MatchEntry(const QString& dir, const QString& name) {
  if (QFileInfo::exists(dir + QLatin1Char('/') + name)) return name;
  QDir d(dir);
  const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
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
  if (windowsPath.startsWith(QLatin1Char('/')) && QFileInfo::exists(windowsPath)) return windowsPath;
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
  QString out = base;
  bool exists = QFileInfo::exists(base);
  for (const QString& part : names) {
    const QString name = exists && part != QLatin1String("..") ? MatchEntry(out, part) : part;
    out += QLatin1Char('/') + name;
    exists = exists && QFileInfo::exists(out);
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

bool FileExists(const QString& windowsPath) {
  const QFileInfo fi(NativePath(windowsPath));
  return fi.exists() && !fi.isDir();
}

bool DirectoryExists(const QString& windowsPath) { return QFileInfo(NativePath(windowsPath)).isDir(); }

bool ForceDirectories(const QString& windowsPath) {
  if (windowsPath.isEmpty()) return false;
  return QDir().mkpath(NativePath(windowsPath));
}

bool CreateDir(const QString& windowsPath) {
  QString native = NativePath(windowsPath);
  while (native.endsWith(QLatin1Char('/')) && native.size() > 1) native.chop(1);
  return QDir().mkdir(native);
}

bool DeleteFile(const QString& windowsPath) {
  const QString native = NativePath(windowsPath);
  if (QFileInfo(native).isDir()) return false;
  return QFile::remove(native);
}

bool RenameFile(const QString& from, const QString& to) { return QFile::rename(NativePath(from), NativePath(to)); }

long long FileSize(const QString& windowsPath) {
  const QFileInfo fi(NativePath(windowsPath));
  return fi.exists() ? fi.size() : -1;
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
