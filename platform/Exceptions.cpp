#include "platform/Exceptions.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

void RaiseLastOSError() {
  const int code = errno;
  throw EOSError(
      QStringLiteral("System Error.  Code: %1.\r\n%2").arg(code).arg(QString::fromLocal8Bit(std::strerror(code))),
      code);
}

QString RomanianReason(int e) {
  switch (e) {
    case ENOSPC:
      return QStringLiteral("discul este plin (nu mai are spaţiu liber)");
#ifdef EDQUOT
    case EDQUOT:
      return QStringLiteral("spaţiul de disc al utilizatorului s-a terminat");
#endif
    case EACCES:
    case EPERM:
      return QStringLiteral("utilizatorul nu are drept de scriere acolo");
    case EROFS:
      return QStringLiteral("discul sau folderul poate fi doar citit");
    case ENOENT:
      return QStringLiteral("folderul nu există");
    case ENOTDIR:
      return QStringLiteral("o parte a căii este un fişier, nu un folder");
    case EISDIR:
      return QStringLiteral("în locul fişierului este un folder");
    case EIO:
      return QStringLiteral("eroare de citire sau scriere a discului");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("prea multe fişiere deschise");
    case ENAMETOOLONG:
      return QStringLiteral("calea este prea lungă");
    case ELOOP:
      return QStringLiteral("în locul lui se află o legătură simbolică (link), pe care programul nu o urmează");
    case ENXIO:
      return QStringLiteral("în locul lui se află un fişier special (FIFO, dispozitiv sau socket)");
    case EEXIST:
      return QStringLiteral("numele este deja folosit de alt fişier");
    case EXDEV:
      return QStringLiteral("fişierele nu sunt în acelaşi folder");
    default:
      return QString::fromLocal8Bit(std::strerror(e));
  }
}

QString RomanianReasonForFolder(const QString& nativeFolder, int e) {
  // "No such file" from a creation below a folder that could not be made
  // says nothing: the folder itself is looked at.
  if (e != 0 && e != EIO && e != ENOENT) return RomanianReason(e);
  const QFileInfo folder(nativeFolder);
  if (!folder.exists()) return RomanianReason(ENOENT);
  if (!folder.isDir()) return RomanianReason(ENOTDIR);
  const QStorageInfo disk(nativeFolder);
  if (disk.isValid() && disk.isReadOnly()) return RomanianReason(EROFS);
  if (disk.isValid() && disk.bytesAvailable() == 0) return RomanianReason(ENOSPC);
  if (!folder.isWritable()) return RomanianReason(EACCES);
  return e != 0 ? RomanianReason(e) : QStringLiteral("motivul nu este cunoscut");
}

void ThrowIntOverflow() { throw EIntOverflow("Integer overflow"); }
void ThrowDivByZero() { throw EDivByZero(); }

}  // namespace platform
