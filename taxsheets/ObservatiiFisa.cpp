/*
 * Builds the remark of one sheet by checking its address, personal codes, monthly taxes and
 * dependants, and joins the findings with "; ". Problems carry "**", while the employment period
 * and the number of dependants are plain information. The tax check recomputes 16% of each month's
 * base, in whole units for months 1 to 6 and in hundredths for months 7 to 12.
 */
#include "taxsheets/ObservatiiFisa.h"

#include "foundation/WinUtil.h"
#include "taxsheets/Utilitare.h"

namespace taxsheets {

namespace {

// Takes 16% and rounds halves up: a base of 1003 gives 16048 and so 160, a base of 1004 gives
// 16064 and so 161.
long long ImpozitAsteptat(long long baza) {
  const long long p = platform::CheckedMul(baza, 16);
  return p / 100 + (p % 100 >= 50 ? 1 : 0);
}

// An empty tax beside a base counts as 0, as the next save writes it;
// otherwise one such month would stop the list and the diskette copy.
long long BaniSau0(const Valoare& v) { return v.EsteNul() ? 0 : v.CaBaniScalati(); }

}  // namespace

AnsiString ObservatiiFisa(const TInfoFisa& f) {
  std::vector<AnsiString> parti;
  if (f.ADRESA.CaText().find("**") != AnsiString::npos) parti.push_back("** adresa **");
  // One mark covers all codes, so the dependants are checked only while no wrong code has been
  // found. An empty dependant code is passed over.
  bool cnpBun = foundation::CNPValid(f.COD.CaText());
  for (int k = 0; cnpBun && k < f.PersoaneIntretinute.Numar(); ++k) {
    const Valoare& c = f.PersoaneIntretinute.Persoana(k)->CNP;
    if (!c.EsteNul() && !foundation::CNPValid(c.CaText())) cnpBun = false;
  }
  if (!cnpBun) parti.push_back("**CNP-uri gresite");
  for (int m = 1; m <= 6; ++m) {
    if (f.VENIT[m].EsteNul()) continue;
    const long long e = ImpozitAsteptat(f.VENIT[m].CaInt64());
    // The expected tax is scaled by 10000 to match the stored amount. A difference of exactly 1000
    // still passes.
    const long long d = RotunjesteBaniPar(platform::CheckedSub(platform::CheckedMul(e, 10000), BaniSau0(f.IMPOZIT[m])));
    if (d > 1000 || d < -1000) parti.push_back("**Imp" + std::to_string(m) + "?");
  }
  for (int m = 7; m <= 12; ++m) {
    if (f.VENIT[m].EsteNul()) continue;
    // Dividing the scaled amount by 100 leaves hundredths: a base of 1000.00 becomes 100000 and
    // its tax 16000. A stored tax of 159.00 is 15900, and the difference of 100 still passes.
    const long long e = ImpozitAsteptat(f.VENIT[m].CaBaniScalati() / 100);
    const long long t = BaniSau0(f.IMPOZIT[m]) / 100;
    const long long d = platform::CheckedSub(e, t);
    if (d > 100 || d < -100) parti.push_back("**Imp" + std::to_string(m) + "?");
  }
  const int n = f.PersoaneIntretinute.Numar();
  if (!f.TIP.EsteNul() && f.TIP.CaText() == "2" && n > 0) parti.push_back("**Persoane in intretinere la fisa 2");
  const bool ang = !f.DATA_ANGAJ.EsteNul(), inc = !f.DATA_INCET.EsteNul();
  if (ang && inc)
    parti.push_back(DataZiLuna(f.DATA_ANGAJ.CaReal()) + "-" + DataZiLuna(f.DATA_INCET.CaReal()));
  else if (ang)
    parti.push_back(DataZiLuna(f.DATA_ANGAJ.CaReal()) + "-prezent");
  else if (inc)
    parti.push_back("anterior-" + DataZiLuna(f.DATA_INCET.CaReal()));
  if (n > 0) parti.push_back(std::to_string(n) + " in intretinere");
  AnsiString r;
  for (size_t i = 0; i < parti.size(); ++i) r += (i ? "; " : "") + parti[i];
  return r;
}

}  // namespace taxsheets
