/*
 * Holds one process-wide lookup and turns a missing lookup or a null table into EListError.
 */
#include "data/records/DeduceriSuplimentare.h"

#include "platform/Exceptions.h"

namespace data {

namespace {
TCautaDeduceriSuplimentare& Cautare() {
  // Built on first use, so it exists even when another file's static initializer sets the lookup.
  static TCautaDeduceriSuplimentare cauta;
  return cauta;
}
}  // namespace

void SeteazaCautareDeduceriSuplimentare(TCautaDeduceriSuplimentare cauta) { Cautare() = std::move(cauta); }

const ITabelaDeduceriSuplimentare& DeduceriSuplimentarePentru(int32_t id_stat_de_plata) {
  const ITabelaDeduceriSuplimentare* tabela = Cautare() ? Cautare()(id_stat_de_plata) : nullptr;
  if (!tabela) throw platform::EListError(QString("List index out of bounds (%1)").arg(id_stat_de_plata));
  return *tabela;
}

}  // namespace data
