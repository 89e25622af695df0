// The signature list: the employees paid in cash (without a personal
// account) who have something left to pay, with a box for their signature,
// the running total carried at the foot of every page but the last, and the
// general total with three signatures at the end.
// Its parameters window remembers the texts typed last.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/report/Report.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace foundation {
class ReportPreviewControl;
}

namespace month {

// "Lista semnaturi": the head line and the three signatures, each starting as
// the institution's heading and signatures (configuration page "Unitatea
// scolara") unless the user typed another text over it before.
class TParametriRaportListaSemnaturi : public QDialog {
  Q_OBJECT
 public:
  explicit TParametriRaportListaSemnaturi(QWidget* owner = nullptr);
  // 1 "Ok" (texts remembered), 2 "Renunt". Headless: writes
  // "WIN|Lista semnaturi" and answers Ok with the remembered texts.
  int ShowModal();
  void Ok();

  std::array<QLineEdit*, 7> Edit{};  // Edit1 .. Edit7
  QPushButton* ButonOk;
  QPushButton* ButonRenunt;

 private:
  // The institution's heading line and signatures, as the edits start.
  std::array<QString, 7> unitatii_;
};

// One row of the report's data set.
struct TRandSemnaturi {
  QString nr, nume, suma;
  int32_t suma_nr = 0;
};

// What a prepared page holds (kept for the tests and the preview).
struct TPaginaSemnaturi {
  int Prima = 0, Numar = 0;  // rows [Prima, Prima + Numar)
  int64_t TotalSubsol = 0;   // the running total in the page footer
  bool Sumar = false;        // the summary is on this page
};

// "TForm41": the report form.
class TForm41 {
 public:
  std::array<QString, 7> Antet;  // Edit1 .. Edit7
  QString Antet2;                // the heading's second line, under Edit1's
  QString Luna;                  // "pentru luna " + month + " " + year
  std::vector<TRandSemnaturi> Date;

  // Prepares the pages; the running total starts afresh at the row numbered
  // "1", so preparing again gives the same figures.
  platform::Report Pregateste();
  const std::vector<TPaginaSemnaturi>& Pagini() const { return pagini_; }
  int64_t Total() const { return total_; }

  static constexpr int kRanduriPePagina = 40;  // rows a full page holds after the first

 private:
  void Detaliu(const TRandSemnaturi& r);
  std::vector<TPaginaSemnaturi> pagini_;
  int64_t total_ = 0;
};

// "Lista de semnaturi": the preview with "<<", ">>" and "TIPARESTE".
class TForm42 : public QDialog {
  Q_OBJECT
 public:
  TForm42(TForm41& Raport, QWidget* owner = nullptr);
  // Prepares the report and shows it; headless writes "WIN|Lista de
  // semnaturi" and closes at once.
  void ShowModal();
  // Prepares the report again and prints every page.
  void Tipareste();

  TForm41& Raport;
  foundation::ReportPreviewControl* Preview;
  QPushButton* BitBtn1;  // "<<"
  QPushButton* BitBtn2;  // ">>"
  QPushButton* BitBtn3;  // "TIPARESTE"

 private:
  platform::Report pagini_;
};

// The rows of the current statement (its columns rebuilt for the payroll
// statement first): employees without a personal account whose rest to pay
// is above 0, numbered 1, 2, 3 ... A negative rest to pay is nothing to pay
// or sign for: the employee is left out, and named in Negative ("name:
// amount") when given.
std::vector<TRandSemnaturi> RanduriSemnaturi(QStringList* Negative = nullptr);

// The command of the current-month window.
void ListaDeSemnaturi(QWidget* Fereastra);
// The report and preview of the last request (kept until the next one).
TForm41* Form41();
TForm42* Form42();
void ElibereazaListaDeSemnaturi();

}  // namespace month
