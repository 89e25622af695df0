#include "data/ValueStream.h"

#include <QBuffer>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "foundation/DebugLog.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"

namespace data {

namespace {

template <typename T>
void PutLE(char* out, T value) {
  using U = std::make_unsigned_t<T>;
  U u = static_cast<U>(value);
  for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

template <typename T>
T GetLE(const char* in) {
  using U = std::make_unsigned_t<T>;
  U u = 0;
  for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<unsigned char>(in[i])) << (8 * i);
  return static_cast<T>(u);
}

bool AllBelow128(std::string_view bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  // Eight bytes at a time: any high bit set means a byte of 128 or more.
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

// The code page byte of each character up to U+02FF (Romanian letters and
// the others of the code page's first part), -1 for none: found once.
const std::array<int16_t, 0x300>& OctetiiPrimelorCaractere() {
  static const std::array<int16_t, 0x300> tabel = [] {
    std::array<int16_t, 0x300> t{};
    for (char32_t c = 0; c < 0x300; ++c) t[c] = static_cast<int16_t>(platform::UnicodeToCp1250(c));
    return t;
  }();
  return tabel;
}

// The code page 1250 text of well-formed UTF-8 of characters below U+10000,
// as platform::Utf8ToAnsi makes it, without a wide text between; -1 for
// anything else (a broken or overlong sequence, a surrogate, a character
// outside the code page's plane, a byte-order mark or a noncharacter), which
// is left to that road. Written at `inceput`, which has room for in.size()
// bytes: every character takes one byte of the code page and at least one
// of UTF-8, so the text is never longer than its UTF-8 form. The bytes
// written, or -1.
ptrdiff_t Utf8InCp1250La(std::string_view in, char* const inceput) {
  char* d = inceput;
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const auto* const e = p + in.size();
  const std::array<int16_t, 0x300>& primele = OctetiiPrimelorCaractere();
  while (p < e) {
    // Plain ASCII eight bytes at a time; a word with a letter past ASCII
    // gives the plain bytes before it at once. The text is never ahead of
    // its UTF-8 form, so eight bytes always fit where it is written.
    while (e - p >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      std::memcpy(d, p, 8);
      const uint64_t inalti = w & 0x8080808080808080ULL;
      if (inalti) {
        if constexpr (std::endian::native == std::endian::little) {
          const auto simple = static_cast<size_t>(std::countr_zero(inalti) / 8);
          d += simple;
          p += simple;
        }
        break;
      }
      d += 8;
      p += 8;
    }
    if (p >= e) break;
    const unsigned c = *p;
    if (c < 0x80) {
      *d++ = static_cast<char>(c);
      ++p;
      continue;
    }
    char32_t cp;
    int n;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      cp = c & 0x0F;
    } else {
      return -1;
    }
    if (e - p < n) return -1;
    for (int i = 1; i < n; ++i) {
      const unsigned b = p[i];
      if ((b & 0xC0) != 0x80) return -1;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFEFF || cp >= 0xFFFE ||
                   (cp >= 0xFDD0 && cp <= 0xFDEF)))
      return -1;
    p += n;
    const int b = cp < 0x300 ? primele[cp] : platform::UnicodeToCp1250(cp);
    *d++ = b < 0 ? '?' : static_cast<char>(b);
  }
  return d - inceput;
}

// The same into `out`; false (and `out` unspecified) where -1.
bool Utf8InCp1250(std::string_view in, AnsiString& out) {
  // A short text is made on the stack and then put into the room `out`
  // has: a name with a few Romanian letters fits a text's own storage.
  char scurt[128];
  if (in.size() <= sizeof scurt) {
    const ptrdiff_t n = Utf8InCp1250La(in, scurt);
    if (n < 0) return false;
    PuneText(out, scurt, static_cast<size_t>(n));
    return true;
  }
  out.resize(in.size());
  const ptrdiff_t n = Utf8InCp1250La(in, out.data());
  if (n < 0) return false;
  out.resize(static_cast<size_t>(n));
  return true;
}

}  // namespace

// ---------------------------------------------------------------- TWriter

namespace {
// Room the staging area of a writer in memory grows by at least.
constexpr qsizetype kMinGrowth = 64 * 1024;
}  // namespace

// A writer in memory has no buffer of its own (buffer_ empty) and writes
// straight into out_: a QBuffer's bytes (device_ the QBuffer) or the bytes
// given (device_ null). Between a flush and the next write the bytes are
// their owner's again (base_ null): the owner may empty, move or append to
// them, and the next write goes on from where they then end.

namespace {

// Takes the bytes' present end as where the writing goes on; false when a
// QBuffer no longer stands at its end.
bool AtaseazaLaOcteti(QIODevice* device, QByteArray*& out) {
  if (device) {
    auto* qbuffer = static_cast<QBuffer*>(device);
    if (!qbuffer->isOpen() || !qbuffer->isWritable() || qbuffer->pos() != qbuffer->buffer().size()) return false;
    out = &qbuffer->buffer();
  }
  return true;
}

}  // namespace

TWriter::TWriter(QIODevice& device, int bufferSize) : device_(&device) {
  if (qobject_cast<QBuffer*>(&device) && AtaseazaLaOcteti(device_, out_)) {
    start_ = out_->size();
    used_ = capacity_ = static_cast<size_t>(start_);
    base_ = out_->data();
    return;
  }
  capacity_ = bufferSize > 0 ? static_cast<size_t>(bufferSize) : 1024;
  buffer_.resize(capacity_);
  base_ = buffer_.data();
}

TWriter::TWriter(QByteArray& out) : out_(&out) {
  start_ = out_->size();
  used_ = capacity_ = static_cast<size_t>(start_);
  base_ = out_->data();
}

TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (...) {
    // A destructor cannot report; writers that care call FlushBuffer themselves.
  }
}

qint64 TWriter::Position() const {
  if (buffer_.empty()) return written_ + (base_ ? static_cast<qint64>(used_) - start_ : 0);
  return written_ + static_cast<qint64>(used_);
}

void TWriter::MakeRoom(size_t count) {
  if (buffer_.empty()) {
    if (!base_) {
      if (AtaseazaLaOcteti(device_, out_)) {
        start_ = out_->size();
        used_ = capacity_ = static_cast<size_t>(start_);
        base_ = out_->data();
      } else {
        // The QBuffer was moved away from its end: write through it as a device.
        out_ = nullptr;
        capacity_ = 1024;
        used_ = 0;
        buffer_.resize(capacity_);
        base_ = buffer_.data();
      }
    }
    if (buffer_.empty()) {
      if (capacity_ - used_ < count) {
        // The bytes past used_ are room, not content, until the next flush.
        const qsizetype need = static_cast<qsizetype>(used_ + count);
        out_->resize(std::max({out_->capacity(), out_->size() * 2, need + kMinGrowth}));
        base_ = out_->data();
        capacity_ = static_cast<size_t>(out_->size());
      }
      return;
    }
  }
  FlushBuffer();
  if (count > capacity_) {
    capacity_ = count;
    buffer_.resize(capacity_);
    base_ = buffer_.data();
  }
}

void TWriter::WriteInPieces(const void* bytes, qint64 count) {
  if (count <= 0) return;
  const char* p = static_cast<const char*>(bytes);
  size_t n = static_cast<size_t>(count);
  if (!buffer_.empty()) {
    // Through the buffer in pieces, so that a large block needs no larger buffer.
    while (n > capacity_ - used_) {
      const size_t part = capacity_ - used_;
      std::memcpy(base_ + used_, p, part);
      used_ += part;
      p += part;
      n -= part;
      FlushBuffer();
    }
  }
  std::memcpy(Room(n), p, n);
  used_ += n;
}

void TWriter::FlushBuffer() {
  if (buffer_.empty()) {
    if (!base_) return;
    if (out_->size() != static_cast<qsizetype>(used_)) out_->resize(static_cast<qsizetype>(used_));
    written_ += static_cast<qint64>(used_) - start_;
    if (device_ && device_->pos() != out_->size()) device_->seek(out_->size());
    // The bytes are the owner's again until the next write.
    base_ = nullptr;
    capacity_ = used_ = 0;
    return;
  }
  if (used_ == 0) return;
  qint64 n = device_->write(buffer_.data(), static_cast<qint64>(used_));
  if (n != static_cast<qint64>(used_)) throw platform::EWriteError("Stream write error");
  written_ += n;
  used_ = 0;
}

void TWriter::WriteInt64(int64_t value) {
  if (value >= INT32_MIN && value <= INT32_MAX) {
    WriteInteger(static_cast<int32_t>(value));
    return;
  }
  char* out = Room(9);
  out[0] = vaInt64;
  PutLE<int64_t>(out + 1, value);
  used_ += 9;
}

void TWriter::WriteMinString(std::string_view bytes) {
  const size_t n = bytes.size();
  if (n <= 255) {
    char* out = Room(2 + n);
    out[0] = static_cast<char>(vaString);
    out[1] = static_cast<char>(n);
    std::memcpy(out + 2, bytes.data(), n);
    used_ += 2 + n;
    return;
  }
  char head[5];
  head[0] = vaLString;
  PutLE<int32_t>(head + 1, static_cast<int32_t>(n));
  Write(head, 5);
  Write(bytes.data(), static_cast<qint64>(n));
}

void TWriter::WriteString(std::string_view text) {
  if (AllBelow128(text)) {
    WriteMinString(text);
    return;
  }
  // Converted in place: at most three bytes a character, the length put
  // before them once known.
  char* out = Room(5 + 3 * text.size());
  const size_t n = platform::AnsiToUtf8(text, out + 5);
  out[0] = vaUTF8String;
  PutLE<int32_t>(out + 1, static_cast<int32_t>(n));
  used_ += 5 + n;
}

void TWriter::WriteWideString(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  char head[5];
  if (utf8.size() >= 2 * text.size()) {
    head[0] = vaWString;
    PutLE<int32_t>(head + 1, static_cast<int32_t>(text.size()));
    Write(head, 5);
    for (QChar ch : text) {
      char unit[2];
      PutLE<uint16_t>(unit, ch.unicode());
      Write(unit, 2);
    }
  } else if (utf8.size() == text.size()) {  // plain ASCII
    WriteMinString(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
  } else {
    head[0] = vaUTF8String;
    PutLE<int32_t>(head + 1, static_cast<int32_t>(utf8.size()));
    Write(head, 5);
    Write(utf8.constData(), utf8.size());
  }
}

void TWriter::WriteChar(char ch) { WriteString(std::string_view(&ch, 1)); }

void TWriter::WriteDate(TDateTime value) {
  char out[9];
  out[0] = vaDate;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutLE<uint64_t>(out + 1, bits);
  Write(out, 9);
}

// ---------------------------------------------------------------- TReader

TReader::TReader(QIODevice& device, int bufferSize) {
  auto* qbuffer = qobject_cast<QBuffer*>(&device);
  if (qbuffer && qbuffer->isOpen() && qbuffer->isReadable()) {
    // The bytes are in memory already: read them where they are.
    const QByteArray& bytes = qbuffer->data();
    device_ = qbuffer;
    inPlace_ = true;
    start_ = std::min<qint64>(qbuffer->pos(), bytes.size());
    data_ = bytes.constData() + start_;
    end_ = static_cast<size_t>(bytes.size() - start_);
    return;
  }
  device_ = &device;
  bufferSize_ = bufferSize > 0 ? static_cast<size_t>(bufferSize) : 1024;
  buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);
  data_ = buffer_.get();
  if (!device.isSequential()) deviceSize_ = device.size();
}

TReader::TReader(const char* data, qint64 size) : data_(data), end_(size > 0 ? static_cast<size_t>(size) : 0) {}

TReader::~TReader() {
  if (!device_) return;
  // Leave the device right after the last value, as if read value by value:
  // give back the bytes read ahead.
  if (inPlace_)
    device_->seek(start_ + Position());
  else if (end_ > begin_ && !device_->isSequential())
    device_->seek(device_->pos() - static_cast<qint64>(end_ - begin_));
}

void TReader::InvalidValue() { throw platform::EReadError(kInvalidPropertyValue); }
void TReader::ReadError() { throw platform::EReadError(kStreamReadError); }

bool TReader::Fill() {
  if (begin_ < end_) return true;
  if (!device_ || inPlace_) return false;
  qint64 n = device_->read(buffer_.get(), static_cast<qint64>(bufferSize_));
  if (n <= 0) return false;
  // Every byte of the buffer was consumed.
  inainte_ += static_cast<qint64>(end_);
  begin_ = 0;
  end_ = static_cast<size_t>(n);
  return true;
}

void VerificaDomeniul(int64_t valoare, int64_t minim, int64_t maxim, const char* ce) {
  if (valoare < minim || valoare > maxim)
    throw platform::EReadError(QString::fromLatin1(kInAfaraLimitelor) + QString::fromUtf8(ce) + QStringLiteral(" = ") +
                               QString::number(valoare));
}

namespace {

struct TMotivTehnic {
  const char* Text;  // a part of the class library's text
  const char* Motiv;
};

// In the order they are looked for: a text with several names takes the
// first.
const TMotivTehnic kMotiveTehnice[] = {
    {"Stream read error", "fişierul se termină înaintea datelor pe care le anunţă (este tăiat sau incomplet)"},
    {"stream error", "o înregistrare din fişier nu începe cu semnul ei (fişierul este deteriorat în acel loc)"},
    {"Invalid property value", "o valoare din fişier nu are tipul sau forma pe care le aşteaptă programul"},
    {"is not a valid", "un număr sau o dată din fişier nu poate fi citit(ă)"},
    {"List index out of bounds", "o listă din fişier are alt număr de elemente decât anunţă"},
    {"ForceCount", "o listă din fişier are alt număr de elemente decât anunţă"},
    {"Integer overflow", "o valoare din fişier este mai mare decât poate fi folosită"},
    {"Range check error", "o valoare din fişier este în afara limitelor ei"},
    {"Division by zero", "o valoare din fişier este zero acolo unde nu poate fi"},
    {"Out of memory", "fişierul anunţă mai multe date decât încap în memorie"},
    {"bad_alloc", "fişierul anunţă mai multe date decât încap în memorie"},
    {"bad_array_new_length", "fişierul anunţă mai multe date decât încap în memorie"},
    {"Cannot open file", "fişierul nu poate fi deschis"},
    {"Stream write error", "fişierul nu a putut fi scris"},
};

thread_local TCorectiiDomeniu* g_corectii = nullptr;

}  // namespace

bool EsteMotivTehnic(const QString& text) {
  for (const TMotivTehnic& m : kMotiveTehnice)
    if (text.contains(QLatin1String(m.Text))) return true;
  return false;
}

QString MotivPentruUtilizator(const QString& tehnic) {
  for (const TMotivTehnic& m : kMotiveTehnice)
    if (tehnic.contains(QLatin1String(m.Text))) {
      foundation::ScrieInJurnal(platform::ToAnsi(QStringLiteral("Motivul tehnic: ") + tehnic));
      return QString::fromUtf8(m.Motiv);
    }
  return tehnic;
}

TCorectiiDomeniu::TCorectiiDomeniu() : anterior_(g_corectii) { g_corectii = this; }
TCorectiiDomeniu::~TCorectiiDomeniu() { g_corectii = anterior_; }

bool CorectiiActive() { return g_corectii != nullptr; }

void NoteazaCorectia(int64_t valoare, int64_t nou, const char* ce) {
  if (g_corectii)
    g_corectii->Corectii << QStringLiteral("%1 = %2 (devine %3)").arg(QString::fromUtf8(ce)).arg(valoare).arg(nou);
}

void NoteazaCorectiaText(const QString& nota) {
  if (g_corectii) g_corectii->Corectii << nota;
}

qint64 TReader::BytesLeft() const {
  qint64 buffered = static_cast<qint64>(end_ - begin_);
  if (!device_ || inPlace_) return buffered;
  if (deviceSize_ < 0) return -1;
  qint64 rest = deviceSize_ - device_->pos();
  return buffered + std::max<qint64>(rest, 0);
}

void TReader::CheckCount(int64_t count, int64_t minBytesEach) {
  if (count < 0) ReadError();
  qint64 left = BytesLeft();
  if (left >= 0 && minBytesEach > 0 && count > left / minBytesEach) ReadError();
}

void TReader::Read(void* bytes, qint64 count) {
  char* p = static_cast<char*>(bytes);
  if (count > 0 && static_cast<size_t>(count) <= Available()) {
    std::memcpy(p, data_ + begin_, static_cast<size_t>(count));
    Skip(static_cast<size_t>(count));
    return;
  }
  while (count > 0) {
    if (!Fill()) ReadError();
    size_t n = static_cast<size_t>(std::min<qint64>(count, static_cast<qint64>(end_ - begin_)));
    std::memcpy(p, data_ + begin_, n);
    Skip(n);
    p += n;
    count -= static_cast<qint64>(n);
  }
}

std::string TReader::ReadBytes(int64_t count) {
  CheckCount(count, 1);
  // Whole in memory: made once, at its final place.
  if (static_cast<uint64_t>(count) <= Available()) {
    std::string out(data_ + begin_, static_cast<size_t>(count));
    Skip(static_cast<size_t>(count));
    return out;
  }
  std::string out;
  // When the device cannot tell its size, grow with the data actually read
  // rather than trusting the count.
  const int64_t kChunk = 1 << 16;
  while (static_cast<int64_t>(out.size()) < count) {
    int64_t n = std::min<int64_t>(count - static_cast<int64_t>(out.size()), kChunk);
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    Read(out.data() + at, n);
  }
  return out;
}

TValueType TReader::ReadValue() {
  if (!Fill()) ReadError();
  const auto tag = static_cast<TValueType>(static_cast<unsigned char>(data_[begin_]));
  Skip(1);
  return tag;
}

TValueType TReader::NextValue() {
  if (!Fill()) ReadError();
  return static_cast<TValueType>(static_cast<unsigned char>(data_[begin_]));
}

bool TReader::EndOfStream() { return !Fill(); }

int32_t TReader::ReadIntegerPeBucati() {
  char in[4];
  switch (ReadValue()) {
    case vaInt8:
      Read(in, 1);
      return static_cast<int8_t>(in[0]);
    case vaInt16:
      Read(in, 2);
      return GetLE<int16_t>(in);
    case vaInt32:
      Read(in, 4);
      return GetLE<int32_t>(in);
    default:
      InvalidValue();
  }
}

int64_t TReader::ReadInt64PeBucati() {
  if (NextValue() == vaInt64) {
    ReadValue();
    char in[8];
    Read(in, 8);
    return GetLE<int64_t>(in);
  }
  return ReadInteger();
}

std::string_view TReader::ReadStringViewPeBucati() {
  const size_t left = Available();
  if (left >= 5) {
    const char* p = data_ + begin_;
    if (p[0] == vaLString) {
      const int32_t n = GetLE<int32_t>(p + 1);
      if (n >= 0 && static_cast<size_t>(n) <= left - 5) {
        Skip(5 + static_cast<size_t>(n));
        return std::string_view(p + 5, static_cast<size_t>(n));
      }
    }
  }
  scratch_ = ReadString();
  return scratch_;
}

void TReader::ReadStringIntoPeBucati(AnsiString& out) {
  const size_t left = Available();
  if (left >= 5 && static_cast<unsigned char>(data_[begin_]) == vaUTF8String) {
    const int32_t n = GetLE<int32_t>(data_ + begin_ + 1);
    if (n >= 0 && static_cast<size_t>(n) <= left - 5) {
      // Whole in memory: converted where it stands, into the room `out` has.
      const std::string_view utf8(data_ + begin_ + 5, static_cast<size_t>(n));
      if (Utf8InCp1250(utf8, out)) {
        Skip(5 + static_cast<size_t>(n));
        return;
      }
    }
  }
  out = ReadString();
}

AnsiString TReader::ReadString() {
  const size_t left = Available();
  if (left >= 2) {
    // A plain text whole in memory: made once, at its final place.
    const char* p = data_ + begin_;
    if (p[0] == vaString) {
      const size_t n = static_cast<unsigned char>(p[1]);
      if (n <= left - 2) {
        Skip(2 + n);
        return AnsiString(p + 2, n);
      }
    } else if (p[0] == vaLString && left >= 5) {
      const int32_t n = GetLE<int32_t>(p + 1);
      if (n >= 0 && static_cast<size_t>(n) <= left - 5) {
        Skip(5 + static_cast<size_t>(n));
        return AnsiString(p + 5, static_cast<size_t>(n));
      }
    }
  }
  char in[4];
  switch (ReadValue()) {
    case vaString: {
      Read(in, 1);
      return ReadBytes(static_cast<unsigned char>(in[0]));
    }
    case vaLString: {
      Read(in, 4);
      return ReadBytes(GetLE<int32_t>(in));
    }
    case vaUTF8String: {
      Read(in, 4);
      const int32_t n = GetLE<int32_t>(in);
      CheckCount(n, 1);
      if (static_cast<size_t>(n) <= Available()) {
        // Whole in memory: converted where it stands.
        const std::string_view utf8(data_ + begin_, static_cast<size_t>(n));
        Skip(static_cast<size_t>(n));
        AnsiString text;
        if (Utf8InCp1250(utf8, text)) return text;
        return platform::Utf8ToAnsi(utf8);
      }
      std::string utf8 = ReadBytes(n);
      return platform::Utf8ToAnsi(utf8);
    }
    case vaWString: {
      Read(in, 4);
      int32_t count = GetLE<int32_t>(in);
      CheckCount(count, 2);
      std::string raw = ReadBytes(static_cast<int64_t>(count) * 2);
      QString text(count, Qt::Uninitialized);
      for (int32_t i = 0; i < count; ++i) text[i] = QChar(GetLE<uint16_t>(raw.data() + 2 * i));
      return platform::ToAnsi(text);
    }
    default:
      InvalidValue();
  }
}

QString TReader::ReadWideString() {
  char in[4];
  switch (NextValue()) {
    case vaString:
    case vaLString:
      return platform::FromAnsi(ReadString());
    case vaUTF8String: {
      ReadValue();
      Read(in, 4);
      std::string utf8 = ReadBytes(GetLE<int32_t>(in));
      return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    case vaWString: {
      ReadValue();
      Read(in, 4);
      int32_t count = GetLE<int32_t>(in);
      CheckCount(count, 2);
      std::string raw = ReadBytes(static_cast<int64_t>(count) * 2);
      QString text(count, Qt::Uninitialized);
      for (int32_t i = 0; i < count; ++i) text[i] = QChar(GetLE<uint16_t>(raw.data() + 2 * i));
      return text;
    }
    default:
      ReadValue();
      InvalidValue();
  }
}

void TReader::ReadWideStringInto(AnsiString& out) {
  const size_t left = Available();
  if (left >= 2) {
    const char* p = data_ + begin_;
    const auto tag = static_cast<unsigned char>(p[0]);
    if (tag == vaString) {
      // Code page 1250 both ways: every byte comes back as it was.
      const size_t n = static_cast<unsigned char>(p[1]);
      if (n <= left - 2) {
        PuneText(out, p + 2, n);
        Skip(2 + n);
        return;
      }
    } else if ((tag == vaLString || tag == vaUTF8String) && left >= 5) {
      const int32_t n = GetLE<int32_t>(p + 1);
      if (n >= 0 && static_cast<size_t>(n) <= left - 5) {
        const std::string_view text(p + 5, static_cast<size_t>(n));
        if (tag == vaLString) {
          out.assign(text);
          Skip(5 + static_cast<size_t>(n));
          return;
        }
        if (Utf8InCp1250(text, out)) {
          Skip(5 + static_cast<size_t>(n));
          return;
        }
      }
    }
  }
  out = platform::ToAnsi(ReadWideString());
}

char TReader::ReadChar() {
  // Read as ReadString reads it, without a text of its own.
  const std::string_view text = ReadStringView();
  // The writers always store a character as a text of length one; anything
  // else (an empty text included) is not a character.
  if (text.size() != 1) InvalidValue();
  return text[0];
}

TDateTime TReader::ReadDate() {
  switch (NextValue()) {
    case vaDate: {
      ReadValue();
      char in[8];
      Read(in, 8);
      uint64_t bits = GetLE<uint64_t>(in);
      TDateTime value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      return static_cast<TDateTime>(ReadInt64());
    default:
      ReadValue();
      InvalidValue();
  }
}

}  // namespace data
