/*
 * Compares an employee's contract dates and recorded days with the working days of a month.
 * ZileleLuniiExplicate joins the parts: it asks the contract dates first, then sums the evaluated
 * variables and checks them against ZileLuna and the result of ZileAngajare.
 */
#include "month/ZileAngajare.h"

#include <cmath>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "month/LunaCurentaReguli.h"
#include "platform/Exceptions.h"
#include "platform/SystemFacts.h"

namespace month {

int32_t ZileAngajare(const data::TAngajat& Angajat, int32_t Luna, int32_t An, const data::TLunaCurentaDB& Sarbatori,
                     int32_t ZileLuna, int32_t DeLa, int32_t DeLaAn) {
  const auto* r = Angajat.Inregistrare();
  // Days since 30 December 1899, the time of day left out.
  const bool areInceput = r->GetAmDataAngajariiSanatate1();
  const double inceput = areInceput ? std::floor(r->GetDataAngajariiSanatate1()) : 0;
  bool areSfarsit = r->GetAmDataIncetariiSanatate1();
  // Without the time of day, a contract ending at 45000.75 still covers day 45000.
  const double sfarsit = areSfarsit ? std::floor(r->GetDataIncetariiSanatate1()) : 0;
  platform::TDateTime primaZi = 0;
  // If DeLa and DeLaAn make no valid date, the leaving date is kept.
  if (areSfarsit && platform::TryEncodeDate(DeLaAn, DeLa, 1, primaZi) && sfarsit < primaZi) areSfarsit = false;
  int32_t toate = 0, acoperite = 0;
  for (int zi = 1; zi <= 31; ++zi) {
    platform::TDateTime d = 0;
    // Days the month does not have, such as 31 April, fail here and are skipped.
    if (!platform::TryEncodeDate(An, Luna, zi, d)) continue;
    const int zs = platform::DayOfWeek(d);  // 1 Sunday .. 7 Saturday
    if (zs == 1 || zs == 7 || Sarbatori.EsteSarbatoareLegala(d)) continue;
    ++toate;
    if (areInceput && d < inceput) continue;
    if (areSfarsit && d > sfarsit) continue;
    ++acoperite;
  }
  // With 21 working days of which 11 are covered the answer is 11. When all are covered, ZileLuna
  // is returned even if it differs from the count made here.
  return acoperite == toate ? ZileLuna : acoperite;
}

int64_t ZileIngrijireCopilLuna(calculation::TImageColection& Stat, calculation::TContext& X) {
  if (X.Angajat->Inregistrare()->GetConcediuMaternitate1()) return 0;
  return Stat.CereVariabila("ZileConcediuMaternitate").GetValoare(&X) +
         Stat.CereVariabila("ZileIntrigireCopilFaraPlata").GetValoare(&X);
}

namespace {
// Whether day d (days since 30.12.1899) falls in month Luna/An, and after
// its first day.
bool InLuna(double d, int32_t Luna, int32_t An, bool DupaPrimaZi = false) {
  platform::TDateTime prima = 0, urmatoarea = 0;
  if (!platform::TryEncodeDate(An, Luna, 1, prima) ||
      !platform::TryEncodeDate(Luna == 12 ? An + 1 : An, Luna == 12 ? 1 : Luna + 1, 1, urmatoarea))
    return false;
  const double zi = std::floor(d);
  // With DupaPrimaZi the 1st itself is left out: a hiring on the 1st answers false, on the 2nd
  // true.
  return zi >= prima + (DupaPrimaZi ? 1 : 0) && zi < urmatoarea;
}
}  // namespace

bool ContractulSeIncheieInLuna(const data::TAngajat& Angajat, int32_t Luna, int32_t An) {
  const auto* r = Angajat.Inregistrare();
  return r->GetAmDataIncetariiSanatate1() && InLuna(r->GetDataIncetariiSanatate1(), Luna, An);
}

bool ContractulDecideLunaUrmatoare(const data::TAngajat& Angajat, int32_t Luna, int32_t An) {
  const auto* r = Angajat.Inregistrare();
  return ContractulSeIncheieInLuna(Angajat, Luna, An) ||
         (r->GetAmDataAngajariiSanatate1() && InLuna(r->GetDataAngajariiSanatate1(), Luna, An, true));
}

bool ZileleLuniiExplicate(calculation::TImageColection& Stat, calculation::TContext& X, int32_t ZileLuna) {
  const data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  if (ContractulDecideLunaUrmatoare(*X.Angajat, luna.FLuna, luna.FAn)) return true;
  const int64_t zile = Stat.CereVariabila("TimpLucrat").GetValoare(&X) +
                       Stat.CereVariabila("ConcediiMedicale").GetValoare(&X) +
                       Stat.CereVariabila("ConcediiOdihna").GetValoare(&X);
  const int64_t cuIngrijire = zile + ZileIngrijireCopilLuna(Stat, X);
  // The month itself is passed as DeLa, so a leaving date from before it is ignored.
  const int32_t angajat = ZileAngajare(*X.Angajat, luna.FLuna, luna.FAn, luna, ZileLuna, luna.FLuna, luna.FAn);
  // Either sum may match either target: for 21 days, 21 without child care passes, and so does 18
  // with 3 days of it.
  for (const int64_t asteptate : {int64_t{ZileLuna}, int64_t{angajat}})
    if (zile == asteptate || cuIngrijire == asteptate) return true;
  return false;
}

}  // namespace month
