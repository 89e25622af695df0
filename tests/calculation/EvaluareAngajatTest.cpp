// One employee's evaluation context, as every evaluator sets it up: a context
// taken from employee to employee gives each his own values, never those of
// the one before, and starts with the mode flags cleared.
#include <gtest/gtest.h>

#include "calculation/EvaluareAngajat.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace {

class EvaluareAngajat : public ::testing::Test {
 protected:
  void SetUp() override {
    ElibereazaStatele();
    tools::ScrieInstitutiaDemo("C:\\Scoala\\");
    stat = &CreeazaStatDePlata("C:\\Scoala\\");
    SetStatCurent(stat);
    stat->ActualizeazaColoanele(0, false);
  }
  void TearDown() override { ElibereazaStatele(); }

  // Every column of the employee in the evaluation's context.
  std::vector<int64_t> Rand(TContext& X) {
    std::vector<int64_t> r;
    for (int j = 0; j < stat->LiniaDeCalcul.Count(); ++j)
      r.push_back(stat->LiniaDeCalcul.Coloana(j).GetVariabila()->GetValoare(&X));
    return r;
  }

  testsupport::TempRoot root;
  TImageColection* stat = nullptr;
  test::Mesaje mesaje;
};

TEST_F(EvaluareAngajat, AContextTakenFromEmployeeToEmployeeGivesEachHisOwnRow) {
  data::TListaAngajati& angajati = stat->ListaAngajati();
  const int n = angajati.NumarAngajati();
  ASSERT_GT(n, 2);
  std::vector<std::vector<int64_t>> singur(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TEvaluareAngajat e(angajati.GetAngajat(i));
    singur[size_t(i)] = Rand(e.X);
  }
  // The rows differ, so a value kept from the employee before would show.
  ASSERT_NE(singur[0], singur[1]);
  for (const bool invers : {false, true}) {
    TEvaluareAngajat e;
    for (int k = 0; k < n; ++k) {
      const int i = invers ? n - 1 - k : k;
      // A mode flag left set by the caller does not reach the next employee.
      e.X.LunaIntreaga = e.X.ZileConcediuOdihna = e.X.FaraCompensare = true;
      e.Angajat(angajati.GetAngajat(i));
      EXPECT_EQ(Rand(e.X), singur[size_t(i)]) << "employee " << i << (invers ? " backwards" : "");
    }
  }
  EXPECT_TRUE(mesaje.lista.isEmpty());
}

TEST_F(EvaluareAngajat, CorrectionsCountOnlyForAnEmployeeWhoHasThemAndWhenAllowed) {
  data::TListaAngajati& angajati = stat->ListaAngajati();
  int cuDiferente = 0;
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    const bool are = a->Inregistrare()->GetAreDiferente1();
    cuDiferente += are ? 1 : 0;
    for (const bool permis : {true, false}) {
      // A context without a cache is set up the same way.
      TContext X;
      X.ZileConcediuOdihna = X.LunaIntreaga = X.FaraCompensare = true;
      PregatesteContextul(X, a, permis);
      EXPECT_EQ(X.Angajat, a);
      EXPECT_EQ(X.ListaOverride, &a->ListaDiferente());
      EXPECT_EQ(X.AreDiferente, are && permis) << i;
      EXPECT_FALSE(X.ZileConcediuOdihna || X.LunaIntreaga || X.FaraCompensare);
    }
  }
  // The demo has employees with corrections and without.
  EXPECT_GT(cuDiferente, 0);
  EXPECT_LT(cuDiferente, angajati.NumarAngajati());
}

}  // namespace
}  // namespace calculation
