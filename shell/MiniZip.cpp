/*
 * Writes a ZIP archive in the order Deschide, AdaugaFisier for each file, Inchide. An entry's
 * local header goes out first with its checksum and compressed size empty and is written again
 * once the data has passed through deflate. Central directory entries gather in memory and reach
 * the file only in Inchide, so an archive with added files is not complete before that call.
 * offsetDirector_ ties the steps together: it is where the next entry starts and, at the end,
 * where the directory goes.
 */
#include "shell/MiniZip.h"

#include <sys/stat.h>
#include <zlib.h>

#include <QDateTime>
#include <QFileInfo>

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace shell {

namespace {

constexpr qint64 kBloc = 65536;
// Values equal to this limit are refused too, so the largest accepted size or offset is
// 0xFFFFFFFE.
constexpr uint64_t kLimita32 = 0xFFFFFFFFULL;
constexpr int kMaxIntrari = 65535;

// ZIP fields are little-endian whatever the machine: 0x04034B50 written by Pune32 becomes the
// bytes 50 4B 03 04. The array must already be long enough for the field.
void Pune16(QByteArray& b, int p, uint32_t v) {
  b[p] = char(v & 0xFF);
  b[p + 1] = char((v >> 8) & 0xFF);
}
void Pune32(QByteArray& b, int p, uint32_t v) {
  Pune16(b, p, v & 0xFFFF);
  Pune16(b, p + 2, v >> 16);
}

// A short write, as on a full disk, becomes an exception, so callers need no checks of their own.
void Scrie(QFile& f, const char* data, qint64 n) {
  if (f.write(data, n) != n) throw platform::EWriteError(QStringLiteral("Stream write error"));
}
void Scrie(QFile& f, const QByteArray& b) { Scrie(f, b.constData(), b.size()); }

}  // namespace

TMiniZip::TMiniZip() : intrare_(size_t(kBloc)), iesire_(size_t(kBloc)) {}

// An exception must not leave a destructor, hence the catch-all. deflateEnd frees zlib's inner
// state before the structure itself is deleted; z_ stays null if no file ever reached compression.
TMiniZip::~TMiniZip() {
  try {
    Inchide();
  } catch (...) {
  }
  if (z_) {
    deflateEnd(static_cast<z_stream*>(z_));
    delete static_cast<z_stream*>(z_);
  }
}

// Just one leading slash is removed, after the conversion: "\dir\a.txt" becomes "dir/a.txt".
AnsiString TMiniZip::NumeIntrare(const AnsiString& EntryName) {
  AnsiString n = EntryName;
  for (char& c : n)
    if (c == '\\') c = '/';
  if (!n.empty() && n[0] == '/') n.erase(0, 1);
  return n;
}

// If the previous archive cannot be finished, the answer is false and the new one is not opened.
// Inchide has marked the old one closed by then, so a second call gets through. Failure to open
// the new archive raises EFCreateError instead.
bool TMiniZip::Deschide(const QString& Name, bool Create) {
  bool ok = true;
  try {
    ok = Inchide();
  } catch (const platform::Exception&) {
    ok = false;
  }
  if (!ok) return false;
  arhiva_.close();
  deschisa_ = false;
  modificata_ = false;
  offsetDirector_ = 0;
  intrari_.clear();
  // Through the folder layer: a new archive is a new file of ours (whatever
  // stood under its name, a link too, is removed as itself first), an
  // existing one a regular file; no link is followed.
  if (!platform::OpenForWriting(arhiva_, platform::NativePath(Name), Create))
    throw platform::EFCreateError(QStringLiteral("Fişierul \"%1\" nu poate fi creat: %2.")
                                      .arg(Name, platform::RomanianReason(errno)));
  deschisa_ = true;
  return true;
}

// The entry is recorded and offsetDirector_ moved only after all its bytes are written. If a write
// throws midway, the entry is not listed and the next write starts at the same offset.
bool TMiniZip::AdaugaFisier(const QString& File, const AnsiString& EntryName) {
  if (!deschisa_ || EntryName.empty() || !platform::FileExists(File)) return false;
  const AnsiString nume = NumeIntrare(EntryName);
  // A regular file only, never through a link, never waiting on a FIFO.
  QFile sursa;
  if (!platform::OpenForReading(sursa, platform::NativePath(File))) return false;
  // Time and rights of what was opened.
  struct stat st {};
  if (::fstat(sursa.handle(), &st) != 0) return false;
  const qint64 marime = sursa.size();
  // Sizes, offsets and counts beyond the format's fields would be cut.
  if (uint64_t(marime) >= kLimita32 || int(intrari_.size()) >= kMaxIntrari || nume.size() > 0xFFFF) return false;

  const QDateTime t = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
  const QDate d = t.date();
  // DOS time packs hours, minutes and two-second units: 14:35:50 gives 28672 + 1120 + 25 = 29817.
  const uint32_t dosTime = uint32_t(t.time().hour() << 11 | t.time().minute() << 5 | t.time().second() / 2);
  // Years count from 1980, so 15 January 2010 gives 15360 + 32 + 15 = 15407. Earlier years are
  // held at 1980 to avoid a negative value.
  const uint32_t dosDate = uint32_t(std::max(0, d.year() - 1980) << 9 | d.month() << 5 | d.day());
  uint32_t atribute = 0x20;                           // archive
  if ((st.st_mode & S_IWUSR) == 0) atribute |= 0x01;  // read-only

  QByteArray local(30, '\0');
  Pune32(local, 0, 0x04034B50);
  Pune16(local, 4, 20);
  Pune16(local, 6, 0);
  Pune16(local, 8, 8);
  Pune16(local, 10, dosTime);
  Pune16(local, 12, dosDate);
  Pune32(local, 22, uint32_t(marime));
  Pune16(local, 26, uint32_t(nume.size()));

  const uint32_t pozitie = offsetDirector_;
  arhiva_.seek(pozitie);
  Scrie(arhiva_, local);
  Scrie(arhiva_, nume.data(), qint64(nume.size()));

  // One stream serves all files; deflateReset clears its counters but keeps its memory. The window
  // bits of -15 ask for raw deflate without zlib's own header, as ZIP requires.
  if (!z_) {
    z_ = new z_stream{};
    if (deflateInit2(static_cast<z_stream*>(z_), 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      delete static_cast<z_stream*>(z_);
      z_ = nullptr;
      throw platform::EWriteError(QStringLiteral("deflateInit2"));
    }
  } else {
    deflateReset(static_cast<z_stream*>(z_));
  }
  z_stream& z = *static_cast<z_stream*>(z_);
  uLong crc = crc32(0, nullptr, 0);
  qint64 citit = 0;
  int flush = Z_NO_FLUSH;
  do {
    const qint64 n = sursa.read(intrare_.data(), kBloc);
    if (n < 0) break;
    citit += n;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(intrare_.data()), uInt(n));
    // atEnd spares an extra empty pass: 150000 bytes are read as 65536, 65536 and 18928, the last
    // with Z_FINISH. An empty file finishes on its first pass.
    flush = n == 0 || sursa.atEnd() ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = reinterpret_cast<Bytef*>(intrare_.data());
    z.avail_in = uInt(n);
    // A completely filled output block may mean that deflate holds more, so it is called again
    // until some space is left over.
    do {
      z.next_out = reinterpret_cast<Bytef*>(iesire_.data());
      z.avail_out = uInt(kBloc);
      deflate(&z, flush);
      Scrie(arhiva_, iesire_.data(), kBloc - z.avail_out);
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  const uint64_t comprimat = z.total_out;
  const uint64_t sfirsit = uint64_t(arhiva_.pos());
  if (comprimat >= kLimita32 || sfirsit >= kLimita32) {
    // Grown past what the offsets hold: the entry goes, the archive is as it was.
    arhiva_.resize(pozitie);
    return false;
  }

  Pune32(local, 14, uint32_t(crc));
  Pune32(local, 18, uint32_t(comprimat));
  // This rewrites the header in place and leaves the file position inside the entry, which is why
  // the next entry and Inchide both seek first.
  arhiva_.seek(pozitie);
  Scrie(arhiva_, local);

  QByteArray central(46, '\0');
  Pune32(central, 0, 0x02014B50);
  Pune16(central, 4, 22 | 11 << 8);
  Pune16(central, 6, 20);
  Pune16(central, 10, 8);
  Pune16(central, 12, dosTime);
  Pune16(central, 14, dosDate);
  Pune32(central, 16, uint32_t(crc));
  Pune32(central, 20, uint32_t(comprimat));
  Pune32(central, 24, uint32_t(marime));
  Pune16(central, 28, uint32_t(nume.size()));
  Pune16(central, 36, 1);
  Pune32(central, 38, atribute);
  Pune32(central, 42, pozitie);
  intrari_.push_back({central, nume});
  modificata_ = true;
  offsetDirector_ = uint32_t(sfirsit);
  // False when the bytes read differ from the size taken before reading; the entry is already
  // recorded at this point.
  return citit == marime;
}

// Both flags are cleared before anything is written, so a failed close is not tried again by the
// destructor. An archive to which nothing was added is closed without a directory.
bool TMiniZip::Inchide() {
  if (!deschisa_) return true;
  if (!modificata_) {
    arhiva_.close();
    deschisa_ = false;
    return true;
  }
  modificata_ = false;
  deschisa_ = false;
  arhiva_.seek(offsetDirector_);
  uint64_t marime = 0;
  for (const Intrare& i : intrari_) {
    if (arhiva_.write(i.Central) != i.Central.size() ||
        arhiva_.write(i.Nume.data(), qint64(i.Nume.size())) != qint64(i.Nume.size())) {
      arhiva_.close();
      return false;
    }
    // The end record needs the directory's length: two entries with names of 5 and 8 bytes give 51
    // + 54 = 105.
    marime += uint64_t(i.Central.size()) + i.Nume.size();
  }
  QByteArray sfirsit(22, '\0');
  Pune32(sfirsit, 0, 0x06054B50);
  Pune16(sfirsit, 8, uint32_t(intrari_.size()));
  Pune16(sfirsit, 10, uint32_t(intrari_.size()));
  Pune32(sfirsit, 12, uint32_t(marime));
  Pune32(sfirsit, 16, offsetDirector_);
  // QFile buffers its writes, so a full disk may show only at the flush; its result therefore
  // counts too.
  const bool ok = arhiva_.write(sfirsit) == 22 && arhiva_.flush();
  arhiva_.close();
  return ok;
}

}  // namespace shell
