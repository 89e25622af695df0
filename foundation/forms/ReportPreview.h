// The report preview window and the print dialog, over the report pages of
// platform/report: a window shows a prepared report saved to a report file,
// pages and zooms through it and prints chosen pages.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <memory>

#include "platform/report/Report.h"

class QCheckBox;

namespace foundation {

// The tax-sheet program's build of the preview and the print dialog: the
// A3 choice of the dialog and captions with Romanian letters. Switched on
// by that program at its start, before either window is made.
void ActiveazaAdaosuriRavenel(bool activ = true);
bool AdaosuriRavenel();

class TNiceButton;
class TKYTEdit;

// The preview control: one page of a report at a zoom, in a scrolling area.
// The page number stays within the report and the zoom within its bounds.
class ReportPreviewControl : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kZoomMinim = 10;
  static constexpr int kZoomMaxim = 500;

  explicit ReportPreviewControl(QWidget* parent = nullptr);

  void SetReport(const platform::Report* report);
  const platform::Report* ReportShown() const { return report_; }

  int PageNumber() const { return pageNumber_; }  // from 1; 0 without pages
  void SetPageNumber(int number);
  int Zoom() const { return zoom_; }  // percent of the paper's size on screen
  void SetZoom(int percent);
  void ZoomToFit();
  void ZoomToWidth();
  // Repaints the page after a change.
  void UpdateImage();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Fit { None, Page, Width };
  QSizeF PaperPixelsAt100() const;
  void ApplyFit();
  class PageView;
  PageView* view_;
  const platform::Report* report_ = nullptr;
  int pageNumber_ = 0;
  int zoom_ = 100;
  Fit fit_ = Fit::None;
};

class TImprimareRaport;

class TVizualizareRaport : public QDialog {
  Q_OBJECT
 public:
  explicit TVizualizareRaport(QWidget* owner = nullptr);
  ~TVizualizareRaport() override;

  // Loads the report file, shows its first page and the window modally. An
  // error while loading reaches the caller.
  void AfiseazaFisier(const QString& fileName);

  // The preview control; none outside AfiseazaFisier.
  ReportPreviewControl* Preview() const { return preview_; }

  // Asks for the printer and the pages, then prints them.
  void Tipareste();
  // Prints the pages chosen in the dialog as it stands.
  void TiparestePagini(const TImprimareRaport& dialog);

  // Where the PDF goes when the PDF entry of the print dialog is chosen;
  // empty: a new file named after the document (DocumentAratat).
  QString FisierPdf;
  // The name of the document shown, when the caption does not give it.
  QString NumeDocument;
  // The name a PDF of the document takes: NumeDocument, else the window's
  // caption, which most callers set to it ("Borderou conturi BCR"), else
  // "Raport" while the caption is the preview's own.
  QString DocumentAratat() const;

  TNiceButton* ButonTiparire;
  TNiceButton* ButonPrimaPagina;
  TNiceButton* ButonPaginaAnterioara;
  TNiceButton* ButonPaginaUrmatoare;
  TNiceButton* ButonUltimaPagina;
  TNiceButton* ButonPotrivirePagina;
  TNiceButton* ButonPotrivireLatime;
  TNiceButton* ButonMareste;
  TNiceButton* ButonMicsoreaza;
  TNiceButton* ButonExit;
  TNiceButton* ButonDischeta;  // "Copiaza pe discheta", hidden; a caller may show it

 private:
  void Step(const std::function<void(ReportPreviewControl&)>& change);
  QWidget* area_;
  ReportPreviewControl* preview_ = nullptr;
  std::unique_ptr<platform::Report> report_;
};

// The print dialog: printer, page range and page parity.
class TImprimareRaport : public QDialog {
  Q_OBJECT
 public:
  // The entry of the printer list that writes a PDF file.
  static QString IntrarePdf() { return QStringLiteral("Fisier PDF"); }

  explicit TImprimareRaport(QWidget* owner = nullptr);

  // Closes with 1 only when the choices pass the checks.
  void accept() override;
  int ShowModal() { return exec(); }

  QListWidget* ListView1;
  QRadioButton* IntregDocumentul;
  QRadioButton* PaginaCurenta;
  QRadioButton* IntervalulMentionat;
  TKYTEdit* DeLaPagina;
  TKYTEdit* LaPagina;
  QLabel* EticheteDeLa;
  QLabel* EticheteLa;
  QRadioButton* ToatePaginile;
  QRadioButton* PaginiImpare;
  QRadioButton* PaginiPare;
  QPushButton* ButonOK;
  QPushButton* ButonRenunt;
  // "Tiparesc in format extins A3" (only in the tax-sheet program's build).
  QLabel* EtichetaA3;
  QCheckBox* CheckBox1;
  QLabel* EtichetaImprimanta = nullptr;
  QLabel* EtichetaInterval = nullptr;
  QLabel* EtichetaParitate = nullptr;
  // Lays the dialog out with the tax-sheet program's additions (once).
  void AplicaAdaosurileRavenel();
  // Whether the pages go on A3 paper.
  bool FormatA3() const;

  int PrimaPagina() const;
  int UltimaPagina() const;
  // The printer chosen: its name, or empty for the PDF entry.
  bool PdfAles() const;
  QString ImprimantaAleasa() const;
  platform::PageParity Paritate() const;

 private:
  void RangeChanged();
  bool adaosuri_ = false;
};

// The print dialog of the program, made at the first print and kept, so that
// the choices of one print are shown again at the next.
TImprimareRaport& DialogImprimare();

}  // namespace foundation
