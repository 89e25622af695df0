// The record TPersoanaInIntretinere2V2 and its list (DataUnit_PersoanaInIntretinere2_imp), written by the
// record generator from the description TPersoanaInIntretinere2MetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TPersoanaInIntretinere2V2, in description order.
#define TPERSOANAININTRETINERE2V2_FIELDS(X) \
  X(FIELD, Nume, String) \
  X(FIELD, Prenume, String) \
  X(FIELD, CNP, String) \
  X(FIELD, GradRudenie, Integer) \
  X(FIELD, StareSanatate, Integer) \
  X(FIELD, Factor, Integer) \
  X(NOSTREAM, id_stat_de_plata, Integer) \

class TPersoanaInIntretinere2V2 : public TImpObiectGenericSDP {
  QUENDEL_RECORD_SDP(TPersoanaInIntretinere2V2, TPERSOANAININTRETINERE2V2_FIELDS)
  // The dependant's coefficient in hundred-thousandths: its own Factor, or,
  // when that is -1, the entry of its statement's table of additional
  // deductions for its relationship and health state.
  int32_t GetFactor() const;
  // Writes the dependant in the plain layout of the employee file.
  void LegacySave(TWriter& AFile) const;
};

class TListaTPersoanaInIntretinere2V2 : public TListaRecord<TPersoanaInIntretinere2V2> {
 public:
  using TListaRecord<TPersoanaInIntretinere2V2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTPersoanaInIntretinere2V2"; }
  // Appends a dependant with the list's statement index and reads it from the
  // plain layout of the employee file.
  void LegacyAdd(TReader& AFile);
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITPersoanaInIntretinere2V2_Ver1 = TPersoanaInIntretinere2V2;
using ITPersoanaInIntretinere2V2 = TPersoanaInIntretinere2V2;

}  // namespace data
