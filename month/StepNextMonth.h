// The next-month wizard "Luna urmatoare ..." that month closing shows before
// it calls the archiving library: thirteen pages, the new month and its
// working days (with the automatic salary reduction, when the closing month
// has one, and whether it goes on), four check lists of employees whose
// leave, yearly bonuses and differences are cleared in the new month, four
// lists shown for information, the advances the new month takes again
// unless cleared, and every other figure of the month's lists and of the
// employees' month fields it takes again unless cleared. It changes nothing
// itself.
#pragma once

#include <QStringList>
#include <vector>

#include "foundation/forms/Wizard.h"
#include "month/InchidereLuna.h"
#include "month/StepNextMonthReguli.h"

class QCheckBox;
class QLabel;
class QListWidget;

namespace month {

class TStepNextMonth : public foundation::TKyWizardForm {
  Q_OBJECT
 public:
  explicit TStepNextMonth(QWidget* Owner = nullptr);

  // Shows the wizard modally; headless it writes "WIN|<caption>" and walks
  // forward with its defaults to the end. 1400 when finished.
  int Arata();

  // The answers as they stand (the four lists as ticked).
  TRaspunsuriLunaUrmatoare Raspunsuri() const;

  std::vector<foundation::TWizardPanel*> Pagini;
  QLabel* TextLuna;     // page 2's line
  QLabel* TextReducere;  // page 2: the closing month's automatic reduction
  QCheckBox* BifaReducere;
  QLabel* TitluPagina10;
  QLabel* NotaSalarii;  // under ListBox3: the command that fills salaries going to 0
  QListWidget* CheckListBox1;
  QListWidget* CheckListBox2;
  QListWidget* CheckListBox3;
  QListWidget* CheckListBox4;
  QListWidget* CheckListBox5;  // the advances
  QListWidget* CheckListBox6;  // every other figure the new month takes again
  QLabel* FaraSumePurtate;     // said instead when there is none
  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QListWidget* ListBox3;
  QListWidget* ListBox4;

 private:
  void Umple(QListWidget* Lista, const TListaBifata& Intrari);
  void Umple(QListWidget* Lista, const QStringList& Linii);
  TLunaNoua luna_;
  TReducereLunaNoua reducere_;
  TSumePurtate purtate_;
};

// What month closing shows: the wizard over the current statement, owned
// by the window; false unless it was finished.
bool AlegeLunaUrmatoare(QWidget* Owner, TRaspunsuriLunaUrmatoare& R);

}  // namespace month
