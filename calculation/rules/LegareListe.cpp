#include "calculation/rules/LegareListe.h"

#include "calculation/CatalogVariabile.h"

namespace calculation {

void LeagaListe(TCatalogVariabile&) {}

}  // namespace calculation
