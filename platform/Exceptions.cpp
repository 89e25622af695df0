/*
 * Turns system error numbers into exceptions and into Romanian reasons shown to the user.
 * RomanianReason is a plain translation of one number; RomanianReasonForFolder falls back on
 * examining the folder when the number explains too little, and words what it finds through
 * RomanianReason again. The two throwing helpers at the end serve the checked arithmetic of the
 * header.
 */
#include "platform/Exceptions.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/SafeFs.h"

namespace platform {

void RaiseLastOSError() {
  // Copied first, since building the message may itself change errno.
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
    // An unlisted number gets the system's own text, in the language of the locale.
    default:
      return QString::fromLocal8Bit(std::strerror(e));
  }
}

// Only 0, EIO and ENOENT lead to a look at the folder; any other number is translated at once.
// With EIO on a disk without free blocks the answer is therefore the full disk, not a read or
// write error.
QString RomanianReasonForFolder(const QString& nativeFolder, int e) {
  // "No such file" from a creation below a folder that could not be made
  // says nothing: the folder itself is looked at.
  if (e != 0 && e != EIO && e != ENOENT) return RomanianReason(e);
  // Looked at through the folder layer, never through a link.
  const FsKind kind = KindAt(nativeFolder);
  if (kind == FsKind::Missing) return RomanianReason(ENOENT);
  if (kind == FsKind::Link) return RomanianReason(kErrorLink);
  if (kind != FsKind::Folder) return RomanianReason(ENOTDIR);
  const std::unique_ptr<SafeDir> folder = SafeDir::Open(nativeFolder);
  if (!folder) return RomanianReason(errno);
  struct statvfs disk {};
  // When this call fails, the disk checks are skipped and the access check still runs.
  if (::fstatvfs(folder->Fd(), &disk) == 0) {
    // Asked before the free space, because a read-only file system may also report no free blocks,
    // and "full" would then mislead.
    if (disk.f_flag & ST_RDONLY) return RomanianReason(EROFS);
    // f_bavail counts the blocks open to ordinary users, so a disk with only reserved blocks left
    // counts as full.
    if (disk.f_bavail == 0) return RomanianReason(ENOSPC);
  }
  if (folder->Access(QStringLiteral("."), W_OK) != 0) return RomanianReason(EACCES);
  // Nothing in the folder explains the failure: the number given is translated after all, and 0
  // yields "not known".
  return e != 0 ? RomanianReason(e) : QStringLiteral("motivul nu este cunoscut");
}

void ThrowIntOverflow() { throw EIntOverflow("Integer overflow"); }
void ThrowDivByZero() { throw EDivByZero(); }

}  // namespace platform
