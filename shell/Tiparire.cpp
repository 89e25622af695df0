#include "shell/Tiparire.h"

#include "printing/BankDiskette.h"
#include "printing/BankProp.h"
#include "printing/Form7.h"
#include "shell/Deschizatori.h"

namespace shell {

void InregistreazaTiparirea() {
  InregistreazaFereastraDePornire(QStringLiteral("TForm7"), [] { printing::Form7(); });
  // The bank window comes with the stand-ins of the banks' programs its
  // diskette action runs.
  InregistreazaFereastraDePornire(QStringLiteral("TBankProp"), [] {
    printing::CreeazaBankProp();
    printing::InstaleazaProgrameleBancilor();
  });
  InregistreazaFereastraDePornire(QStringLiteral("TFollowGeneratorRaport"),
                                  [] { printing::FollowGeneratorRaport(); });
}

}  // namespace shell
