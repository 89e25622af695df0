/*
 * Implements the one-field record TMetodaCalculV2 and registers it.
 */
#include "data/records/DataUnit_MetodaCalculV_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TMetodaCalculV2, TMETODACALCULV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTMetodaCalculV2 = [] {
  // The registered name follows the class, not the file name's MetodaCalculV.
  GenericRegistrar().RegImpObiectGeneric("TMetodaCalculV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTMetodaCalculV2", "TMetodaCalculV2");
  return true;
}();
}  // namespace

}  // namespace data
