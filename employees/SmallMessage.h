// The small confirmation dialog of the position, bonus, deduction and
// employee editors, built in code in one of seven variants; each returns the
// modal result of the button pressed ("&Renunt" and closing give 2).
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QLabel;
class QPushButton;

namespace employees {

class TSmallMessage : public QDialog {
  Q_OBJECT

 public:
  enum Varianta {
    InlocuireSpor,
    SporDuplicat,
    RetinereDuplicata,
    InlocuireRetinere,
    StergereAngajat,
    StergereFunctie,
    StergereSpor,
  };
  static constexpr int kRenunt = 2;

  explicit TSmallMessage(Varianta varianta, QWidget* parent = nullptr);

  // Shows the dialog modally. Headless it is a question of the message sink
  // whose buttons give the same results.
  int Arata();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* Renunt = nullptr;
  QPushButton* Ajutor = nullptr;
  // The variant's own buttons, left to right, with their results.
  std::vector<QPushButton*> Butoane;
  std::vector<int> Rezultate;

 public Q_SLOTS:
  void reject() override { done(kRenunt); }
};

int ConfirmaInlocuireSpor(QWidget* parent = nullptr);
int ConfirmaSporDuplicat(QWidget* parent = nullptr);
int ConfirmaRetinereDuplicata(QWidget* parent = nullptr);
int ConfirmaInlocuireRetinere(QWidget* parent = nullptr);
int ConfirmaStergereAngajat(QWidget* parent = nullptr);
int ConfirmaStergereFunctie(QWidget* parent = nullptr);
int ConfirmaStergereSpor(QWidget* parent = nullptr);

}  // namespace employees
