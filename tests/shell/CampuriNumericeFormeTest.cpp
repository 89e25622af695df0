// Every numeric field of "Quendel- Configurare Cifre", page by page (pages
// of pages too), as the controls declare themselves: "12oo" and a value past
// the field's limit are each refused aloud with a message naming the field,
// never taken in part ("12oo" once became 12). Every field the window's model
// declares must be among those walked wherever the user can reach it, so a
// field added later is walked or the test says which is not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "calculation/Context.h"
#include "data/Configurare.h"
#include "shell/ConfigurareCifre.h"
#include "shell/FormConfigurareCifre.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/CampuriNumericeWalk.h"

namespace shell::test {
namespace {

// The page controls directly inside Pagina, not those of its pages' pages.
QList<QTabWidget*> ControaleDePagini(QWidget* Pagina) {
  QList<QTabWidget*> r;
  for (QTabWidget* t : Pagina->findChildren<QTabWidget*>()) {
    QWidget* p = t->parentWidget();
    while (p && p != Pagina && !qobject_cast<QTabWidget*>(p)) p = p->parentWidget();
    if (p == Pagina) r << t;
  }
  return r;
}

// Each page the user can bring to the front, in turn, pages of pages too:
// what can be typed there is walked.
void UmblaPaginile(QWidget* Fereastra, QTabWidget* t, QSet<QString>& Umblate, QStringList& Greseli) {
  for (int i = 0; i < t->count(); ++i) {
    if (!t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
    t->setCurrentIndex(i);
    QApplication::processEvents();
    const testsupport::TCampuriNumericeUmblate u = testsupport::TasteazaInCampurileNumerice(Fereastra);
    for (const QString& c : u.Campuri) Umblate << c;
    for (const QString& g : u.Greseli)
      if (!Greseli.contains(g)) Greseli << g;
    for (QTabWidget* interior : ControaleDePagini(t->widget(i))) UmblaPaginile(Fereastra, interior, Umblate, Greseli);
  }
}

// Whether the user can see the field once its page is in front, and bring
// that page to the front. A page control hides its pages behind the one in
// front; anything else hidden stays hidden.
bool PePaginaVizibila(QWidget* e) {
  for (QWidget* w = e; w && w->parentWidget(); w = w->parentWidget()) {
    auto* stiva = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stiva) {
      if (w->isHidden()) return false;
      continue;
    }
    if (auto* t = qobject_cast<QTabWidget*>(stiva->parentWidget())) {
      const int i = t->indexOf(w);
      if (i >= 0 && (!t->isTabVisible(i) || !t->isTabEnabled(i))) return false;
    }
  }
  return true;
}

TEST(CampuriNumericeConfigurare, EveryNumericFieldOnEveryPageRefusesUnreadableAndPastLimitText) {
  CuScoalaDemo demo("C:\\Scoala\\");
  auto* f = new TFormConfigurareCifre(nullptr);
  f->show();
  QApplication::setActiveWindow(f);
  QSet<QString> umblate;
  QStringList greseli;
  UmblaPaginile(f, f->PageControl1, umblate, greseli);
  EXPECT_TRUE(greseli.isEmpty()) << greseli.join(QLatin1Char('\n')).toStdString();
  // Every numeric field the window's model declares is on the form, and
  // walked wherever the user can reach its page.
  QStringList neumblate;
  int peFormular = 0;
  for (const TCampNumeric& c : f->Model().CampuriNumerice()) {
    QLineEdit* e = f->EditulCampului(c);
    if (!e) {
      neumblate << c.Nume + QStringLiteral(": not on the form");
      continue;
    }
    if (!PePaginaVizibila(e)) continue;
    ++peFormular;
    if (!umblate.contains(e->objectName() + QStringLiteral(" (") + c.Nume + QLatin1Char(')')))
      neumblate << c.Nume + QStringLiteral(": not walked");
  }
  EXPECT_TRUE(neumblate.isEmpty()) << neumblate.join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(peFormular, 0);
  EXPECT_EQ(umblate.size(), peFormular) << QStringList(umblate.values()).join(QLatin1Char('|')).toStdString();
  delete f;
}

// "Procent (1)" and "Procent (2)" take a number or, left empty, their
// defaults of 50 and 100; anything else is refused.
TEST(CampuriNumericeConfigurare, APercentLeftEmptyStoresItsDefault) {
  CuScoalaDemo demo("C:\\Scoala\\");
  TConfigurareCifre m(calculation::ConfigurareCurenta(), calculation::DateLunaCurenta());
  for (const TCampNumeric& c : m.CampuriNumerice())
    if (c.Nume.startsWith(QStringLiteral("Procent ("))) {
      *c.Text = QString();
      EXPECT_FALSE(m.VerificaCamp(c).has_value()) << c.Nume.toStdString();
      *c.Text = QStringLiteral("12oo");
      EXPECT_TRUE(m.VerificaCamp(c).has_value()) << c.Nume.toStdString();
      *c.Text = QString();
    }
  ASSERT_FALSE(m.Ok().has_value());
  const auto& r = *calculation::ConfigurareCurenta().Inregistrare();
  EXPECT_EQ(r.GetProcentPco501(), 50);
  EXPECT_EQ(r.GetProcentPco1001(), 100);
}

}  // namespace
}  // namespace shell::test
