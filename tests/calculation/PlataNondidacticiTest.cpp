// Pay that a non-teaching employee must get as a teacher does, on the demo
// school's October 2008 (23 working days): rest-leave pay and child-care pay
// whatever the compensation settings, the seniority bonus of an employee kept
// on the town-hall sheet, and hours paid by the hour on a second position.
#include <gtest/gtest.h>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace {

class PlataNondidactici : public ::testing::Test {
 protected:
  void SetUp() override {
    ElibereazaStatele();
    tools::ScrieInstitutiaDemo("C:\\Scoala\\");
    s = &CreeazaStatDePlata("C:\\Scoala\\");
    SetStatCurent(s);
    s->ActualizeazaColoanele(0, false);
    tablou = std::make_unique<TTablouCalculRapid>(&X);
    X.SetTablouCalculRapid(tablou.get());
    X.FixeazaOrdinul42(AplicOrdinul42din2010());
  }
  void TearDown() override {
    X.SetTablouCalculRapid(nullptr);
    ElibereazaStatele();
  }

  data::TAngajat& Angajat(const char* utf8) {
    data::TListaAngajati& l = s->ListaAngajati();
    for (int i = 0; i < l.NumarAngajati(); ++i)
      if (l.GetAngajat(i)->Inregistrare()->GetNume1() == platform::Utf8ToAnsi(utf8)) return *l.GetAngajat(i);
    ADD_FAILURE() << utf8;
    return *l.GetAngajat(0);
  }
  // The value of a variable for one employee, as the statement computes it.
  int64_t Val(data::TAngajat& a, const char* variabila, bool faraCompensare = false) {
    X.Angajat = &a;
    X.AreDiferente = false;
    X.ListaOverride = nullptr;
    tablou->Goleste();  // which clears the context's flags
    X.FaraCompensare = faraCompensare;
    return s->Catalog.Cere(variabila)->GetValoare(&X);
  }
  data::ITTStructuraConfigurareV2_Ver1& Cfg() { return *s->Configurare()->Inregistrare(); }

  testsupport::TempRoot root;
  TImageColection* s = nullptr;
  TContext X;
  std::unique_ptr<TTablouCalculRapid> tablou;
  test::Mesaje mesaje;
};

// "TOTAL CONCEDIU" for 5 days of rest leave and the child-care pay ("CAS
// ingrijire copil") of a whole month, each setting ticked and not, with a
// compensation coefficient of 0 and of 5 % (500 ten-thousandths; the
// employee's "NuPrimesteCoeficientCompensare" set, so it applies to him).
// Amounts in lei, x rounded at 100 = (x div 100) + 1 when the rest is 50 or more.
//
// Vasilescu, secretary, 980 lei a month, 143 months at the chair: the demo's
// seniority bonus (15 % from 120 months, of the salary for the time worked)
// is part of the base salaries.
//   leave: 980 × 5 × 100 div 23 = 21304, rounded 213; bonus 15 % of 213 =
//     31,95 -> 32; total 245. Compensated at 5 %: 213 × 1,05 = 223,65 -> 224;
//     15 % = 33,6 -> 34; total 258.
//   child care (85 % of a whole month's base salaries): 980 + 147 = 1127,
//     85 % = 957,95 -> 958. Compensated: 980 × 1,05 = 1029, 15 % = 154,35 ->
//     154, 1183 × 85 % = 1005,55 -> 1006.
// Popescu, teacher, 1450 lei a month, 263 months at the chair (25 %), and the
// form-master bonus of 100 lei a month in his base salaries:
//   leave: 1450 × 5 × 100 div 23 = 31521, rounded 315; 25 % = 78,75 -> 79;
//     form master 100 × 5 × 100 div 23 = 2173 -> 22; total 416. Compensated:
//     315 × 1,05 = 330,75 -> 331; 25 % = 82,75 -> 83; total 436.
//   child care: 1450 + 363 (25 % of 1450 = 362,5 -> 363) + 100 = 1913, 85 % =
//     1626,05 -> 1626. Compensated: 1450 × 1,05 = 1522,5 -> 1523; 25 % =
//     380,75 -> 381; 2004 × 85 % = 1703,4 -> 1703.
// Unticked, the pay is the uncompensated one whatever the coefficient; ticked
// with a coefficient of 0 it is the same.
TEST_F(PlataNondidactici, LeaveAndChildCarePayWhateverTheCompensationSettings) {
  struct Caz {
    const char* angajat;
    bool bifat;
    int32_t coeficient;
    int64_t concediu, copil;
  };
  const Caz cazuri[] = {
      {"Vasilescu", false, 0, 245, 958},  {"Vasilescu", false, 500, 245, 958},
      {"Vasilescu", true, 0, 245, 958},   {"Vasilescu", true, 500, 258, 1006},
      {"Popescu", false, 0, 416, 1626},   {"Popescu", false, 500, 416, 1626},
      {"Popescu", true, 0, 416, 1626},    {"Popescu", true, 500, 436, 1703},
  };
  for (const Caz& k : cazuri) {
    SCOPED_TRACE(std::string(k.angajat) + (k.bifat ? " ticked " : " unticked ") + std::to_string(k.coeficient));
    data::TAngajat& a = Angajat(k.angajat);
    a.Inregistrare()->SetNuPrimesteCoeficientCompensare1(true);
    Cfg().SetCoeficientCompensare1(k.coeficient);
    Cfg().SetCalculezCOCompensat1(k.bifat);
    // The rest leave beside 18 days worked: together the month's 23.
    s->DateLunaCurenta().TimpLucrat->SetValoare(a.Inregistrare()->GetNume1(), 18);
    s->DateLunaCurenta().ZileOdihna->SetValoare(a.Inregistrare()->GetNume1(), 5);
    EXPECT_EQ(Val(a, "TotalConcediu"), k.concediu);

    a.Inregistrare()->SetConcediuMaternitate1(true);
    a.Inregistrare()->SetConcediuCopilMicCompensat1(k.bifat);
    EXPECT_EQ(Val(a, "CASCopil"), k.copil);
    a.Inregistrare()->SetConcediuMaternitate1(false);
  }
  EXPECT_TRUE(mesaje.lista.isEmpty()) << mesaje.lista.join(QLatin1Char('\n')).toStdString();
}

// Without compensation the teaching reference salary's compensated view stays
// 0 (it is no payment by itself), while the non-teaching salary for the time
// worked keeps its value: the two factors are not the same.
TEST_F(PlataNondidactici, WithoutCompensationOnlyTheReferenceViewIsZero) {
  data::TAngajat& secretar = Angajat("Vasilescu");
  EXPECT_EQ(Val(secretar, "SalarPentruTimpLucratNondidacticBazaCompensat", true), 980);
  EXPECT_EQ(Val(Angajat("Popescu"), "IncadrareDidacticiRefC", true), 0);
  EXPECT_EQ(Val(Angajat("Popescu"), "IncadrareDidacticiRefC"), 1450);
}

// An employee kept on the town-hall sheet has her typed months as the
// correction of the total seniority and no chair: her seniority bands read
// the total. 150 months fall in the band of 120 to 180 months (15 %), 96 in
// the one of 60 to 120 (10 %); a school employee keeps reading the chair.
// The base salaries of a whole month ("TOTAL SALARII DE BAZA"):
//   Vasilescu without any chair seniority: 980.
//   On the town-hall sheet, 150 months: 980 + 15 % of 980 = 980 + 147 = 1127.
//   With 96 months: 980 + 10 % of 980 = 980 + 98 = 1078.
TEST_F(PlataNondidactici, TownHallSeniorityEarnsTheSeniorityBonus) {
  data::TAngajat& a = Angajat("Vasilescu");
  auto vechime = data::TCalculVechime::Create(s->Index());
  vechime->CorectieTotala = 150;
  a.SetVechime(std::move(vechime));
  // On the school sheet nothing is at the chair: no bonus.
  EXPECT_EQ(a.VechimeSporuri(), 0);
  EXPECT_EQ(Val(a, "TotalSalariiDeBazaUniversal"), 980);
  a.Inregistrare()->SetModelFisaPersonala1(2);
  EXPECT_EQ(a.VechimeSporuri(), 150);
  EXPECT_EQ(Val(a, "TotalSalariiDeBazaUniversal"), 1127);
  a.Vechime()->CorectieTotala = 96;
  a.SetVechime(data::TCalculVechime::CreateCopie(*a.Vechime()));
  EXPECT_EQ(Val(a, "TotalSalariiDeBazaUniversal"), 1078);
  // A teacher's bands still read his chair.
  data::TAngajat& p = Angajat("Popescu");
  EXPECT_EQ(p.VechimeSporuri(), p.Vechime()->VechimeLaCatedra());
}

// A guard paid by the hour on a second position ("Paznic", a reference salary
// of 1400 lei for 168 hours): her 14,00 hours typed in the hourly-pay list show
// in "Numar ore" and are paid 1400 × 1400 × 100 div 168 = 1166666, rounded at
// 10000: 117 lei, in the hourly-pay sum and the total. Without a rate
// she is not paid by the hour and her hours are not read.
TEST_F(PlataNondidactici, NonTeachingHoursOnASecondPositionArePaid) {
  data::TAngajat& a = Angajat("Vasilescu");
  const AnsiString nume = a.Inregistrare()->GetNume1();
  const int64_t total = Val(a, "TOTAL");
  s->DateLunaCurenta().NumarOre->SetValoare(nume, 1400);
  EXPECT_FALSE(a.PlatitLaOraNondidactic());
  EXPECT_EQ(Val(a, "NumarOreUniversal"), 0);
  EXPECT_EQ(Val(a, "PlataCuOraSumaTransfer"), 0);

  a.Inregistrare()->SetSalarReferintaPlataCuOra1(1400);
  a.Inregistrare()->SetNrOreReferinta1(168);
  a.Inregistrare()->SetIncadrarePCO1(7);  // "Paznic", the seventh position
  EXPECT_TRUE(a.PlatitLaOraNondidactic());
  EXPECT_EQ(Val(a, "NumarOreUniversal"), 1400);
  EXPECT_EQ(Val(a, "PlataCuOra2"), 117);
  EXPECT_EQ(Val(a, "PlataCuOraSumaTransfer"), 117);
  EXPECT_EQ(Val(a, "TOTAL"), total + 117);

  // Typed in the statement's "Numar ore" cell, the hours reach the list.
  X.Angajat = &a;
  tablou->Goleste();
  s->Catalog.Cere("NumarOreUniversal")->VarModifica(0, 700, &X);
  EXPECT_EQ(s->DateLunaCurenta().NumarOre->GetValoare(nume), 700);
  EXPECT_EQ(Val(a, "PlataCuOra2"), 58);  // 1400 × 700 × 100 div 168 = 583333 -> 58

  // A teacher's hourly pay is unchanged: Munteanu, 14 hours of 1450/18 = 1128.
  EXPECT_EQ(Val(Angajat("Munteanu"), "PlataCuOraSumaTransfer"), 1128);

  // The month's hourly-pay list offers her now, under her base position.
  s->DateLunaCurenta().NumarOre->Goleste();
  bool oferita = false;
  for (const data::TAngajatEligibil& e : s->DateLunaCurenta().NumarOre->AngajatiEligibili())
    if (e.Nume == nume) oferita = true;
  EXPECT_TRUE(oferita);
}

}  // namespace
}  // namespace calculation
