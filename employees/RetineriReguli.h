// Rules of the deduction editor without widgets: the percent as the editor
// shows and reads it, the namesake, where an edited or new deduction goes,
// and the employees' and the month's references that follow a rename.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/CodePage.h"

namespace data {
class TRetinere;
class TListaRetineriDB;
class TListaAngajati;
class TListaRetineri;
}  // namespace data

namespace employees {

// A percent in hundredths as the mask edit shows it: 500 -> "05,00".
QString TextProcentRetinere(int64_t valoare);
// The mask's text back in hundredths: "12,50" -> 1250.
int64_t ProcentRetinereDinText(const QString& text);

// The last configured deduction of exactly that name, or null.
data::TRetinere* HomonimRetinere(const data::TListaRetineriDB& lista, const platform::AnsiString& nume);

// What OK does with the new deduction, after the editor's checks.
enum class TPlasareRetinere {
  Inlocuieste,        // takes the place of the edited one, no question
  IntreabaDuplicat,   // editing: "&Schimbă Numele" (101) / "Salvează retinere nouă" (102)
  IntreabaInlocuire,  // new with a namesake: "&Inlocuieşte" (101)
  Adauga,             // new without a namesake
};
TPlasareRetinere PlasareRetinere(const data::TRetinere* editata, const data::TRetinere* homonim);

// An answer that would leave two deductions of one name is refused with
// this text: the employees find deductions by name.
extern const char* const kNumeDuplicat;
// For the question of an edited deduction: false when the answer `raspuns`
// (101 or 102) would leave two of the name.
bool RaspunsPermis(const data::TRetinere* editata, const data::TRetinere* homonim, int raspuns);

// The deduction's old name becomes the new one in every employee's list of
// deductions and in the month's list of amounts.
void RedenumesteRetinerea(data::TListaAngajati& angajati, data::TListaRetineri* luna, const platform::AnsiString& vechi,
                          const platform::AnsiString& nou);

// The places of a new deduction. Each hands back what it takes out.
void PuneInLocul(data::TListaRetineriDB& lista, const data::TRetinere* vechi, std::unique_ptr<data::TRetinere> nou);

}  // namespace employees
