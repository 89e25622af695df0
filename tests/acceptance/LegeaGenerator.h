// The institutions the law's rules are walked over, and what happens in
// each month: a school and two town halls with every employment kind
// (teaching on a full, part and completed norm, a second job here, by the
// hour, non-teaching, a town hall's staff by days and by the timesheet's
// hours, the law's seniority beside a seniority bonus), written by the demo
// writer, and the events of a payroll year typed as a user types them (hires
// on the 1st and mid-month, a leaving mid-month with rest leave paid out,
// rest leave, child care, medical and unpaid leave, income at another
// school, a norm emptied; seniority bands reached, the July 2010 cut and the
// January 2010 command come with the months). New kinds and events go here,
// not into new cases.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {
class TImageColection;
}

namespace acceptance {

using platform::AnsiString;

// The span walked: year * 100 + month.
constexpr int32_t kPrimaLunaLegii = 200810, kUltimaLunaLegii = 201101;

struct TInstitutieLegii {
  QString Nume;
  AnsiString Dosar;
  bool Primarie = false;
  // Salaries paid by the timesheet's hours ("CalculezSalarInOre").
  bool InOre = false;
  // The month it is written for (year * 100 + month).
  int32_t DeLa = kPrimaLunaLegii;
};
const std::vector<TInstitutieLegii>& InstitutiileLegii();

// The law's working days of a month: Monday to Friday less the legal
// holidays of that year (the Orthodox Easter worked out here, apart from
// the program's calendar).
int32_t ZileLucratoareLegale(int32_t Luna, int32_t An);
bool SarbatoareLegala(int32_t Zi, int32_t Luna, int32_t An);

// One employee's contract, as his sheet holds it (days since 30.12.1899).
struct TContractLegii {
  bool AreInceput = false, AreSfarsit = false;
  double Inceput = 0, Sfarsit = 0;
};

class TGeneratorLegii {
 public:
  explicit TGeneratorLegii(const TInstitutieLegii& Institutie) : institutie_(Institutie) {}
  // Writes the institution for the first month and makes it the current
  // statement.
  void Scrie();
  // Types the events of the current month.
  void Evenimente(int32_t Luna, int32_t An);
  // Notes, before the month is closed, what later months' rules compare
  // with: December 2009's gross, and the changes the closing's wizard names.
  void Noteaza();
  // The contract of an employee (his sheet's dates).
  TContractLegii Contract(const AnsiString& Nume) const;
  // The gross of a whole month as the statement pays it (its variable
  // "TotalBrutDePlata" for a month worked whole); none for a name not listed.
  std::optional<int64_t> BrutIntreg(const AnsiString& Nume) const;
  // Employees paid by the hour only, as they were written.
  std::set<AnsiString> DoarLaOra;
  // Each employee's employments (1 the base, 2 the secondary), each with
  // whether the seniority bonus was granted to it.
  std::map<AnsiString, std::map<int32_t, bool>> SporVechime;
  // The law's December 2009 seniority a December 2009 block typed by hand
  // holds inside its transitional compensation (its base employment's),
  // paid from January 2010.
  std::map<AnsiString, int64_t> VechimeInCompensare;
  // The gross of a whole month of December 2009, noted by Noteaza.
  std::map<AnsiString, int64_t> BrutDecembrie2009;
  // Employee-months (name, year * 100 + month) whose pay a change the law
  // allows moves, named by the event that made it.
  std::set<std::pair<AnsiString, int32_t>> Schimbari;
  // Employee-months whose statement named an amount missing (YYYYMM), as the
  // checks saw them: a month paid nothing because of it is explained.
  std::set<std::pair<AnsiString, int32_t>> LuniNumite;

 private:
  TInstitutieLegii institutie_;
};

}  // namespace acceptance
