// Seniority is paid once in 2010 by the roads of the personal sheet: the
// December 2009 window, even when its question is answered by keeping both
// amounts, and the offer of the figures at OK on a town hall's sheet.
#include <QTest>

#include "calculation/ColoaneDec2009.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "employees/CifreDec2009.h"
#include "employees/FisaPersonala.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "tests/employees/SuportFise.h"

namespace employees {
namespace {

using test::Fise;
using test::Raspunsuri;

// A value of the evaluated statement by the column's exact caption.
int64_t Exact(const calculation::TStatEvaluat& e, const char* nume, const char* coloana) {
  for (size_t j = 0; j < e.Coloane.size(); ++j)
    if (e.Coloane[j].NumeColoana == coloana)
      for (size_t i = 0; i < e.Angajati.size(); ++i)
        if (e.Angajati[i] == test::A(nume)) return e.Valori[i][j];
  ADD_FAILURE() << nume << " " << coloana;
  return -1;
}

void Ianuarie2010() {
  auto& luna = calculation::DateLunaCurenta();
  luna.FLuna = 1;
  luna.FAn = 2010;
  calculation::ConfigurareCurenta().Inregistrare()->SetNuAplicOrdinul42din20101(false);
}

// Popescu, "Profesor" at 1.450 lei, paid seniority by the school's own
// "Spor de vechime" (25 % = 363, on the statement in 2010), "Spor de
// dirigentie" 100 and a bonus of 150: January 2010 gross 2.063. 363 typed
// as his December 2009 seniority in the window, and "Da" to its question
// (keep both): still 2.063, not 2.426.
TEST_F(Fise, SeniorityKeptInTheDecember2009WindowIsNotPaidTwice) {
  Ianuarie2010();
  data::TAngajat* p = Dupa("Popescu");
  ASSERT_TRUE(p);
  ASSERT_TRUE(calculation::CompleteazaCifreDec2009(*p));
  EXPECT_EQ(Exact(calculation::EvalueazaStatul(*s, 0), "Popescu", "Venit brut"), 2063);
  const int pozitia = Lista().IndexOf(p);
  Raspunsuri r;  // "Da" to the question of seniority paid twice
  int ferestre = 0;
  test::LaFereastraModala([&](QWidget* w) {
    auto* d = qobject_cast<TCifreDec2009*>(w);
    ASSERT_NE(d, nullptr);
    ++ferestre;
    d->KytNumEdit2->setFocus();
    d->KytNumEdit2->SetText("");
    QTest::keyClicks(d->KytNumEdit2, "363");
    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
  });
  TFisaPersonala* f = DeschideFisaPersonala(p, nullptr, false);
  ASSERT_NE(f, nullptr);
  QTest::mouseClick(f->BitBtnDec1, Qt::LeftButton);
  EXPECT_EQ(ferestre, 1);
  EXPECT_TRUE(r.Contine(QStringLiteral("s-ar plati de doua ori"))) << r.texte.join('\n').toStdString();
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata()) << r.texte.join('\n').toStdString();
  data::TAngajat* nou = Lista().GetAngajat(pozitia);
  EXPECT_EQ(nou->Inregistrare()->GetVechimeDec2009_11(), 363);
  const calculation::TStatEvaluat e = calculation::EvalueazaStatul(*s, 0);
  EXPECT_EQ(Exact(e, "Popescu", "Venit brut"), 2063);
  EXPECT_EQ(Exact(e, "Popescu", "Spor de vechime - dec 2009"), 0);
  EXPECT_EQ(calculation::NoteVechimeDec2009(*s, *nou, nullptr).size(), 1u);
}

// A town hall with the law's seniority bands loaded; Marinescu, guard at
// 1.500 lei on the whole norm, 185 months typed on the town-hall sheet and
// "Spor de vechime" by its bands ("Conform legii") ticked. December 2009
// paid 1.500 + the bonus 20 % x 1.500 = 300 + the law's 20 % of both = 360.
// OK on his sheet without December 2009 figures offers them (Enter fills):
// block 1.500, seniority 0, and no compensation, the law's 360 being the
// seniority the bonus pays; January pays 1.500 + 300 = 1.800, not 2.160.
TEST_F(Fise, TheOfferAtOkOnATownHallSheetKeepsTheSeniorityOnce) {
  Ianuarie2010();
  data::TStructuraConfigurare& cfg = *s->Configurare();
  const int32_t benzi[][3] = {{36, 59, 5}, {60, 119, 10}, {120, 179, 15}, {180, 239, 20}, {240, 1200, 25}};
  cfg.Inregistrare()->SetNumarCategorii1(5);
  for (int k = 0; k < 5; ++k) cfg.CategorieVechime(k + 1) = {benzi[k][0], benzi[k][1], benzi[k][2]};
  data::TListaFunctii& functii = *s->ListaFunctii();
  dynamic_cast<data::TFunctieNondidactica&>(*functii.GetFunctie(functii.IndexDupaNume("Paznic"))).SalarIncadrare = 1500;
  data::TAngajat* m = Dupa("Marinescu");
  ASSERT_TRUE(m);
  m->Inregistrare()->SetPrimesteSporDeVechime1(true);
  m->GetFunctiaNondidacticaBaza()->Sporuri = {"00Spor de vechime"};
  m->ActualizeazaIndexSporuri();
  calculation::DateLunaCurenta().NumarOreNoapte->SetValoare(m->Inregistrare()->GetNume1(), 0);
  for (const char* set : {"1", "2"}) {
    m->Inregistrare()->SetInt64ByName(std::string("BazaDec2009_") + set, 0);
    m->Inregistrare()->SetInt64ByName(std::string("VechimeDec2009_") + set, 0);
    m->Inregistrare()->SetInt64ByName(std::string("CompensareTranzitorie_") + set, 0);
  }
  const int pozitia = Lista().IndexOf(m);
  Raspunsuri r;
  TFisaPersonala* f = DeschideFisaPersonala(m, nullptr, true);
  ASSERT_NE(f, nullptr);
  f->EditVechimeLuni->setFocus();
  f->EditVechimeLuni->SetText("");
  QTest::keyClicks(f->EditVechimeLuni, "185");
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata()) << r.texte.join('\n').toStdString();
  EXPECT_TRUE(r.Contine(QStringLiteral("Le completez acum pentru acest angajat"))) << r.texte.join('\n').toStdString();
  data::TAngajat* nou = Lista().GetAngajat(pozitia);
  EXPECT_EQ(nou->VechimeSporuri(), 185);
  EXPECT_EQ(nou->Inregistrare()->GetBazaDec2009_11(), 1500);
  EXPECT_EQ(nou->Inregistrare()->GetVechimeDec2009_11(), 0);
  EXPECT_EQ(nou->Inregistrare()->GetCompensareTranzitorie_11(), 0);
  const calculation::TStatEvaluat e = calculation::EvalueazaStatul(*s, 0);
  EXPECT_EQ(Exact(e, "Marinescu", "Spor de vechime"), 300);
  EXPECT_EQ(Exact(e, "Marinescu", "Venit brut"), 1800);
}

}  // namespace
}  // namespace employees
