#include "platform/FolderLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/Exceptions.h"
#include "platform/Hash64.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace platform {
namespace {

QString Env(const char* name) { return qEnvironmentVariable(name); }

bool ProcessRuns(qint64 pid) {
  if (pid <= 0) return false;
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::atomic<bool> g_localLocks{false};

// The refresh's period: 30 seconds, or $QUENDEL_LOCK_REFRESH_MS (the tests
// of whole programs shorten it), or what a test sets.
int PeriodFromEnvironment() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue("QUENDEL_LOCK_REFRESH_MS", &ok);
  return ok && ms > 0 ? ms : 30000;
}
std::atomic<int> g_periodMs{PeriodFromEnvironment()};

// Whether another machine's holder is alive is never judged by its time
// against this machine's clock (two machines' clocks need not agree): it is
// judged by the lock file changing. A holder rewrites it every period (its
// counter moves); a file that this program has seen unchanged for two and a
// half periods has no live holder. The clock and the wait below are this
// machine's own, only ever compared with themselves.
qint64 WindowMs() { return qint64(g_periodMs.load()) * 5 / 2; }

std::mutex g_seamMutex;
std::function<qint64()> g_now;
std::function<void(int)> g_wait;
LockWatchObserver g_observer;
FolderLock::LossObserver g_lossObserver;

LockWatchObserver Observer() {
  std::lock_guard g(g_seamMutex);
  return g_observer;
}

qint64 NowMs() {
  {
    std::lock_guard g(g_seamMutex);
    if (g_now) return g_now();
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void WaitMs(int ms) {
  std::function<void(int)> wait;
  {
    std::lock_guard g(g_seamMutex);
    wait = g_wait;
  }
  if (wait)
    wait(ms);
  else
    QThread::msleep(static_cast<unsigned long>(ms));
}

// What this program last saw in each lock file: the text, since when it
// reads so, and when it was last looked at.
struct Seen {
  QByteArray Text;
  qint64 Since = 0;
  qint64 Looked = 0;
};
std::mutex g_seenMutex;
std::map<QString, Seen> g_seen;

enum class Look { Moving, Still, Unknown };

// One look at a lock file's text: Moving when it changed since a look of the
// last window (a live holder), Still when it has read the same for a whole
// window, else Unknown (a first look, or too long since the last).
Look LookAt(const QString& file, const QByteArray& text) {
  std::lock_guard g(g_seenMutex);
  const qint64 now = NowMs();
  auto it = g_seen.find(file);
  if (it == g_seen.end()) {
    g_seen[file] = {text, now, now};
    return Look::Unknown;
  }
  Seen& seen = it->second;
  if (seen.Text != text) {
    const bool recent = now - seen.Looked <= WindowMs();
    seen = {text, now, now};
    return recent ? Look::Moving : Look::Unknown;
  }
  seen.Looked = now;
  return now - seen.Since >= WindowMs() ? Look::Still : Look::Unknown;
}

// The advisory lock, or, on a simulated share whose locks stay on each
// machine, a lock always granted.
int TakeFlock(int fd, int how) { return g_localLocks ? 0 : ::flock(fd, how); }

QString UtcNow() { return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")); }

// What stands in the lock file's place when it is not a regular file of its
// own, in Romanian; empty for a regular file with one name.
QString NotOurs(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return QStringLiteral("o legătură către alt fişier sau folder");
  if (S_ISDIR(st.st_mode)) return QStringLiteral("un folder");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("un canal de comunicare (FIFO)");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("un dispozitiv");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("un punct de conectare (socket)");
  if (!S_ISREG(st.st_mode)) return QStringLiteral("un fişier special");
  if (st.st_nlink > 1) return QStringLiteral("un fişier care are şi alte nume (o legătură fixă către alt fişier)");
  return QString();
}

// A folder as the locks compare it: its path below the drive folders,
// where the lock refuses a link, so the path names the folder itself.
QString FolderIdentity(const QString& nativeFolder) {
  return QDir::cleanPath(QFileInfo(nativeFolder).absoluteFilePath());
}

QString RefusalOf(const QString& what) {
  return QStringLiteral(
             "în locul lui se află %1, nu un fişier obişnuit, şi nimic nu a fost scris acolo. Mutaţi sau "
             "ştergeţi ce se află acolo, apoi porniţi din nou")
      .arg(what);
}

// Opens a lock file, by its name in the folder open as dirFd, as a regular
// file of our own: never through a link, never waiting on a FIFO. -1 with
// *refusal set for anything else in its place, -1 with errno for a failure.
int OpenLockFile(int dirFd, const QByteArray& name, int flags, QString* refusal, const QString& nativePath) {
  RecordFs((flags & O_CREAT) ? FsOp::Create : FsOp::Open, nativePath);
  refusal->clear();
  struct stat st {};
  if (platform::LookAt(dirFd, name.constData(), &st) == 0) {
    *refusal = NotOurs(st);
    if (!refusal->isEmpty()) return -1;
  }
  // Relative to the folder the layer opened, as checked by the folder layer.
  const int fd = ::openat(dirFd, name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    // Replaced since it was looked at: said as it now is.
    if (platform::LookAt(dirFd, name.constData(), &st) == 0) *refusal = NotOurs(st);
    if (refusal->isEmpty() && (error == ELOOP || error == EISDIR || error == ENXIO))
      *refusal = QStringLiteral("un fişier special");
    errno = error;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !(*refusal = NotOurs(st)).isEmpty()) {
    if (refusal->isEmpty()) *refusal = QStringLiteral("un fişier care nu poate fi citit");
    ::close(fd);
    return -1;
  }
  // Read and written as an ordinary file from here on.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A filesystem that offers no advisory lock answers so.
bool NoFlockHere(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL; }

QByteArray ReadAll(int fd) {
  QByteArray all;
  char buffer[1024];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) break;
    all.append(buffer, n);
    at += n;
    if (all.size() > 16384) break;
  }
  return all;
}

LockHolder Parse(const QByteArray& text) {
  LockHolder h;
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) continue;
    const QByteArray key = line.left(eq).trimmed();
    const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
    // A file being rewritten may still hold the end of its longer former
    // text after the new one: the first value of a key is the holder's.
    if (key == "calculator" && h.Machine.isEmpty())
      h.Machine = value;
    else if (key == "utilizator" && h.User.isEmpty())
      h.User = value;
    else if (key == "program" && h.Program.isEmpty())
      h.Program = value;
    else if (key == "proces" && h.Pid == 0)
      h.Pid = value.toLongLong();
    else if (key == "de la" && h.Since.isEmpty())
      h.Since = value;
    else if (key == "reinnoit" && h.Refreshed.isEmpty())
      h.Refreshed = value;
    else if (key == "contor" && h.Counter == 0)
      h.Counter = value.toLongLong();
  }
  return h;
}

QByteArray Text(const LockHolder& h) {
  return QStringLiteral("calculator=%1\nutilizator=%2\nprogram=%3\nproces=%4\nde la=%5\nreinnoit=%6\ncontor=%7\n")
      .arg(h.Machine, h.User, h.Program)
      .arg(h.Pid)
      .arg(h.Since, h.Refreshed)
      .arg(h.Counter)
      .toUtf8();
}

LockHolder Me(const QString& program) {
  LockHolder h;
  h.Machine = MachineName();
  h.User = UserName();
  h.Program = program;
  h.Pid = ::getpid();
  h.Since = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  h.Refreshed = UtcNow();
  h.Counter = 1;
  return h;
}

bool IsMe(const LockHolder& h) { return h.Machine == MachineName() && h.Pid == ::getpid(); }

// Written over the former text, then cut to its length: a reader never
// finds the file empty while it is rewritten.
bool WriteHolder(int fd, const LockHolder& h) {
  const QByteArray text = Text(h);
  if (::pwrite(fd, text.constData(), static_cast<size_t>(text.size()), 0) != text.size()) return false;
  if (::ftruncate(fd, text.size()) != 0) return false;
  ::fsync(fd);
  return true;
}

// Watches a lock file (through its open descriptor) whose advisory lock
// says nothing, for up to a window: true as soon as its text moves (a live
// holder), false once it has stood still for the window. *holder is the
// holder as last read. A watch that has to wait says so, through the
// observer, for as long as it waits.
bool WatchedAlive(int fd, const QString& file, const QString& windowsFolder, LockHolder* holder, QByteArray* read) {
  const int step = std::max(1, g_periodMs.load() / 30);
  struct Shown {
    LockWatchObserver observer;
    bool begun = false;
    ~Shown() {
      if (begun && observer.End) observer.End();
    }
  } shown;
  for (;;) {
    const QByteArray text = ReadAll(fd);
    *holder = Parse(text);
    *read = text;
    switch (LookAt(file, text)) {
      case Look::Moving:
        return true;
      case Look::Still:
        return false;
      case Look::Unknown:
        break;
    }
    if (!shown.begun) {
      shown.observer = Observer();
      shown.begun = true;
      const QString notice = LockWatchText(windowsFolder, WindowsPath(file), *holder, WindowMs());
      if (shown.observer.Begin)
        shown.observer.Begin(notice);
      else
        WriteNotice(notice);
    }
    WaitMs(step);
    if (shown.observer.Step) shown.observer.Step();
  }
}

// Without waiting: false only when this program has already seen the file
// stand still for a window.
bool MaybeAlive(const QString& file, const QByteArray& text) { return LookAt(file, text) != Look::Still; }

// The locks this process holds, for the refresh and for HeldHere; and the
// refresh's thread, started with the first lock, stopped at the end.
class Refresher {
 public:
  // Never destroyed: a lock still held when the program ends (released by
  // the end itself) may be released after every other static is gone.
  static Refresher& Get() {
    static Refresher* r = new Refresher;
    return *r;
  }
  void Add(FolderLock* l) {
    std::lock_guard g(mutex_);
    held_.insert(l);
    if (!started_) {
      std::thread([this] { Run(); }).detach();
      started_ = true;
    }
  }
  void Remove(FolderLock* l) {
    std::lock_guard g(mutex_);
    held_.erase(l);
  }
  template <typename F>
  void ForEach(F f) {
    std::lock_guard g(mutex_);
    for (FolderLock* l : held_) f(l);
  }
  void SetPeriod(int ms) {
    {
      std::lock_guard g(mutex_);
      period_ = std::chrono::milliseconds(ms);
    }
    wake_.notify_all();
  }

 private:
  [[noreturn]] void Run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::set<FolderLock*> held_;
  std::chrono::milliseconds period_{g_periodMs.load()};
  bool started_ = false;
};

QString Reason(int error) { return RomanianReason(error); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The claim of generation n on a lock file that read `text` when it was
// judged free: every taker of that very file names it alike.
QString ClaimOf(const QString& file, const QByteArray& text, int n) {
  return QStringLiteral("%1.%2.%3.preluare")
      .arg(file, QString::number(Hash64::Of(text.constData(), text.size()), 16).rightJustified(16, QLatin1Char('0')))
      .arg(n);
}

}  // namespace

QString MachineName() {
  const QString v = Env("QUENDEL_MACHINE");
  return v.isEmpty() ? QSysInfo::machineHostName() : v;
}

QString UserName() {
  const QString v = Env("QUENDEL_USER");
  if (!v.isEmpty()) return v;
  if (const passwd* p = ::getpwuid(::getuid())) return QString::fromLocal8Bit(p->pw_name);
  return Env("USER");
}

QString TakenOverMessage(const QString& windowsFolder, const LockHolder& other) {
  if (!other.Gone.isEmpty())
    return QStringLiteral(
               "Unitatea din folderul %1 nu mai este ţinută de acest program: %2.\r\nAcest program nu mai salvează "
               "nimic în acel folder, ca să nu scrie peste ce se află acum acolo: modificările făcute aici după "
               "ultima salvare nu au fost scrise. Închideţi acest program.")
        .arg(windowsFolder, other.Gone);
  return QStringLiteral(
             "Unitatea din folderul %1 a fost preluată de %2, cât timp acest program nu şi-a putut reînnoi "
             "blocarea.\r\nAcest program nu mai salvează nimic în acel folder, ca să nu înlocuiască ce scrie "
             "celălalt: modificările făcute aici după ultima salvare nu au fost scrise. Închideţi acest program.")
      .arg(windowsFolder, other.Description());
}

QString LockWatchText(const QString& windowsFolder, const QString& windowsFile, const LockHolder& holder,
                      qint64 milliseconds) {
  const qint64 s = std::max<qint64>(1, (milliseconds + 999) / 1000);
  // "o secundă", "19 secunde", "20 de secunde", "75 de secunde".
  const QString time = s == 1 ? QStringLiteral("o secundă")
                              : QStringLiteral("%1 %2secunde")
                                    .arg(s)
                                    .arg(s % 100 == 0 || s % 100 >= 20 ? QStringLiteral("de ") : QString());
  const QString who = holder.Machine == MachineName() ? QStringLiteral("un alt program de pe acest calculator")
                                                      : QStringLiteral("alt calculator");
  return QStringLiteral(
             "Fişierul de blocare \"%1\" al unităţii din folderul %2 numeşte %3: %4.\r\nProgramul urmăreşte dacă "
             "acel fişier mai este reînnoit. Dacă rămâne neschimbat timp de %5, programul acela nu mai rulează şi "
             "unitatea se deschide aici; dacă se schimbă, unitatea este deschisă acolo. Vă rog să aşteptaţi.")
      .arg(windowsFile, windowsFolder, who, holder.Description(), time);
}

QString LockHolder::HoldNote() const {
  QString n = QStringLiteral("Blocarea ţine până la cel mult trei minute după încheierea programului acela");
  const QDateTime read = QDateTime::fromString(Refreshed, QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
  if (read.isValid()) {
    const QDateTime utc(read.date(), read.time(), Qt::UTC);
    n += QStringLiteral("; ultima dată şi-a reînnoit blocarea la %1 (după ceasul calculatorului \"%2\")")
             .arg(utc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                  Machine.isEmpty() ? QStringLiteral("?") : Machine);
  }
  return n + QLatin1Char('.');
}

QString LockHolder::Description() const {
  QString d = Program.isEmpty() ? QStringLiteral("un alt program") : QStringLiteral("programul %1").arg(Program);
  d += QStringLiteral(" pe calculatorul \"%1\"").arg(Machine.isEmpty() ? QStringLiteral("?") : Machine);
  if (!User.isEmpty()) d += QStringLiteral(", utilizatorul \"%1\"").arg(User);
  if (Pid > 0) d += QStringLiteral(", procesul %1").arg(Pid);
  if (!Since.isEmpty()) d += QStringLiteral(", din %1").arg(Since);
  return d;
}

FolderLock::~FolderLock() { Release(); }

QString FolderLock::LockFileOf(const QString& nativeFolder) {
  return QDir::cleanPath(QFileInfo(nativeFolder).absoluteFilePath() + QStringLiteral("/quendel.lock"));
}

FolderLock::Result FolderLock::Take(const QString& windowsFolder, const QString& program) {
  Release();
  error_.clear();
  holder_ = LockHolder();
  const QString folder = NativePath(windowsFolder);
  // No folder there, nothing to guard; a link in its place is named below.
  if (const FsKind kind = KindAt(QDir::cleanPath(folder)); kind != FsKind::Folder && kind != FsKind::Link) {
    noFile_ = true;
    return Result::Taken;
  }
  file_ = LockFileOf(folder);
  // The folder taken, held open: a folder put at its path later is another.
  // It is opened without following a link at any of its components below
  // its drive folder, and the lock file and the claims are reached through
  // it: nothing is written before the folder is known to be a folder of the
  // drive, never into one a link leads to.
  std::unique_ptr<SafeDir> safe = SafeDir::Open(folder);
  if (!safe) {
    const int error = errno;
    const QString link = error == kErrorLink ? LinkOnPath(folder) : QString();
    error_ = link.isEmpty() ? Reason(error) : ForeignObjectText(link, FsKind::Link);
    while (error_.endsWith(QLatin1Char('.'))) error_.chop(1);
    return Result::Failed;
  }
  const int folderFd = safe->Fd();
  struct stat folderStat {};
  if (::fstat(folderFd, &folderStat) != 0) {
    error_ = Reason(errno);
    return Result::Failed;
  }
  // The names below the folder, reached through the descriptor held: a link
  // put at one of the folder's components later leads nowhere else.
  auto below = [](const QString& native) { return QFile::encodeName(QFileInfo(native).fileName()); };
  const QByteArray lockName = below(file_);
  const LockHolder me = Me(program);
  // A holder that is starting or ending is given a moment before its lock
  // counts as held.
  const QDeadlineTimer patience(300);
  // A holder that has just taken the file writes its text next: a file read
  // still empty is read again, for a bounded while, so that
  // the refusal names the holder.
  const QDeadlineTimer writing(3000);
  auto taken = [&](int fd, bool flock) {
    fd_ = fd;
    folderDir_ = std::move(safe);
    folderDevice_ = quint64(folderStat.st_dev);
    folderInode_ = quint64(folderStat.st_ino);
    nativeFolder_ = folder;
    usesFlock_ = flock;
    counter_ = me.Counter;
    lost_ = false;
    lostTo_ = LockHolder();
    holder_ = me;
    folder_ = FolderIdentity(folder);
    Refresher::Get().Add(this);
    return Result::Taken;
  };
  // Takes over the lock file open as fd, judged free when it read `judged`:
  // by a claim renamed over it while it is still that file with that text.
  // Nothing: it changed meanwhile (another program took it), look again.
  auto takeOver = [&](int fd, const QByteArray& judged, bool flock) -> std::optional<Result> {
    struct stat lock {};
    if (::fstat(fd, &lock) != 0) {
      error_ = Reason(errno);
      ::close(fd);
      return Result::Failed;
    }
    auto unchanged = [&] {
      struct stat named {};
      return platform::LookAt(folderFd, lockName.constData(), &named) == 0 && SameFile(named, lock) &&
             ReadAll(fd) == judged;
    };
    const int step = std::max(1, g_periodMs.load() / 30);
    for (int n = 1; n <= 1000; ++n) {
      const QString claim = ClaimOf(file_, judged, n);
      const QByteArray claimName = below(claim);
      const int cfd = safe->CreateNew(QFileInfo(claim).fileName(), true);
      if (cfd < 0) {
        if (errno != EEXIST) {
          error_ = Reason(errno);
          ::close(fd);
          return Result::Failed;
        }
        // Another program claims this very lock file: it holds the folder
        // once its rename is done. A claim that stands unchanged for a
        // window while the lock file stays as judged is a dead taker's (and
        // anything but a regular file there is no claim): the next name.
        for (;;) {
          if (!unchanged()) {
            ::close(fd);
            return std::nullopt;
          }
          QString refusal;
          const int c = OpenLockFile(folderFd, claimName, O_RDONLY, &refusal, claim);
          if (c < 0) {
            if (refusal.isEmpty() && errno == ENOENT) --n;  // given up by its taker: claimed anew
            // Something other than a claim stands there: left as it is,
            // and named.
            if (!refusal.isEmpty()) ReportForeignObject(claim, KindAt(claim));
            break;
          }
          const QByteArray text = ReadAll(c);
          ::close(c);
          if (LookAt(claim, text) == Look::Still) break;
          WaitMs(step);
        }
        continue;
      }
      struct stat made {};
      auto drop = [&](int error) {
        error_ = Reason(error);
        safe->Remove(QFileInfo(claim).fileName());
        ::close(cfd);
        ::close(fd);
        return Result::Failed;
      };
      if (::fstat(cfd, &made) != 0) return drop(errno);
      if (flock && TakeFlock(cfd, LOCK_EX | LOCK_NB) != 0) return drop(errno);
      if (!WriteHolder(cfd, me)) return drop(errno);
      if (!unchanged()) {
        safe->Remove(QFileInfo(claim).fileName());
        ::close(cfd);
        ::close(fd);
        return std::nullopt;
      }
      if (!safe->Rename(QFileInfo(claim).fileName(), QStringLiteral("quendel.lock"))) return drop(errno);
      ::close(fd);
      // Read back: the lock file is this claim, or another program's that
      // replaced it since.
      struct stat named {};
      if (platform::LookAt(folderFd, lockName.constData(), &named) != 0 || !SameFile(named, made)) {
        ::close(cfd);
        QString refusal;
        const int now = OpenLockFile(folderFd, lockName, O_RDONLY, &refusal, file_);
        if (now >= 0) {
          holder_ = Parse(ReadAll(now));
          ::close(now);
        }
        return Result::HeldByOther;
      }
      // The claims of takers that died on this same file go with it (only
      // regular files: nothing else there is a claim).
      for (int k = 1; k < n; ++k) {
        const QString deadName = QFileInfo(ClaimOf(file_, judged, k)).fileName();
        const QByteArray dead = QFile::encodeName(deadName);
        struct stat st {};
        if (platform::LookAt(folderFd, dead.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_nlink == 1)
          safe->Remove(deadName);
      }
      return taken(cfd, flock);
    }
    error_ = QStringLiteral("fişierul de blocare se schimbă necontenit");
    ::close(fd);
    return Result::Failed;
  };
  for (int attempt = 0;; ++attempt) {
    QString refusal;
    const int fd = OpenLockFile(folderFd, lockName, O_RDWR | O_CREAT, &refusal, file_);
    if (fd < 0) {
      error_ = refusal.isEmpty() ? Reason(errno) : RefusalOf(refusal);
      return Result::Failed;
    }
    if (TakeFlock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The file may have been removed by the holder that just released
      // it: the lock then guards nothing, and the file is opened again.
      struct stat held {
      }, named{};
      if (::fstat(fd, &held) != 0 || platform::LookAt(folderFd, lockName.constData(), &named) != 0 ||
          held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        ::close(fd);
        if (attempt < 20) continue;
        error_ = QStringLiteral("fişierul de blocare se schimbă necontenit");
        return Result::Failed;
      }
      // A share may keep the advisory lock on each machine: another
      // machine that the file names holds the folder all
      // the same, while its file keeps changing.
      QByteArray judged = ReadAll(fd);
      LockHolder other = Parse(judged);
      if (!other.Machine.isEmpty() && other.Machine != MachineName() &&
          WatchedAlive(fd, file_, windowsFolder, &other, &judged)) {
        ::close(fd);
        holder_ = other;
        return Result::HeldByOther;
      }
      if (const std::optional<Result> r = takeOver(fd, judged, true)) return *r;
      if (attempt < 20) continue;
      error_ = QStringLiteral("fişierul de blocare se schimbă necontenit");
      return Result::Failed;
    }
    const int error = errno;
    if (error == EWOULDBLOCK || error == EINTR) {
      const LockHolder other = Parse(ReadAll(fd));
      ::close(fd);
      if (!patience.hasExpired() || (other.Machine.isEmpty() && !writing.hasExpired())) {
        QThread::msleep(20);
        continue;
      }
      holder_ = other;
      return Result::HeldByOther;
    }
    if (!NoFlockHere(error)) {
      error_ = Reason(error);
      ::close(fd);
      return Result::Failed;
    }
    // No advisory lock on this filesystem: the file decides, by its
    // changing (and, on this machine, by its process running).
    QByteArray judged = ReadAll(fd);
    LockHolder other = Parse(judged);
    const bool named =
        !other.Machine.isEmpty() && !IsMe(other) && (other.Machine != MachineName() || ProcessRuns(other.Pid));
    if (named && WatchedAlive(fd, file_, windowsFolder, &other, &judged)) {
      ::close(fd);
      holder_ = other;
      return Result::HeldByOther;
    }
    if (const std::optional<Result> r = takeOver(fd, judged, false)) return *r;
    if (attempt < 20) continue;
    error_ = QStringLiteral("fişierul de blocare se schimbă necontenit");
    return Result::Failed;
  }
}

void FolderLock::Release() {
  if (fd_ >= 0) {
    // No refresh writes into a file that is going.
    Refresher::Get().Remove(this);
    std::lock_guard g(mutex_);
    // Removed while still held, so that no other program takes a file that
    // is going; one that opened it meanwhile sees it gone and opens anew.
    // Only the file this lock opened is removed, from the folder it took
    // (wherever that has gone since), never what another program has put
    // in its place, and never a lock taken over: that is the other
    // program's file now.
    StillOurs();
    struct stat held {
    }, named{};
    if (lostTo_.Machine.isEmpty() && folderDir_ && ::fstat(fd_, &held) == 0 &&
        platform::LookAt(folderDir_->Fd(), "quendel.lock", &named) == 0 && SameFile(held, named))
      folderDir_->Remove(QStringLiteral("quendel.lock"));
    ::close(fd_);
  }
  folderDir_.reset();
  fd_ = -1;
  noFile_ = false;
  lost_ = false;
  lostTo_ = LockHolder();
  folder_.clear();
}

void FolderLock::LoseBecause(const QString& why) {
  lostTo_ = LockHolder();
  lostTo_.Gone = why;
  lost_ = true;
}

bool FolderLock::StillOurs() {
  if (fd_ < 0) return true;
  if (lost_) return false;
  // The folder at the path is still the one taken.
  struct stat now {};
  if (platform::LookAtPath(QDir::cleanPath(nativeFolder_), &now) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      LoseBecause(QStringLiteral("folderul nu mai există (a fost mutat, redenumit sau şters)"));
      return false;
    }
  } else if (quint64(now.st_dev) != folderDevice_ || quint64(now.st_ino) != folderInode_) {
    LoseBecause(
        QStringLiteral("folderul în care a fost deschisă a fost mutat sau redenumit, iar în locul lui se "
                       "află acum alt folder"));
    return false;
  }
  auto another = [this](const LockHolder& h) {
    return !h.Machine.isEmpty() && !(h.Machine == holder_.Machine && h.Pid == holder_.Pid);
  };
  LockHolder inFile = Parse(ReadAll(fd_));
  bool taken = another(inFile);
  if (!taken) {
    // Another file in its place (this one removed, a new one made) that
    // names another holder: taken over all the same; any other file there,
    // or none, guards nothing of this program's.
    struct stat held {
    }, named{};
    const QString shown = WindowsPath(file_);
    if (::fstat(fd_, &held) == 0) {
      if (platform::LookAt(folderDir_->Fd(), "quendel.lock", &named) != 0) {
        if (errno == ENOENT) {
          LoseBecause(QStringLiteral("fişierul de blocare \"%1\" a fost şters").arg(shown));
          return false;
        }
      } else if (!SameFile(held, named)) {
        QString refusal;
        const int fd = OpenLockFile(folderDir_->Fd(), "quendel.lock", O_RDONLY, &refusal, file_);
        if (fd >= 0) {
          inFile = Parse(ReadAll(fd));
          ::close(fd);
          taken = another(inFile);
        }
        if (!taken) {
          LoseBecause(QStringLiteral("fişierul de blocare \"%1\" a fost înlocuit cu alt fişier").arg(shown));
          return false;
        }
      }
    }
  }
  if (taken) {
    lostTo_ = inFile;
    lost_ = true;
  }
  return !taken;
}

void FolderLock::Refresh() {
  QString told;
  {
    std::lock_guard g(mutex_);
    // A lock that another program has taken over (this one stopped for
    // longer than the others wait), or whose folder or file is no longer
    // the one taken, is never written over: this program stops saving, and
    // is told so now.
    if (fd_ < 0 || lost_) return;
    if (!StillOurs()) {
      QString shown = WindowsPath(nativeFolder_);
      if (!shown.endsWith(QLatin1Char('\\'))) shown += QLatin1Char('\\');
      told = TakenOverMessage(shown, lostTo_);
    } else {
      LockHolder now = holder_;
      now.Counter = ++counter_;
      now.Refreshed = UtcNow();
      WriteHolder(fd_, now);
    }
  }
  if (told.isEmpty()) return;
  LossObserver observer;
  {
    std::lock_guard g(g_seamMutex);
    observer = g_lossObserver;
  }
  if (observer)
    observer(told);
  else
    WriteNotice(told);
}

bool FolderLock::Lost() const { return lost_; }

std::optional<LockHolder> FolderLock::TakenOver(const QString& nativeFolder) {
  // A folder gone from its path is looked for by the path itself.
  const QString folder = FolderIdentity(nativeFolder);
  std::optional<LockHolder> taken;
  Refresher::Get().ForEach([&](FolderLock* l) {
    if (folder != l->folder_ && !folder.startsWith(l->folder_ + QLatin1Char('/'))) return;
    std::lock_guard g(l->mutex_);
    if (l->lost_ || !l->StillOurs()) taken = l->lostTo_;
  });
  return taken;
}

void FolderLock::SetClockForTests(std::function<qint64()> now, std::function<void(int)> wait) {
  {
    std::lock_guard g(g_seamMutex);
    g_now = std::move(now);
    g_wait = std::move(wait);
  }
  std::lock_guard g(g_seenMutex);
  g_seen.clear();
}

FolderLock::LossObserver FolderLock::SetLossObserver(LossObserver observer) {
  std::lock_guard g(g_seamMutex);
  std::swap(g_lossObserver, observer);
  return observer;
}

LockWatchObserver FolderLock::SetWatchObserver(LockWatchObserver observer) {
  std::lock_guard g(g_seamMutex);
  std::swap(g_observer, observer);
  return observer;
}

void FolderLock::RefreshAll() {
  Refresher::Get().ForEach([](FolderLock* l) { l->Refresh(); });
}

void Refresher::Run() {
  std::unique_lock g(mutex_);
  for (;;) {
    wake_.wait_for(g, period_);
    for (FolderLock* l : held_) l->Refresh();
  }
}

void FolderLock::SetRefreshPeriodForTests(int milliseconds) {
  g_periodMs = milliseconds;
  Refresher::Get().SetPeriod(milliseconds);
}

void FolderLock::SetMachineLocalFileLocksForTests(bool local) { g_localLocks = local; }

bool FolderLock::HeldHere(const QString& nativeFolder) {
  const QString folder = FolderIdentity(nativeFolder);
  bool here = false;
  Refresher::Get().ForEach([&](FolderLock* l) {
    if (folder != l->folder_ && !folder.startsWith(l->folder_ + QLatin1Char('/'))) return;
    std::lock_guard g(l->mutex_);
    if (l->StillOurs()) here = true;
  });
  return here;
}

std::optional<LockHolder> FolderLock::HeldByAnother(const QString& nativeFolder) {
  // A folder that cannot be opened as one (a link in its place) holds
  // nothing, and neither does anything but a regular file of its own at the
  // lock file's name.
  const std::unique_ptr<SafeDir> dir = SafeDir::Open(nativeFolder);
  if (!dir) return std::nullopt;
  QString refusal;
  const int fd = OpenLockFile(dir->Fd(), "quendel.lock", O_RDONLY, &refusal, LockFileOf(nativeFolder));
  if (fd < 0) return std::nullopt;
  const QByteArray text = ReadAll(fd);
  const LockHolder h = Parse(text);
  const QString file = LockFileOf(nativeFolder);
  bool held;
  if (TakeFlock(fd, LOCK_SH | LOCK_NB) == 0) {
    if (!g_localLocks) ::flock(fd, LOCK_UN);
    // On a share that keeps locks on each machine, another machine named in
    // the file holds the folder until this program has seen the file stand
    // still for a window.
    held = !h.Machine.isEmpty() && h.Machine != MachineName() && MaybeAlive(file, text);
  } else if (NoFlockHere(errno)) {
    held = !h.Machine.isEmpty() && (h.Machine != MachineName() || ProcessRuns(h.Pid)) && MaybeAlive(file, text);
  } else {
    held = true;  // held (by this process too, when it is the holder)
  }
  ::close(fd);
  if (!held || h.Machine.isEmpty() || IsMe(h)) return std::nullopt;
  return h;
}

QString SaveName() {
  QString machine;
  for (const QChar c : MachineName())
    if (c.isLetterOrNumber() && c.unicode() < 128)
      machine += c;
    else if (c == QLatin1Char('-') || c == QLatin1Char('_'))
      machine += c;
  if (machine.isEmpty()) machine = QStringLiteral("pc");
  return QStringLiteral("~%1~%2").arg(machine).arg(::getpid());
}

QString SaveNameIn(const QString& fileName) {
  for (const QString& part : fileName.split(QLatin1Char('.')))
    if (part.startsWith(QLatin1Char('~')) && part.count(QLatin1Char('~')) == 2) return part;
  return QString();
}

bool SaveIsLive(const QString& saveName, const QString& nativeFolder) {
  if (saveName.isEmpty() || saveName == SaveName()) return false;
  // The holder of the folder's lock is its only writer: what it finds there
  // is a dead save's, whatever process now has that id.
  if (FolderLock::HeldHere(nativeFolder)) return false;
  const QStringList parts = saveName.split(QLatin1Char('~'));
  if (parts.size() != 3) return false;
  const QString machine = parts[1];
  const qint64 pid = parts[2].toLongLong();
  const QString own = SaveName().split(QLatin1Char('~')).value(1);
  if (machine == own) return ProcessRuns(pid);
  // Another machine's save runs only while that program holds the folder.
  const std::optional<LockHolder> h = FolderLock::HeldByAnother(nativeFolder);
  if (!h) return false;
  QString holder;
  for (const QChar c : h->Machine)
    if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_')) holder += c;
  return holder == machine && h->Pid == pid;
}

}  // namespace platform
