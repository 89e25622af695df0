// What the data layer reads of a loaded payroll statement and of the active
// institution. The statements belong to the calculation engine and the active
// institution to the shell; both sit above this layer, so they register here
// at start-up instead of being included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/CodePage.h"

namespace data {

using platform::AnsiString;

class TListaSporuri;
class TListaRetineriDB;
class TStructuraConfigurare;
class TListaFunctii;
class TListaAlteVenituri;
class TDateStatDePlata;

// True while the active institution is being switched; the savers refuse then.
extern bool SchimbareInCurs;
// The data folder of the active institution, ending in "\"; the savers write
// only into it.
extern AnsiString CaleDate;

// The figures of a statement's current month that positions, the tax and the
// 13th salary read. The current-month record provides them once it is loaded.
class ILunaCurentaDate {
 public:
  virtual ~ILunaCurentaDate() = default;
  virtual int32_t ZileLucratoare() const = 0;
  virtual int32_t Luna() const = 0;
  virtual int32_t An() const = 0;
};

// One loaded statement as the data layer sees it.
class IStatDePlata {
 public:
  virtual ~IStatDePlata() = default;
  // Its data folder, ending in "\".
  virtual AnsiString CaleDate() const = 0;
  virtual TListaSporuri* ListaSporuri() const = 0;
  virtual TListaRetineriDB* ListaRetineri() const = 0;
  virtual TStructuraConfigurare* Configurare() const = 0;
  virtual TListaFunctii* ListaFunctii() const = 0;
  // Null until the current month is loaded.
  virtual const ILunaCurentaDate* LunaCurenta() const = 0;
  // The list of incomes earned at another school; not owned by the statement.
  virtual void SetListaAlteVenituri1(TListaAlteVenituri* lista) = 0;
  // The statement as the data layer holds it, null when it is not one: asked
  // for every list and month the rules read, so a pointer read in place
  // rather than a call or a cast through the class hierarchy.
  TDateStatDePlata* DateStat() const { return dateStat_; }
  // For the data layer's statement (DateStat not null), what LunaCurenta
  // answers, read in place: the statement keeps it with every month it
  // takes. Null for the other statements, which answer through LunaCurenta.
  const ILunaCurentaDate* LunaCurentaDinDate() const { return lunaDinDate_; }
  // What Configurare answers, read in place for the data layer's statement
  // (which keeps it with every configuration it takes), through Configurare
  // for the others: the rules ask for it for nearly every value.
  TStructuraConfigurare* ConfigurareaSa() const { return dateStat_ ? configurareDinDate_ : Configurare(); }

 protected:
  // Set once by the data layer's statement, to itself, when it is made.
  TDateStatDePlata* dateStat_ = nullptr;
  const ILunaCurentaDate* lunaDinDate_ = nullptr;
  TStructuraConfigurare* configurareDinDate_ = nullptr;
};

// The engine's list of loaded statements and its current one. Either may
// return null (no statement at that index, none current). Registering also
// gives dependant records the deduction table of their statement.
using StatDupaIndexFn = std::function<IStatDePlata*(int32_t index)>;
using StatCurentFn = std::function<IStatDePlata*()>;
void InregistreazaStatele(StatDupaIndexFn dupaIndex, StatCurentFn curent);
// The same, with the current statement read straight from *Curent (kept
// current by the registering layer) instead of a call for every question,
// and the list reached through a plain function: the rules ask for an
// employee's statement by index tens of times an employee.
using StatDupaIndexPtr = IStatDePlata* (*)(int32_t index);
void InregistreazaStateleCuAdresa(StatDupaIndexPtr dupaIndex, IStatDePlata* const* Curent);

// The statement of an index of the loaded list, or null.
namespace detail {
extern StatDupaIndexPtr g_statDupaIndexDirect;
}
IStatDePlata* StatulCuIndexulPrinApel(int32_t index);
inline IStatDePlata* StatulCuIndexul(int32_t index) {
  if (StatDupaIndexPtr direct = detail::g_statDupaIndexDirect) [[likely]]
    return direct(index);
  return StatulCuIndexulPrinApel(index);
}
// The current statement; raises "NU am stabilit statul de plata curent!" when
// there is none. Asked for by the rules for nearly every value: the statement
// registered by its address is read in place, without a call.
namespace detail {
extern IStatDePlata* const* g_adresaStatuluiCurent;
}
IStatDePlata& StatulCurentPrinApel();
inline IStatDePlata& StatulCurent() {
  if (IStatDePlata* const* adresa = detail::g_adresaStatuluiCurent) [[likely]]
    if (IStatDePlata* stat = *adresa) [[likely]]
      return *stat;
  return StatulCurentPrinApel();
}
// The current month of the current statement; raises as StatulCurent does, and
// "NU am stabilit luna curenta!" when that statement has no month loaded yet.
// Inline: asked by the rules for nearly every employee; the failure stays
// out of line.
[[noreturn, gnu::cold, gnu::noinline]] void FaraLunaCurenta();
inline const ILunaCurentaDate& LunaCurentaStatuluiCurent() {
  const IStatDePlata& stat = StatulCurent();
  const ILunaCurentaDate* luna = stat.DateStat() ? stat.LunaCurentaDinDate() : stat.LunaCurenta();
  if (!luna) [[unlikely]]
    FaraLunaCurenta();
  return *luna;
}

// What every saver holds while it writes its file. An evaluation may force a
// saved flag for a moment and run the event loop meanwhile (a message box),
// so a timer's save could write the forced value; the engine registers a
// guard that puts the real values back for the life of the returned object.
using GardaSalvariiFn = std::function<std::shared_ptr<void>()>;
void InregistreazaGardaSalvarii(GardaSalvariiFn garda);
// The registered guard's object, or null while none is registered.
std::shared_ptr<void> GardaSalvarii();

}  // namespace data
