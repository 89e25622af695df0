#include <gtest/gtest.h>

#include <cstring>

#include "calculation/rules/ListeLunare.h"
#include "platform/Exceptions.h"

using namespace calculation;

namespace {
const TColoanaLista& Coloana(const char* nume) {
  for (const TColoanaLista& c : kColoaneListe)
    if (std::strcmp(c.Variabila, nume) == 0) return c;
  throw std::runtime_error(nume);
}
}  // namespace

TEST(ListeLunare, GatesOfTheListColumns) {
  struct Caz {
    const char* coloana;
    TStareAngajatLista stare;
    bool arata, memoreaza;
  } cazuri[] = {
      {"ConcediiOdihna", {true, false, false}, false, true},  // child-care leave shows 0 rest leave
      {"ConcediiOdihna", {false, false, false}, true, true},
      {"DiferenteScoalaDeBaza", {false, false, false}, false, true},  // closed flag still stores
      {"DiferenteScoalaDeBaza", {false, false, true}, true, true},
      {"DiferenteAlteScoli", {false, false, true}, false, false},  // taxed elsewhere
      {"DiferenteAlteScoli", {false, true, true}, true, true},
      {"PlataPrinCumulAlteScoli", {false, true, false}, false, true},
      {"PrimeCompletare", {false, true, true}, true, false},
      {"AvansAlteVenituri", {false, true, true}, true, false},
      {"Avans", {true, false, false}, true, true},
  };
  for (const Caz& c : cazuri) {
    const TColoanaLista& col = Coloana(c.coloana);
    EXPECT_EQ(PoartaDeschisa(col.PoartaValoare, c.stare), c.arata) << c.coloana;
    EXPECT_EQ(PoartaDeschisa(col.PoartaMemorare, c.stare), c.memoreaza) << c.coloana;
  }
  EXPECT_EQ(Coloana("PrimaAnualaAlteScoli").ListaSpeciala, 4);
  EXPECT_EQ(Coloana("CumulDeFunctiiScoalaDeBaza").SpecialID, 20000);
}

TEST(ListeLunare, AutomaticBonusAndMedicalLeave) {
  EXPECT_EQ(PrimeAutomate(2000, 500, 2, 1, 0), 75);
  EXPECT_EQ(PrimeAutomate(2000, 525, 2, 0, 0), 51);  // 50.5 half up
  EXPECT_EQ(PrimeAutomate(-2025, 0, 2, 0, 0), -40);  // a negative base is truncated

  EXPECT_EQ(ZileConcediiMedicale(true, 22, 5), 22);
  EXPECT_EQ(ZileConcediiMedicale(false, 22, 5), 5);
  EXPECT_EQ(ZileConcediiMedicale(false, 22, std::nullopt), 0);
  EXPECT_EQ(ZileFondSalariiDupaConcediu(3, 5), std::optional<int64_t>(3));
  EXPECT_EQ(ZileFondSalariiDupaConcediu(7, 5), std::nullopt);
  EXPECT_EQ(ZileFondSalariiDupaConcediu(5, 5), std::nullopt);
}

TEST(ListeLunare, RestLeaveMoneyTakesEachBonusOwnAmount) {
  // Configured order: a non-base bonus paid with rest leave, a base-salary
  // bonus, another non-base bonus paid with rest leave, one not paid.
  std::vector<TSporConcediu> sp(4);
  sp[0].SporulSeAcordaLaConcediulDeOdiha = true;
  sp[1].SalarDeBaza = true;
  sp[2].SporulSeAcordaLaConcediulDeOdiha = true;
  sp[2].ClasificareIan2010 = 1;
  const int64_t sume[4] = {100, 1000, 10, 7};
  auto suma = [&](int i) { return std::optional<int64_t>(sume[i]); };
  // The statement keeps the base bonus's amount first; a counter over the
  // configured order would have added 1000 + 10.
  EXPECT_EQ(SporuriConcediuOdihna(sp, false, suma), 110);
  // With the 2010 rules: unclassified bonuses paid with rest leave or in the base salary.
  EXPECT_EQ(SporuriConcediuOdihna(sp, true, suma), 1100);
  // A bonus without an amount variable adds nothing.
  EXPECT_EQ(SporuriConcediuOdihna(sp, false, [&](int i) { return i == 0 ? std::nullopt : suma(i); }), 10);
}

TEST(ListeLunare, IncomeFromOtherSchoolsForwarding) {
  EXPECT_STREQ(VeniturDeLaAlteScoliUniversal(true, 6), "VenitAlteScoliExplicit");
  EXPECT_STREQ(VeniturDeLaAlteScoliUniversal(false, 1), "VenitBrutCompletareHook");
  EXPECT_STREQ(VeniturDeLaAlteScoliUniversal(false, 3), "VenitBrutCompletareHook");
  EXPECT_STREQ(VeniturDeLaAlteScoliUniversal(false, 4), "ZeroConstant");
  EXPECT_THROW(VeniturDeLaAlteScoliUniversal(false, 6), platform::Exception);
}

TEST(ListeLunare, RestLeaveFlags) {
  const TSteaguriConcediu actuale{false, false, true};
  const TSteaguriConcediu s = SteaguriConcediuOdihna(actuale, false);
  EXPECT_TRUE(s.FaraCompensare);
  EXPECT_TRUE(s.ZileConcediuOdihna);
  EXPECT_FALSE(s.AreDiferente);
  EXPECT_FALSE(SteaguriConcediuOdihna(actuale, true).FaraCompensare);
  EXPECT_TRUE(SteaguriConcediuOdihna({true, false, false}, true).FaraCompensare);  // left as it was
}
