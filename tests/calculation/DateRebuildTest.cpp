#include <gtest/gtest.h>

#include <QFile>

#include "calculation/DateRebuild.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Sporuri.h"
#include "data/ValueStream.h"
#include "tests/support/TestSupport.h"

using namespace calculation;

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
  EXPECT_EQ(d.CoeficientContributieCas, 975);
  EXPECT_EQ(d.ProcentCAS, 975);  // the social-insurance caption's rate
  EXPECT_EQ(d.Lg319.Luna, 7);
  EXPECT_EQ(d.Lg319.Anul, 2010);
  EXPECT_EQ(d.Lg319.Procent, 250000);
  EXPECT_TRUE(d.Lg319.ExclusPrime);
  EXPECT_FALSE(d.Lg319.ExcludCas);
  EXPECT_TRUE(d.Lg319.ExclusSumeUtilizator[2]);
  EXPECT_FALSE(d.Lg319.ExclusSumeUtilizator[1]);
  EXPECT_EQ(d.ListaSporuri, &sporuri);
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
    sporuri.SaveToWriter(w);
    retineri.SaveToWriter(w);
    cfg.SaveToWriter(w);
    data::TListaFunctii().SaveToWriter(w);
    w.FlushBuffer();
  }
  {
    // Bytes after the positions: the file is damaged, its head read all the same.
    QFile f(cale);
    const QByteArray intreg = (f.open(QIODevice::ReadOnly), f.readAll());
    f.close();
    QFile lung(root.Native("C:\\Temp\\lung.bin"));
    ASSERT_TRUE(lung.open(QIODevice::WriteOnly));
    lung.write(intreg + QByteArray("\x02\x07", 2));
    lung.close();
    TDateRebuild d;
    EXPECT_FALSE(CitesteDateRebuild(lung.fileName(), d));
    EXPECT_EQ(d.Sporuri.size(), 1u);
  }
  TDateRebuild d;
  EXPECT_TRUE(CitesteDateRebuild(cale, d));
  ASSERT_EQ(d.Sporuri.size(), 1u);
  EXPECT_EQ(d.Sporuri[0].NumeSpor, "Spor de zi");
  EXPECT_EQ(d.CoeficientContributieCas, 1050);
  EXPECT_TRUE(d.Retineri.empty());
  // And the rebuild takes them: the bonus column with its class's special id.
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  TStareColoane s;
  std::vector<AnsiString> luna;
  d.ColoaneLuna = &luna;
  ActualizeazaColoanele(c, s, d, 1, true);
  bool gasit = false;
  for (int i = 0; i < c.LiniaDeCalcul.Count(); ++i)
    if (c.LiniaDeCalcul.Coloana(i).NumeColoana == "Spor de zi") {
      gasit = true;
      EXPECT_EQ(c.LiniaDeCalcul.Coloana(i).GetSpecialIdVariabila(), 7001);
    }
  EXPECT_TRUE(gasit);
}
