/*
 * Generates the members of TRetinereV2 from its field list and registers both class names during
 * static initialization.
 */
#include "data/records/DataUnit_Retinere_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TRetinereV2, TRETINEREV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTRetinereV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TRetinereV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTRetinereV2", "TRetinereV2");
  return true;
}();
}  // namespace

}  // namespace data
