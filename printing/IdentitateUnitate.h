// The active institution's identity texts as the printed documents read them.
// The shell keeps them (and changes them at every switch of institution); it
// registers here where they are read from, so that documents never reach up
// into the shell.
#pragma once

#include <functional>

#include "platform/CodePage.h"

namespace printing {

using platform::AnsiString;

struct TIdentitateUnitate {
  AnsiString DenumireUnitate;
  AnsiString AdresaUnitate;
  AnsiString DirectorUnitate;
  AnsiString IntocmitDe;
  AnsiString ContabilUnitate;
  AnsiString TitluConducator;
};

// Where the texts are read from when a document is filled; none detaches.
void InregistreazaIdentitateUnitate(std::function<TIdentitateUnitate()> sursa);
// The texts as they stand now; all empty while nothing is registered. An
// empty head's title reads "Director", the title the institution list gives
// when it names none.
TIdentitateUnitate IdentitateUnitate();

}  // namespace printing
