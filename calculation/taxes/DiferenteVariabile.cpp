/*
 * Evaluates and edits a typed difference, and works out the automatic reduction and the gross
 * before it. The reduction evaluates its base and its exclusions in the same context and leaves
 * the arithmetic to ReducereLegea319. The gross asks its sum for a total that skips the reduction,
 * so it stays free of the amount taken from it.
 */
#include "calculation/taxes/DiferenteVariabile.h"

#include "calculation/CatalogVariabile.h"
#include "calculation/taxes/Diferente.h"

namespace calculation::taxes {

int64_t TVariabilaDifUtilizator::GetValoare(TContextBaza* X) {
  if (!X) return 0;
  return Evalueaza(X, [&] { return CitesteCampAngajat(X, CheieValoare); });
}

void TVariabilaDifUtilizator::VarModifica(int32_t, int32_t ValNou, TContextBaza* X) {
  ScrieCampAngajat(X, CheieValoare, ValNou);
}

TVariabilaAutoLegea319::TVariabilaAutoLegea319() {
  AtribuieSpecialID(229314);
  NumeVariabila = "Reducere conform legii 118 din 2010";
}

void TVariabilaAutoLegea319::AdaugaExcludere(TVariabila* v) {
  excluderi_.push_back(std::make_unique<TReferintaVariabila>(v));
}

int64_t TVariabilaAutoLegea319::GetValoare(TContextBaza* X) {
  const int64_t b = Baza ? ValoareaVariabilei(Baza, X) : 0;
  std::vector<int64_t> excluse;
  for (const auto& e : excluderi_)
    if (e->get()) excluse.push_back(e->get()->GetValoare(X));
  return ReducereLegea319(b, excluse, ProcentReducere);
}

TVariabilaAutoBrutNemodificatLegea319::TVariabilaAutoBrutNemodificatLegea319() {
  AtribuieSpecialID(229313);
  NumeVariabila = "Venit brut inaintea aplicarii reducerii conform legii 118 din 2010";
}

int64_t TVariabilaAutoBrutNemodificatLegea319::GetValoare(TContextBaza* X) {
  if (!X) return kFaraContextSuma;
  return Evalueaza(X, [&] {
    // An empty reference, or one to a variable of another class, gives a null cast and the value 0
    // instead of an error.
    auto* suma = dynamic_cast<TVariabilaSumaNedefinita*>(SumaBruta.get());
    // The gross as its sum adds it, without the reduction.
    return suma ? suma->Suma(X, Reducere.get()) : int64_t{0};
  });
}

}  // namespace calculation::taxes
