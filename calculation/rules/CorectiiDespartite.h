// Corrections typed on "Suma ore" or "Venit brut" for an employee who holds
// several employments: to which of them a correction belongs, asked once per
// month and amount and remembered in the current month.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

// The four employment indexes of an employee (positions, from 0).
struct TIncadrariAngajat {
  int32_t Baza = 0;
  int32_t Secundara = 0;
  int32_t PCO = 0;
  int32_t Cumul = 0;
};
// IncadrarePCO and IncadrareCumul are 1-based, 0 for none; IndexSecundar is
// used only for an employee with a secondary employment.
TIncadrariAngajat IncadrariAngajat(int32_t IndexBaza, bool EsteSecondat, int32_t IndexSecundar, int32_t IncadrarePCO,
                                   int32_t IncadrareCumul);
// Raises "Posibilitati[n] = -1" for the first index that is -1.
void VerificaIncadrari(const TIncadrariAngajat& I);
// The distinct indexes in the order base, secondary, PCO, cumul.
std::vector<int32_t> IndexuriDistincte(const TIncadrariAngajat& I);

// The answers remembered for the month, keyed by employee name, column
// caption and amount.
struct TRaspunsuriLuna {
  std::function<std::optional<int32_t>(const AnsiString& Nume, const AnsiString& Coloana, int64_t Suma)> Cauta;
  std::function<void(const AnsiString& Nume, const AnsiString& Coloana, int64_t Suma, int32_t Raspuns)> Memoreaza;
};

// The employment a correction of amount Suma on column Coloana belongs to, -1
// when the user closed the question. SumaText is the amount as the statement
// writes it; NumeFunctie gives a position's name for its button.
int32_t AtribuieCorectie(const AnsiString& NumeAngajat, const AnsiString& Coloana, int64_t Suma,
                         const AnsiString& SumaText, const TIncadrariAngajat& I,
                         const std::function<AnsiString(int32_t Index)>& NumeFunctie,
                         const TRaspunsuriLuna& Raspunsuri);

// What the two gross amounts need: the corrections of "Suma ore" and "Venit
// brut" as the context gives them (0 when corrections do not apply) and the
// attribution of a correction.
struct TCorectiiAngajat {
  bool AreDiferente = false;  // the employee record's flag
  int64_t CorectieSumaOre = 0;
  int64_t CorectieVenitBrut = 0;
  std::function<int32_t(const AnsiString& Coloana, int64_t Suma)> Atribuie;
};
int64_t BrutPlataCuOra(int64_t PlataCuOra2, const TIncadrariAngajat& I, const TCorectiiAngajat& C);
int64_t BrutCumul(int64_t CumulDeFunctii, const TIncadrariAngajat& I, const TCorectiiAngajat& C);

}  // namespace calculation
