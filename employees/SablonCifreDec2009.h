// One set of an employee's December 2009 reference figures in memory, and the
// rules by which the December 2009 dialog fills its lines from it and writes
// them back.
#pragma once

#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TAngajat;
class TAngajatV2;
}

namespace employees {

using platform::AnsiString;

class TSablonCifreDec2009 {
 public:
  static constexpr int kLocuri = 5;

  // Set 1 or 2 of the record; another set raises "Num trebuie sa fie 1 sau 2".
  void Citeste(const data::TAngajatV2& angajat, int32_t set);
  void Scrie(data::TAngajatV2& angajat, int32_t set) const;

  // The value of a place whose name matches (lower case, trimmed; the last
  // such place), 0 when none.
  int64_t ValoareSpor(const AnsiString& nume) const;
  // Writes the dialog back: every place cleared, then each listed bonus in
  // order takes the first free place. Returns the bonuses that found no
  // place (beyond the fifth).
  std::vector<AnsiString> ScrieSporuri(const std::vector<AnsiString>& nume, const std::vector<int64_t>& valori);

  int64_t SalarBaza = 0;
  int64_t Vechime = 0;
  std::array<AnsiString, kLocuri> NumeSpor{};
  std::array<int64_t, kLocuri> ValoareSpor_{};
  int64_t Compensare = 0;
};

// The bonuses the dialog lists: configured bonuses classified 1 for January
// 2010, in the statement's order.
std::vector<AnsiString> SporuriDec2009();

// True for a configured bonus that pays seniority: one of its variants goes
// by seniority bands, or its name speaks of seniority ("vechime").
bool SporDeVechime(const AnsiString& nume);

// The configured bonuses that pay seniority and stay on the statement in
// 2010 (not classified 1 for January 2010), in the statement's order: those
// the employee receives through one of his employments, or all of them
// when no employee is given.
// An employee whose employments are not made yet (a sheet not yet accepted)
// receives none through them.
std::vector<AnsiString> SporuriDeVechimeInStat(const data::TAngajat* angajat);
// The same for the bonuses granted by name (as a personal sheet shows them
// before it is accepted).
std::vector<AnsiString> SporuriDeVechimeInStat(const std::vector<AnsiString>& primite);

// The warning shown on "Ok" when the seniority typed is already paid by a
// bonus that pays seniority: a listed bonus holding an amount, or one of
// inStat, which the statement keeps paying in 2010 (both would be paid);
// empty when nothing is paid twice.
QString AvertismentVechimeDublata(int64_t vechime, const std::vector<AnsiString>& nume,
                                  const std::vector<int64_t>& valori, const std::vector<AnsiString>& inStat = {});

// The warning shown when bonuses found no place.
QString TextSporuriPierdute(const std::vector<AnsiString>& pierdute);

}  // namespace employees
