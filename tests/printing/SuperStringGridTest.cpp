// The owner-drawn string grid: its texts live in one table model, resizing
// keeps what stays inside, and every painted cell goes through SmartDrawCell.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>
#include <utility>

#include "printing/SuperStringGrid.h"

namespace printing {
namespace {

TEST(SuperStringGrid, ResizingKeepsTheTextsInsideAndCellsOutsideReadEmpty) {
  TSuperStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(2);
  g.SetCells(0, 0, QStringLiteral("a"));
  g.SetCells(2, 1, QStringLiteral("b"));
  g.SetCells(5, 5, QStringLiteral("lost"));
  g.SetColCount(2);
  g.SetRowCount(4);
  struct Caz {
    int c, r;
    const char* text;
  };
  for (const Caz& k : {Caz{0, 0, "a"}, Caz{1, 1, ""}, Caz{2, 1, ""}, Caz{0, 3, ""}, Caz{5, 5, ""}, Caz{-1, 0, ""}})
    EXPECT_EQ(g.Cells(k.c, k.r).toStdString(), k.text) << k.c << "," << k.r;
  EXPECT_EQ(g.Model().rowCount(), 4);
  EXPECT_EQ(g.Model().columnCount(), 2);
  EXPECT_EQ(g.Model().data(g.Model().index(0, 0)).toString(), QStringLiteral("a"));
}

TEST(SuperStringGrid, EveryPaintedCellGoesThroughSmartDrawCellWithItsText) {
  TSuperStringGrid g;
  g.resize(300, 200);
  g.SetColCount(2);
  g.SetRowCount(2);
  g.SetCells(1, 1, QStringLiteral("x"));
  std::map<std::pair<int, int>, QString> vazute;
  g.SmartDrawCell = [&](QPainter& p, const QString& text, int c, int r, QStyle::State, const QRect& rect, QColor&,
                        bool& gata) {
    vazute[{c, r}] = text;
    p.fillRect(rect, Qt::red);
    gata = c == 0;  // column 0 drawn by the handler alone
  };
  g.SelecteazaCelula(1, 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  const QImage img = g.grab().toImage();
  EXPECT_EQ(vazute.size(), 4u);
  EXPECT_EQ(vazute[std::make_pair(1, 1)], QStringLiteral("x"));
  // The handler's own fill stays in column 0; the grid paints over it elsewhere.
  const QRect c0 = g.CellRect(0, 0);
  const QRect c1 = g.CellRect(1, 0);
  EXPECT_EQ(img.pixelColor(g.viewport()->mapTo(&g, c0.center())), QColor(Qt::red));
  EXPECT_NE(img.pixelColor(g.viewport()->mapTo(&g, c1.center() + QPoint(c1.width() / 2 - 3, 0))), QColor(Qt::red));
}

}  // namespace
}  // namespace printing
