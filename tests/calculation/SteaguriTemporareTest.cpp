/*
 * Checks that a flag forced during a calculation returns to its own value when the guard is
 * unwound by an exception, when restores come out of order, and when a save in between must see
 * the unforced value.
 */
#include <gtest/gtest.h>

#include "calculation/SteaguriTemporare.h"
#include "platform/Exceptions.h"

namespace calculation {
namespace {

struct Inregistrare {
  bool ConcediuMaternitate = true;
  std::vector<bool> scrieri;
};
bool Citeste(void* o) { return static_cast<Inregistrare*>(o)->ConcediuMaternitate; }
void Scrie(void* o, bool v) { static_cast<Inregistrare*>(o)->ConcediuMaternitate = v; }

TEST(SteaguriTemporare, AForcedFlagComesBackOnEveryExit) {
  Inregistrare r;
  try {
    TSteagTemporar g(&r, Citeste, Scrie, false);
    EXPECT_FALSE(r.ConcediuMaternitate);
    EXPECT_EQ(SteaguriFortate(), 1);
    throw platform::Exception("calcul esuat");
  } catch (const platform::Exception&) {
  }
  EXPECT_TRUE(r.ConcediuMaternitate);
  EXPECT_EQ(SteaguriFortate(), 0);
}

TEST(SteaguriTemporare, NestedAndOutOfOrderRestoresEndAtTheOriginalValue) {
  Inregistrare r;
  r.ConcediuMaternitate = false;
  const size_t a = ForteazaSteag(&r, Citeste, Scrie, true);
  const size_t b = ForteazaSteag(&r, Citeste, Scrie, false);
  RestaureazaSteag(a);
  EXPECT_FALSE(r.ConcediuMaternitate);  // b still holds it
  // b was forced while the flag read true, yet the end value is false: the restores must lead back
  // to the value from before a.
  RestaureazaSteag(b);
  EXPECT_FALSE(r.ConcediuMaternitate);
  EXPECT_EQ(SteaguriFortate(), 0);

  const size_t c = ForteazaSteag(&r, Citeste, Scrie, true);
  // Forcing the value it already has still counts as a second forcing, so releasing d leaves c's
  // true in place.
  const size_t d = ForteazaSteag(&r, Citeste, Scrie, true);
  RestaureazaSteag(d);
  EXPECT_TRUE(r.ConcediuMaternitate);
  RestaureazaSteag(c);
  EXPECT_FALSE(r.ConcediuMaternitate);
}

TEST(SteaguriTemporare, ASaveDuringAnEvaluationSeesTheSavedValues) {
  Inregistrare r, s;
  s.ConcediuMaternitate = false;
  TSteagTemporar g1(&r, Citeste, Scrie, false);
  TSteagTemporar g2(&s, Citeste, Scrie, true);
  // r is already false when g3 forces it, so the save must find the true from before g1, not the
  // value g3 met.
  TSteagTemporar g3(&r, Citeste, Scrie, false);
  {
    TValoriSalvate salvare;
    EXPECT_TRUE(r.ConcediuMaternitate);
    EXPECT_FALSE(s.ConcediuMaternitate);
    TValoriSalvate interioara;  // a save inside a save changes nothing
    EXPECT_TRUE(r.ConcediuMaternitate);
  }
  EXPECT_FALSE(r.ConcediuMaternitate);
  EXPECT_TRUE(s.ConcediuMaternitate);
}

}  // namespace
}  // namespace calculation
