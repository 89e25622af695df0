#include "data/StatementServices.h"

#include "platform/Exceptions.h"

namespace data {

bool SchimbareInCurs = false;
AnsiString CaleDate;

namespace {
StatDupaIndexFn& DupaIndex() {
  static StatDupaIndexFn fn;
  return fn;
}
StatCurentFn& Curent() {
  static StatCurentFn fn;
  return fn;
}
}  // namespace

void InregistreazaStatele(StatDupaIndexFn dupaIndex, StatCurentFn curent) {
  DupaIndex() = std::move(dupaIndex);
  Curent() = std::move(curent);
}

IStatDePlata* StatulCuIndexul(int32_t index) { return DupaIndex() ? DupaIndex()(index) : nullptr; }

IStatDePlata& StatulCurent() {
  IStatDePlata* stat = Curent() ? Curent()() : nullptr;
  if (!stat) throw platform::Exception("NU am stabilit statul de plata curent!");
  return *stat;
}

const ILunaCurentaDate& LunaCurentaStatuluiCurent() {
  const ILunaCurentaDate* luna = StatulCurent().LunaCurenta();
  if (!luna) throw platform::Exception("NU am stabilit luna curenta!");
  return *luna;
}

}  // namespace data
