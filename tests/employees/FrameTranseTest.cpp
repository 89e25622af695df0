/*
 * Drives the seniority-band frames through simulated keys, menu actions and setters, then reads
 * back the row widgets. Rows are numbered from 1 and form a chain: a row's lower bound is the
 * previous row's upper bound plus one, so editing one bound shows up in the next row. Keyboard and
 * menu cases show the frame first and set focus, because the shortcuts and the menu's entries
 * depend on which edit holds it. The last case uses setters alone and never shows its frame.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

#include "employees/TranseVechime.h"
#include "foundation/controls/MaskEdit.h"
#include "platform/Exceptions.h"
#include "tests/employees/Suport.h"

namespace employees {
namespace {

using test::Arata;

// Reads the Text role, which colours an edit's content; labels draw with WindowText, so the lower
// bounds are checked through that role instead.
QColor Culoare(QWidget* w) { return w->palette().color(QPalette::Text); }

TEST(FrameTranse, ANewFrameProlongedByItsShortcutAndTyped) {
  TTranseVechime f;
  Arata(f);
  EXPECT_TRUE(f.PinaLa(1)->isVisible());
  EXPECT_FALSE(f.PinaLa(2)->isVisible());
  f.PinaLa(1)->setFocus();
  QTest::keyClick(f.PinaLa(1), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(f.NumarTranse(), 2);
  EXPECT_TRUE(f.PinaLa(2)->isVisible());
  EXPECT_EQ(f.DeLa(2)->text(), "0");
  EXPECT_EQ(f.PinaLa(2)->text(), "1");
  EXPECT_TRUE(f.PinaLa(2)->hasFocus());
  // Back up, and 23 typed over the first bound.
  QTest::keyClick(f.PinaLa(2), Qt::Key_Up);
  EXPECT_TRUE(f.PinaLa(1)->hasFocus());
  f.PinaLa(1)->selectAll();
  QTest::keyClicks(f.PinaLa(1), "23");
  EXPECT_EQ(f.PinaLa(1)->text(), "23");
  EXPECT_EQ(f.DeLa(2)->text(), "24");
  // Only the neighbouring lower bound is recomputed. Row 2 now runs from 24 to 1, an inverted
  // band, and its upper bound turns red while the valid first row stays blue.
  EXPECT_EQ(f.PinaLa(2)->text(), "1");
  EXPECT_EQ(Culoare(f.PinaLa(2)), QColor(Qt::red));
  EXPECT_EQ(Culoare(f.PinaLa(1)), QColor(Qt::blue));
  EXPECT_EQ(f.DeLa(1)->palette().color(QPalette::WindowText), QColor(Qt::blue));
  test::Captura(f, "TTranseVechime");
}

TEST(FrameTranse, ALetterInAnUpperBoundInsertsNothing) {
  TTranseVechimeSiSelectie f;
  Arata(f);
  QLineEdit* e = f.PinaLa(1);
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, "1a2-b");
  // The letters and the minus sign are dropped, leaving 12; after Backspace the bound is 1, so the
  // next row starts at 2.
  EXPECT_EQ(e->text(), "12");
  QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_EQ(e->text(), "1");
  EXPECT_EQ(f.DeLa(2)->text(), "2");
  // The value edit takes digits only, through its mask.
  foundation::TMaskEdit* v = f.Valoare(1);
  QTest::keyClick(e, Qt::Key_Right);  // caret at the end: on to the value
  EXPECT_TRUE(v->hasFocus());
  v->setCursorPosition(0);
  QTest::keyClicks(v, "1x50000");
  // The mask supplies the comma and the space, so the edit shows them, while GetFactor returns the
  // bare digits 150000.
  EXPECT_EQ(f.GetTextEditareFactor(1), "1, 50000");
  EXPECT_EQ(f.GetFactor(1), "150000");
  v->setCursorPosition(0);
  QTest::keyClick(v, Qt::Key_Left);
  EXPECT_TRUE(e->hasFocus());
}

TEST(FrameTranse, AtThirtyBandsProlongingDoesNothingAndIsNotOffered) {
  TTranseVechime f;
  Arata(f);
  f.PinaLa(1)->setFocus();
  for (int i = 2; i <= 30; ++i) {
    // Each prolongation moves the focus to the new row, so the next key must go to whichever
    // widget holds it now. The frame starts with one band, hence 29 presses to reach 30.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.NumarTranse(), i);
  }
  const QString ultima = f.PinaLa(30)->text();
  QTest::keyClick(f.PinaLa(30), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(f.NumarTranse(), 30);
  EXPECT_EQ(f.PinaLa(30)->text(), ultima);
  f.PregatesteMeniul();
  EXPECT_FALSE(f.Prelungeste->isVisible());
  EXPECT_TRUE(f.StergeLinia->isVisible());
  // The client scrolled to keep the focused row in view.
  EXPECT_TRUE(f.VScroll->isVisible());
  EXPECT_GT(f.VScroll->value(), 0);
  // Down from the last row goes nowhere.
  QTest::keyClick(f.PinaLa(30), Qt::Key_Down);
  EXPECT_TRUE(f.PinaLa(30)->hasFocus());
}

TEST(FrameTranse, PresetFromTheMenuThenCtrlDeleteRemovesTheFocusedBand) {
  TTranseVechimeSiSelectie f;
  Arata(f);
  f.SetFactor(1, "150000");
  f.TranseIncadrare->trigger();
  EXPECT_EQ(f.NumarTranse(), 11);
  EXPECT_TRUE(f.PinaLa(1)->hasFocus());
  // Applying the preset also blanks the factor set above, leaving just the mask's placeholders.
  EXPECT_EQ(f.GetTextEditareFactor(1), "*, *****");
  f.PinaLa(2)->setFocus();
  QTest::keyClick(f.PinaLa(2), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f.NumarTranse(), 10);
  // The remaining bands still join without a gap: row 2 ends at 119 and row 3 starts at 120. Row
  // 11, now past the count, is hidden.
  EXPECT_EQ(f.GetDeLa(2), 24);
  EXPECT_EQ(f.GetPinaLa(2), 119);
  EXPECT_EQ(f.GetDeLa(3), 120);
  EXPECT_FALSE(f.PinaLa(11)->isVisible());
  EXPECT_FALSE(f.Valoare(11)->isVisible());
  test::Captura(f, "TTranseVechimeSiSelectie");
  // With no upper bound focused the menu offers no deletion.
  f.Valoare(1)->setFocus();
  f.PregatesteMeniul();
  EXPECT_FALSE(f.StergeLinia->isVisible());
  EXPECT_TRUE(f.Prelungeste->isVisible());
  f.PinaLa(3)->setFocus();
  f.PregatesteMeniul();
  f.PopupMenu1->adjustSize();
  test::Captura(*f.PopupMenu1, "PopupMenu1");
}

TEST(FrameTranse, TheBarsFollowTheClientsSize) {
  TTranseVechime f;
  f.resize(320, 220);
  Arata(f);
  // BottomMostShape stands below row 30: the range always spans every row.
  EXPECT_TRUE(f.VScroll->isVisible());
  // The content is 20 * 30 + 5 + 1 = 606 pixels high, so a client 200 high could scroll to 406.
  EXPECT_EQ(f.VScroll->maximum(), 20 * 30 + 5 + 1 - f.Client->height());
  EXPECT_EQ(f.Client->height(), f.LeftHeader->height());
  EXPECT_FALSE(f.HScroll->isVisible());
  f.VScroll->setValue(100);
  EXPECT_EQ(f.Client->DeplasareY(), 100);
  // The row header has the client's height and offset, which keeps it aligned with the rows.
  EXPECT_EQ(f.LeftHeader->DeplasareY(), 100);
  f.resize(320, 800);
  QApplication::processEvents();
  EXPECT_FALSE(f.VScroll->isVisible());
  // Once everything fits, the old offset of 100 must return to zero, or the top rows would stay
  // out of reach with no bar.
  EXPECT_EQ(f.Client->DeplasareY(), 0);
  EXPECT_EQ(f.LeftHeader->DeplasareY(), 0);
}

TEST(FrameTranse, FactorMaskAndTheFaultyCount) {
  TTranseVechimeSiSelectie f;
  EXPECT_EQ(f.MascaFactor(), "9, 99999;0;*");
  EXPECT_EQ(f.CatValoare->text(), "Factor multiplicare");
  f.SetMascaFactor("99;1;*");
  f.SetFactor(1, "18");
  EXPECT_EQ(f.GetTextEditareFactor(1), "18");
  // The new mask reaches row 30 too, though few bands are in use.
  EXPECT_EQ(f.Valoare(30)->EditMask(), "99;1;*");
  f.SetNumarTranse(3);
  f.SetDeLa(2, 12);
  f.SetPinaLa(2, 40);
  EXPECT_EQ(f.GetDeLa(3), 41);
  // A damaged count raises the list-index error; the rows stay as they were.
  EXPECT_THROW(f.SetNumarTranse(31), platform::EListError);
  EXPECT_EQ(f.NumarTranse(), 3);
  // The frame is never shown, so isVisible would be false for every row; isHidden tells which rows
  // were hidden explicitly.
  EXPECT_TRUE(f.PinaLa(3)->isHidden() == false);
  EXPECT_TRUE(f.PinaLa(4)->isHidden());
}

}  // namespace
}  // namespace employees
