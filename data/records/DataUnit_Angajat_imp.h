// The record TAngajatV2 and its list (DataUnit_Angajat_imp), written by the
// record generator from the description TAngajatMetadata. Change the
// description and run the generator again rather than editing this file.
#pragma once

#include "data/records/DataUnit_PersoanaInIntretinere2_imp.h"
#include "data/records/DataUnit_PersoanaInIntretinere_imp.h"
#include "data/Enumerations.h"
#include "data/RecordLayer.h"

namespace data {

// The fields of TAngajatV2, in description order.
#define TANGAJATV2_FIELDS(X) \
  X(FIELD, RetinSomajDinCumul, Boolean) \
  X(FIELD, IncadrareVenit, Integer) \
  X(FIELD, Asigurat, Boolean) \
  X(FIELD, AS1, Boolean) \
  X(FIELD, AS2, Boolean) \
  X(FIELD, AS3, Boolean) \
  X(FIELD, NuPrimesteCoeficientCompensare, Boolean) \
  X(FIELD, CalculezContributiaCASAltfel, Boolean) \
  X(FIELD, ConcediuCopilMicCompensat, Boolean) \
  X(FIELD, ContPersonalCuNumarCont, Boolean) \
  X(FIELD, ORetinereCuNumarCont, Boolean) \
  X(FIELD, Banca1, String) \
  X(FIELD, Banca2, String) \
  X(FIELD, Nr1, String) \
  X(FIELD, Nr2, String) \
  X(FIELD, Retinere1, String) \
  X(FIELD, Cod1, String) \
  X(FIELD, Cod2, String) \
  X(LIST, ListaPersoaneIntretinute, TPersoanaInIntretinere2V2) \
  X(FIELD, NuApareInStatulDeFunctiuni, Boolean) \
  X(FIELD, BlindMode, Boolean) \
  X(NONE, FisaFiscala, TFisaFiscala) \
  X(FIELD, AreDiferente, Boolean) \
  X(NONE, ListaDiferente, TOverrideList) \
  X(FIELD, SalarReferintaPlataCuOra, Int64) \
  X(FIELD, NrOreReferinta, Integer) \
  X(FIELD, PrimesteSporuri1, Boolean) \
  X(FIELD, PrimesteSporuri2, Boolean) \
  X(FIELD, Sporuri1, Integer) \
  X(FIELD, Sporuri2, Integer) \
  X(FIELD, Formula, Integer) \
  X(FIELD, NrOreRaportSporSpecial, Integer) \
  X(FIELD, ProcentSporSpecial, Integer) \
  X(FIELD, SalarSporSpecial, Integer) \
  X(FIELD, MetodaSporSpecial, Integer) \
  X(FIELD, ImpozitezPlataCuOra, Boolean) \
  X(FIELD, ModIncadrareBaza, Integer) \
  X(FIELD, ModIncadrareSecundar, Integer) \
  X(FIELD, ModIncadrarePCO1, Integer) \
  X(FIELD, ModIncadrarePCO2, Integer) \
  X(FIELD, ModIncadrareCumul, Integer) \
  X(FIELD, IncadrarePCO, Integer) \
  X(FIELD, IncadrareCumul, Integer) \
  X(FIELD, Copilul3, Boolean) \
  X(FIELD, Fara7procente, Boolean) \
  X(FIELD, NuRetinSomajAngajator, Boolean) \
  X(FIELD, NuRetinGarantareSalarii, Boolean) \
  X(FIELD, NrZileFaraPlataIngrijireCopil, Integer) \
  X(FIELD, AmDataAngajariiSanatate, Boolean) \
  X(FIELD, DataAngajariiSanatate, TDateTime) \
  X(FIELD, AmCodFiscalAnterior, Boolean) \
  X(FIELD, CodFiscalAnterior, String) \
  X(FIELD, AmDataIncetariiSanatate, Boolean) \
  X(FIELD, DataIncetariiSanatate, TDateTime) \
  X(FIELD, ApareInDeclaratieSanatate, Integer) \
  X(FIELD, SolicitVigneta, Boolean) \
  X(FIELD, cm_cod_luna, Integer) \
  X(FIELD, cm_salar_1, Integer) \
  X(FIELD, cm_salar_2, Integer) \
  X(FIELD, cm_salar_3, Integer) \
  X(FIELD, cm_salar_4, Integer) \
  X(FIELD, cm_salar_5, Integer) \
  X(FIELD, cm_salar_6, Integer) \
  X(FIELD, cm_procent, Integer) \
  X(FIELD, cm_zile_fs, Integer) \
  X(FIELD, cm_zile_cas, Integer) \
  X(FIELD, cm_fs, Integer) \
  X(FIELD, cm_cas, Integer) \
  X(FIELD, cm_automat, Integer) \
  X(FIELD, BifaIncapacitateTemporaraDeMunca, Boolean) \
  X(FIELD, BifaAccidenteDeMunca, Boolean) \
  X(FIELD, BifaPrevenireImbolnaviri, Boolean) \
  X(FIELD, BifaSarcinaSiLauzie, Boolean) \
  X(FIELD, BifaIngrijireCopilBolnav, Boolean) \
  X(FIELD, BifaIngrijireCopilMic, Boolean) \
  X(FIELD, BifaRiscMaternal, Boolean) \
  X(FIELD, BifatContractDeMuncaTemporar, Boolean) \
  X(FIELD, BifatReducSalarCu15procente, Boolean) \
  X(FIELD, SalarPentru85procente, Integer) \
  X(FIELD, NrOreSuplimentare75, Integer) \
  X(FIELD, NrOreSuplimentare100, Integer) \
  X(FIELD, SalarBazaOreSuplimentare, Integer) \
  X(FIELD, BrutAlteScoliDeducere, Integer) \
  X(FIELD, SindicatAlteScoliDeducere, Integer) \
  X(NOSTREAM, id_stat_de_plata, Integer) \
  X(FIELD, AngajatTemporarNuSalvez, Boolean) \
  X(FIELD, ModelFisaPersonala, Integer) \
  X(FIELD, ModIncadrareChPersonal, Integer) \
  X(FIELD, ProcentPrima, Integer) \
  X(FIELD, ProcentSporNoapte, Integer) \
  X(FIELD, Stare, TStareDeSanatate) \
  X(FIELD, Venituri, TSurseDeVenituri) \
  X(FIELD, Nume, String) \
  X(FIELD, Prenume, String) \
  X(FIELD, ImpozitatAici, Boolean) \
  X(FIELD, GradDidactic, Integer) \
  X(FIELD, TipIncadrare, TTipIncadrare) \
  X(FIELD, AreSotInIntretinere, Boolean) \
  X(NONE, SotInIntretinere, TPersoanaInIntretinere) \
  X(NONE, ListaRetineri, TStringList) \
  X(FIELD, PrimesteSporDeVechime, Boolean) \
  X(FIELD, AreContPersonal, Boolean) \
  X(FIELD, BazaDidactica, Boolean) \
  X(FIELD, NormaCompletata, Boolean) \
  X(FIELD, AreNormaSecundara, Boolean) \
  X(NONE, FunctiaDidacticaBaza, TIncadrareDidacticaSimpla) \
  X(NONE, FunctiaDidacticaCompletare, TIncadrareDidacticaSimpla) \
  X(NONE, FunctiaNondidacticaBaza, TIncadrareNondidactica) \
  X(NONE, FunctiaNondidacticaSecundara, TIncadrareNondidactica) \
  X(NONE, Vechime, TCalculVechime) \
  X(FIELD, ConcediuMaternitate, Boolean) \
  X(FIELD, RealizeazaVenituriLaAlteScoli, Boolean) \
  X(FIELD, IndexFunctie, Integer) \
  X(FIELD, IndexFunctieValid, Boolean) \
  X(FIELD, IndexFunctie2, Integer) \
  X(FIELD, IndexFunctie2Valid, Boolean) \
  X(FIELD, Fara1procent, Boolean) \
  X(FIELD, Fara5procente, Boolean) \
  X(FIELD, FaraDeduceri, Boolean) \
  X(FIELD, ContinutulNormei, String) \
  X(FIELD, Specialitatea, String) \
  X(FIELD, Titular, String) \
  X(FIELD, FakeNorma, Boolean) \
  X(FIELD, CodNumericPersonal, String) \
  X(FIELD, AdrLocalitatea, String) \
  X(FIELD, Judetul, String) \
  X(FIELD, Strada, String) \
  X(FIELD, Numar, String) \
  X(FIELD, CodPostal, String) \
  X(FIELD, Bloc, String) \
  X(FIELD, Scara, String) \
  X(FIELD, Etaj, String) \
  X(FIELD, Apartament, String) \
  X(FIELD, Sector, String) \
  X(FIELD, NrOreSambataDuminica, Integer) \
  X(FIELD, PrimaDeVacanta, Int64) \
  X(LIST, CopiiInIntretinere, TPersoanaInIntretinereV2) \
  X(LIST, AltePersoaneInIntretinere, TPersoanaInIntretinereV2) \
  X(FIELD, UserPCO1NrOre, Integer) \
  X(FIELD, UserPCO2NrOre, Integer) \
  X(FIELD, UserPCO3NrOre, Integer) \
  X(FIELD, UserPCO4NrOre, Integer) \
  X(FIELD, UserPCO5NrOre, Integer) \
  X(FIELD, UserPCO6NrOre, Integer) \
  X(FIELD, UserPCO7NrOre, Integer) \
  X(FIELD, UserPCO8NrOre, Integer) \
  X(FIELD, UserPCO9NrOre, Integer) \
  X(FIELD, UserPCO10NrOre, Integer) \
  X(FIELD, UserPCO11NrOre, Integer) \
  X(FIELD, UserPCO12NrOre, Integer) \
  X(FIELD, UserPCO13NrOre, Integer) \
  X(FIELD, UserPCO14NrOre, Integer) \
  X(FIELD, UserPCO15NrOre, Integer) \
  X(FIELD, UserPCO16NrOre, Integer) \
  X(FIELD, UserPCO17NrOre, Integer) \
  X(FIELD, UserPCO18NrOre, Integer) \
  X(FIELD, UserPCO19NrOre, Integer) \
  X(FIELD, UserPCO20NrOre, Integer) \
  X(FIELD, ValAlteSporuri, Integer) \
  X(FIELD, ValAlteSporuri2, Integer) \
  X(FIELD, ValPrimaDeInstalare, Integer) \
  X(FIELD, ValAltePrime, Integer) \
  X(FIELD, ValAltePrime2, Integer) \
  X(FIELD, ProcentPrima2, Integer) \
  X(FIELD, ProcentPrima3, Integer) \
  X(FIELD, Dif1Valoare, Int64) \
  X(FIELD, Dif2Valoare, Int64) \
  X(FIELD, Dif3Valoare, Int64) \
  X(FIELD, Dif4Valoare, Int64) \
  X(FIELD, BazaDec2009_1, Int64) \
  X(FIELD, VechimeDec2009_1, Int64) \
  X(FIELD, ValSporDec2009_1_idx_1, Int64) \
  X(FIELD, NumeSporDec2009_1_idx_1, String) \
  X(FIELD, ValSporDec2009_1_idx_2, Int64) \
  X(FIELD, NumeSporDec2009_1_idx_2, String) \
  X(FIELD, ValSporDec2009_1_idx_3, Int64) \
  X(FIELD, NumeSporDec2009_1_idx_3, String) \
  X(FIELD, ValSporDec2009_1_idx_4, Int64) \
  X(FIELD, NumeSporDec2009_1_idx_4, String) \
  X(FIELD, ValSporDec2009_1_idx_5, Int64) \
  X(FIELD, NumeSporDec2009_1_idx_5, String) \
  X(FIELD, BazaDec2009_2, Int64) \
  X(FIELD, VechimeDec2009_2, Int64) \
  X(FIELD, ValSporDec2009_2_idx_1, Int64) \
  X(FIELD, NumeSporDec2009_2_idx_1, String) \
  X(FIELD, ValSporDec2009_2_idx_2, Int64) \
  X(FIELD, NumeSporDec2009_2_idx_2, String) \
  X(FIELD, ValSporDec2009_2_idx_3, Int64) \
  X(FIELD, NumeSporDec2009_2_idx_3, String) \
  X(FIELD, ValSporDec2009_2_idx_4, Int64) \
  X(FIELD, NumeSporDec2009_2_idx_4, String) \
  X(FIELD, ValSporDec2009_2_idx_5, Int64) \
  X(FIELD, NumeSporDec2009_2_idx_5, String) \
  X(FIELD, CompensareTranzitorie_1, Int64) \
  X(FIELD, CompensareTranzitorie_2, Int64) \

// The empty line that closes the field list must stay. The last X entry ends in a backslash, so
// the macro also takes in the line after it, and a declaration standing there would disappear into
// the macro. The SDP parent goes together with QUENDEL_RECORD_SDP here and with
// QUENDEL_RECORD_SDP_IMPL and RegImpObiectGenericSDP in the source file. New field names must not
// differ from an existing one only by a leading f: with Stare in the list, AdaugaCamp refuses
// fStare and stops the run.
class TAngajatV2 : public TImpObiectGenericSDP {
  // The list is passed by name and expanded with a macro in place of X, whose first argument tells
  // the kinds apart. FIELD covers plain values, enumerations and sets alike, such as Nume,
  // TipIncadrare and Venituri. LIST carries the element class, so CopiiInIntretinere names
  // TPersoanaInIntretinereV2 while its list type is TListaTPersoanaInIntretinereV2. NOSTREAM, here
  // only on id_stat_de_plata, comes from the nostream mark of a description line. NONE comes from
  // a placeholder, as for FisaFiscala, and gives no member. The source file must pass this same
  // list to the implementation macro, or declarations and definitions would part ways.
  QUENDEL_RECORD_SDP(TAngajatV2, TANGAJATV2_FIELDS)
};

// The class adds no data to TListaRecord<TAngajatV2>; it inherits the constructors, so it can be
// built in the same ways, and gives the list a name of its own. That name is a rule and not a free
// choice: the list type helper joins "TLista" and the full element class name, T included, so a
// description field of kind list with element TAngajatV2 would have the type TListaTAngajatV2.
// Renaming either class alone breaks that match.
class TListaTAngajatV2 : public TListaRecord<TAngajatV2> {
 public:
  using TListaRecord<TAngajatV2>::TListaRecord;
  // The string must equal the list name that the source file passes to
  // RegImpListaObiectGenericSDP, where it is paired with "TAngajatV2". The compiler does not
  // connect these strings with the class names, so a rename that misses one of them still builds.
  // Regenerating from a changed description is the way to keep them in step.
  AnsiString ClassName() const override { return "TListaTAngajatV2"; }
};
// The record's interface is the record itself, reached through a non-owning pointer.
using ITAngajatV2_Ver1 = TAngajatV2;
using ITAngajatV2 = TAngajatV2;

}  // namespace data
