// Calculation variables: every figure of the payroll statement is one of
// them. A variable computes one 64-bit value for an evaluation context; the
// composite kinds combine other variables, and every value is served from the
// context's result cache once computed.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "calculation/Context.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"

namespace calculation {

using platform::AnsiString;

class TContextBaza;
class TVariabila;

// A reference from one variable (or column) to another that does not own it.
// When the referenced variable goes, the reference becomes null, so a freed
// variable is never reached.
class TReferintaVariabila {
 public:
  TReferintaVariabila() = default;
  explicit TReferintaVariabila(TVariabila* v) { Seteaza(v); }
  ~TReferintaVariabila() { Seteaza(nullptr); }
  TReferintaVariabila(const TReferintaVariabila&) = delete;
  TReferintaVariabila& operator=(const TReferintaVariabila&) = delete;

  void Seteaza(TVariabila* v);
  TReferintaVariabila& operator=(TVariabila* v) {
    Seteaza(v);
    return *this;
  }
  TVariabila* get() const { return v_; }
  operator TVariabila*() const { return v_; }
  TVariabila* operator->() const { return v_; }

 private:
  friend class TVariabila;
  TVariabila* v_ = nullptr;
};

class TVariabila {
 public:
  TVariabila();
  virtual ~TVariabila();
  TVariabila(const TVariabila&) = delete;
  TVariabila& operator=(const TVariabila&) = delete;

  // The class name as the class library reports it; corrections of transfer
  // variables are keyed by it.
  virtual const char* ClassName() const { return "TVariabila"; }

  // Component name and tag.
  AnsiString Name;
  intptr_t Tag = 0;

  AnsiString NumeVariabila;
  AnsiString NumeTabel;
  int32_t IDVariabila = 0;
  int32_t TipVariabila = 0;
  int32_t SpcialID = 0;
  int32_t IdSpor = -1;
  std::function<AnsiString(TContextBaza* X)> OnGetName;

  virtual bool GetAcceptaModificari() const { return false; }
  virtual void SetAcceptaModificari(bool) {}
  virtual int64_t GetValoare(TContextBaza* X) = 0;
  // GetValoare's answer, for a reader that found the variable's slot in X's
  // cache under the key as it stands (where X->ContextCuTablou()->LocCurent
  // would find it, nothing run since) and found no valid value there: a kind
  // computing in the shared frame starts from that slot rather than looking
  // it up again. Every other kind is asked through its own GetValoare.
  virtual int64_t GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) {
    static_cast<void>(Loc);
    return GetValoare(X);
  }
  virtual bool GetVarAcceptaModificari(TContextBaza* X);
  virtual void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X);
  virtual AnsiString GetNume(TContextBaza* X);
  virtual bool AcceptaOverride(TContextBaza* X);
  virtual void SetOverride(TContextBaza* X, int64_t Valoare);
  virtual int64_t GetOverride(TContextBaza* X);
  virtual int32_t GetTipVariabila(TContextBaza* X);
  virtual int32_t GetSpecialID() const { return SpcialID; }
  virtual void AtribuieIDVariabila(int32_t id) { IDVariabila = id; }
  virtual void AtribuieSpecialID(int32_t id) { SpcialID = id; }

  // Dense number of the variable, the slot of its value in a result cache.
  uint32_t IndexCalcul() const { return indexCalcul_; }
  // Whether a reader that found the variable's slot without a valid value
  // asks GetValoareLaLoc rather than GetValoare: set by the kinds that start
  // from the slot.
  bool CalculLaLoc() const { return calculLaLoc_; }
  // True for a forwarding kind, whose data type is its value's source's
  // (TVariabilaReferinta::GetTipVariabila, which no kind overrides further).
  bool TipDupaTinta() const { return tipDupaTinta_; }
  // How many variable numbers were handed out so far.
  static uint32_t NumarIndexuri();
  // Values computed (not taken from the cache) by this thread so far: how a
  // test tells that a reader of evaluated values evaluates nothing again.
  static uint64_t NumarCalcule() { return numarCalcule_; }
  // Raises the failure of a variable asked for while it is being computed
  // under the same key (it would recurse forever).
  [[noreturn, gnu::cold, gnu::noinline]] void ReferintaCirculara() const;

 protected:
  // The shared evaluation frame: look-up, computation, failure value 1 with
  // its message, storing. Garda off lets the computation's exception through.
  // Tinta, when given, is where the computation leaves the variable it
  // forwarded to; it is kept beside the value. Gasit, when given, is the
  // variable's slot as GetValoareLaLoc received it, without a valid value.
  template <typename F>
  [[gnu::always_inline]] int64_t Evalueaza(TContextBaza* X, F&& calcul, bool garda = true,
                                           TVariabila* const* Tinta = nullptr,
                                           TTablouCalculRapid::Intrare* Gasit = nullptr);

  // Shows the failure message of this variable for the exception.
  void RaporteazaEsec(const char* clasa, const QString& mesaj) const;

 private:
  // The computation; guarded, a failure is reported and gives 1.
  template <typename F>
  [[gnu::always_inline]] int64_t CalculPazit(F& calcul, bool garda) const {
    if (!garda) return calcul();
    try {
      return calcul();
    } catch (const platform::Exception& e) {
      RaporteazaEsec(e.ClassName(), e.Message());
      return 1;
    }
  }
  // A computation marked as in progress in its slot: the cache (attached to
  // X then), the slot, the thread's Stare() and the cache's generation when
  // it was marked, and the key, gathered for the out-of-line ends below
  // (arguments enough to go on the stack made every frame keep a frame
  // pointer).
  struct TMarca {
    TTablouCalculRapid* Tablou;
    TTablouCalculRapid::Intrare* Loc;
    uint32_t Stare;
    uint32_t Generatie;
    TCheieContext Cheie;
  };
  // The end of a computation marked in m whose slots, cache or context's
  // cache the computation changed: the slot is unmarked where it is found
  // again and the value stored under its key.
  [[gnu::noinline]] void MemoreazaDupaMutare(TContextBaza* X, const TMarca& m, int64_t v, TVariabila* tinta) const;
  // Unmarks the slot of a computation that raised.
  [[gnu::noinline, gnu::cold]] void ElibereazaLocul(TContextBaza* X, const TMarca& m) const;
  // The same frame for a value without a slot in an attached cache. The
  // computation (a few pointers) is taken by value: passed by reference, it
  // was built on the stack by every frame, this path taken or not.
  template <typename F>
  int64_t CalculeazaMarcat(TContextBaza* X, const TCheieContext& cheie, F calcul, bool garda,
                           TVariabila* const* Tinta);

  friend class TReferintaVariabila;
  // The model of the key's epoch (Context.h): counted at every value computed.
  inline static thread_local uint64_t numarCalcule_ [[gnu::tls_model("local-exec")]] = 0;
  uint32_t indexCalcul_;

 protected:
  bool tipDupaTinta_ = false;
  bool calculLaLoc_ = false;

 private:
  std::vector<TReferintaVariabila*> referinte_;
};

// Raises "Regula de calcul "<cheie>" nu este disponibila".
[[noreturn]] void RegulaIndisponibila(const std::string& cheie);

// A variable's handler: a function of its own, or a rule slot of the
// catalogue read in place, so that a catalogue value costs one call rather
// than a wrapper's call and the rule's. Assigning a function replaces the
// slot (tests and windows put their own); an empty slot raises when asked.
template <typename R>
class TEvenimentVariabila {
 public:
  using Fn = std::function<R(TVariabila* Sender, TContextBaza* X)>;

  TEvenimentVariabila() = default;
  template <typename F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, TEvenimentVariabila> &&
           std::is_constructible_v<Fn, F&&>) TEvenimentVariabila&
  operator=(F&& f) {
    fn_ = std::forward<F>(f);
    slot_ = nullptr;
    cheie_.clear();
    are_ = static_cast<bool>(fn_);
    return *this;
  }
  TEvenimentVariabila& operator=(std::nullptr_t) {
    fn_ = nullptr;
    slot_ = nullptr;
    cheie_.clear();
    are_ = false;
    return *this;
  }
  // Reads the slot (kept by the catalogue, filled later) at every call.
  void Leaga(const Fn* slot, std::string cheie) {
    fn_ = nullptr;
    slot_ = slot;
    cheie_ = std::move(cheie);
    are_ = slot_ != nullptr;
  }
  // A slot or a function of its own (one byte read: asked of every value).
  explicit operator bool() const noexcept { return are_; }
  // The handler's answer; Gol (which raises) without a handler.
  template <typename G>
  [[gnu::always_inline]] R CheamaSau(TVariabila* Sender, TContextBaza* X, G&& Gol) const {
    if (slot_) [[likely]] {
      if (!*slot_) RegulaIndisponibila(cheie_);
      return (*slot_)(Sender, X);
    }
    if (!fn_) Gol();
    return fn_(Sender, X);
  }
  R operator()(TVariabila* Sender, TContextBaza* X) const {
    if (slot_) {
      if (!*slot_) RegulaIndisponibila(cheie_);
      return (*slot_)(Sender, X);
    }
    return fn_(Sender, X);
  }

 private:
  Fn fn_;
  const Fn* slot_ = nullptr;
  std::string cheie_;
  bool are_ = false;
};
using TEvenimentValoare = TEvenimentVariabila<int64_t>;
using TEvenimentForward = TEvenimentVariabila<TVariabila*>;

// A leaf read through handlers, or a forwarder to the variable its OnForward names.
class TVariabilaReferinta : public TVariabila {
 public:
  TVariabilaReferinta() { tipDupaTinta_ = true; }
  const char* ClassName() const override { return "TVariabilaReferinta"; }

  TEvenimentValoare OnGetValue;
  std::function<void(TVariabila* Sender, TContextBaza* X, AnsiString& Res)> OnGetShortDescription;
  TEvenimentForward OnForward;
  std::function<void(TVariabila* Sender, int32_t ValNou, int32_t ValVechi, TContextBaza* X)> OnAltereaza;

  int64_t GetValoare(TContextBaza* X) override;
  // From the slot, for this very kind: an object of it starts from the slot
  // (CalculLaLoc) once its first GetValoare found it is of no kind derived
  // from it; a derived kind is asked through its own GetValoare unless it
  // starts from the slot itself.
  int64_t GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) override;
  bool GetVarAcceptaModificari(TContextBaza* X) override;
  void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) override;
  bool AcceptaOverride(TContextBaza* X) override;
  void SetOverride(TContextBaza* X, int64_t Valoare) override;
  int64_t GetOverride(TContextBaza* X) override;
  // Final: the data type is followed along a forwarding chain without a
  // call for each link.
  int32_t GetTipVariabila(TContextBaza* X) final;

 protected:
  // The variable OnForward names for the context, null without OnForward.
  TVariabila* Tinta(TContextBaza* X) { return OnForward ? OnForward(this, X) : nullptr; }
  [[gnu::always_inline]] int64_t ValoareProprie(TContextBaza* X) {
    return OnGetValue.CheamaSau(this, X, [this] { FaraValoare(); });
  }

 private:
  // Raises the failure of a leaf without a value handler.
  [[noreturn, gnu::cold, gnu::noinline]] void FaraValoare() const;
  // The frame of GetValoare, from the slot Gasit when given.
  inline int64_t ValoareIn(TContextBaza* X, TTablouCalculRapid::Intrare* Gasit);
  // Whether the object is of this very kind (1) or of one derived from it
  // (2), found at its first GetValoare (0 before), which lets an object of
  // this very kind start from the slot from then on.
  [[gnu::cold, gnu::noinline]] void AflaFelul();
  uint8_t felul_ = 0;
};

enum class EModDeCalcul : int32_t { SumaSimpla = 0, Multiplicat = 1, ImpartitCit = 2, ImpartitRest = 3 };

// One summand of a sum variable.
class TSumaVariabila {
 public:
  TReferintaVariabila ObiectSuma;
  TReferintaVariabila ObiectMultiplicare;
  int64_t ConstantaMultiplicare = 0;
  int64_t FactorPostMultiplicare = 0;
  EModDeCalcul ModDeCalcul = EModDeCalcul::SumaSimpla;

  // The summed variable's name, "Neasociat" without one.
  AnsiString GetDisplayName() const;
};

class TVariabilaSumaNedefinita : public TVariabila {
 public:
  TVariabilaSumaNedefinita() { calculLaLoc_ = true; }
  ~TVariabilaSumaNedefinita() override;
  const char* ClassName() const override { return "TVariabilaSumaNedefinita"; }

  // Appends a summand, owned by the sum.
  TSumaVariabila& Adauga(TVariabila* obiect = nullptr, EModDeCalcul mod = EModDeCalcul::SumaSimpla);
  int Count() const { return static_cast<int>(lista_.size()); }
  TSumaVariabila& Item(int index);
  void Sterge(int index);

  bool FaraOrdinul42 = false;

  int64_t GetValoare(TContextBaza* X) final;
  int64_t GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) final;
  // The summands' total in X, the summand of Exclus left out; outside the
  // evaluation frame (no cache, no failure value) and without the 2010 section.
  int64_t Suma(TContextBaza* X, const TVariabila* Exclus = nullptr);

 private:
  // The frame of GetValoare, from the slot Gasit when given.
  inline int64_t ValoareIn(TContextBaza* X, TTablouCalculRapid::Intrare* Gasit);
  std::vector<TSumaVariabila*> lista_;
};

// Sursa × Procent / 100, half up on the first dropped digit.
class TVariabilaProcent : public TVariabila {
 public:
  TVariabilaProcent() { calculLaLoc_ = true; }
  const char* ClassName() const override { return "TVariabilaProcent"; }
  TReferintaVariabila Procent;
  TReferintaVariabila Sursa;
  int64_t GetValoare(TContextBaza* X) final;
  int64_t GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) final;

 private:
  // The frame of GetValoare, from the slot Gasit when given.
  inline int64_t ValoareIn(TContextBaza* X, TTablouCalculRapid::Intrare* Gasit);
};

// Inmultit1 × Inmultit2 / Impartit, rounded up from 51 hundredths.
class TVariabilaProportionala : public TVariabila {
 public:
  TVariabilaProportionala() { calculLaLoc_ = true; }
  const char* ClassName() const override { return "TVariabilaProportionala"; }
  TReferintaVariabila Impartit;
  TReferintaVariabila Inmultit1;
  TReferintaVariabila Inmultit2;
  // A divisor of 0 gives 0 instead of failing the variable.
  bool ZeroFaraImpartitor = false;
  int64_t GetValoare(TContextBaza* X) final;
  int64_t GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) final;

 private:
  // The frame of GetValoare, from the slot Gasit when given.
  inline int64_t ValoareIn(TContextBaza* X, TTablouCalculRapid::Intrare* Gasit);
};

// Passes another variable's value on, plus the employee's correction.
class TVariabilaTransfer : public TVariabilaReferinta {
 public:
  TVariabilaTransfer() { calculLaLoc_ = true; }
  const char* ClassName() const override { return "TVariabilaTransfer"; }

  TVariabila* GetForwardVar() const { return forward_.get(); }
  // Also takes the target's identity and data type.
  void SetForwardVar(TVariabila* v);

  int64_t GetValoare(TContextBaza* X) final;
  int64_t GetValoareLaLoc(TContextBaza* X, TTablouCalculRapid::Intrare* Loc) final;
  bool GetVarAcceptaModificari(TContextBaza* X) override;
  void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) override;
  bool AcceptaOverride(TContextBaza*) override { return true; }
  void SetOverride(TContextBaza* X, int64_t Valoare) override;
  int64_t GetOverride(TContextBaza* X) override;

 private:
  // The frame of GetValoare, from the slot Gasit when given.
  inline int64_t ValoareIn(TContextBaza* X, TTablouCalculRapid::Intrare* Gasit);
  // The class name as a stored text, made once: corrections are looked up
  // by it on every evaluation.
  const AnsiString& NumeClasa();
  TReferintaVariabila forward_;
  AnsiString numeClasa_;
};

// A computed value plus the employee's correction, keyed as a transfer's.
class TVariabilaCuOverride : public TVariabila {
 public:
  const char* ClassName() const override { return "TVariabilaCuOverride"; }
  virtual const AnsiString& NumeClasaOverride() const;
  virtual int64_t Calculeaza(TContextBaza* X) = 0;

  int64_t GetValoare(TContextBaza* X) override;
  bool AcceptaOverride(TContextBaza*) override { return true; }
  void SetOverride(TContextBaza* X, int64_t Valoare) override;
  int64_t GetOverride(TContextBaza* X) override;
};

// User-defined totals: bound to the statement's current columns.
class TVariabilaExterna : public TVariabila {
 public:
  const char* ClassName() const override { return "TVariabilaExterna"; }
  virtual void ActualizeazaLegaturile() = 0;
};

template <typename F>
inline int64_t TVariabila::Evalueaza(TContextBaza* X, F&& calcul, bool garda, TVariabila* const* Tinta,
                                     TTablouCalculRapid::Intrare* Gasit) {
  // The key is made once: the computation puts back every flag it changes.
  // A context with a cache attached (every evaluator's) keeps its key and
  // the key's table while the key's epoch stays: a value is found in its
  // slot, and a value to compute is marked there as in progress, computed
  // and stored in the same slot. Whatever the computation moved (the slots,
  // the cache, the context's cache) is dealt with out of line. A slot found
  // by the reader that asked is the one LocCurent gives, already seen empty.
  if (TContext* const direct = X->ContextCuTablou()) [[likely]] {
    TTablouCalculRapid::Intrare* loc = Gasit ? Gasit : direct->LocCurent(indexCalcul_);
    TTablouCalculRapid* const tablou = direct->GetTablouCalculRapid();
    if (loc) [[likely]] {
      if (!Gasit && direct->ValidLaTabel(loc)) return loc->Valoare;
    } else {
      loc = tablou->LocNou(indexCalcul_, direct->CheieTabelului());
      if (!loc) [[unlikely]]
        return CalculeazaMarcat(X, direct->CheieTabelului(), calcul, garda, Tinta);
    }
    const uint32_t generatie = direct->GeneratiaTabelului();
    if (loc->InCurs == generatie) [[unlikely]]
      ReferintaCirculara();
    loc->InCurs = generatie;
    const uint32_t stare = tablou->Stare();
    // Copied as it stands, not made empty first.
    const TCheieContext cheie = direct->CheieTabelului();
    ++numarCalcule_;
    int64_t v;
    try {
      v = calcul();
    } catch (const platform::Exception& e) {
      if (!garda) {
        ElibereazaLocul(X, TMarca{tablou, loc, stare, generatie, cheie});
        throw;
      }
      RaporteazaEsec(e.ClassName(), e.Message());
      v = 1;
    } catch (...) {
      ElibereazaLocul(X, TMarca{tablou, loc, stare, generatie, cheie});
      throw;
    }
    TVariabila* const tinta = Tinta ? *Tinta : nullptr;
    // The cache attached now: the computation may have changed it.
    // Nothing moved on the thread (which a context taking or leaving a cache
    // also steps): the slot marked is the value's.
    if (tablou->Stare() == stare) [[likely]] {
      tablou->ScrieMarcat(loc, generatie, v, tinta);
    } else {
      MemoreazaDupaMutare(X, TMarca{tablou, loc, stare, generatie, cheie}, v, tinta);
    }
    return v;
  }
  const TCheieContext cheie = X->CheieRapida();
  int64_t memorat;
  if (X->ValoareMemorata(this, cheie, memorat)) return memorat;
  return CalculeazaMarcat(X, cheie, calcul, garda, Tinta);
}

template <typename F>
int64_t TVariabila::CalculeazaMarcat(TContextBaza* X, const TCheieContext& cheie, F calcul, bool garda,
                                     TVariabila* const* Tinta) {
  // Without a slot (a context without a cache, a key past the cache's
  // limits) the computation is marked on the context under its key.
  TContextBaza::TCalculInCurs inCurs{this, indexCalcul_, &cheie};
  X->IntraInCalcul(inCurs);
  ++numarCalcule_;
  struct Iesire {
    TContextBaza* X;
    TContextBaza::TCalculInCurs& C;
    ~Iesire() { X->IeseDinCalcul(C); }
  } iesire{X, inCurs};
  const int64_t v = CalculPazit(calcul, garda);
  if (TContext* const dupa = X->ContextCuTablou())
    dupa->GetTablouCalculRapid()->MemoreazaNumar(indexCalcul_, cheie, v, Tinta ? *Tinta : nullptr);
  else
    X->MemoreazaCuCheia(this, cheie, v);
  return v;
}

// A variable's value as a reference to it reads it (a summand, a forwarding
// target, a rule's operand, a column): a value already computed under the
// context's key is read from the variable's slot without a call; any other
// goes through GetValoare. A variable is served from its slot only after its
// own frame stored the value there, so a kind that computes without the
// frame is always asked. A kind that starts from its slot is given the slot
// found empty, not looking it up again.
[[gnu::always_inline]] inline int64_t ValoareaVariabilei(TVariabila* v, TContextBaza* X) {
  if (TContext* const d = X ? X->ContextCuTablou() : nullptr) [[likely]]
    if (TTablouCalculRapid::Intrare* const e = d->LocCitit(v)) {
      if (d->ValidLaTabel(e)) return e->Valoare;
      if (v->CalculLaLoc()) return v->GetValoareLaLoc(X, e);
    }
  return v->GetValoare(X);
}
template <typename T>
int64_t ValoareaVariabilei(const std::unique_ptr<T>& v, TContextBaza* X) {
  return ValoareaVariabilei(v.get(), X);
}

// Values of variables read one after another as ValoareaVariabilei reads
// them, the cache's table of the key taken once rather than for each: a value
// already computed costs a bounds check and a compare. Whatever the reader
// calls (a variable to compute, a rule) may change the key, the table or the
// cache: the table is taken again after each variable asked, and the reader
// calls Reia after anything else it runs between two reads, and after a
// failure it caught.
class TCititorValori {
 public:
  explicit TCititorValori(TContextBaza* X) : X_(X), d_(X ? X->ContextCuTablou() : nullptr) { Reia(); }
  [[gnu::always_inline]] int64_t operator()(TVariabila* v) {
    if (const TTablouCalculRapid::Intrare* e = calculate_.Cauta(v->IndexCalcul())) [[likely]]
      return e->Valoare;
    return Calculeaza(v);
  }
  // While the key's epoch stays, the table taken stands as it was (its
  // place, length and generation move only with the epoch), and so does the
  // context's own look-up of it, which the frames started from a slot take
  // the key from, if the context still holds it: an epoch left and come
  // back to (a section closed) finds the context holding the other one.
  [[gnu::always_inline]] void Reia() {
    if (!d_) return;
    const uint64_t epoca = EpocaCheii();
    if (epoca_ != epoca || !d_->TabelLaEpoca(epoca)) [[unlikely]] {
      calculate_ = d_->ValoriCalculate();
      epoca_ = epoca;
    }
  }

 protected:
  // A reader that catches a failure takes the table again itself (Reia).
  [[gnu::always_inline]] int64_t Calculeaza(TVariabila* v) {
    TTablouCalculRapid::Intrare* const loc = calculate_.Loc(v->IndexCalcul());
    const int64_t r = loc && v->CalculLaLoc() ? v->GetValoareLaLoc(X_, loc) : v->GetValoare(X_);
    Reia();
    return r;
  }
  TContextBaza* X_;
  TContext* d_;
  TContext::TValoriCalculate calculate_;
  uint64_t epoca_ = 0;  // the epoch calculate_ was taken at (0: none; it starts at 2)
};

// Whether X applies the employee's corrections, read in place from an
// evaluator's context.
[[gnu::always_inline]] inline bool AreDiferenteIn(TContextBaza* X) {
  if (TContext* const d = X->ContextCuTablou()) [[likely]]
    return d->AreDiferente;
  return X->GetAreDiferente();
}

// A variable's data type as GetTipVariabila gives it, without a call for a
// leaf of the reference kind (whose type is its own) and with a direct call
// for a forwarder: the statement asks it for every value it records.
[[gnu::always_inline]] inline int32_t TipulVariabilei(TVariabila* v, TContextBaza* X) {
  if (v->TipDupaTinta()) {
    auto* r = static_cast<TVariabilaReferinta*>(v);
    return r->OnForward ? r->GetTipVariabila(X) : r->TipVariabila;
  }
  return v->GetTipVariabila(X);
}

// The values a variable gives without a context.
inline constexpr int64_t kFaraContextSuma = 7;
inline constexpr int64_t kFaraContextCorectie = -111111111;
inline constexpr int64_t kTransferFaraSursa = -1111111111;

}  // namespace calculation
