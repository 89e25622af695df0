// The page-sum matrix: signed 64-bit values, columns by rows, stored row by
// row. The statement's print preparation fills it; the grid printer reads row
// 0 as each column's kind of value (0 whole amount, 2 hundredths) and row
// r + 1 as grid row r.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace printing {

class TSmartBloc {
 public:
  // One row of zeros until sized.
  explicit TSmartBloc(int32_t NumarColoane);

  // The first call sizes and clears; a later one says so in a message and
  // resizes without clearing.
  void SetRowCount(int32_t NumarRanduri);
  // Raise "Offset in afara tabloului" outside the matrix.
  int64_t GetValoare(int32_t Coloana, int32_t Rand) const;
  void SetValoare(int32_t Coloana, int32_t Rand, int64_t Valoare);

  int32_t NumarColoane() const { return coloane_; }
  int32_t NumarRanduri() const { return randuri_; }

 private:
  size_t Pozitie(int32_t Coloana, int32_t Rand) const;

  int32_t coloane_;
  int32_t randuri_ = 1;
  bool dimensionat_ = false;
  std::vector<int64_t> celule_;
};

}  // namespace printing
