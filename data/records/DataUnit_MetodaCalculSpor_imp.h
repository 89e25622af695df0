// The record TMetodaCalculSporV2 and its list (DataUnit_MetodaCalculSpor_imp), written by the
// record generator from the description TMetodaCalculSporMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TMetodaCalculSporV2, in description order.
#define TMETODACALCULSPORV2_FIELDS(X) \
  X(FIELD, NumeMetoda, String) \
  X(NONE, ListaSporuriIncluse, TStringList) \

class TMetodaCalculSporV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TMetodaCalculSporV2, TMETODACALCULSPORV2_FIELDS)
};

class TListaTMetodaCalculSporV2 : public TListaRecord<TMetodaCalculSporV2> {
 public:
  using TListaRecord<TMetodaCalculSporV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTMetodaCalculSporV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITMetodaCalculSporV2_Ver1 = TMetodaCalculSporV2;
using ITMetodaCalculSporV2 = TMetodaCalculSporV2;

}  // namespace data
