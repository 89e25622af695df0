/*
 * Draws and drives a cell grid built from two table views over one model that carries just the
 * counts. The main view scrolls, and a second view laid over its left edge shows the fixed
 * columns; grid row 0 is the header in both. Widths, heights, the current cell, the anchor and the
 * top-left cell are kept by the grid and pushed to the views by ActualizeazaForma, while aplic_
 * mutes the signals that come back. Mouse events enter through eventFilter and keys through
 * keyPressEvent, and both reach MoveCurrent, which moves the cell, scrolls, refills the editor and
 * repaints.
 */
#include "taxsheets/KytGridBaza.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "taxsheets/KytInplaceEdit.h"

namespace taxsheets {

// Only the shape of the grid: the data rows (grid row r is model row r-1)
// and the columns. The grid asks its owner for the values while painting.
class ModelGrila : public QAbstractTableModel {
 public:
  explicit ModelGrila(TKytCustomGrid* g) : QAbstractTableModel(g), g_(g) {}
  // With randuri_ at 5 the model has 4 rows, since the header draws grid row 0. A valid parent
  // gives 0 because a table has no child rows.
  int rowCount(const QModelIndex& p = QModelIndex()) const override {
    return p.isValid() ? 0 : std::max(g_->randuri_ - 1, 0);
  }
  int columnCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : g_->ColCount(); }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  QVariant headerData(int, Qt::Orientation, int) const override { return {}; }
  // Makes both views read the counts again. Widths and heights have to be applied after it,
  // because the headers rebuild their sections on a reset.
  void Reseteaza() {
    beginResetModel();
    endResetModel();
  }

 private:
  TKytCustomGrid* g_;
};

class DelegatGrila : public QAbstractItemDelegate {
 public:
  explicit DelegatGrila(TKytCustomGrid* g) : QAbstractItemDelegate(g), g_(g) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& idx) const override {
    // Model row 0 is grid row 1. The flags add up: the current cell normally lies in the selection
    // too, so it gets gdSelected together with gdFocused.
    const int c = idx.column(), r = idx.row() + 1;
    unsigned stare = 0;
    if (g_->GetSelection().Contine(c, r)) stare |= gdSelected;
    if (c == g_->Col() && r == g_->Row()) stare |= gdFocused;
    if (c < g_->FixedCols() || r < g_->FixedRows()) stare |= gdFixed;
    p->save();
    g_->DrawCell(*p, c, r, o.rect, stare);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {64, 24}; }

 private:
  TKytCustomGrid* g_;
};

// Row 0 of the grid: the header, painted by the grid's DrawCell too.
class AntetGrila : public QHeaderView {
 public:
  explicit AntetGrila(TKytCustomGrid* g, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), g_(g) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(0);
  }

 protected:
  void paintSection(QPainter* p, const QRect& rect, int logical) const override {
    if (!rect.isValid()) return;
    p->save();
    g_->DrawCell(*p, logical, 0, rect, gdFixed);
    p->restore();
  }

 private:
  TKytCustomGrid* g_;
};

namespace {

// Turns off what the grid does itself, such as selection, editing and Tab moves. Rows scroll by
// whole items, so the vertical bar's value is a model row, which AplicaDerularea and
// SincronizeazaDinBara depend on. Mouse tracking brings move events without a pressed button.
void PregatesteVederea(QTableView* v) {
  v->setSelectionMode(QAbstractItemView::NoSelection);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setShowGrid(false);
  v->setCornerButtonEnabled(false);
  v->setTabKeyNavigation(false);
  v->setWordWrap(false);
  v->verticalHeader()->hide();
  v->verticalHeader()->setMinimumSectionSize(0);
  v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  v->setAutoScroll(false);
  v->viewport()->setMouseTracking(true);
}

}  // namespace

// Starts with five columns of 64 pixels and row heights of 0, where 0 stands for the default
// height. Both views share the model and the delegate, so a cell is painted by the same code in
// either.
TKytCustomGrid::TKytCustomGrid(QWidget* parent) : QTableView(parent), latimi_(5, 64), inaltimi_(5, 0) {
  model_ = new ModelGrila(this);
  auto* delegat = new DelegatGrila(this);
  setHorizontalHeader(new AntetGrila(this, this));
  setModel(model_);
  setItemDelegate(delegat);
  PregatesteVederea(this);
  setFocusPolicy(Qt::StrongFocus);

  fixa_ = new QTableView(this);
  fixa_->setObjectName(QStringLiteral("VedereFixa"));
  fixa_->setHorizontalHeader(new AntetGrila(this, fixa_));
  fixa_->setModel(model_);
  // Has to follow setModel, since Qt accepts a selection model only if it works on the view's own
  // model.
  fixa_->setSelectionModel(selectionModel());
  fixa_->setItemDelegate(delegat);
  PregatesteVederea(fixa_);
  fixa_->setFocusPolicy(Qt::NoFocus);
  fixa_->setFrameShape(QFrame::NoFrame);
  fixa_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixa_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->installEventFilter(this);
  fixa_->viewport()->installEventFilter(this);

  // The two vertical bars set each other. This ends by itself, because setValue with an unchanged
  // value emits no signal.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    fixa_->verticalScrollBar()->setValue(v);
    SincronizeazaDinBara();
  });
  connect(fixa_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int v) { verticalScrollBar()->setValue(v); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { SincronizeazaDinBara(); });
  // Runs when a header section of either view changes size. Setting the width on both views fires
  // the same signal again, and aplic_ stops that second round.
  auto latimeTrasa = [this](int c, int, int w) {
    if (aplic_ || c < 0 || c >= ColCount()) return;
    latimi_[size_t(c)] = w;
    aplic_ = true;
    setColumnWidth(c, w);
    fixa_->setColumnWidth(c, w);
    aplic_ = false;
    AsezaVedereaFixa();
    AsezaEditorul();
    InvalidateGrid(QStringLiteral("ColWidthsChanged"));
  };
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, latimeTrasa);
  connect(fixa_->horizontalHeader(), &QHeaderView::sectionResized, this, latimeTrasa);
  SetRowHeights(0, inaltimeImplicita_);
  ActualizeazaForma();
  InstaleazaFiltrulAntetelor();
}

// Tells where an index ends up when the item at de is moved to la. Moving 1 to 3 turns 1 into 3, 2
// into 1 and 3 into 2, while 0 and 4 stay. MoveColumn and MoveRow use it to keep the current cell
// and the anchor on the same content.
int PozitieDupaMutare(int i, int de, int la) {
  if (i == de) return la;
  if (de < la && i > de && i <= la) return i - 1;
  if (de > la && i >= la && i < de) return i + 1;
  return i;
}

void TKytCustomGrid::InstaleazaFiltrulAntetelor() {
  horizontalHeader()->viewport()->installEventFilter(this);
  fixa_->horizontalHeader()->viewport()->installEventFilter(this);
}

TKytCustomGrid::~TKytCustomGrid() = default;

void TKytCustomGrid::Verifica(int i, int n) const {
  if (i < 0 || i >= n) throw KytEInvalidGridOperation("Grid index out of range");
}

// At least one column remains, and the fixed count is lowered to leave one column free: 2 columns
// with 2 fixed end up with 1 fixed. More than 16777216 columns raise before anything changes.
void TKytCustomGrid::SetColCount(int n) {
  if (n < 1) n = 1;
  if (n > (1 << 24)) throw KytEInvalidGridOperation("Grid too large for operation");
  if (n <= fixedCols_) fixedCols_ = n - 1;
  latimi_.resize(size_t(n), latimeImplicita_);
  ActualizeazaForma();
}

void TKytCustomGrid::SetRowCount(int n) {
  if (n < 1) n = 1;
  if (n > (1 << 24)) throw KytEInvalidGridOperation("Grid too large for operation");
  if (n <= fixedRows_) fixedRows_ = n - 1;
  // randuri_ and the size of inaltimi_ must stay equal, because inaltimi_ is indexed by rows
  // checked against the count.
  randuri_ = n;
  inaltimi_.resize(size_t(n), 0);
  ActualizeazaForma();
}

// Raises for a negative count or one that leaves no free column; unlike SetColCount, it does not
// adjust the numbers.
void TKytCustomGrid::SetFixedCols(int n) {
  if (n < 0) throw KytEInvalidGridOperation("Grid index out of range");
  if (n >= ColCount()) throw KytEInvalidGridOperation("Fixed column count must be less than column count");
  fixedCols_ = n;
  ActualizeazaForma();
}

void TKytCustomGrid::SetFixedRows(int n) {
  if (n < 0) throw KytEInvalidGridOperation("Grid index out of range");
  if (n >= RowCount()) throw KytEInvalidGridOperation("Fixed row count must be less than row count");
  fixedRows_ = n;
  ActualizeazaForma();
}

int TKytCustomGrid::ColWidths(int i) const {
  Verifica(i, ColCount());
  return latimi_[size_t(i)];
}

void TKytCustomGrid::SetColWidths(int i, int w) {
  Verifica(i, ColCount());
  latimi_[size_t(i)] = w;
  // Both views fire sectionResized here, and the raised flag keeps the constructor's resize
  // handler out of it.
  aplic_ = true;
  setColumnWidth(i, w);
  fixa_->setColumnWidth(i, w);
  aplic_ = false;
  AsezaVedereaFixa();
  InvalidateGrid(QStringLiteral("ColWidthsChanged"));
}

int TKytCustomGrid::RowHeights(int i) const {
  Verifica(i, RowCount());
  return inaltimi_[size_t(i)] > 0 ? inaltimi_[size_t(i)] : inaltimeImplicita_;
}

void TKytCustomGrid::SetRowHeights(int i, int h) {
  Verifica(i, RowCount());
  // A row at the default height is stored as 0, so it follows a later change of the default;
  // RowHeights turns 0 back into the current default. Row 0 keeps its real height.
  inaltimi_[size_t(i)] = h == inaltimeImplicita_ && i > 0 ? 0 : h;
  if (i == 0) {
    horizontalHeader()->setFixedHeight(h);
    fixa_->horizontalHeader()->setFixedHeight(h);
  } else {
    setRowHeight(i - 1, h);
    fixa_->setRowHeight(i - 1, h);
  }
  AsezaVedereaFixa();
  InvalidateGrid(QStringLiteral("RowHeightsChanged"));
}

void TKytCustomGrid::SetDefaultRowHeight(int h) {
  inaltimeImplicita_ = h;
  verticalHeader()->setDefaultSectionSize(h);
  fixa_->verticalHeader()->setDefaultSectionSize(h);
  InvalidateGrid(QStringLiteral("SetDefaultRowHeight"));
}

void TKytCustomGrid::SetOptions(unsigned o) {
  optiuni_ = o;
  // Without goColSizing the sections are Fixed: the user cannot drag them, but setColumnWidth
  // still works.
  const auto mod = (o & goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed;
  horizontalHeader()->setSectionResizeMode(mod);
  fixa_->horizontalHeader()->setSectionResizeMode(mod);
  InvalidateGrid(QStringLiteral("SetOptions"));
}

int TKytCustomGrid::LatimeFixa() const {
  int w = 0;
  for (int c = 0; c < fixedCols_ && c < ColCount(); ++c) w += latimi_[size_t(c)];
  return w;
}

// Rebuilds the views from the stored counts, widths and heights after a change of shape. aplic_ is
// raised so that the reset and the resizing are not taken for user actions.
void TKytCustomGrid::ActualizeazaForma() {
  aplic_ = true;
  model_->Reseteaza();
  verticalHeader()->setDefaultSectionSize(inaltimeImplicita_);
  fixa_->verticalHeader()->setDefaultSectionSize(inaltimeImplicita_);
  for (int c = 0; c < ColCount(); ++c) {
    setColumnWidth(c, latimi_[size_t(c)]);
    fixa_->setColumnWidth(c, latimi_[size_t(c)]);
    // The fixed view has the same columns as the main one and hides the rest, so column indexes
    // agree in both.
    fixa_->setColumnHidden(c, c >= fixedCols_);
  }
  for (int r = 1; r < randuri_; ++r)
    if (inaltimi_[size_t(r)] > 0) {
      // Own heights come after the reset and the default size, which they have to override.
      setRowHeight(r - 1, inaltimi_[size_t(r)]);
      fixa_->setRowHeight(r - 1, inaltimi_[size_t(r)]);
    }
  aplic_ = false;
  // Keep the current cell and the top-left cell inside the grid.
  curent_.X = std::clamp(curent_.X, 0, ColCount() - 1);
  curent_.Y = std::clamp(curent_.Y, 0, RowCount() - 1);
  ancora_.X = std::clamp(ancora_.X, 0, ColCount() - 1);
  ancora_.Y = std::clamp(ancora_.Y, 0, RowCount() - 1);
  // The inner min keeps the lower bound from passing the upper one, as std::clamp requires. With 5
  // columns and 1 fixed, X stays within 1 to 4.
  stangaSus_.X = std::clamp(stangaSus_.X, std::min(fixedCols_, ColCount() - 1), ColCount() - 1);
  stangaSus_.Y = std::clamp(stangaSus_.Y, std::min(fixedRows_, RowCount() - 1), RowCount() - 1);
  AsezaVedereaFixa();
  AplicaDerularea();
  InvalidateGrid(QStringLiteral("SizeChanged"));
}

// Takes a whole shape with a single rebuild, where the separate setters would rebuild once each.
// Short width lists are filled up with the default width and short height lists with 0; longer
// ones are cut.
void TKytCustomGrid::AplicaForma(int coloane, int randuri, const std::vector<int>& latimi,
                                 const std::vector<int>& inaltimi, int fixedCols, int fixedRows) {
  latimi_ = latimi;
  latimi_.resize(size_t(std::max(coloane, 1)), latimeImplicita_);
  randuri_ = std::max(randuri, 1);
  inaltimi_ = inaltimi;
  inaltimi_.resize(size_t(randuri_), 0);
  if (fixedCols >= ColCount()) throw KytEInvalidGridOperation("Fixed column count must be less than column count");
  if (fixedRows >= RowCount()) throw KytEInvalidGridOperation("Fixed row count must be less than row count");
  fixedCols_ = fixedCols;
  fixedRows_ = fixedRows;
  // Lifts the current cell out of the fixed area and ends a range selection by putting the anchor
  // on it. The upper limits are left to the clamps in ActualizeazaForma.
  curent_.X = std::max(curent_.X, std::min(fixedCols_, ColCount() - 1));
  curent_.Y = std::max(curent_.Y, std::min(fixedRows_, randuri_ - 1));
  ancora_ = curent_;
  ActualizeazaForma();
  // ActualizeazaForma applies heights from row 1 on, so the headers take row 0's height here.
  horizontalHeader()->setFixedHeight(RowHeights(0));
  fixa_->horizontalHeader()->setFixedHeight(RowHeights(0));
}

void TKytCustomGrid::AsezaVedereaFixa() {
  const int w = LatimeFixa();
  fixa_->setVisible(fixedCols_ > 0 && w > 0);
  const int f = frameWidth();
  // Covers the header and the cells but not the horizontal scroll bar, which lies below the
  // viewport.
  fixa_->setGeometry(f, f, w, viewport()->height() + horizontalHeader()->height());
}

void TKytCustomGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  AsezaVedereaFixa();
}

// Pushes stangaSus_ to the scroll bars. The fixed columns also exist in the main view, beneath the
// overlay, so their width is taken off: with one fixed column and widths of 64, column 3 starts at
// 192 and the bar goes to 128. Vertically the bar counts model rows, so grid row 3 is value 2.
// aplic_ keeps SincronizeazaDinBara from answering.
void TKytCustomGrid::AplicaDerularea() {
  aplic_ = true;
  const int x = stangaSus_.X < ColCount() ? horizontalHeader()->sectionPosition(stangaSus_.X) - LatimeFixa() : 0;
  horizontalScrollBar()->setValue(std::max(0, x));
  verticalScrollBar()->setValue(std::max(0, stangaSus_.Y - 1));
  aplic_ = false;
}

// The way back, from the bars to stangaSus_. A column partly under the fixed area does not count:
// with one fixed column, widths of 64 and a bar value of 100, the search starts at 164 and finds
// column 3 at 192.
void TKytCustomGrid::SincronizeazaDinBara() {
  if (aplic_) return;
  TGridCoord nou = stangaSus_;
  if (randuri_ > 1) nou.Y = verticalScrollBar()->value() + 1;
  const int x = horizontalScrollBar()->value() + LatimeFixa();
  nou.X = std::min(fixedCols_, ColCount() - 1);
  for (int c = fixedCols_; c < ColCount(); ++c)
    if (horizontalHeader()->sectionPosition(c) >= x) {
      nou.X = c;
      break;
    }
  if (nou == stangaSus_) return;
  stangaSus_ = nou;
  AsezaEditorul();
  InvalidateGrid(QStringLiteral("TopLeftMoved"));
  if (OnTopLeftChanged) OnTopLeftChanged();
}

// Here the cell is stored first and the bars follow. The arguments are not checked; MoveCurrent
// and KeyDown pass cells inside the grid.
void TKytCustomGrid::MoveTopLeft(int aLeft, int aTop) {
  if (aLeft == stangaSus_.X && aTop == stangaSus_.Y) return;
  stangaSus_ = {aLeft, aTop};
  AplicaDerularea();
  AsezaEditorul();
  InvalidateGrid(QStringLiteral("MoveTopLeft"));
  if (OnTopLeftChanged) OnTopLeftChanged();
}

// Counts the columns that fit whole beside the fixed ones. A viewport of 300 pixels with 64 fixed
// leaves 236, which holds 3 columns of 64. The result is at least 1, so page steps still move when
// one column is wider than the view.
int TKytCustomGrid::VisibleColCount() const {
  const int loc = viewport()->width() - LatimeFixa();
  int n = 0, w = 0;
  for (int c = stangaSus_.X; c < ColCount(); ++c) {
    w += latimi_[size_t(c)];
    if (w > loc) break;
    ++n;
  }
  return std::max(n, 1);
}

int TKytCustomGrid::VisibleRowCount() const {
  const int loc = viewport()->height();
  int n = 0, h = 0;
  // Row 0 lies in the header, outside the viewport, so it takes no part in the count.
  for (int r = std::max(stangaSus_.Y, 1); r < RowCount(); ++r) {
    h += RowHeights(r);
    if (h > loc) break;
    ++n;
  }
  return std::max(n, 1);
}

// Setting the same column does nothing. Otherwise the move goes through FocusCell, so OnSelectCell
// can refuse it and OnClick is called.
void TKytCustomGrid::SetCol(int c) {
  if (c != curent_.X) FocusCell(c, curent_.Y, true);
}

void TKytCustomGrid::SetRow(int r) {
  if (r != curent_.Y) FocusCell(curent_.X, r, true);
}

// Answers in the grid widget's coordinates, not the viewport's. Fixed columns take their place
// from the overlay, which does not scroll sideways. Indexes outside the grid give an empty
// rectangle.
QRect TKytCustomGrid::CellRect(int aCol, int aRow) const {
  if (aCol < 0 || aCol >= ColCount() || aRow < 0 || aRow >= RowCount()) return {};
  int x;
  if (aCol < fixedCols_)
    x = frameWidth() + fixa_->horizontalHeader()->sectionPosition(aCol);
  else
    x = viewport()->x() + horizontalHeader()->sectionViewportPosition(aCol);
  if (aRow == 0) return QRect(x, horizontalHeader()->y(), latimi_[size_t(aCol)], horizontalHeader()->height());
  return QRect(x, viewport()->y() + rowViewportPosition(aRow - 1), latimi_[size_t(aCol)], rowHeight(aRow - 1));
}

// The reverse of CellRect: grid coordinates in, cell out, with -1 for both when the point hits no
// cell. The overlay is asked first over the fixed width, because columns of the main view lie
// beneath it.
void TKytCustomGrid::MouseToCell(int x, int y, int& aCol, int& aRow) const {
  aCol = aRow = -1;
  int c, r;
  const int fx = x - frameWidth();
  if (fixa_->isVisible() && fx >= 0 && fx < LatimeFixa())
    c = fixa_->horizontalHeader()->logicalIndexAt(fx);
  else
    c = horizontalHeader()->logicalIndexAt(x - viewport()->x());
  if (y >= horizontalHeader()->y() && y < horizontalHeader()->y() + horizontalHeader()->height())
    r = 0;
  else {
    r = rowAt(y - viewport()->y());
    // rowAt gives a model row, and its -1 for no row must not turn into row 0, the header.
    if (r >= 0) ++r;
  }
  if (c < 0 || r < 0) return;
  aCol = c;
  aRow = r;
}

TGridCoord TKytCustomGrid::MouseCoord(int x, int y) const {
  TGridCoord g;
  MouseToCell(x, y, g.X, g.Y);
  return g;
}

// The rectangle between anchor and current cell, put in order: anchor (3,5) and current (1,2) give
// columns 1 to 3 and rows 2 to 5. Row selection widens it over the non-fixed columns.
TGridRect TKytCustomGrid::GetSelection() const {
  TGridRect r{std::min(ancora_.X, curent_.X), std::min(ancora_.Y, curent_.Y), std::max(ancora_.X, curent_.X),
              std::max(ancora_.Y, curent_.Y)};
  if (optiuni_ & goRowSelect) {
    r.Left = fixedCols_;
    r.Right = ColCount() - 1;
  }
  return r;
}

// Schedules a repaint of the four surfaces a cell can be drawn on; the text passed by the callers
// is ignored here.
void TKytCustomGrid::InvalidateGrid(const QString&) {
  viewport()->update();
  horizontalHeader()->viewport()->update();
  fixa_->viewport()->update();
  fixa_->horizontalHeader()->viewport()->update();
}

bool TKytCustomGrid::SelectCell(int aCol, int aRow) {
  bool poate = true;
  if (OnSelectCell) OnSelectCell(aCol, aRow, poate);
  return poate;
}

void TKytCustomGrid::InvalidateCell(int aCol, int aRow) {
  if (aCol < 0 || aCol >= ColCount() || aRow < 0 || aRow >= RowCount()) return;
  QTableView* v = aCol < fixedCols_ ? fixa_ : this;
  if (aRow == 0) {
    auto* h = v->horizontalHeader();
    h->viewport()->update(h->sectionViewportPosition(aCol), 0, h->sectionSize(aCol), h->height());
    return;
  }
  const QModelIndex idx = model_->index(aRow - 1, aCol);
  const QRect r = visualRect(idx);
  if (r.isValid()) viewport()->update(r.adjusted(-2, -2, 2, 2));
  // A fixed column is present in both views, and the copy the user sees is the overlay's.
  if (aCol < fixedCols_) fixa_->viewport()->update(fixa_->visualRect(idx));
}

// Repaints the title and the rows in view. VisibleRowCount counts whole rows, so the range goes a
// little further to take in a row cut by the lower edge.
void TKytCustomGrid::InvalidateCol(int aCol) {
  const int last = std::min(RowCount() - 1, stangaSus_.Y + VisibleRowCount() + 1);
  InvalidateCell(aCol, 0);
  for (int r = std::max(1, stangaSus_.Y); r <= last; ++r) InvalidateCell(aCol, r);
}

void TKytCustomGrid::InvalidateRow(int aRow) {
  const int last = std::min(ColCount() - 1, stangaSus_.X + VisibleColCount() + 1);
  for (int c = 0; c < fixedCols_; ++c) InvalidateCell(c, aRow);
  for (int c = stangaSus_.X; c <= last; ++c) InvalidateCell(c, aRow);
}

void TKytCustomGrid::DeleteColumn(int aCol) {
  Verifica(aCol, ColCount());
  // One non-fixed column has to remain: with 3 columns and 2 fixed, the deletion raises.
  if (ColCount() - 1 <= fixedCols_) throw KytEInvalidGridOperation("Too many rows or columns deleted");
  latimi_.erase(latimi_.begin() + aCol);
  ActualizeazaForma();
}

void TKytCustomGrid::DeleteRow(int aRow) {
  Verifica(aRow, RowCount());
  if (RowCount() - 1 <= fixedRows_) throw KytEInvalidGridOperation("Too many rows or columns deleted");
  inaltimi_.erase(inaltimi_.begin() + aRow);
  --randuri_;
  ActualizeazaForma();
}

// A cell outside the grid raises, and a refusal by SelectCell leaves position, scrolling and
// editor as they were. moveAnchor false keeps the anchor for a growing range; show asks for the
// cell to be scrolled into view.
void TKytCustomGrid::MoveCurrent(int aCol, int aRow, bool moveAnchor, bool show) {
  if (aCol < 0 || aRow < 0 || aCol >= ColCount() || aRow >= RowCount())
    throw KytEInvalidGridOperation("Grid index out of range");
  if (!SelectCell(aCol, aRow)) return;
  // Taken before the move, since the cells of the old selection have to be repainted as well as
  // those of the new one.
  const TGridRect vechi = GetSelection();
  curent_ = {aCol, aRow};
  // Without goRangeSelect the anchor follows in either case, so a range cannot arise.
  if (moveAnchor || !(optiuni_ & goRangeSelect)) ancora_ = curent_;
  // NoUpdate moves Qt's current index and leaves its selection alone, as the grid keeps its own.
  // Row 0 has no model index.
  if (aRow >= 1) selectionModel()->setCurrentIndex(model_->index(aRow - 1, aCol), QItemSelectionModel::NoUpdate);
  if (show) {
    TGridCoord tl = stangaSus_;
    if (aRow >= std::max(fixedRows_, 1)) {
      // Scrolls no further than needed. With the top row at 1 and 10 whole rows visible, going to
      // row 14 sets the top to 14 - 10 + 1 = 5.
      if (aRow < tl.Y)
        tl.Y = aRow;
      else if (aRow >= tl.Y + VisibleRowCount())
        tl.Y = aRow - VisibleRowCount() + 1;
    }
    if (aCol >= fixedCols_) {
      if (aCol < tl.X)
        tl.X = aCol;
      else if (aCol >= tl.X + VisibleColCount())
        tl.X = aCol - VisibleColCount() + 1;
    }
    MoveTopLeft(tl.X, tl.Y);
  }
  // The editor goes with the current cell, with that cell's text.
  if (editor_ && editor_->Visible()) UpdateEditor();
  const TGridRect nou = GetSelection();
  for (const TGridRect& s : {vechi, nou})
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c) InvalidateCell(c, r);
}

// OnClick is called for keyboard moves as well as for clicks, and also when SelectCell has refused
// the cell.
void TKytCustomGrid::FocusCell(int aCol, int aRow, bool moveAnchor) {
  MoveCurrent(aCol, aRow, moveAnchor, true);
  if (OnClick) OnClick();
}

// Works on copies of the current and top-left cells, which the branches may push outside the grid.
// They are clamped and applied at the end; keys with no branch return before that.
void TKytCustomGrid::KeyDown(int key, Qt::KeyboardModifiers shift) {
  const bool ctrl = shift & Qt::ControlModifier;
  const bool rowSelect = optiuni_ & goRowSelect;
  if (layoutDirection() == Qt::RightToLeft) {
    if (key == Qt::Key_Left)
      key = Qt::Key_Right;
    else if (key == Qt::Key_Right)
      key = Qt::Key_Left;
  }
  TGridCoord cur = curent_, tl = stangaSus_;
  const int pagCol = VisibleColCount(), pagRand = VisibleRowCount();
  switch (key) {
    case Qt::Key_Up:
      if (ctrl)
        StepUp(tl);
      else
        StepUp(cur);
      break;
    case Qt::Key_Down:
      if (ctrl)
        StepDown(tl);
      else
        StepDown(cur);
      break;
    case Qt::Key_Left:
      // With row selection a sideways step would change nothing visible, so Left and Right move by
      // rows.
      if (rowSelect)
        StepUp(cur);
      else if (ctrl)
        for (int i = 0; i < pagCol; ++i) {
          StepLeft(cur);
          StepLeft(tl);
        }
      else
        StepLeft(cur);
      break;
    case Qt::Key_Right:
      if (rowSelect)
        StepDown(cur);
      else if (ctrl)
        for (int i = 0; i < pagCol; ++i) {
          StepRight(cur);
          StepRight(tl);
        }
      else
        StepRight(cur);
      break;
    case Qt::Key_PageUp:
      if (ctrl)
        cur.Y = tl.Y;
      else {
        // The cell and the top row move by the same page, so the cell keeps its place on the
        // screen unless a clamp stops one of them.
        cur.Y -= pagRand;
        tl.Y -= pagRand;
      }
      break;
    case Qt::Key_PageDown:
      // Ctrl goes to the last whole row in view: top row 3 with 10 visible rows gives row 12.
      if (ctrl)
        cur.Y = tl.Y + pagRand - 1;
      else {
        cur.Y += pagRand;
        tl.Y += pagRand;
      }
      break;
    case Qt::Key_Home:
      if (ctrl)
        cur = {fixedCols_, fixedRows_};
      else if (rowSelect)
        cur.Y = fixedRows_;
      else
        cur.X = fixedCols_;
      break;
    case Qt::Key_End:
      if (ctrl)
        cur = {ColCount() - 1, RowCount() - 1};
      else if (rowSelect)
        cur.Y = RowCount() - 1;
      else
        cur.X = ColCount() - 1;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (!(optiuni_ & goTabs) || (shift & Qt::AltModifier)) return;
      // Walks the non-fixed cells and wraps around. With 5 columns and 1 fixed, Tab goes from
      // column 4 to column 1 of the next row, and from the last row back to the first free one.
      if (key == Qt::Key_Backtab || (shift & Qt::ShiftModifier)) {
        if (--cur.X < fixedCols_) {
          cur.X = ColCount() - 1;
          if (--cur.Y < fixedRows_) cur.Y = RowCount() - 1;
        }
      } else if (++cur.X >= ColCount()) {
        cur.X = fixedCols_;
        if (++cur.Y >= RowCount()) cur.Y = fixedRows_;
      }
      break;
    case Qt::Key_F2:
      SetEditorMode(true);
      return;
    default:
      return;
  }
  auto strange = [](int v, int lo, int hi) { return v > hi ? hi : (v < lo ? lo : v); };
  const int fc = std::min(fixedCols_, ColCount() - 1), fr = std::min(fixedRows_, RowCount() - 1);
  tl.X = strange(tl.X, fc, ColCount() - 1);
  tl.Y = strange(tl.Y, fr, RowCount() - 1);
  // The scroll goes first, so that MoveCurrent, reached through FocusCell, starts from the new
  // top-left cell and corrects it where needed.
  if (!(tl == stangaSus_)) MoveTopLeft(tl.X, tl.Y);
  cur.X = strange(cur.X, fc, ColCount() - 1);
  cur.Y = strange(cur.Y, fr, RowCount() - 1);
  if (!(cur == curent_)) FocusCell(cur.X, cur.Y, !(shift & Qt::ShiftModifier));
}

void TKytCustomGrid::keyPressEvent(QKeyEvent* e) {
  // Kept for the duration of KeyDown, whose arguments carry just the key and the modifiers.
  textTasta_ = e->text();
  tastaNumerica_ = e->modifiers() & Qt::KeypadModifier;
  KeyDown(e->key(), e->modifiers());
  textTasta_.clear();
  tastaNumerica_ = false;
  e->accept();
  // With the editing option, Enter opens the editor and a typed character
  // opens it with that character in place of the cell's text.
  if (!(optiuni_ & goEditing) || (optiuni_ & goRowSelect) || (editor_ && editor_->Visible())) return;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    SetEditorMode(true);
    return;
  }
  const QString t = e->text();
  if (t.isEmpty() || !t.at(0).isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return;
  if (!CanEditAcceptKey(t.at(0))) {
    QApplication::beep();
    return;
  }
  SetEditorMode(true);
  // ShowEditor may decline, for instance on a fixed cell, and then there is nothing to send the
  // character to.
  if (!editor_ || !editor_->Visible()) return;
  // With the whole text selected, the forwarded key replaces it.
  editor_->SelecteazaTot();
  QKeyEvent copie(QEvent::KeyPress, e->key(), e->modifiers(), t);
  QApplication::sendEvent(editor_->Edit(), &copie);
}

// Apart from the options and the mode, the focus has to be in the grid or in the editor itself,
// unless goAlwaysShowEditor is set.
bool TKytCustomGrid::CanEditShow() const {
  if (!(optiuni_ & goEditing) || (optiuni_ & goRowSelect) || !editorMode_ || !isVisible()) return false;
  return (optiuni_ & goAlwaysShowEditor) || hasFocus() || (editor_ && editor_->Edit()->hasFocus());
}

TKytInplaceEdit* TKytCustomGrid::CreateEditor() { return new TKytInplaceEdit(this); }

// The base holds no cell texts: here the editor's text is empty and what is typed is not stored.
QString TKytCustomGrid::GetEditText(int, int) { return {}; }

void TKytCustomGrid::SetEditText(int, int, const QString&) {}

void TKytCustomGrid::ColumnMoved(int, int) {}

void TKytCustomGrid::RowMoved(int, int) {}

void TKytCustomGrid::SetEditorMode(bool v) {
  editorMode_ = v;
  if (v)
    ShowEditor();
  else
    HideEditor();
}

// Does nothing on a fixed cell. editorMode_ is set before CanEditShow, which tests it, and it
// stays set when the editor cannot be shown yet.
void TKytCustomGrid::ShowEditor() {
  if (curent_.X < fixedCols_ || curent_.Y < fixedRows_) return;
  editorMode_ = true;
  if (!CanEditShow()) return;
  // Created at first use and kept afterwards, since HideEditor just hides it. A change typed in
  // the visible editor goes to the current cell at once, not when the editor closes.
  if (!editor_) {
    editor_ = CreateEditor();
    connect(editor_->Edit(), &foundation::TKytCustomTextEdit::OnChange, this, [this] {
      if (!umplereEditor_ && editor_->Visible()) SetEditText(curent_.X, curent_.Y, editor_->Text());
    });
  }
  editor_->SetFont(font());
  UpdateEditor();
}

void TKytCustomGrid::HideEditor() {
  editorMode_ = false;
  if (editor_) editor_->Hide();
}

void TKytCustomGrid::UpdateEditor() {
  if (!editor_) return;
  AsezaEditorul();
  if (!editor_->Visible()) editor_->Move(CellRect(curent_.X, curent_.Y));
  // Filling the editor must not count as typing, or OnChange could write the text straight back
  // through SetEditText.
  umplereEditor_ = true;
  textInitialEditor_ = GetEditText(curent_.X, curent_.Y);
  editor_->SetText(textInitialEditor_);
  umplereEditor_ = false;
  editor_->SelecteazaTot();
}

void TKytCustomGrid::AsezaEditorul() {
  if (editor_ && editor_->Visible()) editor_->Move(CellRect(curent_.X, curent_.Y));
}

// Handles keys passed on from the editor. Enter needs no saving step, because the text was stored
// while it was typed; other keys act as if pressed on the grid.
void TKytCustomGrid::CheieDinEditor(int key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    HideEditor();
    setFocus(Qt::OtherFocusReason);
    return;
  }
  KeyDown(key, mods);
}

// Typing has already changed the cell, so giving up means writing back the text UpdateEditor had
// kept. An unchanged text is not written.
void TKytCustomGrid::AnuleazaEditarea() {
  if (editor_ && editor_->Visible() && editor_->Text() != textInitialEditor_)
    SetEditText(curent_.X, curent_.Y, textInitialEditor_);
  HideEditor();
  setFocus(Qt::OtherFocusReason);
}

// The width, the current cell and the anchor go along with the column: widths 10, 20, 30, 40 moved
// from 0 to 2 become 20, 30, 10, 40. After the erase, to is still a valid place to insert, as it
// is at most the old last index.
void TKytCustomGrid::MoveColumn(int from, int to) {
  Verifica(from, ColCount());
  Verifica(to, ColCount());
  if (from == to) return;
  const int w = latimi_[size_t(from)];
  latimi_.erase(latimi_.begin() + from);
  latimi_.insert(latimi_.begin() + to, w);
  curent_.X = PozitieDupaMutare(curent_.X, from, to);
  ancora_.X = PozitieDupaMutare(ancora_.X, from, to);
  // The shape is rebuilt before ColumnMoved is called, so that call finds the new widths; the
  // editor is placed last, by the finished layout.
  ActualizeazaForma();
  ColumnMoved(from, to);
  AsezaEditorul();
  InvalidateGrid(QStringLiteral("MoveColumn"));
}

void TKytCustomGrid::MoveRow(int from, int to) {
  Verifica(from, RowCount());
  Verifica(to, RowCount());
  if (from == to) return;
  // The raw entry is moved, so a 0 still means the default height in the new place.
  const int h = inaltimi_[size_t(from)];
  inaltimi_.erase(inaltimi_.begin() + from);
  inaltimi_.insert(inaltimi_.begin() + to, h);
  curent_.Y = PozitieDupaMutare(curent_.Y, from, to);
  ancora_.Y = PozitieDupaMutare(ancora_.Y, from, to);
  ActualizeazaForma();
  RowMoved(from, to);
  AsezaEditorul();
  InvalidateGrid(QStringLiteral("MoveRow"));
}

// Starts a move on a left press and tells whether the press was taken. mutare_ is 1 for a column,
// 2 for a row and 0 when nothing is dragged; mutareDe_ holds the starting index until the release.
bool TKytCustomGrid::MutareaApasa(QWidget* vp, QMouseEvent* me) {
  if (me->button() != Qt::LeftButton) return false;
  const bool antet = vp == horizontalHeader()->viewport() || vp == fixa_->horizontalHeader()->viewport();
  if (antet) {
    if (!(optiuni_ & goColMoving)) return false;
    auto* h = vp == horizontalHeader()->viewport() ? horizontalHeader() : fixa_->horizontalHeader();
    const int x = int(me->position().x());
    const int c = h->logicalIndexAt(x);
    if (c < fixedCols_ || c < 0) return false;
    // A press on a boundary sizes the column, with the sizing option.
    const int st = h->sectionViewportPosition(c), dr = st + h->sectionSize(c);
    // Three pixels at either edge are left to sizing: for a column from 100 to 164, presses up to
    // 103 and from 161 on start no move.
    if ((optiuni_ & goColSizing) && (x - st <= 3 || dr - x <= 3)) return false;
    mutare_ = 1;
    mutareDe_ = c;
    return true;
  }
  if (!(optiuni_ & goRowMoving)) return false;
  const QPoint p = DinVedere(vp, me->position().toPoint());
  int c, r;
  MouseToCell(p.x(), p.y(), c, r);
  // Rows are grabbed by their fixed cells, so without fixed columns no row can be dragged.
  if (c < 0 || c >= fixedCols_ || r < fixedRows_) return false;
  mutare_ = 2;
  mutareDe_ = r;
  return true;
}

// Finishes the move at the pointer. It returns true even when the place is unchanged, because the
// release still belongs to the drag.
bool TKytCustomGrid::MutareaElibereaza(QWidget* vp, QMouseEvent* me) {
  if (!mutare_) return false;
  const int tip = mutare_, de = mutareDe_;
  // Cleared before the move is carried out, so that an exception raised by it does not leave a
  // drag pending.
  mutare_ = 0;
  mutareDe_ = -1;
  const QPoint p = DinVedere(vp, me->position().toPoint());
  if (tip == 1) {
    // Over the cells as over the titles: the column under the pointer.
    const int x = p.x() - viewport()->x();
    int la = horizontalHeader()->logicalIndexAt(x);
    // Over the fixed columns the target is the first movable column, and past the last title it is
    // the last one.
    if (p.x() - frameWidth() < LatimeFixa()) la = fixedCols_;
    if (la < 0) la = x < 0 ? fixedCols_ : ColCount() - 1;
    la = std::clamp(la, fixedCols_, ColCount() - 1);
    if (la != de) MoveColumn(de, la);
    return true;
  }
  int c, la;
  MouseToCell(p.x(), p.y(), c, la);
  // MouseToCell gives -1 off the cells: above them counts as the first movable row, elsewhere as
  // the last.
  if (la < 0) la = p.y() < viewport()->y() ? fixedRows_ : RowCount() - 1;
  la = std::clamp(la, fixedRows_, RowCount() - 1);
  if (la != de) MoveRow(de, la);
  return true;
}

// Events carry positions relative to the viewport they hit, while MouseToCell and CellRect work in
// the grid's coordinates.
QPoint TKytCustomGrid::DinVedere(QWidget* vp, QPoint p) const {
  return vp->mapTo(const_cast<TKytCustomGrid*>(this), p);
}

// Forgets a drag without moving anything, so the next release is an ordinary one.
void TKytCustomGrid::CancelMode() {
  mutare_ = 0;
  mutareDe_ = -1;
  if (editor_) editor_->CancelMode();
}

void TKytCustomGrid::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  // The grid may have come into another window since it was last shown, so the filter moves along
  // to the present one.
  if (fereastraUrmarita_ != window()) {
    if (fereastraUrmarita_) fereastraUrmarita_->removeEventFilter(this);
    fereastraUrmarita_ = window();
    fereastraUrmarita_->installEventFilter(this);
  }
}

// Sorts events by their source: the top window, the header viewports, then the cell viewports.
// Returning true keeps an event from the table view's own handling, which would otherwise act on
// clicks beside the grid's.
bool TKytCustomGrid::eventFilter(QObject* o, QEvent* e) {
  if (o == fereastraUrmarita_ && o != nullptr) {
    // A blocked or inactive window may not get the button release, so the drag is ended here.
    if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowDeactivate) CancelMode();
    return QTableView::eventFilter(o, e);
  }
  auto* vp = qobject_cast<QWidget*>(o);
  if (vp && (vp == horizontalHeader()->viewport() || vp == fixa_->horizontalHeader()->viewport())) {
    if (e->type() == QEvent::MouseButtonPress && MutareaApasa(vp, static_cast<QMouseEvent*>(e))) return true;
    if (e->type() == QEvent::MouseButtonRelease && MutareaElibereaza(vp, static_cast<QMouseEvent*>(e))) return true;
    if (e->type() == QEvent::MouseMove && mutare_) return true;
    return QTableView::eventFilter(o, e);
  }
  if (vp && (vp == viewport() || vp == fixa_->viewport())) {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
      auto* me = static_cast<QMouseEvent*>(e);
      const QPoint p = DinVedere(vp, me->position().toPoint());
      int c, r;
      MouseToCell(p.x(), p.y(), c, r);
      // Comes before the editor is opened, because CanEditShow asks for the focus.
      setFocus();
      if (e->type() == QEvent::MouseButtonPress && MutareaApasa(vp, me)) return true;
      // A click on the current cell opens the editor, with the editing option.
      const bool peCurenta = c == curent_.X && r == curent_.Y;
      // A click in the fixed cells selects nothing (sizing goes through the header).
      if (c >= fixedCols_ && r >= fixedRows_ && c < ColCount()) {
        // Handlers run by FocusCell may raise, and an exception must not pass through Qt's event
        // handling. A click off the cells does not get here: MouseToCell gives -1, which is below
        // the fixed counts.
        try {
          FocusCell(c, r, !(me->modifiers() & Qt::ShiftModifier));
        } catch (const std::exception&) {
        }
        // peCurenta was worked out before FocusCell moved the cell, so the first click on a cell
        // selects it and the next one opens the editor.
        if (peCurenta && (optiuni_ & goEditing) && !(editor_ && editor_->Visible())) SetEditorMode(true);
        if (peCurenta && editor_ && editor_->Visible()) {
          if (e->type() == QEvent::MouseButtonPress)
            // The click's time goes to the editor now over the cell: a second
            // click there within the double-click time is a double click.
            (void)editor_->Clic(me->timestamp());
          else
            // A double click on the cell being edited takes its whole text.
            editor_->SelecteazaTot();
        }
      }
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease && MutareaElibereaza(vp, static_cast<QMouseEvent*>(e))) return true;
    if (e->type() == QEvent::MouseMove && mutare_) return true;
    if (e->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(e);
      const QPoint p = DinVedere(vp, me->position().toPoint());
      MouseMoveGrid(p.x(), p.y());
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) return true;
  }
  return QTableView::eventFilter(o, e);
}

bool TKytCustomGrid::viewportEvent(QEvent* e) { return QTableView::viewportEvent(e); }

void TKytCustomGrid::MouseMoveGrid(int, int) {}

// Joins a block of cells in both views, so that the overlay shows the same joined cells as the
// main view. Row 0 belongs to the header, which has no spans. setSpan takes rows before columns,
// the reverse of the order here.
void TKytCustomGrid::StabilesteUnire(int aCol, int aRow, int coloane, int randuri) {
  if (aRow < 1) return;
  setSpan(aRow - 1, aCol, randuri, coloane);
  fixa_->setSpan(aRow - 1, aCol, randuri, coloane);
}

void TKytCustomGrid::StergeUnirile() {
  clearSpans();
  fixa_->clearSpans();
}

}  // namespace taxsheets

#include "moc_KytGridBaza.cpp"
