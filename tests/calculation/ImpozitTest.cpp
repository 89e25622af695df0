/*
 * Checks the tax rules as plain calculations: amounts, dates and flags go in, one figure or rule
 * name comes out, and no statement or context is needed. The first tests take one rule at a time,
 * at the edges of its rounding, caps and flags. The last one chains them for a whole pay, feeding
 * each result into the next: contributions, net income, deduction, taxable income, tax and the
 * rest to pay.
 */
#include <gtest/gtest.h>

#include "calculation/taxes/Contributii.h"
#include "calculation/taxes/Impozit.h"

using namespace calculation::taxes;

TEST(Impozit, TaxableAmountRoundingByPeriodAndUnit) {
  // In 2003 the amount is cut down to whole thousands. For 2001 it goes to the nearest thousand,
  // with 500 going up. With the last argument true it stays as it is.
  EXPECT_EQ(BazaImpozitului(12567, 2003, false), 12000);
  EXPECT_EQ(BazaImpozitului(12567, 2001, false), 13000);  // remainder 567 ≥ 500
  EXPECT_EQ(BazaImpozitului(12499, 2001, false), 12000);
  EXPECT_EQ(BazaImpozitului(12500, 2001, false), 13000);
  EXPECT_EQ(BazaImpozitului(12999, 2002, false), 12000);  // always truncated from 2002
  EXPECT_EQ(BazaImpozitului(12567, 2003, true), 12567);
  // Starts at a value the rule cannot pass here, so a callback that was never called would show.
  int64_t primit = -1;
  const int64_t t = Impozit(12567, 2001, false, [&](int64_t v) {
    primit = v;
    return v / 10;
  });
  // The tax scale receives the rounded base, not the 12567 given, and its result is returned
  // unchanged.
  EXPECT_EQ(primit, 13000);
  EXPECT_EQ(t, 1300);
}

TEST(Impozit, SupplementaryDeductionCapAndHalfNotRaised) {
  // Own coefficient 1 plus dependants 1 and 0,5 = 2,5, capped.
  EXPECT_EQ(DeducereaPersonalaSuplimentara(2003, 100000, {100000, 50000}, 1000000), 2000000);
  // Coefficients are in units of 100000. The same 2,5 is held to 1,5 for 2001 and to 2 for 2003.
  EXPECT_EQ(DeducereaPersonalaSuplimentara(2001, 100000, {100000, 50000}, 1000000), 1500000);
  EXPECT_EQ(DeducereaPersonalaSuplimentara(2003, 50000, {}, 1000000), 500000);
  // 1 × 150000 / 100000 is 1,5: an exact half is dropped, and only a larger remainder raises the
  // result.
  EXPECT_EQ(DeducereaPersonalaSuplimentara(2003, 1, {}, 150000), 1);  // remainder exactly 50000
  EXPECT_EQ(DeducereaPersonalaSuplimentara(2003, 1, {}, 150001), 2);
  EXPECT_EQ(DeducereaPersonalaSuplimentara(2005, 100000, {}, 1000000), 0);
}

TEST(Impozit, BasicDeductionBeforeAndFrom2005) {
  TIntrareDeducereDeBaza in;
  in.An = 2004;
  // For 2004 this configured amount is the result, even though ImpozitatAici is still unset; the
  // 2006 case below needs that flag.
  in.DeducereConfigurata = 2800000;
  EXPECT_EQ(DeducereaPersonalaDeBaza(in), 2800000);
  in.FaraDeduceri = true;
  EXPECT_EQ(DeducereaPersonalaDeBaza(in), 0);
  in.FaraDeduceri = false;
  in.An = 2006;
  in.NumarPersoane = 1;
  in.VenitBrutCumulat = 8000000;
  in.BrAlteScoliDed = 4000000;
  in.VeniturDeLaAlteScoli = 2000000;
  EXPECT_EQ(DeducereaPersonalaDeBaza(in), 0);  // taxed elsewhere
  in.ImpozitatAici = true;
  EXPECT_EQ(DeducereaPersonalaDeBaza(in), 3200000);  // income 12.000.000
  // Changes which income from other schools is added to the 8.000.000: BrAlteScoliDed gives
  // 12.000.000, VeniturDeLaAlteScoli gives 10.000.000.
  in.AplicCorectFormulaLaDeducere200501 = true;
  EXPECT_EQ(DeducereaPersonalaDeBaza(in), 3500000);  // income 10.000.000
  in.FaraDeduceri = true;
  EXPECT_EQ(DeducereaPersonalaDeBaza(in), 0);
}

TEST(Impozit, TaxableIncomeNeverNegative) {
  TIntrareVenitImpozabil in;
  in.ImpozitatAici = true;
  in.VenitNet = 1266;
  in.DeducereDeBaza = 190;
  in.DeducereSuplimentara = 6;
  in.VenitScutit = 70;
  // 1266 - 190 - 6 - 70 = 1000.
  EXPECT_EQ(VenitImpozabil(in), 1000);
  in.DeducereDeBaza = 2000;
  EXPECT_EQ(VenitImpozabil(in), 0);
  in.ImpozitatAici = false;
  EXPECT_EQ(VenitImpozabil(in), 0);
  in.ImpozitezPlataCuOra = true;
  in.PlataCuOra = 1099;
  in.CASS = 65;
  // The employee is not taxed here, so only the hourly pay counts: 1099 - 65 = 1034.
  EXPECT_EQ(VenitImpozabil(in), 1034);
  in.Retin1si5Alba = true;
  EXPECT_EQ(VenitImpozabil(in), 1022);  // 1099 × 93 div 100
}

TEST(Impozit, NetIncomeByCalculationDateAndCorrection) {
  TIntrareVenitNet in{1, 1500, 143, 999, 8, 83, 10, 20, false, 5};
  // 1500 - 143 - 8 - 83 - 10 - 20 = 1236. The 999 is the pension, unused here, and the final 5 is
  // a correction that counts only with AreDiferente.
  EXPECT_EQ(VenitNet(in), 1236);
  in.AreDiferente = true;
  EXPECT_EQ(VenitNet(in), 1241);
  in.DataCalculSalarii = 0;  // the pension instead of CAS, deductions not subtracted
  in.AreDiferente = false;
  // 1500 - 999 - 8 - 83 - 10 = 400; the 20 stays out.
  EXPECT_EQ(VenitNet(in), 400);
}

TEST(Impozit, NetSalaryAndRestToPay) {
  // Either of the first two flags subtracts all contributions, 1500 - 234. The third alone
  // subtracts only the 83, and with none the gross remains.
  EXPECT_EQ(SalarNet(true, false, false, 1500, 83, 234), 1266);
  EXPECT_EQ(SalarNet(false, true, false, 1500, 83, 234), 1266);
  EXPECT_EQ(SalarNet(false, false, true, 1500, 83, 234), 1417);
  EXPECT_EQ(SalarNet(false, false, false, 1500, 83, 234), 1500);

  TIntrareRestDePlata in;
  in.TotalBrut = 1500;
  in.SumaContributiilorSociale = 234;
  in.Avans = 100;
  in.AvansAlteVenituri = 10;
  in.Impozit = 172;
  in.SumaRetineri = 20;
  in.RetineriDeduseSiScazute = 30;
  in.CASS = 83;
  in.CorectieSalarNet = 3;
  in.CorectieImpozit = 4;
  // 1500 - 234 - 100 - 10 - 172 - 20 - 30 = 934; the corrections 3 and 4 wait for AreDiferente.
  EXPECT_EQ(RestDePlata(in), 934);
  // The tax of 172 is not subtracted: 934 + 172 = 1106.
  EXPECT_EQ(RestDePlataNeimpozitat(in, true, false), 1106);
  EXPECT_EQ(RestDePlataNeimpozitat(in, true, true), 934);
  EXPECT_EQ(RestDePlataNeimpozitat(in, false, false), 1340);
  // Without the first flag the 234 is left out, but the 83 and the tax are taken: 1340 - 83 - 172
  // = 1085.
  EXPECT_EQ(RestDePlataNeimpozitat(in, false, true), 1085);
  in.AreDiferente = true;
  EXPECT_EQ(RestDePlata(in), 937);
  // Here both corrections are added, 1340 + 3 + 4, while RestDePlata adds only the 3.
  EXPECT_EQ(RestDePlataNeimpozitat(in, false, false), 1347);
}

TEST(Impozit, RestToPaySplitsByPersonalAccount) {
  EXPECT_STREQ(RestDePlataHook(true), "RestDePlata");
  EXPECT_STREQ(RestDePlataHook(false), "RestDePlataNeimpozitat");
  // R1 and R2 name the rule for each part of the payment. In each case one gets the whole rest and
  // the other zero, so nothing is paid twice.
  EXPECT_STREQ(R1(100, true), "RestDePlataHook");
  EXPECT_STREQ(R2(100, true), "ZeroConstant");
  EXPECT_STREQ(R1(100, false), "ZeroConstant");
  EXPECT_STREQ(R2(100, false), "RestDePlataHook");
  EXPECT_STREQ(R1(0, true), "RestDePlataHook");
  EXPECT_STREQ(R1(-1, true), "ZeroConstant");  // a negative rest goes to cash entirely
  EXPECT_STREQ(R2(-1, true), "RestDePlataHook");
}

// A March 2009 pay of 1500 lei, taxed here, no dependants: 9,5 % pension,
// 0,5 % unemployment, 5,5 % health, 16 % tax on the income less the deduction
// of 250 × (1 - 500/2000) = 187,5, raised to 190.
TEST(Impozit, WholePayOfMarch2009) {
  TIntrareCAS cas;
  cas.Baza = 1500;
  // Hundredths of a percent: 1500 × 950 / 10000 = 142,5, rounded up to 143.
  cas.Coeficient = 950;
  cas.SalarMediuBrut = 1693;
  cas.YM = 200903;
  cas.SalarMinim = 600;
  cas.Z = 22;
  const int64_t pensie = ContributieCAS(cas);
  EXPECT_EQ(pensie, 143);  // 142,5
  const int64_t somaj = SomajSimplu2008(1500, 0, 1, 200903);
  EXPECT_EQ(somaj, 8);  // 7,5
  TIntrareCASS cs;
  cs.BazaCalculCASS = 1500;
  cs.YM = 200903;
  const int64_t cass = CASS(cs);
  EXPECT_EQ(cass, 83);  // 82,5
  const int64_t contributii = SumaContributiilorSociale(1, pensie, 0, somaj, cass);
  EXPECT_EQ(contributii, 234);

  // 1500 - 143 - 8 - 83 = 1266, using the contributions already rounded one by one.
  const int64_t net = VenitNet({1, 1500, pensie, 0, somaj, cass, 0, 0, false, 0});
  EXPECT_EQ(net, 1266);
  TIntrareDeducereDeBaza d;
  d.An = 2009;
  d.ImpozitatAici = true;
  d.CalculezInRON = true;
  d.VenitBrutCumulat = 1500;
  const int64_t deducere = DeducereaPersonalaDeBaza(d);
  EXPECT_EQ(deducere, 190);
  TIntrareVenitImpozabil vi;
  vi.ImpozitatAici = true;
  vi.VenitNet = net;
  vi.DeducereDeBaza = deducere;
  const int64_t impozabil = VenitImpozabil(vi);
  EXPECT_EQ(impozabil, 1076);
  // The true keeps 1076 from being cut to 1000. Adding 50 before dividing by 100 rounds to the
  // nearest leu.
  const int64_t impozit = Impozit(impozabil, 2009, true, [](int64_t v) { return (v * 16 + 50) / 100; });
  EXPECT_EQ(impozit, 172);  // 172,16
  TIntrareRestDePlata r;
  r.TotalBrut = 1500;
  r.SumaContributiilorSociale = contributii;
  r.Impozit = impozit;
  // 1500 - 234 - 172 = 1094.
  EXPECT_EQ(RestDePlata(r), 1094);
  // Reaches the same 1266 as VenitNet from the summed contributions, so the two routes must agree.
  EXPECT_EQ(SalarNet(true, false, false, 1500, cass, contributii), 1266);
}
