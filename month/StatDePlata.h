// The payroll statement window: the current month's statement of the active
// institution as a grid, one row per employee and a TOTAL row, evaluated when
// the window opens; typed-over values stored through the column variables;
// the totals, the print command, the control keys and the column files.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "month/DocumentStat.h"
#include "month/PregatireListare.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace foundation {
class TKYTEdit;
class TFullControlEdit;
}  // namespace foundation
namespace printing {
class TSuperStringGrid;
}
namespace shell {
class TQuickChangeSDP;
}

namespace month {

class TStatDePlata : public QMainWindow {
  Q_OBJECT
 public:
  // Opens and evaluates the current statement before the window is shown.
  explicit TStatDePlata(QWidget* parent = nullptr);
  ~TStatDePlata() override;

  TDocumentStat& Document() const { return *doc_; }
  bool ModDezvoltator() const { return dezvoltator_; }
  const QString& DurataMedie() const { return durataMedie_; }
  // The last print preparation (empty before the first).
  const TPregatireListare& Pregatire() const { return pregatire_; }

  // The window where the current-month window is shown again when this one
  // closes (none: nothing is shown).
  QWidget* FereastraLunii = nullptr;
  bool Inlocuit = false;

  // The switch of institution from inside the window: marks it replaced,
  // opens a new statement window over the statement now current, owned by
  // the given month window, and closes this one (the current-month window
  // closes its old self and makes the new one before it calls this).
  TStatDePlata* Inlocuieste(QWidget* FereastraLuniiNoua);

  // The institution switch frame's change: the monthly cycle sets it to close
  // and remake its current-month window and then call Inlocuieste; unset,
  // the window replaces itself under the same month window.
  std::function<void(TStatDePlata&)> LaSchimbareaUnitatii;

  // Commands, as the buttons and menus call them.
  void Tipareste();
  void VerificaCheiDeControl();
  void ExportColoana();
  void ImportColoana();
  void StergeColoana();

  // Developer buttons: "!!" the print preparation alone, "P_" the headers
  // and printing of the last print grid, "x 10" ten copies of every
  // employee, BitBtn1 the special identities over row 1 and "C:\nume.txt".
  void PregatesteListarea();
  void TiparesteUltimaGrila();
  void Multiplica();
  void ScrieIdSpeciale();
  // Support commands.
  void SalveazaTabelul();
  void CalculeazaTotalDiferente();
  void RecupereazaCNP();
  void ReintroduCodurile();
  void Interventie();
  void SeteazaCalitatea(int16_t Valoare);
  // Diagnostics of "Dezvoltare".
  void ListaDidactici();
  void NumaraAngajatii();
  void DiferenteDinRotunjiri();
  void CheiePlusUnu();
  void SalveazaColoanaDeVerificat();
  void ComparaColoanaDeVerificat();
  void IdSpecialColoana();
  void SalveazaCoduriGrupe();
  void SalveazaListaColoane();

  // The input box of "Reintrodu codurile pentru coloane" (tests replace it).
  std::function<QString(const QString& Implicit)> CereCalea;

  shell::TQuickChangeSDP* QuickChangeSDP1;
  printing::TSuperStringGrid* Stat;
  QPlainTextEdit* Memo1;
  foundation::TKYTEdit* Editor;
  foundation::TFullControlEdit* Editor2;
  QWidget* Panel1;
  QToolButton* SpeedButton2;
  QPushButton* SpeedButton3;
  QLabel* Label2;
  QLabel* Label3;
  printing::TSuperStringGrid* GrilaListare = nullptr;  // the print grid, shown in developer mode
  QPushButton* Button1;                                // "!!"
  QPushButton* Button2;                                // "P_"
  QPushButton* Button3;                                // "x 10"
  QPushButton* BitBtn1;
  QRadioButton* RadioButton1;  // "LOW"
  QRadioButton* RadioButton2;  // "DRAFT"
  QRadioButton* RadioButton3;  // "MEDIUM"
  QRadioButton* RadioButton4;  // "HIGH"
  QToolButton* SpeedButton5;   // "Acest buton afiseaza un meniu"
  QMenu* MeniuAlteScoli;       // left off on a town hall without teaching staff
  QMenu* MeniuInterventie;
  QMenu* Dezvoltare;
  QMenu* PopupMenu1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Deschide();
  void Editeaza();
  void TasteazaPeste(int Col, int Row, QKeyEvent* Tasta);
  void IesireEditor(QWidget* editor);
  void SelecteazaCelula(int Col, int Row);
  void ActualizeazaEticheteleSiLatimile();
  void DeseneazaCelula(QPainter& p, const QString& text, int col, int row, bool focus, const QRect& r, QColor& culoare,
                       bool& gata);
  int ColoanaAleasa(const QString& titlu);
  bool Pregateste();
  void ComutaCalitatea();
  // Runs a command of the window: an error is shown.
  template <typename F>
  void Comanda(F&& f);
  void ArataExceptia(const std::exception& e);

  std::unique_ptr<TDocumentStat> doc_;
  TPregatireListare pregatire_;
  bool dezvoltator_ = false;
  QString durataMedie_;
};

// What the current-month window's "STAT DE SALARII" does: the window made
// without owner and freed when it closes, its month window set, shown; the
// month window hides.
TStatDePlata* DeschideStatulDePlata(QWidget* FereastraLunii);

// Developer mode: the key "software\Morvane\Home Debug" holds "Debug" = "Yes".
bool CitesteModDezvoltator();

}  // namespace month
