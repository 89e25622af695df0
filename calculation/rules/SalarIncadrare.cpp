/*
 * Turns an employment kind or calculation method into the name of the variable to evaluate, and
 * computes the classification salaries themselves. ColoanaTipIncadrare reduces the kind to a
 * column, which the display-name functions use to choose between a name and a fixed text. The
 * salary functions combine Compenseaza and ScaleazaNorma, and since both round, the order of the
 * two steps is part of each rule. The compensated salaries apply a factor in ten-thousandths
 * chosen by FactorCompensat.
 */
#include "calculation/rules/SalarIncadrare.h"

#include "platform/Exceptions.h"

namespace calculation {

using platform::CheckedAdd;
using platform::CheckedDiv;
using platform::CheckedMod;
using platform::CheckedMul;

namespace {
[[noreturn]] void TipNecunoscut() { throw platform::Exception("Nu pot lucra cu acest tip de incadrare deocamdata"); }
}  // namespace

int ColoanaTipIncadrare(int32_t t) {
  switch (t) {
    case tiDidactica:
    case tiDidacticaCompletata:
      return 0;
    case tiDidacticaSecondata:
    case tiDidacticaComletataSecondata:
      return 1;
    case tiNondidactica:
      return 2;
    case tiNondidacticaSecondata:
      return 3;
    default:
      // TipNecunoscut is noreturn, so no path leaves the function without a column.
      TipNecunoscut();
  }
}

// Entries follow the columns of ColoanaTipIncadrare: didactic, didactic with a second post,
// non-didactic, non-didactic with a second post. Reordering one table alone would forward a kind
// to another kind's salary. constinit has the tables ready before any dynamic initialisation runs.
constinit const TNumeConstant kIncadrareUniversala[4] = {
    "IncadrareDidacticaBazaTransfer", "IncadrareDidacticaPlusNondidacticaTransfer",
    "IncadrareNondidacticaBazaUniversala", "IncadrareNondidacticaPlusNondidacticaTransfer"};
constinit const TNumeConstant kSalarPentruTimpLucratUniversal[4] = {
    "SalarTimpLucratDidacticaBazaTransfer", "SalarTimpLucratDidacticaPlusNondidacticaTransfer",
    "SalarTimpLucratNondidacticBazaTransfer", "SalarTimpLucratNondidacticaPlusNondidacticaTransfer"};
constinit const TNumeConstant kTotalSalariiDeBazaUniversal[4] = {
    "TotalSalariiDeBazaDidacticBazaTransfer", "TotalSalariiDeBazaDidacticPlusNondidacticTransfer",
    "TotalSalariiDeBazaNondidacticBazaTransfer", "TotalSalariiDeBazaNondidacticPlusNondidacticTransfer"};
// The third name is spelt the same way in kReguliNume and kTabelBazaSpor, so a change to it must
// reach all three.
constinit const TNumeConstant kSalarPentruTimpLucratUniversalCompensat[4] = {
    "SalarTimpLucratDidacticaBazaCompensatTransfer", "SalarTimpLucratDidacticaPlusNondidacticaCompensatTransfer",
    "SalarTimplLucratNondidacticBazaCompensatTransfer", "SalarTimpLucratNondidacticaPlusNondidacticaCompensatTransfer"};

void FunctiaDeBazaEsteDidactica() { throw platform::Exception("Functia de baza pentru X este didactica"); }

// The didactic check comes first, so a didactic employee gets that message even when the method is
// unknown as well.
TNumeConstant IncadrareNondidacticaBazaUniversala(bool EsteDidactic, int32_t MetodaCalcul) {
  if (EsteDidactic) FunctiaDeBazaEsteDidactica();
  if (MetodaCalcul == mcProportional) return "IncadrareNondidacticaBazaImplicitaTransfer";
  if (MetodaCalcul == mcSpecificat) return "IncadrareNondidacticBazaDirectTransfer";
  throw platform::Exception("Nu cunosc metoda de calcul");
}

TNumeConstant IncadrareUniversalaSecundara(int32_t MetodaCalcul) {
  if (MetodaCalcul == mcProportional) return "IncadrareSecundaraImplicita";
  if (MetodaCalcul == mcSpecificat) return "IncadrareSecundaraDirect";
  throw platform::Exception("Nu cunosc metoda de calcul");
}

namespace {
// Per column: the variable named for didactic kinds, the variable named for
// non-didactic kinds, the suffix for kinds with a second employment, and the
// fixed text of the kinds that do not apply.
struct TRegulaNume {
  const char* Tinta;
  const char* Sufix;
  const char* Text;
  bool PentruDidactic;  // the name applies to kinds 0-3, else to 4-5
};
// Indexed by the numeric value of TColoanaBaza, so the rows must keep the order of that
// enumeration. The null target belongs to IncadrareNondidacticaBazaUniversala, where the caller
// supplies the name to show.
const TRegulaNume kReguliNume[] = {
    {"IncadrareDidacticaBazaTransfer", " (Functia de baza)", "Baza nu este didactica", true},
    {"TotalSalariiDeBazaDidacticBazaTransfer", " (functia de baza)", "baza este nondidactica", true},
    {"SalarTimpLucratDidacticaBazaCompensatTransfer", " (functia de baza)", "baza este nondidactica", true},
    {nullptr, " (functia de baza)", "Baza este didactica", false},
    {"TotalSalariiDeBazaNondidacticBazaTransfer", " (functia de baza)", "Baza este didactica", false},
    {"SalarTimplLucratNondidacticBazaCompensatTransfer", " (functia de baza)", "Baza este didactica", false},
};
}  // namespace

// Kind 4 falls in column 2 and is not didactic, so a didactic column yields null and a
// non-didactic one its target. An unknown kind raises in ColoanaTipIncadrare.
const char* VariabilaNumeColoanaBaza(TColoanaBaza Coloana, int32_t TipIncadrare) {
  const TRegulaNume& r = kReguliNume[static_cast<int>(Coloana)];
  const int col = ColoanaTipIncadrare(TipIncadrare);
  const bool didactic = col <= 1;
  return didactic == r.PentruDidactic ? r.Tinta : nullptr;
}

// For IncadrareDidacticaBaza, kind 0 shows NumeTinta alone, kind 2 adds the suffix, and kind 4
// shows "Baza nu este didactica" with NumeTinta ignored.
AnsiString NumeColoanaBaza(TColoanaBaza Coloana, int32_t TipIncadrare, const AnsiString& NumeTinta) {
  const TRegulaNume& r = kReguliNume[static_cast<int>(Coloana)];
  const int col = ColoanaTipIncadrare(TipIncadrare);
  const bool didactic = col <= 1;
  if (didactic != r.PentruDidactic) return r.Text;
  // The second kind of each pair holds more than one employment.
  return (col == 1 || col == 3) ? NumeTinta + r.Sufix : NumeTinta;
}

int64_t IncadrareNondidacticBazaDirect(int64_t ValoareAsociata, std::optional<int64_t> Dec2009,
                                       const TSetariCompensare& c, bool NuPrimesteCoeficient, bool NormaIntreaga,
                                       int64_t DimensiuneNorma, int64_t OreFunctie) {
  // A December 2009 salary replaces the typed one and skips compensation, yet is still scaled
  // below when the norm is not full.
  int64_t s = Dec2009 ? *Dec2009 : Compenseaza(ValoareAsociata, c, NuPrimesteCoeficient);
  if (!NormaIntreaga) s = ScaleazaNorma(s, DimensiuneNorma, OreFunctie);
  return s;
}

int64_t IncadrareSecundaraDirect(int64_t ValoareAsociata, std::optional<int64_t> Dec2009, const TSetariCompensare& c,
                                 bool NuPrimesteCoeficient, int64_t DimensiuneNorma, int64_t OreFunctie) {
  // Unlike the base post's typed salary, the December 2009 figure is compensated here too.
  const int64_t s = Compenseaza(Dec2009 ? *Dec2009 : ValoareAsociata, c, NuPrimesteCoeficient);
  return ScaleazaNorma(s, DimensiuneNorma, OreFunctie);
}

int64_t IncadrareNondidacticaBazaImplicita(int64_t SalarFunctie, std::optional<int64_t> Dec2009,
                                           const TSetariCompensare& c, bool NuPrimesteCoeficient, bool NormaIntreaga,
                                           int64_t DimensiuneNorma, int64_t OreFunctie) {
  int64_t s = Dec2009 ? *Dec2009 : SalarFunctie;
  if (!NormaIntreaga) s = ScaleazaNorma(s, DimensiuneNorma, OreFunctie);
  // Compensation follows the scaling here and rounds the already scaled amount; swapping the steps
  // can change the last unit.
  return Compenseaza(s, c, NuPrimesteCoeficient);
}

int64_t IncadrareSecundaraImplicita(int64_t SalarFunctie, std::optional<int64_t> Dec2009, const TSetariCompensare& c,
                                    bool NuPrimesteCoeficient, int64_t DimensiuneNorma, int64_t OreFunctie) {
  return ScaleazaNorma(Compenseaza(Dec2009 ? *Dec2009 : SalarFunctie, c, NuPrimesteCoeficient), DimensiuneNorma,
                       OreFunctie);
}

// Method 1 takes 85 % of v, method 2 divides it by 1.15, and both truncate: 1150 becomes 977 or
// 1000. Another method leaves v as it is.
int64_t Reducere15Procente(int64_t v, int32_t Metoda) {
  if (Metoda == 1) return CheckedDiv(CheckedMul(v, 85), 100);
  if (Metoda == 2) return CheckedDiv(CheckedMul(v, 100), 115);
  return v;
}

// The product carries five implied decimals, and the settings choose when they are dropped. With
// CalculezInRON and no RONcompatibilROL they stay until the final conversion; otherwise they go at
// once, by rounding under method 0 or by truncation before the rounding to RotunjescLa. Only the
// 15 % reduction is reached on every path.
int64_t SalarReferintaDidactic(int64_t FactorIerarhizare, const TSetariReferinta& r, std::optional<int64_t> SalarFortat,
                               bool PentruRef, const TSetariCompensare& c, bool NuPrimesteCoeficient,
                               bool BifatReducSalarCu15procente) {
  int64_t v = CheckedMul(FactorIerarhizare, r.ReferintaDidactici);
  bool complet = true;  // the minimum, conversion, forced salary and compensation apply
  if (!r.CalculezInRON || r.RONcompatibilROL) {
    if (r.MetodaRotunjire == 0) {
      v = RotunjitLa(v, 100000);
      complet = false;
    } else {
      v = CheckedDiv(v, 100000);
      const int64_t R = r.RotunjescLa;
      // Zero means no rounding to a multiple, and skipping it also avoids a zero divisor. With R
      // 100, normal rounding takes 1250 to 1200 and 1251 to 1300, since an exact half stays down;
      // the other mode lifts 1201 to 1300.
      if (R != 0) {
        const int64_t q = CheckedDiv(v, R), m = CheckedMod(v, R);
        const bool sus = r.RotunjireNormala ? m > R / 2 : m != 0;
        v = CheckedMul(sus ? CheckedAdd(q, 1) : q, R);
      }
      if (v < r.SalarMinimProfesori) v = r.SalarMinimProfesori;
      // The minimum was applied before this division, while both amounts were in the same unit.
      // The fraction counts only above 0.49: 1234900 gives 123 and 1234901 gives 124.
      if (r.CalculezInRON) v = CheckedDiv(v, 10000) + (CheckedMod(v, 10000) > 4900 ? 1 : 0);
    }
  }
  if (complet) {
    if (r.CalculezInRON && !r.RONcompatibilROL) {
      // v still has its five decimals, so the minimum is brought to the same scale. The divisor
      // below removes those decimals and the factor 10000 together, with the same 0.49 threshold.
      const int64_t minim = CheckedMul(r.SalarMinimProfesori, 100000);
      if (v < minim) v = minim;
      v = CheckedDiv(v, 1000000000) + (CheckedMod(v, 1000000000) > 490000000 ? 1 : 0);
    }
    // The forced salary replaces the result after the minimum and the conversion, so neither
    // touches it, but compensation and the 15 % reduction still do.
    if (SalarFortat) v = *SalarFortat;
    if (PentruRef || !r.NuRetinCasLaPlataCuOra) v = Compenseaza(v, c, NuPrimesteCoeficient);
  }
  if (BifatReducSalarCu15procente && r.AfisezBifaPentruReducere15procente)
    v = Reducere15Procente(v, r.MetodaReducere15procente);
  return v;
}

// A and C differ in what switches them off: with DataCalculSalarii 0 and c 500, A gives 10000 and
// C gives 10500, because C looks at c and not at the date. B differs from A only when
// FaraCompensare is set.
int64_t FactorCompensat(TFactorCompensat Fel, int32_t DataCalculSalarii, bool FaraCompensare, int64_t c) {
  switch (Fel) {
    case TFactorCompensat::A:
      return (DataCalculSalarii < 1 || FaraCompensare) ? 10000 : CheckedAdd(10000, c);
    case TFactorCompensat::B:
      if (FaraCompensare) return 0;
      return DataCalculSalarii < 1 ? 10000 : CheckedAdd(10000, c);
    case TFactorCompensat::C:
      return (c < 1 || FaraCompensare) ? 10000 : CheckedAdd(10000, c);
  }
  return 10000;
}

int64_t ValoareCompensata(int64_t Sursa, TFactorCompensat Fel, int32_t DataCalculSalarii, bool FaraCompensare,
                          int64_t c) {
  return ProdusRotunjit(Sursa, FactorCompensat(Fel, DataCalculSalarii, FaraCompensare, c), 10000);
}

int64_t CompensareSalarPentruTimpLucrat(int64_t SalarTimpLucrat, int32_t DataCalculSalarii, bool FaraCompensare,
                                        int64_t c) {
  // The factor leaves out the 10000 of the salary itself: 200000 at c 1500 gives 30000, where
  // ValoareCompensata with factor A gives 230000.
  const int64_t f = (DataCalculSalarii < 1 || FaraCompensare) ? 0 : c;
  return ProdusRotunjit(SalarTimpLucrat, f, 10000);
}

// Each row can be evaluated by handing the value of its source and its factor to
// ValoareCompensata.
const TMembruCompensat kFamiliaCompensata[9] = {
    {"SalarPentruTimpLucratDidacticaBazaCompensat", "SalarTimpLucratDidacticaBazaTransfer", TFactorCompensat::A},
    // Without compensation a non-teaching salary for time worked is the salary
    // itself, as a teacher's is (factor A): rest-leave and child-care pay
    // evaluate it so and must not come out as 0.
    {"SalarPentruTimpLucratNondidacticBazaCompensat", "SalarTimpLucratNondidacticBazaTransfer", TFactorCompensat::A},
    {"SalarTimpLucratDidacticaPlusNondidacticaCompensat", "SalarTimpLucratDidacticaPlusNondidacticaTransfer",
     TFactorCompensat::A},
    {"SalarTimpLucratSecundaraCompensat", "SalarTimpLucratSecundara", TFactorCompensat::C},
    {"SalarTimpLucratNondidacticaPlusNondidacticaCompensat", "SalarTimpLucratNondidacticaPlusNondidacticaTransfer",
     TFactorCompensat::A},
    {"TimpLucratCompletareCompensat", "TimpLucratCompletare", TFactorCompensat::A},
    {"SalarConformLegiIDC", "SalarConformLegiiD", TFactorCompensat::A},
    {"SalarConformLegiiNC", "SalarConformLegiiN", TFactorCompensat::A},
    {"IncadrareDidacticiRefC", "IncadrareDidacticiRef", TFactorCompensat::B},
};

}  // namespace calculation
