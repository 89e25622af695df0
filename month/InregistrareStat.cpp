#include "month/InregistrareStat.h"

#include "month/FerestreStat.h"
#include "printing/IdentitateUnitate.h"
#include "shell/Deschizatori.h"
#include "shell/Unitate.h"

namespace month {

void InregistreazaFerestreleStatului() {
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm6"), [] { Form6(); });
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm19"), [] { Form19(); });
  // The identity of the institution active at the moment of printing.
  printing::InregistreazaIdentitateUnitate([] {
    printing::TIdentitateUnitate id;
    id.DenumireUnitate = shell::DenumireUnitate;
    id.AdresaUnitate = shell::AdresaUnitate;
    id.DirectorUnitate = shell::DirectorUnitate;
    id.IntocmitDe = shell::IntocmitDe;
    id.ContabilUnitate = shell::ContabilUnitate;
    id.TitluConducator = shell::TitluConducator;
    return id;
  });
}

}  // namespace month
