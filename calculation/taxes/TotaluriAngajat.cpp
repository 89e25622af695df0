/*
 * Turns bonus methods into percents, sums them for hourly teaching pay and applies the sum, and
 * reads or stores amounts by employee name. Percents enter multiplied by 10000 and leave scaled
 * down differently by each function, so a caller must keep track of the unit. The PCO functions
 * give 0 for non-teachers.
 */
#include "calculation/taxes/TotaluriAngajat.h"

#include <algorithm>

#include "calculation/taxes/Aritmetica.h"
#include "data/Configurare.h"
#include "data/LimiteCampuri.h"

namespace calculation::taxes {

int64_t ProcentMetoda(const TMetodaProcent& m, int64_t VechimeLaCatedra) {
  switch (m.Fel) {
    case TMetodaProcent::Procent:
      return m.ValoareProcent;
    case TMetodaProcent::TabelVechime: {
      int64_t p = 0;
      // Both bounds are inclusive and the scan runs to the end: with rows 0..5 and 5..10,
      // seniority 5 takes the second. A seniority in no row gives 0.
      for (const TRandVechime& r : m.Tabel)
        if (VechimeLaCatedra >= r.DeLa && VechimeLaCatedra <= r.PinaLa) p = r.Procent;
      return p;
    }
    default:
      return 0;
  }
}

int64_t ProcentSpor(const TMetodaProcent& m, int64_t VechimeLaCatedra) {
  // 15.5% is held as 155000 and comes out as 15.
  return ProcentMetoda(m, VechimeLaCatedra) / 10000;
}

int64_t ProcenteSporuriPco(bool EsteDidactic, const std::vector<TSporPco>& Sporuri, int64_t VechimeLaCatedra,
                           bool Majorez, int64_t TotalSalar123, int64_t SalarPentruTimpLucrat) {
  if (!EsteDidactic) return 0;
  int64_t s = 0;
  for (const TSporPco& x : Sporuri) {
    int64_t p = ProcentMetoda(x.Metoda, VechimeLaCatedra);
    // The raise scales by total over worked salary: 150000 with 1200 over 1000 becomes 180000. A
    // zero salary leaves the percent as it is, avoiding a division by zero.
    if (Majorez && x.BazaSalar123 && SalarPentruTimpLucrat != 0)
      p = Impart(Inmultesc(p, TotalSalar123), SalarPentruTimpLucrat);
    s = Adun(s, p);
  }
  // Dividing after the sum loses a fraction once, not per bonus; 15% (150000) becomes 1500.
  return s / 100;
}

int64_t SporuriPco(bool EsteDidactic, int64_t SumaOre, int64_t ProcenteSporuriPco) {
  if (!EsteDidactic) return 0;
  // In hundredths of a percent 10000 is the whole: 1500 on 2000 gives 300.
  return Rotunjit(Inmultesc(SumaOre, ProcenteSporuriPco), 10000);
}

int32_t VenitAltaScoala1(const data::TStructuraConfigurare& Configurare, const AnsiString& NumeAngajat) {
  // A negative index means the name is absent, which reads the same as a stored 0.
  const int32_t i = Configurare.ListaAlteVenituri1.IndexOf(NumeAngajat);
  return i < 0 ? 0 : Configurare.ListaAlteVenituri1.Element(i).Valoare;
}

void SeteazaVenitAltaScoala1(data::TStructuraConfigurare& Configurare, const AnsiString& NumeAngajat, int32_t Valoare) {
  // A value the configuration's file cannot keep is refused before it is stored.
  data::VerificaCampulTastat("TTStructuraConfigurare", "ListaAlteVenituri", NumeAngajat, Valoare);
  data::TListaAlteVenituri& l = Configurare.ListaAlteVenituri1;
  l.SetValoare(l.Add(NumeAngajat, Valoare), Valoare);
}

}  // namespace calculation::taxes
