// The figures the law set for a month, which a new institution's
// configuration and month record are written with.
#pragma once

#include <cstdint>

namespace tools {

// The employee's pension contribution (CAS, hundredths of a percent: 1050 is
// 10,50 %), the national minimum wage and the average gross salary that caps
// the pension base (whole lei).
struct CifreleLegii {
  int32_t ProcentCas = 0;
  int32_t SalariulMinim = 0;
  int32_t SalarMediuBrut = 0;
};
// The figures in force in that month. Months before the first law the
// table knows take its figures, months after the last take the last ones.
CifreleLegii CifreleLunii(int32_t An, int32_t Luna);

}  // namespace tools
