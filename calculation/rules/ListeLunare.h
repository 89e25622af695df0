// Monthly inputs typed per employee: which list a column reads and writes
// and when, the automatic bonus, medical leave and the rest-leave money.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "calculation/NumeConstant.h"
#include "platform/Exceptions.h"

namespace calculation {

// When a list column shows its value and when it takes a typed one.
enum class TPoartaLista {
  Mereu,                     // always
  FaraMaternitate,           // not on child-care leave
  SteagLuna,                 // the month's flag of the special list
  SteagLunaSiImpozitatAici,  // that flag and the employee taxed here
  ImpozitatAici,             // the employee taxed here
  Niciodata,                 // no edit through this rule
};

// The list of the current month a column reads: 0 for an ordinary list (by
// name), 1..6 for the special lists.
struct TColoanaLista {
  const char* Variabila;
  int32_t SpecialID;  // 0 when none
  const char* Lista;  // the ordinary list, or null for a special one
  int32_t ListaSpeciala;
  TPoartaLista PoartaValoare;
  TPoartaLista PoartaMemorare;
};
extern const TColoanaLista kColoaneListe[12];

struct TStareAngajatLista {
  bool ConcediuMaternitate = false;
  bool ImpozitatAici = false;
  bool SteagLuna = false;  // the month's flag of the column's special list
};
// Inline: asked for every list column of every employee.
inline bool PoartaDeschisa(TPoartaLista Poarta, const TStareAngajatLista& s) {
  switch (Poarta) {
    case TPoartaLista::Mereu:
      return true;
    case TPoartaLista::FaraMaternitate:
      return !s.ConcediuMaternitate;
    case TPoartaLista::SteagLuna:
      return s.SteagLuna;
    case TPoartaLista::SteagLunaSiImpozitatAici:
      return s.SteagLuna && s.ImpozitatAici;
    case TPoartaLista::ImpozitatAici:
      return s.ImpozitatAici;
    case TPoartaLista::Niciodata:
      return false;
  }
  return false;
}

// PRIME computed by percents: f(p) = ((TotalSalar + TotalConcediu) × p)
// rounded at 100, summed over the three percents.
int64_t PrimeAutomate(int64_t TotalSalar, int64_t TotalConcediu, int32_t ProcentPrima, int32_t ProcentPrima2,
                      int32_t ProcentPrima3);

// Days of medical leave shown: the working days on child-care leave, else
// the days of the employee's item (0 without one).
int64_t ZileConcediiMedicale(bool ConcediuMaternitate, int32_t ZileLucratoare, std::optional<int64_t> ZileItem);
// After typing medical-leave days: the new value of the days paid from the
// salary fund when they must come down, else nothing.
std::optional<int64_t> ZileFondSalariiDupaConcediu(int64_t ZileConcediu, int64_t ZileCMFondSalarii);

// One configured bonus as the rest-leave money walks them.
struct TSporConcediu {
  bool SalarDeBaza = false;
  bool SporulSeAcordaLaConcediulDeOdiha = false;
  int32_t ClasificareIan2010 = 0;
};
// The sum of the bonuses paid with rest leave. SumaSpor(i) is the amount of
// configured bonus i in the context of the rest leave, null when the
// statement has no amount variable for it.
// A template, so that the evaluation's callback is not wrapped (nor allocated).
template <typename FSuma>
int64_t SporuriConcediuOdihna(std::span<const TSporConcediu> Sporuri, bool AplicOrdinul42, FSuma&& SumaSpor);
// Where each configured bonus's amount variable stands in the statement's
// list of them, as the column rebuild fills it: without the 2010 rules the
// base-salary bonuses first, then the others, each pass in configured order;
// with them only the bonuses not classified for January 2010. -1 for a bonus
// without an amount variable.
std::vector<int> PozitiiSumeSporuri(const std::vector<TSporConcediu>& Sporuri, bool AplicOrdinul42);
// The same into p, of Sporuri's size, without allocating.
void PozitiiSumeSporuri(std::span<const TSporConcediu> Sporuri, bool AplicOrdinul42, std::span<int> p);

// VeniturDeLaAlteScoliUniversal forwarding.
TNumeConstant VeniturDeLaAlteScoliUniversal(bool Retin1si5Alba, int32_t TipIncadrare);

// The evaluation flags of the rest-leave money: without compensation unless
// the institution pays rest leave compensated, counting rest-leave days, and
// never with the employee's corrections.
struct TSteaguriConcediu {
  bool FaraCompensare = false;
  bool ZileConcediuOdihna = false;
  bool AreDiferente = false;
};
TSteaguriConcediu SteaguriConcediuOdihna(const TSteaguriConcediu& Actuale, bool CalculezCOCompensat);

template <typename FSuma>
int64_t SporuriConcediuOdihna(std::span<const TSporConcediu> Sporuri, bool AplicOrdinul42, FSuma&& SumaSpor) {
  // Each bonus adds its own amount, looked up by the bonus itself: the
  // statement keeps the amounts of base-salary bonuses before the others, so
  // a position counter over the configured order would pick another bonus's
  // amount whenever a non-base bonus precedes a base one.
  int64_t s = 0;
  for (int i = 0; i < static_cast<int>(Sporuri.size()); ++i) {
    const TSporConcediu& sp = Sporuri[i];
    bool adauga;
    if (!AplicOrdinul42)
      adauga = !sp.SalarDeBaza && sp.SporulSeAcordaLaConcediulDeOdiha;
    else
      adauga = sp.ClasificareIan2010 == 0 && (sp.SporulSeAcordaLaConcediulDeOdiha || sp.SalarDeBaza);
    if (!adauga) continue;
    if (const std::optional<int64_t> v = SumaSpor(i)) s = platform::CheckedAdd(s, *v);
  }
  return s;
}

}  // namespace calculation
