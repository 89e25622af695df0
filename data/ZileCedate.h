// The days worked give way, where days are typed, to the days that take
// their place: medical leave, rest leave, child care and the unpaid child
// care of the employee's record. Typed, these are limited by the employee's
// other days alone; once stored, the days worked are cut to what the month
// leaves and the cut is said. Read from a file, every kind keeps to what the
// others leave (TLunaCurentaDB::LimitaInLuna).
#pragma once

#include <QString>

#include "data/Limite.h"
#include "platform/CodePage.h"

namespace data {

class TLunaCurentaDB;

// Whether `declarata` (a list's Limita, limite::ZileMedicale, the record's
// field of unpaid days) declares days that take the days worked' place.
bool IaDinZileleLucrate(const TLunaCurentaDB& Luna, const TLimita& Declarata);

// The range where a value is typed: LimitaInLuna's, without the days worked
// for the days that take their place.
TLimitaLunii LimitaLaTastare(const TLunaCurentaDB& Luna, const TLimita& Declarata, const platform::AnsiString& Nume);

// Once `Declarata`'s days are stored for the employee, his days worked are
// cut to what the month's working days leave beside all his other days; a
// cut is said, naming `Ce` (where the days were typed) and by how much.
void ZileleLucrateFacLoc(TLunaCurentaDB& Luna, const TLimita& Declarata, const platform::AnsiString& Nume,
                         const QString& Ce);

}  // namespace data
