#include <gtest/gtest.h>

#include "calculation/ColoaneOre.h"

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

}  // namespace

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
}
