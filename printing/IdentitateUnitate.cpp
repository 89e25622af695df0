#include "printing/IdentitateUnitate.h"

namespace printing {

namespace {
std::function<TIdentitateUnitate()>& Sursa() {
  static std::function<TIdentitateUnitate()> s;
  return s;
}
}  // namespace

void InregistreazaIdentitateUnitate(std::function<TIdentitateUnitate()> sursa) { Sursa() = std::move(sursa); }

TIdentitateUnitate IdentitateUnitate() {
  if (!Sursa()) return TIdentitateUnitate{};
  TIdentitateUnitate u = Sursa()();
  // The head's title is "Director" unless the institution names another; an
  // institution started from its description file names none, and the
  // signature line must still say who signs.
  if (u.TitluConducator.find_first_not_of(' ') == AnsiString::npos) u.TitluConducator = "Director";
  return u;
}

}  // namespace printing
