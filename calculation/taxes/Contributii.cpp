/*
 * Turns amounts, flags and a year-month number into contributions, their bases and deductions.
 * Most functions work on their arguments alone; ProcentCAS and one DeducerePersonala overload read
 * a statement's configuration through ConfigurareaStatului. Rates stay integers, and products are
 * generally formed before the division, so that little is lost to truncation. Some functions only
 * choose, returning a catalogue variable's name or, in BazaRetinere, the kind of base whose amount
 * RetinereCalculata then expects from its caller.
 */
#include "calculation/taxes/Contributii.h"

#include <algorithm>
#include <cmath>

#include "calculation/taxes/Aritmetica.h"
#include "data/Configurare.h"
#include "data/StatementServices.h"

namespace calculation::taxes {

void VerificaTipIncadrare(int32_t TipIncadrare) {
  if (TipIncadrare < tiDidactica || TipIncadrare >= tiNedefinit)
    throw platform::Exception("Nu pot lucra cu acest tip de incadrare deocamdata");
}

// The change falls in January 2008: 200712 still gives 100, 200801 gives 50.
int32_t ProcentSomaj(int32_t YM) { return YM < 200801 ? 100 : 50; }

int32_t ProcentSomajProratat(int32_t YM) { return YM / 100 < 2004 ? 100 : ProcentSomaj(YM); }

namespace {
// A statement that is not found and one without a configuration raise the same message. The
// returned reference is to an object this function does not own.
const data::TStructuraConfigurare& ConfigurareaStatului(int32_t IndexStat) {
  const data::IStatDePlata* stat = data::StatulCuIndexul(IndexStat);
  const data::TStructuraConfigurare* cfg = stat ? stat->Configurare() : nullptr;
  if (!cfg) throw platform::Exception(QStringLiteral("Statul de plata %1 nu are configurare").arg(IndexStat));
  return *cfg;
}
}  // namespace

int32_t ProcentCAS(int32_t IndexStat) {
  return ConfigurareaStatului(IndexStat).Inregistrare()->GetCoeficientContributieCas1();
}

int64_t DeducerePersonala(int32_t NumarPersoane, int32_t IndexStat, int64_t Venit) {
  // The overloads differ only in the type of the second argument: a bool reaches the bracket rule,
  // an integer would call this one again.
  return DeducerePersonala(NumarPersoane, ConfigurareaStatului(IndexStat).Inregistrare()->GetCalculezInRON1(), Venit);
}

int64_t DeducerePersonala(int32_t NumarPersoane, bool CalculezInRON, int64_t Venit) {
  // The brackets are in old lei.
  if (CalculezInRON) Venit = Inmultesc(Venit, 10000);
  int64_t B;
  switch (NumarPersoane) {
    case 0:
      B = 2500000;
      break;
    case 1:
      B = 3500000;
      break;
    case 2:
      B = 4500000;
      break;
    case 3:
      B = 5500000;
      break;
    default:
      B = 6500000;
      break;
  }
  int64_t D;
  // The full amount holds up to 10 million, then falls linearly to 0 at 30 million. A negative
  // income takes the last branch and gets 0.
  if (Venit >= 0 && Venit <= 10000000) {
    D = B;
  } else if (Venit > 10000000 && Venit <= 30000000) {
    // Computed in extended floating point, as the rule states it.
    const long double f = 1.0L - static_cast<long double>(Venit - 10000000) / 20000000.0L;
    D = static_cast<int64_t>(std::trunc(static_cast<long double>(B) * 1000000.0L * f / 1000000.0L));
  } else {
    D = 0;
  }
  // Rounds up to the next 100000 old lei. With no dependants and an income of 20000000 the factor
  // is 0.5, so 1250000 becomes 1300000, or 130 with CalculezInRON.
  if (D % 100000 != 0) D = (D / 100000 + 1) * 100000;
  if (CalculezInRON) {
    const int64_t r = D % 10000;
    D = D / 10000 + (r > 4900 ? 1 : 0);
  }
  return D;
}

int64_t SomajSimplu2008(int64_t TotalBrut, int64_t DiferenteFaraSomaj, int64_t Constanta1, int32_t YM) {
  const int64_t b = Scad(TotalBrut, DiferenteFaraSomaj);
  // The rate is in hundredths of a percent, hence 10000. With Constanta1 = 1, a base of 1500 at
  // rate 50 gives 75000, that is 7.5, rounded to 8.
  return Rotunjit(Inmultesc(Inmultesc(b, Constanta1), ProcentSomaj(YM)), 10000);
}

namespace {
// (Baza × Constanta1 × days × rate div Z) rounded at 10000.
int64_t SomajProratat(int64_t Baza, int64_t Constanta1, int64_t ZileLucrate, int64_t Z, int32_t YM) {
  // Everything is multiplied before the division by Z, and a Z of 0 raises. A base of 2000 with
  // Constanta1 = 1, 10 of 20 days and rate 100 gives 100000, so 10.
  const int64_t s = Inmultesc(Inmultesc(Baza, Constanta1), ZileLucrate);
  return Rotunjit(Impart(Inmultesc(s, ProcentSomajProratat(YM)), Z), 10000);
}
}  // namespace

int64_t SomajSimpluProratat(int64_t Baza, int64_t Constanta1, int64_t ZileLucrate, int64_t Z, int32_t YM,
                            int64_t SomajIngrijireCopil, bool FaraSomajIngrijireCopil) {
  int64_t v = SomajProratat(Baza, Constanta1, ZileLucrate, Z, YM);
  // The child-care part is a finished amount, so it joins after the rounding and is not prorated.
  if (!FaraSomajIngrijireCopil) v = Adun(v, SomajIngrijireCopil);
  return v;
}

int64_t SomajComplicat(int64_t Baza, int64_t Constanta1, int64_t ZileLucrate, int64_t Z, int32_t YM) {
  // The base is a monthly amount like the simple rule's: dividing it by the
  // working days before the proration as well would leave about a twentieth
  // of the contribution.
  return SomajProratat(Baza, Constanta1, ZileLucrate, Z, YM);
}

int64_t PensieSuplimentara(int64_t Baza, bool Fara5procente, int64_t ZileLucrate, int64_t Z) {
  // The exemption zeroes the percent instead of returning early, so a Z of 0 raises for an exempt
  // employee too.
  const int64_t p = Fara5procente ? 0 : 5;
  return Rotunjit(Impart(Inmultesc(Inmultesc(Baza, p), ZileLucrate), Z), 100);
}

int64_t ContributieCAS(const TIntrareCAS& in) {
  const int64_t c = in.Coeficient;
  // The coefficient stays multiplied in until the final rounding, so every term added to or
  // compared with u must carry it as well.
  int64_t u = Inmultesc(in.Baza, c);
  const int32_t an = in.YM / 100;
  const int64_t g = an < 2003 ? 3 : (in.YM < 200708 ? 5 : 150);
  // Caps the base at g average salaries. In 2005, with an average of 1000, a base of 12000 counts
  // as 5000, and a coefficient of 950 gives 475.
  u = std::min(u, Inmultesc(Inmultesc(in.SalarMediuBrut, g), c));
  // First true for 200601. The days are valued at the minimum salary divided by Z and added after
  // the cap, so they can lift the result above it.
  if (in.YM > 200600) {
    const int64_t zile = Adun(in.ZileCMFondSalarii, in.ZileCMFondCAS);
    u = Adun(u, Impart(Inmultesc(Inmultesc(zile, c), in.SalarMinim), in.Z));
  }
  if (in.Fara5procente) return 0;
  return Rotunjit(u, 10000);
}

int64_t BazaCalculContributieCAS(int64_t BazaCalculCASS, int64_t CASCopil, int64_t PlataCuOra, int32_t SetareFunctie,
                                 bool ImpozitezPlataCuOra, bool NuRetinCasLaPlataCuOra) {
  int64_t v = Scad(BazaCalculCASS, CASCopil);
  // A non-zero setting of the position overrides NuRetinCasLaPlataCuOra, while ImpozitezPlataCuOra
  // takes the hourly pay out in both cases.
  const bool scutita = SetareFunctie != 0 ? (ImpozitezPlataCuOra || SetareFunctie == 2)
                                          : (NuRetinCasLaPlataCuOra || ImpozitezPlataCuOra);
  if (scutita) v = Scad(v, PlataCuOra);
  return v;
}

int64_t CompensareVenitAsigurat(bool CompensareaDupaBrut, int64_t TotalVenitAsigurat) {
  if (!CompensareaDupaBrut) return 0;
  return Rotunjit(Inmultesc(TotalVenitAsigurat, 829), 10000);
}

int64_t CASS(const TIntrareCASS& in) {
  int64_t d = Adun(Adun(in.BazaCalculCASS, in.CorectieTotalBrut), in.CompensareVenitAsigurat);
  // BazaCalculCASSSimplu starts from the differences with the pension flag, so health-only ones
  // are added here and pension-only ones removed. Those with both flags or neither change nothing.
  for (const TDiferentaUtilizator& x : in.Diferente) {
    if (x.RetinSanatate && !x.RetinPensii) d = Adun(d, x.Valoare);
    if (x.RetinPensii && !x.RetinSanatate) d = Scad(d, x.Valoare);
  }
  // The flag stands for the health rate of every period, the 7 % included.
  if (in.Fara7procente) return 0;
  if (in.YM / 100 < 2003) return Rotunjit(Inmultesc(d, 7), 100);
  const int64_t m = in.SalarMinim;
  const bool devreme = in.YM < 200409;
  // With d = 1000, CASCopil = 600, a minimum of 300 and no ConcediuMaternitate, the capped rule
  // gives 400 + 300 = 700 before September 2004 and 400 from then on. Under ConcediuMaternitate it
  // gives 300, then 0.
  if (in.ConcediuMaternitate && in.PlafonezLaSalarMinim) {
    d = std::min(d, m);
    if (!devreme) d = 0;
  } else if (in.PlafonezLaSalarMinim) {
    d = Scad(d, in.CASCopil);
    if (devreme) d = Adun(d, std::min(m, in.CASCopil));
  } else if (!devreme) {
    d = Scad(d, in.CASCopil);
  }
  // The rate is in thousandths: 6.5 %, and 5.5 % from July 2008.
  return Rotunjit(Inmultesc(d, in.YM >= 200807 ? 55 : 65), 1000);
}

int64_t SumaContributiilorSociale(int32_t DataCalculSalarii, int64_t ContributieCAS, int64_t PensieSuplimentara,
                                  int64_t Somaj, int64_t CASS) {
  // Only one of the two pension amounts counts, by the same date test with which
  // PensieSuplimentaraUniversala picks its variable.
  return Adun(Adun(DataCalculSalarii > 0 ? ContributieCAS : PensieSuplimentara, Somaj), CASS);
}

int64_t BrutFaraCAS(int64_t TotalBrut, int64_t CASCopil, int64_t ConcediuCAS) {
  return Scad(Scad(TotalBrut, CASCopil), ConcediuCAS);
}

int64_t BrutPensii(int64_t Baza, int64_t SalarMediuBrut, bool Fara5procente) {
  if (Fara5procente) return 0;
  // The factor 10000 cancels in the rounding, leaving the lower of the base and five average
  // salaries.
  return Rotunjit(std::min(Inmultesc(Baza, 10000), Inmultesc(Inmultesc(SalarMediuBrut, 5), 10000)), 10000);
}

int64_t BrutSomaj(bool NuRetinSomajAngajator, int64_t BrutTotal, int64_t DiferenteFaraSomaj) {
  return NuRetinSomajAngajator ? 0 : Scad(BrutTotal, DiferenteFaraSomaj);
}

int64_t VenitScutitDeImpozit(bool FaraImpozitIngrijireCopil, int64_t CASCopil, int64_t DiferenteFaraImpozit) {
  return Adun(FaraImpozitIngrijireCopil ? CASCopil : 0, DiferenteFaraImpozit);
}

int64_t Constant15(int32_t An) { return An < 2005 ? 15 : 0; }

TNumeConstant PensieSuplimentaraUniversala(int32_t DataCalculSalarii, bool ConcediuMaternitate, bool Retin1si5Alba,
                                           int32_t TipIncadrare) {
  // The first match wins, and the kind is checked only when no earlier test has decided, so an
  // unknown kind does not raise under ConcediuMaternitate.
  if (DataCalculSalarii > 0) return "ContributieCASTransfer";
  if (ConcediuMaternitate) return "PensieIngrijireCopil";
  if (Retin1si5Alba) return "PensieSuplimentaraSimpla";
  VerificaTipIncadrare(TipIncadrare);
  if (TipIncadrare == tiDidacticaCompletata || TipIncadrare == tiDidacticaComletataSecondata) return "PensieComplicata";
  return "PensieSuplimentaraSimpla";
}

TNumeConstant SomajUniversal(bool ConcediuMaternitate, bool Retin1si5Alba, int32_t TipIncadrare) {
  if (ConcediuMaternitate) return "SomajIngrijireCopil";
  if (Retin1si5Alba) return "SomajSimplu";
  VerificaTipIncadrare(TipIncadrare);
  if (TipIncadrare == tiDidacticaCompletata || TipIncadrare == tiDidacticaComletataSecondata)
    return "SomajComplicatTransfer";
  return "SomajSimpluTransfer";
}

TNumeConstant BazaCalculCASS(int32_t TipIncadrare) {
  // The kind is only validated; every known one shares the same variable.
  VerificaTipIncadrare(TipIncadrare);
  return "BazaCalculCASSSimplu";
}

int64_t BazaCalculCASSSimplu(const TIntrareBazaCASS& in) {
  int64_t u = in.DiferentePensii;
  if (in.Reducere) u = Adun(u, *in.Reducere);
  // Returns the hourly pay alone: the differences and the reduction gathered in u are dropped.
  if (in.ImpozitezPlataCuOra && !in.ImpozitatAici && !in.Retin1si5Alba) return in.PlataCuOra;
  if (in.CompensareTranzitorie) u = Adun(u, *in.CompensareTranzitorie);
  const int64_t baza = Scad(Scad(Adun(u, in.G), in.ConcediuFondSalarii), in.ConcediuCAS);
  // Calculez7Aiurea outranks Retin1si5Alba here. With the latter the four amounts from other
  // schools come off the base; when not taxed here, only VenitAlteScoliExplicit does.
  if (in.ImpozitatAici) {
    if (in.Calculez7Aiurea) return in.VenitBrutCumulat;
    if (!in.Retin1si5Alba) return baza;
    int64_t v = Scad(baza, in.VenitAlteScoliExplicit);
    v = Scad(v, in.PrimaAnualaAlteScoli);
    v = Scad(v, in.DiferenteAlteScoli);
    return Scad(v, in.PlataPrinCumulAlteScoli);
  }
  if (!in.Retin1si5Alba) return 0;
  return Scad(baza, in.VenitAlteScoliExplicit);
}

int64_t SomajIngrijireCopil(bool Fara1procent, int64_t SalariiBaza, int64_t Suplimente, bool ConcediuMaternitate,
                            int64_t ZileConcediuMaternitate, int64_t Z, int32_t YM) {
  if (Fara1procent) return 0;
  int64_t s = Adun(SalariiBaza, Suplimente);
  // Under ConcediuMaternitate the sum counts for the whole month; otherwise only the share of
  // leave days out of Z does.
  if (!ConcediuMaternitate) s = Impart(Inmultesc(s, ZileConcediuMaternitate), Z);
  return Rotunjit(Inmultesc(s, ProcentSomajProratat(YM)), 10000);
}

int64_t PensieIngrijireCopil(bool Fara5procente, int64_t Baza) {
  if (Fara5procente) return 0;
  return Rotunjit(Inmultesc(Baza, 5), 100);
}

int64_t SanatateIngrijireCopil(int64_t SalariiBaza, int64_t Suplimente) {
  // Only the base salaries are cut to 85 %: 1000 with supplements of 200 gives 1050.
  return Adun(Rotunjit(Inmultesc(SalariiBaza, 85), 100), Suplimente);
}

int64_t CASCopil(bool ConcediuMaternitate, bool Copilul3, int64_t SalariiBaza, int64_t SalarPentru85procente,
                 int64_t ZileConcediuMaternitate, int64_t Z) {
  // The whole-month branch rounds a percent of SalariiBaza. The partial one truncates and does not
  // look at Copilul3 or SalariiBaza.
  if (ConcediuMaternitate) return Rotunjit(Inmultesc(SalariiBaza, Copilul3 ? 94 : 85), 100);
  return Impart(Inmultesc(SalarPentru85procente, ZileConcediuMaternitate), Z);
}

TBazaRetinere BazaRetinere(TModDeCalculRetinere Mod, bool ProcentAlocatLocal, bool DidacticCompletat) {
  // Each cumulated base mirrors a plain one. A fixed amount also falls to the Incadrare kinds,
  // which does no harm, as RetinereCalculata returns it without reading Baza.
  if (ProcentAlocatLocal || !DidacticCompletat) {
    if (Mod == crProcentTotalSalariiDeBaza) return TBazaRetinere::TotalSalariiDeBaza;
    if (Mod == crProcentDinTotal) return TBazaRetinere::TotalBrut;
    return TBazaRetinere::Incadrare;
  }
  if (Mod == crProcentTotalSalariiDeBaza) return TBazaRetinere::TotalSalariiCompletat;
  if (Mod == crProcentDinTotal) return TBazaRetinere::VenitBrutCumulat;
  return TBazaRetinere::IncadrareCumulata;
}

int64_t RetinereCalculata(const TIntrareRetinere& in) {
  if (!in.Platita) return 0;
  // A fixed amount is due wherever the employee is taxed; a percent needs ProcentAlocatLocal or
  // ImpozitatAici. A Value of 250 on a base of 1000 gives 25.
  if (in.Mod == crValoareFixa) return in.Value;
  if (!in.ProcentAlocatLocal && !in.ImpozitatAici) return 0;
  return Rotunjit(Inmultesc(in.Baza, in.Value), 10000);
}

}  // namespace calculation::taxes
