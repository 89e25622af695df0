// The automatic salary reduction of 2010 as the configuration holds it: the
// one month it names and its percent. The law cut salaries from July to
// December 2010; a month carries the reduction on only when it is told to.
#pragma once

#include <cstdint>

namespace data {
class TStructuraConfigurare;
}

namespace calculation {

struct TReducereSalarii {
  int32_t Luna = 0, An = 0;
  int32_t Procent = 0;  // percent x 10000
};

// The months the law cut the salaries, as year * 100 + month.
inline constexpr int32_t kPrimaLunaReducere = 201007;
inline constexpr int32_t kUltimaLunaReducere = 201012;
// The law's cut: 25 % (percent x 10000).
inline constexpr int32_t kProcentReducereLege = 250000;

TReducereSalarii ReducereaConfigurata(const data::TStructuraConfigurare& Config);
// The configuration names that month with a percent.
bool ReducereaConfigurataPentru(const data::TStructuraConfigurare& Config, int32_t Luna, int32_t An);
// The month is one of the law's, or one the configuration applies the reduction to.
bool LunaCuReducere(const data::TStructuraConfigurare& Config, int32_t Luna, int32_t An);
// The configuration's reduction moved to another month; a Procent other than
// 0 sets its percent too (a reduction the configuration did not hold yet).
void MutaReducerea(data::TStructuraConfigurare& Config, int32_t Luna, int32_t An, int32_t Procent = 0);

}  // namespace calculation
