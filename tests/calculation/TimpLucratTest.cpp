/*
 * Pins down the pay-time rules by exact figures: days worked, seniority percentage, full-month
 * timesheets and hourly pay. The first and last tests change one input structure step by step, so
 * each expectation depends on the assignments before it and the lines cannot be reordered freely.
 * The other checks are independent calls, with limits tried on both sides.
 */
#include <gtest/gtest.h>

#include "calculation/rules/TimpLucrat.h"
#include "platform/Exceptions.h"

using namespace calculation;

TEST(TimpLucrat, DaysWorkedByFlagsAndTypedDaysClamped) {
  TIntrariTimpLucrat t{false, false, false, 4, 22, 15};
  EXPECT_EQ(TimpLucrat(t), 15);
  // Flags stay set from here on, so the steps show their rank: full month beats the 15 typed days,
  // rest leave beats full month, maternity beats both.
  t.LunaIntreaga = true;
  EXPECT_EQ(TimpLucrat(t), 22);
  t.ZileConcediuOdihna = true;  // rest-leave days win even over typed days
  EXPECT_EQ(TimpLucrat(t), 4);
  t.ConcediuMaternitate = true;
  EXPECT_EQ(TimpLucrat(t), 0);
  EXPECT_EQ(ZileLucrateTastate(25, 22), 22);
  EXPECT_EQ(ZileLucrateTastate(-3, 22), 0);
  EXPECT_EQ(ZileLucrateTastate(11, 22), 11);
  // The clamp must see all 64 bits: cut to 32 bits first, 1 << 40 would become 0 and the result 0
  // instead of 22.
  EXPECT_EQ(ZileLucrateTastate(int64_t{1} << 40, 22), 22);
}

TEST(TimpLucrat, SeniorityPercentFirstMatchingCategoryWins) {
  // Rows hold lower limit, upper limit and percentage, limits included. 36 fits the first two
  // rows, and the earlier one gives 0, not 5.
  const std::vector<TCategorieVechime> cat{{0, 36, 0}, {36, 60, 5}, {61, 120, 10}};
  EXPECT_EQ(ProcentVechime(false, false, true, 36, 0, cat, 3), 0);
  EXPECT_EQ(ProcentVechime(false, false, true, 40, 4, cat, 3), 0);  // 40 - 4 = 36
  EXPECT_EQ(ProcentVechime(false, false, true, 42, 4, cat, 3), 5);
  EXPECT_EQ(ProcentVechime(false, false, true, 100, 0, cat, 2), 0);  // only the first two count
  EXPECT_EQ(ProcentVechime(false, false, true, 100, 0, cat, 3), 10);
  EXPECT_EQ(ProcentVechime(false, false, true, 100, 0, cat, 9), 10);  // a count beyond the list stops at its end
  EXPECT_EQ(ProcentVechime(true, false, true, 100, 0, cat, 3), 0);    // 2010 rules
  EXPECT_EQ(ProcentVechime(false, true, true, 100, 0, cat, 3), 0);
  EXPECT_EQ(ProcentVechime(false, false, false, 100, 0, cat, 3), 0);
}

TEST(TimpLucrat, FullMonthTimesheets) {
  EXPECT_EQ(ZileInLuna(2, 2100), 28);  // Gregorian: not every year divisible by 4 is a leap year
  EXPECT_EQ(ZileInLuna(2, 2000), 29);
  EXPECT_EQ(ZileInLuna(2, 2024), 29);
  EXPECT_EQ(ZileInLuna(2, 2023), 28);
  EXPECT_EQ(ZileInLuna(4, 2024), 30);
  EXPECT_EQ(ZileInLuna(12, 2024), 31);
  for (int luna : {0, 13}) {
    try {
      ZileInLuna(luna, 2024);
      // Does not return, so month 13 is still tried when month 0 fails.
      ADD_FAILURE() << luna;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Luna <> [1,2, ... ,12]!"));
    }
  }
  // The first argument picks the multiplier: 0 takes the 21 working days (21 × 800), 1 the 30
  // calendar days of April (30 × 800), 2 leaves 800 as it is.
  EXPECT_EQ(Pontaj1LunaIntreaga(0, 21, 4, 2024, 800), 16800);
  EXPECT_EQ(Pontaj1LunaIntreaga(1, 21, 4, 2024, 800), 24000);
  EXPECT_EQ(Pontaj1LunaIntreaga(2, 21, 4, 2024, 800), 800);
  EXPECT_THROW(Pontaj1LunaIntreaga(3, 21, 4, 2024, 800), platform::Exception);
  EXPECT_EQ(OreDupaBaza(8, 0, 21, 4, 2024), 168);
  EXPECT_EQ(OreDupaBaza(8, 1, 21, 4, 2024), 240);
  // Two figures share one number: 350 × 100000 + 200, so the second must stay below 100000 to be
  // separable.
  EXPECT_EQ(Pontaj1plus2(350, 200), 35000200);
  EXPECT_EQ(Pontaj1plus2(1250, 300), 125000300);
}

TEST(TimpLucrat, HourlyPayBeyondTheNorm) {
  TIntrariPlataCuOra p;
  p.NumarOre50p = 1000;  // 10 hours
  p.ProcentPco50 = 50;
  p.SalarReferintaPlataCuOra = 20;
  p.NrOreReferinta = 1;
  EXPECT_EQ(PlataCuOra2(p), 100);  // the surcharge alone
  p.Formula = 1;
  EXPECT_EQ(PlataCuOra2(p), 300);  // 150 % per hour
  p.NumarOre100p = 250;            // 2.5 hours at 200 %
  p.ProcentPco100 = 100;
  // The 300 from before plus 2.5 × 20 × 2 = 100.
  EXPECT_EQ(PlataCuOra2(p), 400);
  p.NrOreReferinta = 3;  // 4000000 / 3 = 1333333 → 133
  EXPECT_EQ(PlataCuOra2(p), 133);
  // Reference hours not typed: the rate is missing, the money 0 (named by
  // the statement's check), never a division failure paid as 1.
  p.NrOreReferinta = 0;
  EXPECT_EQ(PlataCuOra2(p), 0);

  // Each amount gets its own percentage, then the last argument is added: 110 + 360 + 5.
  EXPECT_EQ(PlataCuOraSporuri(100, true, 10, 300, true, 20, 5), 475);
  EXPECT_EQ(PlataCuOraSporuri(100, false, 10, 300, false, 20, 5), 405);
  EXPECT_EQ(PlataCuOraSporuri(105, true, 10, 0, false, 0, 0), 116);  // 115.5 half up

  EXPECT_STREQ(NumarOreUniversal(3), "NumarOreFunctiaDidacticaBaza");
  EXPECT_STREQ(NumarOreUniversal(4), "ZeroConstant");
  EXPECT_STREQ(SumaOreUniversal(1, true), "SumaOreDidacticaBaza2");
  EXPECT_STREQ(SumaOreUniversal(1, false), "SumaOreDidacticaBaza");
  EXPECT_STREQ(SumaOreUniversal(5, true), "ZeroConstant");
  EXPECT_THROW(SumaOreUniversal(6, false), platform::Exception);
  EXPECT_STREQ(PlataCuOraHook(false, false), "PlataCuOraSuma");
  EXPECT_STREQ(PlataCuOraHook(false, true), "PlataCuOraSporuri");
}
