// Positions of an institution and the calculation methods of a didactic
// position (salary factor, teaching norm, hourly-pay hours), with the
// positions section that closes "salar.bin".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/ValueStream.h"

namespace data {

// ------------------------------------------------------------- methods

class TMetodaCalcul {
 public:
  virtual ~TMetodaCalcul() = default;
  // Vechime: seniority in months; Categorie: study-and-grade category 1..12.
  virtual int64_t Valoare(int32_t Vechime, int32_t Categorie) const = 0;
  // Writes the tag and the data.
  virtual void SaveToWriter(TWriter& Writer) const = 0;
  virtual void ImparteLa4() = 0;
  virtual std::unique_ptr<TMetodaCalcul> Clone() const = 0;

  static constexpr int kCategorii = 12;
};

// Reads a tag and the method it names; raises "Nu stiu traduce aceasta metoda
// de calcul" for an unknown tag.
std::unique_ptr<TMetodaCalcul> CitesteMetodaCalcul(TReader& Reader);

class TValoareConstanta final : public TMetodaCalcul {
 public:
  static constexpr int32_t kTag = 100;
  explicit TValoareConstanta(int64_t Constanta = 0) : Constanta(Constanta) {}
  static std::unique_ptr<TValoareConstanta> CreateFromReader(TReader& Reader);
  int64_t Valoare(int32_t, int32_t) const override { return Constanta; }
  void SaveToWriter(TWriter& Writer) const override;
  void ImparteLa4() override { Constanta /= 4; }
  std::unique_ptr<TMetodaCalcul> Clone() const override { return std::make_unique<TValoareConstanta>(*this); }

  int64_t Constanta;
};

class TMetodaFDeStudii final : public TMetodaCalcul {
 public:
  static constexpr int32_t kTag = 102;
  TMetodaFDeStudii() { Valori.fill(0); }
  static std::unique_ptr<TMetodaFDeStudii> CreateFromReader(TReader& Reader);
  // 0 for a category outside 1..12.
  int64_t Valoare(int32_t Vechime, int32_t Categorie) const override;
  void SaveToWriter(TWriter& Writer) const override;
  void ImparteLa4() override;
  std::unique_ptr<TMetodaCalcul> Clone() const override { return std::make_unique<TMetodaFDeStudii>(*this); }
  // Raises the list-index error for a category outside 1..12.
  void SetValoare(int32_t Categorie, int64_t Valoare);

  std::array<int64_t, kCategorii> Valori;  // categories 1..12 at 0..11
};

struct TInterval {
  int32_t DeLa = 0;
  int32_t PinaLa = 0;  // inclusive
};

// A method whose values depend on seniority intervals.
class TMetodaCalculV : public TMetodaCalcul {
 public:
  // The band of a seniority in years: "?", "Peste N" or "A -- B".
  AnsiString TextInterval(int32_t Vechime) const;
  int32_t Count() const { return static_cast<int32_t>(Intervale.size()); }
  // Interval accessors raise the list-index error outside 0..Count-1.
  int32_t GetDeLa(int32_t i) const { return At(i).DeLa; }
  int32_t GetPinaLa(int32_t i) const { return At(i).PinaLa; }
  void SetDeLa(int32_t i, int32_t luni) { At(i).DeLa = luni; }
  void SetPinaLa(int32_t i, int32_t luni) { At(i).PinaLa = luni; }

  std::vector<TInterval> Intervale;  // in the order set or read; neither sorted nor checked

 protected:
  // The first interval, in stored order, holding Vechime, or -1.
  int32_t IntervalPentru(int32_t Vechime) const;
  const TInterval& At(int32_t i) const;
  TInterval& At(int32_t i);
  static void CheckIndex(int32_t i, int32_t count);
};

class TMetodaFDeVechime final : public TMetodaCalculV {
 public:
  static constexpr int32_t kTag = 101;
  explicit TMetodaFDeVechime(int32_t Count = 0);
  static std::unique_ptr<TMetodaFDeVechime> CreateFromReader(TReader& Reader);
  int64_t Valoare(int32_t Vechime, int32_t Categorie) const override;
  void SaveToWriter(TWriter& Writer) const override;
  void ImparteLa4() override;
  std::unique_ptr<TMetodaCalcul> Clone() const override { return std::make_unique<TMetodaFDeVechime>(*this); }
  int64_t GetValoare(int32_t i) const;
  void SetValoare(int32_t i, int64_t Valoare);

  std::vector<int64_t> Valori;  // one per interval
};

class TMetodaFDeVechimeSiStudii final : public TMetodaCalculV {
 public:
  static constexpr int32_t kTag = 103;
  explicit TMetodaFDeVechimeSiStudii(int32_t Count = 0);
  static std::unique_ptr<TMetodaFDeVechimeSiStudii> CreateFromReader(TReader& Reader);
  // 0 for a category outside 1..12 or a seniority in no interval.
  int64_t Valoare(int32_t Vechime, int32_t Categorie) const override;
  void SaveToWriter(TWriter& Writer) const override;
  void ImparteLa4() override;
  std::unique_ptr<TMetodaCalcul> Clone() const override { return std::make_unique<TMetodaFDeVechimeSiStudii>(*this); }
  // Raise the list-index error for an interval or category out of range.
  int64_t GetValoare(int32_t i, int32_t Categorie) const;
  void SetValoare(int32_t i, int32_t Categorie, int64_t Valoare);

  std::vector<std::array<int64_t, kCategorii>> Valori;  // one row per interval
};

// ----------------------------------------------------------- positions

class TFunctieDidactica;
class TFunctieNondidactica;

class TFunctie {
 public:
  virtual ~TFunctie() = default;
  virtual int64_t Salar(int32_t Vechime, int32_t Categorie) const = 0;
  virtual int64_t Norma(int32_t Vechime, int32_t Categorie) const = 0;
  virtual int64_t OrePlataCuOra(int32_t Vechime, int32_t Categorie) const = 0;
  virtual bool EsteDidactica() const = 0;
  // Writes the tag and the entry, version 4.
  virtual void SaveToWriter(TWriter& Writer) const = 0;

  void SetGrupa(int32_t code) { Grupa = code; }

  int32_t Grupa = 0;  // staff-group code
  AnsiString Nume;
  int32_t Imagine = 0;
  uint8_t RetinCASDinPlataCuOra = 0;  // 0 as the institution's figures, 1 yes, 2 no
  int32_t IdFunctieStatoct = 0;

  static constexpr int32_t kVersiune = 4;

  // The position as one kind, null when it is of the other. The two final
  // kinds below are the only ones (the constructor is theirs alone): the
  // kind is told by EsteDidactica, the rules ask for every employee, without
  // a cast through the hierarchy.
  const TFunctieDidactica* CaDidactica() const;
  const TFunctieNondidactica* CaNondidactica() const;

 private:
  friend class TFunctieDidactica;
  friend class TFunctieNondidactica;
  TFunctie(AnsiString nume, int32_t imagine) : Nume(std::move(nume)), Imagine(imagine) {}
};

class TFunctieDidactica final : public TFunctie {
 public:
  static constexpr int32_t kTag = 207;
  // Takes ownership of the three methods.
  TFunctieDidactica(AnsiString Nume, std::unique_ptr<TMetodaCalcul> MetodaSalar,
                    std::unique_ptr<TMetodaCalcul> MetodaNorma, std::unique_ptr<TMetodaCalcul> MetodaOrePlataCuOra,
                    int32_t Imagine);
  // Reads an entry after its tag.
  static std::unique_ptr<TFunctieDidactica> CreateFromReader(TReader& Reader);

  int64_t Salar(int32_t Vechime, int32_t Categorie) const override { return metodaSalar_->Valoare(Vechime, Categorie); }
  int64_t Norma(int32_t Vechime, int32_t Categorie) const override { return metodaNorma_->Valoare(Vechime, Categorie); }
  int64_t OrePlataCuOra(int32_t Vechime, int32_t Categorie) const override {
    return metodaOre_->Valoare(Vechime, Categorie);
  }
  bool EsteDidactica() const override { return true; }
  void SaveToWriter(TWriter& Writer) const override;

  TMetodaCalcul* MetodaSalar() const { return metodaSalar_.get(); }
  TMetodaCalcul* MetodaNorma() const { return metodaNorma_.get(); }
  TMetodaCalcul* MetodaOrePlataCuOra() const { return metodaOre_.get(); }
  // Each frees the method held and takes the new one.
  void SetMetodaSalar(std::unique_ptr<TMetodaCalcul> Metoda);
  void SetMetodaNorma(std::unique_ptr<TMetodaCalcul> Metoda);
  void SetMetodaOrePlataCuOra(std::unique_ptr<TMetodaCalcul> Metoda);

  bool SalarFortat = false;
  int32_t SalarTotal = 0;  // whole lei

 private:
  std::unique_ptr<TMetodaCalcul> metodaSalar_;
  std::unique_ptr<TMetodaCalcul> metodaNorma_;
  std::unique_ptr<TMetodaCalcul> metodaOre_;
};

class TFunctieNondidactica final : public TFunctie {
 public:
  static constexpr int32_t kTag = 208;
  TFunctieNondidactica(AnsiString Nume, int32_t Imagine);
  static std::unique_ptr<TFunctieNondidactica> CreateFromReader(TReader& Reader);

  int64_t Salar(int32_t, int32_t) const override { return SalarIncadrare; }
  int64_t Norma(int32_t, int32_t) const override { return 0; }
  int64_t OrePlataCuOra(int32_t, int32_t) const override { return 0; }
  bool EsteDidactica() const override { return false; }
  void SaveToWriter(TWriter& Writer) const override;

  int32_t SalarIncadrare = 0;  // whole lei
  int32_t Ore = 72;
  uint8_t Pe = 2;  // 0 per working day, 1 per calendar day, 2 per month
};

inline const TFunctieDidactica* TFunctie::CaDidactica() const {
  return EsteDidactica() ? static_cast<const TFunctieDidactica*>(this) : nullptr;
}
inline const TFunctieNondidactica* TFunctie::CaNondidactica() const {
  return EsteDidactica() ? nullptr : static_cast<const TFunctieNondidactica*>(this);
}

// A new position equal to the given one, methods included, made by writing it
// and reading it back.
std::unique_ptr<TFunctie> CloneazaFunctie(const TFunctie& Functie);

// ---------------------------------------------------------------- list

class TListaFunctii {
 public:
  // Reads the positions section.
  static std::unique_ptr<TListaFunctii> CreateFromReader(TReader& Reader);
  // An empty list (a new institution, tests).
  TListaFunctii() = default;
  TListaFunctii(const TListaFunctii&) = delete;
  TListaFunctii& operator=(const TListaFunctii&) = delete;

  int32_t NumarFunctii() const { return static_cast<int32_t>(functii_.size()); }
  // Raises the list-index error outside 0..NumarFunctii-1. Inline: the rules
  // ask it for every employment of every employee; the failure stays out of
  // line.
  TFunctie* GetFunctie(int32_t index) const {
    if (static_cast<uint32_t>(index) >= functii_.size()) [[unlikely]]
      IndexInexistent(index);
    return functii_[static_cast<size_t>(index)].get();
  }
  // Appends; the list owns it from then on.
  TFunctie* Add(std::unique_ptr<TFunctie> Functie);
  // Removes and frees; nothing when it is not in the list.
  void Sterge(TFunctie* Functie);
  // Moves A to just before B; nothing when either is absent.
  void MutaInainte(TFunctie* A, TFunctie* B);
  void ActualizeazaIndex();
  // The list index of the position with that name, looked up in the index of
  // the last ActualizeazaIndex; raises "Name NOT in list ..." when absent.
  int32_t IndexDupaNume(const AnsiString& Nume) const;
  void SaveToWriter(TWriter& Writer) const;

  const std::vector<AnsiString>& IndexNume() const { return indexNume_; }
  const std::vector<int32_t>& PozitiiIndex() const { return pozitiiIndex_; }

 private:
  [[noreturn, gnu::cold, gnu::noinline]] static void IndexInexistent(int32_t index);
  int32_t IndexOf(const TFunctie* f) const;
  std::vector<std::unique_ptr<TFunctie>> functii_;
  std::vector<AnsiString> indexNume_;
  std::vector<int32_t> pozitiiIndex_;
  // The answer for a name spelled exactly as in the index, made with it: the
  // rules ask for positions by name many times an employee.
  std::unordered_map<AnsiString, int32_t> exacte_;
};

// ----------------------------------------------- current-month helpers

// Days of the current month of the current statement.
int32_t ZileInLuna(int32_t Luna, int32_t An);
int32_t ZileInLunaCurenta();
// Base hours of a non-didactic position in the current month.
int32_t OreBazaFunctie(const TFunctieNondidactica& Functie);

// The case-insensitive comparison of names (positions, index of names).
int ComparaNumeFaraCaz(const AnsiString& a, const AnsiString& b);

}  // namespace data
