// The lock of a shared data folder and the save names of the group writer:
// a second program (another "machine" on the same folder) is refused with the
// holder's name, a killed holder's lock is stale at once, and a start never
// completes or removes a live save's temporaries.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include <QCryptographicHash>
#include <QDateTime>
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

// The digest a marker gives each file: this version's, or the SHA-1 (40
// hexadecimal digits) that markers of earlier versions hold.
enum class Digest { ThisVersion, EarlierSha1 };

// What a save named `save` leaves after writing every temporary and its
// marker: the new set beside the old one.
void LeaveSave(const testsupport::TempRoot& root, const QString& save, Digest digest = Digest::ThisVersion) {
  QByteArray marker;
  for (const QString& n : kNames) {
    const QByteArray c = Content(n, 'n');
    root.WriteFile(kFolder + n + "." + save + ".new", c);
    marker += n.toUtf8() + '\t' + QByteArray::number(c.size()) + '\t' +
              (digest == Digest::ThisVersion ? MarkerDigest(c)
                                             : QCryptographicHash::hash(c, QCryptographicHash::Sha1).toHex()) +
              '\n';
  }
  root.WriteFile(kFolder + kNames[0] + "." + save + ".commit", marker);
}

QStringList Paths() {
  QStringList p;
  for (const QString& n : kNames) p << kFolder + n;
  return p;
}

// The lock file's time set back by the minutes given, as a holder that
// stopped rewriting it leaves it.
void AgeTheLock(const testsupport::TempRoot& root, int minutes) {
  QByteArray text = root.ReadFile(kFolder + "quendel.lock");
  const qsizetype at = text.indexOf("reinnoit=");
  ASSERT_GE(at, 0) << text.toStdString();
  const QByteArray old =
      QDateTime::currentDateTimeUtc().addSecs(-60 * minutes).toString("yyyy-MM-ddTHH:mm:ssZ").toLatin1();
  text.replace(at + 9, old.size(), old);
  QFile f(root.Native(kFolder + "quendel.lock"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));  // the same file, not a new one
  f.write(text);
}

// A second program on the same folder: another machine (QUENDEL_MACHINE)
// holding the lock while the parent looks.
class Holder {
 public:
  explicit Holder(const QString& machine, const QStringList& environment = {}) {
    child_ = testsupport::StartChildTest("FolderLockChild.HoldsTheLock",
                                         QStringList{"QUENDEL_MACHINE=" + machine} + environment);
    const QString lock = FolderLock::LockFileOf(NativePath(kFolder));
    const QByteArray holder = QByteArray("calculator=").append(machine.toUtf8());
    const QDeadlineTimer bound(30000);
    while (!bound.hasExpired()) {
      QFile f(lock);
      if (f.open(QIODevice::ReadOnly) && f.readAll().contains(holder)) break;
      QThread::msleep(10);
    }
    pid_ = child_->processId();
  }
  ~Holder() { Kill(); }
  qint64 Pid() const { return pid_; }
  void Kill() {
    if (child_ && child_->state() != QProcess::NotRunning) {
      ::kill(static_cast<pid_t>(child_->processId()), SIGKILL);
      child_->waitForFinished(30000);
    }
  }

 private:
  std::unique_ptr<QProcess> child_;
  qint64 pid_ = 0;
};

// A live process that holds nothing: the process a killed save's id has
// gone to.
class Bystander {
 public:
  Bystander() : child_(testsupport::StartChildTest("FolderLockChild.Waits")) { child_->waitForStarted(30000); }
  ~Bystander() {
    ::kill(static_cast<pid_t>(child_->processId()), SIGKILL);
    child_->waitForFinished(30000);
  }
  qint64 Pid() const { return child_->processId(); }

 private:
  std::unique_ptr<QProcess> child_;
};

}  // namespace

// The child: takes the folder's lock as program "zev" and holds it until it
// is killed (at most a minute).
TEST(FolderLockChild, HoldsTheLock) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  if (qEnvironmentVariableIsSet("QUENDEL_TEST_LOCAL_LOCKS")) FolderLock::SetMachineLocalFileLocksForTests(true);
  FolderLock lock;
  ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken);
  const QDeadlineTimer bound(60000);
  while (!bound.hasExpired()) QThread::msleep(20);
}

// The child that only runs (at most a minute).
TEST(FolderLockChild, Waits) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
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

  // Killed, it leaves its file naming it; the kernel dropped its lock, but
  // a share may not have carried it here: another machine's fresh time
  // holds the folder until it is minutes old.
  other.Kill();
  EXPECT_TRUE(QFile(FolderLock::LockFileOf(root.Native(kFolder))).exists());
  EXPECT_TRUE(FolderLock::HeldByAnother(root.Native(kFolder)).has_value());
  ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::HeldByOther);
  EXPECT_EQ(lock.Holder().Machine, "masinaB");
  AgeTheLock(root, 4);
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
  // The other machine's lock file keeps its fresh time for minutes.
  EXPECT_TRUE(SaveIsLive(QStringLiteral("~masinaB~%1").arg(other.Pid()), folder));
  AgeTheLock(root, 4);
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
  AgeTheLock(root, 4);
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
  for (const Digest digest : {Digest::ThisVersion, Digest::EarlierSha1})
    for (const Case& c : cases) {
      const std::string what = std::string(c.name) + (digest == Digest::ThisVersion ? "" : ", SHA-1 marker");
      WriteSet(root, 'o');
      LeaveSave(root, dead, digest);
      c.damage();
      RecoverGroup(Paths());
      EXPECT_EQ(WhichSet(root), c.expected) << what;
      EXPECT_EQ(Files(root), (QStringList{"lista angajati.bin", "luna curenta.bin", "salar.bin"})) << what;
    }
}

// A marker's digest is read by its form: this version's fast hash or an
// earlier version's SHA-1, each checked as such; a digest of neither form,
// or of one form computed the other way, never completes a save.
TEST(FolderLock, AMarkersDigestIsCheckedByItsForm) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  const QString dead = "~altamasina~4242";
  const QString marker = kFolder + kNames[0] + "." + dead + ".commit";
  const QByteArray c = Content(kNames[1], 'n');
  const QByteArray sha1 = QCryptographicHash::hash(c, QCryptographicHash::Sha1).toHex();
  const QByteArray fast = MarkerDigest(c);
  EXPECT_TRUE(fast.startsWith("xxh64:")) << fast.toStdString();
  EXPECT_EQ(fast.size(), 6 + 16);
  struct Case {
    const char* name;
    QByteArray digest;  // the second file's
    char expected;
  };
  const Case cases[] = {
      {"this version's digest", fast, 'n'},
      {"this version's digest in capitals", "xxh64:" + fast.mid(6).toUpper(), 'n'},
      {"an earlier version's SHA-1", sha1, 'n'},
      {"SHA-1 digits under this version's name", "xxh64:" + sha1.left(16), 'o'},
      {"this version's digits without their name", fast.mid(6), 'o'},
      {"a fast digest one digit short", fast.chopped(1), 'o'},
      {"a SHA-1 one digit short", sha1.chopped(1), 'o'},
      {"a SHA-1 with a letter past f", sha1.chopped(1) + 'g', 'o'},
      {"another kind of digest", "md5:" + QCryptographicHash::hash(c, QCryptographicHash::Md5).toHex(), 'o'},
      {"no digest", "", 'o'},
  };
  for (const Case& k : cases) {
    WriteSet(root, 'o');
    LeaveSave(root, dead);
    QList<QByteArray> lines = root.ReadFile(marker).split('\n');
    QList<QByteArray> fields = lines[1].split('\t');
    ASSERT_EQ(fields.size(), 3) << k.name;
    fields[2] = k.digest;
    lines[1] = fields.join('\t');
    root.WriteFile(marker, lines.join('\n'));
    RecoverGroup(Paths());
    EXPECT_EQ(WhichSet(root), k.expected) << k.name;
    EXPECT_EQ(Files(root), (QStringList{"lista angajati.bin", "luna curenta.bin", "salar.bin"})) << k.name;
  }
}

// A save killed between its renames, whose process id another process has
// since taken: a program that holds the folder's lock is the folder's only
// writer, so it completes that save (or discards it) whatever process now
// has the id; without the lock the save is left alone.
TEST(FolderLock, AStartHoldingTheLockRecoversADeadSaveWhoseIdAnotherProcessNowHas) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder + "jmpdb"));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  struct Case {
    const char* name;
    bool firstRenamed;  // the save had renamed its first file: a mixed set
    bool markerWhole;
    char expected;
  };
  const Case cases[] = {
      {"killed between its renames", true, true, 'n'},
      {"killed after its marker, before any rename", false, true, 'n'},
      {"killed while writing its marker", false, false, 'o'},
  };
  for (const Case& c : cases) {
    Bystander reused;
    const QString save = QStringLiteral("~masinaA~%1").arg(reused.Pid());
    WriteSet(root, 'o');
    LeaveSave(root, save);
    if (c.firstRenamed) {
      ASSERT_TRUE(QFile::remove(root.Native(kFolder + kNames[0])));
      ASSERT_TRUE(QFile::rename(root.Native(kFolder + kNames[0] + "." + save + ".new"), root.Native(kFolder + kNames[0])));
    }
    if (!c.markerWhole) {
      const QString m = kFolder + kNames[0] + "." + save + ".commit";
      root.WriteFile(m, root.ReadFile(m).chopped(5));
    }
    root.WriteFile(kFolder + "arhiva.DB." + save + ".partial", "half");
    root.WriteFile(kFolder + "jmpdb\\luna.Z." + save + ".partial", "half");
    // Without the lock, the id's process runs: the save is taken as live.
    EXPECT_TRUE(SaveIsLive(save, root.Native(kFolder))) << c.name;
    EXPECT_FALSE(RecoverGroup(Paths()).Completed) << c.name;

    FolderLock lock;
    ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken) << c.name;
    EXPECT_TRUE(FolderLock::HeldHere(root.Native(kFolder + "jmpdb"))) << c.name;
    EXPECT_FALSE(SaveIsLive(save, root.Native(kFolder))) << c.name;
    RecoverGroup(Paths());
    EXPECT_EQ(WhichSet(root), c.expected) << c.name;
    EXPECT_EQ(RemoveInterruptedWrites(root.Native(kFolder)).size(), 1) << c.name;
    EXPECT_EQ(RemoveInterruptedWrites(root.Native(kFolder + "jmpdb")).size(), 1) << c.name;
    EXPECT_EQ(Files(root), (QStringList{"lista angajati.bin", "luna curenta.bin", "quendel.lock", "salar.bin"}))
        << c.name;
    lock.Release();
    EXPECT_FALSE(FolderLock::HeldHere(root.Native(kFolder))) << c.name;
  }
}

// The child that looks at a folder whose lock file is a FIFO: neither the
// look of a start nor the lock itself waits for a writer.
TEST(FolderLockChild, LooksAtAFifo) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  EXPECT_FALSE(FolderLock::HeldByAnother(NativePath(kFolder)).has_value());
  EXPECT_FALSE(SaveIsLive("~altamasina~4242", NativePath(kFolder)));
  FolderLock lock;
  EXPECT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Failed);
  EXPECT_TRUE(lock.Error().contains("FIFO")) << lock.Error().toStdString();
}

// Only a regular file of its own is a lock file: a link (to a data file, to
// a folder, to nothing), a second name of a data file, a FIFO, a folder, a
// socket or a device in its place is refused, naming what is there, and
// nothing it points to is touched.
TEST(FolderLock, OnlyARegularFileOfItsOwnIsTakenAsTheLockFile) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  const QString folder = root.Native(kFolder);
  const QByteArray lockPath = QFile::encodeName(FolderLock::LockFileOf(folder));
  const QByteArray salar = QByteArray("salar:") + QByteArray(15000, 's');
  struct Case {
    const char* name;
    std::function<bool()> plant;  // false: cannot be made here
    const char* named;            // what the refusal says is there
  };
  const Case cases[] = {
      {"a link to salar.bin", [&] { return ::symlink("salar.bin", lockPath.constData()) == 0; }, "legătură"},
      {"a link to a folder", [&] { return ::symlink("jmpdb", lockPath.constData()) == 0; }, "legătură"},
      {"a link to nothing", [&] { return ::symlink("nu exista", lockPath.constData()) == 0; }, "legătură"},
      {"a second name of salar.bin",
       [&] { return ::link(QFile::encodeName(folder + "/salar.bin").constData(), lockPath.constData()) == 0; },
       "alte nume"},
      {"a FIFO", [&] { return ::mkfifo(lockPath.constData(), 0666) == 0; }, "FIFO"},
      {"a folder", [&] { return QDir().mkdir(QFile::decodeName(lockPath)); }, "folder"},
      {"a socket",
       [&] {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         if (lockPath.size() >= qsizetype(sizeof a.sun_path)) return false;
         std::memcpy(a.sun_path, lockPath.constData(), lockPath.size());
         const bool made = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
         ::close(s);
         return made;
       },
       "socket"},
      {"a device", [&] { return ::mknod(lockPath.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, "dispozitiv"},
  };
  for (const Case& c : cases) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "/jmpdb");
    root.WriteFile(kFolder + "salar.bin", salar);
    if (!c.plant()) {
      std::printf("case \"%s\" cannot be made here: not run\n", c.name);
      continue;
    }
    struct stat before {};
    ASSERT_EQ(::lstat(lockPath.constData(), &before), 0) << c.name;
    FolderLock lock;
    EXPECT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Failed) << c.name;
    EXPECT_TRUE(lock.Error().contains(QString::fromUtf8(c.named))) << c.name << ": " << lock.Error().toStdString();
    EXPECT_FALSE(lock.IsHeld()) << c.name;
    if (QByteArray(c.name) != "a FIFO") {
      EXPECT_FALSE(FolderLock::HeldByAnother(folder).has_value()) << c.name;
    }
    EXPECT_EQ(root.ReadFile(kFolder + "salar.bin"), salar) << c.name;
    EXPECT_TRUE(QDir(folder + "/jmpdb").isEmpty()) << c.name;
    EXPECT_FALSE(QFileInfo::exists(folder + "/nu exista")) << c.name;
    struct stat after {};
    ASSERT_EQ(::lstat(lockPath.constData(), &after), 0) << c.name;
    EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
  }
  // The FIFO once more, looked at as a start does, in a child that must end.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  ASSERT_EQ(::mkfifo(lockPath.constData(), 0666), 0);
  QString output;
  EXPECT_EQ(testsupport::RunChildTest("FolderLockChild.LooksAtAFifo", {}, &output), 0) << output.toStdString();
}

// A share whose file locks stay on each machine (simulated: every advisory
// lock is granted): the holder's fresh time keeps the other machine out,
// with the holder named; the holder rewrites its time while it runs; a time
// minutes old is stale.
TEST(FolderLock, OnAShareWithoutSharedLocksTheHoldersFreshTimeKeepsTheFolder) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  FolderLock::SetMachineLocalFileLocksForTests(true);
  struct Restore {
    ~Restore() { FolderLock::SetMachineLocalFileLocksForTests(false); }
  } restore;
  WriteSet(root, 'o');
  {
    Holder other("masinaB", {"QUENDEL_TEST_LOCAL_LOCKS=1"});
    const QString save = QStringLiteral("~masinaB~%1").arg(other.Pid());
    LeaveSave(root, save);
    FolderLock lock;
    ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::HeldByOther);
    EXPECT_EQ(lock.Holder().Machine, "masinaB");
    EXPECT_EQ(lock.Holder().Pid, other.Pid());
    EXPECT_TRUE(root.ReadFile(kFolder + "quendel.lock").contains("calculator=masinaB"));
    ASSERT_TRUE(FolderLock::HeldByAnother(root.Native(kFolder)).has_value());
    EXPECT_TRUE(SaveIsLive(save, root.Native(kFolder)));
    EXPECT_FALSE(RecoverGroup(Paths()).Completed);
    EXPECT_EQ(WhichSet(root), 'o');
    // Killed, it leaves a fresh time: still held until minutes old.
    other.Kill();
    EXPECT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::HeldByOther);
    AgeTheLock(root, 2);
    EXPECT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::HeldByOther);
    AgeTheLock(root, 4);
    ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken);
    EXPECT_TRUE(root.ReadFile(kFolder + "quendel.lock").contains("calculator=masinaA"));
    // The holder's start completes the dead save.
    EXPECT_TRUE(RecoverGroup(Paths()).Completed);
    EXPECT_EQ(WhichSet(root), 'n');

    // The holder's refresh rewrites a time that has aged.
    AgeTheLock(root, 4);
    FolderLock::SetRefreshPeriodForTests(20);
    const QDeadlineTimer bound(30000);
    bool fresh = false;
    while (!fresh && !bound.hasExpired()) {
      testsupport::ScopedEnv elsewhere("QUENDEL_MACHINE", "masinaC");
      fresh = FolderLock::HeldByAnother(root.Native(kFolder)).has_value();
      if (!fresh) QThread::msleep(10);
    }
    FolderLock::SetRefreshPeriodForTests(30000);
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(root.ReadFile(kFolder + "quendel.lock").contains("calculator=masinaA"));
  }
  // The same machine is not kept out by its own dead holder's time: its
  // advisory locks are its own.
  FolderLock::SetMachineLocalFileLocksForTests(false);
  Holder same("masinaA");
  same.Kill();
  FolderLock lock;
  EXPECT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken);
}
