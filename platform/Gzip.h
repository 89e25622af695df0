// gzip files over zlib, file to file both ways. The monthly copies, the
// emergency copy and the export mode share it.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

// Decompressed output larger than this is refused: a damaged or hostile copy
// must not fill the disk.
inline constexpr long long kGzipMaxOutput = 256LL * 1024 * 1024;

// Compresses a file (Windows path) into a gzip file at the level given, with
// the source's file name in the header; the target is written atomically.
// Raises EFOpenError when the source cannot be read, EFCreateError/EWriteError
// when the target cannot be written.
void CompressFileGzip(const QString& source, const QString& target, int level = 6);

// Decompresses a gzip file into a file, written atomically. Raises
// EReadError "Fisier comprimat deteriorat: %s" for data that is not a whole
// gzip stream, and "Fisier decomprimat prea mare: %s" for output above
// kGzipMaxOutput (the target is then left as it was). A scratch target, read
// back at once and discarded, is written without syncToDisk.
void DecompressFileGzip(const QString& source, const QString& target, bool syncToDisk = true);

// Decompresses a gzip file into memory, with the same checks and errors.
QByteArray DecompressGzip(const QString& source);

// The file name the gzip header of a file carries (empty when none).
QString GzipStoredName(const QString& source);

}  // namespace platform
