/*
 * Checks the text log written by ScrieInJurnal and ScrieInJurnalFormatat, and the formatter
 * FormatText. The log belongs to the process: ReiaJurnalulDeLaInceput starts a new run, and the
 * first write after it trims an old file that is too large. The fixture gives each test its own
 * root folder and a fixed clock, so the tests can compare the file byte for byte. Failed writes
 * are swallowed, while a faulty format raises; neither may keep the log's lock.
 */
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QRegularExpression>
#include <thread>

#include "foundation/DebugLog.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

using namespace foundation;

namespace {

const QString kLog = QStringLiteral("C:\\Quendel\\debug.txt");

// Every test starts a new run of the log under its own root.
class DebugLog : public ::testing::Test {
 protected:
  // The members are built before SetUp runs, so the new run already begins under the temporary
  // root and with the fixed clock.
  void SetUp() override { ReiaJurnalulDeLaInceput(); }
  testsupport::TempRoot root_;
  testsupport::ScopedEnv now_{"QUENDEL_NOW", "2024-03-05 14:07:09.005"};
};

// A log of numbered lines, "line NNNNN" padded to 40 bytes with CR LF.
QByteArray LogOf(int bytes) {
  QByteArray out;
  for (int i = 0; out.size() < bytes; ++i) {
    QByteArray line = QByteArray("line ") + QByteArray::number(i).rightJustified(5, '0');
    line = line.leftJustified(38, '.') + "\r\n";
    out += line;
  }
  // Cuts to the exact size, which may leave a last line without its end: 131072 bytes are 3276
  // whole lines and 32 bytes of the next.
  out.truncate(bytes);
  return out;
}


TEST_F(DebugLog, LineFormatOnTheMainThread) {
  ScrieInJurnal("starting up: 1/10");
  ScrieInJurnalFormatat("%s: %d/%d", std::string("starting up"), 2, 10);
  // The time's parts are written without leading zeros: 14:07:09.005 becomes 14:7:9:5.
  EXPECT_EQ(root_.ReadFile(kLog),
            "14:7:9:5 -> (VCL): starting up: 1/10\r\n"
            "14:7:9:5 -> (VCL): starting up: 2/10\r\n");
}

TEST_F(DebugLog, LineFormatOnAWorkerThreadCarriesItsIdentifier) {
  long long tid = 0;
  std::thread t([&] {
    tid = ::syscall(SYS_gettid);
    ScrieInJurnal("lucrez");
  });
  // The join must come before the check, since both the identifier and the line are written by the
  // worker.
  t.join();
  EXPECT_EQ(root_.ReadFile(kLog), QByteArray("14:7:9:5 -> (" + QByteArray::number(tid) + "): lucrez\r\n"));
}

TEST_F(DebugLog, TextsAreWrittenAsTheirCodePageBytes) {
  ScrieInJurnal("Num\xE3r \xBA\xFE");
  // The arguments may be of mixed types; the QString is turned into code page 1250, where its
  // first letter is the byte FE. The expected literal is split after \xFE because the "a" that
  // follows would be read as another hexadecimal digit.
  ScrieInJurnalFormatat("%s %s%s %d", QString::fromUtf8("ţară"), 'x', "y", 3u);
  EXPECT_EQ(root_.ReadFile(kLog),
            "14:7:9:5 -> (VCL): Num\xE3r \xBA\xFE\r\n"
            "14:7:9:5 -> (VCL): \xFE"
            "ar\xE3 xy 3\r\n");
}

TEST_F(DebugLog, FolderIsCreatedWhenMissing) {
  testsupport::TempRoot bare(false);
  // Only the drive's folder is made, so the write has to create the rest of the path.
  ASSERT_TRUE(QDir().mkpath(bare.Root() + "/c"));
  ReiaJurnalulDeLaInceput();
  ScrieInJurnal("x");
  EXPECT_EQ(bare.ReadFile(kLog), "14:7:9:5 -> (VCL): x\r\n");
  EXPECT_TRUE(QFileInfo(bare.Native("C:\\Quendel\\Olvero")).isDir());
}

TEST_F(DebugLog, TrimmingAtTheFirstWriteOfARun) {
  struct Caz {
    int marime;
    enum { Sters, Taiat, Pastrat } rezultat;
  };
  // The limits are inclusive: up to 65536 bytes the old log stays, up to 131072 its end is kept,
  // and one byte more deletes it.
  const Caz cazuri[] = {{200000, Caz::Sters}, {131073, Caz::Sters},  {131072, Caz::Taiat}, {100000, Caz::Taiat},
                        {65537, Caz::Taiat},  {65536, Caz::Pastrat}, {60000, Caz::Pastrat}};
  const QByteArray nou = "14:7:9:5 -> (VCL): nou\r\n";
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.marime);
    const QByteArray vechi = LogOf(c.marime);
    root_.WriteFile(kLog, vechi);
    // Without a new run only the first size would be trimmed, since the check is made once in a
    // run.
    ReiaJurnalulDeLaInceput();
    ScrieInJurnal("nou");
    ScrieInJurnal("nou");  // later writes of the run do not trim again
    const QByteArray acum = root_.ReadFile(kLog);
    ASSERT_TRUE(acum.endsWith(QByteArray(nou + nou)));
    const QByteArray rest = acum.left(acum.size() - 2 * nou.size());
    switch (c.rezultat) {
      case Caz::Sters:
        EXPECT_TRUE(rest.isEmpty());
        break;
      case Caz::Pastrat:
        EXPECT_EQ(rest, vechi);
        break;
      case Caz::Taiat: {
        // The longest run of whole last lines that fits in 32768 bytes.
        EXPECT_LE(rest.size(), 32768);
        // Lines are 40 bytes, so a longest fit leaves less than one line unused. Of 100000 bytes,
        // 819 lines or 32760 bytes remain.
        EXPECT_GT(rest.size(), 32768 - 40);
        // Shows that the cut falls on the beginning of a line and not inside one.
        EXPECT_TRUE(rest.startsWith("line "));
        // A last line without its end gets one when the log is saved.
        const QByteArray asteptat =
            vechi.endsWith("\r\n") ? vechi.right(rest.size()) : QByteArray(vechi.right(rest.size() - 2) + "\r\n");
        EXPECT_EQ(rest, asteptat);
        break;
      }
    }
  }
}

TEST_F(DebugLog, TrimmingReadsLinesEndedByLineFeedAlone) {
  QByteArray vechi;
  while (vechi.size() < 70000) vechi += "0123456789012345678\n";  // 20 bytes a line
  root_.WriteFile(kLog, vechi);
  // SetUp has begun the run and nothing has been written since, so this write trims: 70000 bytes
  // are above 65536.
  ScrieInJurnal("nou");
  const QByteArray acum = root_.ReadFile(kLog);
  // Each kept line now ends in CR LF: 21 bytes; 1560 lines fit in 32768.
  EXPECT_EQ(acum, QByteArray(QByteArray("0123456789012345678\r\n").repeated(1560) + "14:7:9:5 -> (VCL): nou\r\n"));
}

TEST_F(DebugLog, AFailingWriteLosesTheLineButNotTheOperation) {
  ASSERT_TRUE(QDir().mkpath(root_.Native(kLog)));  // the log's name is taken by a folder
  EXPECT_NO_THROW(ScrieInJurnal("pierdut"));
  EXPECT_NO_THROW(ScrieInJurnalFormatat("%d", 5));
  ASSERT_TRUE(QDir(root_.Native(kLog)).removeRecursively());
  ScrieInJurnal("din nou");  // the lock was left: the next line is written
  EXPECT_EQ(root_.ReadFile(kLog), "14:7:9:5 -> (VCL): din nou\r\n");
}

TEST_F(DebugLog, ABadFormatRaisesAndLeavesTheLock) {
  // A number asked of a text, and one argument too few, raise an error to the caller. Neither
  // leaves a partial line, as the file later holds only "ok".
  EXPECT_THROW(ScrieInJurnalFormatat("%d", std::string("text")), platform::EConvertError);
  EXPECT_THROW(ScrieInJurnalFormatat("%s %s", std::string("one")), platform::EConvertError);
  ScrieInJurnal("ok");
  EXPECT_EQ(root_.ReadFile(kLog), "14:7:9:5 -> (VCL): ok\r\n");
}

TEST_F(DebugLog, TwoThreadsWriteWholeLines) {
  const int kLinii = 400;
  // Each thread repeats one letter 60 times, so a line mixed from both threads could not match the
  // pattern below.
  auto scrie = [&](char litera) {
    const std::string corp(60, litera);
    for (int i = 0; i < kLinii; ++i) ScrieInJurnalFormatat("%s %d", corp, i);
  };
  std::thread a(scrie, 'a'), b(scrie, 'b');
  a.join();
  b.join();
  const QList<QByteArray> linii = root_.ReadFile(kLog).split('\n');
  // The text ends in a line feed, so splitting it gives one empty element after the 800 lines.
  ASSERT_EQ(linii.size(), 2 * kLinii + 1);
  EXPECT_TRUE(linii.last().isEmpty());
  const QRegularExpression forma(QStringLiteral("^14:7:9:5 -> \\(\\d+\\): (a{60}|b{60}) (\\d+)\r$"));
  int urmatorul[2] = {0, 0};
  for (int i = 0; i < 2 * kLinii; ++i) {
    const auto m = forma.match(QString::fromLatin1(linii[i]));
    ASSERT_TRUE(m.hasMatch()) << linii[i].toStdString();
    // Each thread's lines come in its own order.
    int& n = urmatorul[m.captured(1)[0] == QLatin1Char('a') ? 0 : 1];
    // The numbers for each letter must run 0, 1, 2 and so on, which shows a lost, doubled or
    // reordered line.
    EXPECT_EQ(m.captured(2).toInt(), n++);
  }
}

TEST(LogFormat, TheClassLibrarysConversions) {
  struct Caz {
    const char* format;
    std::vector<ArgumentJurnal> argumente;
    const char* text;
  };
  // An index such as %1: picks an argument, and a plain conversion after it takes the next one:
  // after %0:s, %s reads argument 1, "b". The star takes its width from the arguments, so 4 and 3
  // give "   3". Hexadecimal is in capitals for both %x and %X.
  const Caz cazuri[] = {
      {"%s", {platform::AnsiString("x")}, "x"},
      {"%d|%d", {5LL, -12LL}, "5|-12"},
      {"[%5d][%-5d]", {42LL, 42LL}, "[   42][42   ]"},
      {"%.3d", {7LL}, "007"},
      {"%x %X", {255LL, 4096LL}, "FF 1000"},
      {"%u", {7ULL}, "7"},
      {"%1:s-%0:s-%s", {platform::AnsiString("a"), platform::AnsiString("b")}, "b-a-b"},
      {"%*d", {4LL, 3LL}, "   3"},
      {"%.2s|%6s", {platform::AnsiString("abcdef"), platform::AnsiString("ab")}, "ab|    ab"},
      {"100%%", {}, "100%"},
      {"%.2f", {static_cast<long double>(1234.5)}, "1234,50"},
      {"%n", {static_cast<long double>(1234567.891)}, "1.234.567,89"},
      {"%d", {static_cast<long long>(INT64_MIN)}, "-9223372036854775808"},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(FormatText(c.format, c.argumente), c.text) << c.format;
  // An integer is not converted silently for %f; a missing argument and an unknown letter are
  // refused as well.
  EXPECT_THROW(FormatText("%f", {5LL}), platform::EConvertError);
  EXPECT_THROW(FormatText("%d", {}), platform::EConvertError);
  EXPECT_THROW(FormatText("%q", {5LL}), platform::EConvertError);
}
}  // namespace
