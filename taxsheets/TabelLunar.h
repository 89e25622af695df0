// The monthly table: one month of every sheet in a grid with a total line,
// where the five monthly amounts of the payroll statements can be typed over.
#pragma once

#include <QDialog>

#include "taxsheets/KytVirtualGrid.h"

class QComboBox;
class QLabel;

namespace taxsheets {

class TInfoFisa;

// A line of the table: a sheet in one month, or the total (no sheet, month 0).
class TLinieTabel : public TKytVirtualGridLine {
 public:
  using TKytVirtualGridLine::TKytVirtualGridLine;
  int Luna = 0;
  TInfoFisa* Fisa = nullptr;
};

class TTabelLunar : public QDialog {
  Q_OBJECT
 public:
  explicit TTabelLunar(QWidget* parent = nullptr);

  QLabel* Label1;
  QComboBox* ComboBox1;  // "Luna curenta:"
  TKytVirtualGrid* G;

  // The chosen month, 1 to 12.
  int Luna() const;
  void ReconstruiesteTabelul();
  void ComboBox1Change();
  void GGetCellValue(TKytVirtualGridLine* obj, int coloana, TKytValoareDate& v);
  void GSetCellValue(TKytVirtualGridLine* obj, int coloana, TKytValoareDate& v);
  void GPotEdita(TKytVirtualGridLine* obj, int coloana, bool& potEdita);
};

// Registers the table with the main window's command "Tabele lunare cu salariile".
void InregistreazaTabelLunar();

}  // namespace taxsheets
