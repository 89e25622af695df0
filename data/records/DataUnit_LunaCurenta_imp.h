// The record TLunaCurentaV2 and its list (DataUnit_LunaCurenta_imp), written by the
// record generator from the description TLunaCurentaMetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/RecordLayer.h"

namespace data {

// The fields of TLunaCurentaV2, in description order.
#define TLUNACURENTAV2_FIELDS(X) \
  X(FIELD, ReferintaOreNoapte, Integer) \
  X(FIELD, VreauColoaneSporSpecial, Boolean) \
  X(FIELD, VreauNumarOre, Boolean) \
  X(FIELD, VreauOre50, Boolean) \
  X(FIELD, VreauOre100, Boolean) \
  X(FIELD, VreauSporNoapte, Boolean) \
  X(FIELD, VreauCM, Boolean) \
  X(FIELD, VreauIngrijireCopil, Boolean) \
  X(NONE, IndexColoaneReal, TStringList) \
  X(NONE, SarbatoriLegale, TStringList) \
  X(FIELD, LunaRaspunsuri, Integer) \
  X(FIELD, AnulRaspunsuri, Integer) \
  X(NONE, ListaRaspunsuri, TStringList) \
  X(FIELD, SalarMinimPeEconomie, Integer) \
  X(FIELD, VreauNoapte, Boolean) \
  X(FIELD, VreauTotalFaraPCO, Boolean) \
  X(FIELD, VreauPCO, Boolean) \
  X(FIELD, VreauCUMUL, Boolean) \
  X(FIELD, VreauTotalInclusivPCO, Boolean) \
  X(FIELD, VreauPrime, Boolean) \
  X(FIELD, VariantaFluturasi, Integer) \
  X(FIELD, VariantaCentralizator, Integer) \
  X(FIELD, D1, TDateTime) \
  X(FIELD, D2, TDateTime) \
  X(FIELD, D3, TDateTime) \
  X(FIELD, NrReg, String) \
  X(FIELD, ZiLichidareSalarPensii, Integer) \
  X(FIELD, NuCalculezSomajPentruZileDeIngrijireCopilMic, Boolean) \
  X(FIELD, NuCalculezImpozitPentruConcediuIngrijireCopilMic, Boolean) \
  X(NOSTREAM, id_stat_de_plata, Integer) \
  X(FIELD, NumarZile, Integer) \
  X(FIELD, NumarulLunii, Integer) \
  X(FIELD, NumarulAnului, Integer) \
  X(FIELD, DiferenteLocal, Boolean) \
  X(FIELD, PrimeAnualeLocal, Boolean) \
  X(FIELD, CumulDeFunctiiLocal, Boolean) \
  X(FIELD, DiferenteAlteScoli, Boolean) \
  X(FIELD, PrimeAnualeAlteScoli, Boolean) \
  X(FIELD, CumulFunctiiAlteScoli, Boolean) \
  X(FIELD, CalculeazaDirectPremiu, Boolean) \
  X(FIELD, CeSporuriAfisezLaConfigIan2010, Integer) \
  X(FIELD, CeSporuriAfisezInFisaPersonalaIan2010, Integer) \

class TLunaCurentaV2 : public TImpObiectGenericSDP {
  QUENDEL_RECORD_SDP(TLunaCurentaV2, TLUNACURENTAV2_FIELDS)
};

class TListaTLunaCurentaV2 : public TListaRecord<TLunaCurentaV2> {
 public:
  using TListaRecord<TLunaCurentaV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTLunaCurentaV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITLunaCurentaV2_Ver1 = TLunaCurentaV2;
using ITLunaCurentaV2 = TLunaCurentaV2;

}  // namespace data
