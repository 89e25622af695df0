// Variables of the December 2009 package that read and write the employee's
// record by field name: the base and seniority amounts of both employments
// and the transitional compensation prorated for the days worked.
#pragma once

#include "calculation/Variabila.h"

namespace calculation::taxes {

// True for the kinds with a secondary employment.
bool EsteSecondat(int32_t TipIncadrare);

class TVariabilaLegataDeFisaPersonala : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TVariabilaLegataDeFisaPersonala"; }
  AnsiString CheieBaza;
  AnsiString CheieSecundara;

  int64_t GetValoare(TContextBaza* X) override;
  // Only the base set is typed; a seconded employee sees the sum of both.
  bool GetVarAcceptaModificari(TContextBaza* X) override;
  void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) override;
  bool AcceptaOverride(TContextBaza*) override { return false; }

 protected:
  int64_t Suma(TContextBaza* X);
};

class TVariabilaCompensareTranzitorie : public TVariabilaLegataDeFisaPersonala {
 public:
  const char* ClassName() const override { return "TVariabilaCompensareTranzitorie"; }
  // The statement's days-worked variable.
  TReferintaVariabila VariabilaTimpLucrat;

  // The employee's compensation of the whole month (both sets).
  int64_t CompensareaLunii(TContextBaza* X) { return Suma(X); }
  int64_t GetValoare(TContextBaza* X) override;
  // Typed only for an employee who worked the whole month.
  bool GetVarAcceptaModificari(TContextBaza* X) override;
};

}  // namespace calculation::taxes
