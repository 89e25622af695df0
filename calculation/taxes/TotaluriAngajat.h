// Bonus percents, the PCO percents of hourly paid teaching and the amounts
// kept per employee by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TStructuraConfigurare;
}

namespace calculation::taxes {

using platform::AnsiString;

// One row of a seniority table: the percent (× 10000) for seniority DeLa..PinaLa.
struct TRandVechime {
  int64_t DeLa = 0;
  int64_t PinaLa = 0;
  int64_t Procent = 0;
};

// The percent (× 10000) of a bonus method: a percent method gives its own, a
// seniority table the percent of the last row holding the seniority, none 0.
struct TMetodaProcent {
  enum Tip { Niciuna, Procent, TabelVechime } Fel = Niciuna;
  int64_t ValoareProcent = 0;
  std::vector<TRandVechime> Tabel;
};
int64_t ProcentMetoda(const TMetodaProcent& m, int64_t VechimeLaCatedra);

// NodProcentSpor: the bonus percent in whole percents (truncated).
int64_t ProcentSpor(const TMetodaProcent& m, int64_t VechimeLaCatedra);

// One bonus of a teacher's base employment granted to teachers, for the PCO
// percents: its percent and whether it is computed on the 123 salary total.
struct TSporPco {
  TMetodaProcent Metoda;
  bool BazaSalar123 = false;
};
// ProcenteSporuriPco in hundredths of a percent; Majorez is the
// configuration's AplicProcenteMajorateLaPCO.
int64_t ProcenteSporuriPco(bool EsteDidactic, const std::vector<TSporPco>& Sporuri, int64_t VechimeLaCatedra,
                           bool Majorez, int64_t TotalSalar123, int64_t SalarPentruTimpLucrat);
// SporuriPco: the hourly pay times the PCO percents, rounded at 10000.
int64_t SporuriPco(bool EsteDidactic, int64_t SumaOre, int64_t ProcenteSporuriPco);

// The amounts typed for employees at other schools (VenitAltaScoala1). They
// live in the configuration's list, which is written with the configuration,
// so a typed amount is never kept in a list nobody saves. Absent names read 0;
// a store adds the name or replaces its amount.
int32_t VenitAltaScoala1(const data::TStructuraConfigurare& Configurare, const AnsiString& NumeAngajat);
void SeteazaVenitAltaScoala1(data::TStructuraConfigurare& Configurare, const AnsiString& NumeAngajat, int32_t Valoare);

}  // namespace calculation::taxes
