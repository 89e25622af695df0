// Which database the import opens: "dbname.txt", "dbparams.txt" and the local copy.
#include <gtest/gtest.h>

#include "taxsheets/BazaCentralizator.h"
#include "tests/taxsheets/TaxTestSupport.h"

using namespace taxsheets;

namespace {
// Ends with a backslash because file and folder names are appended to it directly, as in kDir +
// "dbname.txt".
const QString kDir = QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\");
const QString kOriginal = QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\Db\\CENTRALIZATOR.FDB");
}  // namespace

// Each row is one content of "dbname.txt". Blank lines are not counted and the spaces around the
// name are cut, so the server row gives one line and "  \r\n" gives 0. Only the lower-case
// "default" selects the standard database; "Default" is taken as a database name.
TEST(PregatesteBazaDeDate, DatabaseNameFromItsFile) {
  struct Caz {
    const char* nume;
    const char* dbname;  // nullptr: no file
    bool copieLocala;
    QString baza;
    // An empty string means that no exception is expected; otherwise the message has to match
    // exactly.
    const char* eroare;
  } cazuri[] = {
      {"no file, XP", nullptr, false, kOriginal, ""},
      {"no file, newer", nullptr, true, QStringLiteral("C:\\Quendel\\DbCentralizator\\CENTRALIZATOR.FDB"), ""},
      {"default, newer", "default\r\n", true, QStringLiteral("C:\\Quendel\\DbCentralizator\\CENTRALIZATOR.FDB"), ""},
      {"Default is a name", "Default", false, QStringLiteral("Default"), ""},
      {"server and path, then an empty line", " server:C:\\db\\C.FDB\r\n\r\n", true,
       QStringLiteral("server:C:\\db\\C.FDB"), ""},
      {"two lines", "a\r\nb\r\n", false, kOriginal,
       "Fisierul C:\\Program Files\\Morvane SOFT\\Orbanel\\dbname.txt trebuie sa contina exact o singura linie. Acum "
       "contine 2"},
      {"empty", "  \r\n", false, kOriginal,
       "Fisierul C:\\Program Files\\Morvane SOFT\\Orbanel\\dbname.txt trebuie sa contina exact o singura linie. Acum "
       "contine 0"},
  };
  for (const Caz& c : cazuri) {
    testsupport::TempRoot root;
    platform::ForceDirectories(kDir + QStringLiteral("Db"));
    // The text is a marker, by which the local copy is recognised further down.
    root.WriteFile(kOriginal, "baza originala");
    if (c.dbname) root.WriteFile(kDir + QStringLiteral("dbname.txt"), c.dbname);
    TConexiuneBD con;
    try {
      PregatesteBazaDeDate(con, kDir, c.copieLocala);
      // Reached only when nothing was thrown, so a row that expects an error fails here.
      EXPECT_STREQ(c.eroare, "") << c.nume;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message().toStdString(), c.eroare) << c.nume;
      continue;
    }
    EXPECT_EQ(con.DatabaseName, c.baza) << c.nume;
    // Without the file, the call writes one holding "default", so the next start finds the same
    // choice written down.
    if (!c.dbname) {
      EXPECT_EQ(root.ReadFile(kDir + QStringLiteral("dbname.txt")), QByteArray("default\r\n"));
    }
    // The name alone would not prove that a copy was made; the marker text shows that the
    // original's content reached the local path.
    if (con.DatabaseName == BazaLocala()) {
      EXPECT_EQ(root.ReadFile(BazaLocala()), QByteArray("baza originala")) << c.nume;
    }
  }
}

TEST(PregatesteBazaDeDate, AnExistingLocalCopyIsNotRefreshed) {
  testsupport::TempRoot root;
  platform::ForceDirectories(kDir);
  root.WriteFile(QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\db\\CENTRALIZATOR.FDB"), "noua");
  platform::ForceDirectories(QStringLiteral("C:\\Quendel\\DbCentralizator"));
  root.WriteFile(BazaLocala(), "veche");
  TConexiuneBD con;
  // With no "dbname.txt" and a local copy asked for, the local path is chosen. The two files
  // differ in content, so "veche" below shows that the existing copy was left as it was, while
  // "noua" would mean it was overwritten.
  PregatesteBazaDeDate(con, kDir, true);
  EXPECT_EQ(root.ReadFile(BazaLocala()), QByteArray("veche"));
}

TEST(PregatesteBazaDeDate, ConnectionParameters) {
  struct Caz {
    const char* dbparams;  // nullptr: no file
    QStringList params;
  } cazuri[] = {
      {nullptr, {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=quorbilex")}},
      {" default \r\n", {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=quorbilex")}},
      {"user_name=ANA\r\npassword=x\r\nsql_role_name=R",
       {QStringLiteral("user_name=ANA"), QStringLiteral("password=x"), QStringLiteral("sql_role_name=R")}},
  };
  // A missing file and the word "default" give the same standard pair, even with spaces around the
  // word. Any other content is taken line by line in the file's order, and the last line needs no
  // line end.
  for (const Caz& c : cazuri) {
    testsupport::TempRoot root;
    platform::ForceDirectories(kDir);
    if (c.dbparams) root.WriteFile(kDir + QStringLiteral("dbparams.txt"), c.dbparams);
    TConexiuneBD con;
    PregatesteBazaDeDate(con, kDir, false);
    EXPECT_EQ(con.Params, c.params);
    // Unlike "dbname.txt", the file made here spells the parameters out instead of holding the
    // word "default".
    if (!c.dbparams) {
      EXPECT_EQ(root.ReadFile(kDir + QStringLiteral("dbparams.txt")),
                QByteArray("user_name=SYSDBA\r\npassword=quorbilex\r\n"));
    }
  }
}

TEST(PregatesteBazaDeDate, AMissingFolderIsMadeOneThatCannotBeStopsIt) {
  {
    // The folder is not made beforehand, so reading "dbname.txt" back proves that the call created
    // it.
    testsupport::TempRoot root;
    TConexiuneBD con;
    PregatesteBazaDeDate(con, kDir, false);
    EXPECT_EQ(root.ReadFile(kDir + QStringLiteral("dbname.txt")), QByteArray("default\r\n"));
  }
  testsupport::TempRoot root;
  // A plain file stands where a parent folder of kDir should be, so the folder cannot be made and
  // the call has to throw.
  root.WriteFile(QStringLiteral("C:\\Program Files\\Morvane SOFT"), "un fisier in locul dosarului");
  TConexiuneBD con;
  EXPECT_THROW(PregatesteBazaDeDate(con, kDir, false), platform::Exception);
}
