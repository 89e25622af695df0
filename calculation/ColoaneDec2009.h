// The December 2009 amounts shown in the statement while the 2010 grid order
// applies: the package of variables over the employee's record that the
// column rebuild shows, with the five bonus variables it assigns to the
// bonuses classified for January 2010.
#pragma once

#include <array>
#include <memory>

#include "calculation/Variabila.h"
#include "calculation/taxes/GrilaIan2010.h"
#include "calculation/taxes/Ordinul42Variabile.h"

namespace calculation {

class TCatalogVariabile;

// The December 2009 amount of the bonus named NumeSporAsociat: its slot of
// the base set, plus that of the secondary set for a seconded employee.
// Typed only into the base set.
class TVariabilaSporDec2009 : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TVariabilaSporDec2009"; }
  AnsiString NumeSporAsociat;

  int64_t GetValoare(TContextBaza* X) override;
  bool GetVarAcceptaModificari(TContextBaza* X) override;
  void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) override;
  bool AcceptaOverride(TContextBaza*) override { return false; }
};

// The statement's package, made on first use and kept from one rebuild to
// the next.
struct TPachetOrdinul42din2010 {
  explicit TPachetOrdinul42din2010(TCatalogVariabile& c);

  taxes::TVariabilaLegataDeFisaPersonala BazaDec2009;
  std::array<TVariabilaSporDec2009, 5> SporuriDec2009;
  taxes::TVariabilaLegataDeFisaPersonala VechimeDec2009;
  taxes::TVariabilaCompensareTranzitorie CompensareTranzitorie;
  // The January 2010 grid the grid salary forwards to while the order applies.
  taxes::TVariabilaGrilaIan2010 GrilaIan2010;
};

}  // namespace calculation
