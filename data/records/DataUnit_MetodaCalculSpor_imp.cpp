/*
 * Implements TMetodaCalculSporV2, a name plus a string list, and registers it.
 */
#include "data/records/DataUnit_MetodaCalculSpor_imp.h"


namespace data {

// ListaSporuriIncluse is tagged NONE, unlike the FIELD entry NumeMetoda.
QUENDEL_RECORD_IMPL(TMetodaCalculSporV2, TMETODACALCULSPORV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTMetodaCalculSporV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TMetodaCalculSporV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTMetodaCalculSporV2", "TMetodaCalculSporV2");
  return true;
}();
}  // namespace

}  // namespace data
