/*
 * Lays a numeric edit over the grid's current cell and decides which input stays in it. Keys that
 * move between cells, double clicks and the wheel go back to the grid, while ordinary typing goes
 * on to the base edit after the grid has accepted the character. The grid works through
 * TKytInplaceEdit, which places, shows and focuses the edit and keeps the time of the last click.
 * Grid and edit share that time, so a double click split between the two is still recognised.
 */
#include "taxsheets/KytInplaceEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include "taxsheets/KytGridBaza.h"

namespace taxsheets {

TKytInPlaceNumEdit::TKytInPlaceNumEdit(TKytCustomGrid* grid) : foundation::TKytNumEdit(grid), grid_(grid) {
  setObjectName(QStringLiteral("KytInPlaceNumEdit"));
  SetAutoSelectOnEnter(false);
  // A child created before its parent is shown would appear together with it; the edit has to wait
  // for Move.
  hide();
}

bool TKytInPlaceNumEdit::event(QEvent* e) {
  // Tab is the grid's (or swallowed), never a move to the next window control.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      // QWidget::event turns Tab into a focus change before keyPressEvent is reached, so the key
      // has to be taken here.
      keyPressEvent(k);
      return true;
    }
  }
  return foundation::TKytNumEdit::event(e);
}

void TKytInPlaceNumEdit::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  auto laGrila = [&] { grid_->CheieDinEditor(k, e->modifiers()); };
  switch (k) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      laGrila();
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Tab with Alt held is not passed to the grid, yet it does not reach the base edit either.
      if (!(e->modifiers() & Qt::AltModifier)) laGrila();
      return;  // swallowed
    case Qt::Key_Escape:
      grid_->AnuleazaEditarea();
      return;  // swallowed
    case Qt::Key_Left:
    case Qt::Key_Home:
      // At the start of the text (nothing selected) the move is the grid's.
      if (ctrl || (Caret() == 1 && Selection() == 0)) {
        laGrila();
        return;
      }
      break;
    case Qt::Key_Right:
    case Qt::Key_End:
      // Caret() counts from 1, so the end of "12.50" is position 6. With a selection, or inside
      // the text, the key moves the caret as usual.
      if (ctrl || (Caret() == int(Text().size()) + 1 && Selection() == 0)) {
        laGrila();
        return;
      }
      break;
    default:
      // Only printable characters are put to the grid; Backspace and other control keys pass
      // straight to the base edit.
      if (!e->text().isEmpty() && e->text().at(0).isPrint() && !grid_->CanEditAcceptKey(e->text().at(0))) {
        QApplication::beep();
        return;
      }
      break;
  }
  foundation::TKytNumEdit::keyPressEvent(e);
}

void TKytInPlaceNumEdit::mousePressEvent(QMouseEvent* e) {
  // The second click of a double click whose first one the grid took (it
  // opened this editor) comes here as a plain press: the click time the grid
  // handed over tells it, and it goes on as the double click it is.
  TKytInplaceEdit* editor = grid_->InplaceEditor();
  if (e->button() == Qt::LeftButton && editor && editor->Edit() == this && editor->Clic(e->timestamp())) {
    // The position stays in this edit's coordinates, because mouseDoubleClickEvent does the
    // mapping to the grid.
    QMouseEvent dublu(QEvent::MouseButtonDblClick, e->position(), e->globalPosition(), e->button(), e->buttons(),
                      e->modifiers());
    mouseDoubleClickEvent(&dublu);
    return;
  }
  foundation::TKytNumEdit::mousePressEvent(e);
}

void TKytInPlaceNumEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  // Goes from edit to grid to viewport, since a scroll area receives its mouse input on the
  // viewport. sendEvent delivers at once, so a copy on the stack is enough.
  const QPoint p = grid_->viewport()->mapFrom(grid_, mapTo(grid_, e->position().toPoint()));
  QMouseEvent copie(e->type(), p, e->globalPosition(), e->button(), e->buttons(), e->modifiers());
  QApplication::sendEvent(grid_->viewport(), &copie);
}

void TKytInPlaceNumEdit::wheelEvent(QWheelEvent* e) {
  const QPoint p = grid_->viewport()->mapFrom(grid_, mapTo(grid_, e->position().toPoint()));
  QWheelEvent copie(p, e->globalPosition(), e->pixelDelta(), e->angleDelta(), e->buttons(), e->modifiers(), e->phase(),
                    e->inverted());
  QApplication::sendEvent(grid_->viewport(), &copie);
}

void TKytInPlaceNumEdit::hideEvent(QHideEvent* e) {
  // Hiding a focused widget makes Qt pass the focus to the next one in the tab order; handing it
  // to the grid keeps the keyboard there.
  const bool aveaFocus = hasFocus();
  foundation::TKytNumEdit::hideEvent(e);
  if (aveaFocus) grid_->setFocus(Qt::OtherFocusReason);
}

TKytInplaceEdit::TKytInplaceEdit(TKytCustomGrid* grid)
    : QObject(grid), grid_(grid), edit_(new TKytInPlaceNumEdit(grid)) {
  setObjectName(QStringLiteral("KytInplaceEdit"));
}

QString TKytInplaceEdit::Text() const { return edit_ ? edit_->Text() : QString(); }

void TKytInplaceEdit::SetText(const QString& text) {
  if (edit_) edit_->SetText(text);
}

bool TKytInplaceEdit::Visible() const { return edit_ && edit_->isVisible(); }

void TKytInplaceEdit::Hide() {
  if (edit_ && edit_->isVisible()) edit_->hide();
}

void TKytInplaceEdit::Move(const QRect& r) {
  if (!edit_) return;
  if (r.isEmpty()) {
    Hide();
    return;
  }
  // The geometry is set before the edit is shown, so it does not appear at its previous cell
  // first.
  edit_->setGeometry(r);
  if (!edit_->isVisible()) {
    edit_->show();
    edit_->raise();
  }
  // The focus is taken over from the grid alone, so placing the editor does not steal it from
  // another control.
  if (grid_->hasFocus()) edit_->setFocus(Qt::OtherFocusReason);
}

void TKytInplaceEdit::SetFont(const QFont& f) {
  if (edit_) edit_->setFont(f);
}

QWidget* TKytInplaceEdit::Parent() const { return edit_ ? edit_->parentWidget() : nullptr; }

bool TKytInplaceEdit::Clic(quint64 Moment) {
  const quint64 interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  // With an interval of 400, clicks at 1000 and 1300 make a pair. The time is then forgotten, so a
  // third at 1350 starts a new pair instead of counting as a second double click.
  const bool dublu = ultimulClic_ && Moment >= *ultimulClic_ && Moment - *ultimulClic_ < interval;
  if (dublu)
    ultimulClic_.reset();
  else
    ultimulClic_ = Moment;
  return dublu;
}

void TKytInplaceEdit::CancelMode() {
  // A capture held by another widget is left alone.
  if (edit_ && QWidget::mouseGrabber() == edit_) edit_->releaseMouse();
}

void TKytInplaceEdit::SelecteazaTot() {
  if (!edit_) return;
  edit_->SetSelStart(0);
  edit_->SetSelLength(int(edit_->Text().size()));
}

void TKytInplaceEdit::CaretLaSfarsit() {
  if (!edit_) return;
  edit_->SetSelLength(0);
  // The selection start counts from 0, unlike Caret(), so the text's length is the place after its
  // last character.
  edit_->SetSelStart(int(edit_->Text().size()));
}

}  // namespace taxsheets

#include "moc_KytInplaceEdit.cpp"
