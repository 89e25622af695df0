#include "foundation/forms/CommandButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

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

void TColorMenuMainCommand::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), highlighted_ ? FocusBackColor : IdleBackColor);
  int textStart = 0;
  if (HasImage()) {
    const QPixmap& image = ListaImagini->at(indexImagine_);
    p.drawPixmap((textLeft_ - image.width()) / 2, (height() - image.height()) / 2, image);
    textStart = textLeft_;
  }
  const QFont& font = highlighted_ ? FocusCommndFont : IdleComandFont;
  p.setFont(font);
  p.setPen(highlighted_ ? FocusCommndFontColor : IdleComandFontColor);
  const QFontMetrics metrics(font);
  // Texts are placed by the top of their character cell, 2 pixels below the top.
  p.drawText(textStart + 10, 2 + metrics.ascent(), caption_);
  p.drawText(textStart + 10, 2 + metrics.height() + metrics.ascent(), caption2_);
  if (highlighted_ && !commandHint_.isEmpty()) {
    p.setFont(FocusTipFont);
    p.setPen(FocusTipFontColor);
    const QFontMetrics tip(FocusTipFont);
    p.drawText(width() - 20 - tip.horizontalAdvance(commandHint_), height() - tip.descent(), commandHint_);
  }
}

}  // namespace foundation
