// The reader of the employee's fields by name that the field variables and
// the rules use: whole numbers, 64-bit amounts, yes/no fields (as 0 or 1) and
// enumerations (as their ordinal). The statements register it.
#pragma once

namespace calculation {

// Registers the reader over the employee records of the data layer.
void InregistreazaCampurileAngajatului();

}  // namespace calculation
