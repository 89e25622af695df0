/*
 * Pure functions over figures the caller has already gathered, with no shared state and no
 * required order of calls. Day counts come from precedence tests and clamps, hourly money goes
 * through checked arithmetic, and the last three functions return the name of the catalogue
 * variable to read instead of an amount. Pontaj1LunaIntreaga builds on OreDupaBaza and that on
 * ZileInLuna, so a bad hours base or month raises through the whole chain.
 */
#include "calculation/rules/TimpLucrat.h"

#include "calculation/rules/Rotunjiri.h"
#include "calculation/rules/SalarIncadrare.h"
#include "platform/Exceptions.h"
#include "platform/SystemFacts.h"

namespace calculation {

using platform::CheckedAdd;
using platform::CheckedDiv;
using platform::CheckedMul;

int64_t TimpLucrat(const TIntrariTimpLucrat& t) {
  // The order decides when several flags are set: with both ZileConcediuOdihna and LunaIntreaga
  // the result is ZileOdihna.
  if (t.ConcediuMaternitate) return 0;
  if (t.ZileConcediuOdihna) return t.ZileOdihna;
  if (t.LunaIntreaga) return t.ZileLucratoare;
  return t.ZileLucrate;
}

int32_t ZileLucrateTastate(int64_t Valoare, int32_t ZileLucratoare) {
  // The upper bound goes first, so a negative ZileLucratoare still ends at 0.
  if (Valoare > ZileLucratoare) Valoare = ZileLucratoare;
  if (Valoare < 0) Valoare = 0;
  return static_cast<int32_t>(Valoare);
}

int32_t ProcentVechime(bool AplicOrdinul42, bool ConcediuMaternitate, bool PrimesteSporDeVechime, int32_t VechimeTotala,
                       int32_t ReducereVechime, const std::vector<TCategorieVechime>& Categorii,
                       int32_t NumarCategorii) {
  if (AplicOrdinul42 || ConcediuMaternitate || !PrimesteSporDeVechime) return 0;
  // Widened before subtracting, so the difference cannot overflow; it may be negative.
  const int64_t a = static_cast<int64_t>(VechimeTotala) - ReducereVechime;
  // NumarCategorii may exceed the vector, hence the second test. With ranges 0..60 and 60..120,
  // month 60 takes the first.
  for (int32_t i = 0; i < NumarCategorii && i < static_cast<int32_t>(Categorii.size()); ++i)
    if (Categorii[i].DeLa <= a && a <= Categorii[i].PinaLa) return Categorii[i].Procent;
  return 0;
}

int32_t ZileInLuna(int32_t Luna, int32_t An) {
  // February follows the Gregorian rule, as the positions' month length does.
  if (Luna < 1 || Luna > 12) throw platform::Exception("Luna <> [1,2, ... ,12]!");
  return platform::DaysInMonth(An, Luna);
}

int64_t OreDupaBaza(int64_t Ore, int32_t Pe, int32_t ZileLucratoare, int32_t Luna, int32_t An) {
  switch (Pe) {
    case 0:
      return CheckedMul(Ore, ZileLucratoare);
    case 1:
      return CheckedMul(Ore, ZileInLuna(Luna, An));
    case 2:
      return Ore;
    default:
      throw platform::Exception("???");
  }
}

int64_t Pontaj1LunaIntreaga(int32_t Pe, int32_t ZileLucratoare, int32_t Luna, int32_t An, int64_t DimensiuneNorma) {
  // One hour gives the multiplier of the norm: 21 working days on base 0 and a norm of 8 give 168.
  return CheckedMul(OreDupaBaza(1, Pe, ZileLucratoare, Luna, An), DimensiuneNorma);
}

// 168 and 12 pack to 16800012; the pair can be split again only while Pontaj2 stays within 0 ..
// 99999.
int64_t Pontaj1plus2(int64_t Pontaj1, int64_t Pontaj2) { return CheckedAdd(CheckedMul(Pontaj1, 100000), Pontaj2); }

int64_t PlataCuOra2(const TIntrariPlataCuOra& p) {
  // Without the reference hours the hourly rate is missing: nothing is paid
  // (the statement names the missing figure), nothing fails.
  if (p.NrOreReferinta == 0) return 0;
  int64_t a = p.ProcentPco50, b = p.ProcentPco100;
  // Formula 1 treats the percents as additions to the plain hour, so 50 becomes 150.
  if (p.Formula == 1) {
    a += 100;
    b += 100;
  }
  const int64_t ore =
      CheckedAdd(CheckedAdd(CheckedMul(p.NumarOre50p, a), CheckedMul(p.NumarOre100p, b)), CheckedMul(p.NumarOre, 100));
  // Hundredths of hours times percents make 10000 per plain hour, removed by the final rounding:
  // 200 × 150 × 1700 / 170 = 300000 gives 30.
  const int64_t h = CheckedMul(ore, p.SalarReferintaPlataCuOra);
  return RotunjitLa(CheckedDiv(h, p.NrOreReferinta), 10000);
}

int64_t PlataCuOraSporuri(int64_t SumaOre, bool PrimesteSporuri1, int32_t Sporuri1, int64_t PlataCuOra2Val,
                          bool PrimesteSporuri2, int32_t Sporuri2, int64_t SporuriPco) {
  int64_t s1 = SumaOre, s2 = PlataCuOra2Val;
  if (PrimesteSporuri1) s1 = ProdusRotunjit(s1, CheckedAdd(Sporuri1, 100), 100);
  if (PrimesteSporuri2) s2 = ProdusRotunjit(s2, CheckedAdd(Sporuri2, 100), 100);
  return CheckedAdd(CheckedAdd(s1, s2), SporuriPco);
}

TNumeConstant NumarOreUniversal(int32_t TipIncadrare, bool PlatitLaOraNondidactic) {
  if (ColoanaTipIncadrare(TipIncadrare) <= 1) return "NumarOreFunctiaDidacticaBaza";
  // The variable reads the hourly-pay list, whoever is in it.
  return PlatitLaOraNondidactic ? TNumeConstant("NumarOreFunctiaDidacticaBaza") : TNumeConstant("ZeroConstant");
}

TNumeConstant SumaOreUniversal(int32_t TipIncadrare, bool ImpozitezPlataCuOra) {
  if (ColoanaTipIncadrare(TipIncadrare) > 1) return "ZeroConstant";
  return ImpozitezPlataCuOra ? TNumeConstant("SumaOreDidacticaBaza2") : TNumeConstant("SumaOreDidacticaBaza");
}

TNumeConstant PlataCuOraHook(bool PrimesteSporuri1, bool PrimesteSporuri2) {
  // One flag is enough, because PlataCuOraSporuri tests each again and leaves the other sum
  // unraised.
  return (PrimesteSporuri1 || PrimesteSporuri2) ? TNumeConstant("PlataCuOraSporuri") : TNumeConstant("PlataCuOraSuma");
}

}  // namespace calculation
