// The user hour-bonus columns: up to twenty configured entries whose hours
// each employee gets paid at his hourly rate, raised by his bonuses and an
// optional extra percent; entries naming the same totalling column are also
// summed in it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "calculation/Variabila.h"
#include "platform/CodePage.h"

namespace data {
class TAngajat;
class TListaFunctii;
class TListaSporuri;
}  // namespace data

namespace calculation {

using platform::AnsiString;

// One configured entry n (1 to 20); texts trimmed.
struct TIntrareOre {
  int Index = 0;
  AnsiString DenumireColoana;
  AnsiString NumeColoanaTotalizatoare;
  AnsiString Umbrela1;
  AnsiString Umbrela2;
  int32_t ModStabilireNrOre = 0;
  int32_t CifraStabilireNrOre = 0;
  int32_t SporSuplimentarColoana = 0;
};

// The plan of the rebuild: the totals with their member entries, in order,
// then the entries without a total.
struct TPlanTotalOre {
  AnsiString Denumire;  // as the first entry writes it
  int32_t SpecialId = 0;
  AnsiString Umbrela1, Umbrela2;
  std::vector<int> Membri;  // positions in the entry list
  AnsiString Captie() const { return Umbrela1.empty() ? Denumire : Denumire + "|" + Umbrela1; }
};
struct TPlanOre {
  std::vector<TPlanTotalOre> Totaluri;
  std::vector<int> Separate;  // positions in the entry list
};

// Entries whose totalling names differ only in letter case belong to the same
// total (otherwise they would silently get neither a total nor columns).
TPlanOre PlanificaColoaneOre(const std::vector<TIntrareOre>& intrari);

inline int32_t SpecialIdOre(int n) { return 9450 + n; }
inline int32_t SpecialIdSumaOre(int n) { return 9480 + n; }
inline constexpr int32_t kGrupaOreUtilizator = 1239;
AnsiString CaptieNrOre(const TIntrareOre& e);
AnsiString CaptieSumaOre(const TIntrareOre& e, bool subTotal);

// The hour basis of a mode; N the employee's daily hours, D the days of the month.
int64_t BazaOre(int32_t mod, int64_t N, int32_t zileLucratoare, int32_t D, int32_t cifra);
// The final rounding of an amount: with the column's extra percent p
// (hundredths of a percent) or without it.
int64_t RotunjesteSumaOre(int64_t t, int32_t p);

// The share of bonus i in an amount: the bonus's percent (× 10000) of the base
// raised by the shares of the bonuses its method includes, followed to depth 100.
struct TSursaCoteSpor {
  int NumarSporuri = 0;
  // Percent × 10000 of bonus i for the employee and entry, or -1 when the
  // bonus does not raise it (no method, another method kind, not applied).
  std::function<int64_t(int i)> Procent;
  // Whether bonus i's method includes bonus j.
  std::function<bool(int i, int j)> Include;
  // Shares worked out so far and the most one amount may take: bonuses that
  // include each other in a cycle with branches would be followed to depth 100
  // along every path (2^100 of them), so past this bound the amount raises
  // instead of never finishing.
  mutable int64_t Cote = 0;
  int64_t LimitaCote = 100000;
};
int64_t CotaSpor(const TSursaCoteSpor& s, int i, int adancime, int64_t baza);

// The hours of entry n typed for the employee, in hundredths: the record's
// field "UserPco<n>NrOre". No cache and no failure frame: a record or context
// without it raises to the caller.
class TSporUtilizator_NrOre : public TVariabilaReferinta {
 public:
  TSporUtilizator_NrOre() { TipVariabila = 2; }
  const char* ClassName() const override { return "TSporUtilizator_NrOre"; }
  int32_t IndexPco = 0;
  AnsiString Umbrela1, Umbrela2, DenumireColoana;

  int64_t GetValoare(TContextBaza* X) override;
  bool GetVarAcceptaModificari(TContextBaza*) override { return true; }
  void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) override;
};

// The amount of entry n: the hours at the employee's hourly rate (his monthly
// salary for the whole month over the hour basis), raised by the shares of the
// bonuses that apply to the entry and by the column's extra percent.
class TSporUtilizator_SumaOre : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TSporUtilizator_SumaOre"; }
  int32_t IndexPco = 0;
  AnsiString Umbrela1, Umbrela2, DenumireColoana;
  TReferintaVariabila Ore;
  TReferintaVariabila SalarLunar;
  int32_t ModStabilireNrOre = 0, CifraStabilireNrOre = 0, SporSuplimentarColoana = 0;
  // The statement's lists at the rebuild; the amount reads those of the
  // employee's own loaded statement when he has one.
  const data::TListaFunctii* Functii = nullptr;
  const data::TListaSporuri* Sporuri = nullptr;
  int32_t Luna = 1, Anul = 2000, ZileLucratoare = 0;  // of the month at the rebuild

  int64_t GetValoare(TContextBaza* X) override;
  // The employee's daily hours: the norm of his didactic base position, the
  // hours of his non-didactic base position, 0 for another kind.
  int64_t OreZilnice(data::TAngajat& a, const data::TListaFunctii* functii) const;
};

// A totalling column: the sum of its members' amounts.
class TSporUtilizator_Total : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TSporUtilizator_Total"; }
  AnsiString Umbrela1, Umbrela2, DenumireColoana;
  bool PrimulMembru = true;
  std::vector<std::unique_ptr<TReferintaVariabila>> Membri;

  void AdaugaMembru(TVariabila* v) { Membri.push_back(std::make_unique<TReferintaVariabila>(v)); }
  int64_t GetValoare(TContextBaza* X) override;
};

}  // namespace calculation
