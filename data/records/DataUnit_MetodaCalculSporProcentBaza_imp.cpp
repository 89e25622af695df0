/*
 * Implements TMetodaCalculSporProcentBazaV2, whose two fields are both enumeration-typed, and
 * registers it by name.
 */
#include "data/records/DataUnit_MetodaCalculSporProcentBaza_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TMetodaCalculSporProcentBazaV2, TMETODACALCULSPORPROCENTBAZAV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTMetodaCalculSporProcentBazaV2 = [] {
  // These names are string literals, so the compiler cannot catch one left behind by a rename.
  GenericRegistrar().RegImpObiectGeneric("TMetodaCalculSporProcentBazaV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTMetodaCalculSporProcentBazaV2", "TMetodaCalculSporProcentBazaV2");
  return true;
}();
}  // namespace

}  // namespace data
