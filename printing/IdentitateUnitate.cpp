#include "printing/IdentitateUnitate.h"

namespace printing {

namespace {
std::function<TIdentitateUnitate()>& Sursa() {
  static std::function<TIdentitateUnitate()> s;
  return s;
}
}  // namespace

void InregistreazaIdentitateUnitate(std::function<TIdentitateUnitate()> sursa) { Sursa() = std::move(sursa); }

TIdentitateUnitate IdentitateUnitate() { return Sursa() ? Sursa()() : TIdentitateUnitate{}; }

}  // namespace printing
