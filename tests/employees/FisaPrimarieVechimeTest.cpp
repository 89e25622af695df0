// The town-hall sheet's typed seniority reaches the seniority bonus, and a
// bonus a non-teaching employment cannot be paid is not granted silently.
#include <QTest>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Enumerations.h"
#include "data/Sporuri.h"
#include "employees/FisaPersonala.h"
#include "employees/FisaPersonalaReguli.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "tests/employees/SuportFise.h"

namespace employees {
namespace {

using test::Fise;
using test::Raspunsuri;

// Dumitru, administrator (1020 lei, 22 of 22 days), on the town-hall sheet
// with 150 months typed: the demo's "Spor de vechime" (15 % from 120 months,
// of the salary for the time worked) pays 15 % of 1020 = 153; with 96 months
// 10 % = 102. His guard's post (half a norm, 353 lei for the time worked),
// which the town-hall sheet does not show and so keeps, has the bonus too:
// 53 more (10 %: 35). On the school sheet his seniority bonus reads the chair.
TEST_F(Fise, TownHallSeniorityEarnsTheSeniorityBonusInTheStatement) {
  Raspunsuri r;
  struct Caz {
    const char* luni;
    int64_t spor;
  };
  for (const Caz& k : {Caz{"150", 153 + 53}, Caz{"96", 102 + 35}}) {
    SCOPED_TRACE(k.luni);
    data::TAngajat* d = Dupa("Dumitru");
    const int pozitia = Lista().IndexOf(d);
    TFisaPersonala* f = DeschideFisaPersonala(d, nullptr, true);
    ASSERT_NE(f, nullptr);
    f->EditVechimeLuni->setFocus();
    f->EditVechimeLuni->SetText("");
    QTest::keyClicks(f->EditVechimeLuni, k.luni);
    f->BitBtn1Click();
    ASSERT_TRUE(f->Acceptata()) << r.texte.join('\n').toStdString();
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    EXPECT_EQ(nou->VechimeSporuri(), QString::fromLatin1(k.luni).toInt());
    const calculation::TStatEvaluat e = calculation::EvalueazaStatul(*s, 0);
    EXPECT_EQ(Valoare(e, "Dumitru", "Spor de vechime"), k.spor);
    EXPECT_TRUE(e.Erori.empty());
    delete f;
  }
}

// A bonus whose variant takes a percent of the total base salaries has no
// value on a non-teaching employment; granting it there is refused aloud.
TEST_F(Fise, ABonusANonTeachingEmploymentCannotBePaidIsNotGrantedSilently) {
  data::TListaSporuri& sporuri = *s->ListaSporuri();
  auto spor = std::make_unique<data::TSpor>();
  spor->Inregistrare()->SetNumeSpor1("Spor de stabilitate");
  spor->Inregistrare()->SetCategorieSpor1(data::csNormal);
  auto total = std::make_unique<data::TMetodaCalculSporProcent>();
  total->Inregistrare()->SetNumeMetoda1("10% din total");
  total->InregistrareBaza()->SetBazaDeCalcul1(data::bcTotalSalariiDeBaza);
  total->InregistrareProcent()->SetProcent1(10 * 10000);
  spor->Variante.push_back(std::move(total));
  auto timp = std::make_unique<data::TMetodaCalculSporProcent>();
  timp->Inregistrare()->SetNumeMetoda1("10% din salar");
  timp->InregistrareBaza()->SetBazaDeCalcul1(data::bcTimpLucrat);
  spor->Variante.push_back(std::move(timp));
  sporuri.Add(std::move(spor));
  const int32_t i = sporuri.NumarSporuri() - 1;
  const QString motiv = MotivSporNeplatibil(ElementSpor(i, 0, true), false);
  EXPECT_TRUE(motiv.contains(QString::fromUtf8("Sporul „Spor de stabilitate” (10% din total) nu se poate calcula")))
      << motiv.toStdString();
  EXPECT_FALSE(MotivSporNeplatibil(ElementSpor(i, 0, true), true).isEmpty());
  // Not granted, or of a variant the rules compute: nothing to say.
  EXPECT_TRUE(MotivSporNeplatibil(ElementSpor(i, 0, false), false).isEmpty());
  EXPECT_TRUE(MotivSporNeplatibil(ElementSpor(i, 1, true), false).isEmpty());
  EXPECT_TRUE(MotivSporNeplatibil(ElementSpor(0, 0, true), false).isEmpty());  // the demo's seniority bands
}

}  // namespace
}  // namespace employees
