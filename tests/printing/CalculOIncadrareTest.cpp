// The split of an employee's amounts over his assignments: the shares worked
// by hand, and over the demo school the sums, the questions and the undoing
// of every temporary change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "calculation/Context.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/SteaguriTemporare.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "data/OverrideList.h"
#include "platform/Exceptions.h"
#include "printing/CalculOIncadrare.h"
#include "tests/printing/ScoalaTest.h"
#include "tests/support/TestSupport.h"

namespace printing {
namespace {

using calculation::TContext;
using calculation::TTablouCalculRapid;

// ------------------------------------------------------------ pure shares

TEST(CalculOIncadrare, IndexOutsideTheVectorIsRefused) {
  TCalculOIncadrare v(3);
  v.SetValoare(2, 7);
  EXPECT_EQ(v.GetValoare(2), 7);
  for (int32_t i : {-1, 3}) {
    try {
      v.GetValoare(i);
      ADD_FAILURE() << i;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Indexul (%1) este in afara intervalului 0-2").arg(i));
    }
    EXPECT_THROW(v.SetValoare(i, 1), platform::Exception);
  }
  v.Goleste();
  EXPECT_EQ(v.GetValoare(2), 0);
}

TEST(CalculOIncadrare, VectorsOfOnePositionMergeInTheOrderPositionsFirstCame) {
  TListaCalcule lista;
  auto vector = [](int32_t functie, std::initializer_list<int64_t> valori) {
    auto v = std::make_unique<TCalculOIncadrare>(static_cast<int32_t>(valori.size()));
    int32_t k = 0;
    for (int64_t x : valori) v->SetValoare(k++, x);
    v->IndexFunctie = functie;
    return v;
  };
  AdaugaInLista(lista, vector(4, {1, 2, 3}));
  AdaugaInLista(lista, vector(0, {10, 20, 30}));
  AdaugaInLista(lista, vector(4, {100, -200, 300}));
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->IndexFunctie, 4);
  EXPECT_EQ(lista[0]->GetValoare(0), 101);
  EXPECT_EQ(lista[0]->GetValoare(1), -198);
  EXPECT_EQ(lista[0]->GetValoare(2), 303);
  EXPECT_EQ(lista[1]->GetValoare(1), 20);
}

struct CazDistributie {
  int64_t wB, wS, suma, parteB, parteS;
};

TEST(CalculOIncadrare, DistribuieSharesByWeightsRoundingThousandths) {
  const CazDistributie cazuri[] = {
      {1000, 1000, 1000, 500, 500},
      {1000, 1000, 1001, 500, 501},  // 500,5 is not above half: the extra unit goes to the secondary post
      {2, 1, 1000, 667, 333},        // 666,67 rounds up
      {2, 1, -1000, -666, -334},     // a negative share is truncated
      {0, 7, 1001, 500, 501},        // a zero weight shares half and half
      {7, 0, 3, 1, 2},
      {5, -5, 1001, 500, 501},  // opposite weights adding up to 0 share half and half
      {-300, 300, -20, -10, -10},
      {1, 3, 0, 0, 0},
      {3000000, 1, 900000000000, 899999700000, 300000},  // large amounts do not overflow on the way
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(testing::Message() << c.wB << "/" << c.wS << " of " << c.suma);
    TDistributie d(c.wB, c.wS);
    const int64_t T[1] = {c.suma};
    int64_t B[1] = {99}, S[1] = {99};
    d.Distribuie(0, T, B, S);
    EXPECT_EQ(B[0], c.parteB);
    EXPECT_EQ(S[0], c.parteS);
    EXPECT_EQ(d.accB, c.parteB);
    EXPECT_EQ(d.accS, c.parteS);
    d.Distribuie(-1, T, B, S);  // an absent column changes nothing
    EXPECT_EQ(d.accB, c.parteB);
  }
}

TEST(CalculOIncadrare, HealthShareOfTheBonuses) {
  struct Caz {
    int64_t P, wB, wS, hB, h;
  } cazuri[] = {
      {1000, 2, 1, 47, 70},  // 4666,662 thousandths of 7 % -> 46,67 -> 47; 70 in all
      {1000, 1, 1, 35, 70},  // exactly half: 35
      {1007, 1, 1, 35, 70},  // 35,245 -> 35; 70,49 -> 70
      {1008, 1, 1, 35, 71},  // 35,28 -> 35; 70,56 -> 71
      {-1000, 2, 1, -46, -70},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.P);
    const TSanatateSporuri h = SanatateSporuri(c.P, TDistributie(c.wB, c.wS));
    EXPECT_EQ(h.hB, c.hB);
    EXPECT_EQ(h.h, c.h);
  }
}

// A small column line with every role, worked by hand: base salaries 2000
// at the base post and 1000 at the secondary one (weights 2 to 1), bonuses
// of 1000, health 300, days worked 21.
TEST(CalculOIncadrare, RemainderSharedAndBalancedBetweenBaseAndSecondary) {
  enum { kBaza, kSporuri, kSanatate, kNet, kBrut, kZile, kAltceva, kAvans, kN };
  TRoluriColoane R;
  R.TotalBaza = kBaza;
  R.Sporuri = kSporuri;
  R.Sanatate = kSanatate;
  R.Net = kNet;
  R.Brut = kBrut;
  R.Impartite = {kAvans};
  R.Grupe = {1150, 1500, 1420, 1550, 1330, 1090, 1600, 1540};
  const int64_t T[kN] = {3000, 1000, 300, 4000, 5000, 21, 7, 301};
  int64_t B[kN] = {2000, 0, 180, 2400, 3000, 0, 2, 0};
  int64_t S[kN] = {1000, 0, 50, 700, 1000, 0, 2, 0};
  ImparteIntreBazaSiSecundara(R, kN, T, B, S);
  EXPECT_EQ(B[kBaza], 2000);
  EXPECT_EQ(S[kBaza], 1000);
  EXPECT_EQ(B[kSporuri], 667);
  EXPECT_EQ(S[kSporuri], 333);
  // Gross: the bonus shares added.
  EXPECT_EQ(B[kBrut], 3667);
  EXPECT_EQ(S[kBrut], 1333);
  // Health: 47 of the bonuses' 70 to the base post, the rest of the column to the secondary.
  EXPECT_EQ(B[kSanatate], 227);
  EXPECT_EQ(S[kSanatate], 73);
  // Net: 2400 + 620 and 700 + 310 leave 30 unexplained, halved back.
  EXPECT_EQ(B[kNet], 3005);
  EXPECT_EQ(S[kNet], 995);
  // Days are halved, the odd one to the secondary post.
  EXPECT_EQ(B[kZile], 10);
  EXPECT_EQ(S[kZile], 11);
  // Another column gets half the unexplained remainder on each side.
  EXPECT_EQ(B[kAltceva], 3);
  EXPECT_EQ(S[kAltceva], 4);
  // Advances by the weights: 200,67 -> 201.
  EXPECT_EQ(B[kAvans], 201);
  EXPECT_EQ(S[kAvans], 100);
  for (int k = 0; k < kN; ++k) EXPECT_EQ(B[k] + S[k], T[k]) << k;
}

TEST(CalculOIncadrare, WeightsFallBackToTheSalaryByClassificationThenToHalves) {
  enum { kClasificare, kBaza, kSporuri, kN };
  TRoluriColoane R;
  R.Clasificare = kClasificare;
  R.TotalBaza = kBaza;
  R.Sporuri = kSporuri;
  R.Grupe = {1080, 1150, 1500};
  {
    const int64_t T[kN] = {400, 500, 1000};
    int64_t B[kN] = {300, 500, 0}, S[kN] = {100, 0, 0};
    ImparteIntreBazaSiSecundara(R, kN, T, B, S);
    EXPECT_EQ(B[kSporuri], 750);  // 3 to 1 by classification
  }
  {
    const int64_t T[kN] = {0, 500, 1001};
    int64_t B[kN] = {0, 500, 0}, S[kN] = {0, 0, 0};
    ImparteIntreBazaSiSecundara(R, kN, T, B, S);
    EXPECT_EQ(B[kSporuri], 500);
    EXPECT_EQ(S[kSporuri], 501);
  }
  {
    // Opposite base salaries: no division by zero, halves.
    const int64_t T[kN] = {0, 0, 1001};
    int64_t B[kN] = {0, 250, 0}, S[kN] = {0, -250, 0};
    ImparteIntreBazaSiSecundara(R, kN, T, B, S);
    EXPECT_EQ(B[kSporuri], 500);
    EXPECT_EQ(S[kSporuri], 501);
  }
}

// ------------------------------------------------------------ over the school

class Split : public ::testing::Test {
 protected:
  void SetUp() override {
    stat = &test::IncarcaScoala();
    tablou = std::make_unique<TTablouCalculRapid>(&X);
    X.SetTablouCalculRapid(tablou.get());
  }
  void TearDown() override {
    X.SetTablouCalculRapid(nullptr);
    calculation::ElibereazaStatele();
  }
  data::TAngajat* Angajat(int i) { return stat->ListaAngajati().GetAngajat(i); }

  // The columns of one employee as an evaluator takes them (Mod 0: the month
  // with corrections; Mod 1: a full month without them).
  std::vector<int64_t> Valori(data::TAngajat* a, int32_t mod) {
    TContext Y;
    TTablouCalculRapid t(&Y);
    Y.SetTablouCalculRapid(&t);
    Y.Angajat = a;
    if (mod == 0) {
      Y.AreDiferente = a->Inregistrare()->GetAreDiferente1();
      Y.ListaOverride = &a->ListaDiferente();
    }
    t.Goleste();
    Y.LunaIntreaga = mod == 1;
    std::vector<int64_t> v;
    for (int k = 0; k < stat->LiniaDeCalcul.Count(); ++k) v.push_back(stat->Coloana(k).GetVariabila()->GetValoare(&Y));
    Y.SetTablouCalculRapid(nullptr);
    return v;
  }

  testsupport::TempRoot root;
  calculation::TImageColection* stat = nullptr;
  TContext X;
  std::unique_ptr<TTablouCalculRapid> tablou;
};

TEST_F(Split, VectorsOfOneCallAddUpToTheColumnsInBothModes) {
  test::Intrebari q;
  const int n = stat->ListaAngajati().NumarAngajati();
  // With the plurality column, then without it (the month's plurality list
  // switched off): every step that would set it is skipped.
  for (bool cuCumul : {true, false}) {
    if (!cuCumul) {
      stat->DateLunaCurenta().CumulDeFunctii = false;
      stat->ActualizeazaColoanele(2, false);
      ASSERT_EQ(RoluriColoane(stat->LiniaDeCalcul).Cumul, -1);
    }
    for (int32_t mod : {0, 1}) {
      for (int i = 0; i < n; ++i) {
        data::TAngajat* a = Angajat(i);
        SCOPED_TRACE(testing::Message() << (cuCumul ? "" : "no plurality column, ") << "mod " << mod << ", "
                                        << a->Inregistrare()->GetNume1());
        const std::vector<int64_t> inainte = Valori(a, mod);
        TListaCalcule lista;
        bool stop = false;
        q.lista.clear();
        CentralizeazaAngajat(stop, a, lista, X, mod);
        ASSERT_FALSE(stop);
        // No variable fails while the switches make another kind of him.
        for (const QString& t : q.Texte())
          EXPECT_FALSE(t.startsWith(QStringLiteral("La calculul variabilei"))) << t.toStdString();
        std::vector<int64_t> suma(inainte.size(), 0);
        for (const auto& v : lista) {
          ASSERT_EQ(v->Numar(), static_cast<int32_t>(inainte.size()));
          for (size_t k = 0; k < suma.size(); ++k) suma[k] += v->GetValoare(static_cast<int32_t>(k));
        }
        for (size_t k = 0; k < suma.size(); ++k)
          EXPECT_EQ(suma[k], inainte[k])
              << platform::FromAnsi(stat->Coloana(static_cast<int>(k)).NumeColoana).toStdString();
        // Every input put back: the columns are what they were.
        EXPECT_EQ(Valori(a, mod), inainte);
      }
    }
  }
  // Full months never read corrections, so they never ask.
  q.lista.clear();
  for (int i = 0; i < n; ++i) {
    TListaCalcule lista;
    bool stop = false;
    CentralizeazaAngajat(stop, Angajat(i), lista, X, 1);
  }
  EXPECT_TRUE(q.lista.empty()) << q.Texte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Split, AssignmentsLandOnTheirPositions) {
  test::Intrebari q;
  struct Caz {
    int angajat;
    std::vector<int32_t> functii;  // positions of the vectors, in list order
  } cazuri[] = {
      {0, {0}},                     // a plain teacher: one vector (base and zero hourly pay merge)
      {test::kStan, {0, 1}},        // teacher, then hours as a schoolteacher
      {test::kVasilescu, {3, 5}},   // secretary, then librarian by plurality
      {test::kStefanescu, {1, 3}},  // schoolteacher with a secondary post as secretary
      {test::kDumitru, {4, 6}},     // administrator with a secondary post as guard
  };
  for (const auto& c : cazuri) {
    data::TAngajat* a = Angajat(c.angajat);
    SCOPED_TRACE(a->Inregistrare()->GetNume1());
    TListaCalcule lista;
    bool stop = false;
    CentralizeazaAngajat(stop, a, lista, X, 0);
    ASSERT_FALSE(stop);
    std::vector<int32_t> functii;
    for (const auto& v : lista) functii.push_back(v->IndexFunctie);
    EXPECT_EQ(functii, c.functii);
  }
  // The plurality vector holds the plurality amount, the hours vector the hours.
  const TRoluriColoane R = RoluriColoane(stat->LiniaDeCalcul);
  ASSERT_GE(R.Cumul, 0);
  TListaCalcule lista;
  bool stop = false;
  CentralizeazaAngajat(stop, Angajat(test::kVasilescu), lista, X, 0);
  EXPECT_EQ(lista[1]->GetValoare(R.Cumul), 350);
  EXPECT_EQ(lista[0]->GetValoare(R.Cumul), 0);
}

// A non-teaching employee paid by the hour on a second position: the secretary
// with a rate of 1400 lei for 168 hours and "Paznic" (the seventh position) as
// her hourly-pay position; 14,00 hours are 1400 × 1400 × 100 div 168 =
// 1166666, rounded at 10000: 117 lei. The staffing table's hourly-pay vector
// holds the hours and the money, the base vector neither.
TEST_F(Split, NonTeachingHoursGoToTheHourlyPayPosition) {
  test::Intrebari q;
  data::TAngajat* a = Angajat(test::kVasilescu);
  a->Inregistrare()->SetSalarReferintaPlataCuOra1(1400);
  a->Inregistrare()->SetNrOreReferinta1(168);
  a->Inregistrare()->SetIncadrarePCO1(7);
  stat->DateLunaCurenta().NumarOre->SetValoare(a->Inregistrare()->GetNume1(), 1400);
  int ore = -1, suma = -1;
  for (int k = 0; k < stat->LiniaDeCalcul.Count(); ++k) {
    if (stat->Coloana(k).GetSpecialIdVariabila() == 9200) ore = k;
    if (stat->Coloana(k).GetSpecialIdVariabila() == 9400) suma = k;
  }
  ASSERT_GE(suma, 0);
  for (int32_t mod : {0, 1}) {
    SCOPED_TRACE(mod);
    const std::vector<int64_t> inainte = Valori(a, mod);
    EXPECT_EQ(inainte[size_t(suma)], 117);
    TListaCalcule lista;
    bool stop = false;
    CentralizeazaAngajat(stop, a, lista, X, mod);
    ASSERT_FALSE(stop);
    std::vector<int32_t> functii;
    for (const auto& v : lista) functii.push_back(v->IndexFunctie);
    ASSERT_EQ(functii, (std::vector<int32_t>{3, 6, 5}));
    EXPECT_EQ(lista[1]->GetValoare(suma), 117);
    EXPECT_EQ(lista[0]->GetValoare(suma), 0);
    if (ore >= 0) {
      EXPECT_EQ(lista[1]->GetValoare(ore), 1400);
      EXPECT_EQ(lista[0]->GetValoare(ore), 0);
    }
    EXPECT_EQ(Valori(a, mod), inainte);
  }
}

TEST_F(Split, AQuestionAnsweredOnceIsNotAskedAgainInTheMonth) {
  test::Intrebari q;
  q.Raspuns = [](const platform::Question& i) { return i.Buttons.size() > 1 ? 2 : 1; };
  data::TAngajat* a = Angajat(test::kDumitru);
  ASSERT_TRUE(a->Inregistrare()->GetAreDiferente1());
  int intrebate = 0;
  for (int runda = 0; runda < 3; ++runda) {
    TListaCalcule lista;
    bool stop = false;
    CentralizeazaAngajatIncurcat(stop, a, lista, X, 0);
    EXPECT_FALSE(stop);
    if (runda == 0) intrebate = q.NumarIntrebari();
  }
  // Each correction asked once, with the employee's two positions as buttons.
  ASSERT_GE(intrebate, 1);
  EXPECT_EQ(q.NumarIntrebari(), intrebate);
  const platform::Question& i = q.lista.front();
  EXPECT_EQ(i.Caption, QStringLiteral("Quendel"));
  EXPECT_EQ(i.Lines.value(0), QStringLiteral("Angajatul \"Dumitru\" figureaza cu 2 incadrari."));
  EXPECT_EQ(i.Buttons, (QStringList{QStringLiteral("Administrator"), QStringLiteral("Paznic")}));
}

TEST_F(Split, AClosedQuestionStopsAndIsAskedAgain) {
  test::Intrebari q;
  q.Raspuns = [](const platform::Question&) { return 0; };
  for (int runda = 0; runda < 2; ++runda) {
    TListaCalcule lista;
    bool stop = false;
    CentralizeazaAngajatIncurcat(stop, Angajat(test::kDumitru), lista, X, 0);
    EXPECT_TRUE(stop);
    EXPECT_TRUE(lista.empty());
    EXPECT_EQ(q.NumarIntrebari(), runda + 1);
  }
}

TEST_F(Split, PluralityAmountWithADeclaredPositionAsksNothing) {
  test::Intrebari q;
  // Dumitru has corrections; give him a plurality amount and position.
  data::TAngajat* a = Angajat(test::kDumitru);
  a->Inregistrare()->SetIncadrareCumul1(8);
  stat->DateLunaCurenta().ListaSpeciala(5).SetValoare(a->Inregistrare()->GetNume1(), 200);
  TListaCalcule lista;
  bool stop = false;
  CentralizeazaAngajatIncurcat(stop, a, lista, X, 0);
  EXPECT_FALSE(stop);
  EXPECT_EQ(q.NumarIntrebari(), 0);
  ASSERT_EQ(lista.size(), 3u);  // base, secondary and the plurality (the hourly pay merged into the base)
  EXPECT_EQ(lista[2]->IndexFunctie, 7);
}

TEST_F(Split, PluralityAmountWithoutADeclaredPositionStops) {
  test::Intrebari q;
  for (int angajat : {test::kDumitru, 0}) {
    data::TAngajat* a = Angajat(angajat);
    SCOPED_TRACE(a->Inregistrare()->GetNume1());
    stat->DateLunaCurenta().ListaSpeciala(5).SetValoare(a->Inregistrare()->GetNume1(), 200);
    q.lista.clear();
    TListaCalcule lista;
    bool stop = false;
    CentralizeazaAngajat(stop, a, lista, X, 0);
    EXPECT_TRUE(stop);
    EXPECT_TRUE(lista.empty());
    ASSERT_EQ(q.lista.size(), 1u);
    const QString nume = platform::FromAnsi(a->Inregistrare()->GetNume1());
    EXPECT_EQ(q.lista[0].Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(
        q.lista[0].Lines,
        (QStringList{
            QStringLiteral("La angajatul %1 am gasit suma de 200 LEI introdusa pe rubrica CUMUL DE FUNCTII").arg(nume),
            QStringLiteral("dar in fisa personala a angajatului nu a fost specificata functia in care"),
            QStringLiteral("%1 este platit la CUMUL DE FUNCTII.").arg(nume),
            QStringLiteral("Pentru a putea genera centralizatorul deschideti fisa personala a angajatului"),
            QStringLiteral("si de la \"Alti indicatori speciali\" setati functia in care angajatul este "
                           "incadrat"),
            QStringLiteral("pentru cumul de functii")}));
  }
}

TEST_F(Split, TheSamePositionTwiceIsRefused) {
  test::Intrebari q;
  data::TAngajat* a = Angajat(test::kStefanescu);
  a->GetFunctiaNondidacticaSecundara()->Inregistrare()->SetNumeFunctie1("Invatator");
  a->Inregistrare()->SetIndexFunctie2Valid1(false);
  TListaCalcule lista;
  bool stop = false;
  const QString mesaj = QStringLiteral("Angajatul %1 figureaza cu incadrare \"dubla\" in aceeasi functie!")
                            .arg(platform::FromAnsi(a->Inregistrare()->GetNume1()));
  try {
    CentralizeazaAngajatIncurcat(stop, a, lista, X, 0);
    ADD_FAILURE() << "no exception";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), mesaj);
  }
  EXPECT_TRUE(stop);
  EXPECT_TRUE(lista.empty());
  EXPECT_TRUE(q.Texte().contains(mesaj));
}

// A column whose value raises past every failure frame at its n-th
// evaluation: the split ends in the middle of its temporary changes.
class ColoanaCareCade : public calculation::TVariabila {
 public:
  int64_t GetValoare(calculation::TContextBaza*) override {
    if (++apeluri == cadeLa) throw std::runtime_error("cadere");
    return 0;
  }
  int apeluri = 0;
  int cadeLa = 0;
};

// Every input the split changes for a moment, for one employee.
struct Stare {
  bool fakeNorma, blindMode;
  int32_t ore, ore50, ore100, noapte, cumul;
  std::vector<std::tuple<int32_t, AnsiString, AnsiString, int64_t>> corectii;
  bool operator==(const Stare&) const = default;
};
Stare StareaAngajatului(data::TAngajat* a) {
  data::TLunaCurentaDB& l = calculation::DateLunaCurenta();
  const AnsiString nume = a->Inregistrare()->GetNume1();
  Stare s{a->Inregistrare()->GetFakeNorma1(),  a->Inregistrare()->GetBlindMode1(),
          l.NumarOre->GetValoare(nume),        l.NumarOre50->GetValoare(nume),
          l.NumarOre100->GetValoare(nume),     l.NumarOreNoapte->GetValoare(nume),
          l.ListaSpeciala(5).GetValoare(nume), {}};
  for (int i = 0; i < a->ListaDiferente().Count(); ++i) {
    const auto& c = a->ListaDiferente().Item(i);
    s.corectii.emplace_back(c.IDVariabila, c.NumeVariabila, c.ClasaVariabila, c.Valoare);
  }
  return s;
}

TEST_F(Split, AnEvaluationThatRaisesMidwayLeavesEveryInputAsItWas) {
  test::Intrebari q;
  // Answers each correction with the last button: the plurality or the hours post.
  q.Raspuns = [](const platform::Question& i) { return static_cast<int>(i.Buttons.size()); };
  ColoanaCareCade cade;
  stat->LiniaDeCalcul.Adauga().SetVariabila(&cade);
  data::TLunaCurentaDB& l = stat->DateLunaCurenta();
  // Ştefănescu: hours of his own and at 50 %, night hours, hourly pay and
  // plurality at his base post, and a correction of the gross.
  data::TAngajat* stef = Angajat(test::kStefanescu);
  const AnsiString numeStef = stef->Inregistrare()->GetNume1();
  stef->Inregistrare()->SetIncadrarePCO1(2);
  stef->Inregistrare()->SetIncadrareCumul1(2);
  l.NumarOre->SetValoare(numeStef, 300);
  l.NumarOre50->SetValoare(numeStef, 200);
  l.NumarOre100->SetValoare(numeStef, 100);
  l.NumarOreNoapte->SetValoare(numeStef, 8);
  l.ListaSpeciala(5).SetValoare(numeStef, 120);
  // Dumitru: corrections attributed to his secondary post, hours at another post.
  data::TAngajat* dum = Angajat(test::kDumitru);
  dum->Inregistrare()->SetIncadrarePCO1(1);
  l.NumarOre50->SetValoare(dum->Inregistrare()->GetNume1(), 250);
  // Stan: hourly pay elsewhere, with a correction; Vasilescu: plurality, with a correction.
  for (int i : {test::kStan, test::kVasilescu}) {
    data::TAngajat* a = Angajat(i);
    a->Inregistrare()->SetAreDiferente1(true);
    a->ListaDiferente().SeteazaValoare(77, "TotalBrutDePlataTransfer", 40, "TVariabilaTransfer");
  }

  struct Caz {
    int angajat;
    int cadeLa;  // evaluations: 1 the totals, then hours, plurality, base, secondary as they apply
  } cazuri[] = {{test::kStefanescu, 2}, {test::kStefanescu, 3}, {test::kDumitru, 2},  {test::kDumitru, 3},
                {test::kDumitru, 4},    {test::kStan, 2},       {test::kVasilescu, 2}};
  for (const auto& c : cazuri) {
    data::TAngajat* a = Angajat(c.angajat);
    SCOPED_TRACE(testing::Message() << a->Inregistrare()->GetNume1() << " falls at evaluation " << c.cadeLa);
    const Stare inainte = StareaAngajatului(a);
    cade.apeluri = 0;
    cade.cadeLa = c.cadeLa;
    q.lista.clear();
    TListaCalcule lista;
    bool stop = false;
    if (a->EsteSecondat()) {
      EXPECT_THROW(CentralizeazaAngajatIncurcat(stop, a, lista, X, 0), std::runtime_error);
    } else {
      CentralizeazaAngajatSimplu(stop, a, lista, X, 0);
      // The single split shows the error itself.
      EXPECT_TRUE(q.Texte().contains(QStringLiteral("cadere")));
    }
    EXPECT_EQ(cade.apeluri, c.cadeLa);
    EXPECT_TRUE(stop);
    EXPECT_TRUE(lista.empty());
    EXPECT_TRUE(StareaAngajatului(a) == inainte);
    EXPECT_EQ(calculation::SteaguriFortate(), 0);
  }
  stat->LiniaDeCalcul.Sterge(stat->LiniaDeCalcul.Count() - 1);
}

}  // namespace
}  // namespace printing
