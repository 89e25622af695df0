#include <gtest/gtest.h>

#include "calculation/rules/SalarIncadrare.h"
#include "platform/Exceptions.h"

namespace salar_incadrare_test {

using namespace calculation;
// The kinds of employment the pay rules take, named here: a source compiled
// in the same batch may make the tax rules' kinds of the same names visible.
using calculation::tiDidactica;
using calculation::tiDidacticaComletataSecondata;
using calculation::tiDidacticaCompletata;
using calculation::tiDidacticaSecondata;
using calculation::tiNedefinit;
using calculation::tiNondidactica;
using calculation::tiNondidacticaSecondata;

namespace {
template <typename F>
QString Mesaj(F&& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.Message();
  }
  return {};
}
const QString kTipNecunoscut = QStringLiteral("Nu pot lucra cu acest tip de incadrare deocamdata");
}  // namespace

TEST(SalarIncadrare, ForwardingByEmploymentKind) {
  const char* asteptat[6] = {"IncadrareDidacticaBazaTransfer",
                             "IncadrareDidacticaBazaTransfer",
                             "IncadrareDidacticaPlusNondidacticaTransfer",
                             "IncadrareDidacticaPlusNondidacticaTransfer",
                             "IncadrareNondidacticaBazaUniversala",
                             "IncadrareNondidacticaPlusNondidacticaTransfer"};
  for (int t = 0; t < 6; ++t) EXPECT_STREQ(kIncadrareUniversala[ColoanaTipIncadrare(t)], asteptat[t]);
  EXPECT_STREQ(kSalarPentruTimpLucratUniversal[ColoanaTipIncadrare(tiNondidactica)],
               "SalarTimpLucratNondidacticBazaTransfer");
  EXPECT_EQ(Mesaj([] { ColoanaTipIncadrare(tiNedefinit); }), kTipNecunoscut);
  EXPECT_EQ(Mesaj([] { ColoanaTipIncadrare(-1); }), kTipNecunoscut);

  EXPECT_STREQ(IncadrareNondidacticaBazaUniversala(false, mcProportional),
               "IncadrareNondidacticaBazaImplicitaTransfer");
  EXPECT_STREQ(IncadrareNondidacticaBazaUniversala(false, mcSpecificat), "IncadrareNondidacticBazaDirectTransfer");
  EXPECT_EQ(Mesaj([] { IncadrareNondidacticaBazaUniversala(true, mcSpecificat); }),
            QStringLiteral("Functia de baza pentru X este didactica"));
  EXPECT_EQ(Mesaj([] { IncadrareUniversalaSecundara(2); }), QStringLiteral("Nu cunosc metoda de calcul"));
  EXPECT_STREQ(IncadrareUniversalaSecundara(mcProportional), "IncadrareSecundaraImplicita");
}

TEST(SalarIncadrare, DisplayNamesOfTheBasePositionColumns) {
  EXPECT_EQ(NumeColoanaBaza(TColoanaBaza::IncadrareDidacticaBaza, tiDidacticaSecondata, "Salar incadrare"),
            "Salar incadrare (Functia de baza)");
  EXPECT_EQ(NumeColoanaBaza(TColoanaBaza::IncadrareDidacticaBaza, tiDidactica, "Salar incadrare"), "Salar incadrare");
  EXPECT_EQ(NumeColoanaBaza(TColoanaBaza::IncadrareDidacticaBaza, tiNondidactica, "x"), "Baza nu este didactica");
  EXPECT_EQ(NumeColoanaBaza(TColoanaBaza::SalarTimpLucratDidacticaBaza, tiNondidacticaSecondata, "x"),
            "baza este nondidactica");
  EXPECT_EQ(NumeColoanaBaza(TColoanaBaza::IncadrareNondidacticaBazaUniversala, tiNondidacticaSecondata, "Incadrare"),
            "Incadrare (functia de baza)");
  EXPECT_EQ(NumeColoanaBaza(TColoanaBaza::TotalSalariiDeBazaNondidacticBaza, tiDidacticaCompletata, "x"),
            "Baza este didactica");
  EXPECT_EQ(VariabilaNumeColoanaBaza(TColoanaBaza::SalarTimpLucratNondidacticBaza, tiNondidactica),
            std::string("SalarTimplLucratNondidacticBazaCompensatTransfer"));
  EXPECT_EQ(VariabilaNumeColoanaBaza(TColoanaBaza::SalarTimpLucratNondidacticBaza, tiDidactica), nullptr);
  EXPECT_EQ(Mesaj([] { NumeColoanaBaza(TColoanaBaza::TotalSalariiDeBazaDidacticBaza, 7, "x"); }), kTipNecunoscut);
}

TEST(SalarIncadrare, NonDidacticSalariesCompensateAndScaleInTheirOrder) {
  const TSetariCompensare c{true, false, 1, 1000};
  // Direct: typed 2000 compensated to 2200, half a norm of 8 hours: 1100.
  EXPECT_EQ(IncadrareNondidacticBazaDirect(2000, std::nullopt, c, true, false, 400, 8), 1100);
  EXPECT_EQ(IncadrareNondidacticBazaDirect(2000, std::nullopt, c, true, true, 400, 8), 2200);
  // With the 2010 rules the December 2009 salary is not compensated at the base...
  EXPECT_EQ(IncadrareNondidacticBazaDirect(2000, 1500, c, true, true, 400, 8), 1500);
  // ...but it is at the secondary employment, and the secondary one is always scaled.
  EXPECT_EQ(IncadrareSecundaraDirect(2000, 1500, c, true, 400, 8), 825);
  EXPECT_EQ(IncadrareSecundaraDirect(2000, std::nullopt, c, false, 800, 8), 2000);
  // Implicit: scale first (1001 × 1100 / 22 = 50050 → 501), then compensate (551.1 → 551).
  EXPECT_EQ(IncadrareNondidacticaBazaImplicita(1001, std::nullopt, c, true, false, 1100, 22), 551);
  EXPECT_EQ(IncadrareNondidacticaBazaImplicita(1001, std::nullopt, c, true, true, 1100, 22), 1101);
  // Secondary implicit: compensate first (1101.1 → 1101), then scale: 550.5 → 551; NormaIntreaga not consulted.
  EXPECT_EQ(IncadrareSecundaraImplicita(1001, std::nullopt, c, true, 1100, 22), 551);
  EXPECT_EQ(IncadrareSecundaraImplicita(1001, std::nullopt, c, false, 1100, 22), 501);
  // With the 2010 rules the December 2009 salary of set 2 stands for the
  // position's, compensated as the typed one is: 1138 -> 1251,8 -> 1252,
  // half a norm 626; not compensated 1138 x 1100 / 22 = 56900 -> 569.
  EXPECT_EQ(IncadrareSecundaraImplicita(1001, 1138, c, true, 1100, 22), 626);
  EXPECT_EQ(IncadrareSecundaraImplicita(1001, 1138, c, false, 1100, 22), 569);
}

TEST(SalarIncadrare, ReferenceSalaryRounding) {
  TSetariReferinta r;
  r.ReferintaDidactici = 100000;  // 1.00000
  r.MetodaRotunjire = 1;
  r.RotunjescLa = 1000;
  const TSetariCompensare nu{};
  // Quotient already a multiple of 1000 stays.
  EXPECT_EQ(SalarReferintaDidactic(3000, r, std::nullopt, true, nu, false, false), 3000);
  EXPECT_EQ(SalarReferintaDidactic(3001, r, std::nullopt, true, nu, false, false), 4000);  // clear: up from 1
  r.RotunjireNormala = true;
  EXPECT_EQ(SalarReferintaDidactic(3500, r, std::nullopt, true, nu, false, false), 3000);  // exact half drops
  EXPECT_EQ(SalarReferintaDidactic(3501, r, std::nullopt, true, nu, false, false), 4000);
  r.RotunjescLa = 0;
  EXPECT_EQ(SalarReferintaDidactic(3501, r, std::nullopt, true, nu, false, false), 3501);
  // The teachers' minimum, then the forced salary replaces everything.
  r.SalarMinimProfesori = 5000;
  EXPECT_EQ(SalarReferintaDidactic(3501, r, std::nullopt, true, nu, false, false), 5000);
  EXPECT_EQ(SalarReferintaDidactic(3501, r, 1234, true, nu, false, false), 1234);
  // Method 0: rounded at 100000 and nothing else (no minimum).
  r.MetodaRotunjire = 0;
  r.ReferintaDidactici = 150000;                                                   // 1.5
  EXPECT_EQ(SalarReferintaDidactic(1001, r, 9999, true, nu, false, false), 1502);  // 1501.5 half up
}

TEST(SalarIncadrare, ReferenceSalaryCurrencyCompensationAndReduction) {
  TSetariReferinta r;
  r.MetodaRotunjire = 1;
  r.CalculezInRON = true;
  r.ReferintaDidactici = 100000;
  // New currency not compatible: minimum in old units × 100000, then / 10^9.
  r.SalarMinimProfesori = 5000000;  // 500 lei in old units
  EXPECT_EQ(SalarReferintaDidactic(10000000LL, r, std::nullopt, true, {}, false, false), 1000);
  EXPECT_EQ(SalarReferintaDidactic(1, r, std::nullopt, true, {}, false, false), 500);
  // Compatible: after the minimum, /10000 up from 4901.
  r.RONcompatibilROL = true;
  r.SalarMinimProfesori = 0;
  EXPECT_EQ(SalarReferintaDidactic(14901, r, std::nullopt, true, {}, false, false), 2);
  EXPECT_EQ(SalarReferintaDidactic(14900, r, std::nullopt, true, {}, false, false), 1);

  TSetariReferinta s;
  s.MetodaRotunjire = 1;
  s.ReferintaDidactici = 100000;
  s.NuRetinCasLaPlataCuOra = true;
  const TSetariCompensare c{true, false, 1, 1000};
  EXPECT_EQ(SalarReferintaDidactic(1000, s, std::nullopt, true, c, true, false), 1100);
  EXPECT_EQ(SalarReferintaDidactic(1000, s, std::nullopt, false, c, true, false), 1000);  // the Tavrin variable
  s.AfisezBifaPentruReducere15procente = true;
  s.MetodaReducere15procente = 2;
  EXPECT_EQ(SalarReferintaDidactic(1150, s, std::nullopt, false, c, true, true), 1000);
  s.MetodaReducere15procente = 1;
  EXPECT_EQ(SalarReferintaDidactic(1000, s, std::nullopt, false, c, true, true), 850);
  EXPECT_EQ(SalarReferintaDidactic(1000, s, std::nullopt, false, c, true, false), 1000);
  EXPECT_EQ(Reducere15Procente(1000, 3), 1000);
}

TEST(SalarIncadrare, CompensatedFamilyFactors) {
  // c = 1000 (10 %), date set.
  EXPECT_EQ(ValoareCompensata(1505, TFactorCompensat::A, 1, false, 1000), 1656);
  EXPECT_EQ(ValoareCompensata(1505, TFactorCompensat::A, 0, false, 1000), 1505);
  EXPECT_EQ(ValoareCompensata(1505, TFactorCompensat::A, 1, true, 1000), 1505);
  // B: nothing at all without compensation.
  EXPECT_EQ(ValoareCompensata(1505, TFactorCompensat::B, 1, true, 1000), 0);
  EXPECT_EQ(ValoareCompensata(1505, TFactorCompensat::B, 0, false, 1000), 1505);
  // C ignores the date, looks at c.
  EXPECT_EQ(ValoareCompensata(1505, TFactorCompensat::C, 0, false, 1000), 1656);
  EXPECT_EQ(ValoareCompensata(1505, TFactorCompensat::C, 1, false, 0), 1505);
  EXPECT_EQ(CompensareSalarPentruTimpLucrat(1505, 1, false, 1000), 151);  // 150.5 half up
  EXPECT_EQ(CompensareSalarPentruTimpLucrat(1505, 1, true, 1000), 0);
  // With FaraCompensare, the non-didactic grid salary stays, the reference salary goes to 0.
  const TMembruCompensat& nc = kFamiliaCompensata[7];
  const TMembruCompensat& ref = kFamiliaCompensata[8];
  EXPECT_STREQ(nc.Variabila, "SalarConformLegiiNC");
  EXPECT_EQ(ValoareCompensata(2000, nc.Factor, 1, true, 1000), 2000);
  EXPECT_STREQ(ref.Variabila, "IncadrareDidacticiRefC");
  EXPECT_EQ(ValoareCompensata(2000, ref.Factor, 1, true, 1000), 0);
  EXPECT_STREQ(kSalarPentruTimpLucratUniversalCompensat[ColoanaTipIncadrare(tiDidacticaComletataSecondata)],
               "SalarTimpLucratDidacticaPlusNondidacticaCompensatTransfer");
}

}  // namespace salar_incadrare_test
