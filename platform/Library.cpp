#include "platform/Library.h"

#include <dlfcn.h>

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace platform {
namespace {

QMutex g_errorMutex;
QString g_lastErrorLibrary;

void SetError(const QString& error) {
  QMutexLocker lock(&g_errorMutex);
  g_lastErrorLibrary = error;
}

QString LibraryPath(const QString& windowsPath) {
  if (ExtractFilePath(windowsPath).isEmpty() && !windowsPath.contains(QLatin1Char('/'))) {
    const QString installed = InstallFolder() + windowsPath;
    if (FileExists(installed)) return NativePath(installed);
    return NativePath(windowsPath);  // "./name": never the loader's own search
  }
  return NativePath(windowsPath);
}

}  // namespace

LibraryHandle LoadLibrary(const QString& windowsPath) {
  if (windowsPath.isEmpty()) {
    SetError(QStringLiteral("no library named"));
    return nullptr;
  }
  // The loader only takes a path: it is handed a private copy, read through
  // the folder layer (a regular file, never through a link, never a FIFO).
  const QString path = LibraryPath(windowsPath);
  QByteArray content;
  if (!ReadWholeFile(path, content)) {
    const int error = errno;
    const QString link = error == kErrorLink ? LinkOnPath(path) : QString();
    if (!link.isEmpty())
      SetError(ForeignObjectText(link, FsKind::Link));
    else if (error == kErrorSpecial)
      SetError(ForeignObjectText(path, FsKind::Special));
    else
      SetError(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(::strerror(error))));
    return nullptr;
  }
  // A private folder of this process, outside the drive folders.
  QTemporaryDir privateFolder;
  const QString copy = privateFolder.filePath(QStringLiteral("biblioteca.so"));
  // The copy in the private folder above, outside the drive folders.
  QFile out(copy);
  if (!privateFolder.isValid() || !out.open(QIODevice::WriteOnly) || out.write(content) != content.size() ||
      !out.flush()) {
    SetError(QStringLiteral("%1: %2").arg(copy, out.errorString()));
    return nullptr;
  }
  out.close();
  // The private copy, outside the drive folders; it stays mapped once removed.
  void* handle = ::dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) SetError(QString::fromLocal8Bit(::dlerror()));
  return handle;
}

void* GetProcAddress(LibraryHandle library, const char* name) {
  if (!library || !name) {
    SetError(QStringLiteral("no library or export named"));
    return nullptr;
  }
  ::dlerror();
  void* address = ::dlsym(library, name);
  if (!address) {
    const char* error = ::dlerror();
    SetError(error ? QString::fromLocal8Bit(error) : QStringLiteral("export %1 is empty").arg(QLatin1String(name)));
  }
  return address;
}

bool FreeLibrary(LibraryHandle library) {
  if (!library) return false;
  if (::dlclose(library) != 0) {
    SetError(QString::fromLocal8Bit(::dlerror()));
    return false;
  }
  return true;
}

QString LastLibraryError() {
  QMutexLocker lock(&g_errorMutex);
  return g_lastErrorLibrary;
}

}  // namespace platform
