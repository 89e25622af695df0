/*
 * Implements the wide TLunaCurentaV2 record and registers it.
 */
#include "data/records/DataUnit_LunaCurenta_imp.h"


namespace data {

// The three TStringList entries are tagged NONE; the scalars use FIELD or NOSTREAM.
QUENDEL_RECORD_SDP_IMPL(TLunaCurentaV2, TLUNACURENTAV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTLunaCurentaV2 = [] {
  GenericRegistrar().RegImpObiectGenericSDP("TLunaCurentaV2");
  GenericRegistrar().RegImpListaObiectGenericSDP("TListaTLunaCurentaV2", "TLunaCurentaV2");
  return true;
}();
}  // namespace

}  // namespace data
