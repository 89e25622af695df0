// The checked 64-bit arithmetic every amount of the statement goes through:
// exact results within range, the class library's exceptions past it.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/Exceptions.h"

namespace {

// Selects how a row is checked: by its returned value, by EIntOverflow or by EDivByZero.
enum class Rezultat { Valoare, Depasire, ImpartireLaZero };

struct Caz {
  const char* nume;
  // Holds the call unevaluated, so that it runs inside the switch below. Evaluated while the table
  // is built, a failing row would throw before any row was checked.
  std::function<long long()> calcul;
  Rezultat asteptat;
  long long valoare;  // when asteptat is Valoare
};

TEST(AritmeticaVerificata, ResultsAndFailuresAtTheEdgesOfTheRange) {
  using namespace platform;
  // LLONG_MAX / 2 + 1 is 2^62, so doubling it gives 2^63, one past the maximum. LLONG_MIN / -1 is
  // also 2^63 and overflows, yet its remainder is 0, so the mod row expects a value. Division and
  // remainder agree: -7 = 2 * -3 + -1.
  const std::vector<Caz> cazuri = {
      {"add", [] { return CheckedAdd(2, 3); }, Rezultat::Valoare, 5},
      {"add to max", [] { return CheckedAdd(LLONG_MAX - 1, 1); }, Rezultat::Valoare, LLONG_MAX},
      {"add past max", [] { return CheckedAdd(LLONG_MAX, 1); }, Rezultat::Depasire, 0},
      {"add past min", [] { return CheckedAdd(LLONG_MIN, -1); }, Rezultat::Depasire, 0},
      {"sub", [] { return CheckedSub(-2, 3); }, Rezultat::Valoare, -5},
      {"sub past min", [] { return CheckedSub(LLONG_MIN, 1); }, Rezultat::Depasire, 0},
      {"sub past max", [] { return CheckedSub(0, LLONG_MIN); }, Rezultat::Depasire, 0},
      {"mul", [] { return CheckedMul(-7, 6); }, Rezultat::Valoare, -42},
      {"mul past max", [] { return CheckedMul(LLONG_MAX / 2 + 1, 2); }, Rezultat::Depasire, 0},
      {"mul min by -1", [] { return CheckedMul(LLONG_MIN, -1); }, Rezultat::Depasire, 0},
      {"div truncates toward zero", [] { return CheckedDiv(-7, 2); }, Rezultat::Valoare, -3},
      {"div positive", [] { return CheckedDiv(7, 2); }, Rezultat::Valoare, 3},
      {"div by zero", [] { return CheckedDiv(1, 0); }, Rezultat::ImpartireLaZero, 0},
      {"div min by -1", [] { return CheckedDiv(LLONG_MIN, -1); }, Rezultat::Depasire, 0},
      {"mod keeps the dividend's sign", [] { return CheckedMod(-7, 2); }, Rezultat::Valoare, -1},
      {"mod by zero", [] { return CheckedMod(1, 0); }, Rezultat::ImpartireLaZero, 0},
      {"mod min by -1", [] { return CheckedMod(LLONG_MIN, -1); }, Rezultat::Valoare, 0},
  };
  for (const Caz& c : cazuri) {
    // All rows share the same assertions, so the trace tells which row failed.
    SCOPED_TRACE(c.nume);
    switch (c.asteptat) {
      case Rezultat::Valoare:
        EXPECT_EQ(c.calcul(), c.valoare);
        break;
      case Rezultat::Depasire:
        try {
          c.calcul();
          // Reached only when the call returned. The failure is not fatal, so the remaining rows
          // still run.
          ADD_FAILURE() << "no exception";
        } catch (const EIntOverflow& e) {
          EXPECT_EQ(e.Message(), "Integer overflow");
          EXPECT_STREQ(e.ClassName(), "EIntOverflow");
        }
        break;
      case Rezultat::ImpartireLaZero:
        try {
          c.calcul();
          // An exception of another type, such as EIntOverflow, passes this catch and ends the
          // test as failed.
          ADD_FAILURE() << "no exception";
        } catch (const EDivByZero& e) {
          EXPECT_EQ(e.Message(), "Division by zero");
          // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
          EXPECT_STREQ(e.ClassName(), "EDivByZero");
        }
        break;
    }
  }
}

}  // namespace
