/*
 * Answers version-information queries for one file, the running program itself, from a table held
 * in memory instead of one parsed out of the file. A reader first has the file name matched to the
 * program by device and inode, then receives a copy of the shared resource, which it queries by
 * block path. The shared resource can be replaced at run time, and both the replacement and the
 * copying happen under one mutex.
 */
#include "platform/VersionResource.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <mutex>

#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace platform {

namespace {

#ifndef QUENDEL_VERSION
#define QUENDEL_VERSION "1.0.0.1"
#endif

std::mutex gLock;

// Built on first use. The reference outlives the call, so callers hold gLock for as long as they
// use it.
VersionResource& ProgramResource() {
  static VersionResource r = MakeVersionResource({
      {QStringLiteral("CompanyName"), QStringLiteral("Morvane SOFT")},
      {QStringLiteral("FileDescription"), QStringLiteral("Quendel")},
      {QStringLiteral("FileVersion"), QStringLiteral(QUENDEL_VERSION)},
      {QStringLiteral("InternalName"), QStringLiteral("Quendel")},
      {QStringLiteral("LegalCopyright"), QStringLiteral("Morvane SOFT")},
      {QStringLiteral("ProductName"), QStringLiteral("Quendel")},
      {QStringLiteral("ProductVersion"), QStringLiteral(QUENDEL_VERSION)},
  });
  return r;
}

// Lowest byte first whatever the host's order: 0xFEEF04BD is stored as BD 04 EF FE. The array must
// already reach offset + 4.
void PutU32(QByteArray& b, int offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[offset + i] = char((v >> (8 * i)) & 0xFF);
}

// Whether a name is the program's own file: the name itself, never a link
// at it, is compared by identity.
bool IsProgramFile(const QString& fileName) {
  struct stat self {};
  // The program's own file, outside the drive folders.
  if (::stat(QFile::encodeName(ProgramFileName()).constData(), &self) != 0) return false;
  struct stat st {};
  // The name is tried as given, then converted by NativePath, so either form of path can match.
  if (platform::LookAtPath(fileName, &st) != 0 && platform::LookAtPath(NativePath(fileName), &st) != 0) return false;
  return S_ISREG(st.st_mode) && st.st_dev == self.st_dev && st.st_ino == self.st_ino;
}

}  // namespace

// A path without components gives the fixed block. On false, value is left untouched.
bool VersionResource::Query(const QString& subBlock, QByteArray& value) const {
  const QStringList parts = subBlock.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  if (parts.isEmpty()) {
    value = FixedInfo;
    return true;
  }
  if (parts.size() == 2 && parts[0].compare(QLatin1String("VarFileInfo"), Qt::CaseInsensitive) == 0 &&
      parts[1].compare(QLatin1String("Translation"), Qt::CaseInsensitive) == 0) {
    value = QByteArray(4, '\0');
    value[0] = char(Language & 0xFF);
    value[1] = char(Language >> 8);
    value[2] = char(CodePage & 0xFF);
    value[3] = char(CodePage >> 8);
    return true;
  }
  if (parts.size() == 3 && parts[0].compare(QLatin1String("StringFileInfo"), Qt::CaseInsensitive) == 0) {
    // Four hexadecimal digits each, language first: 0x0409 with code page 1252 gives "040904e4".
    const QString table =
        QStringLiteral("%1%2").arg(Language, 4, 16, QLatin1Char('0')).arg(CodePage, 4, 16, QLatin1Char('0'));
    if (parts[1].compare(table, Qt::CaseInsensitive) != 0) return false;
    // Scanned rather than looked up, because the map's own lookup is case-sensitive.
    for (auto it = Strings.constBegin(); it != Strings.constEnd(); ++it) {
      if (it.key().compare(parts[2], Qt::CaseInsensitive) == 0) {
        value = it.value().toUtf8();
        return true;
      }
    }
  }
  return false;
}

bool VersionResource::QueryText(const QString& subBlock, QString& value) const {
  QByteArray bytes;
  if (!Query(subBlock, bytes)) return false;
  value = QString::fromUtf8(bytes);
  return true;
}

VersionResource MakeVersionResource(const QMap<QString, QString>& strings) {
  VersionResource r;
  r.Strings = strings;
  uint32_t n[4] = {0, 0, 0, 0};
  const QStringList parts = strings.value(QStringLiteral("FileVersion")).split(QLatin1Char('.'));
  for (int i = 0; i < 4 && i < parts.size(); ++i) n[i] = parts[i].toUInt();
  r.FixedInfo = QByteArray(52, '\0');
  PutU32(r.FixedInfo, 0, 0xFEEF04BD);  // signature
  PutU32(r.FixedInfo, 4, 0x00010000);  // structure version
  PutU32(r.FixedInfo, 8, (n[0] << 16) | (n[1] & 0xFFFF));
  PutU32(r.FixedInfo, 12, (n[2] << 16) | (n[3] & 0xFFFF));
  PutU32(r.FixedInfo, 16, (n[0] << 16) | (n[1] & 0xFFFF));
  PutU32(r.FixedInfo, 20, (n[2] << 16) | (n[3] & 0xFFFF));
  PutU32(r.FixedInfo, 24, 0x3F);     // flags mask
  PutU32(r.FixedInfo, 32, 0x40004);  // NT, 32-bit Windows
  PutU32(r.FixedInfo, 36, 1);        // an application
  return r;
}

QString ProgramFileName() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  // The program's own file, outside the drive folders.
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

void SetProgramVersionResource(const VersionResource& resource) {
  std::lock_guard<std::mutex> g(gLock);
  ProgramResource() = resource;
}

std::optional<VersionResource> ReadVersionResource(const QString& fileName) {
  // The file checks run before the lock is taken, so gLock is not held during disk access.
  if (fileName.isEmpty() || !IsProgramFile(fileName)) return std::nullopt;
  std::lock_guard<std::mutex> g(gLock);
  return ProgramResource();
}

int VersionInfoSize(const QString& fileName) {
  const std::optional<VersionResource> r = ReadVersionResource(fileName);
  if (!r) return 0;
  int size = 52 + 4;
  for (auto it = r->Strings.constBegin(); it != r->Strings.constEnd(); ++it)
    size += int(it.key().size() + it.value().size()) * 2 + 8;
  return size;
}

}  // namespace platform
