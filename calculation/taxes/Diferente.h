// The user difference columns and the automatic 2010 salary reduction.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace calculation::taxes {

// One user difference column as the contribution rules see it: the amount
// typed for the employee and the funds it enters.
struct TDiferentaUtilizator {
  int64_t Valoare = 0;
  bool RetinImpozit = false;
  bool RetinSomaj = false;
  bool RetinSanatate = false;
  bool RetinPensii = false;
};

using TDiferente = std::vector<TDiferentaUtilizator>;

// The sum of the differences the predicate selects.
int64_t SumaDiferente(const TDiferente& d, const std::function<bool(const TDiferentaUtilizator&)>& alege);
// The differences left out of a fund (the flag clear).
int64_t DiferenteFaraImpozit(const TDiferente& d);
int64_t DiferenteFaraSomaj(const TDiferente& d);
int64_t DiferenteFaraSanatate(const TDiferente& d);
// The differences that enter the pension base.
int64_t DiferenteCuPensii(const TDiferente& d);

// The automatic reduction: the gross before it less the excluded amounts (in
// list order, a variable listed twice counts twice), times the percent × 10000,
// rounded at 1000000 and negated.
int64_t ReducereLegea319(int64_t BrutInainte, const std::vector<int64_t>& Excluderi, int64_t ProcentReducere);
// An income or contribution base of a month of the reduction, cut as the gross
// is: the amount less the reduction of its part not excluded (Excluse).
int64_t DupaReducere(int64_t Suma, int64_t Excluse, int64_t ProcentReducere);

// A typed value as the employee record keeps it: the 32-bit figure, sign-extended.
inline int64_t ValoareDiferentaTastata(int32_t v) { return static_cast<int64_t>(v); }

}  // namespace calculation::taxes
