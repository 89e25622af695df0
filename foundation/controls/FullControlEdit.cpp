#include "foundation/controls/FullControlEdit.h"

namespace foundation {

TFullControlEdit::TFullControlEdit(QWidget* owner) : QLineEdit(owner) {
  connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void TFullControlEdit::SetFiltru(const QString& description) {
  const CharacterSet parsed = ParseFilterDescription(description);
  filtru_ = description;
  allowed_ |= parsed;
}

void TFullControlEdit::showEvent(QShowEvent* e) {
  if (!windowMade_) {
    windowMade_ = true;
    // A text loaded before the edit was first shown counts as accepted when it
    // passes the filter; otherwise the first refused key would wipe it.
    if (TextInCharacterSet(text(), allowed_)) lastAccepted_ = text();
  }
  QLineEdit::showEvent(e);
}

void TFullControlEdit::Change() {
  if (!windowMade_) return;
  if (!TextInCharacterSet(text(), allowed_)) {
    setText(lastAccepted_);
    setCursorPosition(int(text().size()));
    deselect();
    return;
  }
  lastAccepted_ = text();
  Q_EMIT OnChange();
}

}  // namespace foundation
