// Identities of the columns the rebuild makes for the institution's own
// bonuses and difference columns.
#pragma once

#include <cstdint>
#include <map>

namespace calculation {

// First special id of the bonus columns of a class (the class of bonuses a
// bonus is assimilated to, 0 to 15). The staffing table takes its ids from
// here too. A bonus of no class (-1) or of a class above 15 takes its ids
// from kBazaSporNeasimilat, a range no other column uses.
inline constexpr int32_t kBazaSporNeasimilat = 400001;
int32_t BazaSpecialIdSpor(int32_t clasa);

// Hands out the special ids of one rebuild: the m-th amount variable of a
// class (m from 0, both passes together, in bonus order) gets base + m.
class TNumaratorSpecialIdSpor {
 public:
  int32_t Urmatorul(int32_t clasa);

 private:
  std::map<int32_t, int32_t> folosite_;  // by base
};

// Code of user difference column n from its four withholding flags: "2" and
// one digit each for tax, unemployment, health and pension (21010, ...).
int32_t CodDiferenta(bool retinImpozit, bool retinSomaj, bool retinSanatate, bool retinPensii);
// Special id of difference column n (1 to 4) with that code.
int32_t SpecialIdDiferenta(int32_t cod, int n);
// Group of a difference column.
inline int32_t GrupaDiferenta(bool retinImpozit) { return retinImpozit ? 1325 : 1326; }

}  // namespace calculation
