// The institution's name as the user reads it: the one typed on the
// configuration page "Unitatea scolara", which every window and document
// shows, else the name of the stored institution list (which stays the key
// of the list, of the export index and of the files that rely on it).
#pragma once

#include <QString>

#include "platform/CodePage.h"

namespace shell {

// For the list entry named DenumireLista whose data folder is Cale (as the
// list stores it): the name typed in that institution's configuration, from
// the statement already loaded for the folder, else read from its
// "salar.bin"; the list's name when none was typed or the file cannot be read.
QString DenumireAfisata(const platform::AnsiString& DenumireLista, const platform::AnsiString& Cale);

// The file beside the data files that hands the typed name to the tax-sheet
// program (which reads no payroll file): one line in code page 1250.
inline constexpr char kFisierDenumireUnitate[] = "denumire unitate.txt";

// Writes the current statement's typed name into that file of its data
// folder CaleDate (removes the file when no name is typed). The export mode
// calls it for every institution it exports; a failure is only logged, the
// name being a courtesy of the display.
void ScrieDenumireaPentruFiseFiscale(const platform::AnsiString& CaleDate);

}  // namespace shell
