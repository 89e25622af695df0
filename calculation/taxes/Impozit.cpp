/*
 * Computes the steps from the cumulated gross to the rest to pay: deductions, net and taxable
 * income, the tax and its base, the net salary and what remains after advances and retentions. The
 * functions keep no state and work on values the caller has already worked out, so one rule's
 * result reaches the next through the caller. The year, the currency flag and the ticks choose
 * between formulas.
 */
#include "calculation/taxes/Impozit.h"

#include <algorithm>

#include "calculation/taxes/Aritmetica.h"
#include "calculation/taxes/Contributii.h"

namespace calculation::taxes {

int64_t DeducereaPersonalaDeBaza(const TIntrareDeducereDeBaza& in) {
  // Before 2005 the deduction depends neither on income nor on dependants.
  if (in.An < 2005) return in.FaraDeduceri ? 0 : in.DeducereConfigurata;
  if (!in.ImpozitatAici || in.FaraDeduceri) return 0;
  int64_t venit = Adun(in.VenitBrutCumulat, in.BrAlteScoliDed);
  if (in.AplicCorectFormulaLaDeducere200501) venit = Scad(venit, in.VeniturDeLaAlteScoli);
  return DeducerePersonala(in.NumarPersoane, in.CalculezInRON, venit);
}

int64_t DeducereaPersonalaSuplimentara(int32_t An, int64_t CoeficientPropriu, const std::vector<int64_t>& Factori,
                                       int64_t DeducereDeBaza) {
  if (An >= 2005) return 0;
  int64_t k = CoeficientPropriu;
  for (int64_t f : Factori) k = Adun(k, f);
  // An own coefficient of 100000 and a factor of 150000 make 250000. In 2003 the cap is 200000, so
  // a basic deduction of 1000 gives 2000; in 2001 it is 150000, which gives 1500.
  k = std::min<int64_t>(k, An >= 2002 ? 200000 : 150000);
  const int64_t p = Inmultesc(k, DeducereDeBaza);
  // Only a remainder above one half raises the quotient.
  return p / 100000 + (p % 100000 > 50000 ? 1 : 0);
}

int64_t VenitImpozabil(const TIntrareVenitImpozabil& in) {
  if (in.ImpozitatAici) {
    int64_t v = Scad(in.VenitNet, in.DeducereDeBaza);
    v = Scad(v, in.DeducereSuplimentara);
    v = Scad(v, in.VenitScutit);
    // Deductions larger than the net income leave 0, never a negative taxable income.
    return std::max<int64_t>(v, 0);
  }
  // With Retin1si5Alba set, 93% of the hourly pay is taxed, truncated: 150 gives 13950 / 100 =
  // 139. Without it the health contribution itself is taken off.
  if (in.ImpozitezPlataCuOra)
    return in.Retin1si5Alba ? Inmultesc(in.PlataCuOra, 93) / 100 : Scad(in.PlataCuOra, in.CASS);
  return 0;
}

int64_t BazaImpozitului(int64_t VenitImpozabil, int32_t An, bool CalculezInRON) {
  if (CalculezInRON) return VenitImpozabil;
  // In 2003 an amount of 1999 becomes 1000. Before 2002 Rotunjit yields a number of thousands,
  // which the product turns back into an amount.
  if (An >= 2002) return VenitImpozabil / 1000 * 1000;
  return Inmultesc(Rotunjit(VenitImpozabil, 1000), 1000);
}

int64_t Impozit(int64_t VenitImpozabil, int32_t An, bool CalculezInRON, const TCalculeazaImpozit& Calculeaza) {
  return Calculeaza(BazaImpozitului(VenitImpozabil, An, CalculezInRON));
}

int64_t VenitNet(const TIntrareVenitNet& in) {
  int64_t v = in.VenitBrutCumulat;
  if (in.DataCalculSalarii > 0) {
    v = Scad(v, in.ContributieCAS);
    v = Scad(v, in.Somaj);
    v = Scad(v, in.CASS);
    v = Scad(v, in.CheltuieliProfesionale);
    if (in.LaFunctiaDeBaza) v = Scad(v, in.RetineriDeduseSiScazute);
  } else {
    v = Scad(v, in.PensieSuplimentara);
    v = Scad(v, in.Somaj);
    v = Scad(v, in.CASS);
    v = Scad(v, in.CheltuieliProfesionale);
  }
  if (in.AreDiferente) v = Adun(v, in.CorectieSalarNet);
  return v;
}

bool LaFunctiaDeBaza(int32_t An, bool ImpozitatAici, bool FaraDeduceri) {
  if (An < 2005) return !FaraDeduceri;
  return ImpozitatAici && !FaraDeduceri;
}

int64_t SalarNet(bool ImpozitatAici, bool Retin1si5Alba, bool ImpozitezPlataCuOra, int64_t TotalBrut, int64_t CASS,
                 int64_t SumaContributiilorSociale) {
  if (!ImpozitatAici && !Retin1si5Alba) return ImpozitezPlataCuOra ? Scad(TotalBrut, CASS) : TotalBrut;
  return Scad(TotalBrut, SumaContributiilorSociale);
}

namespace {
int64_t FaraAvansuriSiRetineri(const TIntrareRestDePlata& in, int64_t v) {
  v = Scad(v, in.Avans);
  v = Scad(v, in.AvansAlteVenituri);
  v = Scad(v, in.SumaRetineri);
  return Scad(v, in.RetineriDeduseSiScazute);
}
}  // namespace

int64_t RestDePlata(const TIntrareRestDePlata& in) {
  int64_t v = Scad(in.TotalBrut, in.SumaContributiilorSociale);
  v = Scad(FaraAvansuriSiRetineri(in, v), in.Impozit);
  if (in.AreDiferente) v = Adun(v, in.CorectieSalarNet);
  return v;
}

int64_t RestDePlataNeimpozitat(const TIntrareRestDePlata& in, bool Retin1si5Alba, bool ImpozitezPlataCuOra) {
  int64_t v;
  if (Retin1si5Alba) {
    v = FaraAvansuriSiRetineri(in, Scad(in.TotalBrut, in.SumaContributiilorSociale));
    if (ImpozitezPlataCuOra) v = Scad(v, in.Impozit);
  } else {
    v = FaraAvansuriSiRetineri(in, in.TotalBrut);
    if (ImpozitezPlataCuOra) v = Scad(Scad(v, in.CASS), in.Impozit);
  }
  if (in.AreDiferente) v = Adun(Adun(v, in.CorectieSalarNet), in.CorectieImpozit);
  return v;
}

TNumeConstant RestDePlataHook(bool ImpozitatAici) {
  return ImpozitatAici ? TNumeConstant("RestDePlata") : TNumeConstant("RestDePlataNeimpozitat");
}

// R1 and R2 choose opposite targets for the same input, so the rest is shown in just one of them.
// A rest of 500 with a personal account goes to R1, without one to R2; a rest of -500 goes to R2
// either way.
TNumeConstant R1(int64_t Rest, bool AreContPersonal) {
  if (Rest < 0) return "ZeroConstant";
  return AreContPersonal ? TNumeConstant("RestDePlataHook") : TNumeConstant("ZeroConstant");
}

TNumeConstant R2(int64_t Rest, bool AreContPersonal) {
  if (Rest < 0) return "RestDePlataHook";
  return AreContPersonal ? TNumeConstant("ZeroConstant") : TNumeConstant("RestDePlataHook");
}

}  // namespace calculation::taxes
