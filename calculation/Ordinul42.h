// The 2010 rules (Order 42/2010) of the current statement and the sections in
// which a computation suspends them (every bonus, the sums marked so).
#pragma once

#include "calculation/Restaurare.h"

namespace calculation {

// True when the current statement's month is in 2010 or later and its
// configuration does not switch the 2010 rules off. Raises
// "NU am stabilit statul de plata curent!" without a current statement.
bool AplicOrdinul42din2010();

// Open and close a section that forces the configuration's
// NuAplicOrdinul42din2010 on; sections nest and the flag comes back at the
// outermost closing. The forcing never reaches a file (SteaguriTemporare.h).
void IncepeFaraOrdinul42();
void TerminaFaraOrdinul42();
// Nesting depth of the open sections.
namespace detail {
extern int g_nivelFaraOrdinul42;
}
inline int NivelFaraOrdinul42() { return detail::g_nivelFaraOrdinul42; }

// A section as a guard: closed on every exit.
class TFaraOrdinul42 {
 public:
  TFaraOrdinul42() { IncepeFaraOrdinul42(); }
  ~TFaraOrdinul42() {
    RestaureazaFaraExceptii("sectiunea fara ordinul 42", [] { TerminaFaraOrdinul42(); });
  }
  TFaraOrdinul42(const TFaraOrdinul42&) = delete;
  TFaraOrdinul42& operator=(const TFaraOrdinul42&) = delete;
};

}  // namespace calculation
