// A string grid whose cells the owner may draw itself: before a cell is
// painted the grid offers it to SmartDrawCell with the brush colour it would
// use; unless the handler says it is done, the grid fills the cell with that
// colour and writes the text. The texts live in one table model (never an
// item object per cell), so that a statement of thousands of rows stays a
// plain view over its values.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QStyle>
#include <QTableView>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

class QKeyEvent;
class QPainter;

namespace printing {

// The texts of a grid. Only the cells that hold a text keep one: a grid of
// thousands of rows whose values are formatted when read allocates nothing
// for the cells nobody has looked at.
class TModelGrila : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TModelGrila(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  int RowCount() const { return randuri_; }
  int ColCount() const { return coloane_; }
  // Keep the texts that stay inside the new size.
  void SetRowCount(int n);
  void SetColCount(int n);
  // A cell outside the grid reads empty and is not written.
  const QString& Cells(int Col, int Row) const;
  void SetCells(int Col, int Row, const QString& Text);

  // A cell whose text is made only when something reads it (the view shows
  // it, a command prints or saves it): its owner keeps the value and
  // `Formatare` writes it. A big grid so formats only the cells in sight.
  // SetCells over such a cell replaces it; without a formatter it reads empty.
  using TFormatare = std::function<QString(int Col, int Row)>;
  void SetFormatare(TFormatare Formatare) { formatare_ = std::move(Formatare); }
  void SetCelulaAmanata(int Col, int Row);
  // The same for `Numar` cells of a row from column `Col` on.
  void SetCeluleAmanate(int Col, int Row, int Numar);
  // Whether the cell's text is still to be made.
  bool CelulaAmanata(int Col, int Row) const {
    return Col >= 0 && Row >= 0 && Col < coloane_ && Row < randuri_ && stare_[Index(Col, Row)] == kAmanata;
  }

  // How many cells keep a text of their own (the others read empty or are
  // still to be made).
  size_t NumarTexte() const { return texte_.size(); }

  // Between the two, changes send no notice; the end refreshes the views once.
  void IncepeActualizarea();
  void TerminaActualizarea();

 private:
  void Redimensioneaza(int coloane, int randuri);
  int randuri_ = 0;
  int coloane_ = 0;
  int blocat_ = 0;
  enum : unsigned char { kGoala = 0, kAmanata = 1, kCuText = 2 };
  size_t Index(int Col, int Row) const { return static_cast<size_t>(Row) * coloane_ + static_cast<size_t>(Col); }
  // What each cell holds, row by row: nothing, a text still to be made, or
  // a text kept in texte_ under its index.
  mutable std::vector<unsigned char> stare_;
  // Its nodes stay where they are while others come and go, so a text read
  // stays valid until its own cell is resized away.
  mutable std::unordered_map<size_t, QString> texte_;
  TFormatare formatare_;
};

// The background of a cell that takes typed values, the same in every grid.
QColor CuloareEditabila();

// The width of a text in a widget's font, as its font metrics give it, kept
// per text and font for the thread's life: a window opened again over the
// same names and titles measures none of them again. Past a bound the kept
// widths of that font are forgotten.
class TMasuraText {
 public:
  explicit TMasuraText(const QWidget& W);
  int operator()(const QString& Text) const;
  // Forgets every width kept on this thread (the texts are measured anew).
  static void Uita();

 private:
  QFontMetrics fm_;
  QHash<QString, int>* latimi_;
};

class TSuperStringGrid : public QTableView {
  Q_OBJECT
 public:
  using TSmartDrawCell = std::function<void(QPainter& Canvas, const QString& Text, int ACol, int ARow,
                                            QStyle::State State, const QRect& ARect, QColor& Color, bool& Done)>;

  explicit TSuperStringGrid(QWidget* parent = nullptr);

  TModelGrila& Model() const { return *model_; }
  int RowCount() const { return model_->RowCount(); }
  int ColCount() const { return model_->ColCount(); }
  void SetRowCount(int n) { model_->SetRowCount(n); }
  void SetColCount(int n) { model_->SetColCount(n); }
  const QString& Cells(int Col, int Row) const { return model_->Cells(Col, Row); }
  void SetCells(int Col, int Row, const QString& Text) { model_->SetCells(Col, Row, Text); }

  // The selected cell (-1 when none).
  int Col() const;
  int Row() const;
  void SelecteazaCelula(int Col, int Row);
  // The cell's rectangle in the grid's own coordinates.
  QRect CellRect(int Col, int Row) const;
  void SetColWidth(int Col, int Width) { setColumnWidth(Col, Width); }
  int ColWidth(int Col) const { return columnWidth(Col); }
  void SetRowHeight(int Row, int Height) { setRowHeight(Row, Height); }
  int RowHeight(int Row) const { return rowHeight(Row); }

  // The first n columns stay in place when the grid scrolls sideways, as
  // the string grid's fixed columns do: a second view over the same texts
  // and selection lies over the left edge and scrolls up and down with it.
  void SetFixedCols(int n);
  int FixedCols() const { return fixe_; }
  // The width the fixed columns cover (0 without any).
  int LatimeFixa() const;
  // The view that shows the fixed columns (none without any).
  QTableView* VedereFixa() const { return vedereFixa_; }

  // The first n rows (the column titles) stay in place when the grid scrolls
  // up and down, as the string grid's fixed rows do: a view over the same
  // texts lies over the top edge and scrolls sideways with the grid, and a
  // corner one over the fixed columns' part of those rows.
  void SetFixedRows(int n);
  int FixedRows() const { return fixeSus_; }
  // The height the fixed rows cover (0 without any).
  int InaltimeFixa() const;
  QTableView* VedereSus() const { return vedereSus_; }
  QTableView* VedereColt() const { return vedereColt_; }

  // A string grid has no type-to-search: a typed character never moves the
  // selection; it goes to TastaPeste instead.
  void keyboardSearch(const QString&) override {}
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  TSmartDrawCell SmartDrawCell;

 Q_SIGNALS:
  // A cell became the selected one.
  void SelectCell(int Col, int Row);
  // A key that types a character was pressed while a cell is selected: the
  // owner may open its editor over that cell and hand it the key.
  void TastaPeste(int Col, int Row, QKeyEvent* Tasta);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void updateGeometries() override;

 private:
  void PotrivesteVedereaFixa();
  // The fixed columns' rows as high as the grid's.
  void PotrivesteRandurileFixe();
  void AsazaVedereaFixa();
  // Fixa: the axes along which the view never scrolls.
  QTableView* VedereNoua(const QString& Sufix, Qt::Orientations Fixa);
  void PotrivesteColturile();
  void SincronizeazaSus();
  TModelGrila* model_;
  // The rows whose height was ever changed: the others are as high as the
  // header's default in the grid and in the fixed view alike, so matching
  // the two never walks every row of a long list.
  std::set<int> randuriAjustate_;
  int fixe_ = 0;
  int fixeSus_ = 0;
  QTableView* vedereFixa_ = nullptr;
  QTableView* vedereSus_ = nullptr;
  QTableView* vedereColt_ = nullptr;
};

}  // namespace printing
