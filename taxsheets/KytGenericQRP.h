// The base of the tax-sheet program's printed documents: one record per
// chosen sheet, pages drawn in code into a report, and the preview step that
// prepares the report (twice when the pages need their total), saves it to
// a temporary report file, shows it and deletes the file in every case.
#pragma once

#include <QPageLayout>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/report/Report.h"
#include "taxsheets/DocFise.h"

namespace foundation {
class TVizualizareRaport;
}

namespace taxsheets {

class TKytGenericQRP : public QWidget {
  Q_OBJECT
 public:
  explicit TKytGenericQRP(QWidget* owner = nullptr);
  ~TKytGenericQRP() override;

  // The records: one reference per sheet, in the order printed.
  std::vector<TInfoFisa*> D;
  // The page count of the first preparation; -1 until it is known.
  int NumarTotalDePagini = -1;

  virtual void Previzualizeaza();
  // The document's name, which a PDF of it takes.
  virtual QString Denumire() const { return QStringLiteral("Raport"); }
  virtual bool NecesitaNumarulDePagini() const { return true; }
  // One preparation: every page drawn anew from the records.
  virtual platform::Report Pregateste() = 0;

  // The temporary report file of the preview under way (empty otherwise).
  const QString& FisierTemporar() const { return fisier_; }
  foundation::TVizualizareRaport* Previzualizare() const { return previzualizare_; }

 protected:
  // Millimetres to the report's units.
  static double Mm(double mm) { return mm * platform::Report::kDefaultResolution / 25.4; }

 private:
  QString fisier_;
  foundation::TVizualizareRaport* previzualizare_ = nullptr;
};

// Drawing helpers of the printed forms, in millimetres on a report page.
class TPaginaMm {
 public:
  explicit TPaginaMm(QPainter& p) : p_(&p) {}
  QRectF R(double x, double y, double w, double h) const;
  // Text in a box; flags as Qt's alignment and wrap flags.
  void Text(double x, double y, double w, double h, const QString& text, double puncte = 8, bool gros = false,
            int aliniere = Qt::AlignLeft | Qt::AlignVCenter);
  void Cutie(double x, double y, double w, double h, double grosime = 0.2);
  void Linie(double x1, double y1, double x2, double y2, double grosime = 0.2, Qt::PenStyle stil = Qt::SolidLine);
  void Umple(double x, double y, double w, double h, const QColor& c);

 private:
  QPainter* p_;
};

}  // namespace taxsheets
