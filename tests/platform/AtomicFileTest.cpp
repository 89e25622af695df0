#include <gtest/gtest.h>

#include <QDir>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

const QString kFile = "C:\\Quendel\\Date\\salar.bin";

// Writes the content in chunks, as the data-file writers do.
void WriteInChunks(const QByteArray& content, int chunk) {
  AtomicFileWriter w(kFile);
  for (qsizetype at = 0; at < content.size(); at += chunk) w.Write(content.mid(at, chunk));
  w.Commit();
}

QByteArray Content(char fill, int size) {
  QByteArray b(size, fill);
  for (int i = 0; i < size; i += 7) b[i] = char(i);
  return b;
}

}  // namespace

// The old file or the new one is whole after any fault, and no temporary
// file is left beside it.
TEST(AtomicFile, AFaultAtAnyStepLeavesTheOldFileWhole) {
  testsupport::TempRoot root;
  root.WriteFile(kFile, Content('o', 1000));
  const QByteArray fresh = Content('n', 2500);
  const int chunk = 300;
  const int calls = (fresh.size() + chunk - 1) / chunk + 1;  // the writes and the commit

  struct Fault {
    const char* name;
    std::function<qint64(qint64 size)> allow;
  };
  // The commit (size 0) can only fail outright.
  const std::vector<Fault> faults = {{"failed call", [](qint64) { return -1; }},
                                     {"short write", [](qint64 size) { return size > 0 ? size / 2 : -1; }},
                                     {"nothing written", [](qint64 size) { return size > 0 ? 0 : -1; }}};
  for (const Fault& fault : faults) {
    for (int n = 1; n <= calls; ++n) {
      SetWriteFault([&](int call, qint64 size) { return call == n ? fault.allow(size) : size; });
      EXPECT_THROW(WriteInChunks(fresh, chunk), EWriteError) << fault.name << " at call " << n;
      SetWriteFault({});
      EXPECT_EQ(root.ReadFile(kFile), Content('o', 1000)) << fault.name << " at call " << n;
      EXPECT_EQ(QDir(root.Native("C:\\Quendel\\Date")).entryList(QDir::Files), QStringList{"salar.bin"});
    }
  }
  // One call past the last, no fault strikes.
  SetWriteFault([&](int call, qint64 size) { return call == calls + 1 ? -1 : size; });
  WriteInChunks(fresh, chunk);
  SetWriteFault({});
  EXPECT_EQ(root.ReadFile(kFile), fresh);
  EXPECT_EQ(QDir(root.Native("C:\\Quendel\\Date")).entryList(QDir::Files), QStringList{"salar.bin"});
}

TEST(AtomicFile, AWriterDroppedBeforeItsCommitChangesNothing) {
  testsupport::TempRoot root;
  root.WriteFile(kFile, "old");
  {
    AtomicFileWriter w(kFile);
    w.Write("new content");
  }
  EXPECT_EQ(root.ReadFile(kFile), "old");
  // A new file appears only at the commit.
  {
    AtomicFileWriter w("C:\\Quendel\\Date\\nou.bin");
    w.Write("x");
    EXPECT_FALSE(QFile::exists(root.Native("C:\\Quendel\\Date\\nou.bin")));
    w.Commit();
  }
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\Date\\nou.bin"), "x");
  EXPECT_EQ(QDir(root.Native("C:\\Quendel\\Date")).entryList(QDir::Files), (QStringList{"nou.bin", "salar.bin"}));
}

TEST(AtomicFile, AMissingFolderFailsAtTheStart) {
  testsupport::TempRoot root;
  try {
    AtomicFileWriter w("C:\\Nu exista\\salar.bin");
    FAIL() << "opened in a missing folder";
  } catch (const EFCreateError& e) {
    // The reason is the system's, in Romanian.
    EXPECT_EQ(e.Message(), QStringLiteral("Fişierul \"C:\\Nu exista\\salar.bin\" nu poate fi creat: folderul nu există."));
  }
  // The existing file is found without regard to case and replaced in place.
  root.WriteFile(kFile, "old");
  WriteFileAtomically("c:\\QUENDEL\\date\\SALAR.BIN", "new");
  EXPECT_EQ(root.ReadFile(kFile), "new");
  EXPECT_EQ(QDir(root.Native("C:\\Quendel\\Date")).entryList(QDir::Files), QStringList{"salar.bin"});
}

// A process killed while writing leaves only "<name>.partial": the next
// write of the file takes its place, and the sweep a start makes removes
// such files of the folder and nothing else.
TEST(AtomicFile, WhatAKilledWriteLeavesIsReplacedOrSwept) {
  testsupport::TempRoot root;
  root.WriteFile(kFile, "old");
  root.WriteFile(kFile + ".partial", "half of a killed write, longer than the new content");
  WriteFileAtomically(kFile, "new");
  EXPECT_EQ(root.ReadFile(kFile), "new");
  EXPECT_EQ(QDir(root.Native("C:\\Quendel\\Date")).entryList(QDir::Files), QStringList{"salar.bin"});

  root.WriteFile("C:\\Quendel\\Date\\persoane.DB.partial", "killed");
  root.WriteFile("C:\\Quendel\\Date\\jmpdb\\salar.bin.Z.partial", "in a folder below");
  root.WriteFile("C:\\Quendel\\Date\\partial.txt", "kept");
  const QStringList removed = RemoveInterruptedWrites(root.Native("C:\\Quendel\\Date"));
  ASSERT_EQ(removed.size(), 1) << removed.join(", ").toStdString();
  EXPECT_TRUE(removed.front().endsWith("persoane.DB.partial"));
  EXPECT_EQ(QDir(root.Native("C:\\Quendel\\Date")).entryList(QDir::Files), (QStringList{"partial.txt", "salar.bin"}));
  EXPECT_TRUE(QFile::exists(root.Native("C:\\Quendel\\Date\\jmpdb\\salar.bin.Z.partial")));
}
