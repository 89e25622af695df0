#include "foundation/controls/FullControlEdit.h"

#include <QKeyEvent>
#include <string>

#include "foundation/controls/NumarTastat.h"

namespace foundation {

TFullControlEdit::TFullControlEdit(QWidget* owner) : QLineEdit(owner) {
  connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void TFullControlEdit::SetFiltru(const QString& description) {
  const CharacterSet parsed = ParseFilterDescription(description);
  filtru_ = description;
  allowed_ |= parsed;
  // A filter of the characters of a number makes a numeric field: what it
  // refuses is said, naming the field. Its decimals are those a separator
  // allows until the window declares them.
  CharacterSet numar;
  for (char c : std::string("0123456789,.-")) numar.set(static_cast<unsigned char>(c));
  if (allowed_.any() && (allowed_ & ~numar).none() && allowed_.test('0')) {
    if (!EsteCampNumeric(this)) MarcheazaCampNumeric(this, allowed_.test(',') || allowed_.test('.') ? 2 : 0);
  }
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

void TFullControlEdit::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  const bool caracter = !t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (caracter && EsteCampNumeric(this) && !isReadOnly() && !hasSelectedText() && text().size() >= maxLength()) {
    QString candidat = text();
    candidat.insert(cursorPosition(), t);
    RefuzaTextulTastat(this, candidat);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

namespace {
// Whether the user's text in a numeric field is no number and no beginning of
// one: a second comma, a minus inside, more decimals than the field keeps,
// digits past 64 bits.
bool NumarNecitibil(const TFullControlEdit& e) {
  const QString t = e.text().trimmed();
  if (t == QLatin1String("-") || t == QLatin1String(",") || t == QLatin1String("-,")) return false;
  const TFelNumarTastat f = CitesteNumarTastat(t, ZecimaleCampNumeric(&e)).Fel;
  return f == TFelNumarTastat::Necitibil || f == TFelNumarTastat::PreaMare;
}
}  // namespace

void TFullControlEdit::Change() {
  if (!windowMade_) return;
  if (!TextInCharacterSet(text(), allowed_) || (hasFocus() && EsteCampNumeric(this) && NumarNecitibil(*this))) {
    const QString refuzat = text();
    setText(lastAccepted_);
    if (hasFocus() && EsteCampNumeric(this)) RefuzaTextulTastat(this, refuzat);
    setCursorPosition(int(text().size()));
    deselect();
    return;
  }
  lastAccepted_ = text();
  Q_EMIT OnChange();
}

}  // namespace foundation

#include "moc_FullControlEdit.cpp"
