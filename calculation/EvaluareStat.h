// Evaluation of a whole statement as every evaluator does it: rebuild the
// columns of a variant, then for each employee take his corrections, empty
// the cache and ask each column's variable for its value.
#pragma once

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "calculation/PlatiStat.h"
#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

class TImageColection;

struct TColoanaEvaluata {
  AnsiString NumeColoana;
  int32_t Grupa = 0;
  int32_t IdVariabila = 0;
  int32_t SpecialId = 0;
  int32_t Tip = 0;  // data type of the column's first employee (0 without employees)
};

// The statement's values in one table for the whole statement, one
// allocation however many employees: row i holds employee i's values, one a
// column. Read as rows (Valori[i][j], a loop over the rows).
class TTabelValori {
 public:
  TTabelValori() = default;
  TTabelValori(TTabelValori&& o) noexcept { *this = std::move(o); }
  TTabelValori& operator=(TTabelValori&& o) noexcept {
    date_ = std::move(o.date_);
    randuri_ = std::exchange(o.randuri_, 0);
    coloane_ = std::exchange(o.coloane_, 0);
    return *this;
  }
  TTabelValori(const TTabelValori& o) { *this = o; }
  TTabelValori& operator=(const TTabelValori& o) {
    if (this == &o) return *this;
    RedimensioneazaFaraValori(o.randuri_, o.coloane_);
    std::copy(o.date_.get(), o.date_.get() + randuri_ * coloane_, date_.get());
    return *this;
  }
  // Rows by columns, every value 0.
  void Redimensioneaza(size_t Randuri, size_t Coloane) {
    randuri_ = Randuri;
    coloane_ = Coloane;
    date_.reset(new int64_t[Randuri * Coloane]());
  }
  // Rows by columns whose values are left as they come: for a filler that
  // writes every row whole.
  void RedimensioneazaFaraValori(size_t Randuri, size_t Coloane) {
    randuri_ = Randuri;
    coloane_ = Coloane;
    date_.reset(new int64_t[Randuri * Coloane]);
  }
  size_t size() const { return randuri_; }
  bool empty() const { return randuri_ == 0; }
  size_t NumarColoane() const { return coloane_; }
  std::span<int64_t> operator[](size_t i) { return {date_.get() + i * coloane_, coloane_}; }
  std::span<const int64_t> operator[](size_t i) const { return {date_.get() + i * coloane_, coloane_}; }
  const int64_t* data() const { return date_.get(); }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::span<const int64_t>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;
    const_iterator() = default;
    const_iterator(const TTabelValori* t, size_t i) : t_(t), i_(i) {}
    value_type operator*() const { return (*t_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator c = *this;
      ++i_;
      return c;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const TTabelValori* t_ = nullptr;
    size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, randuri_}; }

 private:
  std::unique_ptr<int64_t[]> date_;
  size_t randuri_ = 0, coloane_ = 0;
};

// The data type of each value. A column's values nearly always share its
// type (its first employee's): a column keeps a type per value only from the
// first of its values that differs.
class TTabelTipuri {
 public:
  void Redimensioneaza(size_t Randuri, size_t Coloane) {
    randuri_ = Randuri;
    coloane_.assign(Coloane, 0);
    celule_.assign(Coloane, {});
    diferite_ = 0;
  }
  // The type of employee i in column j; the rows are set in order.
  void Seteaza(size_t i, size_t j, int32_t Tip) {
    if (i == 0) coloane_[j] = Tip;
    std::vector<int32_t>& c = celule_[j];
    if (c.empty()) {
      if (Tip == coloane_[j]) return;
      c.assign(randuri_, coloane_[j]);
      ++diferite_;
    }
    c[i] = Tip;
  }
  int32_t Tip(size_t i, size_t j) const { return celule_[j].empty() ? coloane_[j] : celule_[j][i]; }
  // The type of column j's first value (0 without employees).
  int32_t TipColoana(size_t j) const { return coloane_[j]; }
  // Whether some value's type differs from its column's.
  bool TipuriPerValoare() const { return diferite_ > 0; }

  class Rand {
   public:
    Rand(const TTabelTipuri* t, size_t i) : t_(t), i_(i) {}
    int32_t operator[](size_t j) const { return t_->Tip(i_, j); }
    size_t size() const { return t_->coloane_.size(); }

   private:
    const TTabelTipuri* t_;
    size_t i_;
  };
  Rand operator[](size_t i) const { return {this, i}; }
  size_t size() const { return randuri_; }

 private:
  size_t randuri_ = 0;
  std::vector<int32_t> coloane_;
  // Per column, its values' types once one differs from the column's.
  std::vector<std::vector<int32_t>> celule_;
  size_t diferite_ = 0;  // columns with a type per value
};

struct TStatEvaluat {
  std::vector<TColoanaEvaluata> Coloane;
  std::vector<AnsiString> Angajati;  // names, in list order
  TTabelValori Valori;               // [employee][column]
  TTabelTipuri Tipuri;               // data type of each value
  // Cells whose evaluation raised past every failure frame: "employee /
  // column: class: message"; such a cell holds 1, the failure value.
  std::vector<QString> Erori;
  // Each employee's count and money pairs, recorded with his row.
  TPerechiStat Perechi;
};

// Rebuilds the columns of `Stat` for the variant and evaluates every
// employee; `Stat` must be the current statement. A failing variable shows
// its message and counts 1; an error that reaches the evaluator itself is
// noted in Erori and its cell holds 1.
TStatEvaluat EvalueazaStatul(TImageColection& Stat, int32_t Varianta);

// Evaluates the columns as they stand, without rebuilding them.
TStatEvaluat EvalueazaColoanele(TImageColection& Stat);

// The evaluated statement as CSV (";" between fields, captions and names in
// quotes): a header with the captions, then one line per employee with the
// values as the statement shows them.
QString StatInCsv(const TStatEvaluat& Stat);

// Every catalogue variable of one employee, one line each: its name, its
// component name and its value (or the error that reached the evaluator).
// Raises when no employee has that name.
QString VariabileleAngajatului(TImageColection& Stat, const AnsiString& Nume);

}  // namespace calculation
