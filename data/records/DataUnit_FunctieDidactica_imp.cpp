/*
 * Implements TFunctieDidacticaV2 from its field list and, during static initialisation, registers
 * the record and its list by name.
 */
#include "data/records/DataUnit_FunctieDidactica_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TFunctieDidacticaV2, TFUNCTIEDIDACTICAV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTFunctieDidacticaV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TFunctieDidacticaV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTFunctieDidacticaV2", "TFunctieDidacticaV2");
  return true;
}();
}  // namespace

}  // namespace data
