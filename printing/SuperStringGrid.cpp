#include "printing/SuperStringGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <iterator>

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
  const size_t total = static_cast<size_t>(coloane) * static_cast<size_t>(randuri);
  if (coloane == coloane_) {
    // Rows added or taken at the end: the cells stay where they are.
    if (total < stare_.size())
      for (auto i = texte_.begin(); i != texte_.end();) i = i->first >= total ? texte_.erase(i) : std::next(i);
    stare_.resize(total, kGoala);
    randuri_ = randuri;
    if (!blocat_) endResetModel();
    return;
  }
  std::vector<unsigned char> stareNoua(total, kGoala);
  std::unordered_map<size_t, QString> texteNoi;
  const int r0 = std::min(randuri, randuri_), c0 = std::min(coloane, coloane_);
  for (int r = 0; r < r0; ++r)
    for (int c = 0; c < c0; ++c) {
      const size_t vechi = Index(c, r), nou = static_cast<size_t>(r) * coloane + c;
      stareNoua[nou] = stare_[vechi];
      if (stare_[vechi] == kCuText) texteNoi.emplace(nou, std::move(texte_[vechi]));
    }
  stare_ = std::move(stareNoua);
  texte_ = std::move(texteNoi);
  coloane_ = coloane;
  randuri_ = randuri;
  if (!blocat_) endResetModel();
}

void TModelGrila::SetRowCount(int n) { Redimensioneaza(coloane_, n); }
void TModelGrila::SetColCount(int n) { Redimensioneaza(n, randuri_); }

const QString& TModelGrila::Cells(int Col, int Row) const {
  static const QString gol;
  if (Col < 0 || Row < 0 || Col >= coloane_ || Row >= randuri_) return gol;
  const size_t k = Index(Col, Row);
  unsigned char& s = stare_[k];
  if (s == kAmanata) {
    QString t = formatare_ ? formatare_(Col, Row) : QString();
    s = kCuText;
    QString& c = texte_[k];
    c = std::move(t);
    return c;
  }
  if (s == kCuText) return texte_.find(k)->second;
  return gol;
}

void TModelGrila::SetCelulaAmanata(int Col, int Row) {
  if (Col < 0 || Row < 0 || Col >= coloane_ || Row >= randuri_) return;
  const size_t k = Index(Col, Row);
  // A text read before stays valid (empty) until the cell is made again.
  if (stare_[k] == kCuText) texte_.find(k)->second.clear();
  stare_[k] = kAmanata;
  if (!blocat_) Q_EMIT dataChanged(index(Row, Col), index(Row, Col), {Qt::DisplayRole});
}

void TModelGrila::SetCeluleAmanate(int Col, int Row, int Numar) {
  if (Row < 0 || Row >= randuri_) return;
  const int de = std::max(Col, 0), pana = std::min(Col + std::max(Numar, 0), coloane_);
  if (de >= pana) return;
  unsigned char* s = stare_.data() + Index(de, Row);
  const size_t n = static_cast<size_t>(pana - de);
  if (std::memchr(s, kCuText, n))
    for (int c = de; c < pana; ++c)
      if (s[c - de] == kCuText) texte_.find(Index(c, Row))->second.clear();
  std::memset(s, kAmanata, n);
  if (!blocat_) Q_EMIT dataChanged(index(Row, de), index(Row, pana - 1), {Qt::DisplayRole});
}

void TModelGrila::SetCells(int Col, int Row, const QString& Text) {
  if (Col < 0 || Row < 0 || Col >= coloane_ || Row >= randuri_) return;
  const size_t k = Index(Col, Row);
  unsigned char& s = stare_[k];
  // The text given replaces one still to be made, even when both read empty.
  if (s == kAmanata) {
    s = kCuText;
    texte_[k] = Text;
    if (!blocat_) Q_EMIT dataChanged(index(Row, Col), index(Row, Col), {Qt::DisplayRole});
    return;
  }
  if (s == kGoala) {
    if (Text.isEmpty()) return;
    s = kCuText;
    texte_[k] = Text;
  } else {
    QString& c = texte_.find(k)->second;
    if (c == Text) return;
    c = Text;
  }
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
  DesenCelula(TSuperStringGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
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

// The fixed columns' view: it never takes the focus (keys go to the grid),
// a click selects through the shared selection and focuses the grid, the
// wheel scrolls the grid.
// It never scrolls by itself: a cell made current (by a click, the keys, the
// owner) scrolls the grid, and the views follow the grid's scroll bars along
// the axes they are not fixed on. Along a fixed axis (the titles' rows up and
// down, the fixed columns sideways, the corner both ways) it stays at its
// start whatever asks it to move.
class TVedereFixaGrila : public QTableView {
 public:
  TVedereFixaGrila(TSuperStringGrid* grid, Qt::Orientations fixa) : QTableView(grid), grid_(grid), fixa_(fixa) {
    setAutoScroll(false);
    if (fixa_ & Qt::Vertical)
      connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v != 0) verticalScrollBar()->setValue(0);
      });
    if (fixa_ & Qt::Horizontal)
      connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v != 0) horizontalScrollBar()->setValue(0);
      });
  }
  void keyboardSearch(const QString&) override {}
  void scrollTo(const QModelIndex&, ScrollHint) override {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    grid_->setFocus(Qt::MouseFocusReason);
    QTableView::mousePressEvent(e);
  }
  void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(grid_->viewport(), e); }

 private:
  TSuperStringGrid* grid_;
  Qt::Orientations fixa_;
};

}  // namespace

QColor CuloareEditabila() { return QColor(0xDD, 0xF3, 0xD3); }

namespace {
constexpr qsizetype kTexteMasurate = 50000;

// The kept widths by font. The map's nodes stay where they are: a measure
// keeps its font's table for its life.
std::unordered_map<QString, QHash<QString, int>>& Fonturi() {
  thread_local std::unordered_map<QString, QHash<QString, int>> fonturi;
  return fonturi;
}
}  // namespace

TMasuraText::TMasuraText(const QWidget& W) : fm_(W.fontMetrics()) {
  // The font's description, kerning, hinting and resolution: the same text
  // measures the same in every widget that has them.
  const QFont& f = W.font();
  latimi_ = &Fonturi()[f.key() + QLatin1Char(f.kerning() ? 'k' : '-') + QString::number(f.hintingPreference()) +
                       QLatin1Char('@') + QString::number(fm_.fontDpi())];
}

void TMasuraText::Uita() {
  for (auto& [font, latimi] : Fonturi()) latimi.clear();
}

int TMasuraText::operator()(const QString& Text) const {
  const auto i = latimi_->constFind(Text);
  if (i != latimi_->cend()) return *i;
  if (latimi_->size() >= kTexteMasurate) latimi_->clear();
  const int l = fm_.horizontalAdvance(Text);
  latimi_->insert(Text, l);
  return l;
}

TSuperStringGrid::TSuperStringGrid(QWidget* parent) : QTableView(parent), model_(new TModelGrila(this)) {
  setModel(model_);
  setItemDelegate(new DesenCelula(this, this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(24);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int r, int, int) { randuriAjustate_.insert(r); });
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

void TSuperStringGrid::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  const bool comanda = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!t.isEmpty() && t.at(0).isPrint() && !comanda && currentIndex().isValid()) {
    e->accept();
    Q_EMIT TastaPeste(Col(), Row(), e);
    return;
  }
  QTableView::keyPressEvent(e);
}

void TSuperStringGrid::SetFixedCols(int n) {
  fixe_ = std::max(0, n);
  if (fixe_ == 0) {
    delete vedereFixa_;
    vedereFixa_ = nullptr;
    setHorizontalScrollMode(ScrollPerItem);
    PotrivesteVedereaFixa();
    return;
  }
  // Sideways by pixels: by whole columns a column would hide under the fixed ones.
  setHorizontalScrollMode(ScrollPerPixel);
  if (vedereFixa_) {
    PotrivesteVedereaFixa();
    return;
  }
  auto* v = VedereNoua(QStringLiteral("_fixe"), Qt::Horizontal);
  vedereFixa_ = v;
  connect(verticalScrollBar(), &QScrollBar::valueChanged, v->verticalScrollBar(), &QScrollBar::setValue);
  connect(v->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
  // The fixed view lays its rows out later than the grid may scroll.
  connect(v->verticalScrollBar(), &QScrollBar::rangeChanged, this,
          [this, v] { v->verticalScrollBar()->setValue(verticalScrollBar()->value()); });
  connect(verticalHeader(), &QHeaderView::sectionResized, v,
          [v](int r, int, int h) { v->verticalHeader()->resizeSection(r, h); });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int) {
    if (c < fixe_) PotrivesteVedereaFixa();
  });
  // A reset of the texts resets both views' sections; the ones of the grid
  // are set again by its owner and followed above, the hidden ones here.
  connect(model_, &QAbstractItemModel::modelReset, this, &TSuperStringGrid::PotrivesteVedereaFixa,
          Qt::UniqueConnection);
  connect(v, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
  PotrivesteVedereaFixa();
  v->show();
}

// A view over the grid's texts and selection, drawn as the grid draws, that
// never scrolls by itself.
QTableView* TSuperStringGrid::VedereNoua(const QString& Sufix, Qt::Orientations Fixa) {
  auto* v = new TVedereFixaGrila(this, Fixa);
  v->setObjectName(objectName() + Sufix);
  v->setModel(model_);
  v->setSelectionModel(selectionModel());
  v->setItemDelegate(new DesenCelula(this, v));
  v->setFocusPolicy(Qt::NoFocus);
  v->horizontalHeader()->hide();
  v->verticalHeader()->hide();
  v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v->setVerticalScrollMode(verticalScrollMode());
  v->setHorizontalScrollMode(horizontalScrollMode());
  v->setFrameShape(QFrame::NoFrame);
  v->setShowGrid(false);
  v->setWordWrap(false);
  v->setSelectionMode(selectionMode());
  v->setSelectionBehavior(selectionBehavior());
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setFont(font());
  connect(v, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
  return v;
}

void TSuperStringGrid::SetFixedRows(int n) {
  fixeSus_ = std::max(0, n);
  if (fixeSus_ == 0) {
    delete vedereSus_;
    delete vedereColt_;
    vedereSus_ = vedereColt_ = nullptr;
    return;
  }
  // Up and down by pixels: by whole rows a row would hide under the fixed ones.
  setVerticalScrollMode(ScrollPerPixel);
  if (vedereFixa_) vedereFixa_->setVerticalScrollMode(ScrollPerPixel);
  if (!vedereSus_) {
    vedereSus_ = VedereNoua(QStringLiteral("_sus"), Qt::Vertical);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, vedereSus_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(vedereSus_->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(), &QScrollBar::setValue);
    connect(vedereSus_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { vedereSus_->horizontalScrollBar()->setValue(horizontalScrollBar()->value()); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, vedereSus_,
            [this](int c, int, int w) { vedereSus_->horizontalHeader()->resizeSection(c, w); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int r, int, int) {
      if (r < fixeSus_) PotrivesteVedereaFixa();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, &TSuperStringGrid::PotrivesteVedereaFixa,
            Qt::UniqueConnection);
    vedereSus_->show();
  }
  PotrivesteVedereaFixa();
}

int TSuperStringGrid::InaltimeFixa() const {
  int h = 0;
  for (int r = 0; r < fixeSus_ && r < model_->RowCount(); ++r) h += rowHeight(r);
  return h;
}

void TSuperStringGrid::PotrivesteColturile() {
  // The corner exists while there are both fixed rows and fixed columns.
  if (fixe_ > 0 && fixeSus_ > 0 && !vedereColt_) {
    vedereColt_ = VedereNoua(QStringLiteral("_colt"), Qt::Horizontal | Qt::Vertical);
    vedereColt_->show();
  } else if ((fixe_ == 0 || fixeSus_ == 0) && vedereColt_) {
    delete vedereColt_;
    vedereColt_ = nullptr;
  }
  // Their sections follow in AsazaVedereaFixa, which PotrivesteVedereaFixa always ends with.
}

// The top and corner views' sections as the grid's, their rows unscrolled.
void TSuperStringGrid::SincronizeazaSus() {
  if (vedereFixa_) vedereFixa_->setVerticalScrollMode(verticalScrollMode());
  for (QTableView* v : {vedereSus_, vedereColt_}) {
    if (!v) continue;
    v->setHorizontalScrollMode(horizontalScrollMode());
    for (int c = 0; c < model_->ColCount(); ++c) {
      const bool ascunsa = v == vedereColt_ && c >= fixe_;
      if (v->isColumnHidden(c) != ascunsa) v->setColumnHidden(c, ascunsa);
      if (v->columnWidth(c) != columnWidth(c)) v->setColumnWidth(c, columnWidth(c));
    }
    QHeaderView* sus = v->verticalHeader();
    for (int r = 0; r < model_->RowCount() && r < fixeSus_; ++r)
      if (sus->sectionSize(r) != rowHeight(r)) sus->resizeSection(r, rowHeight(r));
    v->verticalScrollBar()->setValue(0);
  }
  if (vedereSus_) vedereSus_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

int TSuperStringGrid::LatimeFixa() const {
  int w = 0;
  for (int c = 0; c < fixe_ && c < model_->ColCount(); ++c) w += columnWidth(c);
  return w;
}

void TSuperStringGrid::PotrivesteVedereaFixa() {
  PotrivesteColturile();
  if (!vedereFixa_) {
    AsazaVedereaFixa();
    return;
  }
  for (int c = 0; c < model_->ColCount(); ++c) {
    const bool ascunsa = c >= fixe_;
    if (vedereFixa_->isColumnHidden(c) != ascunsa) vedereFixa_->setColumnHidden(c, ascunsa);
    if (!ascunsa && vedereFixa_->columnWidth(c) != columnWidth(c)) vedereFixa_->setColumnWidth(c, columnWidth(c));
  }
  PotrivesteRandurileFixe();
  vedereFixa_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  AsazaVedereaFixa();
}

void TSuperStringGrid::PotrivesteRandurileFixe() {
  QHeaderView* sus = vedereFixa_->verticalHeader();
  const int randuri = model_->RowCount();
  const auto potriveste = [&](int r) {
    if (sus->sectionSize(r) != rowHeight(r)) sus->resizeSection(r, rowHeight(r));
  };
  if (sus->defaultSectionSize() == verticalHeader()->defaultSectionSize()) {
    for (auto r = randuriAjustate_.begin(); r != randuriAjustate_.end() && *r < randuri; ++r) potriveste(*r);
    return;
  }
  // Another default: every row may differ.
  for (int r = 0; r < randuri; ++r) potriveste(r);
}

void TSuperStringGrid::AsazaVedereaFixa() {
  // A reset of the texts may lay the views' sections out anew after the
  // grid's were set: they are matched again whenever the grid lays out.
  SincronizeazaSus();
  const QRect v = viewport()->geometry();
  if (vedereFixa_) vedereFixa_->setGeometry(v.x(), v.y(), std::min(LatimeFixa(), v.width()), v.height());
  if (vedereSus_) {
    vedereSus_->setGeometry(v.x(), v.y(), v.width(), std::min(InaltimeFixa(), v.height()));
    vedereSus_->raise();
  }
  if (vedereColt_) {
    vedereColt_->setGeometry(v.x(), v.y(), std::min(LatimeFixa(), v.width()), std::min(InaltimeFixa(), v.height()));
    vedereColt_->raise();
  }
}

void TSuperStringGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  AsazaVedereaFixa();
}

void TSuperStringGrid::updateGeometries() {
  QTableView::updateGeometries();
  AsazaVedereaFixa();
}

void TSuperStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if ((!vedereFixa_ && !vedereSus_) || !index.isValid()) {
    QTableView::scrollTo(index, hint);
    return;
  }
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  const int stangaInainte = h->value(), susInainte = v->value();
  QTableView::scrollTo(index, hint);
  // A fixed cell is always in sight: the grid does not scroll that way for it.
  if (index.column() < fixe_) {
    h->setValue(stangaInainte);
  } else if (vedereFixa_) {
    // A cell that would stand under the fixed columns comes out right of them.
    const int stanga = visualRect(index).left();
    if (stanga < LatimeFixa()) h->setValue(h->value() - (LatimeFixa() - stanga));
  }
  if (index.row() < fixeSus_) {
    v->setValue(susInainte);
  } else if (vedereSus_) {
    // And one that would stand under the fixed rows comes out below them.
    const int sus = visualRect(index).top();
    if (sus < InaltimeFixa()) v->setValue(v->value() - (InaltimeFixa() - sus));
  }
}

}  // namespace printing

#include "moc_SuperStringGrid.cpp"
