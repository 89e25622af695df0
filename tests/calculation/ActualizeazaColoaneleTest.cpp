#include <gtest/gtest.h>

#include <QBuffer>

#include "calculation/ActualizeazaColoanele.h"
#include "calculation/ListaColoane.h"
#include "data/Angajat.h"
#include "data/ValueStream.h"
#include "platform/Exceptions.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace calculation;

namespace {

struct Rebuild : ::testing::Test {
  testsupport::TempRoot root;
  TCatalogVariabile c;
  TStareColoane s;
  TDateRebuild d;
  std::vector<AnsiString> luna;
  test::Mesaje mesaje;

  Rebuild() {
    RecreeazaVariabilele(c);
    d.CaleDate = "C:\\Date\\";
    d.ColoaneLuna = &luna;
    // The two views of the compensated salary (1132, 1133) share a special id: a month shows one.
    luna = {"Salar Pentru Timp Lucrat Indexat|1132|0"};
    d.Luna = 3;
    d.Anul = 2009;
    d.DataCalculSalarii = 1;
    d.CoeficientContributieCas = 1050;
    d.Sporuri = {{"Spor dirigentie", true, false, false, true, 3, 0},
                 {"Spor toxicitate", true, true, false, false, 3, 0},
                 {"Indemnizatie de conducere", true, false, false, false, 0, 0},
                 {"Spor de zi", false, false, true, false, 7, 0}};
    d.Retineri = {{"Sindicat", false, false, 1}, {"Rata CAR", true, false, 2}};
  }
  std::vector<std::string> Nume() const {
    std::vector<std::string> n;
    for (int i = 0; i < c.LiniaDeCalcul.Count(); ++i) n.push_back(c.LiniaDeCalcul.Coloana(i).NumeColoana);
    return n;
  }
  const TColoanaVirtuala* Coloana(const char* nume) const {
    for (int i = 0; i < c.LiniaDeCalcul.Count(); ++i)
      if (c.LiniaDeCalcul.Coloana(i).NumeColoana == nume) return &c.LiniaDeCalcul.Coloana(i);
    return nullptr;
  }
};

QByteArray FisierTotaluri(int32_t specialTotal, int32_t specialTermen, bool taie = false) {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  {
    data::TWriter w(b);
    w.WriteInteger(0);
    w.WriteInteger(1);
    w.WriteInteger(0);
    w.WriteString("Total brut si net");
    w.WriteString("Total");
    w.WriteString("b+n");
    w.WriteInteger(0);
    w.WriteInteger(1);
    w.WriteInteger(0);
    w.WriteInteger(specialTermen);
    for (int i = 0; i < 3; ++i) w.WriteInteger(0);
    w.WriteString("Salar net");
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteInteger(specialTotal);
    w.FlushBuffer();
  }
  return taie ? bytes.left(bytes.size() - 2) : bytes;
}


TEST_F(Rebuild, Variant1KeepsEveryColumnInBuildOrder) {
  ActualizeazaColoanele(c, s, d, 1, true);
  const auto n = Nume();
  // Pool A without the hours column, the first pass, pool B, the second pass, pool C ...
  ASSERT_GE(n.size(), 60u);
  EXPECT_EQ(n[0], "Salar conform grilei");
  EXPECT_EQ(std::count(n.begin(), n.end(), "numar ore efectuate"), 0);
  // The bonus run with the OUG 68/2004 column (every variant): OUG 123 bonuses first.
  EXPECT_EQ(n[18], "Spor toxicitate");
  EXPECT_EQ(n[19], "Salar de baza conform OUG 68/2004");
  EXPECT_EQ(n[20], "%");
  EXPECT_EQ(n[21], "Spor dirigentie");
  EXPECT_EQ(n[22], "Indemnizatie de conducere");
  EXPECT_EQ(n[23], "TOTAL SALARII DE BAZA");
  EXPECT_EQ(n.back(), "Rest de plata");
  EXPECT_EQ(n[n.size() - 2], "Cont Personal");
  // Special ids by class: two bonuses of class 3, one of class 0 (not "Venit net"'s 100000).
  EXPECT_EQ(Coloana("Spor dirigentie")->GetSpecialIdVariabila(), 2701);
  EXPECT_EQ(Coloana("%")->GetSpecialIdVariabila(), 2701);
  EXPECT_EQ(Coloana("Spor toxicitate")->GetSpecialIdVariabila(), 2702);
  EXPECT_EQ(Coloana("Indemnizatie de conducere")->GetSpecialIdVariabila(), 1501);
  EXPECT_EQ(Coloana("Spor de zi")->GetSpecialIdVariabila(), 7001);
  EXPECT_EQ(Coloana("Spor de zi")->Grupa, 1270);
  EXPECT_EQ(Coloana("Sindicat")->GetSpecialIdVariabila(), 200000);
  EXPECT_EQ(Coloana("Rata CAR")->GetSpecialIdVariabila(), 500001);
  EXPECT_EQ(Coloana("Rata CAR")->Grupa, 1425);
  EXPECT_EQ(Coloana("Salar Net")->GetSpecialIdVariabila(), 85000);
  // The text pay slips find each base-salary bonus's column at its place in the final list
  // (the percent column and the OUG 68/2004 column before it counted).
  EXPECT_EQ(s.ColoaneSporuri, (std::vector<int32_t>{0 * 1000 + 21, 1 * 1000 + 18, 2 * 1000 + 22}));
  // The second pass's amount is a summand of TOTAL after its eight catalogue summands.
  auto* total = c.Ca<TVariabilaSumaNedefinita>("TOTAL");
  ASSERT_EQ(total->Count(), 9);
  EXPECT_EQ(total->Item(8).ObiectSuma.get(), Coloana("Spor de zi")->GetVariabila());
}

TEST_F(Rebuild, Variant0PassesTheUniquenessCheckAndOrdersByTheMonthList) {
  luna = {"Salar conform grilei|1079|2",  "X|1132|0",         "Spor|1140|2",      "OUG|1143|2",
          "TOTAL SALARII DE BAZA|1150|2", "Venit net|1460|0", "Salar Net|1430|2", "Rest de plata|1550|2"};
  ActualizeazaColoanele(c, s, d, 0, false);
  const auto n = Nume();
  EXPECT_EQ(std::count(n.begin(), n.end(), "Venit net"), 0);  // group 1460 switched off
  // Unlisted groups sort with the first group (position 0), keeping build order.
  EXPECT_EQ(n[0], "Salar conform grilei");
  // The OUG 123 bonus first, then the OUG 68/2004 column, then the other bonuses.
  const auto oug = std::find(n.begin(), n.end(), "Salar de baza conform OUG 68/2004");
  ASSERT_NE(oug, n.end());
  EXPECT_EQ(*(oug - 1), "Spor toxicitate");
  EXPECT_EQ(*(oug + 1), "%");
  EXPECT_EQ(n.back(), "Rest de plata");
  EXPECT_EQ(n[n.size() - 2], "Salar Net");
  // Without pension mask: the pension column goes, CAS stays and is captioned by the year.
  EXPECT_EQ(std::count(n.begin(), n.end(), "Pensie suplimentara (5 %)"), 0);
  EXPECT_EQ(std::count(n.begin(), n.end(), "Contributie CAS (10,50%)"), 1);
  EXPECT_EQ(c["ContributieCASTransfer"]->NumeTabel, "Contributia|CAS (10,50%)");
  EXPECT_EQ(std::count(n.begin(), n.end(), "CASS (5,5%)"), 1);
  EXPECT_EQ(c["CASSTransfer"]->NumeTabel, "CASS|(5,5%)");
  EXPECT_EQ(std::count(n.begin(), n.end(), "Somaj (1%)"), 1);
  // The list was repaired once: the deduction deducted from the tax is listed.
  EXPECT_TRUE(std::count(luna.begin(), luna.end(), "Rata CAR|500001|1"));
  EXPECT_FALSE(s.ReparaListaColoane);
  // From 2005 on the groups 1450 and 1480 are hidden at every rebuild; not in 2009's list here.
  // The diagnostic files.
  EXPECT_TRUE(root.ReadFile("C:\\Temp\\info coloane.txt").startsWith("Denumire coloana\tGrupa"));
  EXPECT_TRUE(root.ReadFile("C:\\Temp\\lista.txt").startsWith("IDVariabila:\r\n"));
  // A second rebuild yields the same columns.
  ActualizeazaColoanele(c, s, d, 0, false);
  EXPECT_EQ(Nume(), n);
}

TEST_F(Rebuild, Variant2KeepsOnlyVisibleGroups) {
  luna = {"A|1079|3", "B|1080|1", "X|1132|0", "Rest|1550|4"};
  ActualizeazaColoanele(c, s, d, 2, false);
  const auto n = Nume();
  EXPECT_EQ(std::count(n.begin(), n.end(), "Salar conform grilei"), 1);
  EXPECT_EQ(std::count(n.begin(), n.end(), "Salar Conform \xCEncadrarii"), 0);
  EXPECT_EQ(std::count(n.begin(), n.end(), "Contributie CAS (10,50%)"), 2);  // both 1410 columns
}

TEST_F(Rebuild, WithoutTempFolderTheRebuildStillSucceeds) {
  testsupport::TempRoot faraTemp(false);
  EXPECT_NO_THROW(ActualizeazaColoanele(c, s, d, 0, false));
  EXPECT_GT(c.LiniaDeCalcul.Count(), 40);
}

TEST_F(Rebuild, UserTotalsBindToTheRebuiltStatementsColumns) {
  root.WriteFile("C:\\Date\\totaluri.cfg", FisierTotaluri(600100, 85000));
  ActualizeazaColoanele(c, s, d, 1, true);
  ASSERT_EQ(s.TotaluriUtilizator.size(), 1u);
  EXPECT_EQ(c.LiniaDeCalcul.Coloana(0).NumeColoana, "Total brut si net");
  EXPECT_EQ(c.LiniaDeCalcul.Coloana(0).Grupa, 600100);
  EXPECT_EQ(s.TotaluriUtilizator[0]->Total().Termeni[0].VariabilaTermen, c["SalarNetTransfer"]);
  EXPECT_TRUE(mesaje.lista.filter("Nu gasesc").isEmpty());
  // Without a context the total raises instead of reading a missing context's flag.
  EXPECT_THROW(s.TotaluriUtilizator[0]->GetValoare(nullptr), platform::Exception);

  // A term without a column is reported and left out.
  root.WriteFile("C:\\Date\\totaluri.cfg", FisierTotaluri(600100, 4242));
  ActualizeazaColoanele(c, s, d, 1, true);
  EXPECT_EQ(
      mesaje.lista.filter("Nu gasesc variabila [Salar net] necesara pentru calculul sumei [Total brut si net]").size(),
      1);
  test::ContextTest X;
  EXPECT_EQ(s.TotaluriUtilizator[0]->GetValoare(&X), 0);

  // A total that takes the id of another column fails the uniqueness check.
  root.WriteFile("C:\\Date\\totaluri.cfg", FisierTotaluri(85000, 30000));
  EXPECT_THROW(ActualizeazaColoanele(c, s, d, 0, false), platform::Exception);
}

TEST_F(Rebuild, DamagedTotalsFileLeavesNoColumnOnAFreedVariable) {
  root.WriteFile("C:\\Date\\totaluri.cfg", FisierTotaluri(600100, 85000));
  ActualizeazaColoanele(c, s, d, 1, true);
  root.WriteFile("C:\\Date\\totaluri.cfg", FisierTotaluri(600100, 85000, true));
  EXPECT_THROW(ActualizeazaColoanele(c, s, d, 1, true), platform::EReadError);
  for (int i = 0; i < c.LiniaDeCalcul.Count(); ++i) EXPECT_NE(c.LiniaDeCalcul.Coloana(i).GetVariabila(), nullptr);
  EXPECT_EQ(c.LiniaDeCalcul.Count(), 0);
  // The next good file rebuilds as before.
  root.WriteFile("C:\\Date\\totaluri.cfg", FisierTotaluri(600100, 85000));
  ActualizeazaColoanele(c, s, d, 1, true);
  EXPECT_GT(c.LiniaDeCalcul.Count(), 40);
}

TEST_F(Rebuild, DifferenceAndHourColumns) {
  d.Diferente4[1] = {"Diferente salariale", true, false, true, false};
  d.OreUtilizator = {TIntrareOre{1, "Garda", "Ore garda", "Sus", "", 0, 0, 0},
                     TIntrareOre{2, "Noapte", "ORE GARDA", "Sus", "", 0, 0, 0},
                     TIntrareOre{3, "Weekend", "", "", "", 0, 0, 0}};
  ActualizeazaColoanele(c, s, d, 1, true);
  const auto* dif = Coloana("Diferente salariale");
  ASSERT_NE(dif, nullptr);
  EXPECT_EQ(dif->Grupa, 1325);
  EXPECT_EQ(dif->GetIdVariabila(), 21010);
  EXPECT_EQ(dif->GetSpecialIdVariabila(), 21010 * 10000 + 7310 + 2);
  const auto n = Nume();
  const auto t = std::find(n.begin(), n.end(), "Ore garda|Sus");
  ASSERT_NE(t, n.end());
  EXPECT_EQ(*(t - 4), "Nr. ore|Sus|Garda");
  EXPECT_EQ(*(t - 1), "Suma ore|Sus|Noapte");
  EXPECT_EQ(*(t + 2), "Suma|Weekend");
  EXPECT_EQ(Coloana("Ore garda|Sus")->GetSpecialIdVariabila(), 9510);
  EXPECT_EQ(Coloana("Suma|Weekend")->GetSpecialIdVariabila(), 9483);
}

TEST_F(Rebuild, BonusVariablesPerEmploymentKindAndTheColumnsForwardToThem) {
  c.Handlere.Valoare["SporDidacticBaza.value"] = [](TVariabila* v, TContextBaza*) -> int64_t { return 100 + v->Tag; };
  c.Handlere.Valoare["SporNondidacticBaza.value"] = [](TVariabila* v, TContextBaza*) -> int64_t {
    return 200 + v->Tag;
  };
  c.Handlere.Valoare["SporNondidacticSecundar.value"] = [](TVariabila* v, TContextBaza*) -> int64_t {
    return 30 + v->Tag;
  };
  for (int runda = 0; runda < 2; ++runda) {  // a second rebuild makes them anew
    ActualizeazaColoanele(c, s, d, 1, true);
    // Three base-salary bonuses (first pass) and one other (second pass): five variables each.
    ASSERT_EQ(s.VariabileSporuri.size(), 20u);
    ASSERT_EQ(s.SporuriDidacticBaza.Count(), 4);
    for (auto* l : {&s.SporuriNondidacticBaza, &s.SporuriSecundar, &s.SporuriDidacticPlusNondidactic,
                    &s.SporuriNondidacticPlusNondidactic})
      EXPECT_EQ(l->Count(), 4);
    // First pass Fel 0, second pass Fel 1; IdBaza k, bonus i.
    EXPECT_EQ(s.SporuriDidacticBaza.Items(0)->Fel(), 0);
    EXPECT_EQ(s.SporuriDidacticBaza.Items(3)->Fel(), 1);
    EXPECT_EQ(s.SporuriDidacticBaza.Items(3)->IndexSpor(), 3);
    EXPECT_EQ(s.SporuriDidacticBaza.Items(3)->IDVariabila, 3 + 3 * 100000);
    EXPECT_EQ(s.SporuriDidacticBaza.Items(3)->IdSpor, 7008);
    EXPECT_EQ(s.SporuriNondidacticBaza.Items(1)->IDVariabila, 1 + 1 * 200000);
    EXPECT_EQ(s.SporuriNondidacticBaza.Items(1)->IdSpor, 3002);
  }
  // The identity list names the bonus variables too.
  EXPECT_TRUE(root.ReadFile("C:\\Temp\\lista.txt").contains("\r\n300003\r\n"));
  // The base-salary sums take the first pass's variables of their kind.
  auto* didactic = c.Ca<TVariabilaSumaNedefinita>("TotalSalariiDeBazaDidacticBaza");
  ASSERT_EQ(didactic->Count(), 4);
  EXPECT_EQ(didactic->Item(3).ObiectSuma.get(), s.SporuriDidacticBaza.Items(2));
  auto* secundar = c.Ca<TVariabilaSumaNedefinita>("TotalSalariiDeBazaSecundar");
  ASSERT_EQ(secundar->Count(), 4);
  EXPECT_EQ(secundar->Item(1).ObiectSuma.get(), s.SporuriSecundar.Items(0));

  // A bonus column shows the variable of the employee's kind.
  data::TAngajat a(1);
  test::ContextTest X;
  X.Angajat = &a;
  struct Caz {
    data::TTipIncadrare Tip;
    int64_t ZiDeSpor, Dirigentie;
  };
  // "Spor de zi" is bonus 3 (k 3), "Spor dirigentie" bonus 0 (k 0).
  const Caz cazuri[] = {{data::tiDidactica, 103, 100},
                        {data::tiNondidactica, 203, 200},
                        {data::tiDidacticaSecondata, 103 + 33, 100 + 30},
                        {data::tiNondidacticaSecondata, 203 + 33, 200 + 30}};
  for (const auto& k : cazuri) {
    a.Inregistrare()->SetTipIncadrare1(k.Tip);
    test::ContextTest Y;
    Y.Angajat = &a;
    EXPECT_EQ(Coloana("Spor de zi")->GetVariabila()->GetValoare(&Y), k.ZiDeSpor) << k.Tip;
    EXPECT_EQ(Coloana("Spor dirigentie")->GetVariabila()->GetValoare(&Y), k.Dirigentie) << k.Tip;
  }
}

TEST_F(Rebuild, DeductionCompanionShowsTheDeductionOnlyForAnEmployeeTaxedHere) {
  ActualizeazaColoanele(c, s, d, 1, true);
  ASSERT_EQ(s.VariabileRetineriImpozitatAici.size(), 2u);
  auto* insotitor = dynamic_cast<TVariabilaReferinta*>(s.VariabileRetineriImpozitatAici[1].get());
  ASSERT_NE(insotitor, nullptr);
  EXPECT_EQ(insotitor->IdSpor, 2 + 990000);  // deducted from the tax: the deduction's IdSpor
  EXPECT_EQ(s.VariabileRetineriImpozitatAici[0]->IdSpor, -1);
  c.Handlere.Valoare["RetinereFixa.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 0; };
  c.Handlere.Valoare["Retinere.value"] = [](TVariabila* v, TContextBaza*) -> int64_t { return 40 + v->Tag; };
  c.Handlere.Valoare["ZeroConstant.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 0; };
  data::TAngajat a(1);
  a.Inregistrare()->SetImpozitatAici1(true);
  test::ContextTest X;
  X.Angajat = &a;
  EXPECT_EQ(s.VariabileRetineriImpozitatAici[1]->GetValoare(&X), 41);
  a.Inregistrare()->SetImpozitatAici1(false);
  test::ContextTest Y;
  Y.Angajat = &a;
  EXPECT_EQ(s.VariabileRetineriImpozitatAici[1]->GetValoare(&Y), 0);
}

TEST_F(Rebuild, December2009ColumnsWhileThe2010OrderApplies) {
  d.AplicOrdinul42 = true;
  d.Luna = 2;
  d.Anul = 2010;
  // Base-salary bonuses go through the second pass only when not classified for January 2010.
  d.Sporuri = {{"Spor dirigentie", true, false, false, true, 3, 1}, {"Spor toxicitate", true, true, false, false, 3, 0},
               {"Spor a", false, false, true, false, 7, 1},         {"Spor b", false, false, true, false, 7, 1},
               {"Spor c", false, false, true, false, 7, 1},         {"Spor d", false, false, true, false, 7, 1},
               {"Spor e", false, false, true, false, 7, 1}};
  for (int runda = 0; runda < 2; ++runda) {
    ActualizeazaColoanele(c, s, d, 1, true);
    const auto n = Nume();
    ASSERT_GE(n.size(), 8u);
    const std::vector<std::string> dec2009 = {"Conform grilei - dec 2009",  "Spor dirigentie - dec 2009",
                                              "Spor a - dec 2009",          "Spor b - dec 2009",
                                              "Spor c - dec 2009",          "Spor d - dec 2009",
                                              "Spor de vechime - dec 2009", "Sume compensatorii tranzitorii"};
    EXPECT_EQ(std::vector<std::string>(n.begin(), n.begin() + 8), dec2009);  // "Spor e": no slot left
    for (int i = 0; i < 7; ++i) EXPECT_EQ(c.LiniaDeCalcul.Coloana(i).Grupa, 1050) << i;
    EXPECT_EQ(c.LiniaDeCalcul.Coloana(7).Grupa, 1308);
    EXPECT_EQ(c.LiniaDeCalcul.Coloana(0).GetSpecialIdVariabila(), 901);
    EXPECT_EQ(c.LiniaDeCalcul.Coloana(1).GetSpecialIdVariabila(), 802);
    EXPECT_EQ(c.LiniaDeCalcul.Coloana(5).GetSpecialIdVariabila(), 806);
    EXPECT_EQ(c.LiniaDeCalcul.Coloana(6).GetSpecialIdVariabila(), 902);
    EXPECT_EQ(c.LiniaDeCalcul.Coloana(7).GetSpecialIdVariabila(), 904);
    EXPECT_EQ(s.PachetOrdinul42->SporuriDec2009[0].NumeSporAsociat, "Spor dirigentie");
    // Only the bonus not classified goes through a pass; the base-salary run is empty.
    EXPECT_EQ(std::count(n.begin(), n.end(), "Spor toxicitate"), 1);
    EXPECT_EQ(Coloana("Spor toxicitate")->Grupa, 1275);
    EXPECT_EQ(std::count(n.begin(), n.end(), "Spor dirigentie"), 0);
    EXPECT_EQ(std::count(n.begin(), n.end(), "TOTAL SALARII DE BAZA"), 0);  // group 1150 left out
    EXPECT_EQ(s.SporuriDidacticBaza.Count(), 1);
    // The transitional compensation is a summand of the gross once.
    auto* brut = c.Ca<TVariabilaSumaNedefinita>("TotalBrutDePlata");
    int compensari = 0;
    for (int i = 0; i < brut->Count(); ++i)
      if (brut->Item(i).ObiectSuma.get() == &s.PachetOrdinul42->CompensareTranzitorie) ++compensari;
    EXPECT_EQ(compensari, 1);
  }
  // A month without the order: no such column, and the slots were cleared before.
  d.AplicOrdinul42 = false;
  d.Sporuri.resize(2);
  ActualizeazaColoanele(c, s, d, 1, true);
  const auto n = Nume();
  EXPECT_EQ(std::count(n.begin(), n.end(), "Conform grilei - dec 2009"), 0);
}

TEST_F(Rebuild, Law118ReductionForTheMonthTheConfigurationNames) {
  d.Diferente4[0] = {"Dif 1", true, true, true, true};
  d.Lg319.Luna = 3;
  d.Lg319.Anul = 2009;
  d.Lg319.Procent = 250000;
  d.Lg319.ExclusPrime = true;
  d.Lg319.ExclusSumeUtilizator[0] = true;
  d.Lg319.ExclusSumeUtilizator[1] = true;  // no second difference column: nothing for it
  auto* brut = c.Ca<TVariabilaSumaNedefinita>("TotalBrutDePlata");
  const int termeni = brut->Count();
  for (int runda = 0; runda < 2; ++runda) {
    ActualizeazaColoanele(c, s, d, 1, true);
    ASSERT_NE(s.PachetDif.Reducere319, nullptr);
    EXPECT_EQ(s.PachetDif.Reducere319->NumarExcluderi(), 2);
    EXPECT_EQ(s.PachetDif.Reducere319->ProcentReducere, 250000);
    EXPECT_EQ(s.PachetDif.Reducere319->Baza.get(), s.PachetDif.BrutInainteDeReducere319.get());
    EXPECT_EQ(s.PachetDif.BrutInainteDeReducere319->SumaBruta.get(), brut);
    // The difference and the reduction are summands of the gross, once each.
    EXPECT_EQ(brut->Count(), termeni + 2);
    const auto n = Nume();
    const auto p = std::find(n.begin(), n.end(), "Venit brut inaintea aplicarii reducerii conform legii 118 din 2010");
    ASSERT_NE(p, n.end());
    EXPECT_EQ(*(p + 1), "Reducere conform legii 118 din 2010");
    EXPECT_EQ(*(p - 1), "Dif 1");
    EXPECT_EQ(Coloana("Reducere conform legii 118 din 2010")->Grupa, 1328);
    EXPECT_EQ(Coloana("Reducere conform legii 118 din 2010")->GetSpecialIdVariabila(), 229314);
    EXPECT_EQ(Coloana("Venit brut inaintea aplicarii reducerii conform legii 118 din 2010")->GetSpecialIdVariabila(),
              229313);
  }
  const QByteArray lista = root.ReadFile("C:\\Temp\\lista.txt");
  EXPECT_TRUE(lista.mid(lista.indexOf("SpecialID:")).contains("\r\n229314\r\n"));
  // Another month, or the group switched off in the month's list: no reduction.
  luna.push_back("Reducere|1328|0");
  ActualizeazaColoanele(c, s, d, 1, true);
  EXPECT_EQ(s.PachetDif.Reducere319, nullptr);
  EXPECT_EQ(brut->Count(), termeni + 1);
  luna.pop_back();
  d.Lg319.Luna = 4;
  ActualizeazaColoanele(c, s, d, 1, true);
  EXPECT_EQ(s.PachetDif.Reducere319, nullptr);
}

TEST_F(Rebuild, TypedDifferencesAndFixedDeductionsGoToTheirTypingRules) {
  d.Diferente4[2] = {"Dif 3", false, false, false, false};
  d.Retineri = {{"Sindicat", false, false, 1}, {"CAR", false, true, 2}};
  ActualizeazaColoanele(c, s, d, 1, true);
  std::vector<std::pair<intptr_t, int32_t>> tastate;
  c.Handlere.Altereaza["Dif.typed"] = [&](TVariabila* v, int32_t nou, int32_t, TContextBaza*) {
    tastate.emplace_back(v->Tag, nou);
  };
  c.Handlere.Altereaza["RetinereFixa.typed"] = [&](TVariabila* v, int32_t nou, int32_t, TContextBaza*) {
    tastate.emplace_back(100 + v->Tag, nou);
  };
  test::ContextTest X;
  TVariabila* dif = Coloana("Dif 3")->GetVariabila();
  EXPECT_TRUE(dif->GetVarAcceptaModificari(&X));
  dif->VarModifica(0, 250, &X);
  TVariabila* car = Coloana("CAR")->GetVariabila();
  EXPECT_TRUE(car->GetVarAcceptaModificari(&X));
  car->VarModifica(0, 4000, &X);
  // A computed deduction is not typed.
  EXPECT_FALSE(Coloana("Sindicat")->GetVariabila()->GetVarAcceptaModificari(&X));
  EXPECT_EQ(tastate, (std::vector<std::pair<intptr_t, int32_t>>{{3, 250}, {101, 4000}}));
}
}  // namespace
