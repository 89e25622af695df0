// Evaluation of a whole statement as every evaluator does it: rebuild the
// columns of a variant, then for each employee take his corrections, empty
// the cache and ask each column's variable for its value.
#pragma once

#include <QString>
#include <cstdint>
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

struct TStatEvaluat {
  std::vector<TColoanaEvaluata> Coloane;
  std::vector<AnsiString> Angajati;          // names, in list order
  std::vector<std::vector<int64_t>> Valori;  // [employee][column]
  std::vector<std::vector<int32_t>> Tipuri;  // data type of each value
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
