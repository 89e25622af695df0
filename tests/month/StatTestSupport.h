// Shared pieces of the statement tests: the demo school loaded as the
// current statement, its identity texts, a catcher of what a headless run
// writes to standard error, and the reviewed statement of the engine.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "calculation/ImageColection.h"
#include "tests/support/TestSupport.h"

namespace month::test {

// Everything written to standard error while it lives (MSG and WIN lines).
class Stderr {
 public:
  Stderr();
  ~Stderr();
  Stderr(const Stderr&) = delete;
  Stderr& operator=(const Stderr&) = delete;
  // The MSG and WIN lines written so far.
  QStringList Linii();

 private:
  int vechi_ = -1;
  QTemporaryDir dir_;
  QString cale_;
};

// The demo school in "C:\Scoala\" as the current statement, with the
// identity texts the printed statement shows.
calculation::TImageColection& IncarcaScoala();
void ElibereazaScoala();

// The engine's reviewed statement of the demo school: names and the value
// texts of each row, in column order.
struct TStatReferinta {
  std::vector<QString> Nume;
  std::vector<QStringList> Valori;
};
TStatReferinta CitesteReferinta();

}  // namespace month::test
