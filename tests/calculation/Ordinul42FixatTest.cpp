// An evaluation that fixes whether the statement applies the 2010 rules
// (as the statement's evaluators do) answers the rules' question from what it
// fixed and opens no section where the rules do not apply. Every catalogue
// variable of every employee of the demo school, in a month before the rules
// and in months under them, is held to the value (or failure) of the same
// evaluation that asks the statement for every value.
#include <gtest/gtest.h>

#include <QStringList>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/SteaguriTemporare.h"
#include "calculation/Variabila.h"
#include "data/Angajat.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace {

struct Luna {
  int32_t An, Luna;
  bool Aplica;  // whether the demo's statement applies the 2010 rules that month
};

class Ordinul42Fixat : public ::testing::TestWithParam<Luna> {
 protected:
  void SetUp() override { ElibereazaStatele(); }
  void TearDown() override { ElibereazaStatele(); }
  testsupport::TempRoot root;
};

// Every catalogue variable's value for every employee of the school, one
// line each, with the failure that reached the reader, and the messages
// shown: the statement opened anew (a question answered once is asked again)
// and evaluated in a context that fixes whether the 2010 rules apply, or asks.
QStringList Valorile(bool fixat) {
  ElibereazaStatele();
  TImageColection& s = CreeazaStatDePlata("C:\\Scoala\\");
  SetStatCurent(&s);
  s.ActualizeazaColoanele(0, false);
  test::Mesaje m;
  TEvaluareAngajat e;
  if (fixat)
    e.X.FixeazaOrdinul42(AplicOrdinul42din2010());
  else
    e.X.LasaOrdinul42();
  QStringList out;
  out << QString::number(e.X.Ordinul42Fixat());
  data::TListaAngajati& angajati = s.ListaAngajati();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    e.Angajat(a);
    for (const auto& v : s.Catalog.Toate()) {
      QString linie = platform::FromAnsi(a->Inregistrare()->GetNume1()) + QLatin1Char(';') +
                      platform::FromAnsi(v->Name) + QLatin1Char(';');
      try {
        linie += QString::number(ValoareaVariabilei(v.get(), &e.X));
      } catch (const platform::Exception& ex) {
        linie += QString::fromLatin1(ex.ClassName()) + QStringLiteral(": ") + ex.Message();
      }
      out << linie;
    }
  }
  out << m.lista;
  // Every section closed, the configuration's switch as it was.
  out << QString::number(NivelFaraOrdinul42()) << QString::number(SteaguriFortate());
  return out;
}

TEST_P(Ordinul42Fixat, GivesEveryValueTheStatementGives) {
  const Luna l = GetParam();
  tools::OptiuniDemo o;
  o.An = l.An;
  o.Luna = l.Luna;
  tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
  const QStringList dinFixata = Valorile(true);
  ASSERT_EQ(AplicOrdinul42din2010(), l.Aplica);
  size_t sumeFaraOrdinul42 = 0;
  for (const auto& v : StatDePlataCurent().Catalog.Toate())
    if (auto* suma = dynamic_cast<TVariabilaSumaNedefinita*>(v.get()); suma && suma->FaraOrdinul42) ++sumeFaraOrdinul42;
  EXPECT_GT(sumeFaraOrdinul42, 0u);
  const QStringList dinIntrebata = Valorile(false);
  ASSERT_EQ(dinFixata.front(), l.Aplica ? QStringLiteral("1") : QStringLiteral("0"));
  ASSERT_EQ(dinIntrebata.front(), QStringLiteral("-1"));
  ASSERT_EQ(dinFixata.size(), dinIntrebata.size());
  ASSERT_GT(dinFixata.size(), 1000);
  for (int k = 1; k < dinFixata.size(); ++k) EXPECT_EQ(dinFixata[k].toStdString(), dinIntrebata[k].toStdString());
  EXPECT_EQ(dinFixata.mid(dinFixata.size() - 2), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
}

INSTANTIATE_TEST_SUITE_P(Luni, Ordinul42Fixat,
                         ::testing::Values(Luna{2008, 10, false}, Luna{2010, 1, true}, Luna{2010, 6, true}));

}  // namespace
}  // namespace calculation
