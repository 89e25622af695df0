// The record TModDeCalculV2 and its list (DataUnit_ModDeCalcul_imp), written by the
// record generator from the description TModDeCalculMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/Enumerations.h"
#include "data/RecordLayer.h"

namespace data {

// The fields of TModDeCalculV2, in description order.
#define TMODDECALCULV2_FIELDS(X) \
  X(FIELD, Procent, Integer) \
  X(FIELD, BazaDeCalcul, TBazaDeCalcul) \
  X(FIELD, ModDeCalcul, TModDeCalcul) \

class TModDeCalculV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TModDeCalculV2, TMODDECALCULV2_FIELDS)
};

class TListaTModDeCalculV2 : public TListaRecord<TModDeCalculV2> {
 public:
  using TListaRecord<TModDeCalculV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTModDeCalculV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITModDeCalculV2_Ver1 = TModDeCalculV2;
using ITModDeCalculV2 = TModDeCalculV2;

}  // namespace data
