// The figures a tax sheet (form 210) takes from the statement add up for
// every kind of employee: the net income declared is the gross less what the
// statement withheld, whether he is taxed here or not, whether the school
// taxes his hourly pay or withholds the contributions all the same.
#include <gtest/gtest.h>

#include <string>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "platform/CodePage.h"
#include "tests/month/StatTestSupport.h"

namespace month {
namespace formular210_test {
namespace {

struct Caz {
  const char* ce;
  bool impozitatAici, retin1si5Alba, impozitezPlataCuOra;
};

TEST(Formular210, TheDeclaredNetIsTheGrossLessWhatTheStatementWithheld) {
  calculation::TImageColection& stat = test::IncarcaScoala();
  stat.ActualizeazaColoanele(0, false);
  const Caz cazuri[] = {
      {"impozitat aici", true, false, false},
      {"impozitat aici, retin 1 si 5 %", true, true, false},
      {"neimpozitat aici: nu se retine nimic", false, false, false},
      {"neimpozitat aici, plata cu ora impozitata", false, false, true},
      {"neimpozitat aici, retin 1 si 5 %", false, true, false},
  };
  auto V = [&](const char* nume, calculation::TContext& X) { return stat.Catalog.Cere(nume)->GetValoare(&X); };
  data::TStructuraConfigurare& cfg = *stat.Configurare();
  const bool alba = cfg.Inregistrare()->GetRetin1si5Alba1();
  int neretinute = 0;
  for (const Caz& c : cazuri) {
    cfg.Inregistrare()->SetRetin1si5Alba1(c.retin1si5Alba);
    for (int e = 0; e < stat.ListaAngajati().NumarAngajati(); ++e) {
      data::TAngajat* a = stat.ListaAngajati().GetAngajat(e);
      SCOPED_TRACE(std::string(c.ce) + ": " + platform::FromAnsi(a->Inregistrare()->GetNume1()).toStdString());
      const bool aici = a->Inregistrare()->GetImpozitatAici1(), ora = a->Inregistrare()->GetImpozitezPlataCuOra1();
      a->Inregistrare()->SetImpozitatAici1(c.impozitatAici);
      a->Inregistrare()->SetImpozitezPlataCuOra1(c.impozitezPlataCuOra);
      calculation::TContext X;
      X.Angajat = a;
      X.ListaOverride = &a->ListaDiferente();
      const int64_t brut = V("TotalBrutDePlataTransfer", X);
      // What the statement withheld of the gross: the contributions.
      const int64_t retinut = brut - V("SalarNet", X);
      EXPECT_GE(retinut, 0);
      // At the base post the deductions taken off the tax (union dues) lower
      // the net declared too.
      const int64_t deduse =
          c.impozitatAici && !a->Inregistrare()->GetFaraDeduceri1() ? V("SumaRetineriDeduseSiScazute", X) : 0;
      EXPECT_EQ(V("VenitNet", X) + retinut + V("CheltuieliProfesionale", X) + deduse, V("VenitBrutCumulat", X))
          << "brut " << brut << ", retinut " << retinut << ", deduse " << deduse;
      if (!c.impozitatAici && !c.retin1si5Alba && !c.impozitezPlataCuOra) {
        EXPECT_EQ(retinut, 0);
        // Contributions worked out and not taken: the case the declaration missed.
        if (V("SomajUniversalTransfer", X) > 0) ++neretinute;
      }
      a->Inregistrare()->SetImpozitatAici1(aici);
      a->Inregistrare()->SetImpozitezPlataCuOra1(ora);
    }
  }
  cfg.Inregistrare()->SetRetin1si5Alba1(alba);
  EXPECT_GT(neretinute, 0);
  test::ElibereazaScoala();
}

}  // namespace
}  // namespace formular210_test
}  // namespace month
