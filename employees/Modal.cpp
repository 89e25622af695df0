/*
 * Runs a dialog modally, or in a headless run logs its caption and stores the cancel result
 * without waiting.
 */
#include "employees/Modal.h"

#include <QDialog>

#include "platform/MessageSink.h"

namespace employees {

int ArataModal(QDialog& fereastra, int rezultatAnulare) {
  if (platform::IsHeadless()) {
    platform::ShowMessage(QString(), fereastra.windowTitle());
    fereastra.setResult(rezultatAnulare);
    return rezultatAnulare;
  }
  return fereastra.exec();
}

}  // namespace employees
