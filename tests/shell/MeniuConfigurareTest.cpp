// The configuration menu and the payroll-figures form on the screen: keys,
// clicks, the column rename, the list commands and a picture of every page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "printing/IdentitateUnitate.h"
#include "shell/CadreConfigurare.h"
#include "shell/Deschizatori.h"
#include "shell/FormConfigurareCifre.h"
#include "shell/MeniuConfigurare.h"
#include "shell/QuickChangeSDP.h"
#include "shell/Unitate.h"
#include "tests/shell/Capturi.h"
#include "tests/shell/ShellTestSupport.h"

namespace shell::test {
namespace {

// Drives the configuration menu and the figures form with real clicks and keys, then checks the
// widgets, the collected messages and the shared configuration. The fixture registers the openers
// and shows a main window; Deschide opens the menu by name, and the menu's buttons or
// ActiveazaCifre lead to the form. A modal dialog blocks its caller, so LaFereastraModala must be
// called before the command that opens one: its zero timer fires inside the dialog's own event
// loop and passes the active modal window to the given step.
void LaFereastraModala(std::function<void(QWidget*)> pas) {
  QTimer::singleShot(0, [pas = std::move(pas)] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    pas(w);
  });
}

// A column is text parted by bars, with the name in field 0 and the code in field 1: "Contributie
// CAS (9,50%)|1410" gives "Contributie CAS (9,50%)". The name is looked up afresh from the current
// month at each call, so a rename shows at once. No match gives an empty string, which fails the
// comparisons below.
QString Coloana1410() {
  for (const auto& c : calculation::DateLunaCurenta().Coloane) {
    const QString t = platform::FromAnsi(c);
    if (t.section(QLatin1Char('|'), 1, 1) == QLatin1String("1410")) return t.section(QLatin1Char('|'), 0, 0);
  }
  return QString();
}

// TearDown runs before the members are destroyed, so the form and the menu go while the main
// window and the demo school still exist. Among the members, principal is destroyed first and demo
// last.
class MeniuConfigurareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The openers are shared by all tests, so the table is emptied before the configuration ones
    // are entered.
    StergeDeschizatorii();
    InregistreazaConfigurarea();
    principal.setObjectName(QStringLiteral("Principal"));
    principal.show();
  }
  void TearDown() override {
    // A test may have closed either window itself; the accessor then returns null and there is
    // nothing to delete.
    if (auto* f = FormConfigurareCifre()) delete f;
    if (auto* m = MeniuConfigurare()) delete m;
    StergeDeschizatorii();
  }
  TMeniuConfigurare* Deschide() {
    // Works only after SetUp has registered this name. The main window is hidden by hand here, so
    // that a test can see it come back when the menu closes.
    EXPECT_TRUE(shell::Deschide(QStringLiteral("TMeniuConfigurare"), &principal));
    principal.hide();
    return MeniuConfigurare();
  }
  CuScoalaDemo demo;
  Mesaje mesaje;
  QWidget principal;
};

// Each button says what it opens, in Romanian, under a picture of its own.
TEST_F(MeniuConfigurareTest, ButtonsCarryTheirCaptionsAndPictures) {
  TMeniuConfigurare* m = Deschide();
  ASSERT_NE(m, nullptr);
  const std::pair<QToolButton*, QString> butoane[] = {{m->RzBitBtn1, QStringLiteral("Funcţii")},
                                                      {m->RzBitBtn2, QStringLiteral("Reţineri")},
                                                      {m->RzBitBtn3, QStringLiteral("Sporuri")},
                                                      {m->RzBitBtn4, QStringLiteral("Cifre")}};
  QList<QImage> imagini;
  for (const auto& [b, text] : butoane) {
    EXPECT_EQ(b->text(), text);
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << text.toStdString();
    // The caption is measured in the button's own font, so a text too wide for its button fails
    // here.
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    const QImage img = b->icon().pixmap(48, 48).toImage();
    ASSERT_FALSE(img.isNull()) << text.toStdString();
    EXPECT_FALSE(imagini.contains(img)) << text.toStdString();  // four different pictures
    imagini << img;
  }
  // The deductions are no longer a waste bin: not the style's discard picture.
  EXPECT_NE(imagini[1], m->style()->standardIcon(QStyle::SP_DialogDiscardButton).pixmap(48, 48).toImage());
  Captura(m, QStringLiteral("TMeniuConfigurare-butoane"));
}

TEST_F(MeniuConfigurareTest, FiguresButtonRenamesTheCasColumnAndOpensTheForm) {
  // The coefficient is kept in hundredths of a percent: 950 shows as 9,50%, and 10,5 typed in the
  // form is stored as 1050.
  calculation::ConfigurareCurenta().Inregistrare()->SetCoeficientContributieCas1(950);
  TMeniuConfigurare* m = Deschide();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(m->windowTitle(), QStringLiteral("Quendel"));
  Captura(m, QStringLiteral("TMeniuConfigurare"));
  QTest::mouseClick(m->RzBitBtn4, Qt::LeftButton);
  TFormConfigurareCifre* f = FormConfigurareCifre();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(m->isVisible());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Quendel- Configurare Cifre"));
  EXPECT_EQ(Coloana1410(), QStringLiteral("Contributie CAS (9,50%)"));
  // A coefficient changed in the form reaches the name only at the next opening.
  f->Control<QLineEdit>(QStringLiteral("CoeficientContributieCas"))->setText(QStringLiteral("10,5"));
  QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(FormConfigurareCifre(), nullptr);
  // The form is already gone here, but the menu is checked only after the pending events have run.
  QApplication::processEvents();
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(calculation::ConfigurareCurenta().Inregistrare()->GetCoeficientContributieCas1(), 1050);
  // The stored coefficient is already 1050 while the column still carries the old name; the next
  // click on the button renames it.
  EXPECT_EQ(Coloana1410(), QStringLiteral("Contributie CAS (9,50%)"));
  QTest::mouseClick(m->RzBitBtn4, Qt::LeftButton);
  EXPECT_EQ(Coloana1410(), QStringLiteral("Contributie CAS (10,50%)"));
  // Closing the menu shows the main menu again.
  FormConfigurareCifre()->close();
  m->close();
  QApplication::processEvents();
  EXPECT_TRUE(principal.isVisible());
}

TEST_F(MeniuConfigurareTest, ListButtonsSayNotYetAvailableAndTheMenuStays) {
  TMeniuConfigurare* m = Deschide();
  for (QToolButton* b : {m->RzBitBtn1, m->RzBitBtn2, m->RzBitBtn3}) {
    // Emptied before each click, so the comparison proves exactly one message per button.
    mesaje.lista.clear();
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(mesaje.lista, QStringList{MesajIndisponibil()});
    EXPECT_TRUE(m->isVisible());
  }
  // Once a list is registered, it gets the menu and the menu hides.
  QWidget* primit = nullptr;
  // The opener holds a reference to the local primit and stays registered until TearDown empties
  // the table, so nothing may call it after this test's body ends.
  InregistreazaDeschizator(QStringLiteral("TListaRetineri"), [&](QWidget* meniu) { primit = meniu; });
  QTest::mouseClick(m->RzBitBtn2, Qt::LeftButton);
  EXPECT_EQ(primit, m);
  EXPECT_FALSE(m->isVisible());
}

// The picture once the pending layout events have run, as on a screen.
void Vezi(QWidget* w, const QString& nume) {
  QApplication::processEvents();
  Captura(w, nume);
}

TEST_F(MeniuConfigurareTest, EveryPageShownWithTheTaxTextsFollowingTheEdits) {
  auto& cfg = calculation::ConfigurareCurenta();
  // Set before the form opens, since its brackets are checked below without any edit. Categories
  // count from 1 and hold the lower end, the upper end and the factor: {36, 59, 10} is why
  // GetPinaLa(2) gives 59.
  cfg.Inregistrare()->SetNumarCategorii1(3);
  cfg.CategorieVechime(1) = {0, 35, 5};
  cfg.CategorieVechime(2) = {36, 59, 10};
  cfg.CategorieVechime(3) = {60, 119, 15};
  TMeniuConfigurare* m = Deschide();
  QTest::mouseClick(m->RzBitBtn4, Qt::LeftButton);
  TFormConfigurareCifre* f = FormConfigurareCifre();
  ASSERT_NE(f, nullptr);
  QTabWidget* t = f->PageControl1;
  // Must stop the test on a mismatch, because the loop uses the tab's index in the list of page
  // names as well.
  ASSERT_EQ(t->count(), PaginiConfigurareCifre().size());
  for (int i = 0; i < t->count(); ++i) {
    EXPECT_EQ(t->tabText(i), PaginiConfigurareCifre()[i]);
    EXPECT_EQ(t->isTabVisible(i), !PaginaAscunsa(t->tabText(i)));
    t->setCurrentIndex(i);
    // The index is padded to two digits, so page 3 is saved as ConfigurareCifre_03 and the
    // pictures sort in page order.
    Vezi(f, QStringLiteral("ConfigurareCifre_%1").arg(i, 2, 10, QLatin1Char('0')));
  }
  // Ctrl+Tab goes round the pages shown and never onto a hidden one.
  t->setCurrentIndex(0);
  f->activateWindow();
  // Twice the number of pages, hidden ones included, is enough to pass the last page and wrap
  // round. The key goes to whichever page is current at that step.
  for (int n = 0; n < 2 * t->count(); ++n) {
    QTest::keyClick(t->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(t->isTabVisible(t->currentIndex())) << t->tabText(t->currentIndex()).toStdString();
  }
  for (int n : {1, 20}) {
    // The inner page is chosen before the outer one is brought up, so the picture shows both
    // choices.
    f->findChild<QTabWidget*>(QStringLiteral("PageControlPco"))->setCurrentIndex(n);
    t->setCurrentIndex(PaginiConfigurareCifre().indexOf(QStringLiteral("Pco")));
    Vezi(f, QStringLiteral("ConfigurareCifre_Pco_%1").arg(n));
  }
  f->findChild<QTabWidget*>(QStringLiteral("PageControlAlteSume"))->setCurrentIndex(1);
  t->setCurrentIndex(PaginiConfigurareCifre().indexOf(QStringLiteral("Alte sume")));
  Vezi(f, QStringLiteral("ConfigurareCifre_AlteSume_1"));

  ASSERT_EQ(f->Transe().NumarTranse(), 3);
  EXPECT_EQ(f->Transe().GetPinaLa(2), 59);
  // The factor 5 is edited as two digits, hence "05".
  EXPECT_EQ(f->Transe().GetTextEditareFactor(1), QStringLiteral("05"));
  t->setCurrentIndex(PaginiConfigurareCifre().indexOf(QStringLiteral("Impozit")));
  // The fields may hold stored limits and rates; typed keys would be added to those instead of
  // replacing them.
  for (QLineEdit* e : f->EditLimite) e->clear();
  for (QLineEdit* e : f->EditProcente) e->clear();
  QTest::keyClicks(f->EditLimite[0], QStringLiteral("100"));
  QTest::keyClicks(f->EditProcente[0], QStringLiteral("10"));
  QTest::keyClicks(f->EditLimite[1], QStringLiteral("250"));
  QTest::keyClicks(f->EditProcente[1], QStringLiteral("15x"));  // digits only
  EXPECT_EQ(f->EditProcente[1]->text(), QStringLiteral("15"));
  // The second bracket starts one above the first limit, 100 + 1. The tax below it is 10% of 100,
  // which is 10; the next adds 15% of 250 - 100, or 22.5, and the sum 32.5 is shown as 32.
  EXPECT_EQ(f->LabelDeLa[0]->text(), QStringLiteral("De la 101"));
  EXPECT_EQ(f->LabelDepaseste[0]->text(), QStringLiteral("pentru ce depăşeşte 100"));
  EXPECT_EQ(f->LabelImpozitSub[0]->text(), QStringLiteral("10 +"));
  EXPECT_EQ(f->LabelImpozitSub[1]->text(), QStringLiteral("32 +"));
  Vezi(f, QStringLiteral("ConfigurareCifre_Impozit_live"));
}

TEST_F(MeniuConfigurareTest, DifferentPasswordsKeepTheFormOpenWithTheMessage) {
  Deschide()->ActiveazaCifre();
  TFormConfigurareCifre* f = FormConfigurareCifre();
  f->Control<QLineEdit>(QStringLiteral("ConfirmareParola"))->setText(QStringLiteral("alta"));
  f->Control<QLineEdit>(QStringLiteral("AntetLinia1"))->setText(QStringLiteral("Antet nou"));
  QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(mesaje.lista, QStringList{QStringLiteral("Parola si confirmarea parolei difera")});
  EXPECT_EQ(FormConfigurareCifre(), f);
  EXPECT_TRUE(f->isVisible());
  // The heading is stored although the passwords differ: OK keeps the other fields and only
  // refuses to close.
  EXPECT_EQ(calculation::ConfigurareCurenta().Inregistrare()->GetAntetLinia11(), "Antet nou");
  // "Renunt" closes without storing more.
  QTest::mouseClick(f->BitBtnRenunt, Qt::LeftButton);
  EXPECT_EQ(FormConfigurareCifre(), nullptr);
}

// The name and signatures typed on the page "Unitatea scolara" are what every
// window header shows at once (the quick switch's label stands for them all)
// and what the documents read: the start-up's name gives way to the typed one.
TEST_F(MeniuConfigurareTest, TheNameTypedOnTheInstitutionPageReachesTheWindowsAtOnce) {
  // The start-up name is set before the identity is registered and the label is built, so the
  // label's first text can be checked against it.
  DenumireUnitate = "Scoala Gimnaziala Demo";
  InregistreazaIdentitatea();
  // This one object lives through the whole test, so its label must change by notification and not
  // by being built again. Only the start of the text is compared, up to the bracket.
  TQuickChangeSDP cadru;
  EXPECT_TRUE(cadru.Label1->text().startsWith(QStringLiteral("Scoala Gimnaziala Demo ("))) << cadru.Label1->text().toStdString();
  Deschide()->ActiveazaCifre();
  TFormConfigurareCifre* f = FormConfigurareCifre();
  f->Control<QLineEdit>(QStringLiteral("A_Denumire"))->setText(QStringLiteral("Liceul Teoretic Nou"));
  f->Control<QLineEdit>(QStringLiteral("Semnatura2Functia"))->setText(QStringLiteral("Contabil sef,"));
  f->Control<QLineEdit>(QStringLiteral("Semnatura2Nume"))->setText(QStringLiteral("Ec. Maria Ionescu"));
  QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  EXPECT_TRUE(mesaje.lista.isEmpty()) << mesaje.lista.join('|').toStdString();
  EXPECT_TRUE(cadru.Label1->text().startsWith(QStringLiteral("Liceul Teoretic Nou ("))) << cadru.Label1->text().toStdString();
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  EXPECT_EQ(id.DenumireUnitate, "Liceul Teoretic Nou");
  EXPECT_EQ(id.ContabilUnitate, "Ec. Maria Ionescu");
  EXPECT_EQ(id.Semnatura2Functia, "Contabil sef,");
  // Emptied again, the start-up's name comes back.
  calculation::ConfigurareCurenta().Inregistrare()->SetA_Denumire1("");
  // The name was changed directly in the record, without the form's OK button, so the change is
  // announced by hand before the label is read.
  printing::AnuntaIdentitateaSchimbata();
  EXPECT_TRUE(cadru.Label1->text().startsWith(QStringLiteral("Scoala Gimnaziala Demo ("))) << cadru.Label1->text().toStdString();
  // The registered identity and the start-up name are global and the fixture does not reset them;
  // left in place, they would reach later tests.
  printing::InregistreazaIdentitateUnitate(nullptr);
  DenumireUnitate.clear();
}

TEST_F(MeniuConfigurareTest, HolidayAddedThroughItsDialogAndDeletedAfterTheQuestion) {
  Deschide()->ActiveazaCifre();
  TFormConfigurareCifre* f = FormConfigurareCifre();
  // The list may already hold holidays, so the new one is expected at the index equal to the old
  // count.
  const int inainte = f->ListaSarbatori->count();
  LaFereastraModala([](QWidget* w) {
    auto* d = qobject_cast<TFormularSarbatoareLegala*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Formular sarbatoare legala ..."));
    Captura(d, QStringLiteral("TFormularSarbatoareLegala"));
    QTest::keyClicks(d->Ziua, QStringLiteral("8"));
    QTest::keyClicks(d->Luna, QStringLiteral("3"));
    QTest::keyClicks(d->Descriere, QStringLiteral("Ziua femeii"));
    QTest::mouseClick(d->OK, Qt::LeftButton);
  });
  f->AdaugaSarbatoare();
  ASSERT_EQ(f->ListaSarbatori->count(), inainte + 1);
  EXPECT_EQ(f->ListaSarbatori->item(inainte)->text(), QStringLiteral("ziua 8, luna 3: Ziua femeii"));
  // The deletion takes the current row, so the new holiday is selected first. Its question is
  // collected in mesaje and the row then disappears.
  f->ListaSarbatori->setCurrentRow(inainte);
  f->StergeSarbatoare();
  EXPECT_EQ(mesaje.lista.last(), QStringLiteral("Sigur doriti sa stergeti sarbatoarea:\nziua 8, luna 3: Ziua femeii"));
  EXPECT_EQ(f->ListaSarbatori->count(), inainte);

  // A bank added through the one-line form with its bank captions.
  LaFereastraModala([](QWidget* w) {
    auto* d = qobject_cast<TForm22*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adaugare BANCA"));
    EXPECT_EQ(d->Label1->text(), QStringLiteral("Introduceti denumirea bancii"));
    Captura(d, QStringLiteral("TForm22_banca"));
    QTest::keyClicks(d->Edit1, QStringLiteral("BCR"));
    QTest::mouseClick(d->OK, Qt::LeftButton);
  });
  f->AdaugaBanca();
  EXPECT_EQ(f->ListaBanci->item(f->ListaBanci->count() - 1)->text(), QStringLiteral("BCR"));
  // The bank is first seen in the form's list; the configuration's own list is checked after OK
  // has stored it.
  QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(calculation::ConfigurareCurenta().ListaBanci.back(), "BCR");
}

}  // namespace
}  // namespace shell::test
