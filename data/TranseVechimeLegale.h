// The seniority bonus the law gives: from and to months of seniority, and
// the percent of the bonus. Files of the old law get these bands; the
// payroll figures offer them as a preset.
#pragma once

#include <array>
#include <cstdint>

namespace data {

struct TTransaVechimeLegala {
  int32_t DeLa, PinaLa, Procent;
};
inline constexpr std::array<TTransaVechimeLegala, 6> kTranseVechimeLegale = {
    {{0, 36, 0}, {37, 60, 5}, {61, 120, 10}, {121, 180, 15}, {181, 240, 20}, {241, 100001, 25}}};

}  // namespace data
