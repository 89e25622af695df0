#include "foundation/forms/CommandButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

namespace foundation {
namespace {

QFont ArialFont(bool bold, bool italic) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(11);  // a character cell 15 pixels high at 96 pixels per inch
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

}  // namespace

TColorMenuMainCommand::TColorMenuMainCommand(QWidget* parent) : QWidget(parent) {
  const QPalette& palette = QApplication::palette();
  IdleBackColor = palette.color(QPalette::Base);
  FocusBackColor = palette.color(QPalette::Highlight);
  FocusCommndFontColor = palette.color(QPalette::HighlightedText);
  FocusTipFontColor = palette.color(QPalette::HighlightedText);
  IdleComandFont = ArialFont(true, false);
  FocusCommndFont = ArialFont(true, false);
  FocusTipFont = ArialFont(false, true);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  resize(150, 49);
}

void TColorMenuMainCommand::SetCaption(const QString& value) {
  caption_ = value;
  repaint();
}

void TColorMenuMainCommand::SetCaption2(const QString& value) {
  caption2_ = value;
  repaint();
}

void TColorMenuMainCommand::SetCommandHint(const QString& value) {
  commandHint_ = value;
  repaint();
}

void TColorMenuMainCommand::SetIndexImagine(int value) {
  indexImagine_ = value;
  repaint();
}

void TColorMenuMainCommand::SetTextLeft(int value) {
  textLeft_ = value;
  update();
}

bool TColorMenuMainCommand::HasImage() const {
  return ListaImagini && indexImagine_ >= 0 && indexImagine_ < ListaImagini->size();
}

int TColorMenuMainCommand::CaptionX() const { return (HasImage() ? textLeft_ : 0) + 10; }

void TColorMenuMainCommand::SetHighlighted(bool value) {
  if (highlighted_ == value) return;
  highlighted_ = value;
  repaint();
}

void TColorMenuMainCommand::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  const QPoint p = event->position().toPoint();
  const bool outside = p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height();
  if (!highlighted_ && !outside)
    SetHighlighted(true);
  else if (highlighted_ && outside)
    SetHighlighted(false);
}

void TColorMenuMainCommand::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  SetHighlighted(true);
}

void TColorMenuMainCommand::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  SetHighlighted(false);
}

void TColorMenuMainCommand::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT OnClick();
}

TColorMenuMainCommand* TColorMenuMainCommand::Vecin(int directie) const {
  if (!parentWidget()) return nullptr;
  QList<TColorMenuMainCommand*> frati;
  for (QObject* o : parentWidget()->children())
    if (auto* c = qobject_cast<TColorMenuMainCommand*>(o); c && c->isVisibleTo(parentWidget()) && c->isEnabled())
      frati << c;
  // Reading order: top to bottom, then left to right.
  std::stable_sort(frati.begin(), frati.end(), [](const TColorMenuMainCommand* a, const TColorMenuMainCommand* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  const qsizetype i = frati.indexOf(const_cast<TColorMenuMainCommand*>(this));
  if (i < 0) return nullptr;
  const qsizetype j = i + directie;
  return j >= 0 && j < frati.size() ? frati[j] : nullptr;
}

void TColorMenuMainCommand::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (mods == Qt::NoModifier) {
        if (!event->isAutoRepeat()) Q_EMIT OnClick();
        event->accept();
        return;
      }
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (mods == Qt::NoModifier) {
        if (TColorMenuMainCommand* c = Vecin(event->key() == Qt::Key_Up ? -1 : +1)) {
          c->setFocus(event->key() == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
          // A command moved to inside a scrolled page is scrolled into view.
          for (QWidget* w = c->parentWidget(); w; w = w->parentWidget())
            if (auto* s = qobject_cast<QScrollArea*>(w)) {
              s->ensureWidgetVisible(c, 0, 0);
              break;
            }
        }
        event->accept();
        return;
      }
      break;
    case Qt::Key_F10:
      // Shift+F10 opens the command's own menu, as its right click does.
      if (mods == Qt::ShiftModifier && contextMenuPolicy() == Qt::CustomContextMenu) {
        Q_EMIT customContextMenuRequested(QPoint(CaptionX(), height() / 2));
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void TColorMenuMainCommand::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TColorMenuMainCommand::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TColorMenuMainCommand::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The highlighted look follows the mouse; the keyboard's focus has its own
  // mark, a frame in the caption's colour, so that a keyboard user sees where
  // Enter goes while the mouse rests on another command.
  const bool aprins = highlighted_;
  p.fillRect(rect(), aprins ? FocusBackColor : IdleBackColor);
  int textStart = 0;
  if (HasImage()) {
    const QPixmap& image = ListaImagini->at(indexImagine_);
    p.drawPixmap((textLeft_ - image.width()) / 2, (height() - image.height()) / 2, image);
    textStart = textLeft_;
  }
  const QFont& font = aprins ? FocusCommndFont : IdleComandFont;
  p.setFont(font);
  p.setPen(aprins ? FocusCommndFontColor : IdleComandFontColor);
  const QFontMetrics metrics(font);
  // Texts are placed by the top of their character cell, 2 pixels below the top.
  p.drawText(textStart + 10, 2 + metrics.ascent(), caption_);
  p.drawText(textStart + 10, 2 + metrics.height() + metrics.ascent(), caption2_);
  if (hasFocus()) {
    QPen pen(IdleComandFontColor, 2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  if (aprins && !commandHint_.isEmpty()) {
    p.setFont(FocusTipFont);
    p.setPen(FocusTipFontColor);
    const QFontMetrics tip(FocusTipFont);
    p.drawText(width() - 20 - tip.horizontalAdvance(commandHint_), height() - tip.descent(), commandHint_);
  }
}

}  // namespace foundation

#include "moc_CommandButton.cpp"
