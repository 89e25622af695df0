/*
 * Evaluates the December 2009 base, bonuses and seniority of a package in one context and hands
 * them to the January 2010 grid rule, and creates a statement's package on demand.
 */
#include "calculation/taxes/GrilaIan2010.h"

#include <array>
#include <optional>

#include "calculation/ColoaneDec2009.h"
#include "calculation/ImageColection.h"
#include "calculation/taxes/Ordinul42.h"

namespace calculation::taxes {

int64_t TVariabilaGrilaIan2010::GetValoare(TContextBaza* X) {
  if (!X) return 0;
  return Evalueaza(X, [&] {
    if (!Pachet) throw platform::Exception("Pachetul ordinului 42/2010 lipseste");
    std::array<std::optional<int64_t>, 5> sporuri;
    for (int i = 0; i < 5; ++i) {
      TVariabilaSporDec2009& s = Pachet->SporuriDec2009[i];
      // A variable without a bonus name leaves its entry empty, which the grid rule can tell from
      // a bonus whose amount is 0.
      if (!s.NumeSporAsociat.empty()) sporuri[i] = s.GetValoare(X);
    }
    return GrilaIan2010(Pachet->BazaDec2009.GetValoare(X), sporuri, Pachet->VechimeDec2009.GetValoare(X));
  });
}

TPachetOrdinul42din2010& PachetOrdinul42din2010(TImageColection& Stat) {
  if (!Stat.Coloane.PachetOrdinul42)
    Stat.Coloane.PachetOrdinul42 = std::make_unique<TPachetOrdinul42din2010>(Stat.Catalog);
  return *Stat.Coloane.PachetOrdinul42;
}

}  // namespace calculation::taxes
