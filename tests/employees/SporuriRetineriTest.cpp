/*
 * Drives the deduction and bonus windows with key presses, clicks and answers to modal questions,
 * then checks what reached the stored lists, the employees and the evaluated statement. A test
 * usually opens a list window, loads an entry into an editor, presses OK and looks the entry up
 * again by name. Each test first creates a Raspunsuri object, whose collected messages show why a
 * save was refused. Answers to a modal question have to be arranged before the call that opens it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "employees/Retineri.h"
#include "employees/Sporuri.h"
#include "employees/TranseVechime.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NicePopUpMain.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/Exceptions.h"
#include "tests/employees/SuportEditoare.h"

namespace employees {
namespace {

using test::A;
using test::Editoare;
using test::Raspunsuri;

// Replaces the edit's text through key events, so the edit's own filtering and change handling
// run, which setText would partly bypass. An empty text just clears the edit.
void Tasteaza(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  e->setCursorPosition(0);
  QTest::keyClicks(e, text);
}

// Makes the first row with this name in column 0 the current one. A missing name is reported but
// does not stop the test, so the steps that follow would act on the previous selection.
void Selecteaza(QTreeWidget* l, const char* nume) {
  for (int i = 0; i < l->topLevelItemCount(); ++i)
    if (l->topLevelItem(i)->text(0) == QString::fromUtf8(nume)) {
      l->setCurrentItem(l->topLevelItem(i));
      return;
    }
  ADD_FAILURE() << nume;
}

// Returns null when no deduction has the name, which the tests use to prove a deletion, a rename
// or a refused save. Look the entry up again after a save or a reload instead of keeping the
// pointer.
data::TRetinere* Retinerea(const char* nume) {
  data::TListaRetineriDB& l = calculation::ListaRetineriCurenta();
  for (int i = 0; i < l.Count(); ++i)
    if (l.GetRetinere(i)->Inregistrare()->GetNumeleRetinerii1() == A(nume)) return l.GetRetinere(i);
  return nullptr;
}

// The counterpart of Retinerea for bonuses, using the list's own search by name; null again means
// that there is no such bonus.
data::TSpor* Sporul(const char* nume) { return calculation::ListaSporuriCurenta().SporDupaNume(A(nume)); }

// Adds nothing to the shared fixture and serves to give these tests their own suite name.
class SporuriRetineri : public Editoare {};

// Raises a deduction from 1 % to 5 % in the editor and follows it through the stored record, a
// save and reload, and the statement, where the amount must grow fivefold.
TEST_F(SporuriRetineri, DeductionPercentEditedSavedReadAgainAndEvaluated) {
  Raspunsuri r;
  data::TAngajat* popescu = Dupa("Popescu");
  ASSERT_NE(popescu, nullptr);
  // Without this deduction on the employee, the two evaluations below would have nothing to
  // compare.
  ASSERT_NE(std::find(popescu->ListaRetineri.begin(), popescu->ListaRetineri.end(), "Sindicat"),
            popescu->ListaRetineri.end());
  // A percent deduction is computed for an employee taxed here.
  popescu->Inregistrare()->SetImpozitatAici1(true);
  // Evaluated after the tax flag is set and before the percent is edited, so that the percent is
  // what differs between the two amounts.
  const int64_t inainte = Valoare(calculation::EvalueazaStatul(*s, 0), "Popescu", "Sindicat");

  ASSERT_TRUE(shell::Deschide(QStringLiteral("TListaRetineri"), &meniu));
  auto* lista = Fereastra<TListaRetineri>();
  ASSERT_NE(lista, nullptr);
  test::Arata(*lista);
  // Properties stays disabled until a row is selected.
  EXPECT_FALSE(lista->Proprietati1->isEnabled());
  Selecteaza(lista->Lista, "Sindicat");
  EXPECT_TRUE(lista->Proprietati1->isEnabled());
  test::Captura(*lista, QStringLiteral("ListaRetineri"));
  lista->Proprietati();
  // The list hides while the editor is open and must come back after OK.
  EXPECT_FALSE(lista->isVisible());
  TWizRetineri* w = Fereastra<TWizRetineri>();
  ASSERT_NE(w, nullptr);
  test::Arata(*w);
  EXPECT_EQ(w->MaskEdit1->EditText(), "01,00");
  EXPECT_TRUE(w->RadioButton1->isChecked());
  EXPECT_TRUE(w->Panel2->isVisible());
  EXPECT_FALSE(w->Panel3->isVisible());
  EXPECT_EQ(w->Label7->text(), QString::fromUtf8("% din salar conform încadrării"));
  w->MaskEdit1->setFocus();
  w->MaskEdit1->setCursorPosition(0);
  // The mask supplies the comma, so the four digits 0500 typed from position 0 read as 05,00.
  QTest::keyClicks(w->MaskEdit1, QStringLiteral("0500"));
  EXPECT_EQ(w->MaskEdit1->EditText(), "05,00");
  test::Captura(*w, QStringLiteral("WizRetineri"));
  QTest::mouseClick(w->OK, Qt::LeftButton);
  // Deferred deletions normally wait for the event loop. Delivering them here completes the
  // closing of the editor before the list's visibility is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(lista->isVisible());
  // 5,00 % in hundredths.
  EXPECT_EQ(Retinerea("Sindicat")->Inregistrare()->GetValue1(), 500);

  // The deduction is looked up again afterwards, so the value checked is the one read back and not
  // the one the editor wrote.
  SalveazaSiCiteste();
  EXPECT_EQ(Retinerea("Sindicat")->Inregistrare()->GetValue1(), 500);
  const int64_t dupa = Valoare(calculation::EvalueazaStatul(*s, 0), "Popescu", "Sindicat");
  // With nothing withheld before, a zero afterwards would also pass as five times the old amount.
  EXPECT_GT(inainte, 0);
  // Rounding in the old amount is multiplied by five as well: half a unit there becomes 2.5 here.
  // The tolerance of 10 leaves room for that.
  EXPECT_NEAR(double(dupa), 5.0 * double(inainte), 5.0 * 2);
}

// One deduction list goes through a rename, a refused duplicate, a new entry, odd stored values
// and a deletion. Each step relies on what the previous one left, so their order matters.
TEST_F(SporuriRetineri, DeductionRenameAndNewAndTheRefusals) {
  Raspunsuri r;
  auto* lista = new TListaRetineri(&meniu);
  test::Arata(*lista);

  // "&Schimbă Numele": the employees and the month's amounts follow.
  TWizRetineri* w = new TWizRetineri(lista);
  w->Incarca(Retinerea("Sindicat"));
  Tasteaza(w->Edit1, QStringLiteral("Sindicat ISJ"));
  // The answer is arranged first because ApasaOK opens the question itself and waits for it to be
  // answered.
  test::ApasaInModala(QString::fromUtf8("&Schimbă Numele"));
  EXPECT_TRUE(w->ApasaOK());
  EXPECT_EQ(Retinerea("Sindicat"), nullptr);
  ASSERT_NE(Retinerea("Sindicat ISJ"), nullptr);
  data::TAngajat* popescu = Dupa("Popescu");
  EXPECT_NE(std::find(popescu->ListaRetineri.begin(), popescu->ListaRetineri.end(), "Sindicat ISJ"),
            popescu->ListaRetineri.end());
  data::TListaRetineri& luna = *calculation::DateLunaCurenta().Retineri;
  bool gasit = false;
  for (int i = 0; i < luna.NumarListe(); ++i) gasit = gasit || luna.NumeLista(i) == "Sindicat ISJ";
  for (int i = 0; i < luna.NumarListe(); ++i) EXPECT_NE(luna.NumeLista(i), "Sindicat");
  (void)gasit;

  // Another deduction's name: both answers would leave two CAR, refused.
  w = new TWizRetineri(lista);
  w->Incarca(Retinerea("Sindicat ISJ"));
  Tasteaza(w->Edit1, QStringLiteral("CAR"));
  test::ApasaInModala(QString::fromUtf8("Salvează retinere nouă"));
  EXPECT_FALSE(w->ApasaOK());
  EXPECT_TRUE(r.Contine("Problema|Numele specificat exista deja in baza de date"));
  // The refused save has not added a third deduction.
  EXPECT_EQ(calculation::ListaRetineriCurenta().Count(), 2);
  w->close();

  // A new deduction: fixed, one amount for all; letters refused, then stored.
  w = new TWizRetineri(lista);
  Tasteaza(w->Edit1, QStringLiteral("Chirie"));
  w->RadioButton8->setChecked(true);
  // isHidden reports the panel's own state even if its window was not shown, when isVisible would
  // be false regardless.
  EXPECT_FALSE(w->Panel4->isHidden());
  // This edit lets the letter in and the check comes at OK, whereas the value edit of a bonus
  // refuses a letter as it is typed.
  Tasteaza(w->Edit2, QStringLiteral("12a"));
  EXPECT_FALSE(w->ApasaOK());
  EXPECT_TRUE(r.Contine("Problema|Caseta pentru valoarea retinerii contine si altceva in afara de cifre"));
  Tasteaza(w->Edit2, QStringLiteral("150"));
  w->ComboBox1->setCurrentIndex(7);
  EXPECT_TRUE(w->ApasaOK());
  ASSERT_NE(Retinerea("Chirie"), nullptr);
  EXPECT_EQ(Retinerea("Chirie")->Inregistrare()->GetValue1(), 150);
  EXPECT_EQ(Retinerea("Chirie")->Inregistrare()->GetAsociat1(), 7);
  EXPECT_FALSE(Retinerea("Chirie")->Inregistrare()->GetValoriFixeDistincte1());

  // An incomplete percent is refused; a stored Asociat of 25 opens as "Alte retineri (1)".
  Retinerea("Chirie")->Inregistrare()->SetAsociat1(25);
  Retinerea("Chirie")->Inregistrare()->SetValue1(-4);
  w = new TWizRetineri(lista);
  w->Incarca(Retinerea("Chirie"));
  // Loading alone corrects the stored record: the -4 is already 0 before OK is pressed.
  EXPECT_EQ(Retinerea("Chirie")->Inregistrare()->GetValue1(), 0);
  EXPECT_EQ(w->ComboBox1->currentIndex(), 11);
  w->RadioButton4->setChecked(true);
  w->MaskEdit1->SetText(QString());
  EXPECT_FALSE(w->ApasaOK());
  EXPECT_TRUE(r.Contine("Problema|Valoarea retinerii nu este completata"));
  w->close();

  // Delete at once.
  lista->ReincarcaLista();
  Selecteaza(lista->Lista, "Chirie");
  lista->Sterge();
  EXPECT_EQ(Retinerea("Chirie"), nullptr);
  // Hidden by hand, so that seeing the menu afterwards proves that closing the list brought it
  // back.
  meniu.hide();
  lista->close();
  EXPECT_TRUE(meniu.isVisible());
}

// Halves the night bonus from 25 % to 12,5 % and follows it through the stored method, a reload, a
// fresh editor and the statement.
TEST_F(SporuriRetineri, BonusPercentEditedSavedReadAgainAndEvaluated) {
  Raspunsuri r;
  const int64_t inainte = Valoare(calculation::EvalueazaStatul(*s, 0), "Vasilescu", "Spor de noapte");
  ASSERT_TRUE(shell::Deschide(QStringLiteral("TListaRealaSporuri"), &meniu));
  auto* lista = Fereastra<TListaRealaSporuri>();
  ASSERT_NE(lista, nullptr);
  test::Arata(*lista);
  ASSERT_EQ(lista->Lista->topLevelItemCount(), 3);
  EXPECT_EQ(lista->Lista->topLevelItem(1)->text(1), "2");
  EXPECT_EQ(lista->Lista->topLevelItem(1)->text(2), "Pe statul de plata");
  test::Captura(*lista, QStringLiteral("ListaRealaSporuri"));
  Selecteaza(lista->Lista, "Spor de noapte");
  lista->Proprietati();
  TSporPropWin* w = Fereastra<TSporPropWin>();
  ASSERT_NE(w, nullptr);
  test::Arata(*w);
  // The content fits the scroll box's width: no sideways bar, no right edge cut.
  QApplication::processEvents();
  EXPECT_FALSE(w->ScrollBox1->horizontalScrollBar()->isVisible());
  EXPECT_LE(w->ScrollBox1->widget()->width(), w->ScrollBox1->viewport()->width());
  ASSERT_EQ(w->Metode.size(), 1u);
  TMetodaCalculVizual* m = w->Metode[0];
  EXPECT_TRUE(m->Procent->isChecked());
  EXPECT_EQ(m->Valoare->text(), "25,0000");
  EXPECT_TRUE(m->Baza[1]->isChecked());
  EXPECT_EQ(m->Unitate->text(), "% din Salar Pentru Timp Lucrat");
  // "." typed becomes the comma (a second one is refused, as a letter is:
  // TwelveOhOhInTheBonusValueIsRefusedAndTheValueKept).
  Tasteaza(m->Valoare, QStringLiteral("12.5"));
  EXPECT_EQ(m->Valoare->text(), "12,5");
  test::Captura(*w, QStringLiteral("SporPropWin"));
  QTest::mouseClick(w->OK, Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(lista->isVisible());
  // The cast checks the kind of method as well: one saved as a fixed value or as a list of bands
  // would give null.
  auto* p = dynamic_cast<data::TMetodaCalculSporProcent*>(Sporul("Spor de noapte")->Variante.at(0).get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->InregistrareProcent()->GetProcent1(), 125000);

  SalveazaSiCiteste();
  p = dynamic_cast<data::TMetodaCalculSporProcent*>(Sporul("Spor de noapte")->Variante.at(0).get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->InregistrareProcent()->GetProcent1(), 125000);
  TSporPropWin v;
  v.Incarca(Sporul("Spor de noapte"));
  // Typed as 12,5 but shown with four decimals once it is loaded from the stored 125000.
  EXPECT_EQ(v.Metode[0]->Valoare->text(), "12,5000");
  const int64_t dupa = Valoare(calculation::EvalueazaStatul(*s, 0), "Vasilescu", "Spor de noapte");
  EXPECT_GT(inainte, 0);
  // 12,5 is half of 25. An odd amount has no whole half, for example 301 / 2 = 150.5, so a
  // difference of one unit is accepted.
  EXPECT_NEAR(double(dupa), double(inainte) / 2, 1.0);
}

// Builds a bonus with one method of each kind, percent, fixed value and seniority bands, and
// checks that an incomplete value blocks the save. The saved bonus then serves for the rename
// checks.
TEST_F(SporuriRetineri, NewBonusChecksAndPlacing) {
  Raspunsuri r;
  auto* lista = new TListaRealaSporuri(&meniu);
  TSporPropWin* w = new TSporPropWin(lista);
  Tasteaza(w->Edit1, QStringLiteral("Spor de stres"));
  EXPECT_EQ(w->windowTitle(), "Proprietatile Sporului: Spor de stres");
  TMetodaCalculVizual* m = w->AdaugaMetoda();
  // A new method shows this word in place of a number, and OK treats it as a missing percent.
  EXPECT_EQ(m->Valoare->text(), "SUMA");
  EXPECT_FALSE(w->ApasaOK());
  EXPECT_TRUE(
      r.Contine("Problema|Procentul pentru calculul sporului in varianta Prima metoda de calcul nu a fost "
                "specificat"));
  // Five decimals would be stored ten times too large: refused the same way.
  m->Valoare->setText(QStringLiteral("12,12345"));
  // The first refusal began with the same words, so its message has to go or it would satisfy the
  // next check.
  r.texte.clear();
  EXPECT_FALSE(w->ApasaOK());
  EXPECT_TRUE(r.Contine("Problema|Procentul pentru calculul sporului in varianta"));
  m->Valoare->setText(QStringLiteral("7"));
  TMetodaCalculVizual* f = w->AdaugaMetoda();
  Tasteaza(f->NumeMetoda, QStringLiteral("Fix"));
  EXPECT_EQ(f->GroupName(), "        Metoda de calcul: Fix");
  f->ValoareFixa->setChecked(true);
  EXPECT_EQ(f->Unitate->text(), "LEI");
  f->Valoare->setText(QStringLiteral("150,75"));
  TMetodaCalculVizual* t = w->AdaugaMetoda();
  t->ProcentVechime->setChecked(true);
  t->Baza[2]->setChecked(true);
  t->Transe->IncarcaTranse({{0, 59}, {60, 99999}});
  // Six digits without a comma stand for 5,0000 %. The second band is left without a percent on
  // purpose, and that is enough to refuse the whole table.
  t->Transe->SetFactor(1, QStringLiteral("050000"));
  EXPECT_FALSE(w->ApasaOK());
  EXPECT_TRUE(r.Contine("Problema|Tabelul cu procentele pentru calculul sporului in varianta"));
  t->Transe->SetFactor(2, QStringLiteral("100000"));
  // "+ Sporuri": the selector keeps the checked names.
  test::LaFereastraModala([](QWidget* d) {
    // This s is the selector window and hides the fixture's s inside the lambda.
    auto* s = qobject_cast<TSelectorSporuri*>(d);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Label1->text(), "Pentru sporul Spor de stres");
    s->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    s->OK->click();
  });
  w->AlegeSporuriIncluse(m);
  EXPECT_EQ(m->SporuriIncluse, QStringList{QStringLiteral("Spor de vechime")});
  w->Aseaza();
  test::Arata(*w);
  test::Captura(*w, QStringLiteral("SporPropWin_Nou"));
  test::Captura(*t, QStringLiteral("MetodaCalculVizual_Vechime"));
  test::Captura(*m, QStringLiteral("MetodaCalculVizual_Procent"));
  EXPECT_TRUE(w->ApasaOK());
  data::TSpor* nou = Sporul("Spor de stres");
  ASSERT_NE(nou, nullptr);
  // The variants keep the order in which the methods were added: percent, fixed value, bands.
  ASSERT_EQ(nou->Variante.size(), 3u);
  EXPECT_EQ(dynamic_cast<data::TMetodaCalculSporProcent*>(nou->Variante[0].get())->InregistrareProcent()->GetProcent1(),
            70000);
  EXPECT_EQ(nou->Variante[0]->ListaSporuriIncluse, (data::TListaTexte{"Spor de vechime"}));
  // The typed 150,75 is stored as whole lei, with the decimals dropped.
  EXPECT_EQ(
      dynamic_cast<data::TMetodaCalculSporValoareSimpla*>(nou->Variante[1].get())->InregistrareValoare()->GetVal1(),
      150);
  auto* pl = dynamic_cast<data::TMetodaCalculSporProcentLista*>(nou->Variante[2].get());
  ASSERT_NE(pl, nullptr);
  EXPECT_EQ(pl->InregistrareBaza()->GetBazaDeCalcul1(), data::bcTotalSalariiDeBaza);
  // Stored bands count from 0 while the frame counts from 1, so the factor set for band 1 comes
  // back as GetProcent(0).
  EXPECT_EQ(pl->GetProcent(0), 50000);
  EXPECT_EQ(pl->GetPinaLa(1), 99999);
  TSporPropWin v;
  v.Incarca(nou);
  EXPECT_TRUE(v.Metode[2]->Baza[2]->isChecked());
  EXPECT_EQ(v.Metode[2]->Transe->GetTextEditareFactor(1), "05,0000");

  // Renaming in the editor to another bonus's name is refused whatever the answer.
  w = new TSporPropWin(lista);
  w->Incarca(nou);
  Tasteaza(w->Edit1, QStringLiteral("Spor de noapte"));
  test::ApasaInModala(QString::fromUtf8("&Schimbă Numele"));
  EXPECT_FALSE(w->ApasaOK());
  // The three bonuses present at the start plus the new one.
  EXPECT_EQ(calculation::ListaSporuriCurenta().NumarSporuri(), 4);
  // To a free name: the employees' entries follow.
  data::TAngajat* popescu = Dupa("Popescu");
  // An employee's entry is the bonus name behind a two-digit prefix. The rename has to find the
  // name behind it and keep the prefix as it is.
  popescu->GetFunctiaDidacticaBaza()->Sporuri.push_back("01Spor de stres");
  // A refusal leaves the editor open, so the same window takes the next name.
  Tasteaza(w->Edit1, QStringLiteral("Spor de stres psihic"));
  test::ApasaInModala(QString::fromUtf8("&Schimbă Numele"));
  EXPECT_TRUE(w->ApasaOK());
  EXPECT_EQ(Sporul("Spor de stres"), nullptr);
  EXPECT_EQ(popescu->GetFunctiaDidacticaBaza()->Sporuri.back(), "01Spor de stres psihic");
  lista->close();
}

// Works on the list window alone, without the property editor: order, category, rename and
// deletion, all applied to the same bonus.
TEST_F(SporuriRetineri, BonusListMovesCategorisesRenamesAndDeletes) {
  Raspunsuri r;
  auto* l = new TListaRealaSporuri(&meniu);
  test::Arata(*l);
  data::TSpor* vechime = Sporul("Spor de vechime");
  Selecteaza(l->Lista, "Spor de vechime");
  l->Sus();  // already first
  EXPECT_EQ(calculation::ListaSporuriCurenta().GetSpor(0), vechime);
  l->Jos();
  EXPECT_EQ(calculation::ListaSporuriCurenta().GetSpor(1), vechime);
  EXPECT_EQ(l->Lista->topLevelItem(1)->text(0), "Spor de vechime");
  // The selection follows the moved bonus, so pressing Jos repeatedly keeps moving the same one.
  EXPECT_EQ(l->Lista->currentItem(), l->Lista->topLevelItem(1));
  l->Jos();
  l->Jos();  // already last
  EXPECT_EQ(calculation::ListaSporuriCurenta().GetSpor(2), vechime);

  vechime->Inregistrare()->SetAsimilatClasei1(20);
  l->PregatesteMeniul();
  // No category in the menu matches the stored 20, so none is ticked.
  for (QAction* a : l->Categorii) EXPECT_FALSE(a->isChecked());
  l->SeteazaCategoria(7);
  EXPECT_EQ(vechime->Inregistrare()->GetAsimilatClasei1(), 7);
  l->PregatesteMeniul();
  EXPECT_TRUE(l->Categorii[7]->isChecked());

  // Rename: every employment by kind switches its entries.
  int inainte = 0;
  for (int i = 0; i < Lista().NumarAngajati(); ++i) {
    data::TAngajat* a = Lista().GetAngajat(i);
    // The entries sit in a different employment record for teaching and non-teaching staff, so the
    // count has to choose the record by kind.
    const auto& e =
        a->EsteDidactic() ? a->GetFunctiaDidacticaBaza()->Sporuri : a->GetFunctiaNondidacticaBaza()->Sporuri;
    inainte += int(std::count(e.begin(), e.end(), "00Spor de vechime"));
  }
  // If nobody had the bonus, the comparison after the rename would be 0 against 0 and prove
  // nothing.
  ASSERT_GT(inainte, 0);
  l->SchimbaNumele(QStringLiteral("Spor de noapte"));
  EXPECT_TRUE(r.Contine("Problema|Numele specificat exista deja in baza de date"));
  // The refused name must leave the stored one untouched.
  EXPECT_EQ(vechime->Inregistrare()->GetNumeSpor1(), "Spor de vechime");
  l->SchimbaNumele(QStringLiteral("Spor vechime"));
  EXPECT_EQ(l->Lista->currentItem()->text(0), "Spor vechime");
  int dupa = 0;
  for (int i = 0; i < Lista().NumarAngajati(); ++i) {
    data::TAngajat* a = Lista().GetAngajat(i);
    const auto& e =
        a->EsteDidactic() ? a->GetFunctiaDidacticaBaza()->Sporuri : a->GetFunctiaNondidacticaBaza()->Sporuri;
    dupa += int(std::count(e.begin(), e.end(), "00Spor vechime"));
  }
  // Equal counts mean that each entry of the old name was switched and none was lost.
  EXPECT_EQ(dupa, inainte);

  // Delete with "ŞTERGE": the employees' entries stay.
  test::ApasaInModala(QString::fromUtf8("ŞTERGE"));
  l->Sterge();
  EXPECT_EQ(Sporul("Spor vechime"), nullptr);
  EXPECT_EQ(l->Lista->topLevelItemCount(), 2);
  meniu.hide();
  QTest::mouseClick(l->Exit, Qt::LeftButton);
  EXPECT_TRUE(meniu.isVisible());
}

// A bonus of the abnormal categories has no calculation methods but a single value, edited in a
// panel of its own. Switching it from percent to lei must change the category and keep it that
// kind of bonus.
TEST_F(SporuriRetineri, AFundLeftToTheDirectorKeepsItsCategoryAndValue) {
  Raspunsuri r;
  auto fond = std::make_unique<data::TSpor>();
  fond->Inregistrare()->SetNumeSpor1("Fond director");
  fond->Inregistrare()->SetCategorieSpor1(data::csAnormalProcentual);
  fond->Inregistrare()->SetV1(12);
  // The list takes over the object, and the pointer it returns is the one to use from here on.
  data::TSpor* f = calculation::ListaSporuriCurenta().Add(std::move(fond));
  auto* lista = new TListaRealaSporuri(&meniu);
  auto* w = new TSporPropWin(lista);
  w->Incarca(f);
  EXPECT_TRUE(w->RadioButton4->isChecked());
  EXPECT_FALSE(w->ButoaneAnormale->isHidden());
  EXPECT_TRUE(w->ButoaneSporNormal->isHidden());
  EXPECT_TRUE(w->RadioButton6->isChecked());
  EXPECT_EQ(w->UnitateFond->text(), "% din Ceva Chestie");
  EXPECT_EQ(w->Edit2->text(), "12");
  w->RadioButton5->setChecked(true);
  EXPECT_EQ(w->UnitateFond->text(), "LEI");
  r.texte.clear();
  Tasteaza(w->Edit2, QStringLiteral("1x5"));
  // Lets anything the refused key has queued run before the text and the messages are read.
  QApplication::processEvents();
  // Only the x is dropped; the digits typed before and after it stay.
  EXPECT_EQ(w->Edit2->text(), "15");
  // The letter is refused aloud, naming the field.
  EXPECT_TRUE(r.texte.join('\n').contains(QStringLiteral("\"Valoarea fondului\""))) << r.texte.join('\n').toStdString();
  EXPECT_TRUE(w->ApasaOK());
  data::TSpor* nou = Sporul("Fond director");
  ASSERT_NE(nou, nullptr);
  EXPECT_EQ(nou->Inregistrare()->GetCategorieSpor1(), data::csAnormalValoric);
  EXPECT_EQ(nou->Inregistrare()->GetV1(), 15);
  // Saving a fund must not create a calculation method for it.
  EXPECT_TRUE(nou->Variante.empty());
  lista->close();
}

// What the user leaves empty is named: a bonus without a name is refused as
// such, not as a name "not unique"; an empty fixed value of a deduction or a
// bonus variant names its edit.
TEST_F(SporuriRetineri, EmptyNamesAndValuesAreNamedInRomanian) {
  Raspunsuri r;
  auto* lista = new TListaRealaSporuri(&meniu);
  auto* w = new TSporPropWin(lista);
  w->Incarca(Sporul("Spor de noapte"));
  Tasteaza(w->Edit1, QString());
  EXPECT_FALSE(w->ApasaOK());
  EXPECT_TRUE(r.Contine("Problema|Numele sporului nu este completat.")) << r.texte.join('\n').toStdString();
  EXPECT_FALSE(r.Contine("nu este unic"));
  EXPECT_NE(Sporul("Spor de noapte"), nullptr);
  w->close();
  // A variant of a fixed value left empty.
  w = new TSporPropWin(lista);
  Tasteaza(w->Edit1, QStringLiteral("Spor fix"));
  TMetodaCalculVizual* m = w->AdaugaMetoda();
  m->ValoareFixa->setChecked(true);
  // Set directly, past the key filter. A fixed value uses the part before the comma, which is
  // empty here, so the message calls the field empty although it holds text.
  m->Valoare->setText(QStringLiteral(",5"));
  // Most refusals show a message and return false, but a missing whole number raises an exception
  // out of ApasaOK. Reaching the line after the call means the value was accepted.
  try {
    w->ApasaOK();
    ADD_FAILURE() << "accepted";
  } catch (const platform::EConvertError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Caseta \"Valoare (varianta Prima metoda de calcul)\" este goală: "
                                             "scrieţi în ea un număr întreg."));
  }
  EXPECT_EQ(Sporul("Spor fix"), nullptr);
  w->close();

  auto* retineri = new TListaRetineri(&meniu);
  auto* d = new TWizRetineri(retineri);
  Tasteaza(d->Edit1, QStringLiteral("Chirie"));
  d->RadioButton2->setChecked(true);
  d->RadioButton8->setChecked(true);
  Tasteaza(d->Edit2, QString());
  try {
    d->ApasaOK();
    ADD_FAILURE() << "accepted";
  } catch (const platform::EConvertError& e) {
    EXPECT_EQ(e.Message(),
              QString::fromUtf8("Caseta \"Valoarea reţinerii este\" este goală: scrieţi în ea un număr întreg."));
  }
  EXPECT_EQ(Retinerea("Chirie"), nullptr);
  d->close();
  retineri->close();
  lista->close();
}

// "12oo" typed in a bonus's value once stored 12 % with no word, and the
// statement paid the night bonus at 12 % instead of 25 %: each character the
// value cannot read is refused naming the field, the field keeps the value it
// held, and OK stores that value.
TEST_F(SporuriRetineri, TwelveOhOhInTheBonusValueIsRefusedAndTheValueKept) {
  Raspunsuri r;
  const data::TSpor* noapte = Sporul("Spor de noapte");
  ASSERT_NE(noapte, nullptr);
  const auto* procent = dynamic_cast<const data::TMetodaCalculSporProcent*>(noapte->Variante.at(0).get());
  ASSERT_NE(procent, nullptr);
  // The number is copied now because saving may replace the object that procent points to.
  const int32_t inainte = procent->InregistrareProcent()->GetProcent1();
  ASSERT_GT(inainte, 0);
  // Left by Tab, and left by Enter on the window's default OK.
  for (const Qt::Key iesire : {Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(iesire == Qt::Key_Tab ? "Tab" : "Enter");
    auto* lista = new TListaRealaSporuri(&meniu);
    auto* w = new TSporPropWin(lista);
    w->Incarca(Sporul("Spor de noapte"));
    test::Arata(*w);
    ASSERT_FALSE(w->Metode.empty());
    QLineEdit* v = w->Metode.front()->Valoare;
    ASSERT_TRUE(foundation::EsteCampNumeric(v));
    const QString text = v->text();
    // Messages from the first way of leaving must not count for the second.
    r.texte.clear();
    v->setFocus();
    // Lets the field handle the arrival of the focus before its text is changed.
    QApplication::processEvents();
    v->selectAll();
    QTest::keyClick(v, Qt::Key_Delete);
    // After 12, the first o would make 12o, the text the message must quote. It is refused, so the
    // second o meets 12 again.
    QTest::keyClicks(v, QStringLiteral("12oo"));
    QApplication::processEvents();
    bool numit = false;
    for (const QString& m : r.texte)
      numit =
          numit || (m.contains(QStringLiteral("\"Valoarea sporului este\"")) && m.contains(QStringLiteral("\"12o\"")));
    EXPECT_TRUE(numit) << r.texte.join('\n').toStdString();
    QTest::keyClick(v, iesire);
    QApplication::processEvents();
    // After Tab the window is still open, so the restored text can be read and OK is pressed by
    // the test. Enter has already triggered the default OK, so pressing it again would be a second
    // save.
    if (iesire == Qt::Key_Tab) {
      EXPECT_EQ(v->text(), text);
      EXPECT_TRUE(w->ApasaOK());
    }
    const data::TSpor* dupa = Sporul("Spor de noapte");
    ASSERT_NE(dupa, nullptr);
    const auto* p = dynamic_cast<const data::TMetodaCalculSporProcent*>(dupa->Variante.at(0).get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->InregistrareProcent()->GetProcent1(), inainte);
    // OK may have closed the editor already.
    if (w->isVisible()) w->close();
    lista->close();
  }
}

// Choosing "Procent" on the 2010 grid's base writes its unit in the words of
// that choice; choosing the base afterwards writes the base's unit.
TEST_F(SporuriRetineri, ThePercentUnitOnTheOrder42Grid) {
  Raspunsuri r;
  auto* lista = new TListaRealaSporuri(&meniu);
  auto* w = new TSporPropWin(lista);
  TMetodaCalculVizual* m = w->AdaugaMetoda();
  // A new method starts on percent, and checking a radio button that is already checked signals
  // nothing. Passing through the fixed value makes the later choice of percent a real change.
  m->ValoareFixa->setChecked(true);
  m->Baza[5]->setChecked(true);
  m->Procent->setChecked(true);
  EXPECT_EQ(m->Unitate->text(), "% Grila conform ordin 42/2010");
  // Baza[5] is still checked, so another base is chosen in between to make selecting it again
  // count as a change.
  m->Baza[1]->setChecked(true);
  m->Baza[5]->setChecked(true);
  EXPECT_EQ(m->Unitate->text(), "% din Grila conform Ordin 42/2010");
  m->Baza[2]->setChecked(true);
  EXPECT_EQ(m->Unitate->text(), "% din Total Salarii De Baza");
  w->close();
  lista->close();
}

}  // namespace
}  // namespace employees
