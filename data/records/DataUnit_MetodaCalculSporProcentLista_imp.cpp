/*
 * Implements TMetodaCalculSporProcentListaV2 from four Integer fields and registers it by name.
 */
#include "data/records/DataUnit_MetodaCalculSporProcentLista_imp.h"


namespace data {

// Count is an ordinary field of this record, separate from the
// TListaTMetodaCalculSporProcentListaV2 container.
QUENDEL_RECORD_IMPL(TMetodaCalculSporProcentListaV2, TMETODACALCULSPORPROCENTLISTAV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTMetodaCalculSporProcentListaV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TMetodaCalculSporProcentListaV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTMetodaCalculSporProcentListaV2", "TMetodaCalculSporProcentListaV2");
  return true;
}();
}  // namespace

}  // namespace data
