// The 13th-salary statement kept in the configuration: groups of employees by
// staff group, one record per employee with the twelve monthly amounts, and
// the gathering records used while it is built from the archive.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ValueStream.h"

namespace data {

class TInregistrare13 {
 public:
  TInregistrare13() = default;
  static std::unique_ptr<TInregistrare13> CreateFromReader(TReader& Reader);
  void Scrie(TWriter& Writer) const;

  // Luna(0): the amount of the last computation; 1..12: the months. Raise the
  // list-index error outside 0..12 (SeteazaLuna: 1..12).
  int64_t Luna(int32_t Index) const;
  void SeteazaLuna(int32_t Index, int64_t Valoare);
  int64_t Total() const;
  // One twelfth of the total, rounded half up.
  int64_t Media() const;
  // Each first brings the computation up to date with the amount and with the
  // pension rate of the current statement's configuration.
  int64_t Sanatate() const { return Calculat().sanatate; }
  int64_t CAS() const { return Calculat().cas; }
  int64_t Somaj() const { return Calculat().somaj; }
  int64_t BazaImpozabila() const { return Calculat().baza; }
  int64_t Impozit() const { return Calculat().impozit; }
  int64_t TotalRetineri() const { return Calculat().totalRetineri; }
  int64_t RestDePlata() const { return Calculat().rest; }

  AnsiString Nume;
  AnsiString CNP;
  AnsiString Functia;
  bool NumeGasit = false;  // not stored
  bool FunctieGasita = false;

 private:
  struct Rezultate {
    int64_t sanatate = 0, cas = 0, somaj = 0, baza = 0, impozit = 0, totalRetineri = 0, rest = 0;
  };
  const Rezultate& Calculat() const;

  mutable std::array<int64_t, 13> luna_{};
  mutable Rezultate rezultate_;
  mutable int32_t rataCas_ = -1;  // the pension rate of the last computation
  mutable int64_t total_ = 0;
  mutable bool totalVechi_ = true;
};

class TGrupa13 {
 public:
  explicit TGrupa13(int32_t Cheie = 0) : Cheie(Cheie) {}
  static std::unique_ptr<TGrupa13> CreateFromReader(TReader& Reader);
  void Scrie(TWriter& Writer) const;

  int32_t Count() const { return static_cast<int32_t>(inregistrari_.size()); }
  TInregistrare13* Inregistrare(int32_t Index) const;
  TInregistrare13* Add(std::unique_ptr<TInregistrare13> Inregistrare);
  // A new group equal to this one, made by writing it and reading it back:
  // the flags not stored are false in the copy.
  std::unique_ptr<TGrupa13> Copiaza() const;

  int32_t Cheie;  // staff-group code; 1024 for employees no longer listed

 private:
  std::vector<std::unique_ptr<TInregistrare13>> inregistrari_;
};

class TStat13 {
 public:
  TStat13() = default;
  static std::unique_ptr<TStat13> CreateFromReader(TReader& Reader);
  void Scrie(TWriter& Writer) const;

  int32_t Count() const { return static_cast<int32_t>(grupe_.size()); }
  TGrupa13* Grupa(int32_t Index) const;
  // The first group with the key; a new empty one appended when none.
  TGrupa13* GrupaCuCheia(int32_t Cheie);
  // Ascending keys; groups of equal key keep their order.
  void SorteazaGrupele();
  void Clear() { grupe_.clear(); }

  // The year whose salaries the last take-over from the archive took, for the
  // printed heading; 0 when none was taken since the file was read (not stored).
  int32_t AnPreluat = 0;

 private:
  std::vector<std::unique_ptr<TGrupa13>> grupe_;
};

// Replaces what Lista holds with a copy of every group of Stat, in order.
void CopiazaGrupele13(std::vector<std::unique_ptr<TGrupa13>>& Lista, const TStat13& Stat);

// The gathering record of one personal code (months 1..12 at 1..12).
class T13temp {
 public:
  explicit T13temp(AnsiString CNP) : CNP(std::move(CNP)) {}
  AnsiString CNP;
  std::array<int64_t, 13> Suma{};
  std::array<bool, 13> LunaGasita{};
  std::array<int32_t, 13> ProcentVechime{};
  std::array<bool, 13> ProcentStabilit{};
  std::array<int32_t, 13> ConcediuOdihna{};
};

class TLista13temp {
 public:
  // The first entry with exactly that code, else a new one appended.
  T13temp* CautaSauAdauga(const AnsiString& CNP);
  T13temp* Element(int32_t Index) const;
  int32_t Count() const { return static_cast<int32_t>(elemente_.size()); }

 private:
  std::vector<std::unique_ptr<T13temp>> elemente_;
};

}  // namespace data
