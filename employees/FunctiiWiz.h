// The position wizard: page by page a new teaching position (salary factor,
// teaching norm and hourly-pay hours methods) or a non-teaching one (default
// salary), its name and picture; "Salvează" appends it to the statement's
// positions. The page moves are TPasiWiz's, the checks FunctiiReguli's.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "employees/FunctiiReguli.h"

class QStackedWidget;
class QPushButton;
class QLineEdit;
class QRadioButton;
class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QAction;

namespace foundation {
class TMaskEdit;
class TFullControlEdit;
}  // namespace foundation

namespace employees {

class TTranseVechime;
class TTranseVechimeSiSelectie;
class TTabelStudiiVechime;
class TFunctieDeStudii;

class TFunctiiWiz : public QWidget {
  Q_OBJECT
 public:
  // Lista: the window shown again when the wizard closes; LaSalvare runs
  // after a position was appended.
  explicit TFunctiiWiz(QWidget* Lista = nullptr, std::function<void()> LaSalvare = {});

  int PaginaCurenta() const { return pasi_.Pagina; }
  const TPasiWiz& Pasi() const { return pasi_; }
  QWidget* Pagina(int n) const;
  // The problems of the last refused page.
  const TProbleme& UltimeleProbleme() const { return probleme_; }

  QStackedWidget* PageControl1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // Pagina Anterioară
  QPushButton* BitBtn2 = nullptr;  // Pagina Urmatoare
  QPushButton* BitBtn3 = nullptr;  // Renunţ
  QPushButton* BitBtn5 = nullptr;  // Salvează
  QLineEdit* NumeFunctie = nullptr;
  QRadioButton* Didactica = nullptr;
  QRadioButton* Nondidactica = nullptr;
  QCheckBox* IncadrareFDeStudii = nullptr;
  QCheckBox* IncadrareFDeVechime = nullptr;
  TTranseVechime* TranseVechime1 = nullptr;
  TTabelStudiiVechime* TabelStudiiVechime1 = nullptr;
  QCheckBox* Norma1FDeVechime = nullptr;
  QCheckBox* Norma1FDeStudii = nullptr;
  TTranseVechimeSiSelectie* TranseVechimeSiSelectie1 = nullptr;
  TFunctieDeStudii* FunctieDeStudii1 = nullptr;
  foundation::TMaskEdit* MaskEdit1 = nullptr;
  TTranseVechime* TranseVechime2 = nullptr;
  TTabelStudiiVechime* TabelStudiiVechime2 = nullptr;
  foundation::TMaskEdit* MaskEdit3 = nullptr;
  TTranseVechimeSiSelectie* TranseVechimeSiSelectie2 = nullptr;
  TFunctieDeStudii* FunctieDeStudii2 = nullptr;
  foundation::TMaskEdit* NormaDidacticaFericita = nullptr;
  foundation::TFullControlEdit* FullControlEdit1 = nullptr;
  // A non-teaching position's category and full norm (hours per working
  // day, per calendar day or per month).
  QComboBox* CategorieNondidactica = nullptr;
  // The staff group of the chosen category; -1 while none is chosen.
  int32_t GrupaAleasa() const;
  foundation::TFullControlEdit* OreNorma = nullptr;
  QRadioButton* NormaPeZiLucratoare = nullptr;
  QRadioButton* NormaPeZiCalendaristica = nullptr;
  QRadioButton* NormaPeLuna = nullptr;
  QListWidget* ListView1 = nullptr;
  // "Ce-i asta?" (the control's topic) and "Ce face aceasta pagina?".
  QMenu* ContextHelpMenu = nullptr;
  QAction* CeEAsta = nullptr;
  QAction* CeFacePagina = nullptr;
  // Sets the menu's items for the control it opens on.
  void PregatesteAjutorul(QWidget* control);

 public Q_SLOTS:
  void Urmatoare();
  void Anterioara();
  void Salveaza();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // The page's check; false (after showing the problems) when it refuses.
  bool Verifica();
  void PregatesteGrila(TTranseVechime* transe, TTabelStudiiVechime* grila, const QString& masca);
  void ArataPagina();

  TPasiWiz pasi_;
  std::map<int, QWidget*> pagini_;
  TProbleme probleme_;
  QPointer<QWidget> controlAjutor_;
  QPointer<QWidget> lista_;
  std::function<void()> laSalvare_;
};

// The frames' bands as pairs of bounds.
TTranse TranseDin(const TTranseVechime& t);
TTranse TranseDin(const TTranseVechimeSiSelectie& t);

}  // namespace employees

namespace data {
class TMetodaCalcul;
}
#include <memory>
namespace employees {
// A value typed through a mask, literals dropped, read as a whole number
// (blanks ignored; 0 when nothing was typed).
int64_t ValoareDinText(const QString& faraLiterali);
// The methods the frames describe (the wizard's save, the properties OK).
std::unique_ptr<data::TMetodaCalcul> MetodaDinGrila(const TTranse& transe, const TTabelStudiiVechime& grila);
std::unique_ptr<data::TMetodaCalcul> MetodaDinTranse(const TTranseVechimeSiSelectie& transe);
std::unique_ptr<data::TMetodaCalcul> MetodaDinStudii(const TFunctieDeStudii& studii);
}  // namespace employees
