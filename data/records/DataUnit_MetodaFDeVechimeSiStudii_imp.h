// The record TMetodaFDeVechimeSiStudiiV2 and its list (DataUnit_MetodaFDeVechimeSiStudii_imp), written by the
// record generator from the description TMetodaFDeVechimeSiStudiiMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TMetodaFDeVechimeSiStudiiV2, in description order.
#define TMETODAFDEVECHIMESISTUDIIV2_FIELDS(X) \
  X(FIELD, Count, Integer) \

class TMetodaFDeVechimeSiStudiiV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TMetodaFDeVechimeSiStudiiV2, TMETODAFDEVECHIMESISTUDIIV2_FIELDS)
};

class TListaTMetodaFDeVechimeSiStudiiV2 : public TListaRecord<TMetodaFDeVechimeSiStudiiV2> {
 public:
  using TListaRecord<TMetodaFDeVechimeSiStudiiV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTMetodaFDeVechimeSiStudiiV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITMetodaFDeVechimeSiStudiiV2_Ver1 = TMetodaFDeVechimeSiStudiiV2;
using ITMetodaFDeVechimeSiStudiiV2 = TMetodaFDeVechimeSiStudiiV2;

}  // namespace data
