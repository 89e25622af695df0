// The law's rules over one month of an institution: each rule a row of a
// table, with the month it holds from, reading the statement's figures by
// their captions; a broken rule gives one line naming the employee, the
// month and the figures.
#pragma once

#include <QString>
#include <vector>

namespace calculation {
class TImageColection;
}

namespace acceptance {

class TGeneratorLegii;

std::vector<QString> VerificaLuna(calculation::TImageColection& Stat, TGeneratorLegii& Generator);

// The 13th salary of a year, taken from the archive the closings wrote:
// every month it counts lies within the employee's contract, and every
// month of the contract that was closed is counted.
std::vector<QString> VerificaSalariul13(calculation::TImageColection& Stat, TGeneratorLegii& Generator, int32_t An);

}  // namespace acceptance
