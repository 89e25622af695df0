/*
 * Builds a context's text key, stores and finds results, and tracks nested computations. The memo
 * methods here ignore the key passed in and go by the variable alone. Computations form a chain
 * from varf_ back through Anterior, and activ_ counts entries per Numar.
 */
#include <QString>
#include <algorithm>

#include "calculation/Context.h"
#include "calculation/Variabila.h"
#include "platform/Exceptions.h"

namespace calculation {

namespace {
AnsiString Hex(const void* p) {
  return QStringLiteral("%1").arg(reinterpret_cast<quintptr>(p), 4, 16, QLatin1Char('0')).toUpper().toStdString();
}
}  // namespace

TContextBaza::TContextBaza() = default;
TContextBaza::~TContextBaza() = default;

// With Angajat at 0x1A2B and all four flags false the key is "$1A2B.0.0.00"; the last flag has no
// dot before it.
AnsiString TContextBaza::Cheie() {
  AnsiString k = "$" + Hex(Angajat);
  k += ZileConcediuOdihna ? ".1" : ".0";
  k += LunaIntreaga ? ".1" : ".0";
  k += FaraCompensare ? ".1" : ".0";
  k += NormaIntreaga ? "1" : "0";
  return k;
}

TCheieContext TContextBaza::CheieRapida() { return CheieDeBaza(); }

bool TContextBaza::ValoareMemorata(const TVariabila* V, const TCheieContext&, int64_t& Valoare) {
  const int i = IndexRezultat(V);
  if (i == -1) return false;
  Valoare = Rezultat(i);
  return true;
}

void TContextBaza::MemoreazaCuCheia(const TVariabila* V, const TCheieContext&, int64_t Valoare) {
  MemoreazaRezultat(V, Valoare);
}

void TContextBaza::IntraInCalculLent(TCalculInCurs& C) {
  const uint32_t n = C.Numar;
  if (n >= activ_.size()) activ_.resize(std::max<size_t>(TVariabila::NumarIndexuri(), n + 1), 0);
  // A zero count spares the chain walk. A circular reference needs the same variable under an
  // equal key, and is looked for before C is linked.
  if (activ_[n] != 0) {
    for (const TCalculInCurs* c = varf_; c; c = c->Anterior) {
      if (c->V == C.V && *c->Cheie == *C.Cheie) C.V->ReferintaCirculara();
    }
  }
  ++activ_[n];
  C.Anterior = varf_;
  varf_ = &C;
}

int TContextBaza::AdancimeCalcul() const {
  int n = 0;
  for (const TCalculInCurs* c = varf_; c; c = c->Anterior) ++n;
  return n;
}

}  // namespace calculation
