#include <gtest/gtest.h>

#include <QBuffer>

#include "calculation/ActualizeazaColoanele.h"
#include "calculation/ListaColoane.h"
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

}  // namespace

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
  EXPECT_EQ(s.ColoaneSporuri, (std::vector<int32_t>{0 * 1000 + 0 + 18, 1001 + 18, 2002 + 18}));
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
