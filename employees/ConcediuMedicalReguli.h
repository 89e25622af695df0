// The medical-leave calculation without its window: the six months before
// the current one, their working days, the income of a month from its saved
// export or the pension archive, the two amounts and the printout's texts.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/CodePage.h"
#include "platform/SystemFacts.h"

namespace employees {

using platform::AnsiString;

// A month code is year × 100 + month.
int32_t CodLuna(int32_t an, int32_t luna);
int32_t CodLunaAnterioara(int32_t cod);
// Months 1 to 6 of the calculation: month 1 is the month before `codCurent`.
std::array<int32_t, 6> LunileCalculului(int32_t codCurent);
// "Septembrie 2009".
QString EticheteLunii(int32_t cod);
// Days 1 to 31 that are dates of the month, Monday to Friday and no legal
// holiday by the predicate.
int32_t ZileLucratoareLuna(int32_t cod, const std::function<bool(platform::TDateTime)>& sarbatoare);

// The days of contribution a month has by default for an employee hired on
// the day Angajare (0 when the sheet holds no hiring date): the working days
// from that day to the month's end in the month of the hiring, none in a
// month before it, the month's working days otherwise.
int32_t ZileContributieImplicite(int32_t cod, platform::TDateTime Angajare,
                                 const std::function<bool(platform::TDateTime)>& sarbatoare);

// The working days the average is taken over. The law averages over the
// months of contribution: a month without income (before the hiring, a month
// of unpaid leave) counts no day; a month with income counts its days of
// contribution, typed for a month worked in part and by default its working
// days.
int64_t ZileDeContributie(const std::array<int64_t, 6>& venituri, const std::array<int64_t, 6>& zile);

// The days of contribution typed for the six months, kept in the record's
// 32-bit medical-leave indicator ("cm_automat", which nothing else reads):
// each month's days + 1 as a digit in base 25, month 1 lowest. Reading gives
// nothing back for a value that is no such packing or holds more days than a
// month works (a value the field held before), and the window then shows the
// working days.
int32_t ZileInIndicator(const std::array<int64_t, 6>& zile);
std::optional<std::array<int64_t, 6>> ZileDinIndicator(int32_t indicator, const std::array<int32_t, 6>& lucratoare);

// The amounts: S the income of the six months, P the percent, M the working
// days; Q = S × 10000 × P / M (cut; 0 when M is 0); each amount is Q × days
// / 1000000, a remainder of at least half rounding up (a negative product is
// only cut). Q is also the printout's daily rate, in millionths.
struct TSumeCM {
  int64_t Q = 0;
  int64_t FondSalarii = 0;
  int64_t FondCAS = 0;
};
TSumeCM CalculeazaCM(int64_t S, int64_t P, int64_t M, int64_t zileFS, int64_t zileCAS);
// The daily rate in millionths as the printout writes it: the whole part
// grouped by three, ", " and the first two decimals (cut): "3, 75".
QString TextTarifZilnic(int64_t D);

// The employee's income in one past month: from the month's export under the
// data folder (months after January 2003), else from the pension archive
// "A11.dbf"; 32-bit arithmetic as the stored inputs.
int32_t VenitulLunii(const AnsiString& caleDate, int32_t cod, const AnsiString& cnp);

}  // namespace employees
