// The record TSporV2 and its list (DataUnit_Spor_imp), written by the
// record generator from the description TSpormetaData. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/Enumerations.h"
#include "data/RecordLayer.h"

namespace data {

// The fields of TSporV2, in description order.
#define TSPORV2_FIELDS(X) \
  X(FIELD, CategorieSpor, TCategorieSpor) \
  X(FIELD, V, Int64) \
  X(FIELD, DauMereuBani, Boolean) \
  X(FIELD, SalarDeBaza, Boolean) \
  X(FIELD, SalarOug123, Boolean) \
  X(FIELD, DupaOreleLucrate, Boolean) \
  X(FIELD, DupaOreDeInvatamintSpecial, Boolean) \
  X(FIELD, ContributiiSociale, Boolean) \
  X(FIELD, NuPlatescLaConcedii, Boolean) \
  X(FIELD, VreauProcentInStatulDePlata, Boolean) \
  X(FIELD, NumeSpor, String) \
  X(FIELD, AsimilatClasei, Integer) \
  X(FIELD, AcordSporLaDidactici, Boolean) \
  X(FIELD, AcordSporLaAuxiliari, Boolean) \
  X(FIELD, SporulSeAcordaLaConcediulDeOdiha, Boolean) \
  X(FIELD, Nume, String) \
  X(FIELD, Categorie, TCategorieSpor) \
  X(FIELD, UserPco1SeAplicaLa, Boolean) \
  X(FIELD, UserPco2SeAplicaLa, Boolean) \
  X(FIELD, UserPco3SeAplicaLa, Boolean) \
  X(FIELD, UserPco4SeAplicaLa, Boolean) \
  X(FIELD, UserPco5SeAplicaLa, Boolean) \
  X(FIELD, UserPco6SeAplicaLa, Boolean) \
  X(FIELD, UserPco7SeAplicaLa, Boolean) \
  X(FIELD, UserPco8SeAplicaLa, Boolean) \
  X(FIELD, UserPco9SeAplicaLa, Boolean) \
  X(FIELD, UserPco10SeAplicaLa, Boolean) \
  X(FIELD, UserPco11SeAplicaLa, Boolean) \
  X(FIELD, UserPco12SeAplicaLa, Boolean) \
  X(FIELD, UserPco13SeAplicaLa, Boolean) \
  X(FIELD, UserPco14SeAplicaLa, Boolean) \
  X(FIELD, UserPco15SeAplicaLa, Boolean) \
  X(FIELD, UserPco16SeAplicaLa, Boolean) \
  X(FIELD, UserPco17SeAplicaLa, Boolean) \
  X(FIELD, UserPco18SeAplicaLa, Boolean) \
  X(FIELD, UserPco19SeAplicaLa, Boolean) \
  X(FIELD, UserPco20SeAplicaLa, Boolean) \
  X(FIELD, ClasificareIan2010, Integer) \

class TSporV2 : public TImpObiectGeneric {
  QUENDEL_RECORD(TSporV2, TSPORV2_FIELDS)
};

class TListaTSporV2 : public TListaRecord<TSporV2> {
 public:
  using TListaRecord<TSporV2>::TListaRecord;
  AnsiString ClassName() const override { return "TListaTSporV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITSporV2_Ver1 = TSporV2;
using ITSporV2 = TSporV2;

}  // namespace data
