/*
 * Implements TMetodaFDeVechimeSiStudiiV2, whose one field is Count, and registers it by name.
 */
#include "data/records/DataUnit_MetodaFDeVechimeSiStudii_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TMetodaFDeVechimeSiStudiiV2, TMETODAFDEVECHIMESISTUDIIV2_FIELDS)

namespace {
// Registration happens only if this object file is linked in and its statics are initialised.
[[maybe_unused]] const bool registeredTMetodaFDeVechimeSiStudiiV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TMetodaFDeVechimeSiStudiiV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTMetodaFDeVechimeSiStudiiV2", "TMetodaFDeVechimeSiStudiiV2");
  return true;
}();
}  // namespace

}  // namespace data
