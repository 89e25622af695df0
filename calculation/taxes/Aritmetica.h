// Integer arithmetic of the tax and contribution rules: every product and
// quotient is checked, so an overflow or a month without working days raises
// instead of wrapping.
#pragma once

#include <cstdint>

#include "platform/Exceptions.h"

namespace calculation::taxes {

inline int64_t Adun(int64_t a, int64_t b) { return platform::CheckedAdd(a, b); }
inline int64_t Scad(int64_t a, int64_t b) { return platform::CheckedSub(a, b); }
inline int64_t Inmultesc(int64_t a, int64_t b) { return platform::CheckedMul(a, b); }
inline int64_t Impart(int64_t a, int64_t b) { return platform::CheckedDiv(a, b); }

// x rounded at D: the quotient truncated toward zero, plus one when the
// remainder (with the sign of x) is at least D/2; negative values truncate.
inline int64_t Rotunjit(int64_t x, int64_t D) {
  const int64_t q = platform::CheckedDiv(x, D);
  const int64_t r = platform::CheckedMod(x, D);
  return r >= (D + 1) / 2 ? q + 1 : q;
}

}  // namespace calculation::taxes
