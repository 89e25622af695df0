// The frames that the payroll-figures form repeats on its inner pages (one
// user PCO column, one other sum) and the two small dialogs of its lists.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/ConfigurareCifre.h"

namespace shell {

// Column n of the 20 user PCO columns.
class TConfigUserPco : public QFrame {
  Q_OBJECT
 public:
  TConfigUserPco(int n, QWidget* Parinte = nullptr);
  void Incarca(const TUserPco& v);
  void Preia(TUserPco& v) const;
  const int Numar;
  QLineEdit *Umbrela1, *Umbrela2, *DenumireColoana, *NumeColoanaTotalizatoare;
  QComboBox* ModStabilireNrOre;
  QLineEdit *CifraStabilireNrOre, *SporSuplimentarColoana;
};

// Other sum n of 4.
class TFrmConfigAlteSume : public QFrame {
  Q_OBJECT
 public:
  TFrmConfigAlteSume(int n, QWidget* Parinte = nullptr);
  void Incarca(const TAlteSume& v);
  void Preia(TAlteSume& v) const;
  const int Numar;
  QLineEdit* Denumire;
  QCheckBox *RetinImpozit, *RetinSanatate, *RetinSomaj, *RetinPensii;
};

class TFormularSarbatoareLegala : public QDialog {
  Q_OBJECT
 public:
  explicit TFormularSarbatoareLegala(QWidget* Parinte = nullptr);
  QLineEdit *Ziua, *Luna, *Descriere;
  QPushButton *OK, *Renunt;
};

class TForm22 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm22(QWidget* Parinte = nullptr);
  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton *OK, *Renunt;
};

// A modal dialog of ours: headless it announces itself ("WIN|<caption>") and
// closes as cancelled at once.
int ExecutaModal(QDialog* d);

}  // namespace shell
