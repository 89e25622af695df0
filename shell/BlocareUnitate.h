// One institution open in one program at a time, across machines: the
// program holds the lock of every data folder it has loaded (the current
// institution and those a quick switch loaded) until it ends.
#pragma once

#include <QString>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"

namespace shell {

using platform::AnsiString;

// Raised when another program holds the folder.
class EUnitateOcupata : public platform::Exception {
 public:
  using platform::Exception::Exception;
};

// The program's start turns the locking on (the command-line modes and the
// tests that load statements in-process take no lock; a test that turns it
// on turns it off again).
void ActiveazaBlocarea(bool Activa = true);
// Takes the lock of a data folder when the locking is on and this program
// does not hold it yet. Raises platform::Exception with the Romanian message
// naming the other program when it holds the folder (EUnitateOcupata), or
// the real reason when the lock cannot be made. True when this call took it
// (false when the locking is off or the lock was already held).
bool BlocheazaUnitatea(const AnsiString& folder);
// Releases the lock of one data folder (a take whose institution did not
// open), removing its lock file.
void ElibereazaUnitatea(const AnsiString& folder);
// Releases every lock held (the program's end).
void ElibereazaUnitatile();

// While a start or a switch of institution watches whether another
// machine's lock file is still refreshed (up to 75 seconds), the program's
// wait window says so; headless, the notice line. Installed once by the
// program's start, for every take of the process (the recoveries of the
// export mode included). It also installs the message of a lock that the
// refresh finds lost (taken over, its folder or its file replaced or gone):
// shown at once on the windows' thread (headless, a MSG line).
void InstaleazaAsteptareaBlocarii();

// The message for a folder held by another program.
QString MesajUnitateOcupata(const QString& folder, const QString& descriere, const QString& fisier);

}  // namespace shell
