// The filters of the list frame's search boxes: words of a full-text search,
// a prefix of digits, and a number comparison or range. Texts are code page
// 1250 bytes; numbers are fixed-point amounts with four decimals.
#pragma once

#include <vector>

#include "platform/CodePage.h"

namespace taxsheets {

using platform::AnsiString;

// A text folded for searching: Romanian letters made plain, lower case.
AnsiString TextPentruCautare(const AnsiString& text);

// Every word of the search text, in any order, as a substring.
class TFiltruSimpluText {
 public:
  explicit TFiltruSimpluText(const AnsiString& text);
  bool Accepta(const AnsiString& text) const;
  // The same test on a text already folded with TextPentruCautare.
  bool AcceptaPliat(const AnsiString& pliat) const;
  bool Gol() const { return cuvinte_.empty(); }
  const std::vector<AnsiString>& Cuvinte() const { return cuvinte_; }

 private:
  std::vector<AnsiString> cuvinte_;
};

// The field text must begin with the prefix (both reduced to digits when asked).
class TFiltruClasificatiiText {
 public:
  TFiltruClasificatiiText(const AnsiString& text, bool numaiCifre);
  bool Accepta(const AnsiString& text) const;
  AnsiString Prefix;
  bool NumaiCifre;
  int LungimePrefix;
};

// "<a", ">a", "a" (equal) or "a-b" (range); amounts times 10000.
class TFiltruValoriNumerice {
 public:
  explicit TFiltruValoriNumerice(const AnsiString& text);
  bool Accepta(long long valoare) const;
  bool Invalid = false;
  bool Gol = false;
  char Operator = '=';
  long long Minim = 0, Maxim = 0, Operand = 0;
};

// A list of (key, value) pairs in ascending key order, each key once.
class TKytSortedIntegerList {
 public:
  TKytSortedIntegerList() = default;
  // Raises "Incerci sa adaugi %d a doua oara!" for a key already there.
  void Adauga(int cheie, int valoare);
  int Count() const { return static_cast<int>(perechi_.size()); }
  int Cheie(int i) const { return perechi_.at(static_cast<size_t>(i)).first; }
  int Valoare(int i) const { return perechi_.at(static_cast<size_t>(i)).second; }
  void SetValoare(int i, int valoare) { perechi_.at(static_cast<size_t>(i)).second = valoare; }
  int IndexOf(int cheie) const;
  int Capacitate() const { return capacitate_; }

 private:
  // The first index whose key is not smaller than the key.
  int Pozitie(int cheie) const;
  std::vector<std::pair<int, int>> perechi_;
  int capacitate_ = 0;
};

}  // namespace taxsheets
