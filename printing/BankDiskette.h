// The bank diskette files: the slip's records written in each bank's format
// and turned into the bank's file by the bank's own programs, then copied to
// the diskette (drive A:). No widgets here: the slip asks for the payment
// date and calls GenereazaDischeta.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"

namespace printing {

// The bytes of a file by its Windows path; EFOpenError when it cannot be opened.
QByteArray CitesteFisier(const QString& cale);
// The lines of a text split at CR LF, CR or LF, as raw code-page bytes.
std::vector<platform::AnsiString> LiniiText(const QByteArray& b);

using platform::AnsiString;

// One record of the slip's data set, in the order the caller appends them.
struct TInregistrareBorderou {
  int32_t numar = 0;
  AnsiString nume, cont, serie, suma, cnp, func;  // suma: whole lei with '.' between groups
};
using TSetBorderou = std::vector<TInregistrareBorderou>;

// Bank kinds of the slip's diskette button.
enum TipDischeta { DischetaBCR = 1, DischetaBRD = 2, DischetaGenerica = 3 };

// An account written as an IBAN: two letters, two digits, then letters and
// digits, 15 or more in all, once blanks, dashes and a leading "IBAN" are
// left out.
bool ArataCaIBAN(const QString& Cont);
// An account as it is stored and written for the bank: one written as an
// IBAN ("IBAN RO97 BRDE 180S V123 4567 8900") in capitals without its prefix,
// blanks and dashes ("RO97BRDE180SV12345678900"); any other account as typed,
// without the blanks around it.
QString ContBancar(const QString& Cont);
AnsiString ContBancarAnsi(const AnsiString& Cont);

// The payment date as text: the year with at least four digits, the month and
// the day in two; anything but 8 characters raises Exception "?!#200".
AnsiString TextDataPlatii(int Zi, int Luna, int An);
// The payment date's check: a day, month and year that make no date of the
// calendar (31.02.2008) give the message that refuses it; empty when the
// date exists.
QString VerificaDataPlatii(int Zi, int Luna, int An);

// The records whose account is longer than the 11 characters of the BCR
// file's field: each "name: account (in fisier: first 11)", in slip order.
QStringList ConturiPreaLungiFcard(const TSetBorderou& AA);

// The last entry of a bank list (entries "name|kind|...") whose name equals
// NumeBanca; empty when there is none.
AnsiString SetariBancaPentru(const std::vector<AnsiString>& Lista, const AnsiString& NumeBanca);
// The 1-based '|' field of an entry; empty past its end.
AnsiString CampSetari(const AnsiString& Setari, int Index);

// An amount text with every '.' removed, read as a whole number; raises
// EConvertError as the class library does for a text that is none.
int64_t SumaFaraPuncte(const AnsiString& Suma);

// One 63-character line of the BCR text files.
AnsiString LinieFcard(const AnsiString& Cod, const AnsiString& Cont, const AnsiString& Suma, const AnsiString& Data);
// The BCR text: the total line, then one line per record, each ended by CR LF.
AnsiString ContinutFcard(const TSetBorderou& AA, const AnsiString& Cod, const AnsiString& Data);
// BRD: "A.txt" and "input.txt".
AnsiString ContinutATxt(const TSetBorderou& AA);
AnsiString ContinutInputTxt(const AnsiString& Cod, int Zi, int Luna, int An, int64_t Total);
// The generic diskette file "A:\sume.txt".
AnsiString ContinutSume(const TSetBorderou& AA);

// The folders of the banks' programs.
QString DirectorBCR();  // "C:\Quendel\DLL\CRPBCR\"
QString DirectorBRD();  // "C:\Quendel\DLL\CRPBRD\"

// Starts the program (no arguments, the current folder as working folder),
// waits up to Milisecunde and, when Termina is set, ends a program still
// running. Mediu names environment variables the program gets ("NAME=value").
// An exception on the way is shown as "<class>: <message>". Returns what
// the user is to hear should the program leave no file: what it wrote to
// its standard error, that it ended with an error code or that it was
// stopped at its time-out, each after the program's name; empty when it
// said nothing and ended well.
QString RuleazaSiAsteapta(const QString& Cale, int Milisecunde, bool Termina, const QStringList& Mediu = {});

// Makes the bank's diskette for the records (TipBanca as the slip's button
// tag, Setari the bank's entry of the bank list). Messages go through the
// message sink; failures named by the class library raise. A payment date
// that does not exist raises its message before any file is touched; for
// BCR, accounts longer than the file's field are named first and the user
// chooses whether the file is written with them cut (the bank's layout).
void GenereazaDischeta(int TipBanca, const TSetBorderou& AA, const AnsiString& Setari, int Zi, int Luna, int An);

}  // namespace printing

namespace printing {
// Writes the stand-ins of the banks' programs ("CRP.COM", "step1.com",
// "step2.com"; each says, through the diskette action's own failure path,
// that the bank's program is not available here) and BCR's empty table
// "F2.DBF", each only when missing. Called by the start-up.
void InstaleazaProgrameleBancilor();
// Writes an executable file (a stand-in program) atomically.
void ScrieProgram(const QString& Cale, const QByteArray& Continut);
}  // namespace printing
