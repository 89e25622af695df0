// Roundings and salary adjustments shared by the payroll rules. Every
// product and quotient is checked: an overflow or a zero divisor raises,
// never wraps.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

// x rounded at D: the quotient truncated toward zero, plus one when the
// remainder (which has the sign of x) is at least D/2. A negative x is thus
// only truncated.
int64_t RotunjitLa(int64_t x, int64_t D);

// (a × b) div c, rounded at D.
int64_t ProdusRotunjit(int64_t a, int64_t b, int64_t D);

// What decides whether a salary is compensated.
struct TSetariCompensare {
  bool Maschez829 = false;
  bool CompensareaDupaBrut = false;
  int32_t DataCalculSalarii = 0;
  int32_t CoeficientCompensare = 0;  // ten-thousandths: 1000 is 10 %
};

// True when the compensation conditions hold for the employee.
bool SeCompenseaza(const TSetariCompensare& c, bool NuPrimesteCoeficientCompensare);
// s × factor rounded at 10000 when the conditions hold, else s.
int64_t Compenseaza(int64_t s, const TSetariCompensare& c, bool NuPrimesteCoeficientCompensare);

// s scaled by a norm of N hundredths of the position's H hours: (s × N div H)
// rounded at 100. A position without its hours a norm gives no salary (0,
// which the statement names as the position's missing norm) rather than a
// division by zero that the statement would show as 1.
int64_t ScaleazaNorma(int64_t s, int64_t N, int64_t H);

// One bonus slot of the December 2009 figures.
struct TSporDec2009 {
  AnsiString Nume;
  int64_t Valoare = 0;
};

// The December 2009 salary of one set: base, the slots whose bonus is still
// configured, and the seniority amount.
int64_t SalarDec2009(int64_t Baza, const std::array<TSporDec2009, 5>& Sporuri, int64_t Vechime,
                     const std::function<bool(const AnsiString&)>& SporConfigurat);

// A typed value as the 32 bits the payroll data store; a value outside them
// is refused with a message instead of wrapping.
int32_t ValoareTastata32(int64_t v);

}  // namespace calculation
