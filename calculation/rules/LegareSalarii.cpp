#include "calculation/rules/LegareSalarii.h"

#include "calculation/CatalogVariabile.h"

namespace calculation {

void LeagaSalarii(TCatalogVariabile&) {}

}  // namespace calculation
