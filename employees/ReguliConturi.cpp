/*
 * Decides what the bank-account dialog shows for a bank and whether what was typed may be
 * accepted. AspectBanca yields captions, places and the kind number, which ContAcceptat then takes
 * as its tip. The Lipsa functions return the message to show, and an empty string means that
 * nothing stands in the way. Nothing is kept between calls.
 */
#include "employees/ReguliConturi.h"

#include <QStringList>

#include "data/Configurare.h"
#include "foundation/WinUtil.h"
#include "printing/BankDiskette.h"

namespace employees {

TAspectBanca AspectBanca(const data::TStructuraConfigurare& config, const platform::AnsiString& banca) {
  TAspectBanca a;
  a.Tip = config.CodBanca(banca);
  switch (a.Tip) {
    case 1:
      a.Eticheta1 = QStringLiteral("CONTAP (contul de card care se alimenteaza)");
      a.Eticheta2 = QStringLiteral("Serie card");
      return a;
    case 2:
      a.Eticheta1 = QStringLiteral("CTAS (Cod client)");
      a.Eticheta2 = QStringLiteral("CTPCBK (Cont client)");
      return a;
    case 3:
      a.Eticheta1 = QStringLiteral("Numarul de cont card");
      a.Eticheta2 = QStringLiteral("Seria cardului (######.#############)");
      return a;
    case 4:
      a.Eticheta1 = QStringLiteral("Contul IBAN prin care se alimenteaza cardul:");
      // With the second field gone, the two vertical places are the defaults exchanged: the
      // account goes to 81 instead of 40.
      a.AlDoileaCamp = false;
      a.Y1 = 81;
      a.Y3 = 40;
      return a;
    default:
      break;
  }
  a.Tip = 0;
  // The captions come from the last settings line of that bank.
  QStringList campuri;
  // Fields are split at '|': 0 is the bank's name, matched exactly, 2 the number tested below, 3
  // and 4 the captions. Each match replaces the one before, so the last wins.
  for (const auto& linie : config.ListaAsocieriBanci) {
    const QStringList c = platform::FromAnsi(linie).split(QLatin1Char('|'));
    if (!c.isEmpty() && c[0] == platform::FromAnsi(banca)) campuri = c;
  }
  a.Eticheta1 = campuri.size() > 3 ? campuri[3] : QString();
  a.Eticheta2 = campuri.size() > 4 ? campuri[4] : QString();
  const QString numar = campuri.size() > 2 ? campuri[2].trimmed() : QString();
  // A line such as "B|x|1|Cont" hides the second field; with 2 in that place, or with no such
  // field at all, it stays visible.
  a.AlDoileaCamp = !numar.endsWith(QLatin1Char('1'));
  return a;
}

bool ArataCaIBAN(const QString& cont) { return printing::ArataCaIBAN(cont); }

bool ContAcceptat(int tip, const QString& cont) {
  // An account typed as an IBAN is checked whatever the bank's kind: check
  // digits typed wrong would send the pay to no account.
  if (tip == 4 || ArataCaIBAN(cont)) return foundation::IBANValid(platform::ToAnsi(cont));
  // Reached only by other kinds of bank with an account not written as an IBAN; an empty account
  // passes here too.
  return true;
}

// The bank is asked for before the number, so only one message comes at a time. Text of blanks
// counts as missing.
QString LipsaContPersonal(bool bifat, const QString& banca, const QString& cont) {
  if (!bifat) return {};
  const QString inceput = QStringLiteral("Aţi bifat \"SUMA DIN RUBRICA CONT PERSONAL\": ");
  if (banca.trimmed().isEmpty())
    return inceput +
           QStringLiteral("alegeţi banca la care este deschis contul angajatului (\"Cont deschis la banca:\").");
  if (cont.trimmed().isEmpty()) return inceput + QStringLiteral("scrieţi numărul contului angajatului.");
  return {};
}

QString LipsaBanci(bool banciConfigurate) {
  if (banciConfigurate) return {};
  return QStringLiteral("Nu este configurată nicio bancă. Configuraţi mai întâi banca în \"Configurare Cifre\", "
                        "pagina \"Banci\"; apoi adăugaţi contul angajatului cu butonul \"CONTURI\".");
}

QString LipsaContPentruBifa(bool banciConfigurate, bool areCont, const QString& numarCont) {
  // Asked first, since without a bank no account can be added; the text is the one LipsaBanci
  // gives.
  if (!banciConfigurate) return LipsaBanci(false);
  if (!areCont || numarCont.trimmed().isEmpty())
    return QStringLiteral("Angajatul nu are un cont personal. Adăugaţi mai întâi contul cu butonul \"CONTURI\" "
                          "(\"SUMA DIN RUBRICA CONT PERSONAL\", banca şi numărul contului).");
  return {};
}

}  // namespace employees
