// Escape in the windows that are not dialogs: pressed in one of their
// controls, it closes the window as its "Renunt" does, and an editor so
// closed stores nothing.
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <functional>

#include "data/Functii.h"
#include "data/Sporuri.h"
#include "employees/DFuncView.h"
#include "employees/FisaPersonala.h"
#include "employees/FunctiiWiz.h"
#include "employees/ReferintaAngajat.h"
#include "employees/Retineri.h"
#include "employees/Sporuri.h"
#include "printing/Form4.h"
#include "printing/SuperStringGrid.h"
#include "tests/employees/SuportEditoare.h"

namespace employees {
namespace {

class EscapeInchide : public test::Editoare {};

TEST_F(EscapeInchide, EscapeInAControlClosesTheWindowAsRenuntDoes) {
  struct Caz {
    const char* fereastra;
    // Opens the window and answers the control the key is pressed in.
    std::function<std::pair<QWidget*, QWidget*>()> deschide;
  };
  // Each entry builds its window only when the loop reaches it, so one window is opened and closed
  // before the next exists.
  const Caz cazuri[] = {
      {"Proprietatile sporului",
       [] {
         auto* w = new TSporPropWin();
         w->setAttribute(Qt::WA_DeleteOnClose);
         w->Incarca(calculation::ListaSporuriCurenta().SporDupaNume("Spor de vechime"));
         return std::pair<QWidget*, QWidget*>{w, w->Edit1};
       }},
      {"Proprietatile retinerii",
       [] {
         auto* w = new TWizRetineri();
         w->Incarca(calculation::ListaRetineriCurenta().GetRetinere(0));
         return std::pair<QWidget*, QWidget*>{w, w->Edit1};
       }},
      {"Linia de referinta",
       [this] {
         // The opening function does not hand back its window, so it is looked up among the
         // visible top-level widgets. If none is found, both pointers are null and the assertions
         // in the loop stop the test.
         DeschideLiniaDeReferinta(Lista().GetAngajat(0), &meniu);
         TReferintaAngajat* w = nullptr;
         for (QWidget* x : QApplication::topLevelWidgets())
           if (auto* r = qobject_cast<TReferintaAngajat*>(x); r && r->isVisible()) w = r;
         return std::pair<QWidget*, QWidget*>{w, w ? w->Tabel : nullptr};
       }},
      {"Stat de functiuni (previzualizare)",
       [] {
         auto* w = new printing::TForm4();
         w->setAttribute(Qt::WA_DeleteOnClose);
         return std::pair<QWidget*, QWidget*>{w, w->Stat};
       }},
      {"Proprietatile functiei didactice",
       [] {
         auto* w = new TDFuncView();
         w->setAttribute(Qt::WA_DeleteOnClose);
         // Here the key goes to the window itself, not to one of its controls.
         return std::pair<QWidget*, QWidget*>{w, w};
       }},
      {"Vrajitorul functiilor (Renunt)",
       [] {
         auto* w = new TFunctiiWiz();
         w->setAttribute(Qt::WA_DeleteOnClose);
         return std::pair<QWidget*, QWidget*>{w, w->NumeFunctie};
       }},
  };
  // Counts and the first deduction's value are taken before any window opens, to be compared after
  // all have closed.
  const int sporuri = calculation::ListaSporuriCurenta().NumarSporuri();
  const int retineri = calculation::ListaRetineriCurenta().Count();
  const int32_t valoare = calculation::ListaRetineriCurenta().GetRetinere(0)->Inregistrare()->GetValue1();
  const int32_t functii = calculation::ListaFunctiiCurenta().NumarFunctii();
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.fereastra);
    auto [w, control] = c.deschide();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(control, nullptr);
    // Turns null by itself when the window is destroyed, so the checks after the key never touch a
    // deleted object.
    QPointer<QWidget> p(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Leaves an unsaved change in the editor: without one, an Escape that wrongly stored the
    // fields could go unnoticed.
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(e->text() + QStringLiteral("x"));
    QTest::keyClick(control, Qt::Key_Escape);
    // Windows with WA_DeleteOnClose are deleted through a posted event, which is delivered here by
    // hand because no event loop runs between the key and the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!p || !p->isVisible());
    // A window that was only hidden still exists and is freed here, so that it cannot be found
    // among the top-level widgets later.
    if (p) delete p.data();
  }
  EXPECT_EQ(calculation::ListaSporuriCurenta().NumarSporuri(), sporuri);
  EXPECT_EQ(calculation::ListaRetineriCurenta().Count(), retineri);
  EXPECT_EQ(calculation::ListaRetineriCurenta().GetRetinere(0)->Inregistrare()->GetValue1(), valoare);
  // The name had an "x" appended in the editor; finding the bonus under its old name shows that
  // the change was dropped.
  EXPECT_NE(calculation::ListaSporuriCurenta().SporDupaNume("Spor de vechime"), nullptr);
  EXPECT_EQ(calculation::ListaFunctiiCurenta().NumarFunctii(), functii);
}

// The deduction editor is titled in Romanian, with the deduction it edits.
TEST_F(EscapeInchide, TheDeductionEditorNamesItselfAndItsDeduction) {
  // Before Incarca the title is the general one; loading a deduction appends its name after a
  // colon.
  TWizRetineri w;
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Proprietăţile reţinerii"));
  w.Incarca(calculation::ListaRetineriCurenta().GetRetinere(0));
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Proprietăţile reţinerii: Sindicat"));
}

}  // namespace
}  // namespace employees
