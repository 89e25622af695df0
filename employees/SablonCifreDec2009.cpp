/*
 * Moves an employee's December 2009 figures between the record, which keeps them in two numbered
 * sets, and memory, and decides which bonuses count as paying seniority. Citeste and Scrie are
 * mirror images built on the same generated field names. In between, ValoareSpor serves a value by
 * name and ScrieSporuri refills the five places from lists. The free functions read the current
 * list of configured bonuses, and their results feed the warning about seniority paid twice. Names
 * are compared through one key that ignores case and outer blanks.
 */
#include "employees/SablonCifreDec2009.h"

#include <algorithm>
#include <string>

#include "calculation/ColoaneDec2009.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Incadrari.h"
#include "data/Sporuri.h"
#include "data/records/DataUnit_Angajat_imp.h"
#include "platform/Exceptions.h"

namespace employees {

namespace {

// Runs before any field name is built, so a wrong set number raises before anything is read or
// written.
void VerificaSet(int32_t set) {
  if (set != 1 && set != 2) throw platform::Exception(QStringLiteral("Num trebuie sa fie 1 sau 2"));
}

// Builds the record's field name. A loc of 0 means a field without places: ("BazaDec2009_", 1, 0)
// gives "BazaDec2009_1", while ("NumeSporDec2009_", 2, 3) gives "NumeSporDec2009_2_idx_3".
std::string Camp(const char* prefix, int32_t set, int loc) {
  std::string s = std::string(prefix) + std::to_string(set);
  if (loc > 0) s += "_idx_" + std::to_string(loc);
  return s;
}

// The form in which two names are compared. Only spaces are trimmed, not tabs, and the
// lower-casing goes through QString so that letters outside ASCII are folded too. A blank name
// gives the empty key, so all blank names equal one another.
AnsiString Cheie(const AnsiString& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == AnsiString::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return platform::ToAnsi(platform::FromAnsi(s.substr(a, b - a + 1)).toLower());
}

}  // namespace

void TSablonCifreDec2009::Citeste(const data::TAngajatV2& a, int32_t set) {
  VerificaSet(set);
  SalarBaza = a.GetInt64ByName(Camp("BazaDec2009_", set, 0));
  Vechime = a.GetInt64ByName(Camp("VechimeDec2009_", set, 0));
  // Places count from 0 in memory and from 1 in the record: NumeSpor[0] is the field ending in
  // "_idx_1". Scrie must keep the same shift.
  for (int i = 0; i < kLocuri; ++i) {
    NumeSpor[size_t(i)] = a.GetStringByName(Camp("NumeSporDec2009_", set, i + 1));
    ValoareSpor_[size_t(i)] = a.GetInt64ByName(Camp("ValSporDec2009_", set, i + 1));
  }
  Compensare = a.GetInt64ByName(Camp("CompensareTranzitorie_", set, 0));
}

void TSablonCifreDec2009::Scrie(data::TAngajatV2& a, int32_t set) const {
  VerificaSet(set);
  a.SetInt64ByName(Camp("BazaDec2009_", set, 0), SalarBaza);
  a.SetInt64ByName(Camp("VechimeDec2009_", set, 0), Vechime);
  for (int i = 0; i < kLocuri; ++i) {
    a.SetStringByName(Camp("NumeSporDec2009_", set, i + 1), NumeSpor[size_t(i)]);
    a.SetInt64ByName(Camp("ValSporDec2009_", set, i + 1), ValoareSpor_[size_t(i)]);
  }
  a.SetInt64ByName(Camp("CompensareTranzitorie_", set, 0), Compensare);
}

int64_t TSablonCifreDec2009::ValoareSpor(const AnsiString& nume) const {
  const AnsiString cheie = Cheie(nume);
  int64_t v = 0;
  // The loop does not stop at a match, which is what makes the last of two equal names win.
  for (int i = 0; i < kLocuri; ++i)
    if (Cheie(NumeSpor[size_t(i)]) == cheie) v = ValoareSpor_[size_t(i)];
  return v;
}

std::vector<AnsiString> TSablonCifreDec2009::ScrieSporuri(const std::vector<AnsiString>& nume,
                                                          const std::vector<int64_t>& valori) {
  NumeSpor.fill(AnsiString());
  ValoareSpor_.fill(0);
  std::vector<AnsiString> pierdute;
  for (size_t k = 0; k < nume.size(); ++k) {
    // A place is free when its name is empty; its value is not looked at. With seven names given,
    // the first five fill places 0 to 4 and the last two are returned.
    auto liber = std::find_if(NumeSpor.begin(), NumeSpor.end(), [](const AnsiString& n) { return n.empty(); });
    if (liber == NumeSpor.end()) {
      pierdute.push_back(nume[k]);
      continue;
    }
    *liber = nume[k];
    // A name without a matching entry in valori is still stored, with the value 0.
    ValoareSpor_[size_t(liber - NumeSpor.begin())] = k < valori.size() ? valori[k] : 0;
  }
  return pierdute;
}

std::vector<AnsiString> SporuriDec2009() {
  std::vector<AnsiString> out;
  const data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  for (int32_t i = 0; i < l.NumarSporuri(); ++i)
    if (l.GetSpor(i)->Inregistrare()->GetClasificareIan20101() == 1)
      out.push_back(l.GetSpor(i)->Inregistrare()->GetNumeSpor1());
  return out;
}

// The name is tested first and is enough by itself, even for a bonus that is not configured. Only
// then is the configuration searched, where several entries may share the name and one that pays
// seniority suffices.
bool SporDeVechime(const AnsiString& nume) {
  const AnsiString cheie = Cheie(nume);
  if (platform::FromAnsi(cheie).contains(QStringLiteral("vechime"))) return true;
  const data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  for (int32_t i = 0; i < l.NumarSporuri(); ++i)
    if (Cheie(l.GetSpor(i)->Inregistrare()->GetNumeSpor1()) == cheie && calculation::SporPlatesteVechime(*l.GetSpor(i)))
      return true;
  return false;
}

namespace {
// Whether the employments the employee's kind names are made: an employee
// made by a personal sheet not yet accepted has his kind undefined and none.
bool AreIncadrarile(const data::TAngajat& a) {
  // The getters are called only to see whether they raise; their results are dropped. The
  // conditions must match those in PrimesteSporul, which asks for the same employments afterwards
  // without a catch.
  try {
    if (a.EsteDidactic()) {
      a.GetFunctiaDidacticaBaza();
      if (a.EsteCompletat()) a.GetFunctiaDidacticaCompletare();
    } else {
      a.GetFunctiaNondidacticaBaza();
    }
    if (a.EsteSecondat()) a.GetFunctiaNondidacticaSecundara();
  } catch (const platform::Exception&) {
    return false;
  }
  return true;
}

bool PrimesteSporul(const data::TAngajat& a, const AnsiString& nume) {
  const AnsiString cheie = Cheie(nume);
  auto are = [&](const data::TSporuriIncadrare* s) {
    if (!s) return false;
    // An entry holds two leading characters before the bonus name, so "1 Vechime" is compared as
    // "Vechime". The size test skips entries with nothing after them and keeps substr within
    // range.
    for (const AnsiString& intrare : s->Sporuri)
      if (intrare.size() > 2 && Cheie(intrare.substr(2)) == cheie) return true;
    return false;
  };
  // Only the employments of his kind, and only those made: asking for
  // another raises. A sheet not yet accepted has none.
  if (!AreIncadrarile(a)) return false;
  if (a.EsteDidactic()) {
    if (are(a.GetFunctiaDidacticaBaza())) return true;
    if (a.EsteCompletat() && are(a.GetFunctiaDidacticaCompletare())) return true;
  } else if (are(a.GetFunctiaNondidacticaBaza())) {
    return true;
  }
  return a.EsteSecondat() && are(a.GetFunctiaNondidacticaSecundara());
}
}  // namespace

std::vector<AnsiString> SporuriDeVechimeInStat(const data::TAngajat* angajat) {
  std::vector<AnsiString> out;
  const data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  for (int32_t i = 0; i < l.NumarSporuri(); ++i) {
    const data::TSpor& s = *l.GetSpor(i);
    // Bonuses classified 1 are the ones SporuriDec2009 lists, so a configured entry lands in one
    // of the two lists, not both.
    if (s.Inregistrare()->GetClasificareIan20101() == 1 || !calculation::SporPlatesteVechime(s)) continue;
    if (angajat && !PrimesteSporul(*angajat, s.Inregistrare()->GetNumeSpor1())) continue;
    out.push_back(s.Inregistrare()->GetNumeSpor1());
  }
  return out;
}

std::vector<AnsiString> SporuriDeVechimeInStat(const std::vector<AnsiString>& primite) {
  std::vector<AnsiString> out;
  for (const AnsiString& n : SporuriDeVechimeInStat(nullptr))
    for (const AnsiString& p : primite)
      if (Cheie(p) == Cheie(n)) {
        // The configured spelling is returned, not the one in primite. The break keeps a bonus
        // granted twice from being listed twice.
        out.push_back(n);
        break;
      }
  return out;
}

QString AvertismentVechimeDublata(int64_t vechime, const std::vector<AnsiString>& nume,
                                  const std::vector<int64_t>& valori, const std::vector<AnsiString>& inStat) {
  if (vechime == 0) return {};
  QStringList platite;
  // Stops at the shorter list. Both texts go into one arg call, so a "%2" inside a bonus name is
  // not taken for the amount's placeholder.
  for (size_t k = 0; k < nume.size() && k < valori.size(); ++k)
    if (valori[k] != 0 && SporDeVechime(nume[k]))
      platite << QStringLiteral("\"%1\" (%2 LEI)")
                     .arg(platform::FromAnsi(nume[k]), QString::number(valori[k]));
  for (const AnsiString& n : inStat)
    platite << QStringLiteral("\"%1\" (platit in statul de plata si in 2010)").arg(platform::FromAnsi(n));
  if (platite.isEmpty()) return {};
  return QStringLiteral("Sporul de vechime de %1 LEI este deja platit prin sporul ").arg(vechime) +
         platite.join(QStringLiteral(", ")) +
         QStringLiteral(": trecut si la \"Spor de vechime\", s-ar plati de doua ori.\nPastrati totusi ambele sume?");
}

// The 5 in the text is written out and has to follow kLocuri if that changes.
QString TextSporuriPierdute(const std::vector<AnsiString>& pierdute) {
  QStringList nume;
  for (const AnsiString& n : pierdute) nume << platform::FromAnsi(n);
  return QStringLiteral("Se pot pastra cel mult 5 sporuri; nu au fost pastrate: ") + nume.join(QStringLiteral(", "));
}

}  // namespace employees
