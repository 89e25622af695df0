// Code page 1250, the code page of every text the suite stores.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// A stored text: code page 1250 bytes.
using AnsiString = std::string;

// Unicode code point of a code page 1250 byte. The five unassigned bytes map
// to the C1 control of the same value, so every byte survives a round trip.
char16_t Cp1250ToUnicode(unsigned char byte);

// The code page 1250 byte of a character, or -1 when the code page lacks it.
// The Romanian letters with comma below map to their cedilla forms.
int UnicodeToCp1250(char32_t ch);

// Code page 1250 bytes to a wide text; lossless on all 256 byte values.
QString FromAnsi(std::string_view text);
// Wide text to code page 1250; a character the code page lacks becomes '?'.
AnsiString ToAnsi(const QString& text);
// UTF-8 (source literals, command lines) to code page 1250.
AnsiString Utf8ToAnsi(std::string_view utf8);
// Code page 1250 to UTF-8.
std::string AnsiToUtf8(std::string_view text);
// The same into `out`, which has room for 3 bytes a character (no character
// of the code page takes more); returns the bytes written.
size_t AnsiToUtf8(std::string_view text, char* out);

}  // namespace platform
