// Fills the catalogue's handler slots with the contribution, tax and net-pay
// rules whose data are reachable: the catalogue's variables, the employee's
// fields by name, the configuration and the current month of the current
// statement. Slots whose data the engine does not reach yet keep raising.
#pragma once

#include <functional>

namespace calculation {
class TCatalogVariabile;
struct TStareColoane;
}  // namespace calculation

namespace calculation::taxes {

// The rebuild's lists of the statement a catalogue belongs to (its user
// difference variables, the bonus amounts of the salary totals); null before
// any rebuild.
using TSursaColoane = std::function<TStareColoane*()>;

// Binds to the statement that owns the catalogue.
void LeagaTaxe(TCatalogVariabile& Catalog);
void LeagaTaxe(TCatalogVariabile& Catalog, TSursaColoane Coloane);

}  // namespace calculation::taxes
