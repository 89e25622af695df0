// The program's start-up registrations: every kept window of the start-up's
// table that the layers provide has its creator, and each creator makes the
// window of its own class, so the wiring cannot silently go missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "calculation/rules/Ore.h"
#include "data/ListeLunare.h"
#include "employees/Inregistrare.h"
#include "month/FluturasiText.h"
#include "month/InregistrareStat.h"
#include "shell/Deschizatori.h"
#include "printing/BankProp.h"
#include "shell/Tiparire.h"
#include "tests/support/TestSupport.h"

namespace month {
namespace {

bool ExistaFereastra(const char* clasaQt) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (QLatin1String(w->metaObject()->className()) == QLatin1String(clasaQt)) return true;
  return false;
}

TEST(InregistrareaPornirii, EveryKeptWindowThatExistsHasACreatorMakingItsOwnClass) {
  struct Caz {
    const char* Clasa;    // the name in the start-up's table
    const char* ClasaQt;  // the window the creator must make
  };
  const Caz cazuri[] = {
      {"TForm6", "month::TForm6"},
      {"TForm7", "printing::TForm7"},
      {"TForm8", "employees::TForm8"},
      {"TForm19", "month::TForm19"},
      {"TBankProp", "printing::TBankProp"},
      {"TFollowGeneratorRaport", "printing::TFollowGeneratorRaport"},
      {"TListaNominalaView", "month::TListaNominalaView"},
      {"TForm12", "month::TForm12"},
      {"TForm13", "month::TForm13"},
      {"TForm14", "month::TForm14"},
      {"TForm15", "month::TForm15"},
  };
  testsupport::TempRoot root;
  shell::StergeDeschizatorii();
  const calculation::FereastraOreFn oreInainte = calculation::SetFereastraOre(nullptr);
  for (const Caz& c : cazuri) EXPECT_FALSE(shell::AreFereastraDePornire(QLatin1String(c.Clasa))) << c.Clasa;

  shell::InregistreazaTiparirea();
  employees::Inregistreaza();
  InregistreazaFerestreleStatului();

  for (const Caz& c : cazuri) {
    const QString clasa = QLatin1String(c.Clasa);
    EXPECT_TRUE(shell::AreFereastraDePornire(clasa)) << c.Clasa;
    EXPECT_TRUE(shell::CreeazaFereastraDePornire(clasa)) << c.Clasa;
    EXPECT_TRUE(ExistaFereastra(c.ClasaQt)) << c.Clasa;
  }
  // The engine's hours window came with the employee layer's registration.
  const calculation::FereastraOreFn ore = calculation::SetFereastraOre(oreInainte);
  EXPECT_TRUE(bool(ore));
  data::InregistreazaEditorulListelor(nullptr);
  printing::ElibereazaBankProp();
  ElibereazaFerestreleFluturasilor();
  shell::StergeDeschizatorii();
}

}  // namespace
}  // namespace month
