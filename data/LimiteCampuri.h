// The declared ranges of the numeric fields of the records kept in
// "salar.bin" (the configuration) and "lista angajati.bin" (the employees,
// their positions, bonuses, deductions and dependants): one range for every
// Integer and Int64 field, by record class and field name as the field lists
// name them. The save of those two files refuses a value outside its range
// and the load brings one back to the nearest end, as for the month's file.
#pragma once

#include <string_view>

#include "data/Limite.h"

namespace data {

// The declared range of a numeric field of a record stored in "salar.bin" or "lista angajati.bin",
// by record class and field name as in the field lists ("TAngajat", "NrOreReferinta"); nullptr when none.
const TLimita* LimitaCampului(std::string_view clasa, std::string_view camp);

}  // namespace data
