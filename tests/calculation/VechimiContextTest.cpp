// An evaluation that keeps the month reads each employee's seniorities once;
// what it reads follows the employee asked for, his sheet once the cache is
// emptied, and the month once an evaluation no longer keeps it or a new one
// fixes it.
#include <gtest/gtest.h>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "data/Vechime.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace vechimi_context_test {
namespace {

const char* kFolder = "C:\\Scoala\\";

class VechimiContext : public ::testing::Test {
 protected:
  void SetUp() override {
    ElibereazaStatele();
    tools::OptiuniDemo o;
    o.NumarAngajati = 2;
    o.Luna = 6;
    o.An = 2010;
    o.ZileLucratoare = 22;
    tools::ScrieInstitutiaDemo(kFolder, o);
    s = &CreeazaStatDePlata(kFolder);
    SetStatCurent(s);
  }
  void TearDown() override { ElibereazaStatele(); }

  // No periods, only the total correction, growing by Crestere % a month
  // from the statement's month.
  data::TAngajat& Angajat(int i, int32_t luni, int32_t crestere = 0) {
    data::TAngajat& a = *s->ListaAngajati().GetAngajat(i);
    data::TCalculVechime& v = *a.Vechime();
    v.CorectieTotala = luni;
    v.SetNumarPerioade(0);
    v.SetLunaReferinta(s->DateLunaCurenta().FLuna);
    v.SetAnulReferinta(s->DateLunaCurenta().FAn);
    v.SetProcentCrestere(crestere);
    return a;
  }

  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  TImageColection* s = nullptr;
};

TEST_F(VechimiContext, EachEmployeeReadsHisOwnAndHisSheetOnceTheCacheIsEmptied) {
  data::TAngajat& a = Angajat(0, 40);
  data::TAngajat& b = Angajat(1, 130);
  TEvaluareAngajat e(&a);
  e.X.FixeazaOrdinul42(AplicOrdinul42din2010());
  EXPECT_EQ(VechimiAngajat(a, &e.X).Totala, 40);
  // Another employee, with the cache as it is.
  EXPECT_EQ(VechimiAngajat(b, &e.X).Totala, 130);
  EXPECT_EQ(VechimiAngajat(a, &e.X).Totala, 40);
  // His sheet changed, then the cache emptied, as a typed value empties it.
  Angajat(0, 70);
  e.Tablou.Goleste();
  EXPECT_EQ(VechimiAngajat(a, &e.X).Totala, 70);
  // A new employee in the context empties the cache too.
  Angajat(0, 75);
  e.Angajat(&a);
  EXPECT_EQ(VechimiAngajat(a, &e.X).Totala, 75);
  EXPECT_EQ(VechimiAngajat(a, &e.X).Sporuri, CitesteVechimi(a).Sporuri);
}

TEST_F(VechimiContext, TheMonthIsReadAgainOnceTheEvaluationNoLongerKeepsItOrANewOneFixesIt) {
  data::TAngajat& a = Angajat(0, 59, 100);
  auto& luna = s->DateLunaCurenta();
  TEvaluareAngajat e(&a);
  e.X.FixeazaOrdinul42(AplicOrdinul42din2010());
  EXPECT_EQ(VechimiAngajat(a, &e.X).Totala, 59);
  // The next month, read by a new evaluation.
  luna.FLuna = 7;
  e.X.FixeazaOrdinul42(AplicOrdinul42din2010());
  EXPECT_EQ(VechimiAngajat(a, &e.X).Totala, 60);
  // An evaluation that no longer keeps the month reads it at every call.
  e.X.LasaOrdinul42();
  luna.FLuna = 8;
  EXPECT_EQ(VechimiAngajat(a, &e.X).Totala, 61);
  luna.FLuna = 9;
  EXPECT_EQ(VechimiAngajat(a, &e.X).Totala, 62);
  // And so does a context without a cache.
  TContext faraTablou;
  luna.FLuna = 10;
  EXPECT_EQ(VechimiAngajat(a, &faraTablou).Totala, 63);
}

}  // namespace
}  // namespace vechimi_context_test
}  // namespace calculation
