// The record TMetodaCalculSporProcentBazaV2 and its list (DataUnit_MetodaCalculSporProcentBaza_imp), written by the
// record generator from the description TMetodaCalculSporProcentBazaMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/Enumerations.h"
#include "data/RecordLayer.h"

namespace data {

// The fields of TMetodaCalculSporProcentBazaV2, in description order.
#define TMETODACALCULSPORPROCENTBAZAV2_FIELDS(X) \
  X(FIELD, BazaDeCalcul, TBazaDeCalcul) \
  X(FIELD, ModDeCalcul, TModDeCalcul) \

class TMetodaCalculSporProcentBazaV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TMetodaCalculSporProcentBazaV2, TMETODACALCULSPORPROCENTBAZAV2_FIELDS)
};

class TListaTMetodaCalculSporProcentBazaV2 : public TListaRecord<TMetodaCalculSporProcentBazaV2> {
 public:
  using TListaRecord<TMetodaCalculSporProcentBazaV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTMetodaCalculSporProcentBazaV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITMetodaCalculSporProcentBazaV2_Ver1 = TMetodaCalculSporProcentBazaV2;
using ITMetodaCalculSporProcentBazaV2 = TMetodaCalculSporProcentBazaV2;

}  // namespace data
