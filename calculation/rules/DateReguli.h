// What the payroll rules read of the configuration and the configured
// bonuses, taken from the data layer's objects.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "calculation/rules/ListeLunare.h"
#include "calculation/rules/Rotunjiri.h"
#include "calculation/rules/SalarIncadrare.h"
#include "calculation/rules/SporuriValori.h"
#include "calculation/rules/TimpLucrat.h"
#include "data/Sporuri.h"

namespace data {
class TStructuraConfigurare;
class TMetodaCalculSpor;
class TSpor;
class TListaSporuri;
}  // namespace data

namespace calculation {

TSetariCompensare SetariCompensare(const data::TStructuraConfigurare& Configurare);
TSetariReferinta SetariReferinta(const data::TStructuraConfigurare& Configurare);
// The first NumarCategorii seniority categories (at most the 30 kept).
std::vector<TCategorieVechime> CategoriiVechime(const data::TStructuraConfigurare& Configurare);
// The method as the bonus value rule sees it; an unknown class (or none) is
// a method the rule refuses. Inline: asked for every bonus value of every
// employee.
inline TMetodaSporRegula MetodaSpor(const data::TMetodaCalculSpor* Metoda) {
  TMetodaSporRegula m;
  m.Tip = TMetodaSporRegula::Alta;
  if (!Metoda) return m;
  // The three kinds are final classes, each of which keeps its kind: read
  // as a field, it costs neither a cast nor a comparison of type names for
  // every bonus evaluated.
  static_assert(std::is_final_v<data::TMetodaCalculSporValoareSimpla> &&
                std::is_final_v<data::TMetodaCalculSporProcent> &&
                std::is_final_v<data::TMetodaCalculSporProcentLista>);
  switch (Metoda->Fel()) {
    case data::TMetodaCalculSpor::TFel::ValoareSimpla: {
      const auto* v = static_cast<const data::TMetodaCalculSporValoareSimpla*>(Metoda);
      m.Tip = TMetodaSporRegula::ValoareSimpla;
      m.Val = v->InregistrareValoare()->GetVal1();
      break;
    }
    case data::TMetodaCalculSpor::TFel::Procent: {
      const auto* p = static_cast<const data::TMetodaCalculSporProcent*>(Metoda);
      m.Tip = TMetodaSporRegula::Procent;
      m.Baza = p->InregistrareBaza()->GetBazaDeCalcul1();
      m.Mod = p->InregistrareBaza()->GetModDeCalcul1();
      m.ProcentSpor = p->InregistrareProcent()->GetProcent1();
      break;
    }
    case data::TMetodaCalculSpor::TFel::ProcentLista: {
      const auto* l = static_cast<const data::TMetodaCalculSporProcentLista*>(Metoda);
      m.Tip = TMetodaSporRegula::ProcentLista;
      m.Baza = l->InregistrareBaza()->GetBazaDeCalcul1();
      m.Lista = l;
      break;
    }
    case data::TMetodaCalculSpor::TFel::Baza:
      break;
  }
  return m;
}
// Inline, as the method: asked for every bonus value of every employee.
inline TCategorieSporRegula CategorieSpor(const data::TSpor& Spor) {
  switch (Spor.Inregistrare()->GetCategorieSpor1()) {
    case data::csNormal:
      return TCategorieSporRegula::csNormal;
    case data::csAnormalProcentual:
      return TCategorieSporRegula::csAnormalProcentual;
    default:
      return TCategorieSporRegula::csAnormalValoric;
  }
}
std::vector<TSporConcediu> SporuriConcediu(const data::TListaSporuri& Sporuri);
// The same into v, of the list's size, without allocating.
void SporuriConcediu(const data::TListaSporuri& Sporuri, std::span<TSporConcediu> v);
std::vector<TSporPensie> SporuriPensie(const data::TListaSporuri& Sporuri);
// True for a name the configured bonuses hold (the December 2009 slots).
std::function<bool(const AnsiString&)> SporConfigurat(const data::TListaSporuri& Sporuri);

}  // namespace calculation
