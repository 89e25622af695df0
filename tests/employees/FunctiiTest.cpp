/*
 * Drives the position windows with simulated clicks, keys and drops, then checks what reached the
 * current position list, the employees and the evaluated pay sheet. The fixture opens the list
 * window through the menu; from there the wizard and the property windows are opened, hide the
 * list and bring it back when they close. Modal windows block the caller, so the helper that
 * answers one is called before the action that opens it. Several tests put a small nomenclature
 * file in place and drop the cached copy before and after use, because that cache is shared
 * between tests.
 */
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include "calculation/GrupePersonal.h"
#include "data/Functii.h"
#include "employees/DFuncView.h"
#include "employees/FunctiiLista.h"
#include "employees/FunctiiWiz.h"
#include "employees/Nomenclator.h"
#include "employees/SelectStatoct.h"
#include "employees/TabelFactori.h"
#include "employees/TabelStudii.h"
#include "employees/TranseVechime.h"
#include "foundation/WindowGuards.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/forms/StandardHelpPopup.h"
#include "platform/MessageSink.h"
#include "tests/employees/SuportEditoare.h"

namespace employees {
namespace {

using test::A;
using test::Editoare;
using test::Raspunsuri;

// Replaces the content of a field as a user would. The cursor goes back to 0 after clearing so
// that typing into a masked field starts at its first place. An empty text only clears the field,
// which some tests use to provoke a refusal.
void TasteazaFunctie(QWidget* w, const QString& text) {
  w->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    e->setCursorPosition(0);
  }
  QTest::keyClicks(w, text);
}

// Finds a position in the current list by its exact name, or gives nullptr. The list owns the
// result, so a pointer kept from before a deletion or a reload must not be used again; the tests
// look the position up anew.
data::TFunctie* Functia(const char* nume) {
  data::TListaFunctii& l = calculation::ListaFunctiiCurenta();
  for (int i = 0; i < l.NumarFunctii(); ++i)
    if (l.GetFunctie(i)->Nume == A(nume)) return l.GetFunctie(i);
  return nullptr;
}

// Shared steps for the tests below. The helpers report with EXPECT and ADD_FAILURE, which do not
// stop the test; a caller that cannot go on needs its own ASSERT.
class Functii : public Editoare {
 protected:
  // The checks here are EXPECT because ASSERT can't be used in a function that returns a value; on
  // failure the caller gets a null pointer.
  TFuncList* DeschideLista() {
    EXPECT_TRUE(shell::Deschide(QStringLiteral("TFuncList"), &meniu));
    auto* l = Fereastra<TFuncList>();
    EXPECT_NE(l, nullptr);
    return l;
  }
  // Makes the first row with this name the current one. When there is none, the failure is
  // recorded and the old selection stays, so the steps that follow would act on another position.
  void Selecteaza(TFuncList* l, const char* nume) {
    for (int i = 0; i < l->Lista->topLevelItemCount(); ++i)
      if (l->Lista->topLevelItem(i)->text(0) == QString::fromUtf8(nume)) {
        l->Lista->setCurrentItem(l->Lista->topLevelItem(i));
        return;
      }
    ADD_FAILURE() << nume;
  }
  // Presses Next and names the page that must be showing afterwards. Giving the number of the page
  // already open therefore checks a refusal, as the non-teaching steps do with page 18.
  void Urmatoare(TFunctiiWiz* w, int pagina) {
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(w->PaginaCurenta(), pagina);
  }
  // Next on a page that refuses: the problem list opens and is closed.
  TProbleme Refuzat(TFunctiiWiz* w) {
    const int p = w->PaginaCurenta();
    QString titlu;
    // Has to come before the click, which doesn't return until the problem window is closed. The
    // title is written through the pointer during that click, so the variable must live until
    // then.
    test::InchideModala(&titlu);
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(titlu, "Mesaj");
    EXPECT_EQ(w->PaginaCurenta(), p);
    return w->UltimeleProbleme();
  }
};

// Follows one position through its whole life: typed in the wizard, listed, given to an employee,
// saved, read again and evaluated. Salary by both studies and seniority with a constant norm takes
// the pages 4, 5, 6, 7, 16, 13, 20, 19.
TEST_F(Functii, WizardMakesATeachingPositionSavedReadAgainAndEvaluated) {
  Raspunsuri r;
  TFuncList* lista = DeschideLista();
  test::Arata(*lista);
  // The new position is appended, so the old row count is also the index of its row.
  const int inainte = lista->Lista->topLevelItemCount();
  QTest::mouseClick(lista->Adauga1, Qt::LeftButton);
  EXPECT_FALSE(lista->isVisible());
  TFunctiiWiz* w = Fereastra<TFunctiiWiz>();
  ASSERT_NE(w, nullptr);
  test::Arata(*w);
  test::Captura(*w, QStringLiteral("FunctiiWiz_Pagina1"));
  Urmatoare(w, 2);
  // The wizard's caption is Romanian; the name's page shows a hint that is
  // no text: typing starts the name, and no name goes no further.
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Funcţie nouă"));
  EXPECT_EQ(w->NumeFunctie->text(), QString());
  EXPECT_EQ(w->NumeFunctie->placeholderText(), QString::fromUtf8("Aici scrieţi numele funcţiei"));
  test::Captura(*w, QStringLiteral("FunctiiWiz_Pagina2"));
  QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
  EXPECT_EQ(w->PaginaCurenta(), 2);
  EXPECT_TRUE(r.Contine(QString::fromUtf8("Introduceţi numele funcţiei.")));
  w->NumeFunctie->setFocus();
  QTest::keyClicks(w->NumeFunctie, QStringLiteral("Profesor"));
  EXPECT_EQ(w->NumeFunctie->text(), QStringLiteral("Profesor"));
  // Clears the name typed just before, so the position is stored under this text alone.
  TasteazaFunctie(w->NumeFunctie, QStringLiteral("Profesor gradul I"));
  Urmatoare(w, 3);
  Urmatoare(w, 4);
  w->IncadrareFDeStudii->click();
  w->IncadrareFDeVechime->click();
  Urmatoare(w, 5);
  // Three bands: 0-23, 24-71, 72-99999.
  w->TranseVechime1->IncarcaTranse({{0, 23}, {24, 71}, {72, 99999}});
  test::Captura(*w, QStringLiteral("FunctiiWiz_Pagina5"));
  Urmatoare(w, 6);
  // The columns of the grid come from the bands of page 5, one for each, and count from 1.
  ASSERT_EQ(w->TabelStudiiVechime1->NumarColoane(), 3);
  EXPECT_EQ(w->TabelStudiiVechime1->Antet(2)->text(), "[ 2 + 0 ] - [ 5 + 11 ]");
  // Gives each cell its own value, so a swapped row or column would show: column 3, category 12
  // holds 100000 + 3 * 1000 + 12 = 103012. Category 6 of column 2 stays empty to make the page
  // refuse.
  for (int col = 1; col <= 3; ++col)
    for (int cat = 1; cat <= 12; ++cat)
      if (!(col == 2 && cat == 6))
        w->TabelStudiiVechime1->SetFactor(cat, col, QString::number(100000 + col * 1000 + cat));
  test::Captura(*w, QStringLiteral("FunctiiWiz_Pagina6"));
  const TProbleme p = Refuzat(w);
  // Four heading lines, the explanation, the one empty cell at index 5 and a closing blank line.
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[5].Text, QString::fromUtf8("Transa de vechime [ 2 + 0 ] - [ 5 + 11 ] şi categoria de studii "
                                         "\"Studii superioare Diminuate, Grad didactic II\""));
  TasteazaFunctie(w->TabelStudiiVechime1->Celula(6, 2), QStringLiteral("150000"));
  Urmatoare(w, 7);
  Urmatoare(w, 16);
  EXPECT_EQ(Refuzat(w).back().Text, QString::fromUtf8(kLipsaNorma));
  TasteazaFunctie(w->NormaDidacticaFericita, QStringLiteral("18"));
  Urmatoare(w, 13);
  // Back and forth keeps what was typed, through the remembered modes.
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(w->PaginaCurenta(), 16);
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(w->PaginaCurenta(), 7);
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(w->PaginaCurenta(), 6);
  EXPECT_EQ(w->TabelStudiiVechime1->GetFactor(6, 2), "150000");
  Urmatoare(w, 7);
  Urmatoare(w, 16);
  Urmatoare(w, 13);
  // This field ends up as the hours for pay by the hour, read below through OrePlataCuOra; the
  // norm was typed on page 16.
  TasteazaFunctie(w->MaskEdit3, QStringLiteral("18"));
  Urmatoare(w, 20);
  EXPECT_EQ(Refuzat(w).back().Text, QString::fromUtf8(kLipsaImagine));
  // The row number is what gets stored as Imagine; with no row chosen the page refuses.
  w->ListView1->setCurrentRow(4);
  test::Captura(*w, QStringLiteral("FunctiiWiz_Pagina20"));
  Urmatoare(w, 19);
  EXPECT_FALSE(w->BitBtn2->isEnabled());
  test::Captura(*w, QStringLiteral("FunctiiWiz_Pagina19"));
  QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
  // Deferred deletions wait for an event loop that the test doesn't run, so they are delivered by
  // hand before the list is looked at.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(lista->isVisible());
  EXPECT_EQ(lista->Lista->topLevelItemCount(), inainte + 1);
  EXPECT_EQ(lista->Lista->topLevelItem(inainte)->text(0), "Profesor gradul I");
  EXPECT_EQ(lista->Lista->topLevelItem(inainte)->text(1), "Da");
  // The third column counts the employees on the position; nobody holds the new one yet.
  EXPECT_EQ(lista->Lista->topLevelItem(inainte)->text(2), "0");
  test::Captura(*lista, QStringLiteral("FuncList"));

  // A teacher moved onto the new position: his grid factor for 2 + 0 years
  // of seniority and category 6 is the one typed last.
  data::TAngajat* popescu = Dupa("Popescu");
  ASSERT_NE(popescu, nullptr);
  // Evaluated before the move, as the value to compare with once the employee has the new factor.
  const calculation::TStatEvaluat vechi = calculation::EvalueazaStatul(*s, 0);
  const AnsiString functieVeche = popescu->GetNumeFunctieBaza();
  popescu->RedenumesteFunctia(functieVeche, "Profesor gradul I");
  SalveazaSiCiteste();
  // Looked up after the reload, so the checks below concern what was read from the saved data and
  // not the object the wizard made.
  auto* f = dynamic_cast<data::TFunctieDidactica*>(Functia("Profesor gradul I"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Imagine, 4);
  // The class of the method follows from the boxes of page 4: both ticked give the grid.
  auto* grila = dynamic_cast<data::TMetodaFDeVechimeSiStudii*>(f->MetodaSalar());
  ASSERT_NE(grila, nullptr);
  ASSERT_EQ(grila->Count(), 3);
  // The method counts bands from 0 while the wizard's columns count from 1, so band 1 here is
  // column 2, ending at 71. Categories count from 1 in both, hence (1, 6) is the cell typed as
  // 150000.
  EXPECT_EQ(grila->GetPinaLa(1), 71);
  EXPECT_EQ(grila->GetValoare(1, 6), 150000);
  EXPECT_EQ(grila->GetValoare(2, 12), 103012);
  EXPECT_EQ(f->Norma(0, 1), 18);
  EXPECT_EQ(f->OrePlataCuOra(0, 1), 18);
  const calculation::TStatEvaluat nou = calculation::EvalueazaStatul(*s, 0);
  EXPECT_NE(Valoare(nou, "Popescu", "Salar Conform"), Valoare(vechi, "Popescu", "Salar Conform"));
}

// Covers the two shortest ways through the wizard. With neither box ticked the salary is a
// constant on page 10; a non-teaching position needs only page 18. Both parts call Salveaza
// directly instead of pressing the last button.
TEST_F(Functii, WizardConstantFactorAndNonTeachingSalary) {
  Raspunsuri r;
  // 1, 25000 typed gives 125000.
  {
    auto& w = *new TFunctiiWiz;
    Urmatoare(&w, 2);
    TasteazaFunctie(w.NumeFunctie, QStringLiteral("Profesor constant"));
    for (int p : {3, 4, 10}) Urmatoare(&w, p);
    TasteazaFunctie(w.MaskEdit1, QStringLiteral("125000"));
    EXPECT_EQ(w.MaskEdit1->EditText(), "1, 25000");
    test::Arata(w);
    test::Captura(w, QStringLiteral("FunctiiWiz_Pagina10"));
    Urmatoare(&w, 7);
    Urmatoare(&w, 16);
    TasteazaFunctie(w.NormaDidacticaFericita, QStringLiteral("20"));
    Urmatoare(&w, 13);
    TasteazaFunctie(w.MaskEdit3, QStringLiteral("17"));
    Urmatoare(&w, 20);
    w.ListView1->setCurrentRow(0);
    Urmatoare(&w, 19);
    w.Salveaza();
    auto* f = dynamic_cast<data::TFunctieDidactica*>(Functia("Profesor constant"));
    ASSERT_NE(f, nullptr);
    // The mask only adds the comma and the space; the stored number is the six digits in a row.
    EXPECT_EQ(dynamic_cast<data::TValoareConstanta*>(f->MetodaSalar())->Constanta, 125000);
    EXPECT_EQ(f->Norma(0, 0), 20);
  }
  // A second position of an existing name is refused, any letter case.
  {
    auto& w = *new TFunctiiWiz;
    Urmatoare(&w, 2);
    TasteazaFunctie(w.NumeFunctie, QStringLiteral("SECRETAR"));
    // Sends the wizard from page 3 to 18, past all the pages for factors and norms.
    w.Nondidactica->setChecked(true);
    Urmatoare(&w, 3);
    Urmatoare(&w, 18);
    test::Captura(w, QStringLiteral("FunctiiWiz_Pagina18"));
    TasteazaFunctie(w.FullControlEdit1, QString());
    // Each of the following clicks stays on page 18 for a different reason: no salary, nine
    // digits, no category, then zero hours. One field is corrected at a time, so each message can
    // be traced to one rule.
    Urmatoare(&w, 18);
    TasteazaFunctie(w.FullControlEdit1, QStringLiteral("123456789"));
    Urmatoare(&w, 18);
    TasteazaFunctie(w.FullControlEdit1, QStringLiteral("12345678"));
    // The category and the full norm are asked, never taken silently.
    Urmatoare(&w, 18);
    w.CategorieNondidactica->setCurrentIndex(7);
    Urmatoare(&w, 18);
    TasteazaFunctie(w.OreNorma, QStringLiteral("0"));
    Urmatoare(&w, 18);
    TasteazaFunctie(w.OreNorma, QStringLiteral("8"));
    EXPECT_TRUE(w.NormaPeZiLucratoare->isChecked());
    Urmatoare(&w, 20);
    // Going back from page 20 must return to 18, the branch really taken, and the values there
    // must still be good enough for the next click.
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(w.PaginaCurenta(), 18);
    Urmatoare(&w, 20);
    w.ListView1->setCurrentRow(9);
    Urmatoare(&w, 19);
    // The name is checked against the list only when saving: SECRETAR passed page 2 without a
    // refusal. The count shows that the refused save added nothing.
    const int n = calculation::ListaFunctiiCurenta().NumarFunctii();
    w.Salveaza();
    EXPECT_EQ(calculation::ListaFunctiiCurenta().NumarFunctii(), n);
    EXPECT_TRUE(r.Contine("Problema|Numele specificat exista deja in baza de date"));
    // After the refusal the wizard still holds its values, so a new name is enough for the second
    // save to succeed.
    TasteazaFunctie(w.NumeFunctie, QStringLiteral("Laborant"));
    w.Salveaza();
    auto* l = dynamic_cast<data::TFunctieNondidactica*>(Functia("Laborant"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->SalarIncadrare, 12345678);
    EXPECT_EQ(l->Imagine, 9);
    EXPECT_EQ(l->Grupa, 7);
    EXPECT_EQ(l->Ore, 8);
    // The default choice, per working day, is stored as 0.
    EXPECT_EQ(l->Pe, 0);
  }
  EXPECT_TRUE(r.Contine(QString::fromUtf8("Problema|Alegeţi categoria de personal a funcţiei")));
  EXPECT_TRUE(r.Contine(QString::fromUtf8("Problema|Numărul de ore al normei întregi trebuie să fie")));
  EXPECT_TRUE(r.Contine("Problema|Nu ati introdus valoarea salarului"));
  EXPECT_TRUE(r.Contine("Problema|Valoarea salarului introdusa este prea mare"));
}

// Works through the list window's commands in sequence on the same data; each part relies on the
// names and the order left by the one before. The employee Popescu is the witness: his position's
// name and his plurality index must follow each change.
TEST_F(Functii, ListRenamesCopiesMovesDeletesAndGroups) {
  Raspunsuri r;
  TFuncList* l = DeschideLista();
  test::Arata(*l);
  data::TAngajat* popescu = Dupa("Popescu");
  ASSERT_NE(popescu, nullptr);
  // A copy of the name from before the rename; it is checked further down to prove that he really
  // stood on the renamed position.
  const QString functia = platform::FromAnsi(popescu->GetNumeFunctieBaza());
  const int angajati = l->Lista->topLevelItem(0)->text(2).toInt();
  EXPECT_GT(angajati, 0);

  // Rename: another's name in another case is refused, its own in another
  // case is taken and the employees follow.
  Selecteaza(l, "Profesor");
  l->Redenumeste(l->Lista->currentItem(), QStringLiteral("invatator"));
  EXPECT_EQ(l->Lista->currentItem()->text(0), "Profesor");
  EXPECT_TRUE(r.Contine("Problema|Numele specificat exista deja in baza de date"));
  l->Redenumeste(l->Lista->currentItem(), QStringLiteral("PROFESOR"));
  EXPECT_EQ(Functia("PROFESOR")->Nume, "PROFESOR");
  ASSERT_EQ(functia, "Profesor");
  EXPECT_EQ(popescu->GetNumeFunctieBaza(), "PROFESOR");
  // Counts the employees again from their records. The same number as before shows that all of
  // them took over the new spelling.
  l->ReincarcaLista();
  EXPECT_EQ(l->Lista->topLevelItem(0)->text(2).toInt(), angajati);

  // Copy twice.
  Selecteaza(l, "PROFESOR");
  l->Copiaza();
  ASSERT_NE(Functia("PROFESOR (2)"), nullptr);
  EXPECT_EQ(l->Lista->currentItem()->text(0), "PROFESOR (2)");
  Selecteaza(l, "PROFESOR");
  // Taken after the first copy, so an unchanged count means the second one was refused.
  const int n = calculation::ListaFunctiiCurenta().NumarFunctii();
  l->Copiaza();
  EXPECT_EQ(calculation::ListaFunctiiCurenta().NumarFunctii(), n);
  EXPECT_TRUE(r.Contine("Problema|Deja exista un obiect cu numelePROFESOR (2)"));

  // Drag Paznic onto the first item; a plurality index follows it.
  data::TFunctie* paznic = Functia("Paznic");
  // Counts from 0, while the stored index counts from 1, hence the + 1 below. The assertion guards
  // the number, which depends on the positions in the test data and on the copy made above.
  const int iPaznic = 6;
  ASSERT_EQ(calculation::ListaFunctiiCurenta().GetFunctie(iPaznic), paznic);
  popescu->Inregistrare()->SetIncadrarePCO1(iPaznic + 1);
  // Dropped on the first item, as a drag with the mouse ends.
  Selecteaza(l, "Paznic");
  {
    // The drop is built by hand because a real drag runs its own event loop. The event doesn't
    // take over the mime data, so the test deletes it.
    QMimeData* mime = l->Lista->model()->mimeData({l->Lista->currentIndex()});
    const QPoint unde = l->Lista->visualItemRect(l->Lista->topLevelItem(0)).center();
    QDropEvent drop(unde, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    l->Lista->dropEvent(&drop);
    delete mime;
  }
  EXPECT_EQ(calculation::ListaFunctiiCurenta().GetFunctie(0), paznic);
  EXPECT_EQ(l->Lista->topLevelItem(0)->text(0), "Paznic");
  // Moved from the seventh place to the first, so the index goes from 7 to 1.
  EXPECT_EQ(popescu->Inregistrare()->GetIncadrarePCO1(), 1);
  // Dragged down onto the fourth item it stands just before it, in the
  // position list and in the window alike.
  {
    const QString tinta = l->Lista->topLevelItem(3)->text(0);
    Selecteaza(l, "Paznic");
    QMimeData* mime = l->Lista->model()->mimeData({l->Lista->currentIndex()});
    const QPoint unde = l->Lista->visualItemRect(l->Lista->topLevelItem(3)).center();
    QDropEvent drop(unde, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    l->Lista->dropEvent(&drop);
    delete mime;
    const data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
    // Paznic leaves row 0 and the target slides from 3 to 2; inserting before it puts Paznic at 2
    // and the target back at 3. The employee's index, counted from 1, becomes 3.
    EXPECT_EQ(functii.GetFunctie(2), paznic);
    EXPECT_EQ(l->Lista->topLevelItem(3)->text(0), tinta);
    ASSERT_EQ(l->Lista->topLevelItemCount(), functii.NumarFunctii());
    // Compares the two orders row by row: the window moves its own items, and a difference would
    // make later commands act on the wrong position.
    for (int i = 0; i < functii.NumarFunctii(); ++i)
      EXPECT_EQ(l->Lista->topLevelItem(i)->text(0), platform::FromAnsi(functii.GetFunctie(i)->Nume)) << i;
    EXPECT_EQ(popescu->Inregistrare()->GetIncadrarePCO1(), 3);
  }

  // Staff groups in columns of ten.
  Selecteaza(l, "Paznic");
  l->PregatesteGrupele();
  ASSERT_EQ(int(l->ButoaneGrupe.size()), calculation::NumarGrupe());
  // The button's place in the vector is the group number, so the position's group can be used as
  // the index.
  EXPECT_TRUE(l->ButoaneGrupe[size_t(paznic->Grupa)]->isChecked());
  {
    // Ten per column: group 10 heads the second column.
    auto* grila = qobject_cast<QGridLayout*>(l->ButoaneGrupe[0]->parentWidget()->layout());
    ASSERT_NE(grila, nullptr);
    for (size_t g = 0; g < l->ButoaneGrupe.size(); ++g) {
      int rand = 0, coloana = 0, rs = 0, cs = 0;
      grila->getItemPosition(grila->indexOf(l->ButoaneGrupe[g]), &rand, &coloana, &rs, &cs);
      EXPECT_EQ(rand, int(g % 10));
      EXPECT_EQ(coloana, int(g / 10));
    }
  }
  // A click on a group button stores the group at once; there is no OK to press.
  l->ButoaneGrupe[2]->click();
  EXPECT_EQ(paznic->Grupa, 2);
  // A teaching group's name over a non-teaching position alone: the list
  // names the group by its position, as the documents do.
  EXPECT_EQ(l->Lista->currentItem()->text(3), QStringLiteral("Paznic"));

  // Delete with "ŞTERGE": the index pointing at it goes to 0.
  test::ApasaInModala(QString::fromUtf8("ŞTERGE"));
  l->Sterge();
  // The pointer paznic is dangling from here on, so the check goes by name.
  EXPECT_EQ(Functia("Paznic"), nullptr);
  EXPECT_EQ(popescu->Inregistrare()->GetIncadrarePCO1(), 0);
  // Delete may be enabled only while a row is current; either a selection or a disabled button
  // satisfies this.
  EXPECT_FALSE(l->Sterge1->isEnabled() && !l->Lista->currentItem());

  // Exit shows the configuration menu again.
  meniu.hide();
  // The menu was hidden just before, so its being visible afterwards can only come from this
  // click.
  QTest::mouseClick(l->Exit, Qt::LeftButton);
  EXPECT_TRUE(meniu.isVisible());
}

// Exercises the dialog without running it modally: Incarca fills the controls, ApasaOK checks them
// and sets the result, and Stocheaza writes them to the position. The empty salary must leave the
// result different from kOK.
TEST_F(Functii, NonTeachingPropertiesStoreOnOKOnly) {
  Raspunsuri r;
  auto* secretar = dynamic_cast<data::TFunctieNondidactica*>(Functia("Secretar"));
  ASSERT_NE(secretar, nullptr);
  TNonDFuncProp p;
  p.Incarca(*secretar);
  EXPECT_EQ(p.windowTitle(), "Secretar");
  EXPECT_EQ(p.Label1->text(), "Salariul de incadrare pentru functia nondidactica Secretar");
  EXPECT_TRUE(p.RadioButton3->isChecked());
  test::Arata(p);
  test::Captura(p, QStringLiteral("NonDFuncProp"));
  p.FullControlEdit1->setText(QString());
  p.ApasaOK();
  EXPECT_TRUE(r.Contine("Problema|Salariul introdus de dumneavoastra este prea mare sau nu a fost specificat"));
  EXPECT_NE(p.result(), TNonDFuncProp::kOK);
  p.FullControlEdit1->setText(QStringLiteral("1500"));
  // Unlike the salary, empty hours are accepted and stored as 0.
  p.FullControlEdit2->setText(QString());
  // The choice here becomes Pe = 0, the first combo box gives Grupa and the second
  // RetinCASDinPlataCuOra, each by its index.
  p.RadioButton1->setChecked(true);
  p.ComboBox1->setCurrentIndex(3);
  p.ComboBox2->setCurrentIndex(2);
  p.ApasaOK();
  EXPECT_EQ(p.result(), TNonDFuncProp::kOK);
  p.Stocheaza(*secretar);
  EXPECT_EQ(secretar->SalarIncadrare, 1500);
  EXPECT_EQ(secretar->Ore, 0);
  EXPECT_EQ(secretar->Pe, 0);
  EXPECT_EQ(secretar->Grupa, 3);
  EXPECT_EQ(secretar->RetinCASDinPlataCuOra, 2);
}

// Builds the smallest tree the tests need: under the root 500 stand the entry 501, the submenu 502
// holding 505, and the entry 503 that is chosen whole. Since 505 lies one level down, finding it
// proves that the search goes into submenus. NextId lies above all ids in use. Each parent owns
// the entries added to it.
std::unique_ptr<TFisierNomenclator> NomenclatorMic() {
  auto f = std::make_unique<TFisierNomenclator>();
  f->NextId = 600;
  f->Meniu1 = std::make_unique<TMenuEntry>();
  f->Meniu1->Id = 500;
  f->Meniu1->Descriere = "Functii didactice";
  auto prof = std::make_unique<TEntryRefStatoct>();
  prof->Id = 501;
  prof->Caption = "Profesor";
  f->Meniu1->Adauga(std::move(prof));
  auto cond = std::make_unique<TMenuEntry>();
  cond->Id = 502;
  cond->Caption = "Conducere";
  cond->Descriere = "Functii de conducere";
  auto dir = std::make_unique<TEntryRefStatoct>();
  dir->Id = 505;
  dir->Caption = "Director";
  cond->Adauga(std::move(dir));
  f->Meniu1->Adauga(std::move(cond));
  auto aux = std::make_unique<TAutoSelectMenuEntry>();
  aux->Id = 503;
  aux->Caption = "Auxiliar";
  f->Meniu1->Adauga(std::move(aux));
  f->Meniu2 = std::make_unique<TMenuEntry>();
  return f;
}

// Writes that tree to the file where the program looks for its nomenclature. The writer is flushed
// and gone before the bytes are used, and the cached nomenclature is dropped last, so the next use
// reads the new file. Tests that call this drop it once more at the end.
void ScrieNomenclator(testsupport::TempRoot& root) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  {
    data::TWriter w(buf);
    NomenclatorMic()->SaveToWriter(w);
    w.FlushBuffer();
  }
  root.WriteFile(QString::fromLatin1(kFisierNomenclator), b);
  UitaNomenclatorul();
}

// Opens the properties of a position whose salary and norm are both constants, changes them and
// follows the new factor through OK, saving, reading and evaluation.
TEST_F(Functii, TeachingPropertiesShowTheKindsPagesAndStoreOnOK) {
  Raspunsuri r;
  ScrieNomenclator(root);
  TFuncList* l = DeschideLista();
  test::Arata(*l);
  auto* prof = dynamic_cast<data::TFunctieDidactica*>(Functia("Profesor"));
  ASSERT_NE(prof, nullptr);
  // Set before the window opens, so that the combo box has an entry from the nomenclature to show.
  prof->IdFunctieStatoct = 505;
  const int64_t inainte = Valoare(calculation::EvalueazaStatul(*s, 0), "Popescu", "Salar Conform");
  Selecteaza(l, "Profesor");
  l->Proprietati();
  EXPECT_FALSE(l->isVisible());
  TDFuncView* v = Fereastra<TDFuncView>();
  ASSERT_NE(v, nullptr);
  test::Arata(*v);
  // Of the nine tabs only those for the position's own kinds of salary and norm are visible, here
  // 0 and 4, besides the general tab 8.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(v->PC->isTabVisible(i), i == 0 || i == 4 || i == 8) << i;
  EXPECT_EQ(v->PC->tabText(8), "Alte informatii");
  EXPECT_EQ(v->MaskEdit1->EditText(), "1, 45000");
  EXPECT_EQ(v->MaskEdit2->EditText(), "18");
  EXPECT_EQ(v->ComboBox3->currentText(), "Director");
  test::Captura(*v, QStringLiteral("DFuncView"));
  // An incomplete factor names its page.
  v->MaskEdit1->SetText(QStringLiteral("1"));
  test::InchideModala();
  EXPECT_FALSE(v->ApasaOK());
  ASSERT_FALSE(v->UltimeleProbleme().empty());
  EXPECT_EQ(v->UltimeleProbleme().back().Text,
            QString::fromUtf8("Nu aţi introdus factorul de multiplicare pentru calculul Salarului de încadrare, în "
                              "pagina \"Salar incadrare\"!"));
  v->MaskEdit1->setFocus();
  v->MaskEdit1->selectAll();
  QTest::keyClicks(v->MaskEdit1, QStringLiteral("160000"));
  EXPECT_EQ(v->MaskEdit1->EditText(), "1, 60000");
  v->CheckBox1->setChecked(true);
  v->KYTEdit1->SetIntValue(2500);
  v->ComboBox1->setCurrentIndex(2);
  QTest::mouseClick(v->BitBtn1, Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(l->isVisible());
  // Fetched from the list again, so that the checks read what the list holds after OK.
  prof = dynamic_cast<data::TFunctieDidactica*>(Functia("Profesor"));
  EXPECT_EQ(dynamic_cast<data::TValoareConstanta*>(prof->MetodaSalar())->Constanta, 160000);
  EXPECT_TRUE(prof->SalarFortat);
  EXPECT_EQ(prof->SalarTotal, 2500);
  EXPECT_EQ(prof->Grupa, 2);
  // The combo box was not touched, so the id must come through unchanged.
  EXPECT_EQ(prof->IdFunctieStatoct, 505);
  // Switched off so that the salary evaluated below depends on the factor and not on the fixed
  // total of 2500.
  prof->SalarFortat = false;

  SalveazaSiCiteste();
  prof = dynamic_cast<data::TFunctieDidactica*>(Functia("Profesor"));
  EXPECT_EQ(dynamic_cast<data::TValoareConstanta*>(prof->MetodaSalar())->Constanta, 160000);
  ASSERT_EQ(Dupa("Popescu")->GetNumeFunctieBaza(), "Profesor");
  const int64_t dupa = Valoare(calculation::EvalueazaStatul(*s, 0), "Popescu", "Salar Conform");
  // The salary must grow in proportion to the factor: 1450 at 145000 would become 1600 at 160000.
  // The margin of 2 leaves room for rounding.
  EXPECT_NEAR(double(dupa), double(inainte) * 160000 / 145000, 2.0);
  UitaNomenclatorul();
}

// The list gives way to a position's window and comes back where it stood,
// each time (the window manager once placed it anew, lower each time).
TEST_F(Functii, ListComesBackWhereItStoodAfterEachPositionWindow) {
  Raspunsuri r;
  ScrieNomenclator(root);
  // Installs the window guards for this test alone. The destructor removes them even when an
  // ASSERT leaves the test early, so they can't affect the tests that follow.
  struct Garzi {
    Garzi() { foundation::InstallWindowGuards(*qApp); }
    ~Garzi() { foundation::RemoveWindowGuards(*qApp); }
  } garzi;
  TFuncList* l = DeschideLista();
  l->move(120, 90);
  test::Arata(*l);
  // Measured with the frame once the window is shown; comparing with the real place avoids relying
  // on the window system having granted exactly 120, 90.
  const QPoint loc = l->frameGeometry().topLeft();
  // A shift that adds up from one opening to the next would show by the third round at the latest.
  for (int runda = 0; runda < 3; ++runda) {
    Selecteaza(l, "Profesor");
    l->Proprietati();
    EXPECT_FALSE(l->isVisible());
    TDFuncView* v = Fereastra<TDFuncView>();
    ASSERT_NE(v, nullptr);
    v->close();
    // The position window must be really destroyed first; processEvents then lets the list's
    // pending show and move events take effect before its place is read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_TRUE(l->isVisible());
    EXPECT_EQ(l->frameGeometry().topLeft(), loc) << runda;
  }
  UitaNomenclatorul();
}

// The combo box has two fixed entries, 0 for none and 1 for choosing, and a third for the id the
// position has now. The three parts run on one position: 9999 is kept, then replaced by 501, then
// cleared.
TEST_F(Functii, StatoctIdTheNomenclatureLacksIsKeptUntilTheUserChooses) {
  Raspunsuri r;
  ScrieNomenclator(root);
  auto* prof = dynamic_cast<data::TFunctieDidactica*>(Functia("Profesor"));
  prof->IdFunctieStatoct = 9999;
  {
    auto* v = new TDFuncView();
    v->Incarca(prof);
    // The id is not in the file, yet it has its own entry at index 2, so pressing OK can't lose
    // it.
    EXPECT_EQ(v->ComboBox3->currentIndex(), 2);
    EXPECT_TRUE(v->ApasaOK());
    EXPECT_EQ(prof->IdFunctieStatoct, 9999);
  }
  {
    auto* v = new TDFuncView();
    v->Incarca(prof);
    // Takes the place of the selection window, which would wait for a user; the entry returned
    // comes from the cached nomenclature.
    v->AlegeStatoct = [](QWidget*) { return NomenclatorStatoct().Meniu1->CautaDupaId(501); };
    v->ComboBox3->setCurrentIndex(1);
    // Setting the index from code doesn't send activated, which Qt keeps for the user's own
    // choice, so the signal is sent by hand.
    v->ComboBox3->activated(1);
    EXPECT_EQ(v->ComboBox3->currentText(), "Profesor");
    // The chosen entry takes the place of the old third one and is not added after it.
    EXPECT_EQ(v->ComboBox3->count(), 3);
    EXPECT_TRUE(v->ApasaOK());
    EXPECT_EQ(prof->IdFunctieStatoct, 501);
  }
  {
    auto* v = new TDFuncView();
    v->Incarca(prof);
    v->AlegeStatoct = [](QWidget*) -> TGenericMenuEntry* { return nullptr; };
    v->ComboBox3->setCurrentIndex(1);
    v->ComboBox3->activated(1);
    // Cancelling falls back to none: the third entry, 501 from the part before, is removed, and OK
    // then stores 0.
    EXPECT_EQ(v->ComboBox3->currentIndex(), 0);
    EXPECT_EQ(v->ComboBox3->count(), 2);
    EXPECT_TRUE(v->ApasaOK());
    EXPECT_EQ(prof->IdFunctieStatoct, 0);
  }
  UitaNomenclatorul();
}

// A saved factor table may be loaded only into a grid with the same number of bands; otherwise the
// load throws before anything is taken over.
TEST_F(Functii, FactorTablesSaveAndLoadWholeOrNotAtAll) {
  Raspunsuri r;
  // Makes a grid of n bands of 24 months each. The value tells its place: band 1 counted from 0
  // and category 5 give 100000 + 100 + 5 = 100105, which the table shows at category 5, column 2.
  auto grila = [](int n) {
    auto m = std::make_unique<data::TMetodaFDeVechimeSiStudii>(n);
    for (int i = 0; i < n; ++i) {
      m->SetDeLa(i, i * 24);
      m->SetPinaLa(i, i * 24 + 23);
      for (int c = 1; c <= 12; ++c) m->SetValoare(i, c, 100000 + i * 100 + c);
    }
    return m;
  };
  data::TListaFunctii& lf = calculation::ListaFunctiiCurenta();
  auto* g3 = static_cast<data::TFunctieDidactica*>(lf.Add(
      std::make_unique<data::TFunctieDidactica>("Grila3", grila(3), std::make_unique<data::TValoareConstanta>(18),
                                                std::make_unique<data::TValoareConstanta>(18), 0)));
  auto* g2 = static_cast<data::TFunctieDidactica*>(lf.Add(
      std::make_unique<data::TFunctieDidactica>("Grila2", grila(2), std::make_unique<data::TValoareConstanta>(18),
                                                std::make_unique<data::TValoareConstanta>(18), 0)));
  const QString cale = root.Native(QStringLiteral("C:\\factori.tdf"));
  {
    TDFuncView v;
    v.Incarca(g3);
    EXPECT_TRUE(v.PC->isTabVisible(3));
    EXPECT_EQ(v.TabelStudiiVechime1->GetFactor(5, 2), "100105");
    test::Arata(v);
    test::Captura(v, QStringLiteral("DFuncView_Grila"));
    v.SalveazaTabel(cale);
    // Changed after saving, so finding 100105 again proves that the value came from the file.
    v.TabelStudiiVechime1->SetFactor(5, 2, QStringLiteral("200000"));
    v.RecupereazaTabel(cale);
    EXPECT_EQ(v.TabelStudiiVechime1->GetFactor(5, 2), "100105");
  }
  // Three bands of twelve categories each make 36 factors.
  EXPECT_EQ(IncarcaTabelFactori(cale, 3).size(), 36);
  {
    TDFuncView v;
    v.Incarca(g2);
    try {
      v.RecupereazaTabel(cale);
      // Reached only when the load doesn't throw, which would let a table of three bands into a
      // grid of two.
      ADD_FAILURE();
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), "Numarul de coloane difera");
    }
    EXPECT_EQ(v.TabelStudiiVechime1->GetFactor(1, 1), "100001");
    // One empty cell names its band and category on OK.
    v.TabelStudiiVechime1->SetFactor(3, 2, QString());
    test::InchideModala();
    EXPECT_FALSE(v.ApasaOK());
    // The second band runs from 24 to 47 months, shown as 2 + 0 and 3 + 11.
    EXPECT_EQ(v.UltimeleProbleme().back().Text,
              QString::fromUtf8("Transa de vechime [ 2 + 0 ] - [ 3 + 11 ] şi categoria de studii \"Studii superioare, "
                                "Grad Definitiv\""));
  }
}

// Moves through the menus with the window's own Next and Back. The nomenclature is declared before
// the window and so outlives it, which matters because the window points into its tree.
TEST_F(Functii, StatoctSelectionWalksTheFirstTree) {
  auto n = NomenclatorMic();
  TSelectOneFuncStatoct w(*n);
  w.ArataMeniul(n->Meniu1.get());
  EXPECT_EQ(w.windowTitle(), "Selecteaza functia din statoct");
  EXPECT_EQ(w.Cadru->Label1->text(), "Functii didactice");
  ASSERT_EQ(w.Cadru->ListView1->topLevelItemCount(), 3);
  // With no row selected Next stays where it is, and Back does the same at the root.
  w.Inainte();  // nothing selected
  EXPECT_EQ(w.Cadru->Meniu, n->Meniu1.get());
  w.Inapoi();  // at the root
  EXPECT_EQ(w.Cadru->Meniu, n->Meniu1.get());
  w.Cadru->ListView1->setCurrentItem(w.Cadru->ListView1->topLevelItem(1));
  w.Inainte();
  EXPECT_EQ(w.Cadru->Label1->text(), "Functii de conducere");
  test::Arata(w);
  test::Captura(w, QStringLiteral("SelectOneFuncStatoct"));
  w.Inapoi();
  EXPECT_EQ(w.Cadru->Meniu, n->Meniu1.get());
  // A menu chosen whole is the choice, not opened.
  w.Cadru->ListView1->setCurrentItem(w.Cadru->ListView1->topLevelItem(2));
  w.Inainte();
  // Next on the auto-select entry ends the window with result 1 and leaves the entry in Ales,
  // whereas the submenu Conducere was opened.
  EXPECT_EQ(w.result(), 1);
  ASSERT_NE(w.Ales, nullptr);
  EXPECT_EQ(w.Ales->Id, 503);
}

// Sets the headless mode through the environment and checks that nothing waits for a user. The
// variables must be set before ResetHeadlessAnswers, and removed before the second call, so that
// the following tests run with windows again.
TEST_F(Functii, HeadlessNoModalWindowWaitsAndQuestionsGoThroughTheSink) {
  qputenv("QUENDEL_HEADLESS", "1");
  qputenv("QUENDEL_ANSWERS", "1");
  platform::ResetHeadlessAnswers();
  auto* secretar = dynamic_cast<data::TFunctieNondidactica*>(Functia("Secretar"));
  const int32_t salar = secretar->SalarIncadrare;
  {
    TNonDFuncProp p;
    // The dialog returns 2 without being shown, and the position keeps its salary.
    EXPECT_EQ(p.Editeaza(secretar), 2);
    EXPECT_EQ(secretar->SalarIncadrare, salar);
  }
  {
    auto& w = *new TFunctiiWiz;
    Urmatoare(&w, 2);
    TasteazaFunctie(w.NumeFunctie, QStringLiteral("Profesor fara factor"));
    for (int p : {3, 4, 10}) Urmatoare(&w, p);
    Urmatoare(&w, 10);  // the problem list is a message line, not a wait
    EXPECT_EQ(w.UltimeleProbleme().back().Text, QString::fromUtf8(kLipsaFactor));
    w.close();
  }
  {
    TFuncList* l = DeschideLista();
    Selecteaza(l, "Ingrijitor");
    l->Sterge();  // "ŞTERGE" is answer 1
    EXPECT_EQ(Functia("Ingrijitor"), nullptr);
    l->close();
  }
  qunsetenv("QUENDEL_ANSWERS");
  qunsetenv("QUENDEL_HEADLESS");
  platform::ResetHeadlessAnswers();
}

// The help menu is prepared for the control it was opened on: a button has help of its own and
// help for its page, while a bare page offers only the latter.
TEST_F(Functii, WizardHelpMenuNamesTheControlAndThePage) {
  auto& w = *new TFunctiiWiz;
  w.PregatesteAjutorul(w.BitBtn2);
  EXPECT_TRUE(w.CeEAsta->isEnabled());
  EXPECT_EQ(foundation::HelpContext(w.BitBtn2), 1001);
  // The page itself has only "Ce face aceasta pagina?".
  w.PregatesteAjutorul(w.Pagina(1));
  EXPECT_FALSE(w.CeEAsta->isEnabled());
  EXPECT_TRUE(w.CeFacePagina->isEnabled());
  EXPECT_EQ(foundation::HelpContext(w.Pagina(18)), 1043);
  EXPECT_EQ(foundation::HelpContext(w.Pagina(20)), 1073);
  w.close();
}

// Uses a position with salary by seniority and norm by studies, so each method is edited on its
// own tab. The bands carry the factors 110000, 120000 and 130000; categories 1 to 4 have the norm
// 18 and the rest 20.
TEST_F(Functii, SeniorityMethodsLoseTheBandRemovedOnTheirPage) {
  Raspunsuri r;
  auto salar = std::make_unique<data::TMetodaFDeVechime>(3);
  auto norma = std::make_unique<data::TMetodaFDeStudii>();
  const int limite[3][2] = {{0, 23}, {24, 71}, {72, 99999}};
  for (int i = 0; i < 3; ++i) {
    salar->SetDeLa(i, limite[i][0]);
    salar->SetPinaLa(i, limite[i][1]);
    salar->SetValoare(i, 110000 + i * 10000);
  }
  for (int c = 1; c <= 12; ++c) norma->SetValoare(c, c <= 4 ? 18 : 20);
  auto* f = static_cast<data::TFunctieDidactica*>(
      calculation::ListaFunctiiCurenta().Add(std::make_unique<data::TFunctieDidactica>(
          "Maistru", std::move(salar), std::move(norma), std::make_unique<data::TValoareConstanta>(18), 2)));
  auto* v = new TDFuncView();
  v->Incarca(f);
  // The visible tabs are now 2 for the salary, 5 for the norm and the general tab 8.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(v->PC->isTabVisible(i), i == 2 || i == 5 || i == 8) << i;
  // The frames count bands and categories from 1, so band 2 is the one set with i = 1 above.
  EXPECT_EQ(v->TranseVechimeSiSelectie1->GetTextEditareFactor(2), "1, 20000");
  EXPECT_EQ(v->FunctieDeStudii2->GetTextEditareFactor(5), "20");
  test::Arata(*v);
  v->PC->setCurrentIndex(2);
  // An incomplete norm names its page.
  v->FunctieDeStudii2->SetFactor(7, QString());
  test::InchideModala();
  EXPECT_FALSE(v->ApasaOK());
  EXPECT_EQ(v->UltimeleProbleme()[2].Text,
            QString::fromUtf8("  Pentru următoarele categorii de studii, nu a fost definită Norma didactică, în "
                              "pagina \"Norma didactică\""));
  EXPECT_EQ(v->UltimeleProbleme().back().Text,
            QStringLiteral("Categoria de studii \"Studii superioare Diminuate, Grad Definitiv\""));
  // Filled in again, since the second OK would otherwise be refused for the same category.
  v->FunctieDeStudii2->SetFactor(7, QStringLiteral("19"));
  // Band 2 removed from the frame: the method keeps bands 1 and 3 joined.
  test::Arata(*v);
  v->TranseVechimeSiSelectie1->PinaLa(2)->setFocus();
  // Ctrl+Delete in the upper limit of a band removes that band.
  QTest::keyClick(v->TranseVechimeSiSelectie1->PinaLa(2), Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(v->TranseVechimeSiSelectie1->NumarTranse(), 2);
  EXPECT_TRUE(v->ApasaOK());
  auto* m = dynamic_cast<data::TMetodaFDeVechime*>(f->MetodaSalar());
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->Count(), 2);
  // The first band keeps its end at 23, and the old third one now starts at 24 and keeps its
  // factor 130000, so the months 24 to 71 are still covered.
  EXPECT_EQ(m->GetPinaLa(0), 23);
  EXPECT_EQ(m->GetDeLa(1), 24);
  EXPECT_EQ(m->GetValoare(1), 130000);
  EXPECT_EQ(f->Norma(0, 7), 19);
}

// Going back to change the bands must not throw away the grid. Values stay with their column
// number when the grid grows from three bands to four and when it shrinks to two.
TEST_F(Functii, WizardGridFollowsTheBandCountAndKeepsItsValues) {
  Raspunsuri r;
  auto& w = *new TFunctiiWiz;
  Urmatoare(&w, 2);
  TasteazaFunctie(w.NumeFunctie, QStringLiteral("Profesor pe transe"));
  for (int p : {3, 4}) Urmatoare(&w, p);
  w.IncadrareFDeStudii->click();
  w.IncadrareFDeVechime->click();
  Urmatoare(&w, 5);
  w.TranseVechime1->IncarcaTranse({{0, 23}, {24, 71}, {72, 99999}});
  Urmatoare(&w, 6);
  // The first and the last cell of the grid are filled, so a shift in either direction would be
  // noticed.
  w.TabelStudiiVechime1->SetFactor(1, 1, QStringLiteral("111111"));
  w.TabelStudiiVechime1->SetFactor(12, 3, QStringLiteral("133333"));
  QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(w.PaginaCurenta(), 5);
  w.TranseVechime1->IncarcaTranse({{0, 23}, {24, 71}, {72, 119}, {120, 99999}});
  Urmatoare(&w, 6);
  ASSERT_EQ(w.TabelStudiiVechime1->NumarColoane(), 4);
  EXPECT_EQ(w.TabelStudiiVechime1->GetTextEditareFactor(1, 1), "1, 11111");
  EXPECT_EQ(w.TabelStudiiVechime1->GetTextEditareFactor(12, 3), "1, 33333");
  // The last limit is converted like the others: 99999 = 8333 * 12 + 3.
  EXPECT_EQ(w.TabelStudiiVechime1->Antet(4)->text(), "[ 10 + 0 ] - [ 8333 + 3 ]");
  QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  w.TranseVechime1->IncarcaTranse({{0, 23}, {24, 99999}});
  Urmatoare(&w, 6);
  ASSERT_EQ(w.TabelStudiiVechime1->NumarColoane(), 2);
  EXPECT_EQ(w.TabelStudiiVechime1->GetTextEditareFactor(1, 1), "1, 11111");
  w.close();
}

}  // namespace
}  // namespace employees
