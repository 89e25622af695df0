// What the column rebuild reads of a statement's configuration, bonuses and
// deductions, taken from the data layer's objects.
#pragma once

#include <QString>
#include <memory>

#include "calculation/ActualizeazaColoanele.h"

namespace data {
class TStructuraConfigurare;
class TListaSporuri;
class TListaRetineriDB;
}  // namespace data

namespace calculation {

// Fills the configuration flags, the difference and hour-bonus entries, the
// bonuses and the deductions of `d`; a list or configuration that is null
// leaves its part as it was.
void CompleteazaDateRebuild(TDateRebuild& d, const data::TStructuraConfigurare* cfg, const data::TListaSporuri* sporuri,
                            const data::TListaRetineriDB* retineri);

// The rebuild's data of a data folder without a loaded statement: the
// bonuses, deductions and configuration at the head of its "salar.bin"
// (native path), then `d` filled from them.
// False when the file holds bytes past its last section (damaged, although
// every section was read).
bool CitesteDateRebuild(const QString& salarBinNativ, TDateRebuild& d);

}  // namespace calculation
