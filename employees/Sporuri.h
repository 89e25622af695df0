// The bonus editor (TSporPropWin) with one collapsible panel per calculation
// variant (TMetodaCalculVizual), the included-bonus selector
// (TSelectorSporuri) and the list of configured bonuses (TListaRealaSporuri).
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "employees/Advance.h"

class QPushButton;
class QRadioButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QFrame;
class QTreeWidget;
class QListWidget;
class QMenu;
class QAction;
class QScrollArea;
class QToolButton;

namespace data {
class TSpor;
class TMetodaCalculSpor;
}  // namespace data

namespace employees {

class TTranseVechimeSiSelectie;
class TListaRealaSporuri;
class TSporPropWin;

// A value edit: digits and one comma ('.' typed becomes the comma); whatever
// else reaches the text is removed.
class TEditValoare : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEditValoare(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class TMetodaCalculVizual : public TAdvance {
  Q_OBJECT
 public:
  TMetodaCalculVizual(QWidget* parent, TSporPropWin* editor);
  // Fills the panel from a stored variant; raises the editor's load errors.
  void Incarca(const data::TMetodaCalculSpor& varianta);
  // The variant the panel describes (after the editor's checks).
  std::unique_ptr<data::TMetodaCalculSpor> Construieste() const;
  // The check of the panel: the message refusing it, empty when it passes.
  QString Verifica() const;
  // Shows the panels of the chosen calculation and fits the heights.
  // `dinBaza`: a base was chosen (its unit label differs for the 2010 grid).
  void Actualizeaza(bool dinBaza = false);
  int BazaAleasa() const;  // -1 when none is checked
  QString Nume() const;

  int Numar = 0;
  QStringList SporuriIncluse;
  QPushButton* ButonSporuri = nullptr;
  QLineEdit* NumeMetoda = nullptr;
  QRadioButton* ValoareFixa = nullptr;
  QRadioButton* Procent = nullptr;
  QRadioButton* ProcentVechime = nullptr;
  QFrame* PanouBaza = nullptr;
  std::array<QRadioButton*, 6> Baza{};
  std::array<QRadioButton*, 3> Mod{};
  QFrame* PanouValoare = nullptr;
  TEditValoare* Valoare = nullptr;
  QLabel* Unitate = nullptr;
  QFrame* PanouVechime = nullptr;
  TTranseVechimeSiSelectie* Transe = nullptr;
  QWidget* Continut = nullptr;

 private:
  TSporPropWin* editor_;
};

class TSelectorSporuri : public QDialog {
  Q_OBJECT
 public:
  TSelectorSporuri(const QString& numeSpor, const QStringList& incluse, QWidget* parent = nullptr);
  QStringList Bifate() const;
  QLabel* Label1 = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Cancel = nullptr;
};

class TSporPropWin : public QWidget {
  Q_OBJECT
 public:
  explicit TSporPropWin(TListaRealaSporuri* Lista = nullptr);
  void Incarca(data::TSpor* spor);
  // Checks, builds and places the bonus; false when the editor stays.
  bool ApasaOK();
  TMetodaCalculVizual* AdaugaMetoda();
  // "+ Sporuri" of a panel.
  void AlegeSporuriIncluse(TMetodaCalculVizual* panou);
  // Lays the sections one under the other.
  void Aseaza();
  data::TSpor* SporEditat = nullptr;
  std::vector<TMetodaCalculVizual*> Metode;

  TAdvance* Advance1 = nullptr;
  QFrame* Panel1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* SalarDeBaza = nullptr;
  QRadioButton* RadioButton10 = nullptr;
  QRadioButton* RadioButton8 = nullptr;
  QRadioButton* RadioButton7 = nullptr;
  QRadioButton* RadioButton9 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox6 = nullptr;
  QCheckBox* CheckBox7 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  std::array<QCheckBox*, 20> CasutePco{};
  QFrame* ButoaneSporNormal = nullptr;
  QPushButton* AdaugaMetoda1 = nullptr;
  QPushButton* StergeMetoda = nullptr;
  QFrame* ButoaneAnormale = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QRadioButton* RadioButton6 = nullptr;
  TEditValoare* Edit2 = nullptr;
  QLabel* UnitateFond = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Renunt = nullptr;
  QPushButton* Ajutor = nullptr;
  QScrollArea* ScrollBox1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Categorie();
  void GrupulSalarDeBaza();
  void Fond();
  QWidget* continut_ = nullptr;
  QPointer<TListaRealaSporuri> lista_;
};

class TListaRealaSporuri : public QWidget {
  Q_OBJECT
 public:
  explicit TListaRealaSporuri(QWidget* Meniu = nullptr);
  void ReincarcaLista();
  data::TSpor* Selectat() const;
  void Adauga();
  void Proprietati();
  void Sterge();
  void Sus();
  void Jos();
  void PregatesteMeniul();
  void SeteazaCategoria(int tag);
  // "Schimba numele sporului" with the answer of its input box.
  void SchimbaNumele(const QString& raspuns);

  QTreeWidget* Lista = nullptr;
  QToolButton* Sus1 = nullptr;
  QToolButton* Jos1 = nullptr;
  QPushButton* Adauga1 = nullptr;
  QPushButton* Sterge1 = nullptr;
  QPushButton* Proprietati1 = nullptr;
  QPushButton* Exit = nullptr;
  QPushButton* Ajutor = nullptr;
  QMenu* PopupMenu1 = nullptr;
  std::vector<QAction*> Categorii;
  QAction* SchimbaNumele1 = nullptr;
  QPointer<TSporPropWin> SporPropWin;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Selectie();
  QPointer<QWidget> meniu_;
};

TListaRealaSporuri* DeschideListaRealaSporuri(QWidget* Meniu);

}  // namespace employees
