/*
 * Pins down the rounding and sign of the percentage reduction, and which flags bring a difference
 * into each total.
 */
#include <gtest/gtest.h>

#include "calculation/taxes/Diferente.h"

using namespace calculation::taxes;

TEST(Diferente, ReductionOf2010) {
  // A percent of 1000000 is the whole, so 250000 takes a quarter, returned negated.
  EXPECT_EQ(ReducereLegea319(100000, {}, 250000), -25000);
  EXPECT_EQ(ReducereLegea319(3, {}, 500000), -2);                       // 1,5 half up
  EXPECT_EQ(ReducereLegea319(100001, {}, 250000), -25000);              // 25000,25
  EXPECT_EQ(ReducereLegea319(100002, {}, 250000), -25001);              // 25000,5
  EXPECT_EQ(ReducereLegea319(100000, {10000, 10000}, 250000), -20000);  // listed twice, counted twice
  EXPECT_EQ(ReducereLegea319(-100, {}, 250000), 25);                    // a negative base truncates
}

TEST(Diferente, SumsByFund) {
  // Each amount fills its own decimal digit, so a total names its entries: 110 is the second and
  // third, whose first flag is clear.
  const TDiferente d = {{1, true, false, false, false},
                        {10, false, true, false, false},
                        {100, false, false, true, true},
                        {1000, true, true, true, false}};
  EXPECT_EQ(DiferenteFaraImpozit(d), 110);
  EXPECT_EQ(DiferenteFaraSomaj(d), 101);
  EXPECT_EQ(DiferenteFaraSanatate(d), 11);
  EXPECT_EQ(DiferenteCuPensii(d), 100);
  EXPECT_EQ(ValoareDiferentaTastata(-5), -5);
  EXPECT_EQ(ValoareDiferentaTastata(INT32_MIN), -2147483648LL);
}
