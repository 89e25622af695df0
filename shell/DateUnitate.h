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
// loading does); else the message for the institution `Denumire`. When a
// save's marker stands there and this program could not take the folder's
// lock to finish it, `Refuz` (if given) receives the refusal's message: a
// caller without the lock leaves the folder out on it instead of asking
// again (a second ask may watch another machine's lock file as long again).
QString LipsaDatelorUnitatii(const platform::AnsiString& Denumire, const platform::AnsiString& Cale,
                             QString* Refuz = nullptr);

}  // namespace shell
