// Fills the catalogue's handler slots with the payroll rules that need no
// more than the catalogue's own variables, the context, the employee's
// fields (yes/no ones read as 0 or 1), the configuration and the current month. The others
// keep raising through the failure frame until their data are reachable.
#pragma once

namespace calculation {

class TCatalogVariabile;

void LeagaReguli(TCatalogVariabile& Catalog);

}  // namespace calculation
