// The archive holds what the statement paid, under the rules of 2009 and
// under the 2010 grid order alike: December 2009 and January 2010 closed in a
// row with a teacher, a non-teaching employee and a town-hall employee, then
// the 13th salary of 2010 taken from that archive.
#include <gtest/gtest.h>

#include <map>

#include "calculation/ColoaneDec2009.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/Salariul13.h"
#include "month/InchidereLuna.h"
#include "month/Salariul13Preluare.h"
#include "month/StepNextMonth.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/Paradox.h"
#include "tests/month/MonthTestSupport.h"
#include "tools/InstitutieDemo.h"

namespace month {
namespace {

const QString kDate = QStringLiteral("C:\\Scoala\\");

// The demo school's employees of the test: a teacher on a full norm, a
// non-teaching secretary, and a guard kept on the town-hall personal sheet.
constexpr int kProfesor = 0, kSecretar = 4, kPrimarie = 8;

struct Arhivat {
  int64_t Baza = 0, Vechime = 0, Odihna = 0;
  bool operator==(const Arhivat&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Arhivat& a) {
  return o << "{baza " << a.Baza << ", vechime " << a.Vechime << ", odihna " << a.Odihna << "}";
}

class ArhivaSalarii : public ::testing::Test {
 protected:
  void SetUp() override {
    calculation::ElibereazaStatele();
    vechi_ = data::CaleDate;
    month::test::Instaleaza(QUENDEL_SELBRIN, kCaleSelbrin);
    tools::OptiuniDemo o;
    o.NumarAngajati = 9;
    o.Luna = 12;
    o.An = 2009;
    o.ZileLucratoare = 21;
    tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
    calculation::TImageColection& s = calculation::CreeazaStatDePlata("C:\\Scoala\\");
    calculation::SetStatCurent(&s);
    data::CaleDate = "C:\\Scoala\\";
    Angajat(kPrimarie).Inregistrare()->SetModelFisaPersonala1(2);
  }
  void TearDown() override {
    calculation::ElibereazaStatele();
    data::CaleDate = vechi_;
    platform::ResetHeadlessAnswers();
  }
  calculation::TImageColection& Stat() { return calculation::StatDePlataCurent(); }
  data::TAngajat& Angajat(int i) { return *Stat().ListaAngajati().GetAngajat(i); }
  std::string Cnp(int i) { return Angajat(i).Inregistrare()->GetCodNumericPersonal1(); }

  // The statement's value of the column with that special id (0 without it).
  static int64_t Coloana(const calculation::TStatEvaluat& v, int angajat, int32_t id) {
    int64_t s = 0;
    for (size_t k = 0; k < v.Coloane.size(); ++k)
      if (v.Coloane[k].SpecialId == id) s += v.Valori[static_cast<size_t>(angajat)][k];
    return s;
  }
  // The statement's bonus columns of one employee: the sum of those paid
  // with the base salaries, and of those that pay seniority beside them.
  static std::pair<int64_t, int64_t> SporuriPeStat(const calculation::TStatEvaluat& v, int angajat) {
    std::pair<int64_t, int64_t> r{0, 0};
    const data::TListaSporuri& sporuri = calculation::ListaSporuriCurenta();
    for (size_t k = 0; k < v.Coloane.size(); ++k) {
      const data::TSpor* spor = sporuri.SporDupaNume(v.Coloane[k].NumeColoana);
      if (!spor) continue;
      const int64_t x = v.Valori[static_cast<size_t>(angajat)][k];
      if (spor->Inregistrare()->GetSalarDeBaza1())
        r.first += x;
      else if (calculation::SporPlatesteVechime(*spor))
        r.second += x;
    }
    return r;
  }
  static bool AreColoana(const calculation::TStatEvaluat& v, int32_t id) {
    for (const auto& c : v.Coloane)
      if (c.SpecialId == id) return true;
    return false;
  }
  // The archive's row of an employee for a month.
  Arhivat DinArhiva(const std::string& cnp, const std::string& luna, const std::string& an) {
    const platform::ParadoxTable t = platform::ParadoxTable::Read(kDate + "arhiva.DB");
    int gasite = 0;
    Arhivat a;
    for (size_t r = 0; r < t.Rows().size(); ++r)
      if (t.Value(r, "CNPAngajat").AsText() == cnp && t.Value(r, "Luna").AsText() == luna &&
          t.Value(r, "Anul").AsText() == an) {
        ++gasite;
        a = {t.Value(r, "TotalSalariiDeBazaTL").AsInteger(), t.Value(r, "SporVechimeTL").AsInteger(),
             t.Value(r, "ConcediuOdihna").AsInteger()};
      }
    EXPECT_EQ(gasite, 1) << cnp << " " << luna << "." << an;
    return a;
  }
  void Inchide() {
    TGazdaCiclu g;
    g.Vrajitor = [](TRaspunsuriLunaUrmatoare& r) { return AlegeLunaUrmatoare(nullptr, r); };
    g.ActualizeazaAntet = [](const QString&) {};
    ASSERT_TRUE(InchideLuna(g));
  }

  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};

 private:
  data::AnsiString vechi_;
};

TEST_F(ArhivaSalarii, ArhivaTineCeAPlatitStatulInAmbeleReguli) {
  const int angajati[] = {kProfesor, kSecretar, kPrimarie};

  // December 2009, the rules of 2009: the statement has its columns of base
  // salaries (5000), seniority bonus (7000) and rest-leave pay (14000).
  Stat().ActualizeazaColoanele(0, false);
  const calculation::TStatEvaluat dec = calculation::EvalueazaStatul(Stat(), 0);
  ASSERT_TRUE(AreColoana(dec, 5000));
  std::map<int, Arhivat> asteptatDec;
  for (int i : angajati) asteptatDec[i] = {Coloana(dec, i, 5000), Coloana(dec, i, 7000), Coloana(dec, i, 14000)};
  Inchide();
  ASSERT_EQ(calculation::DateLunaCurenta().FLuna, 1);
  ASSERT_EQ(calculation::DateLunaCurenta().FAn, 2010);

  // January 2010, the 2010 grid order: the December 2009 figures of the three
  // (grid salary, seniority bonus; no bonus of December 2009).
  const std::map<int, std::pair<int64_t, int64_t>> dec2009 = {
      {kProfesor, {2000, 500}}, {kSecretar, {1450, 218}}, {kPrimarie, {700, 105}}};
  for (const auto& [i, cifre] : dec2009) {
    Angajat(i).Inregistrare()->SetInt64ByName("BazaDec2009_1", cifre.first);
    Angajat(i).Inregistrare()->SetInt64ByName("VechimeDec2009_1", cifre.second);
  }
  Stat().ActualizeazaColoanele(0, false);
  const calculation::TStatEvaluat ian = calculation::EvalueazaStatul(Stat(), 0);
  // The statement has no column 5000 or 7000 now: it pays the December 2009
  // amounts (901 the grid salary, 802-806 its bonuses, 902 its seniority
  // bonus) through the salary for time worked (1400).
  ASSERT_FALSE(AreColoana(ian, 5000));
  ASSERT_FALSE(AreColoana(ian, 7000));
  ASSERT_TRUE(AreColoana(ian, 901));
  std::map<int, Arhivat> asteptatIan;
  for (int i : angajati) {
    // Each of the three worked the whole month: paid the month's amounts.
    const int64_t grila = Coloana(ian, i, 901) + Coloana(ian, i, 802) + Coloana(ian, i, 803) + Coloana(ian, i, 804) +
                          Coloana(ian, i, 805) + Coloana(ian, i, 806);
    ASSERT_EQ(Coloana(ian, i, 1400), grila + Coloana(ian, i, 902)) << i;
    // The school's own bonuses stay on the statement in 2010: those paid
    // with the base salaries count as base salaries, as 2009's total of
    // base salaries counted them; one that pays seniority beside them
    // counts as seniority.
    const auto sporuri = SporuriPeStat(ian, i);
    asteptatIan[i] = {grila + sporuri.first, Coloana(ian, i, 902) + sporuri.second, Coloana(ian, i, 14000)};
  }
  Inchide();

  // The table: every archived figure is that month's statement column.
  for (int i : angajati) {
    SCOPED_TRACE(i);
    EXPECT_EQ(DinArhiva(Cnp(i), "12", "2009"), asteptatDec[i]);
    EXPECT_EQ(DinArhiva(Cnp(i), "1", "2010"), asteptatIan[i]);
  }
  // Not 0 in either month: the base salary was paid every month.
  for (int i : angajati) {
    EXPECT_GT(asteptatDec[i].Baza, 0) << i;
    EXPECT_GT(asteptatIan[i].Baza, 0) << i;
  }

  // The 13th salary of 2010 from the archive, worked by hand. Only January
  // 2010 is archived for 2010, so each person's total is that month's base.
  // January: the grid salary of December 2009 is paid whole (whole month,
  // full norm, no compensation while the 2010 order applies), split as the
  // December amounts split, and the school's own bonuses stay on the
  // statement: its seniority bonus and the form-master bonus are paid with
  // the base salaries (as 2009's total of base salaries held them), the
  // night bonus is not.
  //   teacher: grid 2000 (the 500 seniority of December 2009 is not paid
  //     beside the school's seniority bonus); bonuses: seniority 363, form
  //     master 100. Base 2000 + 363 + 100 = 2463.
  //     Media = 2463 x 1000 div 12 = 205250 -> 205 (250 < 500).
  //   secretary: grid 1450 (218 not paid, as above); bonuses: seniority
  //     147, night 245 (not a base salary). Base 1450 + 147 = 1597. Media =
  //     1597000 div 12 = 133083 -> 133.
  //   town hall: grid 700 (105 not paid, as above); seniority bonus 140,
  //     night 175. Base 840. Media = 840000 div 12 = 70000 -> 70.
  // No rest leave: the seniority percent that fits does not change a base.
  const std::map<int, std::pair<int64_t, int64_t>> media = {
      {kProfesor, {2463, 205}}, {kSecretar, {1597, 133}}, {kPrimarie, {840, 70}}};
  const std::vector<TRandArhiva13> randuri = CitesteArhiva13(data::CaleDate);
  const std::unique_ptr<TPreluare13> p = PreiaSalariul13(randuri, "2010");
  EXPECT_EQ(p->NumarErori, 0);
  data::TStat13 stat13;
  ConstruiesteStatul13(*p, CitestePersoane13(data::CaleDate), AngajatiCurenti13(), stat13);
  for (const auto& [i, bm] : media) {
    const auto [baza, m] = bm;
    const data::TInregistrare13* gasit = nullptr;
    for (int g = 0; g < stat13.Count(); ++g)
      for (int k = 0; k < stat13.Grupa(g)->Count(); ++k)
        if (stat13.Grupa(g)->Inregistrare(k)->CNP == Cnp(i)) gasit = stat13.Grupa(g)->Inregistrare(k);
    ASSERT_NE(gasit, nullptr) << i;
    EXPECT_EQ(gasit->Luna(1), baza) << i;
    EXPECT_EQ(gasit->Media(), m) << i;
  }
}

// July 2010, a month whose gross the law cuts by 25 %: the archive keeps
// what was paid after the cut. The town-hall employee worked by hand: the
// seniority of December 2009, 105, is archived as 105 - 26,25 (26) = 79;
// his grid salary 700 with the bonuses the statement pays with the base
// salaries, each cut by a quarter. His seniority is that of December 2009
// alone: beside a seniority bonus of the statement it would not be paid.
TEST_F(ArhivaSalarii, ArhivaScadeReducereaLunii) {
  calculation::DateLunaCurenta().FLuna = 7;
  calculation::DateLunaCurenta().FAn = 2010;
  auto& cfg = *calculation::ConfigurareCurenta().Inregistrare();
  cfg.SetLg319_auto_luna1(7);
  cfg.SetLg319_auto_anul1(2010);
  cfg.SetLg319_auto_procent1(250000);
  const int angajati[] = {kProfesor, kSecretar, kPrimarie};
  const std::map<int, std::pair<int64_t, int64_t>> dec2009 = {
      {kProfesor, {2000, 500}}, {kSecretar, {1450, 218}}, {kPrimarie, {700, 105}}};
  for (const auto& [i, cifre] : dec2009) {
    Angajat(i).Inregistrare()->SetInt64ByName("BazaDec2009_1", cifre.first);
    Angajat(i).Inregistrare()->SetInt64ByName("VechimeDec2009_1", cifre.second);
  }
  std::erase_if(Angajat(kPrimarie).GetFunctiaNondidacticaBaza()->Sporuri,
                [](const platform::AnsiString& n) { return n.size() > 2 && n.substr(2) == "Spor de vechime"; });
  Angajat(kPrimarie).ActualizeazaIndexSporuri();
  Stat().ActualizeazaColoanele(0, false);
  const calculation::TStatEvaluat iul = calculation::EvalueazaStatul(Stat(), 0);
  ASSERT_TRUE(AreColoana(iul, 229314));
  auto taiat = [](int64_t x) {
    const int64_t t = x * 25;
    return x - (t / 100 + (t % 100 >= 50 ? 1 : 0));
  };
  std::map<int, Arhivat> asteptat;
  for (int i : angajati) {
    EXPECT_LT(Coloana(iul, i, 229314), 0) << i;
    const int64_t grila = Coloana(iul, i, 901) + Coloana(iul, i, 802) + Coloana(iul, i, 803) +
                          Coloana(iul, i, 804) + Coloana(iul, i, 805) + Coloana(iul, i, 806);
    const auto sporuri = SporuriPeStat(iul, i);
    asteptat[i] = {taiat(grila + sporuri.first), taiat(Coloana(iul, i, 902) + sporuri.second),
                   taiat(Coloana(iul, i, 14000))};
  }
  EXPECT_EQ(asteptat[kPrimarie].Vechime, 79);
  Inchide();
  for (int i : angajati) EXPECT_EQ(DinArhiva(Cnp(i), "7", "2010"), asteptat[i]) << i;
}

}  // namespace
}  // namespace month
