// User-defined totals: each a signed sum of other columns chosen by their
// special ids, described in "totaluri.cfg" of the institution's data folder
// (read, never written).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

class TVariabila;

// One term of a total.
struct TNodSuma {
  TVariabila* VariabilaTermen = nullptr;  // bound by the rebuild; not owned
  int32_t SpecialIdTermen = 0;
  AnsiString NumeTermen;
  bool Aduna = true;
  bool CuLunaIntreaga = false;
};

// One record of the file.
struct TVariabilaTotal {
  AnsiString Denumire;
  AnsiString Antet1;
  AnsiString Antet2;
  std::vector<TNodSuma> Termeni;
  int32_t SpecialIdTotal = 0;
};

// Reads the totals of the file into `totaluri`, one record after another.
// A missing file means no totals. A file that ends early or holds a value of
// the wrong type raises the reader's error; the records read before the
// faulty one are then already in `totaluri`.
void CitesteTotaluri(const QString& caleWindows, std::vector<std::unique_ptr<TVariabilaTotal>>& totaluri);

// The file name inside a data folder.
inline constexpr const char* kFisierTotaluri = "totaluri.cfg";

}  // namespace calculation
