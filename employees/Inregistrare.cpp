#include "employees/Inregistrare.h"

#include "employees/Ferestre.h"
#include "employees/ListaAngajatiForm.h"
#include "shell/Deschizatori.h"

namespace employees {

void Inregistreaza() {
  InregistreazaFerestrele();
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm8"), [] { Form8(); });
}

}  // namespace employees
