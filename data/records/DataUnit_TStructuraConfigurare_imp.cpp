/*
 * Generates the members of TTStructuraConfigurareV2 through the SDP macro, so its record and list
 * names go through the matching SDP registration calls.
 */
#include "data/records/DataUnit_TStructuraConfigurare_imp.h"


namespace data {

QUENDEL_RECORD_SDP_IMPL(TTStructuraConfigurareV2, TTSTRUCTURACONFIGURAREV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTTStructuraConfigurareV2 = [] {
  GenericRegistrar().RegImpObiectGenericSDP("TTStructuraConfigurareV2");
  GenericRegistrar().RegImpListaObiectGenericSDP("TListaTTStructuraConfigurareV2", "TTStructuraConfigurareV2");
  return true;
}();
}  // namespace

}  // namespace data
