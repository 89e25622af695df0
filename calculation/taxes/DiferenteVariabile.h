// Variables the column rebuild creates from the institution's settings: the
// user difference columns typed per employee, and the automatic 2010 salary
// reduction with the gross income before it.
#pragma once

#include <memory>
#include <vector>

#include "calculation/Variabila.h"

namespace calculation::taxes {

// One user difference column n: its amount is an employee-record field
// ("Dif" + n + "Valoare"); the flags say which funds it enters.
class TVariabilaDifUtilizator : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TVariabilaDifUtilizator"; }
  bool RetinImpozit = false;
  bool RetinSomaj = false;
  bool RetinSanatate = false;
  bool RetinPensii = false;
  AnsiString CheieValoare;

  int64_t GetValoare(TContextBaza* X) override;
  bool GetVarAcceptaModificari(TContextBaza*) override { return true; }
  void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) override;
};

// The reduction: minus the percent (× 10000) of the gross before it less the
// excluded amounts. Not kept in the result cache.
class TVariabilaAutoLegea319 : public TVariabilaReferinta {
 public:
  TVariabilaAutoLegea319();
  const char* ClassName() const override { return "TVariabilaAutoLegea319"; }
  TReferintaVariabila Baza;
  int32_t ProcentReducere = 0;
  // Adds a variable whose amount is left out of the base (listed twice, counted twice).
  void AdaugaExcludere(TVariabila* v);
  int NumarExcluderi() const { return static_cast<int>(excluderi_.size()); }

  int64_t GetValoare(TContextBaza* X) override;
  bool GetVarAcceptaModificari(TContextBaza*) override { return false; }
  void VarModifica(int32_t, int32_t, TContextBaza*) override {}

 private:
  std::vector<std::unique_ptr<TReferintaVariabila>> excluderi_;
};

// The gross income before the reduction: the gross sum's summands without the
// reduction itself, always with the 2010 rules as they stand.
class TVariabilaAutoBrutNemodificatLegea319 : public TVariabilaReferinta {
 public:
  TVariabilaAutoBrutNemodificatLegea319();
  const char* ClassName() const override { return "TVariabilaAutoBrutNemodificatLegea319"; }
  TReferintaVariabila Reducere;
  TReferintaVariabila SumaBruta;  // a TVariabilaSumaNedefinita

  int64_t GetValoare(TContextBaza* X) override;
};

}  // namespace calculation::taxes
