// The Windows registry, kept as one hive file per root below
// <QUENDEL_ROOT>/registry/. Keys and value names are compared without regard
// to case; values are typed (text, 32-bit integer, binary).
#pragma once

namespace platform {

enum class RootKey { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS };

}  // namespace platform
