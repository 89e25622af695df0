#include <gtest/gtest.h>

#include "platform/CodePage.h"

using namespace platform;

TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString wide = FromAnsi(all);
  ASSERT_EQ(wide.size(), 256);
  EXPECT_EQ(ToAnsi(wide), all);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

// The direct conversion to UTF-8 the data files' writer uses gives the bytes
// of the conversion through a wide text, byte by byte and for a whole text.
TEST(CodePage, EveryByteInUtf8AsTheWideTextGivesIt) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(AnsiToUtf8(one), FromAnsi(one).toStdString()) << "byte " << b;
    all += one;
  }
  all += "Ion \xE3\xE2\xEE\xBA\xFE \x80";
  EXPECT_EQ(AnsiToUtf8(all), FromAnsi(all).toStdString());
  EXPECT_EQ(AnsiToUtf8(""), "");
}

TEST(CodePage, RomanianLetters) {
  // ă â î ş ţ Ă Â Î Ş Ţ in code page 1250.
  const std::string ansi = "\xE3\xE2\xEE\xBA\xFE\xC3\xC2\xCE\xAA\xDE";
  EXPECT_EQ(FromAnsi(ansi), QString::fromUtf8("ăâîşţĂÂÎŞŢ"));
  EXPECT_EQ(ToAnsi(QString::fromUtf8("ăâîşţĂÂÎŞŢ")), ansi);
}

TEST(CodePage, CommaBelowBecomesCedillaAndUnknownBecomesQuestionMark) {
  EXPECT_EQ(ToAnsi(QString::fromUtf8("șțȘȚ")), "\xBA\xFE\xAA\xDE");
  EXPECT_EQ(ToAnsi(QString::fromUtf8("a€b")),
            "a\x80"
            "b");
  EXPECT_EQ(ToAnsi(QString::fromUtf8("日x😀")), "?x?");
  EXPECT_EQ(Cp1250ToUnicode(0x81), u'\u0081');
  EXPECT_EQ(UnicodeToCp1250(0x0098), 0x98);
}
