// The bank account slips of the current month: for one configured bank, the
// employees paid into accounts there with their advance, their rest to pay or
// their personal-account amount, arranged for the bank's kind in the slip
// window of the printing engine and previewed.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/CodePage.h"

class QWidget;

namespace printing {
class TTemplateDoc;
}

namespace month {

using platform::AnsiString;

// What the slip is for (the current-month window's request).
enum TipBorderou { BorderouConturi = 0, BorderouAvans = 1, BorderouRestDePlata = 2 };

// The layout flags of a generic bank's entry as the slip reads them: one
// character gets a leading "0", a first character other than "0" becomes "3";
// an empty text or one longer than two raises "Eroare".
AnsiString SteaguriAranjare(const AnsiString& Camp);

// Everything after the N-th "|" of a settings entry; empty when it has fewer.
AnsiString DupaSeparator(const AnsiString& Intrare, int N);

// Why the slip of a bank cannot be arranged from its settings entry (the
// last of its name in the bank list): the setting, its value, what it must
// be and where it is corrected; empty when the slip can be arranged.
QString MotivBorderouImposibil(const AnsiString& Banca, const AnsiString& Intrare);

// Fills the slip with the employees of the bank at Index in the configuration
// whose amount is above 0, the total and the signatures, and fills the bank's
// template once. False (nothing appended) when no amount is due. An amount
// below 0 is nothing the bank can pay: the employee is left out, and named
// in Negative ("name: amount") when given.
bool CompleteazaBorderou(printing::TTemplateDoc& Doc, int IndexBanca, TipBorderou Tip, QStringList* Negative = nullptr);

// Arranges a filled slip for the bank's kind, from its settings entry (the
// last of its name). Raises "Eroare" on unreadable layout flags.
void AranjeazaBorderou(printing::TTemplateDoc& Doc, const AnsiString& Intrare);

// The whole command: fills, names the employees left out for a negative
// amount, shows the zero-amount message or arranges (not for personal
// accounts; settings it cannot use are named instead) and previews the
// slip; frees it.
void TiparesteBorderou(QWidget* Fereastra, int IndexBanca, TipBorderou Tip);

// The bank's template, copied from "Generic.rtf" when it is missing; empty
// when there is no "Generic.rtf".
QString SablonBanca(const AnsiString& Banca);

}  // namespace month
