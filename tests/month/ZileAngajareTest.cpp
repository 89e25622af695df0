// A hire after the 1st, a contract that ends: the hiring date explains a
// partial first month and the leaving date a partial last one. Month closing
// starts the new month of an employee so explained with the working days his
// contract covers there; the wizard names only the employees it could not
// explain, and the closing leaves their days as they are.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "month/InchidereLuna.h"
#include "month/LunaCurentaReguli.h"
#include "month/StepNextMonth.h"
#include "month/StepNextMonthReguli.h"
#include "month/SumeLipsa.h"
#include "month/ZileAngajare.h"
#include "platform/MessageSink.h"
#include "platform/SystemFacts.h"
#include "tests/month/MonthTestSupport.h"
#include "tools/InstitutieDemo.h"

using namespace month;

namespace {

platform::TDateTime Data(int zi, int luna, int an) {
  platform::TDateTime d = 0;
  EXPECT_TRUE(platform::TryEncodeDate(an, luna, zi, d));
  return d;
}

class ZileAngajareLuna : public ::testing::Test {
 protected:
  void SetUp() override {
    calculation::ElibereazaStatele();
    vechi_ = data::CaleDate;
    month::test::Instaleaza(QUENDEL_SELBRIN, kCaleSelbrin);
  }
  void TearDown() override {
    calculation::ElibereazaStatele();
    data::CaleDate = vechi_;
    platform::ResetHeadlessAnswers();
  }
  // The demo school in April 2010, its Easter Monday on the 5th: 21 working days.
  void IncarcaAprilie2010() {
    calculation::ElibereazaStatele();
    tools::OptiuniDemo o;
    o.Luna = 4;
    o.An = 2010;
    o.ZileLucratoare = 21;
    tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
    calculation::TImageColection& s = calculation::CreeazaStatDePlata("C:\\Scoala\\");
    calculation::SetStatCurent(&s);
    data::CaleDate = "C:\\Scoala\\";
    Luna().SarbatoriLegale = {"ziua 1, luna 1: Prima zi din an",
                              "ziua 2, luna 1: A doua zi a anului",
                              "ziua 5, luna 4: Pasti",
                              "ziua 1, luna 5: Ziua muncii",
                              "ziua 1, luna 12: Ziua nationala",
                              "ziua 25, luna 12: Prima zi de craciun",
                              "ziua 26, luna 12: A doua zi de craciun"};
    ASSERT_EQ(ZileLucratoare(4, 2010, Luna()), 21);
  }
  calculation::TImageColection& Stat() { return calculation::StatDePlataCurent(); }
  data::TLunaCurentaDB& Luna() { return calculation::DateLunaCurenta(); }
  data::TAngajat* Angajat(int i) { return Stat().ListaAngajati().GetAngajat(i); }
  AnsiString Nume(int i) { return Angajat(i)->Inregistrare()->GetNume1(); }
  void Context(calculation::TContext& X, int i) {
    data::TAngajat* a = Angajat(i);
    X.Angajat = a;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
  }
  int64_t Valoare(const char* var, int i) {
    calculation::TContext X;
    Context(X, i);
    return Stat().CautaVariabila(var)->GetValoare(&X);
  }
  void Seteaza(const char* var, int i, int32_t v) {
    calculation::TContext X;
    Context(X, i);
    calculation::TVariabila* V = Stat().CautaVariabila(var);
    V->VarModifica(static_cast<int32_t>(V->GetValoare(&X)), v, &X);
  }
  void Angajare(int i, platform::TDateTime d) {
    Angajat(i)->Inregistrare()->SetAmDataAngajariiSanatate1(true);
    Angajat(i)->Inregistrare()->SetDataAngajariiSanatate1(d);
  }
  void Incetare(int i, platform::TDateTime d) {
    Angajat(i)->Inregistrare()->SetAmDataIncetariiSanatate1(true);
    Angajat(i)->Inregistrare()->SetDataIncetariiSanatate1(d);
  }
  // Closes the month with the wizard's defaults; answers the employees its
  // page of days named.
  QStringList Inchide() {
    QStringList numiti;
    TGazdaCiclu g;
    g.Vrajitor = [&](TRaspunsuriLunaUrmatoare& r) {
      if (!AlegeLunaUrmatoare(nullptr, r)) return false;
      for (const QString& n : ZileInsuficiente(Stat(), r)) numiti << n;
      return true;
    };
    EXPECT_TRUE(InchideLuna(g));
    return numiti;
  }

  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};

 private:
  data::AnsiString vechi_;
};

// The days of a month that a contract covers, each date where given; the
// whole month's count when neither date falls inside it, and a leaving date
// before the month the count starts from taken for an old contract's.
TEST_F(ZileAngajareLuna, ZileleLuniiAcoperiteDeContract) {
  IncarcaAprilie2010();
  struct Caz {
    const char* ce;
    int angajare[3], incetare[3];  // {0} when not given
    int luna, an, deLa, deLaAn, zile;
  };
  const Caz cazuri[] = {
      {"fara date", {0}, {0}, 4, 2010, 4, 2010, 21},
      {"angajat la 12 aprilie", {12, 4, 2010}, {0}, 4, 2010, 4, 2010, 15},
      {"angajat la 1 aprilie", {1, 4, 2010}, {0}, 4, 2010, 4, 2010, 21},
      {"angajat de mult", {1, 9, 2001}, {0}, 4, 2010, 4, 2010, 21},
      {"angajat in mai", {17, 5, 2010}, {0}, 4, 2010, 4, 2010, 0},
      {"angajat in aprilie, luna mai", {12, 4, 2010}, {0}, 5, 2010, 4, 2010, 20},
      {"pleaca la 23 aprilie", {0}, {23, 4, 2010}, 4, 2010, 4, 2010, 16},
      {"a plecat in aprilie, luna mai", {0}, {23, 4, 2010}, 5, 2010, 4, 2010, 0},
      {"pleaca la 20 mai", {0}, {20, 5, 2010}, 5, 2010, 4, 2010, 14},
      {"data de incetare veche", {0}, {31, 8, 2008}, 4, 2010, 4, 2010, 21},
      {"angajat si plecat in aprilie", {12, 4, 2010}, {23, 4, 2010}, 4, 2010, 4, 2010, 10},
      {"contract in toata luna", {1, 4, 2010}, {30, 4, 2010}, 4, 2010, 4, 2010, 21},
  };
  data::TAngajat& a = *Angajat(0);
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.ce);
    a.Inregistrare()->SetAmDataAngajariiSanatate1(c.angajare[0] != 0);
    if (c.angajare[0]) a.Inregistrare()->SetDataAngajariiSanatate1(Data(c.angajare[0], c.angajare[1], c.angajare[2]));
    a.Inregistrare()->SetAmDataIncetariiSanatate1(c.incetare[0] != 0);
    if (c.incetare[0]) a.Inregistrare()->SetDataIncetariiSanatate1(Data(c.incetare[0], c.incetare[1], c.incetare[2]));
    const int32_t toate = ZileLucratoare(c.luna, c.an, Luna());
    EXPECT_EQ(ZileAngajare(a, c.luna, c.an, Luna(), toate, c.deLa, c.deLaAn), c.zile);
  }
}

// Through the closing: STANCIU, hired on 12 April 2010 with 15 days of 21,
// starts May with its 20 working days (May 2010 less Whit Monday) and June
// with 22; a contract ending on 20 May leaves May its 14 days; one that ended
// on 23 April (16 days worked) leaves May none; 10 days that no date explains
// are named by the wizard and kept. A hire's next month follows the
// contract's dates, not whether the days typed in her first month match the
// days the program counts there.
TEST_F(ZileAngajareLuna, AngajareaSiIncetareaExplicaLunaPartiala) {
  IncarcaAprilie2010();
  ASSERT_GE(Stat().ListaAngajati().NumarAngajati(), 5);
  for (int i = 0; i < 5; ++i) {
    Seteaza("ConcediiMedicale", i, 0);
    Seteaza("ConcediiOdihna", i, 0);
    Seteaza("ZileConcediuMaternitate", i, 0);
    Seteaza("ZileIntrigireCopilFaraPlata", i, 0);
    Seteaza("TimpLucrat", i, 21);
  }
  Angajare(0, Data(12, 4, 2010));
  Seteaza("TimpLucrat", 0, 15);
  Incetare(1, Data(20, 5, 2010));
  Incetare(2, Data(23, 4, 2010));
  Seteaza("TimpLucrat", 2, 16);
  Seteaza("TimpLucrat", 3, 10);
  // Hired on 7 April with 17 of his 18 days typed: May is whole all the same.
  Angajare(4, Data(7, 4, 2010));
  Seteaza("TimpLucrat", 4, 17);
  ASSERT_EQ(ZileAngajare(*Angajat(4), 4, 2010, Luna(), 21, 4, 2010), 18);
  const AnsiString nume[5] = {Nume(0), Nume(1), Nume(2), Nume(3), Nume(4)};

  QStringList numiti = Inchide();
  ASSERT_EQ(Luna().FLuna * 10000 + Luna().FAn, 52010);
  // May 2010 less Whit Monday, 24 May.
  ASSERT_EQ(Luna().FZileLucratoare, 20);
  for (int i : {0, 1, 2, 4}) EXPECT_FALSE(numiti.contains(platform::FromAnsi(nume[i]))) << i;
  EXPECT_TRUE(numiti.contains(platform::FromAnsi(nume[3])));
  EXPECT_EQ(Valoare("TimpLucrat", 0), 20);
  EXPECT_EQ(Valoare("TimpLucrat", 1), 14);
  EXPECT_EQ(Valoare("TimpLucrat", 2), 0);
  EXPECT_EQ(Valoare("TimpLucrat", 3), 10);
  EXPECT_EQ(Valoare("TimpLucrat", 4), 20);

  // The second month after the hire: the whole month again.
  numiti = Inchide();
  ASSERT_EQ(Luna().FLuna * 10000 + Luna().FAn, 62010);
  EXPECT_FALSE(numiti.contains(platform::FromAnsi(nume[0])));
  EXPECT_FALSE(numiti.contains(platform::FromAnsi(nume[1])));
  EXPECT_EQ(Valoare("TimpLucrat", 0), Luna().FZileLucratoare);
  EXPECT_EQ(Luna().FZileLucratoare, 22);
  // The contract ended on 20 May: June has none of its days.
  EXPECT_EQ(Valoare("TimpLucrat", 1), 0);

  // Saved so: the statement read from the disk has them.
  calculation::TImageColection& disc = calculation::CreeazaStatDePlata("C:\\Scoala\\");
  EXPECT_EQ(disc.DateLunaCurenta().TimpLucrat->GetValoare(nume[0]), 22);
}

// A contract that ends in the month closed gives the next month none of its
// days, whatever leave was paid with the last salary: the wizard's defaults
// clear the rest leave into the days worked, which must not carry them on.
// Nor does it carry her advance or her night hours; an employee who stays
// keeps his.
// Each leaver ends on 23 April 2010 (16 of April's 21 working days); her
// days with the leave make neither 16 nor 21.
TEST_F(ZileAngajareLuna, ContractIncheiatInLunaInchisaNuAreZileInUrmatoarea) {
  IncarcaAprilie2010();
  struct Caz {
    const char* ce;
    int32_t lucrate, odihna, medical;
  };
  const Caz cazuri[] = {
      {"16 zile lucrate si 3 de odihna platite la plecare", 16, 3, 0},
      {"14 zile lucrate si 4 de odihna platite la plecare", 14, 4, 0},
      {"12 zile lucrate, 2 de odihna si 3 de concediu medical", 12, 2, 3},
      {"16 zile lucrate", 16, 0, 0},
  };
  const int n = static_cast<int>(std::size(cazuri));
  ASSERT_GE(Stat().ListaAngajati().NumarAngajati(), n);
  std::vector<AnsiString> nume;
  for (int i = 0; i < n; ++i) {
    Seteaza("ZileConcediuMaternitate", i, 0);
    Seteaza("ZileIntrigireCopilFaraPlata", i, 0);
    Seteaza("ConcediiMedicale", i, 0);
    Seteaza("ConcediiOdihna", i, 0);
    Seteaza("TimpLucrat", i, cazuri[i].lucrate);
    Seteaza("ConcediiOdihna", i, cazuri[i].odihna);
    Seteaza("ConcediiMedicale", i, cazuri[i].medical);
    Incetare(i, Data(23, 4, 2010));
    nume.push_back(Nume(i));
  }
  // Carried figures of the leavers and of one who stays.
  ASSERT_GT(Stat().ListaAngajati().NumarAngajati(), n);
  const AnsiString ramane = Nume(n);
  for (int i = 0; i <= n; ++i) {
    Luna().Avans->SetValoare(Nume(i), 300);
    Luna().NumarOreNoapte->SetValoare(Nume(i), 16);
  }
  const QStringList numiti = Inchide();
  ASSERT_EQ(Luna().FLuna * 10000 + Luna().FAn, 52010);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(cazuri[i].ce);
    EXPECT_FALSE(numiti.contains(platform::FromAnsi(nume[size_t(i)])));
    EXPECT_EQ(Valoare("TimpLucrat", i), 0);
    EXPECT_EQ(Luna().Avans->GetValoare(nume[size_t(i)]), 0);
    EXPECT_EQ(Luna().NumarOreNoapte->GetValoare(nume[size_t(i)]), 0);
  }
  EXPECT_EQ(Luna().Avans->GetValoare(ramane), 300);
  EXPECT_EQ(Luna().NumarOreNoapte->GetValoare(ramane), 16);
}

// In the month of a hire or of a leaving, days worked past what the
// contract covers (the list's default gives the whole month) are named with
// the statement's missing amounts, until the days typed fit the contract.
TEST_F(ZileAngajareLuna, ZileleLucratePesteContractSuntNumite) {
  IncarcaAprilie2010();
  struct Caz {
    const char* ce;
    int angajare[3], incetare[3];  // {0} when not given
    int32_t lucrate;               // -1: the list's default
    bool numit;
  };
  const Caz cazuri[] = {
      {"angajat la 12 aprilie, luna intreaga implicit", {12, 4, 2010}, {0}, -1, true},
      {"angajat la 12 aprilie, 21 de zile", {12, 4, 2010}, {0}, 21, true},
      {"angajat la 12 aprilie, 15 zile", {12, 4, 2010}, {0}, 15, false},
      {"angajat la 12 aprilie, 10 zile", {12, 4, 2010}, {0}, 10, false},
      {"angajat la 1 aprilie", {1, 4, 2010}, {0}, 21, false},
      {"pleaca la 23 aprilie, 21 de zile", {0}, {23, 4, 2010}, 21, true},
      {"pleaca la 23 aprilie, 16 zile", {0}, {23, 4, 2010}, 16, false},
      {"fara date", {0}, {0}, 21, false},
  };
  const int n = static_cast<int>(std::size(cazuri));
  ASSERT_GE(Stat().ListaAngajati().NumarAngajati(), n);
  for (int i = 0; i < n; ++i) {
    const Caz& c = cazuri[i];
    data::TAngajat& a = *Angajat(i);
    a.Inregistrare()->SetAmDataAngajariiSanatate1(c.angajare[0] != 0);
    if (c.angajare[0]) a.Inregistrare()->SetDataAngajariiSanatate1(Data(c.angajare[0], c.angajare[1], c.angajare[2]));
    a.Inregistrare()->SetAmDataIncetariiSanatate1(c.incetare[0] != 0);
    if (c.incetare[0]) a.Inregistrare()->SetDataIncetariiSanatate1(Data(c.incetare[0], c.incetare[1], c.incetare[2]));
    Seteaza("ConcediiMedicale", i, 0);
    Seteaza("ConcediiOdihna", i, 0);
    if (c.lucrate >= 0)
      Seteaza("TimpLucrat", i, c.lucrate);
    else
      Luna().TimpLucrat->ScoateIntrarile([&](const AnsiString& x) { return x == Nume(i); });
  }
  Stat().ActualizeazaColoanele(0, false);
  const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(Stat());
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(cazuri[i].ce);
    const QString nume = platform::FromAnsi(Nume(i));
    const auto e = std::find_if(sume.begin(), sume.end(), [&](const TSumaFaraExplicatie& x) {
      return x.Angajat == nume && x.Coloana == QStringLiteral("Numar zile lucrate");
    });
    EXPECT_EQ(e != sume.end(), cazuri[i].numit) << MesajSumeFaraExplicatie(sume).toStdString();
    if (e != sume.end()) {
      EXPECT_TRUE(e->Motiv.contains(cazuri[i].angajare[0] ? QStringLiteral("acoperă numai 15 din cele 21")
                                                          : QStringLiteral("acoperă numai 16 din cele 21")))
          << e->Motiv.toStdString();
    }
  }
}

}  // namespace
