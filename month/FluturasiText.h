// Text pay slips: boxes of code-page-437 frame characters, one per employee,
// with the statement's columns under their short names in two halves side by
// side; several slips across the page. The file "C:\FLUTURASI QUENDEL.TXT"
// keeps them; they may go raw to the parallel printer or to a diskette.
//
// Four windows take part, made once and kept: the options (TForm13), the
// short names of the columns (TForm12), the employee selection (TForm14) and
// the progress (TForm15).
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "platform/CodePage.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace calculation {
class TImageColection;
}
namespace data {
class TAngajat;
}

namespace month {

using platform::AnsiString;

// ---- rules

// The Romanian letters of code page 1250 replaced by plain ones.
AnsiString FaraDiacritice(const AnsiString& Text);

// The short-names file: the comment, the names and the short names.
struct TNumeScurte {
  std::vector<AnsiString> Nume, Scurte;
};
// Reads "C:\Temp\SalarNAS.BIN", or "C:\SalarNAS.BIN" when the first is
// missing; any error leaves both lists empty.
TNumeScurte CitesteNumeScurte();
// Writes "C:\Temp\SalarNAS.BIN" whole.
void ScrieNumeScurte(const TNumeScurte& N);
inline constexpr const char* kComentariuNumeScurte =
    "Acest fisier stabileste asocierile numelor scurte pentru fluturasii in mod text in programul Quendel";

// One computed slip: a cell per statement column, the name and the number text.
struct TFluturasText {
  std::vector<AnsiString> Celule;
  AnsiString Nume;   // Romanian letters already replaced
  AnsiString Numar;  // " 12 "
};

// The lines of the slips (code-page-437 bytes, no line ends), PeRand slips
// side by side; Scurte has one short name per column.
std::vector<AnsiString> LiniiFluturasiText(const std::vector<AnsiString>& Scurte,
                                           const std::vector<TFluturasText>& Fluturasi, int PeRand);
// One such line as the screen and the printer show it.
QString TextFluturasiPentruTiparire(const AnsiString& Linie);
// The lines printed on landscape A4 pages in a fixed-pitch face as wide as
// the page holds the longest line, a slip never split between two pages;
// the print ends with the message naming the printer or the PDF.
void TiparesteFluturasiiText(const std::vector<AnsiString>& Linii);

// A bonus percent stored x10000 as the slip shows it: 150000 "15",
// 125000 "12,5".
AnsiString TextProcent(int64_t Procent);

// The percent of a configured bonus for an employee, as the percent column
// of his slip shows it: empty when his employment (didactic base when he is
// didactic, else non-didactic base) does not list the bonus, "?" for a fixed
// value; raises "Nu cunosc metoda" for another method.
AnsiString ProcentulSporului(calculation::TImageColection& Stat, data::TAngajat& Angajat, int32_t IndexSpor);
// A percent column's cell: "<percent>% <value>", or the value alone.
AnsiString CelulaProcent(const AnsiString& Procent, const AnsiString& Valoare);

// ---- windows

// "Denumirile rubricilor pentru fluturasii mod text".
class TForm12 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm12(QWidget* owner = nullptr);
  // Writes the short names back to the file.
  ~TForm12() override;

  // Reads the file and builds one row per column of the current statement
  // (its own name when the file has none for it).
  void Incarca();
  // Puts the grid's short names back into the lists.
  void Preia();
  // The short name of every current column, in column order.
  std::vector<AnsiString> NumeScurteColoane();

  TNumeScurte Liste;
  QTableWidget* Grid;
  QPushButton* ButonOK;
};

// "Avans ....": the progress of the computing.
class TForm15 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm15(QWidget* owner = nullptr);
  QLabel* Label1;
  QProgressBar* Gauge1;
};

// "Selectie angajati".
class TForm14 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm14(QWidget* owner = nullptr);

  // Refills the list with every employee, unticked; modal. Headless: writes
  // "WIN|Selectie angajati" and answers OK with every employee ticked.
  int ShowModal();
  // "OK": computes and writes the slips, then closes with 1.
  void Ok();
  // Computes the slips of the ticked employees and writes them; asks where
  // they go. Answers the lines written.
  std::vector<AnsiString> ScrieFluturasii();

  QListWidget* Lista;
  QPushButton* ButonSelecteazaTot;
  QPushButton* ButonInverseaza;
  QPushButton* ButonOK;
  QPushButton* ButonRenunt;
};

// "Fluturasi mod TEXT".
class TForm13 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm13(QWidget* owner = nullptr);
  // "Listeaza fluturasii": checks the number and opens TForm14.
  void Listeaza();
  // The number of slips side by side.
  int PeRand() const;

  QLineEdit* Edit1;  // "Numarul fluturasilor pe pagina"
  QPushButton* ButonDenumiri;
  QPushButton* ButonListeaza;
  QPushButton* ButonExit;
};

// The kept windows (made at first use, or by the start-up table).
TForm12& Form12();
TForm13& Form13();
TForm14& Form14();
TForm15& Form15();
// Frees them (the end of the program; TForm12 writes its file).
void ElibereazaFerestreleFluturasilor();

// The current-month window's pay-slip kinds 2 to 5: the number of slips
// side by side set to the kind and the selection shown.
void FluturasiText(int Varianta);
// The options window (TForm13) and the short names of the columns (TForm12,
// refilled from the current statement), shown modally from the pay-slip
// command's menu.
void ArataOptiunileFluturasilorText();
void ArataDenumirileColoanelor();

}  // namespace month
