#include "foundation/WindowGuards.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "foundation/WindowPlacement.h"

namespace foundation {

QRect FitToArea(const QRect& frame, const QRect& area, const QSize& minimum) {
  if (area.isEmpty()) return frame;
  const int w = std::max(std::min(frame.width(), area.width()), minimum.width());
  const int h = std::max(std::min(frame.height(), area.height()), minimum.height());
  int x = frame.x(), y = frame.y();
  if (x + w > area.x() + area.width()) x = area.x() + area.width() - w;
  if (y + h > area.y() + area.height()) y = area.y() + area.height() - h;
  // The top-left corner wins: the title bar and the window menu stay reachable.
  x = std::max(x, area.x());
  y = std::max(y, area.y());
  return QRect(x, y, w, h);
}

QMargins FrameMargins(const QWidget* window) {
  if (const QWindow* handle = window->windowHandle()) {
    const QMargins m = handle->frameMargins();
    if (!m.isNull()) return m;
  }
  if (window->windowFlags() & Qt::FramelessWindowHint) return {};
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return {};
  // Until the window manager has framed the window: a title bar and thin borders.
  return QMargins(4, 28, 4, 4);
}

namespace {

QRect WorkAreaFor(const QWidget* window, const QRect& frame) {
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = QGuiApplication::screenAt(frame.topLeft());
  if (screen) return screen->availableGeometry();
  return MonitorulDeSubMouse().ZonaDeLucru;
}

bool IsGuardedWindow(const QWidget* w) {
  if (!w->isWindow()) return false;
  switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
      break;
    default:
      return false;  // popups, tooltips, splash screens, the desktop
  }
  return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

bool TakesWheelOnlyWithFocus(const QObject* o) {
  return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

class WindowGuards : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Polish:
        // The default policy of a combo takes the focus from the wheel itself.
        if (TakesWheelOnlyWithFocus(o)) {
          auto* w = static_cast<QWidget*>(o);
          if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
        }
        break;
      case QEvent::Wheel:
        if (TakesWheelOnlyWithFocus(o) && !static_cast<QWidget*>(o)->hasFocus()) {
          // Not taken here: it goes on to the scroll area that holds the control.
          e->ignore();
          return true;
        }
        break;
      case QEvent::Hide:
        // Hidden by the program (a list giving way to its child window, the
        // windows a modal one hides), not minimised by the user: a window the
        // window manager placed keeps its frame where it stands, else the
        // window manager places it anew when it is shown again (lower, and
        // partly below the screen).
        if (o->isWidgetType() && !e->spontaneous()) {
          auto* w = static_cast<QWidget*>(o);
          if (IsGuardedWindow(w) && w->windowHandle())
            w->windowHandle()->setFramePosition(w->frameGeometry().topLeft());
        }
        break;
      case QEvent::Show:
        if (o->isWidgetType() && IsGuardedWindow(static_cast<QWidget*>(o))) BringOnScreen(static_cast<QWidget*>(o));
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

bool BringOnScreen(QWidget* window) {
  if (!window || !IsGuardedWindow(window)) return false;
  const QRect client = window->geometry();
  const QMargins m = FrameMargins(window);
  // Framed: the frame is known exactly. Not framed (not shown yet, or hidden:
  // the window manager has given it back unframed), the window's position is
  // where its frame will stand, and the frame adds its margins to the size.
  const bool framed = window->isVisible() && window->frameGeometry() != client;
  const QRect frame = framed ? window->frameGeometry() : QRect(client.topLeft(), client.size().grownBy(m));
  const QSize minimum = window->minimumSize().grownBy(m);
  const QRect fitted = FitToArea(frame, WorkAreaFor(window, frame), minimum);
  if (fitted == frame) return false;
  const QSize size = fitted.size().shrunkBy(m);
  if (size != client.size()) window->resize(size);
  // A window never placed by the program is placed by the window manager.
  if (fitted.topLeft() != frame.topLeft() && (framed || window->testAttribute(Qt::WA_Moved))) {
    // move() takes the frame's position once the frame is known; before, the
    // client's, and the frame then grows around it.
    window->move(framed ? fitted.topLeft() : fitted.topLeft() + QPoint(m.left(), m.top()));
  }
  return true;
}

void InstallWindowGuards(QApplication& app) {
  if (app.findChild<QObject*>(QStringLiteral("WindowGuards"), Qt::FindDirectChildrenOnly)) return;
  auto* guards = new WindowGuards(&app);
  guards->setObjectName(QStringLiteral("WindowGuards"));
  app.installEventFilter(guards);
}

void RemoveWindowGuards(QApplication& app) {
  delete app.findChild<QObject*>(QStringLiteral("WindowGuards"), Qt::FindDirectChildrenOnly);
}

}  // namespace foundation
