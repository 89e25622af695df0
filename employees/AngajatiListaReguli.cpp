/*
 * Holds the rules behind the employee list, working on list data and strings without touching a
 * window. A search text is normalised, split into words and matched against each employee's name.
 * Other functions turn an employee's record or grade number into display text, and put the payroll
 * order into alphabetical order by exchanging neighbours in the list itself. The rest parse and
 * write the six column widths, look for a row with the same name and compare names by Romanian
 * collation.
 */
#include "employees/AngajatiListaReguli.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include "data/Angajat.h"
#include "foundation/WinUtil.h"

namespace employees {

namespace {

// The unsigned cast matters: with a signed char, letters above 127 would count as negative and be
// trimmed as blanks.
AnsiString Trim(const AnsiString& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

// Only A-Z are lowered, as the list compares names.
AnsiString LitereMici(AnsiString s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

// Anything outside a-z, including digits and accented letters, becomes a space: " Pop-Ion 2" gives
// "pop ion". A leading space survives the collapsing loop, so the last Trim is needed.
AnsiString NormalizeazaCautarea(const AnsiString& text) {
  AnsiString t = LitereMici(Trim(text));
  for (char& c : t)
    if (c < 'a' || c > 'z') c = ' ';
  AnsiString r;
  for (char c : t)
    if (!(c == ' ' && !r.empty() && r.back() == ' ')) r += c;
  return Trim(r);
}

std::vector<AnsiString> CuvinteCautare(const AnsiString& text) {
  std::vector<AnsiString> r;
  const AnsiString t = NormalizeazaCautarea(text);
  size_t i = 0;
  while (i < t.size()) {
    const size_t j = t.find(' ', i);
    const size_t sf = j == AnsiString::npos ? t.size() : j;
    if (sf > i) r.push_back(t.substr(i, sf - i));
    i = sf + 1;
  }
  return r;
}

// Every word must occur somewhere in the name, in any order and also inside a longer word. No
// words match everyone, so an empty search lists all employees.
bool NumeleSePotriveste(const AnsiString& nume, const std::vector<AnsiString>& cuvinte) {
  if (cuvinte.empty()) return true;
  const AnsiString n = Trim(LitereMici(nume));
  for (const AnsiString& c : cuvinte)
    if (n.find(c) == AnsiString::npos) return false;
  return true;
}

std::vector<data::TAngajat*> AngajatiGasiti(const data::TListaAngajati& lista, const AnsiString& text) {
  const std::vector<AnsiString> cuvinte = CuvinteCautare(text);
  std::vector<data::TAngajat*> r;
  for (int32_t i = 0; i < lista.NumarAngajati(); ++i) {
    data::TAngajat* a = lista.GetAngajat(i);
    if (NumeleSePotriveste(a->Inregistrare()->GetNume1(), cuvinte)) r.push_back(a);
  }
  return r;
}

AnsiString TextInfoRapida(TInfoRapida tip, const data::TAngajat& a) {
  const data::TAngajatV2& r = *a.Inregistrare();
  switch (tip) {
    case TInfoRapida::CNPAdresa: {
      AnsiString t = r.GetCodNumericPersonal1() + " / ";
      // The locality is written untrimmed; the others with their label.
      if (!Trim(r.GetAdrLocalitatea1()).empty()) t += r.GetAdrLocalitatea1();
      const std::pair<const char*, const AnsiString*> parti[] = {
          {" str. ", &r.GetStrada1()}, {" nr. ", &r.GetNumar1()},      {" bloc ", &r.GetBloc1()},
          {" scara ", &r.GetScara1()}, {" ap. ", &r.GetApartament1()}, {" cod postal ", &r.GetCodPostal1()}};
      for (const auto& [eticheta, valoare] : parti)
        if (!Trim(*valoare).empty()) t += eticheta + *valoare;
      return t;
    }
    case TInfoRapida::PersoaneInIntretinere: {
      // A null list counts as zero, and zero gives an empty text instead of "0: ".
      const auto* p = r.GetListaPersoaneIntretinute1();
      const int n = p ? p->Count() : 0;
      return n != 0 ? std::to_string(n) + ": " : AnsiString();
    }
    default:
      return {};
  }
}

// Four grades per level, counted from 1: 6 gives level 1 and grade 1, "SSD - II". 13 gives "? - I"
// with false, while 0 leaves remainder -1 and gives just "?".
TStudii TextStudii(int32_t g) {
  // Truncating division and a remainder with the sign of the dividend, as
  // the list always computed them: 0 gives a bad grade, not a wrapped one.
  const int64_t nivel = (int64_t{g} - 1) / 4;
  const int64_t grad = (int64_t{g} - 1) % 4;
  const char* textNivel = nivel == 0 ? "S" : nivel == 1 ? "SSD" : nivel == 2 ? "M" : nullptr;
  const char* textGrad = grad == 0 ? "I" : grad == 1 ? "II" : grad == 2 ? "Def" : grad == 3 ? "Deb" : nullptr;
  if (!textGrad) return TStudii{AnsiString(1, '?'), false};
  return TStudii{AnsiString(textNivel ? textNivel : "?") + " - " + textGrad, textNivel != nullptr};
}

AnsiString CheieAlfabetica(const data::TAngajat& a) {
  const AnsiString k = Trim(foundation::FaraDiacritice(a.Inregistrare()->GetNume1()));
  return platform::ToAnsi(platform::FromAnsi(k).toLower());
}

// Returns the number of exchanges, so 0 means the order was already alphabetical. Keys c, a, b
// take two.
int OrdoneazaAlfabetic(data::TListaAngajati& lista) {
  const int32_t n = lista.NumarAngajati();
  std::vector<AnsiString> chei(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) chei[size_t(i)] = CheieAlfabetica(*lista.GetAngajat(i));
  int schimbari = 0;
  // Neighbours exchanged only on a strictly greater key: equal keys keep their order.
  for (int32_t sf = n - 1; sf > 0; --sf) {
    bool schimbat = false;
    for (int32_t i = 0; i < sf; ++i) {
      if (chei[size_t(i)] > chei[size_t(i) + 1]) {
        lista.Schimba(i, i + 1);
        // The keys must move with the employees, since they are computed only once, before the
        // sorting.
        std::swap(chei[size_t(i)], chei[size_t(i) + 1]);
        ++schimbari;
        schimbat = true;
      }
    }
    if (!schimbat) break;
  }
  return schimbari;
}

// All or nothing: a count other than six, a non-number or a negative width refuses the whole text.
// Blanks around a number and a width of 0 are accepted.
std::optional<std::array<int, 6>> LatimiColoane(const QString& text) {
  const QStringList parti = text.split(QLatin1Char(','));
  if (parti.size() != 6) return std::nullopt;
  std::array<int, 6> r{};
  for (int i = 0; i < 6; ++i) {
    bool ok = false;
    r[size_t(i)] = parti[i].trimmed().toInt(&ok);
    if (!ok || r[size_t(i)] < 0) return std::nullopt;
  }
  return r;
}

QString TextLatimiColoane(const std::array<int, 6>& latimi) {
  QStringList p;
  for (int l : latimi) p << QString::number(l);
  return p.join(QLatin1Char(','));
}

// Searches from the row after rand and wraps round, leaving out rand itself: with 4 rows and rand
// 2 it tries 3, 0, 1.
int RandCuAcelasiNume(const std::vector<QString>& nume, int rand, const QString& nou) {
  const int n = static_cast<int>(nume.size());
  for (int k = 1; k < n; ++k) {
    const int i = (rand + k) % n;
    if (nume[size_t(i)].compare(nou, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

int ComparaNumeRomanesc(const QString& a, const QString& b) {
  static const QCollator colator = [] {
    QCollator c{QLocale(QLocale::Romanian, QLocale::Romania)};
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
  }();
  return colator.compare(a, b);
}

}  // namespace employees
