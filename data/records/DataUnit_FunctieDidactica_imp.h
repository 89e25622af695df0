// The record TFunctieDidacticaV2 and its list (DataUnit_FunctieDidactica_imp), written by the
// record generator from the description TFunctieDidacticaMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TFunctieDidacticaV2, in description order.
#define TFUNCTIEDIDACTICAV2_FIELDS(X) \
  X(FIELD, SalarFortat, Boolean) \
  X(FIELD, SalarTotal, Integer) \

class TFunctieDidacticaV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TFunctieDidacticaV2, TFUNCTIEDIDACTICAV2_FIELDS)
};

class TListaTFunctieDidacticaV2 : public TListaRecord<TFunctieDidacticaV2> {
 public:
  using TListaRecord<TFunctieDidacticaV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTFunctieDidacticaV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITFunctieDidacticaV2_Ver1 = TFunctieDidacticaV2;
using ITFunctieDidacticaV2 = TFunctieDidacticaV2;

}  // namespace data
