// Modal showing of the program's windows: a headless run writes
// "WIN|<caption>" and closes the window at once with the given result.
#pragma once

#include <QDialog>

namespace taxsheets {

int ArataModal(QDialog& fereastra, int rezultatFaraEcran);

// Shows the message of a failed command as the class library shows an
// exception that ends an event.
void ArataEroarea(const std::exception& e);

}  // namespace taxsheets
