#include "calculation/Restaurare.h"

#include <string>

#include "foundation/DebugLog.h"

namespace calculation {

void JurnalRestaurareEsuata(const char* ce, const char* eroare) noexcept {
  try {
    foundation::ScrieInJurnal(std::string("Restaurare esuata (") + ce + "): " + eroare);
  } catch (...) {
    // The log itself failed: nothing more can be said.
  }
}

}  // namespace calculation
