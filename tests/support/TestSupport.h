// Helpers shared by every test program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

// Gives a test its own drive root: sets QUENDEL_ROOT to a fresh temporary
// folder holding the folders the set-up makes ("C:\Quendel", "C:\Temp"), and
// restores the environment when it goes.
class TempRoot {
 public:
  explicit TempRoot(bool makeStandardFolders = true);
  ~TempRoot();
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  QString Root() const { return dir_.path(); }
  // Native path of a Windows path below this root.
  QString Native(const QString& windowsPath) const;
  void WriteFile(const QString& windowsPath, const QByteArray& content) const;
  QByteArray ReadFile(const QString& windowsPath) const;

 private:
  QTemporaryDir dir_;
  std::optional<QByteArray> previous_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<QByteArray> previous_;
};

// Folder of the source tree (fixtures live in tests/fixtures).
QString SourceDir();

}  // namespace testsupport
