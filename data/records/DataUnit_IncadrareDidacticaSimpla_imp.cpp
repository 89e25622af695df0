/*
 * Implements TIncadrareDidacticaSimplaV2 from its field list and registers it by name.
 */
#include "data/records/DataUnit_IncadrareDidacticaSimpla_imp.h"


namespace data {

QUENDEL_RECORD_SDP_IMPL(TIncadrareDidacticaSimplaV2, TINCADRAREDIDACTICASIMPLAV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTIncadrareDidacticaSimplaV2 = [] {
  // The SDP registration calls match the record's TImpObiectGenericSDP base, unlike plain
  // TImpObiectGeneric records.
  GenericRegistrar().RegImpObiectGenericSDP("TIncadrareDidacticaSimplaV2");
  GenericRegistrar().RegImpListaObiectGenericSDP("TListaTIncadrareDidacticaSimplaV2", "TIncadrareDidacticaSimplaV2");
  return true;
}();
}  // namespace

}  // namespace data
