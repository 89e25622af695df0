// A stand-in of the maker's compression library: gzip through zlib, written
// atomically, so a target exists only when the whole file was compressed.
#include "tools/vorpak/Vorpak.h"

#include <exception>

#include "platform/CodePage.h"
#include "platform/Gzip.h"

extern "C" int ComprimaFisierD6(const char* Sursa, const char* Tinta) {
  if (!Sursa || !Tinta) return 0;
  try {
    platform::CompressFileGzip(platform::FromAnsi(Sursa), platform::FromAnsi(Tinta), 9);
    return 1;
  } catch (const std::exception&) {
    // Nothing crosses the library's edge; no target tells the caller.
    return 0;
  }
}
