/*
 * Draws a small notice window and shows it in two layouts: a plain one, and a taller one with an
 * explanation under the notice. Both paths end in show and repaint, because repaint paints at once
 * instead of waiting for an event loop that is about to be blocked. WaitWin hands out a shared
 * instance and ties its end to that of the application object.
 */
#include "foundation/forms/WaitWin.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

namespace foundation {
namespace {

QPixmap Hourglass() {
  QPixmap pixmap(32, 32);
  // A new pixmap holds undefined pixels, so it is cleared before the outline is painted.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath glass;
  glass.moveTo(8, 3);
  glass.lineTo(24, 3);
  glass.lineTo(17, 16);
  glass.lineTo(24, 29);
  glass.lineTo(8, 29);
  glass.lineTo(15, 16);
  glass.closeSubpath();
  p.setPen(QPen(QColor(0, 0, 128), 1.5));
  p.setBrush(QColor(220, 230, 255));
  p.drawPath(glass);
  QPainterPath sand;
  sand.moveTo(11, 27);
  sand.lineTo(21, 27);
  sand.lineTo(16, 20);
  sand.closeSubpath();
  p.fillPath(sand, QColor(200, 150, 40));
  return pixmap;
}

}  // namespace

TWaitWin::TWaitWin(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Asteptati"));
  setFixedSize(326, 113);
  const QPixmap picture = Hourglass();
  for (int i = 0; i < 3; ++i) {
    auto* image = new QLabel(this);
    image->setAttribute(Qt::WA_TranslucentBackground);
    image->setPixmap(picture);
    // The three pictures start at x 48, 148 and 248, which leaves near equal margins in the 326
    // pixel width.
    image->setGeometry(48 + i * 100, 12, 32, 32);
  }
  text_ = new QLabel(QStringLiteral("Vă rog să aşteptaţi puţin ..."), this);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(16);
  font.setBold(true);
  text_->setFont(font);
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  text_->setPalette(palette);
  text_->setAlignment(Qt::AlignCenter);
  text_->setGeometry(0, 60, 326, 30);
  explicatie_ = new QLabel(this);
  explicatie_->setObjectName(QStringLiteral("Explicatie"));
  explicatie_->setWordWrap(true);
  explicatie_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  explicatie_->hide();
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void TWaitWin::Arata() {
  explicatie_->clear();
  explicatie_->hide();
  // Back to the plain notice after a wait that explained itself.
  if (size() != QSize(326, 113)) {
    setFixedSize(326, 113);
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
  }
  show();
  repaint();
}

void TWaitWin::Arata(const QString& Explicatie) {
  if (Explicatie.isEmpty()) {
    Arata();
    return;
  }
  constexpr int kLatime = 326, kMargine = 12;
  QString text = Explicatie;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  explicatie_->setText(text);
  // The text must be set before this, as the height depends on it. The label is 326 - 24 = 302
  // wide; a height of 40 makes the window 96 + 40 + 12 = 148 high.
  const int inaltime = explicatie_->heightForWidth(kLatime - 2 * kMargine);
  explicatie_->setGeometry(kMargine, 96, kLatime - 2 * kMargine, inaltime);
  setFixedSize(kLatime, 96 + inaltime + kMargine);
  explicatie_->show();
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
  show();
  repaint();
}

TWaitWin& WaitWin() {
  static QPointer<TWaitWin> window;
  if (!window) {
    window = new TWaitWin(nullptr);
    // Post routines run while the application object is being destroyed, so the widget does not
    // outlive it. If the window is already gone, the QPointer is null and the delete does nothing.
    qAddPostRoutine([] { delete window.data(); });
  }
  return *window;
}

}  // namespace foundation

#include "moc_WaitWin.cpp"
