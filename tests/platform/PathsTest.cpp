#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

using namespace platform;

TEST(Paths, DriveLettersMapBelowTheRoot) {
  testsupport::TempRoot root;
  EXPECT_EQ(NativePath("C:\\Quendel\\debug.txt"), root.Root() + "/c/Quendel/debug.txt");
  EXPECT_EQ(NativePath("a:\\"), root.Root() + "/a/");
  EXPECT_EQ(NativePath("\\x\\y"), root.Root() + "/c/x/y");
  EXPECT_EQ(NativePath("C:/Quendel//x"), root.Root() + "/c/Quendel/x");
}

TEST(Paths, ExistingComponentsAreFoundWithoutRegardToCase) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\Quendel\\Date\\persoane.db", "x");
  EXPECT_EQ(NativePath("c:\\QUENDEL\\date\\Persoane.DB"), root.Root() + "/c/Quendel/Date/persoane.db");
  EXPECT_TRUE(FileExists("C:\\quendel\\DATE\\PERSOANE.db"));
  EXPECT_FALSE(FileExists("C:\\quendel\\DATE"));
  EXPECT_TRUE(DirectoryExists("C:\\TEMP"));
  // A new component keeps the case it was given.
  EXPECT_EQ(NativePath("C:\\temp\\NouA\\b.txt"), root.Root() + "/c/Temp/NouA/b.txt");
}

// The case lookup in folders of many files, of names with Romanian
// letters, of names that only some spellings share.
TEST(Paths, CaseLookupAmongManyNamesAndLetters) {
  testsupport::TempRoot root;
  for (int i = 1; i <= 300; ++i) root.WriteFile(QStringLiteral("C:\\Import\\%1_zev.export").arg(i), "x");
  root.WriteFile(QString::fromUtf8("C:\\Import\\Şcoala Nouă.txt"), "x");
  root.WriteFile("C:\\Import\\Lista.TXT", "x");
  const QString import = root.Root() + "/c/Import/";
  struct Caz {
    QString cerut, gasit;
  } cazuri[] = {
      {"C:\\import\\17_ZEV.EXPORT", import + "17_zev.export"},
      {"C:\\IMPORT\\300_zev.export", import + "300_zev.export"},
      {"C:\\Import\\301_zev.export", import + "301_zev.export"},  // new: as given
      {"C:\\Import\\17_zev.expor", import + "17_zev.expor"},      // a shorter name is another
      {"C:\\Import\\LISTA.txt", import + "Lista.TXT"},
      {QString::fromUtf8("C:\\import\\şCOALA NOUĂ.TXT"), import + QString::fromUtf8("Şcoala Nouă.txt")},
      {QString::fromUtf8("C:\\import\\Şcoala Noua.txt"), import + QString::fromUtf8("Şcoala Noua.txt")},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(NativePath(c.cerut), c.gasit) << c.cerut.toStdString();
  // Two spellings of one name, neither as asked: the sorted listing chooses,
  // whichever way the folder lists them.
  // Written natively: a Windows path would find the first one again.
  QDir().mkpath(root.Root() + "/c/Dubla");
  for (const char* nume : {"ab.TXT", "AB.txt"}) {
    QFile f(root.Root() + "/c/Dubla/" + nume);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QStringList sortate = QDir(root.Root() + "/c/Dubla").entryList(QDir::Files);
  ASSERT_EQ(sortate.size(), 2);
  EXPECT_EQ(NativePath("C:\\dubla\\Ab.Txt"), root.Root() + "/c/Dubla/" + sortate.front());
  EXPECT_TRUE(FileExists("C:\\DUBLA\\ab.txt"));
}

TEST(Paths, WindowsPathOfANativePath) {
  testsupport::TempRoot root;
  EXPECT_EQ(WindowsPath(root.Root() + "/c/Quendel/x.bin"), "C:\\Quendel\\x.bin");
  EXPECT_EQ(WindowsPath("/elsewhere/x"), "/elsewhere/x");
}

TEST(Paths, PathPieces) {
  EXPECT_EQ(ExtractFilePath("C:\\a\\b.txt"), "C:\\a\\");
  EXPECT_EQ(ExtractFileName("C:\\a\\b.txt"), "b.txt");
  EXPECT_EQ(ExtractFileExt("C:\\a.d\\b"), "");
  EXPECT_EQ(ExtractFileExt("C:\\a\\b.tar.gz"), ".gz");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\a"), "C:\\a\\");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\a\\"), "C:\\a");
}

TEST(Paths, DotsStayOnTheDriveAndKeepTheCaseLookup) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\Quendel\\Date\\persoane.db", "x");
  EXPECT_EQ(NativePath("C:\\..\\..\\etc\\passwd"), root.Root() + "/c/etc/passwd");
  EXPECT_EQ(NativePath("C:\\Quendel\\.\\x\\..\\y"), root.Root() + "/c/Quendel/y");
  // A step through a missing folder and back still finds existing names.
  EXPECT_EQ(NativePath("C:\\QUENDEL\\nou\\..\\DATE\\PERSOANE.DB"), root.Root() + "/c/Quendel/Date/persoane.db");
  EXPECT_TRUE(FileExists("C:\\quendel\\lipsa\\..\\date\\persoane.db"));
  // A relative path may lead above the current folder.
  EXPECT_EQ(NativePath("..\\x\\y"), "./../x/y");
  EXPECT_EQ(NativePath("a\\..\\..\\b"), "./../b");
  EXPECT_EQ(NativePath("date.txt"), "./date.txt");
}

TEST(Paths, FilesAndFolders) {
  testsupport::TempRoot root;
  EXPECT_FALSE(CreateDir("C:\\a\\b"));  // one level only
  EXPECT_TRUE(ForceDirectories("C:\\a\\b\\"));
  EXPECT_TRUE(DirectoryExists("c:\\A\\B"));
  EXPECT_FALSE(ForceDirectories(""));
  root.WriteFile("C:\\a\\f.txt", "12345");
  EXPECT_EQ(FileSize("C:\\A\\F.TXT"), 5);
  EXPECT_EQ(FileSize("C:\\a\\none"), -1);
  EXPECT_FALSE(DeleteFile("C:\\a\\b"));  // a folder is no file
  root.WriteFile("C:\\a\\g.txt", "");
  EXPECT_FALSE(RenameFile("C:\\a\\f.txt", "C:\\a\\G.TXT"));  // the target exists
  EXPECT_TRUE(DeleteFile("c:\\a\\g.txt"));
  EXPECT_TRUE(RenameFile("C:\\a\\F.txt", "C:\\a\\g.txt"));
  EXPECT_EQ(root.ReadFile("C:\\a\\g.txt"), "12345");
  EXPECT_EQ(WindowsPath(root.Root() + "/c"), "C:\\");
  EXPECT_EQ(WindowsPath(root.Root() + "/c/a/"), "C:\\a\\");
  EXPECT_EQ(WindowsPath(root.Root() + "/registry/HKCU.json"), root.Root() + "/registry/HKCU.json");
}

TEST(Paths, MorePathPieces) {
  struct Case {
    QString path, dir, name, ext;
  };
  for (const Case& c : std::vector<Case>{{"C:", "C:", "", ""},
                                         {"C:x.txt", "C:", "x.txt", ".txt"},
                                         {"\\\\srv\\share\\a.b.c", "\\\\srv\\share\\", "a.b.c", ".c"},
                                         {"noext", "", "noext", ""},
                                         {"C:\\dir.d\\", "C:\\dir.d\\", "", ""},
                                         {"C:\\x\\.profile", "C:\\x\\", ".profile", ".profile"}}) {
    EXPECT_EQ(ExtractFilePath(c.path), c.dir) << c.path.toStdString();
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path.toStdString();
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path.toStdString();
  }
  EXPECT_EQ(IncludeTrailingBackslash(""), "\\");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\"), "C:");
}

// A path taken from a file or a parameter stays inside the drive folders: a
// ".." that climbs above its drive's root is refused (empty), a relative
// path is taken from the install folder when the current folder lies outside
// the drives, and a whole path comes back as it was written.
TEST(Paths, APathFromAFileIsResolvedInsideTheDrives) {
  testsupport::TempRoot root;
  const struct {
    const char* given;
    const char* expected;
  } cases[] = {
      {"C:\\Quendel\\Demo\\", "C:\\Quendel\\Demo\\"},
      {"C:/Quendel/Demo\\", "C:/Quendel/Demo\\"},  // whole: kept as written
      {"Z:\\Scoala\\..\\Liceu\\", "Z:\\Liceu\\"},
      {"c:\\Quendel\\.\\Demo", "C:\\Quendel\\Demo"},
      {"\\Quendel\\Demo\\", "C:\\Quendel\\Demo\\"},
      {"Demo\\", "C:\\Quendel\\Demo\\"},
      {"..\\Alta\\", "C:\\Alta\\"},
      {"\\\\server\\share\\..\\alt\\", "\\\\server\\alt\\"},
      {"C:\\..\\..\\etc\\", ""},
      {"..\\..\\..\\etc\\", ""},
      {"Z:\\Scoala\\..\\..\\x", ""},
      {"\\\\server\\..\\..\\x", ""},
  };
  // The current folder of a test lies outside the root.
  for (const auto& c : cases)
    EXPECT_EQ(ResolveInsideDrives(QString::fromLatin1(c.given)), QString::fromLatin1(c.expected)) << c.given;
  // From a current folder on a drive, a relative path starts there.
  QDir().mkpath(root.Native("D:\\Lucru"));
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(root.Native("D:\\Lucru")));
  EXPECT_EQ(ResolveInsideDrives("..\\Scoala\\"), "D:\\Scoala\\");
  EXPECT_EQ(ResolveInsideDrives("..\\..\\Scoala\\"), "");
  QDir::setCurrent(before);
}

// What stands at a name is asked of the name itself: a link is never
// followed to what it names outside the drive folders.
TEST(Paths, ALinkIsNeverFollowedToWhatItNames) {
  testsupport::TempRoot root;
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  QFile big(outside.filePath(QStringLiteral("mare.txt")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write(QByteArray(1000, 'x'));
  big.close();
  ASSERT_TRUE(ForceDirectories("C:\\Temp\\"));
  ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                      QFile::encodeName(root.Native("C:\\Temp\\dosar")).constData()),
            0);
  ASSERT_EQ(::symlink(QFile::encodeName(big.fileName()).constData(),
                      QFile::encodeName(root.Native("C:\\Temp\\fisier")).constData()),
            0);
  ASSERT_EQ(::symlink("/nicaieri/lipsa", QFile::encodeName(root.Native("C:\\Temp\\lipsa")).constData()), 0);
  struct Case {
    const char* path;
    bool file;  // something other than a folder stands there
    bool folder;
    long long size;
  };
  const Case cases[] = {
      {"C:\\Temp\\dosar", true, false, 0},
      {"C:\\Temp\\fisier", true, false, 0},
      {"C:\\Temp\\lipsa", true, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.file) << c.path;
    EXPECT_EQ(DirectoryExists(c.path), c.folder) << c.path;
    EXPECT_EQ(FileSize(c.path), c.size) << c.path;
  }
}
