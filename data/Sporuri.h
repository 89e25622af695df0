// Configured bonuses with their calculation variants, and configured
// deductions: the first two sections of "salar.bin".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/ListeText.h"
#include "data/ValueStream.h"
#include "data/records/DataUnit_MetodaCalculSporProcentBaza_imp.h"
#include "data/records/DataUnit_MetodaCalculSporProcentLista_imp.h"
#include "data/records/DataUnit_MetodaCalculSporProcent_imp.h"
#include "data/records/DataUnit_MetodaCalculSporValoareSimpla_imp.h"
#include "data/records/DataUnit_MetodaCalculSpor_imp.h"
#include "data/records/DataUnit_Retinere_imp.h"
#include "data/records/DataUnit_Spor_imp.h"

namespace data {

// ------------------------------------------------------------ variants

class TMetodaCalculSpor {
 public:
  // Which of the final kinds a variant is, kept by its constructor: the
  // rules tell the kinds apart for every bonus of every employee.
  enum class TFel : uint8_t { Baza, ValoareSimpla, Procent, ProcentLista };

  TMetodaCalculSpor();
  virtual ~TMetodaCalculSpor() = default;
  TFel Fel() const { return fel_; }
  TMetodaCalculSpor(const TMetodaCalculSpor&) = delete;
  TMetodaCalculSpor& operator=(const TMetodaCalculSpor&) = delete;

  // Reads a variant after its tag (0, 1, 2, 1001, 1002); raises "Nu stiu citi
  // acest tip de spor" for any other tag.
  static std::unique_ptr<TMetodaCalculSpor> CitesteVarianta(int32_t tag, TReader& Reader);
  // Writes the variant; the subclasses write their tag first.
  virtual void SaveToWriter(TWriter& Writer) const;

  ITMetodaCalculSporV2_Ver1* Inregistrare() const { return record_.get(); }
  TListaTexte ListaSporuriIncluse;

 protected:
  explicit TMetodaCalculSpor(TFel fel);
  // The base part: version, name, included bonuses.
  void CitesteBaza(TReader& Reader);

 private:
  std::unique_ptr<TMetodaCalculSporV2> record_;
  TFel fel_ = TFel::Baza;
};

class TMetodaCalculSporValoareSimpla final : public TMetodaCalculSpor {
 public:
  static constexpr int32_t kTag = 0;
  explicit TMetodaCalculSporValoareSimpla(int64_t Val = 0);
  static std::unique_ptr<TMetodaCalculSporValoareSimpla> CreateFromReader(TReader& Reader);
  void SaveToWriter(TWriter& Writer) const override;
  ITMetodaCalculSporValoareSimplaV2_Ver1* InregistrareValoare() const { return record_.get(); }

 private:
  std::unique_ptr<TMetodaCalculSporValoareSimplaV2> record_;
};

class TMetodaCalculSporProcentBaza : public TMetodaCalculSpor {
 public:
  explicit TMetodaCalculSporProcentBaza(TFel fel = TFel::Baza);
  // Writes the percent base part (no tag).
  void SaveToWriter(TWriter& Writer) const override;
  ITMetodaCalculSporProcentBazaV2_Ver1* InregistrareBaza() const { return record_.get(); }

 protected:
  void CitesteBazaProcent(TReader& Reader);

 private:
  std::unique_ptr<TMetodaCalculSporProcentBazaV2> record_;
};

class TMetodaCalculSporProcent final : public TMetodaCalculSporProcentBaza {
 public:
  static constexpr int32_t kTagVechi = 1;
  static constexpr int32_t kTag = 1001;
  TMetodaCalculSporProcent();
  // Older tag 1: the percent is whole and is stored x 10000.
  static std::unique_ptr<TMetodaCalculSporProcent> CreateFromReader(TReader& Reader);
  static std::unique_ptr<TMetodaCalculSporProcent> CreateFromReaderNou(TReader& Reader);
  void SaveToWriter(TWriter& Writer) const override;
  ITMetodaCalculSporProcentV2_Ver1* InregistrareProcent() const { return record_.get(); }

 private:
  std::unique_ptr<TMetodaCalculSporProcentV2> record_;
};

class TMetodaCalculSporProcentLista final : public TMetodaCalculSporProcentBaza {
 public:
  static constexpr int32_t kTagVechi = 2;
  static constexpr int32_t kTag = 1002;
  TMetodaCalculSporProcentLista();
  static std::unique_ptr<TMetodaCalculSporProcentLista> CreateFromReader(TReader& Reader);
  static std::unique_ptr<TMetodaCalculSporProcentLista> CreateFromReaderNou(TReader& Reader);
  void SaveToWriter(TWriter& Writer) const override;
  ITMetodaCalculSporProcentListaV2_Ver1* InregistrareLista() const { return record_.get(); }

  int32_t NumarRinduri() const { return static_cast<int32_t>(Intervale.size()); }
  // New rows are 0.
  void SetNumarRinduri(int32_t n);
  // Row accessors raise the list-index error outside 0..NumarRinduri-1.
  int32_t GetDeLa(int32_t row) const;
  int32_t GetPinaLa(int32_t row) const;
  int32_t GetProcent(int32_t row) const;
  // Each replaces one limit and keeps the other and the two lowest digits.
  void SetDeLa(int32_t row, int32_t luni);
  void SetPinaLa(int32_t row, int32_t luni);
  void SetProcent(int32_t row, int32_t valoare);

  // Per row: PinaLa x 10000000 + DeLa x 100 + two spare digits.
  std::vector<int64_t> Intervale;
  // The two limits of a row as Intervale keeps it.
  static int32_t DeLaDin(int64_t interval) { return static_cast<int32_t>((interval / 100) % 100000); }
  static int32_t PinaLaDin(int64_t interval) { return static_cast<int32_t>((interval / 100) / 100000); }
  std::vector<int32_t> Procente;  // 10000 = 1 %

 private:
  void CitesteRinduri(TReader& Reader, int32_t n, int32_t factorProcent);
  void ResetLimite();
  void CheckRow(int32_t row) const;
  std::unique_ptr<TMetodaCalculSporProcentListaV2> record_;
};

// -------------------------------------------------------------- bonuses

class TSpor {
 public:
  TSpor();
  static std::unique_ptr<TSpor> CreateFromReader(TReader& Reader);
  void SaveToWriter(TWriter& Writer) const;
  ITSporV2_Ver1* Inregistrare() const { return record_.get(); }

  std::vector<std::unique_ptr<TMetodaCalculSpor>> Variante;
  static constexpr int32_t kVersiune = 13;

 private:
  void Scrie(TWriter& Writer) const;
  struct FromReader {};
  explicit TSpor(FromReader);
  std::unique_ptr<TSporV2> record_;
};

class TListaSporuri {
 public:
  TListaSporuri() = default;
  TListaSporuri(const TListaSporuri&) = delete;
  TListaSporuri& operator=(const TListaSporuri&) = delete;

  int32_t NumarSporuri() const { return static_cast<int32_t>(sporuri_.size()); }
  // Inline: the bonus rules ask it for every bonus of every employee; the
  // failure of a slot outside the list stays out of line.
  TSpor* GetSpor(int32_t i) const {
    if (static_cast<uint32_t>(i) >= sporuri_.size()) [[unlikely]]
      SlotInexistent(i);
    return sporuri_[static_cast<size_t>(i)].get();
  }
  // Puts the bonus in slot i and hands the one it replaces back to the caller.
  std::unique_ptr<TSpor> SetSpor(int32_t i, std::unique_ptr<TSpor> Spor);
  TSpor* Add(std::unique_ptr<TSpor> Spor);
  std::unique_ptr<TSpor> Scoate(int32_t i);
  // The first bonus whose NumeSpor equals the name exactly, or null.
  TSpor* SporDupaNume(const AnsiString& Nume) const;
  // Appends the bonuses read.
  void LoadFromReader(TReader& Reader);
  void SaveToWriter(TWriter& Writer) const;

 private:
  [[noreturn, gnu::cold, gnu::noinline]] static void SlotInexistent(int32_t i);
  std::vector<std::unique_ptr<TSpor>> sporuri_;
};

// ----------------------------------------------------------- deductions

class TRetinere {
 public:
  TRetinere();
  static std::unique_ptr<TRetinere> CreateFromReader(TReader& Reader, bool CuVersiune, bool CuFlaguri);
  void SaveToWriter(TWriter& Writer, bool CuFlaguri) const;
  ITRetinereV2_Ver1* Inregistrare() const { return record_.get(); }

  static constexpr int32_t kVersiune = 2;

 private:
  struct FromReader {};
  explicit TRetinere(FromReader);
  std::unique_ptr<TRetinereV2> record_;
};

class TListaRetineriDB {
 public:
  TListaRetineriDB() = default;
  TListaRetineriDB(const TListaRetineriDB&) = delete;
  TListaRetineriDB& operator=(const TListaRetineriDB&) = delete;

  static std::unique_ptr<TListaRetineriDB> CreateFromReader(TReader& Reader);
  void SaveToWriter(TWriter& Writer) const;

  int32_t Count() const { return static_cast<int32_t>(retineri_.size()); }
  TRetinere* GetRetinere(int32_t i) const;
  // Puts the deduction in slot i and hands the one it replaces back to the caller.
  std::unique_ptr<TRetinere> SetRetinere(int32_t i, std::unique_ptr<TRetinere> Retinere);
  TRetinere* Add(std::unique_ptr<TRetinere> Retinere);
  std::unique_ptr<TRetinere> Scoate(int32_t i);

 private:
  std::vector<std::unique_ptr<TRetinere>> retineri_;
};

}  // namespace data
