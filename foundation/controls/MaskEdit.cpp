#include "foundation/controls/MaskEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

#include "foundation/controls/NumarTastat.h"

namespace foundation {

TMaskEdit::TMaskEdit(QWidget* owner) : QLineEdit(owner) {}

void TMaskEdit::SetEditMask(const QString& mask) {
  if (mask == mask_.Mask()) return;
  const QString t = Text();
  mask_ = platform::EditMask(mask);
  setText(mask_.EditTextFor(t));
  // A dropped text would bypass the mask.
  setAcceptDrops(mask_.Empty());
  // A mask whose every place takes only digits makes a numeric field; its
  // decimals are the places after a ',' literal.
  bool numar = !mask_.Empty();
  int zecimale = 0;
  bool dupaVirgula = false;
  for (int i = 0; numar && i < mask_.Length(); ++i) {
    if (mask_.IsLiteral(i)) {
      // A date's or a code's separators make no number.
      const QChar l = EditTextFor(i);
      if (l == QLatin1Char(',')) dupaVirgula = true;
      numar = l == QLatin1Char(',') || l == QLatin1Char(' ');
      continue;
    }
    numar = mask_.Accept(i, QLatin1Char('5')).has_value() && !mask_.Accept(i, QLatin1Char('a')).has_value();
    if (dupaVirgula) ++zecimale;
  }
  if (numar) MarcheazaCampNumeric(this, zecimale);
}

QChar TMaskEdit::EditTextFor(int place) const {
  const QString t = mask_.EditTextFor(QString());
  return place < t.size() ? t[place] : QChar();
}

void TMaskEdit::SpuneRefuzul(const QString& refuzat) {
  if (!EsteCampNumeric(this) || !hasFocus()) return;
  // The number as it stands, literals other than the separator and empty
  // places left out, with what could not be placed after it.
  QString numar;
  const QString t = text();
  for (int i = 0; i < t.size() && i < mask_.Length(); ++i) {
    if (mask_.IsLiteral(i)) {
      if (t[i] == QLatin1Char(',')) numar += t[i];
    } else if (t[i] != mask_.Blank() && t[i] != QLatin1Char(' ')) {
      numar += t[i];
    }
  }
  RefuzaTextulTastat(this, numar + refuzat);
}

void TMaskEdit::Tasteaza(const QString& caractere) {
  platform::EditMask::State s = Stare();
  QString refuzat;
  const QString literali = mask_.EditTextFor(QString());
  for (QChar c : caractere) {
    if (const auto n = mask_.Type(s, c)) {
      s = *n;
      continue;
    }
    // The separator typed where the mask holds it moves past it; another of
    // the mask's literals typed is taken as said already.
    // A '.' stands for a ',' the mask holds (a number's separator).
    const auto este = [&](int i) {
      return mask_.IsLiteral(i) && (literali[i] == c || (c == QLatin1Char('.') && literali[i] == QLatin1Char(',')));
    };
    const int de = s.SelectionLength > 0 ? s.SelectionStart : s.Caret;
    bool literal = false;
    // Just passed: the caret moved past the literals after the last place.
    for (int i = de - 1; i >= 0 && mask_.IsLiteral(i) && !literal; --i) literal = este(i);
    for (int i = de; i < mask_.Length() && !literal; ++i)
      if (este(i)) {
        s.Caret = s.SelectionStart = i + 1;
        s.SelectionLength = 0;
        literal = true;
      }
    for (int i = 0; i < mask_.Length() && !literal && c != QLatin1Char(' '); ++i) literal = este(i);
    if (!literal && refuzat.isEmpty()) refuzat = c;
  }
  Aplica(s);
  if (!refuzat.isEmpty()) SpuneRefuzul(refuzat);
}

void TMaskEdit::Lipeste(const QString& text) { Tasteaza(text); }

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
    // A character the place refuses inserts nothing; a numeric field says so.
    Tasteaza(t);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* e) {
  if (mask_.Empty()) {
    QLineEdit::inputMethodEvent(e);
    return;
  }
  Tasteaza(e->commitString());
  e->accept();
}

}  // namespace foundation

#include "moc_MaskEdit.cpp"
