// Small record classes used by the record layer's tests: a dependant record
// with the same class name and fields as the stored one, a statement-tied
// record with every field kind, and its plain list element.
#pragma once

#include "data/RecordLayer.h"

namespace recordtest {

using namespace data;

#define TPERSOANAININTRETINEREV2_TEST_FIELDS(X) \
  X(FIELD, Stare, TStareDeSanatate)             \
  X(FIELD, NumeSiPrenume, String)               \
  X(FIELD, GradRudenie, TGradRudenie)           \
  X(FIELD, CNP, String)

class TPersoanaInIntretinereV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TPersoanaInIntretinereV2, TPERSOANAININTRETINEREV2_TEST_FIELDS)
};
QUENDEL_RECORD_LIST(TPersoanaInIntretinereV2)

#define TCOPILTEST_FIELDS(X)             \
  X(NOSTREAM, id_stat_de_plata, Integer) \
  X(FIELD, Nume, String)                 \
  X(FIELD, Varsta, Integer)

class TCopilTest : public TImpObiectGenericSDP {
  QUENDEL_RECORD_SDP(TCopilTest, TCOPILTEST_FIELDS)
};
QUENDEL_RECORD_LIST(TCopilTest)

#define TFISATEST_FIELDS(X)                   \
  X(FIELD, Activ, Boolean)                    \
  X(FIELD, Suma, Int64)                       \
  X(FIELD, Nume, String)                      \
  X(NOSTREAM, id_stat_de_plata, Integer)      \
  X(FIELD, Venituri, TSurseDeVenituri)        \
  X(FIELD, DataNasterii, TDateTime)           \
  X(FIELD, TipIncadrare, TTipIncadrare)       \
  X(LIST, Copii, TCopilTest)                  \
  X(LIST, Persoane, TPersoanaInIntretinereV2) \
  X(NONE, Vechime, TCalculVechime)            \
  X(FIELD, Ore, Integer)

class TFisaTest : public TImpObiectGenericSDP {
  QUENDEL_RECORD_SDP(TFisaTest, TFISATEST_FIELDS)
};
QUENDEL_RECORD_LIST(TFisaTest)

}  // namespace recordtest
