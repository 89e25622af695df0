// Printing the pages of a prepared report through the printing engine's
// printer set-up: the default printer, or a PDF file when no printer is
// installed or QUENDEL_PDF names a folder. Each page is stretched over the
// printable area from its top left corner.
#pragma once

#include <QString>
#include <vector>

#include "platform/report/Report.h"

namespace month {

// Prints the 0-based pages in the order given as one job; landscape paper
// when asked. No job starts for an empty list. Errors reach the caller.
void TiparestePaginiRaport(const platform::Report& Raport, const std::vector<int>& Pagini, const QString& Titlu,
                           bool Landscape = false);

// Draws a text in a rectangle given in millimetres of a report page.
class TPaginaMm {
 public:
  TPaginaMm(QPainter& p, const platform::Report& r) : p_(p), dpmm_(r.Resolution() / 25.4) {}
  void Text(double x, double y, double w, double h, const QString& t, double puncte = 9, bool bold = false,
            Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter);
  void Linie(double x1, double y1, double x2, double y2, double grosime = 0.2);
  void Cadru(double x, double y, double w, double h, double grosime = 0.2);
  double Dpmm() const { return dpmm_; }

 private:
  QPainter& p_;
  double dpmm_;
};

}  // namespace month
