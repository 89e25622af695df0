// What the payroll rules read of the configuration and the configured
// bonuses, taken from the data layer's objects.
#pragma once

#include <functional>
#include <vector>

#include "calculation/rules/ListeLunare.h"
#include "calculation/rules/Rotunjiri.h"
#include "calculation/rules/SalarIncadrare.h"
#include "calculation/rules/SporuriValori.h"
#include "calculation/rules/TimpLucrat.h"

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
// a method the rule refuses.
TMetodaSporRegula MetodaSpor(const data::TMetodaCalculSpor* Metoda);
TCategorieSporRegula CategorieSpor(const data::TSpor& Spor);
std::vector<TSporConcediu> SporuriConcediu(const data::TListaSporuri& Sporuri);
// The same into v, of the list's size, without allocating.
void SporuriConcediu(const data::TListaSporuri& Sporuri, std::span<TSporConcediu> v);
std::vector<TSporPensie> SporuriPensie(const data::TListaSporuri& Sporuri);
// True for a name the configured bonuses hold (the December 2009 slots).
std::function<bool(const AnsiString&)> SporConfigurat(const data::TListaSporuri& Sporuri);

}  // namespace calculation
