// The 13th salary written into the current payroll statement: the annual
// bonus column shown, every employee's amount set from his record of the
// 13th-salary statement (and, paid as an advance, the rest to pay as the
// advance from other income), the persons who left added as employees.
#pragma once

namespace month {

// Avans: the 13th salary is paid as an advance (group 1520 shown too).
void TransferaSalariul13(bool Avans);

}  // namespace month
