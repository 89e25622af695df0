/*
 * Sets environment variables for a test and puts them back, and builds paths whose text outlives
 * the caller. TempRoot and ScopedEnv save the old value through GetEnv before setting theirs, and
 * their destructors pass it to RestoreEnv. The environment belongs to the whole process, so
 * objects on the same variable must go in reverse order of creation.
 */
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/Paths.h"

namespace testsupport {
namespace {

// Keeps unset (nullopt) apart from set but empty, so that RestoreEnv can bring back either state.
std::optional<QByteArray> GetEnv(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return qgetenv(name);
}

void RestoreEnv(const char* name, const std::optional<QByteArray>& value) {
  if (value)
    qputenv(name, *value);
  else
    qunsetenv(name);
}

}  // namespace

TempRoot::TempRoot(bool makeStandardFolders) : previous_(GetEnv("QUENDEL_ROOT")) {
  // Thrown before the variable changes: no destructor runs for a half-built object, so nothing
  // would restore it.
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  qputenv("QUENDEL_ROOT", dir_.path().toLocal8Bit());
  if (makeStandardFolders) {
    QDir().mkpath(dir_.path() + "/c/Quendel");
    QDir().mkpath(dir_.path() + "/c/Temp");
  }
}

TempRoot::~TempRoot() { RestoreEnv("QUENDEL_ROOT", previous_); }

QString TempRoot::Native(const QString& windowsPath) const { return platform::NativePath(windowsPath); }

void TempRoot::WriteFile(const QString& windowsPath, const QByteArray& content) const {
  const QString native = Native(windowsPath);
  // Opening a file for writing does not make its missing parent folders.
  QDir().mkpath(QFileInfo(native).path());
  QFile f(native);
  if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
    throw std::runtime_error("cannot write " + native.toStdString());
}

QByteArray TempRoot::ReadFile(const QString& windowsPath) const {
  QFile f(Native(windowsPath));
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + windowsPath.toStdString());
  return f.readAll();
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value) : name_(name), previous_(GetEnv(name)) {
  qputenv(name, value);
}

ScopedEnv::~ScopedEnv() { RestoreEnv(name_.c_str(), previous_); }

QString SourceDir() {
  const QByteArray env = qgetenv("QUENDEL_SOURCE_DIR");
  // A variable set to nothing counts as unset.
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return QString::fromUtf8(InSursa(""));
}

// The folders, written by the build into a file of their own.
extern const char* const kDosarConstruire;
extern const char* const kDosarSursa;

namespace {
// Joins folder and name, "/src" and "a/b" giving "/src/a/b". Set elements never move, so earlier
// pointers survive later inserts, and an equal path returns the same pointer.
const char* Intern(const char* dosar, const char* relativ) {
  static std::mutex m;
  static std::set<std::string> cai;
  std::string cale(dosar);
  if (*relativ) cale.append("/").append(relativ);
  const std::lock_guard<std::mutex> lock(m);
  return cai.insert(std::move(cale)).first->c_str();
}
}  // namespace

const char* InConstruire(const char* relativ) { return Intern(kDosarConstruire, relativ); }
const char* InSursa(const char* relativ) { return Intern(kDosarSursa, relativ); }

}  // namespace testsupport
