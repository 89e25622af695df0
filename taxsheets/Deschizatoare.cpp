/*
 * Holds the single shared table of window openers, created on first use, and shows the message for
 * an unavailable command.
 */
#include "taxsheets/Deschizatoare.h"

#include "platform/MessageSink.h"

namespace taxsheets {

Deschizatoare& DeschizatoareFise() {
  static Deschizatoare d;
  return d;
}

void ComandaIndisponibila(const QString& comanda) {
  platform::ShowMessage(
      QStringLiteral("Comanda \"") + comanda + QStringLiteral("\" nu este disponibila in aceasta versiune."),
      QStringLiteral("Fise fiscale"));
}

}  // namespace taxsheets
