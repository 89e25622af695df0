// The bank account slip "Borderou conturi": the employees paid into accounts
// at one bank, with the total and three signatures, previewed as every report
// is, and the diskette button that makes the bank's diskette files.
//
// The slip is laid out in bands of named components positioned in report
// units (millimetres from the band's top left corner), so that the caller
// can move, hide or remove columns, captions and panels by name before the
// report is prepared.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "platform/report/Report.h"
#include "printing/BankDiskette.h"

namespace foundation {
class TKYTEdit;
class TVizualizareRaport;
}  // namespace foundation

namespace printing {

// One component of a band: a caption, a field of the data set, a line, a
// panel (a framed area with a caption) or the page number.
struct TComponentaRaport {
  enum Fel { Eticheta, Camp, Linie, Panou, NumarPagina };
  QString Name;
  Fel Tip = Eticheta;
  QString Caption;   // the text of a caption or a panel
  QString NumeCamp;  // the data set's field of a field component
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Enabled = true;  // a disabled component does not print
  int Tag = 0;          // captions and fields of tag 3 print empty
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
  double Puncte = 8;  // font size
  bool Ingrosat = false;
  bool PenClar = false;  // a line with a clear pen does not show
};

struct TBandaRaport {
  enum Fel { Titlu, AntetPagina, Detaliu, Sumar, SubsolPagina };
  QString Name;
  Fel Tip = Detaliu;
  double Height = 0;
  bool Enabled = true;
  std::vector<std::unique_ptr<TComponentaRaport>> Componente;
};

class TTemplateDoc : public QDialog {
  Q_OBJECT
 public:
  explicit TTemplateDoc(QWidget* owner = nullptr);
  ~TTemplateDoc() override;

  // The data set AA, one record per employee in the order appended.
  TSetBorderou AA;
  // The bank's name as in the institution's bank list.
  AnsiString NumeBanca;

  // The bands in print order and their components, by name.
  std::vector<TBandaRaport> Benzi;
  TComponentaRaport* Componenta(const QString& name);
  TBandaRaport* Banda(const QString& name);
  // Takes a component out of its band; false when there is none of that name.
  bool Elimina(const QString& name);

  // Prepares the report pages: A4 portrait, the title band on the first
  // page, the page header on the following ones, the summary after the last
  // record and the page footer on the last page.
  platform::Report Pregateste() const;

  // Shows the prepared slip in the report preview through a temporary report
  // file; the preview's "Copiaza pe discheta" shows exactly when the slip's
  // own button is not hidden. Returns true.
  bool ShowModal();
  // The preview of the slip while ShowModal shows it; none otherwise.
  foundation::TVizualizareRaport* Previzualizare() const { return preview_; }

  // "Copiaza pe discheta": asks for the payment date and makes the bank's
  // diskette files (kind in the button's tag).
  void BitBtn3Click();
  // The default payment date: the 5th of the month after the payroll's, in
  // the payroll's year (January of the next year for a December payroll),
  // whatever the machine's clock says.
  static void DataImplicita(int LunaCurenta, int AnCurent, int& Zi, int& Luna, int& An);

  QPushButton* BitBtn3;  // "Copiaza pe discheta", hidden; its "Tag" property holds the bank kind
  QPushButton* BitBtn1;  // "<<"
  QPushButton* BitBtn2;  // ">>"

 private:
  void Construieste();
  foundation::TVizualizareRaport* preview_ = nullptr;
};

// The payment date window "Data lichidarii salariilor:".
class TForm32 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm32(QWidget* owner = nullptr);
  // Modal; headless it writes "WIN|<caption>" and answers OK with the values it holds.
  int ShowModal();
  foundation::TKYTEdit* EditZi;
  foundation::TKYTEdit* EditLuna;
  foundation::TKYTEdit* EditAn;
  QPushButton* ButonOK;
  QPushButton* ButonRenunt;
};

}  // namespace printing
