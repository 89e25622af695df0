#include "foundation/controls/MaskEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

namespace foundation {

TMaskEdit::TMaskEdit(QWidget* owner) : QLineEdit(owner) {}

void TMaskEdit::SetEditMask(const QString& mask) {
  if (mask == mask_.Mask()) return;
  const QString t = Text();
  mask_ = platform::EditMask(mask);
  setText(mask_.EditTextFor(t));
  // A dropped text would bypass the mask.
  setAcceptDrops(mask_.Empty());
}

void TMaskEdit::Lipeste(const QString& text) {
  platform::EditMask::State s = Stare();
  for (QChar c : text)
    if (const auto n = mask_.Type(s, c)) s = *n;
  Aplica(s);
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* e) {
  if (mask_.Empty()) {
    QLineEdit::contextMenuEvent(e);
    return;
  }
  std::unique_ptr<QMenu> meniu(createStandardContextMenu());
  for (QAction* a : meniu->actions()) {
    const QString n = a->objectName();
    if (n == QLatin1String("edit-undo") || n == QLatin1String("edit-redo")) {
      a->setEnabled(false);
    } else if (n == QLatin1String("edit-paste")) {
      a->disconnect();
      connect(a, &QAction::triggered, this, [this] { Lipeste(QGuiApplication::clipboard()->text()); });
    } else if (n == QLatin1String("edit-cut")) {
      a->disconnect();
      connect(a, &QAction::triggered, this, [this] {
        copy();
        Aplica(mask_.Delete(Stare()));
      });
    } else if (n == QLatin1String("edit-delete")) {
      a->disconnect();
      connect(a, &QAction::triggered, this, [this] { Aplica(mask_.Delete(Stare())); });
    }
  }
  meniu->exec(e->globalPos());
}

QString TMaskEdit::Text() const { return mask_.TextOf(text()); }

void TMaskEdit::SetText(const QString& t) { setText(mask_.EditTextFor(t)); }

QString TMaskEdit::ValoareFaraLiterali() const { return mask_.ValueWithoutLiterals(text()); }

platform::EditMask::State TMaskEdit::Stare() const {
  platform::EditMask::State s;
  s.Text = text();
  s.Caret = cursorPosition();
  if (hasSelectedText()) {
    s.SelectionStart = selectionStart();
    s.SelectionLength = int(selectedText().size());
  } else {
    s.SelectionStart = s.Caret;
  }
  return s;
}

void TMaskEdit::Aplica(const platform::EditMask::State& s) {
  const bool schimbat = s.Text != text();
  if (schimbat) setText(s.Text);
  setCursorPosition(s.Caret);
  // A change made by a key is the user's, as the line edit's own edits are.
  if (schimbat) Q_EMIT textEdited(s.Text);
}

void TMaskEdit::keyPressEvent(QKeyEvent* e) {
  if (mask_.Empty() || isReadOnly()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (e->key() == Qt::Key_Backspace) {
    Aplica(mask_.Backspace(Stare()));
    return;
  }
  if (e->key() == Qt::Key_Delete && !(e->modifiers() & Qt::ControlModifier)) {
    Aplica(mask_.Delete(Stare()));
    return;
  }
  if (e->matches(QKeySequence::Paste)) {
    Lipeste(QGuiApplication::clipboard()->text());
    return;
  }
  if (e->matches(QKeySequence::Cut)) {
    copy();
    Aplica(mask_.Delete(Stare()));
    return;
  }
  if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) return;
  const QString t = e->text();
  if (!t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // A character the place refuses inserts nothing.
    platform::EditMask::State s = Stare();
    for (QChar c : t)
      if (const auto n = mask_.Type(s, c)) s = *n;
    Aplica(s);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* e) {
  if (mask_.Empty()) {
    QLineEdit::inputMethodEvent(e);
    return;
  }
  platform::EditMask::State s = Stare();
  for (QChar c : e->commitString())
    if (const auto n = mask_.Type(s, c)) s = *n;
  Aplica(s);
  e->accept();
}

}  // namespace foundation
