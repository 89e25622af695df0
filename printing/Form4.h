// The staffing table window "Stat de functiuni (previzualizare)": the table
// in a grid drawn cell by cell, the report list, printing, the CSV export,
// the transfer file for the schools' statistical program, and a few text
// fields of an employee typed straight into the grid.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/CodePage.h"
#include "printing/StatDeFunctiuni.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace printing {

class TSuperStringGrid;

// The borderless one-line editor that opens over a grid cell.
class TForm27 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm27(QWidget* parent = nullptr);
  // Offers Text at Colt (global coordinates) Inaltime pixels high; true and
  // the typed text on Enter, false on Esc or any other close. Headless it
  // never waits and leaves the text unchanged.
  bool Editeaza(QString& Text, const QPoint& Colt, int Inaltime);
  QLineEdit* Edit1;
};

// The print grid: rows 1 to the end, "--" for an empty running number and
// " " for any other empty cell.
TGrilaTexte GrilaDeTiparit(const std::vector<std::vector<AnsiString>>& Celule);
// One line per grid row: the cells joined by ';', every ',' and '.' removed.
std::vector<AnsiString> LiniiCSV(const std::vector<std::vector<AnsiString>>& Celule);
// Writes the lines (CRLF, code page 1250) through the atomic writer.
void SalveazaLinii(const QString& CaleNativa, const std::vector<AnsiString>& Linii);
// Prints the table through the grid document printer, model 1. Raises
// "Anula are numai 12 luni!" for a month outside 1 to 12.
void TiparesteStatDeFunctiuni(const std::vector<std::vector<AnsiString>>& Celule, const TDefinitiiColoane& Definitii,
                              int32_t PrimaColoanaNumerica, const TSmartBloc& Sume);

class TForm4 : public QWidget {
  Q_OBJECT
 public:
  // Builds the table of the current statement; Esuat tells whether it failed.
  explicit TForm4(QWidget* parent = nullptr);
  ~TForm4() override;

  bool Esuat = false;
  TStatDeFunctiuni Tabel;

  QPushButton* BitBtn1;  // "TIPARESTE"
  QPushButton* Button1;  // "Transfer in STATOCT"
  QPushButton* Button2;  // "Export in format CSV"
  QTabWidget* PageControl1;
  TSuperStringGrid* Stat;
  QListWidget* ListBox1;
  QStatusBar* StatusBar1;

  // The grid's texts, row by row, as shown.
  std::vector<std::vector<AnsiString>> Celule() const;
  // The file the CSV export goes to (a native path, empty to cancel); by
  // default the save dialog, opened in DosarInstitutie(), which headless
  // answers with nothing.
  std::function<QString()> AlegeFisierCSV;
  // The active institution's data folder, as a native path.
  QString DosarInstitutie() const;
  // Called when the window closes (the opener shows itself again).
  std::function<void()> LaInchidere;

  void Tipareste();
  void ExportCSV();
  void Transfer();
  // Enter in the grid: edits the current cell when the row allows it.
  void EditeazaCelula();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Umple();
  void Deseneaza(QPainter& p, const QString& text, int col, int row, bool selectat, const QRect& r);
  bool centrat_ = false;
};

// What the current-month window's "STAT DE FUNCTIUNI" runs after saving the
// statement: builds the window, frees it at once when the build failed,
// else shows it (not modally); LaInchidere runs when it closes. Exceptions
// of the build are shown. Returns the shown window, or null.
TForm4* StatDeFunctiuni(std::function<void()> LaInchidere);

}  // namespace printing
