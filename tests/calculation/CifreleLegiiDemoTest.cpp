// A new institution written for a month starts with the figures the law set
// for that month: the pension rate and the average gross salary of the
// configuration, the minimum wage of the month record, and the pension
// column that shows the rate and computes with it.
#include <gtest/gtest.h>

#include "calculation/Context.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/CifreleLegii.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace {

class CifreleLegiiDemo : public ::testing::Test {
 protected:
  void SetUp() override { ElibereazaStatele(); }
  void TearDown() override {
    SetStatCurent(nullptr);
    ElibereazaStatele();
  }
  testsupport::TempRoot root;
};

TEST_F(CifreleLegiiDemo, EveryMonthGetsTheRatesOfItsLaw) {
  struct Caz {
    int32_t an, luna;
    int32_t cas, minim, mediu;
    const char* coloana;
  };
  const Caz cazuri[] = {
      {2007, 6, 950, 500, 1762, "Contributie CAS (9,50%)"},  // before the table: its first figures
      {2008, 9, 950, 500, 1762, "Contributie CAS (9,50%)"},
      {2008, 10, 950, 540, 1762, "Contributie CAS (9,50%)"},
      {2008, 12, 950, 540, 1762, "Contributie CAS (9,50%)"},
      {2009, 1, 1050, 600, 1693, "Contributie CAS (10,50%)"},
      {2009, 6, 1050, 600, 1693, "Contributie CAS (10,50%)"},
      {2010, 1, 1050, 600, 1836, "Contributie CAS (10,50%)"},
      {2010, 7, 1050, 600, 1836, "Contributie CAS (10,50%)"},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.an * 100 + c.luna);
    const tools::CifreleLegii legea = tools::CifreleLunii(c.an, c.luna);
    EXPECT_EQ(legea.ProcentCas, c.cas);
    EXPECT_EQ(legea.SalariulMinim, c.minim);
    EXPECT_EQ(legea.SalarMediuBrut, c.mediu);

    // Written and read back through the program's own files.
    tools::OptiuniDemo o;
    o.An = c.an;
    o.Luna = c.luna;
    const std::string folder = "C:\\Lege" + std::to_string(c.an * 100 + c.luna) + "\\";
    tools::ScrieInstitutiaDemo(folder, o);
    TImageColection& s = CreeazaStatDePlata(folder);
    SetStatCurent(&s);
    const auto& r = *s.Configurare()->Inregistrare();
    EXPECT_EQ(r.GetCoeficientContributieCas1(), c.cas);
    EXPECT_EQ(r.GetSalarMediuBrut1(), c.mediu);
    EXPECT_EQ(s.DateLunaCurenta().SalariulMinim, c.minim);

    // The statement's pension column names the rate, and every employee's
    // contribution without medical leave is that rate of his insured income.
    test::Mesaje m;
    const TStatEvaluat e = EvalueazaStatul(s, 0);
    int cas = -1;
    for (size_t j = 0; j < e.Coloane.size(); ++j)
      if (e.Coloane[j].Grupa == 1410 && cas < 0) cas = int(j);
    ASSERT_GE(cas, 0);
    EXPECT_EQ(platform::FromAnsi(e.Coloane[size_t(cas)].NumeColoana), QString::fromLatin1(c.coloana));
    TVariabila* contributie = s.CautaVariabila("ContributieCAS");
    TVariabila* venit = s.CautaVariabila("TotalVenitAsigurat");
    TVariabila* zileFs = s.CautaVariabila("ZileCMFondSalarii");
    TVariabila* zileCas = s.CautaVariabila("ZileCMFondCAS");
    ASSERT_TRUE(contributie && venit && zileFs && zileCas);
    int verificati = 0;
    for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
      data::TAngajat* a = s.ListaAngajati().GetAngajat(i);
      TContext X;
      X.Angajat = a;
      X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
      X.ListaOverride = &a->ListaDiferente();
      if (zileFs->GetValoare(&X) != 0 || zileCas->GetValoare(&X) != 0) continue;
      const int64_t v = venit->GetValoare(&X);
      if (v <= 0 || a->Inregistrare()->GetFara5procente1()) continue;
      // Whole lei, rounded: within half a leu of the exact share.
      EXPECT_LE(std::abs(contributie->GetValoare(&X) * 10000 - v * c.cas), 5000) << v;
      ++verificati;
    }
    EXPECT_GT(verificati, 0);
    SetStatCurent(nullptr);
  }
}

}  // namespace
}  // namespace calculation
