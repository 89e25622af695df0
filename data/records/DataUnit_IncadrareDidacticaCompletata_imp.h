// The record TIncadrareDidacticaCompletataV2 and its list (DataUnit_IncadrareDidacticaCompletata_imp), written by the
// record generator from the description TIncadrareDidacticaCompletataMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TIncadrareDidacticaCompletataV2, in description order.
#define TINCADRAREDIDACTICACOMPLETATAV2_FIELDS(X) \
  X(NOSTREAM, id_stat_de_plata, Integer) \
  X(NONE, Baza, TIncadrareDidacticaSimpla) \
  X(NONE, Completarea, TIncadrareDidacticaSimpla) \

class TIncadrareDidacticaCompletataV2 : public TImpObiectGenericSDP {
  QUENDEL_RECORD_SDP(TIncadrareDidacticaCompletataV2, TINCADRAREDIDACTICACOMPLETATAV2_FIELDS)
};

class TListaTIncadrareDidacticaCompletataV2 : public TListaRecord<TIncadrareDidacticaCompletataV2> {
 public:
  using TListaRecord<TIncadrareDidacticaCompletataV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTIncadrareDidacticaCompletataV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITIncadrareDidacticaCompletataV2_Ver1 = TIncadrareDidacticaCompletataV2;
using ITIncadrareDidacticaCompletataV2 = TIncadrareDidacticaCompletataV2;

}  // namespace data
