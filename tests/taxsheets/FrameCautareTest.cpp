// The list frame's filters, its sorted integer list, and the frame itself
// over a small class of objects: columns, search boxes, widths, sorting.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/CodePage.h"
#include "taxsheets/FrameCuVTCautareSiFiltrare.h"

using namespace taxsheets;

namespace {

// Checks text, number and digit-prefix filters by calling Accepta directly, then a sorted key
// list, then a frame that shows objects as rows, and last a manager that shares a parent's width
// among panels. Ob describes its own fields, and the frame builds its columns and search boxes
// from that description. Each frame test fills Obiecte between IncepeActualizarea and
// TerminaActualizarea, since the rows, columns and boxes are checked only after the second call.
// Typed searches and header clicks then change what Noduri holds, which Coloana reads back as
// text. Names pass through U, so the UTF-8 literals here reach the code as AnsiString.
AnsiString U(const char* s) { return platform::Utf8ToAnsi(s); }

// The sample row object. Suma is held in ten-thousandths, so 12345 stands for 1.2345, and the
// constructor defaults let a test give just the fields it needs.
class Ob : public TObiectPentruFrameCuVT {
 public:
  Ob(const char* nume, int numar = 0, long long suma = 0, double data = 0, const char* cod = "")
      : Nume(U(nume)), Numar(numar), Suma(suma), Data(data), Cod(cod) {}
  AnsiString Nume;
  int Numar;
  long long Suma;
  double Data;
  AnsiString Cod;
  // The order of these calls is the column order the tests index by: Nume is 0, Cod is 4. A width
  // of -1 asks for an automatic width, while a positive one is used as given, as the check for 60
  // on column 1 shows.
  void DescrieCimpurile(TPseudoRTTI& d) override {
    d.AdaugaCimpString(&Ob::Nume, QStringLiteral("Nume"), -1, ocColoana | ocCautare);
    d.AdaugaCimpInteger(&Ob::Numar, QStringLiteral("Numar"), 60, ocColoana | ocCautare);
    // Suma carries ocCautare like its neighbours, yet the frame is expected to give it no search
    // box.
    d.AdaugaCimpCurrency(&Ob::Suma, QStringLiteral("Suma"), 80, ocColoana | ocCautare);
    d.AdaugaCimpTDateTime(&Ob::Data, QStringLiteral("Data"), 90, ocColoana);
    d.AdaugaCimpString(&Ob::Cod, QStringLiteral("Cod"), 70, ocColoana | ocCautare | ocCautarePrefixCifre);
  }
};

// A class whose description names a field it does not own, used to provoke the refusal.
class Alt : public TObiectPentruFrameCuVT {
 public:
  AnsiString X;
  // The member pointer is Ob's on purpose. With &Alt::X here the description would be valid and
  // the refusal test would have nothing to catch.
  void DescrieCimpurile(TPseudoRTTI& d) override { d.AdaugaCimpString(&Ob::Nume, QStringLiteral("X"), -1, 0); }
};

// Returns the shown text of column c, top to bottom, so one comparison checks both which objects
// passed the filters and their order.
QStringList Coloana(const TFrameCuVTCautareSiFiltrare& f, int c) {
  QStringList r;
  for (size_t i = 0; i < f.Noduri().size(); ++i) r << f.VTGetText(int(i), c);
  return r;
}

}  // namespace

// Every word of the search must be found, in any order, with case and diacritics ignored on both
// sides. "gam, alf" fails on "Alfa Beta" because "gam" is missing, and a search made only of
// separators has no words, so it accepts everything.
TEST(CautareText, FullTextWordsInAnyOrderWithoutDiacritics) {
  struct Caz {
    const char* cautare;
    const char* text;
    bool trece;
  } cazuri[] = {
      {"gam, alf", "Alfa Beta Gama", true},  {"gam, alf", "Alfa Beta", false},
      {"", "orice", true},                   {" ,.; ", "orice", true},
      {"scoala", "Şcoala Gimnazială", true}, {"şcoală", "SCOALA", true},
      {"ţară", "Tara mea", true},            {"TARA", "ţară", true},
      {"îngheţ", "Inghet", true},            {"ghe.x", "Inghet", false},
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(TFiltruSimpluText(U(c.cautare)).Accepta(U(c.text)), c.trece) << c.cautare << " / " << c.text;
}

TEST(CautareText, PrefixOfDigits) {
  // Only the digits count, on both sides. The search becomes 180; "18-09" reads as 1809 and starts
  // with it, "1-08" reads as 108 and does not, and "18" is shorter than the prefix.
  TFiltruClasificatiiText f("1 80", true);
  EXPECT_TRUE(f.Accepta("180"));
  EXPECT_TRUE(f.Accepta("18-09"));
  EXPECT_FALSE(f.Accepta("1-08"));
  EXPECT_FALSE(f.Accepta("18"));
  EXPECT_TRUE(TFiltruClasificatiiText("abc", true).Accepta("1-08"));  // no digits: empty prefix
}

// An invalid text must let everything pass, so those rows have an empty nuTrec. A missing minimum
// is allowed: "-5" is a range up to 5, not the number minus five.
TEST(CautareText, NumbersRangesAndOperators) {
  struct Caz {
    const char* text;
    std::vector<long long> trec, nuTrec;  // whole numbers
  } cazuri[] = {
      {"10-20", {10, 15, 20}, {9, 21}},
      {"<5", {4, 0}, {5, 6}},
      {">5", {6}, {5, 4}},
      {"5", {5}, {4, 6}},
      {"-5", {0, 5}, {6}},
      {"5.5", {0, 5, 6, 1000}, {}},   // invalid: everything passes
      {"=5", {0, 5, 6}, {}},          // invalid
      {"5,5", {}, {5, 6}},            // an equality no whole number meets
      {" 1 0 - 2 0 ", {10, 20}, {21}},
      {"", {0, 7}, {}},
      {"1,2,3", {4}, {}},             // two commas: invalid
      {"1-2-3", {9}, {}},             // a second '-' in the maximum: invalid
  };
  for (const Caz& c : cazuri) {
    TFiltruValoriNumerice f(c.text);
    // The filter compares amounts in ten-thousandths, so the whole numbers of the table are scaled
    // first. "5,5" becomes 55000, which lies between 50000 and 60000 and so equals neither.
    for (long long v : c.trec) EXPECT_TRUE(f.Accepta(v * 10000)) << c.text << " " << v;
    for (long long v : c.nuTrec) EXPECT_FALSE(f.Accepta(v * 10000)) << c.text << " " << v;
  }
  TFiltruValoriNumerice z("<5,25");
  EXPECT_EQ(z.Operand, 52500);
  EXPECT_EQ(TFiltruValoriNumerice("3,5").Operand, 35000);
  // Decimals past the second are cut, not rounded: 3,567 gives 35600, where rounding would give
  // 35700.
  EXPECT_EQ(TFiltruValoriNumerice("3,567").Operand, 35600);
}

TEST(KytSortedIntegerList, KeepsKeysInOrderOnce) {
  TKytSortedIntegerList l;
  // The keys are deliberately out of order and include a negative one, so the ascending check
  // below depends on where Adauga inserts them.
  const int chei[] = {50, 7, 33, 7000, -4, 12, 8, 9, 10, 11, 90, 1};
  for (int k : chei) l.Adauga(k, k * 2);
  ASSERT_EQ(l.Count(), 12);
  // Capacity runs ahead of the count: 12 keys sit in room for 20.
  EXPECT_EQ(l.Capacitate(), 20);
  for (int i = 1; i < l.Count(); ++i) EXPECT_LT(l.Cheie(i - 1), l.Cheie(i));
  for (int k : chei) {
    const int i = l.IndexOf(k);
    ASSERT_GE(i, 0) << k;
    EXPECT_EQ(l.Valoare(i), k * 2);
  }
  // 13 falls in the gap between 12 and 33, and 99999 lies past the last key, 7000. Both kinds of
  // miss must give -1.
  EXPECT_EQ(l.IndexOf(13), -1);
  EXPECT_EQ(l.IndexOf(99999), -1);
  try {
    // 33 is already in the list. A second insert must throw rather than replace the value, and the
    // message names the key.
    l.Adauga(33, 0);
    ADD_FAILURE();
  } catch (const KytException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Incerci sa adaugi 33 a doua oara!"));
  }
}

TEST(TFrameCuVTCautareSiFiltrare, ColumnsAndBoxesAppearWithTheFirstObjects) {
  TFrameCuVTCautareSiFiltrare f;
  f.resize(900, 400);
  // isVisible is true only when the parent is shown too, so without this the later check that VT
  // appears could not pass.
  f.show();
  // A build with no objects has no description to take columns from, so the list stays hidden and
  // without columns.
  f.IncepeActualizarea();
  f.TerminaActualizarea();
  EXPECT_FALSE(f.VT->isVisible());
  EXPECT_EQ(f.DefinitiiColoane().size(), 0u);

  f.IncepeActualizarea();
  f.Obiecte.Adauga(std::make_unique<Ob>("Ana", 5, 12345, 40000.5, "180"));
  f.TerminaActualizarea();
  EXPECT_TRUE(f.VT->isVisible());
  ASSERT_EQ(f.DefinitiiColoane().size(), 5u);
  QStringList titluri;
  for (int c = 0; c < 5; ++c) titluri << f.VT->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titluri, (QStringList{"Nume", "Numar", "Suma", "Data", "Cod"}));
  // Text and integer fields get boxes; the amount gets none; the date is not searchable.
  ASSERT_EQ(f.PaneluriCautare().size(), 3u);
  // These indexes count boxes, not columns. Suma and Data have none, so box 2 belongs to Cod,
  // column 4, whose digit-prefix option gives it a different panel from that of Nume.
  EXPECT_NE(dynamic_cast<TPanelCautareFullText*>(f.PaneluriCautare()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<TPanelCautareValoriNumerice*>(f.PaneluriCautare()[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<TPanelCautareSimbolText*>(f.PaneluriCautare()[2].get()), nullptr);
  EXPECT_EQ(f.PaneluriCautare()[0]->Eticheta->text(), QStringLiteral("Nume:"));
  EXPECT_EQ(f.VTGetText(0, 1), QStringLiteral("5"));
  // 12345 ten-thousandths is 1.2345, shown with two decimals and a comma.
  EXPECT_EQ(f.VTGetText(0, 2), QStringLiteral("1,23"));
  // There are only five columns; an index past them gives this text instead of failing.
  EXPECT_EQ(f.VTGetText(0, 9), QStringLiteral("Err"));
  EXPECT_EQ(f.VT->columnWidth(1), 60);
  // The elastic band shares its whole width among the boxes.
  int latime = 0;
  for (const auto& p : f.PaneluriCautare()) latime += p->Panou->width();
  EXPECT_LE(latime, f.BandaFiltrare->width());  // integer shares: a pixel per box may be left
  EXPECT_GT(latime, f.BandaFiltrare->width() - 3);
  // A second build keeps the boxes.
  f.IncepeActualizarea();
  f.TerminaActualizarea();
  EXPECT_EQ(f.PaneluriCautare().size(), 3u);
}

TEST(TFrameCuVTCautareSiFiltrare, AFieldOfAnotherClassIsRefused) {
  TFrameCuVTCautareSiFiltrare f;
  f.IncepeActualizarea();
  // Adding the object stands outside the try: the refusal must come from TerminaActualizarea, when
  // the description is used.
  f.Obiecte.Adauga(std::make_unique<Alt>());
  try {
    f.TerminaActualizarea();
    ADD_FAILURE();
  } catch (const KytException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cimpul specificat nu apartine obiectului sablon!"));
  }
}

TEST(TFrameCuVTCautareSiFiltrare, AutomaticWidthLeavesOutTheWidestTenth) {
  TFrameCuVTCautareSiFiltrare f;
  f.resize(900, 400);
  f.IncepeActualizarea();
  // 25 texts: 23 short ones, then a long and a longer one.
  for (int i = 0; i < 23; ++i) f.Obiecte.Adauga(std::make_unique<Ob>(("Nume " + std::to_string(i)).c_str()));
  f.Obiecte.Adauga(std::make_unique<Ob>("Un nume foarte foarte lung de tot"));
  f.Obiecte.Adauga(std::make_unique<Ob>("Un nume si mai lung, foarte foarte lung de tot"));
  f.TerminaActualizarea();
  // The expected widths are measured with the list's own font, so the test does not depend on the
  // fonts of the machine.
  const QFontMetrics fm(f.VT->font());
  const int lung = fm.horizontalAdvance(QStringLiteral("Un nume foarte foarte lung de tot"));
  const int maiLung = fm.horizontalAdvance(QStringLiteral("Un nume si mai lung, foarte foarte lung de tot"));
  // k = 2: the histogram is walked back until two texts are counted.
  EXPECT_EQ(f.VT->columnWidth(0), lung + 24);
  EXPECT_LT(f.VT->columnWidth(0) - 24, maiLung);
  // With fewer than ten objects the widest text fits.
  TFrameCuVTCautareSiFiltrare g;
  g.IncepeActualizarea();
  g.Obiecte.Adauga(std::make_unique<Ob>("Scurt"));
  g.Obiecte.Adauga(std::make_unique<Ob>("Un nume si mai lung, foarte foarte lung de tot"));
  g.TerminaActualizarea();
  EXPECT_EQ(g.VT->columnWidth(0), maiLung + 24);
  // The caption when it is wider than every text.
  TFrameCuVTCautareSiFiltrare h;
  h.IncepeActualizarea();
  h.Obiecte.Adauga(std::make_unique<Ob>("A"));
  h.TerminaActualizarea();
  // The caption is measured with the header's font, which may differ from that of the rows.
  EXPECT_EQ(h.VT->columnWidth(0), QFontMetrics(h.VT->header()->font()).horizontalAdvance("Nume") + 24);
}

TEST(TFrameCuVTCautareSiFiltrare, HeaderClicksSortTheObjects) {
  TFrameCuVTCautareSiFiltrare f;
  f.resize(900, 400);
  f.show();
  f.IncepeActualizarea();
  f.Obiecte.Adauga(std::make_unique<Ob>("beta", 2, 300));
  f.Obiecte.Adauga(std::make_unique<Ob>("  Alfa", 3, 100));
  f.Obiecte.Adauga(std::make_unique<Ob>("gama", 1, 200));
  f.TerminaActualizarea();
  // The click goes to the header's viewport, the widget that receives the mouse, 5 pixels inside
  // the section's left edge.
  auto clic = [&](int c) {
    const QHeaderView* h = f.VT->header();
    QTest::mouseClick(f.VT->header()->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
  };
  clic(0);
  EXPECT_EQ(Coloana(f, 0), (QStringList{"  Alfa", "beta", "gama"}));
  EXPECT_EQ(f.VT->header()->sortIndicatorOrder(), Qt::AscendingOrder);
  // A repeated click on the same column flips the direction, and a third flips it back, so there
  // is no unsorted state in between.
  clic(0);
  EXPECT_EQ(Coloana(f, 0), (QStringList{"gama", "beta", "  Alfa"}));
  EXPECT_EQ(f.VT->header()->sortIndicatorOrder(), Qt::DescendingOrder);
  clic(0);
  EXPECT_EQ(Coloana(f, 0), (QStringList{"  Alfa", "beta", "gama"}));
  // Another column: ascending again; integers from the smallest, amounts from the largest.
  clic(1);
  EXPECT_EQ(Coloana(f, 1), (QStringList{"1", "2", "3"}));
  clic(2);
  // The first click on Suma gives 300, 200, 100, hence beta, gama, Alfa.
  EXPECT_EQ(Coloana(f, 0), (QStringList{"beta", "gama", "  Alfa"}));
  // The order is the objects' own: a rebuild keeps it.
  f.IncepeActualizarea();
  f.TerminaActualizarea();
  EXPECT_EQ(Coloana(f, 0), (QStringList{"beta", "gama", "  Alfa"}));
}

TEST(TFrameCuVTCautareSiFiltrare, TypedSearchesFilterAndALoneMatchIsSelected) {
  TFrameCuVTCautareSiFiltrare f;
  f.resize(900, 400);
  f.show();
  f.IncepeActualizarea();
  f.Obiecte.Adauga(std::make_unique<Ob>("Popescu Ion", 12, 0, 0, "1800101"));
  f.Obiecte.Adauga(std::make_unique<Ob>("Ionescu Maria", 25, 0, 0, "2960229"));
  // The raw pointer is kept to set the highlight and to compare identity at the end. The frame's
  // list owns the object from the Adauga call on, so it must not be deleted here.
  auto* ev = new Ob("Ştefan Ana", 7, 0, 0, "18-09");
  ev->Evidentiat = true;
  f.Obiecte.Adauga(std::unique_ptr<Ob>(ev));
  f.TerminaActualizarea();
  // The highlighted object first, then the others in their order.
  EXPECT_EQ(Coloana(f, 0), (QStringList{platform::FromAnsi(U("Ştefan Ana")), "Popescu Ion", "Ionescu Maria"}));
  EXPECT_EQ(f.VT->model()->data(f.VT->model()->index(0, 0), Qt::FontRole).value<QFont>().bold(), true);
  // Three rows match the empty boxes, so nothing is selected by itself.
  EXPECT_EQ(f.ObiectulSelectat(), nullptr);

  QTest::keyClicks(f.CasetaCautare(QStringLiteral("Nume")), QStringLiteral("ion"));
  EXPECT_EQ(Coloana(f, 0), (QStringList{"Popescu Ion", "Ionescu Maria"}));
  // The keys are appended, making the search "ion pop". Only Popescu Ion has both words, and as
  // the single row left it becomes the selected object.
  QTest::keyClicks(f.CasetaCautare(QStringLiteral("Nume")), QStringLiteral(" pop"));
  EXPECT_EQ(Coloana(f, 0), (QStringList{"Popescu Ion"}));
  EXPECT_EQ(static_cast<Ob*>(f.ObiectulSelectat())->Nume, "Popescu Ion");
  f.CasetaCautare(QStringLiteral("Nume"))->clear();
  QTest::keyClicks(f.CasetaCautare(QStringLiteral("Numar")), QStringLiteral("10-20"));
  EXPECT_EQ(Coloana(f, 0), (QStringList{"Popescu Ion"}));
  f.CasetaCautare(QStringLiteral("Numar"))->clear();
  // The prefix is 180: 1800101 and 18-09 pass, 2960229 does not. The highlighted object still
  // comes first though it was added last.
  QTest::keyClicks(f.CasetaCautare(QStringLiteral("Cod")), QStringLiteral("1 80"));
  EXPECT_EQ(Coloana(f, 0), (QStringList{platform::FromAnsi(U("Ştefan Ana")), "Popescu Ion"}));
  QTest::keyClicks(f.CasetaCautare(QStringLiteral("Nume")), QStringLiteral("stef"));
  EXPECT_EQ(static_cast<Ob*>(f.ObiectulSelectat()), ev);
}

TEST(TManagerPanelElastic, SharesTheWidthByWeight) {
  QWidget suport;
  suport.resize(500, 49);
  // Builds a panel described to the manager through dynamic properties. The parent widget owns it,
  // and the width it has when attached serves as its weight if it is elastic.
  auto panou = [&](int latime, bool elastic, int minim, const char* aliniere = "left") {
    auto* p = new QFrame(&suport);
    p->resize(latime, 49);
    p->setProperty("elastic", elastic);
    p->setProperty("latimeMinima", minim);
    p->setProperty("aliniere", QLatin1String(aliniere));
    return p;
  };
  QFrame* a = panou(100, true, 50);
  QFrame* b = panou(300, true, 50);
  QFrame* c = panou(100, false, 0, "right");
  TManagerPanelElastic m;
  m.Ataseaza(&suport);
  m.Redimensioneaza();
  // W - S = 500 - (50 + 50 + 100) = 300, shared 1:3.
  EXPECT_EQ(a->width(), 125);
  EXPECT_EQ(b->width(), 275);
  EXPECT_EQ(c->width(), 100);
  EXPECT_EQ(b->x(), 125);
  EXPECT_EQ(c->x(), 400);
  // Too narrow: nothing changes.
  suport.resize(150, 49);
  m.Redimensioneaza();
  EXPECT_EQ(a->width(), 125);
  // A child that is not a panel, or a panel aligned otherwise, is refused.
  auto* straina = new QPushButton(&suport);
  straina->setObjectName(QStringLiteral("Buton"));
  suport.setObjectName(QStringLiteral("Suport"));
  try {
    m.Ataseaza(&suport);
    ADD_FAILURE();
  } catch (const KytException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Panoul de suport - Suport:QWidget trebuie sa contina exclusiv controale de "
                                          "tip TCustomPanel; Controlul Buton:QPushButton *NU* are ce cauta acolo!"));
  }
  // The button must go first, or the next Ataseaza would still have a child that is not a panel,
  // and the alignment check could not be told apart.
  delete straina;
  a->setProperty("aliniere", QStringLiteral("top"));
  a->setObjectName(QStringLiteral("A"));
  try {
    m.Ataseaza(&suport);
    ADD_FAILURE();
  } catch (const KytException& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Toate panourile de sectiune trebuie sa fie aliniate")));
    EXPECT_TRUE(e.Message().contains(QStringLiteral("A:QFrame")));
  }
}
