/*
 * These tests drive the modal grid in which monthly values per employee are typed, and the small
 * window that edits two timesheet values of one employee. A fixture writes a demo school to a
 * temporary folder, builds its statement and makes it current. A test hands a callback to
 * LaFereastraModala before the call that opens the window. The callback types and clicks while
 * that call waits, and the stored values are checked once it returns. Hours are typed as decimals
 * with a comma but stored as whole hundredths, so 7,77 is held as 777.
 */
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <cmath>

#include "calculation/Context.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "employees/Ferestre.h"
#include "employees/ListaAngajatiForm.h"
#include "employees/ZeceLinii.h"
#include "foundation/controls/FullControlEdit.h"
#include "platform/MessageSink.h"
#include "tests/employees/Suport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace employees::lista_angajati_form_test {
namespace {

using calculation::TImageColection;
using platform::AnsiString;

const char* kFolder = "C:\\ScoalaGrila\\";

// Names in the statement's data are ANSI strings, so a name with Romanian letters must be
// converted before it is compared with them or used as a key.
AnsiString A(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

// The messages shown while it lives.
struct Mesaje {
  QStringList texte;
  // The handler that was in place before, kept so that the destructor can put it back.
  platform::QuestionHandler vechi;
  Mesaje() {
    // The handler captures this, so the object must stay where it was built for as long as the
    // handler is set. Each question is stored as caption, a bar, then its lines, and is answered
    // with 1, so no test stops at a message.
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      texte << q.Caption + QLatin1Char('|') + q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  ~Mesaje() { platform::SetQuestionHandler(std::move(vechi)); }
};

// The demo school in a month of 22 working days, its statement current and
// the employee windows registered.
class GrilaListe : public ::testing::Test {
 protected:
  // The order matters: old statements are released first, the files are written next, and Incarca
  // then builds the statement from that folder.
  void SetUp() override {
    calculation::ElibereazaStatele();
    tools::OptiuniDemo o;
    o.ZileLucratoare = 22;
    tools::ScrieInstitutiaDemo(kFolder, o);
    Incarca();
    InregistreazaFerestrele();
  }
  void TearDown() override { calculation::ElibereazaStatele(); }
  // Also called in the middle of a test, after the statements are released, to build a fresh one
  // from the saved files. It resets s, and references taken from the earlier statement must not be
  // used afterwards.
  void Incarca() {
    s = &calculation::CreeazaStatDePlata(kFolder);
    calculation::SetStatCurent(s);
  }
  // Goes through s on every call, so it follows the statement that Incarca loaded last.
  data::TLunaCurentaDB& L() { return s->DateLunaCurenta(); }

  testsupport::TempRoot root;
  TImageColection* s = nullptr;
};

// A wrong window type is recorded as a failure but does not stop the test; the caller still
// receives null.
TListaAngajatiForm* Grila(QWidget* w) {
  auto* f = qobject_cast<TListaAngajatiForm*>(w);
  EXPECT_NE(f, nullptr);
  return f;
}

// Row 0 holds the headings, so the search starts at 1. A missing name fails the test and gives row
// 1, which lets the callback go on and close its window.
int RandulLui(TListaAngajatiForm* f, const char* nume) {
  for (int r = 1; r < f->Celule()->RowCount(); ++r)
    if (f->Celule()->Cells(0, r) == QString::fromUtf8(nume)) return r;
  ADD_FAILURE() << nume;
  return 1;
}

void ClickValoare(TListaAngajatiForm* f, int rand) {
  QTableView* g = f->StringGrid1;
  // Celule counts the heading as row 0 while the view's model starts at the first employee, hence
  // rand - 1: row 3 of the cells is model row 2. Column 2 holds the value.
  const QRect r = g->visualRect(g->model()->index(rand - 1, 2));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// Keys to whatever holds the focus (the grid, then its cell editor).
void Tasteaza(const QString& text) {
  // The focus is looked up again for every key, because the first key opens the cell editor and
  // the following ones must go there.
  for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

TEST_F(GrilaListe, DaysWorkedTypedCheckedSavedReadAgainAndEvaluated) {
  test::LaFereastraModala([](QWidget* w) {
    TListaAngajatiForm* f = Grila(w);
    EXPECT_EQ(f->windowTitle(), "Timp lucrat");
    EXPECT_EQ(f->Lista->item(0)->text(), "Timp lucrat");
    EXPECT_EQ(f->Celule()->Cells(0, 0), "Numele");
    EXPECT_EQ(f->Celule()->Cells(1, 0), "Functia");
    EXPECT_EQ(f->Celule()->Cells(2, 0), "Timp lucrat");
    // The days-worked list neither adds nor removes.
    EXPECT_TRUE(f->BitBtn1->isHidden());
    EXPECT_TRUE(f->BitBtn2->isHidden());
    // With the two other buttons hidden, this one takes the leftmost place.
    EXPECT_EQ(f->BitBtn3->x(), 2);
    const int popescu = RandulLui(f, "Popescu"), ionescu = RandulLui(f, "Ionescu"),
              georgescu = RandulLui(f, "Georgescu");
    EXPECT_EQ(f->Celule()->Cells(1, popescu), "Profesor");
    EXPECT_EQ(f->Celule()->Cells(2, popescu), "22");
    // 30 days typed, another row clicked: the row is checked first and shows 22.
    ClickValoare(f, popescu);
    // The month has 22 working days, so 30 is too many.
    Tasteaza("30");
    EXPECT_TRUE(f->RandInEditare());
    EXPECT_EQ(f->Celule()->Cells(2, popescu).trimmed(), "30");
    ClickValoare(f, ionescu);
    EXPECT_FALSE(f->RandInEditare());
    EXPECT_EQ(f->Celule()->Cells(2, popescu), "22");
    Tasteaza("15");
    // A letter reaches no cell.
    Tasteaza("x");
    EXPECT_EQ(f->Celule()->Cells(2, ionescu).trimmed(), "15");
    // Selecting another cell checks the pending row; the new row is typed.
    ClickValoare(f, georgescu);
    Tasteaza("40");
    test::Captura(*f, "TListaAngajatiForm_TimpLucrat");
    // Closed with the row still pending: it is checked before the list reads back.
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
  });
  L().TimpLucrat->Editeaza("Timp lucrat", 0);
  // The flag must be down again once the window has closed.
  EXPECT_FALSE(L().TimpLucrat->InEditare);
  EXPECT_EQ(L().TimpLucrat->GetValoare("Popescu"), 22);
  EXPECT_EQ(L().TimpLucrat->GetValoare("Ionescu"), 15);
  // 40 refused: he keeps the 17 days the month leaves beside his 5 of rest leave.
  EXPECT_EQ(L().TimpLucrat->GetValoare("Georgescu"), 17);

  // "luna curenta.bin" saved and read again holds the value, and the
  // evaluated statement's days worked follow it.
  s->SalveazaFisierele(kFolder);
  // The statement in memory is dropped before loading, so the 15 checked below can come only from
  // the saved files. Until Incarca runs, s must not be used.
  calculation::ElibereazaStatele();
  Incarca();
  EXPECT_EQ(L().TimpLucrat->GetValoare("Ionescu"), 15);
  Mesaje m;
  const calculation::TStatEvaluat r = calculation::EvalueazaStatul(*s, 0);
  // The column is found by the start of its title; -1 means not found and is ruled out before it
  // serves as an index.
  int coloana = -1;
  for (size_t j = 0; j < r.Coloane.size(); ++j)
    if (platform::FromAnsi(r.Coloane[j].NumeColoana).startsWith(QStringLiteral("Numar zile lucrate"))) coloana = int(j);
  ASSERT_GE(coloana, 0);
  // Without this flag the loop would pass silently if Ionescu were absent from the evaluated
  // statement.
  bool gasit = false;
  for (size_t i = 0; i < r.Angajati.size(); ++i)
    if (r.Angajati[i] == "Ionescu") {
      EXPECT_EQ(r.Valori[i][size_t(coloana)], 15);
      gasit = true;
    } else if (r.Angajati[i] == "Popescu") {
      EXPECT_EQ(r.Valori[i][size_t(coloana)], 22);
    }
  EXPECT_TRUE(gasit);
}

TEST_F(GrilaListe, HoursListAddsThroughTheSelectionAndRemovesKeepingWhatWasTyped) {
  data::TNumarOre& ore = *L().NumarOre;
  // Two employees are added below and one of them is removed again, so the count must end one
  // higher.
  const int inainte = ore.Numar();
  ASSERT_GE(ore.IndexOf("Stan"), 0);
  test::LaFereastraModala([&](QWidget* w) {
    TListaAngajatiForm* f = Grila(w);
    EXPECT_FALSE(f->BitBtn1->isHidden());
    EXPECT_EQ(f->BitBtn1->x(), 2);
    EXPECT_EQ(f->BitBtn2->x(), f->BitBtn1->width() + 4);
    EXPECT_EQ(f->BitBtn3->x(), f->BitBtn1->width() + 4 + f->BitBtn2->width() + 2);
    EXPECT_EQ(f->BitBtn2->text(), "Şterge angajatul selectat din lista");
    // A value typed, then the add command: the typed value stays.
    // Hours are shown and typed as the statement shows them.
    EXPECT_EQ(f->Celule()->Cells(2, RandulLui(f, "Stan")), "13,00");
    ClickValoare(f, RandulLui(f, "Stan"));
    Tasteaza("7,77");
    // This callback is for the selection window and is set up before the click on BitBtn1 that
    // opens it, inside the callback of the grid itself.
    test::LaFereastraModala([](QWidget* d) {
      auto* sel = qobject_cast<TSelectieAngajati*>(d);
      ASSERT_NE(sel, nullptr);
      EXPECT_EQ(sel->windowTitle(), "Quendel - Selectie angajati");
      // Didactic employees not yet listed, by name.
      QStringList nume;
      for (int i = 0; i < sel->ListView1->topLevelItemCount(); ++i) nume << sel->ListView1->topLevelItem(i)->text(0);
      EXPECT_TRUE(nume.contains("Popescu"));
      EXPECT_FALSE(nume.contains("Stan"));
      EXPECT_FALSE(nume.contains("Vasilescu"));
      // The names are compared with a sorted copy of themselves, which checks the order without
      // fixing the demo school's full list.
      EXPECT_EQ(nume, [&] {
        QStringList n = nume;
        n.sort();
        return n;
      }());
      for (int i = 0; i < sel->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = sel->ListView1->topLevelItem(i);
        // Sets the state of every row, so any selection the window opened with is cleared as well.
        it->setSelected(it->text(0) == "Popescu" || it->text(0) == "Constantinescu");
      }
      EXPECT_EQ(sel->ListView1->topLevelItem(0)->text(1).isEmpty(), false);
      test::Captura(*sel, "TSelectieAngajati");
      QTest::mouseClick(sel->OK, Qt::LeftButton);
    });
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    // Rows are looked up by name again after the addition, since new employees may have moved
    // them.
    EXPECT_EQ(f->Celule()->Cells(2, RandulLui(f, "Stan")), "7,77");
    const int popescu = RandulLui(f, "Popescu");
    EXPECT_EQ(f->Celule()->Cells(2, popescu), "0,00");
    // Called for its check alone: it fails the test if the name is not in the grid.
    RandulLui(f, "Constantinescu");
    test::Captura(*f, "TListaAngajatiForm_NumarOre");
    // The selected row is removed.
    ClickValoare(f, popescu);
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    for (int r = 1; r < f->Celule()->RowCount(); ++r) EXPECT_NE(f->Celule()->Cells(0, r), "Popescu");
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
  });
  ore.Editeaza("Numar de ore plata cu ora", 2);
  EXPECT_EQ(ore.Numar(), inainte + 1);
  EXPECT_EQ(ore.GetValoare("Stan"), 777);
  EXPECT_EQ(ore.IndexOf("Popescu"), -1);
  EXPECT_EQ(ore.GetValoare("Constantinescu"), 0);
  // A value of 0 does not by itself show that he is listed, so his index is checked too.
  EXPECT_GE(ore.IndexOf("Constantinescu"), 0);
}

// "20" typed means 20 hours (20,00), not 0,20; what cannot be hours is refused
// aloud and the cell keeps its value.
TEST_F(GrilaListe, HoursAreTypedAsTheStatementShowsThem) {
  data::TNumarOre& ore = *L().NumarOre;
  ASSERT_EQ(ore.GetValoare("Stan"), 1300);
  Mesaje m;
  test::LaFereastraModala([&](QWidget* w) {
    TListaAngajatiForm* f = Grila(w);
    const int stan = RandulLui(f, "Stan"), munteanu = RandulLui(f, "Munteanu");
    EXPECT_EQ(f->Celule()->Cells(2, stan), "13,00");
    EXPECT_EQ(f->Celule()->Cells(2, munteanu), "14,00");
    ClickValoare(f, stan);
    // Whole hours are scaled on leaving the row: 20 becomes 20,00, and 2,5 further down becomes
    // 2,50, stored as 250.
    Tasteaza("20");
    ClickValoare(f, munteanu);
    EXPECT_EQ(f->Celule()->Cells(2, stan), "20,00");
    // Two commas cannot be a number of hours, so leaving the row brings back 14,00 and gives the
    // first message.
    Tasteaza("1,2,3");
    ClickValoare(f, stan);
    EXPECT_EQ(f->Celule()->Cells(2, munteanu), "14,00");
    Tasteaza("2,5");
    ClickValoare(f, munteanu);
    EXPECT_EQ(f->Celule()->Cells(2, stan), "2,50");
    // Three decimals are refused as well, this time when the window closes with the row still
    // pending. Munteanu therefore keeps 1400.
    Tasteaza("3,125");
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
  });
  ore.Editeaza("Numar de ore plata cu ora", 2);
  EXPECT_EQ(ore.GetValoare("Stan"), 250);
  EXPECT_EQ(ore.GetValoare("Munteanu"), 1400);
  // Two refused entries give two messages, in the order typed. The size is asserted first because
  // both are then read by index.
  ASSERT_EQ(m.texte.size(), 2);
  EXPECT_TRUE(m.texte[0].contains(QString::fromUtf8("„1,2,3” nu este un număr de ore: o singură virgulă este permisă")))
      << m.texte[0].toStdString();
  EXPECT_TRUE(m.texte[1].contains(QString::fromUtf8("cel mult două zecimale"))) << m.texte[1].toStdString();
}

// The hourly-pay list says in what unit its hours are read: the rule once,
// and for the chosen row the divisor the pay rule itself uses, checked here
// against the statement's own evaluation of that teacher's 20 hours.
TEST_F(GrilaListe, TheHourlyPayListShowsTheUnitThePayRuleReads) {
  data::TNumarOre& ore = *L().NumarOre;
  // 2000 stands for 20,00 hours. The columns are recalculated next, so that the variables read
  // below follow from this value.
  ore.SetValoare("Stan", 2000);
  s->ActualizeazaColoanele(0, false);
  const QStringList variabile = calculation::VariabileleAngajatului(*s, "Stan").split(QLatin1Char('\n'));
  // Each line is split at semicolons, with the name in the second field and the value in the
  // third. An unknown name fails the test and gives 0, which the assertions on the norm and the
  // pay then stop at.
  auto valoare = [&](const char* nume) -> int64_t {
    for (const QString& l : variabile) {
      const QStringList c = l.split(QLatin1Char(';'));
      if (c.size() >= 3 && c[1] == QLatin1String(nume)) return c[2].toLongLong();
    }
    ADD_FAILURE() << nume;
    return 0;
  };
  // The norm is held in hundredths too; 1800 would give 18.
  const int64_t norma = valoare("Norma2") / 100;
  ASSERT_GT(norma, 0);
  const int64_t plata = valoare("SumaOreDidacticaBaza");
  ASSERT_GT(plata, 0);
  // The 20 hours are paid as 20/norma of one of the salaries the rule may read.
  bool regasit = false;
  for (const char* salar :
       {"SalarConformLegiiD", "SalarConformLegiIDC", "IncadrareDidacticiRefC", "IncadrareDidacticiRefTavrin"}) {
    const double asteptat = double(valoare(salar)) * 20 / double(norma);
    // Salaries of 0 are skipped, as they would match nothing useful. The margin is a thousandth
    // plus one unit, to absorb rounding: a salary of 90000 with norm 18 gives 100000 expected, and
    // a pay within 101 of it is accepted.
    if (asteptat > 0 && std::abs(double(plata) - asteptat) <= asteptat / 1000 + 1) regasit = true;
  }
  EXPECT_TRUE(regasit) << plata << " for norm " << norma;

  test::LaFereastraModala([&](QWidget* w) {
    TListaAngajatiForm* f = Grila(w);
    auto* regula = f->findChild<QLabel*>(QStringLiteral("UnitateOre"));
    auto* rand = f->findChild<QLabel*>(QStringLiteral("UnitateOreRand"));
    ASSERT_NE(regula, nullptr);
    ASSERT_NE(rand, nullptr);
    EXPECT_TRUE(regula->text().contains(QStringLiteral("o oră efectuată în lună"))) << regula->text().toStdString();
    EXPECT_TRUE(regula->text().contains(QStringLiteral("normei de plată cu ora a funcţiei de bază")));
    // The second label speaks of the chosen row, so Stan must be selected before it is read.
    ClickValoare(f, RandulLui(f, "Stan"));
    EXPECT_TRUE(rand->text().startsWith(QStringLiteral("Stan: o oră = 1/%1 din salariu").arg(norma)))
        << rand->text().toStdString();
    EXPECT_TRUE(rand->text().contains(QStringLiteral("20,00 ore = 20,00/%1").arg(norma))) << rand->text().toStdString();
    test::Captura(*f, "TListaAngajatiForm_UnitateOre");
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
  });
  ore.Editeaza("Numar de ore plata cu ora", 2);
  // Another list says nothing of the kind.
  test::LaFereastraModala([&](QWidget* w) {
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("UnitateOre")), nullptr);
    QTest::mouseClick(Grila(w)->BitBtn3, Qt::LeftButton);
  });
  L().NumarOre50->Editeaza("Ore suplimentare 50%", 2);
}

TEST_F(GrilaListe, WithEveryEligibleEmployeeListedTheAddCommandSaysSo) {
  data::TPrimeCompletare& prime = *L().PrimeCompletare;
  // The list must already have entries, so that the message below means a full list and not an
  // empty one.
  ASSERT_GT(prime.Numar(), 0);
  Mesaje m;
  test::LaFereastraModala([&](QWidget* w) {
    TListaAngajatiForm* f = Grila(w);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
  });
  const int n = prime.Numar();
  prime.Editeaza("Prime la alte scoli", 4);
  // Exactly one message is expected, in the caption, bar and text form that Mesaje stores.
  EXPECT_EQ(m.texte, QStringList{"Quendel|Toti angajatii eligibili au fost inclusi in lista"});
  EXPECT_EQ(prime.Numar(), n);
}

TEST_F(GrilaListe, TheLevelFrameTakesTheStatementsLevels) {
  TZeceLinii z;
  z.Aranjeaza();
  EXPECT_EQ(z.NumarNivele(), 1);
  EXPECT_EQ(z.height(), 1);
  // The frame does not follow the list by itself here: Aranjeaza is called again after the change,
  // and the height goes from 1 to 90.
  s->Configurare()->ListaNivele = {A("Învăţământ gimnazial"), A("Învăţământ liceal")};
  z.Aranjeaza();
  EXPECT_EQ(z.height(), 90);
  EXPECT_EQ(z.Label(4)->text(), "Învăţământ liceal");
}

TEST_F(GrilaListe, HeadlessTheGridDoesNotWaitAndChangesNothing) {
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  const int32_t v = L().TimpLucrat->GetValoare("Popescu");
  // No callback is prepared, so nothing would close a window that waited here.
  L().TimpLucrat->Editeaza("Timp lucrat", 0);
  EXPECT_EQ(L().TimpLucrat->GetValoare("Popescu"), v);
  EXPECT_FALSE(L().TimpLucrat->InEditare);
}

// ------------------------------------------------------------ hours window

class FereastraOre : public GrilaListe {
 protected:
  // The base SetUp must run first, because it creates the statement from which the employee is
  // taken.
  void SetUp() override {
    GrilaListe::SetUp();
    data::TListaAngajati& lista = s->ListaAngajati();
    for (int i = 0; i < lista.NumarAngajati(); ++i)
      if (lista.GetAngajat(i)->Inregistrare()->GetNume1() == A("Ştefănescu")) x.Angajat = lista.GetAngajat(i);
    // Stops here if the name was not found, since the next line goes through the pointer.
    ASSERT_NE(x.Angajat, nullptr);
    x.ListaOverride = &x.Angajat->ListaDiferente();
    x.SetTablouCalculRapid(&t);
    // Starting values of 3,50 and 2,00 hours, which the window must show when it opens.
    L().Pontaj1->SetValoare(A("Ştefănescu"), 350);
    L().Pontaj2->SetValoare(A("Ştefănescu"), 200);
  }
  // The hours column edited, as the statement's grid does it.
  void EditeazaColoana() {
    t.Goleste();
    s->Catalog["Pontaj1plus2"]->VarModifica(0, 0, &x);
  }
  calculation::TContext x;
  // Built on the address of x, while x receives the address of t in SetUp, so the two must live
  // equally long.
  calculation::TTablouCalculRapid t{&x};
};

TEST_F(FereastraOre, OpenedFromTheHoursColumnItStoresBothTimesheets) {
  test::LaFereastraModala([](QWidget* w) {
    auto* f = qobject_cast<TForm8*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Actualizare numar ore efectuate");
    EXPECT_EQ(f->A->text(), "3,50");
    EXPECT_EQ(f->B->text(), "2,00");
    EXPECT_TRUE(f->A->hasFocus());
    // The text is selected whole, so the first key typed replaces 3,50 instead of adding to it.
    EXPECT_EQ(f->A->selectedText(), "3,50");
    // A point is typed as a comma (a letter is refused aloud, the field
    // keeping its value: the walks of the numeric fields).
    Tasteaza("12.5");
    EXPECT_EQ(f->A->text(), "12,5");
    f->B->setFocus();
    f->B->selectAll();
    Tasteaza("3");
    test::Captura(*f, "TForm8");
    QTest::mouseClick(f->OK, Qt::LeftButton);
  });
  EditeazaColoana();
  // 12,5 is stored as 1250 and 3 as 300.
  EXPECT_EQ(L().Pontaj1->GetValoare(A("Ştefănescu")), 1250);
  EXPECT_EQ(L().Pontaj2->GetValoare(A("Ştefănescu")), 300);
  // Closing only hid the window: it keeps its texts.
  EXPECT_FALSE(Form8().isVisible());
  // The text stays as typed, 3 and not 3,00; it is written anew from the stored values at the next
  // opening, as the 12,50 below shows.
  EXPECT_EQ(Form8().B->text(), "3");

  // Cancelled: nothing is stored.
  test::LaFereastraModala([](QWidget* w) {
    auto* f = qobject_cast<TForm8*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->A->text(), "12,50");
    // The 1 replaces the selected text, so storing it would have changed 1250; the check after the
    // cancel shows it did not.
    Tasteaza("1");
    QTest::mouseClick(f->Renunt, Qt::LeftButton);
  });
  EditeazaColoana();
  EXPECT_EQ(L().Pontaj1->GetValoare(A("Ştefănescu")), 1250);
}

TEST_F(FereastraOre, APointOnTheOkButtonIsAComma) {
  TForm8& f = Form8();
  f.A->setText("");
  bool virgula = false;
  struct Filtru : QObject {
    bool* vazut;
    bool eventFilter(QObject*, QEvent* e) override {
      // Each key press overwrites the flag, so it tells whether the last one the button received
      // was a comma. Returning false lets the event go on to the button.
      if (e->type() == QEvent::KeyPress) *vazut = static_cast<QKeyEvent*>(e)->text() == ",";
      return false;
    }
  } filtru;
  // The pointer has no initial value and must be set before the filter is installed, or the first
  // key would write through it.
  filtru.vazut = &virgula;
  f.OK->installEventFilter(&filtru);
  QTest::keyClick(f.OK, '.');
  // The window outlives this test while the filter is local to it, so it is taken off here.
  f.OK->removeEventFilter(&filtru);
  EXPECT_TRUE(virgula);
}

TEST_F(FereastraOre, HeadlessTheEnginesAnswerStays) {
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  // The two answers are separated by a semicolon, the comma being the decimal sign: 7 becomes 700
  // and 2,5 becomes 250, in place of the 350 and 200 set in SetUp.
  testsupport::ScopedEnv o("QUENDEL_ORE", "7;2,5");
  EditeazaColoana();
  EXPECT_EQ(L().Pontaj1->GetValoare(A("Ştefănescu")), 700);
  EXPECT_EQ(L().Pontaj2->GetValoare(A("Ştefănescu")), 250);
}

}  // namespace
}  // namespace employees::lista_angajati_form_test
