/*
 * Draws two sets of sixteen numbered squares, 32 and 16 pixels wide, each on first use and then
 * kept, and hands out one picture of a set as an icon.
 */
#include "employees/Imagini.h"

#include <QPainter>

namespace employees {

namespace {

constexpr int kNumarImagini = 16;

// One colour per index, so that neighbouring pictures differ at a glance.
QColor Culoare(int index) { return QColor::fromHsv((index * 67) % 360, 150, 210); }

QList<QPixmap> Deseneaza(int latura) {
  QList<QPixmap> r;
  for (int i = 0; i < kNumarImagini; ++i) {
    QPixmap p(latura, latura);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Culoare(i).darker(160), 1));
    g.setBrush(Culoare(i));
    // The half-pixel inset centres the 1 pixel pen on whole pixels, so the border is neither
    // blurred nor cut off.
    g.drawRoundedRect(QRectF(0.5, 0.5, latura - 1, latura - 1), latura / 5.0, latura / 5.0);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(latura * 5 / 8);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, latura, latura), Qt::AlignCenter, QString::number(i));
    r << p;
  }
  return r;
}

}  // namespace

const QList<QPixmap>& ListaImagini() {
  // QPixmap needs the application object, so the first call must come after it exists.
  static const QList<QPixmap> lista = Deseneaza(32);
  return lista;
}

const QList<QPixmap>& ImaginiMaiMici() {
  static const QList<QPixmap> lista = Deseneaza(16);
  return lista;
}

QIcon ImagineDinLista(const QList<QPixmap>& lista, int index) {
  if (index < 0 || index >= lista.size()) return {};
  return QIcon(lista.at(index));
}

}  // namespace employees
