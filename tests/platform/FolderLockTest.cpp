// The lock of a shared data folder and the save names of the group writer:
// a second program (another "machine" on the same folder) is refused with the
// holder's name, a killed holder's lock is stale at once, and a start never
// completes or removes a live save's temporaries.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "platform/AtomicFile.h"
#include "platform/FolderLock.h"
#include "platform/Paths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

const QString kFolder = "C:\\Scoala\\";
const QStringList kNames = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

QByteArray Content(const QString& name, char generation) { return name.toUtf8() + ':' + QByteArray(300, generation); }

void WriteSet(const testsupport::TempRoot& root, char generation) {
  for (const QString& n : kNames) root.WriteFile(kFolder + n, Content(n, generation));
}

// 'o', 'n', or '?' for a mixture or a damaged file.
char WhichSet(const testsupport::TempRoot& root) {
  char found = 0;
  for (const QString& n : kNames) {
    const QByteArray b = root.ReadFile(kFolder + n);
    const char g = b == Content(n, 'o') ? 'o' : b == Content(n, 'n') ? 'n' : '?';
    if (found && g != found) return '?';
    found = g;
  }
  return found;
}

QStringList Files(const testsupport::TempRoot& root) {
  return QDir(root.Native(kFolder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// What a save named `save` leaves after writing every temporary and its
// marker: the new set beside the old one.
void LeaveSave(const testsupport::TempRoot& root, const QString& save) {
  QByteArray marker;
  for (const QString& n : kNames) {
    const QByteArray c = Content(n, 'n');
    root.WriteFile(kFolder + n + "." + save + ".new", c);
    marker += n.toUtf8() + '\t' + QByteArray::number(c.size()) + '\t' +
              QCryptographicHash::hash(c, QCryptographicHash::Sha1).toHex() + '\n';
  }
  root.WriteFile(kFolder + kNames[0] + "." + save + ".commit", marker);
}

QStringList Paths() {
  QStringList p;
  for (const QString& n : kNames) p << kFolder + n;
  return p;
}

// A second program on the same folder: another machine (QUENDEL_MACHINE)
// holding the lock while the parent looks.
class Holder {
 public:
  explicit Holder(const QString& machine) {
    child_ = testsupport::StartChildTest("FolderLockChild.HoldsTheLock", {"QUENDEL_MACHINE=" + machine});
    const QString lock = FolderLock::LockFileOf(NativePath(kFolder));
    const QByteArray holder = QByteArray("calculator=").append(machine.toUtf8());
    const QDeadlineTimer bound(30000);
    while (!bound.hasExpired()) {
      QFile f(lock);
      if (f.open(QIODevice::ReadOnly) && f.readAll().contains(holder)) break;
      QThread::msleep(10);
    }
  }
  ~Holder() { Kill(); }
  qint64 Pid() const { return child_->processId(); }
  void Kill() {
    if (child_ && child_->state() != QProcess::NotRunning) {
      ::kill(static_cast<pid_t>(child_->processId()), SIGKILL);
      child_->waitForFinished(30000);
    }
  }

 private:
  std::unique_ptr<QProcess> child_;
};

}  // namespace

// The child: takes the folder's lock as program "zev" and holds it until it
// is killed (at most a minute).
TEST(FolderLockChild, HoldsTheLock) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  FolderLock lock;
  ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken);
  const QDeadlineTimer bound(60000);
  while (!bound.hasExpired()) QThread::msleep(20);
}

TEST(FolderLock, ASecondMachineIsRefusedWithTheHoldersNameAndAKilledHoldersLockIsStale) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  Holder other("masinaB");
  FolderLock lock;
  ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::HeldByOther);
  EXPECT_EQ(lock.Holder().Machine, "masinaB");
  EXPECT_EQ(lock.Holder().Program, "zev");
  EXPECT_EQ(lock.Holder().Pid, other.Pid());
  EXPECT_FALSE(lock.Holder().Since.isEmpty());
  EXPECT_TRUE(lock.Holder().Description().contains("masinaB")) << lock.Holder().Description().toStdString();
  ASSERT_TRUE(FolderLock::HeldByAnother(root.Native(kFolder)).has_value());

  // Killed, it leaves its file naming it; the kernel dropped its lock.
  other.Kill();
  EXPECT_TRUE(QFile(FolderLock::LockFileOf(root.Native(kFolder))).exists());
  EXPECT_FALSE(FolderLock::HeldByAnother(root.Native(kFolder)).has_value());
  ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken);
  EXPECT_EQ(lock.Holder().Machine, "masinaA");
  EXPECT_TRUE(root.ReadFile(kFolder + "quendel.lock").contains("calculator=masinaA"));
  // This program's own lock is no other's.
  EXPECT_FALSE(FolderLock::HeldByAnother(root.Native(kFolder)).has_value());
  // A second copy in this very process is refused too.
  FolderLock again;
  EXPECT_EQ(again.Take(kFolder, "zev"), FolderLock::Result::HeldByOther);
  lock.Release();
  EXPECT_FALSE(QFile(FolderLock::LockFileOf(root.Native(kFolder))).exists());
  EXPECT_EQ(again.Take(kFolder, "zev"), FolderLock::Result::Taken);
}

TEST(FolderLock, AMissingFolderHasNothingToLockAndAnUnwritableOneSaysWhy) {
  testsupport::TempRoot root;
  FolderLock lock;
  EXPECT_EQ(lock.Take("C:\\Nu exista\\", "zev"), FolderLock::Result::Taken);
  EXPECT_FALSE(QFileInfo::exists(root.Native("C:\\Nu exista")));
  // A folder in the lock file's place.
  QDir().mkpath(root.Native(kFolder + "quendel.lock"));
  FolderLock blocked;
  EXPECT_EQ(blocked.Take(kFolder, "zev"), FolderLock::Result::Failed);
  EXPECT_FALSE(blocked.Error().isEmpty());
}

// Save names: this process's, read back from a temporary's name; a save is
// live while its process runs on this machine, or, from another machine,
// while that program holds the folder.
TEST(FolderLock, ASaveIsLiveOnlyWhileItsProgramRuns) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masina.A");
  const QString own = SaveName();
  EXPECT_EQ(own, QStringLiteral("~masinaA~%1").arg(::getpid()));
  EXPECT_EQ(SaveNameIn(QString("salar.bin.") + own + ".new"), own);
  EXPECT_EQ(SaveNameIn("salar.bin.new"), QString());
  EXPECT_EQ(SaveNameIn("persoane.DB.partial"), QString());
  const QString folder = root.Native(kFolder);
  EXPECT_FALSE(SaveIsLive(own, folder));  // this process's earlier save
  EXPECT_FALSE(SaveIsLive(QString(), folder));
  Holder other("masinaB");
  // On this machine, by its process.
  EXPECT_TRUE(SaveIsLive(QStringLiteral("~masinaA~%1").arg(other.Pid()), folder));
  // From another machine, by the folder's lock.
  EXPECT_TRUE(SaveIsLive(QStringLiteral("~masinaB~%1").arg(other.Pid()), folder));
  EXPECT_FALSE(SaveIsLive(QStringLiteral("~masinaC~%1").arg(other.Pid()), folder));
  other.Kill();
  EXPECT_FALSE(SaveIsLive(QStringLiteral("~masinaA~%1").arg(other.Pid()), folder));
  EXPECT_FALSE(SaveIsLive(QStringLiteral("~masinaB~%1").arg(other.Pid()), folder));
}

// A start on one machine while the other machine's save is between its
// marker and its renames: nothing of that save is touched; once its program
// is gone the save is completed.
TEST(FolderLock, AStartNeverTouchesALiveSaveOfAnotherMachine) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  WriteSet(root, 'o');
  Holder other("masinaB");
  const QString save = QStringLiteral("~masinaB~%1").arg(other.Pid());
  LeaveSave(root, save);
  root.WriteFile(kFolder + "arhiva.DB." + save + ".partial", "half");
  const QStringList before = Files(root);
  const GroupRecovery r = RecoverGroup(Paths());
  EXPECT_FALSE(r.Completed);
  EXPECT_TRUE(r.Removed.isEmpty());
  EXPECT_FALSE(FinishInterruptedGroup(kFolder + kNames[0]));
  EXPECT_TRUE(RemoveInterruptedWrites(root.Native(kFolder)).isEmpty());
  EXPECT_EQ(Files(root), before);
  EXPECT_EQ(WhichSet(root), 'o');
  // This machine's own save beside it leaves the other's alone as well.
  FileContents mine;
  for (const QString& n : kNames) mine.emplace_back(kFolder + n, Content(n, 'o'));
  WriteFilesTogether(mine);
  EXPECT_EQ(Files(root), before);

  other.Kill();
  const GroupRecovery after = RecoverGroup(Paths());
  EXPECT_TRUE(after.Completed);
  EXPECT_EQ(WhichSet(root), 'n');
  EXPECT_EQ(RemoveInterruptedWrites(root.Native(kFolder)).size(), 1);
  EXPECT_EQ(Files(root), (QStringList{"lista angajati.bin", "luna curenta.bin", "quendel.lock", "salar.bin"}));
}

// A dead save's marker is completed only when every file it names is whole
// beside it (its temporary, or the file already renamed); otherwise the save
// is discarded and the previous set stays.
TEST(FolderLock, AMarkerIsCompletedOnlyWhenEveryFileItNamesIsWhole) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  const QString dead = "~altamasina~4242";  // another machine, no lock held
  struct Case {
    const char* name;
    std::function<void()> damage;
    char expected;
  };
  const Case cases[] = {
      {"every temporary whole", [] {}, 'n'},
      {"one temporary cut short",
       [&] { root.WriteFile(kFolder + kNames[1] + "." + dead + ".new", Content(kNames[1], 'n').left(100)); }, 'o'},
      {"one temporary with another content",
       [&] { root.WriteFile(kFolder + kNames[2] + "." + dead + ".new", Content(kNames[2], 'x')); }, 'o'},
      {"one temporary gone, its file not new",
       [&] { QFile::remove(root.Native(kFolder + kNames[1] + "." + dead + ".new")); }, 'o'},
      {"the first already renamed",
       [&] {
         QFile::remove(root.Native(kFolder + kNames[0]));
         QFile::rename(root.Native(kFolder + kNames[0] + "." + dead + ".new"), root.Native(kFolder + kNames[0]));
       },
       'n'},
      {"a marker cut short",
       [&] {
         const QString m = kFolder + kNames[0] + "." + dead + ".commit";
         root.WriteFile(m, root.ReadFile(m).chopped(5));
       },
       'o'},
  };
  for (const Case& c : cases) {
    WriteSet(root, 'o');
    LeaveSave(root, dead);
    c.damage();
    RecoverGroup(Paths());
    EXPECT_EQ(WhichSet(root), c.expected) << c.name;
    EXPECT_EQ(Files(root), (QStringList{"lista angajati.bin", "luna curenta.bin", "salar.bin"})) << c.name;
  }
}
