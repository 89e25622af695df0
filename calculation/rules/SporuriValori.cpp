/*
 * Computes bonus amounts and the texts, list numbers and identifiers that go with them. A table
 * names the variable a bonus is calculated on, seniority rows give its percent, and ProcentSpor
 * and Prorata turn these into money. ValoareSpor wraps the caller's function objects and leaves
 * the calculation to ValoareSporIn. The two pension functions add up bonuses by calling a rule
 * supplied by the caller.
 */
#include "calculation/rules/SporuriValori.h"

#include "calculation/rules/Rotunjiri.h"
#include "data/Sporuri.h"
#include "platform/Exceptions.h"

namespace calculation {

using platform::CheckedAdd;
using platform::CheckedDiv;
using platform::CheckedMul;

namespace {
// Fills the table cells that have no variable to calculate on.
constexpr TBazaSpor kNu{"", false, false};
}  // namespace

// Rows 3 and 5 name the same variables and differ only in the last flag. The last column of rows
// 0, 1, 2 and 4 repeats the names BazaCompletarii returns, so a rename has to reach both.
const TBazaSpor kTabelBazaSpor[6][6] = {
    {{"IncadrareDidacticaBazaTransfer", false, false},
     {"IncadrareDidacticaBazaTransfer", false, false},
     {"IncadrareNondidacticaBazaUniversala", false, false},
     {"IncadrareUniversalaSecundara", false, false},
     {"IncadrareUniversalaSecundara", false, false},
     {"IncadrareCompletare", false, false}},
    {{"SalarTimpLucratDidacticaBazaCompensatTransfer", false, false},
     {"SalarTimpLucratDidacticaBazaCompensatTransfer", false, false},
     {"SalarTimplLucratNondidacticBazaCompensatTransfer", false, false},
     {"SalarTimpLucratSecundaraCompensat", false, false},
     {"SalarTimpLucratSecundaraCompensat", false, false},
     {"TimpLucratCompletareCompensat", false, false}},
    {{"TotalSalariiDeBazaUniversal", false, false},
     {"SalarTimpLucratDidacticaBazaCompensatTransfer", false, false},
     kNu,
     kNu,
     kNu,
     {"TotalSalariiDeBazaCompletare", false, false}},
    {{"SalarConformLegiIDC", true, false},
     kNu,
     {"SalarConformLegiiNC", true, false},
     {"SalarConformLegiiNC", true, false},
     {"SalarConformLegiiNC", true, false},
     {"SalarConformLegiIDC", true, false}},
    {{"TotalSalar123", false, false},
     {"TotalSalar123", false, false},
     {"TotalSalar123", false, false},
     {"TotalSalar123", false, false},
     kNu,
     {"TotalSalar123", false, false}},
    {{"SalarConformLegiIDC", true, true},
     kNu,
     {"SalarConformLegiiNC", true, true},
     {"SalarConformLegiiNC", true, true},
     {"SalarConformLegiiNC", true, true},
     {"SalarConformLegiIDC", true, true}},
};

[[gnu::cold]] void BazaSporNecunoscuta() { throw platform::Exception("Baza de calcul necunoscuta"); }

// Both limits are inclusive and the last matching row wins: with rows 0-10 and 10-20, M 10 takes
// the percent of the second. No match gives 0.
int32_t ProcentDupaVechime(const std::vector<TRandProcent>& Randuri, int32_t M) {
  int32_t p = 0;
  for (const TRandProcent& r : Randuri)
    if (r.DeLa <= M && M <= r.PinaLa) p = r.Procent;
  return p;
}

// When Lista is set it takes precedence and Randuri is ignored, as in ProcentDupaVechime; the rows
// are then copied out of it.
std::vector<TRandProcent> TMetodaSporRegula::RanduriTabel() const {
  if (!Lista) return Randuri;
  std::vector<TRandProcent> r;
  r.reserve(static_cast<size_t>(Lista->NumarRinduri()));
  for (int32_t i = 0; i < Lista->NumarRinduri(); ++i)
    r.push_back({Lista->GetDeLa(i), Lista->GetPinaLa(i), Lista->GetProcent(i)});
  return r;
}

int32_t TMetodaSporRegula::ProcentDupaVechime(int32_t M) const {
  if (!Lista) return calculation::ProcentDupaVechime(Randuri, M);
  // Every row exists: its limits are read in place, without a checked call
  // each, from the last row back to the first holding M.
  const std::vector<int64_t>& intervale = Lista->Intervale;
  // Stopping at the first match from the end picks the same row as the forward scan that keeps its
  // last match. The decrement inside the condition lets the unsigned index reach row 0 and makes
  // an empty list fall through to 0.
  for (size_t i = intervale.size(); i-- > 0;) {
    const int64_t interval = intervale[i];
    if (data::TMetodaCalculSporProcentLista::DeLaDin(interval) <= M &&
        M <= data::TMetodaCalculSporProcentLista::PinaLaDin(interval))
      // The row exists: its percent is read in place too, where the list keeps one.
      return i < Lista->Procente.size() ? Lista->Procente[i] : Lista->GetProcent(static_cast<int32_t>(i));
  }
  return 0;
}

// The factor 100 keeps two digits through the division by Z so that the last step can round: v
// 1000, T 11 and Z 21 give 52380, then 524. A Z of 0 raises.
int64_t Prorata(int64_t v, int64_t T, int64_t Z) {
  return RotunjitLa(CheckedDiv(CheckedMul(CheckedMul(v, T), 100), Z), 100);
}

// Procent counts ten-thousandths of a percent, so 150000 is 15 % and takes 30000 from 200000.
int64_t ProcentSpor(int64_t B, int64_t Procent) { return ProdusRotunjit(B, Procent, 1000000); }

void MetodaNecunoscuta() { throw platform::Exception("Nu cunosc metoda"); }

TNumeConstant BazaCompletarii(TBazaDeCalculSpor Baza) {
  switch (Baza) {
    case TBazaDeCalculSpor::bcConformIncadrarii:
      return "IncadrareCompletare";
    case TBazaDeCalculSpor::bcTimpLucrat:
      return "TimpLucratCompletareCompensat";
    case TBazaDeCalculSpor::bcTotalSalariiDeBaza:
      return "TotalSalariiDeBazaCompletare";
    case TBazaDeCalculSpor::bcSalar123:
      return "TotalSalar123";
    default:
      // Any other base yields an empty name instead of an exception, so the caller has to test for
      // it.
      return "";
  }
}

namespace {
// TMediuSpor's function objects as the rule's calls.
struct TMediuFunctii {
  // Held by reference, so the adapter must not outlive the TMediuSpor it wraps.
  const TMediuSpor& m;
  int64_t Valoare(TNumeConstant v, bool cuOrdinul42) const { return m.Valoare(v, cuOrdinul42); }
  // Calling an empty std::function throws, so this has to be asked before SumaIncluse is called.
  bool AreSumaIncluse() const { return static_cast<bool>(m.SumaIncluse); }
  int64_t SumaIncluse() const { return m.SumaIncluse(); }
  int64_t TimpLucrat() const { return m.TimpLucrat(); }
  int64_t ZileLucratoare() const { return m.ZileLucratoare(); }
  bool EsteCompletat() const { return m.EsteCompletat; }
  int32_t VechimeLaCatedra() const { return m.VechimeLaCatedra(); }
};
}  // namespace

int64_t ValoareSpor(TVariantaSpor Varianta, TCategorieSporRegula Categorie, bool AreIntrare,
                    const TMetodaSporRegula& Metoda, const TMediuSpor& Mediu) {
  TMediuFunctii m{Mediu};
  return ValoareSporIn(Varianta, Categorie, AreIntrare, Metoda, m);
}

AnsiString DescriereSpor(TCategorieSporRegula Categorie, const AnsiString& NumeSpor,
                         const std::vector<AnsiString>& NumeIntrari, const std::vector<AnsiString>& NumeMetode) {
  // Outside csNormal the entries are not searched at all, even if the bonus is among them.
  if (Categorie != TCategorieSporRegula::csNormal)
    return "Sumele acordate pentru acest spor sunt stabilite de directiune";
  // The two lists are parallel, and the first entry of that name decides. If NumeMetode is
  // shorter, the method is shown as empty.
  for (size_t i = 0; i < NumeIntrari.size(); ++i)
    if (NumeIntrari[i] == NumeSpor)
      return "Spor alocat: " + NumeSpor + " ( " + (i < NumeMetode.size() ? NumeMetode[i] : AnsiString()) + " )";
  return "Acest angajat nu primeste sporul selectat";
}

// These list numbers are not the columns of ColoanaTipIncadrare: kind 2 gives 3 here and 1 there,
// so the two must not be interchanged.
int ListaSporDupaIncadrare(int32_t TipIncadrare) {
  switch (TipIncadrare) {
    case 0:
    case 1:
      return 0;
    case 2:
    case 3:
      return 3;
    case 4:
      return 1;
    case 5:
      return 4;
    default:
      throw platform::Exception("Tipul incadrarii este necunoscut");
  }
}

TIdentitateSpor IdentitateSpor(int32_t IdBaza, int32_t Fel, int32_t IndexSpor, int32_t AsimilatClasei) {
  static const int32_t pas[6] = {100000, 100000, 200000, 100000, 100000, 100000};
  static const int32_t cod[6] = {1, 8, 2, 3, 4, 5};
  // Fel indexes both arrays below, so its range is checked first.
  if (Fel < 0 || Fel > 5) throw platform::Exception("NU cunosc fel cont!");
  // The sums are formed in 64 bits and narrowed only by ValoareTastata32. IdBaza 5, Fel 2,
  // IndexSpor 3 and AsimilatClasei 4 give 600005 and 4002.
  const int64_t id = CheckedAdd(IdBaza, CheckedMul(IndexSpor, pas[Fel]));
  const int64_t idSpor = CheckedAdd(cod[Fel], CheckedMul(AsimilatClasei, 1000));
  return {ValoareTastata32(id), ValoareTastata32(idSpor)};
}

int64_t SporuriPensieSimpla(const std::vector<TSporPensie>& Sporuri, bool EsteDidactic, bool EsteSecondat,
                            const std::function<int64_t(TVariantaSpor, int)>& Regula) {
  int64_t s = 0;
  for (int i = 0; i < static_cast<int>(Sporuri.size()); ++i) {
    // Bonuses that are part of the base salary or carry no social contributions are skipped, but i
    // remains the position in the full list, which is what Regula receives.
    if (Sporuri[i].SalarDeBaza || !Sporuri[i].ContributiiSociale) continue;
    s = CheckedAdd(s, Regula(EsteDidactic ? TVariantaSpor::DidacticBaza : TVariantaSpor::NondidacticBaza, i));
    // The secondary post's bonuses are paid to seconded teachers too (their
    // bonus columns add both posts), so they belong in the base as well.
    if (EsteSecondat) s = CheckedAdd(s, Regula(TVariantaSpor::Secundar, i));
  }
  return s;
}

int64_t SporuriPensieCompletare(const std::vector<TSporPensie>& Sporuri, bool EsteDidactic, bool EsteCompletat,
                                const std::function<int64_t(TVariantaSpor, int)>& Regula) {
  // Without a didactic post that is also completed the sum is 0 and Regula is not called.
  if (!EsteDidactic || !EsteCompletat) return 0;
  int64_t s = 0;
  for (int i = 0; i < static_cast<int>(Sporuri.size()); ++i)
    if (!Sporuri[i].SalarDeBaza && Sporuri[i].ContributiiSociale)
      s = CheckedAdd(s, Regula(TVariantaSpor::DidacticCompletare, i));
  return s;
}

}  // namespace calculation
