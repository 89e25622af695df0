// Hours worked: the hours window of the two timesheets, salaries by hours,
// night work, overtime and weekend hours.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

// A box of the hours window read as hundredths of an hour ("12,5" is 1250).
// Raises EConvertError for a text that is not such a number.
int64_t CitesteOre(const QString& Text);

// The hours window: fills the two boxes, shows them, and returns true when
// closed with OK, the boxes as the user left them. Registered by the windows
// layer; without one the edit is not possible and nothing changes. A
// headless run uses its own stand-in instead (logged, answered from
// QUENDEL_ORE "<base>;<secondary>", closed without it).
using FereastraOreFn = std::function<bool(QString& OreBaza, QString& OreSecundara)>;
FereastraOreFn SetFereastraOre(FereastraOreFn Fereastra);

// Edits both timesheets of an employee: shows the window with the current
// values, reads both boxes and only then stores both through Memoreaza; a
// box that is not a number stores neither. Returns true when stored.
bool EditeazaPontaje(int64_t Pontaj1, int64_t Pontaj2,
                     const std::function<void(int32_t Pontaj1, int32_t Pontaj2)>& Memoreaza);

// (s × Pontaj div H) rounded at 100: the salary for hours worked.
int64_t SalarLaOre(int64_t Salar, int64_t Pontaj, int64_t Ore);

// SporDeNoapte of a non-didactic employee.
int64_t SporDeNoapte(int64_t NumarOreNoapte, int64_t Salar, int32_t ProcentSporNoapte, int64_t OreFunctie);

// A bonus of the base employment granted to auxiliary staff, for the hourly
// base of overtime: a fixed amount or a percent (× 10000) of the base.
struct TSporAuxiliar {
  enum Fel { ValoareSimpla, Procent, Altul } Metoda = ValoareSimpla;
  int64_t Val = 0;
  int32_t ProcentSpor = 0;
  const char* NumeClasa = "";  // class name of another method, for its message
};
// The hourly base b: SalarBaza (the employee's own overtime base or the grid
// salary) plus the auxiliary bonuses, each percent taken of SalarBaza.
int64_t BazaOreSuplimentareCuSporuri(int64_t SalarBaza, const std::vector<TSporAuxiliar>& Sporuri);
// The divisor L of overtime and weekend work.
int64_t ImpartitorOre(bool RaportezPcoLaZileSpecificate, int32_t NrOrePcoSpecificat, int32_t ZileLucratoare);
// t div L, plus one when t mod L is at least L div 2.
int64_t ImparteLaOre(int64_t t, int64_t L);
int64_t OreSuplimentare(int64_t b, int64_t Ore75, int64_t Ore100, int64_t L);
int64_t SumaOreSambataDuminica(int64_t b, int64_t Ore, int32_t SporPcoSambataSiDuminica, int64_t L);

// SalarTimpLucratBazaLaOre outside rest leave: a didactic employee is paid
// his grid salary over four weeks of his full norm, a non-didactic one the
// typed salary (method mcSpecificat) or the position's over its base hours;
// under the 2010 rules (SalarDec2009 given) the December 2009 salary of his
// set, whatever the method, as the salary for days worked takes it.
struct TSalarLaOre {
  bool EsteDidactic = false;
  int64_t SalarConformLegiiD = 0;
  int64_t NormaCompletaDidactic = 0;  // hundredths of weekly hours
  int32_t MetodaCalcul = 0;           // of the non-didactic employment
  int64_t ValoareAsociata = 0;
  int64_t SalarFunctie = 0;
  int64_t OreBazaFunctie = 0;
  std::optional<int64_t> SalarDec2009;  // of the employment's set, while the 2010 rules hold
};
int64_t SalarTimpLucratBazaLaOre(const TSalarLaOre& s, int64_t Pontaj1);
// SalarTimpLucratSumaAlba outside rest leave: the secondary position's hours
// pay plus the base position's.
int64_t SalarTimpLucratSumaAlba(const TSalarLaOre& Secundara, int64_t Pontaj2, int64_t SalarBazaLaOre);

// The hourly base with ProcenteCumulateSumaOre set: each auxiliary bonus adds
// the value of the statement's per-bonus variable of its name, evaluated for
// the whole month; ValoareColoana gives null when the statement has none.
int64_t BazaOreSuplimentareCuColoane(int64_t SalarBaza, const std::vector<AnsiString>& SporuriAuxiliare,
                                     const std::function<std::optional<int64_t>(const AnsiString&)>& ValoareColoana);

}  // namespace calculation
