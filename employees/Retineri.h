// The deduction editor (TWizRetineri) and the window that lists the
// configured deductions (employees::TListaRetineri, apart from the month's
// data class data::TListaRetineri).
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QRadioButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QFrame;

namespace data {
class TRetinere;
}
namespace foundation {
class TMaskEdit;
class TNiceButton;
}  // namespace foundation

namespace employees {

class TListaRetineri;

class TWizRetineri : public QWidget {
  Q_OBJECT
 public:
  explicit TWizRetineri(TListaRetineri* Lista = nullptr);
  // Fills the editor from a stored deduction (a negative value is first
  // set to 0 in the deduction itself).
  void Incarca(data::TRetinere* retinere);
  // Checks, builds and places the deduction; false when the editor stays.
  bool ApasaOK();
  void ActualizeazaPanourile();
  data::TRetinere* RetinereEditata = nullptr;

  QLineEdit* Edit1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QRadioButton* RadioButton6 = nullptr;
  QRadioButton* RadioButton7 = nullptr;
  QRadioButton* RadioButton8 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  foundation::TMaskEdit* MaskEdit1 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QFrame* Panel3 = nullptr;
  QFrame* Panel4 = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Renunt = nullptr;
  QPushButton* Ajutor = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QPointer<TListaRetineri> lista_;
};

class TListaRetineri : public QWidget {
  Q_OBJECT
 public:
  explicit TListaRetineri(QWidget* Meniu = nullptr);
  void ReincarcaLista();
  data::TRetinere* Selectata() const;
  void Adauga();
  void Proprietati();
  void Sterge();

  QTreeWidget* Lista = nullptr;
  foundation::TNiceButton* Adauga1 = nullptr;
  foundation::TNiceButton* Sterge1 = nullptr;
  foundation::TNiceButton* Proprietati1 = nullptr;
  foundation::TNiceButton* Exit = nullptr;
  foundation::TNiceButton* Ajutor = nullptr;
  QPointer<TWizRetineri> WizRetineri;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Selectie();
  QPointer<QWidget> meniu_;
};

TListaRetineri* DeschideListaRetineri(QWidget* Meniu);

}  // namespace employees
