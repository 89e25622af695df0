// The days of a month that an employee's employment covers, and whether the
// days typed for him in the closing month make it: the hiring date explains
// a partial first month and the leaving date a partial last one. Month
// closing (every road to it: the wizard's page, the closing itself, the
// headless run) asks here which employees start the new month with its
// working days.
#pragma once

#include <cstdint>

namespace data {
class TAngajat;
class TLunaCurentaDB;
}  // namespace data
namespace calculation {
class TImageColection;
class TContext;
}  // namespace calculation

namespace month {

// The working days of month Luna/An (Monday to Friday, not a legal holiday
// of the month record) from the employee's hiring date to his leaving date
// (the last day of his contract), each where given. ZileLuna when neither
// date falls inside the month; a leaving date before the month DeLa/DeLaAn
// began is taken for an old contract's and does not count.
int32_t ZileAngajare(const data::TAngajat& Angajat, int32_t Luna, int32_t An, const data::TLunaCurentaDB& Sarbatori,
                     int32_t ZileLuna, int32_t DeLa, int32_t DeLaAn);

// The child-care days of the employee's month (paid from the social
// insurance and unpaid), which are neither worked nor leave; none for an
// employee on child-care leave the whole month, whose medical leave already
// counts every working day.
int64_t ZileIngrijireCopilLuna(calculation::TImageColection& Stat, calculation::TContext& X);

// Whether the contract's own dates decide the month after Luna/An, whatever
// days were typed in it: hired after its 1st (the next month is whole) or
// leaving within it (the next month has none of the contract's days, the
// rest leave paid out with the last salary notwithstanding).
bool ContractulDecideLunaUrmatoare(const data::TAngajat& Angajat, int32_t Luna, int32_t An);
// Whether the employee's contract ends within month Luna/An (its leaving
// date, the last day of the contract, falls in it).
bool ContractulSeIncheieInLuna(const data::TAngajat& Angajat, int32_t Luna, int32_t An);

// Whether the employee's days of the month record's month (worked, medical
// and rest leave, with or without child care) make its ZileLuna working
// days, or the part of them his hiring or leaving date leaves him, or his
// contract's dates decide the next month (ContractulDecideLunaUrmatoare).
bool ZileleLuniiExplicate(calculation::TImageColection& Stat, calculation::TContext& X, int32_t ZileLuna);

}  // namespace month
