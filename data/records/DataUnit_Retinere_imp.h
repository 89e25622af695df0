// The record TRetinereV2 and its list (DataUnit_Retinere_imp), written by the
// record generator from the description TRetinereMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/Enumerations.h"
#include "data/RecordLayer.h"

namespace data {

// The fields of TRetinereV2, in description order.
#define TRETINEREV2_FIELDS(X) \
  X(FIELD, ModDeCalcul, TModDecalculRetinere) \
  X(FIELD, ProcentAlocatLocal, Boolean) \
  X(FIELD, ValoriFixeDistincte, Boolean) \
  X(FIELD, Value, Int64) \
  X(FIELD, NumeleRetinerii, String) \
  X(FIELD, DedusDinImpozit, Boolean) \
  X(FIELD, DedusDinImpozit_scazut_inainte_de_salar_net, Boolean) \
  X(FIELD, Asociat, Integer) \

class TRetinereV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TRetinereV2, TRETINEREV2_FIELDS)
};

class TListaTRetinereV2 : public TListaRecord<TRetinereV2> {
 public:
  using TListaRecord<TRetinereV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTRetinereV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITRetinereV2_Ver1 = TRetinereV2;
using ITRetinereV2 = TRetinereV2;

}  // namespace data
