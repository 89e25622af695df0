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

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FolderLock.h"
#include "platform/Hash64.h"
#include "platform/Paths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace folder_lock_test {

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

// This program's clock for its looks at lock files, moved by hand: every
// wait of a look moves it by the wait asked and then runs what the test
// gives (a live holder's refresh), so that no test waits minutes.
class LockClock {
 public:
  explicit LockClock(std::function<void()> onWait = {}) : onWait_(std::move(onWait)) {
    FolderLock::SetClockForTests([this] { return now_.load(); },
                                 [this](int ms) {
                                   now_ += ms;
                                   ++waits_;
                                   if (onWait_) onWait_();
                                 });
  }
  ~LockClock() { FolderLock::SetClockForTests({}, {}); }
  void Advance(qint64 ms) { now_ += ms; }
  int Waits() const { return waits_; }
  void OnWait(std::function<void()> f) { onWait_ = std::move(f); }

 private:
  std::function<void()> onWait_;
  std::atomic<qint64> now_{1000000};
  int waits_ = 0;
};

constexpr qint64 kMinutes = 60 * 1000;

// The lock file's text as it is.
QByteArray LockText(const testsupport::TempRoot& root) {
  QFile f(FolderLock::LockFileOf(root.Native(kFolder)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits (bounded) until the lock file's text is no longer `before`: a live
// holder's next refresh.
void WaitForARefresh(const testsupport::TempRoot& root, const QByteArray& before) {
  const QDeadlineTimer bound(20000);
  while (!bound.hasExpired() && LockText(root) == before) QThread::msleep(2);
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
    testsupport::ProgressWatch bound(child_->processId());
    while (!bound.Hung() && child_->state() != QProcess::NotRunning) {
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
  // a share may not have carried it here: another machine named in the
  // file holds the folder until this program has seen the file stand still
  // for a window (two and a half refresh periods), never judged by its time.
  LockClock clock;
  other.Kill();
  EXPECT_TRUE(QFile(FolderLock::LockFileOf(root.Native(kFolder))).exists());
  EXPECT_TRUE(FolderLock::HeldByAnother(root.Native(kFolder)).has_value());
  clock.Advance(1 * kMinutes);
  EXPECT_TRUE(FolderLock::HeldByAnother(root.Native(kFolder)).has_value());
  clock.Advance(1 * kMinutes);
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

// A data folder reached through a link (the folder itself, or a folder
// above it below the drive) is refused before anything is written: no lock
// file and no claim land in the folder the link leads to, and the refusal
// names the link.
TEST(FolderLock, NothingIsWrittenIntoAFolderALinkLeadsTo) {
  testsupport::TempRoot root;
  QTemporaryDir outside;
  ASSERT_TRUE(QDir().mkpath(outside.filePath("K")));
  const struct {
    const char* folder;
    const char* link;  // Windows path of the link planted
    QString target;
  } cases[] = {
      {"C:\\Quendel\\K\\", "C:\\Quendel\\K", outside.filePath("K")},
      {"C:\\Quendel\\L\\K\\", "C:\\Quendel\\L", outside.path()},
      // A dangling link is a link too, not a missing folder.
      {"C:\\Quendel\\M\\", "C:\\Quendel\\M", outside.filePath("nu exista")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    ASSERT_TRUE(QFile::link(c.target, root.Native(c.link)));
    FolderLock lock;
    EXPECT_EQ(lock.Take(c.folder, "zev"), FolderLock::Result::Failed);
    EXPECT_TRUE(lock.Error().contains(QString::fromUtf8("\"%1\"").arg(c.link))) << lock.Error().toStdString();
    EXPECT_TRUE(lock.Error().contains(QString::fromUtf8("legătură"))) << lock.Error().toStdString();
    EXPECT_EQ(QDir(outside.filePath("K")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
  }
}

// A folder taken, renamed away, with a link to it put at its path: the
// path no longer names the folder taken, though the link leads to it.
TEST(FolderLock, AFolderReplacedByALinkToItIsNoLongerHeld) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  QDir().mkpath(root.Native(kFolder));
  WriteSet(root, 'o');
  std::vector<QString> heard;
  FolderLock::SetLossObserver([&](const QString& m) { heard.push_back(m); });
  struct Restore {
    ~Restore() { FolderLock::SetLossObserver({}); }
  } restore;
  FolderLock lock;
  ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken);
  ASSERT_TRUE(QDir().rename(root.Native(kFolder), root.Native("C:\\Mutat")));
  ASSERT_TRUE(QFile::link(root.Native("C:\\Mutat"), root.Native("C:\\Scoala")));
  lock.Refresh();
  EXPECT_TRUE(lock.Lost());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].contains(QString::fromUtf8("iar în locul lui se află acum alt folder")))
      << heard[0].toStdString();
  EXPECT_FALSE(FolderLock::HeldHere(root.Native(kFolder)));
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
  LockClock clock;
  other.Kill();
  EXPECT_FALSE(SaveIsLive(QStringLiteral("~masinaA~%1").arg(other.Pid()), folder));
  // The other machine's lock file holds until it has been seen unchanged
  // for a window.
  EXPECT_TRUE(SaveIsLive(QStringLiteral("~masinaB~%1").arg(other.Pid()), folder));
  clock.Advance(4 * kMinutes);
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

  LockClock clock;
  other.Kill();
  EXPECT_FALSE(RecoverGroup(Paths()).Completed);  // the first look after its end
  clock.Advance(4 * kMinutes);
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
      ASSERT_TRUE(
          QFile::rename(root.Native(kFolder + kNames[0] + "." + save + ".new"), root.Native(kFolder + kNames[0])));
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
// lock is granted): a live holder keeps the other machine out, named,
// because its file keeps changing (it refreshes often here); once it is
// killed, the file stands still and the folder is taken after one window
// of looks, and the dead save is completed.
TEST(FolderLock, OnAShareWithoutSharedLocksALiveHoldersChangingFileKeepsTheFolder) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  FolderLock::SetMachineLocalFileLocksForTests(true);
  struct Restore {
    ~Restore() { FolderLock::SetMachineLocalFileLocksForTests(false); }
  } restore;
  WriteSet(root, 'o');
  {
    Holder other("masinaB", {"QUENDEL_TEST_LOCAL_LOCKS=1", "QUENDEL_LOCK_REFRESH_MS=20"});
    bool alive = true;
    // A wait of this program's looks lasts, while the holder runs, until its
    // next refresh.
    LockClock clock([&] {
      if (alive) WaitForARefresh(root, LockText(root));
    });
    const QString save = QStringLiteral("~masinaB~%1").arg(other.Pid());
    LeaveSave(root, save);
    FolderLock lock;
    ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::HeldByOther);
    EXPECT_EQ(lock.Holder().Machine, "masinaB");
    EXPECT_EQ(lock.Holder().Pid, other.Pid());
    EXPECT_TRUE(lock.Holder().HoldNote().contains("trei minute")) << lock.Holder().HoldNote().toStdString();
    EXPECT_TRUE(LockText(root).contains("calculator=masinaB"));
    ASSERT_TRUE(FolderLock::HeldByAnother(root.Native(kFolder)).has_value());
    EXPECT_TRUE(SaveIsLive(save, root.Native(kFolder)));
    EXPECT_FALSE(RecoverGroup(Paths()).Completed);
    EXPECT_EQ(WhichSet(root), 'o');
    // Its time put minutes back (a clock behind) changes nothing.
    AgeTheLock(root, 5);
    EXPECT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::HeldByOther);

    other.Kill();
    alive = false;
    // Its last refreshes are older than a window by the next start.
    clock.Advance(4 * kMinutes);
    ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken);
    EXPECT_TRUE(LockText(root).contains("calculator=masinaA"));
    // The holder's start completes the dead save.
    EXPECT_TRUE(RecoverGroup(Paths()).Completed);
    EXPECT_EQ(WhichSet(root), 'n');

    // The holder's refresh moves its counter.
    const QByteArray taken = LockText(root);
    lock.Refresh();
    EXPECT_NE(LockText(root), taken);
    EXPECT_TRUE(LockText(root).contains("contor=2")) << LockText(root).toStdString();
  }
  // The same machine is not kept out by its own dead holder: its advisory
  // locks are its own.
  FolderLock::SetMachineLocalFileLocksForTests(false);
  Holder same("masinaA");
  same.Kill();
  FolderLock lock;
  EXPECT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken);
}

// Whether another machine's holder is alive is judged by its file changing,
// never by its time against this machine's clock: a holder whose clock is
// minutes behind, hours ahead, or whose time cannot be read keeps the
// folder while it refreshes, and loses it once it stops; a refusal says how
// long a hold lasts and when the holder last refreshed.
TEST(FolderLock, AHoldersClockNeverDecidesOnlyItsFileChanging) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  FolderLock::SetMachineLocalFileLocksForTests(true);
  struct Restore {
    ~Restore() { FolderLock::SetMachineLocalFileLocksForTests(false); }
  } restore;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  struct Case {
    const char* name;
    QByteArray time;  // what the holder wrote as its last refresh
  };
  const Case cases[] = {
      {"a clock five minutes behind", now.addSecs(-5 * 60).toString("yyyy-MM-ddTHH:mm:ssZ").toLatin1()},
      {"a clock an hour ahead", now.addSecs(3600).toString("yyyy-MM-ddTHH:mm:ssZ").toLatin1()},
      {"a clock that agrees", now.toString("yyyy-MM-ddTHH:mm:ssZ").toLatin1()},
      {"a time that cannot be read", "ieri"},
  };
  for (const Case& c : cases)
    for (const bool refreshing : {true, false}) {
      const std::string what = std::string(c.name) + (refreshing ? ", refreshing" : ", stopped");
      int counter = 7;
      auto text = [&]() -> QByteArray {
        return "calculator=masinaB\nutilizator=ana\nprogram=zev\nproces=4242\nde la=2026-12-13 08:00:00\nreinnoit=" +
               c.time + "\ncontor=" + QByteArray::number(counter) + "\n";
      };
      root.WriteFile(kFolder + "quendel.lock", text());
      LockClock clock([&] {
        if (!refreshing) return;
        ++counter;
        QFile f(FolderLock::LockFileOf(root.Native(kFolder)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));  // the same file, rewritten
        f.write(text());
      });
      FolderLock lock;
      if (refreshing) {
        ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::HeldByOther) << what;
        EXPECT_EQ(lock.Holder().Machine, "masinaB") << what;
        const QString note = lock.Holder().HoldNote();
        EXPECT_TRUE(note.contains("cel mult trei minute după încheierea programului")) << what << note.toStdString();
        EXPECT_EQ(note.contains("ultima dată şi-a reînnoit blocarea"), QByteArray(c.time) != "ieri")
            << what << note.toStdString();
        EXPECT_TRUE(LockText(root).contains("calculator=masinaB")) << what;
      } else {
        ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken) << what;
        EXPECT_TRUE(LockText(root).contains("calculator=masinaA")) << what;
        lock.Release();
      }
    }
}

// A take that has to watch another machine's lock file (up to two and a
// half refresh periods) says so while it waits, whatever the watch finds:
// the observer hears, before the first wait, which file of which folder
// names which machine and how long the watch may last, is stepped after
// every wait, and hears once that the watch is over, when the take has
// decided. Without an observer one notice line says it. A take that need
// not watch says nothing.
TEST(FolderLock, AWatchOfAnotherMachinesLockSaysSoWhileItWaits) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  FolderLock::SetMachineLocalFileLocksForTests(true);
  struct Restore {
    ~Restore() {
      FolderLock::SetMachineLocalFileLocksForTests(false);
      FolderLock::SetWatchObserver({});
    }
  } restore;
  const QString start = QStringLiteral(
      "Fişierul de blocare \"C:\\Scoala\\quendel.lock\" al unităţii din folderul C:\\Scoala\\ numeşte alt "
      "calculator: programul zev pe calculatorul \"masinaB\", utilizatorul \"ana\", procesul 4242");
  struct Case {
    const char* name;
    bool lockFile;  // one that names masinaB
    bool refreshing;
    bool observer;
    FolderLock::Result result;
  };
  const Case cases[] = {
      {"a live holder, an observer", true, true, true, FolderLock::Result::HeldByOther},
      {"a stopped holder, an observer", true, false, true, FolderLock::Result::Taken},
      {"a live holder, no observer", true, true, false, FolderLock::Result::HeldByOther},
      {"a stopped holder, no observer", true, false, false, FolderLock::Result::Taken},
      {"no lock file", false, false, true, FolderLock::Result::Taken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(FolderLock::LockFileOf(root.Native(kFolder)));
    int counter = 7;
    auto text = [&]() -> QByteArray {
      return "calculator=masinaB\nutilizator=ana\nprogram=zev\nproces=4242\nde la=2026-12-13 08:00:00\n"
             "reinnoit=2026-12-13T08:00:00Z\ncontor=" +
             QByteArray::number(counter) + "\n";
    };
    if (c.lockFile) root.WriteFile(kFolder + "quendel.lock", text());
    std::vector<std::string> heard;
    QString notice;
    LockClock clock([&] {
      heard.push_back("wait");
      if (!c.refreshing) return;
      ++counter;
      QFile f(FolderLock::LockFileOf(root.Native(kFolder)));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));  // the same file, rewritten
      f.write(text());
    });
    if (c.observer)
      FolderLock::SetWatchObserver({[&](const QString& t) {
                                      heard.push_back("begin");
                                      notice = t;
                                    },
                                    [&] { heard.push_back("step"); }, [&] { heard.push_back("end"); }});
    else
      FolderLock::SetWatchObserver({});
    testing::internal::CaptureStderr();
    FolderLock lock;
    const FolderLock::Result result = lock.Take(kFolder, "zev");
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    const QStringList lines = err.split('\n').filter(QRegularExpression("^NOTICE\\|"));
    EXPECT_EQ(result, c.result);
    lock.Release();
    if (!c.lockFile) {
      EXPECT_TRUE(heard.empty());
      EXPECT_TRUE(lines.isEmpty()) << err.toStdString();
      continue;
    }
    const auto count = [&](const char* what) { return std::count(heard.begin(), heard.end(), what); };
    if (c.observer) {
      ASSERT_GE(heard.size(), 4u);
      EXPECT_EQ(heard.front(), "begin");
      EXPECT_EQ(heard[1], "wait");
      EXPECT_EQ(heard.back(), "end");
      EXPECT_EQ(count("begin"), 1);
      EXPECT_EQ(count("end"), 1);
      EXPECT_EQ(count("step"), count("wait"));
      EXPECT_TRUE(lines.isEmpty()) << err.toStdString();
    } else {
      EXPECT_GE(clock.Waits(), 1);
      ASSERT_EQ(lines.size(), 1) << err.toStdString();
      notice = lines[0].mid(7).replace("\\r\\n", "\r\n");
    }
    // A stopped holder is watched for the whole window: 75 seconds.
    EXPECT_EQ(clock.Waits(), c.refreshing ? 1 : 75);
    EXPECT_TRUE(notice.startsWith(start)) << notice.toStdString();
    EXPECT_TRUE(
        notice.contains("\r\nProgramul urmăreşte dacă acel fişier mai este reînnoit. Dacă rămâne neschimbat "
                        "timp de 75 de secunde, programul acela nu mai rulează"))
        << notice.toStdString();
  }

  // How long, and whose file, in words.
  struct Words {
    qint64 ms;
    const char* machine;
    const char* said;
  };
  for (const Words& w :
       {Words{400, "masinaB", "timp de o secundă,"}, Words{1000, "masinaB", "timp de o secundă,"},
        Words{19000, "masinaB", "timp de 19 secunde,"}, Words{20000, "masinaB", "timp de 20 de secunde,"},
        Words{75000, "masinaB", "timp de 75 de secunde,"}, Words{101000, "masinaB", "timp de 101 secunde,"},
        Words{120000, "masinaB", "timp de 120 de secunde,"},
        Words{75000, "masinaA",
              "numeşte un alt program de pe acest calculator: programul zev pe "
              "calculatorul \"masinaA\""}}) {
    LockHolder h;
    h.Machine = w.machine;
    h.Program = "zev";
    const QString t = LockWatchText(kFolder, kFolder + "quendel.lock", h, w.ms);
    EXPECT_TRUE(t.contains(QString::fromUtf8(w.said))) << w.ms << " " << t.toStdString();
  }
}

// A holder stopped for longer than the others wait (a hung program, a
// suspended machine) is taken over. Its next refresh, or its next save,
// finds the other program named in the file: it never writes its own name
// back, it writes nothing more into the folder and says who took it, and
// its release leaves the other's file in place.
TEST(FolderLock, AHolderThatWasTakenOverStopsSavingAndSaysByWhom) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder + "jmpdb"));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  for (const bool byTheRefresh : {true, false}) {
    const std::string what = byTheRefresh ? "found by the refresh" : "found by the save";
    WriteSet(root, 'o');
    FolderLock lock;
    ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken) << what;
    // The other machine writes its name over the same file, as its take does.
    QByteArray other = LockText(root);
    other.replace("calculator=masinaA", "calculator=masinaB");
    {
      QFile f(FolderLock::LockFileOf(root.Native(kFolder)));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate)) << what;
      f.write(other);
    }
    if (byTheRefresh) {
      lock.Refresh();
      EXPECT_TRUE(lock.Lost()) << what;
      EXPECT_EQ(LockText(root), other) << what;  // not written back
    }
    const std::optional<LockHolder> by = FolderLock::TakenOver(root.Native(kFolder + "jmpdb"));
    ASSERT_TRUE(by.has_value()) << what;
    EXPECT_EQ(by->Machine, "masinaB") << what;
    EXPECT_FALSE(FolderLock::HeldHere(root.Native(kFolder))) << what;

    FileContents set;
    for (const QString& n : kNames) set.emplace_back(kFolder + n, Content(n, 'n'));
    try {
      WriteFilesTogether(set);
      ADD_FAILURE() << what << ": the save was not refused";
    } catch (const EWriteError& e) {
      EXPECT_TRUE(e.Message().contains("a fost preluată de programul zev pe calculatorul \"masinaB\""))
          << what << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(kFolder)) << what << e.Message().toStdString();
    }
    EXPECT_THROW(WriteFileAtomically(kFolder + "jmpdb\\1-27-A.Z", "copie"), EWriteError) << what;
    EXPECT_EQ(WhichSet(root), 'o') << what;
    EXPECT_EQ(Files(root), (QStringList{"lista angajati.bin", "luna curenta.bin", "quendel.lock", "salar.bin"}))
        << what;
    EXPECT_TRUE(QDir(root.Native(kFolder + "jmpdb")).isEmpty()) << what;
    lock.Release();
    EXPECT_EQ(LockText(root), other) << what;
    // The next road starts without a lock file.
    QFile::remove(FolderLock::LockFileOf(root.Native(kFolder)));
  }
}

// A marker names files of its own folder only. A dead save's marker with one
// line naming anything else (a file of a folder above, another institution's
// file, an absolute or drive path, a subfolder, "." or "..", nothing) is
// unreadable: it is discarded, the set stays the old one, and neither the
// file it names nor that file's temporary is touched.
TEST(FolderLock, AMarkerNamingAnythingButAFileOfItsOwnFolderIsDiscarded) {
  testsupport::TempRoot root;
  // Four folders deep, so that "../../../../" still lands inside the root.
  const QString k = "C:\\A\\B\\C\\K\\";
  const QString l = "C:\\A\\B\\C\\L\\";
  QDir().mkpath(root.Native(k));
  QDir().mkpath(root.Native(l));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  const QString save = "~m1~31999";  // another machine's, no lock held: dead
  const QStringList paths = {k + kNames[0], k + kNames[1], k + kNames[2]};
  struct Case {
    const char* name;
    QString line;    // the file name as the marker gives it
    QString victim;  // where that name leads (a Windows path), if anywhere
  };
  const Case cases[] = {
      {"four folders up", "../../../../victim.txt", "C:\\victim.txt"},
      {"another institution's file", "../L/salar.bin", l + "salar.bin"},
      {"the folder above, Windows spelling", "..\\victim.txt", "C:\\A\\B\\C\\victim.txt"},
      {"an absolute path", root.Native("C:\\victim.txt"), "C:\\victim.txt"},
      {"a drive path", "C:\\victim.txt", "C:\\victim.txt"},
      {"a drive-relative path", "C:victim.txt", ""},
      {"a subfolder", "jmpdb/salar.bin", k + "jmpdb\\salar.bin"},
      {"the folder itself", ".", ""},
      {"the folder above", "..", ""},
      {"no name", "", ""},
  };
  for (const Case& c : cases) {
    const QByteArray victimOld = "the file outside";
    const QByteArray victimNew = "replaced by the marker";
    for (const QString& n : kNames) root.WriteFile(k + n, Content(n, 'o'));
    QDir(root.Native(k + "jmpdb")).removeRecursively();
    if (c.line.startsWith("jmpdb")) QDir().mkpath(root.Native(k + "jmpdb"));
    QByteArray marker;
    for (const QString& n : kNames) {
      const QByteArray b = Content(n, 'n');
      root.WriteFile(k + n + "." + save + ".new", b);
      marker += n.toUtf8() + '\t' + QByteArray::number(b.size()) + '\t' + MarkerDigest(b) + '\n';
    }
    QString victimTemporary;
    if (!c.victim.isEmpty()) {
      root.WriteFile(c.victim, victimOld);
      victimTemporary = root.Native(c.victim) + "." + save + ".new";
      QFile t(victimTemporary);
      ASSERT_TRUE(t.open(QIODevice::WriteOnly)) << c.name;
      t.write(victimNew);
    }
    // The line that leaves the folder stands between the group's own.
    marker.insert(marker.indexOf('\n') + 1, c.line.toUtf8() + '\t' + QByteArray::number(victimNew.size()) + '\t' +
                                                MarkerDigest(victimNew) + '\n');
    root.WriteFile(k + kNames[0] + "." + save + ".commit", marker);

    RecoverGroup(paths);

    for (const QString& n : kNames)
      EXPECT_EQ(root.ReadFile(k + n), Content(n, 'o')) << c.name << ": " << n.toStdString();
    EXPECT_EQ(QDir(root.Native(k)).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"lista angajati.bin", "luna curenta.bin", "salar.bin"}))
        << c.name;
    if (!c.victim.isEmpty()) {
      EXPECT_EQ(root.ReadFile(c.victim), victimOld) << c.name;
      EXPECT_TRUE(QFileInfo::exists(victimTemporary)) << c.name;
      QFile::remove(victimTemporary);
    }
  }
  // The same marker with only the group's own lines is completed.
  for (const QString& n : kNames) root.WriteFile(k + n, Content(n, 'o'));
  QByteArray marker;
  for (const QString& n : kNames) {
    const QByteArray b = Content(n, 'n');
    root.WriteFile(k + n + "." + save + ".new", b);
    marker += n.toUtf8() + '\t' + QByteArray::number(b.size()) + '\t' + MarkerDigest(b) + '\n';
  }
  root.WriteFile(k + kNames[0] + "." + save + ".commit", marker);
  EXPECT_TRUE(RecoverGroup(paths).Completed);
  for (const QString& n : kNames) EXPECT_EQ(root.ReadFile(k + n), Content(n, 'n')) << n.toStdString();
}

// A group's files are of one folder: a group spread over two is refused
// before anything is written.
TEST(FolderLock, AGroupSpreadOverTwoFoldersIsRefusedBeforeAnythingIsWritten) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder + "jmpdb"));
  WriteSet(root, 'o');
  EXPECT_THROW(WriteFilesTogether({{kFolder + kNames[0], "nou"}, {kFolder + "jmpdb\\" + kNames[1], "nou"}}),
               EWriteError);
  EXPECT_EQ(WhichSet(root), 'o');
  EXPECT_EQ(Files(root), (QStringList{"lista angajati.bin", "luna curenta.bin", "salar.bin"}));
  EXPECT_TRUE(QDir(root.Native(kFolder + "jmpdb")).isEmpty());
}

// The folder at a holder's path is no longer the one it took (renamed away,
// with another put in its place or none), or its lock file there is gone or
// another file: the holder's refresh finds it and says so once, in Romanian,
// through the loss observer; a save found first is refused all the same.
// Nothing is written at the path (no set, no lock file), and the holder's
// release removes only its own lock file, from the folder it took.
TEST(FolderLock, AHolderWhoseFolderOrLockFileWasReplacedStopsSavingAndSaysWhy) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  const QString moved = "C:\\Mutat\\";
  const QString lockName = "quendel.lock";
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* said;        // in the message
    bool movedKeepsOurLock;  // the folder taken, moved away, still holds its lock file
  };
  auto moveAway = [&] { ASSERT_TRUE(QDir().rename(root.Native(kFolder), root.Native(moved))); };
  const Case cases[] = {
      {"the folder renamed away, an empty one in its place",
       [&] {
         moveAway();
         QDir().mkpath(root.Native(kFolder));
       },
       "iar în locul lui se află acum alt folder", true},
      {"the folder renamed away, a copy of it (its lock file too) in its place",
       [&] {
         moveAway();
         QDir().mkpath(root.Native(kFolder));
         for (const QString& n : kNames + QStringList{lockName})
           ASSERT_TRUE(QFile::copy(root.Native(moved + n), root.Native(kFolder + n)));
       },
       "iar în locul lui se află acum alt folder", true},
      {"the folder renamed away, nothing in its place", moveAway, "folderul nu mai există", true},
      {"the lock file removed", [&] { ASSERT_TRUE(QFile::remove(root.Native(kFolder + lockName))); },
       "\"C:\\Scoala\\quendel.lock\" a fost şters", false},
      {"the lock file replaced by a copy of itself",
       [&] {
         const QByteArray text = root.ReadFile(kFolder + lockName);
         ASSERT_TRUE(QFile::remove(root.Native(kFolder + lockName)));
         root.WriteFile(kFolder + lockName, text);
       },
       "\"C:\\Scoala\\quendel.lock\" a fost înlocuit cu alt fişier", false},
  };
  std::vector<QString> heard;
  FolderLock::SetLossObserver([&](const QString& m) { heard.push_back(m); });
  struct Restore {
    ~Restore() { FolderLock::SetLossObserver({}); }
  } restore;
  auto snapshot = [&](const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& n : QDir(root.Native(folder)).entryList(QDir::Files | QDir::Hidden))
      files[n] = root.ReadFile(folder + n);
    return files;
  };
  for (const Case& c : cases)
    for (const bool byTheRefresh : {true, false}) {
      const std::string what = std::string(c.name) + (byTheRefresh ? ", found by the refresh" : ", found by the save");
      QDir(root.Native(kFolder)).removeRecursively();
      QDir(root.Native(moved)).removeRecursively();
      QDir().mkpath(root.Native(kFolder));
      WriteSet(root, 'o');
      heard.clear();
      FolderLock lock;
      ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken) << what;
      lock.Refresh();  // still its own: nothing said
      EXPECT_TRUE(heard.empty()) << what;
      EXPECT_FALSE(lock.Lost()) << what;
      c.change();
      const auto before = snapshot(kFolder);
      if (byTheRefresh) {
        lock.Refresh();
        EXPECT_TRUE(lock.Lost()) << what;
        ASSERT_EQ(heard.size(), 1u) << what;
        EXPECT_TRUE(heard[0].startsWith("Unitatea din folderul C:\\Scoala\\ nu mai este ţinută de acest program: "))
            << what << heard[0].toStdString();
        EXPECT_TRUE(heard[0].contains(QString::fromUtf8(c.said))) << what << heard[0].toStdString();
        EXPECT_TRUE(heard[0].contains("Acest program nu mai salvează nimic în acel folder")) << what;
        lock.Refresh();  // said once
        EXPECT_EQ(heard.size(), 1u) << what;
      }
      EXPECT_FALSE(FolderLock::HeldHere(root.Native(kFolder))) << what;
      const std::optional<LockHolder> lost = FolderLock::TakenOver(root.Native(kFolder));
      ASSERT_TRUE(lost.has_value()) << what;
      EXPECT_TRUE(lost->Gone.contains(QString::fromUtf8(c.said))) << what << lost->Gone.toStdString();
      FileContents set;
      for (const QString& n : kNames) set.emplace_back(kFolder + n, Content(n, 'n'));
      try {
        WriteFilesTogether(set);
        ADD_FAILURE() << what << ": the save was not refused";
      } catch (const EWriteError& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.said))) << what << e.Message().toStdString();
      }
      EXPECT_THROW(WriteFileAtomically(kFolder + "salar.bin", "copie"), EWriteError) << what;
      if (!byTheRefresh) {
        EXPECT_TRUE(heard.empty()) << what;  // the save said it
      }
      EXPECT_EQ(snapshot(kFolder), before) << what;
      lock.Release();
      EXPECT_EQ(snapshot(kFolder), before) << what;  // a copy of the lock file is not this lock's
      if (c.movedKeepsOurLock) {
        EXPECT_FALSE(QFileInfo::exists(root.Native(moved + lockName))) << what;
        EXPECT_EQ(QDir(root.Native(moved)).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{"lista angajati.bin", "luna curenta.bin", "salar.bin"}))
            << what;
      }
    }
}

// The child of the two takers below: takes the folder's lock as the machine
// its parent names, on a share whose file locks stay on each machine. It
// says when it watches and waits for its parent's word before its first
// wait; then its clock jumps past the window, so that both takers judge the
// dead lock free at the same moment, and runs on as the real one from there
// (a claim of the other taker is watched for a real window). It prints what
// its take gave, and holds a lock it took until it is killed (at most a
// minute).
TEST(FolderLockChild, TakesAStaleLock) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  FolderLock::SetMachineLocalFileLocksForTests(true);
  FolderLock::SetWatchObserver({[](const QString&) {
                                  std::printf("WATCHING\n");
                                  std::fflush(stdout);
                                },
                                {},
                                {}});
  std::atomic<qint64> jump{0};
  QElapsedTimer real;
  real.start();
  FolderLock::SetClockForTests([&] { return real.elapsed() + jump.load(); },
                               [&](int ms) {
                                 if (jump == 0) {
                                   char word[16];
                                   ASSERT_NE(std::fgets(word, sizeof word, stdin), nullptr);
                                   jump = 3600 * 1000;
                                   return;
                                 }
                                 QThread::msleep(static_cast<unsigned long>(ms));
                               });
  FolderLock lock;
  const FolderLock::Result r = lock.Take(kFolder, "zev");
  std::printf("RESULT|%s|%s\n",
              r == FolderLock::Result::Taken         ? "TAKEN"
              : r == FolderLock::Result::HeldByOther ? "HELD"
                                                     : "FAILED",
              qPrintable(r == FolderLock::Result::HeldByOther ? lock.Holder().Machine : lock.Error()));
  std::fflush(stdout);
  if (r != FolderLock::Result::Taken) return;
  const QDeadlineTimer bound(60000);
  while (!bound.hasExpired()) QThread::msleep(20);
}

// Two machines that start at the same moment on a dead holder's lock (a
// share whose file locks stay on each machine): both watch it stand still
// and judge it free together, and only one opens; the other is refused,
// naming it, and the lock file names the one that opened. Round after
// round, with no claim left behind.
TEST(FolderLock, TwoTakersOfOneDeadLockNeverBothOpen) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  const int rounds = 12;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    QFile::remove(FolderLock::LockFileOf(root.Native(kFolder)));
    root.WriteFile(kFolder + "quendel.lock",
                   "calculator=masinaC\nutilizator=ana\nprogram=zev\nproces=4242\n"
                   "de la=2026-12-13 08:00:00\nreinnoit=2026-12-13T08:00:00Z\ncontor=" +
                       QByteArray::number(round + 7) + "\n");
    std::map<QString, std::unique_ptr<QProcess>> takers;
    std::map<QString, QString> output;
    for (const QString machine : {"masinaA", "masinaB"})
      takers[machine] = testsupport::StartChildTest("FolderLockChild.TakesAStaleLock",
                                                    {"QUENDEL_MACHINE=" + machine, "QUENDEL_LOCK_REFRESH_MS=2000"});
    // Reads a child's output until it holds `word` (bounded by the child's
    // own end or its hang).
    auto until = [&](const QString& machine, const QString& word) {
      QProcess& p = *takers[machine];
      testsupport::ProgressWatch bound(p.processId());
      while (!output[machine].contains(word) && !bound.Hung()) {
        if (!p.waitForReadyRead(1000) && p.state() == QProcess::NotRunning) break;
        output[machine] += QString::fromLocal8Bit(p.readAll());
      }
      return output[machine].contains(word);
    };
    for (auto& [machine, p] : takers) ASSERT_TRUE(until(machine, "WATCHING\n")) << output[machine].toStdString();
    for (auto& [machine, p] : takers) p->write("go\n");
    for (auto& [machine, p] : takers) p->waitForBytesWritten(10000);
    QStringList winners;
    QString refusedBy;
    for (auto& [machine, p] : takers) {
      ASSERT_TRUE(until(machine, "RESULT|")) << output[machine].toStdString();
      const QString line = output[machine].mid(output[machine].indexOf("RESULT|")).section('\n', 0, 0);
      if (line.startsWith("RESULT|TAKEN|"))
        winners << machine;
      else if (line.startsWith("RESULT|HELD|"))
        refusedBy = line.section('|', 2);
      else
        ADD_FAILURE() << line.toStdString();
    }
    ASSERT_EQ(winners.size(), 1) << winners.join(',').toStdString();
    EXPECT_EQ(refusedBy, winners[0]);
    EXPECT_TRUE(LockText(root).contains(QByteArray("calculator=").append(winners[0].toUtf8())))
        << LockText(root).toStdString();
    EXPECT_EQ(Files(root).filter(".preluare"), QStringList()) << Files(root).join(',').toStdString();
    for (auto& [machine, p] : takers) {
      ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
      p->waitForFinished(30000);
    }
  }
}

// A dead taker's claim (killed between its claim and its rename) holds no
// one out: judged as a lock file is, unchanged for a window, and the next
// claim name is taken; anything but a regular file at a claim's name is
// left alone.
TEST(FolderLock, ADeadTakersClaimIsPassedOver) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native(kFolder));
  testsupport::ScopedEnv here("QUENDEL_MACHINE", "masinaA");
  FolderLock::SetMachineLocalFileLocksForTests(true);
  struct Restore {
    ~Restore() { FolderLock::SetMachineLocalFileLocksForTests(false); }
  } restore;
  const QByteArray dead =
      "calculator=masinaC\nutilizator=ana\nprogram=zev\nproces=4242\nde la=2026-12-13 08:00:00\n"
      "reinnoit=2026-12-13T08:00:00Z\ncontor=9\n";
  const QString hash = QString::number(Hash64::Of(dead.constData(), dead.size()), 16).rightJustified(16, '0');
  const QString claim1 = kFolder + "quendel.lock." + hash + ".1.preluare";
  const QString claim2 = kFolder + "quendel.lock." + hash + ".2.preluare";
  const QString outside = root.Native("C:\\afara.txt");
  root.WriteFile("C:\\afara.txt", "outside");
  struct Case {
    const char* name;
    std::function<void()> plant;
    bool kept;  // the thing at claim 1 stays
  };
  const Case cases[] = {
      {"a dead taker's claim", [&] { root.WriteFile(claim1, "calculator=masinaB\nproces=77\n"); }, false},
      {"a link at the claim's name",
       [&] {
         ASSERT_EQ(
             ::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(root.Native(claim1)).constData()), 0);
       },
       true},
      {"a FIFO at the claim's name",
       [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(root.Native(claim1)).constData(), 0666), 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(root.Native(kFolder)).removeRecursively();
    QDir().mkpath(root.Native(kFolder));
    root.WriteFile(kFolder + "quendel.lock", dead);
    c.plant();
    LockClock clock;
    FolderLock lock;
    ASSERT_EQ(lock.Take(kFolder, "zev"), FolderLock::Result::Taken);
    EXPECT_TRUE(LockText(root).contains("calculator=masinaA"));
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(root.Native(claim1)).constData(), &st) == 0, c.kept);
    EXPECT_FALSE(QFileInfo::exists(root.Native(claim2)));
    EXPECT_EQ(root.ReadFile("C:\\afara.txt"), "outside");
    lock.Release();
  }
}

}  // namespace folder_lock_test
