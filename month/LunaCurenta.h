// The current-month window "Quendel - Luna curenta": the hub of the month's
// work on the active institution. Its header shows the month, the year and
// the working days (a click on any of them closes the month; "Timpul
// inapoi" steps back); its pages hold the month's commands, the column
// configuration, the staffing-table options and the bank slips.
#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "month/LunaCurentaReguli.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace calculation {
class TImageColection;
}
namespace foundation {
class TColorMenuMainCommand;
}
namespace shell {
class TQuickChangeSDP;
}

namespace month {

class TStatDePlata;

class TLunaCurenta : public QWidget {
  Q_OBJECT
 public:
  // Meniu is the window shown again when this one closes (the main menu).
  explicit TLunaCurenta(QWidget* Meniu = nullptr);
  ~TLunaCurenta() override;

  // Month closing (a click on the month, the year or the working days).
  void Button1Click();
  // Stepping back a month ("Timpul inapoi").
  void FaCeva();

  // The header from the month record. Altfel is what an unknown month number
  // shows ("Decembrie" at creation, "?" after a closing).
  void ActualizeazaAntet(const QString& Altfel);

  // The institution switch from this window's frame: a new window over the
  // new institution, shown; this one closes without showing the menu.
  TLunaCurenta* SchimbaUnitatea();
  // Marks the window as closing for a switch (the menu stays hidden).
  void MarcheazaSchimbare() { schimbare_ = true; }
  QWidget* Meniu() const { return meniu_; }

  // The column list of "Configurare coloane" as shown.
  const std::vector<TColoanaLunii>& RanduriColoane() const { return coloane_; }
  // Writes the shown column list back into the month record.
  void ScrieColoaneleInapoi();
  // Fills the column list from the month record.
  void IncarcaColoanele();
  void MutaSelectia(int Directie);
  // A press at x on a row of the column list.
  void ApasaPeColoana(int Rand, int x);

  shell::TQuickChangeSDP* QuickChangeSDP1;
  QLabel* Label1;         // "Luna curentă:"
  QLabel* LunaLabel;      // month name
  QLabel* AnLabel;        // year
  QLabel* Label2;         // "Numarul de zile lucratoare:"
  QLabel* ZileLabel;      // working days
  QPushButton* TimpulInapoi;
  QTabWidget* PageControl1;
  QWidget* Documente;
  QWidget* ConfigurareColoane;
  QWidget* ConfigurareStatFunctiuni;
  QWidget* Banci;
  QListWidget* ListaColoane;
  QToolButton* Sus;
  QToolButton* Jos;
  QCheckBox* Premiul2;
  std::vector<QCheckBox*> BifeStatFunctiuni;  // the seven stored, then the two not stored
  QMenu* MeniuBanci;
  QMenu* MeniuFluturasi;
  QMenu* MeniuCentralizator;
  QMenu* MeniuRetineriAvans;
  QMenu* MeniuLuni = nullptr;  // with ParolaSuperUser only
  QMenu* MeniuZile = nullptr;

  // The commands of "Documente" by caption, and the two of each bank.
  foundation::TColorMenuMainCommand* Comanda(const QString& Caption) const;
  QList<foundation::TColorMenuMainCommand*> ComenziBanci;

  // The statement window opened from here (cleared when it goes).
  QPointer<TStatDePlata> FereastraStatDePlata;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Construieste();
  void FormCreate();
  foundation::TColorMenuMainCommand* AdaugaComanda(QWidget* Pagina, const QString& Caption, const QString& Caption2,
                                                   int Imagine);
  void RuleazaComanda(const std::function<void()>& Actiune, bool SalveazaIntai);
  void PornesteComanda(const QString& Nume, int Varianta = 0, int Banca = -1, int Tip = 0);
  void StatDeSalarii();
  void Fluturasi();
  void ScrieBifeleStatFunctiuni();
  void ArataRand(int Rand);
  void ActualizeazaRand(int Rand);
  void LaSchimbareaPaginii(int Index);

  QPointer<QWidget> meniu_;
  // The statement the window was made for: its column list is written back
  // there even when a switch has made another one current meanwhile.
  calculation::TImageColection* stat_ = nullptr;
  bool schimbare_ = false;
  bool incarcat_ = false;  // the staffing-table boxes store only after loading
  int paginaAnterioara_ = 0;
  std::vector<TColoanaLunii> coloane_;
  QList<foundation::TColorMenuMainCommand*> comenzi_;
  QList<QPixmap> imagini_;
  QList<QPixmap> imaginiColoane_;
};

// The open current-month window: set when one is made, cleared when it goes
// (never naming a freed window).
extern TLunaCurenta* FereastraLunaCurenta;

// The opener the main menu's "Luna curenta" runs: the window made without
// owner, shown; the menu hides.
TLunaCurenta* DeschideLunaCurenta(QWidget* Meniu);

// Registers the opener "TLunaCurenta".
void InregistreazaLunaCurenta();

}  // namespace month
