// Amount texts by type code and the conversions between code-page texts and
// wide texts.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/CodePage.h"

namespace foundation {

// The text of an amount by its type code: 0 whole number in groups of three
// ("1.234.567"), 2 hundredths without groups ("1234,56"), 3 bracketed
// ("[125]"), 4 ten-thousandths, 22 hundredths with groups, 42 ten-thousandths
// rounded to hundredths, 422 ten-thousandths shown with four places only when
// needed. Raises "Nu cunosc tipul de date (%d)(%s)" for another code.
platform::AnsiString FormateazaValoarea(int Tip, int64_t Valoare);

// The code page chosen when the program starts (1250 when it keeps the
// Romanian letters, else the system's ANSI code page).
int PaginaDeCodAleasa();

QString AnsiInWide(const platform::AnsiString& Text, int CodePage);
platform::AnsiString WideInAnsi(const QString& Text, int CodePage);

}  // namespace foundation
