/*
 * Checks payroll contribution formulas with figures small enough to redo by hand: unemployment,
 * pension, social insurance, health, personal deduction and configured deductions. Amounts and
 * rates are integers, so the expected values fix both the scale of a rate and its rounding. Most
 * functions take plain arguments or an input structure and give one number, while the forwarding
 * functions return the name of the variable to use. Where an input structure is reused, fields set
 * earlier in a test stay set for the later checks.
 */
#include <gtest/gtest.h>

#include "calculation/taxes/Contributii.h"
#include "platform/Exceptions.h"

namespace contributii_test {

using namespace calculation::taxes;

TEST(Contributii, UnemploymentRateHalvesIn2008) {
  // Rates are in hundredths of a percent, so 100 stands for 1 % and 50 for 0.5 %; an amount
  // multiplied by the rate must be divided by 10000.
  EXPECT_EQ(ProcentSomaj(200712), 100);
  EXPECT_EQ(ProcentSomaj(200801), 50);
  EXPECT_EQ(ProcentSomajProratat(200312), 100);
  EXPECT_EQ(ProcentSomajProratat(200712), 100);
  EXPECT_EQ(ProcentSomajProratat(200805), 50);
}

TEST(Contributii, PersonalDeductionByBracketAndDependants) {
  // The rows fit a full amount up to an income of 10000000 old lei, which then shrinks with the
  // excess over 20000000 and is raised to the next 100000. One dependant at 12000000: 3500000 × (1
  // − 2000000 / 20000000) = 3150000, raised to 3200000. A negative income gives 0.
  struct Caz {
    int32_t persoane;
    // With true the same scale runs in new lei, 10000 times smaller, and the step is 10. No
    // dependants at 1500: 250 × (1 − 500 / 2000) = 187.5, raised to 190.
    bool ron;
    int64_t venit, deducere;
  } cazuri[] = {
      {0, false, 10000000, 2500000},
      {0, false, 0, 2500000},
      {0, false, 20000000, 1300000},  // 1250000 raised to the next 100000
      {1, false, 12000000, 3200000},  // 3150000 raised
      {2, false, 30000000, 0},
      {2, false, 30000001, 0},
      {2, false, 90000000, 0},
      {3, false, -1, 0},
      {3, false, 10000000, 5500000},
      {5, false, 0, 6500000},
      {4, false, 10000001, 6500000},  // 6499999.675 truncated, raised back
      {1, true, 1000, 350},
      {0, true, 1500, 190},  // a 2009 pay of 1500 lei
      {0, true, 3000, 0},
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(DeducerePersonala(c.persoane, c.ron, c.venit), c.deducere) << c.persoane << " " << c.venit;
}

TEST(Contributii, UnemploymentFrom2008OnTheGrossLessDifferencesKeptOut) {
  // The second amount leaves the gross before the rate applies: (150000 − 10000) × 50 / 10000 =
  // 700. The rounding after the division goes up from a remainder of 5000.
  EXPECT_EQ(SomajSimplu2008(150000, 10000, 1, 200803), 700);
  EXPECT_EQ(SomajSimplu2008(150099, 0, 1, 200803), 750);  // remainder 4950
  EXPECT_EQ(SomajSimplu2008(150100, 0, 1, 200803), 751);  // remainder 5000
  EXPECT_EQ(SomajSimplu2008(150100, 0, 0, 200803), 0);    // Fara1procent
}

TEST(Contributii, UnemploymentBefore2008IsProratedOnce) {
  // 1 % of 1.000.000 old lei for a full month, half for half the days.
  EXPECT_EQ(SomajSimpluProratat(1000000, 1, 22, 22, 200312, 500, true), 10000);
  // The 500 is added on top only when the last flag is false: 10000 + 500. With true the same
  // argument has no effect on the result.
  EXPECT_EQ(SomajSimpluProratat(1000000, 1, 22, 22, 200312, 500, false), 10500);
  EXPECT_EQ(SomajSimpluProratat(1000000, 1, 11, 22, 200312, 0, true), 5000);
  // A teacher with a completed norm pays the same rate on his base: 1 % of
  // 2.000.000 × 20/21 = 19047,6.
  EXPECT_EQ(SomajComplicat(2000000, 1, 20, 21, 200505), 19048);
  // 455 is what 10000 gives when divided by the 22 days once more. A full month must cancel out,
  // 22 / 22, and so agree with SomajSimpluProratat.
  EXPECT_EQ(SomajComplicat(1000000, 1, 22, 22, 200312), 10000);  // not 455
  EXPECT_EQ(SomajComplicat(1000000, 1, 22, 22, 200312), SomajSimpluProratat(1000000, 1, 22, 22, 200312, 0, true));
  // Zero working days cannot be prorated; both functions raise an exception instead of returning a
  // figure.
  EXPECT_THROW(SomajComplicat(1000000, 1, 0, 0, 200312), platform::Exception);
  EXPECT_THROW(SomajSimpluProratat(1000000, 1, 0, 0, 200312, 0, true), platform::Exception);
}

TEST(Contributii, SupplementaryPensionProratedAndRoundedAtHundred) {
  // The rate is 5 %, prorated by days: 1000000 × 5 % × 11 / 22 = 25000 in the next check. The flag
  // set to true gives 0 whatever the base.
  EXPECT_EQ(PensieSuplimentara(1000000, false, 22, 22), 50000);
  EXPECT_EQ(PensieSuplimentara(1000000, false, 11, 22), 25000);
  EXPECT_EQ(PensieSuplimentara(1001, false, 7, 22), 16);  // 15,925
  EXPECT_EQ(PensieSuplimentara(1000000, true, 22, 22), 0);
}

TEST(Contributii, EmployerSocialInsuranceCeilingAndMedicalLeave) {
  // The base and the ceiling are both multiplied by the coefficient, the smaller one counts, and
  // the division by 10000 comes last. Here 1000000 × 2225 = 2225000000 is above the ceiling and
  // also beyond the signed 32-bit range, so the product needs 64 bits.
  TIntrareCAS in;
  in.Baza = 1000000;
  in.Coeficient = 2225;
  in.SalarMediuBrut = 1000;
  in.YM = 200707;
  // The two kinds of leave days are added together, 2 + 3 = 5, and raise the ceiling: (11125000 +
  // 197215) / 10000 = 1132.2, giving 1132.
  in.ZileCMFondSalarii = 2;
  in.ZileCMFondCAS = 3;
  in.SalarMinim = 390;
  in.Z = 22;
  // Ceiling 1000 × 5 × 2225 = 11.125.000, plus 5 × 2225 × 390 div 22 = 197.215.
  EXPECT_EQ(ContributieCAS(in), 1132);
  in.YM = 200512;  // no medical-leave part before 2006
  // Without the leave part the ceiling alone gives 11125000 / 10000 = 1112.5, and the half rounds
  // up.
  EXPECT_EQ(ContributieCAS(in), 1113);
  in.Baza = 100;  // under the ceiling: 222.500 → 22 (remainder 2500)
  EXPECT_EQ(ContributieCAS(in), 22);
  in.Baza = 1000000;
  in.YM = 200212;                      // ceiling of three average salaries
  EXPECT_EQ(ContributieCAS(in), 668);  // 6.675.000 rounded at 10000
  in.YM = 200708;                      // 150 average salaries: 333.750.000
  // With no leave days the leave part is 0, so the next result is the bare ceiling: 333750000 /
  // 10000 = 33375.
  in.ZileCMFondSalarii = in.ZileCMFondCAS = 0;
  EXPECT_EQ(ContributieCAS(in), 33375);
  in.Baza = 100000;
  // 100000 × 2225 = 222500000 lies under the ceiling of 333750000, so the base itself counts.
  EXPECT_EQ(ContributieCAS(in), 22250);
  in.Fara5procente = true;
  EXPECT_EQ(ContributieCAS(in), 0);
}

TEST(Contributii, InsuredIncomeAndItsCompensation) {
  // The 100 is subtracted in each row; the settings decide about the 300. Setting 0 keeps it in
  // the base only while both flags are false, setting 1 keeps it although nuRetin is true, and
  // setting 2 takes it out even with both flags false: 1000 − 100 − 300 = 600.
  struct Caz {
    int32_t setare;
    bool impozitez, nuRetin;
    int64_t baza;
  } cazuri[] = {
      {0, false, false, 900}, {0, true, false, 600}, {0, false, true, 600},
      {1, false, true, 900},  {1, true, false, 600}, {2, false, false, 600},
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(BazaCalculContributieCAS(1000, 100, 300, c.setare, c.impozitez, c.nuRetin), c.baza)
        << c.setare << c.impozitez << c.nuRetin;
  EXPECT_EQ(CompensareVenitAsigurat(false, 100000), 0);
  // The rate is 8.29 %: 100000 × 829 / 10000 = 8290.
  EXPECT_EQ(CompensareVenitAsigurat(true, 100000), 8290);
  EXPECT_EQ(CompensareVenitAsigurat(true, 1234), 102);  // 1.022.986
}

TEST(Contributii, HealthRateByPeriodDifferencesAndChildCareCap) {
  TIntrareCASS in;
  in.BazaCalculCASS = 100000;
  in.YM = 200806;
  // The rate is per thousand here and changes with the month: 65 for 200806, 55 for 200807 and 70
  // for 200212.
  EXPECT_EQ(CASS(in), 6500);
  in.YM = 200807;
  EXPECT_EQ(CASS(in), 5500);
  in.YM = 200212;
  EXPECT_EQ(CASS(in), 7000);
  // The flag cancels the contribution whatever the rate: it is tried at 70 per thousand and again
  // at 65.
  in.Fara7procente = true;
  EXPECT_EQ(CASS(in), 0);
  in.YM = 200806;
  EXPECT_EQ(CASS(in), 0);
  in.Fara7procente = false;

  // Health only adds, pension only subtracts, both or neither leave the base.
  in.Diferente = {{1000, false, false, true, false},
                  {2000, false, false, false, true},
                  {4000, false, false, true, true},
                  {8000, false, false, false, false}};
  in.CorectieTotalBrut = 300;
  in.CompensareVenitAsigurat = 200;
  // The base is built as 100000 + 1000 − 2000 + 300 + 200 = 99500. The correction and the
  // compensation are both added; the 4000 and the 8000 leave no trace.
  EXPECT_EQ(CASS(in), 6468);  // 99.500 × 65 = 6.467.500, remainder 500 raises
  in.Diferente.clear();
  in.CorectieTotalBrut = in.CompensareVenitAsigurat = 0;

  // Child-care leave: d = 100.000, minimum salary 50.000, child-care CAS 30.000.
  in.SalarMinim = 50000;
  // A copy, so that its larger child-care amount and its month do not leak into the table below,
  // which goes on using the first structure.
  TIntrareCASS mic = in;  // a child-care CAS above the minimum salary
  mic.CASCopil = 60000;
  mic.PlafonezLaSalarMinim = true;
  mic.YM = 200406;
  EXPECT_EQ(CASS(mic), 5850);  // 100.000 - 60.000 + 50.000
  in.CASCopil = 30000;
  struct Caz {
    bool concediu, plafonez;
    int32_t ym;
    int64_t cass;
  } cazuri[] = {
      {true, true, 200406, 3250},    // capped at the minimum salary
      {true, true, 200409, 0},       // from September 2004 nothing
      {false, true, 200406, 6500},   // 100.000 - 30.000 + min(50.000, 30.000)
      {false, true, 200409, 4550},   // 100.000 - 30.000
      {false, false, 200406, 6500},  // early: the base stays
      {false, false, 200409, 4550}, {true, false, 200409, 4550},
  };
  // The structure is shared by the rows, so each pass sets all three varied fields; one left out
  // would keep the value of the row before.
  for (const Caz& c : cazuri) {
    in.ConcediuMaternitate = c.concediu;
    in.PlafonezLaSalarMinim = c.plafonez;
    in.YM = c.ym;
    EXPECT_EQ(CASS(in), c.cass) << c.concediu << c.plafonez << c.ym;
  }
}

TEST(Contributii, GrossAmountsOfTheDeclarations) {
  EXPECT_EQ(BrutFaraCAS(10000, 300, 700), 9000);
  // The base is capped at five times the second argument: 5 × 100 = 500 replaces 1000, while 400
  // stays as it is. The flag turns the result into 0.
  EXPECT_EQ(BrutPensii(1000, 100, false), 500);
  EXPECT_EQ(BrutPensii(400, 100, false), 400);
  EXPECT_EQ(BrutPensii(400, 100, true), 0);
  EXPECT_EQ(BrutSomaj(true, 5000, 100), 0);
  EXPECT_EQ(BrutSomaj(false, 5000, 100), 4900);
  EXPECT_EQ(VenitScutitDeImpozit(true, 300, 50), 350);
  EXPECT_EQ(VenitScutitDeImpozit(false, 300, 50), 50);
  EXPECT_EQ(Constant15(2004), 15);
  EXPECT_EQ(Constant15(2005), 0);
  // The first argument picks one of the next two amounts and the last two are added: 143 + 8 + 83
  // = 234 with 1, and 50 + 8 + 83 = 141 with 0.
  EXPECT_EQ(SumaContributiilorSociale(1, 143, 999, 8, 83), 234);
  EXPECT_EQ(SumaContributiilorSociale(0, 143, 50, 8, 83), 141);
}

TEST(Contributii, ForwardingByKindLeaveAndOption) {
  // The order of the checks matters: the option in the first argument wins over child-care leave,
  // and both win over the employment kind. Kind 9 therefore passes here, while kind 7 raises once
  // nothing earlier has decided.
  EXPECT_STREQ(PensieSuplimentaraUniversala(1, true, true, 9), "ContributieCASTransfer");  // before any check
  EXPECT_STREQ(PensieSuplimentaraUniversala(0, true, false, 1), "PensieIngrijireCopil");
  EXPECT_STREQ(PensieSuplimentaraUniversala(0, false, true, 1), "PensieSuplimentaraSimpla");
  // Both tables are indexed by employment kind, 0 to 5. Only kinds 1 and 3 go to the complicated
  // formula; an added kind needs an entry in each table and a higher loop limit.
  const char* pensie[] = {"PensieSuplimentaraSimpla", "PensieComplicata",         "PensieSuplimentaraSimpla",
                          "PensieComplicata",         "PensieSuplimentaraSimpla", "PensieSuplimentaraSimpla"};
  const char* somaj[] = {"SomajSimpluTransfer",    "SomajComplicatTransfer", "SomajSimpluTransfer",
                         "SomajComplicatTransfer", "SomajSimpluTransfer",    "SomajSimpluTransfer"};
  for (int tip = 0; tip < 6; ++tip) {
    EXPECT_STREQ(PensieSuplimentaraUniversala(0, false, false, tip), pensie[tip]);
    EXPECT_STREQ(SomajUniversal(false, false, tip), somaj[tip]);
    EXPECT_STREQ(BazaCalculCASS(tip), "BazaCalculCASSSimplu");
  }
  // Kind 9 raises nothing as long as a flag decides first, and of the two flags the first one
  // wins.
  EXPECT_STREQ(SomajUniversal(true, true, 9), "SomajIngrijireCopil");
  EXPECT_STREQ(SomajUniversal(false, true, 9), "SomajSimplu");
  // A try block instead of EXPECT_THROW, because the text of the message is checked too; FAIL ends
  // the test if nothing is thrown.
  try {
    SomajUniversal(false, false, 6);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Nu pot lucra cu acest tip de incadrare deocamdata");
  }
  EXPECT_THROW(PensieSuplimentaraUniversala(0, false, false, 7), platform::Exception);
  EXPECT_THROW(BazaCalculCASS(6), platform::Exception);
}

TEST(Contributii, HealthBaseByTaxPlaceAndOptions) {
  TIntrareBazaCASS in;
  in.DiferentePensii = 100;
  in.Reducere = -50;
  in.G = 10000;
  in.ConcediuFondSalarii = 1000;
  in.ConcediuCAS = 500;
  in.VenitBrutCumulat = 20000;
  in.VenitAlteScoliExplicit = 10;
  in.PrimaAnualaAlteScoli = 20;
  in.DiferenteAlteScoli = 30;
  in.PlataPrinCumulAlteScoli = 40;
  in.PlataCuOra = 777;
  in.ImpozitatAici = true;
  EXPECT_EQ(BazaCalculCASSSimplu(in), 8550);  // 50 + 10000 - 1000 - 500
  in.CompensareTranzitorie = 400;
  EXPECT_EQ(BazaCalculCASSSimplu(in), 8950);
  in.Retin1si5Alba = true;
  // The four amounts from other schools leave the base together: 8950 − (10 + 20 + 30 + 40) =
  // 8850.
  EXPECT_EQ(BazaCalculCASSSimplu(in), 8850);
  in.Calculez7Aiurea = true;  // differences and reduction ignored
  EXPECT_EQ(BazaCalculCASSSimplu(in), 20000);
  in.Calculez7Aiurea = false;
  in.ImpozitatAici = false;
  // Not taxed here but with Retin1si5Alba still set, only the explicit income from other schools
  // is taken off: 8950 − 10 = 8940.
  EXPECT_EQ(BazaCalculCASSSimplu(in), 8940);
  in.Retin1si5Alba = false;
  EXPECT_EQ(BazaCalculCASSSimplu(in), 0);
  in.ImpozitezPlataCuOra = true;
  // For someone not taxed here the base was 0; with this option it becomes the hourly pay alone,
  // 777.
  EXPECT_EQ(BazaCalculCASSSimplu(in), 777);
}

TEST(Contributii, ChildCareContributions) {
  EXPECT_EQ(SomajIngrijireCopil(true, 1000000, 0, true, 22, 22, 200312), 0);
  // The two amounts form one base, (900000 + 100000) × 1 % = 10000. The true after them means no
  // prorating, so 0 days worked does no harm; with false, 11 of 22 days give half.
  EXPECT_EQ(SomajIngrijireCopil(false, 900000, 100000, true, 0, 22, 200312), 10000);
  EXPECT_EQ(SomajIngrijireCopil(false, 900000, 100000, false, 11, 22, 200312), 5000);
  EXPECT_EQ(SomajIngrijireCopil(false, 900000, 100000, true, 0, 22, 200801), 5000);
  EXPECT_THROW(SomajIngrijireCopil(false, 1, 0, false, 11, 0, 200312), platform::Exception);
  EXPECT_EQ(PensieIngrijireCopil(false, 1000), 50);
  EXPECT_EQ(PensieIngrijireCopil(false, 1010), 51);  // 50,5
  EXPECT_EQ(PensieIngrijireCopil(true, 1000), 0);
  EXPECT_EQ(SanatateIngrijireCopil(1001, 7), 858);  // 850,85 → 851, plus 7
  // With the first flag the result is 94 % or 85 % of the 1000, chosen by the second flag. Without
  // it the 2200 is prorated instead: 2200 × 11 / 22 = 1100.
  EXPECT_EQ(CASCopil(true, true, 1000, 2200, 11, 22), 940);
  EXPECT_EQ(CASCopil(true, false, 1000, 2200, 11, 22), 850);
  EXPECT_EQ(CASCopil(false, false, 1000, 2200, 11, 22), 1100);
}

TEST(Contributii, ConfiguredDeductions) {
  TIntrareRetinere in;
  in.Value = 5000;
  EXPECT_EQ(RetinereCalculata(in), 0);  // not in the employee's list
  in.Platita = true;
  EXPECT_EQ(RetinereCalculata(in), 5000);
  in.Mod = crProcentDinTotal;
  in.Value = 150;  // 1,5 %
  in.Baza = 123456;
  // A percentage needs ProcentAlocatLocal or ImpozitatAici besides Platita; either one is enough,
  // as the next checks show. 123456 × 150 / 10000 = 1851.84 rounds to 1852.
  EXPECT_EQ(RetinereCalculata(in), 0);  // percent, not taxed here, not allocated locally
  in.ProcentAlocatLocal = true;
  EXPECT_EQ(RetinereCalculata(in), 1852);  // 1851,84
  in.ProcentAlocatLocal = false;
  in.ImpozitatAici = true;
  EXPECT_EQ(RetinereCalculata(in), 1852);

  EXPECT_EQ(BazaRetinere(crProcentTotalSalariiDeBaza, false, false), TBazaRetinere::TotalSalariiDeBaza);
  EXPECT_EQ(BazaRetinere(crProcentDinTotal, false, false), TBazaRetinere::TotalBrut);
  EXPECT_EQ(BazaRetinere(crProcentSalarConformIncadrarii, false, false), TBazaRetinere::Incadrare);
  EXPECT_EQ(BazaRetinere(crProcentTotalSalariiDeBaza, false, true), TBazaRetinere::TotalSalariiCompletat);
  EXPECT_EQ(BazaRetinere(crProcentDinTotal, false, true), TBazaRetinere::VenitBrutCumulat);
  EXPECT_EQ(BazaRetinere(crProcentSalarConformIncadrarii, false, true), TBazaRetinere::IncadrareCumulata);
  // The first flag overrides the second: the cumulated base is used only when the first is false
  // and the second true.
  EXPECT_EQ(BazaRetinere(crProcentDinTotal, true, true), TBazaRetinere::TotalBrut);
}

}  // namespace contributii_test
