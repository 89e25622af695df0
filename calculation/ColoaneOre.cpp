#include "calculation/ColoaneOre.h"

#include <QString>

namespace calculation {

namespace {

AnsiString Mici(const AnsiString& s) { return platform::ToAnsi(platform::FromAnsi(s).toLower()); }

}  // namespace

TPlanOre PlanificaColoaneOre(const std::vector<TIntrareOre>& intrari) {
  TPlanOre plan;
  std::vector<AnsiString> chei;
  for (int k = 0; k < static_cast<int>(intrari.size()); ++k) {
    const auto& e = intrari[k];
    if (e.DenumireColoana.empty()) continue;
    if (e.NumeColoanaTotalizatoare.empty()) {
      plan.Separate.push_back(k);
      continue;
    }
    const AnsiString cheie = Mici(e.NumeColoanaTotalizatoare);
    int t = 0;
    while (t < static_cast<int>(chei.size()) && chei[t] != cheie) ++t;
    if (t == static_cast<int>(chei.size())) {
      chei.push_back(cheie);
      TPlanTotalOre total;
      total.Denumire = e.NumeColoanaTotalizatoare;
      total.SpecialId = 9510 + t;
      total.Umbrela1 = e.Umbrela1;
      total.Umbrela2 = e.Umbrela2;
      plan.Totaluri.push_back(total);
    }
    auto& total = plan.Totaluri[t];
    if (!total.Membri.empty()) {
      if (e.Umbrela1 != total.Umbrela1) total.Umbrela1.clear();
      if (e.Umbrela2 != total.Umbrela2) total.Umbrela2.clear();
    }
    total.Membri.push_back(k);
  }
  return plan;
}

AnsiString CaptieNrOre(const TIntrareOre& e) {
  return e.Umbrela1.empty() ? "Nr. ore|" + e.DenumireColoana : "Nr. ore|" + e.Umbrela1 + "|" + e.DenumireColoana;
}

AnsiString CaptieSumaOre(const TIntrareOre& e, bool subTotal) {
  const AnsiString prefix = subTotal ? "Suma ore|" : "Suma|";
  return e.Umbrela1.empty() ? prefix + e.DenumireColoana : prefix + e.Umbrela1 + "|" + e.DenumireColoana;
}

int64_t BazaOre(int32_t mod, int64_t N, int32_t zileLucratoare, int32_t D, int32_t cifra) {
  switch (mod) {
    case 0:
      return N * zileLucratoare * 100;
    case 1:
      return N * D * 100;
    case 2:
      return static_cast<int64_t>(cifra) * zileLucratoare;
    case 3:
      return static_cast<int64_t>(cifra) * D;
    case 4:
      return cifra;
    default:
      return 0;
  }
}

int64_t RotunjesteSumaOre(int64_t t, int32_t p) {
  if (p != 0) {
    const int64_t v = t * (10000 + p);
    return v / 100000000 + (v % 100000000 >= 50000000 ? 1 : 0);
  }
  return t / 10000 + (t % 10000 >= 5000 ? 1 : 0);
}

int64_t CotaSpor(const TSursaCoteSpor& s, int i, int adancime, int64_t baza) {
  if (adancime > 100) return 0;
  const int64_t procent = s.Procent(i);
  if (procent < 0) return 0;
  for (int j = 0; j < s.NumarSporuri; ++j)
    if (s.Include(i, j)) baza += CotaSpor(s, j, adancime + 1, baza);
  const int64_t t = baza * procent;
  return t / 1000000 + (t % 1000000 >= 500000 ? 1 : 0);
}

}  // namespace calculation
