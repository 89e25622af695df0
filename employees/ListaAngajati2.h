// The employee list that the main menu's "Angajati" opens by default
// ("Lista Angajati"): the employees of the current statement filtered by the
// words of a search box, one kind of quick information beside each name,
// and the commands on an employee (add, delete, personal sheet, payroll
// line) and the switch to the older list.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "employees/AngajatiListaReguli.h"
#include "employees/FisaPersonala.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeView;

namespace data {
class TAngajat;
}
namespace shell {
class TQuickChangeSDP;
}

namespace employees {

// One shown row: the employee it stands for (not owned).
class TQuickInfoAngajat {
 public:
  explicit TQuickInfoAngajat(data::TAngajat* a) : Angajat(a) {}
  data::TAngajat* Angajat;
};

// The rows of the tree: the window's entries, two columns.
class TModelListaAngajati2 : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TModelListaAngajati2(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int s, Qt::Orientation o, int role) const override;

  void Umple(std::vector<std::unique_ptr<TQuickInfoAngajat>> intrari);
  void SetInfo(TInfoRapida info);
  TInfoRapida Info() const { return info_; }
  const std::vector<std::unique_ptr<TQuickInfoAngajat>>& Intrari() const { return intrari_; }

 private:
  std::vector<std::unique_ptr<TQuickInfoAngajat>> intrari_;
  TInfoRapida info_ = TInfoRapida::Niciuna;
};

class TListaAngajati2 : public QWidget, public IDeschizatorFisa {
  Q_OBJECT
 public:
  // Meniu: the window shown again when the list closes (the main menu).
  explicit TListaAngajati2(QWidget* Meniu = nullptr);
  ~TListaAngajati2() override;

  void ActualizeazaLista() override;
  void ArataDinNou() override;

  // The employee of the first selected row, or null.
  data::TAngajat* AngajatSelectat() const;
  const std::vector<std::unique_ptr<TQuickInfoAngajat>>& Intrari() const { return model_->Intrari(); }
  TModelListaAngajati2* Model() const { return model_; }
  void AlegeInformatia(TInfoRapida info);

  // The commands (the buttons' handlers).
  void Adauga(bool primarie);
  void Sterge();
  void FisaPersonala();
  void Referinta();
  void ListaVeche();

  shell::TQuickChangeSDP* QuickChangeSDP1;
  QToolButton* RzMenuButton1;
  QToolButton* RzMenuButton2;
  QMenu* OrdAngajati;
  QMenu* InfoAngajati;
  QLabel* RzLabel1;
  QLineEdit* RzEdit1 = nullptr;
  QPushButton* RzBitBtn6;
  QTreeView* VT;
  QPushButton* RzBitBtn2;
  QPushButton* RzBitBtn3;
  QPushButton* RzBitBtn4;
  QPushButton* RzBitBtn5;
  QPushButton* RzBitBtn7;
  QPushButton* RzBitBtn1;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QPointer<QWidget> meniu_;
  TModelListaAngajati2* model_;
  QWidget* panouSus_ = nullptr;
  bool comutare_ = false;
  bool gata_ = false;
};

// How a list opens the payroll line of an employee (registered by the
// payroll line's unit); without one the command says it is not available.
using DeschideReferintaFn = void (*)(data::TAngajat* Angajat, QWidget* Deschizator);
void InregistreazaReferinta(DeschideReferintaFn f);
bool DeschideReferinta(data::TAngajat* Angajat, QWidget* Deschizator);

// Registers "TListaAngajati2" with the shell.
void InregistreazaListaAngajati2();

}  // namespace employees
