// Rules of the bonus editor and the bonus list without widgets: the value
// edits' filter, percents as typed and shown, the namesake and the placing of
// an edited or new bonus, and the employees' bonus entries that follow a
// rename by employment kind.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "platform/CodePage.h"

namespace data {
class TSpor;
class TListaSporuri;
class TListaAngajati;
}  // namespace data

namespace employees {

// A key typed in a value edit: the character it inserts, or none when the
// key is dropped. While the text holds no comma '.' becomes ','.
std::optional<QChar> TastaValoare(const QString& text, QChar tasta);
// The text after a change: only digits and ',' are kept.
QString CurataValoare(const QString& text);
// Only digits and ','.
bool DoarCifreSiVirgula(const QString& text);

// A percent typed in a variant ("12,5" -> 125000, "7" -> 70000, "" -> 0);
// none for more than four decimals, which the stored value cannot hold.
std::optional<int64_t> ProcentDinText(const QString& text);
// A stored percent as the variant shows it: 125000 -> "12,5000".
QString TextProcent(int64_t procent);
// A band's percent for the mask "99,9999": 125000 -> "125000", 50000 -> "050000".
QString TextProcentBanda(int64_t procent);
// A fixed value: the text cut at its first comma, as a whole number; an
// empty text raises a conversion error naming the edit `caseta`.
int64_t ValoareFixaDinText(const QString& text, const QString& caseta);

// The last configured bonus whose NumeSpor is exactly the name, or null.
data::TSpor* HomonimSpor(const data::TListaSporuri& lista, const platform::AnsiString& nume);

enum class TPlasareSpor {
  Inlocuieste,        // editing and the namesake is the edited bonus
  IntreabaDuplicat,   // editing: "&Schimbă Numele" (101) / "Salvează ca spor nou" (102)
  IntreabaInlocuire,  // new with a namesake: "&Înlocuieşte spor" (101)
  Adauga,             // new without a namesake
};
TPlasareSpor PlasareSpor(const data::TSpor* editat, const data::TSpor* homonim);

// Every employee's bonus entries switch from the old name to the new one in
// the employments his kind has; the names of the employees of an unknown
// kind are given back (each gets its message).
QStringList RedenumesteSporLaAngajati(data::TListaAngajati& angajati, const platform::AnsiString& vechi,
                                      const platform::AnsiString& nou);

// "Ian 2010" column: "Pe statul de plata", "In grila", "Compensator" or "?".
QString TextIan2010(int32_t clasificare);

// The fifteen bonus categories of the list's menu and the 26 of the editor.
extern const char* const kCategoriiMeniu[15];
QStringList CategoriiSpor();

}  // namespace employees
