/*
 * Builds a scrolling table from three clipping panes: the top header follows the horizontal bar,
 * the left header the vertical bar, and the client both. Scrolling moves the content widget inside
 * a pane, so the content's position is itself the record of the offset. The scroll extents come
 * from the first and last tracked widget on an axis, which start out as hidden markers. A resize
 * of the client reaches ClientResize through Redimensionat and recomputes the ranges. Nothing here
 * watches the tracked widgets, so ActualizeazaDerularea has to be called after they change.
 */
#include "employees/BasicTable.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace employees {

TZonaDerulare::TZonaDerulare(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  Continut = new QWidget(this);
  Continut->setObjectName(QStringLiteral("Continut"));
  // The content has no layout above it, so a position set by SeteazaDeplasare stays until the next
  // one. Children placed beyond 4000 pixels are clipped by it.
  Continut->resize(4000, 4000);
}

// An offset is stored as its negative position: (30, 0) puts the content at x = -30, and
// DeplasareX turns that back into 30.
void TZonaDerulare::SeteazaDeplasare(int x, int y) { Continut->move(-x, -y); }
int TZonaDerulare::DeplasareX() const { return -Continut->x(); }
int TZonaDerulare::DeplasareY() const { return -Continut->y(); }

void TZonaDerulare::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  Q_EMIT Redimensionat();
}

namespace {
// The marker is never shown, but its geometry can still be read, which is all the extent
// calculations need.
QFrame* Marcaj(QWidget* parent, const char* nume, int x, int y) {
  auto* f = new QFrame(parent);
  f->setObjectName(QLatin1String(nume));
  f->setGeometry(x, y, 1, 1);
  f->hide();
  return f;
}
}  // namespace

TBasicTable::TBasicTable(QWidget* parent, int latimeStinga, int inaltimeSus) : QFrame(parent) {
  setObjectName(QStringLiteral("TBasicTable"));
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  LeftPanel = new QWidget(Panel1);
  LeftPanel->setObjectName(QStringLiteral("LeftPanel"));
  LeftPanel->setFixedWidth(latimeStinga);
  TopLeftPanel = new QLabel(LeftPanel);
  TopLeftPanel->setObjectName(QStringLiteral("TopLeftPanel"));
  // The corner has the same height as TopHeader, and both columns have no margins or spacing, so
  // the left header's rows start level with the client's.
  TopLeftPanel->setFixedHeight(inaltimeSus);
  TopLeftPanel->setAlignment(Qt::AlignCenter);
  TopLeftPanel->setFrameShape(QFrame::Panel);
  TopLeftPanel->setFrameShadow(QFrame::Raised);
  LeftHeader = new TZonaDerulare(LeftPanel);
  LeftHeader->setObjectName(QStringLiteral("LeftHeader"));
  LeftHeader->setAutoFillBackground(true);
  auto* ls = new QVBoxLayout(LeftPanel);
  ls->setContentsMargins(0, 0, 0, 0);
  ls->setSpacing(0);
  ls->addWidget(TopLeftPanel);
  ls->addWidget(LeftHeader, 1);

  Panel2 = new QWidget(Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  TopHeader = new TZonaDerulare(Panel2);
  TopHeader->setObjectName(QStringLiteral("TopHeader"));
  TopHeader->setFixedHeight(inaltimeSus);
  TopHeader->setAutoFillBackground(true);
  Client = new TZonaDerulare(Panel2);
  Client->setObjectName(QStringLiteral("Client"));
  auto* ps = new QVBoxLayout(Panel2);
  ps->setContentsMargins(0, 0, 0, 0);
  ps->setSpacing(0);
  ps->addWidget(TopHeader);
  ps->addWidget(Client, 1);

  HScroll = new QScrollBar(Qt::Horizontal, Panel1);
  HScroll->setObjectName(QStringLiteral("HScroll"));
  VScroll = new QScrollBar(Qt::Vertical, Panel1);
  VScroll->setObjectName(QStringLiteral("VScroll"));
  for (QScrollBar* b : {HScroll, VScroll}) {
    b->setPageStep(10);
    b->setEnabled(false);
    b->hide();
  }
  auto* g = new QGridLayout(Panel1);
  g->setContentsMargins(0, 0, 0, 0);
  g->setSpacing(0);
  g->addWidget(LeftPanel, 0, 0);
  g->addWidget(Panel2, 0, 1);
  g->addWidget(VScroll, 0, 2);
  // The horizontal bar runs under the left header and the client. A hidden bar takes no room in
  // the grid, so showing or hiding one changes the client's size.
  g->addWidget(HScroll, 1, 0, 1, 2);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(Panel1);

  LeftMostShape = Marcaj(TopHeader->Continut, "LeftMostShape", 0, 0);
  RightMostShape = Marcaj(TopHeader->Continut, "RightMostShape", 0, 0);
  TopMostShape = Marcaj(LeftHeader->Continut, "TopMostShape", 0, 0);
  BottomMostShape = Marcaj(LeftHeader->Continut, "BottomMostShape", 0, 0);
  // Until other widgets are assigned, both ends are 1 x 1 markers at 0, so the extent is 1 and no
  // bar is needed.
  PrimulPeOrizontala = LeftMostShape;
  UltimulPeOrizontala = RightMostShape;
  PrimulPeVerticala = TopMostShape;
  UltimulPeVerticala = BottomMostShape;

  connect(HScroll, &QScrollBar::valueChanged, this, [this] { HScrollChange(); });
  connect(VScroll, &QScrollBar::valueChanged, this, [this] { VScrollChange(); });
  connect(Client, &TZonaDerulare::Redimensionat, this, [this] { ClientResize(); });
}

// Gives the first x past the last control, in content coordinates: x = 100 with width 50 gives
// 150. The pointers are QPointers, so a deleted last control falls back to the first one, and with
// neither left the result is 0.
int TBasicTable::OrizontalaMaxima() const {
  QWidget* u = UltimulPeOrizontala ? UltimulPeOrizontala.data() : PrimulPeOrizontala.data();
  return u ? u->geometry().right() + 1 : 0;
}

int TBasicTable::VerticalaMaxima() const {
  QWidget* u = UltimulPeVerticala ? UltimulPeVerticala.data() : PrimulPeVerticala.data();
  return u ? u->geometry().bottom() + 1 : 0;
}

void TBasicTable::ActualizeazaDerularea() {
  const int x0 = PrimulPeOrizontala ? PrimulPeOrizontala->x() : 0;
  const int y0 = PrimulPeVerticala ? PrimulPeVerticala->y() : 0;
  TopHeader->SeteazaDeplasare(x0, 0);
  Client->SeteazaDeplasare(x0, y0);
  LeftHeader->SeteazaDeplasare(0, y0);
  // The headers span the client's width and height; the client's own size is
  // the one already laid out when it is resized.
  const int h = PrimulPeOrizontala ? OrizontalaMaxima() - Client->width() : 0;
  const int v = PrimulPeVerticala ? VerticalaMaxima() - Client->height() : 0;
  // The panes are already in place, so the bars are set with their signals held; otherwise the
  // change handlers would move the panes again halfway through.
  const QSignalBlocker bh(HScroll), bv(VScroll);
  HScroll->setEnabled(h > 0);
  HScroll->setVisible(h > 0);
  if (h > 0) HScroll->setRange(0, h), HScroll->setValue(0);
  VScroll->setEnabled(v > 0);
  VScroll->setVisible(v > 0);
  if (v > 0) VScroll->setRange(0, v), VScroll->setValue(0);
}

// The bar counts from the first control, hence the added x0. The client's vertical offset is read
// back from its content and passed on unchanged, so the axes stay independent.
void TBasicTable::HScrollChange() {
  const int x0 = PrimulPeOrizontala ? PrimulPeOrizontala->x() : 0;
  TopHeader->SeteazaDeplasare(x0 + HScroll->value(), 0);
  Client->SeteazaDeplasare(x0 + HScroll->value(), Client->DeplasareY());
}

void TBasicTable::VScrollChange() {
  const int y0 = PrimulPeVerticala ? PrimulPeVerticala->y() : 0;
  Client->SeteazaDeplasare(Client->DeplasareX(), y0 + VScroll->value());
  LeftHeader->SeteazaDeplasare(0, y0 + VScroll->value());
}

// Unlike ActualizeazaDerularea, this keeps the scroll position where the new range allows it.
void TBasicTable::ClientResize() {
  const int x0 = PrimulPeOrizontala ? PrimulPeOrizontala->x() : 0;
  const int y0 = PrimulPeVerticala ? PrimulPeVerticala->y() : 0;
  const int h = PrimulPeOrizontala ? OrizontalaMaxima() - x0 - Client->width() : 0;
  const int v = PrimulPeVerticala ? VerticalaMaxima() - y0 - Client->height() : 0;
  if (h > 0) {
    // Signals stay on here: when the range shrinks below the current value, Qt lowers the value
    // and HScrollChange moves the panes with it. A value of 80 with a new range of 50 ends at 50.
    HScroll->setRange(0, h);
    HScroll->setEnabled(true);
    HScroll->setVisible(true);
  } else {
    // With everything fitting, the bar returns to 0 silently and the panes are put back by hand,
    // on this axis only.
    const QSignalBlocker b(HScroll);
    HScroll->setValue(0);
    HScroll->setEnabled(false);
    HScroll->hide();
    TopHeader->SeteazaDeplasare(x0, 0);
    Client->SeteazaDeplasare(x0, Client->DeplasareY());
  }
  if (v > 0) {
    VScroll->setRange(0, v);
    VScroll->setEnabled(true);
    VScroll->setVisible(true);
  } else {
    const QSignalBlocker b(VScroll);
    VScroll->setValue(0);
    VScroll->setEnabled(false);
    VScroll->hide();
    Client->SeteazaDeplasare(Client->DeplasareX(), y0);
    LeftHeader->SeteazaDeplasare(0, y0);
  }
  Panel1->update();
}

void TBasicTable::AduInVedereVertical(QWidget* c) {
  const int sus = c->y() - Client->DeplasareY();
  // Below the view, the control's bottom ends 5 pixels above the edge: top 230, height 24 and
  // client height 200 scroll by 59. Above the view, it ends one control height below the top edge.
  // The bar limits both to its range.
  if (sus + c->height() > Client->height())
    VScroll->setValue(VScroll->value() + sus + c->height() - Client->height() + 5);
  else if (sus < 0)
    VScroll->setValue(VScroll->value() + sus - c->height());
}

void TBasicTable::AduInVedereOrizontal(QWidget* c, int margine) {
  const int stinga = c->x() - Client->DeplasareX();
  // Scrolls just far enough to leave the margin free on the side that was cut: left 290, width 50,
  // margin 10 and client width 300 scroll by 50. The right side is tested first, so it wins when
  // the control is too wide for both.
  if (stinga + c->width() + margine > Client->width())
    HScroll->setValue(HScroll->value() + stinga + c->width() + margine - Client->width());
  else if (stinga < margine)
    HScroll->setValue(HScroll->value() + stinga - margine);
}

}  // namespace employees

#include "moc_BasicTable.cpp"
