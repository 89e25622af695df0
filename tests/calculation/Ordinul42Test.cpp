/*
 * Checks the 2010 rules as plain functions, with no statement or catalogue behind them: when they
 * apply, how the compensation is prorated, and how bonuses are found in and written to five named
 * slots. A name is matched to a slot before an empty one is taken, and a full set refuses a new
 * name with a message.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "calculation/taxes/Ordinul42.h"
#include "platform/MessageSink.h"
#include "tests/support/TestSupport.h"

using namespace calculation::taxes;

TEST(Ordinul42, SwitchAndTransitionalCompensation) {
  EXPECT_FALSE(AplicOrdinul42din2010(2009, false));
  EXPECT_TRUE(AplicOrdinul42din2010(2010, false));
  // The second argument switches the rules off even in a year they would cover.
  EXPECT_FALSE(AplicOrdinul42din2010(2011, true));
  EXPECT_EQ(CompensareTranzitorie(false, 1000, 22, 22), 0);
  EXPECT_EQ(CompensareTranzitorie(true, 1000, 22, 22), 1000);
  // The amount is multiplied by 11 / 22, and the fractions below round to the nearest unit.
  EXPECT_EQ(CompensareTranzitorie(true, 1000, 11, 22), 500);
  EXPECT_EQ(CompensareTranzitorie(true, 100, 7, 22), 32);  // 31818: remainder 818
  EXPECT_EQ(CompensareTranzitorie(true, 100, 5, 22), 23);  // 22727
  EXPECT_EQ(CompensareTranzitorie(true, 100, 3, 22), 14);  // 13636
  EXPECT_EQ(CompensareTranzitorie(true, 100, 1, 22), 5);   // 4545: remainder 545
  // Zero days in the month give 0 instead of a division by zero.
  EXPECT_EQ(CompensareTranzitorie(true, 100, 2, 0), 0);
  EXPECT_EQ(CompensareTranzitorie(true, 100, 0, 0), 100);  // days equal: the whole amount
}

TEST(Ordinul42, BonusSlotsMatchIgnoringCaseAndBlanks) {
  TSloturiDec2009 set1{{{"Spor doctorat", 300}, {"", 0}, {" SPOR DIRIGINTIE ", 150}, {"", 0}, {"", 0}}};
  TSloturiDec2009 set2{{{"spor dirigintie", 40}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}};
  // The result is the zero-based slot, found despite the blanks around the stored name.
  EXPECT_EQ(CautaSlotDec2009(set1, "spor dirigintie"), 2);
  EXPECT_EQ(ValoareSporDec2009("Spor Dirigintie", set1, nullptr), 150);
  EXPECT_EQ(ValoareSporDec2009("Spor Dirigintie", set1, &set2), 190);  // seconded: both sets
  EXPECT_EQ(ValoareSporDec2009("spor de noapte", set1, &set2), 0);
  // 1000 + 300 + 150 + 250; slots without a value add nothing.
  EXPECT_EQ(GrilaIan2010(1000, {300, std::nullopt, 150, std::nullopt, std::nullopt}, 250), 1700);
}

TEST(Ordinul42, TypedBonusTakesItsSlotOrTheFirstEmptyAndASixthIsReported) {
  testsupport::ScopedEnv interactiv("QUENDEL_HEADLESS", "0");
  QStringList mesaje;
  auto vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join("\n");
    return 1;
  });
  TSloturiDec2009 s{{{"A", 1}, {"", 0}, {"B", 2}, {"", 0}, {"", 0}}};
  EXPECT_TRUE(ModificaSporDec2009(s, " a", 10));
  EXPECT_EQ(s[0].Valoare, 10);
  EXPECT_EQ(s[0].Nume, "A");
  // C goes to slot 1, the first empty one, which leaves slots 3 and 4 for D and E.
  EXPECT_TRUE(ModificaSporDec2009(s, "C", -5));
  EXPECT_EQ(s[1].Nume, "C");
  EXPECT_EQ(s[1].Valoare, -5);
  EXPECT_TRUE(ModificaSporDec2009(s, "D", 4));
  EXPECT_TRUE(ModificaSporDec2009(s, "E", 5));
  EXPECT_EQ(s[4].Nume, "E");
  EXPECT_TRUE(mesaje.isEmpty());
  // Kept to show that the refused sixth name changes no slot.
  const TSloturiDec2009 inainte = s;
  EXPECT_FALSE(ModificaSporDec2009(s, "Spor de izolare", 6));
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(s[k].Nume, inainte[k].Nume);
    EXPECT_EQ(s[k].Valoare, inainte[k].Valoare);
  }
  ASSERT_EQ(mesaje.size(), 1);
  EXPECT_TRUE(mesaje[0].contains("\"Spor de izolare\"")) << mesaje[0].toStdString();
  platform::SetQuestionHandler(vechi);
}
