#include "platform/AtomicFile.h"

#include <QSaveFile>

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

}  // namespace

void SetWriteFault(WriteFault fault) {
  g_fault = std::move(fault);
  g_calls = 0;
}

AtomicFileWriter::AtomicFileWriter(const QString& path, PathKind kind)
    : path_(path), file_(std::make_unique<QSaveFile>(kind == PathKind::Windows ? NativePath(path) : path)) {
  file_->setDirectWriteFallback(false);
  if (!file_->open(QIODevice::WriteOnly))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file_->errorString()));
}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_ && file_->isOpen()) file_->cancelWriting();
}

void AtomicFileWriter::Write(const char* data, qint64 size) {
  if (failed_) throw EWriteError(QStringLiteral("Stream write error"));
  const qint64 allowed = Allowed(size);
  qint64 written = allowed < 0 ? -1 : file_->write(data, std::min(allowed, size));
  if (written != size) {
    failed_ = true;
    file_->cancelWriting();
    throw EWriteError(QStringLiteral("Stream write error"));
  }
}

void AtomicFileWriter::Commit() {
  if (failed_ || Allowed(0) < 0 || !file_->commit()) {
    failed_ = true;
    if (file_->isOpen()) file_->cancelWriting();
    throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(path_));
  }
}

void WriteFileAtomically(const QString& windowsPath, const QByteArray& content) {
  AtomicFileWriter w(windowsPath);
  w.Write(content);
  w.Commit();
}

void WriteNativeFileAtomically(const QString& nativePath, const QByteArray& content) {
  AtomicFileWriter w(nativePath, AtomicFileWriter::PathKind::Native);
  w.Write(content);
  w.Commit();
}

}  // namespace platform
