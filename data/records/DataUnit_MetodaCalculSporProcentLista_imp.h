// The record TMetodaCalculSporProcentListaV2 and its list (DataUnit_MetodaCalculSporProcentLista_imp), written by the
// record generator from the description TMetodaCalculSporProcentListaMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TMetodaCalculSporProcentListaV2, in description order.
#define TMETODACALCULSPORPROCENTLISTAV2_FIELDS(X) \
  X(FIELD, Count, Integer) \
  X(FIELD, DeLa, Integer) \
  X(FIELD, PinaLa, Integer) \
  X(FIELD, Procent, Integer) \

class TMetodaCalculSporProcentListaV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TMetodaCalculSporProcentListaV2, TMETODACALCULSPORPROCENTLISTAV2_FIELDS)
};

class TListaTMetodaCalculSporProcentListaV2 : public TListaRecord<TMetodaCalculSporProcentListaV2> {
 public:
  using TListaRecord<TMetodaCalculSporProcentListaV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTMetodaCalculSporProcentListaV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITMetodaCalculSporProcentListaV2_Ver1 = TMetodaCalculSporProcentListaV2;
using ITMetodaCalculSporProcentListaV2 = TMetodaCalculSporProcentListaV2;

}  // namespace data
