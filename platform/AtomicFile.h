// Every writer of a data file or a copy goes through this: the content is
// written to a temporary file in the same folder, flushed, and renamed over
// the target only when whole. On any failure the old file stays as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QSaveFile;

namespace platform {

class AtomicFileWriter {
 public:
  // How the path given is spelled: a Windows path (mapped below the root) or
  // a native one (the platform layer's own files, e.g. the registry hives).
  enum class PathKind { Windows, Native };

  // Opens the temporary file for a path; raises EFCreateError
  // ("Cannot create file %s") when it cannot.
  explicit AtomicFileWriter(const QString& path, PathKind kind = PathKind::Windows);
  ~AtomicFileWriter();  // discards the temporary file unless committed

  // Appends bytes; raises EWriteError on failure.
  void Write(const char* data, qint64 size);
  void Write(const QByteArray& data) { Write(data.constData(), data.size()); }
  // Makes the new content the file's; raises EWriteError on failure.
  void Commit();
  const QString& Path() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QSaveFile> file_;
  bool failed_ = false;
};

// Writes a whole file atomically; raises as AtomicFileWriter does.
void WriteFileAtomically(const QString& windowsPath, const QByteArray& content);
void WriteNativeFileAtomically(const QString& nativePath, const QByteArray& content);

// Fault injection for tests: called before every write and the commit with
// the running count of calls (from 1) of this process; returning a value
// below the size asked makes that write short and the writer fail.
// -1 fails the call outright. Empty: no faults.
using WriteFault = std::function<qint64(int call, qint64 size)>;
void SetWriteFault(WriteFault fault);

}  // namespace platform
