// Builds a realistic demo institution (a school in one month) in memory and
// writes its data files through the program's own writers. Tests use it as
// their fixture; the benchmarks use it at 2,000 employees.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "data/DateStat.h"

namespace tools {

struct OptiuniDemo {
  int32_t NumarAngajati = 12;
  int32_t Luna = 10;
  int32_t An = 2008;
  int32_t ZileLucratoare = 23;
  // The main menu saves every IntervalAutoSalvare seconds.
  bool Autosalvare = true;
  int32_t IntervalAutoSalvare = 300;
};

// The statement's objects of the demo school (positions, employees, month),
// for statement index `index`.
std::unique_ptr<data::TDateStatDePlata> CreeazaInstitutiaDemo(int32_t index, const OptiuniDemo& optiuni = {});

// Hires the demo's employee number i (of the model i modulo 12: a teacher
// with the form-master bonus first, the secretary fifth, the part-norm
// teacher paid also by the hour eleventh) into a statement whose positions,
// bonuses and deductions are the demo's, with his inputs of the month.
// The caller refreshes the position indexes (ActualizeazaIndexFunctii).
data::TAngajat& AngajeazaDinDemo(data::TDateStatDePlata& stat, int32_t i, const OptiuniDemo& optiuni);

// Writes the demo school's data files into the data folder (a Windows path
// ending in "\", created when missing).
void ScrieInstitutiaDemo(const data::AnsiString& folder, const OptiuniDemo& optiuni = {});

}  // namespace tools
