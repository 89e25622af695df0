// The popup form, the octagonal button and the colour routines of the popup unit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "foundation/controls/NicePopUpMain.h"
#include "tests/support/Capturi.h"

using namespace foundation;

namespace {

// Reduces a colour to its 8-bit red, green and blue, so that alpha and the way QColor stores the
// colour play no part in the comparison.
std::tuple<int, int, int> Bytes(const QColor& c) { return {c.red(), c.green(), c.blue()}; }

}  // namespace

TEST(NicePopUp, ColourShift) {
  // The first three arguments are the shifts of red, green and blue, and each result is held
  // within 0 to 255: 250 + 12 stops at 255, 5 - 12 stops at 0, and 100 - 12 gives 88.
  EXPECT_EQ(Bytes(DeplaseazaCuloarea(12, -12, -12, QColor(250, 5, 100))), std::make_tuple(255, 0, 88));
  EXPECT_EQ(Bytes(DeplaseazaCuloarea(-20, -20, 0, QColor(0, 0, 0))), std::make_tuple(0, 0, 0));
  EXPECT_EQ(Bytes(DeplaseazaCuloarea(10, 10, 10, QColor(250, 100, 0))), std::make_tuple(255, 110, 10));
}

TEST(NicePopUp, ColourMix) {
  TColorTransform t;
  EXPECT_EQ(Bytes(t.Transforma(Qt::white)), std::make_tuple(255, 255, 255));  // mixing off
  t.EnableMix = true;
  // The default mix pulls white halfway to red: green and blue drop from 255 to 127, the half
  // being cut and not rounded.
  EXPECT_EQ(Bytes(t.Transforma(Qt::white)), std::make_tuple(255, 127, 127));
  t.BaseColorW = 0;
  t.MixColorW = 0;  // nothing to mix: the colour is returned unchanged
  EXPECT_EQ(Bytes(t.Transforma(QColor(10, 20, 30))), std::make_tuple(10, 20, 30));
  t.BaseColorW = 255;
  t.MixColorW = 255;
  t.MixColor = QColor(0, 0, 255);
  // Equal weights give the plain average: red is (255 + 0) / 2 = 127, while blue is 255 in both
  // colours and stays.
  EXPECT_EQ(Bytes(t.Transforma(QColor(255, 255, 255))), std::make_tuple(127, 127, 255));
  TColorTransform copy;
  copy.Assign(t);
  EXPECT_EQ(copy.BaseColorW, 255);
  EXPECT_EQ(copy.MixColor, QColor(0, 0, 255));
  EXPECT_TRUE(copy.EnableMix);
}

TEST(NicePopUp, NewPopupShape) {
  TNicePopUp popup;
  EXPECT_EQ(popup.CornerW(), 10);
  EXPECT_FALSE(popup.HaveShadow());
  EXPECT_TRUE(popup.windowFlags() & Qt::FramelessWindowHint);
  popup.resize(200, 100);
  const QRegion plain = popup.Shape();
  // With a corner of 10 the point (1, 1) lies in the triangle that is cut off.
  EXPECT_FALSE(plain.contains(QPoint(1, 1)));  // the corner is cut
  EXPECT_TRUE(plain.contains(QPoint(100, 50)));
  // The bottom row of the 100 is outside the shape even without a shadow, so the form's body is
  // smaller than the widget.
  EXPECT_FALSE(plain.contains(QPoint(100, 99)));  // no shadow band below
  popup.SetHaveShadow(true);
  // Must be queued before ShowModal, which blocks until the popup closes. The timer fires inside
  // the modal loop, where InModal is true, and done(7) supplies the value ShowModal returns.
  QTimer::singleShot(0, [&popup] {
    EXPECT_TRUE(popup.InModal());
    testsupport::SalveazaCaptura(popup.grab(), QStringLiteral("hc-popup"));
    popup.done(7);
  });
  EXPECT_EQ(popup.ShowModal(), 7);
  EXPECT_FALSE(popup.InModal());
  const QRegion shadowed = popup.mask();
  EXPECT_TRUE(shadowed.contains(QPoint(100, 99)));  // band below
  EXPECT_TRUE(shadowed.contains(QPoint(198, 50)));  // band right
}

TEST(NicePopUp, DragMovesTheForm) {
  TNicePopUp popup;
  popup.resize(200, 100);
  popup.move(100, 100);
  popup.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
  // Read after the window is exposed, since the window system may have placed it somewhere other
  // than the position asked for.
  const QPoint start = popup.pos();
  QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_TRUE(popup.Dragging());
  // From the press at (50, 50) to (70, 60) is 20 right and 10 down, the distance the form must
  // travel. The global point is worked out before the form moves.
  QMouseEvent move(QEvent::MouseMove, QPointF(70, 60), popup.mapToGlobal(QPointF(70, 60)), Qt::NoButton, Qt::LeftButton,
                   {});
  QApplication::sendEvent(&popup, &move);
  EXPECT_EQ(popup.pos(), start + QPoint(20, 10));
  QTest::mouseRelease(&popup, Qt::LeftButton, {}, QPoint(70, 60));
  EXPECT_FALSE(popup.Dragging());
}

TEST(NiceButton, OutlineAndHitTest) {
  // The eight points run from the top left down the left side and round, two for each corner. The
  // last pixel of 75 by 25 is (74, 24), so a corner of 4 puts points at x = 70 and y = 20.
  const QPolygon o = TNiceButton::Outline(QRect(0, 0, 75, 25), 4);
  EXPECT_EQ(o[0], QPoint(4, 0));
  EXPECT_EQ(o[2], QPoint(0, 20));
  EXPECT_EQ(o[4], QPoint(70, 24));
  EXPECT_EQ(o[6], QPoint(74, 4));
  const QPolygon square = TNiceButton::Outline(QRect(0, 0, 10, 10), 0);
  EXPECT_EQ(square[0], square[1]);  // corner 0: a rectangle
  TNiceButton b;
  b.resize(75, 25);
  // Inside the widget's rectangle but in the cut corner, so it is not over the button.
  EXPECT_FALSE(b.PointOver(QPoint(0, 0)));
  EXPECT_TRUE(b.PointOver(QPoint(37, 12)));
  EXPECT_FALSE(b.PointOver(QPoint(80, 12)));
}

TEST(NiceButton, MouseAndKeys) {
  QWidget host;
  host.resize(200, 100);
  auto* b = new TNiceButton(&host);
  b->SetCaption(QStringLiteral("Salveaza"));
  b->setGeometry(10, 10, 90, 30);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  QSignalSpy clicks(b, &TNiceButton::OnClick);

  QTest::mouseMove(b, QPoint(45, 15));
  EXPECT_TRUE(b->Hover());
  EXPECT_FALSE(b->Apasat());
  QTest::mousePress(b, Qt::LeftButton, {}, QPoint(45, 15));
  EXPECT_TRUE(b->Apasat());
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(45, 15));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_FALSE(b->Apasat());
  // A click also ends the hover look, although the mouse is still over the button; the next move
  // brings it back.
  EXPECT_FALSE(b->Hover());

  // Pressed, then dragged off the octagon: the look ends and no click follows.
  QTest::mouseMove(b, QPoint(46, 16));
  ASSERT_TRUE(b->Hover());
  QTest::mousePress(b, Qt::LeftButton, {}, QPoint(46, 16));
  // The point (1, 1) is still inside the widget but in its cut corner, so this checks the octagon
  // and not the rectangle.
  QMouseEvent off(QEvent::MouseMove, QPointF(1, 1), b->mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(b, &off);
  EXPECT_FALSE(b->Hover());
  EXPECT_FALSE(b->Apasat());
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(clicks.count(), 1);

  b->setFocus();
  EXPECT_TRUE(b->Focalizat());
  // Press and release are sent apart to see the pressed look in between; the click is counted
  // after the release.
  QTest::keyPress(b, Qt::Key_Space);
  EXPECT_TRUE(b->Apasat());
  QTest::keyRelease(b, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_FALSE(b->Apasat());
  QTest::keyClick(b, Qt::Key_Return);
  EXPECT_EQ(clicks.count(), 3);
  // The release of an Enter pressed elsewhere (on a message that closed over
  // the button) clicks nothing.
  QTest::keyRelease(b, Qt::Key_Return);
  EXPECT_EQ(clicks.count(), 3);
}

TEST(NiceButton, Looks) {
  QWidget host;
  host.resize(330, 60);
  host.setStyleSheet(QString());
  auto* plain = new TNiceButton(&host);
  plain->SetCaption(QStringLiteral("Renunt"));
  plain->setGeometry(5, 10, 100, 40);
  auto* focused = new TNiceButton(&host);
  focused->SetCaption(QStringLiteral("OK"));
  focused->setGeometry(115, 10, 100, 40);
  // Mixing is switched on for the focused button alone, with the default mix colour and weights.
  TColorTransform mix;
  mix.EnableMix = true;
  focused->SetBgColorTransform(mix);
  auto* disabled = new TNiceButton(&host);
  disabled->SetCaption(QStringLiteral("Inactiv"));
  disabled->setGeometry(225, 10, 100, 40);
  disabled->SetEnabled(false);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  // Done after the window is exposed, so that the button really has the focus when the picture is
  // taken.
  focused->setFocus();
  QApplication::processEvents();
  const QImage shot = host.grab().toImage();
  testsupport::SalveazaCaptura(shot, QStringLiteral("hc-buttons"));
  const QColor faceColour = QApplication::palette().color(QPalette::Button);
  // A disabled button is flat: its face, edges and bands all the button-face colour.
  for (QPoint p : {QPoint(225 + 50, 10 + 3), QPoint(225 + 50, 10 + 38), QPoint(225 + 2, 10 + 20)})
    EXPECT_EQ(shot.pixelColor(p), faceColour) << p.x() << "," << p.y();
  // The focus gradient darkens toward the middle.
  const QColor outer = shot.pixelColor(115 + 3, 10 + 20);
  const QColor middle = shot.pixelColor(115 + 16, 10 + 20);
  EXPECT_LT(middle.red(), outer.red());
  EXPECT_GT(middle.blue(), outer.blue());
}
