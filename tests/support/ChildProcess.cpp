/*
 * Reads Linux's /proc to tell how much processor time a process tree has spent and whether it is
 * doing anything, and builds the waits on started programs on that. A wait polls in steps of up to
 * a second, and a watch compares successive looks at the tree: a changed tick total or an active
 * thread restarts its quiet timer. The process id is stored as a property of the QProcess before
 * the wait, because the later reading of the exit code needs it to find that process's sanitizer
 * report. Starting a child test and finishing it are separate steps, so that a test can act while
 * the child runs.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

namespace {

// The fields of /proc/<path>/stat after the command's name, or none.
std::vector<std::string> Stat(const std::string& path) {
  const int fd = ::open(("/proc/" + path + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[1024];
  const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (n <= 0) return {};
  const std::string s(buffer, static_cast<size_t>(n));
  // The command's name stands in parentheses and may itself hold spaces or ")", so the fields are
  // counted from the last ")". Index 0 is then the state, 1 the parent's id, 11 and 12 the user
  // and system time, 13 and 14 those of the children waited for.
  const size_t end = s.rfind(')');
  if (end == std::string::npos) return {};
  std::vector<std::string> fields;
  size_t i = end + 2;
  while (i < s.size()) {
    size_t j = s.find(' ', i);
    if (j == std::string::npos) j = s.size();
    fields.push_back(s.substr(i, j - i));
    i = j + 1;
  }
  return fields;
}

// Whether a thread of the process runs or waits on the disk, the thread
// `ignored` left out; *ticks gets the processor time of its threads but that
// one, when asked.
bool ThreadActive(const std::string& pid, const std::string& ignored = {}, long long* ticks = nullptr) {
  const QStringList threads =
      QDir(QString::fromStdString("/proc/" + pid + "/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  bool active = false;
  for (const QString& t : threads) {
    if (t.toStdString() == ignored) continue;
    const auto f = Stat(pid + "/task/" + t.toStdString());
    // A thread that ended after the folder was listed gives no fields and is passed over.
    if (f.size() < 13) continue;
    if (f[0] == "R" || f[0] == "D") active = true;
    // Summing the time needs every thread, so the early return is taken only when no ticks are
    // asked for.
    if (ticks)
      *ticks += std::stoll(f[11]) + std::stoll(f[12]);
    else if (active)
      return true;
  }
  return active;
}

// The property holding the id of a process WaitForEnd waited for.
constexpr const char* kPid = "testsupport_pid";

}  // namespace

int ExitCode(const QProcess& process) {
  const int code = process.exitCode();
  const qint64 pid = process.property(kPid).toLongLong();
  // Only status 1 is looked into. The id is missing when WaitForEnd found the program already
  // ended, and the code then stands as it is.
  if (code != 1 || pid <= 0) return code;
  const QProcessEnvironment env =
      process.processEnvironment().isEmpty() ? QProcessEnvironment::systemEnvironment() : process.processEnvironment();
  QString path;
  for (const QString& option : env.value(QStringLiteral("ASAN_OPTIONS")).split(QLatin1Char(':')))
    if (option.startsWith(QLatin1String("log_path="))) path = option.mid(9);
  if (path.isEmpty()) return code;
  // With log_path=/tmp/san and process 4321 the report is /tmp/san.4321.
  QFile f(path + QLatin1Char('.') + QString::number(pid));
  if (!f.open(QIODevice::ReadOnly)) return code;
  const QByteArray report = f.readAll();
  static const QRegularExpression finding(QStringLiteral("ERROR: [A-Za-z]+Sanitizer|runtime error:|SUMMARY: "));
  if (!report.contains("LeakSanitizer has encountered a fatal error") ||
      finding.match(QString::fromLocal8Bit(report)).hasMatch())
    return code;
  std::fprintf(stderr, "LeakSanitizer's tracer died at the exit of process %lld (its leak check not done)\n",
               static_cast<long long>(pid));
  return 0;
}

namespace {

// Every process's stat fields by its id, and the ids of each one's children.
struct ProcessTable {
  std::map<std::string, std::vector<std::string>> children;
  std::map<std::string, std::vector<std::string>> stats;
};

ProcessTable ReadProcessTable() {
  ProcessTable t;
  for (const QString& n : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (!n.front().isDigit()) continue;
    auto f = Stat(n.toStdString());
    // A process gone since the listing gives no fields. The check also lets the readers of the
    // table use indexes up to 14 without one of their own.
    if (f.size() < 15) continue;
    t.children[f[1]].push_back(n.toStdString());
    t.stats[n.toStdString()] = std::move(f);
  }
  return t;
}

}  // namespace

std::vector<qint64> ProcessesBelow(qint64 pid) {
  ProcessTable t = ReadProcessTable();
  std::vector<qint64> below;
  std::vector<std::string> queue{std::to_string(pid)};
  while (!queue.empty()) {
    // An id enters the result before its own children are looked up, which keeps parents ahead of
    // their children.
    const std::string x = queue.back();
    queue.pop_back();
    for (const std::string& c : t.children[x]) {
      below.push_back(std::stoll(c));
      queue.push_back(c);
    }
  }
  return below;
}

ProcessActivity ReadProcessActivity(qint64 pid, qint64 ignoredThread) {
  // Every process by its parent, then the tree below pid.
  ProcessTable t = ReadProcessTable();
  auto& children = t.children;
  const auto& stats = t.stats;
  ProcessActivity r;
  std::vector<std::string> queue{std::to_string(pid)};
  while (!queue.empty()) {
    const std::string x = queue.back();
    queue.pop_back();
    const auto it = stats.find(x);
    if (it == stats.end()) continue;
    const auto& f = it->second;
    // A zombie has ended and waits only to be reaped, so it counts as not existing, though its
    // ticks are still added.
    if (x == std::to_string(pid)) r.exists = f[0] != "Z" && f[0] != "X";
    // The process's own totals would include the ignored thread, whose reading of /proc would then
    // look like progress at each look.
    if (ignoredThread > 0 && x == std::to_string(pid)) {
      // Thread by thread, the ignored one left out; then the children it
      // waited for.
      if (ThreadActive(x, std::to_string(ignoredThread), &r.ticks)) r.active = true;
      r.ticks += std::stoll(f[13]) + std::stoll(f[14]);
    } else {
      // utime, stime, and those of the children it waited for.
      for (int k = 11; k <= 14; ++k) r.ticks += std::stoll(f[k]);
      if (!r.active && ThreadActive(x)) r.active = true;
    }
    for (const std::string& c : children[x]) queue.push_back(c);
  }
  return r;
}

ProgressWatch::ProgressWatch(qint64 pid, int quietMs, int wholeLimitMs)
    : pid_(pid), quietMs_(quietMs), wholeLimitMs_(wholeLimitMs) {
  whole_.start();
  quiet_.start();
  read_.start();
}

bool ProgressWatch::Hung() {
  if (read_.elapsed() >= 1000) {
    read_.restart();
    const ProcessActivity a = ReadProcessActivity(pid_);
    // Any difference counts, a smaller total too, since the sum can drop when a process leaves the
    // tree. The first look differs from the initial -1 unless the tree is already active, so it
    // restarts the quiet time either way.
    if (a.ticks != ticks_ || a.active) quiet_.restart();
    ticks_ = a.ticks;
  }
  return quiet_.elapsed() > quietMs_ || whole_.elapsed() > wholeLimitMs_;
}

bool WaitForEnd(QProcess& process, int quietMs, int wholeLimitMs) {
  if (process.state() == QProcess::NotRunning) return true;
  const qint64 pid = process.processId();
  // Stored now because QProcess no longer gives the id once the program has ended.
  process.setProperty(kPid, pid);
  ProgressWatch watch(pid, quietMs, wholeLimitMs);
  // Qt reads the program's output while it waits, so that a program writing
  // much never blocks on a full pipe.
  while (!process.waitForFinished(1000)) {
    // waitForFinished also returns false for a program that is no longer running, so the state
    // tells that from a second that merely passed.
    if (process.state() == QProcess::NotRunning) return true;
    if (watch.Hung()) return false;
  }
  return true;
}

bool IsChildTest() { return qgetenv("QUENDEL_TEST_CHILD") == "1"; }

std::unique_ptr<QProcess> StartChildTest(const QString& test, const QStringList& environment) {
  auto child = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUENDEL_TEST_CHILD"), QStringLiteral("1"));
  for (const QString& entry : environment) {
    // Split at the first "=", so "A=b=c" sets A to "b=c". An entry replaces an inherited variable
    // of the same name.
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    env.insert(entry.left(eq), entry.mid(eq + 1));
  }
  child->setProcessEnvironment(env);
  child->setProcessChannelMode(QProcess::MergedChannels);
  child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
  child->waitForStarted();
  return child;
}

int FinishChildTest(QProcess& child, QString* output) {
  const bool ended = WaitForEnd(child);
  // Read before the kill, so the caller also gets what a hung child had written so far.
  if (output) *output = QString::fromLocal8Bit(child.readAll());
  if (!ended) {
    child.kill();
    child.waitForFinished();
    return -1;
  }
  // A child ended by a signal gives -1 as well, the same as one that hung.
  return child.exitStatus() == QProcess::NormalExit ? ExitCode(child) : -1;
}

int RunChildTest(const QString& test, const QStringList& environment, QString* output) {
  auto child = StartChildTest(test, environment);
  return FinishChildTest(*child, output);
}

}  // namespace testsupport
