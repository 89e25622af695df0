// Binds the rules of the month's inputs to the catalogue: time worked,
// timesheets, norms and hours read from the monthly lists, leave, advances,
// other income, the special lists and the values typed into them.
#pragma once

namespace calculation {

class TCatalogVariabile;

void LeagaListe(TCatalogVariabile& Catalog);

}  // namespace calculation
