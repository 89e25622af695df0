// The nominal list of the institution's employees (sorted by name, with the
// personal numeric code and the kind of contract), its preview, and the
// printing of saved report files page by page ("Tipareste QRP").
#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "platform/CodePage.h"
#include "platform/report/Report.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace foundation {
class ReportPreviewControl;
}

namespace month {

using platform::AnsiString;

struct TRandNominal {
  QString NUME, CNP, MOD_INCADRARE, NR;
};

// One employee as the list takes him.
struct TAngajatNominal {
  AnsiString Nume, CNP;
  bool AS1 = false, AS2 = false, AS3 = false;
};

// The rows: sorted by name (the locale's case-sensitive order, equal names
// in list order), numbered from 1.
std::vector<TRandNominal> RanduriNominale(const std::vector<TAngajatNominal>& Angajati);
// "Contract de munca", "Conventie civila" or empty.
QString ModIncadrare(bool AS1, bool AS2, bool AS3);

// "TListaCNP": the report.
class TListaCNP {
 public:
  std::vector<TRandNominal> Date;
  // The heading's two lines (the institution's name and address unless a
  // heading was typed), the two signatures and their captions.
  QString Unitate, Unitate2, Secretar, Director;
  QString FunctieSecretar = QStringLiteral("Secretar,"), FunctieDirector = QStringLiteral("Director,");

  // Fills the rows and the texts from the current statement and the
  // institution's identity.
  void Umple();
  platform::Report Pregateste() const;
};

// "Lista nominala cu angajatii unitatii": the preview with "<<", ">>" and
// "TIPARESTE".
class TListaNominalaView : public QDialog {
  Q_OBJECT
 public:
  explicit TListaNominalaView(QWidget* owner = nullptr);
  // Attaches a report, prepares it and shows its first page.
  void Arata(TListaCNP* Raport);
  // Modal; headless writes "WIN|<caption>" and closes at once.
  void ShowModal();
  // Prepares the report, saves it to a new temporary report file, prints
  // that file through TQForm1, pages 1 to 9999, and deletes it. Answers the
  // file's name.
  QString Tipareste();

  TListaCNP* Raport = nullptr;
  foundation::ReportPreviewControl* Preview;
  QPushButton* BitBtn1;  // "<<"
  QPushButton* BitBtn2;  // ">>"
  QPushButton* BitBtn3;  // "TIPARESTE"

 private:
  std::unique_ptr<platform::Report> pagini_;
};

// "Tipareste QRP": prints a saved report file by page range, order and parity.
class TQForm1 : public QDialog {
  Q_OBJECT
 public:
  explicit TQForm1(QWidget* owner = nullptr);

  // Loads the file once; "QRP-ul nu exista!" and false when it is missing.
  bool Incarca();
  void Browse();
  void Previzualizare();
  // Asks for the pages (TForm7, captioned "Tiparire " and the job's title)
  // and prints. Answers
  // the 1-based page numbers printed, in order.
  std::vector<int> Tipareste();

  // The print job's title, which a PDF of it is named after; empty: the
  // file's name without its folder and extension.
  QString Titlu;
  QString TitluLucrare() const;

  QLineEdit* EditFisier;
  QLineEdit* EditDeLa;    // first page, "1"
  QLineEdit* EditPanaLa;  // last page
  QCheckBox* OrdineInversa;
  QRadioButton* Toate;
  QRadioButton* Pare;
  QRadioButton* Impare;
  QPushButton* ButonBrowse;
  QPushButton* ButonPrevizualizare;
  QPushButton* ButonTipareste;

 private:
  std::unique_ptr<platform::Report> raport_;
};

// The 1-based pages TQForm1 prints: normal order from N1 to N2 with the ticks
// and the parity, reverse order from N2 down to N1 with the parity only.
// Parity: 0 all, 1 even, 2 odd.
std::vector<int> PaginiDeTiparit(int NumarPagini, int N1, int N2, bool Invers, int Paritate,
                                 const std::vector<bool>& Bifate);

// The command of the current-month window.
void ListaNominala(QWidget* Fereastra);

// The start-up's clean-up of the report temporaries: every "QRP*.TMP" of the
// temporary folder, its attributes cleared, is deleted; a file that resists
// is left and the next one tried.
void StergeTemporareQRP();
// The kept window of the start-up table.
TListaNominalaView& ListaNominalaView();

}  // namespace month
