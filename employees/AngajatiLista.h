// The older employee list, "Quendel - Lista cu angajati": the employees of
// the current statement with position, number, studies, speciality and
// teaching load; the window in which the payroll order is changed (dragging,
// one alphabetical reordering), a name is changed in place, the income type
// is set, and from which the personal sheet and the payroll line open.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTreeView>
#include <vector>

#include "employees/FisaPersonala.h"
#include "foundation/forms/SmartForm.h"

class QMenu;
class QPushButton;
class QToolButton;

namespace data {
class TAngajat;
}
namespace shell {
class TQuickChangeSDP;
}

namespace employees {

// One shown row with the texts written at the refill.
struct TRandAngajat {
  data::TAngajat* Angajat = nullptr;  // not owned
  QString Nume, Functia, Studii, Specialitatea, ContinutulNormei;
  int Numar = 0;  // 1-based position in the payroll order
  int Imagine = 11;
  bool Didactic = false;
};

class TModelAngajatiLista : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum class Ordine { Nume = 1, Functie = 2, Numar = 3 };
  explicit TModelAngajatiLista(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int s, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  bool setData(const QModelIndex& i, const QVariant& v, int role) override;

  void Umple(std::vector<TRandAngajat> randuri);
  // Re-sorts the shown rows, stable, by the order chosen.
  void Sorteaza(Ordine o);
  Ordine OrdineCurenta() const { return ordine_; }
  const std::vector<TRandAngajat>& Randuri() const { return randuri_; }
  void SetImaginiMari(bool mari);
  // Ends an in-place rename; false when the name is refused.
  std::function<bool(int rand, const QString& nou)> LaRedenumire;

 private:
  std::vector<TRandAngajat> randuri_;
  Ordine ordine_ = Ordine::Numar;
  bool mari_ = true;
};

class TAngajatiListaForm : public foundation::TKySmartForm, public IDeschizatorFisa {
  Q_OBJECT
 public:
  explicit TAngajatiListaForm(QWidget* Meniu = nullptr);
  ~TAngajatiListaForm() override;

  void ActualizeazaLista() override;
  void ArataDinNou() override;

  data::TAngajat* AngajatSelectat() const;
  int RandSelectat() const;
  void SelecteazaRandul(int rand);
  TModelAngajatiLista* Model() const { return model_; }

  // The commands.
  void OrdoneazaDupa(TModelAngajatiLista::Ordine o);
  void ImaginiMari(bool mari);
  void Alfabetic();
  void MutaAngajatul(int randTras, int randTinta);
  bool Redenumeste(int rand, const QString& nou);
  void TipVenit(int tip);
  void TipVenitPentruToti(int tip);
  void TotiInStatulDeFunctiuni();
  void Sterge();
  void StergeTot();
  void Adauga();
  void FisaPersonala();
  void Referinta();
  void ListaNoua();
  void ExecutaComandaCumFacSa(const QString& command) override {}
  // Escape closes the window as Exit does.
  void reject() override { close(); }

  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;
  QToolButton* RzMenuButton1;
  QPushButton* Button2;
  QPushButton* Button1 = nullptr;
  QPushButton* RzBitBtn6;
  shell::TQuickChangeSDP* QuickChangeSDP1;
  QTreeView* ListView1 = nullptr;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn6;
  QMenu* PopupMenu1;  // the list's context menu
  QWidget* Panel1;    // the top panel

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void CitesteRegistrul();
  void ScrieRegistrul();
  void StareButoane();
  void PregatesteMeniul();

  QPointer<QWidget> meniu_;
  TModelAngajatiLista* model_;
  int randTras_ = -1;
  bool comutare_ = false;
  QList<QAction*> tipVenit_;
  QAction* schimbaNumele_ = nullptr;
  QAction* referinta_ = nullptr;
  QAction* proprietati_ = nullptr;
  QAction* stergeDinLista_ = nullptr;
  QMenu* meniuTipVenit_ = nullptr;
};

// The older list while it exists (the personal sheet and the payroll line
// show it again when they have no other opener).
extern QPointer<TAngajatiListaForm> AngajatiListaForm;

// Registers "TAngajatiListaForm" with the shell and the older list with the
// personal sheet.
void InregistreazaAngajatiListaForm();

}  // namespace employees
