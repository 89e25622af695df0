// What an hour of the list "Numar de ore plata cu ora" is worth to the pay
// rule that reads it, said to the user on the list's window: a teacher's
// hours are paid as salary x hours / the hours of the hourly-pay norm of his
// base position (by his teaching seniority and grade), a non-teaching
// employee's at the reference salary of her sheet over its reference hours.
#pragma once

#include <QString>
#include <cstdint>

namespace data {
class TAngajat;
class TListaFunctii;
class TStructuraConfigurare;
}  // namespace data

namespace employees {

// The rule as a whole, with the salary the configuration makes the teachers'
// hours read ("Calculez automat diferente la plata cu ora", "Calculez plata
// cu ora salariul compensat").
QString RegulaPlatiiCuOra(const data::TStructuraConfigurare* Configurare);

// One employee's hour: "1/18 din salariu ..." with what the 18 is, or why
// her hours are not paid. Ore, in hundredths, adds what they come to.
QString UnitateaOreiAngajatului(data::TAngajat& Angajat, const data::TListaFunctii* Functii, int64_t Ore);

}  // namespace employees
