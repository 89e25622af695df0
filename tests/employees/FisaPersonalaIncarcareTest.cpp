/*
 * Opens the employee sheet on fixture data and drives it through its own widgets, then checks the
 * captions, the enabled states, the stored employee list and the registry. A test creates its
 * Raspunsuri before the sheet, because opening can already raise messages, and the texts it
 * gathers are searched with Contine. Data that decides how the sheet looks, such as the year or a
 * position's salary method, is set before DeschideFisaPersonala. Callbacks that capture locals are
 * registered outside the sheet and must be reset to nullptr before the test returns.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "employees/Advance.h"
#include "foundation/UVistaKey.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "platform/Registry.h"
#include "tests/employees/SuportFise.h"

namespace employees {
namespace {

using test::Fise;
using test::Raspunsuri;

// Reaches a child control by its object name. T may be a base class, such as QWidget for EditNume,
// when only focus or the enabled state matters.
template <typename T>
T* Control(QWidget* w, const char* nume) {
  return test::Gaseste<T>(w, nume);
}

// Opens one sheet per row, since the captions are checked right after opening, without any edit in
// between. For a school in 2007 the expected texts are 2% and "Fara 1,00%"; in 2008 the first
// stays and the second becomes "Fara 0,50%".
TEST_F(Fise, YearRulesOfCaptionsAndButtons) {
  struct Caz {
    bool primarie;
    int an;
    // Decides the December 2009 buttons in the 2010 rows: they show when it is false and stay
    // hidden when it is true.
    bool nuAplic42;
    const char* somaj;
    const char* fara;
    bool compensareAscunsa;
    bool decembrie;
  };
  const Caz cazuri[] = {
      {false, 2004, false, "Angajatorul nu datoreaza 5% pentru acest angajat", "Fara 1,00%", false, false},
      {false, 2005, false, "Angajatorul nu datoreaza 3% pentru acest angajat", "Fara 1,00%", true, false},
      {false, 2007, false, "Angajatorul nu datoreaza 2% pentru acest angajat", "Fara 1,00%", true, false},
      {false, 2008, false, "Angajatorul nu datoreaza 2% pentru acest angajat", "Fara 0,50%", true, false},
      {false, 2010, false, "Angajatorul nu datoreaza somaj pentru acest angajat", "Fara 0,50%", true, true},
      {false, 2010, true, "Angajatorul nu datoreaza somaj pentru acest angajat", "Fara 0,50%", true, false},
      {true, 2004, false, "Angajatorul nu datoreaza 5% pentru acest angajat", "Fara 1%", false, false},
      {true, 2008, false, "Angajatorul nu datoreaza 2,5% pentru acest angajat", "Fara 1%", true, false},
      // A town hall is paid from its December 2009 figures too: its sheet reaches them.
      {true, 2010, false, "Angajatorul nu datoreaza 2,5% pentru acest angajat", "Fara 1%", true, true},
      {true, 2010, true, "Angajatorul nu datoreaza 2,5% pentru acest angajat", "Fara 1%", true, false},
  };
  for (const Caz& c : cazuri) {
    Raspunsuri r;
    // Both the year and the setting live in shared data, so each row writes them anew; otherwise a
    // row would inherit the values of the one before.
    s->DateLunaCurenta().FAn = c.an;
    s->Configurare()->Inregistrare()->SetNuAplicOrdinul42din20101(c.nuAplic42);
    TFisaPersonala* f = DeschideFisaPersonala(Dupa("Vasilescu"), nullptr, c.primarie);
    const std::string caz = std::to_string(c.an) + (c.primarie ? " town hall" : " school");
    EXPECT_EQ(Control<QCheckBox>(f, "CheckNuRetinSomajAngajator")->text(), QString::fromLatin1(c.somaj)) << caz;
    EXPECT_EQ(Control<QCheckBox>(f, "CheckFara1procent")->text(), QString::fromLatin1(c.fara)) << caz;
    EXPECT_EQ(Control<QCheckBox>(f, "CheckNuPrimesteCoeficientCompensare")->isHidden(), c.compensareAscunsa) << caz;
    if (!c.primarie) {
      // isHidden tells whether the button itself was hidden, whatever the state of its parents,
      // which isVisible would mix in.
      EXPECT_EQ(!f->BitBtnDec1->isHidden(), c.decembrie) << caz;
      EXPECT_EQ(!f->BitBtnDec2->isHidden(), c.decembrie) << caz;
      // The contribution caption follows the configured rate.
      EXPECT_EQ(Control<QCheckBox>(f, "CheckFara5procente")->text(), "Fara 9,50%") << caz;
    } else {
      ASSERT_NE(f->BitBtnDec1, nullptr);
      EXPECT_EQ(!f->BitBtnDec1->isHidden(), c.decembrie) << caz;
      // No second employment on this sheet, so no second set.
      EXPECT_EQ(f->BitBtnDec2, nullptr);
      EXPECT_EQ(f->BitBtnModifica, nullptr);
    }
    // The sheet is deleted here by hand, so it is gone before the next row changes the year and
    // while r still exists.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    delete f;
  }
}

TEST_F(Fise, EnablingRulesOfTheDeclarationLeaveAndContract) {
  Raspunsuri r;
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  test::Arata(*f);
  auto* declaratie = Control<QComboBox>(f, "ComboApareInDeclaratie");
  auto* bifa = Control<QCheckBox>(f, "CheckAmDataAngajariiSanatate");
  auto* data = Control<QWidget>(f, "DateDataAngajariiSanatate");
  EXPECT_TRUE(bifa->isEnabled());
  EXPECT_FALSE(data->isEnabled());
  // The click lands 4 pixels from the left edge, on the box itself. The centre of a wide check box
  // can lie beyond its text, where Qt ignores the click.
  QTest::mouseClick(bifa, Qt::LeftButton, {}, QPoint(4, bifa->height() / 2));
  EXPECT_TRUE(data->isEnabled());
  // Index 3 disables the tick box and its date together. Returning to index 0 enables the date at
  // once, which shows that the tick outlived the change.
  declaratie->setCurrentIndex(3);
  EXPECT_FALSE(bifa->isEnabled());
  EXPECT_FALSE(data->isEnabled());
  declaratie->setCurrentIndex(0);
  EXPECT_TRUE(data->isEnabled());

  auto* concediu = Control<QCheckBox>(f, "CheckConcediuMaternitate");
  auto* copii = Control<QRadioButton>(f, "RadioCopilul30");
  auto* compensare = Control<QCheckBox>(f, "CheckConcediuCopilMicCompensat");
  ASSERT_FALSE(concediu->isChecked());
  EXPECT_FALSE(compensare->isEnabled());
  // The control is scrolled into view first, so the click goes to a part of the sheet that is
  // really shown.
  f->Scroll->ensureWidgetVisible(concediu);
  QTest::mouseClick(concediu, Qt::LeftButton, {}, QPoint(4, concediu->height() / 2));
  EXPECT_TRUE(compensare->isEnabled());
  EXPECT_TRUE(compensare->isChecked());
  EXPECT_TRUE(copii->isChecked());

  auto* temporar = Control<QCheckBox>(f, "CheckBifatContractDeMuncaTemporar");
  EXPECT_TRUE(temporar->isEnabled());
  // setChecked emits toggled but not clicked, so the rule has to follow the state of the button
  // and not the mouse.
  Control<QRadioButton>(f, "RadioAS3")->setChecked(true);
  EXPECT_FALSE(temporar->isEnabled());
}

// Five controls are entered but four steps are expected, so entering one of them must report
// nothing.
TEST_F(Fise, GuidedTourStepOnEnteringTaggedControls) {
  Raspunsuri r;
  QList<int> pasi;
  InregistreazaPasGhidat([&](int tag) { pasi << tag; });
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  test::Arata(*f);
  // Opening the sheet and this first focus may report steps of their own; they are handled and
  // then cleared, so the list holds only what the loop causes.
  f->EditNorma->setFocus();
  QApplication::processEvents();
  pasi.clear();
  for (const char* nume : {"EditNume", "EditCNP", "EditStrada", "EditNorma", "EditSector"}) {
    QWidget* w = Control<QWidget>(f, nume);
    f->Scroll->ensureWidgetVisible(w);
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  EXPECT_EQ(pasi, (QList<int>{6, 16, 19, 26}));
  // The callback holds a reference to pasi and must not outlive it.
  InregistreazaPasGhidat(nullptr);
}

// Stands in for the window that opens a sheet and counts the calls it gets back. ArataDinNou must
// really show it, because opening the sheet hides the opener.
class Deschizator : public QWidget, public IDeschizatorFisa {
 public:
  void ActualizeazaLista() override { ++actualizari; }
  void ArataDinNou() override {
    ++aratari;
    show();
  }
  int actualizari = 0, aratari = 0;
};

TEST_F(Fise, TheOpenerIsRefreshedAfterOkAndShownAgainOrElseTheOlderList) {
  Raspunsuri r;
  Deschizator lista;
  lista.show();
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), &lista, false);
  EXPECT_TRUE(lista.isHidden());
  // The OK handler is called directly. The sheet can still be questioned afterwards because no
  // events run in between, and a window with WA_DeleteOnClose is destroyed only by a deferred
  // delete.
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata());
  EXPECT_EQ(lista.actualizari, 1);
  EXPECT_EQ(lista.aratari, 1);
  EXPECT_TRUE(lista.isVisible());
  // Without an opener the older list, when it exists, takes its place.
  Deschizator veche;
  // The callback returns the address of a local, hence the reset at the end of the test.
  InregistreazaListaVeche([&]() -> IDeschizatorFisa* { return &veche; });
  TFisaPersonala* g = DeschideFisaPersonala(nullptr, nullptr, false);
  g->EditNume->setText("Nou Angajat");
  g->ComboBaza->setCurrentIndex(g->ComboBaza->findText("Paznic"));
  g->EditOre->setText("84");
  g->EditSalar->setText("700");
  // A new employee is appended, so the count taken before OK is also the index of the new entry.
  const int inainte = Lista().NumarAngajati();
  g->BitBtn1Click();
  ASSERT_TRUE(g->Acceptata()) << r.texte.join('\n').toStdString();
  EXPECT_EQ(Lista().NumarAngajati(), inainte + 1);
  EXPECT_EQ(Lista().GetAngajat(inainte)->Inregistrare()->GetNume1(), "Nou Angajat");
  // The 84 hours typed are stored with the seniority as 50 percent of a norm.
  EXPECT_EQ(Lista().GetAngajat(inainte)->Vechime()->ProcentCrestere(), 50);
  EXPECT_EQ(veche.actualizari, 1);
  EXPECT_EQ(veche.aratari, 1);
  InregistreazaListaVeche(nullptr);
}

// An error during loading must not leave the sheet marked as loading, or later edits would no
// longer recompute. The salary is made negative before opening, then valid again, and an edit must
// bring the right figures.
TEST_F(Fise, ANegativeSalaryIsReportedAndTheSheetKeepsRecomputing) {
  Raspunsuri r;
  auto* profesor = dynamic_cast<data::TFunctieDidactica*>(
      s->ListaFunctii()->GetFunctie(s->ListaFunctii()->IndexDupaNume("Profesor")));
  ASSERT_NE(profesor, nullptr);
  profesor->SetMetodaSalar(std::make_unique<data::TValoareConstanta>(-145000));
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  test::Arata(*f);
  EXPECT_TRUE(r.Contine("Salarul nu trebuie sa rezulte negativ..."));
  EXPECT_FALSE(f->InIncarcare());
  profesor->SetMetodaSalar(std::make_unique<data::TValoareConstanta>(145000));
  f->EditNorma->setFocus();
  // The selection makes the typed 9 replace the old text instead of being inserted into it.
  f->EditNorma->selectAll();
  QTest::keyClicks(f->EditNorma, "9");
  QTest::keyClick(f->EditNorma, Qt::Key_Return);
  EXPECT_EQ(f->LabelNorma->text(), "0, 50");
  // Half the norm of the 1.450 lei the statement pays.
  EXPECT_EQ(f->LabelSalarBaza->text(), QString::fromUtf8("725 LEI pe lună"));
}

TEST_F(Fise, APositionWithoutANormNeitherStopsTheSheetNorItsAcceptance) {
  Raspunsuri r;
  auto* profesor = dynamic_cast<data::TFunctieDidactica*>(
      s->ListaFunctii()->GetFunctie(s->ListaFunctii()->IndexDupaNume("Profesor")));
  profesor->SetMetodaNorma(std::make_unique<data::TValoareConstanta>(0));
  data::TAngajat* popescu = Dupa("Popescu");
  // The position is taken before OK, so the checks below read what the list holds afterwards and
  // do not rely on the old pointer.
  const int pozitia = Lista().IndexOf(popescu);
  TFisaPersonala* f = DeschideFisaPersonala(popescu, nullptr, false);
  test::Arata(*f);
  EXPECT_EQ(f->LabelNormaCalculata->text(), QString::fromUtf8("0 ore pe săptămână"));
  EXPECT_EQ(f->LabelSalarBaza->text(), QString::fromUtf8("0 LEI pe lună"));
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata()) << r.texte.join('\n').toStdString();
  // The employment was not edited: it stays as stored, its seniority's
  // increase percent too (a division by the norm of 0 would make it 0).
  EXPECT_EQ(Lista().GetAngajat(pozitia)->Vechime()->ProcentCrestere(), 100);
  // Norms are kept in hundredths of an hour, so 1800 is the stored norm of 18 hours, untouched by
  // the position's 0.
  EXPECT_EQ(Lista().GetAngajat(pozitia)->GetFunctiaDidacticaBaza()->NormaTotala(), 1800);
}

// Follows one sheet through a full norm, a half norm, a completion and back to a full norm; each
// step relies on the state left by the one before.
TEST_F(Fise, CompletionQuestionAndNormEdits) {
  Raspunsuri r;
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  test::Arata(*f);
  // At a full norm there is nothing to complete.
  f->Scroll->ensureWidgetVisible(f->RadioCompletareDa);
  QTest::mouseClick(f->RadioCompletareDa, Qt::LeftButton, {}, QPoint(4, f->RadioCompletareDa->height() / 2));
  EXPECT_TRUE(r.Contine("Nu se poate|Angajatul are norma maxima pentru categoria sa de studii si vechime"));
  EXPECT_TRUE(f->RadioCompletareNu->isChecked());
  EXPECT_TRUE(f->SectiuneCompletare->isHidden());
  // With 9 of 18 hours there is room for a completion, so the same click that was refused above
  // now opens the section.
  f->EditNorma->setFocus();
  f->EditNorma->selectAll();
  QTest::keyClicks(f->EditNorma, "9");
  QTest::keyClick(f->EditNorma, Qt::Key_Return);
  f->Scroll->ensureWidgetVisible(f->RadioCompletareDa);
  QTest::mouseClick(f->RadioCompletareDa, Qt::LeftButton, {}, QPoint(4, f->RadioCompletareDa->height() / 2));
  EXPECT_FALSE(f->SectiuneCompletare->isHidden());
  f->EditCompletare->setFocus();
  f->EditCompletare->selectAll();
  // No Return is sent: the label must follow the typing. 9 and 4,5 hours make 13,5 of 18, shown as
  // 0, 75.
  QTest::keyClicks(f->EditCompletare, "4,5");
  EXPECT_EQ(f->LabelNorma->text(), "0, 75");
  // '.' types as ','.
  f->EditNorma->setFocus();
  f->EditNorma->selectAll();
  // 13,5 hours and the 4,5 of the completion make exactly 18, so the total reaches 1, 00 while the
  // base norm alone is still below full.
  QTest::keyClicks(f->EditNorma, "13.5");
  QTest::keyClick(f->EditNorma, Qt::Key_Return);
  EXPECT_EQ(f->EditNorma->text(), "13,5");
  EXPECT_EQ(f->LabelNorma->text(), "1, 00");
  // A full norm typed cancels the completion.
  r.texte.clear();
  // The messages were cleared just above, so the text found below can only come from this edit.
  f->EditNorma->selectAll();
  QTest::keyClicks(f->EditNorma, "18");
  QTest::keyClick(f->EditNorma, Qt::Key_Return);
  EXPECT_TRUE(r.Contine("Am anulat rubrica de completare a normei deoarece angajatul are acum norma intreaga"));
  EXPECT_TRUE(f->RadioCompletareNu->isChecked());
  EXPECT_TRUE(f->SectiuneCompletare->isHidden());
  EXPECT_EQ(f->LabelNorma->text(), "1, 00");
}

TEST_F(Fise, PlacementIsWrittenOnCloseAndReadByTheNextSheet) {
  Raspunsuri r;
  platform::TRegistry reg(foundation::CheiaRadacina());
  ASSERT_TRUE(reg.OpenKey("Software\\Morvane\\Quendel\\General", true));
  reg.WriteString("Track", "Poate");
  reg.CloseKey();
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  // Any value but "True" or "False" is rewritten as "False".
  ASSERT_TRUE(reg.OpenKey("Software\\Morvane\\Quendel\\General", false));
  EXPECT_EQ(reg.ReadString("Track"), "False");
  reg.CloseKey();
  f->setGeometry(40, 50, 700, 560);
  f->close();
  // A deferred delete is not carried out by closing alone; this destroys the first sheet before
  // its registry values are read.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Opened without asking for the key to be created, so this fails if closing the sheet wrote
  // nothing.
  ASSERT_TRUE(reg.OpenKey("Software\\Morvane\\Quendel\\Fisa Personala", false));
  EXPECT_EQ(reg.ReadInteger("Width"), 700);
  EXPECT_EQ(reg.ReadInteger("Height"), 560);
  EXPECT_EQ(reg.ReadInteger("Max"), 0);
  // 650 differs from the 700 of the closed sheet, so the width of the next one proves that it was
  // read from the registry.
  reg.WriteInteger("Width", 650);
  reg.CloseKey();
  TFisaPersonala* g = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  EXPECT_EQ(g->width(), 650);
}

}  // namespace
}  // namespace employees
