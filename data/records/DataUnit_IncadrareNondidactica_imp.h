// The record TIncadrareNondidacticaV2 and its list (DataUnit_IncadrareNondidactica_imp), written by the
// record generator from the description TIncadrareNondidacticaMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/Enumerations.h"
#include "data/RecordLayer.h"

namespace data {

// The fields of TIncadrareNondidacticaV2, in description order.
#define TINCADRARENONDIDACTICAV2_FIELDS(X) \
  X(FIELD, s1, String) \
  X(FIELD, s2, String) \
  X(FIELD, s3, String) \
  X(FIELD, s4, String) \
  X(FIELD, s5, String) \
  X(NOSTREAM, id_stat_de_plata, Integer) \
  X(FIELD, NumeFunctie, String) \
  X(FIELD, DimensiuneNorma, Integer) \
  X(FIELD, ValoareAsociata, Int64) \
  X(FIELD, NumarSporuri, Integer) \
  X(FIELD, MetodaCalcul, TMetodaCalculNondidactica) \

class TIncadrareNondidacticaV2 : public TImpObiectGenericSDP {
  QUENDEL_RECORD_SDP(TIncadrareNondidacticaV2, TINCADRARENONDIDACTICAV2_FIELDS)
};

class TListaTIncadrareNondidacticaV2 : public TListaRecord<TIncadrareNondidacticaV2> {
 public:
  using TListaRecord<TIncadrareNondidacticaV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTIncadrareNondidacticaV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITIncadrareNondidacticaV2_Ver1 = TIncadrareNondidacticaV2;
using ITIncadrareNondidacticaV2 = TIncadrareNondidacticaV2;

}  // namespace data
