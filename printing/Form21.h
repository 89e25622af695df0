// The compact salary summary window "Listare centralizator": one row per
// statement column, one column per staff group in use plus "TOTAL", and the
// button that prints it on A4 portrait pages.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"

class QPushButton;
class QTableWidget;
class QWidget;

namespace printing {

using platform::AnsiString;

class TForm21 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm21(QWidget* parent = nullptr);

  // Fills Centralizator from the current statement; sets Esuat when the
  // build stopped (its message already shown).
  void IncarcaCentralizatorul();
  // Shows the window modally; headless it writes "WIN|<caption>" and closes.
  int ShowModal();

  bool Esuat = false;

  QWidget* Panel1;
  QPushButton* BitBtn1;  // "TIPARESTE"
  QTableWidget* Centralizator;

  // The grid's texts, row by row (code page 1250), as printed.
  std::vector<std::vector<AnsiString>> Celule() const;
  // Prints the grid's current content, its rows over as many pages as
  // they need.
  void Tipareste();
  // Puts a table into the grid (row 0 and column 0 as its fixed row and
  // column) and sizes each column to its widest text.
  void Umple(const std::vector<std::vector<AnsiString>>& celule);
};

// What the current-month window's "CENTRALIZATOR" runs once the statement is
// saved: format 0 the compact window ("Nu pot genera centralizatorul ..."
// when it could not be built), 1 the extended summary, any other value
// nothing. Exceptions reach the caller.
void CentralizatorSalarii(int32_t Format);

}  // namespace printing
