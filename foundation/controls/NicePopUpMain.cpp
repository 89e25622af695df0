/*
 * Draws and drives a frameless dialog with cut corners, which can be dragged by its surface, and a
 * push button painted entirely by hand. Both get their corners from eight-point outlines whose
 * point order the painting code relies on, and both cut the widget to shape with a mask: the
 * dialog just before it runs modally, the button while painting, when its size or corner has
 * changed. The button's mouse, key and focus handlers do no drawing; they set the hover, pressed
 * and focus flags and ask for a repaint, which turns the flags into colours and rim width. A click
 * is announced on release, and only if the pressed flag is still set by then. Standard colours
 * come from the application palette, and the button's own colour can first be blended with a
 * second one.
 */
#include "foundation/controls/NicePopUpMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace foundation {
namespace {

// Reads the application palette on every call, so colours fetched while painting follow a palette
// change. The ones the two constructors store do not.
QColor SystemNicePopUpMain(QPalette::ColorRole role) { return QApplication::palette().color(QPalette::Active, role); }

QColor Light3D() { return SystemNicePopUpMain(QPalette::Midlight); }
QColor ButtonShadow() { return SystemNicePopUpMain(QPalette::Dark); }
QColor DarkShadow3D() { return SystemNicePopUpMain(QPalette::Shadow); }
QColor ButtonHighlight() { return SystemNicePopUpMain(QPalette::Light); }
QColor ButtonFace() { return SystemNicePopUpMain(QPalette::Button); }

void Polyline(QPainter& p, std::initializer_list<QPoint> points) {
  const QPolygon poly(points);
  p.drawPolyline(poly);
}

}  // namespace

// Adds a signed amount to the red, green and blue parts and holds the results within 0 to 255:
// (250, 5, 250) moved by -12, -12, 12 gives (238, 0, 255). Alpha is not carried over.
QColor DeplaseazaCuloarea(int deltaRosu, int deltaVerde, int deltaAlbastru, const QColor& culoare) {
  const QRgb c = culoare.rgb();
  return QColor(std::clamp(qRed(c) + deltaRosu, 0, 255), std::clamp(qGreen(c) + deltaVerde, 0, 255),
                std::clamp(qBlue(c) + deltaAlbastru, 0, 255));
}

// ---------------------------------------------------------------- popup

TNicePopUp::TNicePopUp(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, SystemNicePopUpMain(QPalette::ToolTipBase));
  setPalette(pal);
  setAutoFillBackground(false);
}

void TNicePopUp::SetCornerW(int value) {
  cornerW_ = value;
  // The shape follows at the next ShowModal; the form is laid out again now.
  resize(size());
  updateGeometry();
  update();
}

// This repaints but leaves the mask alone; the shadow becomes part of the window's shape when
// ShowModal next builds it.
void TNicePopUp::SetHaveShadow(bool value) {
  haveShadow_ = value;
  update();
}

// The corners run from the left end of the top edge down the left side, along the bottom and up
// the right; callers pick them by index, so the order must stay. Right and bottom stop 3 pixels
// short, leaving room for the shadow. A 100 by 60 client with c = 8 gives (7,0), (0,7), (0,49),
// (8,57), (89,57), (97,49), (97,7), (90,0).
QPolygon TNicePopUp::Octagon(const QRect& client, int c) {
  const int L = client.left(), T = client.top();
  const int r = client.left() + client.width() - 3, b = client.top() + client.height() - 3;
  return QPolygon({QPoint(L + c - 1, T), QPoint(L, T + c - 1), QPoint(L, b - c), QPoint(L + c, b), QPoint(r - c, b),
                   QPoint(r, b - c), QPoint(r, T + c - 1), QPoint(r - c + 1, T)});
}

// A band 3 pixels wide below and to the right of the octagon: the points follow its outer side
// first, then return along the octagon's own corners 6, 5, 4 and 3 to close it.
QPolygon TNicePopUp::ShadowPolygon(const QRect& client, int c) {
  const QPolygon p = Octagon(client, c);
  const int T = client.top();
  const int R = client.left() + client.width();
  const QPoint s0 = p[2] + QPoint(3, 3);
  return QPolygon({s0, s0 + QPoint(0, 3), p[3] + QPoint(0, 3), p[4] + QPoint(3, 3), p[5] + QPoint(3, 3),
                   QPoint(p[6].x() + 3, T + c), QPoint(R - c + 4, T + 3), QPoint(R - c + 1, T + 3), p[6], p[5], p[4],
                   p[3]});
}

QRegion TNicePopUp::Shape() const {
  const QRect client = rect();
  QRegion shape(Octagon(client, cornerW_), Qt::OddEvenFill);
  if (haveShadow_) shape = shape.united(QRegion(ShadowPolygon(client, cornerW_), Qt::OddEvenFill));
  return shape;
}

// The mask is computed from the size, corner and shadow held at this moment, so set them before
// the call.
int TNicePopUp::ShowModal() {
  setMask(Shape());
  inModal_ = true;
  // Resets the flag on every way out of exec, an exception included.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{inModal_};
  return exec();
}

void TNicePopUp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int L = 0, T = 0;
  const int c = cornerW_;
  const int r = width() - 3, b = height() - 3;
  // Fills a plain rectangle; the corners outside the octagon are cut away by the mask.
  p.fillRect(QRect(QPoint(L, T), QPoint(r - 1, b - 1)), palette().color(QPalette::Window));
  const QColor light = Light3D(), shadow = ButtonShadow();
  const QPolygon o = Octagon(rect(), c);
  // Outer line: light on the left and top, shadow on the bottom and right.
  p.setPen(light);
  Polyline(p, {o[0], o[1], o[2], QPoint(L + c - 1, b - 1)});
  p.setPen(shadow);
  Polyline(p, {QPoint(L + c - 1, b - 1), QPoint(r - c, b - 1), QPoint(r - 1, b - c), QPoint(r - 1, T + c - 1)});
  p.setPen(light);
  Polyline(p, {QPoint(r - 1, T + c - 1), QPoint(r - c, T), o[0]});
  // Inner line, one pixel inside, in the opposite colours.
  p.setPen(shadow);
  Polyline(p, {QPoint(L + c - 1, T + 1), QPoint(L + 1, T + c - 1), QPoint(L + 1, b - c), QPoint(L + c - 1, b - 2)});
  p.setPen(light);
  Polyline(p, {QPoint(L + c - 1, b - 2), QPoint(r - c, b - 2), QPoint(r - 2, b - c), QPoint(r - 2, T + c - 1)});
  p.setPen(shadow);
  Polyline(p, {QPoint(r - 2, T + c - 1), QPoint(r - c, T + 1), QPoint(L + c - 1, T + 1)});
  if (haveShadow_) {
    p.setPen(light);
    p.setBrush(DarkShadow3D());
    p.drawPolygon(ShadowPolygon(rect(), c), Qt::OddEvenFill);
  }
}

void TNicePopUp::mousePressEvent(QMouseEvent* e) {
  if (dragging_) return;
  grabMouse();
  dragging_ = true;
  // Global coordinates are needed because the window moves under the cursor; local ones would
  // shift along with it.
  lastCursor_ = e->globalPosition().toPoint();
}

void TNicePopUp::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const QPoint now = e->globalPosition().toPoint();
  move(pos() + (now - lastCursor_));
  lastCursor_ = now;
}

void TNicePopUp::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  releaseMouse();
  dragging_ = false;
}

bool TNicePopUp::event(QEvent* e) {
  // Losing the mouse ends a drag.
  if (e->type() == QEvent::UngrabMouse || e->type() == QEvent::WindowDeactivate) dragging_ = false;
  return QDialog::event(e);
}

// ---------------------------------------------------------------- colour mix

QColor TColorTransform::Transforma(const QColor& culoare) const {
  if (!EnableMix) return culoare;
  const int total = BaseColorW + MixColorW;
  // Both weights 0 leave nothing to mix: the colour stays as it is.
  if (total == 0) return culoare;
  const QRgb base = culoare.rgb(), mix = MixColor.rgb();
  // A weighted mean in whole numbers, the fraction dropped: 200 with weight 3 and 100 with weight
  // 1 give 700 / 4 = 175.
  auto blend = [&](int b, int m) { return std::min(255, (b * BaseColorW + m * MixColorW) / total); };
  return QColor(blend(qRed(base), qRed(mix)), blend(qGreen(base), qGreen(mix)), blend(qBlue(base), qBlue(mix)));
}

// ---------------------------------------------------------------- button

TNiceButton::TNiceButton(QWidget* owner) : QWidget(owner), bkColor_(SystemNicePopUpMain(QPalette::ToolTipBase)) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is held, and the hover look would not
  // start.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNiceButton::SetCaption(const QString& value) {
  caption_ = value;
  update();
}

void TNiceButton::SetPicture(const QPixmap& value) {
  picture_ = value;
  update();
}

void TNiceButton::SetUndePunImaginea(TUndePunImaginea value) {
  undePun_ = value;
  update();
}

void TNiceButton::SetBkColor(const QColor& value) {
  bkColor_ = value;
  update();
}

void TNiceButton::SetCornerW(int value) {
  cornerW_ = value;
  // The size has not changed, so the remembered rectangle is emptied to make the next paint
  // rebuild the mask.
  regionRect_ = QRect();
  update();
}

void TNiceButton::SetBgColorTransform(const TColorTransform& value) {
  transform_.Assign(value);
  update();
}

void TNiceButton::SetEnabled(bool value) {
  setEnabled(value);
  update();
}

// Same corner order as the dialog's octagon, but reaching the last pixel of the rectangle: 40 by
// 20 with a = 4 gives (4,0), (0,4), (0,15), (4,19), (35,19), (39,15), (39,4), (35,0).
QPolygon TNiceButton::Outline(const QRect& r, int a) {
  const int L = r.left(), T = r.top(), R = r.left() + r.width(), B = r.top() + r.height();
  return QPolygon({QPoint(L + a, T), QPoint(L, T + a), QPoint(L, B - a - 1), QPoint(L + a, B - 1),
                   QPoint(R - a - 1, B - 1), QPoint(R - 1, B - a - 1), QPoint(R - 1, T + a), QPoint(R - a - 1, T)});
}

// The corner cut used for hits is fixed at 4 and does not follow cornerW_.
bool TNiceButton::PointOver(const QPoint& p) const {
  return rect().contains(p) && Outline(rect(), 4).containsPoint(p, Qt::OddEvenFill);
}

// Dropping the pressed flag here is what cancels a click when the mouse is dragged off. If the
// mouse was not over the button, a press made by key is left standing.
void TNiceButton::LeaveButton() {
  capturat_ = false;
  if (hover_) {
    hover_ = false;
    apasat_ = false;
    update();
  }
}

void TNiceButton::mouseMoveEvent(QMouseEvent* e) {
  const bool leftDown = e->buttons() & Qt::LeftButton;
  if (!PointOver(e->position().toPoint())) {
    LeaveButton();
    return;
  }
  capturat_ = true;
  if (!hover_) {
    hover_ = true;
    // A press dragged off and back on with the button still held is armed again, so its release
    // clicks.
    apasat_ = leftDown;
    update();
  } else if (leftDown && !apasat_) {
    apasat_ = true;
    update();
  }
}

void TNiceButton::leaveEvent(QEvent*) { LeaveButton(); }

void TNiceButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  apasat_ = true;
  update();
}

void TNiceButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const bool wasPressed = apasat_;
  // Cleared before the signal, so a slot that opens a dialog leaves no pressed button behind it.
  apasat_ = false;
  update();
  // A press dragged off the button is no click: the button let the cursor go when it left.
  if (wasPressed && PointOver(e->position().toPoint())) Q_EMIT OnClick();
  // The hover look returns with the next mouse move. As the button is still used after the signal,
  // a slot must not delete it outright.
  hover_ = false;
}

void TNiceButton::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
    if (!e->isAutoRepeat()) {
      apasat_ = true;
      update();
    }
    // Returning without the base handler keeps the key from passing on to the parent, where Enter
    // could trigger a dialog's default button.
    return;
  }
  QWidget::keyPressEvent(e);
}

void TNiceButton::keyReleaseEvent(QKeyEvent* e) {
  const int k = e->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
    // A held key can also send repeated releases; acting on one would click while the key is still
    // down.
    if (e->isAutoRepeat()) return;
    // Only a key pressed on this button clicks it: the release of the Enter
    // that closed a message over it (the print's own message) is no click.
    const bool apasat = apasat_;
    apasat_ = false;
    update();
    if (apasat) Q_EMIT OnClick();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void TNiceButton::focusInEvent(QFocusEvent*) {
  focalizat_ = true;
  apasat_ = false;
  update();
}

void TNiceButton::focusOutEvent(QFocusEvent*) {
  focalizat_ = false;
  // The key's release will go to the control that now has the focus, so the press is dropped here
  // rather than left hanging.
  apasat_ = false;
  update();
}

void TNiceButton::changeEvent(QEvent* e) {
  // Also catches enabling or disabling that does not come through SetEnabled, such as through the
  // parent.
  if (e->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(e);
}

void TNiceButton::paintEvent(QPaintEvent*) {
  const bool enabled = isEnabled();
  QColor face = transform_.Transforma(bkColor_);
  const QColor baseFace = face;
  QColor edge = DarkShadow3D();
  QColor light = ButtonHighlight();
  int w = 1;
  if (hover_ && enabled) {
    face = DeplaseazaCuloarea(12, -12, -12, face);
    w = 2;
  }
  if (apasat_) {
    edge = ButtonHighlight();
    light = DarkShadow3D();
    // Starts from the colour before the hover shift, so the two do not add up: (200, 200, 200)
    // becomes (188, 188, 212) whether or not the mouse is over the button.
    face = DeplaseazaCuloarea(-12, -12, 12, baseFace);
    w = enabled ? 1 : 0;
  }
  const QRect client = rect();
  // The mask is set only when the rectangle differs from the one it was last built for, not at
  // every repaint.
  if (client != regionRect_) {
    const int c = cornerW_;
    const int L = 0, T = 0, R = width(), B = height();
    setMask(QRegion(QPolygon({QPoint(L + c, T), QPoint(L, T + c), QPoint(L, B - c - 1), QPoint(L + c, B - 1),
                              QPoint(R - c - 1, B), QPoint(R, B - c), QPoint(R, T + c), QPoint(R - c, T)}),
                    Qt::OddEvenFill));
    regionRect_ = client;
  }
  // One colour for face and rim makes a disabled button flat, overriding the hover and pressed
  // colours chosen above.
  if (!enabled) face = edge = light = ButtonFace();

  QPainter p(this);
  p.fillRect(client, face);
  const QPolygon o = Outline(client, cornerW_);
  const QRect inner = client.adjusted(w, w, -w, -w);
  const QPolygon in = Outline(inner, cornerW_);
  p.setPen(light);
  p.setBrush(light);
  p.drawPolygon(QPolygon({in[0], in[1], in[2], in[3], o[3], o[2], o[1], o[0], o[7], o[6], o[6], o[7]}));
  p.setPen(edge);
  p.setBrush(edge);
  // Goes along the inner outline from corner 3 to 6 and back along the outer one, enclosing the
  // rim at the bottom and right.
  p.drawPolygon(QPolygon({in[3], in[4], in[5], in[6], o[6], o[5], o[4], o[3]}));

  p.setPen(Qt::NoPen);
  if (focalizat_ && enabled) {
    QColor c = face;
    QRect r = inner;
    // Nested outlines, one pixel further in and slightly bluer at each step, shade the face
    // towards the middle. The height test ends it early on low buttons: an inner height of 18
    // gives 9 steps.
    for (int i = 0; i < 20 && r.height() > 0; ++i) {
      p.setBrush(c);
      p.drawPolygon(Outline(r, cornerW_));
      r.adjust(1, 1, -1, -1);
      c = DeplaseazaCuloarea(-2, -2, 2, c);
    }
  } else {
    p.setBrush(face);
    p.drawPolygon(in);
  }

  p.setFont(font());
  const QFontMetrics fm(font());
  const int tw = caption_.isEmpty() ? 0 : fm.horizontalAdvance(caption_);
  const int ta = caption_.isEmpty() ? 0 : fm.ascent();
  const int descent = fm.descent();
  const int W = inner.width(), H = inner.height();
  const int pw = picture_.isNull() ? 0 : picture_.width();
  const int ph = picture_.isNull() ? 0 : picture_.height();
  QPoint pic, text;
  // Picture above, caption below, centred as one block. With H = 60, a picture 32 high and an
  // ascent of 12, the picture starts at 7 and the caption at 42, 3 pixels below it.
  if (undePun_ == TUndePunImaginea::kytSus) {
    pic = QPoint((W - pw) / 2, (H - ph - ta - 2) / 2);
    text = pw || ph ? QPoint((W - tw) / 2, ph + (H - ta - ph) / 2 + 2) : QPoint((W - tw) / 2, (H - ta) / 2);
  } else {
    // Picture left of the caption: with W = 100, a picture 16 wide and a caption of 40, they start
    // at 21 and 40.
    pic = QPoint((W - pw - tw - 2) / 2, (H - ph) / 2);
    text = pw || ph ? QPoint((W - tw - pw) / 2 + pw + 2, (H - ta) / 2 + descent / 2)
                    : QPoint((W - tw) / 2, (H - ta) / 2 + descent / 2);
  }
  if (!picture_.isNull()) p.drawPixmap(pic, picture_);
  if (!caption_.isEmpty()) {
    p.setPen(enabled ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Disabled, QPalette::Text));
    // The layout gives the top of the text, while drawText expects the baseline, hence the added
    // ascent.
    p.drawText(text.x(), text.y() + fm.ascent(), caption_);
  }
}

}  // namespace foundation

#include "moc_NicePopUpMain.cpp"
