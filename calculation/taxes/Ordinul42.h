// The December 2009 amounts kept per employee while the 2010 grid order
// applies: the bonus slots, the January 2010 grid total and the transitional
// compensation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/CodePage.h"

namespace calculation::taxes {

using platform::AnsiString;

// The switch of the order: from 2010, unless the configuration turns it off.
bool AplicOrdinul42din2010(int32_t An, bool NuAplicOrdinul42din2010);

// One set of December 2009 bonus slots (set 1 base, set 2 secondary).
struct TSlotSporDec2009 {
  AnsiString Nume;
  int64_t Valoare = 0;
};
using TSloturiDec2009 = std::array<TSlotSporDec2009, 5>;

// The slot whose name equals the bonus name, ignoring case and surrounding
// blanks; -1 when none does.
int CautaSlotDec2009(const TSloturiDec2009& Sloturi, const AnsiString& NumeSporAsociat);

// The December 2009 amount of a bonus: its slot of set 1, plus that of set 2
// for a seconded employee (Set2 given).
int64_t ValoareSporDec2009(const AnsiString& NumeSporAsociat, const TSloturiDec2009& Set1, const TSloturiDec2009* Set2);

// Stores a typed December 2009 amount in set 1: in the bonus's slot, else in
// the first empty one. When all five are taken by other bonuses nothing is
// stored, the user is told which bonus did not fit, and the result is false.
bool ModificaSporDec2009(TSloturiDec2009& Set1, const AnsiString& NumeSporAsociat, int32_t Valoare);

// The January 2010 grid total: base + the amounts of the bonuses assigned to
// the five variables + seniority.
int64_t GrilaIan2010(int64_t BazaDec2009, const std::array<std::optional<int64_t>, 5>& Sporuri, int64_t VechimeDec2009);

// The transitional compensation C prorated for the days worked d out of the
// month's working days Z (0 when the order does not apply).
int64_t CompensareTranzitorie(bool Aplica, int64_t C, int64_t d, int64_t Z);

}  // namespace calculation::taxes
