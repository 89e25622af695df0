// The page "Informatii stat de salarii" of the current-month window: the
// month's input lists that the user types directly (days worked, hours,
// bonuses, advances, rest leave); a double click or Enter on one opens its
// grid editor over the current statement's month.
#pragma once

#include <QListWidget>
#include <QString>
#include <functional>
#include <vector>

namespace data {
class TBasicList;
class TLunaCurentaDB;
}  // namespace data

namespace month {

struct TListaLunii {
  QString Titlu;
  int Imagine;
  std::function<data::TBasicList*(data::TLunaCurentaDB&)> Lista;
};

// The lists the page offers, in its order.
const std::vector<TListaLunii>& ListeleLunii();

// The page's list: one row per input list. It opens the editor of a row on
// the current statement's month, so that after a switch of institution it
// edits the new one; a failure is shown, the month stays as it was.
class TPaginaListelorLunii : public QListWidget {
  Q_OBJECT
 public:
  explicit TPaginaListelorLunii(QWidget* parent = nullptr);
  void Editeaza(int rand);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace month
