// Staff groups (categories of personnel by which statements are grouped and
// selected for printing), kept one name a line in "C:\Quendel\numegrupe.txt";
// a group's code is its position in the list.
#pragma once

#include <cstdint>

#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

// Loads the names at program start, writing the 19 default names first when
// the file is missing; raises "BUG" when the file cannot be made.
void IncarcaNumeGrupe();
// The count of names; 19 while no list is loaded.
int32_t NumarGrupe();
// The name of a code; "Grupa neidentificata (<code>)" past the list.
AnsiString NumeGrupa(int32_t Index);
// Forgets the loaded list (tests).
void UitaNumeGrupe();

}  // namespace calculation
