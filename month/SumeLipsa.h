// The amounts of a statement that would be paid as 0 (or owed) without a
// word: days worked with a salary of 0, leave days whose money is 0, a
// negative rest to pay. Each is named with the reason and the window where
// the missing value is typed; the statement window shows them in one message
// when it opens and before it prints, and the month closing before it
// archives. Rules only, no widgets.
#pragma once

#include <QString>
#include <vector>

namespace calculation {
class TImageColection;
}

namespace month {

struct TSumaFaraExplicatie {
  QString Angajat;    // the employee's name
  QString Coloana;    // the statement's figure that is 0 or negative
  QString Motiv;      // why
  QString Fereastra;  // where the missing value is typed
};

// Every such amount of the statement's employees, in list order (one
// employee may have several). An employee whose row does not evaluate is
// left out: the statement shows his error itself.
std::vector<TSumaFaraExplicatie> SumeFaraExplicatie(calculation::TImageColection& Stat);

// The one message that lists them; empty when there is none.
QString MesajSumeFaraExplicatie(const std::vector<TSumaFaraExplicatie>& Sume);
// Its caption.
QString TitluSumeFaraExplicatie();

// Shows the message of the statement when it has one (a MSG line headless).
void ArataSumeFaraExplicatie(calculation::TImageColection& Stat);

}  // namespace month
