// How every evaluator takes one employee: the context over him, set up in one
// place, so that a rule of the context (which corrections count, which flags
// start cleared, the cache emptied) changes here only.
#pragma once

#include "calculation/Context.h"

namespace data {
class TAngajat;
}

namespace calculation {

// Puts the context over the employee: his correction list, applied when his
// record says he has corrections and CuDiferente allows them; the three mode
// flags cleared; the attached cache, if any, emptied (its values belong to
// the employee before).
void PregatesteContextul(TContext& X, data::TAngajat* Angajat, bool CuDiferente = true);

// One employee's evaluation: a context with its own cache, over the employee
// given (Angajat again for the next one). The cache is detached when it ends.
class TEvaluareAngajat {
 public:
  explicit TEvaluareAngajat(data::TAngajat* Angajat = nullptr, bool CuDiferente = true);
  ~TEvaluareAngajat();
  TEvaluareAngajat(const TEvaluareAngajat&) = delete;
  TEvaluareAngajat& operator=(const TEvaluareAngajat&) = delete;

  void Angajat(data::TAngajat* Angajat, bool CuDiferente = true) { PregatesteContextul(X, Angajat, CuDiferente); }

  TContext X;
  TTablouCalculRapid Tablou{&X};
};

}  // namespace calculation
