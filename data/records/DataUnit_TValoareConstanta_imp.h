// The record TValoareConstantaV2 and its list (DataUnit_TValoareConstanta_imp), written by the
// record generator from the description TValoareConstantaMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TValoareConstantaV2, in description order.
#define TVALOARECONSTANTAV2_FIELDS(X) \
  X(FIELD, Valoare, Int64) \

class TValoareConstantaV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TValoareConstantaV2, TVALOARECONSTANTAV2_FIELDS)
};

class TListaTValoareConstantaV2 : public TListaRecord<TValoareConstantaV2> {
 public:
  using TListaRecord<TValoareConstantaV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTValoareConstantaV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITValoareConstantaV2_Ver1 = TValoareConstantaV2;
using ITValoareConstantaV2 = TValoareConstantaV2;

}  // namespace data
