// The owner-drawn string grid: its texts live in one table model, resizing
// keeps what stays inside, and every painted cell goes through SmartDrawCell.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <utility>
#include <vector>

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

// A cell left to the formatter is made once, when first read (a shown cell,
// a command reading the grid), never before; a text set over it wins; it
// keeps its place when the grid is resized.
TEST(SuperStringGrid, ACellLeftToTheFormatterIsMadeWhenFirstReadAndOnlyThen) {
  TModelGrila g;
  g.SetColCount(3);
  g.SetRowCount(3);
  std::vector<std::pair<int, int>> facute;
  g.SetFormatare([&](int c, int r) {
    facute.push_back({c, r});
    return QStringLiteral("%1/%2").arg(c).arg(r);
  });
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) g.SetCelulaAmanata(c, r);
  g.SetCells(1, 1, QString());  // an empty text replaces one still to be made
  g.SetCells(2, 1, QStringLiteral("scris"));
  EXPECT_TRUE(facute.empty());
  EXPECT_TRUE(g.CelulaAmanata(0, 0));
  EXPECT_FALSE(g.CelulaAmanata(1, 1));
  EXPECT_EQ(g.data(g.index(2, 2)).toString(), QStringLiteral("2/2"));
  EXPECT_EQ(g.Cells(2, 2), QStringLiteral("2/2"));
  EXPECT_EQ(g.Cells(1, 1), QString());
  EXPECT_EQ(g.Cells(2, 1), QStringLiteral("scris"));
  EXPECT_EQ(facute, (std::vector<std::pair<int, int>>{{2, 2}}));
  // Rows and columns taken or added keep each cell's state where it stays.
  g.SetRowCount(4);
  g.SetColCount(2);
  EXPECT_TRUE(g.CelulaAmanata(0, 2));
  EXPECT_FALSE(g.CelulaAmanata(0, 3));
  EXPECT_EQ(g.Cells(0, 2), QStringLiteral("0/2"));
  EXPECT_EQ(g.Cells(0, 3), QString());
  // Without a formatter a cell still to be made reads empty.
  g.SetFormatare(nullptr);
  EXPECT_EQ(g.Cells(1, 0), QString());
  EXPECT_FALSE(g.CelulaAmanata(1, 0));
}

// A row's cells left to the formatter at once are as if left one by one:
// cells that held a text included, the range cut to the grid.
TEST(SuperStringGrid, ARowsCellsLeftToTheFormatterAtOnceAreAsLeftOneByOne) {
  struct Caz {
    int Col, Row, Numar;
  };
  const Caz cazuri[] = {{2, 1, 3}, {0, 0, 5}, {-2, 2, 4}, {3, 1, 10}, {1, 1, 0}, {1, 1, -3}, {0, 3, 5}, {0, -1, 5}};
  for (const Caz& caz : cazuri) {
    TModelGrila odata, una;
    for (TModelGrila* g : {&odata, &una}) {
      g->SetColCount(5);
      g->SetRowCount(3);
      g->SetFormatare([](int c, int r) { return QStringLiteral("%1/%2").arg(c).arg(r); });
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; c += 2) g->SetCells(c, r, QStringLiteral("t%1").arg(c));
    }
    odata.SetCeluleAmanate(caz.Col, caz.Row, caz.Numar);
    for (int c = caz.Col; c < caz.Col + caz.Numar; ++c) una.SetCelulaAmanata(c, caz.Row);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(odata.CelulaAmanata(c, r), una.CelulaAmanata(c, r)) << caz.Col << "," << caz.Row << " " << c << r;
        EXPECT_EQ(odata.Cells(c, r), una.Cells(c, r)) << caz.Col << "," << caz.Row << " " << c << r;
      }
  }
}

// A big grid keeps a text only for the cells written or read: the cells left
// to the formatter and the empty ones cost none. Rows taken away lose their
// texts, so rows added again read empty; a text read stays valid while
// other cells are written and read.
TEST(SuperStringGrid, OnlyTheCellsWrittenOrReadKeepATextOfTheirOwn) {
  TModelGrila g;
  g.SetColCount(80);
  g.SetRowCount(2000);
  g.SetFormatare([](int c, int r) { return QStringLiteral("%1/%2").arg(c).arg(r); });
  g.IncepeActualizarea();
  for (int r = 1; r < 2000; ++r) {
    g.SetCells(0, r, QString::number(r));
    for (int c = 1; c < 80; ++c) g.SetCelulaAmanata(c, r);
  }
  g.SetCells(5, 0, QString());  // an empty text over an empty cell keeps nothing
  g.TerminaActualizarea();
  EXPECT_EQ(g.NumarTexte(), 1999u);
  const QString& citit = g.Cells(3, 7);
  for (int r = 100; r < 120; ++r) EXPECT_EQ(g.Cells(1, r), QStringLiteral("1/%1").arg(r));
  g.SetCells(3, 8, QStringLiteral("x"));
  EXPECT_EQ(citit, QStringLiteral("3/7"));
  EXPECT_EQ(g.NumarTexte(), 1999u + 22u);
  g.SetRowCount(50);
  EXPECT_EQ(g.NumarTexte(), 49u + 2u);
  g.SetRowCount(200);
  EXPECT_EQ(g.Cells(0, 120), QString());
  EXPECT_EQ(g.Cells(1, 110), QString());
  EXPECT_FALSE(g.CelulaAmanata(1, 110));
  EXPECT_EQ(g.Cells(0, 49), QStringLiteral("49"));
  EXPECT_EQ(g.Cells(3, 8), QStringLiteral("x"));
  EXPECT_TRUE(g.CelulaAmanata(4, 49));
  // A narrower grid keeps the texts of the columns that stay, in place.
  g.SetColCount(2);
  EXPECT_EQ(g.Cells(0, 49), QStringLiteral("49"));
  EXPECT_EQ(g.Cells(1, 49), QStringLiteral("1/49"));
  EXPECT_EQ(g.Cells(3, 8), QString());
  g.SetColCount(5);
  EXPECT_EQ(g.Cells(3, 8), QString());
  EXPECT_FALSE(g.CelulaAmanata(4, 49));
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

TEST(SuperStringGrid, ATypedCharacterGoesToTheOwnerAndNeverMovesTheSelection) {
  // Texts that a search for the typed characters would jump to.
  TSuperStringGrid g;
  g.resize(300, 200);
  g.SetColCount(2);
  g.SetRowCount(4);
  for (int r = 0; r < 4; ++r) g.SetCells(1, r, QString::number(r) + QStringLiteral("a"));
  g.SelecteazaCelula(1, 1);
  QStringList tastate;
  QObject::connect(&g, &TSuperStringGrid::TastaPeste, [&](int c, int r, QKeyEvent* k) {
    tastate << QStringLiteral("%1,%2:%3").arg(c).arg(r).arg(k->text());
  });
  QTest::keyClicks(&g, QStringLiteral("3a2"));
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(tastate, (QStringList{"1,1:3", "1,1:a", "1,1:2"}));
  // The keys that move still move; a shortcut is no typed character.
  QTest::keyClick(&g, Qt::Key_Down);
  QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(tastate.size(), 3);
}

TEST(SuperStringGrid, FixedColumnsStayInSightAndFollowTheRows) {
  TSuperStringGrid g;
  g.resize(300, 150);
  g.SetColCount(12);
  g.SetRowCount(30);
  for (int c = 0; c < 12; ++c) g.SetColWidth(c, 60);
  g.SetFixedCols(2);
  g.SetRowHeight(0, 40);
  g.show();
  QTableView* f = g.VedereFixa();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(g.LatimeFixa(), 120);
  g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
  g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
  EXPECT_GT(g.horizontalScrollBar()->value(), 0);
  EXPECT_EQ(f->geometry(), QRect(g.viewport()->geometry().topLeft(), QSize(120, g.viewport()->height())));
  EXPECT_EQ(f->verticalScrollBar()->value(), g.verticalScrollBar()->value());
  EXPECT_EQ(f->rowHeight(0), 40);
  for (int c = 0; c < 12; ++c) EXPECT_EQ(f->isColumnHidden(c), c >= 2) << c;
  // A reset of the texts keeps the fixed view over the fixed columns only.
  g.SetColCount(14);
  for (int c = 0; c < 14; ++c) EXPECT_EQ(f->isColumnHidden(c), c >= 2) << c;
  // A selection in either view is the other's; a cell chosen at the left
  // stands right of the fixed columns.
  g.SelecteazaCelula(2, 5);
  EXPECT_EQ(f->currentIndex(), g.Model().index(5, 2));
  EXPECT_GE(g.CellRect(2, 5).left(), 120);
  f->setCurrentIndex(g.Model().index(6, 1));
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 6);
  g.SetFixedCols(0);
  EXPECT_EQ(g.VedereFixa(), nullptr);
}

// The fixed columns' rows stand beside the grid's, as high and at the same
// place, row by row over a long list: rows made higher before the fixed
// columns were, the texts reset to fewer and more rows, a row hidden,
// another default height, a bigger font, the list scrolled to its end.
TEST(SuperStringGrid, FixedColumnsRowsStandBesideTheGridsOnEveryRow) {
  TSuperStringGrid g;
  g.resize(300, 200);
  g.SetColCount(12);
  g.SetRowCount(3000);
  g.SetRowHeight(0, 40);
  g.SetRowHeight(1500, 50);
  g.SetRowHeight(2999, 10);
  g.SetFixedCols(2);
  g.SetFixedRows(1);
  g.show();
  QTableView* f = g.VedereFixa();
  ASSERT_NE(f, nullptr);
  struct Pas {
    const char* Ce;
    std::function<void()> Fa;
  };
  const std::vector<Pas> pasi = {
      {"the fixed columns made", [] {}},
      {"a row made higher", [&] { g.SetRowHeight(700, 33); }},
      {"a row hidden", [&] { g.setRowHidden(800, true); }},
      {"rows taken away", [&] { g.SetRowCount(1000); }},
      {"rows added again", [&] { g.SetRowCount(3000); }},
      {"columns added", [&] { g.SetColCount(14); }},
      {"the texts reset in one update",
       [&] {
         g.Model().IncepeActualizarea();
         g.SetRowCount(2600);
         g.SetRowHeight(2550, 45);
         g.Model().TerminaActualizarea();
       }},
      {"a row after the update", [&] { g.SetRowHeight(2551, 21); }},
      {"another default height", [&] { g.verticalHeader()->setDefaultSectionSize(30); }},
      {"a row after the new default", [&] { g.SetRowHeight(5, 70); }},
      {"a fixed column widened", [&] { g.SetColWidth(1, 90); }},
      {"a bigger font",
       [&] {
         QFont b = g.font();
         b.setPointSize(b.pointSize() + 6);
         g.setFont(b);
       }},
      {"scrolled to the end", [&] { g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum()); }},
  };
  for (const Pas& p : pasi) {
    p.Fa();
    QCoreApplication::processEvents();
    ASSERT_EQ(f->model()->rowCount(), g.RowCount()) << p.Ce;
    int diferite = 0, primul = -1;
    for (int r = 0; r < g.RowCount(); ++r)
      if (f->rowHeight(r) != g.rowHeight(r) || f->rowViewportPosition(r) != g.rowViewportPosition(r)) {
        if (primul < 0) primul = r;
        ++diferite;
      }
    EXPECT_EQ(diferite, 0) << p.Ce << ": first at row " << primul;
  }
  EXPECT_GT(g.verticalScrollBar()->value(), 0);
}

// The column titles stay over a long list scrolled down: the top view shows
// row 0 at the viewport's top, sideways where the grid is, the corner the
// fixed columns' titles; a cell chosen above comes out below the titles.
TEST(SuperStringGrid, FixedRowsStayInSightAndFollowTheColumns) {
  TSuperStringGrid g;
  g.resize(300, 200);
  g.SetColCount(12);
  g.SetRowCount(60);
  for (int c = 0; c < 12; ++c) g.SetColWidth(c, 60);
  g.SetFixedCols(2);
  g.SetFixedRows(1);
  g.SetRowHeight(0, 40);
  g.show();
  QTableView* sus = g.VedereSus();
  QTableView* colt = g.VedereColt();
  ASSERT_NE(sus, nullptr);
  ASSERT_NE(colt, nullptr);
  EXPECT_EQ(g.InaltimeFixa(), 40);
  g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
  g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
  ASSERT_GT(g.verticalScrollBar()->value(), 40);
  const QRect v = g.viewport()->geometry();
  EXPECT_EQ(sus->geometry(), QRect(v.topLeft(), QSize(v.width(), 40)));
  EXPECT_EQ(colt->geometry(), QRect(v.topLeft(), QSize(120, 40)));
  EXPECT_EQ(sus->horizontalScrollBar()->value(), g.horizontalScrollBar()->value());
  EXPECT_EQ(sus->rowHeight(0), 40);
  // What the top view shows at its left edge right of the corner is row 0
  // of the column the grid shows there.
  const QModelIndex titlu = sus->indexAt(QPoint(130, 5));
  EXPECT_EQ(titlu.row(), 0);
  EXPECT_EQ(titlu.column(), g.indexAt(QPoint(130, 100)).column());
  EXPECT_EQ(colt->indexAt(QPoint(5, 5)), g.Model().index(0, 0));
  for (int c = 0; c < 12; ++c) EXPECT_EQ(colt->isColumnHidden(c), c >= 2) << c;
  // The titles above every view: corner, then top, then the fixed columns.
  EXPECT_TRUE(colt->isVisible());
  EXPECT_EQ(g.childAt(v.topLeft() + QPoint(5, 5)), colt->viewport());
  EXPECT_EQ(g.childAt(v.topLeft() + QPoint(200, 5)), sus->viewport());
  // A cell chosen far above comes out below the titles, not under them.
  g.SelecteazaCelula(5, 3);
  EXPECT_GE(g.CellRect(5, 3).top(), 40);
  EXPECT_GE(g.CellRect(5, 3).left(), 120);
  // A title chosen keeps the rows where they are.
  g.SelecteazaCelula(5, 50);
  const int inainte = g.verticalScrollBar()->value();
  g.SelecteazaCelula(6, 0);
  EXPECT_EQ(g.verticalScrollBar()->value(), inainte);
  EXPECT_EQ(sus->currentIndex(), g.Model().index(0, 6));
  g.SetFixedRows(0);
  EXPECT_EQ(g.VedereSus(), nullptr);
  EXPECT_EQ(g.VedereColt(), nullptr);
}

// Whatever moves the current cell or the rows (a click on a cell, in the
// fixed columns too, the arrow keys, Page Down, a typed character, the
// wheel, the owner choosing a cell), the two title rows and the corner over
// the fixed columns show the titles, never data rows: the statement's and
// the 13th salary's grid.
TEST(SuperStringGrid, TitleRowsAndCornerNeverScrollUpOrDown) {
  TSuperStringGrid g;
  g.resize(400, 260);
  g.SetColCount(14);
  g.SetRowCount(80);
  for (int c = 0; c < 14; ++c) g.SetColWidth(c, 60);
  for (int r = 0; r < 80; ++r)
    for (int c = 0; c < 14; ++c) g.SetCells(c, r, QStringLiteral("%1/%2").arg(r).arg(c));
  g.SetFixedCols(2);
  g.SetFixedRows(2);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  QTableView* sus = g.VedereSus();
  QTableView* colt = g.VedereColt();
  QTableView* fixa = g.VedereFixa();
  ASSERT_TRUE(sus && colt && fixa);
  const int titluri = g.InaltimeFixa();
  ASSERT_EQ(titluri, 48);
  // A cell well inside the grid's rows, right of the fixed columns.
  auto inGrila = [&](int c, int r) { return g.CellRect(c, r).center(); };
  struct Pas {
    const char* Ce;
    std::function<void()> Fa;
  };
  const std::vector<Pas> pasi = {
      {"a click on a cell", [&] { QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, inGrila(4, 5)); }},
      {"Down", [&] { QTest::keyClick(&g, Qt::Key_Down); }},
      {"Down x12",
       [&] {
         for (int i = 0; i < 12; ++i) QTest::keyClick(&g, Qt::Key_Down);
       }},
      {"Right x3",
       [&] {
         for (int i = 0; i < 3; ++i) QTest::keyClick(&g, Qt::Key_Right);
       }},
      {"Page Down", [&] { QTest::keyClick(&g, Qt::Key_PageDown); }},
      {"Up", [&] { QTest::keyClick(&g, Qt::Key_Up); }},
      {"a typed character", [&] { QTest::keyClick(&g, Qt::Key_7); }},
      {"a click in the fixed columns",
       [&] { QTest::mouseClick(fixa->viewport(), Qt::LeftButton, {}, QPoint(30, titluri + 30)); }},
      {"a click on a title", [&] { QTest::mouseClick(sus->viewport(), Qt::LeftButton, {}, QPoint(200, 30)); }},
      {"a click on the corner", [&] { QTest::mouseClick(colt->viewport(), Qt::LeftButton, {}, QPoint(10, 30)); }},
      {"the wheel down",
       [&] {
         QWheelEvent w(QPointF(200, 150), g.viewport()->mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, -360),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(g.viewport(), &w);
       }},
      {"the scroll bar at its end", [&] { g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum()); }},
      {"the owner choosing a cell below", [&] { g.SelecteazaCelula(8, 70); }},
      {"the owner choosing a fixed cell", [&] { g.SelecteazaCelula(1, 40); }},
      {"End of the row", [&] { QTest::keyClick(&g, Qt::Key_End); }},
      {"Home of the row", [&] { QTest::keyClick(&g, Qt::Key_Home); }},
      {"ctrl+Home", [&] { QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier); }},
  };
  bool derulat = false;
  for (const Pas& p : pasi) {
    p.Fa();
    QCoreApplication::processEvents();
    derulat = derulat || g.verticalScrollBar()->value() > 0;
    EXPECT_EQ(sus->verticalScrollBar()->value(), 0) << p.Ce;
    EXPECT_EQ(colt->verticalScrollBar()->value(), 0) << p.Ce;
    EXPECT_EQ(colt->horizontalScrollBar()->value(), 0) << p.Ce;
    EXPECT_EQ(fixa->horizontalScrollBar()->value(), 0) << p.Ce;
    // What the views show at their top rows: the titles.
    EXPECT_EQ(sus->indexAt(QPoint(200, 5)).row(), 0) << p.Ce;
    EXPECT_EQ(sus->indexAt(QPoint(200, 30)).row(), 1) << p.Ce;
    EXPECT_EQ(colt->indexAt(QPoint(5, 5)), g.Model().index(0, 0)) << p.Ce;
    EXPECT_EQ(colt->indexAt(QPoint(70, 30)), g.Model().index(1, 1)) << p.Ce;
    // Sideways the titles stand over the grid's columns, the fixed
    // columns' rows over the grid's rows.
    EXPECT_EQ(sus->horizontalScrollBar()->value(), g.horizontalScrollBar()->value()) << p.Ce;
    EXPECT_EQ(fixa->verticalScrollBar()->value(), g.verticalScrollBar()->value()) << p.Ce;
  }
  // The road did move the rows, so the titles were put to the test.
  EXPECT_TRUE(derulat);
}

}  // namespace
}  // namespace printing
