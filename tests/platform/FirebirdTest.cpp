// The consolidation database's adapter on the embedded engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include "platform/Exceptions.h"
#include "platform/Firebird.h"
#include "platform/Paths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

using namespace platform;

TEST(Firebird, DatabaseNames) {
  testsupport::TempRoot root;
  struct Caz {
    QString nume, asteptat;
    bool local;
  } cazuri[] = {
      {QStringLiteral("C:\\Quendel\\Db\\X.FDB"), root.Root() + QStringLiteral("/c/Quendel/Db/X.FDB"), true},
      {QStringLiteral("server:C:\\db\\X.FDB"), QStringLiteral("server:C:\\db\\X.FDB"), false},
      {QStringLiteral("localhost:/var/db/x.fdb"), QStringLiteral("localhost:/var/db/x.fdb"), false},
      {QStringLiteral("/tmp/x.fdb"), QStringLiteral("/tmp/x.fdb"), true},
  };
  for (const Caz& c : cazuri) {
    EXPECT_EQ(IsLocalFirebirdPath(c.nume), c.local) << c.nume.toStdString();
    EXPECT_EQ(FirebirdDatabaseName(c.nume), c.asteptat) << c.nume.toStdString();
  }
}

TEST(Firebird, LockFolderBelowTheRootWhenUnset) {
  testsupport::TempRoot root;
  {
    testsupport::ScopedEnv lock("FIREBIRD_LOCK", "");
    PrepareFirebird();
    EXPECT_EQ(qgetenv("FIREBIRD_LOCK"), QFile::encodeName(root.Root() + QStringLiteral("/firebird-lock")));
    EXPECT_TRUE(QFileInfo(root.Root() + QStringLiteral("/firebird-lock")).isDir());
  }
  const QByteArray altul = QFile::encodeName(root.Root() + QStringLiteral("/altul"));
  testsupport::ScopedEnv lock("FIREBIRD_LOCK", altul);
  PrepareFirebird();
  EXPECT_EQ(qgetenv("FIREBIRD_LOCK"), altul);
  EXPECT_TRUE(QFileInfo(QFile::decodeName(altul)).isDir());
}

TEST(Firebird, CreateOpenAndReadAmounts) {
  testsupport::TempRoot root;
  const QString cale = QStringLiteral("C:\\Quendel\\Db\\T.FDB");
  CreateFirebirdDatabase(cale, QStringLiteral("SYSDBA"), QStringLiteral("x"));
  EXPECT_TRUE(FileExists(cale));
  EXPECT_THROW(CreateFirebirdDatabase(cale, QStringLiteral("SYSDBA"), QStringLiteral("x")), EDatabaseError);
  {
    QSqlDatabase db = OpenFirebird(QStringLiteral("t"), cale,
                                   {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=x"),
                                    QStringLiteral("lc_ctype=WIN1250"), QStringLiteral("sql_role_name=")});
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE T (N NUMERIC(18,4), S VARCHAR(20))")));
    db.commit();
    const char* sume[] = {"-12.45", "0.0001", "123456789.1234", "-0.00005", "100.5"};
    for (const char* s : sume)
      ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO T VALUES (%1, 'Ştefan ţ')").arg(QLatin1String(s))));
    db.commit();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT N, S FROM T")));
    std::vector<long long> r;
    while (q.next()) {
      r.push_back(FirebirdMoney(q.value(0)));
      EXPECT_EQ(q.value(1).toString(), QStringLiteral("Ştefan ţ"));
    }
    // -0.00005 is stored as -0.0001 by the engine (NUMERIC(18,4) rounds half away).
    EXPECT_EQ(r, (std::vector<long long>{-124500, 1, 1234567891234, -1, 1005000}));
  }
  CloseFirebird(QStringLiteral("t"));
  EXPECT_EQ(FirebirdMoney(QVariant()), 0);
  EXPECT_THROW(OpenFirebird(QStringLiteral("u"), QStringLiteral("C:\\Quendel\\Db\\Lipsa.FDB"), {}), EDatabaseError);
}

// The engine takes a path: a link on the way to a database or at its name
// is refused and named before the engine is handed it, so nothing is
// created outside the drive folders.
TEST(Firebird, ALinkOnTheWayOrAtTheNameIsRefusedBeforeTheEngine) {
  testsupport::TempRoot root;
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\"));
  ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                      QFile::encodeName(root.Native("C:\\Quendel\\DbLegat")).constData()),
            0);
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Db\\"));
  const QString dangling = outside.filePath(QStringLiteral("D.FDB"));
  ASSERT_EQ(::symlink(QFile::encodeName(dangling).constData(),
                      QFile::encodeName(root.Native("C:\\Quendel\\Db\\D.FDB")).constData()),
            0);
  for (const char* cale : {"C:\\Quendel\\DbLegat\\X.FDB", "C:\\Quendel\\Db\\D.FDB"}) {
    try {
      CreateFirebirdDatabase(QString::fromLatin1(cale), QStringLiteral("SYSDBA"), QStringLiteral("x"));
      ADD_FAILURE() << cale << " created";
    } catch (const EFOpenError& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("legătură"))) << e.Message().toStdString();
    }
    EXPECT_THROW(OpenFirebird(QStringLiteral("legat"), QString::fromLatin1(cale), {QStringLiteral("user_name=SYSDBA")}),
                 EFOpenError)
        << cale;
  }
  EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

namespace {

int FireleProcesului() {
  return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}  // namespace

// A program's end leaves no thread of the engine running into its exit
// (where a leak checker's tracer stops every thread): the engine started by
// a database read and closed keeps threads of its own until it is shut down.
TEST(Firebird, ShutdownLeavesNoThreadOfTheEngine) {
  testsupport::TempRoot root;
  QString out;
  EXPECT_EQ(testsupport::RunChildTest(QStringLiteral("FirebirdChild.ShutdownEndsTheEngine"), {}, &out), 0)
      << out.toStdString();
  EXPECT_TRUE(out.contains(QLatin1String("[       OK ]"))) << out.toStdString();
}

TEST(FirebirdChild, ShutdownEndsTheEngine) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  testsupport::TempRoot root;
  const int inainte = FireleProcesului();
  const QString cale = QStringLiteral("C:\\Quendel\\Db\\S.FDB");
  CreateFirebirdDatabase(cale, QStringLiteral("SYSDBA"), QStringLiteral("x"));
  {
    QSqlDatabase db = OpenFirebird(QStringLiteral("s"), cale, {QStringLiteral("user_name=SYSDBA")});
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    ASSERT_TRUE(q.next());
  }
  CloseFirebird(QStringLiteral("s"));
  // A connection left open is closed by the shutdown too.
  OpenFirebird(QStringLiteral("deschisa"), cale, {QStringLiteral("user_name=SYSDBA")});
  ShutdownFirebird();
  EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("deschisa")));
  // What stays is the client library's own thread, which waits for the
  // library's end (its watch over the interrupt signals), idle. A thread
  // told to end is gone a moment later: waited for, with a whole limit that
  // only a thread that never ends reaches.
  const int ramase = inainte + 1;
  QElapsedTimer ceas;
  ceas.start();
  while (FireleProcesului() > ramase && ceas.elapsed() < 60000) QThread::msleep(10);
  EXPECT_LE(FireleProcesului(), ramase);
  ShutdownFirebird();  // a second call does nothing
}
