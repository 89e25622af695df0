// Restoring steps run from destructors and guards (a flag put back, a list
// taken back): a failure there is written to the debug log and goes no
// further, so that the exception being unwound, if any, reaches its handler
// and the program never ends in std::terminate.
#pragma once

#include <exception>
#include <utility>

namespace calculation {

// Writes "Restaurare esuata (<ce>): <eroare>" to the debug log; never throws.
void JurnalRestaurareEsuata(const char* ce, const char* eroare) noexcept;

template <typename F>
void RestaureazaFaraExceptii(const char* ce, F&& pas) noexcept {
  try {
    std::forward<F>(pas)();
  } catch (const std::exception& e) {
    JurnalRestaurareEsuata(ce, e.what());
  } catch (...) {
    JurnalRestaurareEsuata(ce, "exceptie necunoscuta");
  }
}

}  // namespace calculation
