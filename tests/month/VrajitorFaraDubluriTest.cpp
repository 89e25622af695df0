// The next-month wizard's information pages say each change once: an
// employee whose base and secondary employments carry the same bonus (the
// demo's seniority bonus on Ştefănescu's teaching and secretary posts) has
// one seniority change, not one per employment.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "month/LunaCurentaReguli.h"
#include "month/StepNextMonthReguli.h"
#include "tests/month/MonthTestSupport.h"

using namespace month;

namespace {

class VrajitorFaraDubluri : public month::test::DemoCurent {};

TEST_F(VrajitorFaraDubluri, FiecareSchimbareOdata) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  data::TLunaCurentaDB& luna = stat.DateLunaCurenta();
  // The employees with a second employment carrying a bonus of the base one.
  QStringList dubli;
  for (int i = 0; i < stat.ListaAngajati().NumarAngajati(); ++i) {
    data::TAngajat* a = stat.ListaAngajati().GetAngajat(i);
    if (!a->EsteSecondat() || !a->GetFunctiaNondidacticaSecundara()) continue;
    const data::TSporuriIncadrare* sec = a->GetFunctiaNondidacticaSecundara();
    const data::TSporuriIncadrare* baza =
        a->EsteDidactic() ? static_cast<const data::TSporuriIncadrare*>(a->GetFunctiaDidacticaBaza())
                          : static_cast<const data::TSporuriIncadrare*>(a->GetFunctiaNondidacticaBaza());
    if (!baza) continue;
    for (int32_t k = 0; k < sec->NumarSporuri(); ++k)
      for (int32_t j = 0; j < baza->NumarSporuri(); ++j)
        if (sec->GetNumeSpor(k) == baza->GetNumeSpor(j)) dubli << platform::FromAnsi(a->Inregistrare()->GetNume1());
  }
  ASSERT_FALSE(dubli.isEmpty());
  bool vazut = false;
  // From the demo's October 2008 to January 2010: Ştefănescu's nine years of
  // seniority reach the next band of the seniority bonus on the way.
  for (int k = 0; k < 16; ++k) {
    int32_t lunaNoua = 0, anNou = 0;
    LunaUrmatoare(luna.FLuna, luna.FAn, lunaNoua, anNou);
    SCOPED_TRACE(lunaNoua * 10000 + anNou);
    for (const QStringList& pagina : {ProcenteSporuri(stat, lunaNoua, anNou), ProcenteVechime(stat, lunaNoua, anNou),
                                      SalariiIncadrare(stat, lunaNoua, anNou)}) {
      QStringList fara = pagina;
      EXPECT_EQ(fara.removeDuplicates(), 0) << pagina.join('\n').toStdString();
      for (const QString& l : pagina)
        for (const QString& n : dubli)
          if (l.startsWith(n + QLatin1Char(':'))) vazut = true;
    }
    luna.FLuna = lunaNoua;
    luna.FAn = anNou;
  }
  // The case stood on the road: a bonus change of such an employee was listed.
  EXPECT_TRUE(vazut);
}

}  // namespace
