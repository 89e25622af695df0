// The owner-drawn command button of which the current-month window builds its
// column of commands: an image strip at the left, two lines of caption, and a
// tip shown while the mouse is over it. It takes the focus by Tab and by a
// click; the focused command shows a frame, the arrows move the focus to
// the command above or below it, and Enter or Space starts it.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QWidget>

namespace foundation {

class TColorMenuMainCommand : public QWidget {
  Q_OBJECT
 public:
  explicit TColorMenuMainCommand(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& value);
  QString Caption2() const { return caption2_; }
  void SetCaption2(const QString& value);
  QString CommandHint() const { return commandHint_; }
  void SetCommandHint(const QString& value);
  int IndexImagine() const { return indexImagine_; }
  void SetIndexImagine(int value);
  int TextLeft() const { return textLeft_; }
  void SetTextLeft(int value);

  // Only stored; the next paint uses them.
  QString StatusHint;
  QColor IdleBackColor;
  QColor FocusBackColor;
  QFont IdleComandFont;
  QFont FocusCommndFont;
  QColor IdleComandFontColor = QColor(0, 0, 128);
  QColor FocusCommndFontColor;
  QFont FocusTipFont;
  QColor FocusTipFontColor;
  const QList<QPixmap>* ListaImagini = nullptr;  // not owned; shared by the commands of a window

  bool Highlighted() const { return highlighted_; }
  // Whether the focus frame is drawn: the command holds the keyboard focus.
  bool FocusMark() const { return hasFocus(); }
  // Where the captions start: 10 pixels right of the image strip, or of the left edge without images.
  int CaptionX() const;

 Q_SIGNALS:
  void OnClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SetHighlighted(bool value);
  bool HasImage() const;
  // The visible, enabled command of the same parent above (-1) or below (+1) this one.
  TColorMenuMainCommand* Vecin(int directie) const;
  QString caption_, caption2_, commandHint_;
  int indexImagine_ = 0;
  int textLeft_ = 50;
  bool highlighted_ = false;
};

}  // namespace foundation
