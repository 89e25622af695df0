// The printed statement's column headers: the fixed columns, the optional
// columns of the month, and one definition per statement column whose
// captions follow from its group and its variable's special identity; the
// list written to "coloane.out" and the replacements read from "coloane.in";
// the title texts of the printed statement.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"
#include "printing/GridPrinter.h"

namespace month {

using platform::AnsiString;

// The optional columns, by the column groups 452, 600, 700, 800, 900, 1000.
inline constexpr std::array<int32_t, 6> kGrupeOptionale = {452, 600, 700, 800, 900, 1000};
using TOptionale = std::array<bool, 6>;

struct TColoanaStat {
  AnsiString Nume;
  int32_t Grupa = 0;
  int32_t SpecialId = 0;
};

struct TAntetStat {
  printing::TDefinitiiColoane Definitii;  // one per print-grid column
  std::vector<AnsiString> ColoaneOut;     // four lines per statement column
};

// BASS: groups 1250 and 1260 both active. ColoaneIn: the lines of
// "coloane.in" (empty when there is none).
TAntetStat ConstruiesteAntetul(const std::vector<TColoanaStat>& Coloane, const TOptionale& Optionale, bool BASS,
                               const std::vector<AnsiString>& ColoaneIn);

// Year, month name, institution, address, head, prepared by, head's title in
// upper case followed by ", ". A month outside 1 to 12 raises "Anula are
// numai 12 luni!".
std::vector<AnsiString> TitlurileStatului(int32_t An, int32_t Luna, const AnsiString& DenumireUnitate,
                                          const AnsiString& AdresaUnitate, const AnsiString& DirectorUnitate,
                                          const AnsiString& IntocmitDe, const AnsiString& TitluConducator);

// Lines joined with CR LF after each, as the text files of the data folder hold them.
QByteArray LiniiCuCrLf(const std::vector<AnsiString>& Linii);

}  // namespace month
