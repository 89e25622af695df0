// The record TMetodaCalculSporValoareSimplaV2 and its list (DataUnit_MetodaCalculSporValoareSimpla_imp), written by the
// record generator from the description TStructuraConfigurareMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TMetodaCalculSporValoareSimplaV2, in description order.
#define TMETODACALCULSPORVALOARESIMPLAV2_FIELDS(X) \
  X(FIELD, Val, Int64) \

class TMetodaCalculSporValoareSimplaV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TMetodaCalculSporValoareSimplaV2, TMETODACALCULSPORVALOARESIMPLAV2_FIELDS)
};

class TListaTMetodaCalculSporValoareSimplaV2 : public TListaRecord<TMetodaCalculSporValoareSimplaV2> {
 public:
  using TListaRecord<TMetodaCalculSporValoareSimplaV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTMetodaCalculSporValoareSimplaV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITMetodaCalculSporValoareSimplaV2_Ver1 = TMetodaCalculSporValoareSimplaV2;
using ITMetodaCalculSporValoareSimplaV2 = TMetodaCalculSporValoareSimplaV2;

}  // namespace data
