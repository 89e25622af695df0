// What the new month takes again from the month being closed, unless the
// user clears it: every non-zero entry of every list the month declares
// (TLunaCurentaDB::ToateListele) and every month's figure of an employee's
// own record (a field declared as typed for one month: the hours and days
// of the month, the holiday and installation bonuses, the differences),
// except what a page of its own of the next-month wizard already lists (the
// days worked, the leaves, the yearly bonuses, the advances). A list or
// field declared later is listed here without a word more.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "data/Limite.h"
#include "platform/CodePage.h"

namespace calculation {
class TImageColection;
}
namespace data {
class TBasicList;
class TCampDeDateMetadata;
class TLunaCurentaDB;
}  // namespace data

namespace month {

using platform::AnsiString;

struct TRaspunsuriLunaUrmatoare;
struct TListaBifata;

// One figure the new month takes again.
struct TSumaPurtata {
  AnsiString Nume;       // the employee's name (the lists' key)
  int32_t Angajat = -1;  // his place in the employee list
  // A list: its place among the month's lists and its label; a field of the
  // employee's record: its name (IndexLista -1).
  int32_t IndexLista = -1;
  AnsiString Camp;
  QString Titlu;  // the list's label or the field's description
  int64_t Valoare = 0;
  QString Text;          // the row shown: employee, title and amount
  bool Eliminat = false;  // cleared in the new month (ticked)
};

struct TSumePurtate {
  std::vector<TSumaPurtata> Intrari;
};

// A month's field of an employee's record: a number declared as typed for
// one month or with a rule of the month (TLimita::ALunii).
bool CampAlLunii(const data::TCampDeDateMetadata& Camp);

// The page of its own that lists a month list's entries, and clears them
// when ticked; null for a list shown among the carried figures. The days
// worked have no check list (the new month sets them, and the page of the
// employees without enough days names those it does not): `FaraPagina` is
// set for them.
const TListaBifata* PaginaListei(const data::TLunaCurentaDB& Luna, const data::TBasicList* Lista,
                                 const TRaspunsuriLunaUrmatoare& R, bool& FaraPagina);

// Every carried figure of every employee, in employee order and then in
// the order the month declares its lists and the record its fields; none
// ticked (a figure is kept unless cleared). An entry a page of its own lists
// for that employee is left to it.
TSumePurtate SumePurtate(calculation::TImageColection& Stat, const TRaspunsuriLunaUrmatoare& R);

// The amount as the row shows it: "150 lei", "12,00 ore", "3 zile".
QString TextSuma(data::TFelLimita Fel, int64_t Valoare);

// Clears the ticked figures in the month now open (the lists' entries and
// the record's fields become 0); the copies and the archive of the closed
// month keep them. A figure whose list or employee is no longer where the
// wizard found it is looked for by its title and name.
void EliminaSumelePurtate(calculation::TImageColection& Stat, const TSumePurtate& Sume);

// Every entry of that name (any letter case) in the list becomes 0.
void GolesteIntrarile(data::TBasicList& Lista, const AnsiString& Nume);

}  // namespace month
