/*
 * Generates the members of TValoareConstantaV2 from its field list and registers the record and
 * its list by name during static initialization.
 */
#include "data/records/DataUnit_TValoareConstanta_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TValoareConstantaV2, TVALOARECONSTANTAV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTValoareConstantaV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TValoareConstantaV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTValoareConstantaV2", "TValoareConstantaV2");
  return true;
}();
}  // namespace

}  // namespace data
