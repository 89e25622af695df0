/*
 * Checks the reading of a program's version resource and the cutting of its version text into four
 * parts. Several tests first build a ProgramVersion, which swaps the running program's resource,
 * and only then a TCEVersionInfo, which is compared with the strings put in. The swap acts on the
 * whole process, so the guard restores the earlier resource when its scope ends. The last test
 * queries a resource directly, by path.
 */
#include <gtest/gtest.h>

#include "foundation/CEVersionInfo.h"
#include "platform/VersionResource.h"
#include "tests/support/TestSupport.h"

using namespace foundation;

namespace {

// Gives the running program another version resource for one test.
class ProgramVersion {
 public:
  // The current resource is copied in the initialiser list, before the body replaces it. The
  // running program must already have one.
  explicit ProgramVersion(const QMap<QString, QString>& strings)
      : previous_(*platform::ReadVersionResource(platform::ProgramFileName())) {
    platform::SetProgramVersionResource(platform::MakeVersionResource(strings));
  }
  // Runs also when a failed ASSERT leaves the test early, so later tests see the program's own
  // resource again.
  ~ProgramVersion() { platform::SetProgramVersionResource(previous_); }

 private:
  platform::VersionResource previous_;
};

}  // namespace

TEST(VersionInfo, RunningProgramHasItsCompiledInVersion) {
  TCEVersionInfo info;
  EXPECT_FALSE(info.FileVersion().empty());
  EXPECT_NE(info.FileVersion(), "<info not available>");
  EXPECT_EQ(info.FixedFileInfo()[0], 0xBD);  // the fixed part's signature
  EXPECT_EQ(info.FixedFileInfo()[3], 0xFE);
  EXPECT_EQ(VersiuneProgram(),
            info.MajorVersion() + "." + info.MinorVersion() + "." + info.Release() + "." + info.Build());
}

TEST(VersionInfo, StringsAndParts) {
  ProgramVersion v({{"CompanyName", "Morvane SOFT"},
                    {"FileVersion", "7.0.12.345"},
                    {"InternalName", "zev"},
                    {"LegalTradeMarks", "Quendel\xC2\xAE"},
                    {"ProductVersion", "7.0"}});
  TCEVersionInfo info;
  EXPECT_EQ(info.CompanyName(), "Morvane SOFT");
  EXPECT_EQ(info.Internalname(), "zev");
  EXPECT_EQ(info.LegalTradeMarks(), "Quendel\xAE");  // code page 1250
  EXPECT_EQ(info.ProductVersion(), "7.0");
  EXPECT_EQ(info.Comments(), "");  // a key the resource lacks
  EXPECT_EQ(info.FileDescription(), "");
  EXPECT_EQ(info.MajorVersion(), "7");
  EXPECT_EQ(info.MinorVersion(), "0");
  EXPECT_EQ(info.Release(), "12");
  EXPECT_EQ(info.Build(), "345");
  // Bytes 8 to 11 hold the upper half of the file version, low byte first: minor in 8 and 9, major
  // in 10 and 11.
  EXPECT_EQ(info.FixedFileInfo()[10], 7);  // major number in the fixed part
  EXPECT_EQ(VersiuneProgram(), "7.0.12.345");
}

TEST(VersionInfo, VersionSplitting) {
  struct Caz {
    const char* versiune;
    const char *major, *minor, *release, *build;
  };
  const char* na = "<info not available>";
  // Major, minor and release are cut off at successive separators, and whatever remains is the
  // build. Thus "7.2" gives 7 and a build of 2, with the middle two empty, and "1.2.3.4.5" keeps
  // "4.5" whole. Without a separator nothing is split.
  const Caz cazuri[] = {{"7.0.12.345", "7", "0", "12", "345"},
                        {"7,0,12,345", "7", "0", "12", "345"},
                        {"7.2", "7", "", "", "2"},
                        {"1.2.3.4.5", "1", "2", "3", "4.5"},
                        {"7", na, na, na, na},
                        {"", na, na, na, na}};
  for (const Caz& c : cazuri) {
    ProgramVersion v({{"FileVersion", c.versiune}});
    TCEVersionInfo info;
    EXPECT_EQ(info.FileVersion(), c.versiune);
    EXPECT_EQ(info.MajorVersion(), c.major) << c.versiune;
    EXPECT_EQ(info.MinorVersion(), c.minor) << c.versiune;
    EXPECT_EQ(info.Release(), c.release) << c.versiune;
    EXPECT_EQ(info.Build(), c.build) << c.versiune;
  }
}

TEST(VersionInfo, OtherFilesHaveNone) {
  testsupport::TempRoot root;
  // The file exists but holds two bytes, so it has no resource to find.
  root.WriteFile("C:\\Quendel\\other.exe", "MZ");
  TCEVersionInfo info;
  info.GetInfo("C:\\Quendel\\other.exe");
  for (const platform::AnsiString& p :
       {info.CompanyName(), info.FileDescription(), info.FileVersion(), info.Internalname(), info.LegalCopyright(),
        info.LegalTradeMarks(), info.OriginalFilename(), info.ProductName(), info.ProductVersion(), info.Comments(),
        info.MajorVersion(), info.MinorVersion(), info.Release(), info.Build()})
    EXPECT_EQ(p, "<info not available>");
  info.GetInfo("C:\\Quendel\\missing.exe");
  EXPECT_EQ(info.CompanyName(), "<info not available>");
}

TEST(VersionInfo, QueryPathsToleratesDoubledBackslashes) {
  const platform::VersionResource r = platform::MakeVersionResource({{"FileVersion", "1.2.3.4"}});
  QString text;
  EXPECT_TRUE(r.QueryText("\\\\StringFileInfo\\\\041804e2\\\\FileVersion", text));
  EXPECT_EQ(text, "1.2.3.4");
  EXPECT_TRUE(r.QueryText("\\StringFileInfo\\041804E2\\fileversion", text));
  EXPECT_FALSE(r.QueryText("\\StringFileInfo\\040904e4\\FileVersion", text));
  QByteArray bytes;
  ASSERT_TRUE(r.Query("\\\\VarFileInfo\\\\Translation", bytes));
  // Two little-endian words, 0x0418 and 0x04E2, which are the name of the string block queried
  // above.
  EXPECT_EQ(bytes, QByteArray("\x18\x04\xE2\x04", 4));
  ASSERT_TRUE(r.Query("\\", bytes));
  EXPECT_EQ(bytes.size(), 52);
}
