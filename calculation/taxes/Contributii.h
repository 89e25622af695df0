// Social contributions of the employee and the employer (unemployment,
// supplementary pension, social insurance, health), their bases, the insured
// income, the gross amounts of the declarations, the contributions during
// child-care leave and the configured deductions. Every amount is in the
// statement's unit (old lei or lei); rates are as the configuration stores them.
#pragma once

#include <cstdint>
#include <optional>

#include "calculation/NumeConstant.h"
#include "calculation/taxes/Diferente.h"

namespace calculation::taxes {

// Employment kinds as the employee record stores them.
enum TTipIncadrare : int32_t {
  tiDidactica = 0,
  tiDidacticaCompletata = 1,
  tiDidacticaSecondata = 2,
  tiDidacticaComletataSecondata = 3,
  tiNondidactica = 4,
  tiNondidacticaSecondata = 5,
  tiNedefinit = 6,
};

// Raises "Nu pot lucra cu acest tip de incadrare deocamdata" for a kind the
// rules do not know (6 and above, or negative).
void VerificaTipIncadrare(int32_t TipIncadrare);

// The unemployment rate in hundredths of a percent for YM = year × 100 + month.
int32_t ProcentSomaj(int32_t YM);
// The rate of the prorated unemployment rules: 100 before 2004, else ProcentSomaj.
int32_t ProcentSomajProratat(int32_t YM);

// The employer's social-insurance coefficient (hundredths of a percent) of the
// configuration of the loaded statement with that number.
int32_t ProcentCAS(int32_t IndexStat);

// The personal deduction by the unit of the loaded statement with that number.
int64_t DeducerePersonala(int32_t NumarPersoane, int32_t IndexStat, int64_t Venit);
// The personal deduction for a number of dependants and a gross income; with
// CalculezInRON the income is in lei and the brackets (in old lei) are scaled.
int64_t DeducerePersonala(int32_t NumarPersoane, bool CalculezInRON, int64_t Venit);

// Unemployment from 2008: (gross − differences kept out of it) × Constanta1 × rate.
int64_t SomajSimplu2008(int64_t TotalBrut, int64_t DiferenteFaraSomaj, int64_t Constanta1, int32_t YM);
// Unemployment before 2008, prorated for the days worked, on leave and on
// sick leave (ZileLucrate) out of the month's working days Z; the child-care
// part is added unless the month says otherwise.
int64_t SomajSimpluProratat(int64_t Baza, int64_t Constanta1, int64_t ZileLucrate, int64_t Z, int32_t YM,
                            int64_t SomajIngrijireCopil, bool FaraSomajIngrijireCopil);
// Unemployment of teachers with a completed norm: the same proration as the
// simple rule (the base is a monthly amount, prorated once).
int64_t SomajComplicat(int64_t Baza, int64_t Constanta1, int64_t ZileLucrate, int64_t Z, int32_t YM);

// Supplementary pension (5 %, none with Fara5procente), prorated.
int64_t PensieSuplimentara(int64_t Baza, bool Fara5procente, int64_t ZileLucrate, int64_t Z);

// Employer's social insurance.
struct TIntrareCAS {
  int64_t Baza = 0;        // VenitAsigurat or BazaCalculContributieCAS
  int64_t Coeficient = 0;  // CoeficientContributieCas
  int64_t SalarMediuBrut = 0;
  int32_t YM = 0;
  int64_t ZileCMFondSalarii = 0;
  int64_t ZileCMFondCAS = 0;
  int64_t SalarMinim = 0;  // the month's national minimum salary
  int64_t Z = 0;           // the month's working days
  bool Fara5procente = false;
};
int64_t ContributieCAS(const TIntrareCAS& in);

// BazaCalculContributieCAS. SetareFunctie is the base position's "Retin CAS din
// plata cu ora?" (0 from the configuration, 1 yes, 2 no).
int64_t BazaCalculContributieCAS(int64_t BazaCalculCASS, int64_t CASCopil, int64_t PlataCuOra, int32_t SetareFunctie,
                                 bool ImpozitezPlataCuOra, bool NuRetinCasLaPlataCuOra);
int64_t CompensareVenitAsigurat(bool CompensareaDupaBrut, int64_t TotalVenitAsigurat);

// Health insurance.
struct TIntrareCASS {
  int64_t BazaCalculCASS = 0;
  int64_t CorectieTotalBrut = 0;  // the employee's correction of the gross
  int64_t CompensareVenitAsigurat = 0;
  TDiferente Diferente;
  int32_t YM = 0;
  bool ConcediuMaternitate = false;
  bool PlafonezLaSalarMinim = false;  // PlafonezSanatatePentruIngrijireCopilLaSalarMinim
  int64_t SalarMinim = 0;
  int64_t CASCopil = 0;
  bool Fara7procente = false;
};
int64_t CASS(const TIntrareCASS& in);

int64_t SumaContributiilorSociale(int32_t DataCalculSalarii, int64_t ContributieCAS, int64_t PensieSuplimentara,
                                  int64_t Somaj, int64_t CASS);

// Gross amounts of the declarations.
int64_t BrutFaraCAS(int64_t TotalBrut, int64_t CASCopil, int64_t ConcediuCAS);
int64_t BrutPensii(int64_t Baza, int64_t SalarMediuBrut, bool Fara5procente);
int64_t BrutSomaj(bool NuRetinSomajAngajator, int64_t BrutTotal, int64_t DiferenteFaraSomaj);
int64_t VenitScutitDeImpozit(bool FaraImpozitIngrijireCopil, int64_t CASCopil, int64_t DiferenteFaraImpozit);
int64_t Constant15(int32_t An);

// Which contribution variable applies to an employee (catalogue names).
TNumeConstant PensieSuplimentaraUniversala(int32_t DataCalculSalarii, bool ConcediuMaternitate, bool Retin1si5Alba,
                                           int32_t TipIncadrare);
TNumeConstant SomajUniversal(bool ConcediuMaternitate, bool Retin1si5Alba, int32_t TipIncadrare);
TNumeConstant BazaCalculCASS(int32_t TipIncadrare);

// The base of the health contribution.
struct TIntrareBazaCASS {
  int64_t DiferentePensii = 0;      // user differences with the pension flag
  std::optional<int64_t> Reducere;  // the month's automatic reduction, when it has one
  bool ImpozitezPlataCuOra = false;
  bool ImpozitatAici = false;
  bool Retin1si5Alba = false;
  bool Calculez7Aiurea = false;
  int64_t PlataCuOra = 0;
  std::optional<int64_t> CompensareTranzitorie;  // while the 2010 order applies
  int64_t VenitBrutCumulat = 0;
  int64_t G = 0;  // the gross terms of the health base
  int64_t ConcediuFondSalarii = 0;
  int64_t ConcediuCAS = 0;
  int64_t VenitAlteScoliExplicit = 0;
  int64_t PrimaAnualaAlteScoli = 0;
  int64_t DiferenteAlteScoli = 0;
  int64_t PlataPrinCumulAlteScoli = 0;
};
int64_t BazaCalculCASSSimplu(const TIntrareBazaCASS& in);

// Contributions during child-care leave. SalariiBaza is the base salary total
// (with the seniority bonus where the rule adds it) evaluated for the whole
// month with the leave flag cleared; Suplimente the further terms.
int64_t SomajIngrijireCopil(bool Fara1procent, int64_t SalariiBaza, int64_t Suplimente, bool ConcediuMaternitate,
                            int64_t ZileConcediuMaternitate, int64_t Z, int32_t YM);
int64_t PensieIngrijireCopil(bool Fara5procente, int64_t Baza);
int64_t SanatateIngrijireCopil(int64_t SalariiBaza, int64_t Suplimente);
int64_t CASCopil(bool ConcediuMaternitate, bool Copilul3, int64_t SalariiBaza, int64_t SalarPentru85procente,
                 int64_t ZileConcediuMaternitate, int64_t Z);

// Configured deductions.
enum TModDeCalculRetinere : int32_t {
  crValoareFixa = 0,
  crProcentSalarConformIncadrarii = 1,
  crProcentTotalSalariiDeBaza = 2,
  crProcentDinTotal = 3,
};
// Which base a percent deduction takes: the plain amounts, or those of a
// didactic employee with a completed norm.
enum class TBazaRetinere {
  Incadrare,
  TotalSalariiDeBaza,
  TotalBrut,
  IncadrareCumulata,
  TotalSalariiCompletat,
  VenitBrutCumulat
};
TBazaRetinere BazaRetinere(TModDeCalculRetinere Mod, bool ProcentAlocatLocal, bool DidacticCompletat);

struct TIntrareRetinere {
  bool Platita = false;  // the deduction's name is in the employee's list
  TModDeCalculRetinere Mod = crValoareFixa;
  bool ProcentAlocatLocal = false;
  int64_t Value = 0;  // an amount, or the percent × 100
  bool ImpozitatAici = false;
  int64_t Baza = 0;  // the amount BazaRetinere names
};
int64_t RetinereCalculata(const TIntrareRetinere& in);

}  // namespace calculation::taxes
