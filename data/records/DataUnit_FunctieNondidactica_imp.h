// The record TFunctieNondidacticaV2 and its list (DataUnit_FunctieNondidactica_imp), written by the
// record generator from the description TFunctieNondidacticaMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TFunctieNondidacticaV2, in description order.
#define TFUNCTIENONDIDACTICAV2_FIELDS(X) \
  X(FIELD, Salar, Integer) \
  X(FIELD, Ore, Integer) \
  X(FIELD, Pe, Integer) \

class TFunctieNondidacticaV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TFunctieNondidacticaV2, TFUNCTIENONDIDACTICAV2_FIELDS)
};

class TListaTFunctieNondidacticaV2 : public TListaRecord<TFunctieNondidacticaV2> {
 public:
  using TListaRecord<TFunctieNondidacticaV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTFunctieNondidacticaV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITFunctieNondidacticaV2_Ver1 = TFunctieNondidacticaV2;
using ITFunctieNondidacticaV2 = TFunctieNondidacticaV2;

}  // namespace data
