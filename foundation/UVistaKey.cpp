/*
 * Chooses the per-user registry root when the reported Windows major version is at least 6,
 * otherwise the machine-wide one.
 */
#include "foundation/UVistaKey.h"

#include "platform/SystemFacts.h"

namespace foundation {

platform::RootKey CheiaRadacina() {
  return platform::GetWindowsVersion().Major >= 6 ? platform::RootKey::HKEY_CURRENT_USER
                                                  : platform::RootKey::HKEY_LOCAL_MACHINE;
}

}  // namespace foundation
