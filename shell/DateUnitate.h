// Whether an institution of the list has its data files before the program
// takes its statement: an institution added to the list whose data folder
// is missing or empty gets a message naming it and its folder, never a
// file error of the loader.
#pragma once

#include <QString>

#include "platform/CodePage.h"

namespace shell {

// The three files of an institution's data folder.
inline const char* const kFisiereDate[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

// Empty when the folder `Cale` (a Windows path ending in "\") holds the
// three data files (a save interrupted there is finished first, as the
// loading does); else the message for the institution `Denumire`.
QString LipsaDatelorUnitatii(const platform::AnsiString& Denumire, const platform::AnsiString& Cale);

}  // namespace shell
