#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/Exceptions.h"
#include "platform/Paths.h"

namespace platform {
namespace {

WriteFault g_fault;
int g_calls = 0;

qint64 Allowed(qint64 size) {
  if (!g_fault) return size;
  return g_fault(++g_calls, size);
}

bool SyncToDisk(QFile& f) {
  if (!f.flush()) return false;
#ifdef Q_OS_UNIX
  return ::fsync(f.handle()) == 0;
#else
  return true;
#endif
}

// The renames of a folder reach the disk only with the folder itself.
void SyncFolderOf(const QString& native) {
#ifdef Q_OS_UNIX
  const QByteArray folder = QFile::encodeName(QFileInfo(native).absolutePath());
  const int fd = ::open(folder.constData(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  (void)native;
#endif
}

}  // namespace

QString PartialOf(const QString& nativePath) { return nativePath + QStringLiteral(".partial"); }

QStringList RemoveInterruptedWrites(const QString& nativeFolder) {
  QStringList removed;
  const QDir folder(nativeFolder);
  for (const QString& name : folder.entryList({QStringLiteral("*.partial")}, QDir::Files | QDir::Hidden)) {
    const QString path = folder.absoluteFilePath(name);
    if (QFile::remove(path)) removed << path;
  }
  return removed;
}

void SetWriteFault(WriteFault fault) {
  g_fault = std::move(fault);
  g_calls = 0;
}

AtomicFileWriter::AtomicFileWriter(const QString& path, PathKind kind)
    : path_(path),
      native_(kind == PathKind::Windows ? NativePath(path) : path),
      file_(std::make_unique<QFile>(PartialOf(native_))) {
  // A folder in the target's place could never be renamed over.
  if (QFileInfo(native_).isDir() || !file_->open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file_->errorString()));
}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_ && file_->isOpen()) {
    file_->close();
    file_->remove();
  }
}

void AtomicFileWriter::Write(const char* data, qint64 size) {
  if (failed_) throw EWriteError(QStringLiteral("Stream write error"));
  const qint64 allowed = Allowed(size);
  qint64 written = allowed < 0 ? -1 : file_->write(data, std::min(allowed, size));
  if (written != size) {
    failed_ = true;
    file_->close();
    file_->remove();
    throw EWriteError(QStringLiteral("Stream write error"));
  }
}

void AtomicFileWriter::Commit() {
  bool whole = !failed_ && file_->isOpen() && Allowed(0) >= 0 && SyncToDisk(*file_);
  if (file_->isOpen()) file_->close();
  if (whole) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(file_->fileName()).toStdString(),
                            QFile::encodeName(native_).toStdString(), error);
    whole = !error;
  }
  if (!whole) {
    failed_ = true;
    file_->remove();
    throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(path_));
  }
  SyncFolderOf(native_);
}

void WriteFileAtomically(const QString& windowsPath, const QByteArray& content) {
  if (FileGroup* group = FileGroup::Current()) {
    group->Add(windowsPath, content);
    return;
  }
  AtomicFileWriter w(windowsPath);
  w.Write(content);
  w.Commit();
}

void WriteNativeFileAtomically(const QString& nativePath, const QByteArray& content) {
  AtomicFileWriter w(nativePath, AtomicFileWriter::PathKind::Native);
  w.Write(content);
  w.Commit();
}

// ------------------------------------------------------------ group saves

namespace {

thread_local FileGroup* g_group = nullptr;

QString TemporaryOf(const QString& native) { return native + QStringLiteral(".new"); }
QString MarkerOf(const QString& native) { return native + QStringLiteral(".commit"); }

// Writes and syncs the temporary file of a native path; on failure removes it
// and raises.
void WriteTemporary(const QString& native, const QString& shownPath, const QByteArray& content) {
  QFile f(TemporaryOf(native));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(shownPath, f.errorString()));
  const qint64 allowed = Allowed(content.size());
  const qint64 written = allowed < 0 ? -1 : f.write(content.constData(), std::min<qint64>(allowed, content.size()));
  const bool whole = written == content.size() && Allowed(0) >= 0 && SyncToDisk(f);
  f.close();
  if (!whole) {
    QFile::remove(f.fileName());
    throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(shownPath));
  }
}

void RenameOver(const QString& from, const QString& to, const QString& shownPath) {
  std::error_code error;
  if (Allowed(0) >= 0)
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
  else
    error = std::make_error_code(std::errc::io_error);
  if (error) throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(shownPath));
}

QString NativeOf(const QString& path, AtomicFileWriter::PathKind kind) {
  return kind == AtomicFileWriter::PathKind::Windows ? NativePath(path) : path;
}

// Completes the group the marker names; false when there is no marker.
bool CompleteFromMarker(const QString& firstNative, const QString& shownPath) {
  QFile marker(MarkerOf(firstNative));
  if (!marker.exists()) return false;
  const QDir folder = QFileInfo(firstNative).absoluteDir();
  bool renamed = false;
  if (marker.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> names = marker.readAll().split('\n');
    marker.close();
    for (const QByteArray& name : names) {
      if (name.isEmpty()) continue;
      const QString target = folder.absoluteFilePath(QString::fromUtf8(name));
      if (!QFile::exists(TemporaryOf(target))) continue;
      RenameOver(TemporaryOf(target), target, shownPath);
      renamed = true;
    }
  }
  SyncFolderOf(firstNative);
  QFile::remove(marker.fileName());
  return renamed;
}

}  // namespace

void WriteFilesTogether(const FileContents& files, AtomicFileWriter::PathKind kind) {
  if (files.empty()) return;
  std::vector<QString> natives;
  natives.reserve(files.size());
  for (const auto& [path, content] : files) natives.push_back(NativeOf(path, kind));
  const QString& first = natives.front();

  // What an earlier save of the group left: completed when it had decided,
  // else its temporaries go.
  CompleteFromMarker(first, files.front().first);
  for (const QString& native : natives) QFile::remove(TemporaryOf(native));
  QFile::remove(TemporaryOf(MarkerOf(first)));

  // A target that cannot be renamed over (a folder in its place) fails the
  // save before the marker, not halfway through the renames.
  for (size_t i = 0; i < files.size(); ++i)
    if (QFileInfo(natives[i]).isDir())
      throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(files[i].first));

  try {
    for (size_t i = 0; i < files.size(); ++i) WriteTemporary(natives[i], files[i].first, files[i].second);
  } catch (...) {
    for (const QString& native : natives) QFile::remove(TemporaryOf(native));
    throw;
  }

  // Every file is whole: the marker decides the group.
  const QDir folder = QFileInfo(first).absoluteDir();
  QByteArray names;
  for (const QString& native : natives) names += folder.relativeFilePath(native).toUtf8() + '\n';
  const QString marker = MarkerOf(first);
  try {
    WriteTemporary(marker, files.front().first, names);
    RenameOver(TemporaryOf(marker), marker, files.front().first);
  } catch (...) {
    QFile::remove(TemporaryOf(marker));
    for (const QString& native : natives) QFile::remove(TemporaryOf(native));
    throw;
  }
  SyncFolderOf(first);

  for (size_t i = 0; i < files.size(); ++i) RenameOver(TemporaryOf(natives[i]), natives[i], files[i].first);
  SyncFolderOf(first);
  QFile::remove(marker);
}

bool FinishInterruptedGroup(const QString& firstPath, AtomicFileWriter::PathKind kind) {
  return CompleteFromMarker(NativeOf(firstPath, kind), firstPath);
}

GroupRecovery RecoverGroup(const QStringList& paths, AtomicFileWriter::PathKind kind) {
  GroupRecovery r;
  for (const QString& path : paths)
    if (CompleteFromMarker(NativeOf(path, kind), path)) r.Completed = true;
  for (const QString& path : paths) {
    const QString native = NativeOf(path, kind);
    for (const QString& temporary : {TemporaryOf(native), TemporaryOf(MarkerOf(native))})
      if (QFile::exists(temporary) && QFile::remove(temporary)) r.Removed << temporary;
  }
  return r;
}

FileGroup::FileGroup() : outer_(g_group) {
  if (!g_group) g_group = this;
}

FileGroup::~FileGroup() {
  if (g_group == this) g_group = nullptr;
}

FileGroup* FileGroup::Current() { return g_group; }

void FileGroup::Add(const QString& windowsPath, const QByteArray& content) {
  if (outer_) {
    outer_->Add(windowsPath, content);
    return;
  }
  for (auto& [path, held] : files_)
    if (path.compare(windowsPath, Qt::CaseInsensitive) == 0) {
      held = content;
      return;
    }
  files_.emplace_back(windowsPath, content);
}

QStringList FileGroup::Paths() const {
  if (outer_) return outer_->Paths();
  QStringList paths;
  for (const auto& entry : files_) paths << entry.first;
  return paths;
}

void FileGroup::Commit() {
  if (outer_) return;
  // The group no longer holds back while it writes.
  if (g_group == this) g_group = nullptr;
  FileContents files = std::move(files_);
  files_.clear();
  WriteFilesTogether(files);
}

}  // namespace platform
