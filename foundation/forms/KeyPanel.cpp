#include "foundation/forms/KeyPanel.h"

#include <QKeyEvent>

namespace foundation {

TKeyPanel::TKeyPanel(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::StyledPanel); }

void TKeyPanel::keyPressEvent(QKeyEvent* event) {
  int key = event->key();
  if (OnKeyDown) OnKeyDown(this, key, event->modifiers());
  QChar ch = event->text().isEmpty() ? QChar() : event->text().at(0);
  if (key != 0 && !ch.isNull() && OnKeyPress) {
    OnKeyPress(this, ch);
    if (ch.isNull()) key = 0;
  }
  // A key the handlers left goes on to the form.
  if (key == 0)
    event->accept();
  else
    event->ignore();
}

void TKeyPanel::keyReleaseEvent(QKeyEvent* event) {
  int key = event->key();
  if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
  if (key == 0)
    event->accept();
  else
    event->ignore();
}

}  // namespace foundation

#include "moc_KeyPanel.cpp"
