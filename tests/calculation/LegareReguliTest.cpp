/*
 * Tests of the rules that LeagaReguli binds to a catalogue of payroll variables: which variable a
 * forwarding handler picks, what name a variable shows and what value it computes. The cases share
 * one path: RecreeazaVariabilele fills the catalogue, LeagaReguli then binds the handlers, and a
 * handler or variable is asked with a context X whose Angajat is a fake employee. The rules read
 * that employee's fields through the globally registered reader, so the fake has to stay alive
 * while they run. Where a figure depends on other variables, their handlers are replaced after the
 * binding with fixed answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "calculation/CatalogVariabile.h"
#include "calculation/rules/LegareReguli.h"
#include "data/Configurare.h"
#include "data/Enumerations.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/data/FakeStatement.h"

namespace legare_reguli_test {

using namespace calculation;

namespace {
// Employees as whole-number fields by name, registered while it lives.
struct Angajati {
  // Keyed by the employee pointer's address alone. Citeste uses at() on both levels, so an unknown
  // employee or an unset field throws std::out_of_range rather than reading as 0.
  std::map<const void*, std::map<AnsiString, int64_t>> campuri;
  // Supplies distinct addresses to stand for employees, one byte per employee, which limits one
  // instance to 16 of them.
  char chei[16] = {};
  TCampuriAngajat vechi;
  // The previous reader is saved before the new one is registered, so the destructor can put it
  // back. The lambdas capture this, so the object must stay where it was built.
  Angajati() : vechi(CampuriAngajat()) {
    TCampuriAngajat c;
    c.Citeste = [this](data::TAngajat* a, const AnsiString& camp) { return campuri.at(a).at(camp); };
    c.Scrie = [this](data::TAngajat* a, const AnsiString& camp, int32_t v) { campuri[a][camp] = v; };
    InregistreazaCampuriAngajat(c);
  }
  ~Angajati() { InregistreazaCampuriAngajat(vechi); }
  data::TAngajat* Nou(int64_t tip) {
    // Only a key, never read through.
    auto* a = reinterpret_cast<data::TAngajat*>(&chei[campuri.size()]);
    // This first write adds the employee's entry, so the next call sees a larger size() and takes
    // the next byte of chei.
    campuri[a]["TipIncadrare"] = tip;
    // No rate of hourly pay unless a case gives one.
    campuri[a]["SalarReferintaPlataCuOra"] = 0;
    campuri[a]["NrOreReferinta"] = 0;
    return a;
  }
};

// Gives the text of the platform exception f raises, or an empty string if f returns normally, so
// comparing with a non-empty message also proves that it threw. Other exception types pass
// through.
QString Mesaj(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.Message();
  }
  return {};
}
}  // namespace

TEST(LegareReguli, ForwardingAndNamesFollowTheEmploymentKind) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  LeagaReguli(c);
  Angajati ang;
  test::ContextTest X;
  X.Angajat = ang.Nou(data::tiDidacticaSecondata);
  // Calls the bound handler directly and compares the variable it returns by pointer, so no value
  // has to be computed. A handler that was never registered makes at() throw.
  auto forward = [&](const char* v) { return c.Handlere.Forward.at(CheieHandler(v, kEvForward))(c[v], &X); };
  EXPECT_EQ(forward("IncadrareUniversala"), c["IncadrareDidacticaPlusNondidacticaTransfer"]);
  EXPECT_EQ(forward("TotalSalariiDeBazaUniversal"), c["TotalSalariiDeBazaDidacticPlusNondidacticTransfer"]);
  EXPECT_EQ(forward("NumarOreUniversal"), c["NumarOreFunctiaDidacticaBaza"]);
  EXPECT_EQ(c["IncadrareDidacticaBaza"]->GetNume(&X),
            c["IncadrareDidacticaBazaTransfer"]->NumeVariabila + " (Functia de baza)");
  EXPECT_EQ(c["SalarTimpLucratNondidacticBaza"]->GetNume(&X), "Baza este didactica");

  X.Angajat = ang.Nou(data::tiNondidacticaSecondata);
  EXPECT_EQ(forward("SalarPentruTimpLucratUniversal"), c["SalarTimpLucratNondidacticaPlusNondidacticaTransfer"]);
  EXPECT_EQ(forward("SalarPentruTimpLucratUniversalCompensat"),
            c["SalarTimpLucratNondidacticaPlusNondidacticaCompensatTransfer"]);
  // Nou sets both the hourly rate and the reference hours to 0, which leads this non-didactic
  // employee to the zero constant.
  EXPECT_EQ(forward("NumarOreUniversal"), c["ZeroConstant"]);
  // With a rate of hourly pay on her sheet her hours are read.
  ang.campuri[X.Angajat]["SalarReferintaPlataCuOra"] = 1400;
  ang.campuri[X.Angajat]["NrOreReferinta"] = 168;
  EXPECT_EQ(forward("NumarOreUniversal"), c["NumarOreFunctiaDidacticaBaza"]);
  EXPECT_EQ(c["IncadrareNondidacticaBazaUniversala"]->GetNume(&X),
            c["IncadrareNondidacticaBazaUniversala"]->NumeVariabila + " (functia de baza)");
  EXPECT_EQ(c["IncadrareDidacticaBaza"]->GetNume(&X), "Baza nu este didactica");

  // An undefined kind, a null employee and a null context are each refused with their own message
  // instead of falling back to some variable.
  X.Angajat = ang.Nou(data::tiNedefinit);
  EXPECT_EQ(Mesaj([&] { forward("IncadrareUniversala"); }),
            QStringLiteral("Nu pot lucra cu acest tip de incadrare deocamdata"));
  X.Angajat = nullptr;
  EXPECT_EQ(Mesaj([&] { forward("IncadrareUniversala"); }), QStringLiteral("X.Angajat=nil"));
  EXPECT_EQ(Mesaj([&] { c.Handlere.Forward.at("IncadrareUniversala.forward")(nullptr, nullptr); }),
            QStringLiteral("X=nil"));

  // HandlereNecompletate lists handlers still without a rule; a count of 0 shows that these keys
  // are not among them.
  const std::vector<std::string> goale = HandlereNecompletate(c);
  for (const char* k : {"IncadrareUniversala.forward", "IncadrareDidacticaBaza.name", "NumarZileLuna.value"})
    EXPECT_EQ(std::count(goale.begin(), goale.end(), k), 0) << k;
}

TEST(LegareReguli, WholeMonthTotalsAndTheMonthsDays) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  LeagaReguli(c);
  // The total answers by the flag it is asked under.
  test::Constanta total(0, "total");
  // The two answers differ so that the result reveals whether the rule set LunaIntreaga before
  // asking: 2000 with the flag, 1000 without it.
  total.OnGetValue = [](TVariabila*, TContextBaza* X) -> int64_t { return X->LunaIntreaga ? 2000 : 1000; };
  test::Constanta completare(0, "completare");
  completare.OnGetValue = [](TVariabila*, TContextBaza* X) -> int64_t { return X->LunaIntreaga ? 300 : 100; };
  c.Handlere.Forward["TotalSalariiDeBazaUniversal.forward"] = [&](TVariabila*, TContextBaza*) { return &total; };
  c.Handlere.Valoare["TotalSalariiDeBazaCompletare.value"] = [&](TVariabila*, TContextBaza* X) {
    return completare.GetValoare(X);
  };
  test::ContextTest X;
  // The replaced handler above serves a variable that gets its value from a handler. A sum
  // variable adds up its summands instead, so its own are removed and completare becomes the one
  // left.
  if (c["TotalSalariiDeBazaCompletare"]->ClassName() == std::string("TVariabilaSumaNedefinita")) {
    // A sum in the catalogue: count its value through a summand of our own.
    auto* suma = dynamic_cast<TVariabilaSumaNedefinita*>(c["TotalSalariiDeBazaCompletare"]);
    while (suma->Count() > 0) suma->Sterge(0);
    suma->Adauga(&completare);
  }
  EXPECT_EQ(c["TotalSalariiDeBazaFaraTimpSimplu"]->GetValoare(&X), 2000);
  EXPECT_FALSE(X.LunaIntreaga);  // restored
  // With the flag raised for both parts this is 2000 + 300 = 2300; with it down for both it would
  // be 1000 + 100 = 1100.
  EXPECT_EQ(c["TotalSalariiDeBazaFaraTimpComplicat"]->GetValoare(&X), 2300);
  EXPECT_FALSE(X.LunaIntreaga);

  // Neither c nor X is handed this statement; the rule for the month's days finds it by itself.
  configtest::FakeStatement stat;
  stat.month.zile = 21;
  EXPECT_EQ(c["NumarZileLuna"]->GetValoare(&X), 21);
}

TEST(LegareReguli, IncomeFromOtherSchoolsFollowsTheConfiguration) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  LeagaReguli(c);
  Angajati ang;
  configtest::FakeStatement stat;
  data::TStructuraConfigurare cfg(0);
  stat.configurare = &cfg;
  test::ContextTest X;
  X.Angajat = ang.Nou(data::tiDidacticaCompletata);
  auto forward = [&] { return c.Handlere.Forward.at("VeniturDeLaAlteScoliUniversal.forward")(nullptr, &X); };
  EXPECT_EQ(forward(), c["VenitBrutCompletareHook"]);
  X.Angajat = ang.Nou(data::tiNondidactica);
  EXPECT_EQ(forward(), c["ZeroConstant"]);
  // The employee stays the same and just the setting changes, so the new target shows that the
  // configuration is read at each call, not when the rules are bound.
  cfg.Inregistrare()->SetRetin1si5Alba1(true);
  EXPECT_EQ(forward(), c["VenitAlteScoliExplicit"]);
}

TEST(LegareReguli, HourSumsFollowTheEmployeesFlags) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  LeagaReguli(c);
  Angajati ang;
  test::ContextTest X;
  auto forward = [&](const char* v) { return c.Handlere.Forward.at(CheieHandler(v, kEvForward))(c[v], &X); };

  // Didactic base: the taxed-hours flag picks the sum.
  X.Angajat = ang.Nou(data::tiDidacticaSecondata);
  ang.campuri[X.Angajat]["ImpozitezPlataCuOra"] = 1;
  EXPECT_EQ(forward("SumaOreUniversal"), c["SumaOreDidacticaBaza2"]);
  ang.campuri[X.Angajat]["ImpozitezPlataCuOra"] = 0;
  EXPECT_EQ(forward("SumaOreUniversal"), c["SumaOreDidacticaBaza"]);
  // Non-didactic: zero, and the flag is not even read.
  X.Angajat = ang.Nou(data::tiNondidactica);
  // ImpozitezPlataCuOra was not set for this employee, so reading it would throw from at(); a
  // normal return proves the rule decides on the employment kind first.
  EXPECT_EQ(forward("SumaOreUniversal"), c["ZeroConstant"]);
  // A reader that does not know the flag fails loudly instead of guessing.
  X.Angajat = ang.Nou(data::tiDidacticaSecondata);
  EXPECT_THROW(forward("SumaOreUniversal"), std::out_of_range);

  struct Caz {
    int64_t sporuri1, sporuri2;
    const char* tinta;
  };
  // Either bonus flag is enough to choose PlataCuOraSporuri; the plain sum is used when both are
  // 0.
  for (const Caz& k : {Caz{0, 0, "PlataCuOraSuma"}, Caz{1, 0, "PlataCuOraSporuri"}, Caz{0, 1, "PlataCuOraSporuri"},
                       Caz{1, 1, "PlataCuOraSporuri"}}) {
    // A fresh employee per case keeps flags from leaking between cases. With the three above, this
    // test uses 7 of the 16 keys.
    X.Angajat = ang.Nou(data::tiDidactica);
    ang.campuri[X.Angajat]["PrimesteSporuri1"] = k.sporuri1;
    ang.campuri[X.Angajat]["PrimesteSporuri2"] = k.sporuri2;
    EXPECT_EQ(forward("PlataCuOraHook"), c[k.tinta]) << k.sporuri1 << k.sporuri2;
  }
  X.Angajat = nullptr;
  EXPECT_THROW(forward("PlataCuOraHook"), platform::Exception);

  const std::vector<std::string> goale = HandlereNecompletate(c);
  for (const char* k : {"SumaOreUniversal.forward", "PlataCuOraHook.forward"})
    EXPECT_EQ(std::count(goale.begin(), goale.end(), k), 0) << k;
}

TEST(LegareReguli, HourlyPayFromOvertimeHoursAndItsBonuses) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  LeagaReguli(c);
  Angajati ang;
  configtest::FakeStatement stat;
  data::TStructuraConfigurare cfg(0);
  stat.configurare = &cfg;
  cfg.Inregistrare()->SetProcentPco501(50);
  cfg.Inregistrare()->SetProcentPco1001(100);
  // Fixed hour counts, together with the 50 and 100 percents above, make the overtime figures
  // below checkable by hand.
  c.Handlere.Valoare["NumarOre50p.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 250; };
  c.Handlere.Valoare["NumarOre100p.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 100; };
  test::Constanta sumaOre(1000, "sumaOre");
  c.Handlere.Forward["SumaOreUniversal.forward"] = [&](TVariabila*, TContextBaza*) { return &sumaOre; };
  c.Handlere.Valoare["SporuriPco.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 7; };

  // No result cache, so every figure is computed from the fields as they are now.
  test::ContextTest X(false);
  X.Angajat = ang.Nou(data::tiDidactica);
  // References into a std::map stay valid when other entries are added, so changes through f reach
  // the employee that X points to.
  auto& f = ang.campuri[X.Angajat];
  f["SalarReferintaPlataCuOra"] = 12000;
  f["NrOreReferinta"] = 72;
  f["Formula"] = 0;
  // (250 × 50 + 100 × 100) × 12000 div 72 = 3 750 000, rounded at 10000.
  EXPECT_EQ(c["PlataCuOra2"]->GetValoare(&X), 375);
  // Formula 1 raises both percents by 100: 690 000 000 div 72 = 9 583 333.
  f["Formula"] = 1;
  // The percents become 150 and 200: 250 × 150 + 100 × 200 = 57 500, times 12000 is 690 000 000.
  // Dividing by 72 and then by 10000 gives 958.33, hence 958.
  EXPECT_EQ(c["PlataCuOra2"]->GetValoare(&X), 958);
  // The cases below count on the 375 of formula 0.
  f["Formula"] = 0;

  struct Caz {
    int64_t primeste1, primeste2, valoare;
  };
  f["Sporuri1"] = 10;
  f["Sporuri2"] = 20;
  // Sporuri1 raises the hour sum by 10 percent, 1000 to 1100, and Sporuri2 raises the overtime pay
  // by 20 percent, 375 to 450, each under its own flag. The 7 from SporuriPco is added in all four
  // cases. The overtime part comes from the real PlataCuOra2 rule, not from a replacement.
  for (const Caz& k :
       {Caz{0, 0, 1000 + 375 + 7}, Caz{1, 0, 1100 + 375 + 7}, Caz{0, 1, 1000 + 450 + 7}, Caz{1, 1, 1100 + 450 + 7}}) {
    f["PrimesteSporuri1"] = k.primeste1;
    f["PrimesteSporuri2"] = k.primeste2;
    EXPECT_EQ(c["PlataCuOraSporuri"]->GetValoare(&X), k.valoare) << k.primeste1 << k.primeste2;
  }

  // A zero reference of hours leaves the money missing: 0, without a failure.
  f["NrOreReferinta"] = 0;
  // The handler is called directly with a null variable, so this checks the rule itself without
  // going through GetValoare.
  EXPECT_EQ(c.Handlere.Valoare.at("PlataCuOra2.value")(nullptr, &X), 0);
  // Without a configuration there are no overtime percents to apply.
  f["NrOreReferinta"] = 72;
  // The reference hours are back at 72 first, so the exception comes from the absent configuration
  // and not from the zero-hours case.
  stat.configurare = nullptr;
  EXPECT_THROW(c.Handlere.Valoare.at("PlataCuOra2.value")(nullptr, &X), platform::Exception);

  const std::vector<std::string> goale = HandlereNecompletate(c);
  for (const char* k : {"PlataCuOra2.value", "PlataCuOraSporuri.value"})
    EXPECT_EQ(std::count(goale.begin(), goale.end(), k), 0) << k;
}

}  // namespace legare_reguli_test
