// Helpers shared by every test program.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <limits>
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

// A device that cannot tell its size, like a pipe, opened for reading: it
// hands out its bytes at most `chunk` at a time, so that a reader may hold
// only part of what it reads.
class PipeDevice : public QIODevice {
 public:
  explicit PipeDevice(QByteArray bytes, qint64 chunk = std::numeric_limits<qint64>::max())
      : bytes_(std::move(bytes)), chunk_(chunk) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 n = std::min<qint64>({maxSize, chunk_, bytes_.size() - at_});
    std::memcpy(data, bytes_.constData() + at_, static_cast<size_t>(n));
    at_ += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray bytes_;
  qint64 chunk_;
  qint64 at_ = 0;
};

// Folder of the source tree (fixtures live in tests/fixtures).
QString SourceDir();

// A path below the build folder, or below the source folder, given relative
// to it ("" for the folder itself), made whole; the text lives as long as the
// test program. The test programs name what they start so (their build's
// QUENDEL_<name> macros): a clone in another folder compiles the same
// object code, which the compiler cache then serves.
const char* InConstruire(const char* relativ);
const char* InSursa(const char* relativ);

}  // namespace testsupport
