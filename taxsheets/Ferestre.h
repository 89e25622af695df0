// Modal showing of the program's windows: a headless run writes
// "WIN|<caption>" and closes the window at once with the given result.
#pragma once

#include <QDialog>
#include <QPointer>

namespace taxsheets {

int ArataModal(QDialog& fereastra, int rezultatFaraEcran);

// Shows the message of a failed command as the class library shows an
// exception that ends an event.
void ArataEroarea(const std::exception& e);

// Hides a window while another one is shown over it, and shows it again when
// it goes, in every case. A dialog running its own modal loop is only taken
// off the screen: QDialog's hide would end that loop under the window shown
// over it, and the dialog would come back as a modal window that no loop
// waits for any more, blocking every other window of the program.
class TAscunsaInTimp {
 public:
  explicit TAscunsaInTimp(QWidget* w);
  ~TAscunsaInTimp();
  TAscunsaInTimp(const TAscunsaInTimp&) = delete;
  TAscunsaInTimp& operator=(const TAscunsaInTimp&) = delete;

 private:
  QPointer<QWidget> w_;
};

}  // namespace taxsheets
