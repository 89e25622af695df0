// The evaluation context (one employee with a few mode flags, the employee's
// corrections) and the result cache that serves every value computed for a
// context key once per employee.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "calculation/Ordinul42.h"
#include "platform/CodePage.h"

namespace data {
class TAngajat;
class TOverrideList;
}  // namespace data

namespace calculation {

using platform::AnsiString;

class TVariabila;
class TTablouCalculRapid;
class TContext;

// Steps whenever a component of a context's key may have changed on this
// thread (an employee, a flag, a correction list, a cache emptied or its
// tables moved): a context that kept the table of its key knows by it when
// to look the table up again. Its lowest bit says whether a section without
// the 2010 rules is open, and only that bit changes when one opens or closes:
// on leaving a section the epoch is the one before it when nothing else
// changed, so that a context finds again the table it kept there.
//
// These counters are read by every value computed or looked up, so they are
// given the executable's own thread-local model: one instruction a read
// rather than three (the libraries are compiled position-independent, which
// otherwise asks the dynamic model). The calculation library is linked only
// into programs; a shared object that took it in would fail to link.
namespace detail {
inline constinit thread_local uint64_t g_epocaCheii [[gnu::tls_model("local-exec")]] = 2;
// Steps whenever a slot a cache of this thread gave may have moved or changed
// its key, and whenever a context takes or leaves a cache: an evaluation
// frame that finds it where it was when its computation started stores the
// value in the slot it marked, with one compare.
inline constinit thread_local uint32_t g_stareTablouri [[gnu::tls_model("local-exec")]] = 0;
}  // namespace detail
inline uint64_t EpocaCheii() { return detail::g_epocaCheii; }
inline void SchimbaEpocaCheii() { detail::g_epocaCheii += 2; }
inline void SeteazaSectiuneaInEpoca(bool deschisa) {
  detail::g_epocaCheii = (detail::g_epocaCheii & ~uint64_t{1}) | (deschisa ? 1u : 0u);
}

// A component of a context's key: read as its value, and every assignment
// steps the key's epoch, so that no rule changes a mode or an employee
// behind the cache's back.
template <typename T>
class TCampCheie {
 public:
  TCampCheie() = default;
  explicit TCampCheie(T v) : v_(v) {}
  TCampCheie(const TCampCheie&) = default;
  TCampCheie& operator=(const TCampCheie& o) { return *this = o.v_; }
  TCampCheie& operator=(T v) {
    v_ = v;
    SchimbaEpocaCheii();
    return *this;
  }
  operator T() const { return v_; }
  T get() const { return v_; }
  T operator->() const requires std::is_pointer_v<T> { return v_; }

 private:
  T v_{};
};

// What a cached value is keyed by besides its variable: the employee, the
// four flags, the correction list, whether corrections apply and whether the
// 2010 rules are in force. Compared as a whole; never a text on the hot path.
struct TCheieContext {
  const void* Angajat = nullptr;
  const void* Lista = nullptr;
  uint32_t Biti = 0;
  bool operator==(const TCheieContext&) const = default;
};

// The bits of TCheieContext::Biti that hold the four flags of
// TSteaguriContext (each the lowest bit of its own byte).
inline constexpr uint32_t kBitiSteaguriContext = 0x01010101u;

class TContextItem {
 public:
  explicit TContextItem(AnsiString nume) : Nume(std::move(nume)) {}
  virtual ~TContextItem() = default;
  AnsiString Nume;
};

// The four flags of a context that are part of its key, side by side, one
// byte each, so that making the key reads them in one load.
struct TSteaguriContext {
  TCampCheie<bool> ZileConcediuOdihna{false};  // flag 1
  TCampCheie<bool> LunaIntreaga{false};        // flag 2
  TCampCheie<bool> FaraCompensare{false};      // flag 3
  TCampCheie<bool> NormaIntreaga{false};       // flag 4
};
static_assert(sizeof(TSteaguriContext) == sizeof(uint32_t));

class TContextBaza : public TSteaguriContext {
 public:
  TContextBaza();
  virtual ~TContextBaza();
  TContextBaza(const TContextBaza&) = delete;
  TContextBaza& operator=(const TContextBaza&) = delete;

  TCampCheie<data::TAngajat*> Angajat{nullptr};
  int32_t ReducereVechime = 0;  // not part of the key

  virtual int IndexRezultat(const TVariabila* V) = 0;
  virtual int64_t Rezultat(int Index) = 0;
  virtual void MemoreazaRezultat(const TVariabila* V, int64_t Valoare) = 0;
  // The same cache under a key already made: the evaluation frame makes the
  // key once and uses it for the look-up, the marking and the storing. By
  // default they go through the three calls above.
  virtual bool ValoareMemorata(const TVariabila* V, const TCheieContext& Cheie, int64_t& Valoare);
  virtual void MemoreazaCuCheia(const TVariabila* V, const TCheieContext& Cheie, int64_t Valoare);
  virtual TContextItem* Element(const AnsiString& Nume) = 0;
  virtual bool GetAreDiferente() = 0;
  virtual void SetAreDiferente(bool valoare) = 0;
  virtual void SetValoareOverride(int32_t IDVariabila, const AnsiString& Nume, int64_t Valoare,
                                  const AnsiString& NumeClasa) = 0;
  virtual int64_t GetValoareOverride(int32_t IDVariabila, const AnsiString& Nume, const AnsiString& NumeClasa) = 0;
  // The key as text: "$", the employee's address in hexadecimal, then the flags.
  virtual AnsiString Cheie();
  // The same components in compact form, as the cache compares them.
  virtual TCheieContext CheieRapida();

  // One computation in progress: the variable, its number and key, and the
  // computation it was asked from. It lives on the evaluating frame's stack;
  // the context links them, so marking and unmarking allocate nothing.
  struct TCalculInCurs {
    const TVariabila* V;
    uint32_t Numar;  // V's number (TVariabila::IndexCalcul)
    const TCheieContext* Cheie;
    TCalculInCurs* Anterior = nullptr;
  };
  // Marks a computation as in progress under its key; raises when the same
  // variable already is under the same key (a variable that reaches itself
  // would recurse forever), and then leaves nothing marked.
  [[gnu::always_inline]] inline void IntraInCalcul(TCalculInCurs& C) {
    if (C.Numar < activ_.size() && activ_[C.Numar] == 0) [[likely]] {
      ++activ_[C.Numar];
      C.Anterior = varf_;
      varf_ = &C;
      return;
    }
    IntraInCalculLent(C);
  }
  // Unmarks the computation last marked (C itself).
  void IeseDinCalcul(TCalculInCurs& C) {
    --activ_[C.Numar];
    varf_ = C.Anterior;
  }
  // Depth of the computations in progress marked on the context: those
  // without a slot in an attached cache, which marks its own.
  int AdancimeCalcul() const;

  // This context as a TContext with a cache attached, else null: the
  // evaluation frame then makes the key and reaches the cache without a
  // virtual call for every value.
  TContext* ContextCuTablou() const { return contextCuTablou_; }

 protected:
  TContext* contextCuTablou_ = nullptr;

  // The employee and the four flags, each the lowest bit of its own byte of
  // Biti: bits 1 to 7 of every byte stay free for the keys that add flags of
  // their own (16 and 32).
  TCheieContext CheieDeBaza() const {
    TCheieContext k;
    k.Angajat = static_cast<data::TAngajat*>(Angajat);
    // The four flags' bytes in one load.
    std::memcpy(&k.Biti, reinterpret_cast<const unsigned char*>(static_cast<const TSteaguriContext*>(this)),
                sizeof(k.Biti));
    return k;
  }

 private:
  void IntraInCalculLent(TCalculInCurs& C);
  TCalculInCurs* varf_ = nullptr;
  // Per variable number, how many of the computations in progress are of
  // that variable: the chain is searched only for a variable already in it.
  std::vector<uint16_t> activ_;
};

// Sets a flag of a context for one evaluation and puts the old value back on
// every exit.
class TSteagContext {
 public:
  TSteagContext(TCampCheie<bool>& steag, bool valoare) : steag_(steag), vechi_(steag) { steag_ = valoare; }
  ~TSteagContext() { steag_ = vechi_; }
  TSteagContext(const TSteagContext&) = delete;
  TSteagContext& operator=(const TSteagContext&) = delete;

 private:
  TCampCheie<bool>& steag_;
  bool vechi_;
};

// The result cache: per context key a flat table of values indexed by the
// variable's number, valid until the next Goleste. Emptying is one counter
// step; the tables are reused from employee to employee.
class TTablouCalculRapid {
 public:
  // The context whose flags 1 to 3 Goleste resets; may be null.
  explicit TTablouCalculRapid(TContextBaza* context);
  ~TTablouCalculRapid();
  TTablouCalculRapid(const TTablouCalculRapid&) = delete;
  TTablouCalculRapid& operator=(const TTablouCalculRapid&) = delete;

  void MemoreazaRezultat(const TVariabila* V, const TCheieContext& cheie, int64_t Valoare);
  // The slot of the variable's value under the key, -1 when none.
  int IndexRezultat(const TVariabila* V, const TCheieContext& cheie);
  // The value of the variable under the key into Valoare; false when none.
  bool Cauta(const TVariabila* V, const TCheieContext& cheie, int64_t& Valoare);

  // A value beside the mark that says it is valid (equal to the generation)
  // and, for a forwarding variable, the variable the value was taken from
  // (null when the computation recorded none).
  // InCurs equals the generation while the value is being computed: a
  // computation that reaches its own slot again reaches itself.
  struct Intrare {
    int64_t Valoare = 0;
    uint32_t Marca = 0;
    uint32_t InCurs = 0;
    TVariabila* Tinta = nullptr;
  };
  // The slot of variable v under the key: null while the key has no table
  // yet or v lies past it. The evaluation frame looks a value up through it
  // and, while Stare() stays the same, stores the value computed there.
  [[gnu::always_inline]] Intrare* Loc(uint32_t v, const TCheieContext& cheie) {
    const Cadru* c = ultim_;
    if (!c || !(c->Cheie == cheie)) [[unlikely]] {
      const int i = CautaCadru(cheie);
      if (i < 0) return nullptr;
      c = &cadre_[i];
    }
    return v < c->Lungime ? c->Date + v : nullptr;
  }
  bool Valid(const Intrare* e) const { return e->Marca == generatie_; }
  uint32_t Generatie() const { return generatie_; }
  // The slot of variable v under the key, the key's table made or grown for
  // it; null past the limits of the cache (too many keys, too many variables).
  Intrare* LocNou(uint32_t v, const TCheieContext& cheie);
  // Changes whenever a slot Loc gave may have moved or changed its key (this
  // cache's or another's of the thread), or a context took or left a cache.
  uint32_t Stare() const { return detail::g_stareTablouri; }
  void Scrie(Intrare* e, int64_t Valoare, TVariabila* Tinta = nullptr) {
    e->Valoare = Valoare;
    e->Marca = generatie_;
    e->Tinta = Tinta;
  }
  // Scrie for the computation that marked e as in progress at Generatie()
  // g, nothing moved since (Stare() as it was then, so g is still the
  // generation): the mark is taken off as the value is stored.
  [[gnu::always_inline]] void ScrieMarcat(Intrare* e, uint32_t g, int64_t Valoare, TVariabila* Tinta) {
    e->Valoare = Valoare;
    e->Marca = g;
    e->InCurs = 0;
    e->Tinta = Tinta;
  }
  // The variable that a forwarding variable's valid value under the key was
  // taken from; null when it has no valid value or none was recorded. The
  // forwarding names the same variable again for the same key, so that the
  // value's data type is read without asking the rule once more.
  TVariabila* TintaMemorata(uint32_t v, const TCheieContext& cheie) {
    const Intrare* e = Loc(v, cheie);
    return e && Valid(e) ? e->Tinta : nullptr;
  }

  // The table of the key, its values and its length into Lungime; null
  // while the key has none.
  Intrare* Tabel(const TCheieContext& cheie, uint32_t& Lungime) {
    const Cadru* c = ultim_;
    if (!c || !(c->Cheie == cheie)) {
      const int i = CautaCadru(cheie);
      if (i < 0) {
        Lungime = 0;
        return nullptr;
      }
      c = &cadre_[i];
    }
    Lungime = c->Lungime;
    return c->Date;
  }

  // The same two by the variable's number (TVariabila::IndexCalcul).
  bool CautaNumar(uint32_t v, const TCheieContext& cheie, int64_t& Valoare) {
    const Intrare* e = Loc(v, cheie);
    if (!e || !Valid(e)) return false;
    Valoare = e->Valoare;
    return true;
  }
  void MemoreazaNumar(uint32_t v, const TCheieContext& cheie, int64_t Valoare, TVariabila* Tinta = nullptr) {
    if (Intrare* e = Loc(v, cheie)) [[likely]]
      Scrie(e, Valoare, Tinta);
    else
      MemoreazaNumarLent(v, cheie, Valoare, Tinta);
  }
  int64_t Rezultat(int Index) const;
  // Forgets every value; resets the context's flags 1, 2 and 3.
  void Goleste();
  // Values stored since the last Goleste: the valid slots of the keys in use,
  // counted when asked (the frames store without counting).
  int NumarRezultate() const;
  // Distinct keys in use since the last Goleste.
  int NumarChei() const { return cadreActive_; }
  TContextBaza* Context() const { return context_; }

 private:
  // A key's table; Date and Lungime repeat the vector's, read on every value.
  struct Cadru {
    TCheieContext Cheie;
    Intrare* Date = nullptr;
    uint32_t Lungime = 0;
    std::vector<Intrare> Intrari;
    void Sincronizeaza() {
      Date = Intrari.data();
      Lungime = static_cast<uint32_t>(Intrari.size());
    }
  };
  int CautaCadru(const TCheieContext& cheie);
  // The index of the key's table, made when missing; -1 past the limit.
  int CadruNou(const TCheieContext& cheie);
  void MemoreazaNumarLent(uint32_t v, const TCheieContext& cheie, int64_t Valoare, TVariabila* Tinta);

  TContextBaza* context_;
  std::vector<Cadru> cadre_;
  int cadreActive_ = 0;
  Cadru* ultim_ = nullptr;  // the table of the key last used, null after Goleste
  uint32_t generatie_ = 1;
};

// A slot of a table within its length: a table with a length has its
// values, so the readers that test the slot they get test only the length.
[[gnu::always_inline]] inline TTablouCalculRapid::Intrare* SlotNenul(TTablouCalculRapid::Intrare* e) {
  if (!e) __builtin_unreachable();
  return e;
}

// An employee's seniorities in months, for the statement's month.
struct TVechimiAngajat {
  int32_t Totala = 0;
  int32_t InInvatamant = 0;
  int32_t LaCatedra = 0;
  int32_t Sporuri = 0;  // the one the bonuses read (data::TAngajat::VechimeSporuri)
};
// Read from the employee's sheet (all 0 without a seniority calculation).
TVechimiAngajat CitesteVechimi(data::TAngajat& a);
// The same through X: read once per employee while X's evaluation keeps
// the month (TContext::Vechimi).
TVechimiAngajat VechimiAngajat(data::TAngajat& a, TContextBaza* X);

// The context of every evaluator: the employee, the correction list and an
// attached cache.
class TContext final : public TContextBaza {
 public:
  TContext();
  ~TContext() override;

  TTablouCalculRapid* GetTablouCalculRapid() const { return tablou_; }
  void SetTablouCalculRapid(TTablouCalculRapid* tablou) {
    tablou_ = tablou;
    contextCuTablou_ = tablou ? this : nullptr;
    ++detail::g_stareTablouri;
    vechimiPentru_ = nullptr;
    SchimbaEpocaCheii();
  }

  TCampCheie<bool> AreDiferente{false};
  TCampCheie<data::TOverrideList*> ListaOverride{nullptr};  // not owned

  int IndexRezultat(const TVariabila* V) override;
  int64_t Rezultat(int Index) override;
  void MemoreazaRezultat(const TVariabila* V, int64_t Valoare) override;
  bool ValoareMemorata(const TVariabila* V, const TCheieContext& Cheie, int64_t& Valoare) override;
  void MemoreazaCuCheia(const TVariabila* V, const TCheieContext& Cheie, int64_t Valoare) override;
  TContextItem* Element(const AnsiString& Nume) override;
  bool GetAreDiferente() override { return AreDiferente; }
  void SetAreDiferente(bool valoare) override { AreDiferente = valoare; }
  void SetValoareOverride(int32_t IDVariabila, const AnsiString& Nume, int64_t Valoare,
                          const AnsiString& NumeClasa) override;
  int64_t GetValoareOverride(int32_t IDVariabila, const AnsiString& Nume, const AnsiString& NumeClasa) override;
  AnsiString Cheie() override;
  // Inlined wherever it is called directly (the key of every value computed
  // with a cache): in a unity batch with many of its callers the compiler
  // left it out of line, 3 % more instructions for a whole statement.
  [[gnu::always_inline]] TCheieContext CheieRapida() override {
    TCheieContext k = CheieDeBaza();
    k.Lista = static_cast<data::TOverrideList*>(ListaOverride);
    const bool ordinul42 = ordinul42_ < 0 ? AplicOrdinul42din2010() : ordinul42_ == 1 && NivelFaraOrdinul42() == 0;
    k.Biti |= (AreDiferente ? 16u : 0u) | (ordinul42 ? 32u : 0u);
    return k;
  }

  int NumarElemente() const { return static_cast<int>(elemente_.size()); }

  // The slot of variable v in the cache under the key as it stands: null
  // while the key has no table yet or v lies past it. The key's table is kept
  // and looked up again only when the key's epoch has moved, so that a value
  // asked again costs neither the key nor its comparison.
  [[gnu::always_inline]] TTablouCalculRapid::Intrare* LocCurent(uint32_t v) {
    if (epocaTabel_ != EpocaCheii()) [[unlikely]]
      CautaTabelul();
    return v < lungimeTabel_ ? SlotNenul(tabel_ + v) : nullptr;
  }
  // The value of variable v already computed under the key as it stands, or
  // null: a load and a compare while the key's table is kept. A context that
  // asks the statement for every key (LasaOrdinul42) answers null, leaving
  // the look-up to the variable's own frame.
  [[gnu::always_inline]] const TTablouCalculRapid::Intrare* ValoareCalculata(uint32_t v) {
    if (epocaTabel_ != EpocaCheii()) [[unlikely]] {
      if (ordinul42_ < 0) return nullptr;
      CautaTabelul();
    }
    if (v >= lungimeTabel_) return nullptr;
    const TTablouCalculRapid::Intrare* e = SlotNenul(tabel_ + v);
    return e->Marca == generatieTabel_ ? e : nullptr;
  }
  // The slot of variable v under the key as it stands, valid or not (the one
  // LocCurent gives), or null where ValoareCalculata answers null without
  // looking: a reader that finds no valid value there hands the slot on.
  // The variable's number is read after the table is: the reader keeps
  // nothing across the look-up.
  template <typename V>
  [[gnu::always_inline]] TTablouCalculRapid::Intrare* LocCitit(const V* v) {
    if (epocaTabel_ != EpocaCheii()) [[unlikely]] {
      if (ordinul42_ < 0) return nullptr;
      CautaTabelul();
    }
    const uint32_t i = v->IndexCalcul();
    return i < lungimeTabel_ ? SlotNenul(tabel_ + i) : nullptr;
  }
  // The values already computed under the key as it stands, to be read one
  // after another while nothing else runs: a reader that calls anything
  // (a variable, a rule) takes them again afterwards. Empty when the context
  // asks the statement for every key (LasaOrdinul42) or has no table yet.
  struct TValoriCalculate {
    TTablouCalculRapid::Intrare* Tabel = nullptr;
    uint32_t Lungime = 0;
    uint32_t Generatie = 0;
    [[gnu::always_inline]] const TTablouCalculRapid::Intrare* Cauta(uint32_t v) const {
      if (v >= Lungime) return nullptr;
      const TTablouCalculRapid::Intrare* e = SlotNenul(Tabel + v);
      return e->Marca == Generatie ? e : nullptr;
    }
    // The slot of v, valid or not (LocCurent's while nothing ran since the
    // values were taken); null past the table or without one.
    [[gnu::always_inline]] TTablouCalculRapid::Intrare* Loc(uint32_t v) const {
      return v < Lungime ? SlotNenul(Tabel + v) : nullptr;
    }
  };
  [[gnu::always_inline]] TValoriCalculate ValoriCalculate() {
    if (epocaTabel_ != EpocaCheii()) [[unlikely]] {
      if (ordinul42_ < 0) return {};
      CautaTabelul();
    }
    if (!tabel_) return {};
    return {tabel_, lungimeTabel_, generatieTabel_};
  }
  // Whether the key's table held is the one of epoch e (never while the
  // context asks the statement for every key).
  [[gnu::always_inline]] bool TabelLaEpoca(uint64_t e) const { return epocaTabel_ == e; }
  // The key LocCurent found its table by: the key as it stands right after it.
  [[gnu::always_inline]] const TCheieContext& CheieTabelului() const { return cheieTabel_; }
  // The cache's generation as LocCurent (or LocCitit, when it gave a slot)
  // found the key's table: the cache's own while the epoch stays, and after
  // the epoch moved too unless the cache was emptied or the context took
  // another (which the evaluation frames see by Stare()).
  [[gnu::always_inline]] uint32_t GeneratiaTabelului() const { return generatieTabel_; }
  // Whether slot e, from LocCurent or LocCitit right before, holds a valid
  // value: read without reaching the cache.
  [[gnu::always_inline]] bool ValidLaTabel(const TTablouCalculRapid::Intrare* e) const {
    return e->Marca == generatieTabel_;
  }
  // The key as it stands, the one LocCurent found while the epoch stays.
  [[gnu::always_inline]] TCheieContext CheieCurenta() {
    return epocaTabel_ == EpocaCheii() ? cheieTabel_ : CheieRapida();
  }

  // For an evaluation over which the current statement, its month and its
  // configuration stay as they are: whether the 2010 rules apply is taken
  // once, and the key then only asks whether a section suspends them (a
  // section forces the configuration's switch, which makes them not apply).
  // LasaOrdinul42 asks the statement again for every key.
  void FixeazaOrdinul42(bool aplic) {
    ordinul42_ = aplic ? 1 : 0;
    ordinul42Configurat_ = StatulCurentAreConfigurare() ? ordinul42_ : -1;
    vechimiPentru_ = nullptr;
    SchimbaEpocaCheii();
  }
  void LasaOrdinul42() {
    ordinul42_ = -1;
    ordinul42Configurat_ = -1;
    vechimiPentru_ = nullptr;
    SchimbaEpocaCheii();
  }
  // Whether the current statement applies the 2010 rules, as fixed for this
  // evaluation (1 or 0), when the statement had its configuration then; -1
  // when not fixed or without a configuration (a section raises then).
  int8_t Ordinul42Fixat() const { return ordinul42Configurat_; }

  // Employee a's seniorities. While the evaluation keeps the month
  // (FixeazaOrdinul42) and has a cache, they are read from his sheet once
  // for him and the cache's filling: another employee, an emptied cache or
  // a new fixing reads them again; otherwise at every call.
  const TVechimiAngajat& Vechimi(data::TAngajat& a);

 private:
  std::vector<std::unique_ptr<TContextItem>> elemente_;
  TTablouCalculRapid* tablou_ = nullptr;
  int8_t ordinul42_ = -1;            // -1 asked for every key, else the value fixed
  int8_t ordinul42Configurat_ = -1;  // Ordinul42Fixat
  static bool StatulCurentAreConfigurare();
  // The seniorities last read, of vechimiPentru_ (null: none kept) at the
  // cache's generation vechimiGeneratie_.
  TVechimiAngajat vechimi_;
  const data::TAngajat* vechimiPentru_ = nullptr;
  uint32_t vechimiGeneratie_ = 0;

  void CautaTabelul();
  // The key at epocaTabel_ and its table (0: none kept; the epoch starts at 2).
  uint64_t epocaTabel_ = 0;
  TCheieContext cheieTabel_;
  TTablouCalculRapid::Intrare* tabel_ = nullptr;
  uint32_t lungimeTabel_ = 0;
  uint32_t generatieTabel_ = 0;  // the cache's generation then
  // The key and table kept before these, at their own epoch: the other side
  // of a section without the 2010 rules, taken back without a look-up.
  uint64_t epocaAnterioara_ = 0;
  TCheieContext cheieAnterioara_;
  TTablouCalculRapid::Intrare* tabelAnterior_ = nullptr;
  uint32_t lungimeAnterioara_ = 0;
  uint32_t generatieAnterioara_ = 0;
};

// AplicOrdinul42din2010() for a value computed in X: while X's evaluation
// keeps the statement's answer fixed, that answer unless a section suspends
// the rules; otherwise the statement's.
[[gnu::always_inline]] inline bool AplicOrdinul42In(TContextBaza* X) {
  if (TContext* const d = X ? X->ContextCuTablou() : nullptr) [[likely]] {
    const int8_t fixat = d->Ordinul42Fixat();
    if (fixat >= 0) return fixat == 1 && NivelFaraOrdinul42() == 0;
  }
  return AplicOrdinul42din2010();
}

// Whether a section without the 2010 rules is worth opening for a value
// computed in X: not while X's evaluation fixed that the statement does not
// apply them (its configuration present), where a section changes no value
// and no key, only forces the configuration's switch for nothing.
[[gnu::always_inline]] inline bool SectiuneFaraOrdinul42Utila(TContextBaza* X) {
  if (TContext* const d = X ? X->ContextCuTablou() : nullptr) [[likely]]
    return d->Ordinul42Fixat() != 0;
  return true;
}

}  // namespace calculation
