// The demo school's whole statement, in each variant, against reviewed
// reference files: a changed figure shows as a diff. Set
// QUENDEL_UPDATE_GOLDEN=1 to write the references anew, then review them.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace {

QString Referinta(int varianta) {
  return testsupport::SourceDir() + QStringLiteral("/tests/calculation/golden/stat_demo_v%1.csv").arg(varianta);
}

class StatDemoGolden : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { ElibereazaStatele(); }
  void TearDown() override { ElibereazaStatele(); }
  testsupport::TempRoot root;
};

TEST_P(StatDemoGolden, MatchesTheReviewedStatement) {
  const int varianta = GetParam();
  tools::ScrieInstitutiaDemo("C:\\Scoala\\");
  TImageColection& s = CreeazaStatDePlata("C:\\Scoala\\");
  SetStatCurent(&s);
  test::Mesaje m;
  const TStatEvaluat r = EvalueazaStatul(s, varianta);
  // Every variable computes: no failure value anywhere, no message shown.
  EXPECT_TRUE(r.Erori.empty()) << r.Erori.front().toStdString();
  EXPECT_TRUE(m.lista.isEmpty()) << m.lista.join(QLatin1Char('\n')).toStdString();
  const QString csv = StatInCsv(r);
  if (qEnvironmentVariableIntValue("QUENDEL_UPDATE_GOLDEN") == 1) {
    QFile f(Referinta(varianta));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(csv.toUtf8());
    return;
  }
  QFile f(Referinta(varianta));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Referinta(varianta).toStdString();
  const QStringList asteptat = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  const QStringList obtinut = csv.split(QLatin1Char('\n'));
  // Line by line, so that a difference names its employee.
  ASSERT_EQ(obtinut.size(), asteptat.size());
  for (int i = 0; i < obtinut.size(); ++i)
    EXPECT_EQ(obtinut[i].toStdString(), asteptat[i].toStdString()) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Variante, StatDemoGolden, ::testing::Values(0, 1, 2));

// The pay of one employee of each employment kind, worked by hand from the
// demo's October 2008 figures (amounts in lei; contributions 9,5 % social
// insurance, 0,5 % unemployment, 5,5 % health; the personal deduction of 250
// lei plus 100 per dependant, reduced linearly for a gross above 1000 lei and
// raised to the next 10 lei; tax 16 %):
//  Popescu, teacher, 3 dependants: gross 1450 + seniority 25 % 363 + form
//    master 100 + bonus 150 = 2063; 196, 10, 113; union 1 % of 1450 = 15;
//    net income 1729; deduction 550 × (1 - 1063/2000) = 257,7 -> 260; tax
//    16 % of 1469 = 235; rest 2063 - 319 - advance 300 - 235 - CAR 100 - 15 = 1094.
//  Ionescu, completed teacher (14 + 4 hours), 1 dependant, a correction of 25:
//    here 1397 + 25 = 1422, at the completion 322 + 48 + 50 = 420; social
//    insurance on 1817 (the correction left out) = 173, unemployment on the
//    totals 1767 = 9, health on 1842 = 101, union 15; net income 1544;
//    deduction 350 × (1 - 842/2000) = 202,6 -> 210; tax 16 % of 1334 = 213;
//    rest of the pay made here 1422 - 283 - 213 - 15 = 911.
//  Stefanescu, teacher with a secondary post, 20 days and 3 of sick leave
//    (60 + 240): 1113 + 426 + 154 + 87 + 300 = 2080; social insurance on 1780
//    plus 3 of 23 days of the 540 lei minimum of October 2008 (70,4): 9,5 %
//    of 1850,4 = 175,8 -> 176; 10; 98; union 18; net 1778; deduction 250 ×
//    (1 - 1080/2000) = 115 -> 120; tax 16 % of 1658 = 265; rest 2080 - 284 -
//    300 - 265 - 18 = 1213.
//  Georgescu, completed teacher with a secondary post, 18 days and 5 of rest
//    leave, 4 dependants: here 1469 + leave 409 = 1878, at the completion 654;
//    241 on 2532, unemployment on 2482 = 12, 139, union 1 % of 1905 = 19; net
//    2121; deduction 650 × (1 - 1532/2000) = 152,1 -> 160; tax 16 % of 1961 =
//    314; rest 1878 - 392 - 314 - 100 - 19 = 1053.
//  Vasilescu, secretary, night bonus 25 % 245 and 16 night hours 23: 980 + 147
//    + 245 + 23 = 1395; 133, 7, 77, union 10; net 1168; deduction 350 × (1 -
//    395/2000) = 280,9 -> 290; tax 16 % of 878 = 140; rest 1395 - 217 - 300 -
//    140 - 10 = 728.
//  Dumitru, administrator with half a guard's post, a correction of 25: 1020 +
//    350 + seniority 343 = 1713, gross 1738; 163 on 1713, 9, 96, union 14; net
//    1456; deduction 350 × (1 - 738/2000) = 220,9 -> 230; tax 196; rest 1738 -
//    268 - 196 - 14 = 1260.
//  Munteanu, paid by the hour, 14 hours of 1450/18: 1128; 107, 6, 62; net 953;
//    deduction 250 × (1 - 128/2000) = 234 -> 240; tax 16 % of 713 = 114; rest
//    1128 - 175 - 300 - 114 - 100 = 439.
TEST(StatDemoPlata, EachEmploymentKindIsPaidAsWorkedByHand) {
  testsupport::TempRoot root;
  ElibereazaStatele();
  tools::ScrieInstitutiaDemo("C:\\Scoala\\");
  TImageColection& s = CreeazaStatDePlata("C:\\Scoala\\");
  SetStatCurent(&s);
  test::Mesaje m;
  const TStatEvaluat r = EvalueazaStatul(s, 0);
  auto valoare = [&](const char* angajat, int32_t specialId) -> int64_t {
    for (size_t i = 0; i < r.Angajati.size(); ++i) {
      if (platform::FromAnsi(r.Angajati[i]) != QString::fromUtf8(angajat)) continue;
      for (size_t j = 0; j < r.Coloane.size(); ++j)
        if (r.Coloane[j].SpecialId == specialId) return r.Valori[i][j];
    }
    ADD_FAILURE() << angajat << " " << specialId;
    return 0;
  };
  struct Plata {
    const char* angajat;
    int64_t brut, cas, somaj, cass, deducere, venitNet, impozit, rest;
  };
  const Plata plati[] = {
      {"Popescu", 2063, 196, 10, 113, 260, 1729, 235, 1094},   {"Ionescu", 1842, 173, 9, 101, 210, 1544, 213, 911},
      {"Ştefănescu", 2080, 176, 10, 98, 120, 1778, 265, 1213}, {"Georgescu", 2532, 241, 12, 139, 160, 2121, 314, 1053},
      {"Vasilescu", 1395, 133, 7, 77, 290, 1168, 140, 728},    {"Dumitru", 1738, 163, 9, 96, 230, 1456, 196, 1260},
      {"Munteanu", 1128, 107, 6, 62, 240, 953, 114, 439},
  };
  for (const Plata& p : plati) {
    SCOPED_TRACE(p.angajat);
    EXPECT_EQ(valoare(p.angajat, 63000), p.brut);  // Venit brut cumulat
    EXPECT_EQ(valoare(p.angajat, 75253), p.cas);
    EXPECT_EQ(valoare(p.angajat, 70000), p.somaj);
    EXPECT_EQ(valoare(p.angajat, 80000), p.cass);
    EXPECT_EQ(valoare(p.angajat, 101000), p.deducere);
    EXPECT_EQ(valoare(p.angajat, 100000), p.venitNet);
    EXPECT_EQ(valoare(p.angajat, 110000), p.impozit);
    // The rest to pay goes to the personal account or is paid in cash, never both.
    const int64_t cont = valoare(p.angajat, 300000), numerar = valoare(p.angajat, 310000);
    EXPECT_EQ(cont + numerar, p.rest);
    EXPECT_TRUE(cont == 0 || numerar == 0);
  }
  EXPECT_TRUE(r.Erori.empty());
  EXPECT_TRUE(m.lista.isEmpty());
  ElibereazaStatele();
}

}  // namespace
// The statement of a 2,000-employee institution in each variant, pinned by
// the hash of its CSV: the evaluation's fast paths (the cache, the
// preallocated rows) must not move one leu at this size either.
TEST(StatMareGolden, EveryVariantKeepsItsValues) {
  testsupport::TempRoot root;
  ElibereazaStatele();
  tools::OptiuniDemo o;
  o.NumarAngajati = 2000;
  tools::ScrieInstitutiaDemo("C:\\Mare\\", o);
  TImageColection& s = CreeazaStatDePlata("C:\\Mare\\");
  SetStatCurent(&s);
  test::Mesaje m;
  const char* asteptat[] = {"189f384f5e7c7d2b05f1ec24d23a0de51db4d1b1d1ee281ea85a7ae8d5409356",
                            "5cd6e82adae1253f307a30ab928aebbf8a8586e756fbe394f4abbdb87291ec3d",
                            "c560a0080fca9ab7fd7d95d9cfc51ee714072457d9fd85c11c5d227df63649c2"};
  for (int varianta = 0; varianta < 3; ++varianta) {
    const TStatEvaluat r = EvalueazaStatul(s, varianta);
    ASSERT_EQ(r.Angajati.size(), 2000u);
    EXPECT_TRUE(r.Erori.empty());
    const QByteArray sha = QCryptographicHash::hash(StatInCsv(r).toUtf8(), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(sha.toStdString(), asteptat[varianta]) << "variant " << varianta;
  }
  EXPECT_TRUE(m.lista.isEmpty());
  ElibereazaStatele();
}

}  // namespace calculation
