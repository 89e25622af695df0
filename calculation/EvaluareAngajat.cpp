/*
 * Points a context at one employee and ties a cache to it for the evaluator's lifetime.
 */
#include "calculation/EvaluareAngajat.h"

#include "data/Angajat.h"

namespace calculation {

void PregatesteContextul(TContext& X, data::TAngajat* Angajat, bool CuDiferente) {
  X.Angajat = Angajat;
  X.ZileConcediuOdihna = false;
  X.LunaIntreaga = false;
  X.FaraCompensare = false;
  X.AreDiferente = Angajat && CuDiferente && Angajat->Inregistrare()->GetAreDiferente1();
  X.ListaOverride = Angajat ? &Angajat->ListaDiferente() : nullptr;
  if (TTablouCalculRapid* tablou = X.GetTablouCalculRapid()) tablou->Goleste();
}

TEvaluareAngajat::TEvaluareAngajat(data::TAngajat* Angajat, bool CuDiferente) {
  // Attached first, so that PregatesteContextul finds the cache and empties it.
  X.SetTablouCalculRapid(&Tablou);
  PregatesteContextul(X, Angajat, CuDiferente);
}

// Tablou is declared after X and so destroyed before it; detaching keeps X from holding a dead
// pointer.
TEvaluareAngajat::~TEvaluareAngajat() { X.SetTablouCalculRapid(nullptr); }

}  // namespace calculation
