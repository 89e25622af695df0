/*
 * Expands the field list into the members of TMetodaFDeVechimeV2 and registers the record and its
 * list by class name during static initialization.
 */
#include "data/records/DataUnit_MetodaFDeVechime_imp.h"


namespace data {

QUENDEL_RECORD_IMPL(TMetodaFDeVechimeV2, TMETODAFDEVECHIMEV2_FIELDS)

namespace {
[[maybe_unused]] const bool registeredTMetodaFDeVechimeV2 = [] {
  GenericRegistrar().RegImpObiectGeneric("TMetodaFDeVechimeV2");
  GenericRegistrar().RegImpListaObiectGeneric("TListaTMetodaFDeVechimeV2", "TMetodaFDeVechimeV2");
  return true;
}();
}  // namespace

}  // namespace data
