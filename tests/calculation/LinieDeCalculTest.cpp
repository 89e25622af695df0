/*
 * Checks a line of columns that point to variables they do not own. Destroying a variable must
 * clear the pointer in the columns that show it, and this has to hold after columns are exchanged,
 * copied to another line or ordered by position. Identities live in the variable, so columns
 * sharing one see the same values. The ordering test builds two equal lines and compares the
 * line's own ordering with the one made by exchanging columns.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "calculation/LinieDeCalcul.h"
#include "calculation/ListaColoane.h"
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
  // The line holds one column, so index 1 is just past the end; the next check covers a line with
  // no columns.
  EXPECT_THROW(linia.Coloana(1), platform::EListError);
  EXPECT_THROW(TLinieDeCalcul().UltimaColoana(), platform::EListError);
}

TEST(LinieDeCalcul, FreeingAVariableClearsEveryColumnThatShowsIt) {
  TLinieDeCalcul linia;
  auto v = std::make_unique<Constanta>(1);
  linia.Adauga().SetVariabila(v.get());
  linia.Adauga().SetVariabila(v.get());
  // Both columns point to the same variable, so its destruction has to reach more than one of
  // them; a column left out would keep a dangling pointer.
  v.reset();
  EXPECT_EQ(linia.Coloana(0).GetVariabila(), nullptr);
  EXPECT_EQ(linia.Coloana(1).GetVariabila(), nullptr);
}

TEST(LinieDeCalcul, IdentitiesAreThoseOfTheVariable) {
  TLinieDeCalcul linia;
  Constanta v(1);
  linia.Adauga().SetVariabila(&v);
  linia.Adauga().SetVariabila(&v);
  // Written through column 0 and read back through column 1, which works because the value is
  // stored in the shared variable.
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
  // The exchange swaps contents, not objects: c0 and c1 still refer to columns 0 and 1, so c1 now
  // shows variable A.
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
  // The copy must follow the variable on its own account: freeing A clears column 1 in both lines,
  // while B stays in the copy's column 0.
  a.reset();
  EXPECT_EQ(c1.GetVariabila(), nullptr);
  EXPECT_EQ(copie.Coloana(1).GetVariabila(), nullptr);
  EXPECT_EQ(copie.Coloana(0).GetVariabila(), b.get());
}

// The statement's columns ordered by their positions: the same order as the
// exchanges of neighbours the month's list makes (equal positions keep their
// order), with each column's caption, group, position and variable moving
// together, and a freed variable still cleared from its column after.
TEST(LinieDeCalcul, OrderingByPositionKeepsTheOrderOfEqualPositionsAndMovesColumnsWhole) {
  std::vector<std::vector<int32_t>> cazuri = {
      {}, {4}, {2, 1}, {1, 1, 1}, {3, 1, 3, 0, 1, 2, 0, 3}, {5, 4, 3, 2, 1, 0}, {0, 0, 1, 1, 0, 0, 1, 1},
  };
  // Longer lines with many equal positions, as a statement of many columns has.
  std::mt19937 aleator(17);
  for (int n : {17, 40, 151}) {
    std::vector<int32_t> p(static_cast<size_t>(n));
    // The values are -100, 0, 100 and so on up to 500. With seven possible positions, even the
    // line of 17 must hold equal ones. The cast comes before the arithmetic so that -100 is
    // computed as a signed number.
    for (auto& x : p) x = static_cast<int32_t>(aleator() % 7) * 100 - 100;
    cazuri.push_back(std::move(p));
  }
  for (const auto& pozitii : cazuri) {
    // Declared before the two lines, so the variables outlive them at the end of each case.
    std::vector<std::unique_ptr<Constanta>> variabile;
    TLinieDeCalcul linia, asteptata;
    for (size_t i = 0; i < pozitii.size(); ++i) {
      variabile.push_back(std::make_unique<Constanta>(static_cast<int64_t>(i)));
      for (TLinieDeCalcul* l : {&linia, &asteptata}) {
        TColoanaVirtuala& c = l->Adauga();
        c.NumeColoana = "c" + std::to_string(i);
        // The group records the creation index: column 4 gets 1004, and subtracting 1000 after the
        // ordering finds the variable it began with.
        c.Grupa = 1000 + static_cast<int32_t>(i);
        c.Pozitie = pozitii[i];
        c.SetVariabila(variabile.back().get());
      }
    }
    // The expected order comes from the free function, which reads positions and exchanges columns
    // through the two callbacks.
    OrdoneazaDupaPozitie(
        asteptata.Count(), [&](int i) { return asteptata.Coloana(i).Pozitie; },
        [&](int i, int j) { asteptata.Coloana(i).SchimbaCu(asteptata.Coloana(j)); });
    linia.OrdoneazaDupaPozitie();
    ASSERT_EQ(linia.Count(), asteptata.Count());
    for (int i = 0; i < linia.Count(); ++i) {
      const TColoanaVirtuala& c = linia.Coloana(i);
      const TColoanaVirtuala& e = asteptata.Coloana(i);
      SCOPED_TRACE(testing::Message() << "linia de " << pozitii.size() << ", coloana " << i);
      EXPECT_EQ(c.NumeColoana, e.NumeColoana);
      EXPECT_EQ(c.Grupa, e.Grupa);
      EXPECT_EQ(c.Pozitie, e.Pozitie);
      EXPECT_EQ(c.GetVariabila(), e.GetVariabila());
      EXPECT_EQ(c.GetVariabila(), variabile[static_cast<size_t>(c.Grupa - 1000)].get());
      if (i > 0) {
        EXPECT_LE(linia.Coloana(i - 1).Pozitie, c.Pozitie);
      }
    }
    // An empty line has no column 0 to test.
    if (!pozitii.empty()) {
      const TColoanaVirtuala& prima = linia.Coloana(0);
      // For positions {2, 1} the first column after ordering has group 1001, so variable 1 is the
      // one freed.
      variabile[static_cast<size_t>(prima.Grupa - 1000)].reset();
      EXPECT_EQ(prima.GetVariabila(), nullptr);
    }
  }
}

}  // namespace
}  // namespace calculation
