// The two programs run as the user runs them: ravenel headless, closing by
// itself and saving, and the consolidation loader on its command line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/NamedMutex.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Planted.h"
#include "tests/taxsheets/TaxTestSupport.h"

namespace {

struct Rulare {
  int cod;
  QByteArray erori;
};

Rulare Ruleaza(const QString& program, const QStringList& argumente, const QString& root,
               const QString& raspunsuri = QString()) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUENDEL_ROOT"), root);
  if (raspunsuri.isEmpty())
    env.remove(QStringLiteral("QUENDEL_ANSWERS"));
  else
    env.insert(QStringLiteral("QUENDEL_ANSWERS"), raspunsuri);
  env.insert(QStringLiteral("QUENDEL_HEADLESS"), QStringLiteral("1"));
  env.insert(QStringLiteral("QUENDEL_MENU_MS"), QStringLiteral("0"));
  env.remove(QStringLiteral("FIREBIRD_LOCK"));
  p.setProcessEnvironment(env);
  p.start(program, argumente);
  const bool ended = testsupport::WaitForEnd(p);
  return {ended && p.exitStatus() == QProcess::NormalExit ? testsupport::ExitCode(p) : -1, p.readAllStandardError()};
}

}  // namespace

TEST(Programe, RavenelHeadlessClosesAndSaves) {
  testsupport::TempRoot root;
  // What a save killed in the middle left beside the file goes at the start.
  root.WriteFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt.partial"), "0,123");
  Rulare r = Ruleaza(QString::fromUtf8(QUENDEL_RAVENEL), {}, root.Root());
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt.partial")));
  // An empty document: the employer line alone.
  EXPECT_TRUE(root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")).startsWith("0,,##,##,"));

  // A file with a damaged line: the message, the copy kept aside, and the
  // file left whole by the end's save, whose question's default keeps it.
  const QByteArray stricat = taxtest::Fixture("fise.txt") + "1,#ABC#X\r\n";
  root.WriteFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt"), stricat);
  r = Ruleaza(QString::fromUtf8(QUENDEL_RAVENEL), {}, root.Root());
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  EXPECT_TRUE(
      r.erori.contains("MSG|Fise fiscale|Linia 4 a fisierului C:\\Quendel\\Ravenel\\date.txt nu poate fi "
                       "citita (angajat necunoscut): Asteptam virgula"))
      << r.erori.toStdString();
  EXPECT_TRUE(r.erori.contains("date.txt.corupt")) << r.erori.toStdString();
  EXPECT_TRUE(r.erori.contains("Salvati documentul fara ce nu a putut fi citit?")) << r.erori.toStdString();
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt.corupt")), stricat);
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")), stricat);
  // Told to, it saves the records it read.
  r = Ruleaza(QString::fromUtf8(QUENDEL_RAVENEL), {}, root.Root(), QStringLiteral("2"));
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")), taxtest::Fixture("fise.txt"));
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt.corupt")), stricat);
}

// The seven sheets with a typed letter on the third line, as the program
// meets them: every other sheet is read, the line is named with its
// employee, and at the end neither "date.txt" nor the tax-office file
// loses a sheet.
TEST(Programe, RavenelNeverSavesFewerSheetsUnasked) {
  testsupport::TempRoot root;
  const QString date = QStringLiteral("C:\\Quendel\\Ravenel\\date.txt");
  const QString finante = QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_4318720.txt");
  const QByteArray stricat = taxtest::Fixture("fise_sapte_nenumar.txt");
  root.WriteFile(date, stricat);
  root.WriteFile(finante, taxtest::Fixture("fise_sapte.txt"));
  const Rulare r = Ruleaza(QString::fromUtf8(QUENDEL_RAVENEL), {}, root.Root());
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  EXPECT_TRUE(r.erori.contains(
      "MSG|Fise fiscale|Linia 3 a fisierului C:\\Quendel\\Ravenel\\date.txt nu poate fi citita (angajatul IONESCU "
      "ANDREI, CNP 1680521224419): Textul \"12X\" nu reprezinta un numar valid in formatul NUMERIC 15 0 (DEDU_1)"))
      << r.erori.toStdString();
  EXPECT_TRUE(r.erori.contains("Celelalte linii au fost citite (6 fise).")) << r.erori.toStdString();
  EXPECT_FALSE(r.erori.contains("is not a valid")) << r.erori.toStdString();
  EXPECT_EQ(root.ReadFile(date), stricat);
  EXPECT_EQ(root.ReadFile(finante), taxtest::Fixture("fise_sapte.txt"));
  EXPECT_EQ(root.ReadFile(date + QStringLiteral(".corupt")), stricat);
}

// A second ravenel on the same document would save over the first one's
// work: it is refused with a message and exit status 2, and writes nothing.
TEST(Programe, ASecondRavenelIsRefused) {
  testsupport::TempRoot root;
  root.WriteFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt"), taxtest::Fixture("fise.txt") + "1,#ABC#X\r\n");
  {
    platform::NamedMutex primul(QStringLiteral("Ravenel_mutex"));
    ASSERT_EQ(primul.Wait(0), platform::NamedMutex::WaitResult::Acquired);
    const Rulare r = Ruleaza(QString::fromUtf8(QUENDEL_RAVENEL), {}, root.Root());
    EXPECT_EQ(r.cod, 2) << r.erori.toStdString();
    EXPECT_TRUE(r.erori.contains("MSG|Fise fiscale|Programul Fise fiscale (ravenel) este deja pornit."))
        << r.erori.toStdString();
    EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt.corupt")));
  }
  // Once the first one ends, the next start goes on.
  const Rulare r = Ruleaza(QString::fromUtf8(QUENDEL_RAVENEL), {}, root.Root());
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt.corupt")));
}

// A link (to a file outside, or dangling) or a FIFO in the document's place
// is named once at the start, as what it is, and never read, written
// through nor replaced. The end asks nothing about a save that cannot be
// made: it says the document was not saved, whatever the answers given.
TEST(Programe, ALinkOrAFifoAsTheDocumentIsNamedOnceAndLeftAlone) {
  for (testsupport::Plant p : testsupport::AllPlants()) {
    if (p == testsupport::Plant::LinkToFolder) continue;
    // No answer (the defaults), and the answers that would save over it.
    for (const QString& raspunsuri : {QString(), QStringLiteral("2,2")}) {
      SCOPED_TRACE(std::string(testsupport::PlantName(p)) + " answers " + raspunsuri.toStdString());
      testsupport::TempRoot root;
      testsupport::Outside afara;
      const QByteArray inainte = afara.Hash();
      const QString date = root.Native(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt"));
      ASSERT_TRUE(QDir().mkpath(QFileInfo(date).absolutePath()));
      ASSERT_TRUE(testsupport::PlantAt(date, p, afara));
      const Rulare r = Ruleaza(QString::fromUtf8(QUENDEL_RAVENEL), {}, root.Root(), raspunsuri);
      EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
      int numit = 0;
      for (const QByteArray& linie : r.erori.split('\n'))
        if (linie.contains("C:\\Quendel\\Ravenel\\date.txt") &&
            (linie.contains("fişier special") || linie.contains("legătură")))
          ++numit;
      EXPECT_EQ(numit, 1) << r.erori.toStdString();
      EXPECT_FALSE(r.erori.contains("Salvati documentul")) << r.erori.toStdString();
      EXPECT_FALSE(r.erori.contains("scrierea pe disc a esuat")) << r.erori.toStdString();
      EXPECT_TRUE(r.erori.contains("Documentul nu a putut fi salvat")) << r.erori.toStdString();
      EXPECT_EQ(testsupport::KindAt(date), testsupport::PlantedKind(p));
      EXPECT_EQ(afara.Hash(), inainte);
    }
  }
}

TEST(Programe, TheLoadersCommandLine) {
  testsupport::TempRoot root;
  EXPECT_EQ(Ruleaza(QString::fromUtf8(QUENDEL_CENTRALIZATOR), {}, root.Root()).cod, 2);
  root.WriteFile(QStringLiteral("C:\\Temp\\import_zev.txt"), "Scoala\r\nC:\\S\\\r\n");
  const Rulare r =
      Ruleaza(QString::fromUtf8(QUENDEL_CENTRALIZATOR),
              {QStringLiteral("C:\\Quendel\\Db\\C.FDB"), QStringLiteral("C:\\Temp\\import_zev.txt")}, root.Root());
  EXPECT_EQ(r.cod, 0) << r.erori.toStdString();
  EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\Quendel\\Db\\C.FDB")));
  // The database exists already: the loader refuses to load over it.
  EXPECT_EQ(Ruleaza(QString::fromUtf8(QUENDEL_CENTRALIZATOR),
                    {QStringLiteral("C:\\Quendel\\Db\\C.FDB"), QStringLiteral("C:\\Temp\\import_zev.txt")}, root.Root())
                .cod,
            1);
}
