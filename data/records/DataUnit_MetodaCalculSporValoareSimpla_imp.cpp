/*
 * Implements TMetodaCalculSporValoareSimplaV2, which holds one Int64, and registers it with its
 * list.
 */
#include "data/records/DataUnit_MetodaCalculSporValoareSimpla_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TMetodaCalculSporValoareSimplaV2, TMETODACALCULSPORVALOARESIMPLAV2_FIELDS)

namespace {
// The anonymous namespace gives this flag internal linkage, so it cannot clash with other units.
[[maybe_unused]] const bool registeredTMetodaCalculSporValoareSimplaV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TMetodaCalculSporValoareSimplaV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTMetodaCalculSporValoareSimplaV2", "TMetodaCalculSporValoareSimplaV2");
  return true;
}();
}  // namespace

}  // namespace data
