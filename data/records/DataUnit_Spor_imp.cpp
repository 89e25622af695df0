/*
 * Generates the members of TSporV2 and registers the record and list names during static
 * initialization.
 */
#include "data/records/DataUnit_Spor_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TSporV2, TSPORV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTSporV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TSporV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTSporV2", "TSporV2");
  return true;
}();
}  // namespace

}  // namespace data
