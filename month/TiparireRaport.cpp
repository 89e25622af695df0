/*
 * Prints chosen report pages as one job and offers drawing helpers that take millimetres.
 * TPaginaMm multiplies positions and sizes by dpmm_ before painting, and leaves the font, pen or
 * brush it sets on the shared painter.
 */
#include "month/TiparireRaport.h"

#include <QPainter>
#include <QPen>
#include <memory>

#include "printing/PrinterInfo.h"

namespace month {

void TiparestePaginiRaport(const platform::Report& Raport, const std::vector<int>& Pagini, const QString& Titlu,
                           bool Landscape) {
  if (Pagini.empty()) return;
  for (int i : Pagini) Raport.Page(i);  // every index checked before the job starts
  printing::PrinterInfo info(Landscape ? 78 : 123456);
  std::unique_ptr<printing::TDeviceContext> dc = info.CreateA4DC(0);
  dc->StartDoc(Titlu, platform::AnsiString());
  try {
    for (int i : Pagini) {
      dc->StartPage();
      // Without a painter the page is still started and ended, only nothing is drawn on it.
      if (QPainter* c = dc->Painter()) Raport.DrawPage(i, *c, QRectF(0, 0, info.HorzRes, info.VertRes));
      dc->EndPage();
    }
  } catch (...) {
    // The job is closed before the error goes on to the caller, so a failed page does not leave it
    // open.
    dc->EndDoc();
    throw;
  }
  dc->EndDoc();
}

void TPaginaMm::Text(double x, double y, double w, double h, const QString& t, double puncte, bool bold,
                     Qt::Alignment a) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(puncte);
  f.setBold(bold);
  p_.setFont(f);
  p_.setPen(Qt::black);
  // At 254 dots per inch dpmm_ is 10, so x = 20 becomes 200. The font size stays in points.
  platform::DrawTextFitted(p_, QRectF(x * dpmm_, y * dpmm_, w * dpmm_, h * dpmm_), int(a | Qt::TextSingleLine), t);
}

void TPaginaMm::Linie(double x1, double y1, double x2, double y2, double grosime) {
  p_.setPen(QPen(Qt::black, grosime * dpmm_));
  p_.drawLine(QPointF(x1 * dpmm_, y1 * dpmm_), QPointF(x2 * dpmm_, y2 * dpmm_));
}

void TPaginaMm::Cadru(double x, double y, double w, double h, double grosime) {
  p_.setPen(QPen(Qt::black, grosime * dpmm_));
  p_.setBrush(Qt::NoBrush);
  p_.drawRect(QRectF(x * dpmm_, y * dpmm_, w * dpmm_, h * dpmm_));
}

}  // namespace month
