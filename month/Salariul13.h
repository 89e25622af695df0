// The 13th salary: the window "Salariul 13" over the configuration's
// 13th-salary statement (grid with typed months and total rows, printing),
// the wizard that takes it over from the monthly archive, the wizard that
// writes it into the payroll statement, and the take-over's error list.
#pragma once

#include <QDialog>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "data/Salariul13.h"
#include "foundation/forms/Wizard.h"
#include "month/Salariul13Preluare.h"
#include "printing/GridPrinter.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace foundation {
class TKYTEdit;
}
namespace printing {
class TSuperStringGrid;
}

namespace month {

// ------------------------------------------------------------ grid content

// The 23 column headers of the window (two lines split at '|'); the pension
// column shows the rate as hundredths.
std::vector<AnsiString> AnteteS13(int32_t CoeficientCas);

struct TRandS13 {
  enum TTip { Inregistrare, TotalGrupa, TotalGeneral };
  TTip Tip = Inregistrare;
  data::TInregistrare13* Inreg = nullptr;
  std::vector<AnsiString> Celule;  // 23 texts
  std::array<int64_t, 21> Valori{};
};

// One row per record of every non-empty group, the group's total row after
// it, and "TOTAL GENERAL" last (the header row is not among them).
std::vector<TRandS13> RandurileS13(const data::TStat13& Stat);

// The printed document: 26 columns (number, the 23 of the window, the
// signature, the number again), the column definitions and the page sums.
struct TDocumentS13 {
  printing::TGrilaTexte Grila;
  printing::TDefinitiiColoane Definitii;
  std::unique_ptr<printing::TSmartBloc> Bloc;
  std::vector<AnsiString> Texte;
};
TDocumentS13 DocumentulS13(const std::vector<TRandS13>& Randuri, int32_t CoeficientCas, int32_t An);
// The year of the salaries a 13th salary made in that year pays: the one
// before (its twelve months are all paid only then), the year the take-over
// wizard offers and the printed statement's "Pentru anul".
int32_t AnulSalariilor13(int32_t AnulLunii);
// The configuration's statement as printed, for the current month.
TDocumentS13 DocumentulS13Curent();
// Prints the configuration's statement by the grid printer's model 4.
void TiparesteStatul13();

// ----------------------------------------------------------- error list

// A list of text lines printed under a title, page after page.
void TiparesteText(const AnsiString& Titlu, const std::vector<AnsiString>& Linii);

class TForm40 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm40(const std::vector<AnsiString>& Linii, QWidget* parent = nullptr);
  int ShowModal();
  void Tipareste();
  QPlainTextEdit* Memo1;
  QPushButton* Button1;  // "TIPARESTE"
  QPushButton* Button2;  // "INCHIDE"
};

// ------------------------------------------------------------ wizards

class TS13W : public foundation::TKyWizardForm {
  Q_OBJECT
 public:
  explicit TS13W(QWidget* parent = nullptr);
  ~TS13W() override;
  // Headless: "WIN|<caption>" and cancelled.
  int ShowModal() override;

  // Leaving the year page: the persons found in the archive who left (page
  // 3) and the current employees without a 13th salary (page 4). Raises
  // "Nu ati selectat anul!" without a year (the page stays).
  void PaginaAnului();
  // The take-over into the wizard's own statement.
  void Finalizeaza();

  QComboBox* ComboAn;
  QListWidget* ListaPlecati;
  QListWidget* ListaFaraSalariu;
  data::TStat13 Stat13;
  AnsiString AnAles;

 private:
  std::vector<TRandArhiva13> randuri_;
};

class TS13W2 : public foundation::TKyWizardForm {
  Q_OBJECT
 public:
  explicit TS13W2(QWidget* parent = nullptr);
  int ShowModal() override;
  void Finalizeaza();
  foundation::TWizardRadioButton* RadioAvans;
  foundation::TWizardRadioButton* RadioLichidare;
};

// -------------------------------------------------------------- window

class TS13F : public QDialog {
  Q_OBJECT
 public:
  explicit TS13F(QWidget* parent = nullptr);
  ~TS13F() override;
  // Headless: "WIN|Salariul 13" and closed at once.
  int ShowModal();

  // The grid again from the configuration's statement, the cursor kept.
  void Umple();
  void PreiaDinArhiva();
  // What the take-over's finish does with the wizard's statement.
  void AplicaPreluarea(const TS13W& Wizard);
  void Transfera();
  void Tipareste();
  // Enter on a cell: a month cell of a person's row gets the editor.
  void Editeaza();

  const std::vector<TRandS13>& Randuri() const { return randuri_; }

  printing::TSuperStringGrid* Stat;
  foundation::TKYTEdit* Editor;
  QPushButton* Button1;  // "Preia date din arhiva"
  QPushButton* Button2;  // "Transfera datele in salarii"
  QPushButton* Button3;  // "TIPARESTE"

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void IesireEditor();
  void ArataExceptia(const std::exception& e);
  std::vector<TRandS13> randuri_;
  int editat_ = -1;  // col + row * 100 of the cell being edited
};

}  // namespace month
