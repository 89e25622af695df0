// The column rebuild of a statement: recreates the variables that depend on
// the configuration and the month (user totals, bonuses, deductions,
// differences, hour bonuses), fills LiniaDeCalcul from the catalogue's pools
// and keeps, orders and captions the columns by variant.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "calculation/CatalogVariabile.h"
#include "calculation/ColoaneDec2009.h"
#include "calculation/ColoaneOre.h"
#include "calculation/Totaluri.h"
#include "calculation/VariabilaReferintaSpor.h"
#include "calculation/taxes/DiferenteVariabile.h"

namespace data {
class TListaSporuri;
class TListaFunctii;
class TListaAngajati;
}  // namespace data

namespace calculation {

// A user total's variable: the signed sum of the columns its terms name.
class TVariabilaTotalExtern : public TVariabilaExterna {
 public:
  explicit TVariabilaTotalExtern(std::unique_ptr<TVariabilaTotal> total);
  const char* ClassName() const override { return "TVariabilaTotalExtern"; }
  TVariabilaTotal& Total() { return *total_; }
  // Binds the terms to the columns of the line (the rebuilt statement's own).
  void Leaga(const TLinieDeCalcul& linie);
  void ActualizeazaLegaturile() override {}
  int64_t GetValoare(TContextBaza* X) override;

 private:
  std::unique_ptr<TVariabilaTotal> total_;
  std::vector<std::unique_ptr<TReferintaVariabila>> legaturi_;
};

// What the rebuild reads of the configuration, the month and the lists.
struct TSporRebuild {
  AnsiString NumeSpor;
  bool SalarDeBaza = false, SalarOug123 = false, ContributiiSociale = false, VreauProcentInStatulDePlata = false;
  int32_t AsimilatClasei = -1;
  int32_t ClasificareIan2010 = 0;
  // Left off the statement's and the summaries' columns (a town hall's
  // bonus that only teaching staff can have, which none of its employees
  // has); its variables are still built and summed.
  bool LasatDeoparte = false;
};
struct TRetinereRebuild {
  AnsiString NumeleRetinerii;
  bool DedusDinImpozit = false;
  bool ValoareFixaDistincta = false;  // fixed value typed per employee
  int32_t Asociat = 0;
};
struct TDiferentaRebuild {
  AnsiString Denumire;  // as read; empty after trimming: no column
  bool RetinImpozit = false, RetinSomaj = false, RetinSanatate = false, RetinPensii = false;
};
// Year × 100 + month, as the rates and captions look them up; computed in 64
// bits and held within the 32-bit range, whatever month a caller set.
inline int32_t AnLuna(int32_t an, int32_t luna) {
  const int64_t v = static_cast<int64_t>(an) * 100 + luna;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

struct TDateRebuild {
  AnsiString CaleDate;  // the rebuilt statement's folder, ending in "\"
  int32_t Luna = 1, Anul = 2010, ZileLucratoare = 21;
  std::vector<AnsiString>* ColoaneLuna = nullptr;  // the month's column list, changed in place
  bool PrimaAnuala = false, Diferente = false, CumulDeFunctii = false;
  bool PrimaAnualaAlteScoli = false, DiferenteAlteScoli = false, CumulDeFunctiiAlteScoli = false;
  bool CalculezSalarInOre = false, CalculezAutomatDPCO = false, PCOCompensat = false;
  bool AfisezSporPCO = false, AfisezProcentSporPCO = false;
  int32_t DataCalculSalarii = 0;
  bool Maschez829 = false, CompensareaDupaBrut = false;
  int32_t CoeficientContributieCas = 0;
  bool FolosescRestDePlataNumerarSiRestDePlataCont = false;
  bool AplicOrdinul42 = false;
  int64_t ProcentSomaj = 100;  // hundredths of a percent, for the month
  int64_t ProcentCAS = 1050;
  std::vector<TSporRebuild> Sporuri;
  // A town hall with no teaching staff: the columns of the income at other
  // schools (a completed norm, post-secondary hours, their gross and union
  // fee for the deduction and the tax sheet) are left off the statement's
  // and the summaries' columns; their variables are still built and summed.
  bool FaraAlteScoli = false;
  // The configured bonuses the bonus variables stand for; may be null (each
  // variable then knows its bonus by index and name only).
  const data::TListaSporuri* ListaSporuri = nullptr;
  // Positions and employees whose indexes the rebuild refreshes; null: none.
  // The statement's own variables besides the catalogue's and the rebuild's
  // (the wrappers of remembered columns, ZeroConstant), for the identity list.
  std::vector<const TVariabila*> VariabileStat;
  data::TListaFunctii* Functii = nullptr;
  data::TListaAngajati* Angajati = nullptr;
  std::vector<TRetinereRebuild> Retineri;
  TDiferentaRebuild Diferente4[4];
  // The automatic law 118/2010 reduction: the month it applies to, its
  // percent (× 10000) and what its base leaves out.
  struct TReducere319 {
    int32_t Luna = 0, Anul = 0, Procent = 0;
    bool ExcludCas = false, ExclusFSalarii = false, ExclusPrime = false, ExclusSumaPre = false,
         ExclusOreSuplimentare = false;
    bool ExclusSumeUtilizator[4] = {false, false, false, false};
  } Lg319;
  std::vector<TIntrareOre> OreUtilizator;  // the twenty entries
};

// The four user difference variables and the two of the law 118/2010
// reduction, made anew by every rebuild.
struct TPachetVariabileDifUtilizator {
  std::unique_ptr<TVariabila> Diferente[4];
  std::unique_ptr<taxes::TVariabilaAutoLegea319> Reducere319;
  std::unique_ptr<taxes::TVariabilaAutoBrutNemodificatLegea319> BrutInainteDeReducere319;
};

// The statement's variables and lists the rebuild owns.
struct TStareColoane : TSporuriPeIncadrari {
  std::vector<std::unique_ptr<TVariabilaTotalExtern>> TotaluriUtilizator;
  std::vector<std::unique_ptr<TVariabila>> SumeSporuri, ProcenteSporuri, SporuriCompletare;
  std::vector<TVariabila*> VariabileOug123, SporuriOug123, SporuriSalarRealizat, SporuriTotalSalar;
  std::vector<int32_t> ColoaneSporuri;
  std::vector<std::unique_ptr<TVariabila>> VariabileRetineri, VariabileRetineriImpozitatAici;
  TPachetVariabileDifUtilizator PachetDif;
  // The December 2009 package, made on first use while the 2010 order applies.
  std::unique_ptr<TPachetOrdinul42din2010> PachetOrdinul42;
  std::vector<std::unique_ptr<TVariabila>> VariabileOreUtilizator;
  TVariabila* VariabilaSalariiDeBaza = nullptr;
  TVariabila* VariabilaSporVechime = nullptr;
  TVariabila* VariabilaTotalConcediu = nullptr;
  bool ReparaListaColoane = true;
};

// Rebuilds the columns for a variant (0 statement, 1 staffing table, 2
// summaries); FaraVerificare skips the uniqueness check. Messages go through
// the platform's sink; the uniqueness error is raised.
void ActualizeazaColoanele(TCatalogVariabile& c, TStareColoane& s, const TDateRebuild& d, int Varianta,
                           bool FaraVerificare);

}  // namespace calculation
