// How documents and windows name and offer the staff groups of the
// institution's positions, and what a town hall's documents leave off: the
// one place these rules live, so that every document and window takes them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TListaFunctii;
class TListaAngajati;
class TSpor;
class TStructuraConfigurare;
}  // namespace data

namespace calculation {

// Whether the institution is a town hall: it keeps its staff on the town
// hall's short personal sheet. False without a configuration.
bool EstePrimarie(const data::TStructuraConfigurare* Configurare);
// The same for the current statement.
bool PrimariaCurenta();

// Whether the group's name is still a school's default name ("Didactic",
// "Profesori", "Didactic auxiliar" ...): a name the user gave is not.
bool PoartaNumeScolar(int32_t Index);

// The group's name, except that a group still bearing its default name is
// named by its positions ("Referent, Consilier") when
// - it is a teaching group's name and none of its positions is a teaching one;
// - on a town hall, it is a school's name and none of its positions is a
//   teaching one (a town hall's "Secretar" is never "Didactic auxiliar").
platform::AnsiString NumeGrupaFunctiilor(const data::TListaFunctii& Functii, int32_t Index, bool Primarie);
// The same for the current statement's positions and institution; the
// group's name when no statement is current.
platform::AnsiString NumeGrupaInStatulCurent(int32_t Index);

// The groups a list offers to choose from (the print choices, a position's
// category), in code order: every group, except on a town hall a group still
// named as a school's group (a teaching group holding a teaching position, an
// auxiliary one holding none), unless an employee's base position is in it;
// for a non-teaching position, no such group at all.
std::vector<int32_t> GrupeOferite(const data::TListaFunctii* Functii, const data::TListaAngajati* Angajati,
                                  bool Primarie, bool PentruNedidactica);
// The same for the current statement.
std::vector<int32_t> GrupeOferiteInStatulCurent(bool PentruNedidactica);

// A bonus only teaching staff can have: counted as the allowance for special
// education, the form-master and primary-teacher bonus or the
// teaching-practice bonus.
bool SporNumaiDidactic(const data::TSpor& Spor);
// Whether an employee of the list has the bonus on one of her employments.
bool SporAcordat(const data::TListaAngajati* Angajati, const platform::AnsiString& NumeSpor);
// Whether a town hall's statement, slips and personal sheet leave the bonus
// off: only teaching staff can have it and no employee has it.
bool SporLasatDeoparte(bool Primarie, const data::TSpor& Spor, const data::TListaAngajati* Angajati);

// The statement's optional column groups that only teaching staff fill
// ("Grad didactic", "Tranşa salarizare", "Norma didactică").
bool ColoanaNumaiDidactica(int32_t Grupa);
// Whether a town hall's statement leaves such a column off: no employee of it
// is a teaching one.
bool ColoanaLasataDeoparte(bool Primarie, int32_t Grupa, const data::TListaAngajati* Angajati);

}  // namespace calculation
