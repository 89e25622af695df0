// The record TIncadrareDidacticaSimplaV2 and its list (DataUnit_IncadrareDidacticaSimpla_imp), written by the
// record generator from the description TIncadrareDidacticaSimplaMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TIncadrareDidacticaSimplaV2, in description order.
#define TINCADRAREDIDACTICASIMPLAV2_FIELDS(X) \
  X(NOSTREAM, id_stat_de_plata, Integer) \
  X(FIELD, NumeFunctie, String) \
  X(FIELD, NormaDidactica, Integer) \
  X(FIELD, NumarSporuri, Integer) \

class TIncadrareDidacticaSimplaV2 : public TImpObiectGenericSDP {
  QUENDEL_RECORD_SDP(TIncadrareDidacticaSimplaV2, TINCADRAREDIDACTICASIMPLAV2_FIELDS)
};

class TListaTIncadrareDidacticaSimplaV2 : public TListaRecord<TIncadrareDidacticaSimplaV2> {
 public:
  using TListaRecord<TIncadrareDidacticaSimplaV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTIncadrareDidacticaSimplaV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITIncadrareDidacticaSimplaV2_Ver1 = TIncadrareDidacticaSimplaV2;
using ITIncadrareDidacticaSimplaV2 = TIncadrareDidacticaSimplaV2;

}  // namespace data
