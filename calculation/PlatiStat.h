// The statement's pairs of a count and its money: every column that counts
// days or hours, with the money it pays, as the columns declare them (the
// catalogue's columns by their declaration, the user hour columns by the
// amount column that reads them). The evaluators record each employee's
// pair values while his row's values are still in the cache, so that the
// check of amounts paid as 0 reads what the statement already evaluated.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "calculation/Catalog.h"
#include "platform/CodePage.h"

namespace data {
class TAngajat;
}

namespace calculation {

using platform::AnsiString;

class TImageColection;
class TVariabila;
class TContextBaza;

struct TPerecheStat {
  int ColoanaNumar = -1;  // position in the statement's columns
  AnsiString NumeNumar;   // the count column's caption as the statement shows it
  TVariabila* Numar = nullptr;
  std::vector<TVariabila*> Bani;  // summed
  int ColoanaBani = -1;           // the column showing the first money variable, -1 none
  AnsiString NumeBani;            // the money's captions (a column's, else the variable's), " + " between
  TIntrarePlata Intrare = TIntrarePlata::Salariu;
  std::vector<TIntrareLipsa> Intrari;  // the inputs the money is computed from
  // The money is a term of a sum computed with the 2010 rules suspended (the
  // plain hours' money in "Suma"): it is read as that sum reads it.
  bool BaniFaraOrdinul42 = false;
};

// What one employee's pair holds: the count (hundredths for hours) and the
// money; Evaluat false when a value raised past its own failure frame.
struct TValoriPereche {
  int64_t Numar = 0, Bani = 0;
  bool Ore = false;
  bool Evaluat = false;
};

// One employee's pair values, in the order of the pairs: a view of the
// values the pairs hold, valid until they are prepared again.
class TValoriAngajat {
 public:
  TValoriAngajat(const TValoriPereche* Valori, size_t Numar) : valori_(Valori), numar_(Numar) {}
  size_t size() const { return numar_; }
  bool empty() const { return numar_ == 0; }
  const TValoriPereche& operator[](size_t k) const { return valori_[k]; }
  // Raises std::out_of_range past the last pair.
  const TValoriPereche& at(size_t k) const;
  const TValoriPereche* begin() const { return valori_; }
  const TValoriPereche* end() const { return valori_ + numar_; }

 private:
  const TValoriPereche* valori_;
  size_t numar_;
};

// A column's caption as the statement shows it (its variable's table
// caption first).
AnsiString CaptieColoana(const TImageColection& Stat, int Coloana);

// Whether a caption names days or hours: how a column that counts them is
// recognised without its declaration.
bool CaptieDeZileSauOre(const AnsiString& Captie);

// The inputs of the base employment's salary for the days worked, as its
// column declares them: what a money paid from the monthly salary depends on.
std::vector<TIntrareLipsa> IntrariSalariului();

class TPerechiStat {
 public:
  TPerechiStat() = default;
  // The pairs of the statement's columns as they stand (after a rebuild).
  // Declaratie, when given, changes each pair's declaration as it is read:
  // how a check is tried on a column whose declaration leaves an input out.
  explicit TPerechiStat(const TImageColection& Stat, const std::function<void(TPerecheStat&)>& Declaratie = {});

  const std::vector<TPerecheStat>& Perechi() const { return perechi_; }
  // Columns (positions) whose caption names days or hours, that are neither a
  // declared count nor a declared money: a count nobody paired.
  const std::vector<int>& FaraPereche() const { return faraPereche_; }

  // Room for n employees, all unevaluated.
  void Pregateste(int NumarAngajati);
  // Records employee i's pairs and rest to pay in X, whose cache holds his row.
  void Evalueaza(int Angajat, TContextBaza& X);
  int NumarAngajati() const { return static_cast<int>(angajati_.size()); }
  // Raises std::out_of_range for an employee past the prepared ones.
  TValoriAngajat Valori(int Angajat) const;
  // The employee whose row i recorded, null before.
  data::TAngajat* Angajat(int i) const { return angajati_.at(static_cast<size_t>(i)); }
  // The rest to pay of employee i; false when not evaluated.
  bool Rest(int Angajat, int64_t& Valoare) const;

 private:
  std::vector<TPerecheStat> perechi_;
  std::vector<int> faraPereche_;
  // (base salary's pair, secondary pair of the same count), in the order
  // the secondary money is taken out of the base's.
  std::vector<std::pair<size_t, size_t>> secundare_;
  TVariabila* rest_ = nullptr;
  // How each pair is read for an employee, made once with the pairs: its
  // variables side by side, the single money without a sum, and the count's
  // data type where no link forwards it (-1: asked of the row).
  struct TCitirePereche {
    TVariabila* Numar = nullptr;
    TVariabila* Bani = nullptr;  // the money when it is a single variable
    int32_t TipNumar = -1;
    bool Secundar = false;
    bool FaraOrdinul42 = false;
  };
  std::vector<TCitirePereche> citiri_;
  // Employee i's pairs at i × the number of pairs: one block for all.
  std::vector<TValoriPereche> valori_;
  std::vector<std::pair<bool, int64_t>> resturi_;
  std::vector<data::TAngajat*> angajati_;
};

}  // namespace calculation
