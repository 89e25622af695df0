// The contact person asked before every report: name and function for the
// printed sheets, name and telephone for the transmittal slip.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace taxsheets {

class TExtraInfo : public QDialog {
  Q_OBJECT
 public:
  explicit TExtraInfo(QWidget* parent = nullptr);
  QLineEdit* RzEdit1;  // "Persoana de contact (Nume si prenume):"
  QLineEdit* RzEdit2;  // "Functia:"
  QLineEdit* RzEdit3;  // "Telefon:"
  QLabel* Nota;
  QPushButton* RzBitBtn1;  // "Continua"
  // Ends with 1 when the three texts are filled; else says which is missing.
  void RzBitBtn1Click();
};

// The main window's reports: the contact dialog, the chosen sheets in the
// chosen order, the report form and its preview.
void TiparesteRaport(QWidget* main, bool fise, bool tip1, bool tip2, bool alfabetic);
// Registers the reports with the main window's "Rapoarte" menu.
void InregistreazaRapoarte();

}  // namespace taxsheets
