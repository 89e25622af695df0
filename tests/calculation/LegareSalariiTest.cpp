#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calculation/CatalogVariabile.h"
#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/rules/LegareSalarii.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/StatementServices.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation::legare_salarii_test {
namespace {

using test::Constanta;

const char* kFolder = "C:\\Salarii\\";

QString Mesaj(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.Message();
  }
  return QStringLiteral("<nimic>");
}

// The demo school made current; the rules read its positions, bonuses,
// configuration and month, which each test shapes in memory. Days worked and
// timesheet hours are fixed through their slots.
class SalariiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ElibereazaStatele();
    tools::ScrieInstitutiaDemo(kFolder);
    s = &CreeazaStatDePlata(kFolder);
    SetStatCurent(s);
    c = &s->Catalog;
    Fixeaza("TimpLucrat", 23);
    // The figures below are worked without the new-lei conversion of the
    // reference salary and without the compensation date, each test setting
    // what it needs.
    Cfg().SetCalculezInRON1(false);
    Cfg().SetDataCalculSalarii1(0);
  }
  void TearDown() override { ElibereazaStatele(); }

  void Fixeaza(const char* variabila, int64_t v) {
    c->Handlere.Valoare[CheieHandler(variabila, kEvValoare)] = [v](TVariabila*, TContextBaza*) { return v; };
  }
  data::ITTStructuraConfigurareV2_Ver1& Cfg() { return *s->Configurare()->Inregistrare(); }
  data::TLunaCurentaDB& Luna() { return s->DateLunaCurenta(); }
  data::TFunctieNondidactica& Functie(const char* nume, int32_t salar, int32_t ore) {
    data::TListaFunctii& f = *s->ListaFunctii();
    auto& n = dynamic_cast<data::TFunctieNondidactica&>(*f.GetFunctie(f.IndexDupaNume(nume)));
    n.SalarIncadrare = salar;
    n.Ore = ore;
    n.Pe = 2;  // hours per month
    return n;
  }
  std::unique_ptr<data::TIncadrareNondidactica> Incadrare(const char* functie, int32_t norma,
                                                          data::TMetodaCalculNondidactica metoda, int64_t valoare) {
    auto inc = data::TIncadrareNondidactica::Create(s->Index());
    inc->Inregistrare()->SetNumeFunctie1(functie);
    inc->Inregistrare()->SetDimensiuneNorma1(norma);
    inc->Inregistrare()->SetValoareAsociata1(valoare);
    inc->Inregistrare()->SetMetodaCalcul1(metoda);
    return inc;
  }
  data::TAngajat& Adauga(std::unique_ptr<data::TAngajat> a) {
    a->Inregistrare()->SetNume1("Test " + std::to_string(numar_++));
    data::TAngajat* p = a.get();
    s->ListaAngajati().Add(std::move(a));
    return *p;
  }
  // A non-didactic employee on one position, optionally with a secondary one.
  data::TAngajat& Nondidactic(const char* functie, int32_t norma, data::TMetodaCalculNondidactica metoda,
                              int64_t valoare, const char* secundara = nullptr, int32_t normaSecundara = 0,
                              data::TMetodaCalculNondidactica metodaSecundara = data::mcProportional,
                              int64_t valoareSecundara = 0) {
    auto a = data::TAngajat::Create(s->Index());
    a->SetTipIncadrare(secundara ? data::tiNondidacticaSecondata : data::tiNondidactica);
    a->SetFunctiaNondidacticaBaza(Incadrare(functie, norma, metoda, valoare));
    if (secundara)
      a->SetFunctiaNondidacticaSecundara(Incadrare(secundara, normaSecundara, metodaSecundara, valoareSecundara));
    return Adauga(std::move(a));
  }
  data::TAngajat& Didactic(data::TTipIncadrare tip, const char* functie, int32_t norma) {
    auto a = data::TAngajat::Create(s->Index());
    a->SetTipIncadrare(tip);
    auto inc = data::TIncadrareDidacticaSimpla::Create(s->Index());
    inc->Inregistrare()->SetNumeFunctie1(functie);
    inc->Inregistrare()->SetNormaDidactica1(norma);
    a->SetFunctiaDidacticaBaza(std::move(inc));
    if (tip == data::tiDidacticaCompletata) {
      auto compl_ = data::TIncadrareDidacticaSimpla::Create(s->Index());
      compl_->Inregistrare()->SetNumeFunctie1("Invatator");
      compl_->Inregistrare()->SetNormaDidactica1(1800 - norma);
      a->SetFunctiaDidacticaCompletare(std::move(compl_));
    }
    return Adauga(std::move(a));
  }
  void Compensare(bool masca, int32_t data, int32_t coeficient) {
    Cfg().SetMaschez8291(masca);
    Cfg().SetDataCalculSalarii1(data);
    Cfg().SetCoeficientCompensare1(coeficient);
  }
  int64_t Val(const char* variabila) { return (*c)[variabila]->GetValoare(&X); }
  QString Eroare(const char* variabila) {
    return Mesaj([&] { (*c)[variabila]->GetValoare(&X); });
  }
  // A bonus rule of the statement for the bonus at index i.
  int64_t Spor(const char* cheie, int i) {
    Constanta sender;
    sender.Tag = i;
    return c->Handlere.Valoare.at(cheie)(&sender, &X);
  }
  data::TSpor& SporDemo(int i) { return *s->ListaSporuri()->GetSpor(i); }
  // Months at the chair through the user's correction; the cached seniority is dropped.
  static void Catedra(data::TAngajat& a, int32_t luni) {
    a.Vechime()->CorectieCatedra = luni;
    a.Vechime()->SetProcentCrestere(0);
  }

  testsupport::TempRoot root;
  TImageColection* s = nullptr;
  TCatalogVariabile* c = nullptr;
  // No result cache: each figure is computed from the data as they are now.
  test::ContextTest X{false};
  int numar_ = 0;
};

// The demo's bonuses: 0 seniority by months at the chair, 1 a fixed amount
// (variant 01), 2 a night bonus of 25 % of the salary for time worked.
constexpr int kVechime = 0, kDirigentie = 1, kNoapte = 2;

TEST_F(SalariiTest, NonTeachingSalaryForHoursWorkedAndTheImplicitSalaries) {
  Functie("Secretar", 2000, 168);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcProportional, 0);
  X.Angajat = &a;
  Fixeaza("Pontaj1", 8400);
  // 2000 × 8400 div 168 = 100000, rounded at 100.
  EXPECT_EQ(Val("SalarTimpLucratBazaLaOre"), 1000);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaImplicita"), 2000);
  EXPECT_EQ(Val("IncadrareUniversala"), 2000);
  a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetDimensiuneNorma1(8400);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaImplicita"), 1000);
  EXPECT_EQ(Val("DimensiuneaNormeiNondidacticBaza"), 8400);
  // The whole norm leaves the base salary unscaled.
  X.NormaIntreaga = true;
  EXPECT_EQ(Val("IncadrareNondidacticaBazaImplicita"), 2000);
  X.NormaIntreaga = false;

  // A typed salary: 3000 × 8400 div 168 = 150000.
  a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetMetodaCalcul1(data::mcSpecificat);
  a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetValoareAsociata1(3000);
  EXPECT_EQ(Val("SalarTimpLucratBazaLaOre"), 1500);
  EXPECT_EQ(Val("IncadrareNondidacticBazaDirect"), 1500);
  EXPECT_EQ(Val("IncadrareUniversala"), 1500);
  EXPECT_EQ(Val("SalarConformLegiiN"), 3000);

  // Half a norm of an eight-hour position: 2000 × 400 div 8 = 100000.
  Functie("Secretar", 2000, 8);
  a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetValoareAsociata1(2000);
  a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetDimensiuneNorma1(400);
  EXPECT_EQ(Val("IncadrareNondidacticBazaDirect"), 1000);
  X.NormaIntreaga = true;
  EXPECT_EQ(Val("IncadrareNondidacticBazaDirect"), 2000);
  X.NormaIntreaga = false;

  // A position without hours cannot scale: no salary (the statement names
  // the position's missing hours), not a failure the statement shows as 1.
  Functie("Secretar", 2000, 0);
  EXPECT_EQ(Val("IncadrareNondidacticBazaDirect"), 0);
  // On rest leave the hours salary is the salary for time worked.
  X.ZileConcediuOdihna = true;
  Functie("Secretar", 2000, 8);
  EXPECT_EQ(Val("SalarTimpLucratBazaLaOre"), Val("SalarTimpLucratNondidacticBaza"));
}

TEST_F(SalariiTest, SecondaryEmploymentIsCompensatedFirstAndAlwaysScaled) {
  Functie("Secretar", 2000, 168);
  Functie("Paznic", 1000, 160);
  data::TAngajat& a = Nondidactic("Secretar", 8400, data::mcProportional, 0, "Paznic", 8000);
  X.Angajat = &a;
  EXPECT_EQ(Val("IncadrareSecundaraImplicita"), 500);
  EXPECT_EQ(Val("IncadrareUniversalaSecundara"), 500);
  EXPECT_EQ(Val("IncadrareSecundaraReferinta"), 1000);
  EXPECT_EQ(Val("DimensiiuneaNormeiSecundare"), 8000);
  X.NormaIntreaga = true;
  EXPECT_EQ(Val("IncadrareSecundaraImplicita"), 500);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaImplicita"), 2000);
  X.NormaIntreaga = false;
  // Both employments of kind 5: 1000 + 500.
  EXPECT_EQ(Val("IncadrareUniversala"), 1500);

  // Hours at both positions: 1000 × 4000 div 160 = 25000 → 250, plus 2000 × 8400 div 168 → 1000.
  Fixeaza("Pontaj1", 8400);
  Fixeaza("Pontaj2", 4000);
  EXPECT_EQ(Val("SalarTimpLucratSumaAlba"), 1250);

  // Compensated by 10 %: the secondary salary before scaling (1100 → 550),
  // the base one after (1000 → 1100).
  Compensare(true, 1, 1000);
  a.Inregistrare()->SetNuPrimesteCoeficientCompensare1(true);
  EXPECT_EQ(Val("IncadrareSecundaraImplicita"), 550);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaImplicita"), 1100);
  EXPECT_EQ(Val("IncadrareSecundaraReferinta"), 1100);
  a.GetFunctiaNondidacticaSecundara()->Inregistrare()->SetMetodaCalcul1(data::mcSpecificat);
  a.GetFunctiaNondidacticaSecundara()->Inregistrare()->SetValoareAsociata1(1200);
  EXPECT_EQ(Val("IncadrareSecundaraDirect"), 660);
  EXPECT_EQ(Val("IncadrareUniversalaSecundara"), 660);
}

TEST_F(SalariiTest, ReferenceSalaryOfThePositionIsCompensatedWhenTheEmployeeIsFlagged) {
  Functie("Secretar", 1500, 168);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcProportional, 0);
  X.Angajat = &a;
  Compensare(true, 1, 1000);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaReferinta"), 1500);  // flag clear
  a.Inregistrare()->SetNuPrimesteCoeficientCompensare1(true);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaReferinta"), 1650);
  Functie("Secretar", 1505, 168);  // 1655.5
  EXPECT_EQ(Val("IncadrareNondidacticaBazaReferinta"), 1656);
  Cfg().SetCompensareaDupaBrut1(true);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaReferinta"), 1505);
  Cfg().SetCompensareaDupaBrut1(false);
  Cfg().SetDataCalculSalarii1(0);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaReferinta"), 1505);

  // A non-didactic employment that names a teaching position has no salary or hours to read.
  X.Angajat = &Nondidactic("Profesor", 16800, data::mcProportional, 0);
  EXPECT_EQ(Eroare("IncadrareNondidacticaBazaReferinta"), QStringLiteral("Functia de baza nu este nondidactica"));
  EXPECT_EQ(Eroare("IncadrareNondidacticaBazaImplicita"), QStringLiteral("Functia de baza nu este nondidactica"));

  // The non-didactic rules refuse a didactic employee.
  X.Angajat = &Didactic(data::tiDidactica, "Profesor", 1800);
  for (const char* v : {"IncadrareNondidacticaBazaReferinta", "IncadrareNondidacticBazaDirect",
                        "IncadrareNondidacticaBazaImplicita", "DimensiuneaNormeiNondidacticBaza"})
    EXPECT_EQ(Eroare(v), QStringLiteral("Functia de baza pentru X este didactica")) << v;
  EXPECT_EQ(Mesaj([&] { c->Handlere.Forward.at("IncadrareNondidacticaBazaUniversala.forward")(nullptr, &X); }),
            QStringLiteral("Functia de baza pentru X este didactica"));
  X.Angajat = nullptr;
  EXPECT_EQ(Eroare("IncadrareNondidacticaBazaReferinta"), QStringLiteral("X.Angajat=nil"));
  EXPECT_EQ(Mesaj([&] { c->Handlere.Valoare.at("SalarConformLegiiN.value")(nullptr, nullptr); }),
            QStringLiteral("X=nil"));
}

TEST_F(SalariiTest, TheDecember2009SalaryReplacesTheClassificationIn2010) {
  Functie("Secretar", 2000, 168);
  Functie("Paznic", 1000, 160);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcSpecificat, 1800, "Paznic", 8000, data::mcSpecificat, 700);
  X.Angajat = &a;
  auto* r = a.Inregistrare();
  r->SetInt64ByName("BazaDec2009_1", 900);
  r->SetStringByName("NumeSporDec2009_1_idx_1", "Spor de vechime");
  r->SetInt64ByName("ValSporDec2009_1_idx_1", 100);
  r->SetStringByName("NumeSporDec2009_1_idx_2", "Spor desfiintat");  // no longer configured
  r->SetInt64ByName("ValSporDec2009_1_idx_2", 50);
  r->SetInt64ByName("VechimeDec2009_1", 20);
  r->SetInt64ByName("BazaDec2009_2", 1000);
  Compensare(true, 1, 1000);
  r->SetNuPrimesteCoeficientCompensare1(true);

  // 2008: the typed salaries.
  EXPECT_EQ(Val("IncadrareNondidacticBazaDirect"), 1980);
  EXPECT_EQ(Val("IncadrareSecundaraDirect"), 385);

  Luna().FAn = 2010;
  ASSERT_TRUE(AplicOrdinul42din2010());
  // 900 + 100, not compensated: the seniority of 20 is not paid beside the
  // December amount of "Spor de vechime", which pays this employment's
  // seniority already.
  EXPECT_EQ(Val("IncadrareNondidacticBazaDirect"), 1000);
  // The implicit salary takes it too, and compensates it.
  EXPECT_EQ(Val("IncadrareNondidacticaBazaImplicita"), 1100);
  // A slot of a bonus that pays no seniority leaves the seniority paid:
  // 900 + 100 + 20.
  r->SetStringByName("NumeSporDec2009_1_idx_1", "Spor de dirigentie");
  EXPECT_EQ(Val("IncadrareNondidacticBazaDirect"), 1020);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaImplicita"), 1122);
  // Set 2 is compensated (1100), the direct one then scaled to half.
  EXPECT_EQ(Val("IncadrareSecundaraReferinta"), 1100);
  EXPECT_EQ(Val("IncadrareSecundaraDirect"), 550);
  // The implicit secondary salary has no 2010 case.
  EXPECT_EQ(Val("IncadrareSecundaraImplicita"), 550);

  // The grid salary is the January 2010 grid of the statement's package: both
  // sets' bases and the seniority, 900 + 1000 + 20.
  TVariabila* grila = c->Handlere.Forward.at("SalarConformLegii.forward")(nullptr, &X);
  ASSERT_TRUE(s->Coloane.PachetOrdinul42);
  EXPECT_EQ(grila, &s->Coloane.PachetOrdinul42->GrilaIan2010);
  EXPECT_EQ(Val("SalarConformLegii"), 1920);
  Cfg().SetNuAplicOrdinul42din20101(true);
  EXPECT_EQ(c->Handlere.Forward.at("SalarConformLegii.forward")(nullptr, &X), (*c)["SalarConformLegiiN"]);
  Cfg().SetNuAplicOrdinul42din20101(false);

  // Inside a bonus the 2010 rules are suspended: 25 % of the position's 2000, not of 1020.
  a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetMetodaCalcul1(data::mcProportional);
  a.GetFunctiaNondidacticaBaza()->Sporuri = {"00Spor de noapte"};
  a.ActualizeazaIndexSporuri();
  Compensare(false, 0, 0);
  EXPECT_EQ(Val("IncadrareNondidacticaBazaImplicita"), 1020);
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kNoapte), 500);
  EXPECT_EQ(NivelFaraOrdinul42(), 0);
  EXPECT_TRUE(AplicOrdinul42din2010());
}

// The hours of a timesheet under the 2010 rules are paid from the block, as
// the days are. Worked by hand: a secretary of 1.500 lei over 168 hours,
// whose block holds 1.500 and 150 of "Spor de dirigentie" (1.650): 80 hours
// 1.650 x 80 / 168 = 785,71 -> 786 (714 in 2009, from the position); the
// whole 168 hours 1.650. His guard's post, 1.000 lei over 160 hours, whose
// set 2 holds 1.200: 80 hours 1.200 x 80 / 160 = 600 beside the 786.
TEST_F(SalariiTest, HoursUnderThe2010RulesArePaidFromTheDecember2009Block) {
  Functie("Secretar", 1500, 168);
  Functie("Paznic", 1000, 160);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcProportional, 0, "Paznic", 16000);
  X.Angajat = &a;
  auto* r = a.Inregistrare();
  r->SetInt64ByName("BazaDec2009_1", 1500);
  r->SetStringByName("NumeSporDec2009_1_idx_1", "Spor de dirigentie");
  r->SetInt64ByName("ValSporDec2009_1_idx_1", 150);
  r->SetInt64ByName("BazaDec2009_2", 1200);
  Fixeaza("Pontaj1", 8000);
  Fixeaza("Pontaj2", 8000);
  EXPECT_EQ(Val("SalarTimpLucratBazaLaOre"), 714);
  EXPECT_EQ(Val("SalarTimpLucratSumaAlba"), 500 + 714);
  Luna().FAn = 2010;
  ASSERT_TRUE(AplicOrdinul42din2010());
  EXPECT_EQ(Val("SalarTimpLucratBazaLaOre"), 786);
  EXPECT_EQ(Val("SalarTimpLucratSumaAlba"), 600 + 786);
  // The typed salary gives way to the block as well.
  a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetMetodaCalcul1(data::mcSpecificat);
  a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetValoareAsociata1(1500);
  EXPECT_EQ(Val("SalarTimpLucratBazaLaOre"), 786);
  Fixeaza("Pontaj1", 16800);
  EXPECT_EQ(Val("SalarTimpLucratBazaLaOre"), 1650);
  // The 2010 rules turned off: the typed salary.
  Cfg().SetNuAplicOrdinul42din20101(true);
  EXPECT_EQ(Val("SalarTimpLucratBazaLaOre"), 1500);
}

TEST_F(SalariiTest, GridSalariesAndTheCompensatedFamily) {
  Functie("Secretar", 2000, 168);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcSpecificat, 1500);
  X.Angajat = &a;
  // Without the mask the coefficient is the employee's own: 10 %.
  Compensare(false, 1, 1000);
  a.Inregistrare()->SetNuPrimesteCoeficientCompensare1(true);
  EXPECT_EQ(c->Handlere.Forward.at("SalarConformLegii.forward")(nullptr, &X), (*c)["SalarConformLegiiN"]);
  EXPECT_EQ(Val("SalarConformLegii"), 1500);
  EXPECT_EQ(Val("SalarConformLegiiNC"), 1650);
  EXPECT_EQ(Val("SalarPentruTimpLucratUniversal"), 1500);
  EXPECT_EQ(Val("CompensareSalarPentruTimpLucrat"), 150);
  EXPECT_EQ(Val("SalarPentruTimpLucratNondidacticBazaCompensat"), 1650);
  EXPECT_EQ(Val("SalarPentruTimpLucratUniversalCompensat"), 1650);
  // 11 of 22 days: 750, compensated 825.
  Luna().FZileLucratoare = 22;
  Fixeaza("TimpLucrat", 11);
  EXPECT_EQ(Val("SalarPentruTimpLucratNondidacticBazaCompensat"), 825);
  EXPECT_EQ(Val("CompensareSalarPentruTimpLucrat"), 75);

  // Without compensation the salaries keep their source (a non-teaching
  // salary for time worked too: leave pay is computed so); only the
  // teaching reference salary's factor B gives 0.
  X.FaraCompensare = true;
  EXPECT_EQ(Val("SalarConformLegiiNC"), Val("SalarConformLegiiN"));
  EXPECT_EQ(Val("SalarPentruTimpLucratNondidacticBazaCompensat"), 750);
  EXPECT_EQ(Val("CompensareSalarPentruTimpLucrat"), 0);
  X.FaraCompensare = false;
  // Before the compensation date both families keep the source.
  Cfg().SetDataCalculSalarii1(0);
  EXPECT_EQ(Val("SalarConformLegiiNC"), 1500);
  EXPECT_EQ(Val("SalarPentruTimpLucratNondidacticBazaCompensat"), 750);
  EXPECT_EQ(Val("CompensareSalarPentruTimpLucrat"), 0);

  // A teacher's grid salary is 0 in the non-didactic rule.
  X.Angajat = &Didactic(data::tiDidactica, "Profesor", 1800);
  EXPECT_EQ(Val("SalarConformLegiiN"), 0);
  EXPECT_EQ(c->Handlere.Forward.at("SalarConformLegii.forward")(nullptr, &X), (*c)["SalarConformLegiiD"]);
  X.FaraCompensare = true;
  EXPECT_EQ(Val("IncadrareDidacticiRefC"), 0);
}

TEST_F(SalariiTest, TeachingReferenceSalaryNormsAndHierarchyFactor) {
  // The demo's teacher: salary factor 145000, a norm of 18 hours for every seniority.
  data::TAngajat& a = Didactic(data::tiDidactica, "Profesor", 1500);
  X.Angajat = &a;
  EXPECT_EQ(Val("FactorIerarhizare"), 145000);
  EXPECT_EQ(Val("NormaCompletaDidactic"), 1800);
  EXPECT_EQ(Val("NormaScoalaDeBaza"), 1500);
  X.NormaIntreaga = true;
  EXPECT_EQ(Val("NormaScoalaDeBaza"), 1800);
  X.NormaIntreaga = false;

  // 145000 × 150000 (1.5 with five decimals) = 217500 whole.
  Cfg().SetReferintaDidactici1(150000);
  Cfg().SetMetodaRotunjire1(0);
  EXPECT_EQ(Val("IncadrareDidacticiRef"), 217500);
  Cfg().SetMetodaRotunjire1(1);
  Cfg().SetRotunjescLa1(1000);
  Cfg().SetRotunjireNormala1(true);
  EXPECT_EQ(Val("IncadrareDidacticiRef"), 217000);  // an exact half rounds down
  Cfg().SetRotunjireNormala1(false);
  EXPECT_EQ(Val("IncadrareDidacticiRef"), 218000);
  Cfg().SetSalarMinimProfesori1(300000);
  EXPECT_EQ(Val("IncadrareDidacticiRef"), 300000);
  EXPECT_EQ(Val("SalarConformLegii"), 300000);

  // The position's forced salary, compensated for the reference variable only
  // when hourly pay keeps no contributions.
  auto& profesor = dynamic_cast<data::TFunctieDidactica&>(*s->ListaFunctii()->GetFunctie(a.IndexFunctieBaza()));
  profesor.SalarFortat = true;
  profesor.SalarTotal = 2500;
  EXPECT_EQ(Val("IncadrareDidacticiRef"), 2500);
  Compensare(true, 1, 1000);
  a.Inregistrare()->SetNuPrimesteCoeficientCompensare1(true);
  Cfg().SetNuRetinCasLaPlataCuOra1(true);
  EXPECT_EQ(Val("IncadrareDidacticiRef"), 2750);
  EXPECT_EQ(Val("IncadrareDidacticiRefTavrin"), 2500);
  // The 15 % reduction: 2750 × 85 div 100.
  a.Inregistrare()->SetBifatReducSalarCu15procente1(true);
  Cfg().SetAfisezBifaPentruReducere15procente1(true);
  Cfg().SetMetodaReducere15procente1(1);
  EXPECT_EQ(Val("IncadrareDidacticiRef"), 2337);

  // The teaching rules refuse a non-didactic employee.
  Functie("Secretar", 2000, 168);
  X.Angajat = &Nondidactic("Secretar", 16800, data::mcProportional, 0);
  for (const char* v : {"FactorIerarhizare", "NormaCompletaDidactic", "NormaScoalaDeBaza"})
    EXPECT_EQ(Eroare(v), QStringLiteral("X.Angajat->Baza nondidactica")) << v;
}

TEST_F(SalariiTest, TeacherFromTheGridToTheSeniorityBonus) {
  // A factor of 1,45 on a reference of 1000 lei, a norm of 18 whole hours.
  Cfg().SetReferintaDidactici1(1000);
  data::TAngajat& a = Didactic(data::tiDidactica, "Profesor", 1800);
  X.Angajat = &a;
  dynamic_cast<data::TFunctieDidactica&>(*s->ListaFunctii()->GetFunctie(a.IndexFunctieBaza()))
      .SetMetodaNorma(std::make_unique<data::TValoareConstanta>(18));
  EXPECT_EQ(Val("SalarConformLegiiD"), 1450);
  EXPECT_EQ(Val("NormaCompletaDidactic"), 1800);
  EXPECT_EQ(Val("IncadrareUniversala"), 1450);
  // 20 of 23 days: 1450 × 20 × 100 div 23 = 126086, a proportion rounded from 51 hundredths.
  Fixeaza("TimpLucrat", 20);
  EXPECT_EQ(Val("SalarPentruTimpLucratUniversal"), 1261);
  EXPECT_EQ(Val("SalarPentruTimpLucratUniversalCompensat"), 1261);
  // Half a norm.
  a.GetFunctiaDidacticaBaza()->Inregistrare()->SetNormaDidactica1(900);
  EXPECT_EQ(Val("IncadrareUniversala"), 725);
  a.GetFunctiaDidacticaBaza()->Inregistrare()->SetNormaDidactica1(1800);
  // Seniority at the chair of 60 months: 10 % of the salary for the time worked (1261).
  a.GetFunctiaDidacticaBaza()->Sporuri = {"00Spor de vechime"};
  a.ActualizeazaIndexSporuri();
  Catedra(a, 60);
  EXPECT_EQ(Spor(kCheieSporDidacticBaza, kVechime), 126);
  // Compensated by 10 % without the mask: the grid's compensated twin and the compensation amount.
  Compensare(false, 1, 1000);
  a.Inregistrare()->SetNuPrimesteCoeficientCompensare1(true);
  EXPECT_EQ(Val("SalarConformLegiIDC"), 1595);
  EXPECT_EQ(Val("SalarPentruTimpLucratDidacticaBazaCompensat"), 1387);  // 1261 × 1,1 = 1387,1
  EXPECT_EQ(Val("CompensareSalarPentruTimpLucrat"), 126);
  EXPECT_EQ(Val("IncadrareDidacticiRefC"), 1595);
  // In 2010 the reference salary is the December 2009 one of set 1, without
  // its seniority of 225 while the school's seniority bonus pays him.
  a.Inregistrare()->SetInt64ByName("BazaDec2009_1", 1500);
  a.Inregistrare()->SetInt64ByName("VechimeDec2009_1", 225);
  Luna().FAn = 2010;
  EXPECT_EQ(Val("IncadrareDidacticiRef"), 1500);
  // The bonus still sees the grid of the month: 10 % of its compensated 1387.
  EXPECT_EQ(Spor(kCheieSporDidacticBaza, kVechime), 139);
  // Without the bonus the block's seniority is paid: 1.500 + 225.
  a.GetFunctiaDidacticaBaza()->Sporuri.clear();
  a.ActualizeazaIndexSporuri();
  EXPECT_EQ(Val("IncadrareDidacticiRef"), 1725);
}

TEST_F(SalariiTest, EachCompensatedSalaryMultipliesItsOwnSourceByItsFactor) {
  Functie("Secretar", 2000, 168);
  Functie("Paznic", 1000, 160);
  Cfg().SetReferintaDidactici1(1000);
  struct Caz {
    const char* variabila;
    const char* sursa;
    char factor;  // A, B or C
    bool didactic;
  };
  const Caz cazuri[] = {
      {"SalarPentruTimpLucratDidacticaBazaCompensat", "SalarTimpLucratDidacticaBazaTransfer", 'A', true},
      {"SalarPentruTimpLucratNondidacticBazaCompensat", "SalarTimpLucratNondidacticBazaTransfer", 'A', false},
      {"SalarTimpLucratDidacticaPlusNondidacticaCompensat", "SalarTimpLucratDidacticaPlusNondidacticaTransfer", 'A',
       true},
      {"SalarTimpLucratSecundaraCompensat", "SalarTimpLucratSecundara", 'C', false},
      {"SalarTimpLucratNondidacticaPlusNondidacticaCompensat", "SalarTimpLucratNondidacticaPlusNondidacticaTransfer",
       'A', false},
      {"TimpLucratCompletareCompensat", "TimpLucratCompletare", 'A', true},
      {"SalarConformLegiIDC", "SalarConformLegiiD", 'A', true},
      {"SalarConformLegiiNC", "SalarConformLegiiN", 'A', false},
      {"IncadrareDidacticiRefC", "IncadrareDidacticiRef", 'B', true},
  };
  data::TAngajat& nondidactic =
      Nondidactic("Secretar", 16800, data::mcSpecificat, 1505, "Paznic", 8000, data::mcSpecificat, 999);
  // A seconded teacher whose completion is counted against his days.
  auto p = data::TAngajat::Create(s->Index());
  p->SetTipIncadrare(data::tiDidacticaComletataSecondata);
  for (bool completare : {false, true}) {
    auto inc = data::TIncadrareDidacticaSimpla::Create(s->Index());
    inc->Inregistrare()->SetNumeFunctie1(completare ? "Invatator" : "Profesor");
    inc->Inregistrare()->SetNormaDidactica1(900);
    if (completare)
      p->SetFunctiaDidacticaCompletare(std::move(inc));
    else
      p->SetFunctiaDidacticaBaza(std::move(inc));
  }
  p->SetFunctiaNondidacticaSecundara(Incadrare("Paznic", 8000, data::mcSpecificat, 999));
  data::TAngajat& didactic = Adauga(std::move(p));
  Fixeaza("NormaCompletare", 900);
  Fixeaza("TimpLucrat", 21);
  Compensare(false, 1, 1000);
  for (data::TAngajat* a : {&nondidactic, &didactic}) a->Inregistrare()->SetNuPrimesteCoeficientCompensare1(true);
  // (source × factor) rounded at 10000; with c = 1000 every factor is 11000, and C only needs c.
  for (const Caz& k : cazuri) {
    X.Angajat = k.didactic ? &didactic : &nondidactic;
    const int64_t sursa = Val(k.sursa);
    EXPECT_NE(sursa, 0) << k.sursa;
    const int64_t t = sursa * 11000;
    EXPECT_EQ(Val(k.variabila), t / 10000 + (t % 10000 >= 5000 ? 1 : 0)) << k.variabila;
    X.FaraCompensare = true;
    EXPECT_EQ(Val(k.variabila), k.factor == 'B' ? 0 : sursa) << k.variabila;
    X.FaraCompensare = false;
  }
  // Before the compensation date A and B keep the source; C looks at the coefficient only.
  Cfg().SetDataCalculSalarii1(0);
  for (const Caz& k : cazuri) {
    X.Angajat = k.didactic ? &didactic : &nondidactic;
    const int64_t sursa = Val(k.sursa);
    const int64_t t = sursa * 11000;
    EXPECT_EQ(Val(k.variabila), k.factor == 'C' ? t / 10000 + (t % 10000 >= 5000 ? 1 : 0) : sursa) << k.variabila;
  }
}

TEST_F(SalariiTest, EveryEmploymentKindGetsItsSalaryByClassificationAndForTimeWorked) {
  Cfg().SetReferintaDidactici1(1000);
  for (int32_t i = 0; i < 3; ++i)  // Profesor 1,45, Invatator 1,28, Educatoare 1,21; norms of 18 hours
    dynamic_cast<data::TFunctieDidactica&>(*s->ListaFunctii()->GetFunctie(i))
        .SetMetodaNorma(std::make_unique<data::TValoareConstanta>(18));
  Functie("Secretar", 980, 168);
  Functie("Paznic", 700, 160);
  auto angajat = [&](data::TTipIncadrare tip) -> data::TAngajat& {
    auto a = data::TAngajat::Create(s->Index());
    a->SetTipIncadrare(tip);
    const bool didactic = tip <= data::tiDidacticaComletataSecondata;
    const bool completat = tip == data::tiDidacticaCompletata || tip == data::tiDidacticaComletataSecondata;
    if (didactic) {
      auto baza = data::TIncadrareDidacticaSimpla::Create(s->Index());
      baza->Inregistrare()->SetNumeFunctie1("Profesor");
      baza->Inregistrare()->SetNormaDidactica1(completat ? 1200 : 1800);
      a->SetFunctiaDidacticaBaza(std::move(baza));
      if (completat) {
        auto compl_ = data::TIncadrareDidacticaSimpla::Create(s->Index());
        compl_->Inregistrare()->SetNumeFunctie1("Invatator");
        compl_->Inregistrare()->SetNormaDidactica1(600);
        a->SetFunctiaDidacticaCompletare(std::move(compl_));
      }
    } else {
      a->SetFunctiaNondidacticaBaza(Incadrare("Secretar", 16800, data::mcProportional, 0));
    }
    if (a->EsteSecondat()) a->SetFunctiaNondidacticaSecundara(Incadrare("Paznic", 8000, data::mcProportional, 0));
    return Adauga(std::move(a));
  };
  struct Caz {
    data::TTipIncadrare tip;
    int64_t incadrare, timpLucrat;  // the month's 23 days, then 20 of them
  };
  // 1450 a full norm, 967 for 12 of 18 hours (96666 hundredths); half of the guard's 700 is 350.
  // For 20 of 23 days: 1261, 841, 304 (30434 hundredths rounds down), 852.
  const Caz cazuri[] = {{data::tiDidactica, 1450, 1261},
                        {data::tiDidacticaCompletata, 967, 841},
                        {data::tiDidacticaSecondata, 1450 + 350, 1261 + 304},
                        {data::tiDidacticaComletataSecondata, 967 + 350, 841 + 304},
                        {data::tiNondidactica, 980, 852},
                        {data::tiNondidacticaSecondata, 980 + 350, 852 + 304}};
  for (const Caz& k : cazuri) {
    X.Angajat = &angajat(k.tip);
    Fixeaza("TimpLucrat", 23);
    EXPECT_EQ(Val("IncadrareUniversala"), k.incadrare) << k.tip;
    EXPECT_EQ(Val("SalarPentruTimpLucratUniversal"), k.incadrare) << k.tip;
    Fixeaza("TimpLucrat", 20);
    EXPECT_EQ(Val("SalarPentruTimpLucratUniversal"), k.timpLucrat) << k.tip;
    EXPECT_EQ(Val("SalarPentruTimpLucratUniversalCompensat"), k.timpLucrat) << k.tip;
  }
}

TEST_F(SalariiTest, NightBonusOfANonTeachingEmployee) {
  Functie("Secretar", 1680, 168);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcProportional, 0);
  X.Angajat = &a;
  a.Inregistrare()->SetProcentSporNoapte1(25);
  EXPECT_EQ(Val("NumarOreNoapte"), 0);  // no entry in the month's list
  (*c)["NumarOreNoapte"]->VarModifica(0, 16, &X);
  EXPECT_EQ(Luna().NumarOreNoapte->GetValoare(a.Inregistrare()->GetNume1()), 16);
  EXPECT_EQ(Val("NumarOreNoapte"), 16);
  // 16 hours of 1680 / 168 lei at 25 %: 16 × 1680 × 25 × 100 div 168 = 400000.
  EXPECT_EQ(Val("SporDeNoapte"), 40);
  // The compensated grid salary when the institution says so: 1848.
  Compensare(false, 1, 1000);
  a.Inregistrare()->SetNuPrimesteCoeficientCompensare1(true);
  EXPECT_EQ(Val("SporDeNoapte"), 40);
  Cfg().SetCalculezOreleDeNoapteCompensat1(true);
  EXPECT_EQ(Val("SporDeNoapte"), 44);

  data::TAngajat& d = Didactic(data::tiDidactica, "Profesor", 1800);
  X.Angajat = &d;
  (*c)["NumarOreNoapte"]->VarModifica(0, 30, &X);
  EXPECT_EQ(Val("SporDeNoapte"), 0);
}

TEST_F(SalariiTest, OvertimeAndWeekendHoursOnTheHourlyBase) {
  Functie("Secretar", 1000, 168);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcProportional, 0);
  X.Angajat = &a;
  Luna().FZileLucratoare = 20;
  (*c)["OreSuplimentare75"]->VarModifica(0, 1000, &X);
  EXPECT_EQ(a.Inregistrare()->GetNrOreSuplimentare751(), 1000);
  // The grid salary is the base while the employee has none of his own.
  EXPECT_EQ(Val("OreSuplimentare"), 109);  // 1000 × 1000 × 175 div 1600000 = 109.375
  (*c)["OreSuplimentare75"]->VarModifica(0, 0, &X);
  (*c)["OreSuplimentare100"]->VarModifica(0, 1000, &X);
  EXPECT_EQ(Val("OreSuplimentare100"), 1000);
  EXPECT_EQ(Val("OreSuplimentare"), 125);  // 1000 × 1000 × 200 div 1600000
  (*c)["OreSuplimentare100"]->VarModifica(0, 0, &X);
  (*c)["OreSuplimentare75"]->VarModifica(0, 1000, &X);
  // His own base: 1600 × 10 hours at 175 % over 20 days of 8 hours.
  a.Inregistrare()->SetSalarBazaOreSuplimentare1(1600);
  EXPECT_EQ(Val("OreSuplimentare"), 175);

  (*c)["NrOreSambataDuminica"]->VarModifica(0, 800, &X);
  EXPECT_EQ(Val("NrOreSambataDuminica"), 800);
  EXPECT_EQ(Val("SumaOreSambataDuminica"), 80);  // plain hourly base
  Cfg().SetSporPcoSambataSiDuminica1(100);
  EXPECT_EQ(Val("SumaOreSambataDuminica"), 160);

  // Hours over a number of hours the institution sets: 1600 × 1000 × 175 div (1000 × 100).
  Cfg().SetRaportezPcoLaZileSpecificate1(true);
  Cfg().SetNrOrePcoSpecificat1(1000);
  EXPECT_EQ(Val("OreSuplimentare"), 2800);
  Cfg().SetNrOrePcoSpecificat1(0);
  EXPECT_THROW(Val("OreSuplimentare"), platform::Exception);
  Cfg().SetRaportezPcoLaZileSpecificate1(false);
  EXPECT_EQ(NivelFaraOrdinul42(), 0);
}

TEST_F(SalariiTest, AuxiliaryStaffAddTheirGrantedBonusesToTheHourlyBase) {
  data::TFunctieNondidactica& f = Functie("Secretar", 1000, 168);
  f.Grupa = 5;
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcProportional, 0);
  X.Angajat = &a;
  Luna().FZileLucratoare = 20;
  a.Inregistrare()->SetSalarBazaOreSuplimentare1(1600);
  a.Inregistrare()->SetNrOreSuplimentare751(1000);
  // A fixed 200 and the night bonus of 25 % (400) granted to auxiliary staff;
  // the seniority bonus is not granted to them.
  auto fix = std::make_unique<data::TSpor>();
  fix->Inregistrare()->SetNumeSpor1("Spor auxiliar");
  fix->Inregistrare()->SetAcordSporLaAuxiliari1(true);
  fix->Variante.push_back(std::make_unique<data::TMetodaCalculSporValoareSimpla>(200));
  s->ListaSporuri()->Add(std::move(fix));
  SporDemo(kNoapte).Inregistrare()->SetAcordSporLaAuxiliari1(true);
  a.GetFunctiaNondidacticaBaza()->Sporuri = {"00Spor de vechime", "00Spor auxiliar", "00Spor de noapte"};
  // 2200 × 1000 × 175 div 1600000 = 240.625.
  EXPECT_EQ(Val("OreSuplimentare"), 241);
  f.Grupa = 4;
  EXPECT_EQ(Val("OreSuplimentare"), 175);
  f.Grupa = 5;

  // With cumulated percents each bonus adds its own column, for the whole month.
  Cfg().SetProcenteCumulateSumaOre1(true);
  EXPECT_EQ(Eroare("OreSuplimentare"),
            QStringLiteral("Nu gasesc coloana pentru sporul Spor auxiliar - calcul suma orelor suplimentare"));
  EXPECT_EQ(NivelFaraOrdinul42(), 0);
  for (auto [nume, valoare] : {std::pair<const char*, int64_t>{"Spor auxiliar", 300}, {"Spor de noapte", 500}}) {
    auto v = std::make_unique<Constanta>(0, nume);
    v->OnGetValue = [valoare = valoare](TVariabila*, TContextBaza* X) -> int64_t {
      return X->LunaIntreaga ? valoare : 1;
    };
    s->Coloane.SumeSporuri.push_back(std::move(v));
  }
  // 2400 × 1000 × 175 div 1600000 = 262.5.
  EXPECT_EQ(Val("OreSuplimentare"), 263);
  EXPECT_FALSE(X.LunaIntreaga);
}

TEST_F(SalariiTest, BonusValuesByMethod) {
  Functie("Secretar", 1600, 168);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcProportional, 0);
  X.Angajat = &a;
  a.GetFunctiaNondidacticaBaza()->Sporuri = {"00Spor de vechime", "01Spor de dirigentie", "00Spor de noapte"};
  a.ActualizeazaIndexSporuri();

  // 25 % of the salary for time worked, 1600.
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kNoapte), 400);
  // By months at the chair, 5 % from 36 to 60 and 10 % from 60 to 120, of the salary by classification.
  Catedra(a, 36);
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kVechime), 80);
  Catedra(a, 60);  // both rows hold it: the later one counts
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kVechime), 160);
  Catedra(a, 20);
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kVechime), 0);
  // A fixed 10000 for 15 of 22 days: 681818 → 6818.
  auto* fix = dynamic_cast<data::TMetodaCalculSporValoareSimpla*>(SporDemo(kDirigentie).Variante[1].get());
  fix->InregistrareValoare()->SetVal1(10000);
  Luna().FZileLucratoare = 22;
  Fixeaza("TimpLucrat", 15);
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kDirigentie), 6818);
  Fixeaza("TimpLucrat", 22);

  // The bonuses the method includes add their columns' amounts to the base: the last column of the name counts.
  Constanta primul(100, "primul"), ultimul(400, "ultimul");
  for (Constanta* v : {&primul, &ultimul}) {
    auto& col = c->LiniaDeCalcul.Adauga();
    col.NumeColoana = "Spor de dirigentie";
    col.SetVariabila(v);
  }
  auto* procent = dynamic_cast<data::TMetodaCalculSporProcent*>(SporDemo(kNoapte).Variante[0].get());
  procent->ListaSporuriIncluse = {"Spor de dirigentie", "Spor fara coloana"};
  EXPECT_EQ(SumaSporurilorIncluse(*c, procent->ListaSporuriIncluse, &X), 400);
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kNoapte), 500);  // 25 % of 2000
  procent->ListaSporuriIncluse.clear();

  // Descriptions.
  AnsiString d;
  Constanta sender;
  sender.Tag = kNoapte;
  DescriereSporNondidacticBaza(&sender, &X, d);
  EXPECT_EQ(d, "Spor alocat: Spor de noapte ( 25% )");

  // Without an entry 0; a bonus of another category -1 whatever the entries.
  a.GetFunctiaNondidacticaBaza()->Sporuri = {"00Spor de vechime"};
  a.ActualizeazaIndexSporuri();
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kNoapte), 0);
  DescriereSporNondidacticBaza(&sender, &X, d);
  EXPECT_EQ(d, "Acest angajat nu primeste sporul selectat");
  SporDemo(kNoapte).Inregistrare()->SetCategorieSpor1(data::csAnormalValoric);
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kNoapte), -1);
  DescriereSporNondidacticBaza(&sender, &X, d);
  EXPECT_EQ(d, "Sumele acordate pentru acest spor sunt stabilite de directiune");

  // A method index the bonus lacks is refused, and the section is closed.
  a.GetFunctiaNondidacticaBaza()->Sporuri = {"07Spor de vechime"};
  a.ActualizeazaIndexSporuri();
  EXPECT_EQ(Mesaj([&] { Spor(kCheieSporNondidacticBaza, kVechime); }), QStringLiteral("Nu cunosc metoda"));
  EXPECT_EQ(NivelFaraOrdinul42(), 0);
}

TEST_F(SalariiTest, SecondaryAndCompletionBonuses) {
  Functie("Secretar", 1600, 168);
  Functie("Paznic", 1000, 160);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcProportional, 0, "Paznic", 16000);
  X.Angajat = &a;
  a.GetFunctiaNondidacticaSecundara()->Sporuri = {"00Spor de noapte"};
  a.ActualizeazaIndexSporuri();
  // 25 % of the secondary salary for time worked, 1000.
  EXPECT_EQ(Spor(kCheieSporNondidacticSecundar, kNoapte), 250);
  EXPECT_EQ(Spor(kCheieSporNondidacticBaza, kNoapte), 0);
  Constanta sender;
  sender.Tag = kNoapte;
  AnsiString text;
  DescriereSporNondidacticSecundar(&sender, &X, text);
  EXPECT_EQ(text, "Spor alocat: Spor de noapte ( 25% )");
  DescriereSporNondidacticBaza(&sender, &X, text);
  EXPECT_EQ(text, "Acest angajat nu primeste sporul selectat");

  // A teacher's completion: the fixed amount of its own entry.
  data::TAngajat& d = Didactic(data::tiDidacticaCompletata, "Profesor", 1200);
  X.Angajat = &d;
  d.GetFunctiaDidacticaCompletare()->Sporuri = {"01Spor de dirigentie"};
  d.ActualizeazaIndexSporuri();
  EXPECT_EQ(Spor(kCheieSporDidacticCompletare, kDirigentie), 100);
  EXPECT_EQ(Spor(kCheieSporDidacticBaza, kDirigentie), 0);
}

TEST_F(SalariiTest, SupplementaryPensionBasesAddTheContributoryBonuses) {
  Functie("Secretar", 1600, 168);
  data::TAngajat& a = Nondidactic("Secretar", 16800, data::mcProportional, 0);
  X.Angajat = &a;
  // The total of base salaries answers by the whole-month flag.
  Constanta total(0, "total");
  total.OnGetValue = [](TVariabila*, TContextBaza* X) -> int64_t { return X->LunaIntreaga ? 2000 : 1000; };
  c->Handlere.Forward[CheieHandler("TotalSalariiDeBazaUniversal", kEvForward)] = [&](TVariabila*, TContextBaza*) {
    return &total;
  };
  Fixeaza("ProcentVechime", 0);
  Fixeaza("DiferenteScoalaDeBaza", 10);
  Fixeaza("DiferenteAlteScoli", 20);
  a.Inregistrare()->SetValAlteSporuri1(30);
  a.Inregistrare()->SetValAlteSporuri21(40);
  // The fixed 100 bears contributions and is not part of the base salary;
  // the seniority bonus is.
  SporDemo(kDirigentie).Inregistrare()->SetSalarDeBaza1(false);
  SporDemo(kDirigentie).Inregistrare()->SetContributiiSociale1(true);
  SporDemo(kVechime).Inregistrare()->SetSalarDeBaza1(true);
  SporDemo(kVechime).Inregistrare()->SetContributiiSociale1(true);
  a.GetFunctiaNondidacticaBaza()->Sporuri = {"00Spor de vechime", "01Spor de dirigentie"};
  a.ActualizeazaIndexSporuri();
  Catedra(a, 60);
  EXPECT_EQ(Val("BazaDeCalculPensiaSuplimentaraSimpla"), 2000 + 10 + 30 + 40 + 20 + 100);
  EXPECT_FALSE(X.LunaIntreaga);
  // Only a completed teacher has completion bonuses.
  EXPECT_EQ(Val("SumaSporurilorSpecialeAlteScoli"), 0);
  EXPECT_EQ(Val("BazaDeCalculPensiaSuplimentaraCompletare"), 0);

  data::TAngajat& d = Didactic(data::tiDidacticaCompletata, "Profesor", 1200);
  X.Angajat = &d;
  d.GetFunctiaDidacticaCompletare()->Sporuri = {"01Spor de dirigentie"};
  d.ActualizeazaIndexSporuri();
  EXPECT_EQ(Val("SumaSporurilorSpecialeAlteScoli"), 100);
  EXPECT_EQ(Val("BazaDeCalculPensiaSuplimentaraCompletare"), 100);
}

TEST_F(SalariiTest, UserHourSumsCountOnlyTheirAmounts) {
  Functie("Secretar", 1600, 168);
  X.Angajat = &Nondidactic("Secretar", 16800, data::mcProportional, 0);
  EXPECT_EQ(Val("SumaOreUser"), 0);
  auto ore = std::make_unique<Constanta>(700, "ore");
  ore->AtribuieSpecialID(9451);
  auto suma1 = std::make_unique<Constanta>(120, "suma1");
  suma1->AtribuieSpecialID(9481);
  auto suma2 = std::make_unique<Constanta>(30, "suma2");
  suma2->AtribuieSpecialID(9500);
  auto totalOre = std::make_unique<Constanta>(150, "total");
  totalOre->AtribuieSpecialID(9510);
  for (auto* v : {&ore, &suma1, &suma2, &totalOre}) s->Coloane.VariabileOreUtilizator.push_back(std::move(*v));
  EXPECT_EQ(Val("SumaOreUser"), 150);
}

TEST_F(SalariiTest, EverySalarySlotIsBound) {
  const std::vector<std::string> goale = HandlereNecompletate(*c);
  const char* const valori[] = {"IncadrareNondidacticBazaDirect",
                                "IncadrareNondidacticaBazaImplicita",
                                "IncadrareNondidacticaBazaReferinta",
                                "IncadrareSecundaraDirect",
                                "IncadrareSecundaraImplicita",
                                "IncadrareSecundaraReferinta",
                                "DimensiiuneaNormeiSecundare",
                                "DimensiuneaNormeiNondidacticBaza",
                                "NormaCompletaDidactic",
                                "NormaScoalaDeBaza",
                                "FactorIerarhizare",
                                "IncadrareDidacticiRef",
                                "IncadrareDidacticiRefTavrin",
                                "IncadrareDidacticiRefC",
                                "CompensareSalarPentruTimpLucrat",
                                "SalarConformLegiIDC",
                                "SalarConformLegiiN",
                                "SalarConformLegiiNC",
                                "SalarPentruTimpLucratDidacticaBazaCompensat",
                                "SalarPentruTimpLucratNondidacticBazaCompensat",
                                "SalarTimpLucratBazaLaOre",
                                "SalarTimpLucratDidacticaPlusNondidacticaCompensat",
                                "SalarTimpLucratNondidacticaPlusNondidacticaCompensat",
                                "SalarTimpLucratSecundaraCompensat",
                                "SalarTimpLucratSumaAlba",
                                "TimpLucratCompletareCompensat",
                                "NumarOreNoapte",
                                "SporDeNoapte",
                                "OreSuplimentare",
                                "OreSuplimentare75",
                                "OreSuplimentare100",
                                "NrOreSambataDuminica",
                                "SumaOreSambataDuminica",
                                "SumaOreUser",
                                "BazaDeCalculPensiaSuplimentaraSimpla",
                                "BazaDeCalculPensiaSuplimentaraCompletare",
                                "SumaSporurilorSpecialeAlteScoli"};
  for (const char* v : valori) {
    const std::string k = CheieHandler(v, kEvValoare);
    EXPECT_TRUE(c->Handlere.Valoare.count(k)) << k;
    EXPECT_EQ(std::count(goale.begin(), goale.end(), k), 0) << k;
  }
  for (const char* v : {"IncadrareNondidacticaBazaUniversala", "IncadrareUniversalaSecundara", "SalarConformLegii"})
    EXPECT_EQ(std::count(goale.begin(), goale.end(), CheieHandler(v, kEvForward)), 0) << v;
  for (const char* v : {"NumarOreNoapte", "NrOreSambataDuminica", "OreSuplimentare75", "OreSuplimentare100"}) {
    const std::string k = CheieHandler(v, kEvAltereaza);
    EXPECT_TRUE(c->Handlere.Altereaza.count(k)) << k;
    EXPECT_EQ(std::count(goale.begin(), goale.end(), k), 0) << k;
  }
  for (const char* k :
       {kCheieSporDidacticBaza, kCheieSporNondidacticBaza, kCheieSporNondidacticSecundar, kCheieSporDidacticCompletare})
    EXPECT_TRUE(static_cast<bool>(c->Handlere.Valoare.at(k))) << k;
}

}  // namespace
}  // namespace calculation::legare_salarii_test
