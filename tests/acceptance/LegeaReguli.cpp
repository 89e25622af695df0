/*
 * Holds each employee's month to the law by turning the evaluated statement into figures keyed by
 * caption, joining them with what the generator knows of the contract, and passing the result
 * through a table of rules. Rules for the month as a whole run first, then those for each
 * employee, and a broken rule adds one line of text. The check of the 13th salary compares the
 * closings' archive with the same contracts. Calls depend on order: the monthly check records in
 * the generator the employee-months with a named missing amount, and the 13th salary check reads
 * them, so the months must be verified before the year.
 */
#include "tests/acceptance/LegeaReguli.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "calculation/Context.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "data/Salariul13.h"
#include "month/Salariul13Preluare.h"
#include "month/SumeLipsa.h"
#include "platform/CodePage.h"
#include "tests/acceptance/LegeaGenerator.h"

namespace acceptance {

namespace {

// The law's rates, each from the month it took effect (year * 100 + month;
// hundredths of a percent).
struct TProcentLege {
  int32_t DeLa;
  int32_t Procent;
};
// The last entry whose month has been reached wins, so the list must be in rising order of month.
// With the pension entries, 200812 gives 950 and 200901 gives 1050; a month before the first entry
// gives 0.
int32_t ProcentLa(std::initializer_list<TProcentLege> l, int32_t anLuna) {
  int32_t p = 0;
  for (const TProcentLege& x : l)
    if (x.DeLa <= anLuna) p = x.Procent;
  return p;
}
// The employee's pension contribution: 9,5 % in 2008, 10,5 % from 2009.
int32_t ProcentCas(int32_t anLuna) { return ProcentLa({{200801, 950}, {200901, 1050}}, anLuna); }
int32_t ProcentSanatate(int32_t anLuna) { return ProcentLa({{200801, 550}}, anLuna); }
int32_t ProcentSomaj(int32_t anLuna) { return ProcentLa({{200801, 50}}, anLuna); }
// The income tax, 16 %.
constexpr int32_t kProcentImpozit = 1600;
// Law 118/2010: salaries cut by 25 % from July to December 2010.
bool LunaReducerii(int32_t anLuna) { return anLuna >= 201007 && anLuna <= 201012; }
constexpr int32_t kProcentReducere = 2500;

// The rate is in hundredths of a percent, hence the division by 10000, and the result is rounded
// to the nearest whole unit with halves away from zero: 900 at 1050 is 94.5 and gives 95.
int64_t Procent(int64_t baza, int32_t procent) {
  return static_cast<int64_t>(std::llround(static_cast<long double>(baza) * procent / 10000.0L));
}

// One employee's month as the statement shows it, by caption (the first
// column of a caption), and what the law's rules compare it with.
struct TLunaAngajat {
  AnsiString Nume;
  int32_t Luna = 0, An = 0;
  // Keyed by the caption as Evalueaza normalises it: bars turned into spaces and runs of spaces
  // reduced to one.
  std::map<QString, int64_t> Cifre;
  // Stays empty outside the months of the cut, so a rule that reads it must first ask for the
  // month or test it for empty.
  std::map<QString, int64_t> FaraReducere;  // the same month evaluated without the cut
  TContractLegii Contract;
  int32_t ZileLegale = 0;                                // the law's working days of the month
  int32_t ZileContract = 0;                              // those the contract covers
  bool ContractInainte = false;                          // the contract began after the month
  bool ContractIncheiat = false;                         // it ended before the month
  // One text for each named amount, the column followed by its count, searched by the rules for
  // parts of captions.
  QStringList Numite;                                    // the columns the missing-amounts check names for him
  bool DoarLaOra = false;                                // paid by the hour only, as the generator made him
  bool Didactic = false;                                 // on a teaching employment
  // Either may be without a value, and the rule that compares them then passes over the employee.
  std::optional<int64_t> BrutIntreg, BrutIntregDec2009;  // a whole month's gross
  bool SchimbareNumita = false;
  std::map<int32_t, bool> SporVechime;  // his employments, with whether the seniority bonus was granted to each
  int64_t VechimeInCompensare = 0;      // the law's seniority the generator typed into the compensation
  // A caption the statement lacks reads as 0, the same as a column that holds 0. The match is
  // exact, letter case included, so a caption changed on the statement must be changed in the
  // rules too, or they would go on with 0.
  int64_t C(const char* captie) const {
    const auto i = Cifre.find(QString::fromUtf8(captie));
    return i == Cifre.end() ? 0 : i->second;
  }
  // The first caption that starts so.
  int64_t Incepe(const char* inceput) const {
    // The map is sorted by caption, so the first match is the first in that order, not in the
    // order of the statement's columns. The prefix must therefore be long enough to single out the
    // column meant.
    for (const auto& [c, v] : Cifre)
      if (c.startsWith(QString::fromUtf8(inceput))) return v;
    return 0;
  }
  int32_t AnLuna() const { return An * 100 + Luna; }
};

// A broken rule's words: the figures it read, "caption = value".
QString Cifre(const TLunaAngajat& a, std::initializer_list<const char*> captii) {
  QStringList l;
  for (const char* c : captii) l << QStringLiteral("\"%1\" = %2").arg(QString::fromUtf8(c)).arg(a.C(c));
  return l.join(QStringLiteral(", "));
}

// The captions of the seniority's roads on the statement.
constexpr const char* kCaptieVechimeLegala = "Spor Vechime";
// Also the beginning of the December 2009 caption below; the two stay apart because C looks up
// whole captions, so neither should be read with Incepe.
constexpr const char* kCaptieSporVechime = "Spor de vechime";
constexpr const char* kCaptieVechimeDec2009 = "Spor de vechime - dec 2009";
constexpr const char* kCaptieCompensare = "Sume compensatorii tranzitorii";
// Declared ahead because the table of rules names it, while its body comes after the table.
std::optional<QString> VechimeODataPeIncadrare(const TLunaAngajat& a);

using TVerificare = std::function<std::optional<QString>(const TLunaAngajat&)>;
// Verifica returns no value when the rule is kept or doesn't apply to the employee, and otherwise
// the words of the breach; VerificaLuna puts the name, month and rule title before them.
struct TRegula {
  const char* Nume;
  int32_t DeLa;  // year * 100 + month it holds from
  TVerificare Verifica;
};

// Rest leave is counted here, unlike in the first rule of kReguli, which leaves it out because it
// may be paid for days after the contract. Unpaid child care counts as well, since it also
// accounts for a working day.
int64_t ZileInLuna(const TLunaAngajat& a) {
  return a.C("Numar zile lucrate") + a.C("Numar zile concediu medical") + a.C("Numar zile concedii de odihna") +
         a.C("Zile ingrijire copil") + a.C("Zile ingrijire copil mic fara plata");
}

// The pairs of a count and the money it pays, and the input that explains
// the money 0 where there is one.
struct TPereche {
  // Explicat is asked only when the count is above 0 and the money is 0; left null, nothing but a
  // named missing amount can excuse the pair.
  const char* Numar;
  const char* Bani;
  bool (*Explicat)(const TLunaAngajat&) = nullptr;
};
// Captions that differ only in letter case, such as "Suma" and "suma", are separate columns, so
// their spelling here must be kept exactly.
const TPereche kPerechi[] = {
    // Paid by the hour only: his days have no salary of their own.
    {"Numar zile lucrate", "Salar Pentru Timp Lucrat", [](const TLunaAngajat& a) { return a.DoarLaOra; }},
    {"Numar zile concedii de odihna", "TOTAL CONCEDIU"},
    {"Zile CM Fond CAS", "C.M. Fond C.A.S."},
    {"Zile CM Fond Salarii", "C.M. Fond Salarii"},
    {"Zile ingrijire copil", "Concediu pentru îngrijire copil (CAS)"},
    {"Numar ore", "Suma"},
    // The night bonus is a non-teaching employment's.
    {"nr. ore", "suma", [](const TLunaAngajat& a) { return a.Didactic; }},
};

// The rules of a month, whoever is paid in it: its working days (those the
// statement has).
struct TRegulaLunii {
  const char* Nume;
  int32_t DeLa;
  std::optional<QString> (*Verifica)(int32_t Luna, int32_t An, int32_t ZileStat);
};
const TRegulaLunii kReguliLunii[] = {
    {"zilele lunii sunt cele ale calendarului legal", kPrimaLunaLegii,
     [](int32_t luna, int32_t an, int32_t zile) -> std::optional<QString> {
       // The legal count comes from the generator's calendar, not from the statement's, so an
       // error in the program's calendar can't hide itself by being on both sides.
       const int32_t legale = ZileLucratoareLegale(luna, an);
       if (zile == legale) return std::nullopt;
       return QStringLiteral("luna are %1 zile lucratoare dupa lege, statul are %2").arg(legale).arg(zile);
     }},
};

const TRegula kReguli[] = {
    {"nicio zi platita in afara contractului", kPrimaLunaLegii,
     [](const TLunaAngajat& a) -> std::optional<QString> {
       // Rest leave may be paid out with the last salary: the days worked
       // and the leaves that stand for days in the month.
       const int64_t zile = a.C("Numar zile lucrate") + a.C("Numar zile concediu medical") +
                            a.C("Zile ingrijire copil") + a.C("Zile ingrijire copil mic fara plata");
       // An upper bound by the contract's own days. For a hire on 15 October 2008 the contract
       // covers 13 working days, so 13 worked days pass and 14 are reported.
       if (zile <= a.ZileContract) return std::nullopt;
       return QStringLiteral("contractul acopera %1 zile lucratoare: %2")
           .arg(a.ZileContract)
           .arg(Cifre(a, {"Numar zile lucrate", "Numar zile concediu medical", "Zile ingrijire copil"}));
     }},
    {"dupa contract nu se plateste nimic", kPrimaLunaLegii,
     [](const TLunaAngajat& a) -> std::optional<QString> {
       // Applies only when the contract has no day in the month. Both the gross and the days must
       // then be 0, so days listed without pay are reported too.
       if (!a.ContractIncheiat && !a.ContractInainte) return std::nullopt;
       if (a.C("Venit brut cumulat") == 0 && ZileInLuna(a) == 0) return std::nullopt;
       return QStringLiteral("luna este in afara contractului: %1")
           .arg(Cifre(a,
                      {"Numar zile lucrate", "Numar zile concedii de odihna", "Venit brut cumulat", "Rest de plata"}));
     }},
    {"zilele lucrate si concediile nu trec de zilele lucratoare", kPrimaLunaLegii,
     [](const TLunaAngajat& a) -> std::optional<QString> {
       // Bounds the sum by the whole month's working days, rest leave included. In October 2008,
       // with 23 such days, 20 worked and 3 of rest leave pass, while a fourth day of leave is
       // reported.
       if (ZileInLuna(a) <= a.ZileLegale) return std::nullopt;
       return QStringLiteral("luna are %1 zile lucratoare: %2")
           .arg(a.ZileLegale)
           .arg(Cifre(a, {"Numar zile lucrate", "Numar zile concediu medical", "Numar zile concedii de odihna",
                          "Zile ingrijire copil", "Zile ingrijire copil mic fara plata"}));
     }},
    {"fiecare zi a contractului este lucrata sau in concediu", kPrimaLunaLegii,
     [](const TLunaAngajat& a) -> std::optional<QString> {
       // The lower bound that goes with the two upper ones: a day of the contract which is neither
       // worked nor on leave makes the sum too small. Outside the contract ZileContract is 0 and
       // the rule passes.
       if (ZileInLuna(a) >= a.ZileContract) return std::nullopt;
       return QStringLiteral("contractul acopera %1 din cele %2 zile lucratoare: %3")
           .arg(a.ZileContract)
           .arg(a.ZileLegale)
           .arg(Cifre(a, {"Numar zile lucrate", "Numar zile concediu medical", "Numar zile concedii de odihna",
                          "Zile ingrijire copil", "Zile ingrijire copil mic fara plata"}));
     }},
    {"in luna reducerii fiecare venit al brutului cumulat este redus", 201007,
     [](const TLunaAngajat& a) -> std::optional<QString> {
       // The table gives only a first month, so the end of the cut has to be tested here; without
       // it the rule would go on into January 2011.
       if (!LunaReducerii(a.AnLuna())) return std::nullopt;
       // The medical leave's allowances are not salaries: left out.
       auto venit = [](const std::map<QString, int64_t>& m) {
         // Does what C does, but on the map it is given, so that the cut and the uncut month are
         // measured by one formula.
         auto c = [&](const char* n) {
           const auto i = m.find(QString::fromUtf8(n));
           return i == m.end() ? int64_t{0} : i->second;
         };
         return c("Venit brut cumulat") - c("C.M. Fond Salarii") - c("C.M. Fond C.A.S.") -
                c("Concediu pentru îngrijire copil (CAS)");
       };
       const int64_t platit = venit(a.Cifre), intreg = venit(a.FaraReducere);
       // For an uncut income of 2001 the cut is 500.25, rounded to 500, and 1501 is due; the
       // tolerance below then accepts 1498 to 1504.
       const int64_t cuvenit = intreg - Procent(intreg, kProcentReducere);
       if (std::abs(platit - cuvenit) <= 3) return std::nullopt;
       QStringList fara;
       for (const char* c : {"Salar Pentru Timp Lucrat", "TOTAL CONCEDIU", "Completare norma", "Venit brut cumulat"}) {
         const auto i = a.FaraReducere.find(QString::fromUtf8(c));
         fara << QStringLiteral("\"%1\" = %2").arg(QString::fromUtf8(c)).arg(i == a.FaraReducere.end() ? 0 : i->second);
       }
       return QStringLiteral(
                  "venitul cumulat fara concedii medicale este %1 in loc de %2 (%3 redus cu 25%); redus: "
                  "%4; nereduse: %5")
           .arg(platit)
           .arg(cuvenit)
           .arg(intreg)
           .arg(Cifre(a, {"Salar Pentru Timp Lucrat", "TOTAL CONCEDIU", "Completare norma"}))
           .arg(fara.join(QStringLiteral(", ")));
     }},
    {"contributiile se iau numai din ce s-a platit", kPrimaLunaLegii,
     [](const TLunaAngajat& a) -> std::optional<QString> {
       // In a month of the cut, what the law let be paid.
       int64_t platit = a.C("Venit brut cumulat");
       // The base is the smaller of what was paid and what the cut allows, so contributions taken
       // on an income that wasn't cut enough are reported as well. With 950 paid and 1200 uncut,
       // the base is 1200 - 300 = 900.
       if (LunaReducerii(a.AnLuna()) && !a.FaraReducere.empty()) {
         const int64_t intreg = a.FaraReducere.at(QStringLiteral("Venit brut cumulat"));
         platit = std::min(platit, intreg - Procent(intreg, kProcentReducere));
       }
       QStringList peste;
       auto verifica = [&](const char* captie, int64_t contributie, int32_t procent) {
         // Only an upper bound, without tolerance: a smaller contribution passes. On a base of 900
         // the pension contribution may be 95 at most in 2010.
         if (contributie > Procent(platit, procent))
           peste << QStringLiteral("\"%1\" = %2, cel mult %3% din %4 = %5")
                        .arg(QString::fromUtf8(captie))
                        .arg(contributie)
                        .arg(procent / 100.0, 0, 'f', 2)
                        .arg(platit)
                        .arg(Procent(platit, procent));
       };
       // These three are read by the beginning of their captions, so the rule doesn't depend on
       // what follows it in the column's heading.
       verifica("Somaj", a.Incepe("Somaj"), ProcentSomaj(a.AnLuna()));
       verifica("Contributie CAS", a.Incepe("Contributie CAS"), ProcentCas(a.AnLuna()));
       verifica("CASS", a.Incepe("CASS"), ProcentSanatate(a.AnLuna()));
       if (peste.isEmpty()) return std::nullopt;
       return peste.join(QStringLiteral("; "));
     }},
    {"impozitul se ia din baza ramasa dupa contributii si deduceri", kPrimaLunaLegii,
     [](const TLunaAngajat& a) -> std::optional<QString> {
       // A gross of 1000 less 105 pension, 55 health, 5 unemployment and a deduction of 250 leaves
       // 585.
       const int64_t baza = a.C("Venit brut cumulat") - a.Incepe("Contributie CAS") - a.Incepe("CASS") -
                            a.Incepe("Somaj") - a.C("Deducerea personala de baza") -
                            a.C("Deducerea personala suplimentara") - a.C("Sindicat") - a.C("Cheltuieli profesionale");
       // Deductions larger than the income leave a negative base, which is taxed as 0. For a base
       // of 585 the tax is 93.6, rounded to 94, and the next line accepts 93 to 95.
       const int64_t impozit = Procent(std::max<int64_t>(0, baza), kProcentImpozit);
       if (std::abs(a.C("Impozit") - impozit) <= 1) return std::nullopt;
       return QStringLiteral("16% din %1 este %2: %3")
           .arg(baza)
           .arg(impozit)
           .arg(Cifre(a, {"Venit brut cumulat", "Deducerea personala de baza", "Sindicat", "Impozit"}));
     }},
    {"din ianuarie 2010 brutul este cel din decembrie 2009", 201001,
     [](const TLunaAngajat& a) -> std::optional<QString> {
       // Holds for January 2010 alone, although the table lets it run in later months. Both
       // grosses must be known, which needs the generator to have noted December 2009 before that
       // month was closed; an employee-month with a change named by an event is passed over.
       if (a.AnLuna() != 201001 || !a.BrutIntreg || !a.BrutIntregDec2009 || a.SchimbareNumita) return std::nullopt;
       if (std::abs(*a.BrutIntreg - *a.BrutIntregDec2009) <= 1) return std::nullopt;
       return QStringLiteral("brutul unei luni intregi este %1, in decembrie 2009 era %2")
           .arg(*a.BrutIntreg)
           .arg(*a.BrutIntregDec2009);
     }},
    {"vechimea se plateste o singura data pentru fiecare incadrare", kPrimaLunaLegii, VechimeODataPeIncadrare},
    {"o suma platita 0 este explicata de o intrare sau numita", kPrimaLunaLegii,
     [](const TLunaAngajat& a) -> std::optional<QString> {
       QStringList tacute;
       for (const TPereche& p : kPerechi) {
         // Only a count above 0 with money of exactly 0 is suspect; 5 days worked for a salary of
         // 0 go on to the two excuses that follow.
         if (a.C(p.Numar) <= 0 || a.C(p.Bani) != 0) continue;
         if (p.Explicat && p.Explicat(a)) continue;
         // Naming either the count's column or the money's column is enough, and letter case is
         // ignored here, unlike in the lookup of the figures.
         const bool numita = std::any_of(a.Numite.begin(), a.Numite.end(), [&](const QString& n) {
           return n.contains(QString::fromUtf8(p.Numar), Qt::CaseInsensitive) ||
                  n.contains(QString::fromUtf8(p.Bani), Qt::CaseInsensitive);
         });
         if (!numita)
           tacute << QStringLiteral("\"%1\" = 0 pentru \"%2\" = %3")
                         .arg(QString::fromUtf8(p.Bani), QString::fromUtf8(p.Numar))
                         .arg(a.C(p.Numar));
       }
       if (tacute.isEmpty()) return std::nullopt;
       return tacute.join(QStringLiteral("; ")) + QStringLiteral(", fara niciun mesaj");
     }},
};

// Every road the statement pays an employment's seniority by: the law's
// seniority (taken on the base salaries of every employment), the seniority
// bonus (on the employments it was granted to), December 2009's seniority
// kept by the block, and the law's seniority the transitional compensation
// holds (the base employment's). Each employment earns its percent once.
std::optional<QString> VechimeODataPeIncadrare(const TLunaAngajat& a) {
  // For each employment, the figures that pay its seniority; more than one entry means it is paid
  // more than once.
  std::map<int32_t, QStringList> drumuri;
  auto adauga = [&](const std::set<int32_t>& incadrari, const QString& drum) {
    for (int32_t i : incadrari) drumuri[i] << drum;
  };
  auto cifra = [&](const char* captie) {
    return QStringLiteral("\"%1\" = %2").arg(QString::fromUtf8(captie)).arg(a.C(captie));
  };
  // The base employment is always present, even for an employee the generator listed no
  // employments for, so the law's seniority has at least one employment to be counted on.
  std::set<int32_t> toate = {1}, cuSpor, faraSpor;
  for (const auto& [i, spor] : a.SporVechime) {
    toate.insert(i);
    (spor ? cuSpor : faraSpor).insert(i);
  }
  // With employment 1 granted the bonus and 2 not, a law's seniority and a bonus both above 0 give
  // employment 1 two roads and employment 2 one, so only the base employment is reported.
  if (a.C(kCaptieVechimeLegala) > 0) adauga(toate, cifra(kCaptieVechimeLegala));
  if (a.C(kCaptieSporVechime) > 0) adauga(cuSpor, cifra(kCaptieSporVechime));
  // The block holds each set's own seniority and the column shows their
  // sum: taken as the employments' no bonus pays, where there are such.

  if (a.C(kCaptieVechimeDec2009) > 0) adauga(faraSpor.empty() ? toate : faraSpor, cifra(kCaptieVechimeDec2009));
  // The compensation counts as a road only from January 2010, and only while it is at least as
  // large as the seniority typed into it; a smaller one can't hold that amount whole.
  if (a.VechimeInCompensare > 0 && a.AnLuna() >= 201001 && a.C(kCaptieCompensare) >= a.VechimeInCompensare)
    adauga({1}, cifra(kCaptieCompensare) +
                    QStringLiteral(" (din care vechimea legala din decembrie 2009: %1)").arg(a.VechimeInCompensare));
  QStringList duble;
  for (const auto& [incadrare, l] : drumuri)
    if (l.size() > 1)
      duble << QStringLiteral("incadrarea %1 isi primeste vechimea de %2 ori: %3")
                   .arg(incadrare == 1 ? QStringLiteral("de baza") : QStringLiteral("secundara"))
                   .arg(l.size())
                   .arg(l.join(QStringLiteral(", ")));
  if (duble.isEmpty()) return std::nullopt;
  // Accepted only when the missing-amounts check names the seniority paid twice.
  const bool numita = std::any_of(a.Numite.begin(), a.Numite.end(), [](const QString& n) {
    return n.contains(QStringLiteral("vechime"), Qt::CaseInsensitive) ||
           n.contains(QString::fromUtf8(kCaptieCompensare), Qt::CaseInsensitive);
  });
  if (numita) return std::nullopt;
  return duble.join(QStringLiteral("; ")) + QStringLiteral(", fara niciun mesaj");
}

// Row i of the result belongs to Nume[i], which is overwritten with the statement's employees;
// callers join the two by index.
std::vector<std::map<QString, int64_t>> Evalueaza(calculation::TImageColection& Stat, std::vector<AnsiString>& Nume) {
  const calculation::TStatEvaluat e = calculation::EvalueazaStatul(Stat, 0);
  Nume = e.Angajati;
  std::vector<std::map<QString, int64_t>> r(e.Angajati.size());
  for (size_t j = 0; j < e.Coloane.size(); ++j) {
    // Headings divided by bars become plain text with single spaces, the form in which the rules
    // write their captions.
    const QString c =
        platform::FromAnsi(e.Coloane[j].NumeColoana).replace(QLatin1Char('|'), QLatin1Char(' ')).simplified();
    // emplace keeps the value already there, so when two columns have the same caption the first
    // one counts and the later one is dropped.
    for (size_t i = 0; i < e.Angajati.size(); ++i) r[i].emplace(c, e.Valori[i][j]);
  }
  return r;
}

}  // namespace

// Besides returning the broken rules, it writes to the generator: the employee-months with a named
// missing amount go into LuniNumite, for the later check of the 13th salary.
std::vector<QString> VerificaLuna(calculation::TImageColection& Stat, TGeneratorLegii& G) {
  std::vector<QString> r;
  data::TLunaCurentaDB& l = Stat.DateLunaCurenta();
  const int32_t luna = l.FLuna, an = l.FAn, anLuna = an * 100 + luna;
  const int32_t legale = ZileLucratoareLegale(luna, an);
  const QString cand = QStringLiteral("%1/%2").arg(luna, 2, 10, QLatin1Char('0')).arg(an);
  for (const TRegulaLunii& regula : kReguliLunii)
    if (anLuna >= regula.DeLa)
      if (const std::optional<QString> m = regula.Verifica(luna, an, l.FZileLucratoare))
        r.push_back(QStringLiteral("%1: \"%2\": %3").arg(cand, QString::fromUtf8(regula.Nume), *m));
  std::vector<AnsiString> nume;
  std::vector<std::map<QString, int64_t>> cifre = Evalueaza(Stat, nume);
  // The same month without the cut, where the law cut it.
  std::vector<std::map<QString, int64_t>> faraReducere;
  // The uncut month is obtained from the same statement by setting the cut's percent to 0 for one
  // evaluation. The percent is then put back and the columns refreshed, before the missing amounts
  // are asked for, so that the steps after it work with the real setting.
  if (LunaReducerii(anLuna) && Stat.Configurare()) {
    auto& cfg = *Stat.Configurare()->Inregistrare();
    const int32_t procent = cfg.GetLg319_auto_procent1();
    cfg.SetLg319_auto_procent1(0);
    std::vector<AnsiString> n2;
    faraReducere = Evalueaza(Stat, n2);
    cfg.SetLg319_auto_procent1(procent);
    Stat.ActualizeazaColoanele(0, false);
  }
  const std::vector<month::TSumaFaraExplicatie> numite = month::SumeFaraExplicatie(Stat);
  for (size_t i = 0; i < nume.size(); ++i) {
    TLunaAngajat a;
    a.Nume = nume[i];
    a.Luna = luna;
    a.An = an;
    a.Cifre = std::move(cifre[i]);
    // Rows are joined by index, which relies on both evaluations listing the employees in the same
    // order. Outside the months of the cut the vector is empty and the field stays empty.
    if (i < faraReducere.size()) a.FaraReducere = faraReducere[i];
    a.ZileLegale = legale;
    a.Contract = G.Contract(a.Nume);
    const QDate prima(an, luna, 1), ultima(an, luna, prima.daysInMonth());
    // Turns a day count from 30.12.1899 into a date, dropping any fraction of a day: 39722 is 1
    // October 2008.
    auto data = [](double d) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(d)); };
    // A missing start or end becomes a date far outside the months walked, so the comparisons
    // below need no case of their own for an open contract.
    const QDate inceput = a.Contract.AreInceput ? data(a.Contract.Inceput) : QDate(1900, 1, 1);
    const QDate sfarsit = a.Contract.AreSfarsit ? data(a.Contract.Sfarsit) : QDate(9999, 12, 31);
    a.ContractInainte = inceput > ultima;
    a.ContractIncheiat = sfarsit < prima;
    // Counts Monday to Friday without legal holidays, both ends of the contract included. A
    // contract beginning on Wednesday 15 October 2008 gets 3 days in that week and 5 in each of
    // the next two, 13 in all.
    for (QDate d = prima; d <= ultima; d = d.addDays(1))
      if (d.dayOfWeek() <= 5 && !SarbatoareLegala(d.day(), d.month(), d.year()) && d >= inceput && d <= sfarsit)
        ++a.ZileContract;
    const QString n = platform::FromAnsi(a.Nume);
    // The named amounts are matched by the employee's name, as is the generator's data, so
    // employees in one institution need distinct names.
    for (const month::TSumaFaraExplicatie& s : numite)
      if (s.Angajat == n) a.Numite << s.Coloana + QLatin1Char(' ') + s.Numar;
    if (!a.Numite.isEmpty()) G.LuniNumite.insert({a.Nume, anLuna});
    a.DoarLaOra = G.DoarLaOra.count(a.Nume) != 0;
    // The search doesn't stop at a match, and an employee not found in the list stays
    // non-teaching.
    for (int k = 0; k < Stat.ListaAngajati().NumarAngajati(); ++k)
      if (Stat.ListaAngajati().GetAngajat(k)->Inregistrare()->GetNume1() == a.Nume)
        a.Didactic = Stat.ListaAngajati().GetAngajat(k)->EsteDidactic();
    a.BrutIntreg = G.BrutIntreg(a.Nume);
    if (const auto d = G.BrutDecembrie2009.find(a.Nume); d != G.BrutDecembrie2009.end())
      a.BrutIntregDec2009 = d->second;
    a.SchimbareNumita = G.Schimbari.count({a.Nume, anLuna}) != 0;
    if (const auto v = G.SporVechime.find(a.Nume); v != G.SporVechime.end()) a.SporVechime = v->second;
    if (const auto v = G.VechimeInCompensare.find(a.Nume); v != G.VechimeInCompensare.end())
      a.VechimeInCompensare = v->second;
    // Every rule in force for the month is tried, so one employee can give several lines in the
    // same month.
    for (const TRegula& regula : kReguli) {
      if (anLuna < regula.DeLa) continue;
      if (const std::optional<QString> m = regula.Verifica(a))
        r.push_back(QStringLiteral("%1, %2: \"%3\": %4").arg(n, cand, QString::fromUtf8(regula.Nume), *m));
    }
  }
  return r;
}

std::vector<QString> VerificaSalariul13(calculation::TImageColection& Stat, TGeneratorLegii& G, int32_t An) {
  std::vector<QString> r;
  // Reads what the month closings left in the statement's data directory, so the months to be
  // checked must have been closed before this call.
  const std::unique_ptr<month::TPreluare13> p =
      month::PreiaSalariul13(month::CitesteArhiva13(Stat.DirectorDate), std::to_string(An));
  for (int32_t k = 0; k < p->Lista.Count(); ++k) {
    const data::T13temp& e = *p->Lista.Element(k);
    // The archive's entries carry the personal code, while the generator knows employees by name;
    // the list of employees links the two. When no one in the list has the code, the name stays
    // empty and the messages show the code instead.
    AnsiString nume;
    for (int i = 0; i < Stat.ListaAngajati().NumarAngajati(); ++i)
      if (Stat.ListaAngajati().GetAngajat(i)->Inregistrare()->GetCodNumericPersonal1() == e.CNP)
        nume = Stat.ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1();
    const QString n = nume.empty() ? platform::FromAnsi(e.CNP) : platform::FromAnsi(nume);
    const TContractLegii c = G.Contract(nume);
    auto data = [](double d) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(d)); };
    for (int luna = 1; luna <= 12; ++luna) {
      const int32_t anLuna = An * 100 + luna;
      // The last month of the walk is left out because the walk ends there without closing it, so
      // the archive has nothing for it. For 2008 only October to December are checked, for 2010
      // all twelve months.
      if (anLuna < kPrimaLunaLegii || anLuna >= kUltimaLunaLegii) continue;
      const QDate prima(An, luna, 1), ultima(An, luna, prima.daysInMonth());
      // One day of contract in the month is enough: a contract ending on 15 June covers June but
      // not July.
      const bool inContract =
          (!c.AreInceput || data(c.Inceput) <= ultima) && (!c.AreSfarsit || data(c.Sfarsit) >= prima);
      // The month number itself is the index, 1 for January to 12 for December.
      const int64_t suma = e.Suma[static_cast<size_t>(luna)];
      if (!inContract && suma != 0)
        r.push_back(
            QStringLiteral("%1, salariul 13 pe %2: \"luna %3 este in afara contractului\", dar ia %4 lei din arhiva")
                .arg(n)
                .arg(An)
                .arg(luna)
                .arg(suma));
      // A month the statement paid nothing for, with the missing input named
      // there, is explained; the archive keeps no line for it.
      if (inContract && !nume.empty() && !e.LunaGasita[static_cast<size_t>(luna)] &&
          G.LuniNumite.count({nume, anLuna}) == 0)
        r.push_back(QStringLiteral("%1, salariul 13 pe %2: \"luna %3 a contractului nu este gasita in arhiva\"")
                        .arg(n)
                        .arg(An)
                        .arg(luna));
    }
  }
  return r;
}

}  // namespace acceptance
