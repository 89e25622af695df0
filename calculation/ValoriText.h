// The text of a value by its data type (0 grouped whole number, 2 hundredths,
// 3 packed pair shown raw) and the reading of typed text back into a value;
// the month names.
#pragma once

#include <array>
#include <cstdint>

#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

AnsiString ValoareInText(int32_t Tip, int64_t Valoare);
int64_t TextInValoare(const AnsiString& Text, int32_t Tip);
int64_t TextInIntreg(const AnsiString& Text);
// An amount to hundredths: at most one "," and at most two decimals.
int64_t TextInSute(const AnsiString& Text);
AnsiString EliminaPuncte(const AnsiString& Text);

// "Ianuarie" to "Decembrie"; index 0 is empty so that the month number indexes it.
extern const std::array<const char*, 13> NumeLuni;

}  // namespace calculation
