/*
 * Drives a TKyWizardForm through its modal show and checks which page is active, how the buttons
 * and focus follow it, which page events run and what code the show returns. ThreePages builds a
 * linked wizard whose events write to a log, and Drive queues a script that runs once the modal
 * loop has started. Moving forward follows the links between pages, or the choice of a radio
 * button, and a page event that throws keeps the wizard where it is. The remaining tests need no
 * modal loop: they cover the refusals at construction and show, the tabs, the page pictures and
 * the help menu.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "foundation/forms/Wizard.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "tests/support/Capturi.h"

namespace {

using foundation::TKyWizardForm;
using foundation::TWizardPageControl;
using foundation::TWizardPanel;

// A wizard of three pages A -> B -> C with a log of the page events.
struct ThreePages {
  TKyWizardForm wizard;
  TWizardPageControl* control;
  TWizardPanel *a, *b, *c;
  QLineEdit *a1, *a2, *b1, *b2;
  QStringList log;

  ThreePages() {
    wizard.setWindowTitle(QStringLiteral("Luna urmatoare"));
    wizard.resize(540, 360);
    // The page control has to come before the panels: a TWizardPanel made on a wizard without one
    // raises an exception.
    control = new TWizardPageControl(&wizard);
    a = new TWizardPanel(&wizard);
    b = new TWizardPanel(&wizard);
    c = new TWizardPanel(&wizard);
    a->PrimaPagina = true;
    // Only the forward links are set here. PaginaAnterioara is filled in when the wizard moves on,
    // as the first test checks on page b.
    a->PaginaUrmatoare = b;
    b->PaginaUrmatoare = c;
    c->UltimaPagina = true;
    a1 = new QLineEdit(a);
    a2 = new QLineEdit(a);
    a2->move(0, 30);
    b1 = new QLineEdit(b);
    b2 = new QLineEdit(b);
    b2->move(0, 30);
    int n = 0;
    for (TWizardPanel* p : {a, b, c}) {
      // The counter turns the loop order into the letters A, B, C, so a Next on the first page is
      // logged as "A:urmatoare".
      const QString name = QString(QChar('A' + n++));
      p->OnPaginaUrmatoare = [this, name](QObject*) { log << name + QStringLiteral(":urmatoare"); };
      p->OnPaginaAnterioara = [this, name](QObject*) { log << name + QStringLiteral(":anterioara"); };
      p->OnSetActive = [this, name](QObject*) { log << name + QStringLiteral(":activ"); };
      p->OnFinish = [this, name](QObject*) { log << name + QStringLiteral(":final"); };
    }
  }
};

// Runs steps inside the wizard's modal show.
int Drive(TKyWizardForm& wizard, std::function<void()> steps) {
  // ShowModal returns only when the wizard closes, so the steps are queued first and run from
  // inside its event loop. Every script must therefore end with a finish or a cancel, or the test
  // would hang.
  QTimer::singleShot(0, [steps] { steps(); });
  return wizard.ShowModal();
}

TEST(WizardTest, DrivenToItsEndFinishesWith1400) {
  ThreePages w;
  const int result = Drive(w.wizard, [&] {
    EXPECT_EQ(w.wizard.PaginaActiva(), w.a);
    // The start page shows its controls (its hidden tab once left it blank).
    EXPECT_TRUE(w.a->isVisible());
    EXPECT_TRUE(w.a1->isVisible());
    EXPECT_FALSE(w.wizard.ButonInapoi()->isEnabled());
    EXPECT_TRUE(w.wizard.ButonInainte()->isVisible());
    EXPECT_FALSE(w.wizard.ButonFinalizeaza()->isVisible());
    EXPECT_EQ(w.wizard.focusWidget(), w.a2);  // the last control of the start page
    QTest::mouseClick(w.wizard.ButonInainte(), Qt::LeftButton);
    EXPECT_EQ(w.wizard.PaginaActiva(), w.b);
    EXPECT_EQ(w.b->PaginaAnterioara, w.a);
    EXPECT_TRUE(w.wizard.ButonInapoi()->isEnabled());
    EXPECT_EQ(w.wizard.focusWidget(), w.b1);  // the first in tab order
    EXPECT_TRUE(w.b->isVisible());
    EXPECT_FALSE(w.a->isVisible());
    QTest::mouseClick(w.wizard.ButonInapoi(), Qt::LeftButton);
    EXPECT_EQ(w.wizard.PaginaActiva(), w.a);
    EXPECT_TRUE(w.a->isVisible());
    EXPECT_FALSE(w.wizard.ButonInapoi()->isEnabled());
    // No event loop turn is needed between two moves: each call has changed the page by the time
    // it returns, so two of them lead from A to C.
    w.wizard.WizardInainte();
    w.wizard.WizardInainte();
    EXPECT_EQ(w.wizard.PaginaActiva(), w.c);
    EXPECT_FALSE(w.wizard.ButonInainte()->isVisible());
    EXPECT_TRUE(w.wizard.ButonFinalizeaza()->isVisible());
    testsupport::SalveazaCaptura(w.wizard.grab(), QStringLiteral("hforms-wizard"));
    w.wizard.WizardInainte();  // Next does nothing on the last page
    EXPECT_EQ(w.wizard.PaginaActiva(), w.c);
    QTest::mouseClick(w.wizard.ButonFinalizeaza(), Qt::LeftButton);
  });
  EXPECT_EQ(result, 1400);
  // Each move logs the event of the page being left, then the activation of the page reached. The
  // click on Back gives "B:anterioara", "A:activ". The first show of A logs nothing, and neither
  // does the Next tried on the last page.
  EXPECT_EQ(w.log, (QStringList{"A:urmatoare", "B:activ", "B:anterioara", "A:activ", "A:urmatoare", "B:activ",
                                "B:urmatoare", "C:activ", "C:final"}));
}

TEST(WizardTest, CancelReturns2WithoutPageEvents) {
  ThreePages w;
  EXPECT_EQ(Drive(w.wizard, [&] { QTest::mouseClick(w.wizard.ButonRenunta(), Qt::LeftButton); }), 2);
  EXPECT_EQ(Drive(w.wizard, [&] { QTest::keyClick(&w.wizard, Qt::Key_Escape); }), 2);
  // Checked before the next run, which moves through the pages and fills the log.
  EXPECT_TRUE(w.log.isEmpty());
  // Shown again after a finish: the buttons belong to the start page.
  EXPECT_EQ(Drive(w.wizard,
                  [&] {
                    w.wizard.WizardInainte();
                    w.wizard.WizardInainte();
                    w.wizard.WizardFinalizeaza();
                  }),
            1400);
  EXPECT_EQ(Drive(w.wizard,
                  [&] {
                    // The same form was closed on page C, so this show has to go back to the start
                    // page by itself and not resume where it ended.
                    EXPECT_EQ(w.wizard.PaginaActiva(), w.a);
                    EXPECT_TRUE(w.wizard.ButonInainte()->isVisible());
                    EXPECT_FALSE(w.wizard.ButonFinalizeaza()->isVisible());
                    w.wizard.WizardRenunta();
                  }),
            2);
}

TEST(WizardTest, FailingPageEventsKeepThePage) {
  ThreePages w;
  QStringList shown;
  // The message of an exception thrown by a page event arrives here as a question. The handler
  // records its text and answers 1, so nothing waits for a user.
  auto previous = platform::SetQuestionHandler([&](const platform::Question& q) {
    shown << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  // These two replace the logging handlers of the fixture, so neither event appears in the log any
  // more.
  w.a->OnPaginaUrmatoare = [](QObject*) { throw platform::Exception(QStringLiteral("Completati data")); };
  w.c->OnFinish = [](QObject*) { throw platform::Exception(QStringLiteral("Nu se poate finaliza")); };
  const int result = Drive(w.wizard, [&] {
    QTest::mouseClick(w.wizard.ButonInainte(), Qt::LeftButton);
    EXPECT_EQ(w.wizard.PaginaActiva(), w.a);
    // An empty handler is allowed: the move then goes ahead without an event.
    w.a->OnPaginaUrmatoare = nullptr;
    w.wizard.WizardInainte();
    w.b->PaginaUrmatoare = nullptr;  // Next without a next page runs the event and stays
    w.wizard.WizardInainte();
    EXPECT_EQ(w.wizard.PaginaActiva(), w.b);
    w.b->PaginaUrmatoare = w.c;
    w.wizard.WizardInainte();
    QTest::mouseClick(w.wizard.ButonFinalizeaza(), Qt::LeftButton);
    // The failed finish neither closes the form nor sets a result, so the script still has to
    // cancel, and the show returns 2 instead of 1400.
    EXPECT_TRUE(w.wizard.isVisible());
    EXPECT_EQ(w.wizard.PaginaActiva(), w.c);
    w.wizard.WizardRenunta();
  });
  // The handler refers to the local list shown, so it must not stay installed after this test.
  platform::SetQuestionHandler(previous);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(shown, (QStringList{"Completati data", "Nu se poate finaliza"}));
  // Page B was asked twice: once with its link removed, when the event ran but the page stayed,
  // and once with the link restored.
  EXPECT_EQ(w.log.count(QStringLiteral("B:urmatoare")), 2);
}

TEST(WizardTest, StartsOnTheLastPageMarkedFirst) {
  ThreePages w;
  // Page a is still marked as first too; of the two, the one created later wins.
  w.b->PrimaPagina = true;
  auto* lone = new QWidget(w.b);  // no control to focus: the Next button takes it
  lone->setFocusPolicy(Qt::NoFocus);
  // With both edits gone, only a widget that refuses the focus is left on the page.
  delete w.b1;
  delete w.b2;
  EXPECT_EQ(Drive(w.wizard,
                  [&] {
                    EXPECT_EQ(w.wizard.PaginaActiva(), w.b);
                    EXPECT_FALSE(w.wizard.ButonInapoi()->isEnabled());
                    EXPECT_EQ(w.wizard.focusWidget(), w.wizard.ButonInainte());
                    w.wizard.WizardInapoi();  // nothing before the first page
                    EXPECT_EQ(w.wizard.PaginaActiva(), w.b);
                    w.wizard.WizardRenunta();
                  }),
            2);
  EXPECT_TRUE(w.log.isEmpty());  // no page event for the start page
}

TEST(WizardTest, RadioButtonsChooseTheNextPage) {
  ThreePages w;
  auto* d = new TWizardPanel(&w.wizard);
  d->UltimaPagina = true;
  auto* toC = new foundation::TWizardRadioButton(QStringLiteral("Spre C"), w.a);
  auto* box = new QWidget(w.a);  // a button inside a group on the page
  auto* toD = new foundation::TWizardRadioButton(QStringLiteral("Spre D"), box);
  // A jump page overrides the page's own link: a still points to b, yet Next leads to d or c. The
  // button clicked last decides, and it may sit deeper in the page, as toD does inside box.
  toC->JumpPage = w.c;
  toD->JumpPage = d;
  Drive(w.wizard, [&] {
    toC->click();
    toD->click();
    w.wizard.WizardInainte();
    EXPECT_EQ(w.wizard.PaginaActiva(), d);
    // Page d is in no forward link, so the way back to a comes from the page that was left on the
    // jump.
    w.wizard.WizardInapoi();
    toC->click();
    w.wizard.WizardInainte();
    EXPECT_EQ(w.wizard.PaginaActiva(), w.c);
    w.wizard.WizardRenunta();
  });
}

TEST(WizardTest, ConstructionAndShowChecks) {
  auto message = [](auto&& make) -> QString {
    try {
      // An empty answer means that nothing was raised, so a missing check shows up as a mismatch
      // with the expected text.
      make();
    } catch (const platform::Exception& e) {
      return e.Message();
    }
    return QString();
  };
  QWidget plain;
  plain.setObjectName(QStringLiteral("Fereastra"));
  EXPECT_EQ(message([] { TWizardPageControl c(nullptr); }),
            QStringLiteral("TWizardPageControl nu poate fi construit fara AOwner!"));
  EXPECT_EQ(message([&] { TWizardPageControl c(&plain); }),
            QStringLiteral("AOwner::QWidget nu este de tip TKyWizardForm. TWizardPageControl nu poate fi utilizat pe "
                           "acest tip de obiect"));
  EXPECT_EQ(message([] { TWizardPanel p(nullptr); }), QStringLiteral("TWizardPanel nu poate fi creat fara Owner!"));
  EXPECT_EQ(message([&] { TWizardPanel p(&plain); }),
            QStringLiteral("Componenta TWizardPanel poate fi utilizata NUMAI pe TWizardForm, nu pe QWidget"));

  TKyWizardForm wizard;
  wizard.setObjectName(QStringLiteral("Asistent"));
  // The check comes before the modal loop starts; otherwise this call would block, as no script is
  // queued to close the form.
  EXPECT_EQ(message([&] { wizard.ShowModal(); }),
            QStringLiteral("Acest wizard nu este un Wizard valid. ThePageControl nu a fost definit."));
  // When a constructor throws, new releases the memory itself, so the failed panels need no
  // delete.
  EXPECT_EQ(message([&] { new TWizardPanel(&wizard); }),
            QStringLiteral("Inainte de instalarea unui TWizardPanel trebuie asezat un TWizardPageControl!"));
  QWidget stranger;
  wizard.ThePageControl = &stranger;
  EXPECT_EQ(message([&] { new TWizardPanel(&wizard); }),
            QStringLiteral("TehPageControl::QWidget nu este de tipul TWizardPageControl"));
  // The foreign widget is taken out before a real control is installed, since a wizard accepts
  // only one.
  wizard.ThePageControl = nullptr;
  auto* control = new TWizardPageControl(&wizard);
  EXPECT_EQ(message([&] { TWizardPageControl again(&wizard); }),
            QStringLiteral("Asistent::TKyWizardForm deja contine un obiect TWizardPageControl!"));
  // The refused second control must leave the first one registered, or this panel would raise. It
  // is not marked as first page, which is what the next show complains about.
  new TWizardPanel(&wizard);
  EXPECT_EQ(message([&] { wizard.ShowModal(); }),
            QStringLiteral("Acest wizard nu este valid. Nu a fost specificata prima pagina!"));
  delete control;
  // Deleting the control clears the wizard's pointer to it, so no dangling one remains.
  EXPECT_EQ(wizard.ThePageControl, nullptr);
}

TEST(WizardTest, TabVisibilityAndPictures) {
  ThreePages w;
  EXPECT_FALSE(w.control->AllTabVisible());
  w.control->setTabVisible(1, true);
  // One visible tab among three is enough for true, so the answer does not mean that every tab is
  // visible.
  EXPECT_TRUE(w.control->AllTabVisible());  // they disagree
  w.control->SetAllTabVisible(false);
  EXPECT_FALSE(w.control->AllTabVisible());

  w.a->SetImagine(foundation::TImaginiWizard::iwPozaStart);
  ASSERT_NE(w.a->PozaStart(), nullptr);
  EXPECT_EQ(w.a->PozaStart()->geometry(), QRect(0, 0, 527, 300));
  w.b->SetImagine(foundation::TImaginiWizard::iwPozaPagina);
  ASSERT_NE(w.b->PozaStanga(), nullptr);
  EXPECT_EQ(w.b->PozaStanga()->geometry(), QRect(2, 0, 114, 269));
  // The bottom strip starts where the left picture ends, and 269 + 31 gives 300, the height of the
  // start picture.
  EXPECT_EQ(w.b->PozaJos()->geometry(), QRect(3, 269, 526, 31));
  QLabel* left = w.b->PozaStanga();
  w.b->SetImagine(foundation::TImaginiWizard::iwPozaPagina);
  EXPECT_EQ(w.b->PozaStanga(), left);  // left in place
  // A change of kind frees the pictures of the previous kind and resets their pointers; asking for
  // the same kind again, as above, creates nothing.
  w.b->SetImagine(foundation::TImaginiWizard::iwPozaFinal);
  EXPECT_EQ(w.b->PozaStanga(), nullptr);
  EXPECT_EQ(w.b->PozaJos(), nullptr);
  EXPECT_NE(w.b->PozaFinal(), nullptr);
  w.b->SetImagine(foundation::TImaginiWizard::iwFaraPoza);
  EXPECT_EQ(w.b->PozaFinal(), nullptr);

  foundation::THookImage hook;
  hook.SetHookImage(w.a->PozaStart());
  EXPECT_EQ(hook.size(), QSize(527, 300));
  w.a->SetImagine(foundation::TImaginiWizard::iwFaraPoza);
  EXPECT_EQ(hook.HookImage(), nullptr);  // forgotten when freed
  // Painting has to work with no picture attached as well.
  EXPECT_FALSE(hook.grab().isNull());
}

TEST(WizardTest, PageHelpLinesMakeAFlatMenu) {
  ThreePages w;
  w.wizard.MeniuCumFacSa = QStringList{QStringLiteral("Form|!form"), QStringLiteral("<SUB>"),
                                       QStringLiteral("Sub|!sub"), QStringLiteral("</SUB>")};
  w.b->SmartHelp = QStringList{QStringLiteral("Pagina B|!b"), QStringLiteral("<SUB>"), QStringLiteral("Alta|!alta")};
  w.wizard.ConstruiesteMeniuCumFacSa();
  // No page with SmartHelp is current yet, so the form's list is used, and its <SUB> block becomes
  // a submenu under a single entry.
  EXPECT_EQ(w.wizard.Popup()->actions().size(), 1);  // the form's own list, with its submenu
  w.control->setCurrentWidget(w.b);
  w.wizard.ConstruiesteMeniuCumFacSa();
  // Each build starts from an empty menu: three lines give 3 entries, not 1 + 3. The text before
  // '|' is the caption, so "Alta|!alta" shows as "Alta".
  ASSERT_EQ(w.wizard.Popup()->actions().size(), 3);  // flat: "<SUB>" is an item too
  EXPECT_EQ(w.wizard.Popup()->actions()[2]->text(), QStringLiteral("Alta"));
  EXPECT_EQ(w.wizard.ListaCumFacSa(), w.b->SmartHelp);
}

}  // namespace
