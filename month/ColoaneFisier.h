// Work on one editable statement column for every employee at once: its
// values written to a tab-separated text file, a file's values added to it,
// or the column set to 0. Values are stored as typed values are, through the
// column variable, with a context per employee and no cache.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {
class TImageColection;
}

namespace month {

using platform::AnsiString;

// The statement columns whose variable takes typed values for every employee
// (every column when there are none), by index.
std::vector<int> ColoaneEditabile(calculation::TImageColection& Stat);

// One line per employee: number, tab, name, tab, grouped value.
void ExportaColoana(calculation::TImageColection& Stat, int Coloana, const QString& CaleWindows);

struct TLinieColoana {
  AnsiString Nume;
  int32_t Valoare = 0;
  // The line's number in the file (1-based, empty lines counted).
  int Rand = 0;
};
// The whole file checked: raises "Fisierul %s nu are formatul asteptat" (the
// path) for a line out of format, the conversion error for a value without
// digits. Empty lines keep their place in the numbering and are left out.
std::vector<TLinieColoana> CitesteFisierulColoanei(const std::vector<AnsiString>& Linii, const QString& CaleWindows);

// Adds the file's values to the column, all or nothing: every addition is
// checked before the first value is stored, a sum outside 32 bits with the
// format message, then each value through the checks typing it in the
// statement meets (the field's range, what the month leaves the employee); a
// value refused there refuses the file with a message naming its line, its
// employee and the reason. Returns the message "Fisierul continea %d
// pozitii. %d dintre acestea au fost importate corect".
QString ImportaColoana(calculation::TImageColection& Stat, int Coloana, const QString& CaleWindows);

void StergeColoana(calculation::TImageColection& Stat, int Coloana);

}  // namespace month
