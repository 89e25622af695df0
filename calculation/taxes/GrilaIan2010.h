// The January 2010 grid total of the December 2009 package.
#pragma once

#include "calculation/Variabila.h"

namespace calculation {
struct TPachetOrdinul42din2010;
class TImageColection;
}  // namespace calculation

namespace calculation::taxes {

// The December 2009 base, the bonuses assigned to the package's five
// variables (those with a bonus name) and the seniority, all in the same
// context. Read-only, without corrections.
class TVariabilaGrilaIan2010 : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TVariabilaGrilaIan2010"; }
  TPachetOrdinul42din2010* Pachet = nullptr;

  int64_t GetValoare(TContextBaza* X) override;
  bool GetVarAcceptaModificari(TContextBaza*) override { return false; }
  void VarModifica(int32_t, int32_t, TContextBaza*) override {}
  bool AcceptaOverride(TContextBaza*) override { return false; }
};

// The statement's December 2009 package, made on its first request (the
// column rebuild makes it too while the 2010 order applies).
TPachetOrdinul42din2010& PachetOrdinul42din2010(TImageColection& Stat);

}  // namespace calculation::taxes
