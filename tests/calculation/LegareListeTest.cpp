#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "calculation/CatalogVariabile.h"
#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/rules/ListeLunare.h"
#include "calculation/rules/Ore.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Limite.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/StatementServices.h"
#include "platform/MessageSink.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation::legare_liste_test {
namespace {

using test::Constanta;

const char* kFolder = "C:\\ScoalaListe\\";

AnsiString A(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

// A user who answers every question with one button and keeps the questions.
struct Utilizator {
  std::vector<platform::Question> intrebari;
  int buton = 1;
  platform::QuestionHandler vechi;
  Utilizator() {
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      intrebari.push_back(q);
      return buton;
    });
  }
  ~Utilizator() { platform::SetQuestionHandler(std::move(vechi)); }
};

// The demo school in a month of 22 working days, its statement current, and
// one context over it.
class LegareListe : public ::testing::Test {
 protected:
  void SetUp() override {
    ElibereazaStatele();
    tools::OptiuniDemo o;
    o.ZileLucratoare = 22;
    tools::ScrieInstitutiaDemo(kFolder, o);
    s = &CreeazaStatDePlata(kFolder);
    SetStatCurent(s);
    x.SetTablouCalculRapid(&t);
  }
  void TearDown() override { ElibereazaStatele(); }

  data::TAngajat* Angajat(const char* nume) {
    data::TListaAngajati& lista = s->ListaAngajati();
    for (int i = 0; i < lista.NumarAngajati(); ++i)
      if (lista.GetAngajat(i)->Inregistrare()->GetNume1() == A(nume)) return lista.GetAngajat(i);
    ADD_FAILURE() << nume;
    return nullptr;
  }
  // Sets the context to an employee with an empty cache and no flags.
  data::TAngajat* Pentru(const char* nume) {
    t.Goleste();
    x.Angajat = Angajat(nume);
    x.AreDiferente = false;
    x.ListaOverride = &x.Angajat->ListaDiferente();
    x.ReducereVechime = 0;
    return x.Angajat;
  }
  TCatalogVariabile& C() { return s->Catalog; }
  // A value computed afresh (the cache emptied, the flags kept).
  int64_t V(const char* variabila) {
    const bool zo = x.ZileConcediuOdihna, li = x.LunaIntreaga, fc = x.FaraCompensare;
    t.Goleste();
    x.ZileConcediuOdihna = zo;
    x.LunaIntreaga = li;
    x.FaraCompensare = fc;
    return C()[variabila]->GetValoare(&x);
  }
  void Tasteaza(const char* variabila, int32_t valoare) { C()[variabila]->VarModifica(0, valoare, &x); }
  data::TLunaCurentaDB& L() { return s->DateLunaCurenta(); }
  data::ITAngajatV2_Ver1& R() { return *x.Angajat->Inregistrare(); }
  data::TFunctieNondidactica& Nondidactica(const char* nume) {
    data::TListaFunctii& f = *s->ListaFunctii();
    return dynamic_cast<data::TFunctieNondidactica&>(*f.GetFunctie(f.IndexDupaNume(nume)));
  }
  // A value slot replaced by a fixed stand-in for a rule that is not ours.
  void Fix(const char* variabila, int64_t valoare) {
    C().Handlere.Valoare[CheieHandler(variabila, kEvValoare)] = [valoare](TVariabila*, TContextBaza*) {
      return valoare;
    };
  }

  testsupport::TempRoot root;
  TImageColection* s = nullptr;
  TContext x;
  TTablouCalculRapid t{&x};
};

QString Mesaj(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.Message();
  }
  return {};
}

TEST_F(LegareListe, EverySlotOfTheMonthsInputsIsBound) {
  const std::vector<std::string> goale = HandlereNecompletate(C());
  for (const char* v : {"TimpLucrat",
                        "Pontaj1",
                        "Pontaj2",
                        "Pontaj1plus2",
                        "NumarOre50p",
                        "NumarOre100p",
                        "NumarOreFunctiaDidacticaBaza",
                        "Norma2",
                        "NormaCompletare",
                        "ProcentVechime",
                        "AlteVenituri",
                        "Avans",
                        "AvansAlteVenituri",
                        "PRIME",
                        "PrimeCompletare",
                        "PrimaAnualaScoalaBaza",
                        "PrimaAnualaAlteScoli",
                        "DiferenteScoalaDeBaza",
                        "DiferenteAlteScoli",
                        "CumulDeFunctiiScoalaDeBaza",
                        "PlataPrinCumulAlteScoli",
                        "VenitAlteScoliExplicit",
                        "ConcediiOdihna",
                        "ConcediiMedicale",
                        "ConcediuCAS",
                        "ConcediuFondSalarii",
                        "TotalConcediu",
                        "TotalConcediuCompletare",
                        "BrutCumul",
                        "BrutPlataCuOra"})
    EXPECT_EQ(std::count(goale.begin(), goale.end(), CheieHandler(v, kEvValoare)), 0) << v;
  for (const char* v : {"TimpLucrat",
                        "Pontaj1",
                        "Pontaj2",
                        "Pontaj1plus2",
                        "NumarOre50p",
                        "NumarOre100p",
                        "NumarOreFunctiaDidacticaBaza",
                        "AlteVenituri",
                        "Avans",
                        "AvansAlteVenituri",
                        "PRIME",
                        "PrimaAnualaScoalaBaza",
                        "PrimaAnualaAlteScoli",
                        "DiferenteScoalaDeBaza",
                        "DiferenteAlteScoli",
                        "CumulDeFunctiiScoalaDeBaza",
                        "PlataPrinCumulAlteScoli",
                        "VenitAlteScoliExplicit",
                        "ConcediiOdihna",
                        "ConcediiMedicale",
                        "ConcediuCAS",
                        "ConcediuFondSalarii"})
    EXPECT_EQ(std::count(goale.begin(), goale.end(), CheieHandler(v, kEvAltereaza)), 0) << v;
  EXPECT_EQ(std::count(goale.begin(), goale.end(), CheieHandler("Pontaje", kEvForward)), 0);
}

TEST_F(LegareListe, HandlersWithoutAContextOrEmployeeSayWhatIsMissing) {
  for (const char* v : {"TimpLucrat", "ProcentVechime", "NormaCompletare", "ConcediiMedicale", "ConcediuFondSalarii",
                        "ConcediuCAS", "Avans", "Pontaj1"}) {
    auto& h = C().Handlere.Valoare.at(CheieHandler(v, kEvValoare));
    EXPECT_EQ(Mesaj([&] { h(C()[v], nullptr); }), QStringLiteral("X=nil")) << v;
    TContext gol;
    EXPECT_EQ(Mesaj([&] { h(C()[v], &gol); }), QStringLiteral("X.Angajat=nil")) << v;
  }
  for (const char* v : {"TimpLucrat", "ConcediiMedicale", "ConcediuFondSalarii", "ConcediuCAS"}) {
    auto& h = C().Handlere.Altereaza.at(CheieHandler(v, kEvAltereaza));
    EXPECT_EQ(Mesaj([&] { h(C()[v], 1, 0, nullptr); }), QStringLiteral("X=nil")) << v;
  }
}

TEST_F(LegareListe, TimeWorkedComesFromTheDaysWorkedListAndTheContextsFlags) {
  Pentru("Popescu");
  EXPECT_EQ(V("TimpLucrat"), 22);
  Pentru("Ştefănescu");
  EXPECT_EQ(V("TimpLucrat"), 19);  // three days of medical leave

  // Typed days stay within the month's working days: past them, or below
  // none, they are refused and the days typed before stay.
  struct Caz {
    int32_t tastat, memorat;
    bool refuzat;
  };
  for (const Caz k : {Caz{11, 11, false}, Caz{25, 11, true}, Caz{-3, 11, true}, Caz{0, 0, false}, Caz{23, 0, true},
                      Caz{22, 22, false}}) {
    Pentru("Popescu");
    if (k.refuzat)
      EXPECT_THROW(Tasteaza("TimpLucrat", k.tastat), data::EInAfaraLimitelor) << k.tastat;
    else
      EXPECT_NO_THROW(Tasteaza("TimpLucrat", k.tastat)) << k.tastat;
    EXPECT_EQ(L().TimpLucrat->GetValoare(A("Popescu")), k.memorat) << k.tastat;
    EXPECT_EQ(V("TimpLucrat"), k.memorat) << k.tastat;
  }

  // Someone missing from the list is added with the month's working days.
  L().TimpLucrat->Goleste();
  Pentru("Vasilescu");
  EXPECT_EQ(V("TimpLucrat"), 22);
  EXPECT_EQ(L().TimpLucrat->Numar(), 1);

  // Rest leave counts its own days, the whole month all working days, even
  // over typed days worked; child-care leave counts none.
  Pentru("Georgescu");
  Tasteaza("TimpLucrat", 10);
  EXPECT_EQ(V("TimpLucrat"), 10);
  x.ZileConcediuOdihna = true;
  EXPECT_EQ(V("TimpLucrat"), 5);
  x.ZileConcediuOdihna = false;
  x.LunaIntreaga = true;
  EXPECT_EQ(V("TimpLucrat"), 22);
  x.LunaIntreaga = false;
  R().SetConcediuMaternitate1(true);
  EXPECT_EQ(V("TimpLucrat"), 0);
  // Under the whole month the days-worked list is not read (nor added to).
  L().TimpLucrat->Goleste();
  R().SetConcediuMaternitate1(false);
  x.LunaIntreaga = true;
  EXPECT_EQ(V("TimpLucrat"), 22);
  EXPECT_EQ(L().TimpLucrat->Numar(), 0);
}

TEST_F(LegareListe, SalaryForTimeWorkedProratesByTheDaysWorked) {
  // 1001 lei for 11 of 22 days: 1001 × 11 × 100 div 22 = 50050, and a
  // proportion rounds up only from 51 hundredths.
  Constanta salar(1001, "salar");
  TVariabilaProportionala p;
  p.Inmultit1 = &salar;
  p.Inmultit2 = C()["TimpLucrat"];
  p.Impartit = C()["NumarZileLuna"];
  Pentru("Vasilescu");
  Tasteaza("TimpLucrat", 11);
  t.Goleste();
  EXPECT_EQ(p.GetValoare(&x), 500);
  Tasteaza("TimpLucrat", 22);
  t.Goleste();
  EXPECT_EQ(p.GetValoare(&x), 1001);
}

TEST_F(LegareListe, HoursListsAreReadAndTypedByTheEmployeesName) {
  struct Caz {
    const char* variabila;
    std::unique_ptr<data::TAvans> data::TLunaCurentaDB::*lista;
  };
  Pentru("Munteanu");
  EXPECT_EQ(V("NumarOreFunctiaDidacticaBaza"), 1400);  // typed in the demo month
  Tasteaza("NumarOreFunctiaDidacticaBaza", 1575);
  EXPECT_EQ(L().NumarOre->GetValoare(A("Munteanu")), 1575);
  EXPECT_EQ(V("NumarOreFunctiaDidacticaBaza"), 1575);
  for (const Caz& k :
       {Caz{"NumarOre50p", &data::TLunaCurentaDB::NumarOre50}, Caz{"NumarOre100p", &data::TLunaCurentaDB::NumarOre100},
        Caz{"Pontaj1", &data::TLunaCurentaDB::Pontaj1}, Caz{"Pontaj2", &data::TLunaCurentaDB::Pontaj2}}) {
    EXPECT_EQ(V(k.variabila), 0) << k.variabila;
    Tasteaza(k.variabila, 350);
    EXPECT_EQ((L().*k.lista)->GetValoare(A("Munteanu")), 350) << k.variabila;
    EXPECT_EQ(V(k.variabila), 350) << k.variabila;
    // Another employee keeps his own entry.
    EXPECT_EQ((L().*k.lista)->IndexOf(A("Popescu")), -1) << k.variabila;
  }

  // The hourly pay of overtime now reads the typed hours: (250 × 50 + 100 ×
  // 100) × 2000 div 72 = 625 000, rounded at 10000.
  s->Configurare()->Inregistrare()->SetProcentPco501(50);
  s->Configurare()->Inregistrare()->SetProcentPco1001(100);
  Tasteaza("NumarOre50p", 250);
  Tasteaza("NumarOre100p", 100);
  EXPECT_EQ(V("PlataCuOra2"), 63);
}

TEST_F(LegareListe, TimesheetsTheirPairAndTheHoursWindow) {
  Pentru("Ştefănescu");
  Tasteaza("Pontaj1", 350);
  Tasteaza("Pontaj2", 200);
  EXPECT_EQ(V("Pontaj1plus2"), 350LL * 100000 + 200);
  // The seconded employee's hours are the pair, the others' the first timesheet.
  EXPECT_EQ(C().Handlere.Forward.at("Pontaje.forward")(C()["Pontaje"], &x), C()["Pontaj1plus2"]);
  EXPECT_EQ(V("Pontaje"), 35000200);
  Pentru("Popescu");
  EXPECT_EQ(C().Handlere.Forward.at("Pontaje.forward")(C()["Pontaje"], &x), C()["Pontaj1"]);

  // The window fills both boxes and stores both timesheets.
  QString aratatA, aratatB;
  QString raspunsA = "12,5", raspunsB = "3";
  bool ok = true;
  FereastraOreFn vechi = SetFereastraOre([&](QString& a, QString& b) {
    aratatA = a;
    aratatB = b;
    a = raspunsA;
    b = raspunsB;
    return ok;
  });
  Pentru("Ştefănescu");
  Tasteaza("Pontaj1plus2", 0);
  EXPECT_EQ(aratatA, "3,50");
  EXPECT_EQ(aratatB, "2,00");
  EXPECT_EQ(L().Pontaj1->GetValoare(A("Ştefănescu")), 1250);
  EXPECT_EQ(L().Pontaj2->GetValoare(A("Ştefănescu")), 300);
  EXPECT_EQ(V("Pontaj1plus2"), 125000300);
  // Cancelled: nothing changes.
  ok = false;
  raspunsA = "1";
  Tasteaza("Pontaj1plus2", 0);
  EXPECT_EQ(V("Pontaj1plus2"), 125000300);
  SetFereastraOre(std::move(vechi));
  // Without a window registered (no employee windows) nothing changes either.
  FereastraOreFn nimic = SetFereastraOre(nullptr);
  Tasteaza("Pontaj1plus2", 0);
  EXPECT_EQ(V("Pontaj1plus2"), 125000300);
  SetFereastraOre(std::move(nimic));

  // Child-care leave: no hours of the first timesheet.
  R().SetConcediuMaternitate1(true);
  EXPECT_EQ(V("Pontaj1"), 0);
}

TEST_F(LegareListe, WholeMonthTimesheetsFollowTheNormAndThePositionsHoursBase) {
  // A teacher: four weeks of his full norm of 18 hours.
  Pentru("Popescu");
  x.LunaIntreaga = true;
  EXPECT_EQ(V("Pontaj1"), 4 * 1800);

  // A secretary on a whole norm (16800: 100 × his position's 168 hours): by
  // the hours base of his position.
  struct Caz {
    uint8_t pe;
    int64_t pontaj;
  };
  for (const Caz k : {Caz{0, 22 * 16800}, Caz{1, 31 * 16800}, Caz{2, 16800}}) {
    Nondidactica("Secretar").Pe = k.pe;
    Pentru("Vasilescu");
    x.LunaIntreaga = true;
    EXPECT_EQ(V("Pontaj1"), k.pontaj) << int(k.pe);
  }
  Nondidactica("Secretar").Pe = 3;
  Pentru("Vasilescu");
  x.LunaIntreaga = true;
  EXPECT_EQ(Mesaj([&] { C().Handlere.Valoare.at("Pontaj1.value")(C()["Pontaj1"], &x); }), QStringLiteral("???"));

  // The second timesheet: the secondary position's base hours (8 a working
  // day) in hundredths.
  Nondidactica("Secretar").Pe = 0;
  Nondidactica("Secretar").Ore = 8;
  Pentru("Ştefănescu");
  x.LunaIntreaga = true;
  EXPECT_EQ(V("Pontaj2"), 8 * 22 * 100);
}

TEST_F(LegareListe, NormsOfHourlyPayAndOfTheCompletion) {
  // The teacher's position holds an hourly-pay norm of 18 hours.
  Pentru("Popescu");
  EXPECT_EQ(V("Norma2"), 18 * 100);
  Pentru("Ionescu");
  EXPECT_EQ(V("NormaCompletare"), 400);  // 18 hours, 14 of them at the base school
  Pentru("Dobre");
  EXPECT_EQ(V("NormaCompletare"), 800);

  auto norma = [&] { return Mesaj([&] { C().Handlere.Valoare.at("NormaCompletare.value")(nullptr, &x); }); };
  for (const char* n : {"Popescu", "Ştefănescu", "Vasilescu", "Dumitru"}) {
    Pentru(n);
    EXPECT_EQ(norma(), QStringLiteral("Norma nu este didactica completata")) << n;
  }
  Pentru("Popescu");
  R().SetTipIncadrare1(data::tiNedefinit);
  EXPECT_EQ(norma(), QStringLiteral("Nu pot lucra cu acest tip de incadrare deocamdata"));
}

TEST_F(LegareListe, SeniorityPercentFromTheFirstMatchingCategory) {
  data::TStructuraConfigurare& cfg = *s->Configurare();
  cfg.Inregistrare()->SetNumarCategorii1(2);
  cfg.CategorieVechime(1) = {0, 36, 0};
  cfg.CategorieVechime(2) = {36, 60, 5};
  cfg.CategorieVechime(3) = {60, 1200, 25};  // beyond the categories in use

  data::TAngajat* a = Pentru("Vasilescu");
  const int32_t vechime = a->Vechime()->VechimeTotala();
  ASSERT_GT(vechime, 61);
  // The context's reduction brings the months to the edges of the categories.
  struct Caz {
    int32_t luni;
    int64_t procent;
  };
  for (const Caz k : {Caz{0, 0}, Caz{36, 0}, Caz{37, 5}, Caz{60, 5}, Caz{61, 0}}) {
    Pentru("Vasilescu");
    x.ReducereVechime = vechime - k.luni;
    EXPECT_EQ(V("ProcentVechime"), k.procent) << k.luni;
  }
  cfg.Inregistrare()->SetNumarCategorii1(3);
  Pentru("Vasilescu");
  x.ReducereVechime = vechime - 61;
  EXPECT_EQ(V("ProcentVechime"), 25);

  // No seniority bonus, child-care leave and the 2010 rules give 0.
  R().SetPrimesteSporDeVechime1(false);
  EXPECT_EQ(V("ProcentVechime"), 0);
  R().SetPrimesteSporDeVechime1(true);
  R().SetConcediuMaternitate1(true);
  EXPECT_EQ(V("ProcentVechime"), 0);
  R().SetConcediuMaternitate1(false);
  EXPECT_EQ(V("ProcentVechime"), 25);
  L().FAn = 2010;
  EXPECT_EQ(V("ProcentVechime"), 0);
}

// One list column of the month's inputs: where it reads and what gates it.
struct CazLista {
  const char* variabila;
  int32_t speciala;                   // 0: an ordinary list
  bool data::TLunaCurentaDB::*steag;  // the month's switch of a special list
  bool impozitatAici;                 // shown and typed only for employees taxed here
};

TEST_F(LegareListe, MonthlyListColumnsReadAndStoreThroughTheirGates) {
  auto lista = [&](const CazLista& k) -> data::TBasicList& {
    if (k.speciala) return L().ListaSpeciala(k.speciala);
    const std::string v = k.variabila;
    if (v == "AlteVenituri") return *L().AlteVenituri;
    if (v == "Avans") return *L().Avans;
    if (v == "AvansAlteVenituri") return *L().AvansAlteVenituri;
    if (v == "VenitAlteScoliExplicit") return *L().CompletareNorma;
    return *L().ZileOdihna;
  };
  using M = data::TLunaCurentaDB;
  for (const CazLista& k :
       {CazLista{"AlteVenituri", 0, nullptr, false}, CazLista{"Avans", 0, nullptr, false},
        CazLista{"AvansAlteVenituri", 0, nullptr, false}, CazLista{"VenitAlteScoliExplicit", 0, nullptr, false},
        CazLista{"ConcediiOdihna", 0, nullptr, false}, CazLista{"DiferenteScoalaDeBaza", 1, &M::Diferente, false},
        CazLista{"PrimaAnualaScoalaBaza", 3, &M::PrimaAnuala, false},
        CazLista{"CumulDeFunctiiScoalaDeBaza", 5, &M::CumulDeFunctii, false},
        CazLista{"DiferenteAlteScoli", 2, &M::DiferenteAlteScoli, true},
        CazLista{"PrimaAnualaAlteScoli", 4, &M::PrimaAnualaAlteScoli, true},
        CazLista{"PlataPrinCumulAlteScoli", 6, &M::CumulDeFunctiiAlteScoli, true}}) {
    SCOPED_TRACE(k.variabila);
    Pentru("Marinescu");
    // One day worked leaves the month's other 21 to his rest leave.
    L().TimpLucrat->SetValoare(A("Marinescu"), 1);
    R().SetImpozitatAici1(true);
    if (k.steag) L().*k.steag = true;
    // Rest-leave days are kept within a month's days by the month file's ranges.
    const int32_t x = std::string_view(k.variabila) == "ConcediiOdihna" ? 21 : 4321;
    Tasteaza(k.variabila, x);
    EXPECT_EQ(lista(k).GetValoare(A("Marinescu")), x);
    EXPECT_EQ(V(k.variabila), x);
    if (k.steag) {
      // A switched-off list shows 0 whatever it holds; the school's own
      // lists still take typed values.
      L().*k.steag = false;
      EXPECT_EQ(V(k.variabila), 0);
      Tasteaza(k.variabila, 99);
      EXPECT_EQ(lista(k).GetValoare(A("Marinescu")), 99);
      Tasteaza(k.variabila, 4321);
      L().*k.steag = true;
    }
    // Taxed elsewhere: the other schools' columns show 0 and ignore typing.
    R().SetImpozitatAici1(false);
    EXPECT_EQ(V(k.variabila), k.impozitatAici ? 0 : x);
    Tasteaza(k.variabila, 7);
    EXPECT_EQ(lista(k).GetValoare(A("Marinescu")), k.impozitatAici ? x : 7);
  }

  // Demo figures: an advance of 300 lei, completion bonuses of 50, 5 days of rest leave.
  Pentru("Popescu");
  EXPECT_EQ(V("Avans"), 300);
  Pentru("Ionescu");
  EXPECT_EQ(V("PrimeCompletare"), 50);
  Pentru("Georgescu");
  EXPECT_EQ(V("ConcediiOdihna"), 5);
  // On child-care leave no rest leave is shown, but typing still stores.
  R().SetConcediuMaternitate1(true);
  EXPECT_EQ(V("ConcediiOdihna"), 0);
  Tasteaza("ConcediiOdihna", 2);
  EXPECT_EQ(L().ZileOdihna->GetValoare(A("Georgescu")), 2);
}

TEST_F(LegareListe, BonusesAreTypedOrComputedByThePercentsOfTheEmployee) {
  Pentru("Popescu");
  EXPECT_EQ(V("PRIME"), 150);  // typed in the demo month
  Tasteaza("PRIME", 20000);
  EXPECT_EQ(L().Prime->GetValoare(A("Popescu")), 20000);
  EXPECT_EQ(V("PRIME"), 20000);

  // Computed: f(p) = ((10000 + 2000) × p) rounded at 100, for 2 %, 0 % and 1 %.
  Fix("TotalSalar", 10000);
  Fix("TotalConcediu", 2000);
  L().CalculezAutomatPremiul2 = true;
  R().SetProcentPrima1(2);
  R().SetProcentPrima21(0);
  R().SetProcentPrima31(1);
  EXPECT_EQ(V("PRIME"), 240 + 120);
  // Typing is ignored while the bonus is computed.
  Tasteaza("PRIME", 5);
  EXPECT_EQ(L().Prime->GetValoare(A("Popescu")), 20000);
  EXPECT_EQ(V("PRIME"), 360);
}

TEST_F(LegareListe, MedicalLeaveDaysAndMoneyLiveInTheEmployeesItem) {
  Pentru("Ştefănescu");
  EXPECT_EQ(V("ConcediiMedicale"), 3);
  EXPECT_EQ(V("ConcediuFondSalarii"), 60);
  EXPECT_EQ(V("ConcediuCAS"), 240);
  R().SetConcediuMaternitate1(true);
  EXPECT_EQ(V("ConcediiMedicale"), 22);  // child-care leave: the whole month

  // The days paid from the salary fund, the rule of another part, as a stand-in.
  int64_t zileFond = 5;
  C().Handlere.Valoare["ZileCMFondSalarii.value"] = [&](TVariabila*, TContextBaza*) { return zileFond; };
  C().Handlere.Altereaza["ZileCMFondSalarii.typed"] = [&](TVariabila*, int32_t nou, int32_t, TContextBaza*) {
    zileFond = nou;
  };

  // Without an item: one is made under the base position, days worked give way.
  Pentru("Popescu");
  EXPECT_EQ(V("ConcediiMedicale"), 0);
  Tasteaza("ConcediiMedicale", 7);
  const data::TConcediiMedicaleItem* item = L().ConcediiMedicaleLunii->Cauta(A("Popescu"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Functia, "Profesor");
  EXPECT_EQ(item->NumarZile(), 7);
  EXPECT_EQ(item->FondSalarii, 0);
  EXPECT_EQ(item->SumaCAS, 0);
  EXPECT_EQ(V("TimpLucrat"), 15);
  EXPECT_EQ(zileFond, 5);  // 7 days leave 5 salary-fund days as they are
  Tasteaza("ConcediiMedicale", 3);
  EXPECT_EQ(V("ConcediiMedicale"), 3);
  EXPECT_EQ(zileFond, 3);  // lowered to the days of leave

  // Money typed for an employee without an item makes one with 0 days.
  Pentru("Vasilescu");
  Tasteaza("ConcediuFondSalarii", 4500);
  item = L().ConcediiMedicaleLunii->Cauta(A("Vasilescu"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->NumarZile(), 0);
  EXPECT_EQ(item->FondSalarii, 4500);
  EXPECT_EQ(item->Functia, "Secretar");
  EXPECT_EQ(V("ConcediuCAS"), 0);
  Tasteaza("ConcediuCAS", 800);
  EXPECT_EQ(V("ConcediuCAS"), 800);
  EXPECT_EQ(V("ConcediuFondSalarii"), 4500);
  EXPECT_EQ(L().ConcediiMedicaleLunii->Count(), 4);  // the demo's two, Popescu's, Vasilescu's
}

// Every value of the total's terms as the rest leave asks them: flags off
// give an impossible figure.
class TermenConcediu : public TVariabilaReferinta {
 public:
  TermenConcediu(int64_t v, bool* faraCompensare, bool* diferente) {
    OnGetValue = [=](TVariabila*, TContextBaza* X) -> int64_t {
      if (faraCompensare) *faraCompensare = X->FaraCompensare;
      if (diferente) *diferente = X->GetAreDiferente();
      return X->ZileConcediuOdihna ? v : 999999;
    };
  }
};

TEST_F(LegareListe, RestLeaveMoneyIsTheBaseSalarySeniorityAndTheBonusesPaidWithIt) {
  bool faraCompensare = false, diferente = true;
  TermenConcediu baza(1000, &faraCompensare, &diferente);
  C().Handlere.Forward["TotalSalariiDeBazaUniversal.forward"] = [&](TVariabila*, TContextBaza*) { return &baza; };
  // 10 % seniority for everybody.
  data::TStructuraConfigurare& cfg = *s->Configurare();
  cfg.Inregistrare()->SetNumarCategorii1(1);
  cfg.CategorieVechime(1) = {0, 1200, 10};
  // The statement's bonus amounts in the rebuild's order: the base-salary
  // seniority bonus first, then the form-master and the night bonus.
  auto suma = [&](int64_t v) { return std::make_unique<TermenConcediu>(v, nullptr, nullptr); };
  s->Coloane.SumeSporuri.push_back(suma(700));
  s->Coloane.SumeSporuri.push_back(suma(50));
  s->Coloane.SumeSporuri.push_back(suma(25));
  data::TListaSporuri& sporuri = *s->ListaSporuri();
  sporuri.GetSpor(1)->Inregistrare()->SetSalarDeBaza1(false);
  sporuri.GetSpor(2)->Inregistrare()->SetSalarDeBaza1(false);
  sporuri.GetSpor(0)->Inregistrare()->SetSporulSeAcordaLaConcediulDeOdiha1(true);  // base: in the base salary
  sporuri.GetSpor(2)->Inregistrare()->SetSporulSeAcordaLaConcediulDeOdiha1(true);

  data::TAngajat* a = Pentru("Popescu");
  // No days of rest leave, no rest-leave money, whatever the terms would
  // give (these give the same for any number of days); the context comes
  // back as it was.
  EXPECT_EQ(L().ZileOdihna->GetValoare(A("Popescu")), 0);
  EXPECT_EQ(V("TotalConcediu"), 0);
  EXPECT_FALSE(x.ZileConcediuOdihna);
  EXPECT_FALSE(x.FaraCompensare);
  L().ZileOdihna->SetValoare(A("Popescu"), 5);
  t.Goleste();
  // A correction of the seniority amount is not rest-leave money.
  R().SetAreDiferente1(true);
  x.AreDiferente = true;
  C()["SporVechimeTransfer"]->SetOverride(&x, 444);
  ASSERT_EQ(a->ListaDiferente().Count(), 1);
  // 1000 + 10 % seniority + the night bonus.
  EXPECT_EQ(V("TotalConcediu"), 1000 + 100 + 25);
  EXPECT_TRUE(faraCompensare);
  EXPECT_FALSE(diferente);
  // The context comes back as it was.
  EXPECT_TRUE(x.AreDiferente);
  EXPECT_FALSE(x.ZileConcediuOdihna);
  EXPECT_FALSE(x.FaraCompensare);
  // The correction stands: the seniority column itself shows it.
  x.ZileConcediuOdihna = true;
  EXPECT_EQ(V("SporVechimeTransfer"), 100 + 444);
  x.ZileConcediuOdihna = false;

  sporuri.GetSpor(1)->Inregistrare()->SetSporulSeAcordaLaConcediulDeOdiha1(true);
  cfg.Inregistrare()->SetCalculezCOCompensat1(true);
  EXPECT_EQ(V("TotalConcediu"), 1000 + 100 + 50 + 25);
  EXPECT_FALSE(faraCompensare);

  // A bonus whose amount variable the statement lacks adds nothing.
  s->Coloane.SumeSporuri.pop_back();
  EXPECT_EQ(V("TotalConcediu"), 1000 + 100 + 50);

  // The 2010 rules: no seniority, bonuses not classified for January 2010
  // counted when paid with leave or part of the base salary, plus the
  // transitional compensation.
  s->Coloane.SumeSporuri.push_back(suma(25));
  L().FAn = 2010;
  sporuri.GetSpor(1)->Inregistrare()->SetClasificareIan20101(3);
  // Positions: seniority 0, night 1 (the form master has none).
  s->Coloane.SumeSporuri.erase(s->Coloane.SumeSporuri.begin() + 1);
  // The compensation of 60 lei, prorated like any pay for the 11 days of
  // rest leave of 22.
  R().SetCompensareTranzitorie_11(60);
  L().TimpLucrat->SetValoare(A("Popescu"), 11);
  L().ZileOdihna->SetValoare(A("Popescu"), 11);
  test::Mesaje m;
  EXPECT_EQ(V("TotalConcediu"), 1000 + 700 + 25 + 30);
  EXPECT_TRUE(m.lista.isEmpty()) << m.lista.join("/").toStdString();
}

// The transitional compensation is shared between the days worked (in the
// gross) and the rest leave, rounded once over both: the leave's share is
// what its days add to the days worked's. Worked by hand, 22 working days:
//   C 1, 11 worked + 11 leave: worked 1 x 11 / 22 = 0.5, up to 1; the whole
//     month 1; leave 1 - 1 = 0 (each half rounded up on its own paid 1 + 1);
//   C 3, 11 + 11: worked 1.5 -> 2; whole 3; leave 1 (it paid 2 + 2);
//   C 100, 15 + 7: worked 68.18 -> 68; whole 100; leave 32;
//   C 3, 10 + 11 (a day left out): worked 1.36 -> 1; 21 days 2.86 -> 3; leave 2;
//   C 7, 0 + 22: worked 0; leave 7.
TEST_F(LegareListe, RestLeaveCompensationIsRoundedOnceWithTheDaysWorked) {
  struct Caz {
    int64_t compensare;
    int32_t lucrate, odihna;
    int64_t partePlatita, parteConcediu;
  };
  const Caz cazuri[] = {
      {1, 11, 11, 1, 0}, {3, 11, 11, 2, 1}, {100, 15, 7, 68, 32}, {3, 10, 11, 1, 2}, {7, 0, 22, 0, 7}};
  L().FAn = 2010;
  data::TAngajat* a = Pentru("Popescu");
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(std::to_string(c.compensare) + ": " + std::to_string(c.lucrate) + " + " + std::to_string(c.odihna));
    // The month holds no more days than it has: the leave goes first.
    L().ZileOdihna->SetValoare(A("Popescu"), 0);
    L().TimpLucrat->SetValoare(A("Popescu"), c.lucrate);
    L().ZileOdihna->SetValoare(A("Popescu"), c.odihna);
    R().SetCompensareTranzitorie_11(0);
    const int64_t fara = V("TotalConcediu");
    R().SetCompensareTranzitorie_11(c.compensare);
    EXPECT_EQ(V("TotalConcediu") - fara, c.parteConcediu);
    ASSERT_TRUE(s->Coloane.PachetOrdinul42);
    t.Goleste();
    EXPECT_EQ(s->Coloane.PachetOrdinul42->CompensareTranzitorie.GetValoare(&x), c.partePlatita);
  }
  EXPECT_EQ(x.Angajat, a);
}

// The days of rest leave do not depend on the leave's flags: the rest-leave
// money asks them under the row's own key, where the statement's column of
// the days finds them too, whichever of the two asks first.
TEST_F(LegareListe, RestLeaveDaysAreReadOnceUnderTheRowsKey) {
  int citiri = 0;
  std::vector<bool> zileOdihna;
  C().Handlere.Valoare[CheieHandler("ConcediiOdihna", kEvValoare)] = [&](TVariabila*, TContextBaza* X) -> int64_t {
    ++citiri;
    zileOdihna.push_back(X->ZileConcediuOdihna);
    return 0;
  };
  for (const bool coloanaIntai : {true, false}) {
    SCOPED_TRACE(coloanaIntai ? "column first" : "money first");
    citiri = 0;
    zileOdihna.clear();
    Pentru("Popescu");
    if (coloanaIntai) {
      EXPECT_EQ(C()["ConcediiOdihna"]->GetValoare(&x), 0);
    }
    EXPECT_EQ(C()["TotalConcediu"]->GetValoare(&x), 0);
    EXPECT_EQ(C()["ConcediiOdihna"]->GetValoare(&x), 0);
    EXPECT_EQ(citiri, 1);
    EXPECT_EQ(zileOdihna, std::vector<bool>{false});
    EXPECT_FALSE(x.ZileConcediuOdihna);
  }
}

TEST_F(LegareListe, CompletionRestLeaveMoneyCountsRestLeaveDays) {
  data::TStructuraConfigurare& cfg = *s->Configurare();
  cfg.Inregistrare()->SetNumarCategorii1(1);
  cfg.CategorieVechime(1) = {0, 1200, 10};
  TermenConcediu completare(400, nullptr, nullptr);
  auto* total = C().Ca<TVariabilaSumaNedefinita>("TotalSalariiDeBazaCompletare");
  while (total->Count() > 0) total->Sterge(0);
  total->Adauga(&completare);
  Pentru("Ionescu");
  EXPECT_EQ(V("TotalConcediuCompletare"), 440);
  EXPECT_FALSE(x.ZileConcediuOdihna);
}

// Corrections on "Venit brut" for a teacher who also holds an hourly-paid
// assignment and an accumulated position.
class CorectiiImpartite : public LegareListe {
 protected:
  void SetUp() override {
    LegareListe::SetUp();
    Fix("PlataCuOra2", 1000);
    L().CumulDeFunctii = true;
    L().ListaSpeciala(5).SetValoare(A("Popescu"), 300);
    Pentru("Popescu");
    R().SetIncadrarePCO1(2);    // Invatator
    R().SetIncadrareCumul1(3);  // Educatoare
    R().SetAreDiferente1(true);
    x.AreDiferente = true;
  }
  void Corectie(int64_t v) { C()["TotalBrutDePlataTransfer"]->SetOverride(&x, v); }
};

TEST_F(CorectiiImpartite, TheUserSaysWhichEmploymentACorrectionBelongsTo) {
  Utilizator u;
  u.buton = 2;  // the hourly-paid assignment
  Corectie(500);
  EXPECT_EQ(V("BrutPlataCuOra"), 1500);
  ASSERT_EQ(u.intrebari.size(), 1u);
  const platform::Question& q = u.intrebari[0];
  EXPECT_EQ(q.Caption, "Quendel");
  EXPECT_EQ(q.Lines, (QStringList{"Angajatul \"Popescu\" figureaza cu 3 incadrari.",
                                  "Pe rubrica Venit brut a fost introdusa o diferenta de 500 LEI. La care dintre "
                                  "urmatoarele",
                                  "functii face referire aceasta diferenta?"}));
  EXPECT_EQ(q.Buttons, (QStringList{"Profesor", "Invatator", "Educatoare"}));
  // Remembered in the month: no second question, and the accumulated position
  // does not get it.
  EXPECT_EQ(V("BrutCumul"), 300);
  EXPECT_EQ(V("BrutPlataCuOra"), 1500);
  EXPECT_EQ(u.intrebari.size(), 1u);
  EXPECT_EQ(L().CautaRaspuns(A("Popescu"), "Venit brut", 500), 1);

  // Another amount is another question.
  u.buton = 3;
  Corectie(600);
  EXPECT_EQ(V("BrutCumul"), 900);
  EXPECT_EQ(V("BrutPlataCuOra"), 1000);
  EXPECT_EQ(u.intrebari.size(), 2u);

  // Corrections off in the context: the base amounts alone, nothing asked.
  x.AreDiferente = false;
  EXPECT_EQ(V("BrutPlataCuOra"), 1000);
  EXPECT_EQ(V("BrutCumul"), 300);
  EXPECT_EQ(u.intrebari.size(), 2u);
}

TEST_F(CorectiiImpartite, ACancelledQuestionIsNotAskedAgainForTheSameAmount) {
  Utilizator u;
  u.buton = 0;  // closed
  Corectie(500);
  EXPECT_EQ(V("BrutPlataCuOra"), 1000);
  EXPECT_EQ(V("BrutCumul"), 300);
  EXPECT_EQ(V("BrutPlataCuOra"), 1000);
  EXPECT_EQ(u.intrebari.size(), 1u);
}

TEST_F(CorectiiImpartite, HoursCorrectionsGoToTheHourlyPaidAssignmentOnly) {
  Utilizator u;
  u.buton = 2;
  C()["PlataCuOraSumaTransfer"]->SetOverride(&x, 200);
  EXPECT_EQ(V("BrutPlataCuOra"), 1200);
  ASSERT_EQ(u.intrebari.size(), 1u);
  EXPECT_EQ(u.intrebari[0].Lines[1],
            "Pe rubrica Suma ore a fost introdusa o diferenta de 200 LEI. La care dintre urmatoarele");
  // The accumulated position takes only "Venit brut" corrections.
  EXPECT_EQ(V("BrutCumul"), 300);
  EXPECT_EQ(u.intrebari.size(), 1u);
  // Both corrections for the hourly-paid assignment.
  Corectie(500);
  EXPECT_EQ(V("BrutPlataCuOra"), 1700);
  // Without the employee's corrections flag, the hourly pay takes none.
  R().SetAreDiferente1(false);
  EXPECT_EQ(V("BrutPlataCuOra"), 1000);
}

TEST_F(CorectiiImpartite, OneEmploymentNeverAsks) {
  Utilizator u;
  R().SetIncadrarePCO1(0);
  R().SetIncadrareCumul1(1);  // the base position itself
  Corectie(500);
  EXPECT_EQ(V("BrutPlataCuOra"), 1500);
  EXPECT_EQ(V("BrutCumul"), 800);
  EXPECT_TRUE(u.intrebari.empty());
}

}  // namespace
}  // namespace calculation::legare_liste_test
