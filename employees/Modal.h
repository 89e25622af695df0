// Modal windows of the employee layer.
#pragma once

#include <QString>

class QDialog;

namespace employees {

// Shows the window modally and returns its modal result. A headless run
// never waits: the window's caption is logged as a message line and the
// result is what its cancel button gives.
int ArataModal(QDialog& fereastra, int rezultatAnulare);

}  // namespace employees
