// The employee's cached position indexes (IndexFunctie, IndexFunctie2 and
// their validity flags), looked up afresh in a position list.
#pragma once

namespace data {

class TAngajat;
class TListaFunctii;

// Both caches looked up in `Functii` (its name index built): a column rebuild
// and an evaluation then leave the same values, so a month read and saved
// again keeps its bytes. A position that is not in the list leaves its cache
// cleared.
void ActualizeazaIndexFunctii(TAngajat& Angajat, const TListaFunctii& Functii);

}  // namespace data
