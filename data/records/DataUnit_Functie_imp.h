// The record TFunctieV2 and its list (DataUnit_Functie_imp), written by the
// record generator from the description TFunctieMetadata. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TFunctieV2, in description order.
#define TFUNCTIEV2_FIELDS(X) \
  X(FIELD, IdFunctieStatoct, Integer) \
  X(FIELD, Didactica, Boolean) \
  X(FIELD, Nume, String) \
  X(FIELD, Imagine, Integer) \
  X(FIELD, Grupa, Integer) \

class TFunctieV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TFunctieV2, TFUNCTIEV2_FIELDS)
};

class TListaTFunctieV2 : public TListaRecord<TFunctieV2> {
 public:
  using TListaRecord<TFunctieV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTFunctieV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITFunctieV2_Ver1 = TFunctieV2;
using ITFunctieV2 = TFunctieV2;

}  // namespace data
