// The cell editor form: the word filter of the choice list, the bold pass,
// the two-press OK, a list that only accepts its own lines and a date cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "foundation/controls/DataEdit.h"
#include "platform/MessageSink.h"
#include "taxsheets/KytGridEditor.h"
#include "tests/support/TestSupport.h"

using namespace taxsheets;

namespace {

struct Forma {
  Forma() {
    f.Variante.Titluri = {QStringLiteral("Cod"), QStringLiteral("Denumire")};
    f.Variante.Latimi = {60, 160};
    f.AfiseazaEditorul(f.Ed);
  }
  QStringList Afisate() {
    QStringList r;
    for (int i = 0; i < f.VT->topLevelItemCount(); ++i) r << f.VT->topLevelItem(i)->text(0);
    return r;
  }
  TKytVGridEditorForm f;
};

}  // namespace

TEST(TKytVGridEditorForm, WordFilterInThreePasses) {
  Forma t;
  t.f.Variante.Adauga(1, {QStringLiteral("Str. Mare"), QStringLiteral("Brasov Centru")});
  t.f.Variante.Adauga(2, {QStringLiteral("Str. Mica"), QStringLiteral("Brasov")}, false, true);
  t.f.Variante.Adauga(3, {QStringLiteral("Bd. Lung"), QStringLiteral("Cluj Centru")}, true);
  t.f.Variante.Adauga(4, {QStringLiteral("Calea Mare"), QStringLiteral("Cluj")});
  t.f.Variante.Adauga(5, {QStringLiteral("Str. Mare Noua"), QStringLiteral("Iasi")});
  t.f.PregatesteListaDeVariante();
  struct Caz {
    const char* text;
    QStringList afisate;
    bool selectat;
  } cazuri[] = {
      {"", {"Bd. Lung", "Str. Mare", "Calea Mare", "Str. Mare Noua", "Str. Mica"}, true},  // bold first, last ones last
      {"CENTRU", {"Bd. Lung", "Str. Mare"}, true},                       // one bold match selects it
      {"brasov STR", {"Str. Mare", "Str. Mica"}, true},                   // any order, any case
      {"str", {"Str. Mare", "Str. Mare Noua", "Str. Mica"}, false},       // two in the first pass that matches
      {"centru.  brasov", {"Str. Mare"}, true},                           // dots and blanks ignored
      {"mare cluj", {"Calea Mare"}, true},
      {"mica", {"Str. Mica"}, true},                                      // one match in the last pass
      {"timisoara", {}, false},
  };
  for (const auto& c : cazuri) {
    t.f.Ed->setText(QString::fromLatin1(c.text));
    t.f.FiltreazaListaDeVariante();
    EXPECT_EQ(t.Afisate(), c.afisate) << c.text;
    EXPECT_EQ(t.f.LinieSelectata() != nullptr, c.selectat) << c.text;
    EXPECT_EQ(t.f.LbMesaj->isHidden(), !c.afisate.isEmpty()) << c.text;
  }
  t.f.Ed->setText(QStringLiteral("centru"));
  t.f.FiltreazaListaDeVariante();
  EXPECT_TRUE(t.f.VT->topLevelItem(0)->font(0).bold());
  EXPECT_FALSE(t.f.VT->topLevelItem(1)->font(0).bold());
}

TEST(TKytVGridEditorForm, OkProposesFirstAndAcceptsOnTheSecondPress) {
  Forma t;
  t.f.Variante.Adauga(7, {QStringLiteral("Ion Pop"), QStringLiteral("x")});
  t.f.Variante.Adauga(8, {QStringLiteral("Ana Pop"), QStringLiteral("y")});
  t.f.PregatesteListaDeVariante();
  t.f.Ed->setText(QStringLiteral("ion"));
  t.f.FiltreazaListaDeVariante();
  ASSERT_NE(t.f.LinieSelectata(), nullptr);
  t.f.setResult(-1);
  t.f.SpeedButton1Click();
  EXPECT_EQ(t.f.Ed->text(), QStringLiteral("Ion Pop"));
  EXPECT_EQ(t.f.result(), -1);  // still open
  t.f.SpeedButton1Click();
  EXPECT_EQ(t.f.result(), int(QDialog::Accepted));
  EXPECT_EQ(t.f.CodAles, -1);
}

TEST(TKytVGridEditorForm, OnlyFromTheList) {
  Forma t;
  t.f.Variante.DoarDinLista = true;
  t.f.Variante.Adauga(7, {QStringLiteral("Ion Pop")});
  t.f.Variante.Adauga(8, {QStringLiteral("Ana Pop")});
  t.f.PregatesteListaDeVariante();
  t.f.Ed->setText(QStringLiteral("pop"));
  t.f.FiltreazaListaDeVariante();
  ASSERT_EQ(t.f.LinieSelectata(), nullptr);  // two matches select nothing
  t.f.setResult(-1);
  t.f.SpeedButton1Click();
  EXPECT_EQ(t.f.result(), -1);  // OK does nothing
  QTest::keyClick(t.f.Ed, Qt::Key_Escape);
  EXPECT_EQ(t.f.result(), int(QDialog::Rejected));  // Esc still cancels

  // Down moves to the list and selects its first line; OK takes it at once.
  t.f.setResult(-1);
  t.f.show();
  t.f.Ed->setFocus();
  QTest::keyClick(t.f.Ed, Qt::Key_Down);
  ASSERT_NE(t.f.LinieSelectata(), nullptr);
  t.f.SpeedButton1Click();
  EXPECT_EQ(t.f.result(), int(QDialog::Accepted));
  EXPECT_EQ(t.f.CodAles, 7);
  EXPECT_EQ(t.f.Ed->text(), QStringLiteral("Ion Pop"));
}

// A date cell: the date is typed whole over the field; one that does not
// exist keeps the form open at OK, with its reason, and the date before.
// Escape in the field's calendar closes the calendar and leaves the form
// open; Escape in the form then cancels it alone.
TEST(TKytVGridEditorForm, ADateIsCheckedAtOkAndItsCalendarEndsAlone) {
  testsupport::ScopedEnv fereastra("QUENDEL_HEADLESS", "0");
  QStringList mesaje;
  const platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  QWidget grila;
  grila.show();
  TKytVGridEditorForm f(&grila);
  f.AfiseazaEditorul(f.Date);
  f.Date->setDate(QDate(2010, 3, 1));
  f.show();
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Date->setFocus();
  struct Caz {
    const char* cifre;
    int rezultat;
    QDate data;
    const char* motiv;
  } cazuri[] = {
      {"31022010", -1, QDate(2010, 3, 1), "luna 02 a anului 2010 are 28 de zile"},
      {"28022010", int(QDialog::Accepted), QDate(2010, 2, 28), ""},
  };
  for (const Caz& c : cazuri) {
    mesaje.clear();
    f.setResult(-1);
    f.Date->selectAll();
    QTest::keyClicks(f.Date, QString::fromLatin1(c.cifre));
    QTest::keyClick(f.Date, Qt::Key_Return);
    EXPECT_EQ(f.result(), c.rezultat) << c.cifre;
    EXPECT_EQ(f.Date->date(), c.data) << c.cifre;
    if (*c.motiv) {
      ASSERT_EQ(mesaje.size(), 1) << c.cifre;
      EXPECT_TRUE(mesaje[0].contains(QString::fromUtf8(c.motiv))) << mesaje[0].toStdString();
    } else {
      EXPECT_TRUE(mesaje.isEmpty()) << mesaje.join('|').toStdString();
    }
  }
  f.show();
  f.setResult(-1);
  f.Date->ArataCalendarul();
  ASSERT_TRUE(f.Date->Calendar()->isVisible());
  QWidget* tinta = f.Date->Calendar()->focusWidget() ? f.Date->Calendar()->focusWidget() : f.Date->Calendar();
  QTest::keyClick(tinta, Qt::Key_Escape);
  EXPECT_FALSE(f.Date->Calendar()->isVisible());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.result(), -1);
  QTest::keyClick(f.Date, Qt::Key_Escape);
  EXPECT_EQ(f.result(), int(QDialog::Rejected));
  EXPECT_TRUE(grila.isVisible());
  platform::SetQuestionHandler(vechi);
}
