// The list of the institution's positions (TFuncList) with their employee
// counts, and the properties window of a non-teaching position
// (TNonDFuncProp). Changes act on the current statement's positions and
// employees at once.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>
#include <vector>

class QPushButton;
class QMenu;
class QAction;
class QComboBox;
class QRadioButton;
class QLabel;
class QToolButton;

namespace data {
class TFunctie;
class TFunctieNondidactica;
}  // namespace data
namespace foundation {
class TFullControlEdit;
}

namespace employees {

class TFunctiiWiz;
class TDFuncView;

// The list view: dropping an item on another moves its position there.
class TListaFunctiiView : public QTreeWidget {
  Q_OBJECT
 public:
  using QTreeWidget::QTreeWidget;
  void dropEvent(QDropEvent* e) override;

 Q_SIGNALS:
  void Mutat(int sursa, int tinta);
};

class TFuncList : public QWidget {
  Q_OBJECT
 public:
  // Meniu: the configuration menu, shown again when the list closes.
  explicit TFuncList(QWidget* Meniu = nullptr);
  ~TFuncList() override;

  void ReincarcaLista();
  data::TFunctie* FunctiaSelectata() const;
  // The commands as the buttons and the menu run them.
  void Adauga();
  void Proprietati();
  void Sterge();
  // Gives the position of an item a new name (also an in-place edit).
  void Redenumeste(QTreeWidgetItem* item, const QString& numeNou);
  void Copiaza();
  // Moves the position of item `sursa` just before the position of item
  // `tinta`, in the list and in the window alike.
  void Muta(int sursa, int tinta);
  // Rebuilds the staff-group submenu for the selected position.
  void PregatesteGrupele();
  void SeteazaGrupa(int grupa);

  TListaFunctiiView* Lista = nullptr;
  QPushButton* Adauga1 = nullptr;
  QPushButton* Sterge1 = nullptr;
  QPushButton* Proprietati1 = nullptr;
  QPushButton* Exit = nullptr;
  QPushButton* Ajutor = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Redenumeste1 = nullptr;
  QAction* Copiaza1 = nullptr;
  QMenu* FaceParteDinGrupa = nullptr;
  // The staff groups of the submenu, in columns of ten, group order.
  std::vector<QToolButton*> ButoaneGrupe;
  QPointer<TFunctiiWiz> FunctiiWiz;
  QPointer<TDFuncView> DFuncView;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Selectie();
  void MeniuContextual(const QPoint& p);
  QTreeWidgetItem* Element(data::TFunctie* f);
  QPointer<QWidget> meniu_;
  bool incarca_ = false;
};

class TNonDFuncProp : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOK = 1024;
  explicit TNonDFuncProp(QWidget* parent = nullptr);
  // Fills the window, shows it modally and stores on OK; the result.
  int Editeaza(data::TFunctieNondidactica* functie);
  void Incarca(const data::TFunctieNondidactica& functie);
  void Stocheaza(data::TFunctieNondidactica& functie) const;
  void ApasaOK();

  foundation::TFullControlEdit* FullControlEdit1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  foundation::TFullControlEdit* FullControlEdit2 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Renunt = nullptr;
};

// The list window as the configuration menu opens it.
TFuncList* DeschideFuncList(QWidget* Meniu);

}  // namespace employees
