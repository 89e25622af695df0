// The record TPersoanaInIntretinereV2 and its list (DataUnit_PersoanaInIntretinere_imp), written by the
// record generator from the description TPersoanaInIntretinereMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/Enumerations.h"
#include "data/RecordLayer.h"

namespace data {

// The fields of TPersoanaInIntretinereV2, in description order.
#define TPERSOANAININTRETINEREV2_FIELDS(X) \
  X(FIELD, Stare, TStareDeSanatate) \
  X(FIELD, NumeSiPrenume, String) \
  X(FIELD, GradRudenie, TGradRudenie) \
  X(FIELD, CNP, String) \

class TPersoanaInIntretinereV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TPersoanaInIntretinereV2, TPERSOANAININTRETINEREV2_FIELDS)
};

class TListaTPersoanaInIntretinereV2 : public TListaRecord<TPersoanaInIntretinereV2> {
 public:
  using TListaRecord<TPersoanaInIntretinereV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTPersoanaInIntretinereV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITPersoanaInIntretinereV2_Ver1 = TPersoanaInIntretinereV2;
using ITPersoanaInIntretinereV2 = TPersoanaInIntretinereV2;

}  // namespace data
