// The loaded statements and the current statement under the names the data
// layer uses (ImgCollectionArray, StatDePlataCurent and the accessors of the
// current statement's objects). The calculation engine owns the statements and
// registers them through InregistreazaStatele (StatementServices.h); the
// employee list and the current-month record, which sit above positions and
// configuration, are reached through the functions their owner registers here.
#pragma once

#include <cstdint>
#include <functional>

#include "data/StatementServices.h"

namespace data {

class TListaAngajati;
class TLunaCurentaDB;

// The statement at position index of the loaded list; EListError "List index
// out of bounds (%d)" when no statement stands there.
IStatDePlata& ImgCollectionArray(int32_t index);

// The current statement; "NU am stabilit statul de plata curent!" when none is.
IStatDePlata& StatDePlataCurent();
// The current statement's objects; each raises as StatDePlataCurent does. A
// statement whose files are not read yet gives null.
TStructuraConfigurare* ConfigurareCurenta();
TListaFunctii* ListaFunctiiCurenta();
TListaSporuri* ListaSporuriCurenta();
TListaRetineriDB* ListaRetineriCurenta();

// How the employee list and the current-month record of a loaded statement
// are reached, given the statement.
struct ObiecteleStatului {
  std::function<TListaAngajati*(IStatDePlata&)> ListaAngajati;
  std::function<TLunaCurentaDB*(IStatDePlata&)> LunaCurenta;
};
void InregistreazaObiecteleStatului(ObiecteleStatului obiecte);
// Each raises as StatDePlataCurent does; null while nothing is registered or loaded.
TListaAngajati* ListaAngajatiCurenta();
TLunaCurentaDB* DateLunaCurenta();

// The name of staff group index, as the engine reads it from its names file;
// "Grupa neidentificata (%d)" for an index outside the names or while no names
// are registered.
using NumeGrupaFn = std::function<AnsiString(int32_t index)>;
void InregistreazaNumeGrupa(NumeGrupaFn numeGrupa);
AnsiString NumeGrupa(int32_t index);

}  // namespace data
