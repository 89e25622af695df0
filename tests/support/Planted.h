// What another user of a shared data folder may leave where the programs
// expect their own files: a link to a file outside, a dangling link, a link
// to a folder outside, a FIFO. Tests plant each at a name the code uses and
// check that nothing outside changed (its listing and bytes hashed before
// and after) and that nothing waited.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

namespace testsupport {

enum class Plant { LinkToFile, DanglingLink, LinkToFolder, Fifo };

inline const std::vector<Plant>& AllPlants() {
  static const std::vector<Plant> all = {Plant::LinkToFile, Plant::DanglingLink, Plant::LinkToFolder, Plant::Fifo};
  return all;
}

inline const char* PlantName(Plant p) {
  switch (p) {
    case Plant::LinkToFile:
      return "link to a file outside";
    case Plant::DanglingLink:
      return "dangling link";
    case Plant::LinkToFolder:
      return "link to a folder outside";
    case Plant::Fifo:
      return "FIFO";
  }
  return "?";
}

// A folder outside the drive folders, with a file and a folder of files.
class Outside {
 public:
  Outside() {
    Write("secret.bin", "names, personal codes, accounts");
    QDir(dir_.path()).mkpath("folder/below");
    Write("folder/a.txt", "a");
    Write("folder/below/b.txt", "b");
  }
  QString Path() const { return dir_.path(); }
  QString File() const { return dir_.path() + "/secret.bin"; }
  QString Folder() const { return dir_.path() + "/folder"; }
  QString Missing() const { return dir_.path() + "/not-yet"; }

  // Every entry below (links not followed) with its kind and bytes.
  QByteArray Hash() const {
    QCryptographicHash h(QCryptographicHash::Sha256);
    QDirIterator it(dir_.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext()) entries << it.next();
    entries.sort();
    for (const QString& e : entries) {
      struct stat st {};
      ::lstat(QFile::encodeName(e).constData(), &st);
      h.addData(QFile::encodeName(e));
      h.addData(QByteArray::number(int(st.st_mode & S_IFMT)));
      if (S_ISREG(st.st_mode)) {
        QFile f(e);
        if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
      }
    }
    return h.result().toHex();
  }

 private:
  void Write(const QString& name, const QByteArray& content) {
    QFile f(dir_.path() + "/" + name);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
  }
  QTemporaryDir dir_;
};

// Plants the object at a native path (its folder must exist); true on
// success.
inline bool PlantAt(const QString& native, Plant p, const Outside& outside) {
  const QByteArray at = QFile::encodeName(native);
  switch (p) {
    case Plant::LinkToFile:
      return ::symlink(QFile::encodeName(outside.File()).constData(), at.constData()) == 0;
    case Plant::DanglingLink:
      return ::symlink(QFile::encodeName(outside.Missing()).constData(), at.constData()) == 0;
    case Plant::LinkToFolder:
      return ::symlink(QFile::encodeName(outside.Folder()).constData(), at.constData()) == 0;
    case Plant::Fifo:
      return ::mkfifo(at.constData(), 0666) == 0;
  }
  return false;
}

// The kind of what stands at a path, links not followed: 'l' link, 'p'
// FIFO, 'f' file, 'd' folder, '-' nothing.
inline char KindAt(const QString& native) {
  struct stat st {};
  if (::lstat(QFile::encodeName(native).constData(), &st) != 0) return '-';
  if (S_ISLNK(st.st_mode)) return 'l';
  if (S_ISFIFO(st.st_mode)) return 'p';
  if (S_ISDIR(st.st_mode)) return 'd';
  return 'f';
}

inline char PlantedKind(Plant p) { return p == Plant::Fifo ? 'p' : 'l'; }

}  // namespace testsupport
