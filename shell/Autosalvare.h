// Saving the three data files of the active institution: the main menu's
// timer, the F12 key, Autosalveaza (the switch, the month windows) and the
// shut-down; the notice and marker windows that announce a save.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/CodePage.h"

namespace shell {

using platform::AnsiString;

// Saves "lista angajati.bin", "salar.bin" and "luna curenta.bin" of CaleDate
// as one group (data::TDateStatDePlata::SalveazaFisierele): all three or
// none. A failure is shown in a message saying that memory and the files of
// the previous save are unchanged; true when the three were written.
bool SalveazaCeleTreiFisiere();

// The shut-down's saving: the same group save, its failure reported as the
// start-up's general handler reports. True when the three were written.
bool SalveazaLaIesire();

// The save before a command (the switch, the month windows' commands, month
// closing): saves the three files and shows "Autosalvat in <s> secunde <ms>
// milisecunde" at the top edge. The argument is not used. False when the
// save failed: the message then also says that the command was stopped, and
// the caller must not go on.
bool Autosalveaza(const QString& Text);

// Shows the marker and, when Text is not empty, the notice with Text.
void AnuntaAutosalvarea(const QString& Text);

// A tick of the autosave timer (Manual false) or the F12 key (Manual true):
// saves and announces "Autosalvat in ..." or "Salvat MANUAL in ...". Skips
// without a notice while a switch or an exclusive operation runs. True when
// the three files were saved.
bool SalvarePeriodica(bool Manual);

// "Autosalvat in " / "Salvat MANUAL in " with the seconds and milliseconds
// of an elapsed time, as the date-time formats "s" and "z" write them.
QString TextSalvare(const QString& Inceput, qint64 Milisecunde);

// Reads the three files of CaleDate again into the current statement and
// rebuilds its columns for the payroll statement.
void ReincarcaStatulCurent();

// The journal of an operation that archives and moves the month ("inchidere
// luna.jurnal" in the data folder): written before the archive tables are
// touched, naming the operation and the month being left, and removed when
// the operation ended with the data files and the archive agreeing (the
// moved month saved, or everything put back). A process ended in between
// leaves it for the next start.
enum class TOperatieLuna { Inchidere, PasInapoi };
void IncepeOperatiaLunii(const AnsiString& Cale, TOperatieLuna Operatie, int32_t Luna, int32_t An);
void TerminaOperatiaLunii(const AnsiString& Cale);
// For a start: the message when the data files of Cale are still in the
// month a journal names (the archive may already be changed while the data
// files were not moved); empty otherwise, and a journal whose month was
// moved is removed.
QString OperatiaLuniiIntrerupta(const AnsiString& Cale, int32_t Luna, int32_t An);

// While one exists (month closing, a step back, a one-off command) the timer
// and F12 do not save and announce nothing.
class TOperatieExclusiva {
 public:
  TOperatieExclusiva();
  ~TOperatieExclusiva();
  TOperatieExclusiva(const TOperatieExclusiva&) = delete;
  TOperatieExclusiva& operator=(const TOperatieExclusiva&) = delete;
};
bool OperatieExclusivaInCurs();

// Every announced text (tests, the headless line "NOTICE|<text>").
using ObservatorAnunturi = std::function<void(const QString& Text)>;
ObservatorAnunturi SetObservatorAnunturi(ObservatorAnunturi Observator);

}  // namespace shell
