/*
 * Binds the tax variables into a freshly created catalogue and checks which variable a forward
 * handler picks, what values are read and that a change is written back. Employee fields come from
 * an in-memory map through the registered accessors, so no real employee record is needed. The
 * test is one sequence: fields and settings stay set from step to step, and later expectations
 * rest on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "calculation/CatalogVariabile.h"
#include "calculation/ImageColection.h"
#include "calculation/taxes/LegareTaxe.h"
#include "data/Configurare.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/data/FakeStatement.h"

using namespace calculation;

namespace {
// One employee's fields by name, registered while it lives.
struct Campuri {
  std::map<AnsiString, int64_t> f;
  char cheie = 0;
  TCampuriAngajat vechi;
  // The previous accessors are saved in the initializer, before the new ones replace them. The
  // lambdas hold this, so the object must stay at its address while registered.
  Campuri() : vechi(CampuriAngajat()) {
    TCampuriAngajat c;
    // An absent field reads as 0 and is not added to the map.
    c.Citeste = [this](data::TAngajat*, const AnsiString& camp) {
      auto it = f.find(camp);
      return it == f.end() ? int64_t{0} : it->second;
    };
    c.Scrie = [this](data::TAngajat*, const AnsiString& camp, int32_t v) { f[camp] = v; };
    InregistreazaCampuriAngajat(c);
  }
  ~Campuri() { InregistreazaCampuriAngajat(vechi); }
  // The address of cheie serves as a non-null handle; the accessors above ignore the pointer and
  // go by field name.
  data::TAngajat* Angajat() { return reinterpret_cast<data::TAngajat*>(&cheie); }
};
}  // namespace

TEST(LegareTaxe, ForwardingConstantsAndRecordAmounts) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  taxes::LeagaTaxe(c);
  Campuri ang;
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
  stat.month.an = 2009;
  stat.month.luna = 3;
  test::ContextTest X;
  X.Angajat = ang.Angajat();
  // The lookup uses at, so a variable with no forward binding throws instead of giving an empty
  // handler.
  auto forward = [&](const char* v) { return c.Handlere.Forward.at(CheieHandler(v, kEvForward))(c[v], &X); };

  ang.f["TipIncadrare"] = 1;
  EXPECT_EQ(forward("SomajUniversal"), c["SomajComplicatTransfer"]);
  EXPECT_EQ(forward("PensieSuplimentaraUniversala"), c["PensieComplicata"]);
  EXPECT_EQ(forward("BazaCalculCASS"), c["BazaCalculCASSSimplu"]);
  ang.f["ConcediuMaternitate"] = 1;
  EXPECT_EQ(forward("SomajUniversal"), c["SomajIngrijireCopil"]);
  // Two things differ from the first check of this forward: the maternity field set above and the
  // salary date set here.
  cfg.Inregistrare()->SetDataCalculSalarii1(1);
  EXPECT_EQ(forward("PensieSuplimentaraUniversala"), c["ContributieCASTransfer"]);
  ang.f["ImpozitatAici"] = 1;
  EXPECT_EQ(forward("RestDePlataHook"), c["RestDePlata"]);
  ang.f["ImpozitatAici"] = 0;
  EXPECT_EQ(forward("RestDePlataHook"), c["RestDePlataNeimpozitat"]);

  EXPECT_EQ(c["Constant15"]->GetValoare(&X), 0);
  EXPECT_EQ(c["Constanta1"]->GetValoare(&X), 1);
  EXPECT_EQ(c["DeducereaPersonalaSuplimentara"]->GetValoare(&X), 0);

  ang.f["BrutAlteScoliDeducere"] = 700;
  EXPECT_EQ(c["BrAlteScoliDed"]->GetValoare(&X), 700);
  c["PrimaDeVacanta"]->VarModifica(0, -5, &X);
  EXPECT_EQ(ang.f["PrimaDeVacanta"], -5);

  ang.f["BifaIncapacitateTemporaraDeMunca"] = 1;
  ang.f["BifaIngrijireCopilMic"] = 1;
  EXPECT_EQ(c["CodFelPrestatii"]->GetValoare(&X), 33);
  ang.f["SolicitVigneta"] = 1;
  EXPECT_EQ(c["SanatateSolicitVigneta"]->GetValoare(&X), 1);
  EXPECT_EQ(c["ContractDeMuncaCuPerioadaDeterminata"]->GetValoare(&X), 0);

  // A count of 0 means the handler is not among those reported as unfilled.
  const std::vector<std::string> goale = HandlereNecompletate(c);
  for (const char* k : {"SomajUniversal.forward", "R1.forward", "R2.forward", "RestDePlata.value", "VenitNet.value",
                        "Impozit.value", "SomajComplicat.value", "CASSTransfer.name"})
    EXPECT_EQ(std::count(goale.begin(), goale.end(), k), 0) << k;
}
