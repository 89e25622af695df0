// The base grid on its own: its in-place editor (shown only with the editing
// option), and the moving of columns and rows by the mouse, offscreen, on a
// small draw grid whose cells are a table of texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QStyleHints>
#include <QTest>
#include <cstdlib>
#include <vector>

#include "taxsheets/KytGridBaza.h"
#include "taxsheets/KytInplaceEdit.h"

using namespace taxsheets;

namespace {

// Five columns by six rows (row 0 and column 0 fixed); a cell's text is kept
// by the test, as a derived grid keeps its values.
class GrilaDeTest : public TKytCustomDrawGrid {
 public:
  GrilaDeTest() {
    SetColCount(5);
    SetRowCount(6);
    for (int c = 0; c < 5; ++c) {
      celule.emplace_back();
      for (int r = 0; r < 6; ++r) celule.back().push_back(QStringLiteral("%1").arg(c * 10 + r));
    }
    OnGetEditText = [this](int c, int r) { return celule[size_t(c)][size_t(r)]; };
    OnSetEditText = [this](int c, int r, const QString& t) {
      celule[size_t(c)][size_t(r)] = t;
      schimbari.push_back(t);
    };
    OnColumnMoved = [this](int de, int la) { mutari.push_back({1, de, la}); };
    OnRowMoved = [this](int de, int la) { mutari.push_back({2, de, la}); };
  }
  void DrawCell(QPainter& p, int c, int r, const QRect& rect, unsigned) override {
    p.drawText(rect, Qt::AlignCenter, celule[size_t(c)][size_t(r)]);
  }
  std::vector<std::vector<QString>> celule;
  QStringList schimbari;
  struct Mutare {
    int tip, de, la;
    bool operator==(const Mutare&) const = default;
  };
  std::vector<Mutare> mutari;
};

struct Fereastra {
  Fereastra(unsigned optiuni) {
    g.resize(420, 220);
    g.SetOptions(g.Options() | optiuni);
    g.show();
    QApplication::setActiveWindow(&g);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&g));
    g.setFocus();
  }
  TKytInPlaceNumEdit* Editor() const { return g.InplaceEditor() ? g.InplaceEditor()->Edit() : nullptr; }
  bool EditorVizibil() const { return Editor() && Editor()->isVisible(); }
  QWidget* Focus() const { return QApplication::focusWidget(); }
  GrilaDeTest g;
};

TEST(TKytCustomGrid, PositionsAfterAMove) {
  struct Caz {
    int i, de, la, dupa;
  } cazuri[] = {{2, 2, 4, 4}, {3, 2, 4, 2}, {4, 2, 4, 3}, {5, 2, 4, 5}, {1, 2, 4, 1},
                {4, 4, 1, 1}, {1, 4, 1, 2}, {3, 4, 1, 4}, {0, 4, 1, 0}, {2, 2, 2, 2}};
  for (const Caz& c : cazuri) EXPECT_EQ(PozitieDupaMutare(c.i, c.de, c.la), c.dupa) << c.i << c.de << c.la;
}

// The ways into the editor and out of it, each from the current cell (1, 1)
// holding "11": what is typed, where the editor stands after, the texts the
// grid was told and the cell's text.
TEST(TKytCustomGrid, TheInPlaceEditorEditsTheCurrentCellWithTheEditingOption) {
  struct Caz {
    const char* nume;
    std::function<void(Fereastra&)> fa;
    bool vizibil;
    QPoint celula;  // the current cell after
    QStringList spuse;
    QString text11;
  };
  auto tasta = [](Fereastra& f, Qt::Key k) { QTest::keyClick(f.Focus(), k); };
  auto tastat = [](Fereastra& f, const char* t) { QTest::keyClicks(f.Focus(), QString::fromLatin1(t)); };
  const Caz cazuri[] = {
      {"F2 shows it over the cell, the text selected",
       [&](Fereastra& f) {
         tasta(f, Qt::Key_F2);
         ASSERT_TRUE(f.EditorVizibil());
         EXPECT_EQ(f.Editor()->Text(), "11");
         EXPECT_EQ(f.Editor()->SelectedText(), "11");
         EXPECT_EQ(f.Editor()->geometry(), f.g.CellRect(1, 1));
         EXPECT_EQ(f.Focus(), f.Editor());
         // Looked at: the editor covers the cell, its text selected.
         QDir d(QDir::tempPath() + QStringLiteral("/quendel-capturi"));
         d.mkpath(QStringLiteral("."));
         EXPECT_TRUE(f.g.grab().save(d.filePath(QStringLiteral("KytInplaceEdit.png"))));
       },
       true,
       {1, 1},
       {},
       "11"},
      {"typing over the selection changes the cell at each key",
       [&](Fereastra& f) {
         tasta(f, Qt::Key_F2);
         tastat(f, "25");
       },
       true,
       {1, 1},
       {"2", "25"},
       "25"},
      {"a digit typed on the grid opens it with that digit",
       [&](Fereastra& f) { tastat(f, "7"); },
       true,
       {1, 1},
       {"7"},
       "7"},
      {"Enter opens it and Enter closes it again, the text kept",
       [&](Fereastra& f) {
         tasta(f, Qt::Key_Return);
         EXPECT_TRUE(f.EditorVizibil());
         tastat(f, "3");
         tasta(f, Qt::Key_Return);
         EXPECT_EQ(f.Focus(), &f.g);
       },
       false,
       {1, 1},
       {"3"},
       "3"},
      {"Esc puts the text back and hides it",
       [&](Fereastra& f) {
         tasta(f, Qt::Key_F2);
         tastat(f, "99");
         tasta(f, Qt::Key_Escape);
         EXPECT_EQ(f.Focus(), &f.g);
       },
       false,
       {1, 1},
       {"9", "99", "11"},
       "11"},
      {"Down goes to the grid, the editor follows with the next cell",
       [&](Fereastra& f) {
         tasta(f, Qt::Key_F2);
         tasta(f, Qt::Key_Down);
         ASSERT_TRUE(f.EditorVizibil());
         EXPECT_EQ(f.Editor()->Text(), "12");
         EXPECT_EQ(f.Editor()->geometry(), f.g.CellRect(1, 2));
       },
       true,
       {1, 2},
       {},
       "11"},
      {"Right inside the text moves the caret, at its end the cell",
       [&](Fereastra& f) {
         tasta(f, Qt::Key_F2);
         tasta(f, Qt::Key_End);  // the selection ends at the text's end: the caret goes there
         tasta(f, Qt::Key_Right);
         EXPECT_EQ(f.Editor()->Text(), "21");
       },
       true,
       {2, 1},
       {},
       "11"},
      {"Tab is swallowed without the tabs option",
       [&](Fereastra& f) {
         tasta(f, Qt::Key_F2);
         tasta(f, Qt::Key_Tab);
         EXPECT_EQ(f.Focus(), f.Editor());
       },
       true,
       {1, 1},
       {},
       "11"},
      {"a letter is not a number: nothing changes",
       [&](Fereastra& f) {
         tasta(f, Qt::Key_F2);
         tastat(f, "x");
       },
       true,
       {1, 1},
       {},
       "11"},
  };
  for (const Caz& c : cazuri) {
    Fereastra f(goEditing);
    c.fa(f);
    EXPECT_EQ(f.EditorVizibil(), c.vizibil) << c.nume;
    EXPECT_EQ(QPoint(f.g.Col(), f.g.Row()), c.celula) << c.nume;
    EXPECT_EQ(f.g.schimbari, c.spuse) << c.nume;
    EXPECT_EQ(f.g.celule[1][1], c.text11) << c.nume;
  }
}

// Without the editing option (the virtual grid), or in row select, no key or
// click ever shows the editor.
TEST(TKytCustomGrid, NoEditorWithoutTheEditingOptionOrInRowSelect) {
  for (unsigned optiuni : {0u, unsigned(goEditing | goRowSelect)}) {
    Fereastra f(optiuni);
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_Return, Qt::Key_5}) QTest::keyClick(&f.g, k);
    QTest::mouseClick(f.g.viewport(), Qt::LeftButton, {}, f.g.viewport()->mapFrom(&f.g, f.g.CellRect(1, 1).center()));
    EXPECT_FALSE(f.EditorVizibil()) << optiuni;
    EXPECT_FALSE(f.g.CanEditShow()) << optiuni;
    EXPECT_TRUE(f.g.schimbari.isEmpty()) << optiuni;
  }
}

// A click on the current cell opens the editor; on another cell it only
// moves there.
TEST(TKytCustomGrid, AClickOnTheCurrentCellOpensTheEditor) {
  Fereastra f(goEditing);
  auto clic = [&](int c, int r) {
    QTest::mouseClick(f.g.viewport(), Qt::LeftButton, {}, f.g.viewport()->mapFrom(&f.g, f.g.CellRect(c, r).center()));
  };
  clic(2, 3);
  EXPECT_FALSE(f.EditorVizibil());
  EXPECT_EQ(QPoint(f.g.Col(), f.g.Row()), QPoint(2, 3));
  clic(2, 3);
  ASSERT_TRUE(f.EditorVizibil());
  EXPECT_EQ(f.Editor()->Text(), "23");
}

// Drags with the left button: a column by its title, a row by its fixed
// cell; the widths and heights go with them, the grid's owner is told, and
// without the option, from a fixed column or onto the fixed ones nothing moves.
TEST(TKytCustomGrid, ColumnsAndRowsMoveByTheMouseWithTheirOptions) {
  struct Caz {
    const char* nume;
    unsigned optiuni;
    bool coloana;
    int de, la;
    std::vector<GrilaDeTest::Mutare> mutari;
  } cazuri[] = {
      {"a column to the right", goColMoving, true, 1, 3, {{1, 1, 3}}},
      {"a column to the left", goColMoving, true, 4, 2, {{1, 4, 2}}},
      {"a column onto the fixed one stops at the first", goColMoving, true, 3, 0, {{1, 3, 1}}},
      {"a column without the option", goRowMoving, true, 1, 3, {}},
      {"a row down", goRowMoving, false, 1, 4, {{2, 1, 4}}},
      {"a row up", goRowMoving, false, 5, 2, {{2, 5, 2}}},
      {"a row without the option", goColMoving, false, 1, 4, {}},
  };
  for (const Caz& c : cazuri) {
    Fereastra f(c.optiuni);
    f.g.SetColWidths(c.de > 0 && c.coloana ? c.de : 1, 77);
    if (!c.coloana) f.g.SetRowHeights(c.de, 31);
    QWidget* vp;
    QPoint a, b;
    if (c.coloana) {
      vp = f.g.horizontalHeader()->viewport();
      a = vp->mapFrom(&f.g, f.g.CellRect(c.de, 0).center());
      b = vp->mapFrom(&f.g, f.g.CellRect(c.la, 0).center());
    } else {
      vp = f.g.VedereFixa()->viewport();
      a = vp->mapFrom(&f.g, f.g.CellRect(0, c.de).center());
      b = vp->mapFrom(&f.g, f.g.CellRect(0, c.la).center());
    }
    QTest::mousePress(vp, Qt::LeftButton, {}, a);
    QTest::mouseMove(vp, b);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, b);
    EXPECT_EQ(f.g.mutari, c.mutari) << c.nume;
    if (c.mutari.empty()) continue;
    const int la = c.mutari[0].la;
    if (c.coloana)
      EXPECT_EQ(f.g.ColWidths(la), 77) << c.nume;
    else
      EXPECT_EQ(f.g.RowHeights(la), 31) << c.nume;
  }
  // The current cell goes with the column it stood on.
  Fereastra f(0);
  f.g.SetCol(2);
  f.g.MoveColumn(2, 4);
  EXPECT_EQ(f.g.Col(), 4);
  f.g.MoveColumn(1, 3);
  EXPECT_EQ(f.g.Col(), 4);
  f.g.MoveColumn(4, 1);
  EXPECT_EQ(f.g.Col(), 1);
}

// A double click made of two clicks: the grid's click on the current cell
// opens the editor and hands it the click's time; the second click, which
// lands on the editor, is a double click when it comes within the
// double-click time (the cell's whole text stays taken, ready to be typed
// over), else a plain click that places the caret. The times are the
// events' own, as a click's time is.
TEST(TKytCustomGrid, TwoClicksThroughTheGridMakeADoubleClick) {
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  struct Caz {
    const char* nume;
    int dupa;  // ms between the two presses
    bool dublu;
  } cazuri[] = {{"at once", 0, true},
                {"quickly", 80, true},
                {"just within the time", interval - 1, true},
                {"at the double-click time", interval, false},
                {"long after", 3 * interval, false}};
  auto trimite = [](QWidget* w, QEvent::Type tip, QPoint p, quint64 t) {
    QMouseEvent e(tip, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                  tip == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    e.setTimestamp(t);
    QApplication::sendEvent(w, &e);
  };
  for (const Caz& c : cazuri) {
    Fereastra f(goEditing);
    QWidget* vp = f.g.viewport();
    const QPoint p = vp->mapFrom(&f.g, f.g.CellRect(1, 1).center());
    const quint64 t0 = 100000;
    trimite(vp, QEvent::MouseButtonPress, p, t0);
    trimite(vp, QEvent::MouseButtonRelease, p, t0 + 1);
    ASSERT_TRUE(f.EditorVizibil()) << c.nume;
    TKytInPlaceNumEdit* ed = f.Editor();
    ASSERT_EQ(ed->Text(), "11") << c.nume;
    ASSERT_TRUE(ed->hasFocus()) << c.nume;
    // The second press lands on the editor, left of the middle of its text.
    const QPoint pe(4, ed->height() / 2);
    trimite(ed, QEvent::MouseButtonPress, pe, t0 + quint64(c.dupa));
    trimite(ed, QEvent::MouseButtonRelease, pe, t0 + quint64(c.dupa) + 1);
    EXPECT_TRUE(f.EditorVizibil()) << c.nume;
    if (c.dublu)
      EXPECT_EQ(std::abs(ed->Selection()), 2) << c.nume;
    else
      EXPECT_EQ(ed->Selection(), 0) << c.nume;
    EXPECT_TRUE(f.g.schimbari.isEmpty()) << c.nume;
  }
  // A click straight on an editor already open, with no click of the grid
  // before it, is never a double click.
  Fereastra f(goEditing);
  QTest::keyClick(&f.g, Qt::Key_F2);
  ASSERT_TRUE(f.EditorVizibil());
  ASSERT_EQ(std::abs(f.Editor()->Selection()), 2);
  const QPoint pe(4, f.Editor()->height() / 2);
  trimite(f.Editor(), QEvent::MouseButtonPress, pe, 500000);
  trimite(f.Editor(), QEvent::MouseButtonRelease, pe, 500001);
  EXPECT_EQ(f.Editor()->Selection(), 0);
}

// The cancel mode: a modal window opening over the grid's window (or the
// window losing the activation) ends a column move the mouse started, and
// the editor drops a mouse capture it held.
TEST(TKytCustomGrid, TheCancelModeEndsAMoveAndReachesTheEditor) {
  for (QEvent::Type tip : {QEvent::WindowBlocked, QEvent::WindowDeactivate}) {
    Fereastra f(goColMoving | goEditing);
    QWidget* vp = f.g.horizontalHeader()->viewport();
    const QPoint a = vp->mapFrom(&f.g, f.g.CellRect(1, 0).center());
    const QPoint b = vp->mapFrom(&f.g, f.g.CellRect(3, 0).center());
    QTest::mousePress(vp, Qt::LeftButton, {}, a);
    QEvent cancel(tip);
    QApplication::sendEvent(f.g.window(), &cancel);
    QTest::mouseMove(vp, b);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, b);
    EXPECT_TRUE(f.g.mutari.empty()) << tip;

    QTest::keyClick(&f.g, Qt::Key_F2);
    ASSERT_TRUE(f.EditorVizibil()) << tip;
    f.Editor()->grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), f.Editor());
    QApplication::sendEvent(f.g.window(), &cancel);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << tip;
    // Without it, the same drag moves the column.
    QTest::mousePress(vp, Qt::LeftButton, {}, a);
    QTest::mouseMove(vp, b);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, b);
    EXPECT_EQ(f.g.mutari.size(), 1u) << tip;
  }
}

}  // namespace
