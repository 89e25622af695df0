/*
 * Carries a record's keys and values to a value writer, each key as a text followed by a typed
 * value, and reads the signatures back. Keys all pass through WriteText, which puts the module
 * mark ahead of the first one; ReadSigView takes that mark off and checks it. Values bypass the
 * check, so a signature must be read before the first value.
 */
#include "data/RecordStream.h"

#include "platform/Exceptions.h"

namespace data {

void TGenericWriteHelper_StreamLink::WriteText(const AnsiString& text) {
  if (!markWritten_) {
    markWritten_ = true;
    writer_.WriteString(kModuleMark);
  }
  writer_.WriteString(text);
}

void TGenericWriteHelper_StreamLink::WriteSig(const AnsiString& sig) { WriteText(sig); }

void TGenericWriteHelper_StreamLink::WriteInteger(const AnsiString& key, int32_t value) {
  WriteSig(key);
  writer_.WriteInteger(value);
}

void TGenericWriteHelper_StreamLink::WriteInt64(const AnsiString& key, int64_t value) {
  WriteSig(key);
  writer_.WriteInt64(value);
}

void TGenericWriteHelper_StreamLink::WriteBoolean(const AnsiString& key, bool value) {
  WriteSig(key);
  writer_.WriteBoolean(value);
}

void TGenericWriteHelper_StreamLink::WriteString(const AnsiString& key, const AnsiString& value) {
  WriteSig(key);
  writer_.WriteString(value);
}

void TGenericWriteHelper_StreamLink::WriteTDateTime(const AnsiString& key, TDateTime value) {
  WriteSig(key);
  writer_.WriteDate(value);
}

AnsiString TGenericReadHelper_Link::ReadSig() { return AnsiString(ReadSigView()); }

// Given "[mod1]" and "Nume" in the stream, the first call consumes both and returns "Nume"; later
// calls consume one text each.
std::string_view TGenericReadHelper_Link::ReadSigView() {
  if (!markRead_) {
    markRead_ = true;
    std::string_view mark = reader_.ReadStringView();
    if (mark != kModuleMark) throw platform::Exception(platform::FromAnsi("NU stiu citi " + AnsiString(mark)));
  }
  return reader_.ReadStringView();
}

void SaltaFisaFiscala(TReader& reader) {
  // The smallest encoded value is two bytes (a tag and one payload byte, or an
  // empty text), which bounds how many entries the bytes left can hold.
  constexpr int64_t kMinValue = 2;
  for (int i = 0; i < 7; ++i) reader.ReadInteger();
  reader.ReadInteger();
  int32_t entries = reader.ReadInteger();
  // Twelve values an entry apart from its persons (5 + 5 + 1 and the person count), so at least 24
  // bytes.
  reader.CheckCount(entries, 12 * kMinValue);
  for (int32_t e = 0; e < entries; ++e) {
    for (int i = 0; i < 5; ++i) reader.ReadInteger();
    for (int i = 0; i < 5; ++i) reader.ReadInt64();
    reader.ReadInteger();
    int32_t persons = reader.ReadInteger();
    // Seven values a person (1 + 3 + 3), so at least 14 bytes.
    reader.CheckCount(persons, 7 * kMinValue);
    for (int32_t p = 0; p < persons; ++p) {
      reader.ReadInteger();
      for (int i = 0; i < 3; ++i) reader.ReadString();
      for (int i = 0; i < 3; ++i) reader.ReadInteger();
    }
  }
}

}  // namespace data
