#include <gtest/gtest.h>

#include "calculation/DateRebuild.h"
#include "data/Configurare.h"
#include "data/Sporuri.h"

using namespace calculation;

TEST(DateRebuild, ReadsConfigurationBonusesAndDeductions) {
  data::TStructuraConfigurare cfg(1);
  auto* r = cfg.Inregistrare();
  r->SetIntegerByName("CoeficientContributieCas", 1050);
  r->SetBooleanByName("Maschez829", true);
  r->SetStringByName("Dif2Denumire", "Diferente salariale");
  r->SetBooleanByName("Dif2RetinImpozit", true);
  r->SetStringByName("UserPco3DenumireColoana", "  Garda ");
  r->SetIntegerByName("UserPco3ModStabilireNrOre", 4);
  data::TListaSporuri sporuri;
  auto spor = std::make_unique<data::TSpor>();
  spor->Inregistrare()->SetNumeSpor1("Spor dirigentie");
  spor->Inregistrare()->SetAsimilatClasei1(3);
  spor->Inregistrare()->SetSalarDeBaza1(true);
  sporuri.Add(std::move(spor));
  data::TListaRetineriDB retineri;
  auto ret = std::make_unique<data::TRetinere>();
  ret->Inregistrare()->SetNumeleRetinerii1("Sindicat");
  ret->Inregistrare()->SetDedusDinImpozit1(true);
  ret->Inregistrare()->SetAsociat1(4);
  retineri.Add(std::move(ret));

  TDateRebuild d;
  CompleteazaDateRebuild(d, &cfg, &sporuri, &retineri);
  EXPECT_EQ(d.CoeficientContributieCas, 1050);
  EXPECT_TRUE(d.Maschez829);
  EXPECT_EQ(d.Diferente4[1].Denumire, "Diferente salariale");
  EXPECT_TRUE(d.Diferente4[1].RetinImpozit);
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
