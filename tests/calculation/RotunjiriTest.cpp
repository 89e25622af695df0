/*
 * Pins the integer arithmetic under the pay rules: rounded division, compensation by a
 * coefficient, scaling to a part norm, and the range check on typed values. Each test calls the
 * rules directly with literal amounts, sharing no state. Bad input either throws or yields a
 * defined amount.
 */
#include <gtest/gtest.h>

#include "calculation/rules/Rotunjiri.h"
#include "calculation/rules/SalarIncadrare.h"
#include "platform/Exceptions.h"

using namespace calculation;

TEST(Rotunjiri, HalfUpOnPositiveTruncatesNegative) {
  struct Caz {
    // The rest is weighed against the true half: 7 / 3 leaves 1, under 1.5, so 2.
    int64_t x, D, r;
  } cazuri[] = {
      {100000, 100, 1000}, {149, 100, 1},    {150, 100, 2}, {-150, 100, -1}, {-199, 100, -1},
      {5000, 10000, 1},    {4999, 10000, 0}, {0, 100, 0},   {7, 3, 2},       {4, 3, 1},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(RotunjitLa(c.x, c.D), c.r) << c.x << " / " << c.D;
  EXPECT_THROW(RotunjitLa(1, 0), platform::EDivByZero);
  // The product overflows before the division, although the quotient would fit.
  EXPECT_THROW(ProdusRotunjit(INT64_MAX / 2, 3, 100), platform::EIntOverflow);
}

TEST(Rotunjiri, CompensationNeedsAnOptionTheDateAndTheEmployeeFlag) {
  // 1000 ten-thousandths add 10 %: 1500 × 11000 / 10000 = 1650.
  TSetariCompensare c{true, false, 1, 1000};
  EXPECT_EQ(Compenseaza(1500, c, true), 1650);
  EXPECT_EQ(Compenseaza(1505, c, true), 1656);  // 1655.5 half up
  EXPECT_EQ(Compenseaza(1500, c, false), 1500);
  c.DataCalculSalarii = 0;
  EXPECT_EQ(Compenseaza(1500, c, true), 1500);
  c = {false, false, 1, 1000};
  EXPECT_EQ(Compenseaza(1500, c, true), 1500);
  c = {false, true, 1, 1000};  // compensation after gross: factor 10000
  EXPECT_EQ(Compenseaza(1500, c, true), 1500);
}

TEST(Rotunjiri, NormScalingAndDecember2009Salary) {
  // Norms are in hundredths of an hour: 2000 × 400 / 8 = 100000, rounded at 100.
  EXPECT_EQ(ScaleazaNorma(2000, 400, 8), 1000);   // half a norm of 8 hours
  EXPECT_EQ(ScaleazaNorma(2000, 800, 8), 2000);   // a full norm leaves it
  EXPECT_EQ(ScaleazaNorma(1001, 1100, 22), 501);  // 50050 rounds up
  // A position without its hours a norm pays nothing, named by the
  // statement, rather than failing into the statement's 1.
  EXPECT_EQ(ScaleazaNorma(2000, 400, 0), 0);

  // Only the name configurat accepts counts: 1000 + 100 + 250 = 1350.
  std::array<TSporDec2009, 5> sp{{{"Spor conditii", 100}, {"Spor sters", 70}, {"", 5}, {}, {}}};
  auto configurat = [](const AnsiString& n) { return n == "Spor conditii"; };
  EXPECT_EQ(SalarDec2009(1000, sp, 250, configurat), 1350);
}

TEST(Rotunjiri, TypedValuesMustFitIn32Bits) {
  EXPECT_EQ(ValoareTastata32(2147483647), 2147483647);
  EXPECT_EQ(ValoareTastata32(-2147483648LL), INT32_MIN);
  // One past either limit throws instead of wrapping.
  EXPECT_THROW(ValoareTastata32(2147483648LL), platform::ERangeError);
  EXPECT_THROW(ValoareTastata32(-2147483649LL), platform::ERangeError);
}
