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
// A link on the folder's path (the folder itself or one above it, below its
// drive) or a link or special file in a data file's place is named as the
// folder layer names it, and `Strain` (if given) is set.
QString LipsaDatelorUnitatii(const platform::AnsiString& Denumire, const platform::AnsiString& Cale,
                             QString* Refuz = nullptr, bool* Strain = nullptr);
// The Romanian refusal of what stands in the way of a data folder: a link on
// its path, or a link or special file in a data file's place; empty when
// nothing does.
QString ObiectStrainInDate(const QString& Dosar);

// The same check for a program that opens the institution (the start, a
// switch): when the folder holds its three files or a save's marker, the
// institution's lock is taken first (shell/BlocareUnitate.h), then the
// interrupted save is finished and the files checked under it, so that
// another machine's lock file is watched once and its holder's refusal
// (EUnitateOcupata) is the only one said. A folder that is missing, or that
// lacks files no save can bring back, gets its message without any lock.
// A lock this call took is released again when the files are missing or
// the check raises: nothing stays behind in a folder that did not open.
// `Luata` (if given) says whether the lock is held by this call, for a
// caller whose load then fails to release it.
QString BlocheazaDateleUnitatii(const platform::AnsiString& Denumire, const platform::AnsiString& Cale,
                                bool* Luata = nullptr);

}  // namespace shell
