// The batch of many files with one flush: nothing changes before its
// commit, every target is then its old file or the whole new one, and no
// temporary is left beside any of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileBatch.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

const QString kA = "C:\\Quendel\\Date\\Export\\2009\\3\\zev.export";
const QString kB = "C:\\Quendel\\Date\\Export\\2009\\4\\zev.export";
const QString kC = "C:\\Temp\\import\\1_zev.export";
const QString kD = "C:\\Temp\\import\\zev.export.done";

struct Batch {
  testsupport::TempRoot root;
  Batch() {
    for (const QString& f : {kA, kB}) root.WriteFile(f, "old " + f.toLatin1());
    root.WriteFile(kD, "done");
  }
  void Add(FileBatch& b, const QString& path, const QByteArray& content) const {
    b.Add(path, NativePath(path), content);
  }
  // The files of the three folders, by name.
  QStringList Files() const {
    QStringList r;
    for (const char* f :
         {"C:\\Quendel\\Date\\Export\\2009\\3", "C:\\Quendel\\Date\\Export\\2009\\4", "C:\\Temp\\import"})
      for (const QString& n : QDir(root.Native(f)).entryList(QDir::Files | QDir::Hidden | QDir::System))
        r << QString::fromLatin1(f) + "\\" + n;
    return r;
  }
};

TEST(FileBatch, NothingChangesBeforeTheCommitThenEveryFileAtOnce) {
  Batch t;
  const QStringList before = t.Files();
  {
    FileBatch b;
    t.Add(b, kA, "first A");
    t.Add(b, kB, "new B");
    t.Add(b, kC, "new C");
    t.Add(b, kA, "new A");  // the later content replaces the earlier one
    b.Remove(NativePath(kD));
    t.Add(b, "C:\\Temp\\import\\2_zev.export", "dropped");
    b.Drop(NativePath("C:\\Temp\\import\\2_zev.export"));
    EXPECT_EQ(b.Size(), 4);
    // What the batch holds is read back from its temporaries.
    QByteArray held;
    EXPECT_TRUE(b.Held(NativePath(kA), held));
    EXPECT_EQ(held, "new A");
    EXPECT_FALSE(b.Held(NativePath("C:\\Temp\\import\\2_zev.export"), held));
    EXPECT_FALSE(b.Held(NativePath(kD), held));
    // The targets are as they were; only the temporaries stand beside them.
    EXPECT_EQ(t.root.ReadFile(kA), "old " + kA.toLatin1());
    EXPECT_FALSE(QFile::exists(t.root.Native(kC)));
    EXPECT_TRUE(QFile::exists(t.root.Native(kD)));
    b.Commit();
    EXPECT_EQ(b.Size(), 0);
  }
  EXPECT_EQ(t.root.ReadFile(kA), "new A");
  EXPECT_EQ(t.root.ReadFile(kB), "new B");
  EXPECT_EQ(t.root.ReadFile(kC), "new C");
  EXPECT_FALSE(QFile::exists(t.root.Native(kD)));
  QStringList after = before;
  after.removeAll(kD);
  after << kC;
  after.sort();
  QStringList files = t.Files();
  files.sort();
  EXPECT_EQ(files, after);
}

TEST(FileBatch, ABatchLeftWithoutCommitChangesNothing) {
  Batch t;
  const QStringList before = t.Files();
  {
    FileBatch b;
    t.Add(b, kA, "new A");
    t.Add(b, kC, "new C");
    b.Remove(NativePath(kD));
  }
  EXPECT_EQ(t.root.ReadFile(kA), "old " + kA.toLatin1());
  EXPECT_EQ(t.Files(), before);
}

// A link or a FIFO in a target's place is refused at its Add, named, and
// left alone; so is one under a name to remove. The rest of the batch is
// written.
TEST(FileBatch, ALinkOrAFifoIsNamedAndLeftAlone) {
  Batch t;
  t.root.WriteFile("C:\\Temp\\target.txt", "untouched");
  const QByteArray link = QFile::encodeName(t.root.Native(kB));
  ::unlink(link.constData());
  ASSERT_EQ(::symlink(QFile::encodeName(t.root.Native("C:\\Temp\\target.txt")).constData(), link.constData()), 0);
  const QByteArray fifo = QFile::encodeName(t.root.Native(kD));
  ::unlink(fifo.constData());
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);

  FileBatch b;
  t.Add(b, kA, "new A");
  try {
    t.Add(b, kB, "new B");
    FAIL() << "wrote over a link";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), ForeignObjectText(NativePath(kB), FsKind::Link));
  }
  try {
    t.Add(b, kD, "new D");
    FAIL() << "wrote over a FIFO";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), ForeignObjectText(NativePath(kD), FsKind::Special));
  }
  b.Remove(NativePath(kD));
  b.Commit();
  EXPECT_EQ(t.root.ReadFile(kA), "new A");
  EXPECT_EQ(KindAt(t.root.Native(kB)), FsKind::Link);
  EXPECT_EQ(KindAt(t.root.Native(kD)), FsKind::Special);
  EXPECT_EQ(t.root.ReadFile("C:\\Temp\\target.txt"), "untouched");
}

// A rename that fails stops the commit: the files before it are the new
// ones, it and those after it keep their old content, and no temporary
// stays. Each Add writes once; each file's rename is one more call.
TEST(FileBatch, ARenameThatFailsLeavesEveryFileWhole) {
  const QString files[] = {kA, kB, kC};
  for (int fails = 4; fails <= 6; ++fails) {
    SCOPED_TRACE(fails);
    Batch t;
    const QStringList before = t.Files();
    FileBatch b;
    SetWriteFault([&](int call, qint64 size) { return call == fails ? -1 : size; });
    for (const QString& f : files) t.Add(b, f, "new " + f.toLatin1());
    EXPECT_THROW(b.Commit(), EWriteError);
    SetWriteFault({});
    for (int i = 0; i < 3; ++i) {
      const bool renamed = i + 4 < fails;
      if (renamed)
        EXPECT_EQ(t.root.ReadFile(files[i]), "new " + files[i].toLatin1()) << i;
      else if (files[i] == kC)
        EXPECT_FALSE(QFile::exists(t.root.Native(kC)));
      else
        EXPECT_EQ(t.root.ReadFile(files[i]), "old " + files[i].toLatin1()) << i;
    }
    QStringList now = t.Files();
    now.removeAll(kC);
    EXPECT_EQ(now, before);
  }
}

}  // namespace
