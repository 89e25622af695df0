// The check of a Romanian personal numeric code typed in the personal sheets.
#pragma once

#include "platform/CodePage.h"

namespace calculation {

// 13 digits, first digit 1, 2, 5 or 6, a valid birth date and the control digit.
bool VerificaCNP(const platform::AnsiString& Text);

}  // namespace calculation
