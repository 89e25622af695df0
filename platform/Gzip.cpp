/*
 * Converts files to and from gzip in pieces of 64 KiB, so that memory use stays level except when
 * the caller asks for the decompressed bytes in memory. Both ways of decompressing run one loop,
 * which checks the stream and the output limit and hands each piece to a callback: one writes it
 * to an atomic writer, the other appends it to a byte array. A target is committed only after the
 * zlib stream has ended, so an exception on the way skips the commit.
 */
#include "platform/Gzip.h"

#include <zlib.h>

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace platform {

namespace {

constexpr size_t kBloc = 1 << 16;

void DeschideSursa(QFile& f, const QString& source) {
  // A regular file only: never through a link, never waiting on a FIFO.
  if (!OpenForReading(f, NativePath(source)))
    throw EFOpenError(QStringLiteral("Fişierul \"%1\" nu poate fi deschis: %2.").arg(source, RomanianReason(errno)));
}

[[noreturn]] void Deteriorat(const QString& source) {
  throw EReadError(QStringLiteral("Fisier comprimat deteriorat: %1").arg(source));
}

}  // namespace

void CompressFileGzip(const QString& source, const QString& target, int level) {
  QFile in;
  DeschideSursa(in, source);
  AtomicFileWriter out(target);
  z_stream z{};
  // 15 selects the 32 KiB window; adding 16 makes zlib write a gzip header and trailer instead of
  // its own.
  if (deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EWriteError(QStringLiteral("Eroare zlib la comprimarea %1").arg(source));
  // zlib keeps pointers to this buffer and to the header struct and reads them during the deflate
  // calls, so both must outlive the loop.
  AnsiString nume = ToAnsi(ExtractFileName(source));
  gz_header h{};
  h.name = reinterpret_cast<Bytef*>(nume.data());
  h.name_max = uInt(nume.size() + 1);
  h.os = 11;  // NTFS, as the copies were always made on Windows
  deflateSetHeader(&z, &h);
  std::vector<char> buf(kBloc), outBuf(kBloc);
  try {
    int flush = Z_NO_FLUSH;
    do {
      const qint64 n = in.read(buf.data(), qint64(buf.size()));
      if (n < 0) throw EReadError(QStringLiteral("Stream read error"));
      // An empty source reads 0 bytes and still goes through one Z_FINISH pass, which writes a
      // valid empty gzip stream.
      flush = in.atEnd() || n == 0 ? Z_FINISH : Z_NO_FLUSH;
      z.next_in = reinterpret_cast<Bytef*>(buf.data());
      z.avail_in = uInt(n);
      do {
        z.next_out = reinterpret_cast<Bytef*>(outBuf.data());
        z.avail_out = uInt(outBuf.size());
        deflate(&z, flush);
        out.Write(outBuf.data(), qint64(outBuf.size() - z.avail_out));
      } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
  } catch (...) {
    deflateEnd(&z);
    throw;
  }
  deflateEnd(&z);
  out.Commit();
}

namespace {

// The whole stream of a gzip file opened as `in`, handed to `out` piece by
// piece.
void Inflate(QFile& in, const QString& source, const std::function<void(const char*, qint64)>& out) {
  z_stream z{};
  if (inflateInit2(&z, 15 + 16) != Z_OK) Deteriorat(source);
  std::vector<char> buf(kBloc), outBuf(kBloc);
  long long total = 0;
  int rc = Z_OK;
  try {
    while (rc != Z_STREAM_END) {
      const qint64 n = in.read(buf.data(), qint64(buf.size()));
      if (n <= 0) Deteriorat(source);  // ends before the stream does
      z.next_in = reinterpret_cast<Bytef*>(buf.data());
      z.avail_in = uInt(n);
      // Until the input is used up and inflate has no output pending.
      do {
        z.next_out = reinterpret_cast<Bytef*>(outBuf.data());
        z.avail_out = uInt(outBuf.size());
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) Deteriorat(source);
        const qint64 produs = qint64(outBuf.size() - z.avail_out);
        total += produs;
        // Checked before the piece is handed on, so the callback never receives more than the
        // limit; exactly 268435456 bytes still pass.
        if (total > kGzipMaxOutput) throw EReadError(QStringLiteral("Fisier decomprimat prea mare: %1").arg(source));
        out(outBuf.data(), produs);
        // No progress is not damage here: when the last input fills the output buffer exactly, the
        // loop calls inflate once more with nothing left, and the outer loop must then read on.
        if (rc == Z_BUF_ERROR && produs == 0) break;
      } while ((z.avail_in > 0 || z.avail_out == 0) && rc != Z_STREAM_END);
    }
  } catch (...) {
    inflateEnd(&z);
    throw;
  }
  inflateEnd(&z);
}

}  // namespace

void DecompressFileGzip(const QString& source, const QString& target, bool syncToDisk) {
  QFile in;
  DeschideSursa(in, source);
  AtomicFileWriter out(target);
  out.SetSyncToDisk(syncToDisk);
  Inflate(in, source, [&out](const char* date, qint64 n) { out.Write(date, n); });
  out.Commit();
}

QByteArray DecompressGzip(const QString& source) {
  QFile in;
  DeschideSursa(in, source);
  QByteArray bytes;
  Inflate(in, source, [&bytes](const char* date, qint64 n) { bytes.append(date, n); });
  return bytes;
}

QString GzipStoredName(const QString& source) {
  QFile in;
  DeschideSursa(in, source);
  const QByteArray cap = in.read(1 << 12);
  z_stream z{};
  inflateInit2(&z, 15 + 16);
  gz_header h{};
  std::vector<char> nume(1024, '\0');
  h.name = reinterpret_cast<Bytef*>(nume.data());
  // One byte is held back so that a longer name, cut at 1023 bytes, still ends in the zero the
  // buffer was filled with.
  h.name_max = uInt(nume.size() - 1);
  inflateGetHeader(&z, &h);
  std::vector<char> outBuf(kBloc);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(cap.constData()));
  z.avail_in = uInt(cap.size());
  z.next_out = reinterpret_cast<Bytef*>(outBuf.data());
  z.avail_out = uInt(outBuf.size());
  // Z_BLOCK makes inflate return right after the gzip header, before any data is decompressed.
  inflate(&z, Z_BLOCK);
  inflateEnd(&z);
  // The header must end within the 4096 bytes read. One without a name leaves the buffer zeroed,
  // which also gives an empty string.
  if (h.done != 1) return QString();
  return FromAnsi(nume.data());
}

}  // namespace platform
