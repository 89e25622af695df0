// Salary by classification: forwarding by employment kind, the display names
// of the base-position columns, the non-didactic salaries, the teaching
// reference salary and the compensated salaries.
#pragma once

#include <cstdint>
#include <optional>

#include "calculation/NumeConstant.h"
#include "calculation/rules/Rotunjiri.h"
#include "data/Enumerations.h"

namespace calculation {

// Employment kinds and calculation methods as the records store them.
using data::mcProportional;
using data::mcSpecificat;
using data::tiDidactica;
using data::tiDidacticaComletataSecondata;
using data::tiDidacticaCompletata;
using data::tiDidacticaSecondata;
using data::tiNedefinit;
using data::tiNondidactica;
using data::tiNondidacticaSecondata;

// The column of the forwarding tables an employment kind uses: 0 for kinds 0
// and 1, 1 for kinds 2 and 3, 2 for kind 4, 3 for kind 5. Any other kind
// raises "Nu pot lucra cu acest tip de incadrare deocamdata".
int ColoanaTipIncadrare(int32_t TipIncadrare);

// The forwarding tables by employment kind (variable names of the catalogue).
extern const TNumeConstant kIncadrareUniversala[4];
extern const TNumeConstant kSalarPentruTimpLucratUniversal[4];
extern const TNumeConstant kTotalSalariiDeBazaUniversal[4];
extern const TNumeConstant kSalarPentruTimpLucratUniversalCompensat[4];

// Forwarding of the base and secondary non-didactic salaries by calculation
// method; raises "Nu cunosc metoda de calcul" for another method and, for the
// base one, "Functia de baza pentru X este didactica" for a didactic employee.
TNumeConstant IncadrareNondidacticaBazaUniversala(bool EsteDidactic, int32_t MetodaCalcul);
TNumeConstant IncadrareUniversalaSecundara(int32_t MetodaCalcul);

// Display names of the base-position columns. NumeTinta is the name of the
// variable the kind's table names (or the variable's own name where the table
// says so); the result is that name, the same with the suffix, or a fixed
// text.
enum class TColoanaBaza {
  IncadrareDidacticaBaza,
  TotalSalariiDeBazaDidacticBaza,
  SalarTimpLucratDidacticaBaza,
  IncadrareNondidacticaBazaUniversala,
  TotalSalariiDeBazaNondidacticBaza,
  SalarTimpLucratNondidacticBaza,
};
// The variable whose name the column shows for the kind, null when the kind
// shows a fixed text or its own name.
const char* VariabilaNumeColoanaBaza(TColoanaBaza Coloana, int32_t TipIncadrare);
AnsiString NumeColoanaBaza(TColoanaBaza Coloana, int32_t TipIncadrare, const AnsiString& NumeTinta);

// Raised for a didactic employee by the non-didactic base rules.
[[noreturn]] void FunctiaDeBazaEsteDidactica();

// IncadrareNondidacticBazaDirect. Dec2009 is the December 2009 salary of set 1
// while the 2010 rules hold (not compensated), else null.
int64_t IncadrareNondidacticBazaDirect(int64_t ValoareAsociata, std::optional<int64_t> Dec2009,
                                       const TSetariCompensare& c, bool NuPrimesteCoeficient, bool NormaIntreaga,
                                       int64_t DimensiuneNorma, int64_t OreFunctie);
// IncadrareSecundaraDirect: the December 2009 salary of set 2 or the typed one,
// compensated, always scaled.
int64_t IncadrareSecundaraDirect(int64_t ValoareAsociata, std::optional<int64_t> Dec2009, const TSetariCompensare& c,
                                 bool NuPrimesteCoeficient, int64_t DimensiuneNorma, int64_t OreFunctie);
// IncadrareNondidacticaBazaImplicita: the position's salary (or set 1 while
// the 2010 rules hold), scaled unless NormaIntreaga, then compensated.
int64_t IncadrareNondidacticaBazaImplicita(int64_t SalarFunctie, std::optional<int64_t> Dec2009,
                                           const TSetariCompensare& c, bool NuPrimesteCoeficient, bool NormaIntreaga,
                                           int64_t DimensiuneNorma, int64_t OreFunctie);
// IncadrareSecundaraImplicita: the position's salary, or the December 2009
// salary of set 2 while the 2010 rules hold (Dec2009 given, as for the typed
// one: the position's current salary would drop the second job's December
// bonuses), compensated first, then always scaled.
int64_t IncadrareSecundaraImplicita(int64_t SalarFunctie, std::optional<int64_t> Dec2009, const TSetariCompensare& c,
                                    bool NuPrimesteCoeficient, int64_t DimensiuneNorma, int64_t OreFunctie);

// The institution's settings of the teaching reference salary.
struct TSetariReferinta {
  int64_t ReferintaDidactici = 0;  // five implied decimals
  int32_t MetodaRotunjire = 0;
  int32_t RotunjescLa = 0;
  int32_t SalarMinimProfesori = 0;
  bool RotunjireNormala = false;
  bool CalculezInRON = false;
  bool RONcompatibilROL = false;
  bool NuRetinCasLaPlataCuOra = false;
  bool AfisezBifaPentruReducere15procente = false;
  int32_t MetodaReducere15procente = 0;
};

// IncadrareDidacticiRef / IncadrareDidacticiRefTavrin outside the 2010 rules.
// SalarFortat is the base position's forced reference salary when it has one;
// PentruRef is true when the variable asked is IncadrareDidacticiRef.
int64_t SalarReferintaDidactic(int64_t FactorIerarhizare, const TSetariReferinta& r, std::optional<int64_t> SalarFortat,
                               bool PentruRef, const TSetariCompensare& c, bool NuPrimesteCoeficient,
                               bool BifatReducSalarCu15procente);

// The 15 % reduction of the reference salary.
int64_t Reducere15Procente(int64_t v, int32_t Metoda);

// Factors of the compensated family; c is the employee's compensation
// coefficient (0 unless compensation applies to him). B is 0 without
// compensation and serves only the teaching reference salary, which is no
// payment by itself (the hourly pay reads it).
enum class TFactorCompensat { A, B, C };
int64_t FactorCompensat(TFactorCompensat Fel, int32_t DataCalculSalarii, bool FaraCompensare, int64_t c);
// source × factor rounded at 10000.
int64_t ValoareCompensata(int64_t Sursa, TFactorCompensat Fel, int32_t DataCalculSalarii, bool FaraCompensare,
                          int64_t c);
// CompensareSalarPentruTimpLucrat: the compensation amount only.
int64_t CompensareSalarPentruTimpLucrat(int64_t SalarTimpLucrat, int32_t DataCalculSalarii, bool FaraCompensare,
                                        int64_t c);

// One member of the compensated family: variable, source and factor.
struct TMembruCompensat {
  const char* Variabila;
  TNumeConstant Sursa;
  TFactorCompensat Factor;
};
extern const TMembruCompensat kFamiliaCompensata[9];

}  // namespace calculation
