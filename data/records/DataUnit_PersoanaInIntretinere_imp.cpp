/*
 * Generates the members of TPersoanaInIntretinereV2 from its field list, then registers the record
 * and list names while static objects are being initialized.
 */
#include "data/records/DataUnit_PersoanaInIntretinere_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TPersoanaInIntretinereV2, TPERSOANAININTRETINEREV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTPersoanaInIntretinereV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TPersoanaInIntretinereV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTPersoanaInIntretinereV2", "TPersoanaInIntretinereV2");
  return true;
}();
}  // namespace

}  // namespace data
