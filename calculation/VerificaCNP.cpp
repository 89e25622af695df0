/*
 * Turns the text into thirteen digits first, then tests them as numbers, returning false at the
 * first test that fails.
 */
#include "calculation/VerificaCNP.h"

#include <QDate>

namespace calculation {

bool VerificaCNP(const platform::AnsiString& Text) {
  if (Text.size() != 13) return false;
  int d[13];
  for (int i = 0; i < 13; ++i) {
    if (Text[i] < '0' || Text[i] > '9') return false;
    d[i] = Text[i] - '0';
  }
  if (d[0] != 1 && d[0] != 2 && d[0] != 5 && d[0] != 6) return false;
  const int yy = d[1] * 10 + d[2];
  const int mm = d[3] * 10 + d[4];
  const int dd = d[5] * 10 + d[6];
  if (mm == 0 || !QDate::isValid(yy <= 4 ? 2000 + yy : 1900 + yy, mm, dd)) return false;
  static constexpr int kPonderi[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
  int suma = 0;
  for (int i = 0; i < 12; ++i) suma += d[i] * kPonderi[i];
  int control = suma % 11;
  // A remainder of 10 does not fit in one digit, so 1 stands for it: a sum of 21 requires a last
  // digit of 1.
  if (control == 10) control = 1;
  return control == d[12];
}

}  // namespace calculation
