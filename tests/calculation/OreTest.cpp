#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "calculation/rules/Ore.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

using namespace calculation;

TEST(Ore, HoursBoxesReadAsHundredths) {
  struct Caz {
    const char* text;
    int64_t ore;
  } bune[] = {{"12,5", 1250}, {"3", 300}, {"", 0}, {"  7 ", 700}, {"12,05", 1205}, {"12,", 1200}, {"0,75", 75}};
  for (const Caz& c : bune) EXPECT_EQ(CitesteOre(QString::fromUtf8(c.text)), c.ore) << c.text;
  for (const char* rau : {"abc", "1,2,3", "12,123", ",5", "-1", "1.5", "99999999999999999999"})
    EXPECT_THROW(CitesteOre(QString::fromUtf8(rau)), platform::EConvertError) << rau;
}

namespace {
// Stands in for the hours window: records what it was shown, answers as told.
struct FereastraTest {
  QString aratatA, aratatB, raspunsA, raspunsB;
  bool ok = true;
  FereastraOreFn vechi;
  FereastraTest() {
    vechi = SetFereastraOre([this](QString& a, QString& b) {
      aratatA = a;
      aratatB = b;
      a = raspunsA;
      b = raspunsB;
      return ok;
    });
  }
  ~FereastraTest() { SetFereastraOre(std::move(vechi)); }
};
}  // namespace

TEST(Ore, HoursWindowStoresBothBoxesOrNeither) {
  FereastraTest f;
  std::vector<std::pair<int32_t, int32_t>> memorate;
  auto memoreaza = [&](int32_t a, int32_t b) { memorate.emplace_back(a, b); };

  f.raspunsA = "12,5";
  f.raspunsB = "3";
  EXPECT_TRUE(EditeazaPontaje(350, 200, memoreaza));
  EXPECT_EQ(f.aratatA, "3,50");
  EXPECT_EQ(f.aratatB, "2,00");
  ASSERT_EQ(memorate.size(), 1u);
  EXPECT_EQ(memorate[0], std::make_pair(1250, 300));

  // A second box that is not a number keeps the first from being stored too.
  f.raspunsB = "3x";
  EXPECT_THROW(EditeazaPontaje(1250, 300, memoreaza), platform::EConvertError);
  // Hours beyond what the data store hold are refused, not wrapped.
  f.raspunsB = "30000000";
  EXPECT_THROW(EditeazaPontaje(1250, 300, memoreaza), platform::ERangeError);
  // Cancelling changes nothing.
  f.raspunsB = "4";
  f.ok = false;
  EXPECT_FALSE(EditeazaPontaje(1250, 300, memoreaza));
  EXPECT_EQ(memorate.size(), 1u);
}

TEST(Ore, WithoutAWindowNothingIsEdited) {
  FereastraOreFn vechi = SetFereastraOre(nullptr);
  bool apelat = false;
  EXPECT_FALSE(EditeazaPontaje(0, 0, [&](int32_t, int32_t) { apelat = true; }));
  EXPECT_FALSE(apelat);
  SetFereastraOre(std::move(vechi));
}

TEST(Ore, AHeadlessRunAnswersTheHoursWindowFromItsScript) {
  FereastraTest f;  // a registered window is not shown in a headless run
  testsupport::ScopedEnv faraInterfata("QUENDEL_HEADLESS", "1");
  std::vector<std::pair<int32_t, int32_t>> memorate;
  auto memoreaza = [&](int32_t a, int32_t b) { memorate.emplace_back(a, b); };
  {
    testsupport::ScopedEnv ore("QUENDEL_ORE", "12,5;3");
    EXPECT_TRUE(EditeazaPontaje(350, 200, memoreaza));
  }
  ASSERT_EQ(memorate.size(), 1u);
  EXPECT_EQ(memorate[0], std::make_pair(1250, 300));
  EXPECT_TRUE(f.aratatA.isEmpty());
  // Without a script the window is closed: nothing is stored.
  testsupport::ScopedEnv fara("QUENDEL_ORE", "");
  EXPECT_FALSE(EditeazaPontaje(350, 200, memoreaza));
  EXPECT_EQ(memorate.size(), 1u);
}

TEST(Ore, SalaryForHoursWorked) {
  // 2000 lei for 84 of 168 hours.
  EXPECT_EQ(SalarLaOre(2000, 8400, 168), 1000);
  EXPECT_EQ(SalarLaOre(1001, 1100, 22), 501);  // 50050 hundredths, half up
  EXPECT_EQ(SalarLaOre(1000, 0, 168), 0);
  EXPECT_THROW(SalarLaOre(2000, 8400, 0), platform::EDivByZero);
}

TEST(Ore, NightOvertimeAndWeekend) {
  EXPECT_EQ(SporDeNoapte(10, 1680, 25, 168), 25);
  // Without the position's hours a norm nothing is paid (and named), nothing fails.
  EXPECT_EQ(SporDeNoapte(10, 1680, 25, 0), 0);

  const int64_t L = ImpartitorOre(false, 0, 20);
  EXPECT_EQ(L, 1600000);
  EXPECT_EQ(OreSuplimentare(1600, 1000, 0, L), 175);          // 10 hours at 175 %
  EXPECT_EQ(OreSuplimentare(1600, 1000, 500, L), 175 + 100);  // plus 5 hours at 200 %
  EXPECT_EQ(SumaOreSambataDuminica(1600, 1000, 0, L), 100);   // the plain hourly base
  EXPECT_EQ(SumaOreSambataDuminica(1600, 1000, 100, L), 200);
  EXPECT_EQ(ImparteLaOre(800000, L), 1);  // exactly half rounds up
  EXPECT_EQ(ImparteLaOre(799999, L), 0);
  EXPECT_EQ(ImpartitorOre(true, 160, 20), 16000);
  EXPECT_THROW(OreSuplimentare(1600, 1000, 0, ImpartitorOre(false, 0, 0)), platform::EDivByZero);
  EXPECT_THROW(OreSuplimentare(1600, 1000, 0, ImpartitorOre(true, 0, 20)), platform::EDivByZero);

  // Auxiliary staff: fixed amounts and percents of the base before additions.
  std::vector<TSporAuxiliar> sp(2);
  sp[0].Val = 100;
  sp[1].Metoda = TSporAuxiliar::Procent;
  sp[1].ProcentSpor = 250000;
  EXPECT_EQ(BazaOreSuplimentareCuSporuri(1600, sp), 2100);
  EXPECT_EQ(BazaOreSuplimentareCuSporuri(1234, {sp[1]}), 1234 + 309);  // 308.5 half up
  EXPECT_EQ(BazaOreSuplimentareCuSporuri(1233, {sp[1]}), 1233 + 308);
  TSporAuxiliar alta;
  alta.Metoda = TSporAuxiliar::Altul;
  alta.NumeClasa = "TMetodaCalculSporProcentLista";
  try {
    BazaOreSuplimentareCuSporuri(1600, {alta});
    ADD_FAILURE();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TMetodaCalculSporProcentLista"));
  }
}

TEST(Ore, BaseAndSecondaryHoursPay) {
  TSalarLaOre baza;
  baza.SalarFunctie = 2000;
  baza.OreBazaFunctie = 168;
  baza.ValoareAsociata = 3360;
  EXPECT_EQ(SalarTimpLucratBazaLaOre(baza, 8400), 1000);  // mcProportional: the position's salary
  baza.MetodaCalcul = 1;
  EXPECT_EQ(SalarTimpLucratBazaLaOre(baza, 8400), 1680);  // mcSpecificat: the typed one
  TSalarLaOre prof;
  prof.EsteDidactic = true;
  prof.SalarConformLegiiD = 2000;
  prof.NormaCompletaDidactic = 1800;                      // 18 hours a week, 72 a month
  EXPECT_EQ(SalarTimpLucratBazaLaOre(prof, 3600), 1000);  // 36 of 72 hours
  prof.NormaCompletaDidactic = 0;
  EXPECT_THROW(SalarTimpLucratBazaLaOre(prof, 3600), platform::EDivByZero);

  TSalarLaOre sec;
  sec.SalarFunctie = 1000;
  sec.OreBazaFunctie = 80;
  EXPECT_EQ(SalarTimpLucratSumaAlba(sec, 2000, 1000), 1250);  // 20 of 80 hours: 250
}

// Under the 2010 rules the hours are paid from the December 2009 salary of
// the employment's set, whatever the method, as the days are. Worked by
// hand: a position of 1.500 lei over 168 hours whose block gives 1.650:
// 80 hours 1.650 x 80 / 168 = 785,71 -> 786 (the position's 1.500 would
// give 714,29 -> 714); the whole 168 hours 1.650 (not 1.500).
TEST(Ore, HoursUnderThe2010RulesArePaidFromTheDecember2009Salary) {
  struct Caz {
    int32_t metoda;
    std::optional<int64_t> dec2009;
    int64_t pontaj, salar;
  } cazuri[] = {
      {0, std::nullopt, 8000, 714}, {0, 1650, 8000, 786},   {0, 1650, 16800, 1650}, {1, std::nullopt, 8000, 714},
      {1, 1650, 8000, 786},         {1, 1650, 16800, 1650}, {0, 0, 8000, 0},  // an empty block pays nothing (the
                                                                              // statement names it)
  };
  for (const Caz& k : cazuri) {
    TSalarLaOre s;
    s.MetodaCalcul = k.metoda;
    s.SalarFunctie = 1500;
    s.ValoareAsociata = 1500;
    s.OreBazaFunctie = 168;
    s.SalarDec2009 = k.dec2009;
    EXPECT_EQ(SalarTimpLucratBazaLaOre(s, k.pontaj), k.salar) << k.metoda << " " << k.pontaj;
    // The secondary employment's hours the same, beside 10 lei of the base's.
    EXPECT_EQ(SalarTimpLucratSumaAlba(s, k.pontaj, 10), k.salar + 10) << k.metoda << " " << k.pontaj;
  }
  // A teacher's hours already read the grid salary, which is the block's in 2010.
  TSalarLaOre prof;
  prof.EsteDidactic = true;
  prof.SalarConformLegiiD = 2000;
  prof.NormaCompletaDidactic = 1800;
  prof.SalarDec2009 = 5000;
  EXPECT_EQ(SalarTimpLucratBazaLaOre(prof, 3600), 1000);
}

TEST(Ore, CumulatedPercentBaseNeedsTheBonusColumn) {
  std::map<AnsiString, int64_t> coloane{{"Spor auxiliari", 150}};
  auto valoare = [&](const AnsiString& n) -> std::optional<int64_t> {
    auto it = coloane.find(n);
    if (it == coloane.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_EQ(BazaOreSuplimentareCuColoane(1600, {"Spor auxiliari", "Spor auxiliari"}, valoare), 1900);
  try {
    BazaOreSuplimentareCuColoane(1600, {"Spor lipsa"}, valoare);
    ADD_FAILURE();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Nu gasesc coloana pentru sporul Spor lipsa - calcul suma orelor suplimentare"));
  }
}
