// What the two employee lists compute without a window: the search by words,
// the quick-information texts, the studies text, the alphabetical reordering
// of the payroll order, the stored column widths and the rename check.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TAngajat;
class TListaAngajati;
}  // namespace data

namespace employees {

using platform::AnsiString;

// The search text as the list searches it: trimmed, A-Z lowered, everything
// but a-z made a blank, runs of blanks made one, trimmed again.
AnsiString NormalizeazaCautarea(const AnsiString& text);
// The words of the search text (none for an empty one).
std::vector<AnsiString> CuvinteCautare(const AnsiString& text);
// True when every word occurs in the name (A-Z lowered, trimmed).
bool NumeleSePotriveste(const AnsiString& nume, const std::vector<AnsiString>& cuvinte);
// The employees shown for a search text, in list order.
std::vector<data::TAngajat*> AngajatiGasiti(const data::TListaAngajati& lista, const AnsiString& text);

// The kinds of quick information beside a name.
enum class TInfoRapida { Niciuna, CNPAdresa, ContBancar, PersoaneInIntretinere, Incadrare };
AnsiString TextInfoRapida(TInfoRapida tip, const data::TAngajat& a);

// The studies text of a teaching employee by GradDidactic; Valid is false
// when the level or the grade is out of range (the list then reports it).
struct TStudii {
  AnsiString Text;
  bool Valid = true;
};
TStudii TextStudii(int32_t gradDidactic);

// The key of the alphabetical order: the name without Romanian letters,
// trimmed and lower-cased.
AnsiString CheieAlfabetica(const data::TAngajat& a);
// Sorts the payroll order by that key with exchanges of neighbours only, so
// that equal keys keep their order. Returns the number of exchanges.
int OrdoneazaAlfabetic(data::TListaAngajati& lista);

// The six stored column widths of the older list; none when the text does
// not hold exactly six integers.
std::optional<std::array<int, 6>> LatimiColoane(const QString& text);
QString TextLatimiColoane(const std::array<int, 6>& latimi);

// The rename check: the index of another row (searched after `rand`, then
// from the top) whose name equals `nou` regardless of case, -1 when none.
int RandCuAcelasiNume(const std::vector<QString>& nume, int rand, const QString& nou);

// Compares two names as the older list shows them by name: a Romanian
// collator, case-sensitive.
int ComparaNumeRomanesc(const QString& a, const QString& b);

}  // namespace employees
