#include "data/ValueStream.h"

#include <cstring>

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
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- TWriter

TWriter::TWriter(QIODevice& device, int bufferSize)
    : device_(device), capacity_(bufferSize > 0 ? static_cast<size_t>(bufferSize) : 1024) {
  buffer_.reserve(capacity_);
}

TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (...) {
    // A destructor cannot report; writers that care call FlushBuffer themselves.
  }
}

void TWriter::Write(const void* bytes, qint64 count) {
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    if (buffer_.size() >= capacity_) FlushBuffer();
    size_t room = capacity_ - buffer_.size();
    size_t n = static_cast<size_t>(std::min<qint64>(count, static_cast<qint64>(room)));
    buffer_.insert(buffer_.end(), p, p + n);
    p += n;
    count -= static_cast<qint64>(n);
  }
}

void TWriter::FlushBuffer() {
  if (buffer_.empty()) return;
  qint64 n = device_.write(buffer_.data(), static_cast<qint64>(buffer_.size()));
  if (n != static_cast<qint64>(buffer_.size())) throw platform::EWriteError("Stream write error");
  written_ += n;
  buffer_.clear();
}

void TWriter::WriteValue(TValueType tag) {
  char b = static_cast<char>(tag);
  Write(&b, 1);
}

void TWriter::WriteInteger(int32_t value) {
  char out[5];
  if (value >= -128 && value <= 127) {
    out[0] = vaInt8;
    out[1] = static_cast<char>(static_cast<int8_t>(value));
    Write(out, 2);
  } else if (value >= -32768 && value <= 32767) {
    out[0] = vaInt16;
    PutLE<int16_t>(out + 1, static_cast<int16_t>(value));
    Write(out, 3);
  } else {
    out[0] = vaInt32;
    PutLE<int32_t>(out + 1, value);
    Write(out, 5);
  }
}

void TWriter::WriteInt64(int64_t value) {
  if (value >= INT32_MIN && value <= INT32_MAX) {
    WriteInteger(static_cast<int32_t>(value));
    return;
  }
  char out[9];
  out[0] = vaInt64;
  PutLE<int64_t>(out + 1, value);
  Write(out, 9);
}

void TWriter::WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }

void TWriter::WriteMinString(std::string_view bytes) {
  if (bytes.size() <= 255) {
    char head[2] = {static_cast<char>(vaString), static_cast<char>(bytes.size())};
    Write(head, 2);
  } else {
    char head[5];
    head[0] = vaLString;
    PutLE<int32_t>(head + 1, static_cast<int32_t>(bytes.size()));
    Write(head, 5);
  }
  Write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TWriter::WriteString(std::string_view text) {
  if (AllBelow128(text)) {
    WriteMinString(text);
    return;
  }
  std::string utf8 = platform::AnsiToUtf8(text);
  char head[5];
  head[0] = vaUTF8String;
  PutLE<int32_t>(head + 1, static_cast<int32_t>(utf8.size()));
  Write(head, 5);
  Write(utf8.data(), static_cast<qint64>(utf8.size()));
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

TReader::TReader(QIODevice& device, int bufferSize)
    : device_(device), buffer_(bufferSize > 0 ? static_cast<size_t>(bufferSize) : 1024) {}

TReader::~TReader() {
  // Give back the bytes read ahead, so the next reader of the device starts
  // right after the last value.
  if (end_ > begin_ && !device_.isSequential()) device_.seek(device_.pos() - static_cast<qint64>(end_ - begin_));
}

void TReader::InvalidValue() { throw platform::EReadError(kInvalidPropertyValue); }
void TReader::ReadError() { throw platform::EReadError(kStreamReadError); }

bool TReader::Fill() {
  if (begin_ < end_) return true;
  qint64 n = device_.read(buffer_.data(), static_cast<qint64>(buffer_.size()));
  if (n <= 0) return false;
  begin_ = 0;
  end_ = static_cast<size_t>(n);
  return true;
}

void VerificaDomeniul(int64_t valoare, int64_t minim, int64_t maxim, const char* ce) {
  if (valoare < minim || valoare > maxim)
    throw platform::EReadError(QString::fromLatin1(kInAfaraLimitelor) + QString::fromUtf8(ce) + QStringLiteral(" = ") +
                               QString::number(valoare));
}

qint64 TReader::BytesLeft() const {
  qint64 buffered = static_cast<qint64>(end_ - begin_);
  if (device_.isSequential()) return -1;
  qint64 rest = device_.size() - device_.pos();
  return buffered + std::max<qint64>(rest, 0);
}

void TReader::CheckCount(int64_t count, int64_t minBytesEach) {
  if (count < 0) ReadError();
  qint64 left = BytesLeft();
  if (left >= 0 && minBytesEach > 0 && count > left / minBytesEach) ReadError();
}

void TReader::Read(void* bytes, qint64 count) {
  char* p = static_cast<char*>(bytes);
  while (count > 0) {
    if (!Fill()) ReadError();
    size_t n = static_cast<size_t>(std::min<qint64>(count, static_cast<qint64>(end_ - begin_)));
    std::memcpy(p, buffer_.data() + begin_, n);
    begin_ += n;
    consumed_ += static_cast<qint64>(n);
    p += n;
    count -= static_cast<qint64>(n);
  }
}

std::string TReader::ReadBytes(int64_t count) {
  CheckCount(count, 1);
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
  unsigned char tag;
  Read(&tag, 1);
  return static_cast<TValueType>(tag);
}

TValueType TReader::NextValue() {
  if (!Fill()) ReadError();
  return static_cast<TValueType>(static_cast<unsigned char>(buffer_[begin_]));
}

bool TReader::EndOfStream() { return !Fill(); }

int32_t TReader::ReadInteger() {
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

int64_t TReader::ReadInt64() {
  if (NextValue() == vaInt64) {
    ReadValue();
    char in[8];
    Read(in, 8);
    return GetLE<int64_t>(in);
  }
  return ReadInteger();
}

bool TReader::ReadBoolean() { return ReadValue() == vaTrue; }

AnsiString TReader::ReadString() {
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
      std::string utf8 = ReadBytes(GetLE<int32_t>(in));
      return platform::ToAnsi(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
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

char TReader::ReadChar() {
  AnsiString text = ReadString();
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
