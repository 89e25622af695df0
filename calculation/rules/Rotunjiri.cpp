/*
 * Integer arithmetic on which the salary and bonus rules build: RotunjitLa rounds a quotient, and
 * the compensation and norm scaling pass their results through it. SeCompenseaza decides first,
 * and Compenseaza returns the amount unchanged when it says no.
 */
#include "calculation/rules/Rotunjiri.h"

#include <limits>

#include "platform/Exceptions.h"

namespace calculation {

using platform::CheckedAdd;
using platform::CheckedDiv;
using platform::CheckedMod;
using platform::CheckedMul;

int64_t RotunjitLa(int64_t x, int64_t D) {
  const int64_t q = CheckedDiv(x, D);
  // With D 100, 150 gives 1 and remainder 50, hence 2, while -150 gives -1.
  const int64_t r = CheckedMod(x, D);
  // r >= D/2 without losing the half of an odd D; a negative r never counts.
  if (r > 0 && r >= D - r) return CheckedAdd(q, 1);
  return q;
}

int64_t ProdusRotunjit(int64_t a, int64_t b, int64_t D) { return RotunjitLa(CheckedMul(a, b), D); }

bool SeCompenseaza(const TSetariCompensare& c, bool NuPrimesteCoeficientCompensare) {
  if (!c.Maschez829 && !c.CompensareaDupaBrut) return false;
  return c.DataCalculSalarii > 0 && NuPrimesteCoeficientCompensare;
}

int64_t Compenseaza(int64_t s, const TSetariCompensare& c, bool NuPrimesteCoeficientCompensare) {
  if (!SeCompenseaza(c, NuPrimesteCoeficientCompensare)) return s;
  // CompensareaDupaBrut makes the factor 10000, so the amount stays as it was.
  const int64_t factor = c.CompensareaDupaBrut ? 10000 : CheckedAdd(c.CoeficientCompensare, 10000);
  return ProdusRotunjit(s, factor, 10000);
}

int64_t ScaleazaNorma(int64_t s, int64_t N, int64_t H) {
  if (H == 0) return 0;
  // Dividing by H first keeps two extra digits for the rounding: 1000 at N 400 and H 8 gives
  // 50000, then 500.
  return RotunjitLa(CheckedDiv(CheckedMul(s, N), H), 100);
}

int64_t SalarDec2009(int64_t Baza, const std::array<TSporDec2009, 5>& Sporuri, int64_t Vechime,
                     const std::function<bool(const AnsiString&)>& SporConfigurat) {
  int64_t s = Baza;
  for (const TSporDec2009& sp : Sporuri)
    if (!sp.Nume.empty() && SporConfigurat && SporConfigurat(sp.Nume)) s = CheckedAdd(s, sp.Valoare);
  return CheckedAdd(s, Vechime);
}

int32_t ValoareTastata32(int64_t v) {
  // The test has to precede the cast, which would otherwise drop the upper bits.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw platform::ERangeError(QStringLiteral("Valoarea %1 este prea mare pentru a fi memorata").arg(v));
  return static_cast<int32_t>(v);
}

}  // namespace calculation
