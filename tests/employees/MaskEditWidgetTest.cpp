#include <QClipboard>
#include <QSignalSpy>

#include "foundation/controls/MaskEdit.h"
#include "tests/employees/Suport.h"

namespace foundation {
namespace {

TEST(TMaskEdit, KeysPasteAndCutGoThroughTheMask) {
  TMaskEdit e;
  e.SetEditMask("9, 99999;0;*");
  employees::test::Arata(e);
  EXPECT_EQ(e.EditText(), "*, *****");
  QSignalSpy editat(&e, &QLineEdit::textEdited);
  e.setCursorPosition(0);
  QTest::keyClicks(&e, "1a5");
  EXPECT_EQ(e.EditText(), "1, 5****");
  EXPECT_EQ(e.Text(), "15");
  employees::test::Captura(e, "TMaskEdit");
  EXPECT_EQ(editat.count(), 2);  // the letter changed nothing
  QTest::keyClick(&e, Qt::Key_Backspace);
  EXPECT_EQ(e.EditText(), "1, *****");
  // A pasted text keeps only what its places take.
  QGuiApplication::clipboard()->setText("2x7");
  QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e.EditText(), "1, 27***");
  e.selectAll();
  QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(e.EditText(), "*, *****");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1, 27***");
  // Another mask shows the same text through it.
  e.SetText("150000");
  e.SetEditMask("999999;1;_");
  EXPECT_EQ(e.EditText(), "150000");
  // Without a mask it is a plain edit.
  e.SetEditMask("");
  e.selectAll();
  QTest::keyClicks(&e, "ab");
  EXPECT_EQ(e.text(), "ab");
}

}  // namespace
}  // namespace foundation
