// The fields of the archive tables and of their blank templates, the ones
// the program's readers rely on (the 13th salary, the tax-sheet import, the
// step back, the code recovery).
#pragma once

#include <vector>

#include "platform/Paradox.h"

namespace selbrin {

using platform::ParadoxField;
using platform::ParadoxType;

inline std::vector<ParadoxField> SchemaArhiva() {
  return {{"CNPAngajat", ParadoxType::Alpha, 13},   {"Luna", ParadoxType::Alpha, 2},
          {"Anul", ParadoxType::Alpha, 4},          {"TotalSalariiDeBazaTL", ParadoxType::Long, 0},
          {"SporVechimeTL", ParadoxType::Long, 0},  {"ConcediuOdihna", ParadoxType::Long, 0}};
}

inline std::vector<ParadoxField> SchemaPersoane() {
  return {{"CNP", ParadoxType::Alpha, 13},       {"Nume", ParadoxType::Alpha, 100},
          {"Prenume", ParadoxType::Alpha, 100},  {"Localitate", ParadoxType::Alpha, 60},
          {"Judet", ParadoxType::Alpha, 40},     {"Numar", ParadoxType::Alpha, 20},
          {"CodPostal", ParadoxType::Alpha, 10}, {"Bloc", ParadoxType::Alpha, 20},
          {"Scara", ParadoxType::Alpha, 10},     {"Etaj", ParadoxType::Alpha, 10},
          {"Ap", ParadoxType::Alpha, 10}};
}

inline std::vector<ParadoxField> SchemaDeduceri() {
  return {{"CNP Detinator", ParadoxType::Alpha, 13},
          {"Luna", ParadoxType::Alpha, 2},
          {"Anul", ParadoxType::Alpha, 4},
          {"CNP Persoana Intretinuta", ParadoxType::Alpha, 13},
          {"SotCopilAlta", ParadoxType::Alpha, 1},
          {"Handicap", ParadoxType::Alpha, 1},
          {"CoeficientDeducere", ParadoxType::Long, 0},
          {"DeducereCalculata", ParadoxType::Long, 0}};
}

}  // namespace selbrin
