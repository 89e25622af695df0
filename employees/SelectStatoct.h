// The window in which the user walks the STATOCT nomenclature's first menu
// tree and picks a position ("Selecteaza functia din statoct").
#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QTreeWidget;
class QPushButton;

namespace employees {

class TFisierNomenclator;
class TGenericMenuEntry;
class TMenuEntry;

// The list of one menu: its description above, one row per child.
class TOneStatoctMenu : public QWidget {
  Q_OBJECT
 public:
  explicit TOneStatoctMenu(QWidget* parent = nullptr);
  void AfiseazaMeniul(TMenuEntry* meniu);
  TGenericMenuEntry* ElementSelectat() const;
  // The button a double-click on a row clicks.
  QPushButton* ControlImplicit = nullptr;
  TMenuEntry* Meniu = nullptr;
  QLabel* Label1 = nullptr;
  QTreeWidget* ListView1 = nullptr;
};

class TSelectOneFuncStatoct : public QDialog {
  Q_OBJECT
 public:
  explicit TSelectOneFuncStatoct(TFisierNomenclator& nomenclator, QWidget* parent = nullptr);
  // Shows the window modally from the root of the first tree; the chosen
  // entry, or null when the user gives up.
  TGenericMenuEntry* AlegeFunctia();
  static TGenericMenuEntry* AlegeFunctia(TFisierNomenclator& nomenclator, QWidget* parent);

  void ArataMeniul(TMenuEntry* meniu);
  void Inainte();
  void Inapoi();

  TOneStatoctMenu* Cadru = nullptr;
  QPushButton* ButonInainte = nullptr;
  QPushButton* ButonInapoi = nullptr;
  QPushButton* Renunt = nullptr;
  TGenericMenuEntry* Ales = nullptr;

 private:
  TFisierNomenclator& nomenclator_;
};

}  // namespace employees
