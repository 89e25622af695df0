// Binds the salary rules to the catalogue: the position salaries by
// employment, the implicit and reference salaries, the compensated salaries,
// night work, overtime and weekend hours, and the bonus values with the bases
// built on them.
#pragma once

#include <cstdint>
#include <vector>

#include "calculation/rules/SporuriValori.h"
#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

class TCatalogVariabile;
class TContextBaza;
class TVariabila;
class TImageColection;

void LeagaSalarii(TCatalogVariabile& Catalog);

// The bonus keys the bonus variables of the column rebuild call; Sender's Tag
// is the bonus's index in the statement's bonus list.
inline constexpr const char* kCheieSporDidacticBaza = "SporDidacticBaza.value";
inline constexpr const char* kCheieSporNondidacticBaza = "SporNondidacticBaza.value";
inline constexpr const char* kCheieSporNondidacticSecundar = "SporNondidacticSecundar.value";
inline constexpr const char* kCheieSporDidacticCompletare = "SporDidacticCompletare.value";

// The value of configured bonus IndexSpor for one employment of the context's
// employee, inside a section without the 2010 rules.
int64_t ValoareSporIncadrare(const TCatalogVariabile& Catalog, TVariantaSpor Varianta, int32_t IndexSpor,
                             TContextBaza* X);

// The amounts of the bonuses a method includes: for every configured bonus,
// in list order, named in Lista, the value of the variable of the last column
// of LiniaDeCalcul captioned with its name; a bonus without a column adds
// nothing.
int64_t SumaSporurilorIncluse(const TCatalogVariabile& Catalog, const std::vector<AnsiString>& Lista, TContextBaza* X);

// Short descriptions of the bonus whose index is Sender's Tag, for the
// employment each names.
void DescriereSporDidacticBaza(TVariabila* Sender, TContextBaza* X, AnsiString& Res);
void DescriereSporNondidacticBaza(TVariabila* Sender, TContextBaza* X, AnsiString& Res);
void DescriereSporNondidacticSecundar(TVariabila* Sender, TContextBaza* X, AnsiString& Res);

// The December 2009 seniority of set Set (1 the base employment, 2 the
// secondary one) of the context's employee, as the 2010 pay takes it. The
// seniority of one employment is paid once: when a configured bonus that pays
// seniority (SporPlatesteVechime) pays that employment too, the block's
// seniority is not paid and the bonus is kept, whatever road filled the
// block. The bonus pays it as its December 2009 amount among the set's five
// (classified 1), on the statement (classified 0), or inside the
// transitional compensation (classified 2: its December amount passed into
// it); a granted bonus counts when its whole-month amount is not 0.
struct TVechimeDec2009Platita {
  int64_t Bloc = 0;         // as the set holds it
  int64_t Platita = 0;      // what the pay takes: Bloc, or 0 when a bonus is kept
  AnsiString SporPastrat;   // the bonus kept instead, empty when none
  int64_t SumaSpor = 0;     // its amount (December's, or the month's whole)
  int32_t Clasificare = 0;  // its January 2010 classification
};
TVechimeDec2009Platita VechimeDec2009Platita(const TCatalogVariabile& Catalog, int Set, TContextBaza* X);
// The bonus that pays seniority and pays the employment of set Set, whatever
// the block holds (SporPastrat empty when none; Bloc and Platita 0).
TVechimeDec2009Platita SporVechimeDec2009(const TCatalogVariabile& Catalog, int Set, TContextBaza* X);

// The loaded statement whose catalogue this is (the current one first), or null.
TImageColection* StatulCatalogului(const TCatalogVariabile& Catalog);

}  // namespace calculation
