/*
 * Fills the shell's tables with openers for the employee windows; the lambdas passed here build or
 * open nothing until they are called.
 */
#include "employees/Inregistrare.h"

#include "employees/AngajatiLista.h"
#include "employees/Ferestre.h"
#include "employees/FunctiiLista.h"
#include "employees/ListaAngajati2.h"
#include "employees/ListaAngajatiForm.h"
#include "employees/ReferintaAngajat.h"
#include "employees/Retineri.h"
#include "employees/Sporuri.h"
#include "shell/Deschizatori.h"

namespace employees {

void Inregistreaza() {
  InregistreazaFerestrele();
  InregistreazaTranseCifre();
  // The reference Form8 returns is dropped: the call matters only for building the kept window on
  // its first run.
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm8"), [] { Form8(); });
  shell::InregistreazaDeschizator(QStringLiteral("TFuncList"), [](QWidget* Meniu) { DeschideFuncList(Meniu); });
  shell::InregistreazaDeschizator(QStringLiteral("TListaRetineri"),
                                  [](QWidget* Meniu) { DeschideListaRetineri(Meniu); });
  shell::InregistreazaDeschizator(QStringLiteral("TListaRealaSporuri"),
                                  [](QWidget* Meniu) { DeschideListaRealaSporuri(Meniu); });
  InregistreazaListaAngajati2();
  InregistreazaAngajatiListaForm();
  // Before this call DeschideReferinta only shows the not available message.
  InregistreazaReferinta(&DeschideLiniaDeReferinta);
}

}  // namespace employees
