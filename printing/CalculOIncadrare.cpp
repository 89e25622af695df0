/*
 * Splits one employee's statement line among the positions the employee is paid in: base,
 * secondary, hourly pay and plurality. TSplit evaluates the line once in full and then again with
 * the inputs and corrections of one position taken out; the difference is that position's amount
 * in each column. TModificari puts the inputs back after each evaluation, so that the next one
 * starts from the full data. For a seconded employee the column roles then decide how leave,
 * bonuses and totals are shared between the base and the secondary position. The finished vectors
 * are merged by position into the caller's list, and Stop tells the caller to go no further.
 */
#include "printing/CalculOIncadrare.h"

#include <QStringList>
#include <functional>
#include <optional>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/LinieDeCalcul.h"
#include "calculation/SteaguriTemporare.h"
#include "calculation/ValoriText.h"
#include "calculation/Variabila.h"
#include "calculation/rules/CorectiiDespartite.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/OverrideList.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace printing {

using calculation::TContext;
using calculation::TVariabila;
using platform::FromAnsi;

// ------------------------------------------------------------ the vector

TCalculOIncadrare::TCalculOIncadrare(int32_t Numar) : valori_(Numar > 0 ? static_cast<size_t>(Numar) : 0, 0) {}

// Only the two accessors below pass through this check. Loops that write through the pointer from
// Valori() must keep to the column count themselves.
void TCalculOIncadrare::VerificaIndex(int32_t Index) const {
  if (Index < 0 || Index >= Numar())
    throw platform::Exception(
        QStringLiteral("Indexul (%1) este in afara intervalului 0-%2").arg(Index).arg(Numar() - 1));
}

int64_t TCalculOIncadrare::GetValoare(int32_t Index) const {
  VerificaIndex(Index);
  return valori_[static_cast<size_t>(Index)];
}

void TCalculOIncadrare::SetValoare(int32_t Index, int64_t Valoare) {
  VerificaIndex(Index);
  valori_[static_cast<size_t>(Index)] = Valoare;
}

void TCalculOIncadrare::Goleste() { std::fill(valori_.begin(), valori_.end(), 0); }

// Takes over the vector. When its position is already in the list, the amounts are added column by
// column and the vector is destroyed on return; otherwise it is appended. A list filled only
// through here therefore holds one vector per position.
void AdaugaInLista(TListaCalcule& Lista, std::unique_ptr<TCalculOIncadrare> Vector) {
  for (auto& v : Lista) {
    if (v->IndexFunctie != Vector->IndexFunctie) continue;
    // The incoming vector's length drives the loop, so the one in the list must be at least as
    // long; a shorter one raises the index exception.
    for (int32_t k = 0; k < Vector->Numar(); ++k)
      v->SetValoare(k, platform::CheckedAdd(v->GetValoare(k), Vector->GetValoare(k)));
    return;
  }
  Lista.push_back(std::move(Vector));
}

// ------------------------------------------------------------ the shares

TRoluriColoane RoluriColoane(const calculation::TLinieDeCalcul& Linie) {
  // A role keeps its initial value when no column carries its id, and the users of the roles take
  // a negative index as "no such column". When two columns carry the same id the later one wins;
  // only Impartite collects several.
  TRoluriColoane r;
  const int32_t n = Linie.Count();
  r.Grupe.resize(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) {
    const calculation::TColoanaVirtuala& c = Linie.Coloana(k);
    r.Grupe[static_cast<size_t>(k)] = c.Grupa;
    // Found by the column's group, while Cumul below is found by the variable's special id. The
    // two may be different columns: the seconded split uses Cumul, the simple one CumulGrupa.
    if (c.Grupa == 1320) r.CumulGrupa = k;
    // A column without a variable gets 0, which matches no case and no range below, so it has a
    // group but no role by id.
    const int32_t s = c.GetVariabila() ? c.GetSpecialIdVariabila() : 0;
    switch (s) {
      case 1000:
        r.Clasificare = k;
        break;
      case 5000:
        r.TotalBaza = k;
        break;
      case 7000:
        r.Vechime = k;
        break;
      case 9700:
        r.OreNoapte = k;
        break;
      case 14000:
        r.TotalConcedii = k;
        break;
      case 15000:
        r.ConcediuFS = k;
        break;
      case 15100:
        r.ConcediuCAS = k;
        break;
      case 16000:
        r.Total = k;
        break;
      case 17000:
        r.Sporuri = k;
        break;
      case 20000:
        r.Cumul = k;
        break;
      case 30000:
        r.Brut = k;
        break;
      case 63000:
        r.BrutCumulat = k;
        break;
      case 80000:
        r.Sanatate = k;
        break;
      case 85000:
        r.Net = k;
        break;
      case 90000:
        r.NetCumulat = k;
        break;
      default:
        if (s == 150000 || s == 151000 || (s >= 200000 && s <= 201000)) r.Impartite.push_back(k);
    }
  }
  return r;
}

namespace {

// a × b div c in 128 bits, so that a large amount times the weights cannot
// overflow on the way; the quotient truncates toward zero.
int64_t ProdusImpartit(int64_t a, int64_t b, int64_t c) {
  // c must not be 0; TDistributie sees to that for its weights. The quotient itself can still
  // leave 64 bits when the weights have opposite signs: 3000 and -1000 multiply the amount by
  // 3000/2000.
  const __int128 q = static_cast<__int128>(a) * b / c;
  if (q > INT64_MAX || q < INT64_MIN) throw platform::EIntOverflow(QStringLiteral("Integer overflow"));
  return static_cast<int64_t>(q);
}

// Truncating division, plus 1 when the remainder passes the threshold.
int64_t ImparteRotunjit(int64_t v, int64_t impartitor, int64_t prag) {
  // With 1000 and 500, 1501 gives 2 but 1500 stays 1. A negative v has no positive remainder, so
  // it is cut toward zero: -1700 gives -1.
  const int64_t q = v / impartitor;
  return v % impartitor > prag ? q + 1 : q;
}

}  // namespace

// A single zero weight is enough to make the split even: 5000 and 0 become 1000 and 1000, not
// everything to the base.
TDistributie::TDistributie(int64_t wB, int64_t wS) : wB_(wB), wS_(wS) {
  // Opposite weights that add up to 0 would divide by zero: they tell no
  // more about the shares than zero weights do.
  if (wB_ == 0 || wS_ == 0 || platform::CheckedAdd(wB_, wS_) == 0) wB_ = wS_ = 1000;
}

// The amount is scaled by 1000 so that the rounding sees three decimals. With weights 3000 and
// 1000, 1001 gives 750750 and then 751. An exact half is rounded down: 1 with equal weights gives
// 500 and then 0, which leaves the 1 to the secondary position.
int64_t TDistributie::ParteaBazei(int64_t Suma) const {
  const int64_t q = ProdusImpartit(platform::CheckedMul(Suma, int64_t{1000}), wB_, platform::CheckedAdd(wB_, wS_));
  return ImparteRotunjit(q, 1000, 500);
}

// Overwrites what the evaluations left in the column instead of adding to it. The secondary part
// is taken by subtraction, so the two parts add up to T[k] whatever the rounding. accB and accS
// keep growing from call to call and are what the total columns later receive.
void TDistributie::Distribuie(int32_t k, const int64_t* T, int64_t* B, int64_t* S) {
  if (k < 0) return;
  const int64_t q = ParteaBazei(T[k]);
  B[k] = q;
  S[k] = T[k] - q;
  accB += q;
  accS += T[k] - q;
}

// Computes 7 percent of the base's part of P and of the whole P, each rounded on its own. hB is
// still in thousandths, hence the divisor 100000. With P = 1000 and weights 3000 and 1000, hB is
// 750000, which gives 52 (a remainder of exactly 50000 does not round up); h is 70, so 18 remain
// for the secondary position.
TSanatateSporuri SanatateSporuri(int64_t P, const TDistributie& D) {
  TSanatateSporuri h;
  const int64_t hB = ProdusImpartit(platform::CheckedMul(P, int64_t{1000}), D.wB(), D.wB() + D.wS());
  h.hB = ImparteRotunjit(platform::CheckedMul(hB, int64_t{7}), 100000, 50000);
  h.h = ImparteRotunjit(platform::CheckedMul(P, int64_t{7}), 100, 50);
  return h;
}

// On entry B and S hold the differences the evaluations found and T the amounts to be shared; on
// return B[k] + S[k] equals T[k] in every column. The steps depend on their order, because each
// total column receives whatever has been accumulated up to that point.
void ImparteIntreBazaSiSecundara(const TRoluriColoane& R, int32_t N, const int64_t* T, int64_t* B, int64_t* S) {
  int64_t wB = 0, wS = 0;
  // The weights come from columns the evaluations have already split, so they must be read before
  // anything below changes B and S.
  for (int32_t k : {R.TotalBaza, R.Vechime, R.TotalConcedii}) {
    if (k < 0) continue;
    wB += B[k];
    wS += S[k];
  }
  // When one side has nothing in those columns, the Clasificare column supplies the weights; if
  // that has a zero too, TDistributie falls back to equal shares.
  if ((wB == 0 || wS == 0) && R.Clasificare >= 0) {
    wB = B[R.Clasificare];
    wS = S[R.Clasificare];
  }
  TDistributie D(wB, wS);
  // Adds the running sums, not one amount, so moving a call of it changes which amounts the column
  // includes.
  auto adauga = [&](int32_t k) {
    if (k < 0) return;
    B[k] += D.accB;
    S[k] += D.accS;
  };
  // Leave pay goes into the total.
  D.Distribuie(R.ConcediuFS, T, B, S);
  D.Distribuie(R.ConcediuCAS, T, B, S);
  adauga(R.Total);
  // Leave pay and bonuses go into the gross amounts.
  const int64_t P = R.Sporuri >= 0 ? T[R.Sporuri] : 0;
  D.Distribuie(R.Sporuri, T, B, S);
  // The sums now hold leave and bonuses together; the total above received leave only.
  adauga(R.Brut);
  adauga(R.BrutCumulat);
  // The same less the health contribution of the bonuses go into the net.
  const TSanatateSporuri h = SanatateSporuri(P, D);
  int64_t hS = h.h - h.hB;
  if (R.Sanatate >= 0) {
    // With a health column the secondary side takes what is still unexplained there, so that the
    // column closes exactly. With T = 100, B = 50, S = 20 and h.hB = 12, hS is 18 and the sides
    // become 62 and 38.
    hS = T[R.Sanatate] - B[R.Sanatate] - S[R.Sanatate] - h.hB;
    B[R.Sanatate] += h.hB;
    S[R.Sanatate] += hS;
  }
  // Must stand after the gross columns and before the net ones: the deduction lowers the net
  // amounts only.
  D.accB -= h.hB;
  D.accS -= hS;
  adauga(R.Net);
  adauga(R.NetCumulat);
  // Shared last, after the final use of the running sums, so these amounts enter no total column.
  for (int32_t k : R.Impartite) D.Distribuie(k, T, B, S);

  // Balancing: days and personal deductions are halved, any other column
  // gets half of what the evaluations left unexplained on each side.
  for (int32_t k = 0; k < N; ++k) {
    if (B[k] + S[k] == T[k]) continue;
    const int32_t g = R.Grupe[static_cast<size_t>(k)];
    if (g == 1090 || g == 1100 || g == 1110 || g == 1450 || g == 1470 || g == 1480) {
      // The odd unit goes to the secondary side through the subtraction below: 21 becomes 10 and
      // 11.
      B[k] = T[k] / 2;
    } else {
      // With T = 101, B = 40 and S = 50, 11 is unexplained: the base gets 5 more and ends at 45,
      // the secondary side at 56.
      B[k] += (T[k] - B[k] - S[k]) / 2;
    }
    S[k] = T[k] - B[k];
  }
}

// ------------------------------------------------------------ the split

namespace {

// The temporary changes of one split, undone in reverse order on every exit:
// explicitly on the normal path (where a failure still reaches the caller),
// by the destructor when an exception leaves.
class TModificari {
 public:
  TModificari() = default;
  // Not copyable, since a copy would carry out every undo a second time.
  TModificari(const TModificari&) = delete;
  TModificari& operator=(const TModificari&) = delete;
  ~TModificari() {
    while (!anulari_.empty()) {
      auto f = std::move(anulari_.back());
      anulari_.pop_back();
      try {
        f();
      } catch (...) {
        // An exception is already leaving; the other changes are still undone.
      }
    }
  }
  void Adauga(std::function<void()> anulare) { anulari_.push_back(std::move(anulare)); }
  void Anuleaza() {
    while (!anulari_.empty()) {
      auto f = std::move(anulari_.back());
      // Removed before it runs: if it throws, the destructor goes on with the remaining undos and
      // does not repeat this one.
      anulari_.pop_back();
      f();
    }
  }

 private:
  std::vector<std::function<void()>> anulari_;
};

// These four match the reader and writer types that Forteaza passes on. The cast is unchecked, so
// the pointer handed over with them must be a data::TAngajat.
bool CitesteFakeNorma(void* a) { return static_cast<data::TAngajat*>(a)->Inregistrare()->GetFakeNorma1(); }
void ScrieFakeNorma(void* a, bool v) { static_cast<data::TAngajat*>(a)->Inregistrare()->SetFakeNorma1(v); }
bool CitesteBlindMode(void* a) { return static_cast<data::TAngajat*>(a)->Inregistrare()->GetBlindMode1(); }
void ScrieBlindMode(void* a, bool v) { static_cast<data::TAngajat*>(a)->Inregistrare()->SetBlindMode1(v); }

// Columns are 64-bit but Zero hands an input on as 32-bit; a larger amount raises instead of being
// cut and later restored wrongly.
int32_t Intreg32(int64_t v) {
  if (v > INT32_MAX || v < INT32_MIN) throw platform::EIntOverflow(QStringLiteral("Integer overflow"));
  return static_cast<int32_t>(v);
}

// One call of a split: the employee, the context, the columns and the work
// vectors.
class TSplit {
 public:
  // Keeps references to Stop, the employee, the context and the current statement, so all of them
  // must outlive the split. It raises when the context has no fast calculation table, since
  // Evalueaza has to empty it.
  TSplit(bool& Stop, data::TAngajat* Angajat, TContext& Context, int32_t Mod)
      : stop_(Stop), a_(*Angajat), X_(Context), mod_(Mod), stat_(calculation::StatDePlataCurent()) {
    const calculation::TLinieDeCalcul& linie = stat_.LiniaDeCalcul;
    N = linie.Count();
    variabile_.resize(static_cast<size_t>(N));
    nume_.resize(static_cast<size_t>(N));
    for (int32_t k = 0; k < N; ++k) {
      variabile_[static_cast<size_t>(k)] = linie.Coloana(k).GetVariabila();
      nume_[static_cast<size_t>(k)] = linie.Coloana(k).NumeColoana;
    }
    R = RoluriColoane(linie);
    T.assign(static_cast<size_t>(N), 0);
    C.assign(static_cast<size_t>(N), 0);
    Cvechi.assign(static_cast<size_t>(N), 0);
    A.assign(static_cast<size_t>(N), -1);
    valori_.assign(static_cast<size_t>(N), 0);
    numeAngajat = a_.Inregistrare()->GetNume1();
    areDiferente = a_.Inregistrare()->GetAreDiferente1();

    // Common start.
    if (!X_.GetTablouCalculRapid())
      throw platform::Exception(QStringLiteral("Contextul centralizarii nu are tablou de calcul rapid"));
    calculation::PregatesteContextul(X_, &a_);
    if (mod_ == 1) {
      X_.LunaIntreaga = true;
      X_.AreDiferente = false;
      X_.ListaOverride = nullptr;
    }

    const int32_t pco = a_.Inregistrare()->GetIncadrarePCO1();
    const int32_t cumul = a_.Inregistrare()->GetIncadrareCumul1();
    baza = a_.IndexFunctieBaza();
    secundara = a_.EsteSecondat() ? a_.IndexFunctieSecundara() : baza;
    // Both stored fields hold the position plus one, with 0 for "not declared": 5 means position
    // 4, and 0 falls back to the base position. The declared flags are kept apart because a
    // declared position may equal the base.
    plataCuOra = pco != 0 ? pco - 1 : baza;
    plurimea = cumul != 0 ? cumul - 1 : baza;
    declaratCumul = cumul != 0;
    declaratPCO = pco != 0;
    orePCO = a_.PlatitLaOraNondidactic();
  }

  // Empties the cache (which clears the context's flags), sets the full
  // month again for Mod 1 and takes every column's value.
  const std::vector<int64_t>& Evalueaza() {
    // Without this the values cached before an input was changed would come back, and the
    // differences would be wrong. The returned reference is to a buffer that the next call
    // overwrites.
    X_.GetTablouCalculRapid()->Goleste();
    if (mod_ == 1) X_.LunaIntreaga = true;
    for (int32_t k = 0; k < N; ++k)
      valori_[static_cast<size_t>(k)] = variabile_[static_cast<size_t>(k)]->GetValoare(&X_);
    return valori_;
  }

  // Copies the full values. This must run before any change is made, because ZeroColoana and
  // Diferenta measure against T.
  void ValoriTotale() { T = Evalueaza(); }

  // Reads every column's correction without asking anything.
  void CitesteCorectiile() {
    // Cvechi keeps the corrections as they were read. C starts as a copy, but the callers may
    // clear it when nothing is to be attributed, while ZeroColoana still needs the real
    // corrections.
    for (int32_t k = 0; k < N; ++k)
      Cvechi[static_cast<size_t>(k)] = variabile_[static_cast<size_t>(k)]->GetOverride(&X_);
    C = Cvechi;
  }

  // Which assignment each correction belongs to; ends early when Stop is set.
  void AtribuieCorectiile(const calculation::TIncadrariAngajat& I) {
    for (int32_t k = 0; k < N && !stop_; ++k) {
      const size_t i = static_cast<size_t>(k);
      // A column without a correction gets -1, which equals no position, and raises no question.
      A[i] = C[i] != 0 ? AlegeIncadrarea(nume_[i], I, C[i]) : -1;
    }
  }

  int32_t AlegeIncadrarea(const AnsiString& NumeColoana, const calculation::TIncadrariAngajat& I, int64_t Diferenta) {
    data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
    calculation::TRaspunsuriLuna raspunsuri;
    // A remembered -1 (a closed question) asks again.
    raspunsuri.Cauta = [&luna](const AnsiString& n, const AnsiString& c, int64_t s) -> std::optional<int32_t> {
      const int32_t v = luna.CautaRaspuns(n, c, s);
      return v != -1 ? std::optional<int32_t>(v) : std::nullopt;
    };
    raspunsuri.Memoreaza = [&luna](const AnsiString& n, const AnsiString& c, int64_t s, int32_t r) {
      luna.MemoreazaRaspuns(n, c, s, r);
    };
    const data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
    const int32_t r = calculation::AtribuieCorectie(
        numeAngajat, NumeColoana, Diferenta, calculation::ValoareInText(0, Diferenta), I,
        [&functii](int32_t index) { return functii.GetFunctie(index)->Nume; }, raspunsuri);
    // No position was chosen: the loop over the columns ends, and the callers return before adding
    // anything to their list.
    if (r == -1) stop_ = true;
    return r;
  }

  // The plurality check; false when the split must end.
  bool VerificaCumulul(int32_t coloana) {
    // Passes when the column does not exist, its total is 0 or a plurality position is declared.
    // Otherwise the amount has no position to go to, so Stop is set and the user is told where to
    // declare one. Needs T to be filled.
    if (coloana < 0 || T[static_cast<size_t>(coloana)] == 0) return true;
    if (declaratCumul) return true;
    stop_ = true;
    const QString nume = FromAnsi(numeAngajat);
    platform::Question q;
    q.Caption = QStringLiteral("Quendel");
    q.Lines << QStringLiteral("La angajatul %1 am gasit suma de %2 LEI introdusa pe rubrica CUMUL DE FUNCTII")
                   .arg(nume, FromAnsi(calculation::ValoareInText(0, T[static_cast<size_t>(coloana)])))
            << QStringLiteral("dar in fisa personala a angajatului nu a fost specificata functia in care")
            << QStringLiteral("%1 este platit la CUMUL DE FUNCTII.").arg(nume)
            << QStringLiteral("Pentru a putea genera centralizatorul deschideti fisa personala a angajatului")
            << QStringLiteral("si de la \"Alti indicatori speciali\" setati functia in care angajatul este incadrat")
            << QStringLiteral("pentru cumul de functii");
    q.Buttons << QStringLiteral("OK");
    platform::Ask(q);
    return false;
  }

  // Sets a monthly input behind a variable to 0 until the changes are undone.
  void Zero(TModificari& m, TVariabila* v, int64_t vechi) {
    // An input already 0 is left alone: writing it would add the employee
    // to lists he is not in.
    if (!v || vechi == 0) return;
    // Converted before anything is changed, so an amount out of range leaves the input as it was.
    const int32_t valoare = Intreg32(vechi);
    v->VarModifica(valoare, 0, &X_);
    // The undo makes the same call with the two values swapped. It uses this object, so a
    // TModificari must be declared after the TSplit and go first.
    m.Adauga([this, v, valoare] { v->VarModifica(0, valoare, &X_); });
  }
  // A column's input: its value less its correction.
  void ZeroColoana(TModificari& m, int32_t k) {
    if (k < 0) return;
    const size_t i = static_cast<size_t>(k);
    // The total includes the correction, which is not part of the input: a value of 150 with a
    // correction of 50 means an input of 100.
    Zero(m, variabile_[i], T[i] - Cvechi[i]);
  }
  void ZeroVariabila(TModificari& m, const char* nume) {
    TVariabila* v = stat_.Catalog.Cere(nume);
    Zero(m, v, v->GetValoare(&X_));
  }
  // Takes out the corrections attributed to an assignment until the changes are undone.
  // The employee's correction list is put back exactly as it stood (order,
  // identities and classes), not rebuilt through the variables, which may
  // store a correction under another identity.
  void ScoateCorectiile(TModificari& m, int32_t incadrare) {
    bool salvat = false;
    for (int32_t k = 0; k < N; ++k) {
      const size_t i = static_cast<size_t>(k);
      // After the caller has cleared C no column passes this test, so the corrections stay in the
      // evaluation.
      if (A[i] != incadrare || C[i] == 0) continue;
      if (!salvat) {
        salvat = true;
        data::TOverrideList& lista = a_.ListaDiferente();
        std::vector<data::TOverrideAtom> copie;
        for (int j = 0; j < lista.Count(); ++j) copie.push_back(lista.Item(j));
        // Registered before the first correction is taken out, so a failure at any later column
        // still brings the whole list back. The copy is made once per call, and only when there is
        // something to take out.
        m.Adauga([&lista, copie = std::move(copie)] {
          lista.Goleste();
          for (const data::TOverrideAtom& c : copie)
            lista.SeteazaValoare(c.IDVariabila, c.NumeVariabila, c.Valoare, c.ClasaVariabila);
        });
      }
      variabile_[i]->SetOverride(&X_, 0);
    }
  }
  void Forteaza(TModificari& m, calculation::CitireSteag citire, calculation::ScriereSteag scriere) {
    // The flag is on only for the evaluation in between; the token is what the undo needs to
    // restore it.
    const size_t token = calculation::ForteazaSteag(&a_, citire, scriere, true);
    m.Adauga([token] { calculation::RestaureazaSteag(token); });
  }

  // T - the evaluation's values, into the vector.
  void Diferenta(TCalculOIncadrare& v) {
    // What disappears when a position's inputs are taken out is that position's amount: 1000 in
    // full and 850 without it give 150. The vector must have N elements.
    const std::vector<int64_t>& e = Evalueaza();
    int64_t* d = v.Valori();
    for (int32_t k = 0; k < N; ++k) d[k] = T[static_cast<size_t>(k)] - e[static_cast<size_t>(k)];
  }

  bool& stop_;
  data::TAngajat& a_;
  TContext& X_;
  const int32_t mod_;
  calculation::TImageColection& stat_;
  int32_t N = 0;
  TRoluriColoane R;
  // All indexed by column: T the full values, C the corrections to attribute, Cvechi the
  // corrections as read, and A below the position each correction goes to, or -1.
  std::vector<int64_t> T, C, Cvechi;
  std::vector<int32_t> A;
  AnsiString numeAngajat;
  bool areDiferente = false;
  int32_t baza = 0, secundara = 0, plataCuOra = 0, plurimea = 0;
  bool declaratCumul = false, declaratPCO = false;
  // A non-teaching employee's hours of the hourly-pay list belong, as her
  // overtime hours do, to her hourly-pay position, not to her base one.
  bool orePCO = false;

 private:
  std::vector<TVariabila*> variabile_;
  std::vector<AnsiString> nume_;
  std::vector<int64_t> valori_;
};

}  // namespace

// Splits a seconded employee into four vectors. Lista is touched only after all evaluations are
// done, so a failure or a stop during them adds nothing. An exception sets Stop and is passed on
// to the caller.
void CentralizeazaAngajatIncurcat(bool& Stop, data::TAngajat* Angajat, TListaCalcule& Lista, TContext& Context,
                                  int32_t Mod) {
  try {
    TSplit s(Stop, Angajat, Context, Mod);
    const int32_t N = s.N;
    const TRoluriColoane& R = s.R;
    auto B = std::make_unique<TCalculOIncadrare>(N);
    auto S = std::make_unique<TCalculOIncadrare>(N);
    auto H = std::make_unique<TCalculOIncadrare>(N);
    auto U = std::make_unique<TCalculOIncadrare>(N);

    // The totals and the plurality check come before the questions: with an
    // amount on the plurality column and a declared plurality position no
    // correction is attributed, so nothing is asked.
    s.CitesteCorectiile();
    s.ValoriTotale();
    if (!s.VerificaCumulul(R.Cumul)) return;
    const bool cuCumul = R.Cumul >= 0 && s.T[static_cast<size_t>(R.Cumul)] != 0;
    if (cuCumul) {
      // With nothing attributed, the later ScoateCorectiile calls do nothing and the corrections
      // are shared along with the amounts they belong to.
      std::fill(s.C.begin(), s.C.end(), 0);
      std::fill(s.A.begin(), s.A.end(), -1);
    } else {
      calculation::TIncadrariAngajat I;
      I.Baza = s.baza;
      I.Secundara = s.secundara;
      I.PCO = s.plataCuOra;
      I.Cumul = s.plurimea;
      s.AtribuieCorectiile(I);
      if (Stop) return;
    }

    if (s.baza == s.secundara) {
      const QString mesaj = QStringLiteral("Angajatul %1 figureaza cu incadrare \"dubla\" in aceeasi functie!")
                                .arg(FromAnsi(s.numeAngajat));
      platform::ShowMessage(mesaj);
      throw platform::Exception(mesaj);
    }

    // Hourly pay.
    if (s.plataCuOra != s.baza && s.plataCuOra != s.secundara) {
      TModificari m;
      s.ZeroVariabila(m, "NumarOre50p");
      s.ZeroVariabila(m, "NumarOre100p");
      if (s.orePCO) s.ZeroVariabila(m, "NumarOreUniversal");
      // Plurality in the same position as hourly pay is taken out here as well, and the block for
      // U is then skipped.
      if (s.plurimea == s.plataCuOra) s.ZeroColoana(m, R.Cumul);
      if (s.areDiferente) s.ScoateCorectiile(m, s.plataCuOra);
      s.Diferenta(*H);
      // Undone explicitly, so a failed undo is reported and the next evaluation starts from the
      // full inputs.
      m.Anuleaza();
    }
    // Plurality.
    if (s.plurimea != s.baza && s.plurimea != s.secundara && s.plurimea != s.plataCuOra) {
      TModificari m;
      s.ZeroColoana(m, R.Cumul);
      s.ScoateCorectiile(m, s.plurimea);
      s.Diferenta(*U);
      m.Anuleaza();
    }
    // Base position: the employee as if he held only his secondary one.
    {
      TModificari m;
      // These hours count for the base position unless they belong to a separate hourly-pay
      // position, whose block has already taken them out.
      if (!s.orePCO || s.plataCuOra == s.baza) s.ZeroVariabila(m, "NumarOreUniversal");
      s.ZeroColoana(m, R.OreNoapte);
      if (s.plataCuOra == s.baza) {
        s.ZeroVariabila(m, "NumarOre50p");
        s.ZeroVariabila(m, "NumarOre100p");
      }
      if (s.plurimea == s.baza) s.ZeroColoana(m, R.Cumul);
      s.ScoateCorectiile(m, s.baza);
      s.Forteaza(m, CitesteFakeNorma, ScrieFakeNorma);
      s.Diferenta(*B);
      m.Anuleaza();
    }
    // Secondary position: the employee as if he had none.
    {
      TModificari m;
      if (s.plataCuOra == s.secundara) {
        s.ZeroVariabila(m, "NumarOre50p");
        s.ZeroVariabila(m, "NumarOre100p");
        if (s.orePCO) s.ZeroVariabila(m, "NumarOreUniversal");
      }
      if (s.plurimea == s.secundara) s.ZeroColoana(m, R.Cumul);
      s.ScoateCorectiile(m, s.secundara);
      s.Forteaza(m, CitesteBlindMode, ScrieBlindMode);
      s.Diferenta(*S);
      m.Anuleaza();
    }

    std::vector<int64_t> rest(static_cast<size_t>(N));
    // Hourly pay and plurality are settled, so only the remainder is shared: 1000 with 150 in H
    // and 50 in U leaves 800. Since B and S add up to it, the four vectors together give T.
    for (int32_t k = 0; k < N; ++k)
      rest[static_cast<size_t>(k)] = s.T[static_cast<size_t>(k)] - H->Valori()[k] - U->Valori()[k];
    ImparteIntreBazaSiSecundara(R, N, rest.data(), B->Valori(), S->Valori());

    B->IndexFunctie = s.baza;
    S->IndexFunctie = s.secundara;
    // An H or U that was not evaluated carries the position of another vector, and merging its
    // zeros into that one changes nothing.
    H->IndexFunctie = s.plataCuOra;
    U->IndexFunctie = s.plurimea;
    AdaugaInLista(Lista, std::move(B));
    AdaugaInLista(Lista, std::move(S));
    AdaugaInLista(Lista, std::move(H));
    AdaugaInLista(Lista, std::move(U));
  } catch (...) {
    Stop = true;
    throw;
  }
}

// Splits an employee with one position. The base gets no evaluation of its own but what hourly pay
// and plurality leave. Unlike the seconded split, a failure ends here: it is shown, Stop is set
// and nothing is thrown on.
void CentralizeazaAngajatSimplu(bool& Stop, data::TAngajat* Angajat, TListaCalcule& Lista, TContext& Context,
                                int32_t Mod) {
  try {
    TSplit s(Stop, Angajat, Context, Mod);
    const int32_t N = s.N;
    const TRoluriColoane& R = s.R;
    auto B = std::make_unique<TCalculOIncadrare>(N);
    auto H = std::make_unique<TCalculOIncadrare>(N);
    auto U = std::make_unique<TCalculOIncadrare>(N);

    s.ValoriTotale();
    s.CitesteCorectiile();
    if (s.areDiferente) {
      calculation::TIncadrariAngajat I;
      // There is no secondary position, so both choices lead to the base.
      I.Baza = I.Secundara = s.baza;
      I.PCO = s.plataCuOra;
      I.Cumul = s.plurimea;
      s.AtribuieCorectiile(I);
      if (Stop) return;
    } else {
      std::fill(s.C.begin(), s.C.end(), 0);
    }
    if (!s.VerificaCumulul(R.CumulGrupa)) return;

    if (s.declaratPCO && s.plataCuOra != s.baza) {
      TModificari m;
      s.ZeroVariabila(m, "NumarOre50p");
      s.ZeroVariabila(m, "NumarOre100p");
      if (s.orePCO) s.ZeroVariabila(m, "NumarOreUniversal");
      if (s.areDiferente) s.ScoateCorectiile(m, s.plataCuOra);
      s.Diferenta(*H);
      m.Anuleaza();
    }
    // Runs even when the declared plurality position is the base one; AdaugaInLista then joins the
    // two parts again.
    if (s.declaratCumul) {
      TModificari m;
      s.ZeroColoana(m, R.CumulGrupa);
      if (s.areDiferente) s.ScoateCorectiile(m, s.plurimea);
      s.Diferenta(*U);
      m.Anuleaza();
    }
    // Taken by subtraction, so the vectors add up to the full values in every column: 900 with 200
    // in H and 100 in U leaves 600.
    for (int32_t k = 0; k < N; ++k) B->Valori()[k] = s.T[static_cast<size_t>(k)] - H->Valori()[k] - U->Valori()[k];
    B->IndexFunctie = s.baza;
    H->IndexFunctie = s.plataCuOra;
    AdaugaInLista(Lista, std::move(B));
    // Without a separate hourly-pay position H holds zeros under the base index and merges into B.
    AdaugaInLista(Lista, std::move(H));
    if (s.declaratCumul) {
      U->IndexFunctie = s.plurimea;
      AdaugaInLista(Lista, std::move(U));
    }
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
    Stop = true;
  } catch (const std::exception& e) {
    platform::ShowMessage(QString::fromUtf8(e.what()));
    Stop = true;
  }
}

// Angajat must not be null. Callers have to allow for both ways of failing: an exception from the
// seconded split, or only Stop after a message from the simple one.
void CentralizeazaAngajat(bool& Stop, data::TAngajat* Angajat, TListaCalcule& Lista, TContext& Context, int32_t Mod) {
  if (Angajat->EsteSecondat())
    CentralizeazaAngajatIncurcat(Stop, Angajat, Lista, Context, Mod);
  else
    CentralizeazaAngajatSimplu(Stop, Angajat, Lista, Context, Mod);
}

}  // namespace printing
