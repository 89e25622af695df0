// Booleans of saved records (the configuration's 2010-rules switch, an
// employee's maternity-leave tick) that an evaluation forces for a moment.
// Each is restored on every exit, and a save that runs meanwhile (the
// autosave, F12, a message box's event loop) writes the saved values.
#pragma once

#include <cstddef>

#include "calculation/Restaurare.h"

namespace calculation {

using CitireSteag = bool (*)(void* obiect);
using ScriereSteag = void (*)(void* obiect, bool valoare);

// Forces a flag and remembers its value; returns the token for RestaureazaSteag.
size_t ForteazaSteag(void* obiect, CitireSteag citire, ScriereSteag scriere, bool valoareFortata);
// Writes the remembered value back and forgets the entry.
void RestaureazaSteag(size_t token);
// Number of flags forced at the moment (0 outside an evaluation's sections).
int SteaguriFortate();

// Guard form of ForteazaSteag / RestaureazaSteag.
class TSteagTemporar {
 public:
  TSteagTemporar(void* obiect, CitireSteag citire, ScriereSteag scriere, bool valoareFortata)
      : token_(ForteazaSteag(obiect, citire, scriere, valoareFortata)) {}
  ~TSteagTemporar() {
    RestaureazaFaraExceptii("steag fortat", [this] { RestaureazaSteag(token_); });
  }
  TSteagTemporar(const TSteagTemporar&) = delete;
  TSteagTemporar& operator=(const TSteagTemporar&) = delete;

 private:
  size_t token_;
};

// Puts every forced flag back to its saved value for the life of the object
// and forces them again afterwards: savers hold one while they write.
class TValoriSalvate {
 public:
  TValoriSalvate();
  ~TValoriSalvate();
  TValoriSalvate(const TValoriSalvate&) = delete;
  TValoriSalvate& operator=(const TValoriSalvate&) = delete;
};

}  // namespace calculation
