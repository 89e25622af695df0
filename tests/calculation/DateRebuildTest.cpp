/*
 * Checks how the rebuild data is filled from a configuration, a bonus list and a deduction list,
 * given in memory or read from a saved file. The first test sets one configuration field at a time
 * and compares all the entries with those of an empty configuration, which exposes crossed or
 * forgotten fields. The second checks the converted values, and the third writes a file, reads it
 * back and carries the result on into the column rebuild. The structure keeps pointers to some of
 * its sources, so those have to outlive it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <string>
#include <vector>

#include "calculation/DateRebuild.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Sporuri.h"
#include "data/ValueStream.h"
#include "tests/support/TestSupport.h"

using namespace calculation;

// Each configuration field the rebuild reads reaches its own entry and no
// other: a field set alone changes exactly the entry named after it.
TEST(DateRebuild, EachConfigurationFieldReachesItsOwnEntryAndNoOther) {
  // The kind decides which setter writes the field and which test value it gets.
  enum Fel { Bool, Intreg, Text };
  struct Camp {
    std::string nume;
    Fel fel;
    // Returns the entry as text whatever its kind, so that flags, numbers and strings can be
    // compared in one vector.
    std::function<std::string(const TDateRebuild&)> citeste;
  };
  auto b = [](bool v) { return std::string(v ? "1" : "0"); };
  auto i = [](int64_t v) { return std::to_string(v); };
  // A field takes part only if it is listed here or added in the loops below: 18 here, 24 from the
  // four differences and 140 from the twenty hour entries, 182 in all. A new configuration field
  // needs its own row.
  std::vector<Camp> campuri = {
      {"CalculezSalarInOre", Bool, [=](const TDateRebuild& d) { return b(d.CalculezSalarInOre); }},
      {"CalculezAutomatDPCO", Bool, [=](const TDateRebuild& d) { return b(d.CalculezAutomatDPCO); }},
      {"PCOCompensat", Bool, [=](const TDateRebuild& d) { return b(d.PCOCompensat); }},
      {"AfisezSporPCO", Bool, [=](const TDateRebuild& d) { return b(d.AfisezSporPCO); }},
      {"AfisezProcentSporPCO", Bool, [=](const TDateRebuild& d) { return b(d.AfisezProcentSporPCO); }},
      {"DataCalculSalarii", Intreg, [=](const TDateRebuild& d) { return i(d.DataCalculSalarii); }},
      {"Maschez829", Bool, [=](const TDateRebuild& d) { return b(d.Maschez829); }},
      {"CompensareaDupaBrut", Bool, [=](const TDateRebuild& d) { return b(d.CompensareaDupaBrut); }},
      {"CoeficientContributieCas", Intreg, [=](const TDateRebuild& d) { return i(d.CoeficientContributieCas); }},
      {"FolosescRestDePlataNumerarSiRestDePlataCont", Bool,
       [=](const TDateRebuild& d) { return b(d.FolosescRestDePlataNumerarSiRestDePlataCont); }},
      {"Lg319_auto_luna", Intreg, [=](const TDateRebuild& d) { return i(d.Lg319.Luna); }},
      {"Lg319_auto_anul", Intreg, [=](const TDateRebuild& d) { return i(d.Lg319.Anul); }},
      {"Lg319_auto_procent", Intreg, [=](const TDateRebuild& d) { return i(d.Lg319.Procent); }},
      {"Lg319_auto_exclud_cas", Bool, [=](const TDateRebuild& d) { return b(d.Lg319.ExcludCas); }},
      {"Lg319_auto_exclus_fsalarii", Bool, [=](const TDateRebuild& d) { return b(d.Lg319.ExclusFSalarii); }},
      {"Lg319_auto_exclus_prime", Bool, [=](const TDateRebuild& d) { return b(d.Lg319.ExclusPrime); }},
      {"Lg319_auto_exclus_suma_pre", Bool, [=](const TDateRebuild& d) { return b(d.Lg319.ExclusSumaPre); }},
      {"Lg319_auto_exclus_ore_suplimentare", Bool,
       [=](const TDateRebuild& d) { return b(d.Lg319.ExclusOreSuplimentare); }},
  };
  for (int n = 0; n < 4; ++n) {
    // Field names count from 1 and the arrays from 0. The lambdas capture n by value, since they
    // run long after the loop has ended.
    const std::string u = "Lg319_auto_exclus_sume_utilizator_" + std::to_string(n + 1);
    campuri.push_back({u, Bool, [=](const TDateRebuild& d) { return b(d.Lg319.ExclusSumeUtilizator[n]); }});
    const std::string p = "Dif" + std::to_string(n + 1);
    campuri.push_back({p + "Denumire", Text, [=](const TDateRebuild& d) { return d.Diferente4[n].Denumire; }});
    campuri.push_back(
        {p + "RetinImpozit", Bool, [=](const TDateRebuild& d) { return b(d.Diferente4[n].RetinImpozit); }});
    campuri.push_back({p + "RetinSomaj", Bool, [=](const TDateRebuild& d) { return b(d.Diferente4[n].RetinSomaj); }});
    campuri.push_back(
        {p + "RetinSanatate", Bool, [=](const TDateRebuild& d) { return b(d.Diferente4[n].RetinSanatate); }});
    campuri.push_back({p + "RetinPensii", Bool, [=](const TDateRebuild& d) { return b(d.Diferente4[n].RetinPensii); }});
  }
  for (size_t n = 0; n < 20; ++n) {
    const std::string p = "UserPco" + std::to_string(n + 1);
    // The bounds-checked at() throws if the rebuild delivers fewer than twenty entries, instead of
    // reading past the end. The accessor is itself copied into the lambdas below, so it may go out
    // of scope with the loop.
    auto e = [n](const TDateRebuild& d) -> const TIntrareOre& { return d.OreUtilizator.at(n); };
    campuri.push_back({p + "DenumireColoana", Text, [=](const TDateRebuild& d) { return e(d).DenumireColoana; }});
    campuri.push_back(
        {p + "NumeColoanaTotalizatoare", Text, [=](const TDateRebuild& d) { return e(d).NumeColoanaTotalizatoare; }});
    campuri.push_back({p + "Umbrela1", Text, [=](const TDateRebuild& d) { return e(d).Umbrela1; }});
    campuri.push_back({p + "Umbrela2", Text, [=](const TDateRebuild& d) { return e(d).Umbrela2; }});
    campuri.push_back(
        {p + "ModStabilireNrOre", Intreg, [=](const TDateRebuild& d) { return i(e(d).ModStabilireNrOre); }});
    campuri.push_back(
        {p + "CifraStabilireNrOre", Intreg, [=](const TDateRebuild& d) { return i(e(d).CifraStabilireNrOre); }});
    campuri.push_back(
        {p + "SporSuplimentarColoana", Intreg, [=](const TDateRebuild& d) { return i(e(d).SporSuplimentarColoana); }});
  }
  // Starts from a fresh structure on each call, so nothing carries over between configurations.
  // The bonus and deduction lists may be null. The result has the same order as campuri, which
  // lets one index serve both.
  auto citeste = [&](const data::TStructuraConfigurare& cfg) {
    TDateRebuild d;
    CompleteazaDateRebuild(d, &cfg, nullptr, nullptr);
    // Holds for whichever field is set: with CoeficientContributieCas at 1008, both entries must
    // read 1008.
    EXPECT_EQ(d.ProcentCAS, d.CoeficientContributieCas);
    std::vector<std::string> r;
    for (const Camp& c : campuri) r.push_back(c.citeste(d));
    return r;
  };
  // The baseline comes from an untouched configuration rather than from assumed zeros, so defaults
  // other than 0 or empty text do not disturb the comparison.
  const std::vector<std::string> gol = citeste(data::TStructuraConfigurare(1));
  for (size_t k = 0; k < campuri.size(); ++k) {
    // A new configuration for each field; with a shared one, the fields set in earlier rounds
    // would show up as differences.
    data::TStructuraConfigurare cfg(1);
    auto* r = cfg.Inregistrare();
    std::string pus;
    switch (campuri[k].fel) {
      case Bool:
        r->SetBooleanByName(campuri[k].nume, true);
        pus = "1";
        break;
      case Intreg:
        // The number carries the field's index, so a value found in the wrong entry points to its
        // source: DataCalculSalarii, at index 5, gets 1005.
        r->SetIntegerByName(campuri[k].nume, 1000 + static_cast<int32_t>(k));
        pus = i(1000 + static_cast<int64_t>(k));
        break;
      case Text:
        // The text has no blanks at its ends, because column names are trimmed when read and would
        // not compare equal otherwise.
        pus = "T" + std::to_string(k);
        r->SetStringByName(campuri[k].nume, pus);
        break;
    }
    // A test value equal to the default would prove nothing, for example a flag that is already
    // true in an empty configuration. The test stops here in that case.
    ASSERT_NE(pus, gol[k]) << campuri[k].nume;
    const std::vector<std::string> citit = citeste(cfg);
    // Both directions are checked: entry k must show the new value, and the other entries must
    // still match the baseline.
    for (size_t j = 0; j < campuri.size(); ++j)
      EXPECT_EQ(citit[j], j == k ? pus : gol[j]) << "pus " << campuri[k].nume << ", citit " << campuri[j].nume;
  }
}

TEST(DateRebuild, ReadsConfigurationBonusesAndDeductions) {
  data::TStructuraConfigurare cfg(1);
  auto* r = cfg.Inregistrare();
  r->SetIntegerByName("CoeficientContributieCas", 975);
  r->SetBooleanByName("Maschez829", true);
  r->SetIntegerByName("Lg319_auto_luna", 7);
  r->SetIntegerByName("Lg319_auto_anul", 2010);
  r->SetIntegerByName("Lg319_auto_procent", 250000);
  r->SetBooleanByName("Lg319_auto_exclus_prime", true);
  r->SetBooleanByName("Lg319_auto_exclus_sume_utilizator_3", true);
  r->SetStringByName("Dif2Denumire", "Diferente salariale");
  r->SetBooleanByName("Dif2RetinImpozit", true);
  // The blanks around the name are deliberate: the entry is expected below as "Garda".
  r->SetStringByName("UserPco3DenumireColoana", "  Garda ");
  r->SetIntegerByName("UserPco3ModStabilireNrOre", 4);
  data::TListaSporuri sporuri;
  auto spor = std::make_unique<data::TSpor>();
  spor->Inregistrare()->SetNumeSpor1("Spor dirigentie");
  spor->Inregistrare()->SetAsimilatClasei1(3);
  spor->Inregistrare()->SetSalarDeBaza1(true);
  // Ownership passes to the list, so spor is empty from here on and must not be used.
  sporuri.Add(std::move(spor));
  data::TListaRetineriDB retineri;
  auto ret = std::make_unique<data::TRetinere>();
  ret->Inregistrare()->SetNumeleRetinerii1("Sindicat");
  ret->Inregistrare()->SetDedusDinImpozit1(true);
  ret->Inregistrare()->SetAsociat1(4);
  retineri.Add(std::move(ret));

  TDateRebuild d;
  CompleteazaDateRebuild(d, &cfg, &sporuri, &retineri);
  EXPECT_EQ(d.CoeficientContributieCas, 975);
  EXPECT_EQ(d.ProcentCAS, 975);  // the social-insurance caption's rate
  EXPECT_EQ(d.Lg319.Luna, 7);
  EXPECT_EQ(d.Lg319.Anul, 2010);
  EXPECT_EQ(d.Lg319.Procent, 250000);
  EXPECT_TRUE(d.Lg319.ExclusPrime);
  EXPECT_FALSE(d.Lg319.ExcludCas);
  EXPECT_TRUE(d.Lg319.ExclusSumeUtilizator[2]);
  // The neighbour of the flag that was set; it would be true if the suffix 3 were taken as an
  // index without subtracting 1.
  EXPECT_FALSE(d.Lg319.ExclusSumeUtilizator[1]);
  // The address is kept, not a copy, so the list must live at least as long as d. The Sporuri
  // vector checked below holds converted entries of its own.
  EXPECT_EQ(d.ListaSporuri, &sporuri);
  EXPECT_TRUE(d.Maschez829);
  EXPECT_EQ(d.Diferente4[1].Denumire, "Diferente salariale");
  EXPECT_TRUE(d.Diferente4[1].RetinImpozit);
  // The twenty entries are there even though only the third was configured, so a position in the
  // vector can be relied on as an entry number.
  ASSERT_EQ(d.OreUtilizator.size(), 20u);
  EXPECT_EQ(d.OreUtilizator[2].DenumireColoana, "Garda");
  EXPECT_EQ(d.OreUtilizator[2].ModStabilireNrOre, 4);
  ASSERT_EQ(d.Sporuri.size(), 1u);
  EXPECT_EQ(d.Sporuri[0].NumeSpor, "Spor dirigentie");
  EXPECT_EQ(d.Sporuri[0].AsimilatClasei, 3);
  EXPECT_TRUE(d.Sporuri[0].SalarDeBaza);
  ASSERT_EQ(d.Retineri.size(), 1u);
  EXPECT_EQ(d.Retineri[0].Asociat, 4);
  EXPECT_TRUE(d.Retineri[0].DedusDinImpozit);
}

TEST(DateRebuild, ReadsTheHeadOfSalarBin) {
  testsupport::TempRoot root;
  data::TStructuraConfigurare cfg(0);
  cfg.Inregistrare()->SetIntegerByName("CoeficientContributieCas", 1050);
  data::TListaSporuri sporuri;
  auto spor = std::make_unique<data::TSpor>();
  spor->Inregistrare()->SetNumeSpor1("Spor de zi");
  spor->Inregistrare()->SetAsimilatClasei1(7);
  sporuri.Add(std::move(spor));
  data::TListaRetineriDB retineri;
  const QString cale = root.Native("C:\\Temp\\salar.bin");
  {
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    data::TWriter w(f);
    // The order of these four writes is the layout of the file: bonuses, deductions,
    // configuration, positions. Changing it on one side only would make the reader take one list
    // for another.
    sporuri.SaveToWriter(w);
    retineri.SaveToWriter(w);
    cfg.SaveToWriter(w);
    data::TListaFunctii().SaveToWriter(w);
    // Flushed while the file is still open; the QFile closes at the end of this block, before the
    // reading below begins.
    w.FlushBuffer();
  }
  {
    // Bytes after the positions: the file is damaged, its head read all the same.
    QFile f(cale);
    // The comma expression opens the file first and then yields the bytes read from it.
    const QByteArray intreg = (f.open(QIODevice::ReadOnly), f.readAll());
    f.close();
    QFile lung(root.Native("C:\\Temp\\lung.bin"));
    ASSERT_TRUE(lung.open(QIODevice::WriteOnly));
    lung.write(intreg + QByteArray("\x02\x07", 2));
    lung.close();
    TDateRebuild d;
    // False reports that the file did not end where expected, not that nothing was read: d is
    // filled all the same. A caller that wants intact files only must look at the result.
    EXPECT_FALSE(CitesteDateRebuild(lung.fileName(), d));
    EXPECT_EQ(d.Sporuri.size(), 1u);
  }
  TDateRebuild d;
  EXPECT_TRUE(CitesteDateRebuild(cale, d));
  ASSERT_EQ(d.Sporuri.size(), 1u);
  EXPECT_EQ(d.Sporuri[0].NumeSpor, "Spor de zi");
  EXPECT_EQ(d.CoeficientContributieCas, 1050);
  // The deduction list was written empty and comes back empty; it still takes its place in the
  // file between the bonuses and the configuration.
  EXPECT_TRUE(d.Retineri.empty());
  // And the rebuild takes them: the bonus column with its class's special id.
  TCatalogVariabile c;
  // The variables are created before the columns are updated on the same catalogue.
  RecreeazaVariabilele(c);
  TStareColoane s;
  std::vector<AnsiString> luna;
  // Only the address is stored, so the vector must still exist while ActualizeazaColoanele runs.
  d.ColoaneLuna = &luna;
  ActualizeazaColoanele(c, s, d, 1, true);
  // Without this flag the test would pass when no column has the name, since the check inside the
  // loop would never run.
  bool gasit = false;
  for (int i = 0; i < c.LiniaDeCalcul.Count(); ++i)
    if (c.LiniaDeCalcul.Coloana(i).NumeColoana == "Spor de zi") {
      gasit = true;
      // The bonus was saved with class 7, whose ids start at 7001, and it is the first one
      // numbered in that class.
      EXPECT_EQ(c.LiniaDeCalcul.Coloana(i).GetSpecialIdVariabila(), 7001);
    }
  EXPECT_TRUE(gasit);
}
