// The rules of the numeric and filtered edits, without a screen.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/controls/EditRules.h"
#include "platform/Exceptions.h"

using namespace foundation;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// A fixed width of 10 for any character makes the offsets predictable without a font.
int OnePixelPerChar(QChar) { return 10; }

}  // namespace

// The check must let through texts that are still being typed, so a lone sign or separator is
// valid. Point and comma both count as the separator, and only one of the two may appear, once.
// The limit is 17 digits on each side, and the minus sign is not counted.
TEST(FixedPointRules, ValidTexts) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"", true},
      {"-", true},
      {",", true},
      {"-,", true},
      {"12,5", true},
      {"12.5", true},
      {"-0,05", true},
      {"1,2,3", false},
      {"1.2,3", false},
      {"--1", false},
      {"1-2", false},
      {"12a", false},
      {" 12", false},
      {"1\b", false},
      {"12345678901234567", true},      // 17 digits
      {"123456789012345678", false},    // 18 digits before
      {"1,12345678901234567", true},    // 17 after
      {"1,123456789012345678", false},  // 18 after
      {"-12345678901234567,12345678901234567", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidFixedPointText(Q(c.text)), c.valid) << c.text;
}

// The scale is the power of ten by which the value is multiplied, so 100 means two decimals and 0
// a whole number. The sign needs care: -5 / 100 has a whole part of 0, which would lose the minus
// in "-0,05". The lowest 64-bit value is listed because its magnitude does not fit in a signed
// 64-bit number.
TEST(FixedPointRules, WriteValue) {
  struct Case {
    long long value;
    int scale;
    const char* text;
  } cases[] = {
      {0, 100, "0,00"},
      {-5, 100, "-0,05"},
      {100, 100, "1,00"},
      {12345, 100, "123,45"},
      {5, 100, "0,05"},
      {-150, 100, "-1,50"},
      {-150, 0, "-150"},
      {7, 10, "0,7"},
      {123456, 10000, "12,3456"},
      {std::numeric_limits<long long>::min(), 100, "-92233720368547758,08"},
      {std::numeric_limits<long long>::max(), 100, "92233720368547758,07"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedPointToText(c.value, c.scale), Q(c.text)) << c.value;
}

// Missing decimals are filled with zeros and surplus ones are cut, not rounded: "7," gives 700 and
// "12,345" gives 1234. An unreadable text gives 0, the same as an empty one, so the result alone
// does not tell them apart.
TEST(FixedPointRules, ReadValue) {
  struct Case {
    const char* text;
    int scale;
    long long value;
  } cases[] = {
      {"7", 100, 700},      {"7,", 100, 700},    {"7,0", 100, 700},
      {"7,00", 100, 700},   {"7,123", 100, 712}, {"123,4", 100, 12340},
      {"-1,50", 100, -150}, {",5", 100, 50},     {"12,345", 100, 1234},
      {"-0,05", 100, -5},   {"", 100, 0},        {"-", 100, 0},
      {"1.5", 100, 0},  // the reader knows only ','
      {"-", 0, 0},          {"12,5", 0, 0},      {"", 0, 0},
      {"-150", 0, -150},    {"1a", 100, 0},      {"-92233720368547758,08", 100, std::numeric_limits<long long>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedPointFromText(Q(c.text), c.scale), c.value) << c.text;
}

TEST(FixedPointRules, ValueBeyondRangeReadsZeroAndCannotBeTyped) {
  // The flag starts as true and is read after a failure and then after a success, so both calls
  // must write it.
  bool fits = true;
  EXPECT_EQ(FixedPointFromText(Q("99999999999999999"), 100, &fits), 0);
  EXPECT_FALSE(fits);
  EXPECT_EQ(FixedPointFromText(Q("99999999999999999"), 0, &fits), 99999999999999999LL);
  EXPECT_TRUE(fits);
  const auto valid = [](const QString& t) { return IsValidFixedPointText(t); };
  // 99999999999999999 times 100 passes the largest 64-bit value, about 9.22 times 10 to the 18th.
  // With one digit fewer it fits.
  EXPECT_FALSE(AcceptFixedPointEdit(Q("99999999999999999"), 100, valid).has_value());
  EXPECT_TRUE(AcceptFixedPointEdit(Q("9999999999999999"), 100, valid).has_value());
  // The range is not symmetrical: the positive end is ...58,07, while ...58,08 exists only with a
  // minus.
  EXPECT_FALSE(AcceptFixedPointEdit(Q("92233720368547758,08"), 100, valid).has_value());
  EXPECT_TRUE(AcceptFixedPointEdit(Q("-92233720368547758,08"), 100, valid).has_value());
}

TEST(FixedPointRules, PastedPointBecomesComma) {
  const auto valid = [](const QString& t) { return IsValidFixedPointText(t); };
  // The caller must keep the returned text, not the one it passed in: the reader knows only the
  // comma and would read "12.5" as 0.
  const auto kept = AcceptFixedPointEdit(Q("12.5"), 100, valid);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(*kept, Q("12,5"));
  EXPECT_EQ(FixedPointFromText(*kept, 100), 1250);
  EXPECT_FALSE(AcceptFixedPointEdit(Q("1.2.3"), 100, valid).has_value());
}

// A whole-number field takes no separator and no field more decimals than
// its scale: "12,5" once stood in a whole-number field and was read as 0,
// "1,255" in a field of hundredths as 1,25.
TEST(FixedPointRules, NoTextIsTakenThatTheValueWouldReadInPart) {
  const auto valid = [](const QString& t) { return IsValidFixedPointText(t); };
  // Despite its name, zecimale is a scale and not a count of decimals: 100 allows two, 10 allows
  // one, 1 and 0 allow none. A trailing comma is refused too where no decimal may follow, as in
  // "12," at 0.
  struct Caz {
    const char* text;
    int zecimale;
    bool luat;
  } cazuri[] = {
      {"12,5", 0, false}, {"12.5", 0, false}, {"12,", 0, false}, {"12,5", 1, false}, {"125", 0, true},
      {"-125", 1, true},  {"1,255", 100, false}, {"1,25", 100, true}, {"1,", 100, true}, {"1,5", 10, true},
      {"1,55", 10, false},
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(AcceptFixedPointEdit(Q(c.text), c.zecimale, valid).has_value(), c.luat) << c.text << " " << c.zecimale;
}

TEST(FixedPointRules, MarkPositions) {
  // Every character 10 pixels wide: a mark's offset is ten times the characters before it.
  EXPECT_EQ(FixedPointMarkPositions(Q("1234567"), OnePixelPerChar), (std::vector<int>{10, 40}));
  // The sign is not a digit, so three digits after it need no mark. In "-123456" the mark comes
  // after four characters, at 40.
  EXPECT_EQ(FixedPointMarkPositions(Q("-123"), OnePixelPerChar), std::vector<int>{});
  EXPECT_EQ(FixedPointMarkPositions(Q("-123456"), OnePixelPerChar), (std::vector<int>{40}));
  // Decimals are grouped from the comma to the right: the mark follows "1,234", five characters,
  // at 50. With "1,234" alone the group ends the text and gets no mark.
  EXPECT_EQ(FixedPointMarkPositions(Q("1,2345"), OnePixelPerChar), (std::vector<int>{50}));
  EXPECT_EQ(FixedPointMarkPositions(Q("1,234"), OnePixelPerChar), std::vector<int>{});
  // 17 digits on a side make five marks, and both sides are marked.
  EXPECT_EQ(FixedPointMarkPositions(Q("12345678901234567,12345678901234567"), OnePixelPerChar).size(), 10u);
  // Longer assigned texts get all their marks: the list grows as needed.
  EXPECT_EQ(FixedPointMarkPositions(QString(60, QLatin1Char('9')), OnePixelPerChar).size(), 19u);
  try {
    FixedPointMarkPositions(Q("1,2,3"), OnePixelPerChar);
    FAIL() << "two commas must be reported";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), Q("Doua virgule in acelasi numar!"));
  }
}

// The description is read from left to right and later parts override earlier ones. A plain
// character stands for itself and $$ for a dollar. $> takes a range from two ends, each a
// character, $$ or $ with a three-digit decimal code. $s0 makes what follows be removed and $s1
// added again: "ab$s0b$s1c" adds a and b, removes b, then adds c.
TEST(FilterRules, Descriptions) {
  auto allowed = [](const char* d) {
    const CharacterSet set = ParseFilterDescription(Q(d));
    QString out;
    // Only printable ASCII is listed, so a wrongly admitted character outside 32 to 126 would not
    // show here.
    for (int i = 32; i < 127; ++i)
      if (set[i]) out += QChar(i);
    return out;
  };
  EXPECT_EQ(allowed("0123456789"), Q("0123456789"));
  EXPECT_EQ(allowed("0123456789,"), Q(",0123456789"));
  EXPECT_EQ(allowed("$>az$s0m"), Q("abcdefghijklnopqrstuvwxyz"));
  EXPECT_EQ(allowed("$>$048$057"), Q("0123456789"));
  EXPECT_EQ(allowed("$$a"), Q("$a"));
  EXPECT_EQ(allowed("$>za"), Q(""));  // last below first: nothing
  EXPECT_EQ(allowed("ab$s0b$s1c"), Q("ac"));
  EXPECT_EQ(allowed("$>$$$$"), Q("$"));
  EXPECT_EQ(allowed(""), Q(""));
}

// The index in the messages counts from 1. When the text ends too early it points one past the
// last character: "abc$" has four and reports 5. For a wrong code it is the first digit, so
// "$>$300z" reports 4.
TEST(FilterRules, FaultyDescriptions) {
  struct Case {
    const char* description;
    const char* message;
  } cases[] = {
      {"abc$", "Linia se termina in mod neasteptat la index=5"},
      {"$x", "Nu cunosc comanda la index=2"},
      {"$s2", "Cod comanda necunoscut la index=3"},
      {"$s", "Linia se termina in mod neasteptat la index=3"},
      {"$>", "EOL! Index=3"},
      {"$>a", "Linia se termina in mod neasteptat la index=4"},
      {"$>$x1", "La index 4 asteptam Cifra sau $"},
      {"$>$04", "Lungime insuficienta la index=4"},
      {"$>$0a8z", "La index 5 asteptam Cifra sau $"},
      {"$>$300z", "Codul 300 depaseste 255 la index=4"},
      {"$>a$", "Linia se termina in mod neasteptat la index=5"},
  };
  for (const auto& c : cases) {
    try {
      ParseFilterDescription(Q(c.description));
      // Records the failure without leaving the test, so the remaining descriptions are still
      // tried.
      ADD_FAILURE() << c.description << " was accepted";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), Q(c.message)) << c.description;
    }
  }
}

TEST(FilterRules, Membership) {
  const CharacterSet set = ParseFilterDescription(Q("0123456789ş"));
  EXPECT_TRUE(TextInCharacterSet(Q("12ş"), set));
  // An empty text has no character that could fall outside the set, so a filtered field can be
  // cleared.
  EXPECT_TRUE(TextInCharacterSet(Q(""), set));
  EXPECT_FALSE(TextInCharacterSet(Q("12a"), set));
  EXPECT_FALSE(TextInCharacterSet(Q("€1"), CharacterSet()));
  EXPECT_FALSE(TextInCharacterSet(Q("\u4e00"), set));  // a character code page 1250 lacks
}

// Here the second number is a count of decimals, not a scale as in AcceptFixedPointEdit. The limit
// is 17 characters without the comma, the minus included: "123456789012345,67" just fits. With no
// decimals a trailing comma still passes, but a digit after it does not.
TEST(NumericEditorRules, AcceptText) {
  struct Case {
    const char* text;
    int decimals;
    const char* admitted;  // nullptr: refused
  } cases[] = {
      {"1.5", 2, "1,5"},
      {"1,55", 2, "1,55"},
      {"1,555", 2, nullptr},
      {"--1", 2, nullptr},
      {"1-", 2, nullptr},
      {"-", 2, "-"},
      {",", 2, ","},
      {"", 2, ""},
      {"1,2,3", 2, nullptr},
      {"1.2,3", 2, nullptr},
      {"a", 2, nullptr},
      {"1,5", 0, nullptr},
      {"1,", 0, "1,"},
      {"1,2345", 4, "1,2345"},
      {"12345678901234567", 2, "12345678901234567"},
      {"123456789012345678", 2, nullptr},  // 18 characters
      {"-1234567890123456", 2, "-1234567890123456"},
      {"-12345678901234567", 2, nullptr},  // the minus sign counts
      {"123456789012345,67", 2, "123456789012345,67"},
      {"1234567890123456,78", 2, nullptr},
  };
  for (const auto& c : cases) {
    const auto r = AcceptNumericEditorText(Q(c.text), c.decimals);
    if (c.admitted)
      EXPECT_EQ(r.value_or(Q("<refused>")), Q(c.admitted)) << c.text;
    else
      EXPECT_FALSE(r.has_value()) << c.text;
  }
}

// One text goes through all four readers: whole part, hundredths, ten-thousandths and currency,
// which also counts ten-thousandths. Surplus decimals are dropped toward zero, so "-1,5" has the
// whole part -1. The sign holds even without a whole part: "-,5" is -50 in hundredths.
TEST(NumericEditorRules, ReadValues) {
  struct Case {
    const char* text;
    long long fara, doua, patru, currency;
  } cases[] = {
      {"12,5", 12, 1250, 125000, 125000},
      {"12,345", 12, 1234, 123450, 123450},
      {"", 0, 0, 0, 0},
      {"-1,5", -1, -150, -15000, -15000},
      {"-", 0, 0, 0, 0},
      {",", 0, 0, 0, 0},
      {"-,5", 0, -50, -5000, -5000},
      {"7", 7, 700, 70000, 70000},
      {"0,1234", 0, 12, 1234, 1234},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumTextFaraZecimale(Q(c.text)), c.fara) << c.text;
    EXPECT_EQ(NumTextScaled(Q(c.text), 2), c.doua) << c.text;
    EXPECT_EQ(NumTextScaled(Q(c.text), 4), c.patru) << c.text;
    EXPECT_EQ(NumTextCurrency(Q(c.text)), c.currency) << c.text;
  }
}

TEST(NumericEditorRules, ReadersNeverWrap) {
  // 17 digits fit in the editor; scaled by 100 or 10000 they pass the 64-bit range.
  EXPECT_EQ(NumTextFaraZecimale(Q("99999999999999999")), 99999999999999999LL);
  // Unlike FixedPointFromText, which gives 0 and clears a flag, these readers raise, so the caller
  // must be ready for EIntOverflow.
  EXPECT_THROW(NumTextScaled(Q("99999999999999999"), 2), platform::EIntOverflow);
  // The 17 digits fit in 64 bits; it is the filling up to four decimals that passes the range.
  EXPECT_THROW(NumTextScaled(Q("999999999999999,99"), 4), platform::EIntOverflow);
  EXPECT_THROW(NumTextCurrency(Q("9999999999999999")), platform::EIntOverflow);
  // Both exact ends of the 64-bit range must still be read, so the overflow check may not be
  // stricter than the range.
  EXPECT_EQ(NumTextScaled(Q("92233720368547758,07"), 2), std::numeric_limits<long long>::max());
  EXPECT_EQ(NumTextScaled(Q("-92233720368547758,08"), 2), std::numeric_limits<long long>::min());
}

TEST(NumericEditorRules, WriteValues) {
  EXPECT_EQ(NumTextFromScaled(-150, 2), Q("-1,50"));
  // Decimals that are all zero are left out together with the comma; otherwise they are written in
  // full, as "12,5000" below.
  EXPECT_EQ(NumTextFromScaled(1200, 2), Q("12"));
  EXPECT_EQ(NumTextFromScaled(-5, 2), Q("-0,05"));
  EXPECT_EQ(NumTextFromScaled(125000, 4), Q("12,5000"));
  EXPECT_EQ(NumTextFromScaled(std::numeric_limits<long long>::min(), 2), Q("-92233720368547758,08"));
  // Currency is held in ten-thousandths but shown with two decimals, the rest cut: 123456 is
  // 12,3456 and gives "12,34". Unlike the scaled writer, it keeps ",00".
  EXPECT_EQ(NumTextFromCurrency(123456), Q("12,34"));
  EXPECT_EQ(NumTextFromCurrency(-50000), Q("-5,00"));
  EXPECT_EQ(NumTextFromFaraZecimale(-42), Q("-42"));
}

// Each number counts the characters before a tick, the sign included, so "-1234" gives 2. Decimals
// get no ticks here, unlike in FixedPointMarkPositions.
TEST(NumericEditorRules, Ticks) {
  EXPECT_EQ(NumTextTickAfter(Q("1234567")), (std::vector<int>{1, 4}));
  EXPECT_EQ(NumTextTickAfter(Q("-123")), std::vector<int>{});
  EXPECT_EQ(NumTextTickAfter(Q("-1234")), (std::vector<int>{2}));
  EXPECT_EQ(NumTextTickAfter(Q("1234,5678")), (std::vector<int>{1}));
  EXPECT_EQ(NumTextTickAfter(Q("123")), std::vector<int>{});
}

// The caret counts from 1, before the first character, to the length plus 1. The selection is a
// signed length from the caret: positive to the right, negative to the left. The acceptor sees the
// whole candidate text before it replaces the old one.
TEST(EditBuffer, TypingReplacesSelection) {
  const KytEditBuffer::Acceptor any = [](QString&) { return true; };
  KytEditBuffer b;
  b.Text = Q("123");
  b.SelectAll();
  EXPECT_TRUE(b.ReplaceSelection(Q("4"), any));
  EXPECT_EQ(b.Text, Q("4"));
  EXPECT_EQ(b.Caret, 2);
  EXPECT_EQ(b.Selection, 0);
  // A selection running left of the caret.
  b.Text = Q("abcdef");
  b.Caret = 5;
  // Caret 5 stands before "e", so three characters back are positions 2 to 4. After "XY" is put at
  // 2 the caret stands at 4, behind it.
  b.Selection = -3;  // "bcd"
  EXPECT_EQ(b.SelectedText(), Q("bcd"));
  EXPECT_TRUE(b.ReplaceSelection(Q("XY"), any));
  EXPECT_EQ(b.Text, Q("aXYef"));
  EXPECT_EQ(b.Caret, 4);
  // A refused candidate leaves everything as it was.
  const KytEditBuffer::Acceptor none = [](QString&) { return false; };
  EXPECT_FALSE(b.ReplaceSelection(Q("z"), none));
  EXPECT_EQ(b.Text, Q("aXYef"));
  EXPECT_EQ(b.Caret, 4);
}

TEST(EditBuffer, BackspaceAndDelete) {
  const KytEditBuffer::Acceptor any = [](QString&) { return true; };
  KytEditBuffer b;
  b.Text = Q("abc");
  b.Caret = 1;
  // False means there was nothing to remove: no character before caret 1, and none after caret 4
  // in a text of three.
  EXPECT_FALSE(b.Backspace(any));
  EXPECT_EQ(b.Caret, 1);
  b.Caret = 4;
  EXPECT_FALSE(b.Delete(any));
  EXPECT_TRUE(b.Backspace(any));
  EXPECT_EQ(b.Text, Q("ab"));
  EXPECT_EQ(b.Caret, 3);
  b.Caret = 1;
  // Delete removes to the right of the caret and leaves it in place, while Backspace moves it back
  // by one.
  EXPECT_TRUE(b.Delete(any));
  EXPECT_EQ(b.Text, Q("b"));
  EXPECT_EQ(b.Caret, 1);
}

TEST(EditBuffer, WordMoves) {
  // Blank and comma both separate words. A move first passes the separators beside the caret, then
  // the word behind them: from 7 to the left it skips the blank and stops at 4, before "50". At
  // either end of the text the caret stays.
  const QString t = Q("12,50 lei net");
  struct Case {
    int from, left, right;
  } cases[] = {
      {1, 1, 3},   // "12|,50"
      {3, 1, 6},   // before ',': right skips ',' and lands before the blank
      {7, 4, 10},  // before "lei"
      {14, 11, 14}, {11, 7, 14},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KytEditBuffer::WordLeftOf(t, c.from), c.left) << c.from;
    EXPECT_EQ(KytEditBuffer::WordRightOf(t, c.from), c.right) << c.from;
  }
}

TEST(EditBuffer, CaretFromMouse) {
  // Gives the width of the first n characters. The third character spans 20 to 30, so 27 is past
  // its middle and the caret goes after it, to 4.
  const auto prefix = [](int n) { return n * 10; };  // characters 10 pixels wide, text from x = 4
  const QString t = Q("1234");
  EXPECT_EQ(CaretFromMouseX(t, 4 + 3, prefix), 1);   // near the left edge of '1'
  EXPECT_EQ(CaretFromMouseX(t, 4 + 5, prefix), 2);   // a tie goes after
  EXPECT_EQ(CaretFromMouseX(t, 4 + 27, prefix), 4);  // nearer the right edge of '3'
  EXPECT_EQ(CaretFromMouseX(t, 4 + 100, prefix), 5);
  // Left of the text the caret goes after the last character, as the editor always did.
  EXPECT_EQ(CaretFromMouseX(t, 1, prefix), 5);
}

// The in-place editor's two selection operations on a text of 6 characters
// (caret 1 is before the first one).
TEST(EditBuffer, SelStartKeepsTheFarEndAndSelLengthStopsAtTheText) {
  // The argument of SetSelStart counts from 0 while the caret counts from 1, so start 3 puts the
  // caret at 4. With caret 3 and two characters selected the far end is 5; start 0 moves the caret
  // to 1 and stretches the selection to four, "abcd".
  struct Caz {
    int caret, selectie;   // before
    const char* operatie;  // "start" or "lungime"
    int argument;
    int caretDupa, selectieDupa;
    const char* selectat;
  } cazuri[] = {
      {1, 0, "start", 0, 1, 0, ""},      // no move: nothing changes
      {3, 2, "start", 0, 1, 4, "abcd"},  // moving left lengthens to the same end
      {2, 4, "start", 3, 4, 2, "de"},    // moving right shortens to the same end
      {2, 1, "start", 4, 5, 0, ""},      // past the end: never below 0
      {2, 0, "start", 99, 7, 0, ""},     // limited to the text's length
      {2, 0, "start", -5, 1, 1, "a"},      // left of a caret without selection: selects up to it
      {1, 0, "lungime", 6, 1, 6, "abcdef"},  // the whole text
      {4, 0, "lungime", 99, 4, 3, "def"},    // at most what follows the caret
      {4, 2, "lungime", 0, 4, 0, ""},        // nothing selected
      {4, 2, "lungime", -1, 4, 0, ""},       // never below 0
  };
  for (const Caz& c : cazuri) {
    KytEditBuffer b;
    b.Text = Q("abcdef");
    b.Caret = c.caret;
    b.Selection = c.selectie;
    if (std::string(c.operatie) == "start")
      b.SetSelStart(c.argument);
    else
      b.SetSelLength(c.argument);
    EXPECT_EQ(b.Caret, c.caretDupa) << c.operatie << c.argument;
    EXPECT_EQ(b.Selection, c.selectieDupa) << c.operatie << c.argument;
    EXPECT_EQ(b.SelectedText(), Q(c.selectat)) << c.operatie << c.argument;
  }
  // The editor's two uses: select the whole text, then the caret after it.
  KytEditBuffer b;
  b.Text = Q("12,50");
  b.Caret = 3;
  // The far end stays at caret 3, so this alone selects "12"; the length set next widens it to all
  // five characters.
  b.SetSelStart(0);
  b.SetSelLength(b.Length());
  EXPECT_EQ(b.SelectedText(), Q("12,50"));
  b.SetSelLength(0);
  b.SetSelStart(b.Length());
  EXPECT_EQ(b.Caret, 6);
  EXPECT_EQ(b.Selection, 0);
}
