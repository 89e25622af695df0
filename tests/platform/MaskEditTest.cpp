#include <gtest/gtest.h>

#include "platform/MaskEdit.h"

namespace platform {
namespace {

// What a mask shows for a text, and what it gives back as text and as value.
TEST(EditMask, ShowsTextAndValueOfEachMask) {
  struct Caz {
    const char* mask;
    const char* text;
    const char* shown;
    const char* textOf;
    const char* value;
  } cazuri[] = {
      // Factor masks: one digit, a fixed ", ", five digits; only digits saved.
      {"9, 99999;0;*", "150000", "1, 50000", "150000", "150000"},
      {"9, 99999;0;*", "15", "1, 5****", "15", "15"},
      {"9, 99999;0;*", "", "*, *****", "", ""},
      {"9, 99999;0;*", "1x5", "1, *5***", "1 5", "1 5"},
      // Teaching norms: two digits, literals kept (none here).
      {"99;1;*", "18", "18", "18", "18"},
      {"99;1;*", "7", "7*", "7", "7"},
      // Literals kept in the text: the text maps place by place.
      {"99-99;1;_", "12-34", "12-34", "12-34", "1234"},
      {"99-99;1;_", "1", "1_-__", "1 -", "1"},
      {"99-99;0;_", "1234", "12-34", "1234", "1234"},
      // The grid's value column: up to nine digits, the empty places in front,
      // an empty blank field shows blanks.
      {"!999999999;0;", "22", "       22", "22", "22"},
      {"!999999999;0;", "123456789", "123456789", "123456789", "123456789"},
      {"!999999999;0;", "", "         ", "", ""},
      // A personal code: thirteen digits, blank '*'.
      {"9999999999999;1;*", "1800101123456", "1800101123456", "1800101123456", "1800101123456"},
      // No blank field: the class library's '_'; case marks and escapes.
      {">LL\\-00", "ab-12", "AB-12", "AB-12", "AB12"},
      {">LL\\-00", "ab12", "AB-2_", "AB-2", "AB2"},
      {"<LL;0;_", "XY", "xy", "xy", "xy"},
      {"", "free text", "free text", "free text", "free text"},
  };
  for (const Caz& c : cazuri) {
    const EditMask m{QString::fromUtf8(c.mask)};
    const QString shown = m.EditTextFor(QString::fromUtf8(c.text));
    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.mask << " / " << c.text;
    EXPECT_EQ(m.TextOf(shown), QString::fromUtf8(c.textOf)) << c.mask << " / " << c.text;
    EXPECT_EQ(m.ValueWithoutLiterals(shown), QString::fromUtf8(c.value)) << c.mask << " / " << c.text;
  }
}

TEST(EditMask, ParsesFieldsAndPlaces) {
  struct Caz {
    const char* mask;
    int length;
    bool save;
    QChar blank;
    bool leading;
  } cazuri[] = {
      {"9, 99999;0;*", 8, false, u'*', false}, {"99;1;*", 2, true, u'*', false},
      {"!999999999;0;", 9, false, u' ', true}, {"000", 3, true, u'_', false},
      {"\\;99;0;#", 3, false, u'#', false},
  };
  for (const Caz& c : cazuri) {
    const EditMask m{QString::fromUtf8(c.mask)};
    EXPECT_EQ(m.Length(), c.length) << c.mask;
    EXPECT_EQ(m.SaveLiterals(), c.save) << c.mask;
    EXPECT_EQ(m.Blank(), c.blank) << c.mask;
    EXPECT_EQ(m.LeadingBlanks(), c.leading) << c.mask;
  }
  const EditMask m{"\\;99;0;#"};
  EXPECT_TRUE(m.IsLiteral(0));
  EXPECT_EQ(m.EditTextFor("42"), ";42");
}

// '0' is a required digit and '9' an optional one: the reverse of Qt's masks.
TEST(EditMask, RequiredAndOptionalPlaces) {
  const EditMask m{"0099;1;_"};
  EXPECT_TRUE(m.IsRequired(0));
  EXPECT_TRUE(m.IsRequired(1));
  EXPECT_FALSE(m.IsRequired(2));
  EXPECT_TRUE(m.IsComplete(m.EditTextFor("12")));
  EXPECT_FALSE(m.IsComplete(m.EditTextFor("1")));
  EXPECT_TRUE(m.IsComplete(m.EditTextFor("1234")));
}

TEST(EditMask, KeysTypeOverwriteAndSkipLiterals) {
  const EditMask m{"9, 99999;0;*"};
  EditMask::State s{m.EditTextFor(""), 0, 0, 0};
  struct Pas {
    QChar key;
    const char* shown;  // nullptr: refused
    int caret;
  } pasi[] = {
      {u'1', "1, *****", 3},  // the caret jumps over ", "
      {u'x', nullptr, 3},     // a letter inserts nothing
      {u'5', "1, 5****", 4}, {u'0', "1, 50***", 5}, {u'-', nullptr, 5}, {u'0', "1, 500**", 6},
      {u'0', "1, 5000*", 7}, {u'0', "1, 50000", 8}, {u'9', nullptr, 8},  // no place left
  };
  for (const Pas& p : pasi) {
    const auto n = m.Type(s, p.key);
    if (!p.shown) {
      EXPECT_FALSE(n.has_value()) << p.key.toLatin1();
      continue;
    }
    ASSERT_TRUE(n.has_value()) << p.key.toLatin1();
    s = *n;
    EXPECT_EQ(s.Text, QString::fromUtf8(p.shown));
    EXPECT_EQ(s.Caret, p.caret);
  }
  EXPECT_EQ(m.ValueWithoutLiterals(s.Text), "150000");
  // Typing at the start overwrites.
  s.Caret = 0;
  s = *m.Type(s, u'2');
  EXPECT_EQ(s.Text, "2, 50000");
  // Backspace after the literal empties the digit before it.
  s.Caret = 3;
  s = m.Backspace(s);
  EXPECT_EQ(s.Text, "*, 50000");
  EXPECT_EQ(s.Caret, 0);
  // Delete on a literal empties the next input place, the caret stays.
  s.Caret = 1;
  s = m.Delete(s);
  EXPECT_EQ(s.Text, "*, *0000");
  EXPECT_EQ(s.Caret, 1);
  // A selection is emptied before a key lands in its first place.
  s.SelectionStart = 3;
  s.SelectionLength = 5;
  s = *m.Type(s, u'7');
  EXPECT_EQ(s.Text, "*, 7****");
  // A refused key keeps the selection and the text.
  s.SelectionStart = 0;
  s.SelectionLength = 8;
  EXPECT_FALSE(m.Type(s, u'q').has_value());
}

TEST(EditMask, CaseAndKindsOfPlaces) {
  struct Caz {
    const char* mask;
    QChar key;
    QChar expected;  // null: refused
  } cazuri[] = {
      {"0", u'5', u'5'}, {"0", u'a', {}},   {"#", u'-', u'-'},    {"#", u'+', u'+'},  {"9", u'+', {}},
      {"L", u'q', u'q'}, {"L", u'3', {}},   {">L", u'q', u'Q'},   {"<L", u'Q', u'q'}, {"A", u'3', u'3'},
      {"a", u'-', {}},   {"C", u'-', u'-'}, {"><>l", u'q', u'q'},
  };
  for (const Caz& c : cazuri) {
    const EditMask m{QString::fromUtf8(c.mask)};
    const auto a = m.Accept(0, c.key);
    if (c.expected.isNull())
      EXPECT_FALSE(a.has_value()) << c.mask << " " << c.key.toLatin1();
    else
      EXPECT_EQ(a.value_or(u'?'), c.expected) << c.mask << " " << c.key.toLatin1();
  }
}

}  // namespace
}  // namespace platform
