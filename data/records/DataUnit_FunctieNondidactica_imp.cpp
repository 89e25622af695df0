/*
 * Expands the three Integer fields into TFunctieNondidacticaV2's implementation and registers its
 * names at static initialisation.
 */
#include "data/records/DataUnit_FunctieNondidactica_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TFunctieNondidacticaV2, TFUNCTIENONDIDACTICAV2_FIELDS)

namespace {
// The bool exists only so that its initialiser runs the lambda.
[[maybe_unused]] const bool registeredTFunctieNondidacticaV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TFunctieNondidacticaV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTFunctieNondidacticaV2", "TFunctieNondidacticaV2");
  return true;
}();
}  // namespace

}  // namespace data
