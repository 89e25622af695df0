// Saving the three data files of the active institution: the main menu's
// timer, the F12 key, Autosalveaza (the switch, the month windows) and the
// shut-down; the notice and marker windows that announce a save.
#pragma once

#include <QString>
#include <functional>

namespace shell {

// Saves "lista angajati.bin", "salar.bin" (with the current statement's
// index) and "luna curenta.bin" of CaleDate, in this order. Stops at the
// first failure, which is shown by the default display; true when all three
// were written.
bool SalveazaCeleTreiFisiere();

// The shut-down's saving: every saver runs even when one before it failed;
// each failure is reported as the start-up's general handler reports. True
// when all three were written.
bool SalveazaLaIesire();

// Saves the three files (the savers refuse themselves during a switch) and
// shows "Autosalvat in <s> secunde <ms> milisecunde" at the top edge. The
// argument is not used. Answers whether all three files were saved.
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
