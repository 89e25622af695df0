#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "data/ListeText.h"
#include "foundation/UVistaKey.h"
#include "foundation/WinUtil.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Registry.h"
#include "shell/InformatiiScoala.h"
#include "shell/Pornire.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

TEST(Pornire, AnExceptionReachingTheEventLoopIsShownWithItsClassAndTheProgramGoesOn) {
  QStringList mesaje;
  auto prev = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join("\n");
    return 1;
  });
  EXPECT_TRUE(TAplicatie::LivreazaSigur([] { return true; }));
  EXPECT_FALSE(
      TAplicatie::LivreazaSigur([]() -> bool { throw platform::EConvertError("'x' is not a valid integer value"); }));
  EXPECT_FALSE(TAplicatie::LivreazaSigur([]() -> bool { throw std::runtime_error("altceva"); }));
  EXPECT_FALSE(TAplicatie::LivreazaSigur([]() -> bool { throw 42; }));
  platform::SetQuestionHandler(prev);
  EXPECT_EQ(mesaje, (QStringList{"EConvertError\n\r'x' is not a valid integer value", "Exception\n\raltceva",
                                 "Exception\n\r"}));
}

// A data folder is a folder with or without its final separator; an empty
// one is said to be empty, one that climbs out of the drives is refused.
TEST(Pornire, TheDataFolderEndsInItsSeparatorAndAnEmptyOneIsNamed) {
  const QString sursa = QStringLiteral("fişierul de descriere C:\\Quendel\\d.txt");
  struct Caz {
    const char* cale;
    const char* rezultat;  // empty: refused
    const char* motiv;
  } cazuri[] = {
      {"C:\\Quendel\\K", "C:\\Quendel\\K\\", ""},
      {"C:\\Quendel\\K\\", "C:\\Quendel\\K\\", ""},
      {"C:/Quendel/K/", "C:/Quendel/K/", ""},
      {"C:\\Quendel\\.\\K", "C:\\Quendel\\K\\", ""},
      {"C:\\Quendel\\A\\..\\K\\", "C:\\Quendel\\K\\", ""},
      {"", "", "Folderul de date din fişierul de descriere C:\\Quendel\\d.txt este gol"},
      {"   ", "", "Folderul de date din fişierul de descriere C:\\Quendel\\d.txt este gol"},
      {"C:\\..\\..\\etc", "", "urcă (prin \"..\") deasupra rădăcinii discului său"},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.cale);
    if (*c.rezultat) {
      EXPECT_EQ(CaleInDiscuri(c.cale, sursa), c.rezultat);
      continue;
    }
    try {
      CaleInDiscuri(c.cale, sursa);
      ADD_FAILURE() << "taken";
    } catch (const platform::EInOutError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.motiv))) << e.Message().toStdString();
      if (!QByteArray(c.cale).trimmed().isEmpty())
        EXPECT_FALSE(e.Message().contains(QStringLiteral("gol"))) << e.Message().toStdString();
      else
        EXPECT_FALSE(e.Message().contains(QStringLiteral(".."))) << e.Message().toStdString();
    }
  }
}

// A damaged stored list is named with what is wrong in Romanian; the inner
// reason (the lines the stored text lacks) only reaches the debug log.
TEST(Pornire, ADamagedStoredListIsNamedWithoutTheListsOwnWords) {
  testsupport::TempRoot root;
  const struct {
    const char* ce;
    data::TListaTexte itemi;
    const char* motiv;
  } cazuri[] = {
      {"an institution of two lines",
       {"", "", "", "", "", data::ScrieFormaCuVirgule({"a\r\nb\r\n"})},
       "o unitate are mai puţin de cele 11 rânduri ale ei."},
      {"a text in place of the list", {"xyz"}, "o unitate are mai puţin de cele 11 rânduri ale ei."},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.ce);
    {
      platform::TRegistry reg(foundation::CheiaRadacina());
      ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(kCheieQuendel), true));
      reg.WriteString(QStringLiteral("CODE"),
                      platform::FromAnsi(foundation::CodificaCifre(data::ScrieFormaCuVirgule(c.itemi))));
    }
    try {
      PasulUnitatii({});
      ADD_FAILURE() << "read";
    } catch (const platform::EListError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.motiv))) << e.Message().toStdString();
      EXPECT_FALSE(e.Message().contains(QStringLiteral("List index"))) << e.Message().toStdString();
    }
    // The debug log keeps the inner reason: how many lines the stored text has.
    EXPECT_TRUE(QString::fromLatin1(root.ReadFile("C:\\Quendel\\debug.txt")).contains(QStringLiteral("11: completa")));
  }
}

TEST(Pornire, ParametersChooseTheMode) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\Quendel\\mic.txt", QByteArray(4095, ' '));
  root.WriteFile("C:\\Quendel\\mare.txt", QByteArray(4096, ' '));
  struct Caz {
    QStringList P;
    TModPornire Mod;
  };
  const std::vector<Caz> cazuri = {
      {{}, TModPornire::MeniuPrincipal},
      {{"pregateste_centralizator"}, TModPornire::Export},
      {{"pregateste_ff"}, TModPornire::Export},
      {{"Pregateste_centralizator"}, TModPornire::UtilitarLipsa},
      {{"pregateste_ff", "x"}, TModPornire::UtilitarLipsa},
      {{"C:\\Quendel\\mic.txt"}, TModPornire::MeniuPrincipal},
      {{"C:\\Quendel\\mare.txt"}, TModPornire::Utilitar},
      {{"C:\\Quendel\\mic.txt", "x"}, TModPornire::Utilitar},
      {{"C:\\Quendel\\lipsa.dll"}, TModPornire::UtilitarLipsa},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(ModulDePornire(c.P), c.Mod) << c.P.join(' ').toStdString();
}

// The start's write test walks the drive folder without following links:
// two links to "." below it end neither in a hang nor in a test file in
// every path through them, a link leading outside the drive folders has
// nothing written behind it, and a "testfile.txt" that is a link is named,
// left as it is and not written through: its folder is tried with a test
// file of a new name, removed after. Every other real folder gets its
// "testfile.txt".
TEST(Pornire, TheWriteTestWalksTheFoldersWithoutFollowingLinks) {
  testsupport::TempRoot root;
  const QString date = root.Native("C:\\Quendel\\Date");
  QDir().mkpath(date + "/Sub");
  // Several folders beside it: the walk's list grows while its first folder
  // is still being walked.
  QStringList asteptate{"c/Quendel/Date/Sub/testfile.txt", "c/Quendel/Date/testfile.txt", "c/Quendel/testfile.txt"};
  for (int i = 0; i < 9; ++i) {
    QDir().mkpath(root.Native(QStringLiteral("C:\\Quendel\\Alta%1").arg(i)));
    asteptate << QStringLiteral("c/Quendel/Alta%1/testfile.txt").arg(i);
  }
  asteptate.sort();
  const QString afara = root.Root() + "/afara";
  QDir().mkpath(afara);
  const QByteArray tinta = "a file outside the drive folders";
  {
    QFile f(afara + "/tinta.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tinta);
  }
  ASSERT_EQ(::symlink(".", QFile::encodeName(date + "/bucla1").constData()), 0);
  ASSERT_EQ(::symlink(".", QFile::encodeName(date + "/Sub/bucla2").constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(afara).constData(), QFile::encodeName(date + "/afara").constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(afara + "/tinta.txt").constData(),
                      QFile::encodeName(date + "/Sub/testfile.txt").constData()),
            0);

  test::Mesaje m;
  ASSERT_NO_THROW(ValideazaDreptDeScriere("C:\\Quendel\\"));
  QCoreApplication::processEvents();
  EXPECT_EQ(m.lista.filter("Sub\\testfile.txt").size(), 1) << m.lista.join('|').toStdString();

  QStringList scrise;
  QDirIterator it(root.Root(), {"testfile.txt"}, QDir::Files | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);  // links to folders are not followed
  while (it.hasNext()) scrise << QDir(root.Root()).relativeFilePath(it.next());
  scrise.sort();
  EXPECT_EQ(scrise, asteptate);
  EXPECT_TRUE(QFileInfo(date + "/Sub/testfile.txt").isSymLink());
  EXPECT_EQ(QDir(date + "/Sub").entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"bucla2", "testfile.txt"}));
  QFile f(afara + "/tinta.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), tinta);
  EXPECT_EQ(QDir(afara).entryList(QDir::Files | QDir::Hidden), QStringList{"tinta.txt"});
}

// A chain of folders "d" `levels` deep below a native folder, made and
// removed relative to open folders (its paths are far longer than a path
// may be).
class LantDeFoldere {
 public:
  LantDeFoldere(const QString& folder, int levels) : top_(folder) {
    int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < levels && fd >= 0; ++i) {
      if (::mkdirat(fd, "d", 0777) != 0) break;
      const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = next;
      ++made_;
    }
    if (fd >= 0) ::close(fd);
  }
  ~LantDeFoldere() {
    // Down to the bottom, then up through "..", removing each level.
    int fd = ::open(QFile::encodeName(top_).constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < made_ && fd >= 0; ++i) {
      const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = next;
    }
    for (int i = 0; i < made_ && fd >= 0; ++i) {
      const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
      ::unlinkat(fd, "testfile.txt", 0);
      ::close(fd);
      fd = parent;
      if (fd >= 0) ::unlinkat(fd, "d", AT_REMOVEDIR);
    }
    if (fd >= 0) ::close(fd);
  }
  int Made() const { return made_; }

 private:
  QString top_;
  int made_ = 0;
};

// A tree thousands of levels deep below the root neither overflows the
// stack nor holds up the start: the write test goes as deep as the
// program's folders go, and names the first folder it leaves out.
TEST(Pornire, TheWriteTestStopsAtItsDepthOnADeepTreeAndNamesWhatItLeftOut) {
  testsupport::TempRoot root;
  const QString adanc = root.Native("C:\\Quendel\\Adanc");
  QDir().mkpath(adanc);
  LantDeFoldere lant(adanc, 20000);
  ASSERT_EQ(lant.Made(), 20000);

  test::Mesaje m;
  ASSERT_NO_THROW(ValideazaDreptDeScriere("C:\\Quendel\\"));
  QString ultim = "C:\\Quendel\\Adanc\\";
  QString cale = adanc;
  // Adanc is level 1: the chain is tried down to the last level allowed.
  for (int nivel = 2; nivel <= kNiveleTestScriere; ++nivel) {
    cale += "/d";
    ultim += "d\\";
    EXPECT_TRUE(QFileInfo::exists(cale + "/testfile.txt")) << nivel;
  }
  EXPECT_FALSE(QFileInfo::exists(cale + "/d/testfile.txt"));
  ASSERT_EQ(m.lista.size(), 1) << m.lista.join('|').toStdString();
  EXPECT_TRUE(m.lista[0].contains("\"" + ultim + "d\\\"")) << m.lista[0].toStdString();
  EXPECT_TRUE(m.lista[0].contains(QStringLiteral("nu au fost verificate"))) << m.lista[0].toStdString();
}

// Past the number of folders the test tries, the first one left out is
// named; below both limits nothing is.
TEST(Pornire, TheWriteTestTriesAtMostItsNumberOfFolders) {
  testsupport::TempRoot root;
  for (int i = 0; i < kFoldereTestScriere + 5; ++i)
    ASSERT_TRUE(QDir().mkpath(root.Native(QStringLiteral("C:\\Quendel\\F%1").arg(i, 5, 10, QLatin1Char('0')))));
  QString lasat;
  const QStringList foldere = FoldereleTestuluiDeScriere("C:\\Quendel\\", &lasat);
  ASSERT_EQ(foldere.size(), kFoldereTestScriere);
  EXPECT_EQ(foldere.front(), "C:\\Quendel\\");
  EXPECT_EQ(foldere.back(), QStringLiteral("C:\\Quendel\\F%1\\").arg(kFoldereTestScriere - 2, 5, 10, QLatin1Char('0')));
  EXPECT_EQ(lasat, QStringLiteral("C:\\Quendel\\F%1\\").arg(kFoldereTestScriere - 1, 5, 10, QLatin1Char('0')));

  testsupport::TempRoot mic;
  QDir().mkpath(mic.Native("C:\\Quendel\\A\\B"));
  EXPECT_EQ(FoldereleTestuluiDeScriere("C:\\Quendel\\", &lasat),
            (QStringList{"C:\\Quendel\\", "C:\\Quendel\\A\\", "C:\\Quendel\\A\\B\\"}));
  EXPECT_TRUE(lasat.isEmpty());
}

}  // namespace
}  // namespace shell
