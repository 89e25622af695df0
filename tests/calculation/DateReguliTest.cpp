/*
 * Checks how stored settings and bonus records become plain rule data, and the calculations made
 * on that data. Each case fills the records by hand, converts them with functions such as
 * SetariCompensare or MetodaSpor, and passes the result on to a rule or compares it field by
 * field. The inputs sit on limits, so a misread setting changes the expected number.
 */
#include <gtest/gtest.h>

#include "calculation/rules/DateReguli.h"
#include "data/Configurare.h"
#include "data/Sporuri.h"

using namespace calculation;

namespace {
// r points into s, so what is set through it travels with the returned bonus, which the list then
// takes over.
std::unique_ptr<data::TSpor> Spor(const char* nume, bool salarDeBaza, bool co, bool cas, int32_t clasificare = 0) {
  auto s = std::make_unique<data::TSpor>();
  auto* r = s->Inregistrare();
  r->SetNumeSpor1(nume);
  r->SetSalarDeBaza1(salarDeBaza);
  r->SetSporulSeAcordaLaConcediulDeOdiha1(co);
  r->SetContributiiSociale1(cas);
  r->SetClasificareIan20101(clasificare);
  return s;
}
}  // namespace

TEST(DateReguli, ConfigurationSettingsDriveCompensationAndReferenceSalary) {
  data::TStructuraConfigurare cfg(0);
  auto* r = cfg.Inregistrare();
  r->SetMaschez8291(true);
  r->SetDataCalculSalarii1(1);
  r->SetCoeficientCompensare1(1000);
  r->SetReferintaDidactici1(100000);
  r->SetMetodaRotunjire1(1);
  r->SetRotunjescLa1(10);
  r->SetSalarMinimProfesori1(700);
  const TSetariCompensare c = SetariCompensare(cfg);
  // The coefficient counts hundredths of a percent: 1000 adds a tenth, 1500 + 150 = 1650.
  EXPECT_EQ(Compenseaza(1500, c, true), 1650);
  const TSetariReferinta ref = SetariReferinta(cfg);
  // Rounding goes up to the next ten, as the nearest to 1201 would be 1200.
  EXPECT_EQ(SalarReferintaDidactic(1201, ref, std::nullopt, true, c, false, false), 1210);
  EXPECT_EQ(SalarReferintaDidactic(500, ref, std::nullopt, true, c, true, false), 770);  // minimum, compensated

  r->SetNumarCategorii1(2);
  cfg.CategorieVechime(1) = {0, 36, 0};
  cfg.CategorieVechime(2) = {37, 60, 5};
  // Filled but past the configured count of 2, so 100 months finds no category below and gets 0,
  // not 10.
  cfg.CategorieVechime(3) = {61, 120, 10};
  const std::vector<TCategorieVechime> cat = CategoriiVechime(cfg);
  ASSERT_EQ(cat.size(), 2u);
  EXPECT_EQ(ProcentVechime(false, false, true, 50, 0, cat, 2), 5);
  EXPECT_EQ(ProcentVechime(false, false, true, 100, 0, cat, 2), 0);
}

TEST(DateReguli, BonusMethodsAndFlagsFromTheConfiguredBonuses) {
  data::TMetodaCalculSporValoareSimpla fix(250);
  EXPECT_EQ(MetodaSpor(&fix).Tip, TMetodaSporRegula::ValoareSimpla);
  EXPECT_EQ(MetodaSpor(&fix).Val, 250);

  data::TMetodaCalculSporProcent p;
  p.InregistrareBaza()->SetBazaDeCalcul1(data::bcTimpLucrat);
  p.InregistrareBaza()->SetModDeCalcul1(data::mcLaNormaCumulata);
  p.InregistrareProcent()->SetProcent1(250000);
  const TMetodaSporRegula mp = MetodaSpor(&p);
  EXPECT_EQ(mp.Tip, TMetodaSporRegula::Procent);
  EXPECT_EQ(mp.Baza, TBazaDeCalculSpor::bcTimpLucrat);
  EXPECT_EQ(mp.Mod, TModDeCalculSpor::mcLaNormaCumulata);
  EXPECT_EQ(mp.ProcentSpor, 250000);

  data::TMetodaCalculSporProcentLista l;
  l.SetNumarRinduri(2);
  l.SetDeLa(0, 0);
  l.SetPinaLa(0, 36);
  l.SetProcent(0, 50000);
  // Month 36 lies in both rows and takes the later one's percent; 60 still belongs to the last
  // row, 61 to none.
  l.SetDeLa(1, 36);
  l.SetPinaLa(1, 60);
  l.SetProcent(1, 100000);
  const TMetodaSporRegula ml = MetodaSpor(&l);
  EXPECT_EQ(ml.Tip, TMetodaSporRegula::ProcentLista);
  // The rows read in place give what the same rows copied give.
  for (const auto& [luni, procent] : {std::pair{0, 50000}, {35, 50000}, {36, 100000}, {60, 100000}, {61, 0}}) {
    EXPECT_EQ(ml.ProcentDupaVechime(luni), procent) << luni;
    EXPECT_EQ(ProcentDupaVechime(ml.RanduriTabel(), luni), procent) << luni;
  }
  EXPECT_EQ(MetodaSpor(nullptr).Tip, TMetodaSporRegula::Alta);

  data::TListaSporuri sp;
  sp.Add(Spor("Spor conditii", false, true, true));
  sp.Add(Spor("Spor de baza", true, false, true));
  sp.Add(Spor("Spor fara CAS", false, true, false, 1));
  const std::vector<TSporConcediu> co = SporuriConcediu(sp);
  auto suma = [](int i) { return std::optional<int64_t>(int64_t{1} << (i * 4)); };  // 1, 16, 256
  EXPECT_EQ(SporuriConcediuOdihna(co, false, suma), 1 + 256);
  // With true the leave flag no longer decides: the second bonus counts without it, while the
  // third, with no contributions and classification 1, drops out.
  EXPECT_EQ(SporuriConcediuOdihna(co, true, suma), 1 + 16);
  const std::vector<TSporPensie> pe = SporuriPensie(sp);
  // The amounts offered are 1, 2 and 3, so a total of 1 means the first bonus alone.
  EXPECT_EQ(SporuriPensieSimpla(pe, false, false, [](TVariantaSpor, int i) { return int64_t{i + 1}; }), 1);
  EXPECT_TRUE(SporConfigurat(sp)("Spor de baza"));
  EXPECT_FALSE(SporConfigurat(sp)("Spor sters"));
  EXPECT_EQ(CategorieSpor(*sp.GetSpor(0)), TCategorieSporRegula::csNormal);
  sp.GetSpor(0)->Inregistrare()->SetCategorieSpor1(data::csAnormalValoric);
  EXPECT_EQ(CategorieSpor(*sp.GetSpor(0)), TCategorieSporRegula::csAnormalValoric);
}
