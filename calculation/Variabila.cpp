/*
 * Computes the values of the variable kinds: references, sums, percentages, proportions, transfers
 * and corrected values. GetValoare answers a null context with a fixed value and otherwise hands
 * the kind's formula to Evalueaza; GetValoareLaLoc joins the same path with a cache slot its
 * caller already holds. Formulas read other variables through the same context, so one value can
 * set off a chain of evaluations, during which the cache may grow, be emptied or be detached. The
 * marking helpers therefore check the cache's state again before they touch a remembered slot.
 */
#include "calculation/Variabila.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "calculation/Ordinul42.h"
#include "platform/MessageSink.h"

namespace calculation {

using platform::CheckedDiv;
using platform::CheckedMod;
using platform::CheckedMul;

namespace {
// Numbers are handed out upwards and not given back here, so a new variable does not land on the
// cache slot of a destroyed one.
std::atomic<uint32_t> g_urmatorulIndex{0};

// What GetValoareLaLoc is given: a slot (never null) of X's attached cache,
// so the frame tests neither.
[[gnu::always_inline]] inline void SlotDat(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) {
  // A promise to the compiler, not a check: a caller that breaks it gets undefined behaviour
  // instead of an exception.
  if (!Loc || !X || !X->ContextCuTablou()) __builtin_unreachable();
}
}  // namespace

// ---- references

void TReferintaVariabila::Seteaza(TVariabila* v) {
  // The link is kept on both sides, so that a destroyed variable can null the references that
  // still point at it.
  if (v == v_) return;
  if (v_) {
    auto& r = v_->referinte_;
    // The search result is erased untested, which relies on this reference being listed in its
    // variable whenever v_ is set.
    r.erase(std::find(r.begin(), r.end(), this));
  }
  v_ = v;
  if (v_) v_->referinte_.push_back(this);
}

// ---- TVariabila

TVariabila::TVariabila() : indexCalcul_(g_urmatorulIndex++) {}

TVariabila::~TVariabila() {
  // v_ is written directly because Seteaza would erase from referinte_ while this loop walks it.
  for (TReferintaVariabila* r : referinte_) r->v_ = nullptr;
}

uint32_t TVariabila::NumarIndexuri() { return g_urmatorulIndex.load(); }

// The defaults describe a variable that takes neither edits nor corrections: changes are ignored
// and the correction reads as 0.
bool TVariabila::GetVarAcceptaModificari(TContextBaza*) { return false; }
void TVariabila::VarModifica(int32_t, int32_t, TContextBaza*) {}
AnsiString TVariabila::GetNume(TContextBaza* X) { return OnGetName ? OnGetName(X) : NumeVariabila; }
bool TVariabila::AcceptaOverride(TContextBaza*) { return false; }
void TVariabila::SetOverride(TContextBaza*, int64_t) {}
int64_t TVariabila::GetOverride(TContextBaza*) { return 0; }
int32_t TVariabila::GetTipVariabila(TContextBaza*) { return TipVariabila; }

// Only shows the message; the value 1 it announces is not set here.
void TVariabila::RaporteazaEsec(const char* clasa, const QString& mesaj) const {
  platform::ShowMessage(
      QStringLiteral("La calculul variabilei %1(%2) a fost constatat urmatoarea eroare: <%3> cu mesajul "
                     "<%4>. Rezultatul variabilei a fost stabilit =1")
          .arg(platform::FromAnsi(NumeVariabila), platform::FromAnsi(Name), QString::fromLatin1(clasa), mesaj));
}

void TVariabila::ReferintaCirculara() const {
  throw platform::Exception(QStringLiteral("Variabila %1(%2) se calculeaza din ea insasi (referinta circulara)")
                                .arg(platform::FromAnsi(NumeVariabila), platform::FromAnsi(Name)));
}

// X's cache is attached to X itself (ContextCuTablou is X or null): the
// context that marked is the one that has a cache now, or has none.
void TVariabila::ElibereazaLocul(TContextBaza* X, const TMarca& m) const {
  // While Stare is unchanged the remembered slot pointer still holds. Otherwise the slot is looked
  // up again by number and key, and only if X still has the same table in the same generation; the
  // pointer comparison comes first, so the generation is asked of the table X has now.
  if (m.Tablou->Stare() == m.Stare) {
    m.Loc->InCurs = 0;
  } else if (TContext* const dupa = X->ContextCuTablou();
             dupa && dupa->GetTablouCalculRapid() == m.Tablou && m.Tablou->Generatie() == m.Generatie) {
    if (TTablouCalculRapid::Intrare* e = m.Tablou->Loc(indexCalcul_, m.Cheie)) e->InCurs = 0;
  }
}

// Stores a value whose computation may have disturbed the cache. The remembered slot is written
// directly if nothing moved, the table X has now is addressed by number and key if something did,
// and X itself takes the value when no table is attached. The key is the mark's, not whatever X's
// key has become meanwhile.
void TVariabila::MemoreazaDupaMutare(TContextBaza* X, const TMarca& m, int64_t v, TVariabila* tinta) const {
  TContext* const dupa = X->ContextCuTablou();
  if (dupa && m.Tablou->Stare() == m.Stare && dupa->GetTablouCalculRapid() == m.Tablou)
    m.Tablou->Scrie(m.Loc, v, tinta);
  else if (dupa)
    dupa->GetTablouCalculRapid()->MemoreazaNumar(indexCalcul_, m.Cheie, v, tinta);
  else
    X->MemoreazaCuCheia(this, m.Cheie, v);
  // Released after the store, which may itself grow the table and move the slot; ElibereazaLocul
  // compares the state afresh.
  ElibereazaLocul(X, m);
}

void RegulaIndisponibila(const std::string& cheie) {
  throw platform::Exception(
      QStringLiteral("Regula de calcul \"%1\" nu este disponibila").arg(QString::fromStdString(cheie)));
}

// ---- TVariabilaReferinta

void TVariabilaReferinta::FaraValoare() const {
  throw platform::Exception(QStringLiteral("Nu pot calcula valoarea: %1.%2 (%3;%4)")
                                .arg(QString::fromLatin1(ClassName()), platform::FromAnsi(NumeVariabila),
                                     platform::FromAnsi(NumeTabel), platform::FromAnsi(Name)));
}

int64_t TVariabilaReferinta::GetValoare(TContextBaza* X) {
  // Reached through a derived kind's own GetValoare too: the object's kind
  // decides, not the way here.
  if (felul_ == 0) [[unlikely]]
    AflaFelul();
  // A reference without a context is worth 0, whereas the percentage and the proportion answer 1.
  if (!X) return 0;
  return ValoareIn(X, nullptr);
}

void TVariabilaReferinta::AflaFelul() {
  // Settled on first use, since typeid inside a constructor would name the class under
  // construction, not the final one. 1 means exactly this class and 2 a derived one; only the
  // first may be computed at a slot, because that route would bypass a GetValoare overridden
  // further down.
  felul_ = typeid(*this) == typeid(TVariabilaReferinta) ? 1 : 2;
  if (felul_ == 1) calculLaLoc_ = true;
}

int64_t TVariabilaReferinta::GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) {
  // Asked only while CalculLaLoc(): of this very kind.
  SlotDat(X, Loc);
  return ValoareIn(X, Loc);
}

[[gnu::always_inline]] inline int64_t TVariabilaReferinta::ValoareIn(TContextBaza* X,
                                                                     TTablouCalculRapid::Intrare* Gasit) {
  if (OnForward) {
    TVariabila* tinta = nullptr;
    return Evalueaza(
        X,
        [this, X, &tinta]() __attribute__((always_inline)) {
          TVariabila* t = OnForward(this, X);
          if (!t) throw platform::EAccessViolation("Access violation: variabila tinta lipseste");
          const int64_t v = ValoareaVariabilei(t, X);
          // Set only after the value was obtained, so a target whose evaluation raised is not
          // passed on. GetTipVariabila later reads the target kept in the slot.
          tinta = t;
          return v;
        },
        true, &tinta, Gasit);
  }
  return Evalueaza(
      X, [this, X]() __attribute__((always_inline)) { return ValoareProprie(X); }, false, nullptr, Gasit);
}

bool TVariabilaReferinta::GetVarAcceptaModificari(TContextBaza* X) {
  // A forwarding variable is as editable as its current target; its own OnAltereaza counts only
  // when it does not forward.
  if (OnForward) {
    TVariabila* t = Tinta(X);
    return t && t->GetVarAcceptaModificari(X);
  }
  return static_cast<bool>(OnAltereaza);
}

void TVariabilaReferinta::VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) {
  // The two steps are not alternatives: the target receives the change first, then this variable's
  // own handler runs if it has one.
  if (OnForward) {
    if (TVariabila* t = Tinta(X)) t->VarModifica(ValVechi, ValNou, X);
  }
  if (OnAltereaza) OnAltereaza(this, ValNou, ValVechi, X);
}

bool TVariabilaReferinta::AcceptaOverride(TContextBaza* X) {
  TVariabila* t = Tinta(X);
  return t ? t->AcceptaOverride(X) : false;
}

void TVariabilaReferinta::SetOverride(TContextBaza* X, int64_t Valoare) {
  if (TVariabila* t = Tinta(X)) t->SetOverride(X, Valoare);
}

int64_t TVariabilaReferinta::GetOverride(TContextBaza* X) {
  TVariabila* t = Tinta(X);
  return t ? t->GetOverride(X) : 0;
}

int32_t TVariabilaReferinta::GetTipVariabila(TContextBaza* X) {
  if (!OnForward) return TipVariabila;
  // Follows the targets kept in the cache, which spares asking the handlers again. If A forwards
  // to B and B to C, valid slots for both lead straight to C's type; with only A's slot valid the
  // walk stops at B, and B is asked for its target below.
  TVariabilaReferinta* v = this;
  // After the value, the variable it was taken from under the same key, link
  // by link while each is a forwarding kind.
  if (TContext* d = X ? X->ContextCuTablou() : nullptr) {
    TTablouCalculRapid* const tablou = d->GetTablouCalculRapid();
    for (;;) {
      const TTablouCalculRapid::Intrare* e = d->LocCurent(v->IndexCalcul());
      TVariabila* t = e && tablou->Valid(e) ? e->Tinta : nullptr;
      if (!t) break;
      // The cast below is unchecked and relies on TipDupaTinta being true only for
      // TVariabilaReferinta and kinds derived from it.
      if (!t->TipDupaTinta()) return t->GetTipVariabila(X);
      v = static_cast<TVariabilaReferinta*>(t);
      if (!v->OnForward) return v->TipVariabila;
    }
  }
  TVariabila* t = v->Tinta(X);
  return t ? t->GetTipVariabila(X) : v->TipVariabila;
}

// ---- sums

AnsiString TSumaVariabila::GetDisplayName() const { return ObiectSuma ? ObiectSuma->NumeVariabila : "Neasociat"; }

TVariabilaSumaNedefinita::~TVariabilaSumaNedefinita() {
  for (TSumaVariabila* s : lista_) delete s;
}

// The list owns the item, which is allocated on its own: the returned reference survives growth of
// lista_ and ends with Sterge or the destructor.
TSumaVariabila& TVariabilaSumaNedefinita::Adauga(TVariabila* obiect, EModDeCalcul mod) {
  auto* s = new TSumaVariabila;
  s->ObiectSuma = obiect;
  s->ModDeCalcul = mod;
  lista_.push_back(s);
  return *s;
}

TSumaVariabila& TVariabilaSumaNedefinita::Item(int index) {
  if (index < 0 || index >= Count())
    throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return *lista_[index];
}

void TVariabilaSumaNedefinita::Sterge(int index) {
  // Item raises on a bad index before anything is deleted or erased.
  delete &Item(index);
  lista_.erase(lista_.begin() + index);
}

// Adds the terms in list order, leaving out Exclus and the terms without a variable. An exception
// from any term abandons the whole sum, so no partial total is returned.
int64_t TVariabilaSumaNedefinita::Suma(TContextBaza* X, const TVariabila* Exclus) {
  TCititorValori valoarea(X);
  int64_t rezultat = 0;
  for (TSumaVariabila* s : lista_) {
    TVariabila* const o = s->ObiectSuma.get();
    // o is not null past the first test, so a null Exclus matches none.
    if (!o || o == Exclus) continue;
    const int64_t v = valoarea(o);
    if (s->ModDeCalcul == EModDeCalcul::SumaSimpla && !s->ObiectMultiplicare) [[likely]] {
      rezultat = platform::CheckedAdd(rezultat, v);
      continue;
    }
    // A multiplier is asked whatever the mode, as it always was.
    const int64_t m = s->ObiectMultiplicare ? valoarea(s->ObiectMultiplicare.get()) : s->ConstantaMultiplicare;
    switch (s->ModDeCalcul) {
      case EModDeCalcul::SumaSimpla:
        break;
      case EModDeCalcul::Multiplicat: {
        // One extra digit is kept for rounding, and only 6 or more rounds up: 1234 * 25 with a
        // factor of 100 gives t = 3085 and stays 308, while 1234 * 29 gives 3578 and becomes 358.
        // Negative results are cut toward zero.
        const int64_t t = CheckedDiv(CheckedMul(CheckedMul(v, m), 10), s->FactorPostMultiplicare);
        int64_t r = t / 10;
        if (t > 0 && t % 10 >= 6) ++r;
        rezultat = platform::CheckedAdd(rezultat, r);
        break;
      }
      case EModDeCalcul::ImpartitCit:
        // Tested here so that the sum fails with its own message. For 17 and 5 this mode adds the
        // quotient 3, the next one the remainder 2.
        if (m == 0) throw platform::Exception("Diviziune la zero... ");
        rezultat = platform::CheckedAdd(rezultat, CheckedDiv(v, m));
        break;
      case EModDeCalcul::ImpartitRest:
        if (m == 0) throw platform::Exception("Diviziune la zero... ");
        rezultat = platform::CheckedAdd(rezultat, CheckedMod(v, m));
        break;
    }
  }
  return rezultat;
}

// The composite kinds' computations are inlined into their frames: with the
// references' slot reads inside them the compiler kept them apart, a call
// more for every value computed.
int64_t TVariabilaSumaNedefinita::GetValoare(TContextBaza* X) {
  if (!X) return kFaraContextSuma;
  return ValoareIn(X, nullptr);
}

int64_t TVariabilaSumaNedefinita::GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) {
  SlotDat(X, Loc);
  return ValoareIn(X, Loc);
}

[[gnu::always_inline]] inline int64_t TVariabilaSumaNedefinita::ValoareIn(TContextBaza* X,
                                                                          TTablouCalculRapid::Intrare* Gasit) {
  return Evalueaza(
      X,
      [this, X]() __attribute__((always_inline)) {
        if (!FaraOrdinul42 || !SectiuneFaraOrdinul42Utila(X)) return Suma(X);
        // The section lasts until Suma has returned or raised, so the terms are read inside it; a
        // plain Suma is enough when the section would change nothing for X.
        TFaraOrdinul42 sectiune;
        return Suma(X);
      },
      true, nullptr, Gasit);
}

// ---- percentage and proportion

int64_t TVariabilaProcent::GetValoare(TContextBaza* X) {
  if (!X) return 1;
  return ValoareIn(X, nullptr);
}

int64_t TVariabilaProcent::GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) {
  SlotDat(X, Loc);
  return ValoareIn(X, Loc);
}

[[gnu::always_inline]] inline int64_t TVariabilaProcent::ValoareIn(TContextBaza* X,
                                                                   TTablouCalculRapid::Intrare* Gasit) {
  return Evalueaza(
      X,
      [this, X]() __attribute__((always_inline)) {
        // A missing source or percentage counts as 0 and makes the result 0.
        const int64_t s = Sursa ? ValoareaVariabilei(Sursa, X) : 0;
        const int64_t p = Procent ? ValoareaVariabilei(Procent, X) : 0;
        // Dividing by 10 first keeps one digit for rounding, here from 5 up: 1234 at 25 gives 3085
        // and becomes 309, where the sum's multiplication leaves 308. Negative results are cut
        // toward zero.
        const int64_t t = CheckedMul(s, p) / 10;
        int64_t r = t / 10;
        if (t > 0 && t % 10 >= 5) ++r;
        return r;
      },
      true, nullptr, Gasit);
}

int64_t TVariabilaProportionala::GetValoare(TContextBaza* X) {
  if (!X) return 1;
  return ValoareIn(X, nullptr);
}

int64_t TVariabilaProportionala::GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) {
  SlotDat(X, Loc);
  return ValoareIn(X, Loc);
}

[[gnu::always_inline]] inline int64_t TVariabilaProportionala::ValoareIn(TContextBaza* X,
                                                                         TTablouCalculRapid::Intrare* Gasit) {
  return Evalueaza(
      X,
      [this, X]() __attribute__((always_inline)) {
        // A missing operand counts as 1, which leaves the product or the quotient unchanged.
        const int64_t a = Inmultit1 ? ValoareaVariabilei(Inmultit1, X) : 1;
        const int64_t b = Inmultit2 ? ValoareaVariabilei(Inmultit2, X) : 1;
        const int64_t c = Impartit ? ValoareaVariabilei(Impartit, X) : 1;
        if (c == 0 && ZeroFaraImpartitor) return int64_t{0};
        // Two extra digits are kept and only 51 hundredths or more round up: 10 * 5 / 4 gives 1250
        // and stays 12, while 10 * 5 / 3 gives 1666 and becomes 17.
        const int64_t t = CheckedDiv(CheckedMul(CheckedMul(a, b), 100), c);
        int64_t r = t / 100;
        if (t > 0 && t % 100 >= 51) ++r;
        return r;
      },
      true, nullptr, Gasit);
}

// ---- transfer

const AnsiString& TVariabilaTransfer::NumeClasa() {
  // Asked of ClassName once and kept, since the name is part of every correction lookup of this
  // variable.
  if (numeClasa_.empty()) numeClasa_ = ClassName();
  return numeClasa_;
}

void TVariabilaTransfer::SetForwardVar(TVariabila* v) {
  forward_ = v;
  // The id and type are copied at linking, so later changes to the source's fields are not
  // followed, and unlinking with null keeps the last ones. Corrections are then looked up under
  // the source's id.
  if (v) {
    IDVariabila = v->IDVariabila;
    TipVariabila = v->TipVariabila;
  }
}

int64_t TVariabilaTransfer::GetValoare(TContextBaza* X) {
  if (!X) return kFaraContextCorectie;
  return ValoareIn(X, nullptr);
}

int64_t TVariabilaTransfer::GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) {
  SlotDat(X, Loc);
  return ValoareIn(X, Loc);
}

[[gnu::always_inline]] inline int64_t TVariabilaTransfer::ValoareIn(TContextBaza* X,
                                                                    TTablouCalculRapid::Intrare* Gasit) {
  return Evalueaza(
      X,
      [this, X]() __attribute__((always_inline))->int64_t {
        // A handler decides the value alone: neither the source nor the stored correction is
        // consulted after it.
        if (OnGetValue) return OnGetValue(this, X);
        if (!forward_) return kTransferFaraSursa;
        int64_t v = ValoareaVariabilei(forward_, X);
        // The correction is a difference added to the source, not a replacement: 1500 with a
        // correction of -200 gives 1300.
        if (AreDiferenteIn(X)) v = platform::CheckedAdd(v, X->GetValoareOverride(IDVariabila, Name, NumeClasa()));
        return v;
      },
      true, nullptr, Gasit);
}

bool TVariabilaTransfer::GetVarAcceptaModificari(TContextBaza* X) {
  return forward_ ? forward_->GetVarAcceptaModificari(X) : false;
}

void TVariabilaTransfer::VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) {
  if (forward_) forward_->VarModifica(ValVechi, ValNou, X);
}

void TVariabilaTransfer::SetOverride(TContextBaza* X, int64_t Valoare) {
  // Without a context that holds differences the correction is dropped silently.
  if (X && X->GetAreDiferente()) X->SetValoareOverride(IDVariabila, Name, Valoare, NumeClasa());
}

int64_t TVariabilaTransfer::GetOverride(TContextBaza* X) {
  if (X && X->GetAreDiferente()) return X->GetValoareOverride(IDVariabila, Name, NumeClasa());
  // With no differences in the context, the answer comes from the target the base kind forwards
  // to, or is 0 without one.
  return TVariabilaReferinta::GetOverride(X);
}

// ---- with correction

const AnsiString& TVariabilaCuOverride::NumeClasaOverride() const {
  // Computing, setting and reading a correction must all use this same text, which is part of its
  // lookup beside the id and the name.
  static const AnsiString kTransfer = "TVariabilaTransfer";
  return kTransfer;
}

int64_t TVariabilaCuOverride::GetValoare(TContextBaza* X) {
  if (!X) return kFaraContextCorectie;
  return Evalueaza(
      X, [this, X]() __attribute__((always_inline)) {
        // The correction is added inside the function given to Evalueaza, so the value handed back
        // to it is already the corrected one.
        int64_t v = Calculeaza(X);
        if (AreDiferenteIn(X))
          v = platform::CheckedAdd(v, X->GetValoareOverride(IDVariabila, Name, NumeClasaOverride()));
        return v;
      });
}

void TVariabilaCuOverride::SetOverride(TContextBaza* X, int64_t Valoare) {
  if (X && X->GetAreDiferente()) X->SetValoareOverride(IDVariabila, Name, Valoare, NumeClasaOverride());
}

int64_t TVariabilaCuOverride::GetOverride(TContextBaza* X) {
  if (X && X->GetAreDiferente()) return X->GetValoareOverride(IDVariabila, Name, NumeClasaOverride());
  // 0 is the neutral correction, as corrections are added to the computed value.
  return 0;
}

}  // namespace calculation
