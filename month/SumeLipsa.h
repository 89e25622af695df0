// The amounts of a statement that would be paid as 0, paid short (or owed)
// without a word: every column that counts days or hours whose count is
// above 0 while one of the inputs its money is declared to be computed from
// is missing, or while that money is 0 (the pairs the statement's columns
// declare), and a negative rest to pay. Each is named with the count, the reason and a window
// that exists for the employee where the missing value is typed; the
// statement window shows them in one message when it opens and before it
// prints (from the values it has evaluated), and the month closing before it
// archives. Rules only, no widgets.
#pragma once

#include <QString>
#include <vector>

#include "calculation/Catalog.h"

namespace calculation {
class TContext;
class TImageColection;
class TPerechiStat;
}  // namespace calculation

namespace month {

struct TSumaFaraExplicatie {
  QString Angajat;    // the employee's name
  QString Coloana;    // the statement's figure that is 0 or negative
  QString Numar;      // the count it pays, as "<caption>: <count>"; empty for the rest to pay
  QString Motiv;      // why
  QString Fereastra;  // where the missing value is typed
  // The declared place of that window and field (null for the rest to pay)
  // and the input it holds.
  const calculation::TLocIntrare* Loc = nullptr;
  calculation::TIntrareLipsa Intrare = calculation::TIntrareLipsa::Dec2009;
};

// Every such amount of the statement's employees, in list order (one
// employee may have several), read from the pair values an evaluation of the
// statement recorded. An employee whose row does not evaluate is left out:
// the statement shows his error itself. Only the employees named are looked
// at again, for the reason.
std::vector<TSumaFaraExplicatie> SumeFaraExplicatie(calculation::TImageColection& Stat,
                                                    const calculation::TPerechiStat& Perechi);
// Those of employee i alone, added to Sume, while Rand's cache still holds
// his row as the statement evaluated it (the window's opening, right after
// his pairs were recorded): the figures the reasons need are read from it
// instead of evaluated again. Without Rand he gets a context of his own.
void AdaugaSumeFaraExplicatie(calculation::TImageColection& Stat, const calculation::TPerechiStat& Perechi, int i,
                              calculation::TContext* Rand, std::vector<TSumaFaraExplicatie>& Sume);
// The same for a path without a statement window: evaluates the statement's
// columns as they stand, once.
std::vector<TSumaFaraExplicatie> SumeFaraExplicatie(calculation::TImageColection& Stat);

// The one message that lists them; empty when there is none.
QString MesajSumeFaraExplicatie(const std::vector<TSumaFaraExplicatie>& Sume);
// Its caption.
QString TitluSumeFaraExplicatie();

// Shows the message of the statement when it has one (a MSG line headless).
void ArataSumeFaraExplicatie(calculation::TImageColection& Stat, const calculation::TPerechiStat& Perechi);
void ArataSumeFaraExplicatie(calculation::TImageColection& Stat);
// The message of a list already made (the window's opening makes it).
void ArataSumeFaraExplicatie(const std::vector<TSumaFaraExplicatie>& Sume);

}  // namespace month
