#include <gtest/gtest.h>

#include "calculation/ColoaneOre.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/Sporuri.h"
#include "platform/Exceptions.h"
#include "tests/calculation/CalculTestSupport.h"

using namespace calculation;

namespace {

TIntrareOre Intrare(int n, AnsiString nume, AnsiString total = "", AnsiString u1 = "", AnsiString u2 = "") {
  TIntrareOre e;
  e.Index = n;
  e.DenumireColoana = std::move(nume);
  e.NumeColoanaTotalizatoare = std::move(total);
  e.Umbrela1 = std::move(u1);
  e.Umbrela2 = std::move(u2);
  return e;
}


TEST(ColoaneOre, PlanGroupsEntriesUnderTheirTotals) {
  const std::vector<TIntrareOre> v{Intrare(1, "Garda", "Total ore", "Sus", "Jos"), Intrare(2, "Simplu"),
                                   Intrare(3, "", "Total ore"), Intrare(4, "Noapte", "Alt total", "X"),
                                   Intrare(5, "Weekend", "Total ore", "Altceva", "Jos")};
  const auto plan = PlanificaColoaneOre(v);
  ASSERT_EQ(plan.Totaluri.size(), 2u);
  EXPECT_EQ(plan.Totaluri[0].Denumire, "Total ore");
  EXPECT_EQ(plan.Totaluri[0].SpecialId, 9510);
  EXPECT_EQ(plan.Totaluri[0].Membri, (std::vector<int>{0, 4}));
  EXPECT_EQ(plan.Totaluri[0].Umbrela1, "");  // members disagree
  EXPECT_EQ(plan.Totaluri[0].Umbrela2, "Jos");
  EXPECT_EQ(plan.Totaluri[0].Captie(), "Total ore");
  EXPECT_EQ(plan.Totaluri[1].SpecialId, 9511);
  EXPECT_EQ(plan.Totaluri[1].Captie(), "Alt total|X");
  EXPECT_EQ(plan.Separate, (std::vector<int>{1}));  // entry 3 has no name: nothing
}

TEST(ColoaneOre, TotallingNamesMatchWithoutRegardToCase) {
  const auto plan =
      PlanificaColoaneOre({Intrare(1, "A", "Ore Garda"), Intrare(2, "B", "ORE GARDA"), Intrare(3, "C", "ore garda")});
  ASSERT_EQ(plan.Totaluri.size(), 1u);
  EXPECT_EQ(plan.Totaluri[0].Denumire, "Ore Garda");
  EXPECT_EQ(plan.Totaluri[0].Membri.size(), 3u);
  EXPECT_TRUE(plan.Separate.empty());
}

TEST(ColoaneOre, Captions) {
  EXPECT_EQ(CaptieNrOre(Intrare(1, "Garda", "", "Sus")), "Nr. ore|Sus|Garda");
  EXPECT_EQ(CaptieNrOre(Intrare(1, "Garda")), "Nr. ore|Garda");
  EXPECT_EQ(CaptieSumaOre(Intrare(1, "Garda"), false), "Suma|Garda");
  EXPECT_EQ(CaptieSumaOre(Intrare(1, "Garda", "T", "Sus"), true), "Suma ore|Sus|Garda");
  EXPECT_EQ(SpecialIdOre(3), 9453);
  EXPECT_EQ(SpecialIdSumaOre(20), 9500);
}

TEST(ColoaneOre, HourBasisAndRounding) {
  struct {
    int32_t mod;
    int64_t asteptat;
  } cazuri[] = {{0, 8 * 21 * 100}, {1, 8 * 30 * 100}, {2, 700 * 21}, {3, 700 * 30}, {4, 700}, {5, 0}, {-1, 0}};
  for (auto c : cazuri) EXPECT_EQ(BazaOre(c.mod, 8, 21, 30, 700), c.asteptat) << c.mod;
  EXPECT_EQ(BazaOre(0, 0, 21, 30, 700), 0);  // undefined employment kind: no basis
  EXPECT_EQ(RotunjesteSumaOre(1000000, 2500), 125);
  EXPECT_EQ(RotunjesteSumaOre(1000000, 0), 100);
  EXPECT_EQ(RotunjesteSumaOre(14999, 0), 1);
  EXPECT_EQ(RotunjesteSumaOre(15000, 0), 2);
  EXPECT_EQ(RotunjesteSumaOre(-15000, 0), -1);
}

TEST(ColoaneOre, BonusSharesFollowInclusionsToDepth100) {
  // Bonus 0: 10 % including bonus 1; bonus 1: 20 %; bonus 2 does not apply.
  TSursaCoteSpor s;
  s.NumarSporuri = 3;
  s.Procent = [](int i) -> int64_t { return i == 0 ? 100000 : i == 1 ? 200000 : -1; };
  s.Include = [](int i, int j) { return i == 0 && j == 1; };
  EXPECT_EQ(CotaSpor(s, 1, 0, 1000), 200);
  EXPECT_EQ(CotaSpor(s, 0, 0, 1000), 120);  // 10 % of 1000 + 200
  EXPECT_EQ(CotaSpor(s, 2, 0, 1000), 0);

  // A chain where each bonus includes the next: the bonus at depth 101 adds nothing.
  TSursaCoteSpor lant;
  lant.NumarSporuri = 200;
  lant.Procent = [](int) -> int64_t { return 0; };  // 0 %: only the base matters
  int adancimeMaxima = -1;
  lant.Include = [&](int i, int j) {
    if (j == i + 1) adancimeMaxima = std::max(adancimeMaxima, j);
    return j == i + 1;
  };
  EXPECT_EQ(CotaSpor(lant, 0, 0, 1000), 0);
  EXPECT_EQ(adancimeMaxima, 101);  // asked for depth 101, which returns 0 without looking further

  // A cycle with branches (each of two bonuses includes both) would take 2^100 paths: it stops with an error.
  TSursaCoteSpor ciclu;
  ciclu.NumarSporuri = 2;
  ciclu.Procent = [](int) -> int64_t { return 100000; };
  ciclu.Include = [](int, int) { return true; };
  EXPECT_THROW(CotaSpor(ciclu, 0, 0, 1000), platform::Exception);
  EXPECT_GT(ciclu.Cote, ciclu.LimitaCote);
  // A plain cycle (each includes the other) is followed to depth 100 and gives a figure.
  TSursaCoteSpor doi;
  doi.NumarSporuri = 2;
  doi.Procent = [](int) -> int64_t { return 0; };
  doi.Include = [](int i, int j) { return i != j; };
  EXPECT_EQ(CotaSpor(doi, 0, 0, 1000), 0);
  EXPECT_EQ(doi.Cote, 101);
}


// An employee with a non-didactic base position "Secretar" holding bonuses A
// and B (method 0 of each), and the statement's lists around him.
struct SumaOreFixture : ::testing::Test {
  data::TAngajat a{0};  // of no loaded statement: the lists given here count
  data::TListaFunctii functii;
  data::TListaSporuri sporuri;
  TSporUtilizator_NrOre ore;
  test::Constanta salar{0, "SalarPentruTimpLucratUniversalCompensat"};
  TSporUtilizator_SumaOre suma;

  SumaOreFixture() {
    a.Inregistrare()->SetTipIncadrare1(data::tiNondidactica);
    auto inc = std::make_unique<data::TIncadrareNondidactica>(0);
    inc->Inregistrare()->SetNumeFunctie1("Secretar");
    inc->Sporuri = {"00A", "00B"};
    inc->IndexSporuri = {0, 1};
    a.SetFunctiaNondidacticaBaza(std::move(inc));
    auto f = std::make_unique<data::TFunctieNondidactica>("Secretar", 0);
    f->Ore = 8;
    functii.Add(std::move(f));
    // The whole month's salary is 2000; a prorated one would be 999.
    salar.OnGetValue = [](TVariabila*, TContextBaza* X) -> int64_t { return X->LunaIntreaga ? 2000 : 999; };
    ore.IndexPco = 1;
    suma.IndexPco = 1;
    suma.Ore = &ore;
    suma.SalarLunar = &salar;
    suma.Functii = &functii;
    suma.Luna = 2;
    suma.Anul = 2009;  // 28 days
    suma.ZileLucratoare = 20;
    a.Inregistrare()->SetIntegerByName("UserPco1NrOre", 1000);  // 10 hours
  }
  // Bonus `nume` of `procent` (× 10000) raising entry 1, including the bonuses named.
  void Spor(const char* nume, int32_t procent, data::TListaTexte incluse = {}, bool seAplica = true) {
    auto s = std::make_unique<data::TSpor>();
    s->Inregistrare()->SetNumeSpor1(nume);
    s->Inregistrare()->SetBooleanByName("UserPco1SeAplicaLa", seAplica);
    auto m = std::make_unique<data::TMetodaCalculSporProcent>();
    m->InregistrareProcent()->SetProcent1(procent);
    m->ListaSporuriIncluse = std::move(incluse);
    s->Variante.push_back(std::move(m));
    sporuri.Add(std::move(s));
    suma.Sporuri = &sporuri;
  }
  int64_t Valoare() {
    test::ContextTest X;
    X.Angajat = &a;
    const int64_t v = suma.GetValoare(&X);
    EXPECT_FALSE(X.LunaIntreaga);  // the flag comes back
    return v;
  }
};


TEST_F(SumaOreFixture, HoursAreTheEmployeesFieldReadAndTypedByName) {
  test::ContextTest X;
  X.Angajat = &a;
  EXPECT_EQ(ore.GetValoare(&X), 1000);
  EXPECT_EQ(ore.GetTipVariabila(&X), 2);
  EXPECT_TRUE(ore.GetVarAcceptaModificari(&X));
  ore.VarModifica(1000, 1250, &X);
  EXPECT_EQ(a.Inregistrare()->GetIntegerByName("UserPco1NrOre"), 1250);
  // No failure frame: a context without an employee raises to the caller.
  test::ContextTest gol;
  EXPECT_THROW(ore.GetValoare(&gol), platform::Exception);
  EXPECT_THROW(ore.GetValoare(nullptr), platform::Exception);
}

TEST_F(SumaOreFixture, AmountByHourBasis) {
  struct Caz {
    int32_t Mod, Cifra, Procent;
    int64_t Valoare;
  };
  // 10 hours of a 2000 salary: t = 2000 × 1000 × 10000 = 2e10 over the basis.
  const Caz cazuri[] = {
      {4, 16000, 0, 125},     // 160 hours: 12.5 an hour
      {4, 16000, 2500, 156},  // and 25 % more: 156.25
      {2, 800, 0, 125},       // 8 hours × 20 working days
      {3, 500, 0, 143},       // 5 hours × 28 days: 142.857
      {1, 0, 0, 89},          // the position's 8 hours × 28 days × 100: 89.28
      {0, 0, 0, 125},         // 8 hours × 20 working days × 100
      {7, 16000, 0, 0},       // no such mode: no basis
  };
  for (const auto& k : cazuri) {
    suma.ModStabilireNrOre = k.Mod;
    suma.CifraStabilireNrOre = k.Cifra;
    suma.SporSuplimentarColoana = k.Procent;
    EXPECT_EQ(Valoare(), k.Valoare) << k.Mod << " " << k.Procent;
  }
  // An employee of no known kind has no daily hours: mode 0 gives 0.
  a.Inregistrare()->SetTipIncadrare1(data::tiNedefinit);
  suma.ModStabilireNrOre = 0;
  EXPECT_EQ(Valoare(), 0);
}

TEST_F(SumaOreFixture, BonusesRaiseTheAmountWithTheBonusesTheyInclude) {
  suma.ModStabilireNrOre = 4;
  suma.CifraStabilireNrOre = 16000;  // t = 1250000 before the bonuses
  Spor("A", 100000);
  EXPECT_EQ(Valoare(), 138);  // + 125000: 137.5 rounds up
  // B (20 %) includes A: its base is 1250000 + A's 125000, its share 275000.
  Spor("B", 200000, {"A"});
  EXPECT_EQ(Valoare(), 165);
  // A bonus that does not raise this entry adds nothing, and is not followed either.
  sporuri.GetSpor(0)->Inregistrare()->SetBooleanByName("UserPco1SeAplicaLa", false);
  EXPECT_EQ(Valoare(), 150);  // B alone, on 1250000
}
}  // namespace
