/*
 * Pins the numeric ids of bonus and difference columns: a base for each class, a numbering object
 * that counts upward from that base and keeps its counts between calls, and difference ids
 * composed from flag digits.
 */
#include <gtest/gtest.h>

#include "calculation/ColoaneSpor.h"

using namespace calculation;

TEST(ColoaneSpor, SpecialIdBasesByClass) {
  const int32_t baze[16] = {1501, 1901, 2301, 2701, 3101, 3501, 3901, 7001,
                            7401, 7801, 8201, 8601, 9001, 9401, 9801, 9901};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(BazaSpecialIdSpor(c), baze[c]) << c;
  EXPECT_EQ(BazaSpecialIdSpor(-1), kBazaSporNeasimilat);
  EXPECT_EQ(BazaSpecialIdSpor(16), kBazaSporNeasimilat);
  // A class-0 bonus must not take the id of "Venit net" (100000).
  EXPECT_NE(BazaSpecialIdSpor(0), 100000);
}

TEST(ColoaneSpor, IdsCountPerClassAcrossPasses) {
  TNumaratorSpecialIdSpor n;
  EXPECT_EQ(n.Urmatorul(3), 2701);
  EXPECT_EQ(n.Urmatorul(0), 1501);
  EXPECT_EQ(n.Urmatorul(3), 2702);
  EXPECT_EQ(n.Urmatorul(-1), 400001);
  EXPECT_EQ(n.Urmatorul(17), 400002);  // one range for every bonus of no class
  TNumaratorSpecialIdSpor nou;         // every rebuild starts again
  EXPECT_EQ(nou.Urmatorul(3), 2701);
}

TEST(ColoaneSpor, DifferenceCodes) {
  EXPECT_EQ(CodDiferenta(true, false, true, false), 21010);
  EXPECT_EQ(CodDiferenta(false, false, false, false), 20000);
  // The code moves four decimal places left and 7310 plus the second argument fills the gap: 21111
  // and 4 give 211110000 + 7314 = 211117314, which still fits in 32 bits.
  EXPECT_EQ(SpecialIdDiferenta(21010, 2), 21010 * 10000 + 7310 + 2);
  EXPECT_EQ(SpecialIdDiferenta(21111, 4), 211117314);
  EXPECT_EQ(GrupaDiferenta(true), 1325);
  EXPECT_EQ(GrupaDiferenta(false), 1326);
}
