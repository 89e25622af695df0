// Where the active institution's files live, for the windows that open or
// save a file of the user's.
#pragma once

#include <QString>

namespace calculation {

// The active institution's data folder as a path of this system: the folder
// the shell set, else the current statement's own; empty when neither is
// known (no institution opened yet).
QString DosarulInstitutiei();

}  // namespace calculation
