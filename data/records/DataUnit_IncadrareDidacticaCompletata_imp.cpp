/*
 * Implements and registers a record that pairs two TIncadrareDidacticaSimpla entries, Baza and
 * Completarea.
 */
#include "data/records/DataUnit_IncadrareDidacticaCompletata_imp.h"


namespace data {

// The SDP macro pairs with QUENDEL_RECORD_SDP in the class and its TImpObiectGenericSDP base.
QUENDEL_RECORD_SDP_IMPL(TIncadrareDidacticaCompletataV2, TINCADRAREDIDACTICACOMPLETATAV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTIncadrareDidacticaCompletataV2 = [] {
  GenericRegistrar().RegImpObiectGenericSDP("TIncadrareDidacticaCompletataV2");
  GenericRegistrar().RegImpListaObiectGenericSDP("TListaTIncadrareDidacticaCompletataV2", "TIncadrareDidacticaCompletataV2");
  return true;
}();
}  // namespace

}  // namespace data
