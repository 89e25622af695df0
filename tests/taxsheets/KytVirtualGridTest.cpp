// The virtual grid: the text of a cell, typed values, the rebuild of the
// layout, the base grid's rules, keys and editing, offscreen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <map>
#include <optional>

#include "foundation/controls/KytNumEdit.h"
#include "platform/MessageSink.h"
#include "taxsheets/KytGridEditor.h"
#include "taxsheets/KytVirtualGrid.h"
#include "tests/support/CampuriNumericeWalk.h"

using namespace taxsheets;

namespace {

QString Mesaj(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.Message();
  }
  return QStringLiteral("<nothing raised>");
}

// A grid with n lines and the given column types.
struct Grila {
  explicit Grila(std::vector<TKytTipDeDateColoana> tipuri, int linii = 3) {
    g.resize(900, 300);
    g.BeginUpdate();
    for (auto t : tipuri) {
      auto* c = g.Coloane().Add();
      c->SetTipDeDate(t);
      c->SetWidth(90);
      c->SetNumeColoana(QStringLiteral("C") + QString::number(g.Coloane().Count() - 1));
    }
    for (int i = 0; i < linii; ++i) g.Linii().Adauga(std::make_unique<TKytVirtualGridLine>(&g.Linii()));
    g.EndUpdate();
  }
  TKytVirtualGrid g;
};

}  // namespace

TEST(TKytVirtualGrid, TextOfACell) {
  struct Caz {
    const char* nume;
    TKytTipDeDateColoana coloana;
    std::function<void(TKytValoareDate&)> valoare;  // empty: no OnGetCellValue
    bool getText = false;
    bool customText = false;
    QString asteptat;
  };
  const Caz cazuri[] = {
      {"money", atCurrency, [](auto& v) { v.StabilesteCurrency(12345000); }, false, false, QStringLiteral("1.234,50")},
      {"money given as text", atCurrency, [](auto& v) { v.StabilesteString(QStringLiteral("n/a")); }, false, false,
       QStringLiteral("n/a")},
      {"text column, money value", atString, [](auto& v) { v.StabilesteCurrency(12345000); }, false, false,
       QStringLiteral("1.234,50")},
      {"integer", atInteger, [](auto& v) { v.StabilesteInteger(-421); }, false, false, QStringLiteral("-421")},
      {"hundredths", atIntegerDouaZecimale, [](auto& v) { v.StabilesteIntegerDouaZecimale(42189); }, false, false,
       QStringLiteral("421,89")},
      {"four decimals", atCurrency4Zecimale, [](auto& v) { v.StabilesteCurrency(12340012); }, false, false,
       QStringLiteral("1.234,0012")},
      {"auto: the value's type", atAuto, [](auto& v) { v.StabilesteInteger(7); }, false, false, QStringLiteral("7")},
      {"date day and month", atDataScurtFaraAn, [](auto& v) { v.StabilesteDataScurtFaraAn(40254); }, false, false,
       QStringLiteral("17/03")},
      {"mismatch", atInteger, [](auto& v) { v.StabilesteString(QStringLiteral("x")); }, false, false,
       QStringLiteral("Nepotrivire de date cand citesc coloana C0: Am primit String, asteptam Integer")},
      {"mismatch of money kinds", atCurrency, [](auto& v) { v.StabilesteValoare(qlonglong(1), atCurrency4Zecimale); },
       false, false,
       QStringLiteral("Nepotrivire de date cand citesc coloana C0: Am primit atCurrency4Zecimale, asteptam Currency")},
      {"value left untouched", atCurrency, [](auto&) {}, false, false, QStringLiteral("!NoData!")},
      {"no event", atCurrency, {}, false, false, QStringLiteral("!NoData!")},
      {"column's own text wins", atInteger, [](auto& v) { v.StabilesteString(QStringLiteral("x")); }, true, true,
       QStringLiteral("direct")},
      {"custom text", atInteger, [](auto& v) { v.StabilesteInteger(5); }, false, true, QStringLiteral("<5>")},
  };
  for (const auto& c : cazuri) {
    Grila t({c.coloana}, 1);
    if (c.valoare) t.g.OnGetCellValue = [&](TKytVirtualGridLine*, int, TKytValoareDate& v) { c.valoare(v); };
    if (c.getText)
      t.g.Coloane().Coloana(0)->OnGetText = [](TKytVirtualGridLine*, QString& s) { s = QStringLiteral("direct"); };
    if (c.customText)
      t.g.OnCustomText = [](TKytVirtualGridLine*, TKytValoareDate&, int, QString& s) {
        s = QLatin1Char('<') + s + QLatin1Char('>');
      };
    const QString text =
        Mesaj([&] { throw platform::Exception(t.g.Coloane().Coloana(0)->TextCelula(t.g.Linii().Linie(0))); });
    EXPECT_EQ(text, c.asteptat) << c.nume;
  }
}

TEST(TKytValoareDate, ReadingAsAnotherType) {
  TKytValoareDate v;
  EXPECT_FALSE(v.Data());
  v.StabilesteCurrency(15000);
  EXPECT_EQ(v.CitesteValoare(atCurrency4Zecimale).toLongLong(), 15000);
  EXPECT_EQ(Mesaj([&] { v.CitesteInteger(); }),
            QStringLiteral("Tip incorect: Am date de tipul Currency - nu pot citi cu tipul Integer"));
  v.ConvertesteLaTip(atString);  // not convertible: unchanged
  EXPECT_EQ(v.Tip(), atCurrency);
  v.ConvertesteLaTip(atCurrency4Zecimale);
  EXPECT_EQ(v.Tip(), atCurrency4Zecimale);
  v.StabilesteDataLung(40000);
  EXPECT_EQ(v.CitesteDataScurtCuAn(), 40000.0);
  EXPECT_EQ(Mesaj([&] { v.CitesteString(); }),
            QStringLiteral("Tip incorect: Am date de tipul DataCalendar3 - nu pot citi cu tipul String"));
}

TEST(TKytVirtualGrid, RebuildLaysOutRowsAndColumns) {
  {
    TKytVirtualGrid g;  // no column, no line
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.HeaderHeight(), -1);
  }
  struct Caz {
    int coloane, nrFixe, fixe;
  } cazuri[] = {{2, 3, 1}, {2, 0, 0}, {4, 2, 2}, {1, 1, 0}, {3, 1, 1}};
  for (const auto& c : cazuri) {
    Grila t(std::vector<TKytTipDeDateColoana>(size_t(c.coloane), atString), 2);
    t.g.SetNrColoaneFixe(c.nrFixe);
    EXPECT_EQ(t.g.FixedCols(), c.fixe) << c.coloane << " columns, " << c.nrFixe;
    EXPECT_EQ(t.g.RowCount(), 3);
    EXPECT_EQ(t.g.FixedRows(), 1);
  }
  // Line heights: the line's own, or the default.
  Grila t({atString, atString}, 2);
  t.g.BeginUpdate();
  t.g.Linii().Linie(1)->InaltimeRand = 40;
  t.g.EndUpdate();
  EXPECT_EQ(t.g.RowHeights(2), 40);
  EXPECT_EQ(t.g.RowHeights(1), t.g.DefaultRowHeight());
  EXPECT_EQ(t.g.HeaderHeight(), 48);
}

TEST(TKytVirtualGrid, NestedUpdatesRebuildOnceAndUnbalancedEndRaises) {
  Grila t({atString, atString}, 1);
  const int inainte = t.g.NumarReconstructii();
  t.g.BeginUpdate();
  t.g.BeginUpdate();
  for (int i = 0; i < 5; ++i) t.g.Linii().Adauga(std::make_unique<TKytVirtualGridLine>(&t.g.Linii()));
  t.g.EndUpdate();
  EXPECT_EQ(t.g.NumarReconstructii(), inainte);
  EXPECT_EQ(t.g.RowCount(), 2);  // the layout waits for the outermost end
  t.g.EndUpdate();
  EXPECT_EQ(t.g.NumarReconstructii(), inainte + 1);
  EXPECT_EQ(t.g.RowCount(), 7);
  EXPECT_EQ(Mesaj([&] { t.g.EndUpdate(); }), QStringLiteral("EndUpdate fara BeginUpdate"));
  EXPECT_EQ(t.g.NivelActualizare(), 0);
  EXPECT_EQ(Mesaj([&] { t.g.Linii().Linie(0)->SetStil(11); }), QStringLiteral("Stil trebuie sa fie de la 1 la 10"));
  EXPECT_EQ(t.g.Linii().Linie(0)->Stil(), 1);
  EXPECT_EQ(Mesaj([&] { t.g.Coloane().Coloana(0)->Stil(0); }), QStringLiteral("Sunt definite stiluri de la 1 la 10"));
}

TEST(TKytVirtualGrid, AWidthTheUserDraggedSurvivesTheRebuildAndANewDesignedWidthApplies) {
  Grila t({atString, atString, atString}, 2);
  EXPECT_EQ(t.g.ColWidths(1), 90);
  t.g.horizontalHeader()->resizeSection(1, 200);  // the user drags the header
  EXPECT_EQ(t.g.ColWidths(1), 200);
  t.g.Linii().Adauga(std::make_unique<TKytVirtualGridLine>(&t.g.Linii()));
  EXPECT_EQ(t.g.ColWidths(1), 200);
  EXPECT_EQ(t.g.ColWidths(2), 90);
  // A designed width set after the layout is applied, alone or in a bracket;
  // the dragged one stays.
  t.g.Coloane().Coloana(2)->SetWidth(150);
  EXPECT_EQ(t.g.ColWidths(2), 150);
  t.g.BeginUpdate();
  t.g.Coloane().Coloana(0)->SetWidth(70);
  t.g.Linii().Adauga(std::make_unique<TKytVirtualGridLine>(&t.g.Linii()));
  t.g.EndUpdate();
  EXPECT_EQ(t.g.ColWidths(0), 70);
  EXPECT_EQ(t.g.ColWidths(1), 200);
  EXPECT_EQ(t.g.ColWidths(2), 150);
}

TEST(TKytCustomGrid, ErrorsAndRowSelectArrows) {
  Grila t({atString, atString, atString}, 4);
  EXPECT_EQ(Mesaj([&] { t.g.SetFixedCols(3); }), QStringLiteral("Fixed column count must be less than column count"));
  EXPECT_EQ(Mesaj([&] { t.g.SetFixedRows(5); }), QStringLiteral("Fixed row count must be less than row count"));
  EXPECT_EQ(Mesaj([&] { t.g.ColWidths(3); }), QStringLiteral("Grid index out of range"));
  EXPECT_EQ(Mesaj([&] { t.g.SetColCount(1 << 25); }), QStringLiteral("Grid too large for operation"));
  t.g.show();
  t.g.SetRow(2);
  t.g.SetCol(1);
  QTest::keyClick(&t.g, Qt::Key_Right);
  EXPECT_EQ(t.g.Col(), 2);
  EXPECT_EQ(t.g.Row(), 2);
  t.g.SetOptions(t.g.Options() | goRowSelect);
  QTest::keyClick(&t.g, Qt::Key_Right);  // down in row selection
  EXPECT_EQ(t.g.Row(), 3);
  QTest::keyClick(&t.g, Qt::Key_Left);
  QTest::keyClick(&t.g, Qt::Key_Left);
  EXPECT_EQ(t.g.Row(), 1);
  QTest::keyClick(&t.g, Qt::Key_Left);  // stays in the data rows
  EXPECT_EQ(t.g.Row(), 1);
  EXPECT_EQ(t.g.Col(), 2);
}

namespace {

// A grid with a text column (fixed), money, text, a three-column merged
// block and a money column after it; values kept in a map.
struct GrilaEditare {
  GrilaEditare() : t({atString, atCurrency, atString, atCurrency, atCurrency, atCurrency, atCurrency}, 2) {
    valori[{1, 0}] = 125000;
    t.g.OnGetCellValue = [this](TKytVirtualGridLine* l, int c, TKytValoareDate& v) {
      const int i = t.g.Linii().Linie(0) == l ? 0 : 1;
      if (lipsa && c == 1) return;
      if (t.g.Coloane().Coloana(c)->TipDeDate() == atString)
        v.StabilesteString(texte[{c, i}]);
      else
        v.StabilesteCurrency(valori[{c, i}]);
    };
    t.g.OnSetCellValue = [this](TKytVirtualGridLine* l, int c, TKytValoareDate& v) {
      const int i = t.g.Linii().Linie(0) == l ? 0 : 1;
      if (v.Tip() == atString)
        texte[{c, i}] = v.CitesteString();
      else
        valori[{c, i}] = v.CitesteCurrency();
    };
    t.g.OnPotEdita = [this](TKytVirtualGridLine*, int, bool& p) {
      if (veto) p = false;
    };
    t.g.OnGetMergeID = [](TKytVirtualGridLine*, int c, QString& id) {
      if (c >= 3 && c <= 5) id = QStringLiteral("bloc");
    };
    t.g.BeginUpdate();
    t.g.EndUpdate();
    TKytVirtualGrid::AfisareEditor() = [this](TKytVGridEditorForm& f) {
      ++deschideri;
      numText = f.Num->Text();
      edText = f.Ed->text();
      numVizibil = f.EditorAfisat() == f.Num;
      if (actiune) actiune(f);
      return f.result();
    };
    t.g.show();
  }
  ~GrilaEditare() { TKytVirtualGrid::AfisareEditor() = {}; }
  Grila t;
  std::map<std::pair<int, int>, long long> valori;
  std::map<std::pair<int, int>, QString> texte;
  bool veto = false, lipsa = false;
  int deschideri = 0;
  QString numText, edText;
  bool numVizibil = false;
  std::function<void(TKytVGridEditorForm&)> actiune;
};

}  // namespace

TEST(TKytVirtualGrid, EnterAndTypedKeysOpenTheEditor) {
  GrilaEditare e;
  auto& g = e.t.g;
  // Enter on a fixed column does nothing.
  g.SetRow(1);
  g.SetCol(0);
  QTest::keyClick(&g, Qt::Key_Return);
  EXPECT_EQ(e.deschideri, 0);
  // Typing there opens it, as on any cell.
  e.texte[{0, 0}] = QStringLiteral("vechi");
  QTest::keyClick(&g, Qt::Key_5);
  EXPECT_EQ(e.deschideri, 1);
  EXPECT_EQ(e.edText, QStringLiteral("5"));
  EXPECT_EQ((e.texte[{0, 0}]), QStringLiteral("vechi"));  // closed without OK
  e.deschideri = 0;

  // 7 on a money cell: the editor shows 7; OK stores 7 lei.
  g.SetCol(1);
  e.actiune = [](TKytVGridEditorForm& f) { QTest::keyClick(f.Num, Qt::Key_Return); };
  QTest::keyClick(&g, Qt::Key_7);
  EXPECT_EQ(e.deschideri, 1);
  EXPECT_TRUE(e.numVizibil);
  EXPECT_EQ(e.numText, QStringLiteral("7"));
  EXPECT_EQ((e.valori[{1, 0}]), 70000);

  // A letter keeps the value; cancel stores nothing.
  e.valori[{1, 0}] = 125000;
  e.actiune = [](TKytVGridEditorForm& f) { QTest::keyClick(f.Num, Qt::Key_Escape); };
  QTest::keyClick(&g, Qt::Key_X);
  EXPECT_EQ(e.deschideri, 2);
  EXPECT_EQ(e.numText, foundation::NumTextFromCurrency(125000));
  EXPECT_FALSE(e.numText.contains(QLatin1Char('x'), Qt::CaseInsensitive));
  EXPECT_EQ((e.valori[{1, 0}]), 125000);

  // Enter opens it with the value; OK stores it back unchanged.
  e.actiune = [](TKytVGridEditorForm& f) { f.SpeedButton1->click(); };
  QTest::keyClick(&g, Qt::Key_Return);
  EXPECT_EQ(e.deschideri, 3);
  EXPECT_EQ((e.valori[{1, 0}]), 125000);

  // The letter a on a text cell: the editor holds "a" with the caret after it.
  g.SetCol(2);
  e.actiune = [](TKytVGridEditorForm& f) {
    EXPECT_EQ(f.Ed->cursorPosition(), 1);
    EXPECT_FALSE(f.Ed->hasSelectedText());
    QTest::keyClicks(f.Ed, QStringLiteral("bc"));
    QTest::keyClick(f.Ed, Qt::Key_Return);
  };
  QTest::keyClick(&g, Qt::Key_A);
  EXPECT_EQ(e.edText, QStringLiteral("a"));
  EXPECT_EQ((e.texte[{2, 0}]), QStringLiteral("abc"));

  // A veto and a missing value stop both Enter and typing.
  g.SetCol(1);
  e.veto = true;
  QTest::keyClick(&g, Qt::Key_Return);
  QTest::keyClick(&g, Qt::Key_7);
  e.veto = false;
  e.lipsa = true;
  QTest::keyClick(&g, Qt::Key_Return);
  QTest::keyClick(&g, Qt::Key_7);
  EXPECT_EQ(e.deschideri, 4);
}

TEST(TKytVirtualGrid, ArrowsCrossAMergedBlock) {
  GrilaEditare e;
  auto& g = e.t.g;
  g.SetRow(1);
  g.SetCol(2);
  std::vector<int> coloane;
  for (auto k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}) {
    QTest::keyClick(&g, k);
    coloane.push_back(g.Col());
  }
  // Into the block at its first cell, then past it; back in at its last cell, then past it.
  EXPECT_EQ(coloane, (std::vector<int>{3, 6, 5, 2}));
  g.SetCol(4);
  const TGridRect s = g.GetSelection();
  EXPECT_EQ(s.Left, 3);  // the selection takes the whole block
  EXPECT_EQ(s.Right, 5);
  EXPECT_EQ(g.ZonaMerge(4, 2).Left, 3);
}

TEST(TKytVirtualGrid, AMergedBlockLightsAndFadesAsOneCell) {
  GrilaEditare e;
  auto& g = e.t.g;
  g.ExtendedHotTest(4, 1);
  ASSERT_EQ(g.CeluleAprinse().Celule().size(), 1u);
  EXPECT_EQ(g.CeluleAprinse().Celule()[0].Col, 3);  // one entry, at the block's first cell
  EXPECT_TRUE(g.FadeActiv());
  g.ExtendedHotTest(5, 1);
  EXPECT_EQ(g.CeluleAprinse().Celule().size(), 1u);
  g.ExtendedHotTest(0, 1);  // fixed columns never light
  EXPECT_EQ(g.CeluleAprinse().Celule().size(), 1u);
  for (int i = 0; i < 5; ++i) g.OnTickTack(-1, -1);
  EXPECT_TRUE(g.CeluleAprinse().Gol());
}

TEST(TKytVirtualGrid, PaintsCaptionsStylesMergedBlockAndALitCell) {
  GrilaEditare e;
  auto& g = e.t.g;
  g.resize(700, 200);
  g.BeginUpdate();
  for (int c = 0; c < g.Coloane().Count(); ++c) {
    auto* col = g.Coloane().Coloana(c);
    col->SetWidth(c == 0 ? 80 : 90);
    if (c >= 1 && c <= 4) col->SetUmbrela1(QStringLiteral("grup|Sume lunare"));
    if (c >= 1 && c <= 2) col->SetUmbrela2(QStringLiteral("Prima parte"));
    if (c >= 3 && c <= 4) col->SetUmbrela2(QStringLiteral("A doua"));
    TKytCuloriColoana s3 = col->Stil(3);
    s3.Activ = true;
    s3.CuloareBackgroundNormal = 0x00DCFAF3u;  // painted as the header colour
    col->SetStil(3, s3);
  }
  g.Coloane().Coloana(6)->SetNumeColoana(QStringLiteral("Un titlu lung care se imparte pe randuri"));
  g.Linii().Linie(1)->SetStil(3);
  g.Linii().Linie(0)->Atribute = 1;
  g.EndUpdate();
  g.SetRow(1);
  g.SetCol(1);
  g.ExtendedHotTest(2, 1);
  const QImage img = g.grab().toImage();
  if (qEnvironmentVariableIsSet("QUENDEL_SCREENSHOTS"))
    img.save(qEnvironmentVariable("QUENDEL_SCREENSHOTS") + QStringLiteral("/grila.png"));
  // The second line's cells use set 3, whose pale green is painted as the header colour.
  const QRect r = g.CellRect(2, 2);
  ASSERT_TRUE(r.isValid());
  EXPECT_EQ(img.pixelColor(r.center()), CaQColor(kCuloareAntet));
  // The lit cell shows the strongest tint of the window colour.
  const QRect lit = g.CellRect(2, 1);
  EXPECT_EQ(img.pixelColor(lit.center() + QPoint(0, 6)), CaQColor(FundalCuFade(RezolvaCuloare(clWindow), 10)));
  // The current cell shows the selection colour.
  const QRect cur = g.CellRect(1, 1);
  EXPECT_EQ(img.pixelColor(cur.left() + 3, cur.bottom() - 2), CaQColor(clHighlight));
}

TEST(TKytVirtualGrid, AnOwnerFailureWhilePaintingIsShownOnceAfterThePaint) {
  QStringList mesaje;
  auto vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  {
    Grila t({atString, atInteger}, 2);
    t.g.OnGetCellValue = [](TKytVirtualGridLine*, int, TKytValoareDate& v) { v.StabilesteString(QStringLiteral("x")); };
    t.g.show();
    const QImage img = t.g.grab().toImage();  // the paint survives the failure
    t.g.grab();
    EXPECT_TRUE(mesaje.isEmpty());  // nothing shown inside the paint
    QCoreApplication::processEvents();
    EXPECT_EQ(
        mesaje,
        QStringList{QStringLiteral("Nepotrivire de date cand citesc coloana C1: Am primit String, asteptam Integer")});
    const QRect r = t.g.CellRect(1, 2);
    EXPECT_EQ(img.pixelColor(r.center()), CaQColor(clWindow));  // drawn empty
  }
  platform::SetQuestionHandler(vechi);
}

// The cell editor's number field is named by its column and reads a typed
// number whole: "12oo" and a number past what it holds are refused aloud,
// naming the column, and the cell keeps its value.
TEST(TKytVirtualGrid, TheCellEditorRefusesUnreadableNumbersNamingTheColumn) {
  GrilaEditare e;
  testsupport::TCampuriNumericeUmblate u;
  e.actiune = [&u](TKytVGridEditorForm& f) { u = testsupport::TasteazaInCampurileNumerice(&f); };
  e.t.g.SetRow(1);
  e.t.g.SetCol(1);
  QTest::keyClick(&e.t.g, Qt::Key_Return);
  ASSERT_EQ(e.deschideri, 1);
  ASSERT_EQ(u.Campuri.size(), 1) << u.Campuri.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(u.Campuri[0].contains(QStringLiteral("(C1)"))) << u.Campuri[0].toStdString();
  EXPECT_TRUE(u.Greseli.isEmpty()) << u.Greseli.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ((e.valori[{1, 0}]), 125000);
}
