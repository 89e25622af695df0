// The contribution, tax and leave rules bound to the catalogue, evaluated over
// a real employee record, a real month record and configuration, with the
// variables of the other rules fixed to hand-chosen amounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "calculation/ActualizeazaColoanele.h"
#include "calculation/CatalogVariabile.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/rules/CampuriAngajat.h"
#include "calculation/taxes/Contributii.h"
#include "calculation/taxes/LegareTaxe.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace {

using test::Constanta;
using test::ContextTest;

// The current statement as the data layer sees it, with real objects.
class StatTaxe final : public data::IStatDePlata {
 public:
  StatTaxe() {
    data::InregistreazaStatele([this](int32_t i) -> data::IStatDePlata* { return i == 0 ? this : nullptr; },
                               [this]() -> data::IStatDePlata* { return this; });
  }
  ~StatTaxe() override {
    // The engine's own registry, as a running program has it.
    data::InregistreazaStatele([](int32_t i) -> data::IStatDePlata* { return ImgCollectionArray(i); },
                               []() -> data::IStatDePlata* { return StatCurent(); });
  }
  AnsiString CaleDate() const override { return "C:\\Date\\"; }
  data::TListaSporuri* ListaSporuri() const override { return &sporuri; }
  data::TListaRetineriDB* ListaRetineri() const override { return &retineri; }
  data::TStructuraConfigurare* Configurare() const override { return &cfg; }
  data::TListaFunctii* ListaFunctii() const override { return nullptr; }
  const data::ILunaCurentaDate* LunaCurenta() const override { return &luna; }
  void SetListaAlteVenituri1(data::TListaAlteVenituri*) override {}

  mutable data::TStructuraConfigurare cfg{0};
  mutable data::TLunaCurentaDB luna{0};
  mutable data::TListaSporuri sporuri;
  mutable data::TListaRetineriDB retineri;
};

class TaxeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vechi_ = CampuriAngajat();
    InregistreazaCampurileAngajatului();
    RecreeazaVariabilele(c);
    taxes::LeagaTaxe(c, [this] { return &coloane; });
    Luna(2009, 3, 22);
    a.Inregistrare()->SetNume1("Pop Ana");
    a.Inregistrare()->SetImpozitatAici1(true);
    a.SetTipIncadrare(data::tiNondidactica);
    X.Angajat = &a;
  }
  void TearDown() override { InregistreazaCampuriAngajat(vechi_); }

  void Luna(int32_t an, int32_t luna, int32_t zile) {
    stat.luna.FAn = an;
    stat.luna.FLuna = luna;
    stat.luna.FZileLucratoare = zile;
  }
  data::ITTStructuraConfigurareV2_Ver1& Cfg() { return *stat.cfg.Inregistrare(); }
  data::ITAngajatV2_Ver1& Rec() { return *a.Inregistrare(); }
  int64_t Val(const char* v) { return c[v]->GetValoare(&X); }

  // Fixes a variable of another rule (or one the test does not exercise) to
  // an amount; the returned constant can be changed later.
  Constanta* Fix(const char* nume, int64_t v) {
    auto k = std::make_unique<Constanta>(v, nume);
    Constanta* p = k.get();
    constante_.push_back(std::move(k));
    TVariabila* t = c[nume];
    if (auto* g = dynamic_cast<TVariabilaReferintaGen*>(t)) {
      // Kept in the employee's record: the field takes the amount.
      CampuriAngajat().Scrie(&a, g->NumeCamp, static_cast<int32_t>(v));
    } else if (auto* tr = dynamic_cast<TVariabilaTransfer*>(t)) {
      tr->OnGetValue = nullptr;
      tr->SetForwardVar(p);
    } else if (auto* s = dynamic_cast<TVariabilaSumaNedefinita*>(t)) {
      while (s->Count() > 0) s->Sterge(0);
      s->Adauga(p);
    } else if (auto* r = dynamic_cast<TVariabilaReferinta*>(t)) {
      r->OnForward = [p](TVariabila*, TContextBaza*) -> TVariabila* { return p; };
    } else {
      ADD_FAILURE() << nume;
    }
    return p;
  }
  void FixToate(std::initializer_list<const char*> nume, int64_t v = 0) {
    for (const char* n : nume) Fix(n, v);
  }

  // User difference column n (1 to 4) as the rebuild makes it, typed for the employee.
  void Diferenta(int n, int64_t valoare, bool impozit, bool somaj, bool sanatate, bool pensii) {
    auto v = std::make_unique<TVariabilaReferinta>();
    v->Tag = n;
    v->OnGetValue = [this](TVariabila* s, TContextBaza* x) { return c.Handlere.Valoare.at("Dif.value")(s, x); };
    const std::string p = "Dif" + std::to_string(n);
    Cfg().SetBooleanByName(p + "RetinImpozit", impozit);
    Cfg().SetBooleanByName(p + "RetinSomaj", somaj);
    Cfg().SetBooleanByName(p + "RetinSanatate", sanatate);
    Cfg().SetBooleanByName(p + "RetinPensii", pensii);
    Rec().SetInt64ByName(p + "Valoare", valoare);
    coloane.PachetDif.Diferente[n - 1] = std::move(v);
  }

  StatTaxe stat;
  TCatalogVariabile c;
  TStareColoane coloane;
  data::TAngajat a{0};
  ContextTest X{false};

 private:
  TCampuriAngajat vechi_;
  std::vector<std::unique_ptr<Constanta>> constante_;
};

TEST_F(TaxeTest, PersonalDeductionByIncomeBracketAndDependants) {
  Cfg().SetCalculezInRON1(true);
  Fix("BrAlteScoliDed", 0);
  Constanta* venit = Fix("VenitBrutCumulat", 0);
  auto* persoane = Rec().GetListaPersoaneIntretinute1();
  struct Caz {
    int64_t venit;
    int dependenti;
    int64_t deducere;
  };
  // In lei: the brackets are 1000 and 3000 lei; the amount is raised to whole
  // tens of lei in old lei first, then brought to lei.
  const Caz cazuri[] = {
      {1000, 1, 350},  // first bracket, whole deduction
      {0, 5, 650},     // four or more dependants
      {2000, 0, 130},  // 2500000 × 0,5 = 1250000, raised to 1300000
      {1500, 3, 420},  // 5500000 × 0,75 = 4125000, raised to 4200000
      {3000, 2, 0},    // the end of the second bracket
      {4000, 0, 0},
  };
  for (const Caz& k : cazuri) {
    venit->valoare = k.venit;
    persoane->ForceCount(k.dependenti);
    EXPECT_EQ(Val("DeducereaPersonalaDeBaza"), k.deducere) << k.venit << " lei, " << k.dependenti << " dependants";
  }

  // Income from other schools counts unless the corrected formula takes it out.
  persoane->ForceCount(0);
  venit->valoare = 1500;
  Fix("BrAlteScoliDed", 500);
  Fix("VeniturDeLaAlteScoliUniversal", 1000);
  EXPECT_EQ(Val("DeducereaPersonalaDeBaza"), 130);  // on 2000 lei
  Cfg().SetAplicCorectFormulaLaDeducere2005011(true);
  EXPECT_EQ(Val("DeducereaPersonalaDeBaza"), 250);  // on 1000 lei

  Rec().SetFaraDeduceri1(true);
  EXPECT_EQ(Val("DeducereaPersonalaDeBaza"), 0);
  Rec().SetFaraDeduceri1(false);
  Rec().SetImpozitatAici1(false);
  EXPECT_EQ(Val("DeducereaPersonalaDeBaza"), 0);

  // Before 2005: the configured amount, whoever pays the tax.
  Luna(2004, 6, 22);
  Cfg().SetDeducereaPersonalaDeBaza1(2500000);
  EXPECT_EQ(Val("DeducereaPersonalaDeBaza"), 2500000);
  Rec().SetFaraDeduceri1(true);
  EXPECT_EQ(Val("DeducereaPersonalaDeBaza"), 0);
}

TEST_F(TaxeTest, RatesAndDeductionOfALoadedStatementByItsNumber) {
  Cfg().SetCoeficientContributieCas1(2080);
  EXPECT_EQ(taxes::ProcentCAS(0), 2080);
  EXPECT_EQ(taxes::DeducerePersonala(1, 0, 10000000), 3500000);
  Cfg().SetCalculezInRON1(true);
  EXPECT_EQ(taxes::DeducerePersonala(1, 0, 1000), 350);
  EXPECT_THROW(taxes::ProcentCAS(5), platform::Exception);
}

TEST_F(TaxeTest, SupplementaryDeductionBefore2005IsCappedByYear) {
  Luna(2003, 5, 21);
  Cfg().SetDeducereaPersonalaDeBaza1(1800000);
  stat.cfg.SetDeduceriSuplimentare(1, 2, 100000);  // the employee's own, first-degree invalid
  Rec().SetStare1(data::ssInvalidUNU);
  auto* persoane = Rec().GetListaPersoaneIntretinute1();
  persoane->ForceCount(2);
  persoane->GetElem(0)->SetFactor1(75000);
  persoane->GetElem(1)->SetFactor1(75000);
  // 250000 capped at 200000 from 2002: 2 × 1800000.
  EXPECT_EQ(Val("DeducereaPersonalaSuplimentara"), 3600000);
  Luna(2001, 5, 21);
  EXPECT_EQ(Val("DeducereaPersonalaSuplimentara"), 2700000);  // capped at 150000
  persoane->GetElem(1)->SetFactor1(0);
  Rec().SetStare1(data::ssNormal);  // no own coefficient in the table
  EXPECT_EQ(Val("DeducereaPersonalaSuplimentara"), 1350000);
  Luna(2005, 1, 21);
  EXPECT_EQ(Val("DeducereaPersonalaSuplimentara"), 0);
}

TEST_F(TaxeTest, EmployersSocialInsuranceWithSickDaysAndCeiling) {
  Cfg().SetCoeficientContributieCas1(2080);  // 20,80 %
  Cfg().SetSalarMediuBrut1(1693);
  stat.luna.SalariulMinim = 600;
  Constanta* baza = Fix("BazaCalculContributieCAS", 1500);
  Fix("ConcediiMedicale", 5);
  stat.luna.ZileConcediuFondSalarii->Adauga("Pop Ana", 2);
  EXPECT_EQ(Val("ZileCMFondSalarii"), 2);
  EXPECT_EQ(Val("ZileCMFondCAS"), 3);
  // 1500 × 2080 + 5 days × 2080 × 600 div 22 = 3120000 + 283636, rounded at 10000.
  EXPECT_EQ(Val("ContributieCAS"), 340);
  Rec().SetFara5procente1(true);
  EXPECT_EQ(Val("ContributieCAS"), 0);
  Rec().SetFara5procente1(false);

  // December 2005, old lei: five average salaries at most, no sick days added.
  Luna(2005, 12, 21);
  Cfg().SetSalarMediuBrut1(8000000);
  baza->valoare = 50000000;
  EXPECT_EQ(Val("ContributieCAS"), 8320000);  // 20,8 % of 40000000
  baza->valoare = 10000000;
  EXPECT_EQ(Val("ContributieCAS"), 2080000);

  // Compensated after the gross: the insured income with its 8,29 %.
  Luna(2009, 3, 22);
  stat.luna.ZileConcediuFondSalarii->Goleste();
  Fix("ConcediiMedicale", 0);
  Cfg().SetCompensareaDupaBrut1(true);
  baza->valoare = 1000;  // TotalVenitAsigurat = 1000, compensation 82,9 → 83
  EXPECT_EQ(Val("VenitAsigurat"), 1083);
  EXPECT_EQ(Val("ContributieCAS"), 225);  // 1083 × 2080 = 2252640
}

TEST_F(TaxeTest, InsuredBaseLeavesOutChildCareAndExemptHourlyPay) {
  Fix("BazaCalculCASS", 1500);
  Fix("CASCopilTransfer", 200);
  Fix("PlataCuOraSumaTransfer", 300);
  EXPECT_EQ(Val("BazaCalculContributieCAS"), 1300);
  Cfg().SetNuRetinCasLaPlataCuOra1(true);
  EXPECT_EQ(Val("BazaCalculContributieCAS"), 1000);
  Cfg().SetNuRetinCasLaPlataCuOra1(false);
  Rec().SetImpozitezPlataCuOra1(true);
  EXPECT_EQ(Val("BazaCalculContributieCAS"), 1000);
  EXPECT_EQ(Val("TotalVenitAsigurat"), 1000);
}

TEST_F(TaxeTest, HealthContributionByMonthWithDifferencesAndChildCare) {
  Fix("BazaCalculCASS", 1000);
  Fix("CompensareVenitAsigurat", 0);
  Constanta* copil = Fix("CASCopilTransfer", 0);
  stat.luna.SalariulMinim = 600;
  Luna(2008, 6, 21);
  EXPECT_EQ(Val("CASS"), 65);  // 6,5 %
  Luna(2008, 7, 23);
  EXPECT_EQ(Val("CASS"), 55);  // 5,5 % from July 2008
  // A difference that enters the health base and not the pension base adds;
  // one that enters only the pension base takes its amount out.
  Diferenta(1, 200, true, true, true, false);
  Diferenta(2, 50, true, true, false, true);
  EXPECT_EQ(Val("CASS"), 63);  // 1150 × 55 = 63250
  copil->valoare = 240;        // 910 × 55 = 50050
  EXPECT_EQ(Val("CASS"), 50);
  copil->valoare = 241;  // 909 × 55 = 49995, rounded up at 500
  EXPECT_EQ(Val("CASS"), 50);
  copil->valoare = 250;  // 900 × 55 = 49500
  EXPECT_EQ(Val("CASS"), 50);
  copil->valoare = 251;  // 899 × 55 = 49445
  EXPECT_EQ(Val("CASS"), 49);
  // A correction of the gross enters the base.
  X.AreDiferente = true;
  c["TotalBrutDePlataTransfer"]->SetOverride(&X, 101);
  EXPECT_EQ(Val("CASS"), 55);  // 1000 × 55
  X.AreDiferente = false;

  // Child-care leave capped at the minimum salary: nothing from September 2004.
  copil->valoare = 0;
  Cfg().SetPlafonezSanatatePentruIngrijireCopilLaSalarMinim1(true);
  Rec().SetConcediuMaternitate1(true);
  EXPECT_EQ(Val("CASS"), 0);
  Luna(2004, 6, 22);
  coloane.PachetDif.Diferente[0].reset();
  coloane.PachetDif.Diferente[1].reset();
  EXPECT_EQ(Val("CASS"), 39);  // the minimum salary 600 × 65
  Rec().SetConcediuMaternitate1(false);
  Rec().SetFara7procente1(true);
  EXPECT_EQ(Val("CASS"), 0);
}

TEST_F(TaxeTest, HealthBaseOfAnEmployeeTaxedHere) {
  FixToate({"TOTAL", "PRIME", "PrimaDeInstalare", "AltePrime", "AltePrime2", "PrimaAnualaScoalaBaza",
            "DiferenteScoalaDeBaza", "AlteSporuri", "AlteSporuri2", "CumulDeFunctiiScoalaDeBaza",
            "VeniturDeLaAlteScoliUniversal", "PrimaAnualaAlteScoli", "DiferenteAlteScoli", "OreSuplimentare",
            "SumaOreSambataDuminica", "SumaOreUser", "PrimaDeVacanta", "PlataPrinCumulAlteScoli",
            "VenitAlteScoliExplicit"});
  Fix("TOTAL", 1000);
  Fix("PRIME", 100);
  Fix("PrimaDeVacanta", 50);
  Fix("PlataPrinCumulAlteScoli", 40);
  Fix("ConcediuFondSalarii", 30);
  Fix("ConcediuCASTransfer", 20);
  Fix("VenitBrutCumulat", 999);
  Fix("PlataCuOraSumaTransfer", 400);
  Fix("VenitAlteScoliExplicit", 15);
  Diferenta(3, 70, true, true, true, true);      // enters the pension base
  Diferenta(4, 500, true, true, true, false);    // does not
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 1210);  // 70 + 1190 − 30 − 20
  EXPECT_EQ(c["BazaCalculCASS"]->GetValoare(&X), 1210);
  // With the 1 % and 5 % kept on the white amounts, other schools' amounts are left out.
  Cfg().SetRetin1si5Alba1(true);
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 1155);  // 1210 − 15 − 40
  Cfg().SetCalculez7Aiurea1(true);
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 999);  // the cumulated gross alone
  Rec().SetImpozitatAici1(false);
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 1195);  // 1210 − 15
  Cfg().SetRetin1si5Alba1(false);
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 0);
  Rec().SetImpozitezPlataCuOra1(true);
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 400);  // the hourly pay alone
}

TEST_F(TaxeTest, GrossForUnemploymentAndTaxFreeIncome) {
  Fix("BrutTotal", 1500);
  Fix("CASCopilTransfer", 300);
  Diferenta(1, 200, false, false, true, true);
  Diferenta(2, 100, true, true, false, true);
  EXPECT_EQ(c.DiferenteFaraSomaj->GetValoare(&X), 200);
  EXPECT_EQ(c.DiferenteFaraSanatate->GetValoare(&X), 100);
  EXPECT_EQ(Val("BrutSomaj"), 1300);
  Rec().SetNuRetinSomajAngajator1(true);
  EXPECT_EQ(Val("BrutSomaj"), 0);
  EXPECT_EQ(Val("VenitScutitDeImpozit"), 200);
  stat.luna.FaraImpozitIngrijireCopil = true;
  EXPECT_EQ(Val("VenitScutitDeImpozit"), 500);
}

TEST_F(TaxeTest, UnemploymentBefore2008ProratesAndAddsChildCare) {
  Luna(2007, 3, 22);
  Fix("BazaDeCalculSomajSimplu", 1000);
  Fix("TimpLucrat", 18);
  Fix("ConcediiMedicale", 1);
  Fix("ConcediiOdihna", 1);
  c.Handlere.Valoare.at("SomajIngrijireCopil.value") = [](TVariabila*, TContextBaza*) -> int64_t { return 3; };
  // 1000 × 20 days × 1 % div 22 = 90909, rounded at 10000.
  EXPECT_EQ(Val("SomajSimplu"), 12);
  stat.luna.FaraSomajIngrijireCopil = true;
  EXPECT_EQ(Val("SomajSimplu"), 9);
  Rec().SetFara1procent1(true);
  EXPECT_EQ(Val("SomajSimplu"), 0);
}

TEST_F(TaxeTest, ChildCareContributionsOnTheWholeMonthWithoutTheLeaveTick) {
  Luna(2009, 3, 20);
  // The base salaries answer only as the rule asks for them.
  std::vector<std::pair<bool, bool>> vazut;
  auto& baza = *Fix("TotalSalariiDeBazaUniversal", 0);
  baza.OnGetValue = [&](TVariabila*, TContextBaza* x) -> int64_t {
    vazut.emplace_back(x->LunaIntreaga, x->FaraCompensare);
    return x->LunaIntreaga && !a.Inregistrare()->GetConcediuMaternitate1() ? 2000 : 1;
  };
  Fix("SporVechimeTransfer", 200);
  FixToate({"DiferenteScoalaDeBaza", "AlteSporuri2", "CumulDeFunctiiScoalaDeBaza"});
  Fix("AlteSporuri", 100);
  Rec().SetConcediuMaternitate1(true);

  EXPECT_EQ(Val("SomajIngrijireCopil"), 11);       // 2100 × 0,5 % = 10,5
  EXPECT_EQ(Val("PensieIngrijireCopil"), 115);     // 2300 × 5 %
  EXPECT_EQ(Val("SanatateIngrijireCopil"), 1970);  // 2200 × 85 % + 100
  EXPECT_EQ(Val("CASCopil"), 1870);                // 2200 × 85 %
  EXPECT_TRUE(vazut.back().second) << "CASCopil asks without the compensation";
  Rec().SetCopilul31(true);
  EXPECT_EQ(Val("CASCopil"), 2068);  // × 94 % for the third child
  Rec().SetConcediuCopilMicCompensat1(true);
  vazut.clear();
  EXPECT_EQ(Val("CASCopil"), 2068);
  EXPECT_FALSE(vazut.back().second);
  EXPECT_TRUE(Rec().GetConcediuMaternitate1());
  EXPECT_FALSE(X.LunaIntreaga);
  EXPECT_FALSE(X.FaraCompensare);
  EXPECT_EQ(c.Handlere.Forward.at("SomajUniversal.forward")(c["SomajUniversal"], &X), c["SomajIngrijireCopil"]);
  EXPECT_EQ(c.Handlere.Forward.at("PensieSuplimentaraUniversala.forward")(c["PensieSuplimentaraUniversala"], &X),
            c["PensieIngrijireCopil"]);

  // The bonuses with social contributions outside the base salary join the
  // pension base, by the bonus rule of the employee's employment.
  auto spor = std::make_unique<data::TSpor>();
  spor->Inregistrare()->SetSalarDeBaza1(false);
  spor->Inregistrare()->SetContributiiSociale1(true);
  stat.sporuri.Add(std::move(spor));
  c.Handlere.Valoare["SporNondidacticBaza.value"] = [](TVariabila* s, TContextBaza*) -> int64_t {
    return s->Tag == 0 ? 40 : 0;
  };
  EXPECT_EQ(Val("PensieIngrijireCopil"), 117);  // (2300 + 40) × 5 %

  // Without the leave tick: prorated by the child-care days of the month.
  Rec().SetConcediuMaternitate1(false);
  Rec().SetSalarPentru85procente1(1000);
  stat.luna.ZileIngrijireCopil->Adauga("Pop Ana", 5);
  EXPECT_EQ(Val("ZileConcediuMaternitate"), 5);
  EXPECT_EQ(Val("CASCopil"), 250);           // 1000 × 5 div 20
  EXPECT_EQ(Val("SomajIngrijireCopil"), 3);  // 2100 × 5 div 20 = 525, × 0,5 %
  Rec().SetFara1procent1(true);
  Rec().SetFara5procente1(true);
  EXPECT_EQ(Val("SomajIngrijireCopil"), 0);
  EXPECT_EQ(Val("PensieIngrijireCopil"), 0);
}

// The cache keys a value by the context's flags, not by the employee's leave
// tick, which the child-care rules clear for a moment: a whole-month salary
// asked with the tick in place (0, no days worked) and the one the child-care
// rules ask without it (2000) must not be served for each other, in either
// order.
TEST_F(TaxeTest, ChildCareContributionsAndTheWholeMonthWithTheTickDoNotShareCachedSalaries) {
  Luna(2009, 3, 20);
  Fix("TotalSalariiDeBazaUniversal", 0)->OnGetValue = [this](TVariabila*, TContextBaza* x) -> int64_t {
    return x->LunaIntreaga && !a.Inregistrare()->GetConcediuMaternitate1() ? 2000 : 0;
  };
  Fix("SporVechimeTransfer", 200);
  FixToate({"DiferenteScoalaDeBaza", "AlteSporuri2", "CumulDeFunctiiScoalaDeBaza"});
  Fix("AlteSporuri", 100);
  Rec().SetConcediuMaternitate1(true);
  // A whole-month base asked with the tick in place, as the pension and
  // unemployment bases ask it.
  TVariabilaReferinta cuBifa;
  cuBifa.OnGetValue = [this](TVariabila*, TContextBaza* x) {
    TSteagContext luna(x->LunaIntreaga, true);
    return c["TotalSalariiDeBazaUniversal"]->GetValoare(x);
  };

  test::ContextTest Y;  // with a cache, as every evaluator has
  Y.Angajat = &a;
  EXPECT_EQ(cuBifa.GetValoare(&Y), 0);
  EXPECT_EQ(c["SomajIngrijireCopil"]->GetValoare(&Y), 11);       // 2100 × 0,5 % = 10,5
  EXPECT_EQ(c["PensieIngrijireCopil"]->GetValoare(&Y), 115);     // 2300 × 5 %
  EXPECT_EQ(c["SanatateIngrijireCopil"]->GetValoare(&Y), 1970);  // 2200 × 85 % + 100
  EXPECT_EQ(cuBifa.GetValoare(&Y), 0);

  test::ContextTest Z;
  Z.Angajat = &a;
  EXPECT_EQ(c["SanatateIngrijireCopil"]->GetValoare(&Z), 1970);
  EXPECT_EQ(c["SomajIngrijireCopil"]->GetValoare(&Z), 11);
  EXPECT_EQ(cuBifa.GetValoare(&Z), 0);
  EXPECT_TRUE(Rec().GetConcediuMaternitate1());
  EXPECT_FALSE(Z.LunaIntreaga);
}

TEST_F(TaxeTest, HealthDeclarationDataFromTheRecord) {
  // Whether he appears in the declaration is a whole number in the record.
  Rec().SetApareInDeclaratieSanatate1(2);
  EXPECT_EQ(Val("SanatateApareInDeclaratie"), 2);
  Rec().SetApareInDeclaratieSanatate1(0);
  EXPECT_EQ(Val("SanatateApareInDeclaratie"), 0);

  EXPECT_EQ(Val("SanatateCFAnterior"), 0);
  Rec().SetAmCodFiscalAnterior1(true);
  Rec().SetCodFiscalAnterior1("RO 1234-5");
  EXPECT_EQ(Val("SanatateCFAnterior"), 12345);
  Rec().SetAmDataAngajariiSanatate1(false);
  EXPECT_EQ(Val("SanatateDataAngajarii"), -2);
  Rec().SetAmDataAngajariiSanatate1(true);
  Rec().SetDataAngajariiSanatate1(39814.75);  // 1 January 2009, 18:00
  EXPECT_EQ(Val("SanatateDataAngajarii"), 39814);
  Rec().SetAmDataIncetariiSanatate1(true);
  Rec().SetDataIncetariiSanatate1(39844.0);
  EXPECT_EQ(Val("SanatateDataIncetarii"), 39844);
}

TEST_F(TaxeTest, TypedLeaveDaysGoToTheMonthsLists) {
  // The sick-leave total as the month's leave rule keeps it.
  int64_t total = 0;
  c.Handlere.Valoare.at("ConcediiMedicale.value") = [&](TVariabila*, TContextBaza*) { return total; };
  // The leave itself kept in the month's list as that rule keeps it, so that
  // its days paid from the salary fund have the leave they are a part of.
  auto concediu = std::make_unique<data::TConcediiMedicaleItem>();
  concediu->Nume = "Pop Ana";
  concediu->Luna = &stat.luna;
  data::TConcediiMedicaleItem* item = stat.luna.ConcediiMedicaleLunii->Adauga(std::move(concediu));
  c.Handlere.Altereaza.at("ConcediiMedicale.typed") = [&](TVariabila*, int32_t v, int32_t, TContextBaza*) {
    total = v;
    item->SetNumarZile(v);
  };
  EXPECT_EQ(Val("ZileCMFondSalarii"), 0);
  EXPECT_EQ(stat.luna.ZileConcediuFondSalarii->IndexOf("Pop Ana"), -1) << "reading adds nothing";
  c["ZileCMFondSalarii"]->VarModifica(0, 5, &X);
  EXPECT_EQ(total, 5);
  EXPECT_EQ(Val("ZileCMFondSalarii"), 5);
  EXPECT_EQ(Val("ZileCMFondCAS"), 0);
  c["ZileCMFondSalarii"]->VarModifica(0, 2, &X);
  EXPECT_EQ(total, 5);
  EXPECT_EQ(Val("ZileCMFondCAS"), 3);

  // Child care beside the 5 days of medical leave and 10 days worked.
  stat.luna.TimpLucrat->SetValoare("Pop Ana", 10);
  c["ZileConcediuMaternitate"]->VarModifica(0, 7, &X);
  EXPECT_EQ(Val("ZileConcediuMaternitate"), 7);
  EXPECT_EQ(stat.luna.ZileIngrijireCopil->Valoare(stat.luna.ZileIngrijireCopil->IndexOf("Pop Ana")), 7);
}

TEST_F(TaxeTest, AmountsFromOtherSchoolsAndUserDifferences) {
  EXPECT_EQ(Val("VenitAltaScoala1"), 0);
  c["VenitAltaScoala1"]->VarModifica(0, 700, &X);
  c["VenitAltaScoala1"]->VarModifica(0, 800, &X);
  EXPECT_EQ(Val("VenitAltaScoala1"), 800);
  EXPECT_EQ(stat.cfg.ListaAlteVenituri1.Count(), 1);

  Diferenta(2, 0, true, false, true, false);
  auto& dif = *coloane.PachetDif.Diferente[1];
  EXPECT_EQ(dif.GetValoare(&X), 0);
  c.Handlere.Altereaza.at("Dif.typed")(&dif, -5, 0, &X);
  EXPECT_EQ(Rec().GetInt64ByName("Dif2Valoare"), -5);
  EXPECT_EQ(dif.GetValoare(&X), -5);
}

// A configured deduction by name, mode and value.
data::TRetinere& Retinere(StatTaxe& stat, const char* nume, data::TModDecalculRetinere mod, int64_t valoare,
                          bool local = false) {
  auto r = std::make_unique<data::TRetinere>();
  r->Inregistrare()->SetNumeleRetinerii1(nume);
  r->Inregistrare()->SetModDeCalcul1(mod);
  r->Inregistrare()->SetValue1(valoare);
  r->Inregistrare()->SetProcentAlocatLocal1(local);
  return *stat.retineri.Add(std::move(r));
}

TEST_F(TaxeTest, ConfiguredDeductionsPercentFixedAndTyped) {
  Retinere(stat, "Sindicat", data::crProcentSalarConformIncadrarii, 100);  // 1 %
  Retinere(stat, "Chirie", data::crValoareFixa, 150);
  Retinere(stat, "CAR", data::crProcentDinTotal, 250, true);  // 2,5 %, allocated locally
  Fix("IncadrareUniversala", 1550);
  Fix("TotalBrutDePlataTransfer", 2010);
  auto valoare = [&](const char* cheie, int j) {
    TVariabilaReferinta v;
    v.Tag = j;
    return c.Handlere.Valoare.at(cheie)(&v, &X);
  };
  EXPECT_EQ(valoare("Retinere.value", 0), 0) << "not in the employee's list";
  EXPECT_EQ(valoare("Retinere.value", 1), 0);
  a.ListaRetineri = {"Sindicat", "Chirie", "CAR"};
  EXPECT_EQ(valoare("Retinere.value", 0), 16);   // 1550 × 100 = 155000, rounded at 10000
  EXPECT_EQ(valoare("Retinere.value", 1), 150);  // the fixed amount
  EXPECT_EQ(valoare("Retinere.value", 2), 50);   // 2010 × 250 = 502500
  Rec().SetImpozitatAici1(false);
  EXPECT_EQ(valoare("Retinere.value", 0), 0) << "percent deductions only where he is taxed";
  EXPECT_EQ(valoare("Retinere.value", 1), 150);
  EXPECT_EQ(valoare("Retinere.value", 2), 50) << "allocated locally";

  // A fixed amount typed per employee lives in the month's list of the deduction.
  TVariabilaReferinta fixa;
  fixa.Tag = 1;
  EXPECT_EQ(valoare("RetinereFixa.value", 1), 0);
  c.Handlere.Altereaza.at("RetinereFixa.typed")(&fixa, 275, 0, &X);
  EXPECT_EQ(valoare("RetinereFixa.value", 1), 275);
  data::TRetinereLista* l = stat.luna.Retineri->GetRetinereLista("Chirie");
  EXPECT_EQ(l->Valoare(l->IndexOf("Pop Ana")), 275);
}

// A configured bonus with one percent method (× 10000).
data::TSpor& Spor(StatTaxe& stat, const char* nume, int32_t procent, bool didactici = false) {
  auto s = std::make_unique<data::TSpor>();
  s->Inregistrare()->SetNumeSpor1(nume);
  s->Inregistrare()->SetAcordSporLaDidactici1(didactici);
  auto m = std::make_unique<data::TMetodaCalculSporProcent>();
  m->InregistrareProcent()->SetProcent1(procent);
  s->Variante.push_back(std::move(m));
  return *stat.sporuri.Add(std::move(s));
}

TEST_F(TaxeTest, BonusPercentsOfTheBaseEmploymentAndHourlyTeaching) {
  Spor(stat, "Spor conditii", 250000);
  Spor(stat, "Spor doctorat", 150000, true);
  a.SetFunctiaNondidacticaBaza(std::make_unique<data::TIncadrareNondidactica>(0));
  auto procent = [&](int i) {
    TVariabilaReferinta v;
    v.Tag = i;
    return c.Handlere.Valoare.at("NodProcentSpor.value")(&v, &X);
  };
  EXPECT_EQ(procent(0), 0) << "no entry for the bonus";
  a.GetFunctiaNondidacticaBaza()->SetNumarSporuri(1);
  a.GetFunctiaNondidacticaBaza()->SetNumeSpor(0, "Spor conditii");
  a.GetFunctiaNondidacticaBaza()->SetVariantaSpor(0, 0);
  EXPECT_EQ(procent(0), 25);
  EXPECT_EQ(procent(1), 0);
  EXPECT_EQ(Val("ProcenteSporuriPco"), 0) << "not a teacher";
  EXPECT_EQ(Val("SporuriPco"), 0);

  // A teacher with two bonuses granted to teachers: 10 % and 15 %.
  data::TAngajat p{0};
  p.Inregistrare()->SetNume1("Ion Ion");
  p.SetTipIncadrare(data::tiDidactica);
  p.SetFunctiaDidacticaBaza(std::make_unique<data::TIncadrareDidacticaSimpla>(0));
  stat.sporuri.GetSpor(0)->Inregistrare()->SetAcordSporLaDidactici1(true);
  dynamic_cast<data::TMetodaCalculSporProcent&>(*stat.sporuri.GetSpor(0)->Variante[0])
      .InregistrareProcent()
      ->SetProcent1(100000);
  auto* inc = p.GetFunctiaDidacticaBaza();
  inc->SetNumarSporuri(2);
  inc->SetNumeSpor(0, "Spor conditii");
  inc->SetVariantaSpor(0, 0);
  inc->SetNumeSpor(1, "Spor doctorat");
  inc->SetVariantaSpor(1, 0);
  X.Angajat = &p;
  EXPECT_EQ(Val("ProcenteSporuriPco"), 2500);  // 25,00 %
  Fix("SumaOreUniversal", 1234);
  EXPECT_EQ(Val("SporuriPco"), 309);  // 1234 × 2500 = 3085000, rounded at 10000
}

TEST_F(TaxeTest, SalaryTotalsTakeTheBonusAmountsTheRebuildLists) {
  Fix("TotalSalariiDeBazaUniversal", 1000);
  Fix("SporVechimeTransfer", 150);
  Fix("SporDeNoapte", 25);
  Fix("SalarPentruTimpLucratUniversal", 900);
  Constanta spor1(40), spor2(60), concediu(300);
  EXPECT_EQ(Val("TotalSalar"), 1175);
  EXPECT_EQ(Val("TotalSalar123"), 900);
  EXPECT_EQ(Val("SalarRealizat"), 0);
  coloane.SporuriTotalSalar = {&spor1, &spor2};
  coloane.SporuriSalarRealizat = {&spor1};
  coloane.SporuriOug123 = {&spor2};
  coloane.VariabilaSalariiDeBaza = c["TotalSalariiDeBazaUniversal"];
  coloane.VariabilaSporVechime = c["SporVechimeTransfer"];
  coloane.VariabilaTotalConcediu = &concediu;
  EXPECT_EQ(Val("TotalSalar"), 1275);
  EXPECT_EQ(Val("TotalSalar123"), 960);
  EXPECT_EQ(Val("SalarRealizat"), 1490);  // 1000 + 150 + 300 + 40
  // Without listed terms: the base-salary bonuses of the 123 salary by the
  // bonus rules of the employment kind (base, plus the secondary one).
  coloane.SporuriOug123.clear();
  auto spor = std::make_unique<data::TSpor>();
  spor->Inregistrare()->SetSalarDeBaza1(true);
  spor->Inregistrare()->SetSalarOug1231(true);
  stat.sporuri.Add(std::make_unique<data::TSpor>())->Inregistrare()->SetSalarOug1231(false);
  stat.sporuri.Add(std::move(spor));
  c.Handlere.Valoare["SporNondidacticBaza.value"] = [](TVariabila* s, TContextBaza*) -> int64_t {
    return s->Tag == 1 ? 70 : 1000;
  };
  c.Handlere.Valoare["SporNondidacticSecundar.value"] = [](TVariabila* s, TContextBaza*) -> int64_t {
    return s->Tag == 1 ? 5 : 1000;
  };
  EXPECT_EQ(Val("TotalSalar123"), 970);
  Rec().SetTipIncadrare1(data::tiNondidacticaSecondata);
  EXPECT_EQ(Val("TotalSalar123"), 975);
  Rec().SetTipIncadrare1(static_cast<data::TTipIncadrare>(7));
  EXPECT_THROW(Val("TotalSalar123"), platform::Exception);
}

TEST_F(TaxeTest, December2009PackageGivesTheJanuary2010GridAndTheCompensation) {
  Luna(2010, 3, 22);
  coloane.PachetOrdinul42 = std::make_unique<TPachetOrdinul42din2010>(c);
  auto& p = *coloane.PachetOrdinul42;
  p.SporuriDec2009[0].NumeSporAsociat = "Spor conditii";
  p.SporuriDec2009[2].NumeSporAsociat = "Spor doctorat";
  Rec().SetInt64ByName("BazaDec2009_1", 1500);
  Rec().SetInt64ByName("VechimeDec2009_1", 200);
  Rec().SetStringByName("NumeSporDec2009_1_idx_2", " spor CONDITII ");  // case and blanks do not matter
  Rec().SetInt64ByName("ValSporDec2009_1_idx_2", 300);
  Rec().SetStringByName("NumeSporDec2009_1_idx_4", "Spor vechi");  // a bonus no variable stands for
  Rec().SetInt64ByName("ValSporDec2009_1_idx_4", 1000);
  EXPECT_EQ(p.SporuriDec2009[0].GetValoare(&X), 300);
  EXPECT_EQ(p.SporuriDec2009[2].GetValoare(&X), 0);
  EXPECT_EQ(p.GrilaIan2010.GetValoare(&X), 2000);  // 1500 + 300 + 0 + 200
  EXPECT_EQ(p.GrilaIan2010.GetSpecialID(), 903);
  EXPECT_FALSE(p.GrilaIan2010.GetVarAcceptaModificari(&X));

  // Typed: the bonus's slot, else the first empty one.
  p.SporuriDec2009[2].VarModifica(0, 450, &X);
  EXPECT_EQ(Rec().GetStringByName("NumeSporDec2009_1_idx_1"), "Spor doctorat");
  EXPECT_EQ(p.GrilaIan2010.GetValoare(&X), 2450);

  // A seconded employee sees both sets and types nothing.
  Rec().SetTipIncadrare1(data::tiNondidacticaSecondata);
  Rec().SetInt64ByName("BazaDec2009_2", 700);
  Rec().SetStringByName("NumeSporDec2009_2_idx_5", "Spor conditii");
  Rec().SetInt64ByName("ValSporDec2009_2_idx_5", 50);
  EXPECT_EQ(p.GrilaIan2010.GetValoare(&X), 3200);  // 2450 + 700 + 50
  EXPECT_FALSE(p.SporuriDec2009[0].GetVarAcceptaModificari(&X));
  Rec().SetTipIncadrare1(data::tiNondidactica);

  // Transitional compensation prorated for the days worked, in the health base.
  Constanta* zile = Fix("TimpLucrat", 7);
  Rec().SetInt64ByName("CompensareTranzitorie_1", 100);
  EXPECT_EQ(p.CompensareTranzitorie.GetValoare(&X), 32);  // 100 × 7 × 1000 div 22 = 31818
  FixToate({"TOTAL",
            "PRIME",
            "PrimaDeInstalare",
            "AltePrime",
            "AltePrime2",
            "PrimaAnualaScoalaBaza",
            "DiferenteScoalaDeBaza",
            "AlteSporuri",
            "AlteSporuri2",
            "CumulDeFunctiiScoalaDeBaza",
            "VeniturDeLaAlteScoliUniversal",
            "PrimaAnualaAlteScoli",
            "DiferenteAlteScoli",
            "OreSuplimentare",
            "SumaOreSambataDuminica",
            "SumaOreUser",
            "PrimaDeVacanta",
            "PlataPrinCumulAlteScoli",
            "ConcediuFondSalarii",
            "ConcediuCASTransfer"});
  Fix("TOTAL", 1000);
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 1032);
  zile->valoare = 22;
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 1100);
  // The month's automatic reduction enters the base as well.
  Constanta brut(1000);
  coloane.PachetDif.Reducere319 = std::make_unique<taxes::TVariabilaAutoLegea319>();
  coloane.PachetDif.Reducere319->Baza = &brut;
  coloane.PachetDif.Reducere319->ProcentReducere = 250000;  // 25 %
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 850);
  // Before 2010 there is no compensation.
  coloane.PachetDif.Reducere319.reset();
  Luna(2009, 12, 22);
  EXPECT_EQ(p.CompensareTranzitorie.GetValoare(&X), 0);
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 1000);
  Luna(2010, 3, 22);
  Cfg().SetNuAplicOrdinul42din20101(true);
  EXPECT_EQ(Val("BazaCalculCASSSimplu"), 1000);
}

TEST_F(TaxeTest, WholePayThroughTheBoundRulesInLei) {
  // March 2009, in lei: 9,5 % social insurance by the calculation date, 0,5 %
  // unemployment, 5,5 % health, one dependant, 16 % tax.
  Cfg().SetCalculezInRON1(true);
  Cfg().SetDataCalculSalarii1(1);
  Cfg().SetCoeficientContributieCas1(950);
  Cfg().SetSalarMediuBrut1(1693);
  Fix("VenitBrutCumulat", 1500);
  Fix("TotalBrutDePlataTransfer", 1500);
  Fix("BazaCalculCASS", 1500);
  FixToate({"CASCopilTransfer", "PlataCuOraSumaTransfer", "ConcediiMedicale", "Avans", "AvansAlteVenituri"});
  Rec().GetListaPersoaneIntretinute1()->ForceCount(1);
  Rec().SetAreContPersonal1(true);

  EXPECT_EQ(Val("SomajUniversalTransfer"), 8);                  // 7,5 rounded up
  EXPECT_EQ(Val("PensieSuplimentaraUniversalaTransfer"), 143);  // the social insurance, 142,5
  EXPECT_EQ(Val("CASSTransfer"), 83);                           // 82,5
  EXPECT_EQ(Val("SumaContributiilorSociale"), 234);
  EXPECT_EQ(Val("VenitNet"), 1266);
  EXPECT_EQ(Val("DeducereaPersonalaDeBaza"), 270);  // 3500000 × 0,75 raised to 2700000 old lei
  EXPECT_EQ(Val("VenitImpozabilTransfer"), 996);
  EXPECT_EQ(Val("ImpozitTransfer"), 159);  // 996 × 16 % = 159,36
  EXPECT_EQ(Val("SalarNetTransfer"), 1266);
  EXPECT_EQ(Val("RestDePlata"), 1107);
  EXPECT_EQ(Val("R1"), 1107);
  EXPECT_EQ(Val("R2"), 0);
}

// Income outside the base post is taxed on the gross less the compulsory
// contributions: no personal deduction and no union dues (the deductions
// taken off the tax), which are still kept from the pay. At the base post
// the dues lower the base. So a tax sheet's row adds up either way: gross -
// contributions - declared deductions = declared base.
TEST_F(TaxeTest, UnionDuesLowerTheBaseOnlyAtTheBasePost) {
  Luna(2010, 3, 23);
  Cfg().SetCalculezInRON1(true);
  Cfg().SetDataCalculSalarii1(1);
  Cfg().SetCoeficientContributieCas1(1050);
  Fix("VenitBrutCumulat", 3500);
  Fix("TotalBrutDePlataTransfer", 3500);
  Fix("BazaCalculCASS", 3500);
  Fix("SumaRetineriDeduseSiScazute", 35);
  FixToate({"CASCopilTransfer", "PlataCuOraSumaTransfer", "ConcediiMedicale", "Avans", "AvansAlteVenituri",
            "SumaRetineri", "VenitScutitDeImpozit"});
  struct Caz {
    const char* ce;
    bool aici, faraDeduceri, laBaza;
  } cazuri[] = {
      {"base post", true, false, true},
      {"outside the base post, taxed here", true, true, false},
      {"outside the base post, taxed elsewhere", false, false, false},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.ce);
    Rec().SetImpozitatAici1(c.aici);
    Rec().SetFaraDeduceri1(c.faraDeduceri);
    const int64_t contributii = Val("ContributieCASTransfer") + Val("SomajUniversalTransfer") + Val("CASSTransfer");
    ASSERT_GT(contributii, 0);
    const int64_t net = Val("VenitNet");
    const int64_t deducere = Val("DeducereaPersonalaDeBaza");
    EXPECT_EQ(deducere, 0);  // above 3000 lei there is none, at the base post either
    const int64_t sindicat = c.laBaza ? 35 : 0;
    // The declared net follows what the statement withheld: an employee taxed
    // elsewhere has no contribution kept here, so none lowers his net.
    const int64_t retinute = c.aici ? contributii : 0;
    EXPECT_EQ(net, 3500 - retinute - sindicat);
    // The sheet's row: gross - contributions withheld - deductions declared = base.
    EXPECT_EQ(3500 - retinute - deducere - sindicat, net - deducere - Val("VenitScutitDeImpozit"));
    if (c.aici) { EXPECT_EQ(Val("VenitImpozabilTransfer"), net - deducere); }
    // The dues are kept from the pay in every case (an employee taxed
    // elsewhere has neither contributions nor tax kept here).
    const int64_t rest = Val("RestDePlataHook");
    EXPECT_EQ(rest, c.aici ? 3500 - Val("SumaContributiilorSociale") - 35 - Val("ImpozitTransfer") : 3500 - 35);
  }
}

TEST_F(TaxeTest, WholePayThroughTheBoundRulesInOldLei) {
  // April 2004, old lei: 5 % supplementary pension and 1 % unemployment prorated
  // for the days, 6,5 % health, 15 % professional expenses, the configured
  // basic deduction, the tax by the configuration's brackets on whole thousands.
  Luna(2004, 4, 21);
  Cfg().SetDeducereaPersonalaDeBaza1(2500450);
  stat.cfg.LimiteImpozit = {2400000, 5800000, 9300000, 13000000};
  stat.cfg.ProcenteImpozit = {18, 23, 28, 34, 40};
  Fix("VenitBrutCumulat", 10000000);
  Fix("TotalBrutDePlataTransfer", 10000000);
  Fix("BazaCalculCASS", 10000000);
  Fix("BazaDeCalculPensiaSuplimentaraSimpla", 10000000);
  Fix("BazaDeCalculSomajSimplu", 10000000);
  Fix("TimpLucrat", 21);
  FixToate({"ConcediiMedicale", "ConcediiOdihna", "CASCopilTransfer", "Avans", "AvansAlteVenituri",
            "TotalSalariiDeBazaUniversal", "DiferenteScoalaDeBaza"});

  EXPECT_EQ(Val("PensieSuplimentaraUniversalaTransfer"), 500000);
  EXPECT_EQ(Val("SomajUniversalTransfer"), 100000);
  EXPECT_EQ(Val("CASSTransfer"), 650000);
  EXPECT_EQ(Val("CheltuieliProfesionale"), 375068);  // 15 % of 2500450 = 375067,5
  EXPECT_EQ(Val("VenitNet"), 8374932);
  EXPECT_EQ(Val("VenitImpozabilTransfer"), 5874482);
  // Taxed on 5874000: 432000 + 782000 + 74000 × 28 %.
  EXPECT_EQ(Val("ImpozitTransfer"), 1234720);
  EXPECT_EQ(Val("RestDePlata"), 7515280);  // 10000000 − 1250000 − 1234720
  EXPECT_EQ(Val("R1"), 0);
  EXPECT_EQ(Val("R2"), 7515280);
}

TEST_F(TaxeTest, EverySlotOfTheseRulesIsFilled) {
  const std::vector<std::string> goale = HandlereNecompletate(c);
  for (const char* k : {"DeducereaPersonalaDeBaza.value",
                        "ContributieCAS.value",
                        "CASS.value",
                        "BazaCalculContributieCAS.value",
                        "BazaCalculCASSSimplu.value",
                        "BrutSomaj.value",
                        "CASCopil.value",
                        "PensieIngrijireCopil.value",
                        "SomajIngrijireCopil.value",
                        "SanatateIngrijireCopil.value",
                        "VenitScutitDeImpozit.value",
                        "SanatateCFAnterior.value",
                        "SanatateDataAngajarii.value",
                        "SanatateDataIncetarii.value",
                        "ZileCMFondSalarii.value",
                        "ZileCMFondSalarii.typed",
                        "ZileConcediuMaternitate.value",
                        "ZileConcediuMaternitate.typed",
                        "VenitAltaScoala1.value",
                        "VenitAltaScoala1.typed",
                        "DiferenteFaraSomaj.value",
                        "DiferenteFaraSanatate.value",
                        "NodProcentSpor.value",
                        "ProcenteSporuriPco.value",
                        "SporuriPco.value",
                        "SalarRealizat.value",
                        "TotalSalar.value",
                        "TotalSalar123.value",
                        "SomajSimplu.value",
                        "DeducereaPersonalaSuplimentara.value"})
    EXPECT_EQ(std::count(goale.begin(), goale.end(), k), 0) << k;
  for (const char* k : {"Dif.value", "Retinere.value", "RetinereFixa.value"})
    EXPECT_TRUE(c.Handlere.Valoare.at(k)) << k;
  for (const char* k : {"Dif.typed", "RetinereFixa.typed"}) EXPECT_TRUE(c.Handlere.Altereaza.at(k)) << k;
}

// The demo school's whole statement in a month of each period: nothing fails,
// and from 2010 the grid salary is the January 2010 grid of the December
// 2009 amounts.
TEST(TaxeStat, TheDemoSchoolsStatementEvaluatesInEachPeriod) {
  for (auto [an, luna] : {std::pair{2004, 4}, std::pair{2009, 3}, std::pair{2010, 3}}) {
    testsupport::TempRoot root;
    ElibereazaStatele();
    tools::OptiuniDemo o;
    o.An = an;
    o.Luna = luna;
    o.ZileLucratoare = 22;
    tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
    test::Mesaje mesaje;
    TImageColection& s = CreeazaStatDePlata("C:\\Scoala\\");
    SetStatCurent(&s);
    data::TAngajat& a = *ListaAngajatiCurenta().GetAngajat(0);
    a.Inregistrare()->SetInt64ByName("BazaDec2009_1", 1800);
    a.Inregistrare()->SetInt64ByName("VechimeDec2009_1", 200);
    const TStatEvaluat r = EvalueazaStatul(s, 0);
    EXPECT_TRUE(r.Erori.empty()) << an << ": " << r.Erori.front().toStdString();
    EXPECT_TRUE(mesaje.lista.empty()) << an << ": " << mesaje.lista.front().toStdString();
    if (an == 2010) {
      int grila = -1;
      for (size_t k = 0; k < r.Coloane.size(); ++k)
        if (r.Coloane[k].NumeColoana == "Salar conform grilei") grila = static_cast<int>(k);
      ASSERT_GE(grila, 0);
      // 1.800: the block's seniority of 200 is not paid beside the school's
      // "Spor de vechime", which pays Popescu's seniority.
      EXPECT_EQ(r.Valori[0][grila], 1800);
      // A bonus percent is read with the 2010 rules suspended, and they hold again after.
      TVariabilaReferinta noapte;
      noapte.Tag = 2;  // the night bonus, 25 %
      int gasiti = 0;
      for (int32_t i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
        data::TAngajat* e = ListaAngajatiCurenta().GetAngajat(i);
        const auto* inc = e->EsteDidactic() ? nullptr : e->GetFunctiaNondidacticaBaza();
        if (!inc) continue;
        bool areSpor = false;
        for (int32_t k = 0; k < inc->NumarSporuri(); ++k) areSpor = areSpor || inc->GetNumeSpor(k) == "Spor de noapte";
        test::ContextTest X;
        X.Angajat = e;
        EXPECT_EQ(s.Catalog.Handlere.Valoare.at("NodProcentSpor.value")(&noapte, &X), areSpor ? 25 : 0);
        gasiti += areSpor ? 1 : 0;
      }
      EXPECT_GT(gasiti, 0);
      EXPECT_EQ(NivelFaraOrdinul42(), 0);
      EXPECT_TRUE(AplicOrdinul42din2010());
    }
    ElibereazaStatele();
  }
}

// A user difference column and a deduction typed per employee, as the column
// rebuild makes them over the demo school: typed values reach the employee's
// record and the month's list of the deduction.
TEST(TaxeStat, TypedDifferenceAndFixedDeductionColumnsOfTheRebuild) {
  testsupport::TempRoot root;
  ElibereazaStatele();
  tools::OptiuniDemo o;
  o.An = 2009;
  o.Luna = 3;
  o.ZileLucratoare = 22;
  tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
  TImageColection& s = CreeazaStatDePlata("C:\\Scoala\\");
  SetStatCurent(&s);
  auto* cfg = s.Configurare()->Inregistrare();
  cfg->SetStringByName("Dif2Denumire", "Diferente sanatate");
  cfg->SetBooleanByName("Dif2RetinImpozit", true);
  cfg->SetBooleanByName("Dif2RetinSanatate", true);
  s.ActualizeazaColoanele(0, false);
  auto coloana = [&](const char* nume) -> TVariabila* {
    for (int i = 0; i < s.LiniaDeCalcul.Count(); ++i)
      if (s.LiniaDeCalcul.Coloana(i).NumeColoana == nume) return s.LiniaDeCalcul.Coloana(i).GetVariabila();
    return nullptr;
  };
  TVariabila* dif = coloana("Diferente sanatate");
  TVariabila* car = coloana("CAR");
  ASSERT_NE(dif, nullptr);
  ASSERT_NE(car, nullptr);

  data::TAngajat& a = *ListaAngajatiCurenta().GetAngajat(0);
  test::ContextTest X;
  X.Angajat = &a;
  EXPECT_TRUE(dif->GetVarAcceptaModificari(&X));
  dif->VarModifica(0, -5, &X);
  EXPECT_EQ(a.Inregistrare()->GetInt64ByName("Dif2Valoare"), -5);
  test::ContextTest Y;
  Y.Angajat = &a;
  EXPECT_EQ(dif->GetValoare(&Y), -5);
  // It enters the health base but is kept out of the unemployment gross.
  EXPECT_EQ(s.Catalog.DiferenteFaraSomaj->GetValoare(&Y), -5);
  EXPECT_EQ(s.Catalog.DiferenteFaraSanatate->GetValoare(&Y), 0);

  EXPECT_TRUE(car->GetVarAcceptaModificari(&Y));
  car->VarModifica(0, 275, &Y);
  test::ContextTest Z;
  Z.Angajat = &a;
  EXPECT_EQ(car->GetValoare(&Z), 275);
  data::TRetinereLista* l = DateLunaCurenta().Retineri->GetRetinereLista("CAR");
  EXPECT_EQ(l->Valoare(l->IndexOf(a.Inregistrare()->GetNume1())), 275);
  ElibereazaStatele();
}

}  // namespace
}  // namespace calculation
