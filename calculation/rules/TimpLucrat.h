// Time worked, seniority percent, timesheet hours and hourly pay: the
// figures derived from the current month's inputs.
#pragma once

#include <cstdint>
#include <vector>

#include "calculation/NumeConstant.h"

namespace calculation {

// TimpLucrat for an employee: 0 on child-care leave; the rest-leave days
// under ZileConcediuOdihna; the working days under LunaIntreaga; otherwise
// his days-worked entry.
struct TIntrariTimpLucrat {
  bool ConcediuMaternitate = false;
  bool ZileConcediuOdihna = false;
  bool LunaIntreaga = false;
  int64_t ZileOdihna = 0;
  int64_t ZileLucratoare = 0;
  int64_t ZileLucrate = 0;
};
int64_t TimpLucrat(const TIntrariTimpLucrat& t);
// A typed number of days worked, kept within 0 .. the working days.
int32_t ZileLucrateTastate(int64_t Valoare, int32_t ZileLucratoare);

// One seniority category of the configuration.
struct TCategorieVechime {
  int32_t DeLa = 0;    // months
  int32_t PinaLa = 0;  // months
  int32_t Procent = 0;
};
// ProcentVechime (whole percent): the first of the first NumarCategorii
// categories holding the seniority counts.
int32_t ProcentVechime(bool AplicOrdinul42, bool ConcediuMaternitate, bool PrimesteSporDeVechime, int32_t VechimeTotala,
                       int32_t ReducereVechime, const std::vector<TCategorieVechime>& Categorii,
                       int32_t NumarCategorii);

// Days of a month (February by the Gregorian rule, as the positions' month
// length); raises "Luna <> [1,2, ... ,12]!" for another month.
int32_t ZileInLuna(int32_t Luna, int32_t An);
// Base hours of a position by its hours base (0 per working day, 1 per
// calendar day, 2 per month); raises "???" for another base.
int64_t OreDupaBaza(int64_t Ore, int32_t Pe, int32_t ZileLucratoare, int32_t Luna, int32_t An);
// Pontaj1 for the whole month of a non-didactic employee.
int64_t Pontaj1LunaIntreaga(int32_t Pe, int32_t ZileLucratoare, int32_t Luna, int32_t An, int64_t DimensiuneNorma);
// The packed pair of both timesheets.
int64_t Pontaj1plus2(int64_t Pontaj1, int64_t Pontaj2);

// PlataCuOra2: hours beyond the norm at the 50 % and 100 % rates, and the
// hours of a non-teaching employee paid by the hour at the plain rate.
struct TIntrariPlataCuOra {
  int64_t NumarOre50p = 0;   // hundredths
  int64_t NumarOre100p = 0;  // hundredths
  int64_t NumarOre = 0;      // hundredths, paid at 100 %
  int32_t ProcentPco50 = 0;
  int32_t ProcentPco100 = 0;
  int32_t Formula = 0;
  int64_t SalarReferintaPlataCuOra = 0;
  int32_t NrOreReferinta = 0;
};
int64_t PlataCuOra2(const TIntrariPlataCuOra& p);
// PlataCuOraSporuri: both hourly sums raised by their bonus percents, plus the
// hourly bonuses.
int64_t PlataCuOraSporuri(int64_t SumaOre, bool PrimesteSporuri1, int32_t Sporuri1, int64_t PlataCuOra2,
                          bool PrimesteSporuri2, int32_t Sporuri2, int64_t SporuriPco);

// Forwarding of the hour sums by kind: kinds 0-3 the didactic sums, 4-5 zero;
// the hours of kinds 4-5 are the hourly-pay list's when the employee is paid
// by the hour (their money is in PlataCuOra2).
TNumeConstant NumarOreUniversal(int32_t TipIncadrare, bool PlatitLaOraNondidactic = false);
TNumeConstant SumaOreUniversal(int32_t TipIncadrare, bool ImpozitezPlataCuOra);
TNumeConstant PlataCuOraHook(bool PrimesteSporuri1, bool PrimesteSporuri2);

}  // namespace calculation
