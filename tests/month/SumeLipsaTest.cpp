// The amounts a statement would pay as 0, or owe, without a word: each missing
// input gives its entry (employee, figure, reason, the window where it is
// typed); a complete employee gives none.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/PlatiStat.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "employees/CifreDec2009.h"
#include "employees/ConcediuMedical.h"
#include "employees/DFuncView.h"
#include "employees/FisaPersonala.h"
#include "employees/FunctiiLista.h"
#include "month/DocumentStat.h"
#include "month/StatDePlata.h"
#include "month/SumeLipsa.h"
#include "platform/CodePage.h"
#include "printing/SuperStringGrid.h"
#include "shell/FormConfigurareCifre.h"
#include "tests/month/StatTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace month {
namespace sume_lipsa_test {
namespace {

class SumeLipsa : public ::testing::Test {
 protected:
  void TearDown() override { calculation::ElibereazaStatele(); }
  // The demo school's first seven employees in that month: Popescu (a
  // teacher), Ionescu, Stefanescu (3 days of medical leave), Georgescu (5 of
  // rest leave), Vasilescu (a non-teaching secretary), Dumitru, Munteanu (a
  // teacher paid by the hour only); the eleventh is Stan (a teacher on a part
  // norm, also paid by the hour).
  calculation::TImageColection& Incarca(int luna, int an, int zile, int angajati = 7, bool faraDec2009 = true) {
    calculation::ElibereazaStatele();
    tools::OptiuniDemo o;
    o.NumarAngajati = angajati;
    o.Luna = luna;
    o.An = an;
    o.ZileLucratoare = zile;
    tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
    calculation::TImageColection& s = calculation::CreeazaStatDePlata("C:\\Scoala\\");
    calculation::SetStatCurent(&s);
    // From 2010 on, the month starts either without any December 2009
    // figures (each case types the inputs it needs) or with those the demo
    // program fills, employee by employee, as the main menu's command does.
    if (an >= 2010 && !faraDec2009) {
      for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i)
        EXPECT_TRUE(calculation::CompleteazaCifreDec2009(*s.ListaAngajati().GetAngajat(i))) << i;
    }
    if (an >= 2010 && faraDec2009)
      for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
        auto& r = *s.ListaAngajati().GetAngajat(i)->Inregistrare();
        for (const std::string set : {"1", "2"}) {
          r.SetInt64ByName("BazaDec2009_" + set, 0);
          r.SetInt64ByName("VechimeDec2009_" + set, 0);
          r.SetInt64ByName("CompensareTranzitorie_" + set, 0);
          for (int k = 1; k <= 5; ++k) r.SetInt64ByName("ValSporDec2009_" + set + "_idx_" + std::to_string(k), 0);
        }
      }
    s.ActualizeazaColoanele(0, false);
    return s;
  }
  static data::TAngajat& Angajat(calculation::TImageColection& s, const char* inceput) {
    for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
      data::TAngajat* a = s.ListaAngajati().GetAngajat(i);
      if (platform::FromAnsi(a->Inregistrare()->GetNume1()).startsWith(QString::fromUtf8(inceput))) return *a;
    }
    throw std::runtime_error(inceput);
  }
  // A value typed into the statement for the employee.
  static void Scrie(calculation::TImageColection& s, data::TAngajat& a, const char* variabila, int32_t valoare) {
    calculation::TContext X;
    X.Angajat = &a;
    s.Catalog[variabila]->VarModifica(0, valoare, &X);
  }
  // Days taken from the employee's days worked, so that the month leaves
  // room for as many days of leave.
  static void ZileLucrateMinus(calculation::TImageColection& s, data::TAngajat& a, int32_t zile) {
    calculation::TContext X;
    X.Angajat = &a;
    calculation::TVariabila* lucrat = s.Catalog["TimpLucrat"];
    lucrat->VarModifica(0, static_cast<int32_t>(lucrat->GetValoare(&X)) - zile, &X);
  }
  static QString Nume(calculation::TImageColection& s, const char* inceput) {
    return platform::FromAnsi(Angajat(s, inceput).Inregistrare()->GetNume1());
  }
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
};

void SalarFunctie(calculation::TImageColection& s, const char* functie, int64_t salar);
// The block of one set of an employee's December 2009 figures taken away.
void GolesteDec2009(data::TAngajat& a, const std::string& set) {
  auto& r = *a.Inregistrare();
  r.SetInt64ByName("BazaDec2009_" + set, 0);
  r.SetInt64ByName("VechimeDec2009_" + set, 0);
  r.SetInt64ByName("CompensareTranzitorie_" + set, 0);
  for (int k = 1; k <= 5; ++k) r.SetInt64ByName("ValSporDec2009_" + set + "_idx_" + std::to_string(k), 0);
}

struct Caz {
  const char* denumire;
  int luna, an;
  std::function<void(calculation::TImageColection&)> lipsa;  // takes the input away
  const char* angajat;                                       // start of the name
  const char* coloana;
  const char* motiv;      // part of the reason
  const char* fereastra;  // part of the window
};

TEST_F(SumeLipsa, FiecareIntrareLipsaIsiAreMesajul) {
  const Caz cazuri[] = {
      {"functia fara salariu", 10, 2008,
       [](calculation::TImageColection& s) {
         auto* f = static_cast<data::TFunctieNondidactica*>(
             s.ListaFunctii()->GetFunctie(s.ListaFunctii()->IndexDupaNume("Secretar")));
         f->SalarIncadrare = 0;
       },
       "Vasilescu", "Salar pentru timp lucrat", "funcţia \"Secretar\" are salariul 0", "funcţiile nondidactice"},
      {"norma netastata", 10, 2008,
       [](calculation::TImageColection& s) {
         Angajat(s, "Vasilescu").GetFunctiaNondidacticaBaza()->Inregistrare()->SetDimensiuneNorma1(0);
       },
       "Vasilescu", "Salar pentru timp lucrat", "norma funcţiei de bază nu este completată", "Fisa Personala"},
      {"salariul tastat lipsa", 10, 2008,
       [](calculation::TImageColection& s) {
         auto* r = Angajat(s, "Vasilescu").GetFunctiaNondidacticaBaza()->Inregistrare();
         r->SetMetodaCalcul1(data::mcSpecificat);
         r->SetValoareAsociata1(0);
       },
       "Vasilescu", "Salar pentru timp lucrat", "salariul de încadrare al funcţiei de bază nu este completat",
       "Fisa Personala"},
      {"functia secundara fara salariu", 10, 2008,
       [](calculation::TImageColection& s) {
         static_cast<data::TFunctieNondidactica*>(
             s.ListaFunctii()->GetFunctie(s.ListaFunctii()->IndexDupaNume("Paznic")))
             ->SalarIncadrare = 0;
       },
       "Dumitru", "Salar pentru timp lucrat (functia secundara)", "funcţia \"Paznic\" are salariul 0",
       "funcţiile nondidactice"},
      {"concediul medical necalculat", 10, 2008,
       [](calculation::TImageColection& s) {
         data::TConcediiMedicaleDB& cm = *s.DateLunaCurenta().ConcediiMedicaleLunii;
         for (int i = 0; i < cm.Count(); ++i) {
           cm.GetItem(i)->SumaCAS = 0;
           cm.GetItem(i)->FondSalarii = 0;
         }
       },
       "", "C.M. Fond C.A.S.", "nu au suma calculată", "\"Referinta\""},
      {"ingrijire copil fara salariul ei", 10, 2008,
       [](calculation::TImageColection& s) {
         data::TAngajat& a = Angajat(s, "Vasilescu");
         a.Inregistrare()->SetSalarPentru85procente1(0);
         ZileLucrateMinus(s, a, 5);
         Scrie(s, a, "ZileConcediuMaternitate", 5);
       },
       "Vasilescu", "Concediu pentru \xC3\xAEngrijire copil (CAS)", "Salariul pentru Ingrijire copil",
       "\"Salariul pentru Ingrijire copil\""},
      {"rest de plata negativ", 10, 2008,
       [](calculation::TImageColection& s) { Scrie(s, Angajat(s, "Popescu"), "Avans", 100000); }, "Popescu",
       "Rest de plata", "restul de plată este negativ (-", "avans"},
      {"salariul de referinta al didacticilor", 10, 2008,
       [](calculation::TImageColection& s) { s.Configurare()->Inregistrare()->SetReferintaDidactici1(0); }, "Popescu",
       "Salar pentru timp lucrat", "salariul de referinţă al cadrelor didactice", "\"Configurare\""},
      {"norma didactica netastata", 10, 2008,
       [](calculation::TImageColection& s) {
         Angajat(s, "Popescu").GetFunctiaDidacticaBaza()->Inregistrare()->SetNormaDidactica1(0);
       },
       "Popescu", "Salar pentru timp lucrat", "norma didactică nu este completată", "Fisa Personala"},
      {"2010 fara cifrele din decembrie 2009", 1, 2010, [](calculation::TImageColection&) {}, "Popescu",
       "Salar pentru timp lucrat", "cifrele din Decembrie 2009", "\"Cifrele din Decembrie 2009\""},
      // Her bonuses paid on the statement (seniority, night work) would pay
      // their share of the rest leave from her salary by classification:
      // without them the rest leave comes wholly from the missing block.
      {"2010: concediul de odihna tot din ele", 1, 2010,
       [](calculation::TImageColection& s) {
         Angajat(s, "Vasilescu").GetFunctiaNondidacticaBaza()->SetNumarSporuri(0);
         ZileLucrateMinus(s, Angajat(s, "Vasilescu"), 5);
         Scrie(s, Angajat(s, "Vasilescu"), "ConcediiOdihna", 5);
       },
       "Vasilescu", "TOTAL CONCEDIU", "cifrele din Decembrie 2009", "\"Completeaza tabele pentru Ian 2010\""},
      // Under the 2010 rules a secondary employment paid by its position's
      // salary is paid from its December 2009 block too, as a typed one.
      {"2010: functia secundara dupa functie, fara bloc", 1, 2010,
       [](calculation::TImageColection& s) { GolesteDec2009(Angajat(s, "Dumitru"), "2"); }, "Dumitru",
       "Salar pentru timp lucrat (functia secundara)", "cifrele din Decembrie 2009 ale funcţiei secundare",
       "(funcţia secundară)"},
      {"2010: functia secundara cu salariul tastat, fara bloc", 1, 2010,
       [](calculation::TImageColection& s) {
         auto* r = Angajat(s, "Dumitru").GetFunctiaNondidacticaSecundara()->Inregistrare();
         r->SetMetodaCalcul1(data::mcSpecificat);
         r->SetValoareAsociata1(450);
       },
       "Dumitru", "Salar pentru timp lucrat (functia secundara)", "cifrele din Decembrie 2009 ale funcţiei secundare",
       "(funcţia secundară)"},
      // The hours keep the 2009 rules under the 2010 ones: they are paid
      // from the reference salary, never from the December 2009 block, so
      // an empty block leaves them paid (and unnamed). Their own money is
      // "Suma pentru plata cu ora", which "Suma" adds to the other hours'.
      {"2010: orele profesorului platit cu ora", 1, 2010,
       [](calculation::TImageColection& s) { s.Configurare()->Inregistrare()->SetReferintaDidactici1(0); }, "Munteanu",
       "Suma pentru plata cu ora", "salariul de referinţă al cadrelor didactice", "\"Configurare\""},
      // A teacher on a part norm who is also paid by the hour: both figures,
      // each with its own input.
      {"2010: norma profesorului platit si cu ora", 1, 2010, [](calculation::TImageColection&) {}, "Stan",
       "Salar pentru timp lucrat", "cifrele din Decembrie 2009", "\"Cifrele din Decembrie 2009\""},
      // His hours at 50% and 100%, paid at his sheet's own rate into the
      // same "Suma", taken away: the reference salary is all it stands on.
      {"2010: orele profesorului cu norma", 1, 2010,
       [](calculation::TImageColection& s) {
         s.Configurare()->Inregistrare()->SetReferintaDidactici1(0);
         Scrie(s, Angajat(s, "Stan"), "NumarOre50p", 0);
         Scrie(s, Angajat(s, "Stan"), "NumarOre100p", 0);
       },
       "Stan", "Suma pentru plata cu ora", "salariul de referinţă al cadrelor didactice", "\"Configurare\""},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.denumire);
    calculation::TImageColection& s = Incarca(c.luna, c.an, 23, std::string_view(c.angajat) == "Stan" ? 11 : 7);
    c.lipsa(s);
    s.ActualizeazaColoanele(0, false);
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
    const TSumaFaraExplicatie* gasit = nullptr;
    for (const TSumaFaraExplicatie& e : sume)
      if (e.Angajat.startsWith(QString::fromUtf8(c.angajat)) && e.Coloana == QString::fromUtf8(c.coloana)) gasit = &e;
    ASSERT_NE(gasit, nullptr) << MesajSumeFaraExplicatie(sume).toStdString();
    EXPECT_TRUE(gasit->Motiv.contains(QString::fromUtf8(c.motiv))) << gasit->Motiv.toStdString();
    EXPECT_TRUE(gasit->Fereastra.contains(QString::fromUtf8(c.fereastra))) << gasit->Fereastra.toStdString();
    // The message names the employee, the figure, the count it pays (none
    // for the rest to pay), the reason and the window.
    const QString m = MesajSumeFaraExplicatie(sume);
    const QString numar = gasit->Numar.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(gasit->Numar);
    EXPECT_EQ(gasit->Numar.isEmpty(), gasit->Coloana == QStringLiteral("Rest de plata")) << gasit->Numar.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("%1, \"%2\"%3: %4. Se completează în: %5.")
                               .arg(gasit->Angajat, gasit->Coloana, numar, gasit->Motiv, gasit->Fereastra)))
        << m.toStdString();
  }
}

// The demo school of 2008 has every input: nothing to say, and no message.
// In 2010 an employee whose December 2009 block is filled is paid and named
// no more, while the others still are.
TEST_F(SumeLipsa, AngajatulCompletNuEsteNumit) {
  calculation::TImageColection& s = Incarca(10, 2008, 23);
  const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
  EXPECT_TRUE(sume.empty()) << MesajSumeFaraExplicatie(sume).toStdString();
  EXPECT_EQ(MesajSumeFaraExplicatie(sume), QString());
  {
    test::Stderr err;
    ArataSumeFaraExplicatie(s);
    EXPECT_TRUE(err.Linii().isEmpty());
  }

  calculation::TImageColection& s2010 = Incarca(1, 2010, 20);
  const auto numiti = [&] {
    QStringList n;
    for (const TSumaFaraExplicatie& e : SumeFaraExplicatie(s2010)) n << e.Angajat;
    return n;
  };
  const QString popescu = Nume(s2010, "Popescu"), vasilescu = Nume(s2010, "Vasilescu");
  ASSERT_TRUE(numiti().contains(popescu));
  ASSERT_TRUE(numiti().contains(vasilescu));
  Angajat(s2010, "Popescu").Inregistrare()->SetInt64ByName("BazaDec2009_1", 1450);
  Angajat(s2010, "Vasilescu").Inregistrare()->SetInt64ByName("BazaDec2009_1", 980);
  s2010.ActualizeazaColoanele(0, false);
  EXPECT_FALSE(numiti().contains(popescu));
  EXPECT_FALSE(numiti().contains(vasilescu));
  EXPECT_TRUE(numiti().contains(Nume(s2010, "Georgescu")));
  // Headless, the one message is one MSG line.
  test::Stderr err;
  ArataSumeFaraExplicatie(s2010);
  const QStringList l = err.Linii();
  ASSERT_EQ(l.size(), 1);
  EXPECT_TRUE(l[0].startsWith(QStringLiteral("MSG|Sume lipsă în statul de plată|Atenţie! Următoarele sume")))
      << l[0].toStdString();
}

// The captions as the message writes them.
QString Captie(const calculation::AnsiString& c) {
  return platform::FromAnsi(c).replace(QLatin1Char('|'), QLatin1Char(' ')).simplified();
}

void SalarFunctie(calculation::TImageColection& s, const char* functie, int64_t salar) {
  static_cast<data::TFunctieNondidactica*>(s.ListaFunctii()->GetFunctie(s.ListaFunctii()->IndexDupaNume(functie)))
      ->SalarIncadrare = salar;
}

data::TConcediiMedicaleItem* ConcediulMedical(calculation::TImageColection& s, data::TAngajat& a) {
  return s.DateLunaCurenta().ConcediiMedicaleLunii->Cauta(a.Inregistrare()->GetNume1());
}

// For each input a pair declares: whose it is in the demo (by the pair's
// pay: a teacher's hours are Munteanu's, his salary Popescu's), the months
// where it applies to him, what he is given so that the pair is paid, and
// how the input is taken away.
struct IntrareDemo {
  const char* angajat;
  bool in2009, in2010;
  std::function<void(calculation::TImageColection&, data::TAngajat&)> completeaza;
  std::function<void(calculation::TImageColection&, data::TAngajat&)> goleste;
  // Taken away, the input takes the count with it (a non-teaching
  // employee's hours are counted only with her sheet's hourly figures):
  // nothing is then paid short.
  bool numarulPleacaCuEa = false;
};

// A teaching position whose table gives 0 for every seniority and degree.
std::unique_ptr<data::TMetodaCalcul> MetodaZero() { return std::make_unique<data::TMetodaFDeVechimeSiStudii>(0); }
data::TFunctieDidactica& FunctiaDidactica(calculation::TImageColection& s, data::TAngajat& a) {
  return *static_cast<data::TFunctieDidactica*>(
      s.ListaFunctii()->GetFunctie(s.ListaFunctii()->IndexDupaNume(a.GetNumeFunctieBaza())));
}

// BlocDeclarat: the pair declares a December 2009 block, which under the 2010
// rules stands in for the grid's inputs.
IntrareDemo IntrareaDemo(calculation::TIntrareLipsa i, calculation::TIntrarePlata plata, bool BlocDeclarat) {
  using calculation::TIntrareLipsa;
  using calculation::TIntrarePlata;
  const auto nimic = [](calculation::TImageColection&, data::TAngajat&) {};
  const bool grila2010 = !BlocDeclarat;
  const char* profesor = plata == TIntrarePlata::Ora ? "Munteanu" : "Popescu";
  switch (i) {
    case TIntrareLipsa::Dec2009:
      return {"Vasilescu", false, true, nimic, [](auto&, auto& a) { GolesteDec2009(a, "1"); }};
    case TIntrareLipsa::Dec2009Secundar:
      // His secondary employment is paid by its position's salary, under
      // the 2010 rules from his December 2009 block of that employment.
      return {"Dumitru", false, true, nimic, [](auto&, auto& a) { GolesteDec2009(a, "2"); }};
    case TIntrareLipsa::Norma:
      return {"Vasilescu", true, grila2010, nimic,
              [](auto&, auto& a) { a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetDimensiuneNorma1(0); }};
    case TIntrareLipsa::SalariuFunctie:
      return {"Vasilescu", true, grila2010, nimic, [](auto& s, auto&) { SalarFunctie(s, "Secretar", 0); }};
    case TIntrareLipsa::NormaSecundar:
      return {"Dumitru", true, grila2010, nimic,
              [](auto&, auto& a) { a.GetFunctiaNondidacticaSecundara()->Inregistrare()->SetDimensiuneNorma1(0); }};
    case TIntrareLipsa::SalariuSecundar:
      return {"Dumitru", true, grila2010, nimic, [](auto& s, auto&) { SalarFunctie(s, "Paznic", 0); }};
    case TIntrareLipsa::Referinta:
      return {profesor, true, grila2010, nimic,
              [](auto& s, auto&) { s.Configurare()->Inregistrare()->SetReferintaDidactici1(0); }};
    case TIntrareLipsa::Coeficient:
      return {profesor, true, grila2010, nimic,
              [](auto& s, auto& a) { FunctiaDidactica(s, a).SetMetodaSalar(MetodaZero()); }};
    case TIntrareLipsa::Pontaj:
      // The salary paid by the timesheet's hours, none typed.
      return {"Vasilescu", true, true, nimic,
              [](auto& s, auto&) { s.Configurare()->Inregistrare()->SetBooleanByName("CalculezSalarInOre", true); }};
    case TIntrareLipsa::NormaOra:
      return {"Munteanu", true, true, nimic,
              [](auto& s, auto& a) { FunctiaDidactica(s, a).SetMetodaOrePlataCuOra(MetodaZero()); }};
    case TIntrareLipsa::ReferintaOra2:
    case TIntrareLipsa::OreReferinta2: {
      const bool ore = i == TIntrareLipsa::OreReferinta2;
      // A non-teaching employee's hours paid at her sheet's rate are the
      // secretary's; the hours at 50 % and 100 % the part-norm teacher's.
      const bool nondidactic = plata == TIntrarePlata::OraNondidactic;
      return {nondidactic ? "Vasilescu" : "Stan",
              true,
              true,
              [](auto&, auto& a) {
                a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 1200);
                a.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
              },
              [ore](auto&, auto& a) {
                if (ore)
                  a.Inregistrare()->SetIntegerByName("NrOreReferinta", 0);
                else
                  a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 0);
              },
              nondidactic};
    }
    case TIntrareLipsa::ProcentPco50:
    case TIntrareLipsa::ProcentPco100: {
      const bool sute = i == TIntrareLipsa::ProcentPco100;
      return {"Stan", true, true,
              [](auto&, auto& a) {
                a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 1200);
                a.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
              },
              [sute](auto& s, auto&) {
                if (sute)
                  s.Configurare()->Inregistrare()->SetProcentPco1001(0);
                else
                  s.Configurare()->Inregistrare()->SetProcentPco501(0);
              }};
    }
    case TIntrareLipsa::OreColoana:
      // The user's column relates the salary to a figure of hours of its own.
      return {"Vasilescu", true, true, nimic, [](auto& s, auto&) {
                s.Configurare()->Inregistrare()->SetIntegerByName("UserPco1ModStabilireNrOre", 2);
                s.Configurare()->Inregistrare()->SetIntegerByName("UserPco1CifraStabilireNrOre", 0);
              }};
    case TIntrareLipsa::CMFondSalarii:
    case TIntrareLipsa::CMCAS: {
      const bool fondSalarii = i == TIntrareLipsa::CMFondSalarii;
      return {"\xC5\x9Etef\xC4\x83nescu", true, true,
              [](auto& s, auto& a) {
                // Part of the leave from each fund, each paid.
                calculation::TContext X;
                X.Angajat = &a;
                s.Catalog["ZileCMFondSalarii"]->VarModifica(0, 1, &X);
                ConcediulMedical(s, a)->FondSalarii = 150;
                ConcediulMedical(s, a)->SumaCAS = 250;
              },
              [fondSalarii](auto& s, auto& a) {
                if (fondSalarii)
                  ConcediulMedical(s, a)->FondSalarii = 0;
                else
                  ConcediulMedical(s, a)->SumaCAS = 0;
              }};
    }
    case TIntrareLipsa::SalariuCopil:
      return {"Vasilescu", true, true, [](auto&, auto& a) { a.Inregistrare()->SetSalarPentru85procente1(90000); },
              [](auto&, auto& a) { a.Inregistrare()->SetSalarPentru85procente1(0); }};
    case TIntrareLipsa::ProcentNoapte:
      return {"Vasilescu", true, true, [](auto&, auto& a) { a.Inregistrare()->SetProcentSporNoapte1(25); },
              [](auto&, auto& a) { a.Inregistrare()->SetProcentSporNoapte1(0); }};
    case TIntrareLipsa::BazaOre:
      // The hours beyond the norm are paid on the salary by classification
      // (under the 2009 rules also in 2010), their bonus only adds to it.
      return {"Vasilescu", true, true, nimic, [](auto& s, auto& a) {
                a.Inregistrare()->SetSalarBazaOreSuplimentare1(0);
                SalarFunctie(s, "Secretar", 0);
              }};
  }
  throw std::logic_error("intrare");
}

// Whether an entry names the input taken away (or one it stands for) with
// one of the places its declaration gives, in that place's words.
bool NumitaDupaIntrare(const TSumaFaraExplicatie& e, calculation::TIntrareLipsa in) {
  const auto& inLocul = calculation::IntrariInLocul(in);
  if (e.Intrare != in && std::find(inLocul.begin(), inLocul.end(), e.Intrare) == inLocul.end()) return false;
  const auto& locuri = calculation::LocuriIntrare(e.Intrare);
  const bool declarat = std::any_of(locuri.begin(), locuri.end(), [&](const auto& l) { return &l == e.Loc; });
  if (!declarat) return false;
  const QString text = QString::fromUtf8(e.Loc->Text);
  return e.Fereastra.startsWith(text.left(text.indexOf(QStringLiteral("%1"))));
}

// The statement's pairs recorded for every employee, as the evaluation of
// the statement records them.
void EvalueazaPerechile(calculation::TImageColection& s, calculation::TPerechiStat& perechi) {
  calculation::TEvaluareAngajat evaluare;
  evaluare.X.FixeazaOrdinul42(calculation::AplicOrdinul42din2010());
  const int n = s.ListaAngajati().NumarAngajati();
  perechi.Pregateste(n);
  for (int i = 0; i < n; ++i) {
    evaluare.Angajat(s.ListaAngajati().GetAngajat(i));
    perechi.Evalueaza(i, evaluare.X);
  }
}

int IndexAngajat(calculation::TImageColection& s, const char* inceput) {
  for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i)
    if (platform::FromAnsi(s.ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1())
            .startsWith(QString::fromUtf8(inceput)))
      return i;
  return -1;
}

// Every pair the demo's statement declares, in 2009 and under the 2010 rules,
// and every input it declares: paid and not named while the input is there,
// named (employee, count, money, a window) once that input alone is taken
// away, even where the count is still paid in part. Every declared input of
// every pair is so taken away in one of the two months.
TEST_F(SumeLipsa, FiecarePerecheAStatuluiEsteNumitaCandIiLipsesteIntrarea) {
  std::set<std::pair<std::string, int>> incercate, declarate;
  int fallbackIncercate = 0;
  for (const auto& [luna, an] : {std::pair{10, 2009}, std::pair{1, 2010}}) {
    // The demo with a column of hours of the user's own.
    const auto incarca = [&, luna = luna, an = an]() -> calculation::TImageColection& {
      calculation::TImageColection& s = Incarca(luna, an, 20, 12, false);
      s.Configurare()->Inregistrare()->SetStringByName("UserPco1DenumireColoana", "Ore garda");
      s.ActualizeazaColoanele(0, false);
      return s;
    };
    const int numar = static_cast<int>(calculation::TPerechiStat(incarca()).Perechi().size());
    ASSERT_GT(numar, 6) << an;
    for (int k = 0; k < numar; ++k) {
      const calculation::TPerecheStat declarata =
          calculation::TPerechiStat(incarca()).Perechi().at(static_cast<size_t>(k));
      const std::string pereche =
          Captie(declarata.NumeNumar).toStdString() + " -> " + Captie(declarata.NumeBani).toStdString();
      const bool bloc = std::any_of(declarata.Intrari.begin(), declarata.Intrari.end(), [](auto i) {
        return i == calculation::TIntrareLipsa::Dec2009 || i == calculation::TIntrareLipsa::Dec2009Secundar;
      });
      for (const calculation::TIntrareLipsa in : declarata.Intrari) {
        declarate.insert({pereche, static_cast<int>(in)});
        const IntrareDemo intrare = IntrareaDemo(in, declarata.Intrare, bloc);
        if (!(an >= 2010 ? intrare.in2010 : intrare.in2009)) continue;
        incercate.insert({pereche, static_cast<int>(in)});
        SCOPED_TRACE(std::to_string(an) + ": " + pereche + " (" + calculation::NumeIntrareLipsa(in) + ")");
        calculation::TImageColection& s = incarca();
        const calculation::TPerecheStat p = calculation::TPerechiStat(s).Perechi().at(static_cast<size_t>(k));
        data::TAngajat& a = Angajat(s, intrare.angajat);
        const int i = IndexAngajat(s, intrare.angajat);
        intrare.completeaza(s, a);
        // A count of the pair, typed where the demo has none.
        {
          calculation::TContext X;
          X.Angajat = &a;
          if (p.Numar->GetValoare(&X) <= 0) {
            ASSERT_TRUE(p.Numar->GetVarAcceptaModificari(&X));
            const bool ore = p.Numar->GetTipVariabila(&X) == 2;
            // Days of leave come out of the days worked: the month holds no more.
            if (!ore) ZileLucrateMinus(s, a, 2);
            p.Numar->VarModifica(0, ore ? 400 : 2, &X);
          }
        }
        s.ActualizeazaColoanele(0, false);
        const calculation::TStatEvaluat inainte = calculation::EvalueazaColoanele(s);
        const calculation::TValoriPereche v = inainte.Perechi.Valori(i).at(static_cast<size_t>(k));
        ASSERT_TRUE(v.Evaluat);
        ASSERT_GT(v.Numar, 0);
        ASSERT_GT(v.Bani, 0) << "the pair is paid while its input is there";
        const QString nume = Nume(s, intrare.angajat), bani = Captie(p.NumeBani);
        // The entry naming the pair's count; a count whose money another
        // count of the same leave names already joins that entry.
        auto numita = [&](const std::vector<TSumaFaraExplicatie>& sume) -> const TSumaFaraExplicatie* {
          for (const TSumaFaraExplicatie& e : sume)
            if (e.Angajat == nume && (e.Coloana == bani || bani.contains(e.Coloana) || e.Coloana.contains(bani)) &&
                e.Numar.contains(Captie(p.NumeNumar) + QStringLiteral(": ")))
              return &e;
          return nullptr;
        };
        {
          const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s, inainte.Perechi);
          EXPECT_EQ(numita(sume), nullptr) << MesajSumeFaraExplicatie(sume).toStdString();
        }

        intrare.goleste(s, a);
        s.ActualizeazaColoanele(0, false);
        const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
        const TSumaFaraExplicatie* e = numita(sume);
        if (intrare.numarulPleacaCuEa) {
          const calculation::TStatEvaluat dupa = calculation::EvalueazaColoanele(s);
          if (dupa.Perechi.Valori(i).at(static_cast<size_t>(k)).Numar == 0) {
            EXPECT_EQ(e, nullptr) << MesajSumeFaraExplicatie(sume).toStdString();
            continue;
          }
        }
        ASSERT_NE(e, nullptr) << MesajSumeFaraExplicatie(sume).toStdString();
        EXPECT_FALSE(e->Motiv.isEmpty());
        EXPECT_FALSE(e->Fereastra.isEmpty());
        // Named with the input taken away and a place its declaration gives.
        EXPECT_TRUE(NumitaDupaIntrare(*e, in)) << e->Fereastra.toStdString();

        // The same count read through a declaration that leaves every input
        // out: once its pay is 0, the rule for a count that no declared input
        // explains still names it, with the same real input.
        {
          // The columns were rebuilt: the pair is found again by its captions.
          const auto aceeasi = [&p](const calculation::TPerecheStat& x) {
            return x.NumeNumar == p.NumeNumar && x.NumeBani == p.NumeBani && x.Intrare == p.Intrare;
          };
          calculation::TPerechiStat faraIntrari(s, [&](calculation::TPerecheStat& x) {
            if (aceeasi(x)) x.Intrari.clear();
          });
          EvalueazaPerechile(s, faraIntrari);
          const auto& toate = faraIntrari.Perechi();
          const auto gasita = std::find_if(toate.begin(), toate.end(), aceeasi);
          ASSERT_NE(gasita, toate.end());
          ASSERT_TRUE(gasita->Intrari.empty());
          if (faraIntrari.Valori(i).at(static_cast<size_t>(gasita - toate.begin())).Bani == 0) {
            ++fallbackIncercate;
            const std::vector<TSumaFaraExplicatie> nedeclarate = SumeFaraExplicatie(s, faraIntrari);
            const TSumaFaraExplicatie* f = numita(nedeclarate);
            ASSERT_NE(f, nullptr) << "(nicio intrare declarata) " << MesajSumeFaraExplicatie(nedeclarate).toStdString();
            EXPECT_TRUE(NumitaDupaIntrare(*f, in)) << "(nicio intrare declarata) " << f->Fereastra.toStdString();
          }
        }
        EXPECT_TRUE(MesajSumeFaraExplicatie(sume).contains(
            QStringLiteral("%1, \"%2\" (%3): %4").arg(e->Angajat, e->Coloana, e->Numar, e->Motiv)))
            << MesajSumeFaraExplicatie(sume).toStdString();
        // The window's opening, reading each row's values as it evaluates
        // them, finds the same.
        printing::TModelGrila grila;
        TDocumentStat doc(s, [](const QString& t) { return static_cast<int>(t.size()); });
        doc.Deschide(grila);
        ASSERT_FALSE(doc.Eroare().Exista);
        EXPECT_EQ(MesajSumeFaraExplicatie(doc.SumeLipsa()).toStdString(), MesajSumeFaraExplicatie(sume).toStdString());
      }
    }
  }
  // The rule for a count that no declared input explains had its cases.
  EXPECT_GT(fallbackIncercate, 10);
  // No declared input escapes the table.
  for (const auto& [pereche, in] : declarate)
    EXPECT_TRUE(incercate.count({pereche, in}))
        << pereche << ": " << calculation::NumeIntrareLipsa(static_cast<calculation::TIntrareLipsa>(in));
}

// Every pair declares what its money is computed from: a column of the
// catalogue, or one added later, whose pair declares no input is found.
TEST_F(SumeLipsa, FiecarePerecheIsiDeclaraIntrarile) {
  for (const calculation::TColoanaCatalog& c : calculation::ColoaneCatalog()) {
    const calculation::TPlataColoanei* plata = calculation::PlataVariabilei(c.Variabila);
    if (!plata) continue;
    for (const calculation::TPlataDeclarata& d : plata->Plati)
      EXPECT_FALSE(d.Intrari.empty()) << c.NumeColoana << ": " << c.Plateste;
  }
  for (const auto& [luna, an] : {std::pair{10, 2009}, std::pair{1, 2010}}) {
    calculation::TImageColection& s = Incarca(luna, an, 20, 12, false);
    s.Configurare()->Inregistrare()->SetStringByName("UserPco1DenumireColoana", "Ore garda");
    s.ActualizeazaColoanele(0, false);
    const calculation::TPerechiStat perechi(s);
    for (const calculation::TPerecheStat& p : perechi.Perechi())
      EXPECT_FALSE(p.Intrari.empty()) << an << ": " << Captie(p.NumeNumar).toStdString();
  }
  // A declaration without inputs reads as none declared, and its inputs by
  // their names; a name nobody knows is refused.
  EXPECT_TRUE(calculation::CitestePlataColoanei("TotalConcediuTransfer:salariu").Plati.at(0).Intrari.empty());
  const calculation::TPlataColoanei doua =
      calculation::CitestePlataColoanei("PlataCuOra2:ora2(referintaora2,orereferinta2)");
  ASSERT_TRUE(doua.Eroare.empty()) << doua.Eroare;
  EXPECT_EQ(doua.Plati.at(0).Intrari,
            (std::vector{calculation::TIntrareLipsa::ReferintaOra2, calculation::TIntrareLipsa::OreReferinta2}));
  EXPECT_FALSE(calculation::CitestePlataColoanei("PlataCuOra2:ora2(tarif)").Eroare.empty());
  EXPECT_FALSE(calculation::CitestePlataColoanei("PlataCuOra2:ora2(tarif").Eroare.empty());
  for (const calculation::TIntrareLipsa i : calculation::ToateIntrarileLipsa())
    EXPECT_STRNE(calculation::NumeIntrareLipsa(i), "");
}

// Every column of the statement that counts days or hours has its money: in
// the demo of 2009 and of 2010, with user hour columns, and in the
// catalogue's own columns whatever the month shows. A column added later
// without a pair is found.
TEST_F(SumeLipsa, OColoanaDeZileSauOreFaraPerecheEsteGasita) {
  for (const auto& [luna, an] : {std::pair{10, 2009}, std::pair{1, 2010}}) {
    calculation::TImageColection& s = Incarca(luna, an, 20, 12, false);
    auto& cfg = *s.Configurare()->Inregistrare();
    cfg.SetStringByName("UserPco1DenumireColoana", "Ore garda");
    s.ActualizeazaColoanele(0, false);
    const calculation::TPerechiStat perechi(s);
    for (int j : perechi.FaraPereche())
      ADD_FAILURE() << an << ": " << Captie(calculation::CaptieColoana(s, j)).toStdString();
    int zileSauOre = 0;
    for (int j = 0; j < s.LiniaDeCalcul.Count(); ++j)
      zileSauOre += calculation::CaptieDeZileSauOre(calculation::CaptieColoana(s, j));
    EXPECT_GT(zileSauOre, 3) << an;

    // A column of days that nobody paired.
    auto& noua = s.LiniaDeCalcul.Adauga();
    noua.NumeColoana = "Zile de garda";
    noua.SetVariabila(s.Catalog["ZeroConstant"]);
    const calculation::TPerechiStat cuNoua(s);
    ASSERT_EQ(cuNoua.FaraPereche().size(), 1u);
    EXPECT_EQ(cuNoua.FaraPereche()[0], s.LiniaDeCalcul.Count() - 1);
  }
  for (const calculation::TColoanaCatalog& c : calculation::ColoaneCatalog()) {
    if (!calculation::CaptieDeZileSauOre(c.NumeColoana)) continue;
    const calculation::TPlataColoanei* plata = calculation::PlataVariabilei(c.Variabila);
    bool esteBani = false;
    for (const calculation::TColoanaCatalog& alta : calculation::ColoaneCatalog())
      if (const auto* p = calculation::PlataVariabilei(alta.Variabila))
        for (const auto& d : p->Plati)
          for (const std::string& b : d.Bani) esteBani = esteBani || b == c.Variabila;
    EXPECT_TRUE((plata && plata->Numara) || esteBani) << c.NumeColoana;
  }
}

// The figures paid 0 in silence until now: each is named, with its count.
TEST_F(SumeLipsa, CifreleTaciteSuntNumite) {
  struct CazTacit {
    const char* denumire;
    int luna, an;
    std::function<void(calculation::TImageColection&)> lipsa;
    const char* angajat;
    const char* coloana;  // part of the money named
    const char* motiv;
  };
  const CazTacit cazuri[] = {
      {"salariul din pontajul in ore, fara ore", 10, 2009,
       [](calculation::TImageColection& s) {
         s.Configurare()->Inregistrare()->SetBooleanByName("CalculezSalarInOre", true);
       },
       "Vasilescu", "Salar", "pontajul în ore"},
      {"orele 50% si 100% fara salarul de referinta secundar", 10, 2009,
       [](calculation::TImageColection& s) {
         data::TAngajat& a = Angajat(s, "Stan");
         a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 0);
         a.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
         Scrie(s, a, "NumarOre50p", 400);
         Scrie(s, a, "NumarOre100p", 200);
       },
       "Stan", "plata cu ora", "Salarul de referinta pentru plata cu ora secundar"},
      {"orele de referinta 0", 10, 2009,
       [](calculation::TImageColection& s) {
         data::TAngajat& a = Angajat(s, "Stan");
         a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 1200);
         a.Inregistrare()->SetIntegerByName("NrOreReferinta", 0);
         Scrie(s, a, "NumarOre50p", 400);
       },
       "Stan", "plata cu ora", "Numarul de ore la care se raporteaza"},
      {"zilele unui fond platite 0, ale celuilalt platite", 10, 2009,
       [](calculation::TImageColection& s) {
         data::TAngajat& a = Angajat(s, "\xC5\x9Etef\xC4\x83nescu");
         Scrie(s, a, "ZileCMFondSalarii", 2);
         ConcediulMedical(s, a)->FondSalarii = 0;
         ConcediulMedical(s, a)->SumaCAS = 300;
       },
       "\xC5\x9Etef\xC4\x83nescu", "C.M. Fond Salarii", "concediu medical"},
  };
  for (const CazTacit& c : cazuri) {
    SCOPED_TRACE(c.denumire);
    calculation::TImageColection& s = Incarca(c.luna, c.an, 20, 12, false);
    c.lipsa(s);
    s.ActualizeazaColoanele(0, false);
    test::Stderr err;
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
    // No failure in English on the way.
    for (const QString& l : err.Linii())
      EXPECT_FALSE(l.contains(QStringLiteral("Division by zero"))) << l.toStdString();
    const TSumaFaraExplicatie* gasit = nullptr;
    for (const TSumaFaraExplicatie& e : sume)
      if (e.Angajat.startsWith(QString::fromUtf8(c.angajat)) && e.Coloana.contains(QString::fromUtf8(c.coloana)))
        gasit = &e;
    ASSERT_NE(gasit, nullptr) << MesajSumeFaraExplicatie(sume).toStdString();
    EXPECT_TRUE(gasit->Motiv.contains(QString::fromUtf8(c.motiv))) << gasit->Motiv.toStdString();
    EXPECT_FALSE(gasit->Numar.isEmpty());
  }
}

// The demos, where every input is given, have nothing to say: the school of
// 12 in October 2009 and in January 2010 (with its December 2009 blocks), the
// 2,000 employees of the same models, and the school's non-teaching staff
// kept on the town hall's personal sheet.
TEST_F(SumeLipsa, DemourileCompleteNuAuMesaj) {
  struct Demo {
    const char* denumire;
    int luna, an, angajati;
    bool primarie;
  };
  const Demo demouri[] = {
      {"12, octombrie 2009", 10, 2009, 12, false},     {"12, ianuarie 2010", 1, 2010, 12, false},
      {"2000, octombrie 2009", 10, 2009, 2000, false}, {"primaria, octombrie 2009", 10, 2009, 12, true},
      {"primaria, ianuarie 2010", 1, 2010, 12, true},
  };
  for (const Demo& d : demouri) {
    SCOPED_TRACE(d.denumire);
    calculation::TImageColection& s = Incarca(d.luna, d.an, 20, d.angajati, false);
    if (d.primarie) {
      for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i)
        if (data::TAngajat* a = s.ListaAngajati().GetAngajat(i); !a->EsteDidactic())
          a->Inregistrare()->SetModelFisaPersonala1(2);
      s.ActualizeazaColoanele(0, false);
    }
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
    EXPECT_TRUE(sume.empty()) << sume.size() << " " << MesajSumeFaraExplicatie(sume).left(2000).toStdString();
  }
}

// Counts paid in part, their missing input hidden by the money that is paid:
// named all the same, with the figure that is short.
TEST_F(SumeLipsa, CifrelePlatiteInParteSuntNumite) {
  // A month of rest leave under the 2010 rules with an empty December 2009
  // block: her bonuses kept on the statement still pay their share of the
  // leave, the salary's share is missing.
  {
    calculation::TImageColection& s = Incarca(1, 2010, 20, 12, false);
    data::TAngajat& a = Angajat(s, "Vasilescu");
    GolesteDec2009(a, "1");
    ZileLucrateMinus(s, a, 20);
    Scrie(s, a, "ConcediiOdihna", 20);
    s.ActualizeazaColoanele(0, false);
    const calculation::TStatEvaluat ev = calculation::EvalueazaColoanele(s);
    const int i = IndexAngajat(s, "Vasilescu");
    bool platita = false;
    for (size_t k = 0; k < ev.Perechi.Perechi().size(); ++k)
      if (ev.Perechi.Perechi()[k].Numar->Name == "ConcediiOdihna") {
        const calculation::TValoriPereche& v = ev.Perechi.Valori(i)[k];
        EXPECT_EQ(v.Numar, 20);
        EXPECT_GT(v.Bani, 0) << "her bonuses' share is paid";
        platita = true;
      }
    ASSERT_TRUE(platita);
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s, ev.Perechi);
    const auto e = std::find_if(sume.begin(), sume.end(), [&](const TSumaFaraExplicatie& x) {
      return x.Angajat == Nume(s, "Vasilescu") && x.Coloana == QStringLiteral("TOTAL CONCEDIU");
    });
    ASSERT_NE(e, sume.end()) << MesajSumeFaraExplicatie(sume).toStdString();
    EXPECT_TRUE(e->Numar.contains(QStringLiteral(": 20"))) << e->Numar.toStdString();
    EXPECT_TRUE(e->Motiv.contains(QStringLiteral("cifrele din Decembrie 2009")));
    EXPECT_TRUE(e->Fereastra.contains(QStringLiteral("\"Cifrele din Decembrie 2009\"")));
    EXPECT_TRUE(MesajSumeFaraExplicatie(sume).startsWith(
        QStringLiteral("Atenţie! Următoarele sume din statul de plată sunt 0, incomplete sau negative")));
  }
  // A teacher's plain hours without the reference salary, while his 50 % and
  // 100 % hours are paid at his sheet's rate into the same "Suma".
  for (const auto& [luna, an] : {std::pair{10, 2009}, std::pair{1, 2010}}) {
    SCOPED_TRACE(an);
    calculation::TImageColection& s = Incarca(luna, an, 20, 12, false);
    data::TAngajat& a = Angajat(s, "Stan");
    a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 1200);
    a.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
    Scrie(s, a, "NumarOre50p", 400);
    s.Configurare()->Inregistrare()->SetReferintaDidactici1(0);
    s.ActualizeazaColoanele(0, false);
    calculation::TContext X;
    X.Angajat = &a;
    ASSERT_GT(s.Catalog["NumarOreUniversal"]->GetValoare(&X), 0);
    ASSERT_GT(s.Catalog["PlataCuOraSumaTransfer"]->GetValoare(&X), 0) << "\"Suma\" pays the 50 % hours";
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
    const auto e = std::find_if(sume.begin(), sume.end(), [&](const TSumaFaraExplicatie& x) {
      return x.Angajat == Nume(s, "Stan") && x.Numar.startsWith(QStringLiteral("Numar ore: "));
    });
    ASSERT_NE(e, sume.end()) << MesajSumeFaraExplicatie(sume).toStdString();
    EXPECT_EQ(e->Coloana, QStringLiteral("Suma pentru plata cu ora"));
    EXPECT_TRUE(e->Motiv.contains(QStringLiteral("salariul de referinţă al cadrelor didactice")));
    // His 50 % hours are paid and named nowhere.
    for (const TSumaFaraExplicatie& x : sume)
      EXPECT_FALSE(x.Angajat == Nume(s, "Stan") && x.Numar.contains(QStringLiteral("numar ore 50%")))
          << x.Numar.toStdString();
  }
}

// A January 2010 whose blocks are empty pays the hours of the teachers paid
// by the hour: they are not named, while the salaries that are 0 are.
TEST_F(SumeLipsa, OrelePlatiteNuSuntNumite) {
  calculation::TImageColection& s = Incarca(1, 2010, 20, 12);
  const calculation::TStatEvaluat ev = calculation::EvalueazaColoanele(s);
  const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s, ev.Perechi);
  for (const char* profesor : {"Munteanu", "Stan"}) {
    const int i = IndexAngajat(s, profesor);
    const auto& perechi = ev.Perechi.Perechi();
    for (size_t k = 0; k < perechi.size(); ++k) {
      if (perechi[k].Intrare != calculation::TIntrarePlata::Ora) continue;
      const calculation::TValoriPereche& v = ev.Perechi.Valori(i)[k];
      ASSERT_GT(v.Numar, 0) << profesor;
      ASSERT_GT(v.Bani, 0) << profesor;
      for (const TSumaFaraExplicatie& e : sume)
        EXPECT_FALSE(e.Angajat == Nume(s, profesor) && e.Coloana == Captie(perechi[k].NumeBani)) << profesor;
    }
  }
  bool popescu = false;
  for (const TSumaFaraExplicatie& e : sume) popescu = popescu || e.Angajat == Nume(s, "Popescu");
  EXPECT_TRUE(popescu);
}

// The statement window's check reads what the window evaluated: it computes
// nothing for a statement without a missing figure, and only the reasons of
// the employees it names otherwise; it says what the standalone check says.
TEST_F(SumeLipsa, FereastraNuEvalueazaDinNou) {
  for (const auto& [luna, an, goale] : {std::tuple{10, 2009, false}, std::tuple{1, 2010, true}}) {
    calculation::TImageColection& s = Incarca(luna, an, 20, 12, goale);
    printing::TModelGrila grila;
    TDocumentStat doc(s, [](const QString& t) { return static_cast<int>(t.size()); });
    const uint64_t inainte = calculation::TVariabila::NumarCalcule();
    doc.Deschide(grila);
    const uint64_t fereastra = calculation::TVariabila::NumarCalcule() - inainte;
    ASSERT_FALSE(doc.Eroare().Exista);
    const uint64_t dupa = calculation::TVariabila::NumarCalcule();
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s, doc.Perechi());
    const uint64_t verificare = calculation::TVariabila::NumarCalcule() - dupa;
    if (goale) {
      EXPECT_FALSE(sume.empty());
    }
    // Only the employees with a count paid 0 are looked at again, for the
    // reason: far from a second evaluation of the statement.
    EXPECT_LT(verificare * 5, fereastra) << verificare << " of " << fereastra;
    EXPECT_EQ(MesajSumeFaraExplicatie(sume), MesajSumeFaraExplicatie(SumeFaraExplicatie(s)));
    EXPECT_EQ(MesajSumeFaraExplicatie(doc.SumeLipsa()), MesajSumeFaraExplicatie(sume));
  }
}

// The window a declared place names, made as the program makes it, by the
// object name it gives itself; null for a name no window gives itself.
std::unique_ptr<QWidget> FereastraNumita(const std::string& nume) {
  std::unique_ptr<QWidget> w;
  if (nume == "FisaPersonala")
    w = std::make_unique<employees::TFisaPersonala>();
  else if (nume == "CifreDec2009")
    w = std::make_unique<employees::TCifreDec2009>();
  else if (nume == "NonDFuncProp")
    w = std::make_unique<employees::TNonDFuncProp>(nullptr);
  else if (nume == "DFuncView")
    w = std::make_unique<employees::TDFuncView>(nullptr);
  else if (nume == "EditCM")
    w = std::make_unique<employees::TEditCM>();
  else if (nume == "TConfigurareCifre")
    w = std::make_unique<shell::TFormConfigurareCifre>(nullptr);
  else if (nume == "StatDePlata")
    w = std::make_unique<TStatDePlata>();
  return w;
}

// Every input a pair may declare says where it is typed: each place's window,
// opened offscreen, has the field named (and a place in the statement's grid
// is a column the user types in); an input no window sets stands for inputs
// that are typed somewhere. A place added later that names a window or a
// field that does not exist fails here.
TEST_F(SumeLipsa, FiecareIntrareIsiDeclaraFereastraSiCampul) {
  calculation::TImageColection& s = Incarca(10, 2009, 20, 12, false);
  s.Configurare()->Inregistrare()->SetBooleanByName("CalculezSalarInOre", true);
  s.ActualizeazaColoanele(0, false);
  const calculation::TPerechiStat perechi(s);
  data::TAngajat& a = Angajat(s, "Vasilescu");
  for (const calculation::TIntrareLipsa in : calculation::ToateIntrarileLipsa()) {
    SCOPED_TRACE(calculation::NumeIntrareLipsa(in));
    const auto& locuri = calculation::LocuriIntrare(in);
    if (locuri.empty()) {
      const auto& inLocul = calculation::IntrariInLocul(in);
      ASSERT_FALSE(inLocul.empty()) << "an input typed nowhere";
      for (const calculation::TIntrareLipsa alta : inLocul)
        EXPECT_FALSE(calculation::LocuriIntrare(alta).empty()) << calculation::NumeIntrareLipsa(alta);
      continue;
    }
    for (const calculation::TLocIntrare& loc : locuri) {
      SCOPED_TRACE(std::string(loc.Fereastra) + " / " + loc.Camp);
      EXPECT_FALSE(QString::fromUtf8(loc.Text).isEmpty());
      std::unique_ptr<QWidget> w = FereastraNumita(loc.Fereastra);
      ASSERT_NE(w, nullptr) << "no window gives itself this name";
      EXPECT_EQ(w->objectName().toStdString(), loc.Fereastra);
      EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(loc.Camp)), nullptr) << "the window has no such field";
      if (loc.Variabila[0]) {
        // A column of the statement's grid that the user types in.
        const auto& toate = perechi.Perechi();
        const auto coloana = std::find_if(toate.begin(), toate.end(), [&](const calculation::TPerecheStat& p) {
          return p.Numar && p.Numar->Name == loc.Variabila;
        });
        ASSERT_NE(coloana, toate.end()) << "the statement has no such column";
        calculation::TContext X;
        X.Angajat = &a;
        EXPECT_TRUE(coloana->Numar->GetVarAcceptaModificari(&X));
      }
    }
  }
}

// The zeros that went unnamed, or were named by another cause: each is named
// with its own reason and the place its input is typed in.
TEST_F(SumeLipsa, ZerourileSuntNumiteDupaCauzaLor) {
  struct CazCauza {
    const char* denumire;
    int luna, an;
    std::function<void(calculation::TImageColection&)> pregateste;
    const char* angajat;
    const char* figura;  // part of the count or of the money named
    calculation::TIntrareLipsa intrare;
    const char *fereastra, *camp;  // the place named
    const char* motiv;
  };
  using I = calculation::TIntrareLipsa;
  // Hours typed in the month's list of "Numar ore" (hundredths).
  const auto ore = [](calculation::TImageColection& s, const char* cine, int32_t sute) {
    s.DateLunaCurenta().NumarOre->SetValoare(Angajat(s, cine).Inregistrare()->GetNume1(), sute);
  };
  const auto laOra = [](data::TAngajat& a) {
    a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 1200);
    a.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
  };
  const CazCauza cazuri[] = {
      // A teacher whose norm was emptied, with hours: his days are still his
      // salary's, whichever the rules (the 2010 block filled).
      {"profesor fara norma, cu ore, 2010", 1, 2010,
       [&](calculation::TImageColection& s) {
         Angajat(s, "Popescu").GetFunctiaDidacticaBaza()->Inregistrare()->SetNormaDidactica1(0);
         ore(s, "Popescu", 400);
       },
       "Popescu", "Salar pentru timp lucrat", I::Norma, "FisaPersonala", "EditNorma", "norma didactică"},
      {"profesor fara norma, cu ore, 2009", 10, 2009,
       [&](calculation::TImageColection& s) {
         Angajat(s, "Popescu").GetFunctiaDidacticaBaza()->Inregistrare()->SetNormaDidactica1(0);
         ore(s, "Popescu", 400);
       },
       "Popescu", "Salar pentru timp lucrat", I::Norma, "FisaPersonala", "EditNorma", "norma didactică"},
      // A non-teaching employee on a norm, paid by the hour as well: her
      // salary is still hers to miss.
      {"nondidactic cu ore, functia fara salariu", 10, 2009,
       [&](calculation::TImageColection& s) {
         laOra(Angajat(s, "Vasilescu"));
         ore(s, "Vasilescu", 400);
         SalarFunctie(s, "Secretar", 0);
       },
       "Vasilescu", "Salar pentru timp lucrat", I::SalariuFunctie, "NonDFuncProp", "FullControlEdit1",
       "\"Secretar\" are salariul 0"},
      // A position of 0 hours a norm: the salary is not a silent 1 leu.
      {"functia nondidactica fara ore pe norma", 10, 2009,
       [](calculation::TImageColection& s) {
         static_cast<data::TFunctieNondidactica*>(
             s.ListaFunctii()->GetFunctie(s.ListaFunctii()->IndexDupaNume("Secretar")))
             ->Ore = 0;
       },
       "Vasilescu", "Salar pentru timp lucrat", I::Norma, "NonDFuncProp", "FullControlEdit2",
       "numărul de ore al normei"},
      // The second hourly rate of 0 is the configuration's, not the sheet's.
      {"procentul (2) 0", 10, 2009,
       [&](calculation::TImageColection& s) {
         laOra(Angajat(s, "Stan"));
         s.Configurare()->Inregistrare()->SetProcentPco1001(0);
         Scrie(s, Angajat(s, "Stan"), "NumarOre50p", 0);
       },
       "Stan", "numar ore 100%", I::ProcentPco100, "TConfigurareCifre", "ProcentPco100", "Procent (2)"},
      // A user hour column paid 0 by its own figure of hours, the salary
      // being there: its own reason, its own place.
      {"coloana de ore fara cifra", 10, 2009,
       [](calculation::TImageColection& s) {
         auto& cfg = *s.Configurare()->Inregistrare();
         cfg.SetIntegerByName("UserPco1ModStabilireNrOre", 2);
         cfg.SetIntegerByName("UserPco1CifraStabilireNrOre", 0);
         Angajat(s, "Vasilescu").Inregistrare()->SetIntegerByName("UserPco1NrOre", 400);
       },
       "Vasilescu", "Ore garda", I::OreColoana, "TConfigurareCifre", "CifraStabilireNrOre", "\"Ore garda\""},
  };
  for (const CazCauza& c : cazuri) {
    SCOPED_TRACE(c.denumire);
    calculation::TImageColection& s = Incarca(c.luna, c.an, 20, 12, false);
    s.Configurare()->Inregistrare()->SetStringByName("UserPco1DenumireColoana", "Ore garda");
    s.ActualizeazaColoanele(0, false);
    c.pregateste(s);
    s.ActualizeazaColoanele(0, false);
    test::Stderr err;
    const calculation::TStatEvaluat ev = calculation::EvalueazaColoanele(s);
    // No failure on the way: nothing is paid as the failure's 1.
    for (const QString& e : ev.Erori) ADD_FAILURE() << e.toStdString();
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s, ev.Perechi);
    for (const QString& l : err.Linii())
      EXPECT_FALSE(l.contains(QStringLiteral("Division by zero"))) << l.toStdString();
    const auto e = std::find_if(sume.begin(), sume.end(), [&](const TSumaFaraExplicatie& x) {
      const QString t = QString::fromUtf8(c.figura);
      return x.Angajat == Nume(s, c.angajat) && (x.Numar.contains(t) || x.Coloana.contains(t));
    });
    ASSERT_NE(e, sume.end()) << MesajSumeFaraExplicatie(sume).toStdString();
    EXPECT_EQ(e->Intrare, c.intrare) << e->Motiv.toStdString();
    ASSERT_NE(e->Loc, nullptr);
    EXPECT_STREQ(e->Loc->Fereastra, c.fereastra);
    EXPECT_STREQ(e->Loc->Camp, c.camp);
    EXPECT_TRUE(e->Motiv.contains(QString::fromUtf8(c.motiv))) << e->Motiv.toStdString();
  }
}

// Both rates of the hours beyond the norm at 0, with hours at both: each
// rate is named with its own field, though both counts pay one money; the
// same rate missing for two counts stays one entry.
TEST_F(SumeLipsa, AmbeleProcenteAleOrelorSuntNumite) {
  struct CazProcente {
    int32_t procent50, procent100;
    std::vector<const char*> campuri;  // the configuration's fields named, in order
  };
  const CazProcente cazuri[] = {
      {0, 0, {"ProcentPco50", "ProcentPco100"}},
      {0, 100, {"ProcentPco50"}},
      {50, 0, {"ProcentPco100"}},
  };
  for (const CazProcente& c : cazuri) {
    SCOPED_TRACE(std::to_string(c.procent50) + "/" + std::to_string(c.procent100));
    calculation::TImageColection& s = Incarca(10, 2009, 20, 12, false);
    data::TAngajat& a = Angajat(s, "Stan");
    a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 1200);
    a.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
    s.Configurare()->Inregistrare()->SetProcentPco501(c.procent50);
    s.Configurare()->Inregistrare()->SetProcentPco1001(c.procent100);
    Scrie(s, a, "NumarOre50p", 400);
    Scrie(s, a, "NumarOre100p", 200);
    s.ActualizeazaColoanele(0, false);
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
    std::vector<std::string> numite;
    for (const TSumaFaraExplicatie& e : sume)
      if (e.Angajat.startsWith(QStringLiteral("Stan")) && e.Loc &&
          std::string_view(e.Loc->Fereastra) == "TConfigurareCifre")
        numite.push_back(e.Loc->Camp);
    EXPECT_EQ(numite, std::vector<std::string>(c.campuri.begin(), c.campuri.end()))
        << MesajSumeFaraExplicatie(sume).toStdString();
  }
}

// Paid by the hour only is the sheet's own mark ("Plata cu ora intern" or
// "Plata cu ora extern" as the base employment's mode), not what the figures
// look like: an emptied norm beside the hourly reference figures and hours
// (what the demo's Stan, a part norm paid for his 50 % and 100 % hours at
// that rate, has once his norm is emptied) leaves a salary of 0 that is
// named, with the mark to set when he is paid by the hour only; marked, he
// is not named. Teaching and non-teaching staff, on the school's and the
// town hall's sheet.
TEST_F(SumeLipsa, DoarCuOraEsteMarcaFiseiNuCifrele) {
  struct CazOra {
    const char* angajat;
    bool primarie;  // kept on the town hall's sheet
    int32_t mod;    // the base employment's mode
    bool numit;
  } cazuri[] = {
      {"Stan", false, 0, true},      {"Stan", false, 4, false},      {"Stan", false, 5, false},
      {"Vasilescu", false, 0, true}, {"Vasilescu", false, 4, false}, {"Vasilescu", true, 0, true},
      {"Vasilescu", true, 5, false}, {"Munteanu", false, 4, false},
  };
  for (const CazOra& c : cazuri) {
    SCOPED_TRACE(std::string(c.angajat) + (c.primarie ? " primarie " : " scoala ") + std::to_string(c.mod));
    calculation::TImageColection& s = Incarca(10, 2009, 20, 12);
    data::TAngajat& a = Angajat(s, c.angajat);
    auto& r = *a.Inregistrare();
    if (c.primarie) r.SetModelFisaPersonala1(2);
    r.SetModIncadrareBaza1(c.mod);
    r.SetInt64ByName("SalarReferintaPlataCuOra", 1200);
    r.SetIntegerByName("NrOreReferinta", 72);
    if (a.EsteDidactic())
      a.GetFunctiaDidacticaBaza()->Inregistrare()->SetNormaDidactica1(0);
    else
      a.GetFunctiaNondidacticaBaza()->Inregistrare()->SetDimensiuneNorma1(0);
    s.DateLunaCurenta().NumarOre->SetValoare(r.GetNume1(), 400);
    s.ActualizeazaColoanele(0, false);
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
    const TSumaFaraExplicatie* salar = nullptr;
    for (const TSumaFaraExplicatie& e : sume)
      if (e.Angajat == Nume(s, c.angajat) && e.Coloana.contains(QStringLiteral("Salar pentru timp lucrat"))) salar = &e;
    EXPECT_EQ(salar != nullptr, c.numit) << MesajSumeFaraExplicatie(sume).toStdString();
    if (salar) {
      EXPECT_EQ(salar->Intrare, calculation::TIntrareLipsa::Norma);
      EXPECT_TRUE(salar->Motiv.contains(QStringLiteral("Plata cu ora intern"))) << salar->Motiv.toStdString();
    }
  }
}

// A non-teaching employee paid by the hour at her sheet's rate, her hours
// paid: named nowhere, neither as hours nor as a salary.
TEST_F(SumeLipsa, OreleNondidacticuluiPlatiteNuSuntNumite) {
  for (const auto& [luna, an] : {std::pair{10, 2009}, std::pair{1, 2010}}) {
    SCOPED_TRACE(an);
    calculation::TImageColection& s = Incarca(luna, an, 20, 12, false);
    data::TAngajat& a = Angajat(s, "Vasilescu");
    a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 1200);
    a.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
    s.DateLunaCurenta().NumarOre->SetValoare(a.Inregistrare()->GetNume1(), 400);
    s.ActualizeazaColoanele(0, false);
    calculation::TContext X;
    X.Angajat = &a;
    ASSERT_GT(s.Catalog["NumarOreUniversal"]->GetValoare(&X), 0);
    ASSERT_GT(s.Catalog["PlataCuOra2"]->GetValoare(&X), 0);
    const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
    for (const TSumaFaraExplicatie& e : sume) EXPECT_NE(e.Angajat, Nume(s, "Vasilescu")) << e.Numar.toStdString();
  }
}

}  // namespace
}  // namespace sume_lipsa_test
}  // namespace month
