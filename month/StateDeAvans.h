// The month's advance list "LISTA DE AVANS CHENZINAL": every employee by staff
// group with his position and advance, group totals, totals carried from page
// to page in "REPORT" rows and the general total, drawn with the printing
// engine's page objects on A4 pages.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"

namespace month {

using platform::AnsiString;

// One employee as the list takes him.
struct TAngajatAvans {
  AnsiString Nume;
  AnsiString Functie;
  int32_t Grupa = -1;  // staff group of the base position; -1 without one
  int64_t Avans = 0;
};

constexpr int kRanduriAvans = 32;
constexpr int kColoaneAvans = 5;  // "Nr.", name, position, advance, signature

struct TPaginaAvans {
  int Numar = 0;            // from 1
  int RanduriFolosite = 0;  // rows drawn: 32, fewer on the last page
  std::array<std::array<AnsiString, kRanduriAvans>, kColoaneAvans> Celule;
};

// The pages of the list: employees of staff groups 0 to 30 in group order,
// each group in list order; a group with employees ends with its total. The
// carried total of a page includes every row above it.
std::vector<TPaginaAvans> PaginiAvans(const std::vector<TAngajatAvans>& Angajati);

// The employees of the current statement with their advances (columns
// rebuilt for the payroll statement first).
std::vector<TAngajatAvans> AngajatiiCuAvans();

// Prints the list of the current statement to the default printer (a PDF
// file when none is installed). Errors reach the caller.
void TiparesteStateDeAvans();

}  // namespace month
