// Behaviour that every window of both programs shares, installed once on the
// application: windows open inside the screen, and the mouse wheel leaves
// the values of combos and spin boxes alone unless they have the focus.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QApplication;
class QWidget;

namespace foundation {

// The frame rectangle of a window brought inside a work area: a frame
// larger than the area shrinks to it (never below the minimum frame size),
// a frame lying partly or wholly outside moves in. A frame that fits is
// returned as it is.
QRect FitToArea(const QRect& frame, const QRect& area, const QSize& minimum = QSize());

// The frame around a top-level window's client area: the window manager's
// when known, else a typical one so that a window not yet shown also keeps
// its title bar on the screen.
QMargins FrameMargins(const QWidget* window);

// Brings a top-level window inside the work area of the screen it lies on
// (the screen under the mouse when it lies on none). A window never placed
// by the program only shrinks; the window manager places it. Maximised and
// full-screen windows are left alone. Answers whether it changed anything.
bool BringOnScreen(QWidget* window);

// Installs the shared behaviour on the application: every top-level window
// is brought on screen when it is shown; combos and spin boxes take the
// wheel only with the focus (a click or Tab gives it), the wheel over them
// otherwise scrolls what holds them; and no dead end: once the windows that
// stood in place of a window that gave way (GiveWay) have ended, however
// they ended, and no window of the program is left on the screen, the last
// window that gave way is shown again. Idempotent.
void InstallWindowGuards(QApplication& app);

// Hides a window that gives way to the window it opened (a menu to its
// list, a list to its editor). Whatever shows it again (the window it
// opened, when it ends) stays as it is; where nothing does (a dialog ended
// by Escape, which sends no close event; a window deleted), the guards show
// it again rather than leave the program running with no window.
void GiveWay(QWidget* window);
// Takes them off again (tests that must see the windows as built).
void RemoveWindowGuards(QApplication& app);

}  // namespace foundation
