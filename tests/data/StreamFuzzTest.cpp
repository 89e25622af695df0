// Truncated, mutated and random byte strings fed to the readers: every one
// reads or ends in one of the readers' errors, never a crash or a huge
// allocation. Seeds are fixed so a failure repeats.
#include <gtest/gtest.h>

#include <random>

#include "StreamTestSupport.h"
#include "TestRecords.h"
#include "data/RecordStream.h"

namespace stream_fuzz_test {

using namespace data;
using namespace streamtest;

// Named here, not only through the directives above: another source of a
// unity batch may bring a name of the same spelling into view.
using streamtest::Written;

namespace {

bool IsReaderError(const QString& m) {
  return m == kStreamReadError || m == kInvalidPropertyValue || m == "stream error" || m.startsWith("NU stiu citi ") ||
         m.startsWith("Nu regasesc campul ") || m.startsWith("Actualizeaza pentru ");
}

// Reads a record, then a run of values of every kind the next tags name.
// Returns the error message, or an empty text when everything read.
QString ReadEverything(const QByteArray& bytes) {
  try {
    ReadAll(bytes, [](TReader& r) {
      TGenericReadHelper_Link h(r);
      recordtest::TFisaTest f(1, h);
      while (!r.EndOfStream()) {
        switch (r.NextValue()) {
          case vaInt8:
          case vaInt16:
          case vaInt32:
            r.ReadInteger();
            break;
          case vaInt64:
            r.ReadInt64();
            break;
          case vaString:
          case vaLString:
            r.ReadString();
            break;
          case vaWString:
          case vaUTF8String:
            r.ReadWideString();
            break;
          case vaDate:
            r.ReadDate();
            break;
          default:
            r.ReadBoolean();
        }
      }
    });
  } catch (const platform::Exception& e) {
    return e.Message();
  }
  return {};
}

QString SkipTaxSheet(const QByteArray& bytes) {
  try {
    ReadAll(bytes, [](TReader& r) { SaltaFisaFiscala(r); });
  } catch (const platform::Exception& e) {
    return e.Message();
  }
  return {};
}

QByteArray ValidInput(bool withTrailingValues = true) {
  recordtest::TFisaTest f(1);
  f.SetActiv1(true);
  f.SetSuma1(int64_t(1) << 40);
  f.SetNume1(platform::Utf8ToAnsi("Ştefănescu Ioana"));
  f.SetVenituri1({svAlteSalarii, svAlteVenituri});
  f.SetDataNasterii1(33000.25);
  f.SetTipIncadrare1(tiNondidacticaSecondata);
  f.SetOre1(70000);
  return Written([&](TWriter& w) {
    TGenericWriteHelper_StreamLink h(w);
    f.WriteToStream(h);
    if (!withTrailingValues) return;
    w.WriteWideString(QString::fromUtf8("ăîş"));
    w.WriteString(std::string(300, 'x'));
    w.WriteDate(1.5);
    w.WriteInt64(-(int64_t(1) << 35));
  });
}

}  // namespace

TEST(StreamFuzz, EveryTruncationIsAReadError) {
  const QByteArray record = ValidInput(false);
  const QByteArray valid = ValidInput();
  ASSERT_EQ(ReadEverything(valid), "");
  for (int n = 0; n < valid.size(); ++n) {
    QString m = ReadEverything(valid.left(n));
    if (n < record.size())
      EXPECT_EQ(m, kStreamReadError) << "cut at " << n;
    else  // the values after the record may end at a value's end
      EXPECT_TRUE(m.isEmpty() || m == kStreamReadError) << "cut at " << n;
  }
}

TEST(StreamFuzz, MutatedAndRandomBytesEndInReaderErrors) {
  const QByteArray valid = ValidInput();
  std::mt19937 rng(20261212);
  auto byte = [&] { return static_cast<char>(rng() & 0xFF); };
  int errors = 0;
  for (int round = 0; round < 20000; ++round) {
    QByteArray input;
    switch (round % 4) {
      case 0: {  // a few bytes of a valid input changed
        input = valid;
        int flips = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < flips; ++i) input[static_cast<int>(rng() % input.size())] = byte();
        break;
      }
      case 1: {  // a length or count made huge or negative
        input = valid;
        int at = static_cast<int>(rng() % (input.size() - 4));
        for (int i = 0; i < 4; ++i) input[at + i] = (i == 3) ? static_cast<char>(0x80 | (rng() & 0x7F)) : byte();
        break;
      }
      case 2: {  // valid start, random rest
        input = valid.left(static_cast<int>(rng() % valid.size()));
        int more = static_cast<int>(rng() % 64);
        for (int i = 0; i < more; ++i) input.append(byte());
        break;
      }
      default: {  // random
        int size = static_cast<int>(rng() % 200);
        for (int i = 0; i < size; ++i) input.append(byte());
      }
    }
    QString m = ReadEverything(input);
    if (!m.isEmpty()) {
      ++errors;
      EXPECT_TRUE(IsReaderError(m)) << m.toStdString() << " for " << input.toHex(' ').constData();
    }
    QString s = SkipTaxSheet(input);
    if (!s.isEmpty()) {
      EXPECT_TRUE(s == kStreamReadError || s == kInvalidPropertyValue) << s.toStdString();
    }
  }
  EXPECT_GT(errors, 10000);
}

TEST(StreamFuzz, TaxSheetTruncationsAreReadErrors) {
  QByteArray section;
  for (int i = 0; i < 8; ++i) section += Bytes({2, 1});
  section += Bytes({2, 2});  // two entries
  for (int e = 0; e < 2; ++e) {
    for (int i = 0; i < 5; ++i) section += Bytes({3, 0, 1});
    for (int i = 0; i < 5; ++i) section += Bytes({0x13, 0, 0, 0, 0, 1, 0, 0, 0});
    section += Bytes({2, 0, 2, 1});  // one person
    section += Bytes({2, 3}) + Text("Pop") + Text("Ana") + Text("2900101") + Bytes({2, 1, 2, 0, 2, 100});
  }
  ASSERT_EQ(SkipTaxSheet(section), "");
  for (int n = 0; n < section.size(); ++n) EXPECT_EQ(SkipTaxSheet(section.left(n)), kStreamReadError) << n;
}

}  // namespace stream_fuzz_test
