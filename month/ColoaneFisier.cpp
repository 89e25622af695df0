/*
 * Writes one statement column to a tab-separated text file, adds a file's values to a column, or
 * sets a column to 0. The work goes employee by employee through one reused context, which has to
 * be prepared for an employee before the column's variable is read or changed. Import is the long
 * path: the file is parsed whole, the new totals are worked out, each is tried without storing,
 * and only then are they stored.
 */
#include "month/ColoaneFisier.h"

#include <limits>
#include <map>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Limite.h"
#include "data/LunaCurenta.h"
#include "month/AntetStat.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"

namespace month {

namespace {

// Marked noreturn, so the code after a failed check in the parser is never reached and can rely on
// the check having held.
[[noreturn]] void Format(const QString& cale) {
  throw platform::Exception(QStringLiteral("Fisierul %1 nu are formatul asteptat").arg(cale));
}

}  // namespace

std::vector<int> ColoaneEditabile(calculation::TImageColection& Stat) {
  std::vector<int> r;
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  calculation::TContext X;
  for (int i = 0; i < Stat.LiniaDeCalcul.Count(); ++i) {
    calculation::TVariabila* V = Stat.LiniaDeCalcul.Coloana(i).GetVariabila();
    bool toti = true;
    // Stops at the first employee whose context refuses typed values; one refusal is enough to
    // leave the column out.
    for (int e = 0; e < angajati.NumarAngajati() && toti; ++e) {
      calculation::PregatesteContextul(X, angajati.GetAngajat(e));
      toti = V->GetVarAcceptaModificari(&X);
    }
    if (toti) r.push_back(i);
  }
  return r;
}

void ExportaColoana(calculation::TImageColection& Stat, int Coloana, const QString& Cale) {
  calculation::TVariabila* V = Stat.LiniaDeCalcul.Coloana(Coloana).GetVariabila();
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  calculation::TContext X;
  std::vector<AnsiString> linii;
  for (int e = 0; e < angajati.NumarAngajati(); ++e) {
    data::TAngajat* a = angajati.GetAngajat(e);
    calculation::PregatesteContextul(X, a);
    // The leading number is what CitesteFisierulColoanei compares with the line's position, so it
    // has to run 1, 2, 3 without gaps for the file to be read back.
    linii.push_back(std::to_string(e + 1) + "\t" + a->Inregistrare()->GetNume1() + "\t" +
                    calculation::ValoareInText(0, V->GetValoare(&X)));
  }
  platform::WriteFileAtomically(Cale, LiniiCuCrLf(linii));
}

std::vector<TLinieColoana> CitesteFisierulColoanei(const std::vector<AnsiString>& Linii, const QString& Cale) {
  std::vector<TLinieColoana> r;
  for (size_t p = 0; p < Linii.size(); ++p) {
    const AnsiString& l = Linii[p];
    if (l.empty()) continue;
    std::vector<AnsiString> campuri;
    size_t start = 0;
    // Splits on tabs and keeps empty fields: two tabs in a row give an empty middle field, and a
    // line without tabs gives one field. The count below therefore catches missing and surplus
    // columns alike.
    for (;;) {
      const size_t tab = l.find('\t', start);
      campuri.push_back(l.substr(start, tab == AnsiString::npos ? AnsiString::npos : tab - start));
      if (tab == AnsiString::npos) break;
      start = tab + 1;
    }
    if (campuri.size() != 3) Format(Cale);
    if (campuri[0] != std::to_string(p + 1)) Format(Cale);
    if (campuri[1].empty() || campuri[2].empty()) Format(Cale);
    AnsiString cifre;
    for (char c : campuri[2]) {
      // Dots are dropped wherever they stand, without checking the grouping: "1.200" and "12.00"
      // both read as 1200. A minus sign is not a digit, so negative values are refused.
      if (c == '.') continue;
      if (c < '0' || c > '9') Format(Cale);
      cifre += c;
    }
    auto nuSeCiteste = [&](const QString& motiv) {
      return platform::EConvertError(QStringLiteral("Fisierul %1, rândul %2 (%3): valoarea „%4” %5")
                                         .arg(Cale)
                                         .arg(p + 1)
                                         .arg(platform::FromAnsi(campuri[1]), platform::FromAnsi(campuri[2]), motiv));
    };
    // Reached by a field made of dots alone, since an empty field was refused earlier.
    if (cifre.empty()) throw nuSeCiteste(QStringLiteral("nu are nicio cifră."));
    // More digits than a 32-bit value holds do not convert.
    const AnsiString fara = cifre.substr(std::min(cifre.find_first_not_of('0'), cifre.size()));
    // With leading zeros gone, two 10-digit texts compare as their numbers do, so no conversion is
    // needed to find the limit: "0002147483648" becomes "2147483648" and is refused. A value of
    // zeros alone leaves an empty text and passes as 0. The check also keeps std::stoll and the
    // cast below within range.
    if (fara.size() > 10 || (fara.size() == 10 && fara > "2147483647"))
      throw nuSeCiteste(QStringLiteral("este prea mare: o coloană a statului păstrează cel mult 2147483647."));
    r.push_back({campuri[1], static_cast<int32_t>(std::stoll(cifre)), static_cast<int>(p + 1)});
  }
  return r;
}

QString ImportaColoana(calculation::TImageColection& Stat, int Coloana, const QString& Cale) {
  const std::vector<TLinieColoana> linii = CitesteFisierulColoanei(data::CitesteLiniiText(Cale), Cale);
  calculation::TVariabila* V = Stat.LiniaDeCalcul.Coloana(Coloana).GetVariabila();
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  calculation::TContext X;
  // Every store worked out first: an employee named on several lines adds
  // each line's value to what the previous one left.
  struct Scriere {
    int angajat;
    int32_t valoare;
    // Points into linii, which stays unchanged until the function returns.
    const TLinieColoana* linie;
  };
  std::vector<Scriere> scrieri;
  // Running total per employee index, kept in 64 bits so that a sum beyond 32 bits can be seen
  // before it is narrowed.
  std::map<int, int64_t> curente;
  for (const auto& l : linii)
    for (int e = 0; e < angajati.NumarAngajati(); ++e) {
      data::TAngajat* a = angajati.GetAngajat(e);
      // The search does not stop at a match: employees sharing a name each get the value, and a
      // name found nowhere produces no store and no error.
      if (a->Inregistrare()->GetNume1() != l.Nume) continue;
      auto it = curente.find(e);
      if (it == curente.end()) {
        calculation::PregatesteContextul(X, a);
        // Keeps the low 32 bits of the value and reads them as signed, so 4294967295 counts as -1.
        it = curente.emplace(e, static_cast<int32_t>(static_cast<uint32_t>(V->GetValoare(&X)))).first;
      }
      const int64_t nou = it->second + l.Valoare;
      if (nou > std::numeric_limits<int32_t>::max() || nou < std::numeric_limits<int32_t>::min()) Format(Cale);
      it->second = nou;
      // Holds the new total, not the line's own value: a column at 100 with lines of 50 and 20 for
      // one employee gives stores of 150 and then 170.
      scrieri.push_back({e, static_cast<int32_t>(nou), &l});
    }
  auto refuzat = [&](const Scriere& s, const QString& motiv, const QString& urmare) {
    return platform::Exception(QStringLiteral("Fisierul %1, rândul %2 (%3): %4\n%5")
                                   .arg(Cale)
                                   .arg(s.linie->Rand)
                                   .arg(platform::FromAnsi(s.linie->Nume), motiv, urmare));
  };
  // Each value through the checks typing it would meet, nothing stored: the
  // other days and hours of an employee are those of the month before the
  // import, since the file fills one column only.
  for (const auto& s : scrieri) {
    calculation::PregatesteContextul(X, angajati.GetAngajat(s.angajat));
    try {
      // Lives only inside this try block, so it is gone before the storing loop. While it exists,
      // passing the checks is signalled by EDoarVerificat, which has its own handler ahead of the
      // general one that reports a refusal.
      data::TDoarVerificare doarVerificare;
      V->VarModifica(0, s.valoare, &X);
    } catch (const data::EDoarVerificat&) {
      // Passed every check; stored below.
    } catch (const platform::Exception& e) {
      throw refuzat(s, e.Message(),
                    QStringLiteral("Nu s-a importat nimic din fişier: corectaţi rândul şi importaţi din nou "
                                   "fişierul întreg."));
    }
  }
  // The index doubles as the number of values already stored, which the message for a late failure
  // reports: a failure at i = 3 means three were stored.
  for (size_t i = 0; i < scrieri.size(); ++i) {
    const Scriere& s = scrieri[i];
    calculation::PregatesteContextul(X, angajati.GetAngajat(s.angajat));
    try {
      V->VarModifica(0, s.valoare, &X);
    } catch (const platform::Exception& e) {
      // Not expected after the checks above; what was stored is said.
      throw refuzat(s, e.Message(),
                    QStringLiteral("Au fost importate numai primele %1 valori, cele dinaintea acestui rând.").arg(i));
    }
  }
  // The first number counts file lines and the second counts stores, so they differ when a name
  // matches no employee or more than one.
  return QStringLiteral("Fisierul continea %1 pozitii. %2 dintre acestea au fost importate corect")
      .arg(linii.size())
      .arg(scrieri.size());
}

// Stores 0 through the variable with no trial pass. An exception ends the loop at that employee,
// and those before it keep their 0.
void StergeColoana(calculation::TImageColection& Stat, int Coloana) {
  calculation::TVariabila* V = Stat.LiniaDeCalcul.Coloana(Coloana).GetVariabila();
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  calculation::TContext X;
  for (int e = 0; e < angajati.NumarAngajati(); ++e) {
    calculation::PregatesteContextul(X, angajati.GetAngajat(e));
    V->VarModifica(0, 0, &X);
  }
}

}  // namespace month
