// Facts of the system the program runs on, each from one function and each
// overridable through an environment variable for tests.
#pragma once

#include <QString>

namespace platform {

// The class library's date-time: days since 30 December 1899, the time of day
// as the fraction.
using TDateTime = double;

struct WindowsVersion {
  int Major;
  int Minor;
};
// $QUENDEL_WINVER ("6.1", "5.1", "4.0"); default 6.1.
WindowsVersion GetWindowsVersion();

// $QUENDEL_CODEPAGE; default 1250.
int AnsiCodePage();

// The user's application-data folder, without trailing '\': $QUENDEL_APPDATA,
// default "C:\Users\User\AppData\Roaming".
QString ApplicationDataFolder();

// The system's temporary folder, ending in '\': $QUENDEL_TEMP, default "C:\Temp\".
QString TemporaryFolder();

// Free bytes on the disk holding a Windows path: $QUENDEL_FREE_DISK, else the real figure.
long long FreeDiskSpace(const QString& windowsPath);

// The local date and time: $QUENDEL_NOW ("2024-03-05 14:07:09.005" or "2024-03-05"), else the clock.
TDateTime Now();
TDateTime Date();  // today, without the time
void NowParts(int& year, int& month, int& day, int& hour, int& minute, int& second, int& millisecond);

// Date-time arithmetic of the class library.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
TDateTime EncodeDate(int year, int month, int day);  // raises EConvertError for an invalid date
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
int DayOfWeek(TDateTime value);  // 1 = Sunday ... 7 = Saturday, as the class library counts

}  // namespace platform
