#include "calculation/taxes/TotaluriAngajat.h"

#include <algorithm>

#include "calculation/taxes/Aritmetica.h"

namespace calculation::taxes {

int64_t ProcentMetoda(const TMetodaProcent& m, int64_t VechimeLaCatedra) {
  switch (m.Fel) {
    case TMetodaProcent::Procent:
      return m.ValoareProcent;
    case TMetodaProcent::TabelVechime: {
      int64_t p = 0;
      for (const TRandVechime& r : m.Tabel)
        if (VechimeLaCatedra >= r.DeLa && VechimeLaCatedra <= r.PinaLa) p = r.Procent;
      return p;
    }
    default:
      return 0;
  }
}

int64_t ProcentSpor(const TMetodaProcent& m, int64_t VechimeLaCatedra) {
  return ProcentMetoda(m, VechimeLaCatedra) / 10000;
}

int64_t ProcenteSporuriPco(bool EsteDidactic, const std::vector<TSporPco>& Sporuri, int64_t VechimeLaCatedra,
                           bool Majorez, int64_t TotalSalar123, int64_t SalarPentruTimpLucrat) {
  if (!EsteDidactic) return 0;
  int64_t s = 0;
  for (const TSporPco& x : Sporuri) {
    int64_t p = ProcentMetoda(x.Metoda, VechimeLaCatedra);
    if (Majorez && x.BazaSalar123 && SalarPentruTimpLucrat != 0)
      p = Impart(Inmultesc(p, TotalSalar123), SalarPentruTimpLucrat);
    s = Adun(s, p);
  }
  return s / 100;
}

int64_t SporuriPco(bool EsteDidactic, int64_t SumaOre, int64_t ProcenteSporuriPco) {
  if (!EsteDidactic) return 0;
  return Rotunjit(Inmultesc(SumaOre, ProcenteSporuriPco), 10000);
}

int32_t TListaSumeAngajati::Valoare(const AnsiString& Nume) const {
  auto it = std::lower_bound(intrari_.begin(), intrari_.end(), Nume,
                             [](const auto& e, const AnsiString& n) { return e.first < n; });
  return it != intrari_.end() && it->first == Nume ? it->second : 0;
}

void TListaSumeAngajati::Seteaza(const AnsiString& Nume, int32_t Valoare) {
  auto it = std::lower_bound(intrari_.begin(), intrari_.end(), Nume,
                             [](const auto& e, const AnsiString& n) { return e.first < n; });
  if (it != intrari_.end() && it->first == Nume)
    it->second = Valoare;
  else
    intrari_.insert(it, {Nume, Valoare});
}

}  // namespace calculation::taxes
