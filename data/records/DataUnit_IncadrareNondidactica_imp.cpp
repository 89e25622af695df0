/*
 * Implements TIncadrareNondidacticaV2 from its field list and registers it at static
 * initialisation.
 */
#include "data/records/DataUnit_IncadrareNondidactica_imp.h"


namespace data {

QUENDEL_RECORD_SDP_IMPL(TIncadrareNondidacticaV2, TINCADRARENONDIDACTICAV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTIncadrareNondidacticaV2 = [] {
  GenericRegistrar().RegImpObiectGenericSDP("TIncadrareNondidacticaV2");
  // List name first, then the element record's name; both are strings.
  GenericRegistrar().RegImpListaObiectGenericSDP("TListaTIncadrareNondidacticaV2", "TIncadrareNondidacticaV2");
  return true;
}();
}  // namespace

}  // namespace data
