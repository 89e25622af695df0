// The salary summaries: every statement column summed over all employees
// after each employee's amounts are split over his positions. The extended
// summary has one row per position, grouped by staff group with totals, and
// prints through the grid document printer; the compact one (the window
// TForm21) has one row per column and one column per staff group in use.
// Both are built here as plain tables of texts, without widgets.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/CodePage.h"
#include "printing/GridPrinter.h"

namespace printing {

using platform::AnsiString;

// What the extended summary hands to the grid document printer.
struct TCentralizatorExtins {
  // Rows of N + 3 texts: running number, position, one per statement
  // column, running number again. Total rows carry '*' in front of every cell.
  TGrilaTexte Celule;
  TDefinitiiColoane Definitii;
  // Year, month name, institution name, address, head, who prepared the
  // document, the head's title in capitals followed by ", ".
  std::vector<AnsiString> Texte;
  // The page sums: row 0 each column's data type, row r + 1 the amounts of
  // grid row r (0 on total rows); N columns.
  std::vector<std::vector<int64_t>> Sume;
};

// The group captions of a statement column by its variable's special id
// (empty when none applies).
struct TGrupeColoana {
  AnsiString Grupa1;
  AnsiString Grupa2;
};
TGrupeColoana GrupeColoanaCentralizator(int32_t SpecialId);

// The outcome of a build: the table, or the name of the employee at which
// the build stopped (the split was stopped, or his position lies in a staff
// group the summary has no room for) with the message to show.
struct TRezultatCentralizator {
  std::optional<TCentralizatorExtins> Centralizator;
  QString Mesaj;
};

// Builds the extended summary of the current statement: rebuilds its
// columns for the summaries (with the uniqueness check), splits every
// employee with the month's amounts and corrections, and lays the rows out.
// Exceptions (column rebuild, split, month outside 1 to 12) reach the caller.
TRezultatCentralizator ConstruiesteCentralizatorExtins();

// Builds and prints the extended summary: "CENTRALIZATOR  SALARII" through
// the grid document printer (model 2). Shows its own failures: "Abort la
// angajatul %s", or "Eroare clasa %s cu mesajul \"%s\"" for an exception.
void TiparesteCentralizatorSalarii();

// The compact summary as the window shows it.
struct TCentralizatorRestrans {
  bool Esuat = false;
  // (columns + 1) rows of (groups in use + 2) texts: row 0 the group names
  // from column 1 and "TOTAL" last, column 0 the statement columns' captions.
  std::vector<std::vector<AnsiString>> Celule;
};

// Fills the compact summary of the current statement (columns rebuilt for
// the summaries). Sets Esuat when the split stops or a position lies in a
// staff group without counted positions ("La angajatul %s functia a fost
// interpretata gresit"); exceptions reach the caller.
TCentralizatorRestrans ConstruiesteCentralizatorRestrans();

// The most rows a page of the compact summary holds (its header row
// included); more rows go on over further pages.
inline constexpr int kRinduriCentralizatorRestrans = 60;

// One text of a compact summary page: X in device units, Y in layout units.
struct TEticheta {
  AnsiString Text;
  int32_t X = 0;
  int32_t Y = 0;
};
// Lays the compact summary out on pages HorzRes wide: the institution, the
// page number and the title at the top, column 0 on every page, then as many
// columns as fit, each Pas (ScaleX(25) / 10) after the widest text of the
// one before; a column that does not fit opens the next page. Rows beyond
// the 59 under the headings of a page go on, under the headings again, on
// the pages that follow it. Raises the grid
// printer's "NU pot incadra documentul in pagina, ..." when a column cannot
// fit beside column 0, before any page is printed.
std::vector<std::vector<TEticheta>> PaginiCentralizatorRestrans(
    const std::vector<std::vector<AnsiString>>& Celule, const AnsiString& Denumire, const AnsiString& Adresa,
    int32_t Luna, int32_t An, int32_t HorzRes, int32_t Pas, const std::function<int32_t(const AnsiString&)>& Latime);

// Prints a compact summary's grid on A4 portrait pages ("TIPARESTE"): one
// print job "Centralizator salarii" on the default printer, no page
// selection, no print file. Printer failures reach the caller.
void TiparesteCentralizatorRestrans(const std::vector<std::vector<AnsiString>>& Celule);

}  // namespace printing
