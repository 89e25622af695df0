// The base grid's in-place editor: shown over the current cell when the
// grid's editing option is on (the virtual grid never sets it; it edits
// through its pop-up form). TKytInplaceEdit is what the grid creates and
// talks to; it owns nothing and forwards every request to a
// TKytInPlaceNumEdit, the maker's numeric edit, made with the same owner.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <optional>

#include "foundation/controls/KytNumEdit.h"

namespace taxsheets {

class TKytCustomGrid;

class TKytInPlaceNumEdit : public foundation::TKytNumEdit {
  Q_OBJECT
 public:
  explicit TKytInPlaceNumEdit(TKytCustomGrid* grid);
  TKytCustomGrid* Grid() const { return grid_; }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  TKytCustomGrid* grid_;
};

class TKytInplaceEdit : public QObject {
  Q_OBJECT
 public:
  // Owned by the grid (its owner); the edit is a child of the grid too.
  explicit TKytInplaceEdit(TKytCustomGrid* grid);

  TKytInPlaceNumEdit* Edit() const { return edit_; }
  QString Text() const;
  void SetText(const QString& text);
  QWidget* Handle() const { return edit_; }
  bool Visible() const;
  void Hide();
  // Over a cell's rectangle (grid coordinates); an empty one hides it. Shown
  // without a redraw of the grid, and focused when the grid has the focus.
  void Move(const QRect& r);
  void SetFont(const QFont& f);
  QWidget* Parent() const;
  // A click on the cell under the editor at the event time Moment (ms): the
  // second within the double-click time counts as a double click (answers
  // whether it did). The grid hands it the time of its own click.
  bool Clic(quint64 Moment);
  // The grid leaves an operation: the editor drops a mouse capture.
  void CancelMode();
  // Selects the whole text, or puts the caret after it.
  void SelecteazaTot();
  void CaretLaSfarsit();

 private:
  TKytCustomGrid* grid_;
  QPointer<TKytInPlaceNumEdit> edit_;
  std::optional<quint64> ultimulClic_;
};

}  // namespace taxsheets
