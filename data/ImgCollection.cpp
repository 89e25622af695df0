/*
 * Gives access to the objects of the current statement and to staff-group names. The accessors ask
 * StatulCurent for the statement and take its lists from it. The employee list, the month record
 * and the group names come through callbacks that their owner registers; these live in
 * function-local statics behind one mutex. Until they are registered, the two object accessors
 * give null and group names fall back to a numbered text.
 */
#include "data/ImgCollection.h"

#include <mutex>

#include "platform/Exceptions.h"

namespace data {

namespace {

// Registration happens at start-up, reading from any thread after it; the
// lock keeps a late registration from tearing a reader's copy.
std::mutex& Lock() {
  // Built at first use, so a registration made during static initialisation still finds a
  // constructed mutex.
  static std::mutex lock;
  return lock;
}
ObiecteleStatului& Obiecte() {
  static ObiecteleStatului obiecte;
  return obiecte;
}
NumeGrupaFn& Grupe() {
  static NumeGrupaFn fn;
  return fn;
}

}  // namespace

IStatDePlata& ImgCollectionArray(int32_t index) {
  IStatDePlata* stat = StatulCuIndexul(index);
  if (!stat) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return *stat;
}

IStatDePlata& StatDePlataCurent() { return StatulCurent(); }

TStructuraConfigurare* ConfigurareCurenta() { return StatDePlataCurent().Configurare(); }
TListaFunctii* ListaFunctiiCurenta() { return StatDePlataCurent().ListaFunctii(); }
TListaSporuri* ListaSporuriCurenta() { return StatDePlataCurent().ListaSporuri(); }
TListaRetineriDB* ListaRetineriCurenta() { return StatDePlataCurent().ListaRetineri(); }

void InregistreazaObiecteleStatului(ObiecteleStatului obiecte) {
  std::lock_guard guard(Lock());
  Obiecte() = std::move(obiecte);
}

TListaAngajati* ListaAngajatiCurenta() {
  IStatDePlata& stat = StatDePlataCurent();
  std::function<TListaAngajati*(IStatDePlata&)> fn;
  {
    std::lock_guard guard(Lock());
    // Copied under the lock and called after its release: the mutex is not recursive, so a
    // callback that registers something would otherwise block itself.
    fn = Obiecte().ListaAngajati;
  }
  return fn ? fn(stat) : nullptr;
}

TLunaCurentaDB* DateLunaCurenta() {
  IStatDePlata& stat = StatDePlataCurent();
  std::function<TLunaCurentaDB*(IStatDePlata&)> fn;
  {
    std::lock_guard guard(Lock());
    fn = Obiecte().LunaCurenta;
  }
  return fn ? fn(stat) : nullptr;
}

void InregistreazaNumeGrupa(NumeGrupaFn numeGrupa) {
  std::lock_guard guard(Lock());
  Grupe() = std::move(numeGrupa);
}

AnsiString NumeGrupa(int32_t index) {
  NumeGrupaFn fn;
  {
    std::lock_guard guard(Lock());
    fn = Grupe();
  }
  AnsiString name = fn ? fn(index) : AnsiString();
  // A registered function that returns an empty name ends here too; index 7 gives "Grupa
  // neidentificata (7)".
  if (name.empty()) return "Grupa neidentificata (" + std::to_string(index) + ")";
  return name;
}

}  // namespace data
