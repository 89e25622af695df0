// The base grid of the tax-sheet program: a table of cells addressed by
// column and row with fixed leading columns, a header row, per-column widths
// and per-row heights, a current cell and an anchor. It is a QTableView over
// a model that holds no values; the cells are painted by DrawCell of the
// derived grid. Every arrow move goes through the four one-cell steps, so a
// derived grid that overrides them changes all of the navigation.
#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/Exceptions.h"

class QPainter;

namespace taxsheets {

using platform::Exception;
QUENDEL_EXCEPTION(KytEInvalidGridOperation, Exception);

struct TGridCoord {
  int X = 0;  // column
  int Y = 0;  // row
  bool operator==(const TGridCoord&) const = default;
};

struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contine(int c, int r) const { return c >= Left && c <= Right && r >= Top && r <= Bottom; }
  bool operator==(const TGridRect&) const = default;
};

enum TGridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goRowSizing = 1u << 6,
  goColSizing = 1u << 7,
  goRowMoving = 1u << 8,
  goColMoving = 1u << 9,
  goEditing = 1u << 10,
  goTabs = 1u << 11,
  goRowSelect = 1u << 12,
  goAlwaysShowEditor = 1u << 13,
  goThumbTracking = 1u << 14,
};

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

class ModelGrila;
class AntetGrila;
class TKytInplaceEdit;

// Where an index of a row or column goes when the row or column at `de` is
// moved to `la` (the others between close up).
int PozitieDupaMutare(int i, int de, int la);

class TKytCustomGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TKytCustomGrid(QWidget* parent = nullptr);
  ~TKytCustomGrid() override;

  int ColCount() const { return int(latimi_.size()); }
  void SetColCount(int n);
  int RowCount() const { return randuri_; }
  void SetRowCount(int n);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);
  int ColWidths(int i) const;
  void SetColWidths(int i, int w);
  int RowHeights(int i) const;
  void SetRowHeights(int i, int h);
  int DefaultColWidth() const { return latimeImplicita_; }
  int DefaultRowHeight() const { return inaltimeImplicita_; }
  void SetDefaultRowHeight(int h);
  unsigned Options() const { return optiuni_; }
  void SetOptions(unsigned o);

  int Col() const { return curent_.X; }
  int Row() const { return curent_.Y; }
  // A new value focuses that cell (scrolled into view, OnClick fired).
  void SetCol(int c);
  void SetRow(int r);
  int LeftCol() const { return stangaSus_.X; }
  int TopRow() const { return stangaSus_.Y; }
  void SetLeftCol(int c) { MoveTopLeft(c, stangaSus_.Y); }
  void SetTopRow(int r) { MoveTopLeft(stangaSus_.X, r); }
  void MoveTopLeft(int aLeft, int aTop);
  TGridCoord Anchor() const { return ancora_; }
  int VisibleColCount() const;
  int VisibleRowCount() const;
  TGridRect Selection() const { return GetSelection(); }
  bool EditorMode() const { return editorMode_; }
  // On: the editor shows over the current cell when it can; off: it hides.
  void SetEditorMode(bool v);
  // The in-place editor (none before it was first shown).
  TKytInplaceEdit* InplaceEditor() const { return editor_; }
  void ShowEditor();
  void HideEditor();
  // The editor over the current cell again, with that cell's text.
  void UpdateEditor();
  // Moves a column or a row with its width or height; the current cell and
  // the anchor go with the cells they were on.
  void MoveColumn(int from, int to);
  void MoveRow(int from, int to);
  // A key the editor leaves to the grid; Esc in the editor.
  void CheieDinEditor(int key, Qt::KeyboardModifiers mods);
  void AnuleazaEditarea();
  // The grid leaves what the mouse started (a column or row move) and passes
  // the cancel mode on to its editor; a modal window opening over the grid's
  // window, or that window losing the activation, brings it.
  void CancelMode();

  // The cell's rectangle in the grid's coordinates (empty when not shown).
  QRect CellRect(int aCol, int aRow) const;
  // The cell under a point of the grid (-1, -1 outside the cells).
  void MouseToCell(int x, int y, int& aCol, int& aRow) const;
  TGridCoord MouseCoord(int x, int y) const;

  // The operations a derived grid may override.
  virtual void StepUp(TGridCoord& c) { c.Y -= 1; }
  virtual void StepDown(TGridCoord& c) { c.Y += 1; }
  virtual void StepLeft(TGridCoord& c) { c.X -= 1; }
  virtual void StepRight(TGridCoord& c) { c.X += 1; }
  virtual TGridRect GetSelection() const;
  // The editing option on, no row select, editor mode, and the editor always
  // shown or the grid (or its editor) holding the focus.
  virtual bool CanEditShow() const;
  // Creates the in-place editor the first time it is shown.
  virtual TKytInplaceEdit* CreateEditor();
  // Whether a typed character may go into a cell (a refused one beeps).
  virtual bool CanEditAcceptKey(QChar) const { return true; }
  // The text the editor shows for a cell, and each change the editor makes.
  virtual QString GetEditText(int aCol, int aRow);
  virtual void SetEditText(int aCol, int aRow, const QString& value);
  // A column or row moved by the mouse (the draw grid tells its owner).
  virtual void ColumnMoved(int from, int to);
  virtual void RowMoved(int from, int to);
  virtual void InvalidateGrid(const QString& motiv);
  virtual void DrawCell(QPainter& p, int aCol, int aRow, const QRect& rect, unsigned state) = 0;
  virtual bool SelectCell(int aCol, int aRow);
  virtual void InvalidateCell(int aCol, int aRow);
  virtual void InvalidateCol(int aCol);
  virtual void InvalidateRow(int aRow);
  virtual void DeleteColumn(int aCol);
  virtual void DeleteRow(int aRow);
  virtual void MoveCurrent(int aCol, int aRow, bool moveAnchor, bool show);
  // The keys of the grid; a key it cannot take is left alone.
  virtual void KeyDown(int key, Qt::KeyboardModifiers shift);

  // Events of the draw grid.
  std::function<void(int, int, bool&)> OnSelectCell;
  std::function<void()> OnTopLeftChanged;
  std::function<void()> OnClick;

  // The view that shows the fixed columns over the left of this one.
  QTableView* VedereFixa() const { return fixa_; }
  // Joins cells into one (column, row of the grid; spans of one cell clear).
  void StabilesteUnire(int aCol, int aRow, int coloane, int randuri);
  void StergeUnirile();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // The mouse moved over the cells (grid coordinates).
  virtual void MouseMoveGrid(int x, int y);
  // Resets the model's shape after the counts changed.
  void ActualizeazaForma();
  // Sets the whole shape at once (heights: 0 for the default height).
  void AplicaForma(int coloane, int randuri, const std::vector<int>& latimi, const std::vector<int>& inaltimi,
                   int fixedCols, int fixedRows);
  void FocusCell(int aCol, int aRow, bool moveAnchor);
  QPoint DinVedere(QWidget* viewport, QPoint p) const;
  // The text and keypad flag of the key event being handled.
  QString textTasta_;
  bool tastaNumerica_ = false;

 private:
  friend class ModelGrila;
  friend class DelegatGrila;
  friend class AntetGrila;
  void AsezaVedereaFixa();
  void AsezaEditorul();
  bool MutareaApasa(QWidget* vp, QMouseEvent* me);
  bool MutareaElibereaza(QWidget* vp, QMouseEvent* me);
  void InstaleazaFiltrulAntetelor();
  void SincronizeazaDinBara();
  void AplicaLatimi();
  void AplicaDerularea();
  void Verifica(int i, int n) const;
  int LatimeFixa() const;

  ModelGrila* model_;
  QTableView* fixa_;
  std::vector<int> latimi_;
  std::vector<int> inaltimi_;  // one per row; 0 means the default height
  int randuri_ = 5;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int latimeImplicita_ = 64;
  int inaltimeImplicita_ = 24;
  unsigned optiuni_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  TGridCoord curent_{1, 1}, ancora_{1, 1}, stangaSus_{1, 1};
  bool editorMode_ = false;
  bool aplic_ = false;
  TKytInplaceEdit* editor_ = nullptr;
  QString textInitialEditor_;
  bool umplereEditor_ = false;
  // A column (1) or row (2) being moved by the mouse, from its index.
  int mutare_ = 0;
  // The window whose blocking and deactivation this grid follows.
  QPointer<QWidget> fereastraUrmarita_;
  int mutareDe_ = -1;
};

// The draw grid: the events of moving and editing in place; the virtual grid
// derives from it.
class TKytCustomDrawGrid : public TKytCustomGrid {
  Q_OBJECT
 public:
  using TKytCustomGrid::TKytCustomGrid;
  std::function<void(int, int)> OnColumnMoved;
  std::function<void(int, int)> OnRowMoved;
  std::function<void(int, int, const QString&)> OnSetEditText;
  // The text the in-place editor starts from (empty when not set).
  std::function<QString(int, int)> OnGetEditText;

  QString GetEditText(int aCol, int aRow) override { return OnGetEditText ? OnGetEditText(aCol, aRow) : QString(); }
  void SetEditText(int aCol, int aRow, const QString& value) override {
    if (OnSetEditText) OnSetEditText(aCol, aRow, value);
  }
  void ColumnMoved(int from, int to) override {
    if (OnColumnMoved) OnColumnMoved(from, to);
  }
  void RowMoved(int from, int to) override {
    if (OnRowMoved) OnRowMoved(from, to);
  }
};

}  // namespace taxsheets
