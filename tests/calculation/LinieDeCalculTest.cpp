#include <gtest/gtest.h>

#include "calculation/LinieDeCalcul.h"
#include "tests/calculation/CalculTestSupport.h"

namespace calculation {
namespace {

using test::Constanta;

TEST(LinieDeCalcul, NewColumnAndDisplayNames) {
  TLinieDeCalcul linia;
  TColoanaVirtuala& c = linia.Adauga();
  EXPECT_EQ(c.NumeColoana, "Nume nedefinit");
  EXPECT_EQ(c.Grupa, -1);
  EXPECT_EQ(c.GetVariabila(), nullptr);
  EXPECT_EQ(c.GetDisplayName(), "Nume nedefinit (Neasociat)");
  Constanta v(1, "Salar brut");
  c.SetVariabila(&v);
  c.NumeColoana = "Brut";
  EXPECT_EQ(c.GetDisplayName(), "Brut (Salar brut)");
  EXPECT_EQ(&linia.UltimaColoana(), &c);
  EXPECT_THROW(linia.Coloana(1), platform::EListError);
  EXPECT_THROW(TLinieDeCalcul().UltimaColoana(), platform::EListError);
}

TEST(LinieDeCalcul, FreeingAVariableClearsEveryColumnThatShowsIt) {
  TLinieDeCalcul linia;
  auto v = std::make_unique<Constanta>(1);
  linia.Adauga().SetVariabila(v.get());
  linia.Adauga().SetVariabila(v.get());
  v.reset();
  EXPECT_EQ(linia.Coloana(0).GetVariabila(), nullptr);
  EXPECT_EQ(linia.Coloana(1).GetVariabila(), nullptr);
}

TEST(LinieDeCalcul, IdentitiesAreThoseOfTheVariable) {
  TLinieDeCalcul linia;
  Constanta v(1);
  linia.Adauga().SetVariabila(&v);
  linia.Adauga().SetVariabila(&v);
  linia.Coloana(0).SetIdVariabila(1234);
  linia.Coloana(0).SetSpecialIdVariabila(15100);
  EXPECT_EQ(v.IDVariabila, 1234);
  EXPECT_EQ(linia.Coloana(1).GetIdVariabila(), 1234);
  EXPECT_EQ(linia.Coloana(1).GetSpecialIdVariabila(), 15100);
}

TEST(LinieDeCalcul, ExchangeAndAssignmentKeepReferencesAlive) {
  TLinieDeCalcul linia;
  auto a = std::make_unique<Constanta>(1, "A");
  auto b = std::make_unique<Constanta>(2, "B");
  TColoanaVirtuala& c0 = linia.Adauga();
  TColoanaVirtuala& c1 = linia.Adauga();
  c0.NumeColoana = "a";
  c0.Grupa = 1079;
  c0.Pozitie = 3;
  c0.SetVariabila(a.get());
  c1.NumeColoana = "b";
  c1.Grupa = 1520;
  c1.Pozitie = 1;
  c1.SetVariabila(b.get());
  c0.SchimbaCu(c1);
  EXPECT_EQ(c0.NumeColoana, "b");
  EXPECT_EQ(c0.Grupa, 1520);
  EXPECT_EQ(c0.Pozitie, 1);
  EXPECT_EQ(c0.GetVariabila(), b.get());
  EXPECT_EQ(c1.GetVariabila(), a.get());

  TLinieDeCalcul copie;
  copie.CopiazaDin(linia);
  ASSERT_EQ(copie.Count(), 2);
  EXPECT_EQ(copie.Coloana(1).NumeColoana, "a");
  a.reset();
  EXPECT_EQ(c1.GetVariabila(), nullptr);
  EXPECT_EQ(copie.Coloana(1).GetVariabila(), nullptr);
  EXPECT_EQ(copie.Coloana(0).GetVariabila(), b.get());
}

}  // namespace
}  // namespace calculation
