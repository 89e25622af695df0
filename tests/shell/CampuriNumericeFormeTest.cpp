// Every numeric field of "Quendel- Configurare Cifre", page by page, as the
// controls declare themselves (so that a field added later is walked too):
// "12oo" and a value past the field's limit are each refused aloud with a
// message naming the field, never taken in part ("12oo" once became 12).
#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QTabWidget>

#include "shell/FormConfigurareCifre.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/CampuriNumericeWalk.h"

namespace shell::test {
namespace {

TEST(CampuriNumericeConfigurare, EveryNumericFieldOnEveryPageRefusesUnreadableAndPastLimitText) {
  CuScoalaDemo demo("C:\\Scoala\\");
  auto* f = new TFormConfigurareCifre(nullptr);
  f->show();
  QApplication::setActiveWindow(f);
  QSet<QString> umblate;
  QStringList greseli;
  // Each page of each page control in front in turn: what the user can
  // reach there is walked.
  const QList<QTabWidget*> pagini = f->findChildren<QTabWidget*>();
  for (QTabWidget* t : pagini)
    for (int i = 0; i < t->count(); ++i) {
      t->setCurrentIndex(i);
      QApplication::processEvents();
      const testsupport::TCampuriNumericeUmblate u = testsupport::TasteazaInCampurileNumerice(f);
      for (const QString& c : u.Campuri) umblate << c;
      for (const QString& g : u.Greseli)
        if (!greseli.contains(g)) greseli << g;
    }
  EXPECT_GT(umblate.size(), 30) << QStringList(umblate.values()).join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(greseli.isEmpty()) << greseli.join(QLatin1Char('\n')).toStdString();
  delete f;
}

}  // namespace
}  // namespace shell::test
