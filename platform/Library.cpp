#include "platform/Library.h"

#include <dlfcn.h>

#include <QMutex>

#include "platform/Paths.h"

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
  const QString path = LibraryPath(windowsPath);
  void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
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
