#include <gtest/gtest.h>

#include <QProcess>
#include <functional>
#include <optional>
#include <vector>

#include "calculation/CatalogVariabile.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/PlatiStat.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace evaluare_stat_test {
namespace {

const char* kFolder = "C:\\Scoala\\";

class EvaluareStatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ElibereazaStatele();
    tools::ScrieInstitutiaDemo(kFolder);
  }
  void TearDown() override { ElibereazaStatele(); }

  TImageColection& Curent() {
    TImageColection& s = CreeazaStatDePlata(kFolder);
    SetStatCurent(&s);
    return s;
  }
  int Coloana(const TStatEvaluat& r, const char* nume) {
    for (size_t j = 0; j < r.Coloane.size(); ++j)
      if (r.Coloane[j].NumeColoana == nume) return static_cast<int>(j);
    return -1;
  }

  testsupport::TempRoot root;
};

TEST_F(EvaluareStatTest, TheStatementMethodRebuildsFromItsOwnDataAndKeepsTheMonthsList) {
  TImageColection& s = Curent();
  test::Mesaje m;
  const std::vector<AnsiString> inainte = s.DateLunaCurenta().Coloane;
  s.ActualizeazaColoanele(1, true);
  const int toate = s.LiniaDeCalcul.Count();
  ASSERT_GT(toate, 20);
  // The demo's configured bonuses reach the columns through the statement's own lists.
  bool spor = false;
  for (int i = 0; i < toate; ++i)
    if (s.LiniaDeCalcul.Coloana(i).GetVariabila()->IdSpor >= 0) spor = true;
  EXPECT_TRUE(spor);
  // Variant 0 keeps only the active groups, so it never has more columns.
  s.ActualizeazaColoanele(0, false);
  EXPECT_LE(s.LiniaDeCalcul.Count(), toate);
  EXPECT_GT(s.LiniaDeCalcul.Count(), 0);
  // The month's list is repaired once; its index follows the texts.
  const std::vector<AnsiString> dupa = s.DateLunaCurenta().Coloane;
  s.ActualizeazaColoanele(0, false);
  EXPECT_EQ(s.DateLunaCurenta().Coloane, dupa);
  EXPECT_EQ(static_cast<size_t>(s.DateLunaCurenta().IndexGrupe.Count()), dupa.size());
  (void)inainte;
  // The identity list names the statement's own variables too (the wrappers
  // of remembered columns, ZeroConstant), besides the catalogue's and the rebuild's.
  s.CreeazaVariabila<TVariabilaReferinta>("Proba").IDVariabila = 987654;
  s.ActualizeazaColoanele(0, false);
  EXPECT_TRUE(root.ReadFile("C:\\Temp\\lista.txt").contains("\r\n987654\r\n"));
}

TEST_F(EvaluareStatTest, EveryEmployeeGetsAValueForEveryColumn) {
  TImageColection& s = Curent();
  test::Mesaje m;
  const TStatEvaluat r = EvalueazaStatul(s, 0);
  ASSERT_EQ(r.Angajati.size(), 12u);
  EXPECT_EQ(r.Coloane.size(), static_cast<size_t>(s.LiniaDeCalcul.Count()));
  for (const auto& rand : r.Valori) EXPECT_EQ(rand.size(), r.Coloane.size());
  EXPECT_EQ(r.Angajati[0], s.ListaAngajati().GetAngajat(0)->Inregistrare()->GetNume1());
  // The CSV has a header and a line per employee, each with every column.
  const QStringList linii = StatInCsv(r).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(linii.size(), 13);
  for (const QString& l : linii)
    EXPECT_EQ(l.count(QLatin1Char(';')), static_cast<int>(r.Coloane.size())) << l.toStdString();
}

// A base salary's pair holds the base employment's money alone: what the
// secondary pair of the same count pays is taken out of the money its
// declaration sums, for every employee who has one.
TEST_F(EvaluareStatTest, ABaseSalarysPairLeavesOutTheSecondaryPairOfItsCount) {
  TImageColection& s = Curent();
  test::Mesaje m;
  const TStatEvaluat r = EvalueazaStatul(s, 0);
  const std::vector<TPerecheStat>& perechi = r.Perechi.Perechi();
  int scazute = 0;
  for (int i = 0; i < r.Perechi.NumarAngajati(); ++i) {
    TEvaluareAngajat e(r.Perechi.Angajat(i));
    const TValoriAngajat valori = r.Perechi.Valori(i);
    for (size_t k = 0; k < perechi.size(); ++k) {
      if (perechi[k].Intrare != TIntrarePlata::Salariu || !valori[k].Evaluat) continue;
      int64_t asteptat = 0;
      {
        std::optional<TFaraOrdinul42> sectiune;
        if (perechi[k].BaniFaraOrdinul42) sectiune.emplace();
        for (TVariabila* b : perechi[k].Bani) asteptat += b->GetValoare(&e.X);
      }
      for (size_t t = 0; t < perechi.size(); ++t) {
        if (perechi[t].Intrare != TIntrarePlata::Secundar || perechi[t].ColoanaNumar != perechi[k].ColoanaNumar ||
            !valori[t].Evaluat)
          continue;
        asteptat -= valori[t].Bani;
        if (valori[t].Bani != 0) ++scazute;
      }
      EXPECT_EQ(valori[k].Bani, asteptat) << r.Angajati[size_t(i)] << " / " << perechi[k].NumeNumar;
    }
  }
  // The demo's employee with a secondary employment is paid by it.
  EXPECT_GT(scazute, 0);
}

// A pair whose money is read with the 2010 rules suspended, its count the
// same variable read before the section: the money is read under the
// section's key (computed there), not from the values of the key before it.
TEST_F(EvaluareStatTest, APairsMoneyWithoutThe2010RulesIsReadUnderTheSectionsKey) {
  TImageColection& s = Curent();
  test::Mesaje m;
  s.ActualizeazaColoanele(0, false);
  TVariabilaReferinta valoare;
  valoare.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return NivelFaraOrdinul42() > 0 ? 2 : 1; };
  TPerechiStat perechi(s, [&](TPerecheStat& p) {
    p.Numar = &valoare;
    p.Bani = {&valoare};
    p.Intrare = TIntrarePlata::Salariu;
    p.BaniFaraOrdinul42 = true;
  });
  ASSERT_FALSE(perechi.Perechi().empty());
  perechi.Pregateste(1);
  TEvaluareAngajat e(s.ListaAngajati().GetAngajat(0));
  // The statement's configuration present: the section changes the key.
  e.X.FixeazaOrdinul42(true);
  ASSERT_EQ(e.X.Ordinul42Fixat(), 1);
  perechi.Evalueaza(0, e.X);
  for (const TValoriPereche& v : perechi.Valori(0)) {
    EXPECT_TRUE(v.Evaluat);
    EXPECT_EQ(v.Numar, 1);
    EXPECT_EQ(v.Bani, 2);
  }
}

// A pair's count is hours when its data type says so: a reference that
// forwards takes the type of the target it read for this employee, one
// that forwards nowhere keeps its own, whoever the employee.
TEST_F(EvaluareStatTest, APairsCountIsHoursByItsOwnTypeOrItsTargetsForEachEmployee) {
  TImageColection& s = Curent();
  test::Mesaje m;
  s.ActualizeazaColoanele(0, false);
  data::TListaAngajati& angajati = s.ListaAngajati();
  TVariabilaReferinta ore, zile, inainte, proprii, bani;
  ore.TipVariabila = 2;
  ore.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 500; };
  zile.TipVariabila = 1;
  zile.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 6; };
  // Days of its own, hours through its target for the first employee.
  inainte.TipVariabila = 1;
  inainte.OnForward = [&](TVariabila*, TContextBaza* X) -> TVariabila* {
    return X->Angajat == angajati.GetAngajat(0) ? static_cast<TVariabila*>(&ore) : &zile;
  };
  proprii.TipVariabila = 2;
  proprii.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 300; };
  bani.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 40; };
  size_t k = 0;
  TPerechiStat perechi(s, [&](TPerecheStat& p) {
    p.Numar = k++ % 2 == 0 ? static_cast<TVariabila*>(&inainte) : &proprii;
    p.Bani = {&bani};
    p.Intrare = TIntrarePlata::Salariu;
    p.BaniFaraOrdinul42 = false;
  });
  ASSERT_GE(perechi.Perechi().size(), 2u);
  perechi.Pregateste(2);
  for (int i = 0; i < 2; ++i) {
    TEvaluareAngajat e(angajati.GetAngajat(i));
    perechi.Evalueaza(i, e.X);
  }
  for (int i = 0; i < 2; ++i) {
    const TValoriAngajat valori = perechi.Valori(i);
    for (size_t j = 0; j < valori.size(); ++j) {
      SCOPED_TRACE(std::to_string(i) + " / " + std::to_string(j));
      const bool prin = j % 2 == 0;
      EXPECT_TRUE(valori[j].Evaluat);
      EXPECT_EQ(valori[j].Numar, prin ? (i == 0 ? 500 : 6) : 300);
      EXPECT_EQ(valori[j].Ore, prin ? i == 0 : true);
      EXPECT_EQ(valori[j].Bani, 40);
    }
  }
}

// An employee's pairs recorded again in the same row hold what the last
// employee's evaluation gives, as a row recorded once would: nothing of the
// employee recorded there before, a money that failed half way included.
TEST_F(EvaluareStatTest, APairsRowRecordedAgainHoldsOnlyTheLastRecording) {
  TImageColection& s = Curent();
  test::Mesaje m;
  s.ActualizeazaColoanele(0, false);
  data::TListaAngajati& angajati = s.ListaAngajati();
  data::TAngajat* cuSecundara = nullptr;
  data::TAngajat* faraSecundara = nullptr;
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    const bool are = a->EsteSecondat() && a->GetFunctiaNondidacticaSecundara();
    if (are && !cuSecundara) cuSecundara = a;
    if (!are && !faraSecundara) faraSecundara = a;
  }
  ASSERT_NE(cuSecundara, nullptr);
  ASSERT_NE(faraSecundara, nullptr);

  // A money of two terms whose second fails on demand.
  bool esueaza = false;
  TVariabilaReferinta numar, bani1, bani2;
  numar.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 3; };
  bani1.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 5; };
  bani2.OnGetValue = [&](TVariabila*, TContextBaza*) -> int64_t {
    if (esueaza) throw platform::Exception("termen esuat");
    return 7;
  };
  struct Inregistrare {
    data::TAngajat* angajat;
    bool esueaza;
  };
  struct Caz {
    const char* nume;
    std::function<void(TPerecheStat&)> declaratie;  // null: the statement's own pairs
    std::vector<Inregistrare> inregistrari;
  };
  auto cuTermeni = [&](bool faraOrdinul42) {
    return [&, faraOrdinul42](TPerecheStat& p) {
      p.Numar = &numar;
      p.Bani = {&bani1, &bani2};
      p.Intrare = TIntrarePlata::Salariu;
      p.BaniFaraOrdinul42 = faraOrdinul42;
    };
  };
  const Caz cazuri[] = {
      {"secondary employment, then none", nullptr, {{cuSecundara, false}, {faraSecundara, false}}},
      {"money read, then failing half way", cuTermeni(false), {{faraSecundara, false}, {faraSecundara, true}}},
      {"money read in a section, then failing half way",
       cuTermeni(true),
       {{faraSecundara, false}, {faraSecundara, true}}},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    TPerechiStat deDouaOri(s, c.declaratie), odata(s, c.declaratie);
    ASSERT_FALSE(deDouaOri.Perechi().empty());
    deDouaOri.Pregateste(1);
    odata.Pregateste(1);
    std::vector<TValoriPereche> inainte;
    for (const Inregistrare& inr : c.inregistrari) {
      esueaza = inr.esueaza;
      TEvaluareAngajat e(inr.angajat);
      e.X.FixeazaOrdinul42(true);
      deDouaOri.Evalueaza(0, e.X);
      if (&inr == &c.inregistrari.front()) inainte.assign(deDouaOri.Valori(0).begin(), deDouaOri.Valori(0).end());
    }
    {
      const Inregistrare& ultima = c.inregistrari.back();
      esueaza = ultima.esueaza;
      TEvaluareAngajat e(ultima.angajat);
      e.X.FixeazaOrdinul42(true);
      odata.Evalueaza(0, e.X);
    }
    const TValoriAngajat dupa = deDouaOri.Valori(0), asteptat = odata.Valori(0);
    ASSERT_EQ(dupa.size(), asteptat.size());
    int schimbate = 0;
    for (size_t k = 0; k < dupa.size(); ++k) {
      SCOPED_TRACE(deDouaOri.Perechi()[k].NumeNumar);
      EXPECT_EQ(dupa[k].Numar, asteptat[k].Numar);
      EXPECT_EQ(dupa[k].Bani, asteptat[k].Bani);
      EXPECT_EQ(dupa[k].Ore, asteptat[k].Ore);
      EXPECT_EQ(dupa[k].Evaluat, asteptat[k].Evaluat);
      schimbate +=
          inainte[k].Numar != dupa[k].Numar || inainte[k].Bani != dupa[k].Bani || inainte[k].Evaluat != dupa[k].Evaluat;
    }
    // The first recording left values the last one does not give.
    EXPECT_GT(schimbate, 0);
    if (c.declaratie) {
      // The failing money keeps its first term, its count read before it.
      EXPECT_EQ(dupa[0].Numar, 3);
      EXPECT_EQ(dupa[0].Bani, 5);
      EXPECT_FALSE(dupa[0].Evaluat);
    }
  }
}

TEST_F(EvaluareStatTest, OnlyTheCurrentStatementIsEvaluated) {
  TImageColection& s = CreeazaStatDePlata(kFolder);
  EXPECT_THROW(EvalueazaColoanele(s), platform::Exception);
}

TEST_F(EvaluareStatTest, TheCsvToolPrintsTheSameStatement) {
  TImageColection& s = Curent();
  QString asteptat;
  {
    test::Mesaje m;
    asteptat = StatInCsv(EvalueazaStatul(s, 0));
  }
  ElibereazaStatele();
  QProcess p;
  p.start(QString::fromUtf8(QUENDEL_ZEV_STAT), {QString::fromLatin1(kFolder), QStringLiteral("0")});
  ASSERT_TRUE(testsupport::WaitForEnd(p));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().left(400).toStdString();
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), asteptat);

  QProcess lipsa;
  lipsa.start(QString::fromUtf8(QUENDEL_ZEV_STAT), {QStringLiteral("C:\\Lipsa\\")});
  ASSERT_TRUE(testsupport::WaitForEnd(lipsa));
  EXPECT_EQ(lipsa.exitCode(), 1);
}

// Every value's data type as the statement records it, after the row's
// values, equals the type asked of the variable first thing for the employee
// (nothing of his cached yet), for every catalogue variable and every column
// of each variant: what the evaluation keeps beside a value may not differ
// from what the rules would answer.
TEST_F(EvaluareStatTest, EveryTypeAfterTheValuesIsTheTypeAskedFirst) {
  TImageColection& s = Curent();
  test::Mesaje m;
  // The type, or the failure's class when asking raised.
  auto tip = [](TVariabila* v, TContext& X) -> std::string {
    try {
      return std::to_string(v->GetTipVariabila(&X));
    } catch (const platform::Exception& e) {
      return e.ClassName();
    }
  };
  for (int varianta : {0, 1, 2}) {
    const TStatEvaluat r = EvalueazaStatul(s, varianta);
    std::vector<TVariabila*> variabile;
    for (int j = 0; j < s.LiniaDeCalcul.Count(); ++j) variabile.push_back(s.LiniaDeCalcul.Coloana(j).GetVariabila());
    const size_t coloane = variabile.size();
    for (const auto& v : s.Catalog.Toate()) variabile.push_back(v.get());
    data::TListaAngajati& angajati = s.ListaAngajati();
    ASSERT_EQ(r.Angajati.size(), static_cast<size_t>(angajati.NumarAngajati()));
    for (int i = 0; i < angajati.NumarAngajati(); ++i) {
      TEvaluareAngajat dupa(angajati.GetAngajat(i)), intai;
      dupa.X.FixeazaOrdinul42(AplicOrdinul42din2010());
      intai.X.FixeazaOrdinul42(AplicOrdinul42din2010());
      for (TVariabila* v : variabile) {
        try {
          (void)v->GetValoare(&dupa.X);
        } catch (const platform::Exception&) {
        }
      }
      for (size_t k = 0; k < variabile.size(); ++k) {
        intai.Angajat(angajati.GetAngajat(i));
        const std::string asteptat = tip(variabile[k], intai.X);
        EXPECT_EQ(tip(variabile[k], dupa.X), asteptat)
            << varianta << " " << r.Angajati[size_t(i)] << " " << variabile[k]->NumeVariabila;
        if (k < coloane && r.Erori.empty()) {
          EXPECT_EQ(std::to_string(r.Tipuri[size_t(i)][k]), asteptat)
              << varianta << " " << r.Angajati[size_t(i)] << " " << variabile[k]->NumeVariabila;
        }
      }
    }
  }
}

// A column of a leaf whose value fails for the first employee records the
// failure's type there and the leaf's own type for every other employee, for
// each such column of the statement in turn.
TEST_F(EvaluareStatTest, ALeafsColumnFailingForTheFirstEmployeeKeepsItsTypeForTheOthers) {
  TImageColection& s = Curent();
  test::Mesaje m;
  s.ActualizeazaColoanele(0, false);
  data::TAngajat* primul = s.ListaAngajati().GetAngajat(0);
  int verificate = 0;
  for (int j = 0; j < s.LiniaDeCalcul.Count(); ++j) {
    auto* v = dynamic_cast<TVariabilaReferinta*>(s.LiniaDeCalcul.Coloana(j).GetVariabila());
    if (!v || v->OnForward || v->TipVariabila == 0) continue;
    TEvenimentValoare vechi;
    std::swap(vechi, v->OnGetValue);
    v->OnGetValue = [primul](TVariabila*, TContextBaza* X) -> int64_t {
      if (X->Angajat == primul) throw platform::Exception("primul");
      return 7;
    };
    const TStatEvaluat r = EvalueazaColoanele(s);
    std::swap(vechi, v->OnGetValue);
    ASSERT_EQ(r.Coloane.size(), static_cast<size_t>(s.LiniaDeCalcul.Count()));
    EXPECT_EQ(r.Valori[0][size_t(j)], 1) << v->NumeVariabila;
    EXPECT_EQ(r.Tipuri[0][size_t(j)], 0) << v->NumeVariabila;
    for (size_t i = 1; i < r.Angajati.size(); ++i) {
      EXPECT_EQ(r.Valori[i][size_t(j)], 7) << v->NumeVariabila << " " << r.Angajati[i];
      EXPECT_EQ(r.Tipuri[i][size_t(j)], v->TipVariabila) << v->NumeVariabila << " " << r.Angajati[i];
    }
    ++verificate;
  }
  EXPECT_GT(verificate, 0);
}

// A column whose computation reads the next column's variable, changes a flag
// of the key for good and fails (for the first employee): the next column is
// read under the key as it then stands, not from the table of the key before.
TEST_F(EvaluareStatTest, AColumnAfterAFailureThatChangedTheKeyIsReadUnderTheNewKey) {
  TImageColection& s = Curent();
  test::Mesaje m;
  s.ActualizeazaColoanele(0, false);
  data::TAngajat* primul = s.ListaAngajati().GetAngajat(0);
  std::vector<int> frunze;
  for (int j = 0; j < s.LiniaDeCalcul.Count(); ++j) {
    auto* v = dynamic_cast<TVariabilaReferinta*>(s.LiniaDeCalcul.Coloana(j).GetVariabila());
    if (v && !v->OnForward && v->OnGetValue) frunze.push_back(j);
  }
  // Two leaves side by side: nothing read between them takes the table again.
  int j = -1;
  for (size_t i = 0; i + 1 < frunze.size() && j < 0; ++i)
    if (frunze[i + 1] == frunze[i] + 1) j = frunze[i];
  ASSERT_GE(j, 0);
  const int k = j + 1;
  auto* vj = static_cast<TVariabilaReferinta*>(s.LiniaDeCalcul.Coloana(j).GetVariabila());
  auto* vk = static_cast<TVariabilaReferinta*>(s.LiniaDeCalcul.Coloana(k).GetVariabila());
  TEvenimentValoare vechiJ, vechiK;
  std::swap(vechiJ, vj->OnGetValue);
  std::swap(vechiK, vk->OnGetValue);
  vk->OnGetValue = [](TVariabila*, TContextBaza* X) -> int64_t { return X->LunaIntreaga ? 30 : 20; };
  vj->OnGetValue = [primul, vk](TVariabila*, TContextBaza* X) -> int64_t {
    const int64_t inainte = ValoareaVariabilei(vk, X);
    if (X->Angajat != primul) return inainte;
    X->LunaIntreaga = true;
    throw platform::Exception("primul");
  };
  const TStatEvaluat r = EvalueazaColoanele(s);
  std::swap(vechiJ, vj->OnGetValue);
  std::swap(vechiK, vk->OnGetValue);
  ASSERT_GE(r.Angajati.size(), 2u);
  EXPECT_EQ(r.Valori[0][size_t(j)], 1);
  EXPECT_EQ(r.Valori[0][size_t(k)], 30);
  EXPECT_EQ(r.Valori[1][size_t(j)], 20);
  EXPECT_EQ(r.Valori[1][size_t(k)], 20);
  EXPECT_FALSE(r.Erori.empty());
}

// A column that reads the next column's variable and then empties the
// cache, when its value is computed (a leaf, whose type is its own) or when
// its type is asked (a kind of its own): the next column reads its variable
// as the emptied cache then stands (computed again), not from the values
// taken before the emptying.
void GolesteCacheul(TContextBaza* X) { X->ContextCuTablou()->GetTablouCalculRapid()->Goleste(); }

class GolesteLaTip : public TVariabila {
 public:
  explicit GolesteLaTip(TVariabila* urmatoarea) : urmatoarea_(urmatoarea) {}
  int64_t GetValoare(TContextBaza* X) override { return ValoareaVariabilei(urmatoarea_, X); }
  int32_t GetTipVariabila(TContextBaza* X) override {
    GolesteCacheul(X);
    return 0;
  }

 private:
  TVariabila* urmatoarea_;
};

TEST_F(EvaluareStatTest, AColumnAfterOneThatEmptiedTheCacheReadsTheCacheAsItThenStands) {
  TImageColection& s = Curent();
  test::Mesaje m;
  s.ActualizeazaColoanele(0, false);
  // The last leaf past the first column: the columns before it have taken the
  // cache's values already.
  int k = -1;
  for (int c = s.LiniaDeCalcul.Count(); c-- > 1 && k < 0;) {
    auto* v = dynamic_cast<TVariabilaReferinta*>(s.LiniaDeCalcul.Coloana(c).GetVariabila());
    if (v && !v->OnForward && v->OnGetValue) k = c;
  }
  ASSERT_GT(k, 0);
  const int j = k - 1;
  auto* vk = static_cast<TVariabilaReferinta*>(s.LiniaDeCalcul.Coloana(k).GetVariabila());
  TVariabila* const vj = s.LiniaDeCalcul.Coloana(j).GetVariabila();
  TEvenimentValoare vechi;
  std::swap(vechi, vk->OnGetValue);
  // Each computation of vk gives the next number: a value read from before
  // the emptying repeats the one column j read.
  int64_t calcule = 0;
  vk->OnGetValue = [&calcule](TVariabila*, TContextBaza*) -> int64_t { return ++calcule; };
  TVariabilaReferinta laValoare;
  laValoare.OnGetValue = [vk](TVariabila*, TContextBaza* X) -> int64_t {
    const int64_t citit = ValoareaVariabilei(vk, X);
    GolesteCacheul(X);
    return citit;
  };
  GolesteLaTip laTip(vk);
  for (TVariabila* golire : {static_cast<TVariabila*>(&laValoare), static_cast<TVariabila*>(&laTip)}) {
    s.LiniaDeCalcul.Coloana(j).SetVariabila(golire);
    const TStatEvaluat r = EvalueazaColoanele(s);
    s.LiniaDeCalcul.Coloana(j).SetVariabila(vj);
    ASSERT_GE(r.Angajati.size(), 2u);
    EXPECT_TRUE(r.Erori.empty());
    // vk may be read before column j too; after it, vk is always computed once more.
    for (size_t i = 0; i < r.Angajati.size(); ++i)
      EXPECT_EQ(r.Valori[i][size_t(k)], r.Valori[i][size_t(j)] + 1) << (golire == &laTip) << " " << r.Angajati[i];
  }
  std::swap(vechi, vk->OnGetValue);
}

// A forwarding column whose target forwards in turn, to a leaf of another
// type for every other employee: each value's type is its last target's, as
// the variable answers it, never a link's own along the way.
TEST_F(EvaluareStatTest, AForwardingColumnsTypeIsItsLastTargetsForEveryEmployee) {
  TImageColection& s = Curent();
  test::Mesaje m;
  s.ActualizeazaColoanele(0, false);
  int j = -1;
  for (int c = 0; c < s.LiniaDeCalcul.Count() && j < 0; ++c) {
    auto* v = dynamic_cast<TVariabilaReferinta*>(s.LiniaDeCalcul.Coloana(c).GetVariabila());
    if (v && v->OnForward && !dynamic_cast<TVariabilaTransfer*>(v)) j = c;
  }
  ASSERT_GE(j, 0);
  auto* coloana = static_cast<TVariabilaReferinta*>(s.LiniaDeCalcul.Coloana(j).GetVariabila());
  data::TListaAngajati& angajati = s.ListaAngajati();
  TVariabilaReferinta ore, zile, mijloc;
  ore.TipVariabila = 2;
  ore.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 5; };
  zile.TipVariabila = 1;
  zile.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 6; };
  mijloc.TipVariabila = 7;
  mijloc.OnForward = [&](TVariabila*, TContextBaza* X) -> TVariabila* {
    return X->Angajat == angajati.GetAngajat(1) ? static_cast<TVariabila*>(&zile) : &ore;
  };
  TEvenimentForward vechi;
  std::swap(vechi, coloana->OnForward);
  coloana->OnForward = [&](TVariabila*, TContextBaza*) -> TVariabila* { return &mijloc; };
  const TStatEvaluat r = EvalueazaColoanele(s);
  std::swap(vechi, coloana->OnForward);
  ASSERT_GE(r.Angajati.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const bool alDoilea = i == 1;
    EXPECT_EQ(r.Valori[i][size_t(j)], alDoilea ? 6 : 5) << r.Angajati[i];
    EXPECT_EQ(r.Tipuri[i][size_t(j)], alDoilea ? 1 : 2) << r.Angajati[i];
  }
}

// Every field variable of the catalogue reads, through the field it bound,
// what its field's name reads, for every employee of the demo: a field the
// binding misses, or one bound for another employee's record, shows here.
TEST_F(EvaluareStatTest, EveryFieldVariableReadsWhatItsNameReads) {
  TImageColection& s = Curent();
  test::Mesaje m;
  std::vector<TVariabilaReferintaGen*> campuri;
  for (const auto& v : s.Catalog.Toate())
    if (auto* g = dynamic_cast<TVariabilaReferintaGen*>(v.get())) campuri.push_back(g);
  ASSERT_FALSE(campuri.empty());
  data::TListaAngajati& angajati = s.ListaAngajati();
  TEvaluareAngajat e;
  for (int trecere = 0; trecere < 2; ++trecere)
    for (int i = 0; i < angajati.NumarAngajati(); ++i) {
      e.Angajat(angajati.GetAngajat(i));
      for (TVariabilaReferintaGen* g : campuri) {
        std::string asteptat, citit;
        try {
          asteptat = std::to_string(CampuriAngajat().Citeste(angajati.GetAngajat(i), g->NumeCamp));
        } catch (const platform::Exception& ex) {
          asteptat = ex.ClassName();
        }
        try {
          citit = std::to_string(g->GetValoare(&e.X));
        } catch (const platform::Exception& ex) {
          citit = ex.ClassName();
        }
        EXPECT_EQ(citit, asteptat) << g->NumeVariabila << " " << g->NumeCamp << " " << i;
      }
    }
}

// The statement's types: one a column while its values agree, one a value
// from the first that differs, whatever row or column it is in.
TEST(TabelTipuri, AValueOfAnotherTypeKeepsEveryOtherValuesType) {
  struct Caz {
    size_t rand, coloana;
  } cazuri[] = {{0, 0}, {0, 2}, {1, 1}, {3, 0}, {3, 2}};
  for (const Caz& c : cazuri) {
    TTabelTipuri t;
    t.Redimensioneaza(4, 3);
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = 0; j < 3; ++j) t.Seteaza(i, j, i == c.rand && j == c.coloana ? 9 : int32_t(j + 1));
    EXPECT_TRUE(t.TipuriPerValoare()) << c.rand << " " << c.coloana;
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = 0; j < 3; ++j)
        EXPECT_EQ(t[i][j], i == c.rand && j == c.coloana ? 9 : int32_t(j + 1)) << c.rand << c.coloana << i << j;
    // The column's type is its first employee's.
    EXPECT_EQ(t.TipColoana(c.coloana), c.rand == 0 ? 9 : int32_t(c.coloana + 1));
  }
  // Values that agree with their column keep no table of their own.
  TTabelTipuri uniforme;
  uniforme.Redimensioneaza(5, 2);
  for (size_t i = 0; i < 5; ++i)
    for (size_t j = 0; j < 2; ++j) uniforme.Seteaza(i, j, int32_t(j) * 3);
  EXPECT_FALSE(uniforme.TipuriPerValoare());
  EXPECT_EQ(uniforme[4][1], 3);
  // The values: one table, read by rows.
  TTabelValori v;
  v.Redimensioneaza(3, 2);
  v[1][1] = 7;
  v[2][0] = -5;
  std::vector<std::vector<int64_t>> randuri;
  for (const auto& rand : v) randuri.emplace_back(rand.begin(), rand.end());
  EXPECT_EQ(randuri, (std::vector<std::vector<int64_t>>{{0, 0}, {0, 7}, {-5, 0}}));
}

}  // namespace
}  // namespace evaluare_stat_test
}  // namespace calculation
