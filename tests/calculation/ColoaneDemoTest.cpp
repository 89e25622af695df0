#include <gtest/gtest.h>

#include "calculation/ActualizeazaColoanele.h"
#include "calculation/DateRebuild.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace {

const char* kFolder = "C:\\Demo\\";

// The demo school's statement, rebuilt the way the statement rebuilds itself:
// its configuration, bonuses, deductions, positions, employees and month.
class ColoaneDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ElibereazaStatele();
    tools::ScrieInstitutiaDemo(kFolder);
    stat = &CreeazaStatDePlata(kFolder);
    SetStatCurent(stat);
  }
  void TearDown() override { ElibereazaStatele(); }

  // As every evaluator does: the statement rebuilds itself from its own data.
  void Reconstruieste(int varianta) { stat->ActualizeazaColoanele(varianta, varianta == 1); }
  std::string Lista() const {
    std::string r;
    for (int i = 0; i < stat->LiniaDeCalcul.Count(); ++i) {
      const auto& c = stat->LiniaDeCalcul.Coloana(i);
      r += c.NumeColoana + ";" + std::to_string(c.Grupa) + ";" + std::to_string(c.GetSpecialIdVariabila()) + "\n";
    }
    return r;
  }

  testsupport::TempRoot root;
  test::Mesaje mesaje;
  TImageColection* stat = nullptr;
};

// The payroll statement of October 2008 (the demo's "Data calcul salarii" is
// set, without masking the compensation): the groups the month's list does not
// hold first, in build order (position 0), then the list's groups in its order;
// the compensation columns (1402, 1404) and the social-insurance column
// (75253) stay, the supplementary pension (75000) is dropped; the OUG 68/2004
// column heads the base-salary bonus run, as no bonus is an OUG 123 one; the
// three bonuses are of class 0 (1501 on), the night bonus in the second pass.
TEST_F(ColoaneDemo, PayrollStatementColumns) {
  Reconstruieste(0);
  EXPECT_EQ(Lista(),
            "Salar conform grilei;1079;906\n"
            "Zile CM Fond Salarii;1103;1316\n"
            "Zile CM Fond CAS;1107;1317\n"
            "Zile ingrijire copil;1115;1315\n"
            "Zile ingrijire copil mic fara plata;1115;1318\n"
            "Salar Pentru Timp Lucrat;1130;1400\n"
            "Compensare Salar Pentru Timp Lucrat;1131;1402\n"
            "Salar Pentru Timp Lucrat Indexat;1132;1404\n"
            "Venit brut;1331;35784\n"
            "Venit brut total;1332;35785\n"
            "Venit brut somaj;1333;35786\n"
            "Venit brut pensii;1334;35787\n"
            "Venit brut sanatate;1335;35788\n"
            "%;1160;6900\n"
            "Spor Vechime;1170;7000\n"
            "TOTAL CONCEDIU;1180;14000\n"
            "numar ore 50%;1200;9250\n"
            "numar ore 100%;1210;9300\n"
            "Suma;1220;9400\n"
            "Ore suplim. 75;1223;152000\n"
            "Ore suplim. 100;1224;153000\n"
            "Suma;1227;154000\n"
            "nr. ore;1230;9700\n"
            "suma;1230;9800\n"
            "Nr ore sambata duminica;1235;9225\n"
            "Suma ore sambata duminica;1235;9229\n"
            "Prima de vacanta;1365;9260\n"
            "C.M. Fond Salarii;1240;15000\n"
            "Concediu pentru \xEE"
            "ngrijire copil (CAS);1260;15150\n"
            "C.M. Fond C.A.S.;1250;15100\n"
            "TOTAL SALAR;1155;5050\n"
            // The bonuses' ids by their class: the form-master bonus's
            // (class 4) starts at 3101, the others (class 0) at 1501.
            "Spor de noapte;1270;1502\n"
            "TOTAL;1280;16000\n"
            "Prime;1290;17000\n"
            "Prima de instalare;1292;17001\n"
            "Alte prime;1293;17002\n"
            "Alte prime 2;1294;17003\n"
            "Alte sporuri;1311;19001\n"
            "Alte sporuri 2;1312;19002\n"
            "Postliceala;1340;40000\n"
            "Completare norma;1350;50000\n"
            "Venit brut cumulat;1390;63000\n"
            "CASS (5,5%);1420;80000\n"
            "Salar Net;1430;85000\n"
            "Salar net cumulat;1440;90000\n"
            "Cheltuieli profesionale;1450;95000\n"
            "Venit net;1460;100000\n"
            "Deducerea personala suplimentara;1480;102000\n"
            "Impozit;1500;110000\n"
            "Avans;1510;150000\n"
            "Brut alte scoli pt. calcul deducere;1353;152001\n"
            "Sindicat alte scoli pt. fisa fiscala;1357;152002\n"
            "Avans alte venituri;1520;151000\n"
            "Venit scutit de impozit;1485;35789\n"
            "Sindicat;1425;500000\n"
            "Salar Conform \xCE"
            "ncadrarii;1080;1000\n"
            "Numar zile lucrate;1090;1100\n"
            "Numar zile concediu medical;1100;1200\n"
            "Numar zile concedii de odihna;1110;1300\n"
            "Salar de baza conform OUG 68/2004;1143;1432\n"
            "Spor de vechime;1140;1501\n"
            "Spor de dirigentie;1140;3101\n"
            "TOTAL SALARII DE BAZA;1150;5000\n"
            "Numar ore;1190;9200\n"
            "Venit brut;1330;30000\n"
            "Somaj (0,50%);1400;70000\n"
            "Contributie CAS (9,50%);1410;75253\n"
            "Deducerea personala de baza;1470;101000\n"
            "Venit impozabil;1490;105000\n"
            "CAR;1530;200001\n"
            "Cont Personal;1540;300000\n"
            "Rest de plata;1550;310000\n");
  EXPECT_TRUE(mesaje.lista.isEmpty());
  // A second rebuild gives the same columns.
  const std::string prima = Lista();
  Reconstruieste(0);
  EXPECT_EQ(Lista(), prima);
  // The text pay slips find each base-salary bonus at its place in this list.
  EXPECT_EQ(stat->Coloane.ColoaneSporuri, (std::vector<int32_t>{0 * 1000 + 60, 1 * 1000 + 61}));
  EXPECT_EQ(stat->LiniaDeCalcul.Coloana(60).NumeColoana, "Spor de vechime");
}

TEST_F(ColoaneDemo, StaffingTableKeepsEveryColumnAsBuilt) {
  Reconstruieste(1);
  const std::string l = Lista();
  // Pool A in order, the first bonus pass with the OUG 68/2004 column, pool B ...
  EXPECT_NE(l.find("Salar Pentru Timp Lucrat Indexat;1132;1404\n"
                   "Salar pentru timp lucrat;1133;1404\n"),
            std::string::npos);
  EXPECT_NE(l.find("Salar de baza conform OUG 68/2004;1143;1432\n"
                   "Spor de vechime;1140;1501\n"
                   "Spor de dirigentie;1140;3101\n"
                   "TOTAL SALARII DE BAZA;1150;5000\n"),
            std::string::npos);
  // ... both contribution columns, the deductions, the personal account and the rest to pay last.
  EXPECT_NE(l.find("Contributie CAS (9,50%);1410;75253\nContributie CAS (9,50%);1410;75000\n"), std::string::npos);
  const std::string coada =
      "Venit scutit de impozit;1485;35789\nSindicat;1425;500000\nCAR;1530;200001\nCont Personal;1540;300000\n"
      "Rest de plata;1550;310000\n";
  EXPECT_EQ(l.substr(l.size() - coada.size()), coada);
  // The summaries' 75 and the hidden second view.
  EXPECT_EQ(stat->LiniaDeCalcul.Count(), 76);
}

TEST_F(ColoaneDemo, SummariesKeepTheVisibleGroupsAndPassTheUniquenessCheck) {
  Reconstruieste(2);
  const std::string l = Lista();
  // The hidden second view of the compensated salary goes; the special-id rules do not apply.
  EXPECT_NE(l.find("Compensare Salar Pentru Timp Lucrat;1131;1402\nSalar Pentru Timp Lucrat Indexat;1132;1404\n"),
            std::string::npos);
  EXPECT_EQ(l.find(";1133;"), std::string::npos);
  EXPECT_NE(l.find("Contributie CAS (9,50%);1410;75253\nContributie CAS (9,50%);1410;75000\n"), std::string::npos);
  EXPECT_NE(l.find("%;1220;9351\nSpor PCO;1220;9361\n"), std::string::npos);
  // The statement's 70 and 1402, 1404, 9351, 9361, 75253.
  EXPECT_EQ(stat->LiniaDeCalcul.Count(), 75);
}

}  // namespace
}  // namespace calculation

namespace calculation {
namespace {

// A town hall of February 2010 (the README's: the demo written with no
// employees, made a town hall), its form-master bonus kept at its December
// 2009 amount or paid as a bonus of the month: neither column stands on the
// statement or the summaries while none of its staff has the bonus, and both
// come back for a school and for a town hall whose teacher has it.
TEST(ColoaneDemo2010, ATownHallLeavesOffTheFormMasterBonusNoneOfItsStaffHas) {
  testsupport::TempRoot root;
  test::Mesaje mesaje;
  struct Caz {
    const char* cine;
    int32_t angajati;
    bool primarie;
    bool cuBonus;
  } cazuri[] = {
      {"school", 12, false, true}, {"town hall", 0, true, false}, {"town hall with a teacher", 1, true, true}};
  for (const Caz& k : cazuri) {
    for (int32_t clasificare : {0, 1}) {
      SCOPED_TRACE(std::string(k.cine) + (clasificare ? ", kept from December 2009" : ", paid in the month"));
      ElibereazaStatele();
      tools::OptiuniDemo o;
      o.An = 2010;
      o.Luna = 2;
      o.ZileLucratoare = 20;
      o.NumarAngajati = k.angajati;  // the first of the demo is a form master
      tools::ScrieInstitutiaDemo(kFolder, o);
      TImageColection& stat = CreeazaStatDePlata(kFolder);
      SetStatCurent(&stat);
      stat.Configurare()->Inregistrare()->SetFolosescFisaPersonalaScurta1(k.primarie);
      stat.ListaSporuri()->SporDupaNume("Spor de dirigentie")->Inregistrare()->SetClasificareIan20101(clasificare);
      for (int v : {0, 2}) {
        stat.ActualizeazaColoanele(v, false);
        std::vector<std::string> n;
        for (int i = 0; i < stat.LiniaDeCalcul.Count(); ++i) n.push_back(stat.LiniaDeCalcul.Coloana(i).NumeColoana);
        const char* coloana = clasificare ? "Spor de dirigentie - dec 2009" : "Spor de dirigentie";
        EXPECT_EQ(std::count(n.begin(), n.end(), coloana), k.cuBonus ? 1 : 0) << v;
        // The seniority bonus, which non-teaching staff have too, stays.
        EXPECT_EQ(std::count(n.begin(), n.end(), "Spor de vechime"), 1) << v;
      }
      ElibereazaStatele();
    }
  }
}

// February 2010, with the 2010 order in force: the December 2009 columns come
// first and the statement still tells its columns apart.
TEST(ColoaneDemo2010, AllVariantsRebuildWithTheDecember2009Columns) {
  testsupport::TempRoot root;
  test::Mesaje mesaje;
  ElibereazaStatele();
  tools::OptiuniDemo o;
  o.An = 2010;
  o.Luna = 2;
  o.ZileLucratoare = 20;
  tools::ScrieInstitutiaDemo(kFolder, o);
  TImageColection& stat = CreeazaStatDePlata(kFolder);
  SetStatCurent(&stat);
  // The form-master bonus keeps its December 2009 amount.
  stat.ListaSporuri()->GetSpor(1)->Inregistrare()->SetClasificareIan20101(1);
  for (int v : {0, 1, 2}) {
    try {
      stat.ActualizeazaColoanele(v, v == 1);  // the staffing table skips the check
    } catch (const platform::Exception& e) {
      FAIL() << v << " " << e.Message().toStdString();
    }
    std::vector<std::string> n;
    for (int i = 0; i < stat.LiniaDeCalcul.Count(); ++i) n.push_back(stat.LiniaDeCalcul.Coloana(i).NumeColoana);
    for (const char* c : {"Conform grilei - dec 2009", "Spor de dirigentie - dec 2009", "Spor de vechime - dec 2009",
                          "Sume compensatorii tranzitorii"})
      EXPECT_EQ(std::count(n.begin(), n.end(), c), 1) << v << " " << c;
    // Bonuses not classified go through the second pass; the classified one has no column of its own.
    EXPECT_EQ(std::count(n.begin(), n.end(), "Spor de vechime"), 1) << v;
    EXPECT_EQ(std::count(n.begin(), n.end(), "Spor de dirigentie"), 0) << v;
    EXPECT_EQ(std::count(n.begin(), n.end(), "TOTAL SALARII DE BAZA"), 0) << v;
  }
  ElibereazaStatele();
}

}  // namespace
}  // namespace calculation

namespace calculation {
namespace {

// An hour-bonus amount reads the bonuses of its employee's statement as they
// stand: reading the data files again (which frees the old lists) is followed
// without a new rebuild, as by the text pay slips, which do not rebuild.
TEST(ColoaneDemoOre, AmountFollowsTheListsReadAgain) {
  testsupport::TempRoot root;
  test::Mesaje mesaje;
  ElibereazaStatele();
  tools::ScrieInstitutiaDemo(kFolder);
  TImageColection& stat = CreeazaStatDePlata(kFolder);
  SetStatCurent(&stat);
  auto* cfg = stat.Configurare()->Inregistrare();
  cfg->SetStringByName("UserPco1DenumireColoana", "Garda");
  cfg->SetIntegerByName("UserPco1ModStabilireNrOre", 4);
  cfg->SetIntegerByName("UserPco1CifraStabilireNrOre", 16000);  // 160 hours
  data::TSpor* noapte = stat.ListaSporuri()->GetSpor(2);
  ASSERT_EQ(noapte->Inregistrare()->GetNumeSpor1(), "Spor de noapte");
  noapte->Inregistrare()->SetBooleanByName("UserPco1SeAplicaLa", true);
  // A non-didactic employee with the night bonus (25 %).
  int ales = -1;
  for (int i = 0; i < stat.ListaAngajati().NumarAngajati() && ales < 0; ++i) {
    data::TAngajat* a = stat.ListaAngajati().GetAngajat(i);
    if (!a->EsteDidactic() && a->GetFunctiaNondidacticaBaza()->Sporuri.size() > 1) ales = i;
  }
  ASSERT_GE(ales, 0);
  stat.ListaAngajati().GetAngajat(ales)->Inregistrare()->SetIntegerByName("UserPco1NrOre", 1000);
  stat.SalveazaFisierele(kFolder);
  stat.ActualizeazaColoanele(1, true);
  TVariabila* suma = nullptr;
  for (int i = 0; i < stat.LiniaDeCalcul.Count(); ++i)
    if (stat.LiniaDeCalcul.Coloana(i).NumeColoana == "Suma|Garda") suma = stat.LiniaDeCalcul.Coloana(i).GetVariabila();
  ASSERT_NE(suma, nullptr);
  // A monthly salary of 2000 (the salary rules are checked on their own).
  test::Constanta salar(2000);
  auto* sumaOre = dynamic_cast<TSporUtilizator_SumaOre*>(suma);
  ASSERT_NE(sumaOre, nullptr);
  sumaOre->SalarLunar = &salar;
  auto valoare = [&] {
    test::ContextTest X;
    X.Angajat = stat.ListaAngajati().GetAngajat(ales);
    return suma->GetValoare(&X);
  };
  // 10 hours at 2000 over 160: 125, and 25 % of it: 156.25.
  EXPECT_EQ(valoare(), 156);
  // The night bonus becomes 50 % in the files, which are read again.
  auto* metoda = dynamic_cast<data::TMetodaCalculSporProcent*>(noapte->Variante[0].get());
  ASSERT_NE(metoda, nullptr);
  metoda->InregistrareProcent()->SetProcent1(500000);
  stat.SalveazaFisierele(kFolder);
  stat.IncarcaFisierele(kFolder);
  ASSERT_NE(stat.ListaSporuri()->GetSpor(2), noapte);
  // The employees read again know their bonus positions once told (the rebuild does it too).
  stat.ListaAngajati().GetAngajat(ales)->ActualizeazaIndexSporuri();
  EXPECT_EQ(valoare(), 188);  // 125 and 50 %: 187.5
  ElibereazaStatele();
}

}  // namespace
}  // namespace calculation
