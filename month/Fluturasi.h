// Graphic pay slips: one framed slip per chosen employee, 4 or 6 on an A4
// page, each listing every statement column with the employee's value; and
// the employee selection window they are chosen in.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "platform/CodePage.h"

class QListWidget;
class QPainter;
class QPushButton;

namespace month {

using platform::AnsiString;

// "Quendel": the tick list of the employees the graphic slips are printed for.
class TForm23 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm23(QWidget* owner = nullptr);

  void Adauga(const QString& Nume);  // a line, not ticked
  bool Bifat(int Index) const;
  void Bifeaza(int Index, bool Bifat);
  void SelecteazaToti();
  void InverseazaSelectia();
  // 1 "OK !", 2 "Renunt". Headless: writes "WIN|Quendel" and answers 1 with
  // every line ticked.
  int ShowModal();

  QListWidget* Lista;
  QPushButton* Button1;  // "Selecteaza toti angajatii"
  QPushButton* Button2;  // "Inverseaza selectia"
  QPushButton* BitBtn1;  // "OK !"
  QPushButton* BitBtn2;  // "Renunt"
};

// The caption of a column on a slip: its name split at "|", each part
// trimmed, empty parts and parts already seen (without regard to case)
// dropped, the rest joined with single blanks.
AnsiString CaptieFluturas(const AnsiString& NumeColoana);

// The statement's own seniority columns (its percent and amount, from the
// configuration's seniority bands). An institution that pays seniority as a
// bonus of its own leaves the bands empty, and these columns print a 0 beside
// the bonus's amount: a slip leaves them out when they are 0 for the employee.
constexpr int32_t kGrupaProcentVechime = 1160, kGrupaSporVechime = 1170;
bool SporVechimeFaraValoare(int32_t Grupa, int64_t Valoare);

// The slip rectangles of a page (4 or 6 slips) for a printable area of Wf by
// Hf device pixels with the line unit u and the margin unit p.
std::vector<QRect> DreptunghiuriFluturasi(int PePagina, int Wf, int Hf, int u, int p);

// Which chosen employee goes in which rectangle, page by page: full pages in
// order, then the remainder drawn from the last one backwards.
using TAsezare = std::vector<std::vector<std::pair<int, int>>>;  // page -> (employee, rectangle)
TAsezare AsezareFluturasi(int Alesi, int PePagina);

// The group labels "<group> #<n>" of every employee whose base position has
// a staff group from 0 to NumarGrupe(), keyed by the name in upper case (the
// first of a name decides).
struct TAngajatGrupa {
  AnsiString Nume;
  int32_t Grupa = -1;
};
std::map<QString, AnsiString> EticheteGrupe(const std::vector<TAngajatGrupa>& Angajati);

// One slip's contents.
struct TFluturas {
  AnsiString Nume;
  AnsiString Eticheta;                                   // group label; empty when none
  std::vector<std::pair<AnsiString, AnsiString>> Linii;  // caption, value
};

// Draws one slip in its rectangle (device pixels) with the line unit U and
// the margin P; SasePePagina chooses the header of the 6-a-page layout.
void DeseneazaFluturas(QPainter& Canvas, const QRect& Dreptunghi, const TFluturas& F, const QString& Luna, int U, int P,
                       bool SasePePagina);

// The command: chooses the employees and prints their slips, PePagina (4 or
// 6) a page. Errors are shown.
void TiparesteFluturasi(QWidget* Fereastra, int PePagina);

}  // namespace month
