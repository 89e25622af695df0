#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/Exceptions.h"
#include "platform/SystemFacts.h"
#include "tests/support/TestSupport.h"

using namespace platform;

TEST(SystemFacts, EnvironmentOverrides) {
  {
    testsupport::ScopedEnv ver("QUENDEL_WINVER", "5.1");
    testsupport::ScopedEnv cp("QUENDEL_CODEPAGE", "1252");
    testsupport::ScopedEnv app("QUENDEL_APPDATA", "C:\\Documents and Settings\\u\\Application Data");
    testsupport::ScopedEnv tmp("QUENDEL_TEMP", "D:\\T\\");
    testsupport::ScopedEnv disk("QUENDEL_FREE_DISK", "12345");
    EXPECT_EQ(GetWindowsVersion().Major, 5);
    EXPECT_EQ(GetWindowsVersion().Minor, 1);
    EXPECT_EQ(AnsiCodePage(), 1252);
    EXPECT_EQ(ApplicationDataFolder(), "C:\\Documents and Settings\\u\\Application Data");
    EXPECT_EQ(TemporaryFolder(), "D:\\T\\");
    EXPECT_EQ(FreeDiskSpace("C:\\"), 12345);
  }
  {
    // A path that names no folder at all climbs to nothing and ends (an
    // empty one once climbed forever).
    testsupport::ScopedEnv disk("QUENDEL_FREE_DISK", "");
    EXPECT_GE(FreeDiskSpace(QString()), 0);
    EXPECT_GE(FreeDiskSpace(QStringLiteral("nicaieri")), 0);
  }
  testsupport::ScopedEnv ver("QUENDEL_WINVER", "");
  testsupport::ScopedEnv cp("QUENDEL_CODEPAGE", "");
  EXPECT_EQ(GetWindowsVersion().Major, 6);
  EXPECT_EQ(GetWindowsVersion().Minor, 1);
  EXPECT_EQ(AnsiCodePage(), 1250);
}

// Before a user's first start the root is not made yet: the free space is
// its disk's, read at the nearest folder above it, not a failure (-1) that
// the callers took for a full disk.
TEST(SystemFacts, TheFreeSpaceBeforeTheRootIsMadeIsItsDisks) {
  QTemporaryDir dir;
  testsupport::ScopedEnv root("QUENDEL_ROOT", (dir.path() + QStringLiteral("/nefacut/inca")).toLocal8Bit());
  testsupport::ScopedEnv disk("QUENDEL_FREE_DISK", "");
  EXPECT_GT(FreeDiskSpace(QString()), 0);
  EXPECT_GT(FreeDiskSpace(QStringLiteral("C:\\")), 0);
  EXPECT_GT(FreeDiskSpace(QStringLiteral("C:\\Quendel\\Date\\salar.bin")), 0);
}

TEST(SystemFacts, NowCanBeFixed) {
  testsupport::ScopedEnv now("QUENDEL_NOW", "2024-03-05 14:07:09.005");
  int y, mo, d, h, mi, s, ms;
  NowParts(y, mo, d, h, mi, s, ms);
  EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s, ms}), (std::vector<int>{2024, 3, 5, 14, 7, 9, 5}));
  EXPECT_EQ(Date(), EncodeDate(2024, 3, 5));
  EXPECT_DOUBLE_EQ(Now(), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 5));
  testsupport::ScopedEnv day("QUENDEL_NOW", "2024-02-29");
  EXPECT_DOUBLE_EQ(Now(), EncodeDate(2024, 2, 29));
}

TEST(SystemFacts, KnownDates) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1.0);
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
  TDateTime t = 7;
  EXPECT_FALSE(TryEncodeDate(2100, 2, 29, t));
  EXPECT_EQ(t, 7);
}

TEST(SystemFacts, DaysInMonthAndLeapYears) {
  struct Case {
    int year, month, days;
  };
  for (const Case& c : std::vector<Case>{{2024, 2, 29},
                                         {2023, 2, 28},
                                         {1900, 2, 28},
                                         {2000, 2, 29},
                                         {2100, 2, 28},
                                         {2024, 1, 31},
                                         {2024, 4, 30},
                                         {2024, 12, 31},
                                         {2024, 0, 0},
                                         {2024, 13, 0}})
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(SystemFacts, DayOfWeekCountsFromSunday) {
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);  // a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1);    // a Sunday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5) + 0.99), 3);
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 29)), 6);
  // The time of a day before the epoch does not move it to the day before:
  // -1.5 is noon of Friday 29 December 1899, as DecodeDate reads it.
  int y, m, d;
  DecodeDate(-1.5, y, m, d);
  EXPECT_EQ(d, 29);
  EXPECT_EQ(DayOfWeek(-1.5), 6);
  EXPECT_EQ(DayOfWeek(EncodeDate(1800, 1, 1)), 4);  // a Wednesday
}

TEST(SystemFacts, EveryDateAndTimeSurvivesARoundTrip) {
  // Every day from 1600 to 2400, each with a weekday one on from the day before.
  int previous = DayOfWeek(EncodeDate(1599, 12, 31));
  for (int year = 1600; year <= 2400; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        const TDateTime t = EncodeDate(year, month, day);
        int y, m, d;
        DecodeDate(t, y, m, d);
        ASSERT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{year, month, day}));
        const int weekday = DayOfWeek(t);
        ASSERT_EQ(weekday, previous % 7 + 1) << year << "-" << month << "-" << day;
        previous = weekday;
      }
  // Every second of a day, with odd milliseconds, on both sides of the epoch.
  for (const TDateTime day : {EncodeDate(2024, 3, 5), EncodeDate(1899, 1, 1)})
    for (int second = 0; second < 86400; ++second) {
      const int ms = second % 1000;
      const TDateTime t = day < 0 ? day - EncodeTime(second / 3600, second / 60 % 60, second % 60, ms)
                                  : day + EncodeTime(second / 3600, second / 60 % 60, second % 60, ms);
      int h, mi, s, msec, y, m, d;
      DecodeTime(t, h, mi, s, msec);
      DecodeDate(t, y, m, d);
      ASSERT_EQ((std::vector<int>{h, mi, s, msec}),
                (std::vector<int>{second / 3600, second / 60 % 60, second % 60, ms}));
      ASSERT_EQ(EncodeDate(y, m, d), day);
    }
}
