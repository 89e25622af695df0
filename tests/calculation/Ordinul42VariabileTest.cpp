/*
 * Checks two variables bound to fields of the personal record, each with a base key and a
 * secondary key. TipIncadrare decides whether the sets are added together, and a summed value
 * cannot be edited because it has no single field to go to. The compensation also depends on the
 * days worked, the year and a configuration switch. The record is a map reached through the
 * registered accessors.
 */
#include <gtest/gtest.h>

#include <map>

#include "calculation/CatalogVariabile.h"
#include "calculation/ImageColection.h"
#include "calculation/taxes/Ordinul42Variabile.h"
#include "data/Configurare.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/data/FakeStatement.h"

using namespace calculation;
using namespace calculation::taxes;

namespace {
// Puts its map behind the employee field accessors while it lives and restores the earlier
// accessors when destroyed. The lambdas hold this, so it must not be moved meanwhile.
struct Fisa {
  std::map<AnsiString, int64_t> f;
  char cheie = 0;
  TCampuriAngajat vechi;
  Fisa() : vechi(CampuriAngajat()) {
    TCampuriAngajat c;
    // Reading a missing field inserts it with the value 0.
    c.Citeste = [this](data::TAngajat*, const AnsiString& camp) { return f[camp]; };
    c.Scrie = [this](data::TAngajat*, const AnsiString& camp, int32_t v) { f[camp] = v; };
    InregistreazaCampuriAngajat(c);
  }
  ~Fisa() { InregistreazaCampuriAngajat(vechi); }
};
}  // namespace

TEST(Ordinul42Variabile, BothSetsForASecondedEmployeeReadOnly) {
  Fisa fisa;
  test::ContextTest X;
  X.Angajat = reinterpret_cast<data::TAngajat*>(&fisa.cheie);
  TVariabilaLegataDeFisaPersonala baza;
  baza.CheieBaza = "BazaDec2009_1";
  baza.CheieSecundara = "BazaDec2009_2";
  fisa.f["BazaDec2009_1"] = 1000;
  fisa.f["BazaDec2009_2"] = 300;
  fisa.f["TipIncadrare"] = 4;
  EXPECT_EQ(baza.GetValoare(&X), 1000);
  EXPECT_TRUE(baza.GetVarAcceptaModificari(&X));
  baza.VarModifica(0, -7, &X);
  EXPECT_EQ(fisa.f["BazaDec2009_1"], -7);

  test::ContextTest Y;
  Y.Angajat = X.Angajat;
  fisa.f["TipIncadrare"] = 5;
  // The base set still holds -7 from the change above, so the sum is -7 + 300 = 293.
  EXPECT_EQ(baza.GetValoare(&Y), 293);
  EXPECT_FALSE(baza.GetVarAcceptaModificari(&Y));
  // The change is ignored, and the base field keeps -7.
  baza.VarModifica(0, 50, &Y);
  EXPECT_EQ(fisa.f["BazaDec2009_1"], -7);
}

TEST(Ordinul42Variabile, CompensationProratedWhileTheOrderApplies) {
  Fisa fisa;
  // Destroyed after the stand-in statement: gives the data layer's
  // registration back to the engine's statements.
  struct InapoiLaMotor {
    ~InapoiLaMotor() {
      data::InregistreazaStatele([](int32_t i) -> data::IStatDePlata* { return ImgCollectionArray(i); },
                                 []() -> data::IStatDePlata* { return StatCurent(); });
    }
  } inapoi;
  configtest::FakeStatement stat;
  data::TStructuraConfigurare cfg(0);
  stat.configurare = &cfg;
  stat.month.an = 2010;
  stat.month.zile = 22;
  test::Constanta timp(11, "TimpLucrat");
  TVariabilaCompensareTranzitorie comp;
  comp.CheieBaza = "CompensareTranzitorie_1";
  comp.CheieSecundara = "CompensareTranzitorie_2";
  comp.VariabilaTimpLucrat = &timp;
  fisa.f["CompensareTranzitorie_1"] = 1000;
  fisa.f["TipIncadrare"] = 0;
  // Each call evaluates in a new context, so nothing held in an earlier one affects the result.
  auto valoare = [&] {
    test::ContextTest X;
    X.Angajat = reinterpret_cast<data::TAngajat*>(&fisa.cheie);
    return std::pair(comp.GetValoare(&X), comp.GetVarAcceptaModificari(&X));
  };
  // 1000 * 11 / 22 = 500. A prorated amount is not editable; with all 22 days worked, the stored
  // amount is shown whole and can be changed.
  EXPECT_EQ(valoare(), std::pair(int64_t{500}, false));
  timp.valoare = 22;
  EXPECT_EQ(valoare(), std::pair(int64_t{1000}, true));
  cfg.Inregistrare()->SetNuAplicOrdinul42din20101(true);
  EXPECT_EQ(valoare().first, 0);
  // The switch is put back first, so the next 0 comes from the year 2009 alone.
  cfg.Inregistrare()->SetNuAplicOrdinul42din20101(false);
  stat.month.an = 2009;
  EXPECT_EQ(valoare().first, 0);
}
