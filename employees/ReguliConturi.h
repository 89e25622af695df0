// The rules of the employee bank-account dialog: which panel and captions a
// bank's kind calls for, and the account check before the dialog closes.
#pragma once

#include <QString>

#include "platform/CodePage.h"

namespace data {
class TStructuraConfigurare;
}

namespace employees {

struct TAspectBanca {
  int Tip = 0;  // 0..4, the panel shown
  QString Eticheta1, Eticheta2;
  bool AlDoileaCamp = true;
  int Y1 = 40, Y3 = 81;  // vertical places of the account and the second field
};

// The panel and captions of the bank of that name in the configuration's
// bank settings; a bank without settings is kind 0 with empty captions.
TAspectBanca AspectBanca(const data::TStructuraConfigurare& config, const platform::AnsiString& banca);

// An account written as an IBAN: two letters, two digits, then letters and
// digits, 15 or more in all (blanks, dashes and a leading "IBAN" left out).
bool ArataCaIBAN(const QString& cont);
// The account passes when it is a valid IBAN, or when the bank is not of
// the IBAN kind and the account is not written as an IBAN.
bool ContAcceptat(int tip, const QString& cont);

// What is missing when the personal-account amount is to go to the account:
// the bank, then the account's number. Empty when nothing is missing (or the
// box is not ticked).
QString LipsaContPersonal(bool bifat, const QString& banca, const QString& cont);

// Why the accounts window cannot open yet: no bank is configured. Empty
// when one is.
QString LipsaBanci(bool banciConfigurate);
// Why "Are cont personal" cannot be ticked: no bank is configured, or the
// employee has no personal account with its number. Empty when it can.
QString LipsaContPentruBifa(bool banciConfigurate, bool areCont, const QString& numarCont);

}  // namespace employees
