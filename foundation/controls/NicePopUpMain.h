// The popup look: a borderless form with cut corners and an optional shadow,
// the octagonal owner-drawn button and its background colour mix.
#pragma once

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QWidget>

namespace foundation {

// Each of the red, green and blue bytes shifted by its delta and kept in 0..255.
QColor DeplaseazaCuloarea(int deltaRosu, int deltaVerde, int deltaAlbastru, const QColor& culoare);

// A borderless form with cut corners; dragged by its body.
class TNicePopUp : public QDialog {
  Q_OBJECT
 public:
  // A new popup: no border, corners of 10, no shadow, tooltip background.
  explicit TNicePopUp(QWidget* owner = nullptr);

  int CornerW() const { return cornerW_; }
  void SetCornerW(int value);
  bool HaveShadow() const { return haveShadow_; }
  void SetHaveShadow(bool value);

  // Builds the window's shape, then runs the modal loop.
  int ShowModal();
  bool InModal() const { return inModal_; }
  bool Dragging() const { return dragging_; }

  // The octagon and the shadow polygon for a client rectangle.
  static QPolygon Octagon(const QRect& client, int cornerW);
  static QPolygon ShadowPolygon(const QRect& client, int cornerW);
  // The shape made at ShowModal.
  QRegion Shape() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  bool event(QEvent*) override;

 private:
  int cornerW_ = 10;
  bool haveShadow_ = false;
  bool dragging_ = false;
  bool inModal_ = false;
  QPoint lastCursor_;
};

// The background mix of a button: the colour blended with MixColor.
class TColorTransform {
 public:
  TColorTransform() = default;
  void Assign(const TColorTransform& other) { *this = other; }

  int BaseColorW = 50;  // byte
  QColor MixColor = QColor(255, 0, 0);
  int MixColorW = 50;  // byte
  bool EnableMix = false;

  QColor Transforma(const QColor& culoare) const;
};

enum class TUndePunImaginea { kytSus, kytStanga };

// The octagonal owner-drawn button with bevel, hover and pressed looks.
class TNiceButton : public QWidget {
  Q_OBJECT
 public:
  explicit TNiceButton(QWidget* owner = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& value);
  QPixmap Picture() const { return picture_; }
  void SetPicture(const QPixmap& value);
  TUndePunImaginea UndePunImaginea() const { return undePun_; }
  void SetUndePunImaginea(TUndePunImaginea value);
  QColor BkColor() const { return bkColor_; }
  void SetBkColor(const QColor& value);
  int CornerW() const { return cornerW_; }
  void SetCornerW(int value);
  const TColorTransform& BgColorTransform() const { return transform_; }
  void SetBgColorTransform(const TColorTransform& value);
  void SetEnabled(bool value);

  bool Hover() const { return hover_; }
  bool Apasat() const { return apasat_; }
  bool Focalizat() const { return focalizat_; }

  // The octagon of a rectangle with corners of a.
  static QPolygon Outline(const QRect& r, int a);
  // Whether a point (client coordinates) lies on the button's octagon with 4-pixel corners.
  bool PointOver(const QPoint& p) const;

 Q_SIGNALS:
  void OnClick();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void LeaveButton();

  QString caption_;
  QPixmap picture_;
  TUndePunImaginea undePun_ = TUndePunImaginea::kytStanga;
  QColor bkColor_;
  int cornerW_ = 4;
  TColorTransform transform_;
  bool hover_ = false;
  bool apasat_ = false;
  bool focalizat_ = false;
  bool capturat_ = false;  // the button follows the cursor
  QRect regionRect_;
};

}  // namespace foundation
