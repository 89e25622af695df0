// The dialog "Configurare conturi": the bank, account and card of an
// employee, with the fields the bank's kind asks for.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class TAngajatV2;
}

namespace employees {

class TSelectConturi : public QDialog {
  Q_OBJECT
 public:
  explicit TSelectConturi(QWidget* owner = nullptr);

  // Shows the panel of the chosen bank's kind.
  void ComboBox1Change();
  // The kind of the panel shown (0 to 4).
  int TipAfisat() const { return tip_; }

  // The personal sheets fill the dialog from the record and read it back.
  void CitesteDin(const data::TAngajatV2& a);
  void ScrieIn(data::TAngajatV2& a) const;

  QCheckBox* CheckBox1;
  QComboBox* ComboBox1;
  QLineEdit* Edit1;
  QLineEdit* Edit3;
  // Panel1 to Panel6 at 0 to 5; Panel4, the second account, stays hidden.
  std::array<QWidget*, 6> Panouri{};
  std::array<QLabel*, 6> Etichete1{};
  std::array<QLabel*, 6> Etichete3{};
  QCheckBox* CheckBox2;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QLineEdit* Edit2;
  QLineEdit* Edit4;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void Ok();
  int tip_ = 0;
};

// "CONTURI" of the personal sheets: the dialog filled from the employee and,
// on OK, written back into it at once.
void EditeazaConturile(data::TAngajatV2& angajat, QWidget* owner);

}  // namespace employees
