// The reader of one employee's row of values and of their types, for the
// evaluators that read many variables one after another (the statement, its
// pairs): the values already computed are read from the cache's table as
// taken once (as TCititorValori reads them), and a forwarder's type from the
// targets recorded beside them.
#pragma once

#include <cstdint>

#include "calculation/Context.h"
#include "calculation/Variabila.h"

namespace calculation {

class TCititorRand : public TCititorValori {
 public:
  explicit TCititorRand(TContextBaza& X) : TCititorValori(&X) {}

  // The variable's value as ValoareaVariabilei reads it; the values are taken
  // again after a value computed.
  [[gnu::always_inline]] int64_t Valoare(TVariabila* v) { return (*this)(v); }

  // TipulVariabilei(v, &X) right after v's value was read here (nothing run
  // since the values were taken): a forwarder's type is its last target's,
  // and the targets its links took their values from are beside the values
  // taken, as TVariabilaReferinta::GetTipVariabila finds them in the cache. A
  // target of another kind answers its own type, and where a link has none
  // recorded the type is asked as the variable would be; the values are
  // taken again after either.
  [[gnu::always_inline]] int32_t Tip(TVariabila* v) {
    if (v->TipDupaTinta() && calculate_.Tabel) [[likely]] {
      auto* r = static_cast<TVariabilaReferinta*>(v);
      if (!r->OnForward) return r->TipVariabila;
      for (;;) {
        const TTablouCalculRapid::Intrare* e = calculate_.Cauta(r->IndexCalcul());
        TVariabila* const t = e ? e->Tinta : nullptr;
        if (!t) break;
        if (!t->TipDupaTinta()) return TipulTintei(t);
        r = static_cast<TVariabilaReferinta*>(t);
        if (!r->OnForward) return r->TipVariabila;
      }
    }
    return TipCerut(v);
  }

 private:
  // The type a target of another kind answers, the values taken again after.
  [[gnu::noinline]] int32_t TipulTintei(TVariabila* t) {
    const int32_t tip = t->GetTipVariabila(X_);
    Reia();
    return tip;
  }
  // The type asked as the variable would be, the values taken again after.
  [[gnu::noinline]] int32_t TipCerut(TVariabila* v) {
    const int32_t tip = TipulVariabilei(v, X_);
    Reia();
    return tip;
  }
};

}  // namespace calculation
