// The take-over of the 13th salary from the monthly archive: each person's
// base salary of every month of a year, worked out from the archive rows
// (base salaries, seniority bonus, holiday pay), with the error texts of the
// months it could not decide; then the statement's groups built from it.
// No tables, no windows: the wizard reads the tables and hands the rows in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/Salariul13.h"
#include "platform/CodePage.h"

namespace month {

using platform::AnsiString;

// The fields of one row of "arhiva.DB" that the take-over reads.
struct TRandArhiva13 {
  AnsiString CNPAngajat;
  AnsiString Luna;
  AnsiString Anul;
  int64_t TotalSalariiDeBazaTL = 0;
  int64_t SporVechimeTL = 0;
  int64_t ConcediuOdihna = 0;
};

// What the take-over gathered: one entry per personal code, and the error
// texts ("<CNP>|<message>", each text once, in order of appearance) with the
// number of errors counted.
struct TPreluare13 {
  data::TLista13temp Lista;
  std::vector<AnsiString> Erori;
  int NumarErori = 0;
};

// The seniority percent (0, 5, ..., 25) whose bonus on Baza is nearest to
// Spor; the smaller on a tie.
int32_t ProcentVechimePotrivit(int64_t Baza, int64_t Spor);
// Holiday pay without its seniority bonus at Procent.
int64_t ConcediuFaraSpor(int64_t Concediu, int32_t Procent);
// The indexation factor of a month's amounts (1 for January and February).
long double FactorIndexare(int32_t Luna);
// Whether month K's base with its percent matches month M's holiday pay.
bool LunilePotrivesc(const data::T13temp& E, int32_t K, int32_t M);

// The rows of the year whose base plus holiday pay is not 0. Raises
// EConvertError for a month text that is not a number, EListError for a
// month outside 1..12.
std::unique_ptr<TPreluare13> PreiaSalariul13(const std::vector<TRandArhiva13>& Randuri, const AnsiString& Anul);

// The distinct personal codes of the year's rows with base plus holiday pay
// not 0, sorted.
std::vector<AnsiString> CoduriDinAn(const std::vector<TRandArhiva13>& Randuri, const AnsiString& Anul);

// A current employee as the statement is built: his name, his base
// position's name and its staff group.
struct TAngajat13 {
  AnsiString CNP;
  AnsiString Nume;
  AnsiString Functie;
  int32_t Grupa = 0;
};

// Builds the groups: name from the person table ("Nume Prenume", the first
// row of a code wins) and position "Salariul 13" under key 1024, or, for a
// current employee (the last with the code wins), his name, position and
// group; the twelve bases as the months.
void ConstruiesteStatul13(const TPreluare13& Preluare, const std::map<AnsiString, AnsiString>& NumePersoane,
                          const std::vector<TAngajat13>& Angajati, data::TStat13& Stat);

// The lines of the error report (the list window "Lista cu erori").
std::vector<AnsiString> RaportErori13(const TPreluare13& Preluare,
                                      const std::map<AnsiString, AnsiString>& NumePersoane);

// The tables of the data folder ("arhiva.DB", "persoane.DB"), read through
// the Paradox layer.
std::vector<TRandArhiva13> CitesteArhiva13(const AnsiString& CaleDate);
// Code -> "Nume Prenume", the first row of a code wins.
std::map<AnsiString, AnsiString> CitestePersoane13(const AnsiString& CaleDate);
// The current statement's employees with their base position and its group.
std::vector<TAngajat13> AngajatiCurenti13();

// The 2005 take-over: months 1 to 5 are in old lei, divided by 10000.
void ImparteLuni2005(data::TStat13& Stat);

}  // namespace month
