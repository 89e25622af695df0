/*
 * Computes amounts from employee fields whose names the variable holds, and writes typed values
 * back. The employment kind decides both directions: seconded kinds read the sum of two fields and
 * have writes dropped, the others read and write the base field. The compensation starts from the
 * same sum and scales it by the days worked, under a year and configuration switch.
 */
#include "calculation/taxes/Ordinul42Variabile.h"

#include "calculation/CatalogVariabile.h"
#include "calculation/taxes/Ordinul42.h"
#include "data/Configurare.h"
#include "data/StatementServices.h"

namespace calculation::taxes {

namespace {

bool SecondatOrdinul42Variabile(TContextBaza* X) {
  return EsteSecondat(static_cast<int32_t>(CitesteCampConstant(X, "TipIncadrare")));
}

}  // namespace

bool EsteSecondat(int32_t TipIncadrare) { return TipIncadrare == 2 || TipIncadrare == 3 || TipIncadrare == 5; }

int64_t TVariabilaLegataDeFisaPersonala::Suma(TContextBaza* X) {
  int64_t v = CitesteCampAngajat(X, CheieBaza);
  if (SecondatOrdinul42Variabile(X)) v = platform::CheckedAdd(v, CitesteCampAngajat(X, CheieSecundara));
  return v;
}

int64_t TVariabilaLegataDeFisaPersonala::GetValoare(TContextBaza* X) {
  if (!X) return 0;
  return Evalueaza(X, [&] { return Suma(X); });
}

bool TVariabilaLegataDeFisaPersonala::GetVarAcceptaModificari(TContextBaza* X) {
  return !SecondatOrdinul42Variabile(X);
}

void TVariabilaLegataDeFisaPersonala::VarModifica(int32_t, int32_t ValNou, TContextBaza* X) {
  // The displayed sum cannot be split back into its two fields, so nothing is stored.
  if (SecondatOrdinul42Variabile(X)) return;
  ScrieCampAngajat(X, CheieBaza, ValNou);
}

int64_t TVariabilaCompensareTranzitorie::GetValoare(TContextBaza* X) {
  if (!X) return 0;
  return Evalueaza(X, [&]() -> int64_t {
    const data::TStructuraConfigurare* cfg = data::StatulCurent().Configurare();
    const data::ILunaCurentaDate& luna = data::LunaCurentaStatuluiCurent();
    // Without a configuration the opt-out counts as not set and the year alone decides.
    const bool aplic = AplicOrdinul42din2010(luna.An(), cfg && cfg->Inregistrare()->GetNuAplicOrdinul42din20101());
    if (!aplic) return 0;
    if (!VariabilaTimpLucrat) throw platform::Exception("Variabila TimpLucrat lipseste");
    return CompensareTranzitorie(true, Suma(X), ValoareaVariabilei(VariabilaTimpLucrat, X), luna.ZileLucratoare());
  });
}

bool TVariabilaCompensareTranzitorie::GetVarAcceptaModificari(TContextBaza* X) {
  if (!VariabilaTimpLucrat) return false;
  // On a full month the proration returns the sum unchanged, so the typed figure is on the same
  // scale as the stored monthly amount; on a part month it would not be.
  return ValoareaVariabilei(VariabilaTimpLucrat, X) == data::LunaCurentaStatuluiCurent().ZileLucratoare();
}

}  // namespace calculation::taxes
