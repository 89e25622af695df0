// Fills the catalogue's handler slots with the contribution, tax and net-pay
// rules whose data are reachable: the catalogue's variables, the employee's
// fields by name, the configuration and the current month of the current
// statement. Slots whose data the engine does not reach yet keep raising.
#pragma once

namespace calculation {
class TCatalogVariabile;
}

namespace calculation::taxes {

void LeagaTaxe(TCatalogVariabile& Catalog);

}  // namespace calculation::taxes
