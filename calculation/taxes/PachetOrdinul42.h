// The December 2009 package of a statement: the variables that show and edit
// the amounts of December 2009 kept in the employee's record (base, up to five
// bonuses, seniority, transitional compensation) and the January 2010 grid
// total built from them.
#pragma once

#include <array>
#include <memory>

#include "calculation/taxes/Ordinul42Variabile.h"

namespace calculation {
class TImageColection;
}

namespace calculation::taxes {

// The December 2009 amount of one configured bonus: the record slot of set 1
// (and of set 2 for a seconded employee) whose name is NumeSporAsociat.
class TVariabilaSporDec2009 : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TVariabilaSporDec2009"; }
  AnsiString NumeSporAsociat;

  int64_t GetValoare(TContextBaza* X) override;
  bool GetVarAcceptaModificari(TContextBaza* X) override;
  void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) override;
  bool AcceptaOverride(TContextBaza*) override { return false; }
};

class TPachetOrdinul42din2010;

// The January 2010 grid: the December 2009 base, the bonuses assigned to the
// package's five variables and the seniority, all in the same context.
class TVariabilaGrilaIan2010 : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TVariabilaGrilaIan2010"; }
  TPachetOrdinul42din2010* Pachet = nullptr;

  int64_t GetValoare(TContextBaza* X) override;
  bool GetVarAcceptaModificari(TContextBaza*) override { return false; }
  void VarModifica(int32_t, int32_t, TContextBaza*) override {}
  bool AcceptaOverride(TContextBaza*) override { return false; }
};

// The package. The statement owns it among its variables under the component
// name "PachetOrdinul42per2010" (so it lives as long as the statement and is
// found by that name); its own value is 0. Its variables are the statement's
// too, except the grid total, which is its own.
class TPachetOrdinul42din2010 : public TVariabilaReferinta {
 public:
  TPachetOrdinul42din2010();
  const char* ClassName() const override { return "TPachetOrdinul42din2010"; }

  TReferintaVariabila BazaDec2009;
  std::array<std::unique_ptr<TReferintaVariabila>, 5> SporuriDec2009;
  TReferintaVariabila VechimeDec2009;
  TReferintaVariabila CompensareTranzitorie;
  std::unique_ptr<TVariabilaGrilaIan2010> GrilaIan2010;

  TVariabilaSporDec2009* SporDec2009(int i) const;
};

inline constexpr const char* kNumePachetOrdinul42 = "PachetOrdinul42per2010";

// The statement's package, created with its variables on the first request.
TPachetOrdinul42din2010& PachetOrdinul42din2010(TImageColection& Stat);

}  // namespace calculation::taxes
