// Control keys: arithmetic identities between columns of the statement grid,
// checked row by row on the texts the grid shows. A key finds its columns by
// the special identity of the column's variable; statement column i is grid
// column i + 2.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "month/AntetStat.h"

namespace printing {
class TModelGrila;
}

namespace month {

class TCheieDeControl {
 public:
  TCheieDeControl(const printing::TModelGrila& Grila, const std::vector<TColoanaStat>& Coloane)
      : Grila(Grila), Coloane(Coloane) {}
  virtual ~TCheieDeControl() = default;
  // False when at least one row fails.
  virtual bool Verifica() = 0;
  virtual void Raport(std::vector<AnsiString>& Linii) = 0;

 protected:
  // The cell text without "." as a 64-bit integer; anything else raises the
  // conversion error.
  int64_t ValoareDinCelula(int Col, int Row) const;
  // Grid column of the first (or last) statement column of an identity, -1 when none.
  int Prima(int32_t Id) const;
  int Ultima(int32_t Id) const;
  bool VerificaRandurile(const std::function<bool(int Rand)>& Corect);

  const printing::TModelGrila& Grila;
  std::vector<TColoanaStat> Coloane;
  std::vector<AnsiString> Linii_;
};

class TCheieSalarIndexat : public TCheieDeControl {
 public:
  TCheieSalarIndexat(const printing::TModelGrila& Grila, const std::vector<TColoanaStat>& Coloane);
  bool Verifica() override;
  void Raport(std::vector<AnsiString>& Linii) override;

 private:
  int a_, c_, b_;
};

class TCheieTotalSalariiDeBaza : public TCheieDeControl {
 public:
  TCheieTotalSalariiDeBaza(const printing::TModelGrila& Grila, const std::vector<TColoanaStat>& Coloane);
  bool Verifica() override;
  void Raport(std::vector<AnsiString>& Linii) override;
  // (grid column, label) of each component, in list order.
  const std::vector<std::pair<int, AnsiString>>& Componente() const { return componente_; }

 private:
  int s_, t_;
  std::vector<std::pair<int, AnsiString>> componente_;
};

class TCheieVenitNet : public TCheieDeControl {
 public:
  TCheieVenitNet(const printing::TModelGrila& Grila, const std::vector<TColoanaStat>& Coloane,
                 int32_t CoeficientContributieCas);
  bool Verifica() override;
  void Raport(std::vector<AnsiString>& Linii) override;

 private:
  int brut_, somaj_, pensie_, sanatate_, net_;
};

// The three keys in their order, each checked and reported, as the lines of
// "C:\Quendel\chei de control.txt".
std::vector<AnsiString> RaportCheiDeControl(const printing::TModelGrila& Grila,
                                            const std::vector<TColoanaStat>& Coloane, int32_t CoeficientContributieCas);
// Writes the report file; a cell that does not convert leaves it unwritten.
void VerificaCheiDeControl(const printing::TModelGrila& Grila, const std::vector<TColoanaStat>& Coloane,
                           int32_t CoeficientContributieCas);

}  // namespace month
