// The current-month window's commands for the benefit-kinds table, the 13th
// salary and the diskette copy for consolidation.
#pragma once

namespace month {

void InregistreazaSalariul13SiDischete();

}  // namespace month
