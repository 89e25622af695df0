// The automatic reduction of July 2010 (law 118/2010, 25 %) cuts every
// income the cumulated gross counts and every contribution base as it cuts
// the gross: a completed norm's income, the unemployment of a completed norm
// (taken on the whole month's base salaries), the health and social
// insurance and the net. Checked on the demo school's July 2010 against the
// same month without the reduction, for every kind of employment.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/ReducereSalarii.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace reducere_venituri_test {
namespace {

class ReducereVenituri : public ::testing::Test {
 protected:
  void SetUp() override {
    ElibereazaStatele();
    tools::OptiuniDemo o;
    o.Luna = 7;
    o.An = 2010;
    o.ZileLucratoare = 22;
    tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
    s = &CreeazaStatDePlata("C:\\Scoala\\");
    SetStatCurent(s);
    // Paid from their December 2009 figures, as the January command fills them.
    for (int i = 0; i < s->ListaAngajati().NumarAngajati(); ++i)
      ASSERT_TRUE(CompleteazaCifreDec2009(*s->ListaAngajati().GetAngajat(i))) << i;
    tablou = std::make_unique<TTablouCalculRapid>(&X);
    X.SetTablouCalculRapid(tablou.get());
    X.FixeazaOrdinul42(AplicOrdinul42din2010());
  }
  void TearDown() override {
    X.SetTablouCalculRapid(nullptr);
    ElibereazaStatele();
  }
  // The configuration's reduction on the current month, or moved away from it.
  void Reducere(bool aplicata) {
    MutaReducerea(*s->Configurare(), aplicata ? 7 : 8, 2010, kProcentReducereLege);
    s->ActualizeazaColoanele(0, false);
    ASSERT_EQ(s->Coloane.PachetDif.Reducere319 != nullptr, aplicata);
  }
  int64_t Val(data::TAngajat& a, const char* variabila) {
    X.Angajat = &a;
    X.AreDiferente = false;
    X.ListaOverride = nullptr;
    tablou->Goleste();
    return s->Catalog.Cere(variabila)->GetValoare(&X);
  }

  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  TImageColection* s = nullptr;
  TContext X;
  std::unique_ptr<TTablouCalculRapid> tablou;
  test::Mesaje mesaje;
};

// Every amount below is, in the month of the reduction, the month's amount
// without it less 25 % (one leu either way for the roundings of the two
// figures), for every employee whose whole income the reduction cuts (no
// medical leave, which it may leave out, and no value typed over a computed
// one). A completed norm ("Completare norma", kinds 1 and 3) is among them.
TEST_F(ReducereVenituri, EveryIncomeOfTheCumulatedGrossAndEveryContributionBaseIsCut) {
  static const char* const kVariabile[] = {
      "TotalBrutDePlataTransfer",       // "Venit brut"
      "VeniturDeLaAlteScoliUniversal",  // "Completare norma"
      "VenitBrutCumulat",               // "Venit brut cumulat"
      "SomajUniversalTransfer",         // unemployment, of every kind
      "BazaCalculCASS",                 // the health base
      "CASSTransfer",                   // "CASS"
      "BazaCalculContributieCAS",       // the social insurance base
      "ContributieCASTransfer",         // "Contributie CAS"
  };
  constexpr size_t kN = std::size(kVariabile);
  data::TListaAngajati& l = s->ListaAngajati();
  std::vector<std::array<int64_t, kN>> fara(l.NumarAngajati()), cu(l.NumarAngajati());
  Reducere(false);
  for (int i = 0; i < l.NumarAngajati(); ++i)
    for (size_t k = 0; k < kN; ++k) fara[i][k] = Val(*l.GetAngajat(i), kVariabile[k]);
  Reducere(true);
  for (int i = 0; i < l.NumarAngajati(); ++i)
    for (size_t k = 0; k < kN; ++k) cu[i][k] = Val(*l.GetAngajat(i), kVariabile[k]);

  int verificati = 0, completati = 0;
  for (int i = 0; i < l.NumarAngajati(); ++i) {
    data::TAngajat& a = *l.GetAngajat(i);
    if (a.Inregistrare()->GetAreDiferente1() || Val(a, "ConcediiMedicale") != 0) continue;
    ++verificati;
    if (a.EsteCompletat()) {
      ++completati;
      EXPECT_GT(fara[i][1], 0) << a.Inregistrare()->GetNume1();
    }
    for (size_t k = 0; k < kN; ++k) {
      const int64_t asteptat = fara[i][k] - (fara[i][k] * 25 + 50) / 100;
      EXPECT_LE(std::llabs(cu[i][k] - asteptat), 1)
          << a.Inregistrare()->GetNume1() << " " << kVariabile[k] << ": " << cu[i][k] << " for " << fara[i][k]
          << " without the reduction, " << asteptat << " due";
    }
  }
  // The table walks teachers with a whole, a completed and a part norm, by
  // the hour, non-teaching staff with and without a second job.
  EXPECT_GE(verificati, 7);
  EXPECT_GE(completati, 2);
}

}  // namespace
}  // namespace reducere_venituri_test
}  // namespace calculation
