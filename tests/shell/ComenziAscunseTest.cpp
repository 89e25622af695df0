// The main menu's one-off commands on the demo school: the new leu, the
// January 2010 tables and the norms divided by 4, each with a failure midway.
#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <QWidget>

#include "calculation/Context.h"
#include "calculation/ColoaneDec2009.h"
#include "calculation/ImageColection.h"
#include "calculation/EvaluareStat.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "shell/ComenziAscunse.h"
#include "tests/shell/ShellTestSupport.h"

namespace shell::test {
namespace {

using calculation::ConfigurareCurenta;
using calculation::DateLunaCurenta;
using calculation::ListaAngajatiCurenta;
using calculation::ListaFunctiiCurenta;

TEST(ConversieLeuNou, FollowsTheRoundingOfTheRedenomination) {
  const std::vector<std::pair<int64_t, int64_t>> cazuri{{4999, 4999},     {5000, 1},  {9999, 1},
                                                        {14900, 1},       {14901, 2}, {1234567890, 123457},
                                                        {-20000, -20000}, {0, 0},     {24901, 3}};
  for (const auto& [v, r] : cazuri) EXPECT_EQ(ConversieLeuNou(v), r) << v;
}

// One employee's typed-in columns as the statement shows them.
struct TColoanaTastata {
  int Index;
  int Tip;
  int64_t Valoare;
};

std::vector<TColoanaTastata> Tastate(data::TAngajat* a) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  stat.ActualizeazaColoanele(0, false);
  calculation::TContext X;
  calculation::TTablouCalculRapid t(&X);
  X.SetTablouCalculRapid(&t);
  X.Angajat = a;
  X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
  X.ListaOverride = &a->ListaDiferente();
  t.Goleste();
  std::vector<TColoanaTastata> r;
  for (int j = 0; j < stat.LiniaDeCalcul.Count(); ++j) {
    calculation::TVariabila* v = stat.Coloana(j).GetVariabila();
    if (v && v->GetVarAcceptaModificari(&X)) r.push_back({j, int(v->GetTipVariabila(&X)), v->GetValoare(&X)});
  }
  return r;
}

void Tasteaza(data::TAngajat* a, int Index, int32_t Valoare) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  calculation::TContext X;
  calculation::TTablouCalculRapid t(&X);
  X.SetTablouCalculRapid(&t);
  X.Angajat = a;
  X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
  X.ListaOverride = &a->ListaDiferente();
  t.Goleste();
  calculation::TVariabila* v = stat.Coloana(Index).GetVariabila();
  v->VarModifica(int32_t(v->GetValoare(&X)), Valoare, &X);
}

QByteArray Fisier(const char* nume) {
  QFile f(platform::NativePath(QStringLiteral("C:\\Scoala\\") + QString::fromLatin1(nume)));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

class ComenziAscunseTest : public ::testing::Test {
 protected:
  void TearDown() override { SetPasComanda(nullptr); }
  CuScoalaDemo demo;
  Mesaje mesaje;
};

TEST_F(ComenziAscunseTest, TheNewLeuDividesWholeNumberTypedColumnsAndLeavesHundredthsAlone) {
  ConfigurareCurenta().Inregistrare()->SetCalculezInRON1(false);
  data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(0);
  // A typed column of each data type that keeps the value as typed (days, for
  // one, are capped at the working days, and the month file's ranges refuse
  // it in others): 1234567 whole, 12345 hundredths (123,45 hours, within
  // what a month holds).
  auto tastata = [&](int tip, int32_t valoare) {
    for (const auto& c : Tastate(a)) {
      if (c.Tip != tip) continue;
      try {
        Tasteaza(a, c.Index, valoare);
      } catch (const platform::Exception&) {
        continue;
      }
      for (const auto& d : Tastate(a))
        if (d.Index == c.Index && d.Valoare == valoare) return c.Index;
      Tasteaza(a, c.Index, int32_t(c.Valoare));
    }
    return -1;
  };
  const int intreg = tastata(0, 1234567);
  const int sutimi = tastata(2, 12345);
  ASSERT_GE(intreg, 0) << "the demo has a whole-number typed column";
  auto* fix = dynamic_cast<data::TMetodaCalculSporValoareSimpla*>(
      calculation::ListaSporuriCurenta().SporDupaNume("Spor de dirigentie")->Variante[1].get());
  fix->InregistrareValoare()->SetVal1(1234567890);
  auto& cfg = *ConfigurareCurenta().Inregistrare();
  cfg.SetSalarMediuBrut1(15000000);
  DateLunaCurenta().SalariulMinim = 5000000;
  std::vector<int32_t> salarii;
  for (int i = 0; i < ListaFunctiiCurenta().NumarFunctii(); ++i)
    if (auto* f = dynamic_cast<data::TFunctieNondidactica*>(ListaFunctiiCurenta().GetFunctie(i)))
      f->SalarIncadrare = 9870000 + i;

  // What the probing of the columns said (a medical leave cut by days) is not the command's.
  mesaje.lista.clear();
  QWidget meniu;
  PregatesteLeulNou(&meniu);
  EXPECT_EQ(meniu.windowTitle(), QStringLiteral("Trec la leul greu: 12 / 12"));
  EXPECT_TRUE(mesaje.lista.first().startsWith(QStringLiteral("Sigur doriti sa treceti salariile in lei noi?")));
  EXPECT_EQ(mesaje.lista.last(), QStringLiteral("Trecerea la leul nou s-a finalizat!"));
  EXPECT_TRUE(cfg.GetCalculezInRON1());
  EXPECT_EQ(cfg.GetSalarMediuBrut1(), 1500);
  EXPECT_EQ(DateLunaCurenta().SalariulMinim, 500);
  EXPECT_EQ(fix->InregistrareValoare()->GetVal1(), 123457);
  for (int i = 0; i < ListaFunctiiCurenta().NumarFunctii(); ++i)
    if (auto* f = dynamic_cast<data::TFunctieNondidactica*>(ListaFunctiiCurenta().GetFunctie(i))) {
      EXPECT_EQ(f->SalarIncadrare, 987);
    }
  const auto dupa = Tastate(a);
  bool vazutIntreg = false;
  for (const auto& c : dupa) {
    if (c.Index == intreg) {
      EXPECT_EQ(c.Valoare, 123);  // 1234567 old lei
      vazutIntreg = true;
    }
    if (c.Index == sutimi) { EXPECT_EQ(c.Valoare, 12345); }
  }
  EXPECT_TRUE(vazutIntreg);
  EXPECT_GE(sutimi, 0) << "the demo has a typed column in hundredths";
}

TEST_F(ComenziAscunseTest, AFailureMidwayLeavesStatementAndFilesAsBefore) {
  auto& cfg = *ConfigurareCurenta().Inregistrare();
  cfg.SetCalculezInRON1(false);
  DateLunaCurenta().SalariulMinim = 5000000;
  auto* secretar = dynamic_cast<data::TFunctieNondidactica*>(ListaFunctiiCurenta().GetFunctie(3));
  ASSERT_NE(secretar, nullptr);
  secretar->SalarIncadrare = 9870000;
  data::TAngajat* primul = ListaAngajatiCurenta().GetAngajat(0);
  const int64_t pco = 250000;
  primul->Inregistrare()->SetSalarReferintaPlataCuOra1(pco);
  SetPasComanda([](const QString& c, int p) {
    if (c == QLatin1String("ConversieLeuNou") && p == 5) throw platform::EConvertError(QStringLiteral("injectat"));
  });
  EXPECT_THROW(PregatesteLeulNou(nullptr), platform::EAbort);
  EXPECT_EQ(mesaje.lista.last(), QStringLiteral("injectat")) << mesaje.lista.join(QLatin1Char('|')).toStdString();
  const QByteArray salar = Fisier("salar.bin"), angajati = Fisier("lista angajati.bin"),
                   luna = Fisier("luna curenta.bin");
  // The statement was read back: nothing converted, and the old objects replaced.
  EXPECT_FALSE(ConfigurareCurenta().Inregistrare()->GetCalculezInRON1());
  EXPECT_EQ(DateLunaCurenta().SalariulMinim, 5000000);
  EXPECT_EQ(dynamic_cast<data::TFunctieNondidactica*>(ListaFunctiiCurenta().GetFunctie(3))->SalarIncadrare, 9870000);
  EXPECT_EQ(ListaAngajatiCurenta().GetAngajat(0)->Inregistrare()->GetSalarReferintaPlataCuOra1(), pco);
  (void)cfg;
  // The files hold the statement as it was; a save now writes the same bytes.
  calculation::StatDePlataCurent().SalveazaFisierele("C:\\Scoala\\");
  EXPECT_EQ(Fisier("salar.bin"), salar);
  EXPECT_EQ(Fisier("lista angajati.bin"), angajati);
  EXPECT_EQ(Fisier("luna curenta.bin"), luna);
  // Answering no changes nothing either.
  mesaje.lista.clear();
  platform::QuestionHandler nu = platform::SetQuestionHandler([](const platform::Question&) { return 2; });
  EXPECT_THROW(PregatesteLeulNou(nullptr), platform::EAbort);
  platform::SetQuestionHandler(nu);
  EXPECT_FALSE(ConfigurareCurenta().Inregistrare()->GetCalculezInRON1());
}

TEST_F(ComenziAscunseTest, NormsDividedBy4AndRefusedWithSeveralTeachingLevels) {
  auto normePosturi = [] {
    std::vector<int64_t> r;
    for (int i = 0; i < ListaFunctiiCurenta().NumarFunctii(); ++i)
      if (auto* f = dynamic_cast<data::TFunctieDidactica*>(ListaFunctiiCurenta().GetFunctie(i)))
        r.push_back(f->Norma(0, 1));
    return r;
  };
  auto normeAngajati = [] {
    std::vector<int32_t> r;
    for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
      data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(i);
      if (a->EsteDidactic()) r.push_back(a->GetFunctiaDidacticaBaza()->NormaTotala());
    }
    return r;
  };
  const auto posturi = normePosturi();
  const auto angajati = normeAngajati();
  ASSERT_FALSE(posturi.empty());
  ASSERT_FALSE(angajati.empty());

  // Several levels: refused, everything as before.
  ConfigurareCurenta().ListaNivele.push_back("Liceu");
  EXPECT_THROW(ImparteNormeleLa4(nullptr), platform::EAbort);
  EXPECT_EQ(mesaje.lista,
            QStringList{QStringLiteral(
                "Aceast mod de lucru nu este disponibil daca utilizati mai multe nivele de invatamant!")});
  EXPECT_EQ(normePosturi(), posturi);
  EXPECT_EQ(normeAngajati(), angajati);
  EXPECT_EQ(ConfigurareCurenta().ListaNivele.size(), 2u);

  ConfigurareCurenta().ListaNivele.pop_back();
  ImparteNormeleLa4(nullptr);
  const auto p4 = normePosturi();
  const auto a4 = normeAngajati();
  for (size_t i = 0; i < posturi.size(); ++i) EXPECT_EQ(p4[i], posturi[i] / 4);
  for (size_t i = 0; i < angajati.size(); ++i) EXPECT_EQ(a4[i], angajati[i] / 4);
}

class Ian2010Test : public ::testing::Test {
 protected:
  static tools::OptiuniDemo Ian2010() {
    tools::OptiuniDemo o;
    o.Luna = 1;
    o.An = 2010;
    return o;
  }
  void TearDown() override { SetPasComanda(nullptr); }
  CuScoalaDemo demo{"C:\\Scoala\\", Ian2010()};
  Mesaje mesaje;
};

TEST_F(Ian2010Test, FillsTheDecember2009TablesAndRestoresTheMonth) {
  data::TListaSporuri& sporuri = calculation::ListaSporuriCurenta();
  // Seven bonuses classified for January 2010 (one not, in the middle): the sixth and seventh are ignored.
  sporuri.GetSpor(0)->Inregistrare()->SetClasificareIan20101(1);
  sporuri.GetSpor(1)->Inregistrare()->SetClasificareIan20101(0);
  sporuri.GetSpor(2)->Inregistrare()->SetClasificareIan20101(1);
  for (int k = 1; k <= 4; ++k) {
    auto s = std::make_unique<data::TSpor>();
    s->Inregistrare()->SetNumeSpor1("Spor " + std::to_string(k));
    s->Inregistrare()->SetClasificareIan20101(1);
    s->Inregistrare()->SetContributiiSociale1(true);
    s->Variante.push_back(std::make_unique<data::TMetodaCalculSporValoareSimpla>(1000 * k));
    sporuri.Add(std::move(s));
  }
  // Two seconded employees: one whose secondary position exists gets both
  // sets; one whose secondary position is gone is left for the December
  // 2009 window, with his old values cleared.
  std::vector<data::TAngajat*> nedidactici;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i)
    if (!ListaAngajatiCurenta().GetAngajat(i)->EsteDidactic())
      nedidactici.push_back(ListaAngajatiCurenta().GetAngajat(i));
  ASSERT_GE(nedidactici.size(), 2u);
  data::TAngajat* secondat = nedidactici[0];
  data::TAngajat* faraFunctie = nedidactici[1];
  for (auto [a, functie] : {std::pair{secondat, "Paznic"}, std::pair{faraFunctie, "Functie stearsa"}}) {
    a->Inregistrare()->SetTipIncadrare1(data::tiNondidacticaSecondata);
    auto sec = data::TIncadrareNondidactica::Create(calculation::StatDePlataCurent().Index());
    sec->Inregistrare()->SetNumeFunctie1(functie);
    sec->Inregistrare()->SetMetodaCalcul1(data::mcProportional);
    a->SetFunctiaNondidacticaSecundara(std::move(sec));
    a->Inregistrare()->SetBazaDec2009_11(777);
    a->Inregistrare()->SetNumeSporDec2009_2_idx_31("vechi");
  }
  data::TAngajat* primul = ListaAngajatiCurenta().GetAngajat(0);
  primul->Inregistrare()->SetValSporDec2009_2_idx_11(55);

  QWidget meniu;
  const QStringList lasati = CompleteazaTabeleIan2010(&meniu);
  EXPECT_EQ(lasati, QStringList{platform::FromAnsi(faraFunctie->Inregistrare()->GetNume1())});
  EXPECT_EQ(mesaje.lista.last(), QStringLiteral("Urmatorii angajati nu au fost prelucrati automat.\n"
                                                "Va rugam completai manual datele din statele de functii ale lunii Dec "
                                                "2009 in fisa personala:\n---------------------------------------\n") +
                                     lasati.join(QLatin1Char('\n')));
  EXPECT_EQ(DateLunaCurenta().FLuna, 1);
  EXPECT_EQ(DateLunaCurenta().FAn, 2010);
  EXPECT_FALSE(ConfigurareCurenta().Inregistrare()->GetNuAplicOrdinul42din20101());
  EXPECT_EQ(faraFunctie->Inregistrare()->GetBazaDec2009_11(), 0);
  EXPECT_EQ(faraFunctie->Inregistrare()->GetNumeSporDec2009_2_idx_31(), "");
  EXPECT_TRUE(calculation::CifreDec2009Goale(*faraFunctie));
  // The secondary of the whole norm at its position's December salary.
  const data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  const auto* paznic = dynamic_cast<const data::TFunctieNondidactica*>(functii.GetFunctie(functii.IndexDupaNume("Paznic")));
  ASSERT_NE(paznic, nullptr);
  EXPECT_GT(secondat->Inregistrare()->GetBazaDec2009_11(), 0);
  EXPECT_NE(secondat->Inregistrare()->GetBazaDec2009_11(), 777);
  EXPECT_EQ(secondat->Inregistrare()->GetBazaDec2009_21(), paznic->Salar(0, 0));
  // The old name of set 2 replaced: its slots follow set 1's, each with
  // the second job's own share of the bonus.
  EXPECT_EQ(secondat->Inregistrare()->GetNumeSporDec2009_2_idx_31(), "Spor 1");
  auto& r = *primul->Inregistrare();
  EXPECT_EQ(r.GetValSporDec2009_2_idx_11(), 0);
  EXPECT_GT(r.GetBazaDec2009_11(), 0);
  EXPECT_EQ(r.GetNumeSporDec2009_1_idx_11(), "Spor de vechime");
  EXPECT_EQ(r.GetNumeSporDec2009_1_idx_21(), "Spor de noapte");
  EXPECT_EQ(r.GetNumeSporDec2009_1_idx_31(), "Spor 1");
  EXPECT_EQ(r.GetNumeSporDec2009_1_idx_51(), "Spor 3");
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i)
    for (int k = 1; k <= 5; ++k)
      EXPECT_NE(ListaAngajatiCurenta().GetAngajat(i)->Inregistrare()->GetStringByName("NumeSporDec2009_1_idx_" +
                                                                                      std::to_string(k)),
                "Spor 4");
  // The transitional compensation is December's gross less January's, which
  // may be negative.
}

TEST_F(Ian2010Test, MonthYearAndOrderFlagComeBackWhenAnEmployeeFails) {
  ConfigurareCurenta().Inregistrare()->SetNuAplicOrdinul42din20101(false);
  int n = 0;
  SetPasComanda([&n](const QString& c, int) {
    // The second employee processed fails while the month is December 2009.
    if (c == QLatin1String("CompleteazaIan2010") && ++n == 2) throw platform::Exception(QStringLiteral("oprit"));
  });
  EXPECT_THROW(CompleteazaTabeleIan2010(nullptr), platform::Exception);
  EXPECT_EQ(DateLunaCurenta().FLuna, 1);
  EXPECT_EQ(DateLunaCurenta().FAn, 2010);
  EXPECT_FALSE(ConfigurareCurenta().Inregistrare()->GetNuAplicOrdinul42din20101());
}

// TotalBrutDePlata of one employee for a whole month of the given month and
// order setting, evaluated as the January 2010 command evaluates the gross.
int64_t Brut(data::TAngajat* a, int32_t Luna, int32_t An, bool NuAplic, int32_t ReducereVechime) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  auto& luna = DateLunaCurenta();
  auto& cfg = *ConfigurareCurenta().Inregistrare();
  const int32_t l = luna.FLuna, an = luna.FAn;
  const bool n = cfg.GetNuAplicOrdinul42din20101();
  luna.FLuna = Luna;
  luna.FAn = An;
  cfg.SetNuAplicOrdinul42din20101(NuAplic);
  calculation::TContext X;
  calculation::TTablouCalculRapid t(&X);
  X.SetTablouCalculRapid(&t);
  X.Angajat = a;
  X.AreDiferente = false;
  X.ListaOverride = &a->ListaDiferente();
  t.Goleste();
  X.LunaIntreaga = true;
  X.ReducereVechime = ReducereVechime;
  stat.ActualizeazaColoanele(0, false);
  const int64_t v = stat.Catalog.Cere("TotalBrutDePlata")->GetValoare(&X);
  luna.FLuna = l;
  luna.FAn = an;
  cfg.SetNuAplicOrdinul42din20101(n);
  stat.ActualizeazaColoanele(0, false);
  return v;
}

// The same without the rest-leave days typed for the employee in the month,
// which would pay a whole month and the leave on top of it.
int64_t BrutFaraOdihna(data::TAngajat* a, int32_t Luna, int32_t An, bool NuAplic, int32_t ReducereVechime) {
  auto& l = DateLunaCurenta();
  const platform::AnsiString nume = a->Inregistrare()->GetNume1();
  const int32_t zile = l.ZileOdihna->GetValoare(nume);
  l.ZileOdihna->SetValoare(nume, 0);
  const int64_t v = Brut(a, Luna, An, NuAplic, ReducereVechime);
  l.ZileOdihna->SetValoare(nume, zile);
  return v;
}

TEST_F(Ian2010Test, TheTransitionalCompensationBringsJanuarysGrossToDecembersAndMayBeNegative) {
  // The seniority and form-master bonuses are kept at their December 2009
  // amounts; where January's grid gives more than December paid, the
  // compensation is negative.
  data::TListaSporuri& sporuri = calculation::ListaSporuriCurenta();
  sporuri.GetSpor(0)->Inregistrare()->SetClasificareIan20101(1);
  sporuri.GetSpor(1)->Inregistrare()->SetClasificareIan20101(1);
  std::vector<int64_t> decembrie;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i)
    decembrie.push_back(BrutFaraOdihna(ListaAngajatiCurenta().GetAngajat(i), 12, 2009, true, 1));
  CompleteazaTabeleIan2010(nullptr);
  int negative = 0, pozitive = 0;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
    data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(i);
    const int64_t c = a->Inregistrare()->GetCompensareTranzitorie_11();
    negative += c < 0;
    pozitive += c > 0;
    // January's whole month with the compensation is December's, for the
    // seconded employees too (the rest leave typed for two of them apart:
    // it pays part of the month, not more than it).
    EXPECT_EQ(BrutFaraOdihna(a, 1, 2010, false, 0), decembrie[size_t(i)]) << i;
  }
  EXPECT_GT(negative, 0);
  EXPECT_GT(pozitive, 0);
  EXPECT_EQ(DateLunaCurenta().FLuna, 1);
  EXPECT_EQ(DateLunaCurenta().FAn, 2010);
}

// The gross of one employee as the statement window evaluates it: the days
// typed, the leave and the employee's own corrections left out.
int64_t BrutInStat(data::TAngajat* a) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  stat.ActualizeazaColoanele(0, false);
  calculation::TContext X;
  calculation::TTablouCalculRapid t(&X);
  X.SetTablouCalculRapid(&t);
  X.Angajat = a;
  X.AreDiferente = false;
  X.ListaOverride = &a->ListaDiferente();
  t.Goleste();
  return stat.Catalog.Cere("TotalBrutDePlata")->GetValoare(&X);
}

int64_t ValoareInIanuarie(data::TAngajat* a, const char* variabila) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  stat.ActualizeazaColoanele(0, false);
  calculation::TContext X;
  calculation::TTablouCalculRapid t(&X);
  X.SetTablouCalculRapid(&t);
  X.Angajat = a;
  X.AreDiferente = false;
  X.ListaOverride = &a->ListaDiferente();
  t.Goleste();
  for (const auto& v : stat.Coloane.SumeSporuri)
    if (v->NumeVariabila == variabila) return v->GetValoare(&X);
  return stat.Catalog.Cere(variabila)->GetValoare(&X);
}

// A town hall's setting: the legal seniority by the configuration's bands
// ("Spor vechime", 20 % for everyone) and a seniority bonus of its own
// paid on the statement, classified for January 2010 or kept on the
// statement. Whichever way, the command never keeps a December 2009
// seniority beside a seniority bonus that pays in January, and January's
// whole month pays what December's did, less the law's seniority where the
// bonus pays it instead.
TEST_F(Ian2010Test, SeniorityIsPaidOnceWhicheverWayTheSeniorityBonusIsSet) {
  auto& cfg = ConfigurareCurenta();
  cfg.Inregistrare()->SetNumarCategorii1(1);
  cfg.CategorieVechime(1) = {0, 1200, 20};
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i)
    ListaAngajatiCurenta().GetAngajat(i)->Inregistrare()->SetPrimesteSporDeVechime1(true);
  data::TSpor& vechime = *calculation::ListaSporuriCurenta().GetSpor(0);
  ASSERT_EQ(vechime.Inregistrare()->GetNumeSpor1(), "Spor de vechime");
  for (int clasificare : {0, 1}) {
    SCOPED_TRACE(clasificare);
    vechime.Inregistrare()->SetClasificareIan20101(clasificare);
    // December paid both: the law's 20 % and the school's bonus. Paid once,
    // it is December without the law's seniority where the bonus pays.
    std::vector<int64_t> decembrie, decembrieOdata;
    for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
      data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(i);
      decembrie.push_back(BrutFaraOdihna(a, 12, 2009, true, 1));
      a->Inregistrare()->SetPrimesteSporDeVechime1(false);
      decembrieOdata.push_back(BrutFaraOdihna(a, 12, 2009, true, 1));
      a->Inregistrare()->SetPrimesteSporDeVechime1(true);
    }
    CompleteazaTabeleIan2010(nullptr);
    int cuSpor = 0;
    for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
      data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(i);
      const auto& r = *a->Inregistrare();
      SCOPED_TRACE(r.GetNume1());
      int64_t sporIanuarie = clasificare == 0 ? ValoareInIanuarie(a, "Spor de vechime") : 0;
      for (int k = 1; k <= 5; ++k)
        if (r.GetStringByName("NumeSporDec2009_1_idx_" + std::to_string(k)) == "Spor de vechime")
          sporIanuarie += r.GetInt64ByName("ValSporDec2009_1_idx_" + std::to_string(k));
      cuSpor += sporIanuarie != 0;
      if (sporIanuarie != 0) {
        EXPECT_EQ(r.GetVechimeDec2009_11(), 0);
        EXPECT_EQ(r.GetVechimeDec2009_21(), 0);
      }
      EXPECT_EQ(BrutFaraOdihna(a, 1, 2010, false, 0), sporIanuarie != 0 ? decembrieOdata[size_t(i)] : decembrie[size_t(i)]);
      // Worked by hand: Popescu's 1.450 for time worked, the school's 25 %
      // (363) and the form-master's 100, with his 150 of bonuses: 2.063,
      // without the law's 20 % that December added.
      if (r.GetNume1() == "Popescu") { EXPECT_EQ(BrutFaraOdihna(a, 1, 2010, false, 0), 2063); }
    }
    // The demo's employees all receive the bonus, but the hourly teacher
    // (no norm, no salary for time worked).
    EXPECT_GE(cuSpor, ListaAngajatiCurenta().NumarAngajati() - 2);
  }
}

// An employee without leave in the demo whose January grid differs from
// December's pay (a compensation to weigh), then five days of rest leave
// typed in January: the command weighs the months without the leave, so
// the compensation is the same, the leave is given back, and January's
// statement (days worked plus the rest-leave pay) pays December's whole
// month.
TEST_F(Ian2010Test, RestLeaveTypedInJanuaryChangesNeitherTheCompensationNorWhatJanuaryPays) {
  // The school's bonuses kept at their December amounts.
  calculation::ListaSporuriCurenta().GetSpor(0)->Inregistrare()->SetClasificareIan20101(1);
  calculation::ListaSporuriCurenta().GetSpor(1)->Inregistrare()->SetClasificareIan20101(1);
  auto& l = DateLunaCurenta();
  std::vector<int64_t> decembrie;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i)
    decembrie.push_back(Brut(ListaAngajatiCurenta().GetAngajat(i), 12, 2009, true, 1));
  CompleteazaTabeleIan2010(nullptr);
  data::TAngajat* a = nullptr;
  int64_t dec = 0;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati() && !a; ++i) {
    data::TAngajat* x = ListaAngajatiCurenta().GetAngajat(i);
    const platform::AnsiString n = x->Inregistrare()->GetNume1();
    if (x->Inregistrare()->GetCompensareTranzitorie_11() == 0 || l.ZileOdihna->GetValoare(n) != 0 ||
        l.ConcediiMedicaleLunii->Cauta(n) || l.TimpLucrat->GetValoare(n) != l.ZileLucratoare() || x->EsteSecondat())
      continue;
    a = x;
    dec = decembrie[size_t(i)];
  }
  ASSERT_NE(a, nullptr);
  const platform::AnsiString nume = a->Inregistrare()->GetNume1();
  const int64_t compensare = a->Inregistrare()->GetCompensareTranzitorie_11();
  // Large enough for the leave to show: the demo's Ionescu, December's
  // whole month 1.397 and a compensation of 22. Weighed with the 5 days of
  // rest leave of January's 20 working days taken in, it would count
  // (20 + 5) / 20 times: 22 x 25 / 20 = 27,5 -> 27, and January would pay
  // 1.397 + 5 = 1.402.
  EXPECT_EQ(nume, "Ionescu");
  EXPECT_EQ(compensare, 22);
  EXPECT_EQ(dec, 1397);
  EXPECT_EQ(BrutInStat(a), dec) << nume;
  l.TimpLucrat->SetValoare(nume, l.ZileLucratoare() - 5);
  l.ZileOdihna->SetValoare(nume, 5);
  CompleteazaTabeleIan2010(nullptr);
  EXPECT_EQ(a->Inregistrare()->GetCompensareTranzitorie_11(), compensare) << nume;
  EXPECT_EQ(l.ZileOdihna->GetValoare(nume), 5);
  EXPECT_EQ(l.TimpLucrat->GetValoare(nume), l.ZileLucratoare() - 5);
  EXPECT_EQ(BrutInStat(a), dec) << nume;
}

// Each employment keeps its own December 2009 seniority: the legal
// seniority by the configuration's bands (20 % for everyone), no seniority
// bonus. Worked by hand, for a whole norm of each:
//   Dumitru, administrator at 1.020 lei with a second job as guard at 700
//   lei on half a norm: set 1 20 % x 1.020 = 204; set 2 20 % x 700 = 140
//   (the second job's December salary of its whole norm). Paid in December
//   on the statement: 20 % x (1.020 + 350) = 274, which set 1 alone must
//   not take.
//   Georgescu, teacher at 1,45 x 1.000 = 1.450 (12 hours of 18, completed
//   at another position up to 18) with a second job as librarian at 910
//   lei: set 2 20 % x 910 = 182.
TEST_F(Ian2010Test, EachEmploymentKeepsItsOwnDecemberSeniority) {
  auto& cfg = ConfigurareCurenta();
  cfg.Inregistrare()->SetNumarCategorii1(1);
  cfg.CategorieVechime(1) = {0, 1200, 20};
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
    data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(i);
    a->Inregistrare()->SetPrimesteSporDeVechime1(true);
    std::vector<data::TSporuriIncadrare*> incadrari;
    if (a->EsteDidactic()) {
      incadrari.push_back(a->GetFunctiaDidacticaBaza());
      if (a->EsteCompletat()) incadrari.push_back(a->GetFunctiaDidacticaCompletare());
    } else {
      incadrari.push_back(a->GetFunctiaNondidacticaBaza());
    }
    if (a->EsteSecondat()) incadrari.push_back(a->GetFunctiaNondidacticaSecundara());
    for (data::TSporuriIncadrare* inc : incadrari)
      if (inc)
        std::erase_if(inc->Sporuri, [](const platform::AnsiString& n) { return n.ends_with("Spor de vechime"); });
  }
  std::map<platform::AnsiString, int64_t> decembrie;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
    data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(i);
    decembrie[a->Inregistrare()->GetNume1()] = BrutFaraOdihna(a, 12, 2009, true, 1);
  }
  CompleteazaTabeleIan2010(nullptr);
  auto angajat = [](const char* nume) -> data::TAngajat* {
    for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i)
      if (ListaAngajatiCurenta().GetAngajat(i)->Inregistrare()->GetNume1() == nume)
        return ListaAngajatiCurenta().GetAngajat(i);
    return nullptr;
  };
  data::TAngajat* dumitru = angajat("Dumitru");
  ASSERT_NE(dumitru, nullptr);
  EXPECT_EQ(dumitru->Inregistrare()->GetBazaDec2009_11(), 1020);
  EXPECT_EQ(dumitru->Inregistrare()->GetVechimeDec2009_11(), 204);
  EXPECT_EQ(dumitru->Inregistrare()->GetBazaDec2009_21(), 700);
  EXPECT_EQ(dumitru->Inregistrare()->GetVechimeDec2009_21(), 140);
  data::TAngajat* georgescu = angajat("Georgescu");
  ASSERT_NE(georgescu, nullptr);
  EXPECT_EQ(georgescu->Inregistrare()->GetBazaDec2009_21(), 910);
  EXPECT_EQ(georgescu->Inregistrare()->GetVechimeDec2009_21(), 182);
  // And January still pays each of them December's whole month.
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
    data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(i);
    EXPECT_EQ(BrutFaraOdihna(a, 1, 2010, false, 0), decembrie[a->Inregistrare()->GetNume1()])
        << a->Inregistrare()->GetNume1();
  }
}


// Each employment keeps its own share of a bonus kept at its December
// amount: the school's "Spor de vechime" (25 % from 240 months) classified
// for January 2010. Worked by hand for Georgescu, teacher at 1,45 x 1.000 =
// 1.450 on 12 hours of 18, completed up to 18 at another school, with a
// second job as librarian at 910 lei on half a norm:
//   set 1: 25 % x 1.450 = 362,5 -> 363; set 2 (the second job's whole
//   norm, as its salary 910): 25 % x 910 = 227,5 -> 228.
//   January's base salaries: the teaching norm (1.450 + 363) x 12 / 18 =
//   1.208,67 -> 1.209, the second job (910 + 228) x 50 % = 569: 1.778, as
//   December's 1.450 x 12 / 18 = 967 + 363 x 12 / 18 = 242 and 455 + 114.
//   The completion (1.450 + 363) x 6 / 18 = 604,33 -> 604, and its 50
//   lei paid besides (the same with the blocks empty): 654. All incomes
//   1.878 + 654 = 2.532; no compensation is needed.
// The second job's share stored in set 1 (363 + 25 % x 455 = 477) paid it
// over the teaching norm and the completion: 1.740 for the base salaries,
// a compensation of 38 and a completion of 692, 38 lei too much.
TEST_F(Ian2010Test, EachEmploymentKeepsItsOwnShareOfABonusKeptAtItsDecemberAmount) {
  calculation::ListaSporuriCurenta().GetSpor(0)->Inregistrare()->SetClasificareIan20101(1);
  std::map<platform::AnsiString, int64_t> decembrie;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
    data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(i);
    decembrie[a->Inregistrare()->GetNume1()] = BrutFaraOdihna(a, 12, 2009, true, 1);
  }
  CompleteazaTabeleIan2010(nullptr);
  data::TAngajat* georgescu = nullptr;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i) {
    data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(i);
    if (a->Inregistrare()->GetNume1() == "Georgescu") georgescu = a;
    // Every employee's January whole month is still December's.
    EXPECT_EQ(BrutFaraOdihna(a, 1, 2010, false, 0), decembrie[a->Inregistrare()->GetNume1()])
        << a->Inregistrare()->GetNume1();
  }
  ASSERT_NE(georgescu, nullptr);
  const auto& r = *georgescu->Inregistrare();
  EXPECT_EQ(r.GetStringByName("NumeSporDec2009_1_idx_1"), "Spor de vechime");
  EXPECT_EQ(r.GetInt64ByName("ValSporDec2009_1_idx_1"), 363);
  EXPECT_EQ(r.GetStringByName("NumeSporDec2009_2_idx_1"), "Spor de vechime");
  EXPECT_EQ(r.GetInt64ByName("ValSporDec2009_2_idx_1"), 228);
  EXPECT_EQ(r.GetBazaDec2009_21(), 910);
  EXPECT_EQ(r.GetCompensareTranzitorie_11(), 0);
  {
    // The base salaries of the whole month.
    calculation::TImageColection& stat = calculation::StatDePlataCurent();
    stat.ActualizeazaColoanele(0, false);
    calculation::TContext X;
    calculation::TTablouCalculRapid t(&X);
    X.SetTablouCalculRapid(&t);
    X.Angajat = georgescu;
    X.AreDiferente = false;
    X.ListaOverride = &georgescu->ListaDiferente();
    t.Goleste();
    X.LunaIntreaga = true;
    EXPECT_EQ(stat.Catalog.Cere("TotalSalariiDeBazaUniversal")->GetValoare(&X), 1778);
  }
  const calculation::TStatEvaluat e = calculation::EvalueazaStatul(calculation::StatDePlataCurent(), 0);
  auto coloana = [&](const char* nume) -> int64_t {
    for (size_t i = 0; i < e.Angajati.size(); ++i)
      if (e.Angajati[i] == "Georgescu")
        for (size_t c = 0; c < e.Coloane.size(); ++c)
          if (e.Coloane[c].NumeColoana == nume) return e.Valori[i][c];
    ADD_FAILURE() << nume;
    return -1;
  };
  EXPECT_EQ(coloana("Completare norma"), 654);
  EXPECT_EQ(coloana("Venit brut cumulat"), 2532);
  EXPECT_EQ(coloana("Sume compensatorii tranzitorii"), 0);
}

}  // namespace
}  // namespace shell::test
