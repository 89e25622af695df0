// Bonus values by calculation method: how much one configured bonus gives
// one employee for one of his employments.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "calculation/NumeConstant.h"
#include "data/Enumerations.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"

namespace data {
class TMetodaCalculSporProcentLista;
}  // namespace data

namespace calculation {

using platform::AnsiString;

enum class TVariantaSpor { DidacticBaza, NondidacticBaza, Secundar, DidacticCompletare };
// The stored records' own enumerations.
using TBazaDeCalculSpor = data::TBazaDeCalcul;
using TModDeCalculSpor = data::TModDeCalcul;
using TCategorieSporRegula = data::TCategorieSpor;

// The variable a percent is taken of: prorated by the days worked for a grid
// salary, evaluated with the 2010 rules for the grid of that order.
struct TBazaSpor {
  TNumeConstant Variabila;  // "" where the variant has no such base
  bool Prorata;
  bool CuOrdinul42;
};
// Raises "Baza de calcul necunoscuta" where the variant has no such base.
// Inline: asked for every bonus value of every employee, from a table; the
// failure stays out of line.
// Rows: base; columns: didactic base percent, didactic base seniority,
// non-didactic base, secondary percent, secondary seniority, completion.
extern const TBazaSpor kTabelBazaSpor[6][6];
[[noreturn]] void BazaSporNecunoscuta();
inline TBazaSpor BazaSpor(TVariantaSpor Varianta, bool DupaVechime, TBazaDeCalculSpor Baza) {
  int col = 0;
  switch (Varianta) {
    case TVariantaSpor::DidacticBaza:
      col = DupaVechime ? 1 : 0;
      break;
    case TVariantaSpor::NondidacticBaza:
      col = 2;
      break;
    case TVariantaSpor::Secundar:
      col = DupaVechime ? 4 : 3;
      break;
    case TVariantaSpor::DidacticCompletare:
      col = 5;
      break;
  }
  const int rand = static_cast<int>(Baza);
  if (rand < 0 || rand > 5 || !*kTabelBazaSpor[rand][col].Variabila.Text()) [[unlikely]]
    BazaSporNecunoscuta();
  return kTabelBazaSpor[rand][col];
}

// One row of a seniority table (months, both inclusive; percent × 10000).
struct TRandProcent {
  int32_t DeLa = 0;
  int32_t PinaLa = 0;
  int32_t Procent = 0;
};
// The percent of the last row holding M, 0 when none.
int32_t ProcentDupaVechime(const std::vector<TRandProcent>& Randuri, int32_t M);

// A method of a bonus as the value rule sees it.
struct TMetodaSporRegula {
  enum Fel { ValoareSimpla, Procent, ProcentLista, Alta } Tip = ValoareSimpla;
  int64_t Val = 0;
  TBazaDeCalculSpor Baza = TBazaDeCalculSpor::bcConformIncadrarii;
  TModDeCalculSpor Mod = TModDeCalculSpor::mcSimplu;
  int32_t ProcentSpor = 0;  // × 10000
  // The seniority table: read in place from the bonus's method when Lista
  // is set (a method is asked for every bonus of every employee, and its
  // rows are not copied for that), else these rows.
  const data::TMetodaCalculSporProcentLista* Lista = nullptr;
  std::vector<TRandProcent> Randuri;

  // The table's rows, wherever they are kept.
  std::vector<TRandProcent> RanduriTabel() const;
  // The percent of the table's last row holding M, 0 when none.
  int32_t ProcentDupaVechime(int32_t M) const;
};

// What the value rule reads of the statement for the employee of the context.
struct TMediuSpor {
  // The value of a catalogue variable; CuOrdinul42 asks it outside the
  // section without the 2010 rules.
  // The name is a constant of the program: the catalogue finds it once.
  std::function<int64_t(TNumeConstant Variabila, bool CuOrdinul42)> Valoare;
  // The sum of the bonuses the method includes.
  std::function<int64_t()> SumaIncluse;
  // Asked only by the rules that need them: a fixed amount needs no base and
  // a percent of a base no days.
  std::function<int64_t()> TimpLucrat;
  std::function<int64_t()> ZileLucratoare;
  bool EsteCompletat = false;
  std::function<int32_t()> VechimeLaCatedra;
};

// v prorated: (v × T × 100 div Z) rounded at 100.
int64_t Prorata(int64_t v, int64_t T, int64_t Z);
// (B × Procent) rounded at 1000000.
int64_t ProcentSpor(int64_t B, int64_t Procent);

// The bonus value: -1 for a bonus that is not of the normal category, 0
// without an entry of the employee, else by its method.
int64_t ValoareSpor(TVariantaSpor Varianta, TCategorieSporRegula Categorie, bool AreIntrare,
                    const TMetodaSporRegula& Metoda, const TMediuSpor& Mediu);

// The same rule over any surroundings with TMediuSpor's members as calls
// (Valoare, AreSumaIncluse, SumaIncluse, TimpLucrat, ZileLucratoare,
// EsteCompletat, VechimeLaCatedra): the statement asks it for every bonus of
// every employee, and its own surroundings cost no function object a value.
[[noreturn]] void MetodaNecunoscuta();
TNumeConstant BazaCompletarii(TBazaDeCalculSpor Baza);
template <typename Mediu>
int64_t ValoareSporIn(TVariantaSpor Varianta, TCategorieSporRegula Categorie, bool AreIntrare,
                      const TMetodaSporRegula& Metoda, Mediu& M) {
  if (Categorie != TCategorieSporRegula::csNormal) return -1;
  if (!AreIntrare) return 0;
  if (Metoda.Tip == TMetodaSporRegula::ValoareSimpla) return Prorata(Metoda.Val, M.TimpLucrat(), M.ZileLucratoare());
  if (Metoda.Tip == TMetodaSporRegula::Alta) MetodaNecunoscuta();
  const bool dupaVechime = Metoda.Tip == TMetodaSporRegula::ProcentLista;
  const TBazaSpor baza = BazaSpor(Varianta, dupaVechime, Metoda.Baza);
  int64_t B = M.Valoare(baza.Variabila, baza.CuOrdinul42);
  if (baza.Prorata) B = Prorata(B, M.TimpLucrat(), M.ZileLucratoare());
  const bool completare = Varianta == TVariantaSpor::DidacticCompletare;
  // The included bonuses count in the percent method of the three own
  // employments and in the seniority method of the completion.
  if (dupaVechime == completare && M.AreSumaIncluse()) B = platform::CheckedAdd(B, M.SumaIncluse());
  if (dupaVechime) return ProcentSpor(B, Metoda.ProcentDupaVechime(M.VechimeLaCatedra()));
  if (Varianta == TVariantaSpor::DidacticBaza && Metoda.Mod == TModDeCalculSpor::mcLaNormaCumulata &&
      M.EsteCompletat()) {
    const TNumeConstant compl_ = BazaCompletarii(Metoda.Baza);
    if (*compl_.Text()) B = platform::CheckedAdd(B, M.Valoare(compl_, false));
  }
  return ProcentSpor(B, Metoda.ProcentSpor);
}

// The short description of a granted bonus. NumeIntrari are the names of the
// employment's entries in order, NumeMetode the display names of their methods.
AnsiString DescriereSpor(TCategorieSporRegula Categorie, const AnsiString& NumeSpor,
                         const std::vector<AnsiString>& NumeIntrari, const std::vector<AnsiString>& NumeMetode);

// The per-kind bonus list a kind reads (0 didactic base, 3 didactic plus
// non-didactic, 1 non-didactic base, 4 non-didactic plus non-didactic);
// raises "Tipul incadrarii este necunoscut" for another kind.
int ListaSporDupaIncadrare(int32_t TipIncadrare);
// The identity of a bonus variable of kind Fel; raises "NU cunosc fel cont!".
struct TIdentitateSpor {
  int32_t IDVariabila;
  int32_t IdSpor;
};
TIdentitateSpor IdentitateSpor(int32_t IdBaza, int32_t Fel, int32_t IndexSpor, int32_t AsimilatClasei);

// A bonus counts in the supplementary-pension bases when it is not part of
// the base salary and bears social contributions.
struct TSporPensie {
  bool SalarDeBaza = false;
  bool ContributiiSociale = false;
};
// The bonus part of BazaDeCalculPensiaSuplimentaraSimpla: per eligible bonus
// the didactic base rule for a didactic employee, else the non-didactic base
// rule, plus the secondary rule for every employee with a secondary post.
int64_t SporuriPensieSimpla(const std::vector<TSporPensie>& Sporuri, bool EsteDidactic, bool EsteSecondat,
                            const std::function<int64_t(TVariantaSpor, int IndexSpor)>& Regula);
// The bonus part of the completion base and SumaSporurilorSpecialeAlteScoli:
// the completion rule over the eligible bonuses, only for a completed
// didactic employee.
int64_t SporuriPensieCompletare(const std::vector<TSporPensie>& Sporuri, bool EsteDidactic, bool EsteCompletat,
                                const std::function<int64_t(TVariantaSpor, int IndexSpor)>& Regula);

}  // namespace calculation
