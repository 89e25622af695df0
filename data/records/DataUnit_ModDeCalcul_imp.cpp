/*
 * Generates the members of TModDeCalculV2 from its field list and registers both class names
 * during static initialization.
 */
#include "data/records/DataUnit_ModDeCalcul_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TModDeCalculV2, TMODDECALCULV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTModDeCalculV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TModDeCalculV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTModDeCalculV2", "TModDeCalculV2");
  return true;
}();
}  // namespace

}  // namespace data
