/*
 * Draws the two kinds of short-lived announcement, a text notice and a sliding marker, which close
 * and delete themselves by timer. Both register through Retine in their constructors, so
 * InchideAnunturile can destroy those still alive.
 */
#include "shell/Anunturi.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <vector>

namespace shell {

namespace {
constexpr Qt::WindowFlags kFlags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool;

// Every notice made; those closed meanwhile are gone (they delete themselves).
std::vector<QPointer<QWidget>>& Anunturi() {
  static std::vector<QPointer<QWidget>> v;
  return v;
}

// Drops the entries of deleted windows first, so the list does not grow with every announcement.
void Retine(QWidget* w) {
  auto& v = Anunturi();
  v.erase(std::remove_if(v.begin(), v.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }), v.end());
  v.emplace_back(w);
}
}

TForm36::TForm36(const QString& Text, int Sus) : QWidget(nullptr, kFlags) {
  setObjectName(QStringLiteral("Form36"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
  setPalette(p);
  Label1 = new QLabel(Text, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setContentsMargins(4, 2, 4, 2);
  Label1->adjustSize();
  resize(Label1->size());
  move(0, Sus);
  inchidere_.setSingleShot(true);
  inchidere_.setInterval(2500);
  connect(&inchidere_, &QTimer::timeout, this, &QWidget::close);
  Retine(this);
}

void TForm36::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The time runs from showing, not from construction, and showing the window again starts it
  // afresh.
  inchidere_.start();
}

TForm35::TForm35() : QWidget(nullptr, kFlags) {
  setObjectName(QStringLiteral("Form35"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(15, 15);
  move(0, 0);
  Timer1 = new QTimer(this);
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, &TForm35::Pas);
  Timer1->start();
  Retine(this);
}

void TForm35::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.fillRect(rect(), QColor(0, 0, 128));
  // Leaves a dark border 3 pixels wide around a 9 x 9 centre.
  g.fillRect(rect().adjusted(3, 3, -3, -3), QColor(255, 215, 0));
}

// From x = 0 on a screen 1920 pixels wide, the marker closes at x = 1921, after 1921 steps or
// about 19 seconds. Without a screen, 1024 is taken as the width.
void TForm35::Pas() {
  move(x() + 1, y());
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  const int latime = s ? s->geometry().width() : 1024;
  if (x() > latime) close();
}

int InchideAnunturile() {
  int n = 0;
  // Taken out first: a notice's destruction must not meet a list in change.
  std::vector<QPointer<QWidget>> v;
  v.swap(Anunturi());
  for (QPointer<QWidget>& w : v)
    if (w) {
      // Deleted directly, because close() would leave the deletion to an event loop that may no
      // longer run.
      delete w.data();
      ++n;
    }
  return n;
}

}  // namespace shell

#include "moc_Anunturi.cpp"
