/*
 * Checks that the registry root is the current user's from Windows 6.0 on and the local machine's
 * for the older versions.
 */
#include <gtest/gtest.h>

#include "foundation/UVistaKey.h"
#include "tests/support/TestSupport.h"

TEST(RegistryRoot, ByWindowsVersion) {
  // As text "10.0" sorts before "6.0", so versions must compare as numbers.
  const std::pair<const char*, platform::RootKey> cazuri[] = {
      {"6.0", platform::RootKey::HKEY_CURRENT_USER},  {"6.1", platform::RootKey::HKEY_CURRENT_USER},
      {"10.0", platform::RootKey::HKEY_CURRENT_USER}, {"5.1", platform::RootKey::HKEY_LOCAL_MACHINE},
      {"4.0", platform::RootKey::HKEY_LOCAL_MACHINE},
  };
  for (const auto& [versiune, radacina] : cazuri) {
    testsupport::ScopedEnv env("QUENDEL_WINVER", versiune);
    EXPECT_EQ(foundation::CheiaRadacina(), radacina) << versiune;
  }
}
