// The write and read helpers through which a generated record reaches a value
// writer or reader, and the skipper of the obsolete tax-sheet section of older
// employee records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/ValueStream.h"

namespace data {

// The signature that stands before the first text a write helper writes.
inline constexpr const char* kModuleMark = "[mod1]";

class TGenericWriteHelper {
 public:
  virtual ~TGenericWriteHelper() = default;
  // Each writes its key with WriteSig, then the value as a typed value.
  virtual void WriteInteger(const AnsiString& key, int32_t value) = 0;
  virtual void WriteInt64(const AnsiString& key, int64_t value) = 0;
  virtual void WriteBoolean(const AnsiString& key, bool value) = 0;
  virtual void WriteString(const AnsiString& key, const AnsiString& value) = 0;
  virtual void WriteTDateTime(const AnsiString& key, TDateTime value) = 0;
  // A signature, key, enumeration value name or set terminator, as a text.
  virtual void WriteSig(const AnsiString& sig) = 0;
  // The writer that every later call would end in with nothing added, for a
  // record to write its keys and values to at once; null when there is none.
  virtual TWriter* ScriereDirecta() { return nullptr; }
};

class TGenericReadHelper {
 public:
  virtual ~TGenericReadHelper() = default;
  virtual AnsiString ReadSig() = 0;
  // The next signature, valid until the next read.
  virtual std::string_view ReadSigView() {
    sig_ = ReadSig();
    return sig_;
  }
  virtual int32_t ReadInteger() = 0;
  virtual int64_t ReadInt64() = 0;
  virtual bool ReadBoolean() = 0;
  virtual AnsiString ReadString() = 0;
  virtual TDateTime ReadTDateTime() = 0;
  // The reader every later call would read from with nothing changed, for a
  // record to read its keys and values from at once; null when there is none.
  virtual TReader* CitireDirecta() { return nullptr; }

 private:
  AnsiString sig_;
};

// Writes through a TWriter (not owned). "[mod1]" goes before the first text
// this helper ever writes, and only then: one helper per record.
class TGenericWriteHelper_StreamLink final : public TGenericWriteHelper {
 public:
  explicit TGenericWriteHelper_StreamLink(TWriter& writer) : writer_(writer) {}
  void WriteInteger(const AnsiString& key, int32_t value) override;
  void WriteInt64(const AnsiString& key, int64_t value) override;
  void WriteBoolean(const AnsiString& key, bool value) override;
  void WriteString(const AnsiString& key, const AnsiString& value) override;
  void WriteTDateTime(const AnsiString& key, TDateTime value) override;
  void WriteSig(const AnsiString& sig) override;
  // Once "[mod1]" is written, every text and value goes straight to the writer.
  TWriter* ScriereDirecta() override { return markWritten_ ? &writer_ : nullptr; }

 private:
  void WriteText(const AnsiString& text);
  TWriter& writer_;
  bool markWritten_ = false;
};

// Reads through a TReader (not owned). The first signature read must be
// "[mod1]", else "NU stiu citi " followed by what was read.
class TGenericReadHelper_Link final : public TGenericReadHelper {
 public:
  explicit TGenericReadHelper_Link(TReader& reader) : reader_(reader) {}
  AnsiString ReadSig() override;
  std::string_view ReadSigView() override;
  int32_t ReadInteger() override { return reader_.ReadInteger(); }
  int64_t ReadInt64() override { return reader_.ReadInt64(); }
  bool ReadBoolean() override { return reader_.ReadBoolean(); }
  AnsiString ReadString() override { return reader_.ReadString(); }
  TDateTime ReadTDateTime() override { return reader_.ReadDate(); }
  // Once "[mod1]" is read, every signature and value comes straight from the reader.
  TReader* CitireDirecta() override { return markRead_ ? &reader_ : nullptr; }

 private:
  TReader& reader_;
  bool markRead_ = false;
};

// Reads and discards the tax-sheet section that employee records of versions
// 10 to 45 carry. Its counts are checked against the bytes left.
void SaltaFisaFiscala(TReader& reader);

}  // namespace data
