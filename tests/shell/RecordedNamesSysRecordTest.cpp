// The system's records that the recorded-names test trusts: a program that
// makes each call taking or resolving a path (tests/sysrecord/Calls.c,
// built as the programs are, sanitized in the sanitizer build) finds each
// of them in the record, resolved to its absolute path: the interposer's
// those made through the C library's entry points, strace's every one (a
// raw system call, a look at a path, the C library's own opens in a walk,
// a child's call, a name relative to a working folder changed to).
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <set>

#include "tests/support/SysRecord.h"
#include "tests/support/TestSupport.h"

namespace numele_inregistrate_sistem {

TEST(NumeleInregistrate, TheSystemsRecordHoldsEveryCallThatTakesAPathInThePlainAndTheSanitizedBuild) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = QDir(dir.path()).canonicalPath() + QStringLiteral("/calls");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString log = dir.filePath(QStringLiteral("sistem.log"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  testsupport::AddSysRecord(env, QString::fromUtf8(QUENDEL_SYSRECORD), log);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QString::fromUtf8(QUENDEL_SYSRECORD_CALLS), {folder});
  ASSERT_TRUE(p.waitForFinished(120000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QStringList made = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  EXPECT_GE(made.size(), 25) << made.join('\n').toStdString();

  std::set<std::pair<QString, QString>> recorded;
  bool loaded = false;
  for (const testsupport::SysCall& c : testsupport::ReadSysRecord(log)) {
    recorded.insert({c.Call, QDir::cleanPath(c.Path)});
    // The loader's own opens: the program's libraries.
    if (c.Call == QLatin1String("load") && c.Path.contains(QLatin1String("libc.so"))) loaded = true;
  }
  EXPECT_TRUE(loaded) << "the loader's opens are not in the record (LD_AUDIT)";
  QStringList missing;
  for (const QString& line : made) {
    const QString call = line.section('\t', 0, 0), path = line.section('\t', 1, 1);
    // A call only a trace of the system calls sees.
    if (call == QLatin1String("-")) continue;
    // The open family is recorded under the entry point the C library has.
    bool found = recorded.count({call, path}) > 0;
    for (const char* twin : {"64", "at", "at64"})
      found = found || recorded.count({call + QLatin1String(twin), path}) > 0;
    if (call == QLatin1String("mkstemp") || call == QLatin1String("mkdtemp"))
      found = found || recorded.count({call + QLatin1String("64"), path}) > 0;
    if (!found) missing << line;
  }
  EXPECT_TRUE(missing.isEmpty()) << "calls made and not in the system's record:\n" << missing.join('\n').toStdString();
}

TEST(NumeleInregistrate, TheSystemsTraceHoldsEveryCallThatTakesOrResolvesAPathWhereverItIsMade) {
  const QString strace = testsupport::StraceProgram();
  ASSERT_FALSE(strace.isEmpty()) << "strace is missing (the Debian package \"strace\"; scripts/setup.sh installs it)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = QDir(dir.path()).canonicalPath() + QStringLiteral("/calls");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString log = dir.filePath(QStringLiteral("strace.log"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QStringList options = testsupport::PrepareForStrace(env);
  QProcess p;
  p.setProcessEnvironment(env);
  const QStringList command =
      testsupport::StraceCommand(log, QString::fromUtf8(QUENDEL_SYSRECORD_CALLS), {folder}, options);
  p.start(strace, command);
  ASSERT_TRUE(p.waitForFinished(120000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QStringList made = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  // Every call of the program, and those the interposer cannot see among
  // them: a raw open in the program and in a child, a raw removal, stat,
  // lstat, statx, access, faccessat, readlink, getxattr, the walk's and the
  // scan's opens and looks, the watch, the working folder's change and a
  // name relative to it.
  int onlyTraced = 0;
  for (const QString& line : made) onlyTraced += line.startsWith(QLatin1String("-\t"));
  EXPECT_GE(made.size(), 45) << made.join('\n').toStdString();
  EXPECT_GE(onlyTraced, 17) << made.join('\n').toStdString();

  std::set<std::pair<QString, QString>> recorded;
  for (const testsupport::SysCall& c : testsupport::ReadStraceRecord(log, QDir::currentPath())) {
    EXPECT_TRUE(c.Path.startsWith('/')) << c.Call.toStdString() << " " << c.Path.toStdString();
    recorded.insert({c.Family(), c.Path});
  }
  QStringList missing;
  for (const QString& line : made)
    if (!recorded.count({line.section('\t', 2, 2), QDir::cleanPath(line.section('\t', 1, 1))})) missing << line;
  EXPECT_TRUE(missing.isEmpty()) << "calls made and not in strace's record:\n" << missing.join('\n').toStdString();
}

}  // namespace numele_inregistrate_sistem
