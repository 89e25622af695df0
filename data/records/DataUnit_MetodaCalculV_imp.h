// The record TMetodaCalculV2 and its list (DataUnit_MetodaCalculV_imp), written by the
// record generator from the description TMetodaCalculVMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TMetodaCalculV2, in description order.
#define TMETODACALCULV2_FIELDS(X) \
  X(FIELD, Valoare, Int64) \

class TMetodaCalculV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TMetodaCalculV2, TMETODACALCULV2_FIELDS)
};

class TListaTMetodaCalculV2 : public TListaRecord<TMetodaCalculV2> {
 public:
  using TListaRecord<TMetodaCalculV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTMetodaCalculV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITMetodaCalculV2_Ver1 = TMetodaCalculV2;
using ITMetodaCalculV2 = TMetodaCalculV2;

}  // namespace data
