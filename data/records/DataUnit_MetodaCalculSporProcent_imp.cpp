/*
 * Implements the single-field record TMetodaCalculSporProcentV2 and registers it with its list.
 */
#include "data/records/DataUnit_MetodaCalculSporProcent_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TMetodaCalculSporProcentV2, TMETODACALCULSPORPROCENTV2_FIELDS)

namespace {
// The flag is never read here, hence maybe_unused to keep builds free of warnings.
[[maybe_unused]] const bool registeredTMetodaCalculSporProcentV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TMetodaCalculSporProcentV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTMetodaCalculSporProcentV2", "TMetodaCalculSporProcentV2");
  return true;
}();
}  // namespace

}  // namespace data
