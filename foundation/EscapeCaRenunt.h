// Escape in the windows of the program that are not dialogs.
#pragma once

#include <functional>

class QWidget;

namespace foundation {

// Escape in a window that is not a dialog does what its "Renunt" does: the
// key, when no control of the window used it (an open cell editor, a
// dropped-down list), runs Renunt; without one it closes the window.
void EscapeCaRenunt(QWidget* window, std::function<void()> renunt = {});

}  // namespace foundation
