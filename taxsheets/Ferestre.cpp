/*
 * Shows dialogs modally, or logs their caption when headless, hides a window for the length of a
 * scope, and shows the text of exceptions.
 */
#include "taxsheets/Ferestre.h"

#include <cstdio>

#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace taxsheets {

int ArataModal(QDialog& f, int rezultat) {
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", f.windowTitle().toUtf8().constData());
    std::fflush(stderr);
    return rezultat;
  }
  return f.exec();
}

TAscunsaInTimp::TAscunsaInTimp(QWidget* w) : w_(w) {
  // Not QDialog::setVisible: that one also ends the dialog's modal loop.
  w->QWidget::setVisible(false);
}

TAscunsaInTimp::~TAscunsaInTimp() {
  // The QPointer is null if the window was destroyed while hidden, and then there is nothing to
  // show.
  if (w_) w_->show();
}

void ArataEroarea(const std::exception& e) {
  const auto* p = dynamic_cast<const platform::Exception*>(&e);
  platform::ShowMessage(p ? p->Message() : QString::fromUtf8(e.what()), QStringLiteral("Fise fiscale"));
}

}  // namespace taxsheets
