#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "foundation/forms/CommandButton.h"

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
  QSignalSpy clicks(command, &TColorMenuMainCommand::OnClick);

  QTest::mouseMove(command, QPoint(20, 20));
  EXPECT_TRUE(command->Highlighted());
  QImage shot = command->grab().toImage();
  shot.save(QStringLiteral("/tmp/hforms-command.png"));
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

}  // namespace
