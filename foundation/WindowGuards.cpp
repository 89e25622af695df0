#include "foundation/WindowGuards.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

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
  // Until the window manager has framed the window: a title bar and borders
  // no smaller than a window manager's usual ones, so that a frame fitted by
  // this guess also fits once the real frame is known.
  return QMargins(8, 32, 8, 8);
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

// A window a user works in: not a menu, a tooltip, a splash screen or a
// floating tool (the autosave's notice and marker are of that kind).
bool IsUserWindow(const QWidget* w) {
  if (!w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen)) return false;
  switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
      return true;
    default:
      return false;
  }
}

const char* const kGaveWay = "quendelGaveWay";

class WindowGuards : public QObject {
 public:
  using QObject::QObject;

  // No dead ends: a window that gave way to another (GiveWay) comes back
  // when the program would otherwise show no window at all, however the
  // windows that stood in its place ended: their own buttons, Escape (which
  // ends a dialog without a close event), the close box, Alt+F4, or deleted.
  // The most recent one to give way comes back first: the configuration
  // menu before the main menu it hid.
  void CheckDeadEnd() {
    scheduled_ = false;
    if (QCoreApplication::closingDown()) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && IsUserWindow(w)) return;
    while (!gaveWay_.empty()) {
      QPointer<QWidget> w = gaveWay_.back();
      gaveWay_.pop_back();
      if (!w || w->isVisible() || !w->property(kGaveWay).toBool()) continue;
      w->show();
      w->raise();
      w->activateWindow();
      return;
    }
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Close:
        // Closed while it stood aside: it does not come back.
        if (o->isWidgetType() && o->property(kGaveWay).toBool()) {
          o->setProperty(kGaveWay, QVariant());
          Forget(static_cast<QWidget*>(o));
        }
        break;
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
          if (IsUserWindow(w)) {
            if (w->property(kGaveWay).toBool()) GaveWay(w);
            ScheduleCheck();
          }
        }
        break;
      case QEvent::Show:
        if (o->isWidgetType()) {
          auto* w = static_cast<QWidget*>(o);
          if (IsUserWindow(w)) {
            w->setProperty(kGaveWay, QVariant());
            Forget(w);
          }
          if (IsGuardedWindow(w)) BringOnScreen(w);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void GaveWay(QWidget* w) {
    Forget(w);
    gaveWay_.emplace_back(w);
  }
  void Forget(QWidget* w) {
    gaveWay_.erase(
        std::remove_if(gaveWay_.begin(), gaveWay_.end(), [w](const QPointer<QWidget>& p) { return !p || p == w; }),
        gaveWay_.end());
  }
  // After the events of the moment: a window giving way hides before or
  // after the one it gives way to shows.
  void ScheduleCheck() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { CheckDeadEnd(); });
  }

  std::vector<QPointer<QWidget>> gaveWay_;
  bool scheduled_ = false;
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
  const bool resized = size != client.size();
  if (resized) window->resize(size);
  // A resize of a window made but not framed yet places its client, no longer
  // its frame, where the window stands: the title bar would go above the
  // screen's top unless the window moves too.
  const bool clientPlaced = resized && !framed && window->testAttribute(Qt::WA_WState_Created);
  // A window never placed by the program is placed by the window manager.
  if ((fitted.topLeft() != frame.topLeft() || clientPlaced) && (framed || window->testAttribute(Qt::WA_Moved))) {
    // move() takes the frame's position once the frame is known; before, the
    // client's, and the frame then grows around it.
    window->move(framed ? fitted.topLeft() : fitted.topLeft() + QPoint(m.left(), m.top()));
  }
  return true;
}

void GiveWay(QWidget* window) {
  if (!window) return;
  window->setProperty(kGaveWay, true);
  window->hide();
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
