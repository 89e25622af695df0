// The name documents give a staff group of the institution's positions.
#pragma once

#include <cstdint>

#include "platform/CodePage.h"

namespace data {
class TListaFunctii;
}

namespace calculation {

// The group's name, except that a group still bearing a teaching group's
// default name while none of its positions is a teaching one (a town hall's
// staff) is named by its positions ("Referent, Consilier").
platform::AnsiString NumeGrupaFunctiilor(const data::TListaFunctii& Functii, int32_t Index);
// The same for the current statement's positions; the group's name when no
// statement is current.
platform::AnsiString NumeGrupaInStatulCurent(int32_t Index);

}  // namespace calculation
