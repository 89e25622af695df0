// The page-selection window "Tiparire state de plata" and the report wait
// popup, both made once by the start-up and kept.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "foundation/controls/NicePopUpMain.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace printing {

class TForm7 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm7(QWidget* parent = nullptr);

  // Fills the list, every item ticked.
  void UmpleLista(const QStringList& Pagini);
  int NumarPagini() const;
  bool Bifat(int Index) const;
  void Bifeaza(int Index, bool Bifat);

  // Modal. Headless: writes "WIN|<caption>" and answers "Tipareste" with
  // every page, or with the pages listed in QUENDEL_PAGINI ("1,3"); "0"
  // answers "Renunt".
  int ShowModal();

  // True until "Tipareste"; the caller sets it before each display.
  bool Anulat = true;

  QLabel* Label1;
  QListWidget* CheckListBox1;
  QPushButton* Button1;  // "Selecteaza toate paginile"
  QPushButton* Button2;  // "Inverseaza selectia"
  QPushButton* BitBtn1;  // "Tipareste"
  QPushButton* BitBtn2;  // "Renunt"

  void SelecteazaToate();
  void InverseazaSelectia();
  void Tipareste();
  void Renunt();
};

// The wait popup of the reports; no printing path shows it.
class TFollowGeneratorRaport : public foundation::TNicePopUp {
  Q_OBJECT
 public:
  explicit TFollowGeneratorRaport(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QProgressBar* Gauge1;

 protected:
  void closeEvent(QCloseEvent* e) override;
};

// The kept windows; made at first use when the start-up has not made them.
TForm7& Form7();
TFollowGeneratorRaport& FollowGeneratorRaport();
// Called once by the start-up.
void CreeazaFerestreleDeTiparire();

}  // namespace printing
