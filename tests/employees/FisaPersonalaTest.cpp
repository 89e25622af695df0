/*
 * Drives the personal sheet and its helper dialogs by keys, clicks and direct field access, then
 * checks what reaches the employee list, the saved files and the evaluated statement. A sheet
 * opened by DeschideFisaPersonala works beside the shown employee; when its OK is accepted, a new
 * employee object takes the old one's place in the list, so the tests look the employee up again
 * by name or position. Raspunsuri supplies the answers to questions and gathers their texts. Modal
 * dialogs block their caller, so the actions to run in them are handed to LaFereastraModala before
 * the call that opens them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Enumerations.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "employees/Advance.h"
#include "employees/CalculVechimeHelper.h"
#include "employees/CifreDec2009.h"
#include "employees/Ferestre.h"
#include "employees/FisaPersonala.h"
#include "employees/SelectConturi.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "platform/MessageSink.h"
#include "tests/employees/SuportFise.h"

namespace employees {
namespace {

using calculation::TImageColection;
using platform::AnsiString;

using test::A;
using test::Fise;
using test::Raspunsuri;

// Sends the text one key at a time, so the field's own filtering and masks act on it, which
// setText would not show. Nothing is cleared first: the keys go in at the cursor or over a
// selection, so a field holding 9 that gets ",50" reads 9,50.
void Tasteaza(QWidget* w, const QString& text) {
  w->setFocus();
  QTest::keyClicks(w, text);
}

// Empties the field as a user does, through its key handling, by one Backspace over the whole
// selection. Used before Tasteaza where the typed text must replace the old one.
void Goleste(QLineEdit* e) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
}

// visualItemRect answers in the viewport's coordinates, so the click has to go to the viewport and
// not to the list itself. The rectangle depends on the list's layout, which is why the sheet is
// shown before this is used.
void ClickRand(QListWidget* l, int rand, Qt::MouseButton b = Qt::LeftButton) {
  const QRect r = l->visualItemRect(l->item(rand));
  QTest::mouseClick(l->viewport(), b, {}, r.center());
}

// Finds a bonus by the beginning of its row text, so anything the row shows after the name does
// not matter; the first match wins.
int RandSpor(QListWidget* l, const char* nume) {
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->text().startsWith(QString::fromUtf8(nume))) return i;
  // A bonus that is not listed marks the test as failed but does not stop it; row 0 is handed back
  // so that the caller still has an index.
  ADD_FAILURE() << nume;
  return 0;
}

// Opens the collapsible sections before a capture, so that their contents are in the picture.
void ExtindeTot(TFisaPersonala* f) {
  for (TAdvance* a : f->Sectiuni) a->SetExtins(true);
}

// Follows one set of edits along the whole path: typed in the sheet, put in the list by OK,
// written to the files, read back and evaluated. The salary is taken before the first edit, as the
// later comparison needs the full-norm figure.
TEST_F(Fise, TeacherNormBonusAndDependantTypedSavedReadAgainAndEvaluated) {
  Raspunsuri r;
  const calculation::TStatEvaluat inainte = calculation::EvalueazaStatul(*s, 0);
  const int64_t salarInainte = Valoare(inainte, "Popescu", "Salar Conform");
  data::TAngajat* popescu = Dupa("Popescu");
  const int pozitia = Lista().IndexOf(popescu);
  // A field with no part in the edits below gets a recognisable value before the sheet opens;
  // finding 4321 in the new employee shows that OK starts from a copy of the old record and not
  // from an empty one.
  popescu->Inregistrare()->Setcm_salar_11(4321);

  TFisaPersonala* f = DeschideFisaPersonala(popescu, nullptr, false);
  test::Arata(*f);
  EXPECT_EQ(f->windowTitle(), "Fisa personala: Popescu");
  EXPECT_EQ(f->LabelNorma->text(), "1, 00");
  EXPECT_EQ(f->LabelNormaCalculata->text(), QString::fromUtf8("18 ore pe săptămână"));
  EXPECT_EQ(f->EditNorma->text(), "18,00");
  // Half a norm typed over the full one.
  Goleste(f->EditNorma);
  Tasteaza(f->EditNorma, "9");
  // Taken when the field is left (Enter).
  QTest::keyClick(f->EditNorma, Qt::Key_Return);
  // The entered norm is kept in hundredths of an hour: 9 hours give 900. Against the full norm of
  // 18 hours that is 9 / 18, shown as "0, 50".
  EXPECT_EQ(f->NormaIntrodusa(), 900);
  EXPECT_EQ(f->LabelNorma->text(), "0, 50");
  // A third decimal is refused.
  Tasteaza(f->EditNorma, ",505");
  // The keys ",505" are added to the 9 already there: the comma and the digits 5 and 0 are taken
  // as far as two decimals allow, and the text ends as 9,50 with the last 5 left out.
  EXPECT_EQ(f->EditNorma->text(), "9,50");
  // Back to 9 hours, since the checks after OK count on exactly half a norm.
  Goleste(f->EditNorma);
  Tasteaza(f->EditNorma, "9");
  QTest::keyClick(f->EditNorma, Qt::Key_Return);
  // The night bonus granted by a click; the form-master bonus's variant changed.
  const int noapte = RandSpor(f->ListaSporuriBaza, "Spor de noapte");
  const int dirigentie = RandSpor(f->ListaSporuriBaza, "Spor de dirigentie");
  EXPECT_EQ(f->ListaSporuriBaza->item(dirigentie)->checkState(), Qt::Checked);
  EXPECT_EQ(f->ListaSporuriBaza->item(noapte)->checkState(), Qt::Unchecked);
  ClickRand(f->ListaSporuriBaza, noapte);
  EXPECT_EQ(f->ListaSporuriBaza->item(noapte)->checkState(), Qt::Checked);
  // The right button opens the variant menu for the row. The variant in force is the ticked entry
  // at index 4; triggering the entry at index 3 changes it.
  ClickRand(f->ListaSporuriBaza, dirigentie, Qt::RightButton);
  ASSERT_EQ(f->Meniu->actions().size(), 5);
  EXPECT_EQ(f->Meniu->actions()[0]->text(), "Ce-i asta?");
  EXPECT_TRUE(f->Meniu->actions()[4]->isChecked());
  f->Meniu->actions()[3]->trigger();
  // The menu was driven through its actions and not by a click, so it is hidden by hand before the
  // sheet gets further input.
  f->Meniu->hide();
  // The row's user data carries the variant in its last three decimal digits, hence the remainder
  // by 1000.
  EXPECT_EQ(f->ListaSporuriBaza->item(dirigentie)->data(Qt::UserRole).toInt() % 1000, 1);

  // A dependant of kinship 10 with its own coefficient.
  const size_t persoane = f->Secvente().size();
  QTest::mouseClick(f->BitBtnAdauga, Qt::LeftButton);
  // The new row must exist before back() is read, as the reference taken next points into it.
  ASSERT_EQ(f->Secvente().size(), persoane + 1);
  const TSecventa& p = *f->Secvente().back();
  // The coefficient can be typed just for kinship 10. A fresh row starts with another kinship, so
  // its field is disabled until End picks the last entry of the list.
  EXPECT_FALSE(p.Coeficient->isEnabled());
  Tasteaza(p.Nume, "Popescu");
  Tasteaza(p.Prenume, "Ilie");
  p.Grad->setFocus();
  QTest::keyClick(p.Grad, Qt::Key_End);
  EXPECT_EQ(p.Grad->currentIndex(), 10);
  EXPECT_TRUE(p.Coeficient->isEnabled());
  p.Coeficient->setFocus();
  // The coefficient is a masked field: Home puts the cursor on the first place and the digits fill
  // the places in turn, the comma being part of the mask. 075000 therefore reads 0,75000.
  QTest::keyClick(p.Coeficient, Qt::Key_Home);
  QTest::keyClicks(p.Coeficient, "075000");
  EXPECT_EQ(p.Coeficient->EditText(), "0,75000");
  ExtindeTot(f);
  test::Captura(*f, "TFisaPersonala");
  test::Captura(*f->Scroll->widget(), "TFisaPersonala_Sectiuni");

  QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
  // Acceptata is read before events are processed, because an accepted sheet closes and is freed
  // later; after that f must not be used.
  EXPECT_TRUE(f->Acceptata());
  QApplication::processEvents();
  // The position in the list is kept while the object there is another one, so the index taken
  // before the sheet opened finds the new employee and the old pointer does not.
  data::TAngajat* nou = Lista().GetAngajat(pozitia);
  ASSERT_NE(nou, popescu);
  EXPECT_EQ(nou->Inregistrare()->GetNume1(), "Popescu");
  EXPECT_EQ(nou->GetFunctiaDidacticaBaza()->NormaTotala(), 900);
  // The increase follows the norm: 900 of 1800 hundredths gives 50 percent.
  EXPECT_EQ(nou->Vechime()->ProcentCrestere(), 50);
  EXPECT_EQ(nou->GetFunctiaDidacticaBaza()->Sporuri,
            (std::vector<AnsiString>{"00Spor de vechime", "00Spor de dirigentie", "00Spor de noapte"}));
  // What the sheet does not show passes through the copy.
  EXPECT_EQ(nou->Inregistrare()->Getcm_salar_11(), 4321);

  // Save, release the statements, load again: this order makes the checks below read what the
  // files hold. Employees are looked up afresh after Incarca, not through pointers taken before
  // it.
  s->SalveazaFisierele(kFolder);
  calculation::ElibereazaStatele();
  Incarca();
  data::TAngajat* citit = Dupa("Popescu");
  ASSERT_NE(citit, nullptr);
  EXPECT_EQ(Lista().IndexOf(citit), pozitia);
  EXPECT_EQ(citit->GetFunctiaDidacticaBaza()->NormaTotala(), 900);
  const auto* dep = citit->Inregistrare()->GetListaPersoaneIntretinute1();
  ASSERT_EQ(dep->Count(), int(persoane + 1));
  EXPECT_EQ(dep->GetElem(dep->Count() - 1)->GetGradRudenie1(), 10);
  // The factor is stored as a whole number of hundred-thousandths: 0,75000 becomes 75000.
  EXPECT_EQ(dep->GetElem(dep->Count() - 1)->GetFactor1(), 75000);
  EXPECT_EQ(dep->GetElem(dep->Count() - 1)->GetPrenume1(), "Ilie");
  const calculation::TStatEvaluat dupa = calculation::EvalueazaStatul(*s, 0);
  const int64_t salarDupa = Valoare(dupa, "Popescu", "Salar Conform");
  // Without this check a salary of 0 before and after would satisfy the comparison below. Half the
  // norm must give half the salary, with a tolerance of one unit for rounding; the bonus changes
  // made above do not enter this column.
  EXPECT_GT(salarInainte, 0);
  EXPECT_NEAR(double(salarDupa), double(salarInainte) / 2, 1.0);
}

// Covers both ways out of the closing question and what a sheet left without OK owes the shown
// employee: the same object stays in the list, with the seniority it had when the sheet was
// opened.
TEST_F(Fise, ClosingAnsweredCancelKeepsTheSheetAndOkRestoresTheSeniority) {
  Raspunsuri r;
  data::TAngajat* popescu = Dupa("Popescu");
  // Read before the sheet opens, since SetVechime below overwrites it in the employee itself and
  // the sheet has to bring back this very total.
  const int32_t total = popescu->Vechime()->VechimeTotala();
  TFisaPersonala* f = DeschideFisaPersonala(popescu, nullptr, false);
  QPointer<TFisaPersonala> viu(f);
  test::Arata(*f);
  // The assistant wrote a new seniority into the shown employee.
  popescu->SetVechime(data::TCalculVechime::Create(s->Index()));
  // Answer 2 keeps the sheet open, answer 1 lets it close. The answer has to be set before the
  // action that raises the question, as the question is answered during that action.
  r.raspunsuri = {2};
  QTest::mouseClick(f->BitBtnRenunt, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(viu);
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(r.Contine("Daca inchideti fisa personala altfel decat utilizand butonul OK"));
  r.raspunsuri = {1};
  f->close();
  // A widget deleted on close is only queued for deletion, and processEvents does not by itself
  // carry out such requests from here. Sending the deferred deletes explicitly frees the sheet
  // now, and the QPointer turns null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(viu);
  EXPECT_EQ(popescu->Vechime()->VechimeTotala(), total);
  EXPECT_EQ(Lista().GetAngajat(Lista().IndexOf(popescu)), popescu);
}

// An unchanged sheet must be a faithful round trip: kind of employment, bonuses, second position,
// overrides and place in the list come out of OK as they went in.
TEST_F(Fise, EveryKindOfEmploymentAcceptedUnchangedKeepsItsKindEntriesAndPlace) {
  Raspunsuri r;
  const char* nume[] = {"Popescu", "Ionescu", "Ştefănescu", "Georgescu", "Vasilescu", "Dumitru"};
  // Runs parallel to the names above: the employee at index k must have the kind at index k. The
  // loop asserts this first, so a changed demo school shows up as a wrong starting point and not
  // as a fault of the sheet.
  const data::TTipIncadrare tipuri[] = {data::tiDidactica,          data::tiDidacticaCompletata,
                                        data::tiDidacticaSecondata, data::tiDidacticaComletataSecondata,
                                        data::tiNondidactica,       data::tiNondidacticaSecondata};
  for (int k = 0; k < 6; ++k) {
    data::TAngajat* a = Dupa(nume[k]);
    ASSERT_NE(a, nullptr) << nume[k];
    ASSERT_EQ(a->Inregistrare()->GetTipIncadrare1(), tipuri[k]) << nume[k];
    const int pozitia = Lista().IndexOf(a);
    // A secondary employment stands only beside less than a full norm.
    if (a->EsteSecondat()) {
      if (a->EsteDidactic()) {
        // Norms are in hundredths of an hour. With a completion the employee has 600 + 300 = 900,
        // without one 600, both below the full 1800, which leaves room for the second employment.
        a->GetFunctiaDidacticaBaza()->SetNormaUnica(600);
        if (a->EsteCompletat()) a->GetFunctiaDidacticaCompletare()->SetNormaUnica(300);
      } else {
        a->GetFunctiaNondidacticaBaza()->Inregistrare()->SetDimensiuneNorma1(3600);
      }
    }
    a->ListaDiferente().SeteazaValoare(1330, "Brut", 777, "TVariabila");
    a->Inregistrare()->SetAreDiferente1(true);
    // The address is kept, not the contents: OK is expected to hand over the list object itself,
    // and comparing addresses after it tells a move from a copy.
    const data::TOverrideList* diferente = &a->ListaDiferente();
    // Copied by value, so the comparison after OK does not depend on what happens to the old
    // employee's own list.
    std::vector<AnsiString> sporuriBaza =
        a->EsteDidactic() ? a->GetFunctiaDidacticaBaza()->Sporuri : a->GetFunctiaNondidacticaBaza()->Sporuri;
    TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, false);
    f->BitBtn1Click();
    ASSERT_TRUE(f->Acceptata()) << nume[k] << " " << r.texte.join('\n').toStdString();
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    // The replaced employee is still read below, for its second position and its emptied
    // overrides, so it has to outlive its replacement in the list.
    ASSERT_NE(nou, a) << nume[k];
    EXPECT_EQ(nou->Inregistrare()->GetTipIncadrare1(), tipuri[k]) << nume[k];
    EXPECT_EQ(
        nou->EsteDidactic() ? nou->GetFunctiaDidacticaBaza()->Sporuri : nou->GetFunctiaNondidacticaBaza()->Sporuri,
        sporuriBaza)
        << nume[k];
    if (nou->EsteSecondat()) {
      EXPECT_EQ(nou->GetFunctiaNondidacticaSecundara()->NumeFunctie(),
                a->GetFunctiaNondidacticaSecundara()->NumeFunctie());
    }
    // The override list object and the flag moved to the new employee.
    EXPECT_EQ(&nou->ListaDiferente(), diferente) << nume[k];
    EXPECT_TRUE(nou->Inregistrare()->GetAreDiferente1());
    EXPECT_FALSE(a->Inregistrare()->GetAreDiferente1());
    EXPECT_EQ(a->ListaDiferente().Count(), 0);
    // Frees the closed sheet before the next employee's sheet is opened; f must not be used past
    // this point.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A full teaching norm gives an increase of 100 %.
  EXPECT_EQ(Dupa("Popescu")->Vechime()->ProcentCrestere(), 100);
  // The list still saves whole.
  EXPECT_NO_THROW(s->SalveazaFisierele(kFolder));
}

// Each case opens a sheet on Ionescu, spoils one thing and presses OK. The refusal has to come
// with its own message and before anything is written: the list keeps the same objects in the same
// order, and names, flags and overrides stay.
TEST_F(Fise, RefusalsLeaveTheListAndTheShownEmployeeUntouched) {
  struct Caz {
    const char* nume;
    // Makes the single change that OK must refuse; it runs on the open sheet, just before OK.
    std::function<void(TFisaPersonala*)> pregateste;
    // Answers for the questions this case raises. For the personal code, 2 means No and so
    // refuses; the same question let through is covered by the test that renames Stan.
    QList<int> raspunsuri;
    const char* mesaj;
  };
  const Caz cazuri[] = {
      {"no base position",
       [](TFisaPersonala* f) { f->ComboBaza->setCurrentIndex(-1); },
       {},
       "Nu este selectata functia de baza ..."},
      {"wrong personal code answered No",
       [](TFisaPersonala* f) { f->EditCNP->SetText("1234567890123"); },
       {2},
       "este INCORECT!"},
      {"a name already used, in another letter case",
       [](TFisaPersonala* f) { f->EditNume->setText("POPESCU"); },
       {1},
       "Exista deja un angajat cu acest nume"},
      {"a shared dependant without a coefficient",
       [](TFisaPersonala* f) {
         // A new person is appended at the end, so back() is the row just added. Kinship 10 is
         // chosen first because it is the one that needs a coefficient of its own; the field is
         // then emptied.
         f->AdaugaPersoana();
         f->Secvente().back()->Grad->setCurrentIndex(10);
         f->Secvente().back()->Coeficient->SetText("");
       },
       {1},
       "nu a fost completat corect coeficientul de deducere"},
      {"an empty salary of a non-teaching employment",
       [](TFisaPersonala* f) {
         // Ionescu is a teacher, so a non-teaching position is chosen first. The second salary
         // method is what makes the "Salar:" edit count; under the first one an empty edit does
         // not stop OK.
         f->ComboBaza->setCurrentIndex(f->ComboBaza->findText("Secretar"));
         f->RadioMetoda2->setChecked(true);
         f->EditSalar->clear();
       },
       {1},
       "Caseta \"Salar:\" este goală: scrieţi în ea un număr întreg."},
      {"an empty name", [](TFisaPersonala* f) { f->EditNume->clear(); }, {1}, "Numele angajatului nu este completat."},
  };
  for (const Caz& c : cazuri) {
    Raspunsuri r;
    r.raspunsuri = c.raspunsuri;
    data::TAngajat* ionescu = Dupa("Ionescu");
    ionescu->ListaDiferente().SeteazaValoare(1330, "Brut", 5, "TVariabila");
    ionescu->Inregistrare()->SetAreDiferente1(true);
    // Counted anew in each round, since the employees are shared by the cases and only a change
    // made by this round's OK matters.
    const int diferente = ionescu->ListaDiferente().Count();
    data::TAngajat* popescu = Dupa("Popescu");
    // Popescu is the owner of the name used in the duplicate-name case; his flag is set so that a
    // refusal that cleared it on the other employee would be noticed.
    popescu->Inregistrare()->SetAreDiferente1(true);
    std::vector<data::TAngajat*> inainte;
    for (int i = 0; i < Lista().NumarAngajati(); ++i) inainte.push_back(Lista().GetAngajat(i));
    TFisaPersonala* f = DeschideFisaPersonala(ionescu, nullptr, false);
    c.pregateste(f);
    f->BitBtn1Click();
    EXPECT_FALSE(f->Acceptata()) << c.nume;
    EXPECT_TRUE(r.Contine(QString::fromUtf8(c.mesaj))) << c.nume << ": " << r.texte.join('\n').toStdString();
    std::vector<data::TAngajat*> dupa;
    for (int i = 0; i < Lista().NumarAngajati(); ++i) dupa.push_back(Lista().GetAngajat(i));
    // Compares the pointers in order, so a replaced, added, removed or moved employee is caught
    // even if its data are equal.
    EXPECT_EQ(dupa, inainte) << c.nume;
    EXPECT_EQ(ionescu->ListaDiferente().Count(), diferente) << c.nume;
    EXPECT_TRUE(ionescu->Inregistrare()->GetAreDiferente1()) << c.nume;
    EXPECT_TRUE(popescu->Inregistrare()->GetAreDiferente1()) << c.nume;
    EXPECT_EQ(ionescu->Inregistrare()->GetNume1(), "Ionescu") << c.nume;
    // An empty number must be reported in the sheet's own words, with the name of the box, and not
    // as a conversion error.
    EXPECT_FALSE(r.Contine("not a valid integer value")) << c.nume;
    // A refused sheet stays open, so the test has to free it before the next case. Deletion on
    // close is switched off first, which leaves the delete below as the one thing that frees it.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    delete f;
  }
}

// A new non-teaching employee on the position's salary: the hidden "Salar:"
// edit left empty does not stop OK; the employment keeps the position's
// salary, also when saved and read again.
TEST_F(Fise, NewNonTeachingEmployeeOnThePositionsSalaryNeedsNoHiddenSalary) {
  Raspunsuri r;
  const int inainte = Lista().NumarAngajati();
  TFisaPersonala* f = DeschideFisaPersonala(nullptr, nullptr, false);
  Tasteaza(f->EditNume, "Neagu Mihai");
  f->ComboBaza->setFocus();
  // Typing in the closed combo picks the entry by its text, as a user would; the assertion after
  // it makes sure the rest of the test works on the intended position.
  QTest::keyClicks(f->ComboBaza, "Secretar");
  ASSERT_EQ(f->ComboBaza->currentText(), "Secretar");
  f->RadioMetoda1->click();
  EXPECT_FALSE(f->RadioMetoda2->isChecked());
  // isHidden tells whether the panel itself was hidden. isVisible would be false here in any case,
  // because this sheet is never shown on screen.
  EXPECT_TRUE(f->PanouSalar->isHidden());
  EXPECT_TRUE(f->EditSalar->text().isEmpty());
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata()) << r.texte.join('\n').toStdString();
  ASSERT_EQ(Lista().NumarAngajati(), inainte + 1);
  data::TAngajat* nou = Dupa("Neagu Mihai");
  ASSERT_NE(nou, nullptr);
  const auto* n = nou->GetFunctiaNondidacticaBaza()->Inregistrare();
  EXPECT_EQ(n->GetMetodaCalcul1(), data::mcProportional);
  // 980 is the salary of the position; it was never typed, as the edit was empty at OK.
  EXPECT_EQ(n->GetValoareAsociata1(), 980);
  // Saved and read again it stays so.
  s->SalveazaFisierele(kFolder);
  calculation::ElibereazaStatele();
  Incarca();
  data::TAngajat* citit = Dupa("Neagu Mihai");
  ASSERT_NE(citit, nullptr);
  EXPECT_EQ(citit->GetFunctiaNondidacticaBaza()->Inregistrare()->GetValoareAsociata1(), 980);
}

// The month's worked time and hours are kept by employee name, so a new name has to take the old
// entries along, or the month would lose them. The wrong code is asked about and, once the
// question is answered with a go-ahead, stored unchanged.
TEST_F(Fise, WrongPersonalCodeAcceptedIsStoredAsTypedAndARenameMovesTheMonthsEntries) {
  Raspunsuri r;
  data::TLunaCurentaDB& l = s->DateLunaCurenta();
  // Without an entry under the old name at the start, the check that it is gone afterwards would
  // prove nothing.
  ASSERT_GE(l.TimpLucrat->IndexOf("Stan"), 0);
  const int32_t ore = l.NumarOre->GetValoare("Stan");
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Stan"), nullptr, false);
  f->EditCNP->SetText("1234567890123");
  f->EditNume->setText("Stan Florin");
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata());
  EXPECT_TRUE(r.Contine("Codul numeric personal (1234567890123) este INCORECT!"));
  data::TAngajat* nou = Dupa("Stan Florin");
  ASSERT_NE(nou, nullptr);
  EXPECT_EQ(nou->Inregistrare()->GetCodNumericPersonal1(), "1234567890123");
  EXPECT_LT(l.TimpLucrat->IndexOf("Stan"), 0);
  EXPECT_GE(l.TimpLucrat->IndexOf("Stan Florin"), 0);
  EXPECT_EQ(l.NumarOre->GetValoare("Stan Florin"), ore);
  // The next synchronisation keeps them.
  for (data::TBasicList* x :
       {static_cast<data::TBasicList*>(l.TimpLucrat.get()), static_cast<data::TBasicList*>(l.NumarOre.get())})
    x->Sincronizeaza();
  // The hours must still be found under the new name after both lists were synchronised, not just
  // right after OK.
  EXPECT_EQ(l.NumarOre->GetValoare("Stan Florin"), ore);
}

// The town-hall sheet shows fewer fields than the employee record has. Values are put into several
// of those fields beforehand, and OK must carry them over while taking the seniority typed on the
// sheet.
TEST_F(Fise, TownHallSheetKeepsWhatOtherWindowsStoredAndTakesTheTypedSeniority) {
  Raspunsuri r;
  data::TAngajat* d = Dupa("Dumitru");
  ASSERT_TRUE(d->EsteSecondat());
  d->Inregistrare()->Setcm_salar_11(900);
  d->Inregistrare()->SetUserPCO3NrOre1(12);
  d->Inregistrare()->SetDif2Valoare1(33);
  d->Inregistrare()->SetBazaDec2009_11(1500);
  d->Inregistrare()->SetProcentPrima1(10);
  const int pozitia = Lista().IndexOf(d);
  TFisaPersonala* f = DeschideFisaPersonala(d, nullptr, true);
  // The third argument of DeschideFisaPersonala chooses the sheet: true gives the town-hall one,
  // which is a subclass of the ordinary sheet.
  ASSERT_NE(qobject_cast<TFisaPersonala_Primarie*>(f), nullptr);
  test::Arata(*f);
  EXPECT_EQ(f->windowTitle(), "Fisa personala: Dumitru");
  // Teaching positions are not offered; the secondary question never shows.
  EXPECT_EQ(f->ComboBaza->findText("Profesor"), -1);
  EXPECT_TRUE(f->PanouIntrebareSecundara->isHidden());
  EXPECT_EQ(f->LabelOre->text(),
            QString::fromUtf8("Numărul de ore conform incadrarii. O normă întreagă înseamnă 168 ore pe lună."));
  f->EditVechimeLuni->setFocus();
  f->EditVechimeLuni->SetText("");
  QTest::keyClicks(f->EditVechimeLuni, "30");
  // The total in months and the pair of years and remaining months are two views of one value,
  // each updating the other: 30 months show as 2 years and 6 months.
  EXPECT_EQ(f->EditVechimeAni->FaraZecimale(), 2);
  EXPECT_EQ(f->EditVechimeLuniRest->FaraZecimale(), 6);
  f->EditVechimeAni->setFocus();
  f->EditVechimeAni->SetText("1");
  f->EditVechimeLuniRest->setFocus();
  f->EditVechimeLuniRest->SetText("3");
  // The other direction: 1 year and 3 months give 1 * 12 + 3 = 15. This is the last value entered,
  // so it is what OK must store.
  EXPECT_EQ(f->EditVechimeLuni->FaraZecimale(), 15);
  ExtindeTot(f);
  test::Captura(*f, "TFisaPersonala_Primarie");
  test::Captura(*f->Scroll->widget(), "TFisaPersonala_Primarie_Sectiuni");
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata()) << r.texte.join('\n').toStdString();
  data::TAngajat* nou = Lista().GetAngajat(pozitia);
  // The second employment the sheet does not show stays.
  EXPECT_EQ(nou->Inregistrare()->GetTipIncadrare1(), data::tiNondidacticaSecondata);
  EXPECT_EQ(nou->GetFunctiaNondidacticaSecundara()->NumeFunctie(), d->GetFunctiaNondidacticaSecundara()->NumeFunctie());
  EXPECT_EQ(nou->Inregistrare()->GetModelFisaPersonala1(), 2);
  EXPECT_EQ(nou->Vechime()->VechimeTotala(), 15);
  EXPECT_EQ(nou->Inregistrare()->Getcm_salar_11(), 900);
  EXPECT_EQ(nou->Inregistrare()->GetUserPCO3NrOre1(), 12);
  EXPECT_EQ(nou->Inregistrare()->GetDif2Valoare1(), 33);
  EXPECT_EQ(nou->Inregistrare()->GetBazaDec2009_11(), 1500);
  // The school's fields without a control here keep what the employee held.
  EXPECT_EQ(nou->Inregistrare()->GetProcentPrima1(), 10);
}

TEST_F(Fise, SeniorityAssistantByKeys) {
  Raspunsuri r;
  auto v = data::TCalculVechime::Create(s->Index());
  // Editeaza below runs the assistant modally and returns when it closes. The lambda therefore has
  // to be registered first; it is run on the open window and ends by closing it.
  test::LaFereastraModala([&](QWidget* w) {
    auto* a = qobject_cast<TCalculVechimeHelper*>(w);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), "Asistent pentru calculul vechimii");
    ASSERT_EQ(a->Rinduri().size(), 0u);
    // Adds a row and fills it by keys. The two dates are split into six parts, placed in Date as
    // day, month, year of the start and then of the end. Each press of Space moves the kind one
    // step on from its starting value, so the number of presses selects the kind.
    auto rand = [&](const char* de, const char* pana, const char* dim, int clickuri) {
      QTest::mouseClick(a->BitBtnAdauga, Qt::LeftButton);
      const ListaScurta& x = *a->Rinduri().back();
      // "NU" marks a row that does not yet form a valid period; once it does, the same label shows
      // its length in months.
      EXPECT_EQ(x.Valid->text(), "NU");
      const QStringList d = QString::fromLatin1(de).split('.') + QString::fromLatin1(pana).split('.');
      for (int i = 0; i < 6; ++i) {
        x.Date[size_t(i)]->setFocus();
        x.Date[size_t(i)]->selectAll();
        QTest::keyClicks(x.Date[size_t(i)], d[i]);
      }
      x.Dimensiune->setFocus();
      QTest::keyClick(x.Dimensiune, Qt::Key_Home);
      QTest::keyClicks(x.Dimensiune, dim);
      x.Fel->setFocus();
      for (int i = 0; i < clickuri; ++i) QTest::keyClick(x.Fel, Qt::Key_Space);
    };
    // Învăţământ -> Afară -> Catedră.
    rand("1.9.1990", "31.8.2000", "100", 2);
    rand("1.9.2000", "1.9.2001", "050", 1);
    EXPECT_EQ(a->Rinduri()[0]->Fel->Text->text(), QString::fromUtf8("Catedră"));
    EXPECT_EQ(a->Rinduri()[1]->Fel->Text->text(), QString::fromUtf8("Afară"));
    // Whole months are counted and the end day is not added: from 1.9.1990 to 31.8.2000 it is one
    // day short of 120 months, so 119, that is 9 * 12 + 11.
    EXPECT_EQ(a->Rinduri()[0]->Valid->text(), "119");
    EXPECT_EQ(a->Label3->text(),
              QString::fromUtf8("Vechimea în învăţământ acumulată: 119 luni, adică 9 ani şi 11 luni."));
    EXPECT_EQ(a->Label4->text(), QString::fromUtf8("Vechimea la catedră: 119 luni, adică 9 ani şi 11 luni."));
    // The second row is 12 months at 0,50 and counts as 6: 119 + 6 = 125, that is 10 years and 5
    // months. Being outside education, it enters the total but neither of the two figures above.
    EXPECT_EQ(a->Label5->text(), QString::fromUtf8("Vechimea totală acumulată: 125 luni, adică 10 ani şi 5 luni."));
    // Enter on the last kind adds a row, which blocks OK until completed.
    QTest::keyClick(a->Rinduri().back()->Fel, Qt::Key_Return);
    ASSERT_EQ(a->Rinduri().size(), 3u);
    QTest::mouseClick(a->BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(a->isVisible());
    QTest::mouseClick(a->BitBtnSterge, Qt::LeftButton);
    // An empty day counts while typing but is refused at OK; the window stays.
    a->Rinduri()[1]->Date[0]->clear();
    // The row still shows its length with the day empty, so this label alone does not tell whether
    // OK will take the row.
    EXPECT_EQ(a->Rinduri()[1]->Valid->text(), "12");
    QTest::mouseClick(a->BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(r.Contine("Problema|Anulez modificarile deoarece nu sunt corecte!"));
    a->Rinduri()[1]->Date[0]->setFocus();
    QTest::keyClicks(a->Rinduri()[1]->Date[0], "1");
    test::Captura(*a, "TCalculVechimeHelper");
    QTest::mouseClick(a->BitBtnOK, Qt::LeftButton);
  });
  TCalculVechimeHelper asistent;
  std::unique_ptr<data::TCalculVechime> nou = asistent.Editeaza(*v);
  // The result is a new object; the one passed in stays without periods, and it is up to the
  // caller to put the new one in use.
  ASSERT_NE(nou, nullptr);
  EXPECT_EQ(nou->NumarPerioade(), 2);
  EXPECT_EQ(nou->VechimeInInvatamant(), 119);
  EXPECT_EQ(nou->VechimeLaCatedra(), 119);
  EXPECT_EQ(v->NumarPerioade(), 0);
}

// The bank chosen decides which fields the dialog shows and how the account is checked. The first
// run goes through a refusal, a change of bank and an accepted account, the second through Cancel.
TEST_F(Fise, BankAccountsByKindAndTheIbanCheck) {
  Raspunsuri r;
  data::TStructuraConfigurare& c = *s->Configurare();
  c.ListaBanci = {"BCR", "ING", "CEC"};
  // The first part of an entry is the bank's name and the second its kind; for CEC, a later part
  // is the caption shown for the account. The entries must be in place before the dialog opens.
  c.ListaAsocieriBanci = {"BCR|1|", "ING|4|", "CEC|0|11|Contul CEC|Seria"};
  data::TAngajat* a = Dupa("Popescu");
  test::LaFereastraModala([&](QWidget* w) {
    auto* d = qobject_cast<TSelectConturi*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Configurare conturi");
    EXPECT_EQ(d->size(), QSize(466, 250));
    d->CheckBox1->setChecked(true);
    d->ComboBox1->setFocus();
    d->ComboBox1->setCurrentIndex(1);
    // ING's entry gives kind 4. The panel shown for it is number 5, so the kind is not the panel's
    // index, and the account field moves down to make room.
    EXPECT_EQ(d->TipAfisat(), 4);
    EXPECT_TRUE(d->Panouri[5]->isVisible());
    EXPECT_FALSE(d->Edit3->isVisible());
    EXPECT_EQ(d->Edit1->y(), 81);
    // An IBAN is valid when, with its first four characters moved to the end and letters turned
    // into numbers, the remainder by 97 is 1. The account used below ends in 0000 and gives 1;
    // with the last digit raised to 1 the remainder is 28, so OK refuses it.
    Tasteaza(d->Edit1, "RO49AAAA1B31007593840001");
    test::Captura(*d, "TSelectConturi");
    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(r.Contine("Codul IBAN nu este valid!"));
    // A kind-0 bank asking for one field shows its own caption, at the usual place.
    d->ComboBox1->setCurrentIndex(2);
    EXPECT_TRUE(d->Panouri[0]->isVisible());
    EXPECT_EQ(d->Edit1->y(), 40);
    EXPECT_FALSE(d->Edit3->isVisible());
    EXPECT_EQ(d->Etichete1[0]->text(), "Contul CEC");
    // Back to ING before the good account is typed, because the bank selected at OK is the one
    // stored.
    d->ComboBox1->setCurrentIndex(1);
    d->Edit1->clear();
    Tasteaza(d->Edit1, "IBAN RO49 AAAA 1B31 0075 9384 0000");
    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
  });
  EditeazaConturile(*a->Inregistrare(), nullptr);
  EXPECT_TRUE(a->Inregistrare()->GetContPersonalCuNumarCont1());
  EXPECT_EQ(a->Inregistrare()->GetBanca11(), "ING");
  // Stored as the bank reads it: without the prefix and the blanks typed.
  EXPECT_EQ(a->Inregistrare()->GetNr11(), "RO49AAAA1B31007593840000");
  // Cancel changes nothing and checks nothing.
  r.texte.clear();
  test::LaFereastraModala([&](QWidget* w) {
    auto* d = qobject_cast<TSelectConturi*>(w);
    d->Edit1->setText("x");
    QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
  });
  EditeazaConturile(*a->Inregistrare(), nullptr);
  EXPECT_EQ(a->Inregistrare()->GetNr11(), "RO49AAAA1B31007593840000");
  EXPECT_TRUE(r.texte.isEmpty());
}

// The dialog offers an edit for each classified bonus, while the set it fills has room for five;
// what does not fit must be named to the user and not dropped in silence.
TEST_F(Fise, December2009FiguresEditedAndBonusesBeyondTheFifthNamed) {
  Raspunsuri r;
  data::TListaSporuri& sporuri = *s->ListaSporuri();
  // Six bonuses, one more than the set can hold. They are added before the dialog opens, as its
  // edits are built from this list.
  for (int i = 1; i <= 6; ++i) {
    auto sp = std::make_unique<data::TSpor>();
    sp->Inregistrare()->SetNumeSpor1("Spor " + std::to_string(i));
    sp->Inregistrare()->SetClasificareIan20101(1);
    sporuri.Add(std::move(sp));
  }
  TSablonCifreDec2009 sablon;
  sablon.SalarBaza = 1200;
  // Written with a leading blank and a small letter on purpose: the value 40 must still turn up at
  // "Spor 2", so names are matched without regard to either.
  sablon.NumeSpor[0] = " spor 2";
  sablon.ValoareSpor_[0] = 40;
  test::LaFereastraModala([&](QWidget* w) {
    auto* d = qobject_cast<TCifreDec2009*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Cifrele din Decembrie 2009");
    ASSERT_EQ(d->EditSporuri.size(), 6u);
    EXPECT_EQ(d->KytNumEdit1->FaraZecimale(), 1200);
    EXPECT_EQ(d->EditSporuri[1]->FaraZecimale(), 40);
    // Bonus i + 1 gets 10 * (i + 1), so each value tells which edit it came from; the fifth gets
    // 50 and the sixth 60.
    for (size_t i = 0; i < 6; ++i) {
      d->EditSporuri[i]->setFocus();
      d->EditSporuri[i]->SetText("");
      QTest::keyClicks(d->EditSporuri[i], QString::number(10 * (i + 1)));
    }
    test::Captura(*d, "TCifreDec2009");
    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
  });
  TCifreDec2009 dialog;
  dialog.Editeaza(sablon);
  // Index 4 is the last place in the set. It takes the fifth bonus with its 50, and the sixth is
  // reported by name in the message checked below.
  EXPECT_EQ(sablon.NumeSpor[4], "Spor 5");
  EXPECT_EQ(sablon.ValoareSpor_[4], 50);
  EXPECT_TRUE(r.Contine("Spor 6"));
  // "Renunt" leaves the set as it was.
  test::LaFereastraModala([](QWidget* w) {
    auto* d = qobject_cast<TCifreDec2009*>(w);
    d->KytNumEdit1->SetText("9");
    QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
  });
  TCifreDec2009 dialog2;
  dialog2.Editeaza(sablon);
  EXPECT_EQ(sablon.SalarBaza, 1200);
}

// No action is registered with LaFereastraModala here, so a dialog that did open would have nobody
// to close it and the test would hang. Each call has to come back at once and leave its data as
// they were; for the seniority assistant that is a null result.
TEST_F(Fise, HeadlessDialogsNeverWait) {
  // Holds for this test's scope only, so the dialogs of other tests still open.
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  Raspunsuri r;
  auto v = data::TCalculVechime::Create(s->Index());
  TCalculVechimeHelper asistent;
  EXPECT_EQ(asistent.Editeaza(*v), nullptr);
  TSablonCifreDec2009 sablon;
  sablon.SalarBaza = 7;
  TCifreDec2009 dec;
  dec.Editeaza(sablon);
  EXPECT_EQ(sablon.SalarBaza, 7);
  data::TAngajat* a = Dupa("Popescu");
  a->Inregistrare()->SetNr11("vechi");
  EditeazaConturile(*a->Inregistrare(), nullptr);
  EXPECT_EQ(a->Inregistrare()->GetNr11(), "vechi");
}

// The grade combo drives the live salary, and OK stores it: a teacher's
// grade chosen, and a new teacher's grade, reach the employee; a position
// paid by studies pays the statement what the sheet showed.
TEST_F(Fise, TheGradeChosenIsStoredAndPaysTheStatement) {
  Raspunsuri r;
  // The teachers' position paid by study level: level 1 earns more.
  auto* profesor = dynamic_cast<data::TFunctieDidactica*>(
      calculation::ListaFunctiiCurenta().GetFunctie(calculation::ListaFunctiiCurenta().IndexDupaNume("Profesor")));
  ASSERT_NE(profesor, nullptr);
  auto studii = std::make_unique<data::TMetodaFDeStudii>();
  // Amounts are in hundredths of a leu: level 1 pays 2.000 lei and the levels 2 to 12 pay 1.450.
  // Two different amounts are needed for the grade to be visible in the salary.
  for (int32_t g = 1; g <= 12; ++g) studii->SetValoare(g, g == 1 ? 200000 : 145000);
  // The position takes over the method object, so studii is empty from here on.
  profesor->SetMetodaSalar(std::move(studii));
  data::TAngajat* popescu = Dupa("Popescu");
  // Starts on a grade paid 145000, so that going to grade 1 must raise the salary. The statement
  // is evaluated after this change to have the right figure to compare with.
  popescu->Inregistrare()->SetGradDidactic1(12);
  const int64_t salarInainte = Valoare(calculation::EvalueazaStatul(*s, 0), "Popescu", "Salar Conform");

  TFisaPersonala* f = DeschideFisaPersonala(popescu, nullptr, false);
  // The combo counts from 0 and the stored grade from 1: grade 12 is index 11, and index 0 chosen
  // below is stored as 1.
  EXPECT_EQ(f->ComboGrad->currentIndex(), 11);
  const QString inainte = f->LabelSalarBaza->text();
  f->ComboGrad->setCurrentIndex(0);
  EXPECT_NE(f->LabelSalarBaza->text(), inainte);
  EXPECT_EQ(f->LabelSalarBaza->text(), QString::fromUtf8("2.000 LEI pe lună"));
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata()) << r.texte.join('\n').toStdString();
  data::TAngajat* nou = Dupa("Popescu");
  EXPECT_EQ(nou->Inregistrare()->GetGradDidactic1(), 1);
  const int64_t salarDupa = Valoare(calculation::EvalueazaStatul(*s, 0), "Popescu", "Salar Conform");
  // The statement must rise in the same proportion as the position's amounts, 200000 / 145000,
  // within one unit of rounding.
  EXPECT_NEAR(double(salarDupa), double(salarInainte) * 200000 / 145000, 1.0);
  // Opened again, the sheet shows the grade stored.
  TFisaPersonala* g = DeschideFisaPersonala(nou, nullptr, false);
  EXPECT_EQ(g->ComboGrad->currentIndex(), 0);
  // OK without a change must write back the same grade; a shift by one between index and grade
  // would show here.
  g->BitBtn1Click();
  EXPECT_EQ(Dupa("Popescu")->Inregistrare()->GetGradDidactic1(), 1);

  // A new teacher with grade I.
  TFisaPersonala* n = DeschideFisaPersonala(nullptr, nullptr, false);
  Tasteaza(n->EditNume, "Nistor Ana");
  n->ComboBaza->setCurrentIndex(n->ComboBaza->findText("Profesor"));
  n->ComboGrad->setCurrentIndex(0);
  Tasteaza(n->EditNorma, "18");
  // Takes over a personal code already held by an employee, so the new teacher has one filled in;
  // sharing it does not stop OK here.
  n->EditCNP->SetText(Dupa("Popescu")->Inregistrare()->GetCodNumericPersonal1().c_str());
  n->BitBtn1Click();
  ASSERT_TRUE(n->Acceptata()) << r.texte.join('\n').toStdString();
  ASSERT_NE(Dupa("Nistor Ana"), nullptr);
  EXPECT_EQ(Dupa("Nistor Ana")->Inregistrare()->GetGradDidactic1(), 1);
}

// The town-hall sheet hides the two salary methods: OK keeps the one the
// employee had, and a salary typed in "Salar:" is the salary given there.
TEST_F(Fise, TownHallSheetKeepsTheSalaryMethodUnlessASalaryIsTyped) {
  Raspunsuri r;
  data::TAngajat* v = Dupa("Vasilescu");
  ASSERT_EQ(v->GetFunctiaNondidacticaBaza()->Inregistrare()->GetMetodaCalcul1(), data::mcProportional);
  // With the associated value at 0, the positive salary checked next cannot come from an amount
  // stored with the employment; it must come from the position.
  v->GetFunctiaNondidacticaBaza()->Inregistrare()->SetValoareAsociata1(0);
  const int64_t salar = Valoare(calculation::EvalueazaStatul(*s, 0), "Vasilescu", "Salar Conform");
  ASSERT_GT(salar, 0);
  TFisaPersonala* f = DeschideFisaPersonala(v, nullptr, true);
  const QString calculat = f->LabelSalarCalculat->text();
  // The sheet has to show a computed salary at the start, or the later comparison of the two
  // labels would say little.
  EXPECT_NE(calculat, "0");
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata()) << r.texte.join('\n').toStdString();
  data::TAngajat* nou = Dupa("Vasilescu");
  EXPECT_EQ(nou->GetFunctiaNondidacticaBaza()->Inregistrare()->GetMetodaCalcul1(), data::mcProportional);
  // The pay itself is compared, not just the method, since OK could keep the method and still
  // change a value it uses.
  EXPECT_EQ(Valoare(calculation::EvalueazaStatul(*s, 0), "Vasilescu", "Salar Conform"), salar);

  TFisaPersonala* g = DeschideFisaPersonala(nou, nullptr, true);
  EXPECT_EQ(g->LabelSalarCalculat->text(), calculat);
  Tasteaza(g->EditSalar, "1234");
  g->BitBtn1Click();
  ASSERT_TRUE(g->Acceptata()) << r.texte.join('\n').toStdString();
  const auto* n = Dupa("Vasilescu")->GetFunctiaNondidacticaBaza()->Inregistrare();
  // A typed salary switches the method to the specified amount and is stored as typed, 1234.
  EXPECT_EQ(n->GetMetodaCalcul1(), data::mcSpecificat);
  EXPECT_EQ(n->GetValoareAsociata1(), 1234);
}

// The demo school computes in RON: the sheet shows the salary the statement
// pays, in lei.
TEST_F(Fise, TheLiveTeachingSalaryIsInLeiWhenTheInstitutionComputesInRon) {
  Raspunsuri r;
  // The caption checked below holds for a school that computes in RON, so that setting is made
  // sure of first.
  ASSERT_TRUE(s->Configurare()->Inregistrare()->GetCalculezInRON1());
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  EXPECT_EQ(f->LabelSalarBaza->text(), QString::fromUtf8("1.450 LEI pe lună"));
}

// A salary that comes out negative is shown and stops OK.
TEST_F(Fise, ANegativeSalaryStopsOk) {
  Raspunsuri r;
  auto* profesor = dynamic_cast<data::TFunctieDidactica*>(
      calculation::ListaFunctiiCurenta().GetFunctie(calculation::ListaFunctiiCurenta().IndexDupaNume("Profesor")));
  ASSERT_NE(profesor, nullptr);
  // A constant method with an amount below zero gives a negative salary whatever the teacher's
  // grade.
  profesor->SetMetodaSalar(std::make_unique<data::TValoareConstanta>(-145000));
  data::TAngajat* popescu = Dupa("Popescu");
  const int pozitia = Lista().IndexOf(popescu);
  TFisaPersonala* f = DeschideFisaPersonala(popescu, nullptr, false);
  // The salary is worked out as the sheet opens, so the message comes before anything is pressed.
  // The texts are then cleared, so that the second check can be met only by a message raised at
  // OK.
  EXPECT_TRUE(r.Contine("Salarul nu trebuie sa rezulte negativ..."));
  r.texte.clear();
  f->BitBtn1Click();
  EXPECT_FALSE(f->Acceptata());
  EXPECT_TRUE(r.Contine("Salarul nu trebuie sa rezulte negativ..."));
  EXPECT_EQ(Lista().GetAngajat(pozitia), popescu);
  // The sheet was refused and is still open, so it is freed here directly, with deletion on close
  // switched off first.
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  delete f;
}

// The seniority assistant reads the dimension as typed: "1, 0" with its
// last place empty is not a valid row.
TEST_F(Fise, SeniorityAssistantRefusesADimensionWithAnEmptyPlace) {
  Raspunsuri r;
  auto v = data::TCalculVechime::Create(s->Index());
  test::LaFereastraModala([&](QWidget* w) {
    auto* a = qobject_cast<TCalculVechimeHelper*>(w);
    ASSERT_NE(a, nullptr);
    QTest::mouseClick(a->BitBtnAdauga, Qt::LeftButton);
    const ListaScurta& x = *a->Rinduri().back();
    const QStringList d = {"1", "9", "2000", "1", "9", "2001"};
    for (int i = 0; i < 6; ++i) {
      x.Date[size_t(i)]->setFocus();
      x.Date[size_t(i)]->selectAll();
      QTest::keyClicks(x.Date[size_t(i)], d[i]);
    }
    x.Dimensiune->setFocus();
    QTest::keyClick(x.Dimensiune, Qt::Key_Home);
    QTest::keyClicks(x.Dimensiune, "10");
    // The star stands for a place not yet filled. Two digits typed into the three places leave the
    // last one open, so the row stays invalid although a number could be read from it.
    EXPECT_EQ(x.Dimensiune->EditText(), "1, 0*");
    EXPECT_EQ(x.Valid->text(), "NU");
    QTest::mouseClick(a->BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(a->isVisible());
    QTest::keyClicks(x.Dimensiune, "5");
    // The next key lands in the open place and completes 1,05. The label shows the calendar length
    // of the period, 12 months, not multiplied by the dimension.
    EXPECT_EQ(x.Valid->text(), "12");
    QTest::mouseClick(a->BitBtnOK, Qt::LeftButton);
  });
  TCalculVechimeHelper asistent;
  std::unique_ptr<data::TCalculVechime> nou = asistent.Editeaza(*v);
  ASSERT_NE(nou, nullptr);
  ASSERT_EQ(nou->NumarPerioade(), 1);
  // The dimension is kept in hundredths: 1,05 is stored as 105.
  EXPECT_EQ(nou->GetProcent(0), 105);
}

// What a user reads on the sheets: the town hall's second bonus caption, and
// the dependants' coefficients of kinship 0 to 9 in dark text on the grey.
TEST_F(Fise, CaptionsAndTheReadOnlyCoefficientsAreReadable) {
  Raspunsuri r;
  TFisaPersonala* p = DeschideFisaPersonala(Dupa("Dumitru"), nullptr, true);
  QLabel* b = p->findChild<QLabel*>(QStringLiteral("LabelSporuriB"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), "Alegeti sporurile pe care le primeste angajatul: (b)");
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  // The second bonus caption belongs to the town-hall sheet; on the ordinary one there is no such
  // label at all.
  EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("LabelSporuriB")), nullptr);
  ASSERT_FALSE(f->Secvente().empty());
  // A row added by hand is checked along with the loaded ones, so both ways of making a row must
  // set the colours.
  QTest::mouseClick(f->BitBtnAdauga, Qt::LeftButton);
  for (const auto& x : f->Secvente()) {
    ASSERT_LE(x->Grad->currentIndex(), 9);
    EXPECT_FALSE(x->Coeficient->isEnabled());
    const QPalette pal = x->Coeficient->palette();
    // The field is disabled, so the colours that count are those of the palette's disabled group.
    const QColor text = pal.color(QPalette::Disabled, QPalette::Text);
    const QColor fond = pal.color(QPalette::Disabled, QPalette::Base);
    // Lightness runs from 0 to 255 and the two colours must lie more than half of that apart.
    // Black on a grey of 192 differs by 192 and passes; a grey of 100 on the same ground differs
    // by 92 and fails.
    EXPECT_GT(std::abs(fond.lightness() - text.lightness()), 128)
        << text.name().toStdString() << " on " << fond.name().toStdString();
  }
}

}  // namespace
}  // namespace employees
