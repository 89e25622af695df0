#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/StatementServices.h"
#include "month/ComunicationImplementation.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "printing/CalculOIncadrare.h"
#include "shell/Deschizatori.h"
#include "month/InregistrareStat.h"
#include "tests/month/MonthTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace interfata_test {

using namespace month;
using month::test::DemoCurent;
using month::test::Mesaje;

namespace {

data::TPersoanaInIntretinere2V2& Dependent(int32_t angajat, int32_t persoana) {
  return *calculation::ListaAngajatiCurenta()
              .GetAngajat(angajat)
              ->Inregistrare()
              ->GetListaPersoaneIntretinute1()
              ->GetElem(persoana);
}

// The first employee with at least n dependants.
int32_t AngajatCuPersoane(int32_t n) {
  data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  for (int32_t i = 0; i < l.NumarAngajati(); ++i)
    if (l.GetAngajat(i)->Inregistrare()->GetListaPersoaneIntretinute1()->Count() >= n) return i;
  return -1;
}

std::string Text(const std::function<void(std::string&)>& f) {
  std::string s;
  f(s);
  return s;
}

}  // namespace

// A dependant's deduction rounds up only above a remainder of 50000, and a
// negative product is only truncated; the product does not overflow.
TEST(Interfata, DeducereaUneiPersoaneRotunjesteCaInText) {
  struct Caz {
    int32_t factor, baza, deducere;
  };
  const Caz cazuri[] = {
      {50000, 3, 1},        {100000, 1, 1},    {60000, 1, 1},   {150000, 1, 1},   {150001, 1, 2},
      {-60000, 1, 0},       {-150001, 1, -1},  {100000, 2500, 2500}, {15000, 250, 37}, {0, 250, 0},
      {100000, 2000000000, 2000000000},
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(DeducereDinFactor(c.factor, c.baza), c.deducere) << c.factor << " x " << c.baza;
}

// The captions never depend on the institution, and the object carries its
// fixed text.
TEST(Interfata, ConfigurareCifreRaspundeCuCaptiuni) {
  TInterfataConfigurareCifre& c = *InterfataRadacina->ConfigurareCifre();
  using Op = void (TInterfataConfigurareCifre::*)(std::string&);
  const std::pair<Op, const char*> cazuri[] = {
      {&TInterfataConfigurareCifre::Denumirea, "Denumirea"},
      {&TInterfataConfigurareCifre::CodFiscal, "Cod Fiscal"},
      {&TInterfataConfigurareCifre::Localitatea, "Localitatea"},
      {&TInterfataConfigurareCifre::Strada, "Strada"},
      {&TInterfataConfigurareCifre::Numar, "Numar"},
      {&TInterfataConfigurareCifre::Judet, "Judet"},
      {&TInterfataConfigurareCifre::CodPostal, "Cod postal"},
      {&TInterfataConfigurareCifre::Telefon, "Numar de telefon"},
      {&TInterfataConfigurareCifre::Fax, "Numar de fax"},
      {&TInterfataConfigurareCifre::ContBancar, "Cont bancar"},
      {&TInterfataConfigurareCifre::Trezoreria, "Trezoreria"},
  };
  for (const auto& [op, captie] : cazuri) EXPECT_EQ(Text([&](std::string& s) { (c.*op)(s); }), captie);
  EXPECT_EQ(c.Verificare, "Aceasta instanta a interfetei de configurare este OK!");
}

// Without a current statement every operation that reads payroll data
// raises the engine's message; the captions and the table paths do not need
// one.
TEST(Interfata, FaraStatCurentOperatiileDeDateRidicaMesajul) {
  testsupport::TempRoot root;
  calculation::ElibereazaStatele();
  InterfataComunicare& r = *InterfataRadacina;
  TInterfataListaAngajati& l = *r.ListaAngajati();
  TInterfataCalcule& c = *r.Calcule();
  TInterfataLunaCurenta& m = *r.LunaCurenta();
  std::string s;
  const std::vector<std::pair<const char*, std::function<void()>>> operatii = {
      {"NumarAngajati", [&] { l.NumarAngajati(); }},
      {"Nume", [&] { l.Nume(0, s); }},
      {"CNPPersoana", [&] { l.CNPPersoana(0, 0, s); }},
      {"DeducerePersoana", [&] { l.DeducerePersoana(0, 0); }},
      {"NumarColoane", [&] { c.NumarColoane(); }},
      {"VariabilaColoanei", [&] { c.VariabilaColoanei(0); }},
      {"ZileLucratoare", [&] { m.ZileLucratoare(); }},
      {"Luna", [&] { m.Luna(); }},
      {"Anul", [&] { m.Anul(); }},
      {"NumeFunctie", [&] { r.NumeFunctie(0, s); }},
      {"ActualizeazaColoaneStat", [&] { ActualizeazaColoaneStat(0); }},
  };
  for (const auto& [nume, op] : operatii) {
    try {
      op();
      ADD_FAILURE() << nume << " answered without a current statement";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), "NU am stabilit statul de plata curent!") << nume;
    }
  }
  const data::AnsiString vechi = data::CaleDate;
  data::CaleDate = "C:\\Scoala\\";
  EXPECT_EQ(Text([&](std::string& x) { r.FisierArhiva(x); }), "C:\\Scoala\\arhiva.DB");
  EXPECT_EQ(Text([&](std::string& x) { r.FisierPersoane(x); }), "C:\\Scoala\\persoane.DB");
  EXPECT_EQ(Text([&](std::string& x) { r.FisierDeduceri(x); }), "C:\\Scoala\\deduceri.DB");
  data::CaleDate = vechi;
}

class InterfataDemo : public DemoCurent {};

// Kinship codes and the two health codes, which run in opposite directions;
// an unknown kinship shows its message and answers "0".
TEST_F(InterfataDemo, CoduriDeRudenieSiDeStare) {
  TInterfataListaAngajati& l = *InterfataRadacina->ListaAngajati();
  const int32_t a = AngajatCuPersoane(1);
  ASSERT_GE(a, 0);
  struct Caz {
    int32_t grad;
    const char* cod;
  };
  for (const Caz& c : {Caz{0, "1"}, Caz{1, "2"}, Caz{7, "2"}, Caz{8, "3"}, Caz{10, "3"}, Caz{11, "0"}, Caz{-1, "0"}}) {
    Dependent(a, 0).SetGradRudenie1(c.grad);
    Mesaje m;
    EXPECT_EQ(Text([&](std::string& s) { l.CodRudenie(a, 0, s); }), c.cod) << c.grad;
    const bool necunoscut = c.grad < 0 || c.grad > 10;
    EXPECT_EQ(m.lista, necunoscut ? QStringList{QStringLiteral("%1,0,%2").arg(a).arg(c.grad)} : QStringList())
        << c.grad;
  }
  struct Stare {
    int32_t stare;
    const char* angajat;
    const char* persoana;
  };
  data::TAngajatV2& r = *calculation::ListaAngajatiCurenta().GetAngajat(a)->Inregistrare();
  for (const Stare& s : {Stare{0, "0", "0"}, Stare{1, "1", "2"}, Stare{2, "2", "1"}, Stare{3, "0", "0"}}) {
    r.SetStare1(static_cast<data::TStareDeSanatate>(s.stare));
    Dependent(a, 0).SetStareSanatate1(s.stare);
    EXPECT_EQ(Text([&](std::string& x) { l.CodStare(a, x); }), s.angajat) << s.stare;
    EXPECT_EQ(Text([&](std::string& x) { l.CodStarePersoana(a, 0, x); }), s.persoana) << s.stare;
  }
}

// The employee's own coefficient is row 1 of the configuration's table by
// health state; a dependant's comes from his own figure or from the table;
// the deduction multiplies it by the base deduction of the configuration.
TEST_F(InterfataDemo, CoeficientiSiDeduceri) {
  TInterfataListaAngajati& l = *InterfataRadacina->ListaAngajati();
  data::TStructuraConfigurare& cfg = calculation::ConfigurareCurenta();
  const int32_t a = AngajatCuPersoane(1);
  ASSERT_GE(a, 0);
  data::TAngajatV2& r = *calculation::ListaAngajatiCurenta().GetAngajat(a)->Inregistrare();
  cfg.SetDeduceriSuplimentare(1, 1, 100000);
  cfg.SetDeduceriSuplimentare(1, 2, 110000);
  cfg.SetDeduceriSuplimentare(1, 3, 120000);
  for (int32_t stare : {0, 1, 2}) {
    r.SetStare1(static_cast<data::TStareDeSanatate>(stare));
    EXPECT_EQ(l.CoeficientDeducere(a), 100000 + 10000 * stare);
  }
  r.SetStare1(static_cast<data::TStareDeSanatate>(5));
  EXPECT_EQ(l.CoeficientDeducere(a), 0);

  struct Caz {
    int32_t factor, baza, coeficient, deducere;
  };
  cfg.SetDeduceriSuplimentare(3, 1, 70000);  // kinship 1, healthy
  Dependent(a, 0).SetGradRudenie1(1);
  Dependent(a, 0).SetStareSanatate1(0);
  for (const Caz& c : {Caz{50000, 3, 50000, 1}, Caz{100000, 1, 100000, 1}, Caz{-1, 250, 70000, 175},
                       Caz{-1, 3, 70000, 2}, Caz{150001, 1, 150001, 2}}) {
    Dependent(a, 0).SetFactor1(c.factor);
    cfg.Inregistrare()->SetDeducereaPersonalaDeBaza1(c.baza);
    EXPECT_EQ(l.CoeficientPersoana(a, 0), c.coeficient) << c.factor;
    EXPECT_EQ(l.DeducerePersoana(a, 0), c.deducere) << c.factor << " x " << c.baza;
  }
}

// A dependant index at or past the count raises the interface's own message;
// a negative one, like an employee index outside the list, raises the list's
// index error.
TEST_F(InterfataDemo, IndexInAfaraListei) {
  TInterfataListaAngajati& l = *InterfataRadacina->ListaAngajati();
  const int32_t a = AngajatCuPersoane(2);
  ASSERT_GE(a, 0);
  const int32_t n = l.NumarPersoane(a);
  std::string nume, s;
  l.Nume(a, nume);
  for (int32_t p : {n, n + 1}) {
    try {
      l.CNPPersoana(a, p, s);
      ADD_FAILURE() << p;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Angajatul %1 are numai %2 persoane in intretinere")
                                 .arg(platform::FromAnsi(nume))
                                 .arg(n));
    }
  }
  EXPECT_THROW(l.CNPPersoana(a, -1, s), platform::EListError);
  EXPECT_THROW(l.NumePersoana(a, n, s), platform::EListError);
  EXPECT_THROW(l.Nume(l.NumarAngajati(), s), platform::EListError);
  EXPECT_THROW(InterfataRadacina->Calcule()->GrupaColoanei(-1), platform::EListError);
  EXPECT_THROW(InterfataRadacina->NumeFunctie(calculation::ListaFunctiiCurenta().NumarFunctii(), s),
               platform::EListError);
}

// A context made by the interface evaluates an employee as the statement's
// own evaluation does, and preparing it takes the employee's corrections
// and clears the flags of a previous evaluation.
TEST_F(InterfataDemo, FunctiileDeContext) {
  calculation::TContext* x = CreeazaContextCuTablou();
  ASSERT_NE(x->GetTablouCalculRapid(), nullptr);
  EXPECT_EQ(x->GetTablouCalculRapid()->Context(), x);
  data::TAngajat* a = calculation::ListaAngajatiCurenta().GetAngajat(1);
  a->Inregistrare()->SetAreDiferente1(true);
  x->ZileConcediuOdihna = x->LunaIntreaga = x->FaraCompensare = true;
  PregatesteContext(x, a);
  EXPECT_EQ(x->Angajat, a);
  EXPECT_FALSE(x->ZileConcediuOdihna || x->LunaIntreaga || x->FaraCompensare);
  EXPECT_TRUE(x->AreDiferente);
  EXPECT_EQ(x->ListaOverride, &a->ListaDiferente());
  x->LunaIntreaga = true;
  GolesteTablouContext(x);
  EXPECT_FALSE(x->LunaIntreaga);
  EXPECT_THROW(PregatesteContext(x, nullptr), platform::Exception);
  ElibereazaContext(x);
  ElibereazaContext(nullptr);
}

// The same root answers for whichever statement is current, and its paths
// follow the active institution's data folder.
TEST_F(InterfataDemo, AceeasiRadacinaPentruAltaInstitutie) {
  InterfataComunicare* r = InterfataRadacina;
  const int32_t n1 = r->ListaAngajati()->NumarAngajati();
  calculation::TImageColection* prima = calculation::StatCurent();
  tools::OptiuniDemo o;
  o.NumarAngajati = 5;
  o.Luna = 3;
  o.An = 2009;
  tools::ScrieInstitutiaDemo("C:\\Alta\\", o);
  calculation::TImageColection& alta = calculation::CreeazaStatDePlata("C:\\Alta\\");
  calculation::SetStatCurent(&alta);
  data::CaleDate = "C:\\Alta\\";
  EXPECT_EQ(InterfataRadacina, r);
  EXPECT_EQ(r->ListaAngajati()->NumarAngajati(), 5);
  EXPECT_EQ(r->LunaCurenta()->Luna(), 3);
  EXPECT_EQ(r->LunaCurenta()->Anul(), 2009);
  EXPECT_EQ(Text([&](std::string& s) { r->FisierArhiva(s); }), "C:\\Alta\\arhiva.DB");
  calculation::SetStatCurent(prima);
  data::CaleDate = "C:\\Scoala\\";
  EXPECT_EQ(r->ListaAngajati()->NumarAngajati(), n1);
  EXPECT_NE(n1, 5);
}

// The split over assignments is the printing layer's, chosen by the
// employment kind, in mode 0 with the library's context; its entries go to
// the library's list, and a second split into the same list adds to them.
TEST_F(InterfataDemo, DistribuiePeFunctiiInListaBibliotecii) {
  ActualizeazaColoaneStat(0);
  TInterfataCalcule& c = *InterfataRadacina->Calcule();
  data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  calculation::TContext* x = CreeazaContextCuTablou();
  Mesaje m;
  int secondati = 0;
  for (int32_t i = 0; i < l.NumarAngajati(); ++i) {
    data::TAngajat* a = l.GetAngajat(i);
    secondati += a->EsteSecondat() ? 1 : 0;
    PregatesteContext(x, a);
    GolesteTablouContext(x);
    TListaCalculeInterfata lista;
    bool stop = false;
    c.DistribuiePeFunctii(stop, a, &lista, x);

    PregatesteContext(x, a);
    GolesteTablouContext(x);
    printing::TListaCalcule asteptat;
    bool stopAsteptat = false;
    printing::CentralizeazaAngajat(stopAsteptat, a, asteptat, *x, 0);
    EXPECT_EQ(stop, stopAsteptat) << i;
    ASSERT_EQ(lista.size(), asteptat.size()) << i;
    ASSERT_FALSE(lista.empty()) << i;
    for (size_t k = 0; k < lista.size(); ++k) {
      EXPECT_EQ(lista[k]->IndexFunctie, asteptat[k]->IndexFunctie) << i;
      for (int32_t j = 0; j < lista[k]->Numar(); ++j) EXPECT_EQ(lista[k]->GetValoare(j), asteptat[k]->GetValoare(j)) << i;
    }

    PregatesteContext(x, a);
    GolesteTablouContext(x);
    c.DistribuiePeFunctii(stop, a, &lista, x);
    ASSERT_EQ(lista.size(), asteptat.size()) << i;
    for (size_t k = 0; k < lista.size(); ++k)
      for (int32_t j = 0; j < lista[k]->Numar(); ++j)
        EXPECT_EQ(lista[k]->GetValoare(j), 2 * asteptat[k]->GetValoare(j)) << i;
  }
  EXPECT_GT(secondati, 0);
  ElibereazaContext(x);
  bool stop = false;
  TListaCalculeInterfata lista;
  EXPECT_THROW(c.DistribuiePeFunctii(stop, nullptr, &lista, nullptr), platform::Exception);
}

// The start-up's registration hands the shell's loader of utility libraries
// the same root that month closing hands over.
TEST(Interfata, RadacinaInregistrataLaPornire) {
  shell::InregistreazaInterfataRadacina({});
  EXPECT_EQ(shell::InterfataRadacina(), nullptr);
  InregistreazaFerestreleStatului();
  EXPECT_EQ(shell::InterfataRadacina(), static_cast<void*>(InterfataRadacina));
}

}  // namespace interfata_test
