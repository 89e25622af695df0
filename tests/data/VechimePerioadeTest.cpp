// A seniority period's months from its packed digits: for packed values over
// the whole range a file may hold, the months are those its digit fields
// give as CifrePerioada reads them one by one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/Vechime.h"

namespace {

using data::TCalculVechime;

// The months as the digit fields read one by one give them.
int64_t LuniDinCifre(const TCalculVechime& c, int32_t p) {
  const int64_t zi1 = c.CifrePerioada(p, TCalculVechime::ZiInceput),
                luna1 = c.CifrePerioada(p, TCalculVechime::LunaInceput),
                an1 = c.CifrePerioada(p, TCalculVechime::AnInceput);
  const int64_t zi2 = c.CifrePerioada(p, TCalculVechime::ZiSfarsit),
                luna2 = c.CifrePerioada(p, TCalculVechime::LunaSfarsit),
                an2 = c.CifrePerioada(p, TCalculVechime::AnSfarsit);
  int64_t luni = (an2 - an1) * 12 + (luna2 - luna1);
  if (zi2 < zi1) luni -= 1;
  if (zi2 - zi1 >= 31) luni += 1;
  return luni;
}

TEST(VechimePerioade, TheMonthsOfAPeriodAreThoseOfItsDigitFields) {
  std::vector<int64_t> valori = {0,
                                 TCalculVechime::kPerioadaNoua,
                                 1999010120081231LL,   // a whole period
                                 2010013119990101LL,   // ending before it starts
                                 1999999999999999999,  // the largest a file holds
                                 1000000000000000000,  // in teaching, no dates
                                 31,
                                 9999123199991231LL};
  uint64_t x = 12345;
  for (int i = 0; i < 400; ++i) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    valori.push_back(static_cast<int64_t>((x >> 1) % 2000000000000000000ULL));
  }
  TCalculVechime c(0);
  c.SetNumarPerioade(1);
  for (const int64_t v : valori) {
    // Nine digits at a time, then the tick of teaching above them.
    c.SetCifrePerioada(0, 9, v % 1000000000);
    c.SetCifrePerioada(0, 99, v / 1000000000 % 1000000000);
    c.SetCifrePerioada(0, TCalculVechime::InInvatamant, v / 1000000000000000000LL);
    ASSERT_EQ(c.Perioada(0), v);
    EXPECT_EQ(c.LuniPerioada(0), LuniDinCifre(c, 0)) << v;
  }
}

}  // namespace
