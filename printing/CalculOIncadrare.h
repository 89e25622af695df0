// The split of one employee's amounts over his assignments (base position,
// secondary non-didactic position, hourly pay, plurality of positions): one
// vector of amounts per position, over the statement's current column line.
// The staffing table, both salary summaries and the current month's
// utility-library interface read these vectors.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TAngajat;
}
namespace calculation {
class TContext;
class TLinieDeCalcul;
}  // namespace calculation

namespace printing {

using platform::AnsiString;

// The amounts of one assignment: one signed 64-bit value per column of the
// statement's column line, with the index of the assignment's position.
class TCalculOIncadrare {
 public:
  // The amounts start at 0.
  explicit TCalculOIncadrare(int32_t Numar);

  int32_t Numar() const { return static_cast<int32_t>(valori_.size()); }
  // Both raise "Indexul (%d) este in afara intervalului 0-%d" outside 0..Numar-1.
  int64_t GetValoare(int32_t Index) const;
  void SetValoare(int32_t Index, int64_t Valoare);
  void Goleste();

  // The amounts in column order (Numar of them), for the loops of the split.
  int64_t* Valori() { return valori_.data(); }
  const int64_t* Valori() const { return valori_.data(); }

  int32_t IndexFunctie = 0;

 private:
  void VerificaIndex(int32_t Index) const;
  std::vector<int64_t> valori_;
};

// The caller's owning list: at most one vector per position.
using TListaCalcule = std::vector<std::unique_ptr<TCalculOIncadrare>>;

// Adds the vector into the list's vector of the same position column by
// column (the new vector is then freed), or appends it when the position has
// none yet.
void AdaugaInLista(TListaCalcule& Lista, std::unique_ptr<TCalculOIncadrare> Vector);

// Where the columns with a role in the split stand in the column line (-1
// when absent; of two columns with the same special id the later counts).
struct TRoluriColoane {
  int32_t Clasificare = -1;    // 1000: salary by classification
  int32_t TotalBaza = -1;      // 5000: total base salaries
  int32_t Vechime = -1;        // 7000: seniority bonus
  int32_t OreNoapte = -1;      // 9700: night hours
  int32_t TotalConcedii = -1;  // 14000: total leave
  int32_t ConcediuFS = -1;     // 15000: leave pay from the salary fund
  int32_t ConcediuCAS = -1;    // 15100: leave pay from the social-insurance fund
  int32_t Total = -1;          // 16000
  int32_t Sporuri = -1;        // 17000: bonuses
  int32_t Cumul = -1;          // 20000: plurality of positions
  int32_t CumulGrupa = -1;     // the column of group 1320 (plurality, as the single split finds it)
  int32_t Brut = -1;           // 30000: gross pay
  int32_t BrutCumulat = -1;    // 63000
  int32_t Sanatate = -1;       // 80000: health contribution
  int32_t Net = -1;            // 85000
  int32_t NetCumulat = -1;     // 90000
  // Advances (150000, 151000) and the deductions not deducted from the
  // taxable income (200000 to 201000), shared by the weights.
  std::vector<int32_t> Impartite;
  // Each column's group, for the balancing.
  std::vector<int32_t> Grupe;
};
TRoluriColoane RoluriColoane(const calculation::TLinieDeCalcul& Linie);

// Shares amounts between the base and the secondary position by their weights.
class TDistributie {
 public:
  // Weights of 0, or of opposite signs that cancel out, share half and half.
  TDistributie(int64_t wB, int64_t wS);
  int64_t wB() const { return wB_; }
  int64_t wS() const { return wS_; }
  // The base position's share of an amount, in thousandths rounded up above
  // 500 and truncated toward zero below.
  int64_t ParteaBazei(int64_t Suma) const;
  // B[k] and S[k] get the shares of T[k]; both are added to the accumulators.
  // Nothing when the column is absent (-1).
  void Distribuie(int32_t k, const int64_t* T, int64_t* B, int64_t* S);
  int64_t accB = 0;
  int64_t accS = 0;

 private:
  int64_t wB_;
  int64_t wS_;
};

// The health contribution (7 %) of the bonuses P: the base position's share
// hB and the whole h, each rounded as the split rounds them.
struct TSanatateSporuri {
  int64_t hB = 0;
  int64_t h = 0;
};
TSanatateSporuri SanatateSporuri(int64_t P, const TDistributie& D);

// What is left of the several-assignments split once the base (B) and the
// secondary (S) evaluations are known: T is the remainder of the employee's
// values less the hourly-pay and plurality vectors. Shares leave pay,
// bonuses with their health contribution and advances by the weights, then
// balances every column so that B + S = T.
void ImparteIntreBazaSiSecundara(const TRoluriColoane& R, int32_t N, const int64_t* T, int64_t* B, int64_t* S);

// The split of an employee holding a secondary non-didactic position
// (TAngajat::EsteSecondat). Appends the base, secondary, hourly-pay and
// plurality vectors to Lista. Mod 1: a full month without corrections; Mod 0:
// the month with the employee's corrections. Sets Stop when a question is
// cancelled, when the plurality amount has no declared position, or on an
// exception, which then reaches the caller.
void CentralizeazaAngajatIncurcat(bool& Stop, data::TAngajat* Angajat, TListaCalcule& Lista,
                                  calculation::TContext& Context, int32_t Mod);
// The split of every other employee: base, hourly pay and, when declared,
// plurality. An exception is shown and sets Stop; it does not reach the caller.
void CentralizeazaAngajatSimplu(bool& Stop, data::TAngajat* Angajat, TListaCalcule& Lista,
                                calculation::TContext& Context, int32_t Mod);
// The one the callers choose by the employee's employment kind.
void CentralizeazaAngajat(bool& Stop, data::TAngajat* Angajat, TListaCalcule& Lista, calculation::TContext& Context,
                          int32_t Mod);

}  // namespace printing
