#include "calculation/taxes/ZileSiPrestatii.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "calculation/taxes/Aritmetica.h"

namespace calculation::taxes {

void TPachetFelPrestatii::Seteaza(int32_t biti, bool Pune) {
  if (Pune)
    Biti |= biti;
  else if ((Biti & biti) == biti)
    Biti &= ~biti;
}

int32_t CodFelPrestatii(const TBifePrestatii& b) {
  TPachetFelPrestatii p;
  p.Seteaza(1, b.IncapacitateTemporaraDeMunca);
  p.Seteaza(2, b.AccidenteDeMunca);
  p.Seteaza(4, b.PrevenireImbolnaviri);
  p.Seteaza(8, b.SarcinaSiLauzie);
  p.Seteaza(16, b.IngrijireCopilBolnav);
  p.Seteaza(32, b.IngrijireCopilMic);
  p.Seteaza(64, b.RiscMaternal);
  return p.Biti;
}

int64_t SanatateCFAnterior(bool AmCodFiscalAnterior, const AnsiString& CodFiscalAnterior) {
  if (!AmCodFiscalAnterior) return 0;
  int64_t v = 0;
  for (char c : CodFiscalAnterior)
    if (c >= '0' && c <= '9') v = Adun(Inmultesc(v, 10), c - '0');
  return v;
}

int64_t ZiDeData(bool AmData, double Data) { return AmData ? static_cast<int64_t>(std::trunc(Data)) : -2; }

int64_t ZileCMFondCAS(int64_t ConcediiMedicale, int64_t ZileCMFondSalarii) {
  return Scad(ConcediiMedicale, ZileCMFondSalarii);
}

void SchimbaZileCMFondSalarii(int64_t n, const TAccesZileCM& acces) {
  int64_t b = acces.Total();
  if (n < 0)
    throw platform::EConvertError(
        QStringLiteral("Numarul zilelor de concediu medical platite din fondul de salarii nu poate fi negativ (%1).")
            .arg(n));
  // A total of 0 takes the typed days; a larger number than a total already
  // typed would leave the health fund a negative number of days.
  if (b != 0 && n > b)
    throw platform::EConvertError(
        QStringLiteral("Numarul zilelor de concediu medical platite din fondul de salarii (%1) nu poate depasi "
                       "numarul zilelor de concediu medical (%2).")
            .arg(n)
            .arg(b));
  if (b == 0 && n != 0) {
    acces.SchimbaTotal(n);
    // The leave as it now stands: a month holds no more days of leave than
    // it has (said where the leave is cut), and the days paid from the salary
    // fund are a part of that leave.
    b = acces.Total();
    n = std::min(n, b);
  }
  acces.MemoreazaFond(n);
  if (acces.Total() != b) acces.SchimbaTotal(b);
}

}  // namespace calculation::taxes
