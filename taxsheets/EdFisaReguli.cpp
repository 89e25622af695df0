#include "taxsheets/EdFisaReguli.h"

#include "foundation/WinUtil.h"
#include "taxsheets/Utilitare.h"

namespace taxsheets {

namespace {

int LunaDinAnFiscal(platform::TDateTime d) {
  int an, luna, zi;
  platform::DecodeDate(d, an, luna, zi);
  return an == kAnFiscal ? luna : 0;
}

}  // namespace

int LungimeInFisier(const QString& text) { return static_cast<int>(TextPentruFisier(platform::ToAnsi(text)).size()); }

QString VerificaAngajator(const QString& codFiscal, const QString& denumire, const QString& adresa) {
  const AnsiString cifre = foundation::DoarCifre(platform::ToAnsi(codFiscal));
  if (static_cast<int>(cifre.size()) > kLungimeCod)
    return QStringLiteral(
               "Codul fiscal \"%1\" are %2 de cifre, iar fisierul pentru finante primeste cel mult %3. Va "
               "rugam introduceti numai codul de identificare fiscala (de exemplu RO 4318720), fara numarul "
               "de inregistrare.")
        .arg(codFiscal)
        .arg(cifre.size())
        .arg(kLungimeCod);
  if (const int n = LungimeInFisier(denumire); n > kLungimeText)
    return QStringLiteral(
               "Denumirea angajatorului are %1 de caractere, iar fisierul pentru finante primeste cel mult "
               "%2. Va rugam scurtati denumirea.")
        .arg(n)
        .arg(kLungimeText);
  if (const int n = LungimeInFisier(adresa); n > kLungimeText)
    return QStringLiteral(
               "Adresa angajatorului are %1 de caractere, iar fisierul pentru finante primeste cel mult %2. "
               "Va rugam scurtati adresa.")
        .arg(n)
        .arg(kLungimeText);
  return QString();
}

TPerioada PerioadaAngajarii(bool cuAngajare, platform::TDateTime angajare, bool cuIncetare,
                            platform::TDateTime incetare) {
  TPerioada p;
  if (cuAngajare)
    if (const int l = LunaDinAnFiscal(angajare)) p.Prima = l;
  if (cuIncetare)
    if (const int l = LunaDinAnFiscal(incetare)) p.Ultima = l;
  if (p.Ultima < p.Prima) p = TPerioada();
  return p;
}

TTotaluriFisa AplicaPerioada(TSumeLucru& s, const TPerioada& p, bool ff1) {
  TTotaluriFisa t;
  long long* totaluri[5] = {&t.Brut, &t.Dedu, &t.AltDed, &t.Venit, &t.Impozit};
  for (int m = 1; m <= 12; ++m) {
    if (!p.Contine(m)) {
      for (int c = 0; c < 5; ++c) s.At(c, m).reset();
    } else {
      for (int c : {0, 3, 4})
        if (!s.At(c, m)) s.At(c, m) = 0;
      for (int c : {1, 2}) {
        if (ff1) {
          if (!s.At(c, m)) s.At(c, m) = 0;
        } else {
          s.At(c, m).reset();
        }
      }
    }
    for (int c = 0; c < 5; ++c)
      if (s.At(c, m)) *totaluri[c] = platform::CheckedAdd(*totaluri[c], LaLeiDeclarati(*s.At(c, m)));
  }
  return t;
}

QStringList EticheteTotaluri(const TTotaluriFisa& t) {
  auto suma = [](long long v) { return platform::FromAnsi(FormateazaSuma(v, 2)); };
  return {QStringLiteral("Total venit brut anual: ") + suma(t.Brut),
          QStringLiteral("Total deduceri personale: ") + suma(t.Dedu),
          QStringLiteral("Total alte deduceri: ") + suma(t.AltDed),
          QStringLiteral("Total venit baza de calcul: ") + suma(t.Venit),
          QStringLiteral("Impozit anual: ") + suma(t.Impozit) + QStringLiteral(" RON")};
}

QString VerificaDateleFisei(const TDateVerificare& d) {
  const QString cnp = d.CNP.trimmed();
  if (!foundation::CNPValid(platform::ToAnsi(cnp)))
    return QStringLiteral(
               "CNP-ul titularului fisei (%1) nu este corect! Va rugam re-introduceti CNP-ul inainte de a continua.")
        .arg(cnp);
  if (d.Nume.trimmed().isEmpty()) return QStringLiteral("Va rugam completati numele titularului acesti fise");
  // The tax-office line holds 200 characters: a longer text would stop every later save.
  if (const int n = LungimeInFisier(d.Nume); n > kLungimeText)
    return QStringLiteral(
               "Numele titularului fisei are %1 de caractere, iar fisierul pentru finante primeste cel mult "
               "%2. Va rugam scurtati numele.")
        .arg(n)
        .arg(kLungimeText);
  if (d.Adresa.trimmed().isEmpty()) return QStringLiteral("Va rugam completati adresa titularului fisei");
  if (const int n = LungimeInFisier(d.Adresa); n > kLungimeText)
    return QStringLiteral(
               "Adresa titularului fisei are %1 de caractere, iar fisierul pentru finante primeste cel mult "
               "%2. Va rugam scurtati adresa.")
        .arg(n)
        .arg(kLungimeText);
  const QString an = QString::number(kAnFiscal);
  if (d.CuAngajare && !LunaDinAnFiscal(d.Angajare))
    return QStringLiteral("Data angajarii nu este din anul ") + an +
           QStringLiteral(", va rugam corectati sau stergeti bifa de la \"Se specifica data angajarii\"");
  if (d.CuIncetare && !LunaDinAnFiscal(d.Incetare))
    return QStringLiteral("Data incetarii activitatii nu este din anul ") + an +
           QStringLiteral(", va rugam corectati sau stergeti bifa de la \"Se specifica data incetarii activitatii\"");
  for (int n = 1; n <= 8; ++n) {
    const TPersoanaEditata& p = d.Persoane[size_t(n - 1)];
    const QString c = p.CNP.trimmed();
    if (!c.isEmpty()) {
      if (!foundation::CNPValid(platform::ToAnsi(c)))
        return QStringLiteral(
                   "Codul numeric personal al persoanei intretinute cu numarul %1 nu este valid. Va rog corectati "
                   "acest cod numeric personal!")
            .arg(n);
    } else {
      for (int m = 1; m <= 12; ++m)
        if (p.Luni[size_t(m - 1)])
          return QStringLiteral(
                     "Persoanele in intretinere fara cod numeric personal nu vor fi salvate. Persoana in intretinere "
                     "cu numarul %1 are bifata luna %2. Va rugam stergeti toate bifele din dreptul tuturor "
                     "persoanelor fara CNP!")
              .arg(n)
              .arg(m);
    }
  }
  return QString();
}

long long TrunchiazaLaLei(long long zm) { return zm / 10000 * 10000; }

long long LaLeiDeclarati(long long zm) { return platform::CheckedMul(LeiLuna(Valoare::DinBaniScalati(zm)), 10000); }

}  // namespace taxsheets
