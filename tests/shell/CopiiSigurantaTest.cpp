// The safety copies: the backup rotation, the daily marker, the snapshot's
// file list and archive, the framed copies and the emergency copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "data/StatementServices.h"
#include "data/ValueStream.h"
#include "foundation/UVistaKey.h"
#include "platform/Exceptions.h"
#include "platform/Gzip.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SafeFs.h"
#include "shell/CopiiSiguranta.h"
#include "shell/Form1_1.h"
#include "shell/Form43.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/ZipCitire.h"
#include "tests/support/Planted.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

QStringList Continut(const testsupport::TempRoot& root, const QString& folder) {
  QDir d(root.Native(folder));
  return d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

class Copii : public ::testing::Test {
 protected:
  void SetUp() override {
    data::CaleDate = "C:\\Quendel\\Scoala\\";
    root.WriteFile("C:\\Quendel\\Scoala\\salar.bin", "salar");
    root.WriteFile("C:\\Quendel\\Scoala\\lista angajati.bin", "angajati");
    root.WriteFile("C:\\Quendel\\Scoala\\luna curenta.bin", "luna");
  }
  void TearDown() override { data::CaleDate.clear(); }
  testsupport::TempRoot root;
  testsupport::ScopedEnv putin{"QUENDEL_FREE_DISK", "1000"};
  testsupport::ScopedEnv acum{"QUENDEL_NOW", "2010-03-05 14:07:09"};
};

TEST_F(Copii, AFreshFolderGetsOneGeneration) {
  RotesteBackup();
  EXPECT_EQ(Continut(root, "C:\\Quendel\\Scoala\\backup"), QStringList{"b1"});
  EXPECT_EQ(Continut(root, "C:\\Quendel\\Scoala\\backup\\b1"),
            (QStringList{"lista angajati.Z", "luna curenta.Z", "salar.Z", "sign.txt"}));
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\Scoala\\backup\\b1\\salar.Z"), QByteArray("salar"));
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\Scoala\\backup\\b1\\sign.txt"), QByteArray("05.03.2010 14:07:09\r\n"));
}

TEST_F(Copii, ElevenRotationsKeepTenGenerations) {
  for (int i = 1; i <= 11; ++i) {
    RotesteBackup();
    root.WriteFile("C:\\Quendel\\Scoala\\backup\\b1\\generatia", QByteArray::number(i));
  }
  QStringList asteptat;
  for (int k = 1; k <= 10; ++k) asteptat << QStringLiteral("b%1").arg(k);
  asteptat.sort();
  EXPECT_EQ(Continut(root, "C:\\Quendel\\Scoala\\backup"), asteptat);
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\Scoala\\backup\\b1\\generatia"), "11");
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\Scoala\\backup\\b10\\generatia"), "2");
}

TEST_F(Copii, InstallTablesSafeCopiesAndJmpdbWithRoomOnDriveC) {
  testsupport::ScopedEnv mult("QUENDEL_FREE_DISK", "300000000");
  root.WriteFile("C:\\Quendel\\arhiva.db", "arhiva de instalare");
  root.WriteFile("C:\\Quendel\\Scoala\\arhiva.db", "arhiva scolii");
  root.WriteFile("C:\\Quendel\\safecopy.safe", "s");
  root.WriteFile("C:\\Quendel\\safe_3.safe", "3");
  int pasi = 0;
  SetPasProgresBackup([&pasi] { ++pasi; });
  RotesteBackup();
  SetPasProgresBackup({});
  EXPECT_EQ(pasi, 13);
  const QString b1 = "C:\\Quendel\\Scoala\\backup\\b1\\";
  EXPECT_EQ(root.ReadFile(b1 + "arhiva.Z"), QByteArray("arhiva de instalare"));
  EXPECT_EQ(root.ReadFile(b1 + "safecopy.Y"), QByteArray("s"));
  EXPECT_EQ(root.ReadFile(b1 + "safe_3.Y"), QByteArray("3"));
  EXPECT_FALSE(platform::FileExists(b1 + "safe_1.Y"));
  EXPECT_TRUE(platform::DirectoryExists(b1 + "jmpdb"));
}

TEST_F(Copii, TheSkipMarkerStopsTheRotation) {
  root.WriteFile("C:\\skip.zev.bk", "");
  RotesteBackup();
  EXPECT_FALSE(platform::DirectoryExists("C:\\Quendel\\Scoala\\backup"));
}

TEST_F(Copii, StergeDirectorEmptiesButKeepsTheFolder) {
  root.WriteFile("C:\\x\\a.txt", "a");
  root.WriteFile("C:\\x\\y\\z\\b.txt", "b");
  QFile::setPermissions(root.Native("C:\\x\\a.txt"), QFile::ReadOwner);
  StergeDirector("C:\\x");
  EXPECT_TRUE(platform::DirectoryExists("C:\\x"));
  EXPECT_TRUE(Continut(root, "C:\\x").isEmpty());
  // An empty name is not the current folder.
  root.WriteFile("C:\\x\\pastrat.txt", "p");
  const QString cwd = QDir::currentPath();
  QDir::setCurrent(root.Native("C:\\x"));
  StergeDirector("");
  data::CaleDate.clear();
  RotesteBackup();
  QDir::setCurrent(cwd);
  EXPECT_EQ(Continut(root, "C:\\x"), QStringList{"pastrat.txt"});
}

TEST_F(Copii, DailyMarker) {
  root.WriteFile("C:\\Quendel\\bkazi.txt", "04.03.2010\r\n");
  EXPECT_FALSE(BackupFacutAzi());
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\bkazi.txt"), QByteArray("05.03.2010\r\n"));
  EXPECT_TRUE(BackupFacutAzi());
  QFile::remove(root.Native("C:\\Quendel\\bkazi.txt"));
  EXPECT_FALSE(BackupFacutAzi());
  EXPECT_TRUE(BackupFacutAzi());
}

TEST_F(Copii, FileListOfTheSnapshot) {
  for (const char* f : {"a.db", "ab", "X.DB", "lung.Bin", "c.ini", "d.in", "note.doc", "e.cfg", "f.dbf", "g.out",
                        "h.key", ".txt", "Sub\\i.txt"})
    root.WriteFile(QStringLiteral("C:\\Lista\\") + f, "x");
  std::vector<AnsiString> lista;
  ListeazaFisiereDate("C:\\Lista", lista);
  const std::vector<AnsiString> asteptat = {
      "F:C:\\Lista\\a.db",       "F:C:\\Lista\\d.in",  "F:C:\\Lista\\e.cfg",    "F:C:\\Lista\\f.dbf",
      "F:C:\\Lista\\g.out",      "F:C:\\Lista\\h.key", "F:C:\\Lista\\lung.Bin", "D:C:\\Lista\\Sub",
      "F:C:\\Lista\\Sub\\i.txt", "F:C:\\Lista\\X.DB",
  };
  EXPECT_EQ(lista, asteptat);
}

TEST_F(Copii, SnapshotWindowSavesTheKeyAndArchivesTheList) {
  platform::TRegistry reg(foundation::CheiaRadacina());
  ASSERT_TRUE(reg.OpenKey("Software\\Morvane\\Quendel", true));
  reg.WriteString("CODE", "ABCD1234");
  root.WriteFile("C:\\Quendel\\Scoala\\a.db", "tabela");
  root.WriteFile("C:\\Quendel\\nu.doc", "nu");
  TForm1_1 f;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Copiaza informatiile necesare"));
  EXPECT_EQ(f.Button1()->text(), QStringLiteral("GENEREAZA  FISIER"));
  EXPECT_TRUE(f.NumeFisier.isEmpty());
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\regs.key"), QByteArray("ABCD1234\r\n"));
  f.NumeFisier = QString::fromLatin1(kCopieZilnica);
  f.Button1()->click();
  EXPECT_FALSE(platform::FileExists(kArhivaTemporara));
  std::string eroare;
  const auto intrari = test::CitesteZip(root.ReadFile(kCopieZilnica), &eroare);
  std::vector<std::string> nume;
  for (const auto& e : intrari) nume.push_back(e.Nume);
  EXPECT_EQ(nume, (std::vector<std::string>{"C:/Quendel/regs.key", "C:/Quendel/Scoala/a.db",
                                            "C:/Quendel/Scoala/lista angajati.bin",
                                            "C:/Quendel/Scoala/luna curenta.bin", "C:/Quendel/Scoala/salar.bin"}))
      << eroare;
  EXPECT_EQ(intrari[1].Continut, QByteArray("tabela"));
  const int unzip = test::UnzipTest(root.Native(kCopieZilnica));
  EXPECT_TRUE(unzip == 0 || unzip == -1) << unzip;
}

QByteArray Cadre(const QByteArray& sursa) {
  QBuffer in;
  in.setData(sursa);
  in.open(QIODevice::ReadOnly);
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  ScrieCopieSigura(in, out);
  return out.data();
}

TEST(ScrieCopieSigura, FramesOfTheSource) {
  QByteArray s;
  for (int i = 0; i < 201; ++i) s += char('A' + i % 26);
  const struct {
    int marime;
    int cadre;
  } cazuri[] = {{0, 0}, {1, 1}, {100, 1}, {200, 2}, {201, 3}};
  for (const auto& c : cazuri) {
    const QByteArray f = Cadre(s.left(c.marime));
    ASSERT_EQ(f.size(), 128 * c.cadre) << c.marime;
    for (int i = 0; i < c.cadre; ++i) {
      const QByteArray cadru = f.mid(128 * i, 128);
      EXPECT_EQ(cadru.left(12), QByteArray("ZEVKSAFESAVE"));
      EXPECT_EQ(cadru.mid(12, 6), f.mid(12, 6));  // one mark per file
      EXPECT_EQ(cadru.mid(18, 4), QByteArray::number(i, 16).toUpper().rightJustified(4, '0'));
      EXPECT_EQ(cadru.mid(22, 4), QByteArray::number(c.cadre, 16).toUpper().rightJustified(4, '0'));
      EXPECT_EQ(cadru[26], '[');
      EXPECT_EQ(cadru[127], ']');
      const QByteArray date = s.left(c.marime).mid(100 * i, 100);
      EXPECT_EQ(cadru.mid(27, date.size()), date);
    }
    if (c.cadre) {
      bool ok = false;
      const int marca = f.mid(12, 6).toInt(&ok, 16);
      EXPECT_TRUE(ok);
      EXPECT_EQ(marca % 2773, 0);
      EXPECT_LE(marca, 99 * 2773);
    }
  }
}

TEST_F(Copii, SafeCopiesRotate) {
  root.WriteFile("C:\\Quendel\\safecopy.safe", QByteArray(250, 'z'));
  for (int i = 1; i <= 5; ++i)
    root.WriteFile(QStringLiteral("C:\\Quendel\\safe_%1.safe").arg(i), QByteArray::number(i));
  RotesteCopiiSigure();
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\safe_%1.safe").arg(i)), QByteArray::number(i + 1));
  const QByteArray nou = root.ReadFile("C:\\Quendel\\safe_5.safe");
  EXPECT_EQ(nou.size(), 3 * 128);
  EXPECT_EQ(nou.mid(22, 4), QByteArray("0003"));
  // Without a snapshot nothing moves.
  QFile::remove(root.Native("C:\\Quendel\\safecopy.safe"));
  RotesteCopiiSigure();
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\safe_1.safe"), QByteArray("2"));
}

// A snapshot too large for the frames leaves the five copies untouched.
TEST_F(Copii, AnOversizedSnapshotMovesNoCopy) {
  {
    QFile f(root.Native("C:\\Quendel\\safecopy.safe"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxCopieSigura + 1));
  }
  for (int i = 1; i <= 5; ++i)
    root.WriteFile(QStringLiteral("C:\\Quendel\\safe_%1.safe").arg(i), QByteArray::number(i));
  try {
    RotesteCopiiSigure();
    FAIL() << "accepted";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nu pot safe-sav'a chestii mai lungi de FFFF * 100 bytes"));
  }
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\safe_%1.safe").arg(i)), QByteArray::number(i));
}

TEST_F(Copii, EmergencyCopyTakesTheFirstFreeNumber) {
  root.WriteFile("C:\\Quendel\\Scoala\\SAFE0.gz", "vechi");
  root.WriteFile("C:\\Quendel\\Scoala\\SAFE1.bin", "ramas");
  const QString gz = CopieDeUrgenta(platform::EAccessViolation("Access violation at address 0"));
  EXPECT_EQ(gz, QStringLiteral("C:\\Quendel\\Scoala\\SAFE2.gz"));
  EXPECT_FALSE(platform::FileExists("C:\\Quendel\\Scoala\\SAFE2.bin"));
  platform::DecompressFileGzip(gz, "C:\\Temp\\urgenta.bin");
  const QByteArray b = root.ReadFile("C:\\Temp\\urgenta.bin");
  QBuffer buf;
  buf.setData(b);
  buf.open(QIODevice::ReadOnly);
  data::TReader r(buf, 128);
  EXPECT_EQ(r.ReadString(), "FISIER BACKUP PENTRU SITUATII DE EXCEPTIE");
  EXPECT_EQ(r.ReadString(), "EXCEPTIE DE TIPUL:\"EAccessViolation\"");
  EXPECT_EQ(r.ReadString(), "EXCEPTIE CU MESAJUL:\"Access violation at address 0\"");
  for (const char* continut : {"salar", "angajati", "luna"}) {
    const int64_t n = r.ReadInt64();
    ASSERT_EQ(n, int64_t(strlen(continut)));
    QByteArray bytes(int(n), '\0');
    r.Read(bytes.data(), n);
    EXPECT_EQ(bytes, QByteArray(continut));
  }
  EXPECT_TRUE(r.EndOfStream());
}

TEST_F(Copii, EmergencyCopyFailsWithoutADataFile) {
  QFile::remove(root.Native("C:\\Quendel\\Scoala\\luna curenta.bin"));
  EXPECT_THROW(CopieDeUrgenta("Exception", "x"), platform::Exception);
  EXPECT_FALSE(platform::FileExists("C:\\Quendel\\Scoala\\SAFE0.gz"));
  EXPECT_FALSE(platform::FileExists("C:\\Quendel\\Scoala\\SAFE0.bin"));
}

TEST_F(Copii, ProgressWindowCountsItsSteps) {
  for (const auto& c : {std::pair<const char*, int>{"1000", 48}, {"209715201", 54}}) {
    testsupport::ScopedEnv liber("QUENDEL_FREE_DISK", c.first);
    TForm43 f;
    EXPECT_EQ(f.Gauge()->maximum(), c.second);
    EXPECT_EQ(f.Gauge()->value(), 0);
    RotesteBackup();
    EXPECT_EQ(f.Gauge()->value(), c.second == 54 ? 13 : 7);
    for (int i = 0; i < 60; ++i) f.Pas();
    EXPECT_EQ(f.Gauge()->value(), c.second);
  }
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

// The rotation never deletes or writes through a link: one planted as the
// oldest copy (deleted at once), as the ninth (deleted after two starts) or
// as the newest beside a plain file named as the second (its folder would
// have been emptied and the new copies written into it) takes nothing
// outside the data folder with it; it is not the program's, so it is named
// and left where it stands, and no copy moves or is made until it is gone.
TEST_F(Copii, ARotationNeverFollowsALinkAmongTheCopies) {
  struct Caz {
    const char* nume;
    int rotatii;
    bool b2Fisier;
  };
  const Caz cazuri[] = {{"b10", 1, false}, {"b9", 2, false}, {"b1", 1, true}};
  const QString backup = "C:\\Quendel\\Scoala\\backup\\";
  for (const Caz& c : cazuri)
    for (testsupport::Plant p : testsupport::AllPlants()) {
      const std::string caz = std::string(c.nume) + ", " + testsupport::PlantName(p);
      testsupport::Outside afara;
      QDir(root.Native(backup)).removeRecursively();
      ASSERT_TRUE(QDir().mkpath(root.Native(backup)));
      if (c.b2Fisier) root.WriteFile(backup + "b2", "un fisier");
      ASSERT_TRUE(testsupport::PlantAt(root.Native(backup + c.nume), p, afara)) << caz;
      const QByteArray inainte = afara.Hash();
      test::Mesaje m;
      for (int i = 0; i < c.rotatii; ++i) RotesteBackup();
      QCoreApplication::processEvents();
      EXPECT_EQ(afara.Hash(), inainte) << caz;
      // Not the program's: left where it stood and named; no copy moves or
      // is made beside it.
      EXPECT_EQ(testsupport::KindAt(root.Native(backup + c.nume)), testsupport::PlantedKind(p)) << caz;
      EXPECT_EQ(testsupport::KindAt(root.Native(backup + "b1") + "/salar.Z"), '-') << caz;
      EXPECT_EQ(m.lista.filter(QString::fromLatin1(c.nume)).size(), 1) << caz << m.lista.join('|').toStdString();
    }
}

// The snapshot's list walks below its folder without following a link: a
// loop of links ends, and nothing outside is listed.
TEST_F(Copii, TheSnapshotsListFollowsNoLink) {
  testsupport::Outside afara;
  root.WriteFile("C:\\Lista\\a.db", "x");
  root.WriteFile("C:\\Lista\\Sub\\b.txt", "x");
  ASSERT_EQ(::symlink(QFile::encodeName(root.Native("C:\\Lista")).constData(),
                      QFile::encodeName(root.Native("C:\\Lista\\Sub") + "/bucla").constData()),
            0);
  for (testsupport::Plant p : testsupport::AllPlants())
    ASSERT_TRUE(testsupport::PlantAt(root.Native("C:\\Lista") + "/" + testsupport::PlantName(p) + ".db", p, afara));
  std::vector<AnsiString> lista;
  ListeazaFisiereDate("C:\\Lista", lista);
  const std::vector<AnsiString> asteptat = {"F:C:\\Lista\\a.db", "D:C:\\Lista\\Sub", "F:C:\\Lista\\Sub\\b.txt"};
  EXPECT_EQ(lista, asteptat);
}

// The snapshot's list of a tree thousands of levels deep neither overflows
// the stack nor walks it all: it stops at the depth a walk goes.
TEST_F(Copii, TheSnapshotsListOfADeepTreeStopsAtItsDepth) {
  constexpr int kNivele = 20000;
  const QString sus = root.Native("C:\\Adanc");
  ASSERT_TRUE(QDir().mkpath(sus));
  int fd = ::open(QFile::encodeName(sus).constData(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < kNivele && fd >= 0; ++i) {
    ASSERT_EQ(::mkdirat(fd, "d", 0777), 0);
    const int jos = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = jos;
  }
  std::vector<AnsiString> lista;
  ListeazaFisiereDate("C:\\Adanc", lista);
  // Removed bottom up through "..": its paths are longer than a path may be.
  for (int i = 0; i < kNivele && fd >= 0; ++i) {
    const int parinte = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = parinte;
    ::unlinkat(fd, "d", AT_REMOVEDIR);
  }
  if (fd >= 0) ::close(fd);
  EXPECT_EQ(lista.size(), platform::kDeepestTree);
  EXPECT_EQ(lista.front(), "D:C:\\Adanc\\d");
}

// A file in the oldest copy that cannot be removed never freezes the
// rotation nor costs the newest copy: a name that is not valid UTF-8 goes
// with its copy; an immutable one (root only) keeps its slot, which is
// named, and the next older copy goes in its stead. Either way the copy of
// the start before moves to b2 and a new b1 is made.
TEST_F(Copii, AStuckFileInTheOldestCopyNeverCostsTheNewestOne) {
  const QString backup = "C:\\Quendel\\Scoala\\backup\\";
  struct Caz {
    const char* caz;
    QByteArray nume;  // the stuck file's name in b10
    bool imuabil;
  } cazuri[] = {{"a name that is not UTF-8", QByteArray("copie\xff\xfe.bin"), false},
                {"an immutable file", QByteArray("blocat.bin"), true}};
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.caz);
    QDir(root.Native(backup)).removeRecursively();
    for (int i = 1; i <= 10; ++i) {
      RotesteBackup();
      root.WriteFile(backup + "b1\\generatia", QByteArray::number(i));
    }
    const QByteArray blocat = QFile::encodeName(root.Native(backup + "b10")) + "/" + c.nume;
    {
      QFile f(QFile::decodeName(blocat));
      const int fd = ::open(blocat.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      ASSERT_GE(fd, 0);
      ::close(fd);
    }
    if (c.imuabil && QProcess::execute("chattr", {"+i", QFile::decodeName(blocat)}) != 0) {
      ::unlink(blocat.constData());
      GTEST_LOG_(INFO) << "chattr +i is not available here: the immutable case is skipped";
      continue;
    }
    test::Mesaje m;
    RotesteBackup();
    QCoreApplication::processEvents();
    EXPECT_EQ(root.ReadFile(backup + "b2\\generatia"), "10");
    EXPECT_EQ(root.ReadFile(backup + "b1\\salar.Z"), "salar");
    EXPECT_FALSE(platform::FileExists(backup + "b1\\generatia"));
    if (c.imuabil) {
      // The stuck copy stays where it was (what could go of it went), named
      // with its file; the rest moved on (the ninth, the oldest that could
      // go, went).
      EXPECT_EQ(Continut(root, backup + "b10"), QStringList{"blocat.bin"});
      EXPECT_EQ(root.ReadFile(backup + "b9\\generatia"), "3");
      ASSERT_EQ(m.lista.size(), 1) << m.lista.join('|').toStdString();
      EXPECT_TRUE(m.lista[0].contains("\"C:\\Quendel\\Scoala\\backup\\b10\\\"")) << m.lista[0].toStdString();
      EXPECT_TRUE(m.lista[0].contains("blocat.bin")) << m.lista[0].toStdString();
      QProcess::execute("chattr", {"-i", QFile::decodeName(blocat)});
    } else {
      EXPECT_EQ(root.ReadFile(backup + "b10\\generatia"), "2");
      EXPECT_TRUE(m.lista.isEmpty()) << m.lista.join('|').toStdString();
    }
  }
}

// A data folder whose "backup" is a link makes no copy through it, and the
// link is named.
TEST_F(Copii, ABackupFolderThatIsALinkIsNamedAndNothingIsCopiedThrough) {
  for (testsupport::Plant p : testsupport::AllPlants()) {
    const std::string caz = testsupport::PlantName(p);
    testsupport::Outside afara;
    const QString backup = root.Native("C:\\Quendel\\Scoala\\backup");
    QDir(backup).removeRecursively();
    QFile::remove(backup);
    ASSERT_TRUE(testsupport::PlantAt(backup, p, afara)) << caz;
    const QByteArray inainte = afara.Hash();
    test::Mesaje m;
    RotesteBackup();
    QCoreApplication::processEvents();
    EXPECT_EQ(afara.Hash(), inainte) << caz;
    EXPECT_EQ(testsupport::KindAt(backup), testsupport::PlantedKind(p)) << caz;
    EXPECT_EQ(m.lista.filter("C:\\Quendel\\Scoala\\backup\"").size(), 1) << caz << m.lista.join('|').toStdString();
    ::unlink(QFile::encodeName(backup).constData());
  }
}

}  // namespace
}  // namespace shell
