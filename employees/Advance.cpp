/*
 * Implements a section that collapses to its title bar and remembers one height for each state. A
 * click on the button or Space on the bar toggles it through SetExtins, which switches the state,
 * the height and the children's visibility. Height changes pass through DupaRedimensionare, which
 * stores the new height and asks the enclosing section to adapt, so a change in an inner section
 * can travel outwards.
 */
#include "employees/Advance.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace employees {

namespace {

QPixmap Semn(bool plus) {
  QPixmap p(11, 11);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(QColor(128, 128, 128));
  g.setBrush(Qt::white);
  // With a one-pixel pen the outline reaches pixel 10, filling the 11 by 11 picture and leaving
  // pixel 5 as the centre of the sign.
  g.drawRect(0, 0, 10, 10);
  g.setPen(Qt::black);
  g.drawLine(2, 5, 8, 5);
  if (plus) g.drawLine(5, 2, 5, 8);
  return p;
}

// $F9FFFF made darker by 15 in red and green.
const QColor kCuloareBara(240, 241, 249);

}  // namespace

TGlyphPair* TGlyphPair::Implicite(QObject* parent) {
  auto* g = new TGlyphPair(parent);
  g->PlusImage = Semn(true);
  g->MinusImage = Semn(false);
  return g;
}

// ------------------------------------------------------------ title bar

TUserPanel::TUserPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TUserPanel"));
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kCuloareBara);
  setPalette(p);
  Titlu = new QLabel(this);
  Titlu->setObjectName(QStringLiteral("Titlu"));
}

void TUserPanel::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space) {
    Q_EMIT Spatiu();
    return;
  }
  QFrame::keyPressEvent(e);
}

void TUserPanel::focusInEvent(QFocusEvent* e) {
  QFont f = Titlu->font();
  f.setBold(true);
  Titlu->setFont(f);
  QFrame::focusInEvent(e);
}

void TUserPanel::focusOutEvent(QFocusEvent* e) {
  QFont f = Titlu->font();
  f.setBold(false);
  Titlu->setFont(f);
  QFrame::focusOutEvent(e);
}

void TUserPanel::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  QFrame::mousePressEvent(e);
}

void TUserPanel::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  // Leaves a square for the button plus 4 pixels: a bar of 200 by 16 gives a title at x 20, 180
  // wide.
  Titlu->setGeometry(height() + 4, 0, std::max(0, width() - height() - 4), height());
}

// ------------------------------------------------------------ section

TAdvance::TAdvance(QWidget* parent, int inaltime) : QFrame(parent) {
  setObjectName(QStringLiteral("TAdvance"));
  setFrameShape(QFrame::NoFrame);
  ExtinsHeight = inaltime;
  Bara = new TUserPanel(this);
  Buton = new QToolButton(Bara);
  Buton->setObjectName(QStringLiteral("Buton"));
  Buton->setAutoRaise(true);
  // The button takes no focus, so a click on it does not take the keyboard away from the bar,
  // which handles Space.
  Buton->setFocusPolicy(Qt::NoFocus);
  Buton->setText(QStringLiteral("+"));
  connect(Buton, &QToolButton::clicked, this, [this] { Comuta(); });
  connect(Bara, &TUserPanel::Spatiu, this, [this] { Comuta(); });
  resize(200, inaltime);
  // Qt delays the resize event of a widget not yet shown, so the bar and the stored height are set
  // here directly.
  DupaRedimensionare(inaltime);
  CautaParintele();
  if (imagini_) ArataButonul();
}

TAdvance::~TAdvance() = default;

void TAdvance::SetImagini(TGlyphPair* imagini) {
  imagini_ = imagini;
  ArataButonul();
}

QString TAdvance::GroupName() const { return Bara->Titlu->text(); }
void TAdvance::SetGroupName(const QString& t) { Bara->Titlu->setText(t); }

void TAdvance::ArataButonul() {
  if (imagini_ && !(extins_ ? imagini_->MinusImage : imagini_->PlusImage).isNull()) {
    Buton->setText(QString());
    Buton->setIcon(QIcon(extins_ ? imagini_->MinusImage : imagini_->PlusImage));
  } else {
    Buton->setIcon(QIcon());
    Buton->setText(extins_ ? QStringLiteral("-") : QStringLiteral("+"));
  }
}

void TAdvance::SetExtins(bool v) {
  // Must change before SetInaltime: DupaRedimensionare uses it to choose which of the two stored
  // heights to overwrite.
  extins_ = v;
  ArataButonul();
  SetInaltime(v ? ExtinsHeight : NoExtinsHeight);
  SetNoTab(!v);
}

void TAdvance::SetNoTab(bool v) {
  if (v == noTab_) return;
  noTab_ = v;
  if (v) {
    ascunsi_.clear();
    for (QObject* o : children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // Children already hidden are not recorded, so the next expansion does not show something
      // that was hidden for another reason.
      if (!w || w == Bara || w->isHidden() || w->isWindow()) continue;
      w->hide();
      ascunsi_.emplace_back(w);
    }
  } else {
    // A child deleted while the section was collapsed leaves a null QPointer and is skipped.
    for (const QPointer<QWidget>& w : ascunsi_)
      if (w) w->show();
  }
}

void TAdvance::SetInaltime(int h) {
  resize(width(), h);
  DupaRedimensionare(h);
}

void TAdvance::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  Bara->resize(width(), Bara->height());
  // A change of width alone stops here, without storing a height or notifying the enclosing
  // section.
  if (height() != ultimaInaltime_) DupaRedimensionare(height());
}

void TAdvance::DupaRedimensionare(int h) {
  ultimaInaltime_ = h;
  if (extins_)
    ExtinsHeight = h;
  else
    NoExtinsHeight = h;
  if (Bara->height() != NoExtinsHeight || Bara->width() != width()) {
    Bara->setGeometry(0, 0, width(), NoExtinsHeight);
    Buton->setGeometry(0, 0, NoExtinsHeight, NoExtinsHeight);
  }
  if (advanceParent_) advanceParent_->AjusteazaInaltimea();
}

void TAdvance::AjusteazaInaltimea() {
  if (!ActiveHeight) return;
  if (BeforeChildResize) BeforeChildResize(this);
  int necesar = 0;
  // While collapsed, the children the collapse hid count as visible: they
  // are what the next expansion shows.
  auto ascunsDeRestringere = [this](QWidget* w) {
    for (const QPointer<QWidget>& a : ascunsi_)
      if (a == w) return noTab_;
    return false;
  };
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || (w->isHidden() && !ascunsDeRestringere(w))) continue;
    // The lowest bottom edge decides: children ending at 16 and 116 need a height of 116.
    necesar = std::max(necesar, w->y() + w->height());
  }
  if (extins_)
    SetInaltime(necesar);
  else
    ExtinsHeight = necesar;
  if (AfterChildResize) AfterChildResize(this);
}

void TAdvance::CautaParintele() {
  QWidget* p = parentWidget();
  TAdvance* a = qobject_cast<TAdvance*>(p);
  // Also looks one level further up, for a section placed in a plain container inside another
  // section.
  if (!a && p) a = qobject_cast<TAdvance*>(p->parentWidget());
  if (!a) return;
  if (a->Imagini()) imagini_ = a->Imagini();
  advanceParent_ = a;
}

bool TAdvance::event(QEvent* e) {
  if (e->type() == QEvent::ParentChange) {
    CautaParintele();
    ArataButonul();
  }
  return QFrame::event(e);
}

}  // namespace employees

#include "moc_Advance.cpp"
