/*
 * Holds the process-wide registrations through which the data layer reaches the loaded statements,
 * the current one and the save guard. The header's inline lookups try the direct pointers first
 * and fall back to the PrinApel functions here. Each registration of statements replaces the
 * previous one whole.
 */
#include "data/StatementServices.h"

#include "data/Configurare.h"
#include "data/records/DeduceriSuplimentare.h"
#include "platform/Exceptions.h"

namespace data {

bool SchimbareInCurs = false;
AnsiString CaleDate;

namespace {
// Built on first call, so a registration made during another file's static initialisation still
// finds it constructed.
StatDupaIndexFn& DupaIndex() {
  static StatDupaIndexFn fn;
  return fn;
}
StatCurentFn& Curent() {
  static StatCurentFn fn;
  return fn;
}
}  // namespace

// The current statement's pointer when the registration gave its address.
IStatDePlata* const* detail::g_adresaStatuluiCurent = nullptr;

// The list's plain function when the registration gave one.
StatDupaIndexPtr detail::g_statDupaIndexDirect = nullptr;

void InregistreazaStateleCuAdresa(StatDupaIndexPtr dupaIndex, IStatDePlata* const* Curent) {
  InregistreazaStatele(dupaIndex ? StatDupaIndexFn(dupaIndex) : StatDupaIndexFn(),
                       [Curent] { return Curent ? *Curent : nullptr; });
  // Must follow InregistreazaStatele, which clears both direct pointers.
  detail::g_adresaStatuluiCurent = Curent;
  detail::g_statDupaIndexDirect = dupaIndex;
}

void InregistreazaStatele(StatDupaIndexFn dupaIndex, StatCurentFn curent) {
  // Cleared first: the inline lookups prefer these and would keep answering from an earlier
  // registration.
  detail::g_adresaStatuluiCurent = nullptr;
  detail::g_statDupaIndexDirect = nullptr;
  DupaIndex() = std::move(dupaIndex);
  Curent() = std::move(curent);
  // Dependant records reach the deduction table of their statement's configuration.
  if (DupaIndex())
    SeteazaCautareDeduceriSuplimentare([](int32_t id) -> const ITabelaDeduceriSuplimentare* {
      // Resolved at each call, so it also uses a direct function set after this lambda was
      // installed.
      IStatDePlata* stat = StatulCuIndexul(id);
      return stat ? stat->Configurare() : nullptr;
    });
  else
    SeteazaCautareDeduceriSuplimentare({});
}

IStatDePlata* StatulCuIndexulPrinApel(int32_t index) { return DupaIndex() ? DupaIndex()(index) : nullptr; }

IStatDePlata& StatulCurentPrinApel() {
  IStatDePlata* stat = nullptr;
  // Also reached when the registered address holds null; the stored function is then not consulted
  // and the exception follows.
  if (detail::g_adresaStatuluiCurent) {
    stat = *detail::g_adresaStatuluiCurent;
  } else {
    const StatCurentFn& curent = Curent();
    stat = curent ? curent() : nullptr;
  }
  if (!stat) throw platform::Exception("NU am stabilit statul de plata curent!");
  return *stat;
}

void FaraLunaCurenta() { throw platform::Exception("NU am stabilit luna curenta!"); }

}  // namespace data

namespace data {

namespace {
GardaSalvariiFn& Garda() {
  static GardaSalvariiFn fn;
  return fn;
}
}  // namespace

void InregistreazaGardaSalvarii(GardaSalvariiFn garda) { Garda() = std::move(garda); }
std::shared_ptr<void> GardaSalvarii() { return Garda() ? Garda()() : nullptr; }

}  // namespace data
