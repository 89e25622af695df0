// The amounts a statement would pay as 0, or owe, without a word: each missing
// input gives its entry (employee, figure, reason, the window where it is
// typed); a complete employee gives none.
#include <gtest/gtest.h>

#include <string_view>

#include <functional>
#include <string>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "month/SumeLipsa.h"
#include "platform/CodePage.h"
#include "tests/month/StatTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace month {
namespace {

class SumeLipsa : public ::testing::Test {
 protected:
  void TearDown() override { calculation::ElibereazaStatele(); }
  // The demo school's first seven employees in that month: Popescu (a
  // teacher), Ionescu, Stefanescu (3 days of medical leave), Georgescu (5 of
  // rest leave), Vasilescu (a non-teaching secretary), Dumitru, Munteanu (a
  // teacher paid by the hour only); the eleventh is Stan (a teacher on a part
  // norm, also paid by the hour).
  calculation::TImageColection& Incarca(int luna, int an, int zile, int angajati = 7) {
    calculation::ElibereazaStatele();
    tools::OptiuniDemo o;
    o.NumarAngajati = angajati;
    o.Luna = luna;
    o.An = an;
    o.ZileLucratoare = zile;
    tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
    calculation::TImageColection& s = calculation::CreeazaStatDePlata("C:\\Scoala\\");
    calculation::SetStatCurent(&s);
    // From 2010 on, the month starts without any December 2009 figures,
    // whatever the demo writes: each case types the inputs it needs.
    if (an >= 2010)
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
  static QString Nume(calculation::TImageColection& s, const char* inceput) {
    return platform::FromAnsi(Angajat(s, inceput).Inregistrare()->GetNume1());
  }
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
};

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
       "Vasilescu", "Salar pentru timp lucrat", "functia \"Secretar\" are salariul 0", "functiile nondidactice"},
      {"norma netastata", 10, 2008,
       [](calculation::TImageColection& s) {
         Angajat(s, "Vasilescu").GetFunctiaNondidacticaBaza()->Inregistrare()->SetDimensiuneNorma1(0);
       },
       "Vasilescu", "Salar pentru timp lucrat", "norma functiei de baza nu este completata", "Fisa Personala"},
      {"salariul tastat lipsa", 10, 2008,
       [](calculation::TImageColection& s) {
         auto* r = Angajat(s, "Vasilescu").GetFunctiaNondidacticaBaza()->Inregistrare();
         r->SetMetodaCalcul1(data::mcSpecificat);
         r->SetValoareAsociata1(0);
       },
       "Vasilescu", "Salar pentru timp lucrat", "salariul de incadrare al functiei de baza nu este completat",
       "Fisa Personala"},
      {"functia secundara fara salariu", 10, 2008,
       [](calculation::TImageColection& s) {
         static_cast<data::TFunctieNondidactica*>(s.ListaFunctii()->GetFunctie(s.ListaFunctii()->IndexDupaNume("Paznic")))
             ->SalarIncadrare = 0;
       },
       "Dumitru", "Salar pentru timp lucrat (functia secundara)", "functia \"Paznic\" are salariul 0",
       "functiile nondidactice"},
      {"concediul medical necalculat", 10, 2008,
       [](calculation::TImageColection& s) {
         data::TConcediiMedicaleDB& cm = *s.DateLunaCurenta().ConcediiMedicaleLunii;
         for (int i = 0; i < cm.Count(); ++i) {
           cm.GetItem(i)->SumaCAS = 0;
           cm.GetItem(i)->FondSalarii = 0;
         }
       },
       "", "Concedii medicale", "nu au suma calculata", "\"Referinta\""},
      {"ingrijire copil fara salariul ei", 10, 2008,
       [](calculation::TImageColection& s) {
         data::TAngajat& a = Angajat(s, "Vasilescu");
         a.Inregistrare()->SetSalarPentru85procente1(0);
         Scrie(s, a, "TimpLucrat", 18);  // room in the month for the 5 days
         Scrie(s, a, "ZileConcediuMaternitate", 5);
       },
       "Vasilescu", "Concediu pentru ingrijire copil", "Salariul pentru Ingrijire copil",
       "\"Salariul pentru Ingrijire copil\""},
      {"rest de plata negativ", 10, 2008,
       [](calculation::TImageColection& s) {
         Scrie(s, Angajat(s, "Popescu"), "Avans", 100000);
       },
       "Popescu", "Rest de plata", "restul de plata este negativ (-", "avans"},
      {"salariul de referinta al didacticilor", 10, 2008,
       [](calculation::TImageColection& s) { s.Configurare()->Inregistrare()->SetReferintaDidactici1(0); }, "Popescu",
       "Salar pentru timp lucrat", "salariul de referinta al cadrelor didactice", "\"Configurare\""},
      {"norma didactica netastata", 10, 2008,
       [](calculation::TImageColection& s) {
         Angajat(s, "Popescu").GetFunctiaDidacticaBaza()->Inregistrare()->SetNormaDidactica1(0);
       },
       "Popescu", "Salar pentru timp lucrat", "norma didactica nu este completata", "Fisa Personala"},
      {"2010 fara cifrele din decembrie 2009", 1, 2010, [](calculation::TImageColection&) {}, "Popescu",
       "Salar pentru timp lucrat", "cifrele din Decembrie 2009", "\"Cifrele din Decembrie 2009\""},
      {"2010: concediul de odihna tot din ele", 1, 2010,
       [](calculation::TImageColection& s) {
         Scrie(s, Angajat(s, "Vasilescu"), "TimpLucrat", 18);  // room in the month for the 5 days
         Scrie(s, Angajat(s, "Vasilescu"), "ConcediiOdihna", 5);
       },
       "Vasilescu",
       "TOTAL CONCEDIU", "cifrele din Decembrie 2009", "\"Completeaza tabele pentru Ian 2010\""},
      {"2010: orele profesorului platit cu ora", 1, 2010, [](calculation::TImageColection&) {}, "Munteanu",
       "Suma pentru plata cu ora", "cifrele din Decembrie 2009", "\"Cifrele din Decembrie 2009\""},
      // A teacher on a part norm who is also paid by the hour: both figures.
      {"2010: norma profesorului platit si cu ora", 1, 2010, [](calculation::TImageColection&) {}, "Stan",
       "Salar pentru timp lucrat", "cifrele din Decembrie 2009", "\"Cifrele din Decembrie 2009\""},
      {"2010: orele profesorului cu norma", 1, 2010, [](calculation::TImageColection&) {}, "Stan",
       "Suma pentru plata cu ora", "cifrele din Decembrie 2009", "\"Cifrele din Decembrie 2009\""},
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
    // The message names the employee, the figure, the reason and the window.
    const QString m = MesajSumeFaraExplicatie(sume);
    EXPECT_TRUE(m.contains(gasit->Angajat + QStringLiteral(", \"") + gasit->Coloana + QStringLiteral("\": ") +
                           gasit->Motiv + QStringLiteral(". Se completeaza in: ") + gasit->Fereastra))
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
  EXPECT_TRUE(l[0].startsWith(QStringLiteral("MSG|Sume lipsa in statul de plata|Atentie! Urmatoarele sume")))
      << l[0].toStdString();
}

}  // namespace
}  // namespace month
