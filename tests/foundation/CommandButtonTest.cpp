#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "foundation/forms/CommandButton.h"
#include "tests/support/Capturi.h"

namespace {

using foundation::TColorMenuMainCommand;

// Leftmost column in which a pixel differs from the background colour.
int FirstInkColumn(const QImage& image, QRgb background, int fromY, int toY) {
  for (int x = 0; x < image.width(); ++x)
    for (int y = fromY; y < toY; ++y)
      if ((image.pixel(x, y) & 0xffffff) != (background & 0xffffff)) return x;
  return -1;
}

TEST(CommandButtonTest, CaptionsStartRightOfTheImageStrip) {
  TColorMenuMainCommand command;
  EXPECT_EQ(command.size(), QSize(150, 49));
  EXPECT_EQ(command.TextLeft(), 50);
  command.IdleBackColor = Qt::white;
  command.SetCaption(QStringLiteral("Stat de plata"));
  command.SetCaption2(QStringLiteral("luna curenta"));
  EXPECT_EQ(command.CaptionX(), 10);
  QImage shot = command.grab().toImage();
  // The bold "S" starts at or a pixel after x = 10.
  const int ink = FirstInkColumn(shot, qRgb(255, 255, 255), 0, shot.height());
  EXPECT_GE(ink, 10);
  EXPECT_LE(ink, 12);
  // Two lines: ink in the first and in the second cell.
  EXPECT_GE(FirstInkColumn(shot, qRgb(255, 255, 255), 2, 16), 10);
  EXPECT_GE(FirstInkColumn(shot, qRgb(255, 255, 255), 18, 32), 10);

  QPixmap red(20, 20);
  red.fill(Qt::red);
  const QList<QPixmap> images{red};
  command.ListaImagini = &images;
  command.SetIndexImagine(0);
  EXPECT_EQ(command.CaptionX(), 60);
  shot = command.grab().toImage();
  EXPECT_EQ(shot.pixelColor(25, 24), QColor(Qt::red));  // centred in the 50-pixel strip
  EXPECT_EQ(shot.pixelColor(14, 24), QColor(Qt::white));
  const int captionInk = FirstInkColumn(shot.copy(50, 0, 100, 49), qRgb(255, 255, 255), 0, 49);
  EXPECT_GE(captionInk + 50, 60);
  EXPECT_LE(captionInk + 50, 62);

  command.SetIndexImagine(1);  // beyond the list: no image
  EXPECT_EQ(command.CaptionX(), 10);
}

TEST(CommandButtonTest, MouseOverHighlightsAndShowsTheTip) {
  QWidget window;
  auto* command = new TColorMenuMainCommand(&window);
  command->IdleBackColor = Qt::white;
  command->FocusBackColor = QColor(0, 0, 160);
  command->SetCaption(QStringLiteral("Fluturasi"));
  command->SetCommandHint(QStringLiteral("F5"));
  window.resize(300, 200);
  window.show();
  QApplication::setActiveWindow(&window);
  // The mouse's look alone: the keyboard's focus frame is tested on its own.
  // The window's activation may hand the focus back later, so the command
  // takes none here.
  command->setFocusPolicy(Qt::NoFocus);
  command->clearFocus();
  QSignalSpy clicks(command, &TColorMenuMainCommand::OnClick);

  QTest::mouseMove(command, QPoint(20, 20));
  EXPECT_TRUE(command->Highlighted());
  QImage shot = command->grab().toImage();
  testsupport::SalveazaCaptura(shot, QStringLiteral("hforms-command"));
  EXPECT_EQ(shot.pixelColor(140, 5), QColor(0, 0, 160));
  // The tip ends 20 pixels left of the right edge, on the bottom edge.
  bool tipInk = false;
  for (int x = 100; x < 130; ++x)
    for (int y = 35; y < 49; ++y)
      if (shot.pixelColor(x, y) != QColor(0, 0, 160)) tipInk = true;
  EXPECT_TRUE(tipInk);
  for (int y = 0; y < 49; ++y) EXPECT_EQ(shot.pixelColor(145, y), QColor(0, 0, 160)) << y;

  QTest::mouseClick(command, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicks.count(), 1);

  QMouseEvent off(QEvent::MouseMove, QPointF(200, 20), command->mapToGlobal(QPointF(200, 20)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(command, &off);
  EXPECT_FALSE(command->Highlighted());
  EXPECT_EQ(command->grab().toImage().pixelColor(140, 5), QColor(Qt::white));

  QTest::mouseMove(command, QPoint(30, 30));
  EXPECT_TRUE(command->Highlighted());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(command, &leave);
  EXPECT_FALSE(command->Highlighted());
}

// A column of commands driven by keys alone: Tab and the arrows move the
// focus in reading order past a hidden command, Enter and Space start only
// the focused one, and the focused command carries a frame that the one
// under the mouse does not.
TEST(CommandButtonTest, KeysMoveTheFocusAndStartTheFocusedCommand) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  QList<TColorMenuMainCommand*> commands;
  QList<QSignalSpy*> spies;
  for (const char* name : {"Unu", "Ascuns", "Doi", "Trei"}) {
    auto* c = new TColorMenuMainCommand(&window);
    c->setObjectName(QLatin1String(name));
    c->SetCaption(QLatin1String(name));
    c->IdleBackColor = Qt::white;
    c->FocusBackColor = QColor(255, 240, 200);
    c->IdleComandFontColor = QColor(0, 0, 128);
    c->setMinimumSize(200, 49);
    layout->addWidget(c);
    commands << c;
    spies << new QSignalSpy(c, &TColorMenuMainCommand::OnClick);
  }
  commands[1]->setVisible(false);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  commands[0]->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), commands[0]);

  auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(focused(), "Doi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(focused(), "Trei");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // the last stays
  EXPECT_EQ(focused(), "Trei");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // past the hidden one
  EXPECT_EQ(focused(), "Unu");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(focused(), "Unu");

  struct Key {
    Qt::Key key;
    const char* target;
    int index;
  };
  for (const Key& k : {Key{Qt::Key_Return, "Unu", 0}, Key{Qt::Key_Space, "Doi", 2}, Key{Qt::Key_Enter, "Trei", 3}}) {
    commands[k.index]->setFocus(Qt::TabFocusReason);
    for (QSignalSpy* s : spies) s->clear();
    QTest::keyClick(commands[k.index], k.key);
    for (int i = 0; i < commands.size(); ++i)
      EXPECT_EQ(spies[i]->count(), i == k.index ? 1 : 0) << k.target << " " << i;
  }
  // Enter with a modifier is not a start.
  spies[3]->clear();
  QTest::keyClick(commands[3], Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(spies[3]->count(), 0);

  // The focus frame: dark on the focused command's edge, absent on another
  // one highlighted by the mouse.
  EXPECT_TRUE(commands[3]->FocusMark());
  const QImage focusedShot = commands[3]->grab().toImage();
  EXPECT_EQ(focusedShot.pixelColor(1, 20), QColor(0, 0, 128));
  EXPECT_EQ(focusedShot.pixelColor(100, 1), QColor(0, 0, 128));
  EXPECT_EQ(focusedShot.pixelColor(100, 20), QColor(Qt::white));  // the mouse's look is the mouse's
  QTest::mouseMove(commands[2], QPoint(100, 20));
  EXPECT_TRUE(commands[2]->Highlighted());
  EXPECT_FALSE(commands[2]->FocusMark());
  const QImage hoverShot = commands[2]->grab().toImage();
  EXPECT_EQ(hoverShot.pixelColor(1, 20), QColor(255, 240, 200));
  commands[2]->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(commands[3]->FocusMark());
  EXPECT_EQ(commands[3]->grab().toImage().pixelColor(1, 20), QColor(Qt::white));
  qDeleteAll(spies);
}

}  // namespace
