/*
 * Drives the older employee list window over a demo institution, from opening to closing. The
 * fixture builds a payroll, makes it current and catches the questions the program asks; a test
 * then opens the window through the shell and works it by mouse, keys or model. Results are
 * checked in the rows shown, in the payroll's own employee list and, for some tests, in the
 * month's entries or the registry. How the rows are sorted on screen and the order of the payroll
 * are separate things, and several tests check that one changes without the other.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "employees/AngajatiLista.h"
#include "employees/Inregistrare.h"
#include "employees/ListaAngajati2.h"
#include "foundation/UVistaKey.h"
#include "platform/MessageSink.h"
#include "platform/Registry.h"
#include "shell/Deschizatori.h"
#include "shell/RegistryClass.h"
#include "tests/employees/Suport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace employees {
namespace {

const char* kFolder = "C:\\ScoalaVeche\\";

// Gives each test a fresh demo payroll, and a question handler that records what was asked and
// answers with a preset number.
class AngajatiListaTest : public ::testing::Test {
 protected:
  // Leftovers of an earlier test are dropped first. The demo is written before the payroll is
  // created from the same folder, and the payroll is made current before a window can open on it.
  void SetUp() override {
    calculation::ElibereazaStatele();
    shell::StergeDeschizatorii();
    tools::ScrieInstitutiaDemo(kFolder);
    s = &calculation::CreeazaStatDePlata(kFolder);
    calculation::SetStatCurent(s);
    Inregistreaza();
    // A message is kept as its caption, a bar and its lines, the form the tests compare with. The
    // handler captures the fixture, so it must not stay installed after the test.
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      mesaje << q.Caption + QLatin1Char('|') + q.Lines.join(QLatin1Char('\n'));
      return raspuns;
    });
  }
  // The windows are closed before the payroll they show is released.
  void TearDown() override {
    platform::SetQuestionHandler(std::move(vechi));
    test::InchideFerestreleAngajatilor();
    shell::StergeDeschizatorii();
    calculation::ElibereazaStatele();
  }
  // Opens the window by its class name, as the shell does. The checks are EXPECT because gtest's
  // ASSERT cannot be used in a function that returns a value, so a failed opening hands back null.
  TAngajatiListaForm* Deschide(QWidget* meniu = nullptr) {
    EXPECT_TRUE(shell::Deschide("TAngajatiListaForm", meniu));
    EXPECT_FALSE(AngajatiListaForm.isNull());
    return AngajatiListaForm.data();
  }
  // Reads the names from the payroll list itself, not from the window, so that a sorted view
  // cannot pass for a changed payroll.
  QStringList Ordinea() const {
    QStringList r;
    const data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
    for (int i = 0; i < l.NumarAngajati(); ++i) r << platform::FromAnsi(l.GetAngajat(i)->Inregistrare()->GetNume1());
    return r;
  }
  static QStringList Coloana(TAngajatiListaForm& w, int c) {
    QStringList r;
    for (int i = 0; i < w.Model()->rowCount(); ++i) r << w.Model()->index(i, c).data().toString();
    return r;
  }
  // The point is in viewport coordinates, so mouse events that use it must be sent to the viewport
  // and not to the view.
  static QPoint Centru(TAngajatiListaForm& w, int rand) {
    return w.ListView1->visualRect(w.Model()->index(rand, 0)).center();
  }

  testsupport::TempRoot root;
  calculation::TImageColection* s = nullptr;
  platform::QuestionHandler vechi;
  QStringList mesaje;
  // The answer given to a question: 1 agrees, 2 is "No". A test sets it before the action that
  // asks.
  int raspuns = 1;
};

TEST_F(AngajatiListaTest, RowsShowPositionNumberAndStudiesAndReportBadStudies) {
  // A teacher whose studies were never set (0, outside 1 to 12).
  calculation::ListaAngajatiCurenta().GetAngajat(0)->Inregistrare()->SetGradDidactic1(0);
  TAngajatiListaForm* w = Deschide();
  EXPECT_EQ(w->windowTitle(), "Quendel - Lista cu angajati");
  // Opening the window has already checked the studies, which is why the bad value was set before
  // it.
  EXPECT_EQ(w->Model()->rowCount(), 12);
  // Popescu's studies are reported; the demo's other teachers have theirs.
  EXPECT_EQ(mesaje, QStringList{"Quendel|Verificati studiile angajatului Popescu"});
  EXPECT_EQ(w->Model()->index(0, 3).data().toString(), "?");
  EXPECT_EQ(w->Model()->index(1, 3).data().toString(), "S - II");       // Ionescu, 2
  EXPECT_EQ(w->Model()->index(2, 3).data().toString(), "S - Def");      // 3
  EXPECT_EQ(w->Model()->index(4, 3).data().toString(), "Nedidactica");  // Vasilescu
  EXPECT_EQ(w->Model()->index(0, 1).data().toString(), "Profesor");
  EXPECT_EQ(w->Model()->index(4, 1).data().toString(), "Secretar");
  EXPECT_EQ(Coloana(*w, 2).first(), "1");
  EXPECT_EQ(Coloana(*w, 2).last(), "12");
  // Commands on an employee are off without a selection.
  EXPECT_FALSE(w->BitBtn2->isEnabled());
  EXPECT_FALSE(w->BitBtn4->isEnabled());
  // By name: the Romanian order puts Ş after S and before T.
  QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
  // Sorting by name rearranges the rows shown; the payroll keeps Popescu first.
  const QStringList nume = Coloana(*w, 0);
  EXPECT_EQ(nume.first(), "Constantinescu");
  EXPECT_LT(nume.indexOf("Stan"), nume.indexOf(QString::fromUtf8("Ştefănescu")));
  EXPECT_FALSE(w->RzMenuButton1->isVisible() && w->isVisible());
  // The payroll order is not touched by how the rows are shown.
  EXPECT_EQ(Ordinea().first(), "Popescu");
  // A click on the header of the number column goes back to it.
  QTest::mouseClick(w->ListView1->header()->viewport(), Qt::LeftButton, {},
                    QPoint(w->ListView1->header()->sectionViewportPosition(2) + 5, 5));
  EXPECT_TRUE(w->SpeedButton5->isChecked());
  EXPECT_EQ(Coloana(*w, 0).first(), "Popescu");
}

TEST_F(AngajatiListaTest, DraggingTheThirdOntoTheFirstChangesThePayrollOrder) {
  TAngajatiListaForm* w = Deschide();
  test::Arata(*w);
  const QStringList inainte = Ordinea();
  QWidget* vp = w->ListView1->viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, Centru(*w, 2));
  QTest::mouseMove(vp, Centru(*w, 1));
  QTest::mouseMove(vp, Centru(*w, 0));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, Centru(*w, 0));
  QStringList asteptat = inainte;
  // The dragged employee is inserted and the others shift down, they do not swap: A, B, C becomes
  // C, A, B.
  asteptat.move(2, 0);
  EXPECT_EQ(Ordinea(), asteptat);
  EXPECT_EQ(Coloana(*w, 0).mid(0, 3), asteptat.mid(0, 3));
  // The numbers belong to the positions, so they still run 1, 2, 3 after the move.
  EXPECT_EQ(Coloana(*w, 2).mid(0, 3), (QStringList{"1", "2", "3"}));
  // Shown by name, no row moves.
  QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
  // Taken after the switch to names, so the comparison below covers the second drag alone.
  const QStringList dupaNume = Ordinea();
  QTest::mousePress(vp, Qt::LeftButton, {}, Centru(*w, 3));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, Centru(*w, 0));
  EXPECT_EQ(Ordinea(), dupaNume);
  test::Captura(*w, "lista-angajati-veche");
}

TEST_F(AngajatiListaTest, RenameRefusesAnotherRowsNameAndMovesTheMonthsEntries) {
  TAngajatiListaForm* w = Deschide();
  test::Arata(*w);
  data::TAngajat* ionescu = calculation::ListaAngajatiCurenta().GetAngajat(1);
  // A month entry kept under the name.
  calculation::TContext x;
  x.Angajat = ionescu;
  // Stores 777 for Ionescu through the variable, with the context choosing the employee. The same
  // value is looked up by name in the month's medical leave list at the end.
  s->CautaVariabila("ConcediuFondSalarii")->VarModifica(0, 777, &x);
  mesaje.clear();

  w->SelecteazaRandul(1);
  w->ListView1->setFocus();
  QTest::keyClick(w->ListView1, Qt::Key_Return, Qt::ControlModifier);  // "Schimba numele"
  // The line edit exists while a row is being edited. Stopping here when there is none keeps the
  // next lines from using a null pointer.
  auto* editor = w->ListView1->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "GEORGESCU");
  EXPECT_EQ(editor->text(), "GEORGESCU");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the view commits the edit after the key
  EXPECT_EQ(mesaje, QStringList{"Problema|Numele specificat exista deja in baza de date"});
  EXPECT_EQ(ionescu->Inregistrare()->GetNume1(), "Ionescu");
  EXPECT_EQ(w->Model()->index(1, 0).data().toString(), "Ionescu");

  mesaje.clear();
  // Goes straight to the model, without an editor, and returns true because the name is free.
  ASSERT_TRUE(w->Model()->setData(w->Model()->index(1, 0), "Ionescu-Pop", Qt::EditRole));
  EXPECT_TRUE(mesaje.isEmpty());
  EXPECT_EQ(ionescu->Inregistrare()->GetNume1(), "Ionescu-Pop");
  const data::TLunaCurentaDB& l = s->DateLunaCurenta();
  // The month's entries are found by name, so a rename has to carry them along: the entry must
  // answer to the new name with its amount and no longer to the old one.
  ASSERT_NE(l.ConcediiMedicaleLunii->Cauta("Ionescu-Pop"), nullptr);
  EXPECT_EQ(l.ConcediiMedicaleLunii->Cauta("Ionescu-Pop")->FondSalarii, 777);
  EXPECT_EQ(l.ConcediiMedicaleLunii->Cauta("Ionescu"), nullptr);
}

// Unlike the sort by name on screen, this command rewrites the payroll order itself, so it asks
// first and a "No" leaves all in place.
TEST_F(AngajatiListaTest, AlphabeticalOrderAsksFirstAndIsStable) {
  TAngajatiListaForm* w = Deschide();
  raspuns = 2;  // "No"
  const QStringList inainte = Ordinea();
  w->Alfabetic();
  EXPECT_EQ(Ordinea(), inainte);
  raspuns = 1;
  w->Alfabetic();
  QStringList sortat = Ordinea();
  EXPECT_EQ(sortat.first(), "Constantinescu");
  EXPECT_EQ(sortat.last(), "Vasilescu");
  EXPECT_EQ(Coloana(*w, 0), sortat);
}

TEST_F(AngajatiListaTest, IncomeTypeForAllAsksAndDeleteAllIsHidden) {
  TAngajatiListaForm* w = Deschide();
  const data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  mesaje.clear();
  raspuns = 2;
  w->TipVenitPentruToti(2);
  // A refusal ends the command before its closing message, so a single entry is recorded.
  EXPECT_EQ(mesaje.size(), 1);  // the question only
  EXPECT_EQ(l.GetAngajat(3)->Inregistrare()->GetIncadrareVenit1(), 0);
  raspuns = 1;
  w->TipVenitPentruToti(2);
  EXPECT_EQ(mesaje.last(), "Informatie|Gata treaba");
  for (int i = 0; i < l.NumarAngajati(); ++i) EXPECT_EQ(l.GetAngajat(i)->Inregistrare()->GetIncadrareVenit1(), 2);

  // Shift+Alt+Ctrl with both buttons down on the top panel shows "!".
  EXPECT_FALSE(w->Button1->isVisibleTo(w));
  // Built by hand so that the event reports both buttons as held while the right one is being
  // pressed. The button is checked with isVisibleTo, which does not need the window itself to be
  // on screen.
  QMouseEvent apasare(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
  QApplication::sendEvent(w->Panel1, &apasare);
  EXPECT_TRUE(w->Button1->isVisibleTo(w));
  // The program's question dialog: headless, answered through the sink.
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  // This question is answered from the environment and not by the fixture's handler: 2 for the
  // first click, which keeps the 12 employees, then 1 for the second, which removes them.
  testsupport::ScopedEnv a("QUENDEL_ANSWERS", "2,1");
  platform::ResetHeadlessAnswers();
  w->Button1->click();  // "Nu"
  EXPECT_EQ(l.NumarAngajati(), 12);
  w->Button1->click();  // "Da"
  EXPECT_EQ(l.NumarAngajati(), 0);
  EXPECT_EQ(w->Model()->rowCount(), 0);
}

// A stored width text that is not six integers is ignored; the others apply.
TEST_F(AngajatiListaTest, BadStoredWidthsDoNotKeepTheWindowFromOpening) {
  {
    platform::TRegistry reg(foundation::CheiaRadacina());
    ASSERT_TRUE(reg.OpenKey("Software\\Morvane\\Quendel\\Lista Angajati", true));
    reg.WriteString("col w", "100,x,30");
    reg.WriteInteger("Sort Type", 2);
    reg.WriteBool("Large Icons", false);
  }
  TAngajatiListaForm* w = Deschide();
  EXPECT_TRUE(w->SpeedButton4->isChecked());
  EXPECT_TRUE(w->SpeedButton2->isChecked());
  EXPECT_EQ(w->ListView1->iconSize(), QSize(16, 16));
  // The first stored width, 100, is readable, but the text is refused as a whole and the column
  // has 220.
  EXPECT_EQ(w->ListView1->header()->sectionSize(0), 220);
  // Closing writes the widths and the order back.
  w->ListView1->header()->resizeSection(0, 300);
  w->SpeedButton3->click();
  w->close();
  platform::TRegistry reg(foundation::CheiaRadacina());
  ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Morvane\\Quendel\\Lista Angajati"));
  // Sort type 1 belongs to SpeedButton3, clicked before closing, as 2 belonged to SpeedButton4 on
  // opening.
  EXPECT_TRUE(reg.ReadString("col w").startsWith("300,"));
  EXPECT_EQ(reg.ReadInteger("Sort Type"), 1);
  TAngajatiListaForm* w2 = Deschide();
  EXPECT_EQ(w2->ListView1->header()->sectionSize(0), 300);
}

// The switch must close the older window, store the choice as "DA" and show the new list. Opening
// the older one by its class name still works afterwards.
TEST_F(AngajatiListaTest, NewListSwitchesBackAndTheMenuOpensIt) {
  QWidget meniu;
  TAngajatiListaForm* w = Deschide(&meniu);
  // Becomes null when the window is deleted, so it can be tested where the plain pointer would
  // dangle.
  QPointer<TAngajatiListaForm> pw(w);
  QTest::mouseClick(w->RzBitBtn6, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(pw.isNull());
  EXPECT_EQ(shell::TKytRegistryClass::Create<shell::TV2Config>()->ListaAngajatiV2, "DA");
  TListaAngajati2* noua = nullptr;
  for (QWidget* x : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<TListaAngajati2*>(x)) noua = l;
  ASSERT_NE(noua, nullptr);
  EXPECT_TRUE(noua->isVisible());
  // Exit of the older list shows the menu again.
  TAngajatiListaForm* w2 = Deschide(&meniu);
  // Hidden first, so that its being visible below can be credited to the exit button.
  meniu.hide();
  QTest::mouseClick(w2->BitBtn6, Qt::LeftButton);
  EXPECT_TRUE(meniu.isVisible());
}

}  // namespace
}  // namespace employees
