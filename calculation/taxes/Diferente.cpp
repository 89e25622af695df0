/*
 * Sums chosen user differences through one shared loop, and computes the rounded, negated
 * percentage reduction applied to gross amounts and bases. DupaReducere reuses ReducereLegea319
 * with a single exclusion, so a base is cut by the same rounding as the gross.
 */
#include "calculation/taxes/Diferente.h"

#include "calculation/taxes/Aritmetica.h"

namespace calculation::taxes {

namespace {
// The differences chosen, summed; the choice is called in place: the sums
// below are asked for every employee, most of whom have no differences.
template <typename F>
int64_t SumaAleasa(const TDiferente& d, F alege) {
  int64_t s = 0;
  for (const TDiferentaUtilizator& x : d)
    if (alege(x)) s = Adun(s, x.Valoare);
  return s;
}
}  // namespace

int64_t SumaDiferente(const TDiferente& d, const std::function<bool(const TDiferentaUtilizator&)>& alege) {
  return SumaAleasa(d, alege);
}

int64_t DiferenteFaraImpozit(const TDiferente& d) {
  return SumaAleasa(d, [](const TDiferentaUtilizator& x) { return !x.RetinImpozit; });
}
int64_t DiferenteFaraSomaj(const TDiferente& d) {
  return SumaAleasa(d, [](const TDiferentaUtilizator& x) { return !x.RetinSomaj; });
}
int64_t DiferenteFaraSanatate(const TDiferente& d) {
  return SumaAleasa(d, [](const TDiferentaUtilizator& x) { return !x.RetinSanatate; });
}
int64_t DiferenteCuPensii(const TDiferente& d) {
  return SumaAleasa(d, [](const TDiferentaUtilizator& x) { return x.RetinPensii; });
}

int64_t ReducereLegea319(int64_t BrutInainte, const std::vector<int64_t>& Excluderi, int64_t ProcentReducere) {
  int64_t b = BrutInainte;
  for (int64_t e : Excluderi) b = Scad(b, e);
  const int64_t p = Inmultesc(b, ProcentReducere);
  // Rounds half up: 1234 at 250000 (25%) gives p = 308500000, quotient 308 and remainder 500000,
  // so 309, returned as -309. A negative p has no positive remainder and is only truncated towards
  // zero.
  int64_t q = p / 1000000;
  if (p % 1000000 >= 500000) ++q;
  return -q;
}

int64_t DupaReducere(int64_t Suma, int64_t Excluse, int64_t ProcentReducere) {
  if (ProcentReducere == 0) return Suma;
  // The reduction comes back negative, so it is added: 1000 with 200 excluded at 250000 gives 1000
  // - 200 = 800.
  return Adun(Suma, ReducereLegea319(Suma, {Excluse}, ProcentReducere));
}

}  // namespace calculation::taxes
