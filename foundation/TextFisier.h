// Text files that users edit with other editors (the institution list, the
// description file of an institution, the tax sheets' file and its
// companions): such an editor may have saved them as UTF-8, with or without
// a byte-order mark, where the programs write code page 1250.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/CodePage.h"

namespace foundation {

// Whether the bytes are UTF-8: they start with the UTF-8 byte-order mark, or
// they are valid UTF-8 holding at least one character beyond ASCII. Any
// other text is code page 1250.
bool EsteTextUtf8(const QByteArray& continut);

// The text of a file: UTF-8 (without its byte-order mark) when
// `EsteTextUtf8`, otherwise code page 1250.
QString TextulFisierului(const QByteArray& continut);

// A text read from the file `fisier` (at its line `linie` when above 0) as
// code page 1250, as the files keep it; the Romanian letters with comma below
// become their cedilla forms. A text with a character the code page cannot
// hold is refused with EConvertError, saying what the text fields say of it,
// which text it is and where.
platform::AnsiString TextDinFisierInAnsi(const QString& text, const QString& fisier, int linie = 0);

// Why the file `cale` (a path as the programs write it) cannot be opened for
// reading, in Romanian: it does not exist, a folder stands in its place, the
// user may not read it.
QString MotivulCitiriiEsuate(const QString& cale);

}  // namespace foundation
