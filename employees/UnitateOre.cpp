/*
 * Writes the Romanian sentences that explain how hours paid by the hour turn into money: the
 * general rule, and the same rule worked out with one employee's figures. Nothing is paid or
 * changed here; the numbers are read from the configuration, the employee and the list of
 * positions. For an employee, the employment type first chooses between the teaching and the
 * non-teaching rule, and missing data gives a sentence naming what is absent.
 */
#include "employees/UnitateOre.h"

#include "calculation/rules/SalarIncadrare.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Enumerations.h"
#include "data/Functii.h"
#include "data/Vechime.h"
#include "employees/OreListe.h"
#include "platform/CodePage.h"

namespace employees {

namespace {

QString SalariulProfesorilor(const data::TStructuraConfigurare* cfg) {
  // The multiplier the statement's rebuild gives the teachers' hourly pay.
  const bool automat = cfg && cfg->Inregistrare()->GetBooleanByName("CalculezAutomatDPCO");
  // A null configuration counts as both options off, which gives the plain reference salary.
  const bool compensat = cfg && cfg->Inregistrare()->GetBooleanByName("PCOCompensat");
  if (automat)
    return compensat ? QStringLiteral("salariul compensat conform grilei") : QStringLiteral("salariul conform grilei");
  return compensat ? QStringLiteral("salariul de încadrare de referinţă compensat")
                   : QStringLiteral("salariul de încadrare de referinţă");
}

}  // namespace

QString RegulaPlatiiCuOra(const data::TStructuraConfigurare* Configurare) {
  return QStringLiteral(
             "Unitatea: o oră efectuată în lună (14,00 = paisprezece ore). La personalul didactic o oră se plăteşte "
             "cu %1 împărţit la numărul de ore al normei de plată cu ora a funcţiei de bază (după vechimea în "
             "învăţământ şi gradul didactic): 20 de ore la o normă de 18 ore aduc 20/18 din salariu. La personalul "
             "nedidactic, cu salariul de referinţă pentru plata cu ora din fişa personală împărţit la numărul de "
             "ore la care se raportează.")
      .arg(SalariulProfesorilor(Configurare));
}

// `Functii` may be null; the base position then counts as not found.
QString UnitateaOreiAngajatului(data::TAngajat& Angajat, const data::TListaFunctii* Functii, int64_t Ore) {
  const QString nume = platform::FromAnsi(Angajat.Inregistrare()->GetNume1()).trimmed();
  const auto* r = Angajat.Inregistrare();
  const int32_t tip = r->GetTipIncadrare1();
  // Formatted once, as both sentences that state a payment use the same text.
  const QString ore = TextValoareLista(2, Ore);
  if (calculation::ColoanaTipIncadrare(tip) <= 1) {
    // As the statement's hourly-pay norm reads it: the base position's
    // hours for hourly pay at the teaching seniority and grade.
    const platform::AnsiString functia = Angajat.GetNumeFunctieBaza();
    const int32_t i = Functii ? Functii->IndexDupaNume(functia) : -1;
    const data::TFunctie* f = i >= 0 ? Functii->GetFunctie(i) : nullptr;
    if (!f)
      return QStringLiteral("%1: funcţia de bază \"%2\" nu este în lista funcţiilor.")
          .arg(nume, platform::FromAnsi(functia));
    const int64_t norma = f->OrePlataCuOra(Angajat.Vechime()->VechimeInInvatamant(), r->GetGradDidactic1());
    // Stops before a norm of 0 could be printed as the divisor in "1/0".
    if (norma <= 0)
      return QStringLiteral("%1: funcţia \"%2\" nu are normă de plată cu ora; orele nu pot fi plătite.")
          .arg(nume, platform::FromAnsi(functia));
    // With a norm of 18, one hour reads as 1/18 of the salary. The values go in through a single
    // arg call, so a percent sign inside a name is not taken for a placeholder.
    return QStringLiteral(
               "%1: o oră = 1/%2 din salariu (norma de plată cu ora a funcţiei \"%3\": %2 ore); %4 ore = "
               "%4/%2 din salariu.")
        .arg(nume, QString::number(norma), platform::FromAnsi(functia), ore);
  }
  // Non-teaching staff have their own divisor and salary in the personal file, so no position is
  // looked up.
  if (Angajat.PlatitLaOraNondidactic())
    return QStringLiteral(
               "%1: o oră = 1/%2 din salariul de referinţă pentru plata cu ora din fişa personală (%3); %4 "
               "ore = %4/%2 din acesta.")
        .arg(nume, QString::number(r->GetNrOreReferinta1()), QString::number(r->GetSalarReferintaPlataCuOra1()), ore);
  return QStringLiteral(
             "%1: orele nu se plătesc, fişa personală nu are salariul de referinţă pentru plata cu ora şi "
             "numărul de ore la care se raportează.")
      .arg(nume);
}

}  // namespace employees
