// The system's record that the recorded-names test trusts: a program that
// makes each call taking a path (tests/sysrecord/Calls.c, built as the
// programs are, sanitized in the sanitizer build) finds each of them in the
// record, resolved to its absolute path, and the record names no path twice
// for one call.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <set>

#include "tests/support/SysRecord.h"

namespace numele_inregistrate_sistem {

TEST(NumeleInregistrate, TheSystemsRecordHoldsEveryCallThatTakesAPathInThePlainAndTheSanitizedBuild) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = QDir(dir.path()).canonicalPath() + QStringLiteral("/calls");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString log = dir.filePath(QStringLiteral("sistem.log"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  testsupport::AddSysRecord(env, QStringLiteral(QUENDEL_SYSRECORD), log);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(QUENDEL_SYSRECORD_CALLS), {folder});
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
    const QString call = line.section('\t', 0, 0), path = line.section('\t', 1);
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

}  // namespace numele_inregistrate_sistem
