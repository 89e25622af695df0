#include "platform/SystemFacts.h"

#include <sys/statvfs.h>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace platform {
namespace {

QString EnvSystemFacts(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

const QDate kEpoch(1899, 12, 30);

}  // namespace

WindowsVersion GetWindowsVersion() {
  const QString v = EnvSystemFacts("QUENDEL_WINVER");
  if (v.isEmpty()) return {6, 1};
  const QStringList parts = v.split(QLatin1Char('.'));
  return {parts.value(0).toInt(), parts.value(1).toInt()};
}

int AnsiCodePage() {
  const QString v = EnvSystemFacts("QUENDEL_CODEPAGE");
  bool ok = false;
  const int cp = v.toInt(&ok);
  return ok ? cp : 1250;
}

QString ApplicationDataFolder() {
  const QString v = EnvSystemFacts("QUENDEL_APPDATA");
  return v.isEmpty() ? QStringLiteral("C:\\Users\\User\\AppData\\Roaming") : v;
}

QString TemporaryFolder() {
  const QString v = EnvSystemFacts("QUENDEL_TEMP");
  return v.isEmpty() ? QStringLiteral("C:\\Temp\\") : v;
}

long long FreeDiskSpace(const QString& windowsPath) {
  const QString v = EnvSystemFacts("QUENDEL_FREE_DISK");
  if (!v.isEmpty()) return v.toLongLong();
  // Up to the nearest folder that exists; a path whose parent is itself
  // (".", or one the system cannot take) ends the climb.
  // Asked of the folder itself, never through a link.
  const auto urca = [](QString native) {
    while (!native.isEmpty() && KindAt(native) != FsKind::Folder) {
      const QString parinte = QFileInfo(native).path();
      if (parinte == native) return QString();
      native = parinte;
    }
    return native;
  };
  QString native = urca(NativePath(windowsPath));
  // A path that names no folder at all is asked of the root's disk: of the
  // nearest folder above the root while the root is not made yet (a user's
  // first start), rather than of nothing.
  if (native.isEmpty()) native = urca(RootFolder());
  const std::unique_ptr<SafeDir> folder = native.isEmpty() ? nullptr : SafeDir::Open(native);
  struct statvfs disk {};
  if (!folder || ::fstatvfs(folder->Fd(), &disk) != 0) return -1;
  return static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
}

void NowParts(int& year, int& month, int& day, int& hour, int& minute, int& second, int& millisecond) {
  QDateTime now;
  const QString v = EnvSystemFacts("QUENDEL_NOW");
  if (!v.isEmpty()) {
    // Asked for many times a command (every file written): the text is
    // read again only when it changed.
    thread_local QString citit;
    thread_local QDateTime valoare;
    if (v != citit) {
      valoare = QDateTime::fromString(v, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
      if (!valoare.isValid()) valoare = QDateTime::fromString(v, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (!valoare.isValid()) valoare = QDateTime(QDate::fromString(v, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
      citit = v;
    }
    now = valoare;
  }
  if (!now.isValid()) now = QDateTime::currentDateTime();
  year = now.date().year();
  month = now.date().month();
  day = now.date().day();
  hour = now.time().hour();
  minute = now.time().minute();
  second = now.time().second();
  millisecond = now.time().msec();
}

TDateTime Now() {
  int y, mo, d, h, mi, s, ms;
  NowParts(y, mo, d, h, mi, s, ms);
  return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

TDateTime Date() {
  int y, mo, d, h, mi, s, ms;
  NowParts(y, mo, d, h, mi, s, ms);
  return EncodeDate(y, mo, d);
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (!IsValidDate(year, month, day)) return false;
  result = double(kEpoch.daysTo(QDate(year, month, day)));
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime r;
  if (!TryEncodeDate(year, month, day, r)) throw EConvertError("Invalid argument to date encode");
  return r;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw EConvertError("Invalid argument to time encode");
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / 86400000.0;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  const QDate d = kEpoch.addDays(static_cast<qint64>(std::trunc(value)));
  year = d.year();
  month = d.month();
  day = d.day();
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  long long ms = std::llround(std::fabs(value - std::trunc(value)) * 86400000.0);
  if (ms >= 86400000) ms = 86399999;
  hour = int(ms / 3600000);
  minute = int(ms / 60000 % 60);
  second = int(ms / 1000 % 60);
  millisecond = int(ms % 1000);
}

int DayOfWeek(TDateTime value) {
  // 30 December 1899 was a Saturday (7). The day is the whole part cut
  // toward zero, as DecodeDate takes it: -1.5 is noon of 29 December 1899.
  const long long days = static_cast<long long>(std::trunc(value));
  return int(((days % 7) + 7 + 6) % 7) + 1;
}

}  // namespace platform
