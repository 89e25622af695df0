/*
 * Implements the record and, during static initialisation, registers the names of the record and
 * its list with the generic registrar.
 */
#include "data/records/DataUnit_Angajat_imp.h"


namespace data {

QUENDEL_RECORD_SDP_IMPL(TAngajatV2, TANGAJATV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTAngajatV2 = [] {
  GenericRegistrar().RegImpObiectGenericSDP("TAngajatV2");
  GenericRegistrar().RegImpListaObiectGenericSDP("TListaTAngajatV2", "TAngajatV2");
  return true;
}();
}  // namespace

}  // namespace data
