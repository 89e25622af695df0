/*
 * Takes data::CaleDate first and asks the current statement only when that is empty, then converts
 * the ANSI path to a native one.
 */
#include "calculation/DosarInstitutie.h"

#include "calculation/ImageColection.h"
#include "data/StatementServices.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace calculation {

QString DosarulInstitutiei() {
  platform::AnsiString cale = data::CaleDate;
  if (cale.empty())
    if (const TImageColection* s = StatCurent()) cale = s->DirectorDate;
  return cale.empty() ? QString() : platform::NativePath(platform::FromAnsi(cale));
}

}  // namespace calculation
