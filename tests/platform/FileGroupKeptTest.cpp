// A group save leaves alone a file that still holds what this process last
// wrote to it, when that is its new content; the marker still names it, so
// that a failed or killed save recovers exactly the old set or the new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <array>
#include <csignal>
#include <functional>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace filegroupkept {

const QString kFolder = "C:\\Pastrate\\Scoala\\";
const std::array<QString, 3> kNames = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

QByteArray Content(const QString& name, char generation) {
  return name.toUtf8() + ':' + QByteArray(300 + name.size() * 10, generation);
}

// The set whose files hold the generations given, e.g. "non".
FileContents Set(const char* generations) {
  FileContents files;
  for (size_t i = 0; i < kNames.size(); ++i)
    files.emplace_back(kFolder + kNames[i], Content(kNames[i], generations[i]));
  return files;
}

// The generations the three files hold, '?' for a file that holds none.
std::string Generations(const testsupport::TempRoot& root) {
  std::string found;
  for (const QString& name : kNames) {
    const QByteArray bytes = root.ReadFile(kFolder + name);
    char g = '?';
    for (char c : {'o', 'n', 'x'})
      if (bytes == Content(name, c)) g = c;
    found += g;
  }
  return found;
}

QStringList FilesIn(const testsupport::TempRoot& root) {
  return QDir(root.Native(kFolder)).entryList(QDir::Files, QDir::Name);
}
const QStringList kOnlyTheThree = {"lista angajati.bin", "luna curenta.bin", "salar.bin"};

// A file's identity and times: what a write, even of the same bytes, changes.
struct Identity {
  ino_t Inode = 0;
  timespec Modified{}, Changed{};
  bool operator==(const Identity& o) const {
    return Inode == o.Inode && Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec &&
           Changed.tv_sec == o.Changed.tv_sec && Changed.tv_nsec == o.Changed.tv_nsec;
  }
};
Identity IdentityOf(const testsupport::TempRoot& root, const QString& name) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(root.Native(kFolder + name)).constData(), &st), 0) << name.toStdString();
  return {st.st_ino, st.st_mtim, st.st_ctim};
}

// A save of "non" over "ooo" writes the first and the last file only: two
// writes and two syncs, the marker's write, sync and rename, two renames.
constexpr int kCallsOfTwo = 2 * 2 + 2 + 1 + 2;

// What happened to the middle file since this process wrote it, and whether
// the next save of the same content may leave it alone. Whatever happened,
// the file holds that content after the save.
TEST(FileGroupKept, AFileIsLeftAloneOnlyWhileItHoldsWhatWasWritten) {
  struct Case {
    const char* what;
    std::function<void(const testsupport::TempRoot&, const QString&)> meanwhile;
    bool leftAlone;
  };
  const auto other = [](const QString& name) { return Content(name, 'x'); };
  const Case cases[] = {
      {"nothing", [](auto&, auto&) {}, true},
      {"rewritten in place with other bytes of the same size",
       [&](const testsupport::TempRoot& root, const QString& name) { root.WriteFile(kFolder + name, other(name)); },
       false},
      {"rewritten in place, then its times set back",
       [&](const testsupport::TempRoot& root, const QString& name) {
         const QByteArray native = QFile::encodeName(root.Native(kFolder + name));
         struct stat st {};
         ASSERT_EQ(::stat(native.constData(), &st), 0);
         root.WriteFile(kFolder + name, other(name));
         const timespec times[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
       },
       false},
      {"cut short",
       [](const testsupport::TempRoot& root, const QString& name) {
         root.WriteFile(kFolder + name, Content(name, 'o').left(10));
       },
       false},
      {"removed",
       [](const testsupport::TempRoot& root, const QString& name) {
         ASSERT_TRUE(QFile::remove(root.Native(kFolder + name)));
       },
       false},
      {"replaced by a copy of the same bytes",
       [](const testsupport::TempRoot& root, const QString& name) {
         const QString native = root.Native(kFolder + name);
         ASSERT_TRUE(QFile::copy(native, native + ".copie"));
         ASSERT_TRUE(QFile::remove(native));
         ASSERT_TRUE(QFile::rename(native + ".copie", native));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempRoot root;
    QDir().mkpath(root.Native(kFolder));
    WriteFilesTogether(Set("ooo"));
    const Identity before = IdentityOf(root, kNames[1]);
    c.meanwhile(root, kNames[1]);
    const Identity meanwhile =
        QFile::exists(root.Native(kFolder + kNames[1])) ? IdentityOf(root, kNames[1]) : Identity{};
    WriteFilesTogether(Set("ooo"));
    EXPECT_EQ(Generations(root), "ooo");
    EXPECT_EQ(FilesIn(root), kOnlyTheThree);
    if (c.leftAlone) {
      EXPECT_EQ(IdentityOf(root, kNames[1]), before);
    } else {
      EXPECT_FALSE(IdentityOf(root, kNames[1]) == meanwhile);
    }
    // Saved again with nothing changed since, the file is left alone now.
    const Identity written = IdentityOf(root, kNames[1]);
    WriteFilesTogether(Set("ooo"));
    EXPECT_EQ(IdentityOf(root, kNames[1]), written);
    // And a new content is written.
    WriteFilesTogether(Set("ono"));
    EXPECT_EQ(Generations(root), "ono");
  }
}

// A failure at each step of a save that writes two files of three and keeps
// the third leaves the whole old set, or (from the marker on, completed as a
// start completes it) the whole new one; the kept file is never touched.
TEST(FileGroupKept, AFailureAtAnyStepOfASaveThatKeepsAFileLeavesAWholeSet) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  for (int n = 1; n <= kCallsOfTwo + 1; ++n) {
    WriteFilesTogether(Set("ooo"));
    const Identity kept = IdentityOf(root, kNames[1]);
    SetWriteFault([&](int call, qint64 size) { return call == n ? -1 : size; });
    bool failed = false;
    try {
      WriteFilesTogether(Set("non"));
    } catch (const EFilerError&) {
      failed = true;
    }
    SetWriteFault({});
    EXPECT_EQ(failed, n <= kCallsOfTwo) << "fault at call " << n;
    FinishInterruptedGroup(kFolder + kNames.front());
    EXPECT_EQ(Generations(root), n <= kCallsOfTwo - 2 ? "ooo" : "non") << "fault at call " << n;
    EXPECT_EQ(IdentityOf(root, kNames[1]), kept) << "fault at call " << n;
    WriteFilesTogether(Set("ooo"));
    EXPECT_EQ(FilesIn(root), kOnlyTheThree) << "fault at call " << n;
  }
}

// The kept file is named in the marker with its size and digest: changed
// behind the save after the marker stood, it makes the recovery discard the
// group rather than complete it beside a file the save never meant.
TEST(FileGroupKept, TheMarkerNamesTheKeptFileSoARecoveryNeverMixesSets) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  WriteFilesTogether(Set("ooo"));
  // The first rename after the marker fails.
  SetWriteFault([](int call, qint64 size) { return call == kCallsOfTwo - 1 ? -1 : size; });
  EXPECT_THROW(WriteFilesTogether(Set("non")), EFilerError);
  SetWriteFault({});
  EXPECT_TRUE(LastGroupSaveDecided());
  ClearLastWriteError();
  const QStringList markers = MarkersOf({kFolder + kNames.front()});
  ASSERT_EQ(markers.size(), 1);
  QFile marker(markers.front());
  ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
  const QByteArray text = marker.readAll();
  marker.close();
  const QByteArray line = kNames[1].toUtf8() + '\t' + QByteArray::number(Content(kNames[1], 'o').size()) + '\t' +
                          MarkerDigest(Content(kNames[1], 'o')) + '\n';
  EXPECT_TRUE(text.contains(line)) << text.toStdString();
  root.WriteFile(kFolder + kNames[1], Content(kNames[1], 'x'));
  EXPECT_FALSE(FinishInterruptedGroup(kFolder + kNames.front()));
  EXPECT_EQ(Generations(root), "oxo");
  EXPECT_EQ(FilesIn(root), kOnlyTheThree);
}

// The child saves "ooo" (which it has not written before, so all of it),
// then "non", and is killed at the step the parent names of that second save.
TEST(FileGroupKeptChild, SavesTwoOfThreeAndIsKilled) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  const int killAt = qEnvironmentVariableIntValue("QUENDEL_KILL_AT");
  WriteFilesTogether(Set("ooo"));
  SetWriteFault([killAt](int call, qint64 size) {
    if (call == killAt) std::raise(SIGKILL);
    return size;
  });
  WriteFilesTogether(Set("non"));
  SetWriteFault({});
}

TEST(FileGroupKept, AProcessKilledWhileSavingTwoOfThreeLeavesTheOldSetOrTheNewOne) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  for (int n = 1; n <= kCallsOfTwo + 1; ++n) {
    WriteFilesTogether(Set("ooo"));
    QString out;
    const int code = testsupport::RunChildTest("FileGroupKeptChild.SavesTwoOfThreeAndIsKilled",
                                               {QStringLiteral("QUENDEL_KILL_AT=%1").arg(n)}, &out);
    EXPECT_EQ(code, n <= kCallsOfTwo ? -1 : 0) << "kill at step " << n << "\n" << out.toStdString();
    const Identity kept = IdentityOf(root, kNames[1]);
    EXPECT_TRUE(RecoverGroup({kFolder + kNames[0], kFolder + kNames[1], kFolder + kNames[2]}).Left.isEmpty());
    EXPECT_EQ(Generations(root), n <= kCallsOfTwo - 2 ? "ooo" : "non") << "kill at step " << n;
    EXPECT_EQ(IdentityOf(root, kNames[1]), kept) << "kill at step " << n;
    EXPECT_EQ(FilesIn(root), kOnlyTheThree) << "kill at step " << n;
  }
}

}  // namespace filegroupkept
