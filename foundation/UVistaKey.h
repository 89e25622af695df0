// The registry root under which the payroll program keeps its settings.
#pragma once

#include "platform/Registry.h"

namespace foundation {

// HKEY_CURRENT_USER from Windows 6.0 on, HKEY_LOCAL_MACHINE before it.
platform::RootKey CheiaRadacina();

}  // namespace foundation
