/*
 * Checks how integer amounts become texts by a type code, and how texts pass between code page
 * bytes and wide strings. For amounts the code decides the decimals, the grouping dots and the
 * rounding. The conversions are tried in both directions, with a question mark for a character the
 * target page lacks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/WideTools.h"
#include "platform/Exceptions.h"

using namespace foundation;

TEST(AmountTexts, ByTypeCode) {
  struct Caz {
    int tip;
    int64_t valoare;
    const char* text;
  };
  // Codes 2 and 22 both read hundredths, but only 22 groups thousands. Code 4 reads
  // ten-thousandths: 12345600 drops its last two zeros, while 10001 keeps four decimals. Code 42
  // rounds these to two: 12345649 gives 1.234,56, 12345650 gives 1.234,57, and 99999950 carries
  // over to 10.000,00. The int64 minimum is listed because its magnitude does not fit in int64.
  const Caz cazuri[] = {
      {0, 0, "0"},
      {0, 7, "7"},
      {0, 999, "999"},
      {0, 1000, "1.000"},
      {0, 1005, "1.005"},
      {0, 1234567, "1.234.567"},
      {0, 100000, "100.000"},
      {0, -1234, "-1.234"},
      {0, std::numeric_limits<int64_t>::max(), "9.223.372.036.854.775.807"},
      {0, std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"},
      {2, 5, "0,05"},
      {2, 0, "0,00"},
      {2, 123456789, "1234567,89"},
      {2, -5, "-0,05"},
      {2, std::numeric_limits<int64_t>::min(), "-92233720368547758,08"},
      {22, 123456789, "1.234.567,89"},
      {22, 100000, "1.000,00"},
      {22, -123456789, "-1.234.567,89"},
      {3, 7, "[7]"},
      {3, -5, "-[5]"},
      {3, std::numeric_limits<int64_t>::min(), "-[9223372036854775808]"},
      {4, 12345678, "1.234,5678"},
      {4, 12345600, "1.234,56"},
      {4, 10001, "1,0001"},
      {4, 5, "0,0005"},
      {4, 0, "0,00"},
      {4, -12345678, "-1.234,5678"},
      {42, 12345649, "1.234,56"},
      {42, 12345650, "1.234,57"},
      {42, 99999950, "10.000,00"},
      {42, -12345650, "-1.234,57"},
      {42, 49, "0,00"},
      {422, 12345678, "1.234,5678"},
      {422, 12345600, "1.234,56"},
      {422, 1000000000, "100.000,00"},
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(FormateazaValoarea(c.tip, c.valoare), c.text) << "code " << c.tip << " amount " << c.valoare;
}

TEST(AmountTexts, UnknownCodeRaises) {
  for (int tip : {1, 5, 23, -1}) {
    try {
      FormateazaValoarea(tip, 7);
      FAIL() << tip;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Nu cunosc tipul de date (%1)(7)").arg(tip));
      EXPECT_STREQ(e.ClassName(), "Exception");
    }
  }
}

TEST(CodePages, Cp1250IsChosenAndEveryByteSurvives) {
  EXPECT_EQ(PaginaDeCodAleasa(), 1250);
  std::string toate;
  // Zero is left out; the other 255 bytes must give one character each, even those the page leaves
  // undefined, such as 0x81.
  for (int b = 1; b < 256; ++b) toate += char(b);
  const QString wide = AnsiInWide(toate, 1250);
  ASSERT_EQ(wide.size(), 255);
  EXPECT_EQ(WideInAnsi(wide, 1250), toate);
  // The Romanian letters land on their Unicode code points.
  EXPECT_EQ(AnsiInWide("\xE3\xBA\xFE\xE2\xEE\xC3\xAA\xDE\xC2\xCE", 1250), QString::fromUtf8("ăşţâîĂŞŢÂÎ"));
  // Comma-below letters typed on Linux keyboards keep their meaning.
  EXPECT_EQ(WideInAnsi(QString::fromUtf8("șțȘȚ"), 1250), "\xBA\xFE\xAA\xDE");
  // The euro sign has byte 0x80 in this page, the Chinese character has none.
  EXPECT_EQ(WideInAnsi(QString::fromUtf8("a€\u4E2D"), 1250), "a\x80?");
  EXPECT_EQ(AnsiInWide("", 1250), QString());
}

TEST(CodePages, OtherCodePages) {
  EXPECT_EQ(AnsiInWide("\xC3\xA9", 65001), QString::fromUtf8("é"));
  EXPECT_EQ(WideInAnsi(QString::fromUtf8("é"), 65001), "\xC3\xA9");
  EXPECT_EQ(AnsiInWide("\xE9", 28591), QString::fromUtf8("é"));
  EXPECT_EQ(WideInAnsi(QString::fromUtf8("é\u0103"), 28591), "\xE9?");
}
