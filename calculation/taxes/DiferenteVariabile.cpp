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
  const int64_t b = Baza ? Baza->GetValoare(X) : 0;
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
    auto* suma = dynamic_cast<TVariabilaSumaNedefinita*>(SumaBruta.get());
    int64_t rezultat = 0;
    if (!suma) return rezultat;
    for (int i = 0; i < suma->Count(); ++i) {
      const TSumaVariabila& s = suma->Item(i);
      if (!s.ObiectSuma || s.ObiectSuma.get() == Reducere.get()) continue;
      const int64_t v = s.ObiectSuma->GetValoare(X);
      const int64_t m = s.ObiectMultiplicare ? s.ObiectMultiplicare->GetValoare(X) : s.ConstantaMultiplicare;
      switch (s.ModDeCalcul) {
        case EModDeCalcul::SumaSimpla:
          rezultat = platform::CheckedAdd(rezultat, v);
          break;
        case EModDeCalcul::Multiplicat: {
          const int64_t t =
              platform::CheckedDiv(platform::CheckedMul(platform::CheckedMul(v, m), 10), s.FactorPostMultiplicare);
          int64_t r = t / 10;
          if (t > 0 && t % 10 >= 6) ++r;
          rezultat = platform::CheckedAdd(rezultat, r);
          break;
        }
        case EModDeCalcul::ImpartitCit:
          if (m == 0) throw platform::Exception("Diviziune la zero... ");
          rezultat = platform::CheckedAdd(rezultat, platform::CheckedDiv(v, m));
          break;
        case EModDeCalcul::ImpartitRest:
          if (m == 0) throw platform::Exception("Diviziune la zero... ");
          rezultat = platform::CheckedAdd(rezultat, platform::CheckedMod(v, m));
          break;
      }
    }
    return rezultat;
  });
}

}  // namespace calculation::taxes
