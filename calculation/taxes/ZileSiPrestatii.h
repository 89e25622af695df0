// Health-declaration data, the benefit-kind code and the sick-leave days
// split by who pays them.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/CodePage.h"

namespace calculation::taxes {

using platform::AnsiString;

// A set of benefit kinds held as the bits of one integer.
class TPachetFelPrestatii {
 public:
  int32_t Biti = 0;
  // Adds the bits; removes them only when all of them are present.
  void Seteaza(int32_t biti, bool Pune);
};

struct TBifePrestatii {
  bool IncapacitateTemporaraDeMunca = false;  // 1
  bool AccidenteDeMunca = false;              // 2
  bool PrevenireImbolnaviri = false;          // 4
  bool SarcinaSiLauzie = false;               // 8
  bool IngrijireCopilBolnav = false;          // 16
  bool IngrijireCopilMic = false;             // 32
  bool RiscMaternal = false;                  // 64
};
int32_t CodFelPrestatii(const TBifePrestatii& b);

// The digits of a fiscal code read as a number (0 without a code or digits).
int64_t SanatateCFAnterior(bool AmCodFiscalAnterior, const AnsiString& CodFiscalAnterior);
// A date as a day number (whole days from 30 December 1899), -2 without one.
int64_t ZiDeData(bool AmData, double Data);

// Sick-leave days paid by the health fund: the total less those paid from
// the salary fund.
int64_t ZileCMFondCAS(int64_t ConcediiMedicale, int64_t ZileCMFondSalarii);

// Typing the sick-leave days paid from the salary fund. The total is read and
// set through the change rule of the total sick-leave days; the fund's list
// stores the days. More fund days than sick-leave days, or a negative number,
// is refused with an exception and nothing changes.
struct TAccesZileCM {
  std::function<int64_t()> Total;
  std::function<void(int64_t)> SchimbaTotal;
  std::function<void(int64_t)> MemoreazaFond;
};
void SchimbaZileCMFondSalarii(int64_t n, const TAccesZileCM& acces);

}  // namespace calculation::taxes
