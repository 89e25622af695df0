// The record TMetodaCalculSporProcentV2 and its list (DataUnit_MetodaCalculSporProcent_imp), written by the
// record generator from the description TMetodaCalculSporProcentMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TMetodaCalculSporProcentV2, in description order.
#define TMETODACALCULSPORPROCENTV2_FIELDS(X) \
  X(FIELD, Procent, Integer) \

class TMetodaCalculSporProcentV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TMetodaCalculSporProcentV2, TMETODACALCULSPORPROCENTV2_FIELDS)
};

class TListaTMetodaCalculSporProcentV2 : public TListaRecord<TMetodaCalculSporProcentV2> {
 public:
  using TListaRecord<TMetodaCalculSporProcentV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTMetodaCalculSporProcentV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITMetodaCalculSporProcentV2_Ver1 = TMetodaCalculSporProcentV2;
using ITMetodaCalculSporProcentV2 = TMetodaCalculSporProcentV2;

}  // namespace data
