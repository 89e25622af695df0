// The two programs run as the user runs them: ravenel headless, closing by
// itself and saving, and the consolidation loader on its command line.
#include <gtest/gtest.h>

#include <QProcess>

#include "platform/NamedMutex.h"
#include "tests/taxsheets/TaxTestSupport.h"

namespace {

struct Rulare {
  int cod;
  QByteArray erori;
};

Rulare Ruleaza(const QString& program, const QStringList& argumente, const QString& root) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUENDEL_ROOT"), root);
  env.insert(QStringLiteral("QUENDEL_HEADLESS"), QStringLiteral("1"));
  env.insert(QStringLiteral("QUENDEL_MENU_MS"), QStringLiteral("0"));
  env.remove(QStringLiteral("FIREBIRD_LOCK"));
  p.setProcessEnvironment(env);
  p.start(program, argumente);
  p.waitForFinished(-1);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError()};
}

}  // namespace

TEST(Programe, RavenelHeadlessClosesAndSaves) {
  testsupport::TempRoot root;
  Rulare r = Ruleaza(QStringLiteral(QUENDEL_RAVENEL), {}, root.Root());
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  // An empty document: the employer line alone.
  EXPECT_TRUE(root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")).startsWith("0,,##,##,"));

  // A file that stops the load: the message, the copy kept aside, and the
  // records read before still saved.
  const QByteArray stricat = taxtest::Fixture("fise.txt") + "1,#ABC#X\r\n";
  root.WriteFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt"), stricat);
  r = Ruleaza(QStringLiteral(QUENDEL_RAVENEL), {}, root.Root());
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  EXPECT_TRUE(r.erori.contains("MSG|Fise fiscale|Linia 4 a fisierului C:\\Quendel\\Ravenel\\date.txt nu poate fi "
                               "citita: Asteptam virgula"))
      << r.erori.toStdString();
  EXPECT_TRUE(r.erori.contains("date.txt.corupt")) << r.erori.toStdString();
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt.corupt")), stricat);
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")), taxtest::Fixture("fise.txt"));
}

// A second ravenel on the same document would save over the first one's
// work: it is refused with a message and exit status 2, and writes nothing.
TEST(Programe, ASecondRavenelIsRefused) {
  testsupport::TempRoot root;
  root.WriteFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt"), taxtest::Fixture("fise.txt") + "1,#ABC#X\r\n");
  {
    platform::NamedMutex primul(QStringLiteral("Ravenel_mutex"));
    ASSERT_EQ(primul.Wait(0), platform::NamedMutex::WaitResult::Acquired);
    const Rulare r = Ruleaza(QStringLiteral(QUENDEL_RAVENEL), {}, root.Root());
    EXPECT_EQ(r.cod, 2) << r.erori.toStdString();
    EXPECT_TRUE(r.erori.contains("MSG|Fise fiscale|Programul Fise fiscale (ravenel) este deja pornit."))
        << r.erori.toStdString();
    EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt.corupt")));
  }
  // Once the first one ends, the next start goes on.
  const Rulare r = Ruleaza(QStringLiteral(QUENDEL_RAVENEL), {}, root.Root());
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt.corupt")));
}

TEST(Programe, TheLoadersCommandLine) {
  testsupport::TempRoot root;
  EXPECT_EQ(Ruleaza(QStringLiteral(QUENDEL_CENTRALIZATOR), {}, root.Root()).cod, 2);
  root.WriteFile(QStringLiteral("C:\\Temp\\import_zev.txt"), "Scoala\r\nC:\\S\\\r\n");
  const Rulare r =
      Ruleaza(QStringLiteral(QUENDEL_CENTRALIZATOR),
              {QStringLiteral("C:\\Quendel\\Db\\C.FDB"), QStringLiteral("C:\\Temp\\import_zev.txt")}, root.Root());
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\Quendel\\Db\\C.FDB")));
  // The database exists already: the loader refuses to load over it.
  EXPECT_EQ(Ruleaza(QStringLiteral(QUENDEL_CENTRALIZATOR),
                    {QStringLiteral("C:\\Quendel\\Db\\C.FDB"), QStringLiteral("C:\\Temp\\import_zev.txt")}, root.Root())
                .cod,
            1);
}
