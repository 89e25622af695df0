// The school the summary tests work on: the demo school with its positions in
// staff groups, a teacher paid by the hour at another position, a secretary
// holding a plurality of positions and the demo's corrections; and a catcher
// of the questions asked meanwhile.
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "calculation/ImageColection.h"
#include "platform/MessageSink.h"

namespace printing::test {

// Employees of the demo school by their list index.
inline constexpr int kIonescu = 1;     // completed teacher, corrections
inline constexpr int kStefanescu = 2;  // teacher with a secondary post
inline constexpr int kVasilescu = 4;   // secretary, plurality at the library
inline constexpr int kDumitru = 5;     // administrator with a secondary post, corrections
inline constexpr int kStan = 10;       // teacher paid by the hour at another position

// Staff group of each demo position, in the position list's order.
inline const std::vector<int> kGrupeFunctii = {1, 3, 4, 7, 7, 5, 9, 9};

// Writes the demo school into "C:\Scoala\", loads it as the current
// statement and adds the groups, the hourly pay and the plurality; the
// columns are rebuilt for the summaries. Needs a TempRoot.
calculation::TImageColection& IncarcaScoala();
// The additions alone, on a loaded statement (the month's plurality switch
// included); the caller rebuilds the columns.
void PregatesteScoala(calculation::TImageColection& Stat);

// Catches every question and message while it lives and answers them from
// Raspuns (1 when empty).
class Intrebari {
 public:
  Intrebari();
  ~Intrebari();
  Intrebari(const Intrebari&) = delete;
  Intrebari& operator=(const Intrebari&) = delete;
  std::vector<platform::Question> lista;
  std::function<int(const platform::Question&)> Raspuns;
  // The questions with more than one button.
  int NumarIntrebari() const;
  QStringList Texte() const;

 private:
  platform::QuestionHandler vechi_;
};

}  // namespace printing::test
