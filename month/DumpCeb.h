// The statement dump for the budget centre: the current month's statement as
// one structured text (the month and the institution, every calculation
// variable and column, every employee with his bank data and the value of
// every variable computed for him, the three data files as numbers),
// compressed by Vorpak into the target, with a text rendering of the
// compressed file beside it.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {
class TImageColection;
}

namespace month {

using platform::AnsiString;

// "p" or "n", then the magnitude in base 63, most significant digit first
// ("0".."9", "_", "a".."z", "A".."Z"); zero has no digits.
AnsiString Baza63(int64_t Valoare);

// One file block: the path and name quoted, the length, the bytes as 8-byte
// little-endian numbers four to a line, then "b" and each remaining byte.
// Lines end in CR LF.
QByteArray BlocFisier(const AnsiString& Cale, const AnsiString& Nume, const QByteArray& Continut);

// The text of the dump up to the file blocks (items 1 to 5), for the
// statement as it stands (its columns already rebuilt). Identities are
// numbers handed out in order of appearance, unique in the dump.
class TTextDump {
 public:
  explicit TTextDump(calculation::TImageColection& Stat) : stat_(Stat) {}
  // Progress per employee (index from 0).
  QByteArray Scrie(const std::function<void(int)>& Progres = {});

 private:
  int32_t Identitate(const void* Obiect);
  calculation::TImageColection& stat_;
  std::unordered_map<const void*, int32_t> identitati_;
};

// The employees insured whose personal code fails the check, by name.
std::vector<AnsiString> AngajatiCuCNPGresit(calculation::TImageColection& Stat);

// The whole dump of the current statement: the wait window, the rebuild,
// the text, the saving of the data files, the personal-code dialog (only
// "Ignore" goes on), the compression into Tinta and the rendering. Answers
// whether it went to the end (the target is then judged by its existence);
// errors reach the caller. A failed save of the data files (already shown)
// raises EAbort before anything is written.
bool ScrieDumpCeb(const AnsiString& Tinta, const AnsiString& Redare);

}  // namespace month
