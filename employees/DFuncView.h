// The properties window of a teaching position: the values of its salary
// factor, teaching norm and hourly-pay hours (only the pages of the kinds it
// has), its staff group, hourly-pay deduction option, STATOCT association
// and forced reference salary; the factor grid to and from ".tdf" files.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "employees/FunctiiReguli.h"

class QTabWidget;
class QPushButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;

namespace data {
class TFunctieDidactica;
}
namespace foundation {
class TMaskEdit;
class TKYTEdit;
}  // namespace foundation

namespace employees {

class TTranseVechimeSiSelectie;
class TTabelStudiiVechime;
class TFunctieDeStudii;
class TGenericMenuEntry;

class TDFuncView : public QWidget {
  Q_OBJECT
 public:
  // Lista: shown again when the window closes.
  explicit TDFuncView(QWidget* Lista = nullptr);

  void Incarca(data::TFunctieDidactica* functie);
  // OK: checks, then stores and closes; false when a check refused.
  bool ApasaOK();
  const TProbleme& UltimeleProbleme() const { return probleme_; }
  // The factor-table menu's commands after their dialogs.
  void SalveazaTabel(const QString& caleNativa);
  void RecupereazaTabel(const QString& caleNativa);
  // "Alege ...": the choice the selection window made (null: none).
  void AplicaAlegereStatoct(TGenericMenuEntry* ales);
  // How "Alege ..." chooses; tests put their own choice here.
  std::function<TGenericMenuEntry*(QWidget*)> AlegeStatoct;

  QTabWidget* PC = nullptr;
  foundation::TMaskEdit* MaskEdit1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  foundation::TKYTEdit* KYTEdit1 = nullptr;
  TFunctieDeStudii* FunctieDeStudii1 = nullptr;
  TTranseVechimeSiSelectie* TranseVechimeSiSelectie1 = nullptr;
  QLabel* Label11 = nullptr;
  TTabelStudiiVechime* TabelStudiiVechime1 = nullptr;
  foundation::TMaskEdit* MaskEdit2 = nullptr;
  TFunctieDeStudii* FunctieDeStudii2 = nullptr;
  TTranseVechimeSiSelectie* TranseVechimeSiSelectie2 = nullptr;
  TTabelStudiiVechime* TabelStudiiVechime2 = nullptr;
  foundation::TMaskEdit* MaskEdit3 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void SchimbareStatoct(int index);
  QWidget* Pagina(int n) const;
  void ArataDoar(int salar, int norma);

  data::TFunctieDidactica* functie_ = nullptr;
  TProbleme probleme_;
  QPointer<QWidget> lista_;
  bool incarca_ = false;
};

}  // namespace employees
