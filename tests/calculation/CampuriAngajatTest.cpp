#include <gtest/gtest.h>

#include "calculation/CatalogVariabile.h"
#include "calculation/rules/CampuriAngajat.h"
#include "data/Angajat.h"
#include "platform/Exceptions.h"

using namespace calculation;

TEST(CampuriAngajat, ReadsWholeNumbersAmountsAndFlagsOfARealEmployee) {
  const TCampuriAngajat vechi = CampuriAngajat();
  InregistreazaCampurileAngajatului();
  data::TAngajat a(1);
  auto* r = a.Inregistrare();
  r->SetIntegerByName("NrOreReferinta", 72);
  r->SetInt64ByName("SalarReferintaPlataCuOra", 5000000000LL);
  r->SetBooleanByName("PrimesteSporuri1", true);
  const auto& c = CampuriAngajat();
  EXPECT_EQ(c.Citeste(&a, "NrOreReferinta"), 72);
  EXPECT_EQ(c.Citeste(&a, "SalarReferintaPlataCuOra"), 5000000000LL);
  EXPECT_EQ(c.Citeste(&a, "PrimesteSporuri1"), 1);
  EXPECT_EQ(c.Citeste(&a, "PrimesteSporuri2"), 0);
  c.Scrie(&a, "NrOreReferinta", 40);
  EXPECT_EQ(r->GetIntegerByName("NrOreReferinta"), 40);
  // An unknown field and a missing employee fail instead of reading 0.
  EXPECT_THROW(c.Citeste(&a, "NuExista"), platform::Exception);
  EXPECT_THROW(c.Citeste(nullptr, "NrOreReferinta"), platform::Exception);
  InregistreazaCampuriAngajat(vechi);
}
