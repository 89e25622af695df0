// The demo institutions' personal codes: every employee's and dependant's
// code passes the check the sheets apply, and no two people share one (a
// shared code made an employee his own dependant in the tax forms).
#include <gtest/gtest.h>

#include <QSet>

#include "data/Angajat.h"
#include "data/DateStat.h"
#include "foundation/WinUtil.h"
#include "tools/InstitutieDemo.h"

namespace {

TEST(CoduriDemo, EveryPersonalCodeIsValidAndDistinct) {
  struct Caz {
    int32_t angajati, luna, an;
  };
  for (const Caz c : {Caz{12, 10, 2008}, Caz{40, 1, 2011}, Caz{2000, 12, 2009}}) {
    tools::OptiuniDemo o;
    o.NumarAngajati = c.angajati;
    o.Luna = c.luna;
    o.An = c.an;
    const auto stat = tools::CreeazaInstitutiaDemo(0, o);
    QSet<QString> vazute;
    int persoane = 0;
    auto verifica = [&](const std::string& cod, const std::string& cine) {
      ++persoane;
      EXPECT_TRUE(foundation::CNPValid(cod)) << cine << ": " << cod;
      EXPECT_FALSE(vazute.contains(QString::fromStdString(cod))) << cine << " repeats " << cod;
      vazute.insert(QString::fromStdString(cod));
    };
    const data::TListaAngajati& l = stat->ListaAngajati();
    ASSERT_EQ(l.NumarAngajati(), c.angajati);
    for (int32_t i = 0; i < l.NumarAngajati(); ++i) {
      auto* r = l.GetAngajat(i)->Inregistrare();
      verifica(r->GetCodNumericPersonal1(), r->GetNume1());
      // The spouse appears both as the sheet's spouse and in the list of
      // dependants, under one code.
      const auto* lista = r->GetListaPersoaneIntretinute1();
      for (int k = 0; k < lista->Count(); ++k)
        if (lista->GetElem(k)->GetGradRudenie1() != 0)
          verifica(lista->GetElem(k)->GetCNP1(), r->GetNume1() + " dependant " + lista->GetElem(k)->GetPrenume1());
      if (const auto* sot = l.GetAngajat(i)->SotInIntretinere()) {
        verifica(sot->Inregistrare()->GetCNP1(), r->GetNume1() + " spouse");
        bool inLista = false;
        for (int k = 0; k < lista->Count(); ++k)
          inLista |= lista->GetElem(k)->GetCNP1() == sot->Inregistrare()->GetCNP1();
        EXPECT_TRUE(inLista) << r->GetNume1();
      }
    }
    EXPECT_GT(persoane, c.angajati) << "the demo has dependants";
  }
}

}  // namespace
