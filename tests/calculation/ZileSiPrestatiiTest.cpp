#include <gtest/gtest.h>

#include <algorithm>

#include "calculation/taxes/ZileSiPrestatii.h"
#include "platform/Exceptions.h"

using namespace calculation::taxes;

TEST(ZileSiPrestatii, BenefitKindBits) {
  TBifePrestatii b;
  b.IncapacitateTemporaraDeMunca = true;
  b.IngrijireCopilMic = true;
  EXPECT_EQ(CodFelPrestatii(b), 33);
  EXPECT_EQ(CodFelPrestatii({true, true, true, true, true, true, true}), 127);
  EXPECT_EQ(CodFelPrestatii({}), 0);

  TPachetFelPrestatii p;
  p.Seteaza(1, true);
  p.Seteaza(3, false);  // bit 2 absent: nothing removed
  EXPECT_EQ(p.Biti, 1);
  p.Seteaza(6, true);
  p.Seteaza(3, false);
  EXPECT_EQ(p.Biti, 4);
}

TEST(ZileSiPrestatii, DeclarationData) {
  EXPECT_EQ(SanatateCFAnterior(true, "RO 1234-5"), 12345);
  EXPECT_EQ(SanatateCFAnterior(true, "RO"), 0);
  EXPECT_EQ(SanatateCFAnterior(false, "1234"), 0);
  EXPECT_EQ(ZiDeData(false, 40000.75), -2);
  EXPECT_EQ(ZiDeData(true, 40000.75), 40000);
  EXPECT_EQ(ZileCMFondCAS(10, 4), 6);
}

namespace {
// Sick-leave days of one employee: the total reads the fund days plus the
// health-fund days, as the monthly lists hold them.
struct Zile {
  int64_t fond = 0, cas = 0;
  TAccesZileCM Acces() {
    return {[this] { return fond + cas; }, [this](int64_t t) { cas = t - fond; }, [this](int64_t n) { fond = n; }};
  }
};
}  // namespace

TEST(ZileSiPrestatii, FundDaysWithoutSickLeaveSetTheTotal) {
  Zile z;
  SchimbaZileCMFondSalarii(5, z.Acces());
  EXPECT_EQ(z.fond + z.cas, 5);
  EXPECT_EQ(ZileCMFondCAS(z.fond + z.cas, z.fond), 0);
}

TEST(ZileSiPrestatii, FundDaysKeepTheTotal) {
  Zile z{0, 10};
  SchimbaZileCMFondSalarii(3, z.Acces());
  EXPECT_EQ(z.fond, 3);
  EXPECT_EQ(z.fond + z.cas, 10);
  EXPECT_EQ(ZileCMFondCAS(10, z.fond), 7);
  SchimbaZileCMFondSalarii(10, z.Acces());  // all of them: allowed
  EXPECT_EQ(ZileCMFondCAS(z.fond + z.cas, z.fond), 0);
}

// Fund days typed with no leave yet set the leave, which a month keeps to
// its days: the fund days follow the leave as it was kept, never more.
TEST(ZileSiPrestatii, FundDaysBeyondTheMonthFollowTheLeaveTheMonthKeeps) {
  int64_t total = 0, fond = 0;
  const TAccesZileCM a{[&] { return total; }, [&](int64_t t) { total = std::min<int64_t>(t, 21); },
                       [&](int64_t n) { fond = n; }};
  SchimbaZileCMFondSalarii(30, a);
  EXPECT_EQ(total, 21);
  EXPECT_EQ(fond, 21);
  EXPECT_EQ(ZileCMFondCAS(total, fond), 0);
}

TEST(ZileSiPrestatii, MoreFundDaysThanSickLeaveAreRefused) {
  Zile z{1, 3};
  try {
    SchimbaZileCMFondSalarii(6, z.Acces());
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_TRUE(e.Message().contains("(6)")) << e.what();
    EXPECT_TRUE(e.Message().contains("(4)")) << e.what();
  }
  EXPECT_THROW(SchimbaZileCMFondSalarii(-1, z.Acces()), platform::Exception);
  EXPECT_EQ(z.fond, 1);
  EXPECT_EQ(z.cas, 3);
}
