// The typed value stream of the data files: every value is one tag byte and
// its payload, little-endian. The bytes are those of the class library whose
// writer and reader the data files were made with, so existing files read and
// write unchanged.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/CodePage.h"
#include "platform/SystemFacts.h"

namespace data {

using platform::AnsiString;
using platform::TDateTime;

// Tags of the value kinds; only those marked "used" occur in the data files.
enum TValueType : uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,   // used
  vaInt16 = 3,  // used
  vaInt32 = 4,  // used
  vaExtended = 5,
  vaString = 6,  // used
  vaIdent = 7,
  vaFalse = 8,  // used
  vaTrue = 9,   // used
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,  // used
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,
  vaDate = 17,        // used
  vaWString = 18,     // used
  vaInt64 = 19,       // used
  vaUTF8String = 20,  // used
};

// The read errors' texts (platform::EReadError).
inline constexpr const char* kInvalidPropertyValue = "Invalid property value";
inline constexpr const char* kStreamReadError = "Stream read error";

// The reason a user is given for a reader's failure, in Romanian. The class
// library's texts of the readers and lists ("Stream read error", "Invalid
// property value", "... is not a valid ...", "List index out of bounds",
// an overflow, no memory) become the damage they stand for, and their text
// goes to the debug log; a reason of the readers' own, already Romanian,
// is returned as it is.
QString MotivPentruUtilizator(const QString& tehnic);
// Whether a text is one of those technical texts of the class library.
bool EsteMotivTehnic(const QString& text);

// A value read from a data file that lies outside the range the code after
// the reader needs (a month 13, a year 0, days worked past the month) makes
// the file damaged: raises EReadError "Valoare in afara limitelor: <ce> =
// <valoare>" (which the file's reader reports as a damaged record).
void VerificaDomeniul(int64_t valoare, int64_t minim, int64_t maxim, const char* ce);
inline constexpr const char* kInAfaraLimitelor = "Valoare in afara limitelor: ";

// Inside a record that is read on past a damaged field (an employee's), a
// value out of its range is brought to the nearest end of the range and
// noted here, so that one bad field neither loses the record nor the ones
// after it. Outside such a scope CorecteazaDomeniul raises as
// VerificaDomeniul does. Scopes are per thread; an inner one takes the notes until it ends.
class TCorectiiDomeniu {
 public:
  TCorectiiDomeniu();
  ~TCorectiiDomeniu();
  TCorectiiDomeniu(const TCorectiiDomeniu&) = delete;
  TCorectiiDomeniu& operator=(const TCorectiiDomeniu&) = delete;
  // "<ce> = <valoare> (devine <nou>)" for each value brought into range.
  QStringList Corectii;

 private:
  TCorectiiDomeniu* anterior_;
};
template <typename T>
void CorecteazaDomeniul(T& valoare, int64_t minim, int64_t maxim, const char* ce);
void NoteazaCorectia(int64_t valoare, int64_t nou, const char* ce);
// The same, for a note already worded.
void NoteazaCorectiaText(const QString& nota);
bool CorectiiActive();

template <typename T>
void CorecteazaDomeniul(T& valoare, int64_t minim, int64_t maxim, const char* ce) {
  const int64_t v = static_cast<int64_t>(valoare);
  if (v >= minim && v <= maxim) return;
  if (!CorectiiActive()) VerificaDomeniul(v, minim, maxim, ce);
  const int64_t nou = v < minim ? minim : maxim;
  NoteazaCorectia(v, nou, ce);
  valoare = static_cast<T>(nou);
}

// Writes typed values to a device through a buffer of its own. The device is
// not owned; call FlushBuffer before closing it (the destructor flushes too but
// cannot report a failure). A writer on a QBuffer open for writing at its end
// appends straight to the buffer's bytes.
class TWriter {
 public:
  explicit TWriter(QIODevice& device, int bufferSize = 1024);
  // Appends to `out` (not owned), which holds the whole content when the
  // writer is flushed; reserve it beforehand to write without reallocation.
  explicit TWriter(QByteArray& out);
  ~TWriter();
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;

  void WriteInteger(int32_t value) {  // tags 2, 3, 4 by range
    char* out = Room(5);
    if (value >= -128 && value <= 127) {
      out[0] = vaInt8;
      out[1] = static_cast<char>(static_cast<int8_t>(value));
      used_ += 2;
    } else if (value >= -32768 && value <= 32767) {
      out[0] = vaInt16;
      qToLittleEndian<int16_t>(static_cast<int16_t>(value), out + 1);
      used_ += 3;
    } else {
      out[0] = vaInt32;
      qToLittleEndian<int32_t>(value, out + 1);
      used_ += 5;
    }
  }
  void WriteInt64(int64_t value);  // as a 32-bit integer when it fits, else tag 19
  // Tags 9 and 8.
  void WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }
  // A code page 1250 text: its bytes under tag 6 or 12 when all are below
  // 128, otherwise its UTF-8 form under tag 20.
  void WriteString(std::string_view text);
  // A wide text: tag 18 (UTF-16) when its UTF-8 form is at least twice as long
  // as its character count, else tag 6/12 when it is plain ASCII, else tag 20.
  void WriteWideString(const QString& text);
  void WriteChar(char ch);  // a text of length one
  void WriteDate(TDateTime value);

  void WriteValue(TValueType tag) {
    *Room(1) = static_cast<char>(tag);
    ++used_;
  }
  void Write(const void* bytes, qint64 count) {
    // Most writes are a few bytes (a record's key) that fit at once.
    if (count > 0 && static_cast<size_t>(count) <= capacity_ - used_) {
      std::memcpy(base_ + used_, bytes, static_cast<size_t>(count));
      used_ += static_cast<size_t>(count);
      return;
    }
    WriteInPieces(bytes, count);
  }
  // Writes the buffered bytes to the device; raises EWriteError on failure.
  void FlushBuffer();
  // Bytes written so far (buffered ones included), from where the writer began.
  qint64 Position() const;

 private:
  void WriteMinString(std::string_view bytes);
  void WriteInPieces(const void* bytes, qint64 count);
  // Room for `count` more bytes at base_ + used_: the buffer flushed or the
  // bytes in memory grown when short.
  char* Room(size_t count) {
    if (capacity_ - used_ < count) MakeRoom(count);
    return base_ + used_;
  }
  void MakeRoom(size_t count);

  QIODevice* device_ = nullptr;
  std::vector<char> buffer_;
  char* base_ = nullptr;  // the staging area: the buffer, or out_'s bytes
  size_t capacity_ = 0;   // its bytes
  size_t used_ = 0;       // of which written
  qint64 written_ = 0;    // to the device, by earlier flushes
  // Appending straight to bytes in memory: a QBuffer's own, or those given.
  QByteArray* out_ = nullptr;
  qint64 start_ = 0;
};

// `n` bytes at `p` as the text `s`, in the room it has: an empty text (most
// texts of a record) costs no call, a short one no reallocation.
inline void PuneText(AnsiString& s, const char* p, size_t n) {
  s.clear();
  if (n != 0) s.append(p, n);
}

// A whole integer (tags 2, 3, 4) at `p`, five bytes being at hand: its
// value in `v` and its length, tag included; 0 (and `v` untouched) for
// another tag.
inline size_t IntregLa(const char* p, int32_t& v) {
  switch (static_cast<unsigned char>(p[0])) {
    case vaInt8:
      v = static_cast<int8_t>(p[1]);
      return 2;
    case vaInt16:
      v = qFromLittleEndian<int16_t>(p + 1);
      return 3;
    case vaInt32:
      v = qFromLittleEndian<int32_t>(p + 1);
      return 5;
    default:
      return 0;
  }
}

// Whether the `n` bytes at `p` and `q` are the same, `n` being at least 16:
// sixteen bytes at a time, the first and the last sixteen (overlapping when
// shorter than 32) and those between them: the keys of one record are some
// tens of bytes.
inline bool AceiasiOcteti16(const char* p, const char* q, size_t n) {
#if defined(__SSE2__)
  const auto la = [&](size_t i) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i)));
  };
  __m128i egal = _mm_and_si128(la(0), la(n - 16));
  for (size_t i = 16; i + 16 < n; i += 16) egal = _mm_and_si128(egal, la(i));
  return _mm_movemask_epi8(egal) == 0xFFFF;
#else
  return std::memcmp(p, q, n) == 0;
#endif
}

// Reads typed values from a device through a buffer of its own, or straight
// from bytes in memory: a QBuffer open for reading is read in place, without
// a copy. Every length and count taken from the data is checked against the
// bytes that are left before anything is allocated for it. Errors are
// platform::EReadError with "Invalid property value" (a tag the read does not
// accept) or "Stream read error" (the data ends inside a value or claims more
// than is left).
class TReader {
 public:
  explicit TReader(QIODevice& device, int bufferSize = 1024);
  // Reads `size` bytes at `data` (not owned; unchanged while the reader lives).
  TReader(const char* data, qint64 size);
  // Leaves the device positioned right after the last value read.
  ~TReader();
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;

  // The tag of the next value, not consumed.
  TValueType NextValue();
  bool EndOfStream();

  // Tags 2, 3, 4.
  int32_t ReadInteger() {
    // The whole value at hand: no copy, one bounds check.
    int32_t v;
    if (Available() >= 5 && IntregInLoc(v)) return v;
    return ReadIntegerPeBucati();
  }
  int64_t ReadInt64() {  // tags 2, 3, 4, 19
    if (Available() >= 9) {
      int32_t v;
      if (IntregInLoc(v)) return v;
      if (static_cast<unsigned char>(data_[begin_]) == vaInt64) {
        const char* p = data_ + begin_;
        Skip(9);
        return qFromLittleEndian<int64_t>(p + 1);
      }
    }
    return ReadInt64PeBucati();
  }
  // Any tag: true only for 9; no payload consumed.
  bool ReadBoolean() {
    if (begin_ < end_) {
      const bool adevarat = static_cast<unsigned char>(data_[begin_]) == vaTrue;
      Skip(1);
      return adevarat;
    }
    return ReadValue() == vaTrue;
  }
  AnsiString ReadString();  // tags 6, 12 as they are; 18, 20 converted to code page 1250
  // The same text, valid until the next read: in place when stored as it is.
  std::string_view ReadStringView() {
    const size_t left = Available();
    if (left >= 2 && data_[begin_] == vaString) {
      const size_t n = static_cast<unsigned char>(data_[begin_ + 1]);
      if (n <= left - 2) {
        const char* p = data_ + begin_ + 2;
        Skip(2 + n);
        return std::string_view(p, n);
      }
    }
    return ReadStringViewPeBucati();
  }
  // A text into `out` (its room reused), as ReadString reads it.
  void ReadStringInto(AnsiString& out) {
    const size_t left = Available();
    if (left >= 2 && data_[begin_] == vaString) {
      const size_t n = static_cast<unsigned char>(data_[begin_ + 1]);
      if (n <= left - 2) {
        PuneText(out, data_ + begin_ + 2, n);
        Skip(2 + n);
        return;
      }
    }
    ReadStringIntoPeBucati(out);
  }
  // Whether the next bytes are exactly `bytes` (a value as its writer wrote
  // it, tag included): consumed when they are, left when not. A value that
  // is not whole in the buffer is left too, for a read to take.
  bool SaltaDacaUrmeaza(std::string_view bytes) {
    const size_t n = bytes.size();
    const size_t left = Available();
    if (n < 16 || left < n) return n > 0 && left >= n && SaltaDacaUrmeazaScurt(bytes);
    if (!AceiasiOcteti16(data_ + begin_, bytes.data(), n)) return false;
    Skip(n);
    return true;
  }
  QString ReadWideString();  // tags 6, 12 from code page 1250; 18, 20 decoded
  // platform::ToAnsi(ReadWideString()) into `out`: a text whole in memory
  // is taken or converted where it stands, with no wide text between.
  void ReadWideStringInto(AnsiString& out);
  char ReadChar();       // a text of exactly one character
  TDateTime ReadDate();  // tag 17, or an integer (tags 2, 3, 4, 19) as days

  TValueType ReadValue();  // consumes the tag
  void Read(void* bytes, qint64 count);
  // Bytes left in the data, or -1 when the device cannot tell.
  qint64 BytesLeft() const;
  // Rejects a count read from the data (a list length, a number of entries)
  // that is negative or cannot fit in the bytes left when each item takes at
  // least `minBytesEach` bytes.
  void CheckCount(int64_t count, int64_t minBytesEach);
  // Bytes consumed so far, from where the reader began.
  qint64 Position() const { return inainte_ + static_cast<qint64>(begin_); }
  // The bytes at hand, for a caller that reads many values where they
  // stand (a record's fields) and keeps the place in a variable of its own:
  // they run from Cursor() to Capat(), and MutaCursorul(p) takes those before
  // p as read. Bytes not at hand come only through the reads above.
  const char* Cursor() const { return data_ + begin_; }
  const char* Capat() const { return data_ + end_; }
  void MutaCursorul(const char* p) { begin_ = static_cast<size_t>(p - data_); }

 private:
  // Tags 2, 3, 4 read in place and consumed, the caller having made sure
  // that five bytes are at hand; false (nothing consumed) for another tag.
  bool IntregInLoc(int32_t& v) {
    const size_t n = IntregLa(data_ + begin_, v);
    Skip(n);
    return n != 0;
  }
  bool Fill();  // reads more of the device into the buffer; false at the end
  // The reads above for a value not whole in the buffer, or of another form.
  int32_t ReadIntegerPeBucati();
  int64_t ReadInt64PeBucati();
  std::string_view ReadStringViewPeBucati();
  void ReadStringIntoPeBucati(AnsiString& out);
  bool SaltaDacaUrmeazaScurt(std::string_view bytes) {
    if (std::memcmp(data_ + begin_, bytes.data(), bytes.size()) != 0) return false;
    Skip(bytes.size());
    return true;
  }
  std::string ReadBytes(int64_t count);
  size_t Available() const { return end_ - begin_; }
  void Skip(size_t n) { begin_ += n; }
  [[noreturn]] static void InvalidValue();
  [[noreturn]] static void ReadError();

  QIODevice* device_ = nullptr;  // null when reading bytes in memory
  // The device's buffer: its bytes are never read before a read fills them.
  std::unique_ptr<char[]> buffer_;
  size_t bufferSize_ = 0;
  // The device's size when the reader began, or -1 for a sequential one
  // (asked once: a file's size is a system call).
  qint64 deviceSize_ = -1;
  const char* data_ = nullptr;  // the buffer's bytes, or those in memory
  size_t begin_ = 0;
  size_t end_ = 0;
  qint64 inainte_ = 0;    // bytes consumed before the buffer's first
  qint64 start_ = 0;      // where in the QBuffer read in place the reader began
  bool inPlace_ = false;  // reading a QBuffer's bytes in place
  std::string scratch_;   // a converted text handed out as a view
};

}  // namespace data
