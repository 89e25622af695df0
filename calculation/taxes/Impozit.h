// Income tax and net pay: personal deductions, taxable income, the tax, the
// net income, the net salary and the rest to pay with its split between the
// personal account and cash.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "calculation/NumeConstant.h"

namespace calculation::taxes {

// The configuration's tax of a taxable amount.
using TCalculeazaImpozit = std::function<int64_t(int64_t)>;

struct TIntrareDeducereDeBaza {
  int32_t An = 0;
  int64_t DeducereConfigurata = 0;  // the configuration's DeducereaPersonalaDeBaza
  bool FaraDeduceri = false;
  bool ImpozitatAici = false;
  int32_t NumarPersoane = 0;  // dependants
  bool CalculezInRON = false;
  bool AplicCorectFormulaLaDeducere200501 = false;
  int64_t VenitBrutCumulat = 0;
  int64_t BrAlteScoliDed = 0;
  int64_t VeniturDeLaAlteScoli = 0;
};
int64_t DeducereaPersonalaDeBaza(const TIntrareDeducereDeBaza& in);

// Before 2005: the employee's own coefficient and his dependants' factors (in
// hundred-thousandths), capped, applied to the basic deduction.
int64_t DeducereaPersonalaSuplimentara(int32_t An, int64_t CoeficientPropriu, const std::vector<int64_t>& Factori,
                                       int64_t DeducereDeBaza);

struct TIntrareVenitImpozabil {
  bool ImpozitatAici = false;
  int64_t VenitNet = 0;
  int64_t DeducereDeBaza = 0;
  int64_t DeducereSuplimentara = 0;
  int64_t VenitScutit = 0;
  bool ImpozitezPlataCuOra = false;
  bool Retin1si5Alba = false;
  int64_t PlataCuOra = 0;
  int64_t CASS = 0;
};
int64_t VenitImpozabil(const TIntrareVenitImpozabil& in);

// The taxable amount as the tax table takes it: whole thousands from 2002
// (truncated), rounded to thousands before, unchanged in lei.
int64_t BazaImpozitului(int64_t VenitImpozabil, int32_t An, bool CalculezInRON);
int64_t Impozit(int64_t VenitImpozabil, int32_t An, bool CalculezInRON, const TCalculeazaImpozit& Calculeaza);

struct TIntrareVenitNet {
  int32_t DataCalculSalarii = 0;
  int64_t VenitBrutCumulat = 0;
  int64_t ContributieCAS = 0;
  int64_t PensieSuplimentara = 0;
  int64_t Somaj = 0;
  int64_t CASS = 0;
  int64_t CheltuieliProfesionale = 0;
  int64_t RetineriDeduseSiScazute = 0;
  bool AreDiferente = false;
  int64_t CorectieSalarNet = 0;
  // Income at the base post (LaFunctiaDeBaza): only there do the deductions
  // taken off the tax (union dues) lower the net income, and so the base.
  bool LaFunctiaDeBaza = true;
};
int64_t VenitNet(const TIntrareVenitNet& in);

// Whether the employee's income here is that of his base post, the one with
// the personal deduction: from 2005 taxed here and not "Fara deduceri",
// before 2005 not "Fara deduceri". Income outside the base post is taxed on
// the gross less the compulsory contributions: no personal deduction and no
// union dues.
bool LaFunctiaDeBaza(int32_t An, bool ImpozitatAici, bool FaraDeduceri);

int64_t SalarNet(bool ImpozitatAici, bool Retin1si5Alba, bool ImpozitezPlataCuOra, int64_t TotalBrut, int64_t CASS,
                 int64_t SumaContributiilorSociale);

struct TIntrareRestDePlata {
  int64_t TotalBrut = 0;
  int64_t SumaContributiilorSociale = 0;
  int64_t Avans = 0;
  int64_t AvansAlteVenituri = 0;
  int64_t Impozit = 0;
  int64_t SumaRetineri = 0;
  int64_t RetineriDeduseSiScazute = 0;
  int64_t CASS = 0;
  bool AreDiferente = false;
  int64_t CorectieSalarNet = 0;
  int64_t CorectieImpozit = 0;
};
int64_t RestDePlata(const TIntrareRestDePlata& in);
// Taxed elsewhere; Impozit holds the tax computed from the taxable income.
int64_t RestDePlataNeimpozitat(const TIntrareRestDePlata& in, bool Retin1si5Alba, bool ImpozitezPlataCuOra);

// Where the rest to pay goes: the catalogue variable R1 ("Cont personal") or
// R2 ("Rest de plata") forwards to.
TNumeConstant RestDePlataHook(bool ImpozitatAici);
TNumeConstant R1(int64_t Rest, bool AreContPersonal);
TNumeConstant R2(int64_t Rest, bool AreContPersonal);

}  // namespace calculation::taxes
