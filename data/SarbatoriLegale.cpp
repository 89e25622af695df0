/*
 * Builds the holiday lines of a year, tells the program's own lines from a user's, and adapts a
 * month's list to another year. Recognition is by whole text: each line the builder can produce is
 * gathered once in a set, and a line outside it counts as the user's. SarbatoriPentruAnul joins
 * the two, using the day and month parsed from each line to avoid naming a day twice. The wording
 * and layout of the lines are therefore data, and changing them turns lines already stored into
 * user lines.
 */
#include "data/SarbatoriLegale.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/CodePage.h"
#include "platform/SystemFacts.h"

namespace data {

namespace {

// CitesteZiuaSiLuna cuts this layout by character positions, so the two must change together.
AnsiString LinieSarbatoare(int32_t zi, int32_t luna, const char* numeUtf8) {
  return "ziua " + std::to_string(zi) + ", luna " + std::to_string(luna) + ": " + platform::Utf8ToAnsi(numeUtf8);
}

// The month record's defaults before the law's calendar was written.
const char* const kSarbatoriVechi[] = {"ziua 1, luna 1: Prima zi din an",       "ziua 2, luna 1: A doua zi a anului",
                                       "ziua 1, luna 5: Ziua muncii",           "ziua 16, luna 4: Pasti",
                                       "ziua 1, luna 12: Ziua nationala",       "ziua 25, luna 12: Prima zi de craciun",
                                       "ziua 26, luna 12: A doua zi de craciun"};

// Every text the program writes, for the years a payroll may reach.
const std::set<AnsiString>& LiniileProgramului() {
  // Built on first use from 301 years and kept for the life of the program. Fixed holidays give
  // the same text each year, and the set keeps one of each.
  static const std::set<AnsiString> toate = [] {
    std::set<AnsiString> s(std::begin(kSarbatoriVechi), std::end(kSarbatoriVechi));
    for (int32_t an = 1900; an <= 2200; ++an)
      for (AnsiString& l : SarbatoriLegaleAnului(an)) s.insert(std::move(l));
    return s;
  }();
  return toate;
}

// A whole number written as AnsiString's IntToStr writes it: no sign, no
// leading zero, at most two digits.
bool NumarScurtSarbatoare(const AnsiString& t, int32_t& v) {
  if (t.empty() || t.size() > 2 || (t.size() == 2 && t[0] == '0')) return false;
  v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

// The cast keeps accented ANSI bytes, negative where char is signed, from being taken for blanks.
AnsiString TrimSarbatoare(const AnsiString& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

}  // namespace

// For 2024, d = 25, e = 6 and inainte = 13: 44 days after 22 March is 5 May.
void PasteleOrtodox(int32_t an, int32_t& luna, int32_t& zi) {
  // Gauss's rule on the Julian calendar, then the days the Gregorian one is ahead.
  const int32_t d = (19 * (an % 19) + 15) % 30;
  const int32_t e = (2 * (an % 4) + 4 * (an % 7) + 6 * d + 6) % 7;
  const int32_t inainte = an / 100 - an / 400 - 2;
  const platform::TDateTime data = platform::EncodeDate(an, 3, 22) + d + e + inainte;
  int32_t a = 0;
  platform::DecodeDate(data, a, luna, zi);
}

std::vector<AnsiString> SarbatoriLegaleAnului(int32_t an) {
  int32_t lunaPaste = 0, ziPaste = 0;
  PasteleOrtodox(an, lunaPaste, ziPaste);
  const platform::TDateTime paste = platform::EncodeDate(an, lunaPaste, ziPaste);
  struct Sarbatoare {
    int32_t luna, zi;
    AnsiString linie;
  };
  std::vector<Sarbatoare> s;
  auto fixa = [&](int32_t zi, int32_t luna, const char* nume) {
    s.push_back({luna, zi, LinieSarbatoare(zi, luna, nume)});
  };
  // Offsets count from Easter Sunday, so 49 is the seventh Sunday after it: 23 June for 5 May
  // 2024.
  auto mobila = [&](int32_t dupaPaste, const char* nume) {
    int32_t a = 0, luna = 0, zi = 0;
    platform::DecodeDate(paste + dupaPaste, a, luna, zi);
    s.push_back({luna, zi, LinieSarbatoare(zi, luna, nume)});
  };
  fixa(1, 1, "Prima zi din an");
  fixa(2, 1, "A doua zi a anului");
  mobila(0, "Prima zi de Paşti");
  mobila(1, "A doua zi de Paşti");
  fixa(1, 5, "Ziua muncii");
  mobila(49, "Prima zi de Rusalii");
  mobila(50, "A doua zi de Rusalii");
  if (an >= 2009) fixa(15, 8, "Adormirea Maicii Domnului");
  if (an >= 2012) fixa(30, 11, "Sfântul Andrei");
  fixa(1, 12, "Ziua naţională");
  fixa(25, 12, "Prima zi de Crăciun");
  fixa(26, 12, "A doua zi de Crăciun");
  // A stable sort keeps the order above for holidays on one day: in 2016 Easter falls on 1 May and
  // its line stands before "Ziua muncii".
  std::stable_sort(s.begin(), s.end(), [](const Sarbatoare& a, const Sarbatoare& b) {
    return std::pair(a.luna, a.zi) < std::pair(b.luna, b.zi);
  });
  std::vector<AnsiString> r;
  r.reserve(s.size());
  for (Sarbatoare& x : s) r.push_back(std::move(x.linie));
  return r;
}

bool EsteLiniaProgramului(const AnsiString& linie) { return LiniileProgramului().count(linie) != 0; }

// The first five characters are skipped without being compared, and the numbers are not checked
// against the calendar. The day may have blanks around it, the month may not. On false, zi may
// already have been changed.
bool CitesteZiuaSiLuna(const AnsiString& linie, int32_t& zi, int32_t& luna) {
  if (linie.size() < 5) return false;
  const AnsiString rest = linie.substr(5);
  const size_t virgula = rest.find(',');
  if (virgula == AnsiString::npos) return false;
  if (!NumarScurtSarbatoare(TrimSarbatoare(rest.substr(0, virgula)), zi)) return false;
  // Seven characters are ", luna ". In "25, luna 12: ..." the comma is at 2, so the month starts
  // at 9. The min keeps substr within a short line, where it would otherwise throw.
  const AnsiString dupa = rest.substr(std::min(rest.size(), virgula + 7));
  const size_t doua = dupa.find(':');
  if (doua == AnsiString::npos) return false;
  return NumarScurtSarbatoare(dupa.substr(0, doua), luna);
}

std::vector<AnsiString> SarbatoriPentruAnul(const std::vector<AnsiString>& lista, int32_t an) {
  const std::vector<AnsiString> legea = SarbatoriLegaleAnului(an);
  auto aLegii = [&](const AnsiString& l) { return std::find(legea.begin(), legea.end(), l) != legea.end(); };
  auto straina = [&](const AnsiString& l) { return EsteLiniaProgramului(l) && !aLegii(l); };
  // Without a line from another year the list is returned untouched, even when it is empty or
  // lacks some of the law's lines.
  if (std::none_of(lista.begin(), lista.end(), straina)) return lista;
  std::vector<AnsiString> aleUtilizatorului;
  std::set<std::pair<int32_t, int32_t>> zileUtilizator;
  for (const AnsiString& l : lista) {
    if (EsteLiniaProgramului(l)) continue;
    if (std::find(aleUtilizatorului.begin(), aleUtilizatorului.end(), l) != aleUtilizatorului.end()) continue;
    aleUtilizatorului.push_back(l);
    int32_t zi = 0, luna = 0;
    if (CitesteZiuaSiLuna(l, zi, luna)) zileUtilizator.insert({zi, luna});
  }
  std::vector<AnsiString> r;
  for (const AnsiString& l : legea) {
    int32_t zi = 0, luna = 0;
    const bool pastrata = std::find(lista.begin(), lista.end(), l) != lista.end();
    // A law line already in the list stays even when a user line names the same day; only one that
    // would be new gives way to the user's.
    if (!pastrata && CitesteZiuaSiLuna(l, zi, luna) && zileUtilizator.count({zi, luna})) continue;
    r.push_back(l);
  }
  r.insert(r.end(), aleUtilizatorului.begin(), aleUtilizatorului.end());
  return r;
}

}  // namespace data
