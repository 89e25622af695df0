#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "StreamTestSupport.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace value_stream_test {

using namespace data;
using namespace streamtest;

// Named here, not only through the directives above: another source of a
// unity batch may bring a name of the same spelling into view.
using streamtest::Written;

namespace {

// Expects `read` to fail with the reader's error of the given text.
template <typename F>
void ExpectReadError(const QByteArray& bytes, const char* message, F&& read) {
  try {
    ReadAll(bytes, read);
    ADD_FAILURE() << "no error for " << bytes.toHex(' ').constData();
  } catch (const platform::EReadError& e) {
    EXPECT_EQ(e.Message(), QString::fromLatin1(message)) << bytes.toHex(' ').constData();
  }
}

}  // namespace

TEST(ValueStream, IntegersByRangeBothWays) {
  struct Case {
    int64_t value;
    bool wide;  // written through WriteInt64
    QByteArray bytes;
  };
  const Case cases[] = {
      {0, false, Bytes({2, 0})},
      {127, false, Bytes({2, 0x7F})},
      {-128, false, Bytes({2, 0x80})},
      {128, false, Bytes({3, 0x80, 0})},
      {-129, false, Bytes({3, 0x7F, 0xFF})},
      {32767, false, Bytes({3, 0xFF, 0x7F})},
      {-32768, false, Bytes({3, 0, 0x80})},
      {32768, false, Bytes({4, 0, 0x80, 0, 0})},
      {40000, false, Bytes({4, 0x40, 0x9C, 0, 0})},
      {INT32_MIN, false, Bytes({4, 0, 0, 0, 0x80})},
      {1, true, Bytes({2, 1})},
      {-40000, true, Bytes({4, 0xC0, 0x63, 0xFF, 0xFF})},
      {int64_t(1) << 31, true, Bytes({0x13, 0, 0, 0, 0x80, 0, 0, 0, 0})},
      {-(int64_t(1) << 31) - 1, true, Bytes({0x13, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF})},
      {(int64_t(1) << 32) + 1, true, Bytes({0x13, 1, 0, 0, 0, 1, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    QByteArray got = Written([&](TWriter& w) {
      if (c.wide)
        w.WriteInt64(c.value);
      else
        w.WriteInteger(static_cast<int32_t>(c.value));
    });
    EXPECT_EQ(got.toHex(' '), c.bytes.toHex(' ')) << c.value;
    int64_t back = 0;
    EXPECT_EQ(ReadAll(c.bytes, [&](TReader& r) { back = c.wide ? r.ReadInt64() : r.ReadInteger(); }), c.bytes.size());
    EXPECT_EQ(back, c.value);
  }
  // A 64-bit read takes the 32-bit encodings too.
  ReadAll(Bytes({3, 0x7F, 0xFF}), [](TReader& r) { EXPECT_EQ(r.ReadInt64(), -129); });
}

TEST(ValueStream, TextsByContentBothWays) {
  const std::string ascii300(300, 'x');
  const std::string ascii255(255, 'y');
  struct Case {
    AnsiString text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"", Bytes({6, 0})},
      {"abc", Bytes({6, 3, 'a', 'b', 'c'})},
      {ascii255, Bytes({6, 0xFF}) + QByteArray(ascii255.c_str())},
      {ascii300, Bytes({0x0C, 0x2C, 1, 0, 0}) + QByteArray(ascii300.c_str())},
      {platform::Utf8ToAnsi("ă"), Bytes({0x14, 2, 0, 0, 0, 0xC4, 0x83})},
      {platform::Utf8ToAnsi("Şcoala"), Bytes({0x14, 7, 0, 0, 0, 0xC5, 0x9E, 'c', 'o', 'a', 'l', 'a'})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&](TWriter& w) { w.WriteString(c.text); }).toHex(' '), c.bytes.toHex(' '));
    ReadAll(c.bytes, [&](TReader& r) { EXPECT_EQ(r.ReadString(), c.text); });
  }
  // A character is a text of length one.
  EXPECT_EQ(Written([](TWriter& w) { w.WriteChar('D'); }), Bytes({6, 1, 'D'}));
  ReadAll(Bytes({0x14, 2, 0, 0, 0, 0xC4, 0x83}), [](TReader& r) { EXPECT_EQ(r.ReadChar(), '\xE3'); });
  ExpectReadError(Bytes({6, 2, 'a', 'b'}), kInvalidPropertyValue, [](TReader& r) { r.ReadChar(); });
  ExpectReadError(Bytes({6, 0}), kInvalidPropertyValue, [](TReader& r) { r.ReadChar(); });
}

TEST(ValueStream, WideTextsBothWays) {
  const QString twelve = QString::fromUtf8("Şcoala mare!");
  ASSERT_EQ(twelve.size(), 12);
  struct Case {
    QString text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {QString(), Bytes({0x12, 0, 0, 0, 0})},
      {QString::fromUtf8("ăîş"), Bytes({0x12, 3, 0, 0, 0, 0x03, 0x01, 0xEE, 0x00, 0x5F, 0x01})},
      {twelve, Bytes({0x14, 13, 0, 0, 0}) + twelve.toUtf8()},
      {QStringLiteral("Pop"), Bytes({6, 3, 'P', 'o', 'p'})},
      // A letter code page 1250 lacks still reaches the file intact.
      {QString::fromUtf8("Popescu Ană ω"), Bytes({0x14, 15, 0, 0, 0}) + QString::fromUtf8("Popescu Ană ω").toUtf8()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&](TWriter& w) { w.WriteWideString(c.text); }).toHex(' '), c.bytes.toHex(' '));
    ReadAll(c.bytes, [&](TReader& r) { EXPECT_EQ(r.ReadWideString(), c.text); });
  }
  // Read as a code page text, what the code page lacks becomes '?'.
  ReadAll(Bytes({0x14, 15, 0, 0, 0}) + QString::fromUtf8("Popescu Ană ω").toUtf8(),
          [](TReader& r) { EXPECT_EQ(r.ReadString(), platform::Utf8ToAnsi("Popescu Ană ?")); });
  ReadAll(Bytes({0x12, 3, 0, 0, 0, 0x03, 0x01, 0xEE, 0x00, 0x5F, 0x01}),
          [](TReader& r) { EXPECT_EQ(r.ReadString(), platform::Utf8ToAnsi("ăîş")); });
  // A code page text read as a wide text.
  ReadAll(Bytes({6, 2, 0xBA, 0xE3}), [](TReader& r) { EXPECT_EQ(r.ReadWideString(), QString::fromUtf8("şă")); });
}

TEST(ValueStream, BooleansAndDates) {
  EXPECT_EQ(Written([](TWriter& w) {
              w.WriteBoolean(false);
              w.WriteBoolean(true);
            }),
            Bytes({8, 9}));
  // Any other tag reads as false and only the tag byte is consumed.
  ReadAll(Bytes({2, 9, 6, 8}), [](TReader& r) {
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.Position(), 3);
  });

  const TDateTime when = 45000.75;
  QByteArray date = Written([&](TWriter& w) { w.WriteDate(when); });
  QByteArray want = Bytes({0x11});
  uint64_t bits;
  std::memcpy(&bits, &when, 8);
  for (int i = 0; i < 8; ++i) want.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
  EXPECT_EQ(date, want);
  ReadAll(date, [&](TReader& r) { EXPECT_EQ(r.ReadDate(), when); });
  // A date read over integers.
  ReadAll(Bytes({3, 0x80, 0, 0x13, 1, 0, 0, 0, 1, 0, 0, 0}), [](TReader& r) {
    EXPECT_EQ(r.ReadDate(), 128.0);
    EXPECT_EQ(r.ReadDate(), 4294967297.0);
  });
}

TEST(ValueStream, RejectedTagsAndTruncation) {
  ExpectReadError(Bytes({0x13, 0, 0, 0, 0, 0, 0, 0, 0}), kInvalidPropertyValue, [](TReader& r) { r.ReadInteger(); });
  ExpectReadError(Bytes({6, 0}), kInvalidPropertyValue, [](TReader& r) { r.ReadInteger(); });
  ExpectReadError(Bytes({2, 1}), kInvalidPropertyValue, [](TReader& r) { r.ReadString(); });
  ExpectReadError(Bytes({8}), kInvalidPropertyValue, [](TReader& r) { r.ReadWideString(); });
  ExpectReadError(Bytes({6, 0}), kInvalidPropertyValue, [](TReader& r) { r.ReadDate(); });
  ExpectReadError(Bytes({5, 0, 0}), kInvalidPropertyValue, [](TReader& r) { r.ReadInt64(); });

  ExpectReadError(QByteArray(), kStreamReadError, [](TReader& r) { r.ReadBoolean(); });
  ExpectReadError(QByteArray(), kStreamReadError, [](TReader& r) { r.NextValue(); });
  ExpectReadError(Bytes({3, 0x80}), kStreamReadError, [](TReader& r) { r.ReadInteger(); });
  ExpectReadError(Bytes({0x11, 0, 0, 0}), kStreamReadError, [](TReader& r) { r.ReadDate(); });
  ExpectReadError(Bytes({6, 5, 'a', 'b'}), kStreamReadError, [](TReader& r) { r.ReadString(); });
}

// Lengths read from the data are checked against the bytes left before
// anything is allocated: a negative or oversized one is a read error.
TEST(ValueStream, ImpossibleLengthsAreReadErrors) {
  ExpectReadError(Bytes({0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), kStreamReadError, [](TReader& r) { r.ReadString(); });
  ExpectReadError(Bytes({0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), kStreamReadError, [](TReader& r) { r.ReadString(); });
  ExpectReadError(Bytes({0x14, 0, 0, 0, 0x80, 'a'}), kStreamReadError, [](TReader& r) { r.ReadString(); });
  ExpectReadError(Bytes({0x12, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}), kStreamReadError,
                  [](TReader& r) { r.ReadWideString(); });
  ExpectReadError(Bytes({0x12, 0, 0, 0, 0xC0, 'a', 0}), kStreamReadError, [](TReader& r) { r.ReadString(); });
  // Exactly the bytes left is fine.
  ReadAll(Bytes({0x12, 1, 0, 0, 0, 'a', 0}), [](TReader& r) { EXPECT_EQ(r.ReadWideString(), "a"); });

  ExpectReadError(Bytes({1, 2, 3, 4}), kStreamReadError, [](TReader& r) { r.CheckCount(-1, 1); });
  ExpectReadError(Bytes({1, 2, 3, 4}), kStreamReadError, [](TReader& r) { r.CheckCount(3, 2); });
  ReadAll(Bytes({1, 2, 3, 4}), [](TReader& r) { r.CheckCount(2, 2); });
}

TEST(ValueStream, PeekAndPositionAfterReader) {
  QByteArray bytes = Bytes({2, 7, 6, 1, 'z', 9});
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  {
    TReader reader(buffer, 4);
    EXPECT_EQ(reader.NextValue(), vaInt8);
    EXPECT_EQ(reader.NextValue(), vaInt8);
    EXPECT_EQ(reader.ReadInteger(), 7);
    EXPECT_EQ(reader.NextValue(), vaString);
    EXPECT_EQ(reader.ReadString(), "z");
  }
  // The device stands right after the last value read, not after the buffer.
  EXPECT_EQ(buffer.pos(), 5);
  TReader next(buffer);
  EXPECT_TRUE(next.ReadBoolean());
  EXPECT_TRUE(next.EndOfStream());
}

TEST(ValueStream, LongValuesCrossTheBuffer) {
  std::string big(5000, 'q');
  big[4000] = '\xBA';  // ş: UTF-8 form
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  {
    TWriter w(out, 16);
    for (int i = 0; i < 100; ++i) w.WriteInteger(i * 1000);
    w.WriteString(big);
    w.FlushBuffer();
  }
  QByteArray bytes = out.data();
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  TReader r(in, 16);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.ReadInteger(), i * 1000);
  EXPECT_EQ(r.ReadString(), big);
  EXPECT_TRUE(r.EndOfStream());
}

// Without a known size the reader grows a text with the bytes actually there,
// so a huge claimed length still ends in a read error, not a huge allocation.
TEST(ValueStream, UnknownSizeDevice) {
  QByteArray bytes = Bytes({0x0C, 0xF0, 0xFF, 0xFF, 0x7F}) + QByteArray(100, 'a');
  testsupport::PipeDevice pipe(bytes);
  TReader reader(pipe);
  EXPECT_EQ(reader.BytesLeft(), -1);
  try {
    reader.ReadString();
    ADD_FAILURE() << "read";
  } catch (const platform::EReadError& e) {
    EXPECT_EQ(e.Message(), kStreamReadError);
  }
  QByteArray good = Bytes({6, 2, 'o', 'k', 2, 5});
  testsupport::PipeDevice pipe2(good);
  TReader reader2(pipe2);
  EXPECT_EQ(reader2.ReadString(), "ok");
  EXPECT_EQ(reader2.ReadInteger(), 5);
  EXPECT_TRUE(reader2.EndOfStream());
}

// A writer on a buffer in memory writes into the buffer's own bytes; after a
// flush the bytes are their owner's again: emptied, moved or appended to by
// hand, the next values go where the buffer then stands.
TEST(ValueStream, WriterOnABufferFollowsItsOwnerBetweenFlushes) {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  TWriter w(b, 16);
  w.WriteString("antet");
  w.WriteInteger(300);
  w.FlushBuffer();
  EXPECT_EQ(b.data(), Bytes({6, 5, 'a', 'n', 't', 'e', 't', 3, 0x2C, 1}));
  EXPECT_EQ(b.pos(), 10);
  // Taken away and emptied, as a copy of emergency sends each part off.
  b.buffer().clear();
  b.seek(0);
  w.WriteBoolean(true);
  w.FlushBuffer();
  EXPECT_EQ(b.data(), Bytes({9}));
  // Appended to by hand, then written on.
  b.write("xy", 2);
  w.WriteInteger(-1);
  w.FlushBuffer();
  EXPECT_EQ(b.data(), Bytes({9, 'x', 'y', 2, 0xFF}));
  // Moved back into its bytes: the writer overwrites from there, as the
  // device itself would.
  b.seek(1);
  w.WriteInteger(7);
  w.FlushBuffer();
  EXPECT_EQ(b.data(), Bytes({9, 2, 7, 2, 0xFF}));
  EXPECT_EQ(w.Position(), 10 + 1 + 2 + 2);
}

// Written into bytes held by the caller: one piece, grown as needed.
TEST(ValueStream, WriterIntoBytesAppendsToWhatIsThere) {
  QByteArray out("ab");
  {
    TWriter w(out);
    for (int i = 0; i < 20000; ++i) w.WriteInteger(i);
    EXPECT_EQ(w.Position(), 128 * 2 + (20000 - 128) * 3);
  }
  QBuffer in(&out);
  in.open(QIODevice::ReadOnly);
  in.seek(2);
  TReader r(in);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(r.ReadInteger(), i);
  EXPECT_TRUE(r.EndOfStream());
  EXPECT_EQ(out.left(2), QByteArray("ab"));
}

// A UTF-8 text is converted to the code page where it stands in memory; it
// must give what the conversion through a wide text gives, byte for byte,
// for every form the bytes can take: the code page's letters, the comma-
// below ones typed on Linux, characters outside the code page, four-byte
// ones, and broken, overlong, surrogate, byte-order-mark and noncharacter
// forms (then also random bytes). Read whole in memory, as a view and
// through a device in small pieces, each gives the same text and consumes
// the value whole.
TEST(ValueStream, Utf8TextsReadInPlaceAsThroughAWideText) {
  std::vector<QByteArray> texte = {
      QByteArray(),
      QByteArray("Popescu Ion"),
      QString::fromUtf8("ăâîşţĂÂÎŞŢ ß ü Ő é").toUtf8(),
      QString::fromUtf8("ș ț Ș Ț").toUtf8(),
      QString::fromUtf8("ω € „citat” — …").toUtf8(),
      QByteArray("\xF0\x9F\x98\x80 zambet"),
      QByteArray("\xEF\xBB\xBF"
                 "cu BOM"),
      QByteArray("\xED\xA0\x80 surogat"),
      QByteArray("\xC0\xAF supralung"),
      QByteArray("\xE0\x80\xAF supralung"),
      QByteArray("\xEF\xBF\xBE necaracter"),
      QByteArray("\xEF\xB7\x90 necaracter"),
      QByteArray("taiat \xC4"),
      QByteArray("taiat \xE2\x82"),
      QByteArray("\x80 continuare"),
      QByteArray("\xFF\xFE octeti"),
      QByteArray("\xF4\x90\x80\x80 peste"),
      QByteArray("nul\0in text", 11),
  };
  // Either side of the room a short text is converted in, well formed or
  // broken at its end.
  for (int n : {127, 128, 129, 300}) {
    texte.push_back(QByteArray(n - 2, 'a') + "\xC4\x83");
    texte.push_back(QString::fromUtf8("ţ").toUtf8().repeated(n / 2));
    texte.push_back(QByteArray(n - 1, 'b') + "\xC4");
  }
  std::mt19937 aleator(75);
  for (int i = 0; i < 300; ++i) {
    QByteArray t;
    const int n = static_cast<int>(aleator() % 12);
    for (int k = 0; k < n; ++k) {
      // Mostly the bytes of UTF-8 forms, so that some are well formed.
      static const unsigned char kOcteti[] = {'a',  0xC3, 0xC4, 0xC5, 0xC8, 0xE2, 0xE0, 0xED, 0xEF,
                                              0xF0, 0x80, 0x82, 0x9E, 0xA0, 0xBF, 0xBB, 0x00, 0xFF};
      t.append(static_cast<char>(kOcteti[aleator() % sizeof kOcteti]));
    }
    texte.push_back(t);
  }
  for (const QByteArray& t : texte) {
    SCOPED_TRACE(t.toHex(' ').toStdString());
    const AnsiString asteptat = platform::Utf8ToAnsi(std::string_view(t.constData(), static_cast<size_t>(t.size())));
    QByteArray valoare = Bytes({0x14});
    const int32_t n = static_cast<int32_t>(t.size());
    for (int k = 0; k < 4; ++k) valoare.append(static_cast<char>((n >> (8 * k)) & 0xFF));
    valoare += t;
    valoare += Bytes({2, 7});  // the value after it
    const qint64 citit = ReadAll(valoare, [&](TReader& r) {
      EXPECT_EQ(r.ReadString(), asteptat);
      EXPECT_EQ(r.ReadInteger(), 7);
    });
    EXPECT_EQ(citit, valoare.size());
    ReadAll(valoare, [&](TReader& r) {
      EXPECT_EQ(AnsiString(r.ReadStringView()), asteptat);
      EXPECT_EQ(r.ReadInteger(), 7);
    });
    ReadAll(valoare, [&](TReader& r) {
      AnsiString t = "un text mai lung, citit inainte";
      r.ReadStringInto(t);
      EXPECT_EQ(t, asteptat);
      EXPECT_EQ(r.ReadInteger(), 7);
    });
    // A device read through the reader's own small buffer: the text is
    // not whole in memory and goes through the wide text.
    testsupport::PipeDevice pipe(valoare);
    TReader r(pipe, 4);
    EXPECT_EQ(r.ReadString(), asteptat);
    EXPECT_EQ(r.ReadInteger(), 7);
    EXPECT_TRUE(r.EndOfStream());
  }
}

// The names of an employee are wide texts kept in the code page: read into
// the code page where they stand, they must give what the conversion of the
// wide text gives, or its error, and leave the reader where it leaves it,
// for every tag a wide text may have (a code page text of any of the 256
// bytes, a long one, UTF-8, UTF-16), for one cut short or with an impossible
// length, and for a value that is no text; from memory, through a device's
// buffer and through a device handing out a few bytes at a time.
TEST(ValueStream, WideTextsReadIntoTheCodePageAsThroughAWideText) {
  QByteArray toti;
  for (int b = 0; b < 256; ++b) toti.append(static_cast<char>(b));
  const auto cuLungime = [](int tag, int32_t n, const QByteArray& continut) -> QByteArray {
    QByteArray v = Bytes({tag});
    for (int k = 0; k < 4; ++k) v.append(static_cast<char>((n >> (8 * k)) & 0xFF));
    return v + continut;
  };
  QByteArray utf16;
  for (QChar c : QString::fromUtf8("Ştefănescu ș € ω")) {
    utf16.append(static_cast<char>(c.unicode() & 0xFF));
    utf16.append(static_cast<char>(c.unicode() >> 8));
  }
  const QByteArray utf8 = QString::fromUtf8("Ţăranu ș € ω").toUtf8();
  const struct {
    const char* ce;
    QByteArray valoare;
  } cazuri[] = {
      {"short code page text", Bytes({6, 7}) + QByteArray("Popescu")},
      {"short text of high bytes", Bytes({6, 128}) + toti.mid(128)},
      {"empty text", Bytes({6, 0})},
      {"long code page text of every byte", cuLungime(12, 256, toti)},
      {"UTF-8", cuLungime(0x14, static_cast<int32_t>(utf8.size()), utf8)},
      {"broken UTF-8", cuLungime(0x14, 3, QByteArray("\xC4 \xE2"))},
      {"UTF-16", cuLungime(0x12, static_cast<int32_t>(utf16.size() / 2), utf16)},
      {"short text cut short", Bytes({6, 9}) + QByteArray("Pop")},
      {"long text cut short", cuLungime(12, 300, toti)},
      {"UTF-8 cut short", cuLungime(0x14, 40, utf8.left(5))},
      {"negative length", cuLungime(12, -1, QByteArray("abc"))},
      {"negative UTF-8 length", cuLungime(0x14, -5, QByteArray("abc"))},
      {"no text", Bytes({2, 7})},
      {"nothing", QByteArray()},
  };
  // The text or the error's class and message, and where the reader stands.
  struct Rezultat {
    AnsiString text;
    QString eroare;
    qint64 pozitie = -1;
    bool operator==(const Rezultat&) const = default;
  };
  const auto citeste = [](TReader& r, bool inPagina) {
    Rezultat z;
    try {
      if (inPagina) {
        z.text = "un text citit inainte, mai lung decat numele";
        r.ReadWideStringInto(z.text);
      } else {
        z.text = platform::ToAnsi(r.ReadWideString());
      }
      z.pozitie = r.Position();
    } catch (const platform::Exception& e) {
      z.text.clear();
      z.eroare = QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") + e.Message();
    } catch (const std::exception& e) {
      // A length the memory cannot hold (the loader names its file).
      z.text.clear();
      z.eroare = QString::fromLatin1(e.what());
    }
    return z;
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.ce);
    const QByteArray valoare = c.valoare + Bytes({2, 7});
    TReader prin(valoare.constData(), valoare.size());
    const Rezultat asteptat = citeste(prin, false);
    TReader dinMemorie(valoare.constData(), valoare.size());
    EXPECT_EQ(citeste(dinMemorie, true), asteptat);
    QByteArray copie = valoare;
    QBuffer buffer(&copie);
    buffer.open(QIODevice::ReadOnly);
    TReader prinBuffer(buffer);
    EXPECT_EQ(citeste(prinBuffer, true), asteptat);
    testsupport::PipeDevice pipe(valoare);
    TReader pePiese(pipe, 4);
    EXPECT_EQ(citeste(pePiese, true), asteptat);
  }
}

}  // namespace value_stream_test
