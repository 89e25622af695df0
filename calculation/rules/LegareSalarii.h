// Binds the salary rules to the catalogue: the position salaries by
// employment, the implicit and reference salaries, the compensated salaries,
// night work, overtime and weekend hours, and the bonus bases.
#pragma once

namespace calculation {

class TCatalogVariabile;

void LeagaSalarii(TCatalogVariabile& Catalog);

}  // namespace calculation
