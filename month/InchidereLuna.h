// Month closing and stepping back a month: the copies of the data files in
// "jmpdb", the total check against "archkey.key", the hand-over to the
// archiving library, the wizard's clean-ups, the month moved and the offer
// to restore a month kept earlier.
//
// Both operations are all or nothing past their first questions: before the
// archiving library runs (or the archive rows are deleted) the archive
// tables and the saved data files are kept aside; any failure after that
// puts the tables back and reads the saved files back into the statement,
// and success saves the three data files at once.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "month/SumePurtate.h"
#include "platform/CodePage.h"

class QWidget;

namespace calculation {
class TImageColection;
class TVariabila;
}  // namespace calculation

namespace month {

using platform::AnsiString;

// One of the wizard's check lists: employee names, each ticked or not.
struct TListaBifata {
  std::vector<std::pair<AnsiString, bool>> Intrari;
  // What the list shows beside each name (the amounts), when it has that.
  std::vector<QString> Detalii;
  // The first entry of that name (letter case aside) decides.
  bool Bifat(const AnsiString& Nume) const;
  // Whether the list shows that name (letter case aside), ticked or not.
  bool Contine(const AnsiString& Nume) const;
};

// The wizard's answers that month closing reads.
struct TRaspunsuriLunaUrmatoare {
  int32_t An = 0, Luna = 0, Zile = 0;
  TListaBifata Medicale, Odihna, Prime, Diferente;
  // The advances ticked are cleared in the new month; the others are kept.
  TListaBifata Avansuri;
  // Every other figure the new month takes again: those ticked are cleared
  // in it, the others kept.
  TSumePurtate Purtate;
  // The automatic salary reduction of the closing month goes on into the
  // new month (or, into the first month the law cut, starts there).
  bool MutaReducerea = false;
  // Its percent when the configuration does not hold one yet (x 10000);
  // 0 keeps the configuration's.
  int32_t ProcentReducere = 0;
};

// What the window gives the two operations.
struct TGazdaCiclu {
  QWidget* Fereastra = nullptr;
  // Shows the next-month wizard; false when it was not finished.
  std::function<bool(TRaspunsuriLunaUrmatoare&)> Vrajitor;
  // Refreshes the header (the text for an unknown month).
  std::function<void(const QString& Altfel)> ActualizeazaAntet;
  // The month label's text, for the restore question.
  std::function<QString()> TextLuna;
};

// The archiving library's fixed path.
inline const QString kCaleSelbrin = QStringLiteral("C:\\Quendel\\DLL\\Selbrin.dll");

// "Button1Click": answers true when the month moved.
bool InchideLuna(TGazdaCiclu& Gazda);
// "FaCeva": answers true when the month moved back.
bool PasInapoi(TGazdaCiclu& Gazda);

// The three copies of a month: "<data folder>jmpdb\<key>-A.Z" ... "-C.Z".
QStringList CaiCopii(const AnsiString& CaleDate, int32_t Luna, int32_t An);
// Compresses the three data files into the month's copies. Each is written
// beside its name, checked to decompress to its source and only then
// renamed over the old copy; a failure raises naming the file.
void FaCopiileLunii(const AnsiString& CaleDate, int32_t Luna, int32_t An);
// Decompresses the three copies and checks them all, then replaces the
// three data files together; a failure leaves the data files as they were.
void RestaureazaCopiile(const AnsiString& CaleDate, int32_t Luna, int32_t An);

// The total check: every column's total over every employee (a packed
// type-3 value counts its two halves, as printing adds them) against the
// lines of "archkey.key". Empty when they agree; raises EConvertError for a
// line that is not an integer.
QString VerificaTotalurile(calculation::TImageColection& Stat, const QByteArray& Archkey);
// The question shown for a problem text (cut to 512 characters).
QString MesajDiferente(QString Problema);

// The statement's variables behind the wizard's lists of leaves, bonuses and
// advances, found by name once: the wizard ticks an employee when one of
// them holds a value, and the closing clears the same ones for him.
struct TVariabileleListelor {
  explicit TVariabileleListelor(calculation::TImageColection& Stat);
  // Medical leave, in any of its three variables.
  calculation::TVariabila& ConcediiMedicale;
  calculation::TVariabila& ConcediuCASTransfer;
  calculation::TVariabila& ConcediuFondSalarii;
  calculation::TVariabila& ConcediiOdihna;
  // The yearly bonus, at this school and at others.
  calculation::TVariabila& PrimaScoalaBaza;
  calculation::TVariabila& PrimaAlteScoli;
  calculation::TVariabila& Avans;
  calculation::TVariabila& AvansAlteVenituri;
};

// Step 11: the clean-ups of the ticked employees; answers the indexes of the
// employees that worked the whole closing month (ZileLuna days: worked,
// leave and child-care days together, counted before the carried figures
// ticked are cleared, last), or the part of it that their hiring or leaving
// date leaves them, and those whose contract's dates decide the new month
// (ZileleLuniiExplicate).
std::vector<int> AplicaCurateniile(calculation::TImageColection& Stat, const TRaspunsuriLunaUrmatoare& R,
                                   int32_t ZileLuna);
// Step 13: worked days := new working days - medical - holiday leave - the
// child-care days the month's list keeps, for those employees only; the
// working days are those of the new month that the employee's contract
// covers (a leaving date in the new month or the one closed cuts them).
void ReseteazaZileleLucrate(calculation::TImageColection& Stat, const std::vector<int>& Angajati, int32_t ZileNoi);

// Fault injection for tests: called at the named points of both operations
// ("curatenie", "mutare", "resetare", "restaurare", "salvare", "stergere");
// an exception raised there fails the operation at that point.
using SondaCiclu = std::function<void(const char* Punct)>;
void SetSondaCiclu(SondaCiclu Sonda);

}  // namespace month
