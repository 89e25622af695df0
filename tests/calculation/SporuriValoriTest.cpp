/*
 * Checks how a bonus is valued: the gates that refuse or zero it, the base it is taken from, the
 * percent or proration applied, and the rounding. Statement values reach the rule through
 * callbacks, so a test fills a MediuTest, builds a TMediuSpor from it, runs ValoareSpor, and can
 * then read what was asked for as well as what came out. Further tests cover the texts and
 * identities of bonuses and the sums for the supplementary pension, where a recording lambda plays
 * the rule.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "calculation/rules/SporuriValori.h"
#include "platform/Exceptions.h"

using namespace calculation;

namespace {
// A statement of named values; records what the rule asked for.
struct MediuTest {
  std::map<std::string, int64_t> valori;
  std::vector<std::string> cerute;
  std::vector<bool> cuOrdin42;
  int64_t suma = 0;
  int sumeCerute = 0;
  // The callbacks hold this, so the MediuTest must outlive the environment and stay where it is.
  // Changes made to valori or suma afterwards are seen by an environment already built; T and Z
  // are copied in.
  TMediuSpor Mediu(int64_t T = 22, int64_t Z = 22) {
    TMediuSpor m;
    m.Valoare = [this](const char* v, bool o42) {
      cerute.emplace_back(v);
      cuOrdin42.push_back(o42);
      // at() throws for a name the test did not set, so a rule that looks up an unexpected value
      // fails the test instead of reading 0.
      return valori.at(v);
    };
    m.SumaIncluse = [this] {
      ++sumeCerute;
      return suma;
    };
    m.TimpLucrat = [T] { return T; };
    m.ZileLucratoare = [Z] { return Z; };
    m.VechimeLaCatedra = [] { return 0; };
    return m;
  }
};
// p counts ten-thousandths of a percent: 250000 is 25 %, 100000 is 10 %.
TMetodaSporRegula Procent(TBazaDeCalculSpor b, int32_t p) {
  TMetodaSporRegula m;
  m.Tip = TMetodaSporRegula::Procent;
  m.Baza = b;
  m.ProcentSpor = p;
  return m;
}
// Gives an empty string when f throws nothing, so comparing with an expected message also catches
// a missing exception.
QString Mesaj(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.Message();
  }
  return {};
}
}  // namespace

TEST(SporuriValori, FixedAmountProratedAndCategoryAndEntryGates) {
  // Tip keeps its default, which takes Val as a fixed amount and prorates it by the days.
  TMetodaSporRegula fix;
  fix.Val = 10000;
  MediuTest t;
  // 10000 × 15 × 100 div 22 = 681818: 6818.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::NondidacticBaza, TCategorieSporRegula::csNormal, true, fix, t.Mediu(15, 22)),
            6818);
  // The two abnormal categories answer -1; an entry flag of false in the normal category answers
  // 0.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::NondidacticBaza, TCategorieSporRegula::csAnormalValoric, true, fix, t.Mediu()),
            -1);
  // The entry flag is false here and the answer is still -1, so the category takes precedence over
  // it.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::DidacticBaza, TCategorieSporRegula::csAnormalProcentual, false, fix, t.Mediu()),
            -1);
  EXPECT_EQ(ValoareSpor(TVariantaSpor::Secundar, TCategorieSporRegula::csNormal, false, fix, t.Mediu()), 0);
  EXPECT_THROW(ValoareSpor(TVariantaSpor::Secundar, TCategorieSporRegula::csNormal, true, fix, t.Mediu(15, 0)),
               platform::EDivByZero);
  EXPECT_TRUE(t.cerute.empty());
}

TEST(SporuriValori, PercentRoundsHalfUpOnTheFirstDroppedDigit) {
  // 25 % of 1234 is 308.5, whose dropped 5 rounds up; 1233 gives 308.25 and stays at 308.
  EXPECT_EQ(ProcentSpor(1234, 250000), 309);
  EXPECT_EQ(ProcentSpor(1233, 250000), 308);
  EXPECT_EQ(ProcentSpor(-1234, 250000), -308);  // a negative base is truncated
  EXPECT_EQ(Prorata(1001, 11, 22), 501);

  MediuTest t;
  t.valori["IncadrareNondidacticaBazaUniversala"] = 1234;
  t.suma = 0;
  EXPECT_EQ(ValoareSpor(TVariantaSpor::NondidacticBaza, TCategorieSporRegula::csNormal, true,
                        Procent(TBazaDeCalculSpor::bcConformIncadrarii, 250000), t.Mediu()),
            309);
  // The included bonuses raise the base of the percent method.
  t.suma = 766;
  EXPECT_EQ(ValoareSpor(TVariantaSpor::NondidacticBaza, TCategorieSporRegula::csNormal, true,
                        Procent(TBazaDeCalculSpor::bcConformIncadrarii, 250000), t.Mediu()),
            500);
  // A percent of the salary by classification asks neither the days nor the seniority.
  TMediuSpor md = t.Mediu();
  // These callbacks throw, so a mere request fails the test, even one that would not change the
  // result.
  md.TimpLucrat = md.ZileLucratoare = []() -> int64_t { throw platform::Exception("zilele nu trebuie cerute"); };
  md.VechimeLaCatedra = []() -> int32_t { throw platform::Exception("vechimea nu trebuie ceruta"); };
  EXPECT_EQ(ValoareSpor(TVariantaSpor::NondidacticBaza, TCategorieSporRegula::csNormal, true,
                        Procent(TBazaDeCalculSpor::bcConformIncadrarii, 250000), md),
            500);
}

TEST(SporuriValori, GridBasesAreProratedAndTheOrderGridLeavesTheSection) {
  MediuTest t;
  t.valori["SalarConformLegiiNC"] = 2200;
  // 2200 × 11 / 22 = 1100, of which 10 % is 110.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::Secundar, TCategorieSporRegula::csNormal, true,
                        Procent(TBazaDeCalculSpor::bcSalarGrila, 100000), t.Mediu(11, 22)),
            110);
  // The same name is looked up as for the plain grid; only the flag passed with it differs.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::NondidacticBaza, TCategorieSporRegula::csNormal, true,
                        Procent(TBazaDeCalculSpor::bcLaGrilaOrdin42, 100000), t.Mediu(11, 22)),
            110);
  EXPECT_EQ(t.cuOrdin42, (std::vector<bool>{false, true}));
}

TEST(SporuriValori, SeniorityTablesLastMatchingRowWins) {
  // A row is lower bound, upper bound, percent. 36 ends the first row and starts the second, and
  // the second's 10 % is expected; 61 fits no row and gives 0.
  const std::vector<TRandProcent> r{{0, 36, 50000}, {36, 60, 100000}};
  EXPECT_EQ(ProcentDupaVechime(r, 36), 100000);
  EXPECT_EQ(ProcentDupaVechime(r, 10), 50000);
  EXPECT_EQ(ProcentDupaVechime(r, 61), 0);

  TMetodaSporRegula m;
  m.Tip = TMetodaSporRegula::ProcentLista;
  m.Baza = TBazaDeCalculSpor::bcTotalSalariiDeBaza;
  m.Randuri = r;
  MediuTest t;
  t.valori["SalarTimpLucratDidacticaBazaCompensatTransfer"] = 2000;
  t.suma = 1000;
  TMediuSpor md = t.Mediu();
  md.VechimeLaCatedra = [] { return 36; };
  // The didactic base by seniority takes the time-worked salary, without the included bonuses.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::DidacticBaza, TCategorieSporRegula::csNormal, true, m, md), 200);
  EXPECT_EQ(t.cerute.back(), "SalarTimpLucratDidacticaBazaCompensatTransfer");
  // 10 % of 2000 is 200; with suma it would have been 300. The count shows that the sum is not
  // even requested.
  EXPECT_EQ(t.sumeCerute, 0);
  md.VechimeLaCatedra = [] { return 100; };
  EXPECT_EQ(ValoareSpor(TVariantaSpor::DidacticBaza, TCategorieSporRegula::csNormal, true, m, md), 0);
  // The completion variant adds them in the seniority method only.
  t.valori["TotalSalariiDeBazaCompletare"] = 2000;
  md.VechimeLaCatedra = [] { return 36; };
  // (2000 + 1000) × 10 % = 300, while the plain percent below stays at 10 % of 2000.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::DidacticCompletare, TCategorieSporRegula::csNormal, true, m, md), 300);
  EXPECT_EQ(ValoareSpor(TVariantaSpor::DidacticCompletare, TCategorieSporRegula::csNormal, true,
                        Procent(TBazaDeCalculSpor::bcTotalSalariiDeBaza, 100000), md),
            200);
  EXPECT_EQ(t.sumeCerute, 1);

  // The grid bases are refused here, though the percent method took them for other variants above.
  for (auto b : {TBazaDeCalculSpor::bcSalarGrila, TBazaDeCalculSpor::bcLaGrilaOrdin42}) {
    m.Baza = b;
    EXPECT_EQ(Mesaj([&] { ValoareSpor(TVariantaSpor::DidacticBaza, TCategorieSporRegula::csNormal, true, m, md); }),
              QStringLiteral("Baza de calcul necunoscuta"));
  }
  m.Baza = TBazaDeCalculSpor::bcSalar123;
  EXPECT_EQ(Mesaj([&] { ValoareSpor(TVariantaSpor::Secundar, TCategorieSporRegula::csNormal, true, m, md); }),
            QStringLiteral("Baza de calcul necunoscuta"));
  EXPECT_EQ(Mesaj([] { BazaSpor(TVariantaSpor::NondidacticBaza, false, TBazaDeCalculSpor::bcTotalSalariiDeBaza); }),
            QStringLiteral("Baza de calcul necunoscuta"));
  TMetodaSporRegula alta;
  alta.Tip = TMetodaSporRegula::Alta;
  EXPECT_EQ(Mesaj([&] { ValoareSpor(TVariantaSpor::Secundar, TCategorieSporRegula::csNormal, true, alta, md); }),
            QStringLiteral("Nu cunosc metoda"));
}

TEST(SporuriValori, CumulatedNormAddsTheCompletionBase) {
  MediuTest t;
  t.valori["IncadrareDidacticaBazaTransfer"] = 1000;
  t.valori["IncadrareCompletare"] = 500;
  t.valori["TotalSalar123"] = 300;
  TMetodaSporRegula m = Procent(TBazaDeCalculSpor::bcConformIncadrarii, 100000);
  m.Mod = TModDeCalculSpor::mcLaNormaCumulata;
  TMediuSpor md = t.Mediu();
  // EsteCompletat is not set yet, so the cumulated mode adds nothing: 10 % of 1000.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::DidacticBaza, TCategorieSporRegula::csNormal, true, m, md), 100);
  md.EsteCompletat = true;
  EXPECT_EQ(ValoareSpor(TVariantaSpor::DidacticBaza, TCategorieSporRegula::csNormal, true, m, md), 150);
  m.Baza = TBazaDeCalculSpor::bcSalar123;  // the same total a second time
  // (300 + 300) × 10 % = 60.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::DidacticBaza, TCategorieSporRegula::csNormal, true, m, md), 60);
  // Only the didactic base variant does it.
  EXPECT_EQ(ValoareSpor(TVariantaSpor::NondidacticBaza, TCategorieSporRegula::csNormal, true, m, md), 30);
}

TEST(SporuriValori, DescriptionsListsAndIdentities) {
  // The description comes from the second list, at the position where the name stands in the
  // first.
  EXPECT_EQ(DescriereSpor(TCategorieSporRegula::csNormal, "Spor conditii", {"Spor x", "Spor conditii"},
                          {"10 %", "15 % din incadrare"}),
            "Spor alocat: Spor conditii ( 15 % din incadrare )");
  // The name must match whole; a longer one that merely begins with it does not count.
  EXPECT_EQ(DescriereSpor(TCategorieSporRegula::csNormal, "Spor conditii", {"Spor conditii 2"}, {"x"}),
            "Acest angajat nu primeste sporul selectat");
  EXPECT_EQ(DescriereSpor(TCategorieSporRegula::csAnormalValoric, "Spor", {"Spor"}, {"x"}),
            "Sumele acordate pentru acest spor sunt stabilite de directiune");

  const int liste[6] = {0, 0, 3, 3, 1, 4};
  for (int t = 0; t < 6; ++t) EXPECT_EQ(ListaSporDupaIncadrare(t), liste[t]);
  EXPECT_EQ(Mesaj([] { ListaSporDupaIncadrare(6); }), QStringLiteral("Tipul incadrarii este necunoscut"));

  const TIdentitateSpor id = IdentitateSpor(7, 2, 3, 2);
  EXPECT_EQ(id.IDVariabila, 600007);
  EXPECT_EQ(id.IdSpor, 2002);
  EXPECT_EQ(IdentitateSpor(0, 1, 1, 0).IdSpor, 8);
  EXPECT_EQ(Mesaj([] { IdentitateSpor(0, 6, 0, 0); }), QStringLiteral("NU cunosc fel cont!"));
  EXPECT_THROW(IdentitateSpor(0, 2, 20000, 0), platform::ERangeError);
}

TEST(SporuriValori, SupplementaryPensionBonusSums) {
  // Eligible: not in the base salary, bearing social contributions.
  const std::vector<TSporPensie> sp{{false, true}, {true, true}, {false, false}, {false, true}};
  std::vector<std::pair<TVariantaSpor, int>> cerute;
  // Each result encodes its call: 10 × (i + 1), plus 1000 for the secondary post, so a sum shows
  // which bonuses and variants were used. Only indexes 0 and 3 are eligible, giving 10 and 40.
  auto regula = [&](TVariantaSpor v, int i) {
    cerute.emplace_back(v, i);
    return int64_t{10} * (i + 1) + (v == TVariantaSpor::Secundar ? 1000 : 0);
  };
  // A seconded teacher: the base post's and the secondary post's bonuses.
  EXPECT_EQ(SporuriPensieSimpla(sp, true, true, regula), 10 + 1010 + 40 + 1040);
  EXPECT_EQ(SporuriPensieSimpla(sp, true, false, regula), 10 + 40);
  EXPECT_EQ(cerute.front().first, TVariantaSpor::DidacticBaza);
  EXPECT_EQ(SporuriPensieSimpla(sp, false, true, regula), 10 + 1010 + 40 + 1040);
  EXPECT_EQ(SporuriPensieSimpla(sp, false, false, regula), 50);
  // Emptied so that the check below covers just the two refused cases: with either flag missing
  // the result is 0 and the rule is not called.
  cerute.clear();
  EXPECT_EQ(SporuriPensieCompletare(sp, true, false, regula), 0);
  EXPECT_EQ(SporuriPensieCompletare(sp, false, true, regula), 0);
  EXPECT_TRUE(cerute.empty());
  EXPECT_EQ(SporuriPensieCompletare(sp, true, true, regula), 50);
  EXPECT_EQ(cerute.back(), std::make_pair(TVariantaSpor::DidacticCompletare, 3));
}
