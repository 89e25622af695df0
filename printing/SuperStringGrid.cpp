#include "printing/SuperStringGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace printing {

TModelGrila::TModelGrila(QObject* parent) : QAbstractTableModel(parent) {}

int TModelGrila::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : randuri_; }
int TModelGrila::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : coloane_; }

QVariant TModelGrila::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return Cells(index.column(), index.row());
}

void TModelGrila::Redimensioneaza(int coloane, int randuri) {
  coloane = std::max(0, coloane);
  randuri = std::max(0, randuri);
  if (coloane == coloane_ && randuri == randuri_) return;
  if (!blocat_) beginResetModel();
  std::vector<QString> noi(static_cast<size_t>(coloane) * static_cast<size_t>(randuri));
  for (int r = 0; r < std::min(randuri, randuri_); ++r)
    for (int c = 0; c < std::min(coloane, coloane_); ++c)
      noi[static_cast<size_t>(r) * coloane + c] = std::move(celule_[static_cast<size_t>(r) * coloane_ + c]);
  celule_ = std::move(noi);
  coloane_ = coloane;
  randuri_ = randuri;
  if (!blocat_) endResetModel();
}

void TModelGrila::SetRowCount(int n) { Redimensioneaza(coloane_, n); }
void TModelGrila::SetColCount(int n) { Redimensioneaza(n, randuri_); }

const QString& TModelGrila::Cells(int Col, int Row) const {
  static const QString gol;
  if (Col < 0 || Row < 0 || Col >= coloane_ || Row >= randuri_) return gol;
  return celule_[static_cast<size_t>(Row) * coloane_ + Col];
}

void TModelGrila::SetCells(int Col, int Row, const QString& Text) {
  if (Col < 0 || Row < 0 || Col >= coloane_ || Row >= randuri_) return;
  QString& c = celule_[static_cast<size_t>(Row) * coloane_ + Col];
  if (c == Text) return;
  c = Text;
  if (!blocat_) Q_EMIT dataChanged(index(Row, Col), index(Row, Col), {Qt::DisplayRole});
}

void TModelGrila::IncepeActualizarea() {
  if (blocat_++ == 0) beginResetModel();
}

void TModelGrila::TerminaActualizarea() {
  if (blocat_ > 0 && --blocat_ == 0) endResetModel();
}

namespace {

// Hands every cell to the grid's SmartDrawCell before the ordinary drawing.
class DesenCelula : public QStyledItemDelegate {
 public:
  explicit DesenCelula(TSuperStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selectat = option.state & QStyle::State_Selected;
    QColor culoare = option.palette.color(selectat ? QPalette::Highlight : QPalette::Base);
    bool gata = false;
    const QString text = grid_->Cells(index.column(), index.row());
    p->save();
    if (grid_->SmartDrawCell)
      grid_->SmartDrawCell(*p, text, index.column(), index.row(), option.state, option.rect, culoare, gata);
    p->restore();
    if (gata) return;
    p->fillRect(option.rect, culoare);
    p->setPen(option.palette.color(selectat ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  }

 private:
  TSuperStringGrid* grid_;
};

}  // namespace

TSuperStringGrid::TSuperStringGrid(QWidget* parent) : QTableView(parent), model_(new TModelGrila(this)) {
  setModel(model_);
  setItemDelegate(new DesenCelula(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(24);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setShowGrid(false);
  setWordWrap(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            if (now.isValid()) Q_EMIT SelectCell(now.column(), now.row());
          });
  // A reset replaces the selection model's contents, not the model itself.
}

int TSuperStringGrid::Col() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : -1;
}

int TSuperStringGrid::Row() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

void TSuperStringGrid::SelecteazaCelula(int Col, int Row) { setCurrentIndex(model_->index(Row, Col)); }

QRect TSuperStringGrid::CellRect(int Col, int Row) const { return visualRect(model_->index(Row, Col)); }

}  // namespace printing
