/*
 * Turns a class or a set of flags into special ids by arithmetic; the only state is the
 * numerator's count per base.
 */
#include "calculation/ColoaneSpor.h"

namespace calculation {

int32_t BazaSpecialIdSpor(int32_t clasa) {
  static constexpr int32_t baze[16] = {1501, 1901, 2301, 2701, 3101, 3501, 3901, 7001,
                                       7401, 7801, 8201, 8601, 9001, 9401, 9801, 9901};
  if (clasa < 0 || clasa > 15) return kBazaSporNeasimilat;
  return baze[clasa];
}

int32_t TNumaratorSpecialIdSpor::Urmatorul(int32_t clasa) {
  const int32_t baza = BazaSpecialIdSpor(clasa);
  // Classes outside 0 to 15 share one base and so one count: -1, then 16, get 400001 and 400002.
  return baza + folosite_[baza]++;
}

int32_t CodDiferenta(bool impozit, bool somaj, bool sanatate, bool pensii) {
  return 20000 + (impozit ? 1000 : 0) + (somaj ? 100 : 0) + (sanatate ? 10 : 0) + (pensii ? 1 : 0);
}

int32_t SpecialIdDiferenta(int32_t cod, int n) { return cod * 10000 + 7310 + n; }

}  // namespace calculation
