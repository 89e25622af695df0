// The export mode for the consolidation program: every institution of the
// stored list, its monthly copies of three years and its current data, each
// as a numbered export file, with the index "import_zev.txt".
#pragma once

#include <QString>
#include <optional>

#include "platform/CodePage.h"

namespace shell {

using platform::AnsiString;

inline constexpr const char* kDirectorImport = "C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\";

// An institution whose files the start could not read: a save of another
// program stands beside them. Its data folder and the reason.
struct TUnitateRefuzata {
  AnsiString Folder;
  QString Motiv;
};

// Runs the whole mode over the current statement (which it reloads for every
// copy; without one, the first files that load make it). The index is
// written before the closing message is shown. An institution whose files
// cannot be read beside a save's marker (Refuzata, the start's own, or found
// here) is left out of the export, and a message says so.
void PregatesteCentralizator(const std::optional<TUnitateRefuzata>& Refuzata = std::nullopt);

// True on Windows NT 5.0 and later.
bool EsteNT5SauMaiNou();

// The relocated path of a path under "C:\Temp" (or the root of C) or under
// "C:\Program Files\Morvane SOFT\"; creates the relocated folder.
AnsiString RepozitioneazaDirector(const AnsiString& Cale);

struct TCopieLunara {
  int Luna = 0;
  int An = 0;
  AnsiString FisierDate;  // "salar.bin", "lista angajati.bin" or "luna curenta.bin"
};
// "3-10-A.Z" gives March 2009 and "salar.bin"; raises EConvertError when the
// month or the year is not an integer.
TCopieLunara InterpreteazaNumeCopieLunara(const AnsiString& FileName);

}  // namespace shell
