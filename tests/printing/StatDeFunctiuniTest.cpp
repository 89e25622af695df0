// The staffing table's column kinds and rows: cell rules as tables of
// cases, the statement columns found per bonus, the table built over the
// school with its groups, totals and the employees' rows.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "calculation/ValoriText.h"

#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "calculation/LinieDeCalcul.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "platform/MessageSink.h"
#include "printing/IdentitateUnitate.h"
#include "printing/StatDeFunctiuni.h"
#include "tests/printing/ScoalaTest.h"
#include "tests/support/TestSupport.h"

namespace printing {
namespace {

using platform::FromAnsi;

// The school is loaded anew for each test, because the tests change employees, positions and
// bonuses in place. q is built before SetUp runs, so it also catches messages sent while loading;
// a test that counts messages clears q.lista first.
class StatFunctiuni : public ::testing::Test {
 protected:
  void SetUp() override {
    stat = &test::IncarcaScoala();
    calculation::IncarcaNumeGrupe();
  }
  void TearDown() override { calculation::ElibereazaStatele(); }
  data::TAngajat* Angajat(int i) { return calculation::ListaAngajatiCurenta().GetAngajat(i); }
  AnsiString NumeFunctieBaza(data::TAngajat* a) {
    return calculation::ListaFunctiiCurenta().GetFunctie(a->IndexFunctieBaza())->Nume;
  }
  testsupport::TempRoot root;
  calculation::TImageColection* stat = nullptr;
  test::Intrebari q;
};

// Up to 12 months the duration is given in months alone; 13 becomes 1 year and 1 month. A
// seniority band takes in its lower end and leaves out its upper one: 23 months is still "0 - 2",
// 24 is "2 - 6", and 480 = 40 * 12 opens the last band.
TEST(StatFunctiuniCelule, DurationsAndSeniorityBands) {
  struct Caz {
    int32_t luni;
    const char* durata;
    const char* transa;
  };
  for (const Caz& c : {Caz{0, "0 luni", "0 - 2"}, Caz{12, "12 luni", "0 - 2"}, Caz{13, "1 ani 1 luni", "0 - 2"},
                       Caz{23, "1 ani 11 luni", "0 - 2"}, Caz{24, "2 ani 0 luni", "2 - 6"},
                       Caz{299, "24 ani 11 luni", "22 - 25"}, Caz{300, "25 ani 0 luni", "25 - 30"},
                       Caz{479, "39 ani 11 luni", "35 - 40"}, Caz{480, "40 ani 0 luni", "peste 40"}}) {
    EXPECT_EQ(DurataInLuni(c.luni), c.durata) << c.luni;
    EXPECT_EQ(TransaVechime(c.luni), c.transa) << c.luni;
  }
}

// The id is the first id of the class plus the bonus's zero-based place among those of its class:
// class 0 starts at 1501, so place 2 gives 1503. Classes -1 and 16 lie outside the range and give
// 0.
TEST(StatFunctiuniCelule, BonusSpecialIdsByClass) {
  struct Caz {
    int32_t clasa, n, id;
  };
  for (const Caz& c : {Caz{0, 0, 1501}, Caz{0, 2, 1503}, Caz{4, 1, 3102}, Caz{7, 0, 7001}, Caz{15, 0, 9901},
                       Caz{16, 0, 0}, Caz{-1, 0, 0}})
    EXPECT_EQ(IdSporClasa(c.clasa, c.n), c.id) << c.clasa << "+" << c.n;
}

TEST(StatFunctiuniCelule, OrderingPutsTextsFirstAndKeepsEachKindsOrder) {
  TListaCampuri l;
  l.Add(std::make_unique<TNumarPosturi>());
  l.Add(std::make_unique<TCampNumeSiPrenume>());
  l.Add(std::make_unique<TCampTotalDrepturi>());
  l.Add(std::make_unique<TCampFunctia>());
  // The sort moves texts ahead of numbers without reordering within a kind: the posts were added
  // before the total of rights and stay before it.
  l.Ordoneaza();
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.NumarNumerice, 2);
  const char* asteptat[] = {"Nume si prenume", "Functia", "Posturi", "TOTAL DREPTURI"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l.Camp(i)->TitluScurt(), asteptat[i]) << i;
}

// A '|' in a header separates its lines. In these cases the type is 0 for texts, 1 for amounts of
// money and 2 for posts and hours; g1 and g2 are the titles of the groups the column stands under.
TEST(StatFunctiuniCelule, TitlesHeadersTypesTotalsAndGroups) {
  struct Caz {
    std::unique_ptr<TCampStatDeFunctiuni> camp;
    const char* antet;
    int32_t tip;
    bool total;
    const char* g1;
    const char* g2;
  };
  std::vector<Caz> cazuri;
  cazuri.push_back({std::make_unique<TCampNumeSiPrenume>(), "Numele si prenumele", 0, false, "*", ""});
  cazuri.push_back({std::make_unique<TCampStudiiAbsolvite>(), "Studii|absolvite", 0, false, "*", ""});
  cazuri.push_back({std::make_unique<TCampSpecialitatea>(), "Specialitatea", 0, false, "", ""});
  cazuri.push_back({std::make_unique<TCampVechimeInMunca>(), "Vechime munca", 0, false, "", "VECHIMI"});
  cazuri.push_back({std::make_unique<TNumarPosturi>(), "Posturi", 2, false, "", ""});
  cazuri.push_back({std::make_unique<TCampSalarConformLegii2009>(), "Salar conf.|legii 2009", 1, false, "",
                    "Decembrie 2009"});
  cazuri.push_back({std::make_unique<TSalarCompensat2>(), "Salar conf.|încadrării", 1, false, "",
                    "SPORURI INCLUSE IN SALARII DE BAZĂ"});
  cazuri.push_back({std::make_unique<TCampTotalFaraPCO>(), "TOTAL FARA|PLATA CU ORA", 1, true, "", ""});
  cazuri.push_back({std::make_unique<TCampNrOrePCO>(), "Nr ore PCO", 2, false, "", ""});
  cazuri.push_back({std::make_unique<TReducere25>(), "REDUCERE|25%", 1, false, "", ""});
  cazuri.push_back({std::make_unique<TDrepturiReduseCu25>(), "TOTAL DREPTURI|REDUSE CU 25%", 1, true, "", ""});
  for (const Caz& c : cazuri) {
    EXPECT_EQ(c.camp->TitluColoana(), platform::Utf8ToAnsi(c.antet));
    EXPECT_EQ(c.camp->TipValoare(), c.tip) << c.antet;
    EXPECT_EQ(c.camp->EsteTotal(), c.total) << c.antet;
    // g3 starts as "x" so that a GrupeTitlu that leaves it untouched fails the check for an empty
    // text.
    AnsiString g1, g2, g3 = "x";
    c.camp->GrupeTitlu(g1, g2, g3);
    EXPECT_EQ(g1, c.g1) << c.antet;
    EXPECT_EQ(g2, platform::Utf8ToAnsi(c.g2)) << c.antet;
    EXPECT_EQ(g3, "") << c.antet;
  }
  // A text kind asked for a number says it is none.
  TCampNumeSiPrenume nume;
  TCalculOIncadrare v(1);
  EXPECT_EQ(nume.Valoare(nullptr, v, "", 0), -1);
}

// A total of rights fixed by the test, to check the kinds that read it.
class TotalFix : public TCampTotalDrepturi {
 public:
  explicit TotalFix(int64_t v) : v_(v) {}
  // Ignores its arguments, so the kinds that read this total can be tested with a null employee.
  int64_t Valoare(data::TAngajat*, const TCalculOIncadrare&, const AnsiString&, int32_t) override { return v_; }

 private:
  int64_t v_;
};

// A quarter by integer division, with remainders 2 and 3 rounded up: 10 gives 2 remainder 2, so 3
// is cut and 7 is left; 9 gives 2 remainder 1, so 2 is cut. In these cases the cut and the rest
// add up to the total again.
TEST(StatFunctiuniCelule, ReductionOfAQuarterRoundsRemaindersOfTwoAndThreeUp) {
  struct Caz {
    int64_t total, reducere, rest;
  };
  for (const Caz& c : {Caz{10, 3, 7}, Caz{9, 2, 7}, Caz{11, 3, 8}, Caz{8, 2, 6}, Caz{0, 0, 0}}) {
    TListaCampuri l;
    l.Add(std::make_unique<TotalFix>(c.total));
    auto* r = l.Add(std::make_unique<TReducere25>());
    auto* d = l.Add(std::make_unique<TDrepturiReduseCu25>());
    // The dependent kinds find the others through Campuri, which has to be set before Valoare is
    // called on them.
    for (int i = 0; i < l.Count(); ++i) l.Camp(i)->Campuri = &l;
    TCalculOIncadrare v(1);
    EXPECT_EQ(r->Valoare(nullptr, v, "", 0), c.reducere) << c.total;
    EXPECT_EQ(d->Valoare(nullptr, v, "", 0), c.rest) << c.total;
    EXPECT_EQ(r->Text(nullptr, v, "", 0), std::to_string(c.reducere));
  }
}

// A bonus amount fixed by the test.
class SporFix : public TCampAltSpor {
 public:
  SporFix(int32_t index, int64_t v) : TCampAltSpor(index), v_(v) {}
  int64_t Valoare(data::TAngajat*, const TCalculOIncadrare&, const AnsiString&, int32_t) override { return v_; }

 private:
  int64_t v_;
};

TEST_F(StatFunctiuni, BonusOfTwoPercentCountsOnlyBonusesWithSocialContributions) {
  data::TListaSporuri& s = calculation::ListaSporuriCurenta();
  ASSERT_GE(s.NumarSporuri(), 2);
  s.GetSpor(0)->Inregistrare()->SetContributiiSociale1(true);
  s.GetSpor(1)->Inregistrare()->SetContributiiSociale1(false);
  struct Caz {
    int64_t cu, fara, prima;
  };
  for (const Caz& c : {Caz{1276, 0, 26}, Caz{1275, 0, 25}, Caz{1275, 5000, 25}, Caz{0, 700, 0}}) {
    TListaCampuri l;
    l.Add(std::make_unique<SporFix>(0, c.cu));
    l.Add(std::make_unique<SporFix>(1, c.fara));
    auto* p = l.Add(std::make_unique<TCampPrima2p>());
    for (int i = 0; i < l.Count(); ++i) l.Camp(i)->Campuri = &l;
    TCalculOIncadrare v(1);
    EXPECT_EQ(p->Valoare(nullptr, v, "", 0), c.prima) << c.cu << "/" << c.fara;
  }
}

TEST_F(StatFunctiuni, PostsOfADidacticBaseLineByThePositionsNorm) {
  // The first didactic employee of the school on a simple employment.
  data::TAngajat* a = nullptr;
  for (int i = 0; i < calculation::ListaAngajatiCurenta().NumarAngajati() && !a; ++i)
    if (Angajat(i)->Inregistrare()->GetTipIncadrare1() == data::tiDidactica) a = Angajat(i);
  ASSERT_NE(a, nullptr);
  auto* functie =
      dynamic_cast<data::TFunctieDidactica*>(calculation::ListaFunctiiCurenta().GetFunctie(a->IndexFunctieBaza()));
  ASSERT_NE(functie, nullptr);
  data::TIncadrareDidacticaSimpla* baza = a->GetFunctiaDidacticaBaza();
  // Posts are the employment's hundredths of hours divided by the position's hours, rounded to
  // hundredths: 1800 / 17 = 105.88 gives 106, shown as "1,06", and 1000 / 18 = 55.56 gives "0,56".
  // A norm of 0 is reported once and then counts as 1, so 1800 shows as "18,00".
  struct Caz {
    int32_t ore;    // the employment's norm, hundredths of an hour
    int64_t norma;  // the position's norm, whole hours
    const char* posturi;
    int mesaje;
  };
  for (const Caz& c : {Caz{1800, 18, "1,00", 0}, Caz{1800, 17, "1,06", 0}, Caz{900, 18, "0,50", 0},
                       Caz{1000, 18, "0,56", 0}, Caz{1800, 0, "18,00", 1}}) {
    // The other teaching levels keep their hours: the base level makes up the rest.
    baza->Inregistrare()->SetNormaDidactica1(0);
    // With this level at 0, NormaTotala is the sum of the other levels, and the difference brings
    // the total to c.ore exactly. Without the reset, the hours of the previous case would be
    // subtracted as well.
    baza->Inregistrare()->SetNormaDidactica1(c.ore - baza->NormaTotala());
    ASSERT_EQ(baza->NormaTotala(), c.ore);
    functie->SetMetodaNorma(std::make_unique<data::TValoareConstanta>(c.norma));
    TNumarPosturi p;
    TCalculOIncadrare v(1);
    q.lista.clear();
    EXPECT_EQ(p.Text(a, v, NumeFunctieBaza(a), 0), c.posturi) << c.ore << "/" << c.norma;
    ASSERT_EQ(static_cast<int>(q.lista.size()), c.mesaje);
    if (c.mesaje) {
      EXPECT_EQ(q.Texte().front(),
                QStringLiteral("iB = 0 la angajatul %1").arg(FromAnsi(a->Inregistrare()->GetNume1())));
    }
    // A row of another position holds no post.
    EXPECT_EQ(p.Text(a, v, "Alta functie", 0), "0,00");
  }
}

TEST_F(StatFunctiuni, StatementColumnsOfEveryBonusOnTheRebuiltStatement) {
  data::TListaSporuri& s = calculation::ListaSporuriCurenta();
  stat->ActualizeazaColoanele(1, true);
  q.lista.clear();
  TListaPozitii p(stat->LiniaDeCalcul, s);
  EXPECT_EQ(q.lista.size(), 0u) << q.Texte().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(static_cast<int>(p.ColoanaSpor.size()), s.NumarSporuri());
  // Counts the bonuses met so far per class, which is the place IdSporClasa expects; operator[]
  // starts a new class at 0.
  std::map<int32_t, int32_t> numar;
  for (int32_t i = 0; i < s.NumarSporuri(); ++i) {
    const int32_t clasa = s.GetSpor(i)->Inregistrare()->GetAsimilatClasei1();
    const int32_t id = IdSporClasa(clasa, numar[clasa]++);
    ASSERT_GE(p.ColoanaSpor[i], 0) << i;
    EXPECT_EQ(stat->Coloana(p.ColoanaSpor[i]).GetSpecialIdVariabila(), id) << i;
    // A bonus may have no percent column, marked by a negative position. Where there is one, it
    // carries the same id as the amount and stands no later than it in the statement.
    if (p.ColoanaProcent[i] >= 0) {
      EXPECT_EQ(stat->Coloana(p.ColoanaProcent[i]).GetSpecialIdVariabila(), id) << i;
      EXPECT_LE(p.ColoanaProcent[i], p.ColoanaSpor[i]) << i;
    }
  }
  for (const int32_t c : {p.SalarIncadrare, p.OreNoapte, p.SporNoapte, p.NrOre, p.SumaPCO}) ASSERT_GE(c, 0);
  EXPECT_EQ(stat->Coloana(p.SalarIncadrare).GetSpecialIdVariabila(), 1000);
  EXPECT_EQ(stat->Coloana(p.SporNoapte).GetSpecialIdVariabila(), 9800);

  // A bonus classified above 1 reads column 0; the seventh and later bonuses
  // of classification 1 all look for 801.
  for (int k = 0; k < 8; ++k) {
    auto b = std::make_unique<data::TSpor>();
    b->Inregistrare()->SetNumeSpor1("Spor 2010 " + std::to_string(k));
    b->Inregistrare()->SetClasificareIan20101(1);
    s.Add(std::move(b));
  }
  auto b = std::make_unique<data::TSpor>();
  b->Inregistrare()->SetNumeSpor1("Spor clasificat 2");
  b->Inregistrare()->SetClasificareIan20101(2);
  s.Add(std::move(b));
  calculation::TLinieDeCalcul linie;
  std::vector<std::unique_ptr<calculation::TVariabila>> variabile;
  q.lista.clear();
  // The statement is not rebuilt after the bonuses were added, so none of them has a column in its
  // line.
  TListaPozitii p2(stat->LiniaDeCalcul, s);
  EXPECT_EQ(p2.ColoanaSpor.back(), 0);
  // None of 802..806 nor 801 stand in the demo's line: every classified
  // bonus is reported by name.
  QStringList ups;
  for (const QString& t : q.Texte())
    if (t.startsWith(QStringLiteral("Ups!"))) ups << t;
  // Eight reports for the eight bonuses of classification 1; the last one added, of classification
  // 2, takes column 0 without such a report.
  EXPECT_EQ(ups.size(), 8);
  EXPECT_EQ(ups.first(), QStringLiteral("Ups! Nu gasesc sporul Spor 2010 0 in statul de plata!"));
}

TEST_F(StatFunctiuni, AMissingStatementColumnIsReportedAndReadsZeroNotColumnZero) {
  data::TListaSporuri& s = calculation::ListaSporuriCurenta();
  calculation::TLinieDeCalcul gol;
  q.lista.clear();
  TListaPozitii p(gol, s);
  const QStringList t = q.Texte();
  ASSERT_GE(t.size(), 3);
  EXPECT_EQ(t[0], QStringLiteral("Nu gasesc Numarul Orelor De Noapte!"));
  EXPECT_EQ(t[1], QStringLiteral("Nu gasesc Sporul De Noapte!"));
  EXPECT_EQ(t[2], QStringLiteral("Nu gasesc Salar Conform Incadrarii!"));
  // Column 0 of the vector holds another column's amount.
  TCalculOIncadrare v(3);
  // A missing position taken for index 0 would show up as 123456 instead of 0.
  v.SetValoare(0, 123456);
  TCampSporNoapte noapte;
  TCampNumarOreNoapte ore;
  TCampAltSpor spor(0);
  TProcentPentruSpor procent(0);
  TCampSalarConformLegii lege;
  TCampCompensatiiTranzitorii comp;
  for (TCampStatDeFunctiuni* c : std::initializer_list<TCampStatDeFunctiuni*>{&noapte, &ore, &spor, &procent, &lege, &comp}) {
    c->Pozitii = &p;
    EXPECT_EQ(c->Valoare(nullptr, v, "", 0), 0) << c->TitluScurt();
  }
}

// Row 0 holds the headers, the last row the general total, and the rows between them employees or
// group totals. Celule, Angajati and RanduriTotal share the same row index.
TEST_F(StatFunctiuni, TableOverTheSchoolByStaffGroupWithTotalsAndRunningNumbers) {
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  // One employee kept out of the table; one on maternity leave.
  Angajat(0)->Inregistrare()->SetNuApareInStatulDeFunctiuni1(true);
  Angajat(3)->Inregistrare()->SetConcediuMaternitate1(true);
  const TStatDeFunctiuni t = ConstruiesteStatDeFunctiuni();
  ASSERT_FALSE(t.Esuat);
  EXPECT_TRUE(Angajat(3)->Inregistrare()->GetConcediuMaternitate1());
  const auto& c = t.Celule;
  ASSERT_GT(c.size(), 3u);
  EXPECT_EQ(c[0][1], "Numele si prenumele");
  EXPECT_EQ(c.back()[1], "TOTAL GENERAL");
  EXPECT_EQ(c.size(), t.Angajati.size());
  const AnsiString exclus = Angajat(0)->Inregistrare()->GetNume1();
  int numar = 0, totaluri = 0;
  std::set<data::TAngajat*> vazuti;
  for (size_t r = 1; r + 1 < c.size(); ++r) {
    if (t.RanduriTotal[r]) {
      ++totaluri;
      EXPECT_EQ(c[r][0], "");
      EXPECT_EQ(c[r][1].rfind("TOTAL ", 0), 0u) << c[r][1];
      EXPECT_EQ(t.Angajati[r], nullptr);
      continue;
    }
    // The running number goes on across group totals and does not start again in a new group.
    EXPECT_EQ(c[r][0], std::to_string(++numar));
    ASSERT_NE(t.Angajati[r], nullptr);
    EXPECT_EQ(c[r][1], t.Angajati[r]->Inregistrare()->GetNume1());
    EXPECT_NE(c[r][1], exclus);
    // A set, because an employee with several positions may fill several rows but counts once.
    vazuti.insert(t.Angajati[r]);
  }
  EXPECT_EQ(static_cast<int>(vazuti.size()), angajati.NumarAngajati() - 1);
  // Every staff group of the demo positions in use has its total row.
  EXPECT_GE(totaluri, 4);
  // The general total is the sum of the group totals, column by column.
  const int32_t N = t.Campuri->NumarNumerice;
  for (int32_t j = 0; j < N; ++j) {
    int64_t suma = 0;
    // Group total rows are passed over, otherwise the amounts of a group would be counted twice.
    for (size_t r = 1; r + 1 < c.size(); ++r)
      if (!t.RanduriTotal[r]) suma += t.Sume->GetValoare(j, static_cast<int32_t>(r));
    // Numeric columns follow the text ones, hence the shift by PrimaColoanaNumerica. Row 0 of Sume
    // is no part of the sum; its value goes in as the first argument of ValoareInText.
    EXPECT_EQ(FromAnsi(c.back()[static_cast<size_t>(t.PrimaColoanaNumerica + j)]),
              FromAnsi(calculation::ValoareInText(t.Sume->GetValoare(j, 0), suma)))
        << j;
  }
  EXPECT_EQ(t.DefinitiiTiparire.size(), c[0].size());
  EXPECT_EQ(t.DefinitiiTiparire[0].Text, "Nr||");
  // The print definition carries the short title with the group mark "*" in front, while the
  // header cell checked above carries the long title.
  EXPECT_EQ(t.DefinitiiTiparire[1].Text, "*Nume si prenume||");
  EXPECT_EQ(t.Rapoarte.empty(), false);
}

TEST_F(StatFunctiuni, ASplitThatStopsFailsTheBuildAndPutsMaternityBack) {
  // The secretary's plurality without a declared position stops the split.
  data::TAngajat* v = Angajat(test::kVasilescu);
  // Positions are stored counted from 1, so 0 means that none is declared; IncarcaScoala had set 6
  // here.
  v->Inregistrare()->SetIncadrareCumul1(0);
  v->Inregistrare()->SetConcediuMaternitate1(true);
  // The build fails as a whole: no partial cells are returned, and the maternity flag stands
  // afterwards just as it does after a successful build.
  const TStatDeFunctiuni t = ConstruiesteStatDeFunctiuni();
  EXPECT_TRUE(t.Esuat);
  EXPECT_TRUE(t.Celule.empty());
  EXPECT_TRUE(v->Inregistrare()->GetConcediuMaternitate1());
  EXPECT_EQ(q.Texte().back(), QStringLiteral("Nu pot crea centralizatorul"));
}

TEST_F(StatFunctiuni, APositionOutsideTheStaffGroupsStopsTheBuild) {
  data::TAngajat* a = Angajat(2);
  calculation::ListaFunctiiCurenta().GetFunctie(a->IndexFunctieBaza())->Grupa = 999;
  const TStatDeFunctiuni t = ConstruiesteStatDeFunctiuni();
  EXPECT_TRUE(t.Esuat);
  const QStringList m = q.Texte();
  ASSERT_GE(m.size(), 2);
  EXPECT_TRUE(m[m.size() - 2].startsWith(QStringLiteral("La angajatul ")));
  EXPECT_EQ(m.back(), QStringLiteral("Nu pot crea centralizatorul"));
}

// The quarter cut of 2010 is a column only in the months it applies to:
// July to December 2010, or a month the configuration's automatic
// reduction names; never merely because the month's box is ticked.
TEST_F(StatFunctiuni, TheReductionColumnsStandOnlyInTheMonthsOfTheReduction) {
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  // A reference into the current configuration, so each case has to set all three fields or it
  // would inherit those of the case before.
  auto& c = *calculation::ConfigurareCurenta().Inregistrare();
  struct Caz {
    int32_t luna, an, lunaRed, anRed, procent;
    bool coloana;
  };
  // June 2010 and January 2011 stand just outside the fixed months. The March 2011 cases need the
  // configured month to match and the percent to differ from 0: with month 4 configured, or
  // percent 0, there are no columns.
  const Caz cazuri[] = {
      {10, 2008, 0, 0, 0, false},       {1, 2010, 0, 0, 0, false},        {6, 2010, 0, 0, 0, false},
      {7, 2010, 0, 0, 0, true},         {12, 2010, 0, 0, 0, true},        {1, 2011, 0, 0, 0, false},
      {3, 2011, 3, 2011, 250000, true}, {3, 2011, 3, 2011, 0, false},     {3, 2011, 4, 2011, 250000, false},
  };
  for (const Caz& k : cazuri) {
    SCOPED_TRACE(k.luna * 10000 + k.an);
    luna.FLuna = k.luna;
    luna.FAn = k.an;
    // Ticked in every case, so the cases without columns show that the tick alone is not enough.
    luna.AfisezReducere25 = true;
    c.SetLg319_auto_luna1(k.lunaRed);
    c.SetLg319_auto_anul1(k.anRed);
    c.SetLg319_auto_procent1(k.procent);
    const std::unique_ptr<TListaCampuri> l = ListaCampuriStat(nullptr);
    int reduceri = 0;
    for (int32_t i = 0; i < l->Count(); ++i)
      if (dynamic_cast<TReducere25*>(l->Camp(i)) || dynamic_cast<TDrepturiReduseCu25*>(l->Camp(i))) ++reduceri;
    EXPECT_EQ(reduceri, k.coloana ? 2 : 0);
  }
  // Unticked, never.
  luna.FLuna = 7;
  luna.FAn = 2010;
  // July 2010 is a month of the reduction, so here the missing tick is what keeps the column out.
  luna.AfisezReducere25 = false;
  const std::unique_ptr<TListaCampuri> l = ListaCampuriStat(nullptr);
  for (int32_t i = 0; i < l->Count(); ++i) EXPECT_EQ(dynamic_cast<TReducere25*>(l->Camp(i)), nullptr);
}

}  // namespace
}  // namespace printing
