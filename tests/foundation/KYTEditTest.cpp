// The fixed-point edit driven as a user drives it: keys, deletions, pasting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "foundation/controls/KYTEdit.h"
#include "platform/MessageSink.h"
#include "tests/support/Capturi.h"
#include "tests/support/TestSupport.h"

namespace kyt_edit_test {

using namespace foundation;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

class KYTEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit = new TKYTEdit(&host);
    edit->setObjectName(QStringLiteral("EditSuma"));
    edit->setGeometry(10, 10, 220, 24);
    host.resize(240, 44);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    edit->setFocus();
  }

  // Types keys one by one into a fresh edit holding start with the caret at its end.
  QString Typed(const QString& start, const QString& keys) {
    edit->setText(start);
    edit->end(false);
    QTest::keyClicks(edit, keys);
    return edit->text();
  }

  QWidget host;
  TKYTEdit* edit = nullptr;
};

TEST_F(KYTEditTest, TypingFollowsTheNumberRules) {
  struct Case {
    int zecimale;
    const char* start;
    const char* keys;
    const char* result;
  } cases[] = {
      {100, "", "123,45", "123,45"},
      {100, "", "12.5", "12,5"},   // a typed '.' is shown as ','
      {100, "", "1,2,3", "1,23"},  // a second separator is refused
      {100, "", "1,2.3", "1,23"},
      {100, "", "1,234", "1,23"},  // a third decimal would be read cut short
      {0, "", "12,5", "125"},      // a whole number takes no separator (it would read as 0)
      {0, "", "-12", "-12"},
      {0, "", "1-2", "12"},  // '-' only where it becomes the first character
      {0, "-5", "-", "-5"},
      {0, "", "12a b", "12"},
      {0, "", "12345678901234567", "12345678901234567"},  // 17 digits at scale 0 would fit...
  };
  for (const auto& c : cases) {
    edit->SetZecimale(c.zecimale);
    EXPECT_EQ(Typed(Q(c.start), Q(c.keys)), Q(c.result)) << c.keys;
  }
  edit->SetZecimale(100);
  // ...but at scale 100 a 17-digit integer part does not fit 64 bits, so the last digit is refused.
  EXPECT_EQ(Typed(QString(), Q("99999999999999999")), Q("9999999999999999"));
  edit->SetZecimale(0);
  EXPECT_EQ(Typed(QString(), Q("123456789012345678")), Q("12345678901234567"));  // an 18th digit
  // '-' typed at the start of a number.
  edit->setText(Q("45"));
  edit->home(false);
  QTest::keyClicks(edit, Q("-"));
  EXPECT_EQ(edit->text(), Q("-45"));
  EXPECT_EQ(edit->IntValue(), -45);
}

TEST_F(KYTEditTest, DeletionsAreChecked) {
  edit->SetZecimale(100);
  edit->setText(Q("12,5"));
  edit->home(false);
  QTest::keyClick(edit, Qt::Key_Backspace);  // at the start: nothing changes
  EXPECT_EQ(edit->text(), Q("12,5"));
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_Delete);  // at the end: nothing changes
  EXPECT_EQ(edit->text(), Q("12,5"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), Q("12,"));
  // A deletion joining two digit runs into 18 digits is refused (nine
  // decimals: both texts stand in the edit before the deletion).
  edit->SetZecimale(1000000000);
  edit->setText(Q("123456789,123456789"));
  edit->setCursorPosition(9);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->text(), Q("123456789,123456789"));
  edit->setText(Q("1234,5678"));
  edit->setCursorPosition(4);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->text(), Q("12345678"));
}

TEST_F(KYTEditTest, PastingIsChecked) {
  edit->SetZecimale(100);
  edit->setText(Q("1"));
  edit->end(false);
  QApplication::clipboard()->setText(Q("2.75"));
  edit->paste();
  EXPECT_EQ(edit->text(), Q("12,75"));  // a pasted '.' becomes ',' as a typed one does
  EXPECT_EQ(edit->IntValue(), 1275);
  QApplication::clipboard()->setText(Q("x1"));
  edit->paste();
  EXPECT_EQ(edit->text(), Q("12,75"));
  QApplication::clipboard()->setText(Q(",5"));
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), Q(",5"));
  EXPECT_EQ(edit->IntValue(), 50);
}

TEST_F(KYTEditTest, ValueRoundTrips) {
  edit->SetZecimale(100);
  struct Case {
    long long value;
    const char* text;
  } cases[] = {{0, "0,00"}, {-5, "-0,05"}, {100, "1,00"}, {12345, "123,45"}};
  for (const auto& c : cases) {
    edit->SetIntValue(c.value);
    EXPECT_EQ(edit->text(), Q(c.text));
    EXPECT_EQ(edit->IntValue(), c.value);
  }
  // Changing the scale leaves the text; the value is read at the new scale.
  edit->SetZecimale(0);
  EXPECT_EQ(edit->text(), Q("123,45"));
  EXPECT_EQ(edit->IntValue(), 0);
}

TEST_F(KYTEditTest, ConversionFaultIsShownAndTextKept) {
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  edit->SetZecimale(-100);  // a scale with no use, given by mistake
  edit->setText(Q("7"));
  testing::internal::CaptureStderr();
  edit->SetIntValue(5);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(edit->text(), Q("7"));
  EXPECT_NE(err.find("EIntOverflow cu mesajul"), std::string::npos) << err;
  EXPECT_NE(err.find("TKYTEdit = EditSuma"), std::string::npos) << err;
}

TEST_F(KYTEditTest, GroupMarks) {
  edit->SetZecimale(0);
  edit->setText(Q("1234567"));
  edit->repaint();
  const QFontMetrics fm = edit->fontMetrics();
  ASSERT_EQ(edit->PozitiiSemne().size(), 2u);
  EXPECT_EQ(edit->PozitiiSemne()[1] - edit->PozitiiSemne()[0], fm.horizontalAdvance(QLatin1Char('2')) +
                                                                   fm.horizontalAdvance(QLatin1Char('3')) +
                                                                   fm.horizontalAdvance(QLatin1Char('4')));
  const QImage shot = edit->grab().toImage();
  testsupport::SalveazaCaptura(shot.copy(0, 0, 90, 24).scaled(360, 96), QStringLiteral("hc-kytedit"));
  const QColor mark = shot.pixelColor(edit->PozitiiSemne()[0], edit->SusSemne());
  EXPECT_EQ(mark, edit->palette().color(QPalette::Text));

  edit->setText(Q("-123"));
  edit->repaint();
  EXPECT_TRUE(edit->PozitiiSemne().empty());
  // Two commas, assigned by a caller: painting goes on without marks.
  edit->setText(Q("1234,5,6"));
  EXPECT_NO_THROW(edit->repaint());
  EXPECT_TRUE(edit->PozitiiSemne().empty());
}

}  // namespace
}  // namespace kyt_edit_test
