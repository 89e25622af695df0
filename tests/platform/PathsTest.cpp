#include <gtest/gtest.h>

#include <QDir>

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
