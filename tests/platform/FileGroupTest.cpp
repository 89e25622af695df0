#include <gtest/gtest.h>

#include <QDir>
#include <csignal>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

const QString kFolder = "C:\\Quendel\\Scoala\\";
const QStringList kNames = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

QByteArray Content(const QString& name, char generation) {
  QByteArray b = name.toUtf8() + ':';
  b += QByteArray(200 + name.size() * 10, generation);
  return b;
}

FileContents Set(char generation) {
  FileContents files;
  for (const QString& name : kNames) files.emplace_back(kFolder + name, Content(name, generation));
  return files;
}

// 'o' when all three files hold the old set, 'n' for the new one, '?' for a
// mixture or a damaged file.
char WhichSet(const testsupport::TempRoot& root) {
  char found = 0;
  for (const QString& name : kNames) {
    const QByteArray bytes = root.ReadFile(kFolder + name);
    char g = bytes == Content(name, 'o') ? 'o' : bytes == Content(name, 'n') ? 'n' : '?';
    if (found && g != found) return '?';
    found = g;
  }
  return found;
}

QStringList FilesIn(const testsupport::TempRoot& root) {
  return QDir(root.Native(kFolder)).entryList(QDir::Files, QDir::Name);
}

const QStringList kOnlyTheThree = {"lista angajati.bin", "luna curenta.bin", "salar.bin"};

// Calls of the fault hook in a group save of three files: a write and a sync
// each, the marker's write and sync, its rename, three renames.
constexpr int kCalls = 3 * 2 + 2 + 1 + 3;

}  // namespace

// A failure at any step before the marker leaves the whole old set; from the
// marker on, the loader's completion gives the whole new set. No temporary
// stays after the next save.
TEST(FileGroup, AFailureAtAnyStepLeavesAWholeSet) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  WriteFilesTogether(Set('o'));
  ASSERT_EQ(WhichSet(root), 'o');
  for (int n = 1; n <= kCalls + 1; ++n) {
    WriteFilesTogether(Set('o'));
    SetWriteFault([&](int call, qint64 size) { return call == n ? -1 : size; });
    bool failed = false;
    try {
      WriteFilesTogether(Set('n'));
    } catch (const EFilerError&) {
      failed = true;
    }
    SetWriteFault({});
    EXPECT_EQ(failed, n <= kCalls) << "fault at call " << n;
    FinishInterruptedGroup(kFolder + kNames.front());
    const char set = WhichSet(root);
    EXPECT_EQ(set, n <= kCalls - 3 ? 'o' : 'n') << "fault at call " << n;
    // The next save removes or completes what the failed one left.
    WriteFilesTogether(Set(set == 'o' ? 'n' : 'o'));
    EXPECT_EQ(FilesIn(root), kOnlyTheThree) << "fault at call " << n;
  }
}

// A save that fails at one of its renames, after its marker decided it,
// names the file it stopped at and says file by file what the disk holds:
// the new ones already, the older ones still, their new content waiting.
// Its completion, when it stops at a rename too, says the same.
TEST(FileGroup, ARenameThatFailsAfterTheMarkerSaysWhatTheDiskHolds) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  for (int rename = 0; rename < 3; ++rename) {
    SCOPED_TRACE("rename " + std::to_string(rename + 1));
    WriteFilesTogether(Set('o'));
    const int n = kCalls - 2 + rename;  // the calls before the three renames
    SetWriteFault([&](int call, qint64 size) { return call == n ? -1 : size; });
    QString text;
    try {
      WriteFilesTogether(Set('n'));
    } catch (const EWriteError& e) {
      text = e.Message();
    }
    SetWriteFault({});
    ASSERT_TRUE(LastGroupSaveDecided());
    const QString stopped = kNames[rename];
    EXPECT_TRUE(text.contains(QStringLiteral("\"%1%2\" nu poate fi scris").arg(kFolder, stopped)))
        << text.toStdString();
    const qsizetype still = text.indexOf(QStringLiteral(", iar fişier"));
    ASSERT_GT(still, 0) << text.toStdString();
    for (const QString& name : kNames) {
      const bool isNew = root.ReadFile(kFolder + name) == Content(name, 'n');
      const qsizetype at =
          text.indexOf(QLatin1Char('"') + name + QLatin1Char('"'), text.indexOf(QStringLiteral("Pe disc")));
      EXPECT_EQ(at >= 0 && at < still, isNew) << name.toStdString() << ": " << text.toStdString();
      EXPECT_EQ(at > still, !isNew) << name.toStdString() << ": " << text.toStdString();
    }
    // The completion stops at the same rename: the same account.
    SetWriteFault([](int, qint64) { return qint64(-1); });
    QString again;
    try {
      FinishInterruptedGroup(kFolder + kNames.front());
    } catch (const EWriteError& e) {
      again = e.Message();
    }
    SetWriteFault({});
    EXPECT_TRUE(again.contains(QStringLiteral("\"%1%2\" nu poate fi scris").arg(kFolder, stopped)))
        << again.toStdString();
    EXPECT_EQ(again.mid(again.indexOf(QStringLiteral("Pe disc"))), text.mid(text.indexOf(QStringLiteral("Pe disc"))));
    FinishInterruptedGroup(kFolder + kNames.front());
    EXPECT_EQ(WhichSet(root), 'n');
  }
}

// The child saves the new set and is killed (SIGKILL, nothing cleaned up) at
// the step the parent names.
TEST(FileGroupChild, SavesAndIsKilled) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  const int killAt = qEnvironmentVariableIntValue("QUENDEL_KILL_AT");
  SetWriteFault([killAt](int call, qint64 size) {
    if (call == killAt) std::raise(SIGKILL);
    return size;
  });
  WriteFilesTogether(Set('n'));
  SetWriteFault({});
}

TEST(FileGroup, AKilledSaveLeavesTheOldSetOrTheNewOne) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  for (int n = 1; n <= kCalls + 1; ++n) {
    WriteFilesTogether(Set('o'));
    QString out;
    const int code = testsupport::RunChildTest("FileGroupChild.SavesAndIsKilled",
                                               {QStringLiteral("QUENDEL_KILL_AT=%1").arg(n)}, &out);
    EXPECT_EQ(code, n <= kCalls ? -1 : 0) << "kill at step " << n << "\n" << out.toStdString();
    FinishInterruptedGroup(kFolder + kNames.front());
    EXPECT_EQ(WhichSet(root), n <= kCalls - 3 ? 'o' : 'n') << "kill at step " << n;
    WriteFilesTogether(Set('o'));
    EXPECT_EQ(FilesIn(root), kOnlyTheThree) << "kill at step " << n;
  }
}

// Inside a group scope the writes of the savers are held back and reach the
// disk together at the commit; a scope left without commit writes nothing.
TEST(FileGroup, TheScopeHoldsTheWritesBackUntilItsCommit) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  WriteFilesTogether(Set('o'));
  {
    FileGroup group;
    for (const auto& [path, content] : Set('n')) WriteFileAtomically(path, content);
    EXPECT_EQ(WhichSet(root), 'o');
  }
  EXPECT_EQ(WhichSet(root), 'o');
  EXPECT_EQ(FileGroup::Current(), nullptr);
  {
    FileGroup outer;
    {
      FileGroup inner;  // joins the outer one
      WriteFileAtomically(kFolder + kNames[0], "first");
      inner.Commit();
      EXPECT_EQ(WhichSet(root), 'o');
    }
    WriteFileAtomically(kFolder + kNames[0], Content(kNames[0], 'n'));  // replaces "first"
    for (const auto& [path, content] : Set('n')) WriteFileAtomically(path, content);
    EXPECT_EQ(outer.Paths(), (QStringList{kFolder + kNames[0], kFolder + kNames[1], kFolder + kNames[2]}));
    outer.Commit();
  }
  EXPECT_EQ(WhichSet(root), 'n');
  EXPECT_EQ(FilesIn(root), kOnlyTheThree);
  // Outside any scope a write goes straight to the disk.
  WriteFileAtomically(kFolder + kNames[0], "alone");
  EXPECT_EQ(root.ReadFile(kFolder + kNames[0]), "alone");
}
