/*
 * Parses what is typed in a search box once, in a constructor, into a filter whose Accepta then
 * tests one text or amount at a time. Filters without a usable condition let everything through:
 * no words, an empty prefix, an empty or unreadable number. TKytSortedIntegerList stands apart
 * from them: Pozitie finds the place of a key, and both Adauga and IndexOf rely on the ascending
 * order that Adauga keeps.
 */
#include "taxsheets/CautareText.h"

#include "foundation/WinUtil.h"
#include "taxsheets/Utilitare.h"

namespace taxsheets {

AnsiString TextPentruCautare(const AnsiString& text) {
  AnsiString r = foundation::FaraDiacritice(text);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

TFiltruSimpluText::TFiltruSimpluText(const AnsiString& text) {
  // The words are folded as the searched text is, or capitals typed here would never match. Empty
  // pieces are dropped, so a text of separators alone leaves cuvinte_ empty and Gol true.
  for (AnsiString& c : foundation::DesparteInCuvinte(" ,.;", TextPentruCautare(text), 9999))
    if (!c.empty()) cuvinte_.push_back(std::move(c));
}

bool TFiltruSimpluText::AcceptaPliat(const AnsiString& pliat) const {
  for (const AnsiString& c : cuvinte_)
    if (pliat.find(c) == AnsiString::npos) return false;
  return true;
}

bool TFiltruSimpluText::Accepta(const AnsiString& text) const {
  return cuvinte_.empty() || AcceptaPliat(TextPentruCautare(text));
}

TFiltruClasificatiiText::TFiltruClasificatiiText(const AnsiString& text, bool numaiCifre)
    : Prefix(numaiCifre ? foundation::DoarCifre(text) : text),
      NumaiCifre(numaiCifre),
      LungimePrefix(static_cast<int>(Prefix.size())) {}

bool TFiltruClasificatiiText::Accepta(const AnsiString& text) const {
  if (LungimePrefix == 0) return true;
  const AnsiString t = NumaiCifre ? foundation::DoarCifre(text) : text;
  return t.compare(0, static_cast<size_t>(LungimePrefix), Prefix) == 0 &&
         t.size() >= static_cast<size_t>(LungimePrefix);
}

namespace {

// Digits with at most one ',' and two counted decimals; false when not a number.
bool CitesteNumar(const AnsiString& t, long long& v) {
  long long intreg = 0, zecimale = 0;
  int nrZecimale = 0;
  bool virgula = false;
  for (char c : t) {
    if (c == ',') {
      if (virgula) return false;
      virgula = true;
    } else if (c >= '0' && c <= '9') {
      if (!virgula) {
        if (intreg > 100000000000000LL) return false;  // beyond any amount
        intreg = intreg * 10 + (c - '0');
      } else if (nrZecimale < 2) {
        zecimale = zecimale * 10 + (c - '0');
        ++nrZecimale;
      }
    } else {
      return false;
    }
  }
  // Scaled to four decimals: "12,5" gives 120000 + 5 * 1000 = 125000, and "12,349" gives 120000 +
  // 34 * 100 = 123400, its third decimal ignored. An empty t passes as 0, which makes "-5" the
  // range 0 to 5.
  v = intreg * 10000 + (nrZecimale == 1 ? zecimale * 1000 : zecimale * 100);
  return true;
}

}  // namespace

TFiltruValoriNumerice::TFiltruValoriNumerice(const AnsiString& text) {
  AnsiString t;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == ',' || c == '-' || c == '<' || c == '>' || (c >= '0' && c <= '9'))
      t += c;
    else
      Invalid = true;
  }
  if (Invalid) return;
  if (t.empty()) {
    Gol = true;
    return;
  }
  if (t[0] == '<' || t[0] == '>') {
    Operator = t[0];
    Invalid = !CitesteNumar(t.substr(1), Operand);
  } else if (const size_t p = t.find('-'); p != AnsiString::npos) {
    Operator = '-';
    Invalid = !CitesteNumar(t.substr(0, p), Minim) || !CitesteNumar(t.substr(p + 1), Maxim);
  } else {
    Operator = '=';
    Invalid = !CitesteNumar(t, Operand);
  }
}

bool TFiltruValoriNumerice::Accepta(long long v) const {
  if (Invalid || Gol) return true;
  switch (Operator) {
    case '-': return Minim <= v && v <= Maxim;
    case '<': return v < Operand;
    case '>': return v > Operand;
    default: return v == Operand;
  }
}

int TKytSortedIntegerList::Pozitie(int cheie) const {
  int st = 0, dr = Count();
  // Halving until at most three entries remain, then a linear scan.
  while (dr - st > 3) {
    // Entry m may itself be the answer, so dr becomes m + 1 and keeps it in range. With two
    // entries left (st 0, dr 2, m 1) dr would stay 2 forever, hence the early stop of the halving.
    const int m = (st + dr) / 2;
    if (perechi_[static_cast<size_t>(m)].first < cheie)
      st = m + 1;
    else
      dr = m + 1;
  }
  while (st < dr && perechi_[static_cast<size_t>(st)].first < cheie) ++st;
  return st;
}

void TKytSortedIntegerList::Adauga(int cheie, int valoare) {
  // Room is reserved ten entries at a time: the first key takes capacitate_ to 10, the eleventh to
  // 20.
  if (Count() == capacitate_) {
    capacitate_ += 10;
    perechi_.reserve(static_cast<size_t>(capacitate_));
  }
  const int p = Pozitie(cheie);
  if (p < Count() && perechi_[static_cast<size_t>(p)].first == cheie)
    throw KytException(QStringLiteral("Incerci sa adaugi %1 a doua oara!").arg(cheie));
  perechi_.insert(perechi_.begin() + p, {cheie, valoare});
}

int TKytSortedIntegerList::IndexOf(int cheie) const {
  const int p = Pozitie(cheie);
  return p < Count() && perechi_[static_cast<size_t>(p)].first == cheie ? p : -1;
}

}  // namespace taxsheets
