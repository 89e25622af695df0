/*
 * Implements TFunctieV2 from its field list and registers it at start-up.
 */
#include "data/records/DataUnit_Functie_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TFunctieV2, TFUNCTIEV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTFunctieV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TFunctieV2");
  // The first name repeats the text ClassName() returns.
  GenericRegistrar().RegImpListaObiectGeneric("TListaTFunctieV2", "TFunctieV2");
  return true;
}();
}  // namespace

}  // namespace data
