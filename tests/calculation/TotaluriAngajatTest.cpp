/*
 * Checks the bonus percentages, the amounts worked out from them and the income from other
 * schools. Percentages enter as ten-thousandths of a percent and leave either as whole percents or
 * as hundredths of a percent, so the scale differs between the functions. The income figures are
 * kept in the configuration object itself, under the employee's name.
 */
#include <gtest/gtest.h>

#include "calculation/taxes/TotaluriAngajat.h"
#include "data/Configurare.h"

using namespace calculation::taxes;

namespace {
TMetodaProcent Procent(int64_t p) { return {TMetodaProcent::Procent, p, {}}; }
}  // namespace

TEST(TotaluriAngajat, BonusPercentByMethod) {
  EXPECT_EQ(ProcentSpor(Procent(250000), 0), 25);
  EXPECT_EQ(ProcentSpor(Procent(259999), 0), 25);  // truncated
  EXPECT_EQ(ProcentSpor({}, 0), 0);
  // Rows may overlap: 4 fits both 0–5 and 3–10, and the later row gives 150000 / 10000 = 15. A
  // value outside all rows gives 0.
  const TMetodaProcent tabel{TMetodaProcent::TabelVechime, 0, {{0, 5, 100000}, {3, 10, 150000}, {11, 40, 200000}}};
  EXPECT_EQ(ProcentSpor(tabel, 2), 10);
  EXPECT_EQ(ProcentSpor(tabel, 4), 15);  // the last row holding it
  EXPECT_EQ(ProcentSpor(tabel, 41), 0);
}

TEST(TotaluriAngajat, PcoPercentsAndAmount) {
  std::vector<TSporPco> s = {{Procent(100000), false}, {Procent(150000), true}};
  EXPECT_EQ(ProcenteSporuriPco(true, s, 0, false, 1200, 1000), 2500);  // 25,00 %
  EXPECT_EQ(ProcenteSporuriPco(false, s, 0, false, 1200, 1000), 0);
  // Raised by the 123 total only for the bonus on that base: 150000 × 1,2.
  EXPECT_EQ(ProcenteSporuriPco(true, s, 0, true, 1200, 1000), 2800);
  // With a zero base there is no ratio to raise by, so the sum stays 10 % + 15 %.
  EXPECT_EQ(ProcenteSporuriPco(true, s, 0, true, 1200, 0), 2500);
  EXPECT_EQ(SporuriPco(true, 1000, 2500), 250);
  EXPECT_EQ(SporuriPco(true, 1002, 2500), 251);  // 250,5
  EXPECT_EQ(SporuriPco(false, 1000, 2500), 0);
}

TEST(TotaluriAngajat, AmountsFromOtherSchoolsLiveInTheConfiguration) {
  data::TStructuraConfigurare cfg(0);
  EXPECT_EQ(VenitAltaScoala1(cfg, "POPESCU ION"), 0);
  SeteazaVenitAltaScoala1(cfg, "POPESCU ION", 700);
  SeteazaVenitAltaScoala1(cfg, "ALBU ANA", 50);
  // A second write under the same name replaces the 700 instead of adding to it or appending
  // another entry.
  SeteazaVenitAltaScoala1(cfg, "POPESCU ION", 800);
  // The list the configuration writes holds them: one entry per name.
  ASSERT_EQ(cfg.ListaAlteVenituri1.Count(), 2);
  EXPECT_EQ(VenitAltaScoala1(cfg, "POPESCU ION"), 800);
  EXPECT_EQ(cfg.ListaAlteVenituri1.Element(cfg.ListaAlteVenituri1.IndexOf("POPESCU ION")).Valoare, 800);
  EXPECT_EQ(VenitAltaScoala1(cfg, "ALBU ANA"), 50);
}
