// The record TMetodaFDeVechimeV2 and its list (DataUnit_MetodaFDeVechime_imp), written by the
// record generator from the description TMetodaFDeVechimeMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TMetodaFDeVechimeV2, in description order.
#define TMETODAFDEVECHIMEV2_FIELDS(X) \
  X(FIELD, Count, Integer) \

class TMetodaFDeVechimeV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TMetodaFDeVechimeV2, TMETODAFDEVECHIMEV2_FIELDS)
};

class TListaTMetodaFDeVechimeV2 : public TListaRecord<TMetodaFDeVechimeV2> {
 public:
  using TListaRecord<TMetodaFDeVechimeV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTMetodaFDeVechimeV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITMetodaFDeVechimeV2_Ver1 = TMetodaFDeVechimeV2;
using ITMetodaFDeVechimeV2 = TMetodaFDeVechimeV2;

}  // namespace data
