// The rules of the seniority assistant: the months a period row counts, the
// three seniorities of the rows, and the calculator built from them.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace data {
class TCalculVechime;
}

namespace employees {

enum class TFelPerioada { Invatamant, Catedra, Afara };

struct TRandVechime {
  // Start day, month, year, end day, month, year, as typed.
  std::array<QString, 6> Date{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
  QString Dimensiune;  // "1, 00"; '*' in an empty place
  TFelPerioada Fel = TFelPerioada::Invatamant;
};

struct TCorectiiVechime {
  QString Invatamant, Totala, Catedra;
};

// The months of a row, nothing when a field is not valid ("NU"). An empty
// date field counts as 0 here.
std::optional<int32_t> LuniRand(const TRandVechime& rand);
// The dimension in hundredths of a norm (100 a full norm), nothing while a
// place is empty.
std::optional<int32_t> DimensiuneRand(const QString& text);
// The dimension's text for a stored percent: 5 "0, 05", 75 "0, 75", 100 "1, 00".
QString TextDimensiune(int32_t procent);
// The kind after a click, a double click or the space bar.
TFelPerioada FelUrmator(TFelPerioada fel);
QString TextFel(TFelPerioada fel);

struct TRezultateVechime {
  int32_t Invatamant = 0, Catedra = 0, Totala = 0;
};
TRezultateVechime CalculeazaVechimea(const std::vector<TRandVechime>& randuri, const TCorectiiVechime& corectii);
// "Vechimea în învăţământ acumulată: ", "Vechimea la catedră: ", "Vechimea totală acumulată: ".
QString TextRezultat(const char* prefix, int32_t luni);

// True when every field of every row is filled and valid: the building step
// finds an empty field not valid, so OK checks it first.
bool RanduriComplete(const std::vector<TRandVechime>& randuri);
// The rows of a calculator's periods, and its corrections.
std::vector<TRandVechime> RanduriDinVechime(const data::TCalculVechime& v);
TCorectiiVechime CorectiiDinVechime(const data::TCalculVechime& v);
// A new calculator of the statement's current month from the rows; nothing
// when a field is not valid.
std::unique_ptr<data::TCalculVechime> ConstruiesteVechimea(const std::vector<TRandVechime>& randuri,
                                                           const TCorectiiVechime& corectii, int32_t idStat);

}  // namespace employees
