#include "data/CacheFunctii.h"

#include <exception>

#include "data/Angajat.h"
#include "data/Functii.h"

namespace data {

void ActualizeazaIndexFunctii(TAngajat& Angajat, const TListaFunctii& Functii) {
  TAngajatV2& r = *Angajat.Inregistrare();
  r.SetIndexFunctieValid1(false);
  r.SetIndexFunctie2Valid1(false);
  try {
    // Under a fake norm the base slot answers the secondary employment.
    const TIncadrareNondidactica* s = r.GetFakeNorma1()        ? Angajat.GetFunctiaNondidacticaBaza()
                                      : Angajat.EsteSecondat() ? Angajat.GetFunctiaNondidacticaSecundara()
                                                               : nullptr;
    if (s) {
      r.SetIndexFunctie21(Functii.IndexDupaNume(s->NumeFunctie()));
      r.SetIndexFunctie2Valid1(true);
    }
  } catch (const std::exception&) {
  }
  // A fake norm answers the base position's index with the secondary's.
  if (r.GetFakeNorma1()) return;
  try {
    r.SetIndexFunctie1(Functii.IndexDupaNume(Angajat.GetNumeFunctieBaza()));
    r.SetIndexFunctieValid1(true);
  } catch (const std::exception&) {
  }
}

}  // namespace data
