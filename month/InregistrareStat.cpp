#include "month/InregistrareStat.h"

#include "month/ComunicationImplementation.h"
#include "month/DocumenteleLunii.h"
#include "month/FerestreStat.h"
#include "month/LunaCurenta.h"
#include "month/Salariul13SiDischete.h"
#include "shell/Deschizatori.h"
#include "shell/Unitate.h"

namespace month {

void InregistreazaFerestreleStatului() {
  // The root handed to utility libraries, the same for every institution.
  InregistreazaInterfataRadacina();
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm6"), [] { Form6(); });
  // The current-month window, which the main menu opens.
  InregistreazaLunaCurenta();
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm19"), [] { Form19(); });
  // The identity of the institution active at the moment of printing: the
  // shell's own registration, so the start-up and every switch follow.
  shell::InregistreazaIdentitatea();
  InregistreazaSalariul13SiDischete();
  InregistreazaDocumenteleLunii();
}

}  // namespace month
