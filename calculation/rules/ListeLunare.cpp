/*
 * Settles how monthly typed values are shown and stored, and turns monthly inputs into bonus
 * amounts, leave days, bonus positions and evaluation flags. The functions share no changing
 * state: each works from its arguments alone. The bonus positions are worked out in the span
 * version, and the vector version only allocates the result and delegates to it.
 */
#include "calculation/rules/ListeLunare.h"

#include <algorithm>

#include "calculation/rules/Rotunjiri.h"
#include "platform/Exceptions.h"

namespace calculation {

using platform::CheckedAdd;

// The two gates of a row are independent: DiferenteAlteScoli shows its value only with the month's
// flag and the employee taxed here, yet takes a typed one without the flag.
const TColoanaLista kColoaneListe[12] = {
    {"ConcediiOdihna", 1300, "TZileOdihna", 0, TPoartaLista::FaraMaternitate, TPoartaLista::Mereu},
    {"AlteVenituri", 0, "TAlteVenituri", 0, TPoartaLista::Mereu, TPoartaLista::Mereu},
    {"PrimeCompletare", 0, "TPrimeCompletare", 0, TPoartaLista::Mereu, TPoartaLista::Niciodata},
    {"Avans", 150000, "Avans", 0, TPoartaLista::Mereu, TPoartaLista::Mereu},
    {"AvansAlteVenituri", 151000, "AvansAlteVenituri", 0, TPoartaLista::Mereu, TPoartaLista::Niciodata},
    {"VenitAlteScoliExplicit", 0, "VenitAlteScoliExplicit", 0, TPoartaLista::Mereu, TPoartaLista::Mereu},
    {"DiferenteScoalaDeBaza", 19000, nullptr, 1, TPoartaLista::SteagLuna, TPoartaLista::Mereu},
    {"PrimaAnualaScoalaBaza", 18000, nullptr, 3, TPoartaLista::SteagLuna, TPoartaLista::Mereu},
    {"CumulDeFunctiiScoalaDeBaza", 20000, nullptr, 5, TPoartaLista::SteagLuna, TPoartaLista::Mereu},
    {"DiferenteAlteScoli", 61000, nullptr, 2, TPoartaLista::SteagLunaSiImpozitatAici, TPoartaLista::ImpozitatAici},
    {"PrimaAnualaAlteScoli", 60000, nullptr, 4, TPoartaLista::SteagLunaSiImpozitatAici, TPoartaLista::ImpozitatAici},
    {"PlataPrinCumulAlteScoli", 62000, nullptr, 6, TPoartaLista::SteagLunaSiImpozitatAici, TPoartaLista::ImpozitatAici},
};

int64_t PrimeAutomate(int64_t TotalSalar, int64_t TotalConcediu, int32_t ProcentPrima, int32_t ProcentPrima2,
                      int32_t ProcentPrima3) {
  const int64_t baza = CheckedAdd(TotalSalar, TotalConcediu);
  // Each percent is rounded on its own before the sum, so the total can differ from the three
  // percents applied at once.
  return CheckedAdd(CheckedAdd(ProdusRotunjit(baza, ProcentPrima, 100), ProdusRotunjit(baza, ProcentPrima2, 100)),
                    ProdusRotunjit(baza, ProcentPrima3, 100));
}

int64_t ZileConcediiMedicale(bool ConcediuMaternitate, int32_t ZileLucratoare, std::optional<int64_t> ZileItem) {
  if (ConcediuMaternitate) return ZileLucratoare;
  return ZileItem.value_or(0);
}

std::optional<int64_t> ZileFondSalariiDupaConcediu(int64_t ZileConcediu, int64_t ZileCMFondSalarii) {
  // Strictly smaller only: 3 leave days against 5 give 3, while 5 against 5 change nothing.
  if (ZileConcediu < ZileCMFondSalarii) return ZileConcediu;
  return std::nullopt;
}

std::vector<int> PozitiiSumeSporuri(const std::vector<TSporConcediu>& Sporuri, bool AplicOrdinul42) {
  std::vector<int> p(Sporuri.size(), -1);
  PozitiiSumeSporuri(Sporuri, AplicOrdinul42, p);
  return p;
}

void PozitiiSumeSporuri(std::span<const TSporConcediu> Sporuri, bool AplicOrdinul42, std::span<int> p) {
  // Clears what the caller's buffer held: with the 2010 rules a classified bonus is skipped below
  // and must read -1.
  std::fill(p.begin(), p.end(), -1);
  int k = 0;
  if (!AplicOrdinul42) {
    for (size_t i = 0; i < Sporuri.size(); ++i)
      if (Sporuri[i].SalarDeBaza) p[i] = k++;
    // k runs on from the first pass: base flags no, yes, no give positions 1, 0, 2.
    for (size_t i = 0; i < Sporuri.size(); ++i)
      if (!Sporuri[i].SalarDeBaza) p[i] = k++;
  } else {
    for (size_t i = 0; i < Sporuri.size(); ++i)
      if (Sporuri[i].ClasificareIan2010 == 0) p[i] = k++;
  }
}

TNumeConstant VeniturDeLaAlteScoliUniversal(bool Retin1si5Alba, int32_t TipIncadrare) {
  // Tested before the type, so with this flag even an unsupported employment type gets a name
  // instead of the exception.
  if (Retin1si5Alba) return "VenitAlteScoliExplicit";
  switch (TipIncadrare) {
    case 1:
    case 3:
      return "VenitBrutCompletareHook";
    case 0:
    case 2:
    case 4:
    case 5:
      return "ZeroConstant";
    default:
      throw platform::Exception("Nu pot lucra cu acest tip de incadrare deocamdata");
  }
}

TSteaguriConcediu SteaguriConcediuOdihna(const TSteaguriConcediu& Actuale, bool CalculezCOCompensat) {
  TSteaguriConcediu s = Actuale;
  // Only raises the flag: one already set in Actuale stays set.
  if (!CalculezCOCompensat) s.FaraCompensare = true;
  s.ZileConcediuOdihna = true;
  s.AreDiferente = false;
  return s;
}

}  // namespace calculation
