// How a dependant record reaches the table of additional deductions of its
// statement's configuration: the configuration object implements the table,
// and the list of loaded statements registers how to find it by the
// statement's index, so that the records need not know either.
#pragma once

#include <cstdint>
#include <functional>

namespace data {

inline constexpr int kRanduriDeduceriSuplimentare = 11;
inline constexpr int kColoaneDeduceriSuplimentare = 3;

class ITabelaDeduceriSuplimentare {
 public:
  virtual ~ITabelaDeduceriSuplimentare() = default;
  // Entry [rand, coloana] in hundred-thousandths: rows 1 to 11 (the employee,
  // the spouse, children 1 to 7, other persons 1 and 2), columns 1 to 3 (by
  // health state). Called only with indexes inside the table.
  virtual int32_t DeduceriSuplimentare(int rand, int coloana) const = 0;
};

// The table of a loaded statement, or nullptr when no statement has the index.
using TCautaDeduceriSuplimentare = std::function<const ITabelaDeduceriSuplimentare*(int32_t id_stat_de_plata)>;

// Sets the lookup (the list of loaded statements does it at start-up); an
// empty one removes it.
void SeteazaCautareDeduceriSuplimentare(TCautaDeduceriSuplimentare cauta);

// The table of the statement with that index. A statement that is not loaded
// fails like an index outside the list of statements.
const ITabelaDeduceriSuplimentare& DeduceriSuplimentarePentru(int32_t id_stat_de_plata);

}  // namespace data
