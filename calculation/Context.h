// The evaluation context (one employee with a few mode flags, the employee's
// corrections) and the result cache that serves every value computed for a
// context key once per employee.
#pragma once

#include <cstdint>
#include <memory>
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

// What a cached value is keyed by besides its variable: the employee, the
// four flags, the correction list, whether corrections apply and whether the
// 2010 rules are in force. Compared as a whole; never a text on the hot path.
struct TCheieContext {
  const void* Angajat = nullptr;
  const void* Lista = nullptr;
  uint32_t Biti = 0;
  bool operator==(const TCheieContext&) const = default;
};

class TContextItem {
 public:
  explicit TContextItem(AnsiString nume) : Nume(std::move(nume)) {}
  virtual ~TContextItem() = default;
  AnsiString Nume;
};

class TContextBaza {
 public:
  TContextBaza();
  virtual ~TContextBaza();
  TContextBaza(const TContextBaza&) = delete;
  TContextBaza& operator=(const TContextBaza&) = delete;

  data::TAngajat* Angajat = nullptr;
  bool ZileConcediuOdihna = false;  // flag 1
  bool LunaIntreaga = false;        // flag 2
  bool FaraCompensare = false;      // flag 3
  int32_t ReducereVechime = 0;      // not part of the key
  bool NormaIntreaga = false;       // flag 4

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

  // Marks a variable as being computed under the current key; raises when it
  // already is (a variable that reaches itself would recurse forever).
  void IntraInCalcul(const TVariabila& V);
  void IntraInCalcul(const TVariabila& V, const TCheieContext& Cheie);
  // The same with the variable's number (TVariabila::IndexCalcul) given: the
  // evaluation frame's path, which takes a variable not in progress at once.
  [[gnu::always_inline]] inline void IntraInCalcul(const TVariabila& V, uint32_t Numar, const TCheieContext& Cheie) {
    if (Numar < activ_.size() && activ_[Numar] == 0 && inCurs_.size() < inCurs_.capacity()) [[likely]] {
      inCurs_.push_back({&V, Numar, Cheie});
      ++activ_[Numar];
      return;
    }
    IntraInCalcul(V, Cheie);
  }
  void IeseDinCalcul() {
    if (inCurs_.empty()) return;
    const uint32_t n = inCurs_.back().Numar;
    if (n < activ_.size() && activ_[n] != 0) --activ_[n];
    inCurs_.pop_back();
  }
  // Depth of the computations in progress.
  int AdancimeCalcul() const { return static_cast<int>(inCurs_.size()); }

  // This context as a TContext with a cache attached, else null: the
  // evaluation frame then makes the key and reaches the cache without a
  // virtual call for every value.
  TContext* ContextCuTablou() const { return contextCuTablou_; }

 protected:
  TContext* contextCuTablou_ = nullptr;

  // The employee and the four flags.
  TCheieContext CheieDeBaza() const {
    TCheieContext k;
    k.Angajat = Angajat;
    k.Biti = (ZileConcediuOdihna ? 1u : 0u) | (LunaIntreaga ? 2u : 0u) | (FaraCompensare ? 4u : 0u) |
             (NormaIntreaga ? 8u : 0u);
    return k;
  }

 private:
  struct InCurs {
    const TVariabila* V;
    uint32_t Numar;  // V's number
    TCheieContext Cheie;
  };
  std::vector<InCurs> inCurs_;
  // Per variable number, how many of the computations in progress are of
  // that variable: the list is searched only for a variable already in it.
  std::vector<uint16_t> activ_;
};

// Sets a flag of a context for one evaluation and puts the old value back on
// every exit.
class TSteagContext {
 public:
  TSteagContext(bool& steag, bool valoare) : steag_(steag), vechi_(steag) { steag_ = valoare; }
  ~TSteagContext() { steag_ = vechi_; }
  TSteagContext(const TSteagContext&) = delete;
  TSteagContext& operator=(const TSteagContext&) = delete;

 private:
  bool& steag_;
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

  // The same two by the variable's number (TVariabila::IndexCalcul): the
  // evaluation frame's path, where the key is usually the last one used.
  bool CautaNumar(uint32_t v, const TCheieContext& cheie, int64_t& Valoare) {
    const int c = CadrulCheii(cheie);
    if (c < 0) return false;
    const Cadru& cadru = cadre_[c];
    if (v >= cadru.Intrari.size() || cadru.Intrari[v].Marca != generatie_) return false;
    Valoare = cadru.Intrari[v].Valoare;
    return true;
  }
  void MemoreazaNumar(uint32_t v, const TCheieContext& cheie, int64_t Valoare) {
    if (ultimulCadru_ < cadreActive_ && cadre_[ultimulCadru_].Cheie == cheie &&
        v < cadre_[ultimulCadru_].Intrari.size()) {
      Intrare& e = cadre_[ultimulCadru_].Intrari[v];
      if (e.Marca != generatie_) ++numarRezultate_;
      e.Valoare = Valoare;
      e.Marca = generatie_;
      return;
    }
    MemoreazaNumarLent(v, cheie, Valoare);
  }
  int64_t Rezultat(int Index) const;
  // Forgets every value; resets the context's flags 1, 2 and 3.
  void Goleste();
  // Values stored since the last Goleste.
  int NumarRezultate() const { return numarRezultate_; }
  // Distinct keys in use since the last Goleste.
  int NumarChei() const { return cadreActive_; }
  TContextBaza* Context() const { return context_; }

 private:
  // A value beside the mark that says it is valid (equal to the generation).
  struct Intrare {
    int64_t Valoare = 0;
    uint32_t Marca = 0;
  };
  struct Cadru {
    TCheieContext Cheie;
    std::vector<Intrare> Intrari;
  };
  int CadrulCheii(const TCheieContext& cheie) {
    if (ultimulCadru_ < cadreActive_ && cadre_[ultimulCadru_].Cheie == cheie) return ultimulCadru_;
    return CautaCadru(cheie);
  }
  int CautaCadru(const TCheieContext& cheie);
  void MemoreazaNumarLent(uint32_t v, const TCheieContext& cheie, int64_t Valoare);

  TContextBaza* context_;
  std::vector<Cadru> cadre_;
  int cadreActive_ = 0;
  int ultimulCadru_ = 0;
  uint32_t generatie_ = 1;
  int numarRezultate_ = 0;
};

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
  }

  bool AreDiferente = false;
  data::TOverrideList* ListaOverride = nullptr;  // not owned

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
  TCheieContext CheieRapida() override {
    TCheieContext k = CheieDeBaza();
    k.Lista = ListaOverride;
    const bool ordinul42 = ordinul42_ < 0 ? AplicOrdinul42din2010() : ordinul42_ == 1 && NivelFaraOrdinul42() == 0;
    k.Biti |= (AreDiferente ? 16u : 0u) | (ordinul42 ? 32u : 0u);
    return k;
  }

  int NumarElemente() const { return static_cast<int>(elemente_.size()); }

  // For an evaluation over which the current statement, its month and its
  // configuration stay as they are: whether the 2010 rules apply is taken
  // once, and the key then only asks whether a section suspends them (a
  // section forces the configuration's switch, which makes them not apply).
  // LasaOrdinul42 asks the statement again for every key.
  void FixeazaOrdinul42(bool aplic) { ordinul42_ = aplic ? 1 : 0; }
  void LasaOrdinul42() { ordinul42_ = -1; }

 private:
  std::vector<std::unique_ptr<TContextItem>> elemente_;
  TTablouCalculRapid* tablou_ = nullptr;
  int8_t ordinul42_ = -1;  // -1 asked for every key, else the value fixed
};

}  // namespace calculation
