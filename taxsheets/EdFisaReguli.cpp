/*
 * Checks and computes what a tax sheet editor needs, with no window involved: plain values go in,
 * and texts, totals or changed amounts come out. The checks return the text of the first failure
 * and an empty string for success, so their order decides which problem the user sees. An
 * employment period is first reduced to a range of months; AplicaPerioada then makes the amounts
 * fit that range and the kind of sheet, and its totals feed the label texts. Nothing is kept
 * between calls except what the caller holds in TSumeLucru.
 */
#include "taxsheets/EdFisaReguli.h"

#include "foundation/WinUtil.h"
#include "platform/Paths.h"
#include "taxsheets/Utilitare.h"

namespace taxsheets {

namespace {

// Gives 0 for a date outside kAnFiscal, which callers test as "no usable month".
int LunaDinAnFiscal(platform::TDateTime d) {
  int an, luna, zi;
  platform::DecodeDate(d, an, luna, zi);
  return an == kAnFiscal ? luna : 0;
}

}  // namespace

// Measures the converted text, not the QString, because the limit applies to what is written.
int LungimeInFisier(const QString& text) { return static_cast<int>(TextPentruFisier(platform::ToAnsi(text)).size()); }

bool CifValid(const QString& cod) {
  if (cod.size() < 2 || cod.size() > 10) return false;
  for (const QChar c : cod)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  // The control key 753217532 against the digits before the control digit,
  // both aligned to the right.
  static constexpr int kCheie[9] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
  // The length check above keeps n within 1..9, so the key index below stays within 0..8.
  const int n = int(cod.size()) - 1;
  int suma = 0;
  for (int i = 0; i < n; ++i) suma += (cod[i].unicode() - '0') * kCheie[9 - n + i];
  // For "19", 1 * 2 = 2 and 20 % 11 = 9, which matches the last digit. For "60", 6 * 2 = 12 and
  // 120 % 11 = 10, which the final % 10 turns into the digit 0.
  const int control = suma * 10 % 11 % 10;
  return control == cod[n].unicode() - '0';
}

// The trimmed code is what gets checked, while the messages quote the text as typed.
QString VerificaCodFiscal(const QString& codFiscal) {
  const QString cod = codFiscal.trimmed();
  if (cod.isEmpty()) return {};
  for (const QChar c : cod)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return QStringLiteral(
                 "Codul fiscal \"%1\" nu este un cod de identificare fiscala: acesta are numai cifre. Va rugam "
                 "introduceti numai cifrele codului, fara \"RO\", spatii, litere sau numarul de inregistrare.")
          .arg(codFiscal);
  if (cod.size() < 2 || cod.size() > 10)
    return QStringLiteral(
               "Codul fiscal \"%1\" are %2 cifre, iar un cod de identificare fiscala are intre 2 si 10 cifre. "
               "Va rugam verificati codul.")
        .arg(codFiscal)
        .arg(cod.size());
  // Digits and length have already passed, so a refusal here can only come from the control digit.
  if (!CifValid(cod))
    return QStringLiteral(
               "Codul fiscal \"%1\" nu este valid: cifra lui de control nu corespunde celorlalte cifre. Va rugam "
               "verificati codul.")
        .arg(codFiscal);
  return {};
}

QString MesajFisierFinanteVechi(const AnsiString& codVechi, const AnsiString& codNou) {
  const QString vechi = NumeFisierFinante(codVechi);
  // File names are compared, not codes, so two spellings that lead to the same file give no
  // message.
  if (vechi.isEmpty() || vechi == NumeFisierFinante(codNou)) return {};
  const QString cale = DirectorProgram() + vechi;
  if (!platform::FileExists(cale)) return {};
  if (NumeFisierFinante(codNou).isEmpty())
    return QStringLiteral(
               "Codul fiscal al angajatorului a fost sters. Fisierul pentru finante al codului vechi, %1, ramane in "
               "dosar si nu mai este actualizat; fara cod fiscal nu se scrie niciun fisier pentru finante.")
        .arg(cale);
  return QStringLiteral(
             "Codul fiscal al angajatorului s-a schimbat. Fisierul pentru finante al codului vechi, %1, ramane in "
             "dosar si nu mai este actualizat; datele sunt scrise de acum in %2.")
      .arg(cale, DirectorProgram() + NumeFisierFinante(codNou));
}

// Empty texts are not refused here, and a text of exactly kLungimeText still passes.
QString VerificaAngajator(const QString& codFiscal, const QString& denumire, const QString& adresa) {
  if (const QString problema = VerificaCodFiscal(codFiscal); !problema.isEmpty()) return problema;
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
  // Starts as 1..12, and each usable date narrows one end: hired in March with no end date gives
  // 3..12.
  TPerioada p;
  if (cuAngajare)
    if (const int l = LunaDinAnFiscal(angajare)) p.Prima = l;
  if (cuIncetare)
    if (const int l = LunaDinAnFiscal(incetare)) p.Ultima = l;
  // Only months are compared, so a start and an end in the same month give a period of one month.
  // September to April would be 9..4 and becomes 1..12.
  if (p.Ultima < p.Prima) p = TPerioada();
  return p;
}

// Changes s in place. Repeating the call with the same arguments changes nothing more, so it can
// run after every edit.
TTotaluriFisa AplicaPerioada(TSumeLucru& s, const TPerioada& p, bool ff1) {
  TTotaluriFisa t;
  // Must follow the column order 0..4, since the summing loop picks the total by column index.
  long long* totaluri[5] = {&t.Brut, &t.Dedu, &t.AltDed, &t.Venit, &t.Impozit};
  for (int m = 1; m <= 12; ++m) {
    if (!p.Contine(m)) {
      for (int c = 0; c < 5; ++c) s.At(c, m).reset();
      // The set-aside deductions go too, so a month that leaves the period and later returns
      // starts from 0, not from its old amounts.
      for (auto& d : s.Pastrate) d[size_t(m)].reset();
    } else {
      for (int c : {0, 3, 4})
        if (!s.At(c, m)) s.At(c, m) = 0;
      for (int c : {1, 2}) {
        std::optional<long long>& pastrata = s.Pastrate[size_t(c - 1)][size_t(m)];
        if (ff1) {
          // An amount already in the cell wins over the set-aside one, which is then cleared so
          // that a deduction lives in one place only.
          if (!s.At(c, m)) s.At(c, m) = pastrata.value_or(0);
          pastrata.reset();
        } else {
          // The test protects the set-aside amount: on a second pass the cell is already empty,
          // and a plain copy would overwrite the kept deduction with Null. A deduction of 2500000
          // moves to Pastrate here and returns to its cell on the next call with ff1 true.
          if (s.At(c, m)) pastrata = s.At(c, m);
          s.At(c, m).reset();
        }
      }
    }
    // Runs after the month has been filled or emptied, so set-aside deductions add nothing. Each
    // month is converted before it is added, which keeps the total equal to the sum of the
    // declared months.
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
  // Stricter than PerioadaAngajarii, which silently ignores a date from another year; here a
  // ticked date must fall in the tax year.
  if (d.CuAngajare && !LunaDinAnFiscal(d.Angajare))
    return QStringLiteral("Data angajarii nu este din anul ") + an +
           QStringLiteral(", va rugam corectati sau stergeti bifa de la \"Se specifica data angajarii\"");
  if (d.CuIncetare && !LunaDinAnFiscal(d.Incetare))
    return QStringLiteral("Data incetarii activitatii nu este din anul ") + an +
           QStringLiteral(", va rugam corectati sau stergeti bifa de la \"Se specifica data incetarii activitatii\"");
  // n and m count from 1 because the messages show them, hence the - 1 in each index. A row with
  // neither code nor ticks passes as unused; row 3 with only April ticked is refused, naming 3 and
  // 4.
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

// Integer division drops the fraction toward zero: 123456 becomes 120000 and -19999 becomes
// -10000.
long long TrunchiazaLaLei(long long zm) { return zm / 10000 * 10000; }

// The multiplication brings the LeiLuna result back to the scale of the stored amounts, so it can
// be summed and formatted like them.
long long LaLeiDeclarati(long long zm) { return platform::CheckedMul(LeiLuna(Valoare::DinBaniScalati(zm)), 10000); }

}  // namespace taxsheets
