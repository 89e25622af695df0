// The print preparation of the statement: the print grid of the chosen staff
// groups (employee rows, rows of differences, group totals, the general
// total), the page-sum matrix that goes with it and the general totals saved
// in "archkey.key"; then the printed headers and the hand-over to the grid
// printer as the payroll statement.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "month/AntetStat.h"
#include "printing/GridPrinter.h"
#include "printing/SmartBloc.h"

namespace calculation {
class TImageColection;
}

namespace month {

using TSelectieGrupe = std::array<bool, 31>;

struct TPregatireListare {
  printing::TGrilaTexte Grila;
  int PrimaColoana = 0;  // F: the first statement column of the grid
  TOptionale Optionale{};
  std::unique_ptr<printing::TSmartBloc> Bloc;
  std::vector<int64_t> TotaluriGenerale;  // one per statement column
};

// The optional columns active in the current month.
TOptionale OptionaleLunii(calculation::TImageColection& Stat);

// A value's text in the print grid ("Nu cunosc tipul de variabila!" for
// another type); totals rows: type 0 grouped, any other hundredths.
AnsiString TextListare(int32_t Tip, int64_t Valoare);
AnsiString TextTotal(int32_t Tip, int64_t Valoare);

// Rebuilds the columns (0, False) and fills the preparation for the chosen
// groups; `Progres` is told each employee. Errors reach the caller (what was
// filled stays in `Rezultat`); "archkey.key" is not written here.
void PregatesteListarea(calculation::TImageColection& Stat, const TSelectieGrupe& Selectie, bool ReincepNumaratoarea,
                        TPregatireListare& Rezultat, const std::function<void(int)>& Progres = {});

// The header definitions of a preparation, with "coloane.in" of the data
// folder applied and "coloane.out" written.
TAntetStat AntetulListarii(calculation::TImageColection& Stat, const TOptionale& Optionale);

// Headers, titles and the grid printer, document model 0.
void TiparesteStatul(calculation::TImageColection& Stat, const TPregatireListare& Pregatire);

}  // namespace month
