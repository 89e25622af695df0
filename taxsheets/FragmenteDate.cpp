/*
 * Turns a line of the tax-sheet file into typed field values and back. A layout is an ordered list
 * of fields, and a field's place in it is its place between the line's commas. For writing,
 * ScrieLiniaDeDate asks the fields in turn for their text. For reading, Imparte cuts the line at
 * the commas outside "#" marks, the count is checked against the layout, and the fields convert
 * their own pieces. CitesteLiniaDeDate stores the results in the layout, while
 * CitesteValorileLiniei fills the caller's vector and uses the layout as a mere description.
 */
#include "taxsheets/FragmenteDate.h"

#include <charconv>
#include <utility>

#include "foundation/WinUtil.h"
#include "platform/SystemFacts.h"

namespace taxsheets {

namespace {

QString QFragmenteDate(const AnsiString& s) { return platform::FromAnsi(s); }

// A text as a message quotes it: a damaged value can be megabytes long.
QString Citat(const AnsiString& s) {
  constexpr size_t kMaxim = 60;
  return s.size() <= kMaxim ? QFragmenteDate(s) : QFragmenteDate(s.substr(0, kMaxim)) + QStringLiteral("...");
}

// Where a text starts and ends without the blanks and control characters
// around it.
std::pair<size_t, size_t> CapeteFaraSpatii(const AnsiString& s) {
  // Gives a half-open range; a text of blanks alone gives a == b == s.size(), an empty piece.
  // Without the casts, bytes from 0x80 up would be negative where char is signed and would be
  // trimmed like blanks.
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return {a, b};
}

AnsiString TrimFragmenteDate(const AnsiString& s) {
  const auto [a, b] = CapeteFaraSpatii(s);
  return s.substr(a, b - a);
}

long long Putere10(int d) {
  long long p = 1;
  for (int i = 0; i < d; ++i) p = platform::CheckedMul(p, 10);
  return p;
}

// The value times 10^d as an integer: money and floating values rounded,
// halves to even.
long long Scalat(const Valoare& v, int d) {
  if (d <= 0) return v.CaInt64();
  switch (v.TipValoare()) {
    case Valoare::Tip::Bani: {
      // Multiplied first and rounded last; rounding first would throw away the decimals that the
      // field is meant to show.
      const long long z = platform::CheckedMul(v.Brut(), Putere10(d));
      return RotunjesteBaniPar(z);
    }
    case Valoare::Tip::Real:
    case Valoare::Tip::Data:
      return RotunjestePar(static_cast<long double>(v.Zile()) * Putere10(d));
    default:
      return platform::CheckedMul(v.CaInt64(), Putere10(d));
  }
}

}  // namespace

// The value becomes one integer n, scaled by the field's decimals, and the text is cut out of its
// digits. Lungime limits the characters of n with its minus sign; the decimal point and the zeros
// added in front are not counted. A Null appends nothing unless the field is Obligatoriu, when it
// is written as 0.
void TFragmentNumeric::ScrieText(const Valoare& valoare, AnsiString& linie) const {
  const Valoare* v = &valoare;
  Valoare zero;
  if (v->EsteNul()) {
    if (!Obligatoriu) return;
    zero = Valoare::DinInt64(0);
    v = &zero;
  }
  const bool intregul = v->TipValoare() == Valoare::Tip::Int64 || v->TipValoare() == Valoare::Tip::Intreg;
  const long long n = intregul && Zecimale <= 0 ? v->Brut() : Scalat(*v, Zecimale);
  if (Zecimale <= 0) {
    // A long long takes at most 20 characters with its sign, so to_chars has room enough.
    char cifre[24];
    const auto sfarsit = std::to_chars(cifre, cifre + sizeof cifre, n).ptr;
    const size_t lungime = static_cast<size_t>(sfarsit - cifre);
    if (static_cast<int>(lungime) > Lungime)
      throw platform::Exception(QStringLiteral("Numarul este prea lung pentru campul ") + QFragmenteDate(Nume) +
                                QStringLiteral(" (") + QFragmenteDate(AnsiString(cifre, lungime)) +
                                QStringLiteral(")"));
    linie.append(cifre, lungime);
    return;
  }
  const bool negativ = n < 0;
  // Negated as unsigned, since the smallest long long has no positive counterpart and -n would
  // overflow.
  const unsigned long long a = negativ ? 0 - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  AnsiString cifre = std::to_string(a);
  // Zeros in front make sure there are Zecimale digits to cut off as the fraction. With two
  // decimals, n = -5 gives "05", then an empty whole part that becomes "0", and the text "-0.05".
  if (static_cast<int>(cifre.size()) < Zecimale) cifre.insert(0, Zecimale - cifre.size(), '0');
  AnsiString intreg = cifre.substr(0, cifre.size() - Zecimale);
  const AnsiString fractie = cifre.substr(cifre.size() - Zecimale);
  if (intreg.empty()) intreg = "0";
  AnsiString text = (negativ ? "-" : "") + intreg;
  // A fraction of zeros alone is left out: with two decimals, 1200 is written "12", while 1250
  // keeps its last zero as "12.50".
  if (fractie.find_first_not_of('0') != AnsiString::npos) text += "." + fractie;
  const AnsiString cuSemn = std::to_string(n);
  if (static_cast<int>(cuSemn.size()) > Lungime)
    throw platform::Exception(QStringLiteral("Numarul este prea lung pentru campul ") + QFragmenteDate(Nume) +
                              QStringLiteral(" (") + QFragmenteDate(cuSemn) + QStringLiteral(")"));
  linie += text;
}

// An empty text is Null. Others are split at the point, checked against the field's widths, padded
// to the full number of decimals and read as one integer. The width is checked before the
// conversion, so a text that is too long raises one of the EEroareCitireLinie family even when it
// is not a number.
Valoare TFragmentNumeric::ValoareDinText(const AnsiString& text) const {
  if (text.empty()) return Valoare::Nul();
  // Plain digits that fit the field: the number they write (below 10^18, no
  // rule below could refuse them).
  if (Zecimale == 0 && static_cast<int>(text.size()) <= Lungime && text.size() <= 18) {
    long long n = 0;
    bool cifre = true;
    for (const char c : text) {
      if (c < '0' || c > '9') {
        cifre = false;
        break;
      }
      n = n * 10 + (c - '0');
    }
    if (cifre) return Valoare::DinInt64(n);
  }
  const size_t punct = text.find('.');
  AnsiString intreg = text.substr(0, punct);
  AnsiString zecimale = punct == AnsiString::npos ? AnsiString() : text.substr(punct + 1);
  if (zecimale.find('.') != AnsiString::npos)
    throw EEroareCitireLinie_TipNecorespunzator(
        QStringLiteral("Textul \"%1\" nu reprezinta un numar valid in formatul NUMERIC %2 %3 (%4)")
            .arg(Citat(text), QString::number(Lungime), QString::number(Zecimale), QFragmenteDate(Nume)));
  // The point is not counted but a minus sign is, as in ScrieText.
  if (static_cast<int>(intreg.size() + zecimale.size()) > Lungime)
    throw EEroareCitireLinie_TipNecorespunzator(
        QStringLiteral("\"%1\" este prea lung pentru %2").arg(Citat(text), QFragmenteDate(Nume)));
  if (static_cast<int>(zecimale.size()) > Zecimale)
    throw EEroareCitireLinie_TipNecorespunzator(
        QStringLiteral("%1 are prea multe zecimale pentru %2").arg(Citat(text), QFragmenteDate(Nume)));
  // The check above keeps this subtraction from wrapping below zero. With two decimals, "12.5"
  // becomes the digits "1250".
  zecimale.append(static_cast<size_t>(Zecimale) - zecimale.size(), '0');
  try {
    return Valoare::DinInt64(TextInInt64(intreg + zecimale));
  } catch (const platform::EConvertError&) {
    // The class library's text names neither the field nor the line, and
    // it is English: the reader says it as it says its other refusals.
    throw platform::EConvertError(
        QStringLiteral("Textul \"%1\" nu reprezinta un numar valid in formatul NUMERIC %2 %3 (%4)")
            .arg(Citat(text), QString::number(Lungime), QString::number(Zecimale), QFragmenteDate(Nume)));
  }
}

namespace {

// TextPentruFisier(text) at the end of `linie`. A text of plain printable
// letters (without "?", which the diacritics' rule reads as a "t") is made
// in place, in one pass: none of its letters is a diacritic, and only
// blanks can be trimmed.
void AdaugaPentruFisier(const AnsiString& text, AnsiString& linie) {
  // Nothing is appended while the letters are being looked at, so the longer way can start over
  // from the whole text.
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '?') {
      const AnsiString t = foundation::Majuscule(TrimFragmenteDate(foundation::FaraDiacritice(text)));
      for (const char d : t)
        if (d != '#') linie += d;
      return;
    }
  }
  // No control character is left here: only blanks are trimmed.
  const auto [a, b] = CapeteFaraSpatii(text);
  for (size_t i = a; i < b; ++i) {
    const char c = text[i];
    // A "#" inside the text would close the quoted value for Imparte, so it is dropped: " ab#c "
    // is written as ABC. Trimming comes before this, so a blank that follows a leading "#" stays.
    if (c == '#') continue;
    linie += c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  }
}

}  // namespace

AnsiString TextPentruFisier(const AnsiString& text) {
  AnsiString curat;
  curat.reserve(text.size());
  AdaugaPentruFisier(text, curat);
  return curat;
}

// Null is written as "##", the same as a text with nothing left after cleaning. ValoareDinText
// makes an empty text of it; Null comes back from a field with no marks at all.
void TFragmentCaracter::ScrieText(const Valoare& v, AnsiString& linie) const {
  if (v.EsteNul()) {
    linie += "##";
    return;
  }
  // The text is built directly in the line, so its start is kept, both to measure the cleaned text
  // without the opening "#" and to take it back when it is too long.
  const size_t inceput = linie.size();
  linie += '#';
  if (v.EsteText())
    AdaugaPentruFisier(v.TextBrut(), linie);
  else
    AdaugaPentruFisier(v.CaText(), linie);
  const size_t lungime = linie.size() - inceput - 1;
  if (static_cast<int>(lungime) > Lungime) {
    const AnsiString curat = linie.substr(inceput + 1);
    linie.resize(inceput);
    throw platform::Exception(QStringLiteral("Fragmentul \"%1\" are lungimea prea mare pentru campul %2")
                                  .arg(QFragmenteDate(curat), QFragmenteDate(Nume)));
  }
  linie += '#';
}

Valoare TFragmentCaracter::ValoareDinText(const AnsiString& text) const {
  if (text.empty()) return Valoare::Nul();
  // "#POPESCU#" gives "POPESCU": the first and last characters come off. The size test keeps a
  // lone character from making text.size() - 2 wrap round.
  const AnsiString continut = text.size() >= 2 ? text.substr(1, text.size() - 2) : AnsiString();
  // A text longer than its field could never be written back (ScrieText
  // refuses it): the line is damaged, not the document's save. Measured as
  // ScrieText measures it (letter case and diacritics keep the length).
  const auto [a, b] = CapeteFaraSpatii(continut);
  size_t lungime = 0;
  for (size_t i = a; i < b; ++i)
    if (continut[i] != '#') ++lungime;
  if (static_cast<int>(lungime) > Lungime)
    throw EEroareCitireLinie_TipNecorespunzator(
        QStringLiteral("\"%1\" este prea lung pentru %2").arg(Citat(continut), QFragmenteDate(Nume)));
  return Valoare::DinText(continut);
}

void TFragmentDataCalendaristica::ScrieText(const Valoare& v, AnsiString& linie) const {
  if (v.EsteNul()) return;
  int y, m, d;
  platform::DecodeDate(v.CaReal(), y, m, d);
  linie += foundation::CompleteazaLaStinga(std::to_string(d), 2, '0') + "/" +
           foundation::CompleteazaLaStinga(std::to_string(m), 2, '0') + "/" + std::to_string(y);
}

Valoare TFragmentDataCalendaristica::ValoareDinText(const AnsiString& text) const {
  if (text.empty()) return Valoare::Nul();
  AnsiString parti[3];
  size_t poz = 0;
  // poz at text.size() + 1 means that no part is left, whereas text.size() is what a final "/"
  // gives and still yields an empty part. Parts not found stay empty and go to TextInInt64 like
  // the others.
  for (int k = 0; k < 3; ++k) {
    if (poz > text.size()) break;
    const size_t bara = text.find('/', poz);
    parti[k] = text.substr(poz, bara == AnsiString::npos ? AnsiString::npos : bara - poz);
    poz = bara == AnsiString::npos ? text.size() + 1 : bara + 1;
  }
  const auto invalida = [&] {
    return platform::EConvertError(QStringLiteral("Textul \"%1\" nu reprezinta o data valida (zi/luna/an) pentru %2")
                                       .arg(Citat(text), QFragmenteDate(Nume)));
  };
  try {
    const long long zi = TextInInt64(parti[0]), luna = TextInInt64(parti[1]), an = TextInInt64(parti[2]);
    // Tested before the casts to int, which could cut a huge number down to a plausible one. The
    // month's real length is not looked at here: 31/02 passes on to EncodeDate.
    if (zi < 1 || zi > 31 || luna < 1 || luna > 12 || an < 1 || an > 9999) throw invalida();
    return Valoare::DinData(platform::EncodeDate(int(an), int(luna), int(zi)));
  } catch (const platform::EConvertError&) {
    throw invalida();
  }
}

// Takes ownership. The index is dropped because it lacks the new name; a layout therefore calls
// FolosesteIndexul after its last Adauga.
void TListaFragmenteDate::Adauga(std::unique_ptr<TFragmentDate> f) {
  fragmente_.push_back(std::move(f));
  dupaNume_.reset();
}

std::shared_ptr<const TListaFragmenteDate::IndexNume> TListaFragmenteDate::IndexeazaNumele() const {
  auto index = std::make_shared<IndexNume>();
  for (size_t i = 0; i < fragmente_.size(); ++i) index->emplace(fragmente_[i]->Nume, static_cast<int>(i));
  return index;
}

// Built from a const look-up, hence the mutable member. Lists made by a layout's constructor
// already have their index, so look-ups on them change nothing.
const TListaFragmenteDate::IndexNume& TListaFragmenteDate::Index() const {
  if (!dupaNume_) dupaNume_ = IndexeazaNumele();
  return *dupaNume_;
}

TFragmentDate* TListaFragmenteDate::FragmentDupaNume(const AnsiString& nume) const {
  const IndexNume& index = Index();
  const auto it = index.find(nume);
  if (it == index.end())
    throw platform::Exception(QStringLiteral("Nu gasesc fragmentul cu numele ") + QFragmenteDate(nume));
  return fragmente_[static_cast<size_t>(it->second)].get();
}

bool TListaFragmenteDate::ExistaFragment(const AnsiString& nume) const { return Index().count(nume) != 0; }

const Valoare& TListaFragmenteDate::CitesteValoarea(const AnsiString& nume) const {
  return FragmentDupaNume(nume)->Valoare_;
}

// VerificaValoarea makes a trial write into a scratch text, so a value that is too wide is refused
// here, with the previous value still in place, and not later when the line is written.
void TListaFragmenteDate::StabilesteValoarea(const AnsiString& nume, const Valoare& v) {
  TFragmentDate* f = FragmentDupaNume(nume);
  f->VerificaValoarea(v);
  f->Valoare_ = v;
}

namespace {

// The 119 fields that both layouts start with: 6, then 7 TV, 2 dates and 8 groups of 13. Their
// order is the line's order and the base of the positions in pozitie_ff2005; a field inserted here
// shifts all that follow.
void AdaugaInceput(TListaFragmenteDate& l) {
  l.Adauga(std::make_unique<TFragmentNumeric>("TIP", 1, 0, false));
  l.Adauga(std::make_unique<TFragmentNumeric>("COD", kLungimeCod, 0, false));
  l.Adauga(std::make_unique<TFragmentCaracter>("DENUMIRE", kLungimeText));
  l.Adauga(std::make_unique<TFragmentCaracter>("ADRESA", kLungimeText));
  l.Adauga(std::make_unique<TFragmentCaracter>("RECTIF", 1));
  l.Adauga(std::make_unique<TFragmentCaracter>("MISDIPL", 1));
  for (int i = 1; i <= 7; ++i) l.Adauga(std::make_unique<TFragmentCaracter>("TV" + std::to_string(i), 1));
  l.Adauga(std::make_unique<TFragmentDataCalendaristica>("DATA_ANGAJ"));
  l.Adauga(std::make_unique<TFragmentDataCalendaristica>("DATA_INCET"));
  // Group k starts at 15 + 13 * (k - 1), with its twelve month marks right after the CNP: CNP_2 is
  // at 28 and L3_2 at 31.
  for (int k = 1; k <= 8; ++k) {
    l.Adauga(std::make_unique<TFragmentNumeric>("CNP_" + std::to_string(k), 13, 0, false));
    for (int m = 1; m <= 12; ++m)
      l.Adauga(std::make_unique<TFragmentCaracter>("L" + std::to_string(m) + "_" + std::to_string(k), 1));
  }
}

}  // namespace

// 119 + 12 * 5 + 5 = 184 fields, which pozitie_ff2005::Numar must match. The months are the outer
// loop, so BRUT_1 to IMPOZIT_1 fill 119 to 123 and IMPOZIT_12 lies at 178, just before TOTAL_BRUT.
TListaFF2005::TListaFF2005() {
  AdaugaInceput(*this);
  for (int m = 1; m <= 12; ++m)
    for (const char* n : {"BRUT_", "DEDU_", "ALTDED_", "VENIT_", "IMPOZIT_"})
      Adauga(std::make_unique<TFragmentNumeric>(n + std::to_string(m), 15, 0, false));
  for (const char* n : {"TOTAL_BRUT", "TOTAL_DEDU", "TOTAL_ALTE_DEDU", "TOTAL_BAZA", "IMPOZIT_13"})
    Adauga(std::make_unique<TFragmentNumeric>(n, 15, 0, false));
  // Made by the first object and shared by the later ones. This holds because the constructor adds
  // the same names in the same order every time; the index keeps names and positions, no pointers
  // into the first object.
  static const std::shared_ptr<const IndexNume> index = IndexeazaNumele();
  FolosesteIndexul(index);
}

// 119 + 12 * 4 + 2 = 169 fields. Without BRUT_ the positions from 119 on differ from the current
// layout's (DEDU_1 is at 119 here, at 120 there), so pozitie_ff2005 holds for the common start
// alone.
TListaFF2005Vechi::TListaFF2005Vechi() {
  AdaugaInceput(*this);
  for (int m = 1; m <= 12; ++m)
    for (const char* n : {"DEDU_", "ALTDED_", "VENIT_", "IMPOZIT_"})
      Adauga(std::make_unique<TFragmentNumeric>(n + std::to_string(m), 15, 0, false));
  for (const char* n : {"TOTAL_BAZA", "IMPOZIT_13"}) Adauga(std::make_unique<TFragmentNumeric>(n, 15, 0, false));
  static const std::shared_ptr<const IndexNume> index = IndexeazaNumele();
  FolosesteIndexul(index);
}

const TListaFragmenteDate& AspectFF2005() {
  static const TListaFF2005 aspect;
  return aspect;
}

const TListaFragmenteDate& AspectFF2005Vechi() {
  static const TListaFF2005Vechi aspect;
  return aspect;
}

// A field that writes nothing leaves two commas side by side, or a comma at the end of the line
// when it is the last one. An exception from CaText passes through, and no partial line is
// returned.
AnsiString ScrieLiniaDeDate(const TListaFragmenteDate& layout) {
  AnsiString linie;
  for (int i = 0; i < layout.Numar(); ++i) {
    if (i) linie += ',';
    linie += layout.Fragment(i)->CaText();
  }
  return linie;
}

namespace {

// Splits the line as the reader does, giving each value to `adauga` as the
// part of the line it is (a quoted value with its "#"); raises
// EEroareCitireLinie_Altele "Asteptam virgula".
template <class Adauga>
TCampuriLinie Imparte(const AnsiString& linie, Adauga&& adauga) {
  // For 1,#A,B#, the values are 1 and #A,B#, the comma between the marks being part of the text.
  // Valori is then 2 and Campuri 3, because the final comma opens one more, empty field.
  enum Stare { Inceput, InGhilimele, DupaGhilimele, Simplu } stare = Inceput;
  TCampuriLinie r;
  const char* const text = linie.data();
  const size_t n = linie.size();
  size_t inceput = 0;
  // The pointer leads into `linie`; a receiver that keeps the value has to copy it.
  const auto valoare = [&](size_t de, size_t la) {
    ++r.Valori;
    adauga(text + de, la - de);
  };
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    switch (stare) {
      case Inceput:
        if (c == ',') {
          valoare(i, i);
        } else {
          inceput = i;
          stare = c == '#' ? InGhilimele : Simplu;
        }
        break;
      case InGhilimele:
        if (c == '#') {
          valoare(inceput, i + 1);
          stare = DupaGhilimele;
        }
        break;
      case DupaGhilimele:
        if (c != ',') throw EEroareCitireLinie_Altele(QStringLiteral("Asteptam virgula"));
        stare = Inceput;
        break;
      case Simplu:
        if (c == ',') {
          valoare(inceput, i);
          stare = Inceput;
        }
        break;
    }
  }
  // A plain value in progress is never empty (its first character started it).
  if (stare == Simplu) valoare(inceput, n);
  r.TextNeinchis = stare == InGhilimele;
  // The empty value after a final "," and an unclosed text are fields of the
  // line too, though the reader adds no value for them.
  r.Campuri = r.Valori + ((stare == Inceput && n != 0) || r.TextNeinchis ? 1 : 0);
  return r;
}

}  // namespace

TCampuriLinie ImparteLiniaDeDate(const AnsiString& linie, std::vector<AnsiString>* valori) {
  // Counting only (no list asked for) keeps nothing, so that a huge line
  // costs no memory before its length refuses it.
  if (!valori) return Imparte(linie, [](const char*, size_t) {});
  return Imparte(linie, [valori](const char* p, size_t n) { valori->emplace_back(p, n); });
}

namespace {

// Raises when the line's fields do not match the layout's count (see
// CitesteLiniaDeDate).
void VerificaNumarulDeCampuri(const TCampuriLinie& campuri, size_t valori, int numar, bool intreaga) {
  // When the whole line is asked for, an open text is tested before the count, because it counts
  // as a field and could make the number look right. Otherwise numar - 1 values are enough: a line
  // whose last field is empty ends in a comma and yields one value fewer than it has fields, such
  // as 183 for the 184 of TListaFF2005.
  if (intreaga) {
    if (campuri.TextNeinchis)
      throw EEroareCitireLinie_Altele(QStringLiteral("Ultimul text al liniei nu este inchis cu \"#\""));
    if (campuri.Campuri != static_cast<long long>(numar))
      throw EEroareCitireLinie_NumarParametriNecorespunzator(
          QStringLiteral("Numarul de fragmente din linia de date este necorespunzator: %1 in loc de %2")
              .arg(campuri.Campuri)
              .arg(numar));
  } else if (static_cast<long long>(valori) < static_cast<long long>(numar) - 1) {
    throw EEroareCitireLinie_NumarParametriNecorespunzator(
        QStringLiteral("Numarul de fragmente din linia de date este necorespunzator"));
  }
}

}  // namespace

// The split and the count come before the first assignment, so a line refused by them leaves the
// layout untouched. A field refused inside the loop leaves those before it already filled from the
// new line.
void CitesteLiniaDeDate(TListaFragmenteDate& layout, const AnsiString& linie, bool intreaga) {
  std::vector<AnsiString> valori;
  const TCampuriLinie campuri = ImparteLiniaDeDate(linie, &valori);
  VerificaNumarulDeCampuri(campuri, valori.size(), layout.Numar(), intreaga);
  for (int i = 0; i < layout.Numar(); ++i) {
    TFragmentDate* f = layout.Fragment(i);
    f->Valoare_ = Valoare::Nul();
    f->DinText(static_cast<size_t>(i) < valori.size() ? valori[static_cast<size_t>(i)] : AnsiString());
  }
}

void CitesteValorileLiniei(const TListaFragmenteDate& aspect, const AnsiString& linie, bool intreaga,
                           std::vector<Valoare>& valori, const TCampuriLinie* numarate) {
  // The line is counted first, as CitesteLiniaDeDate checks it before any
  // value; its values are then read one by one, each from the line's own
  // characters, with no list of texts.
  const TCampuriLinie campuri = numarate ? *numarate : ImparteLiniaDeDate(linie);
  VerificaNumarulDeCampuri(campuri, static_cast<size_t>(campuri.Valori), aspect.Numar(), intreaga);
  const size_t numar = static_cast<size_t>(aspect.Numar());
  // Resized after the check, so a refused count leaves `valori` alone.
  valori.resize(numar);
  size_t i = 0;
  AnsiString text;
  Imparte(linie, [&](const char* p, size_t n) {
    if (i >= numar) return;
    text.assign(p, n);
    valori[i] = aspect.Fragment(static_cast<int>(i))->ValoareDinText(text);
    ++i;
  });
  // An empty text gives Null in all three kinds of field, which also clears what the vector held
  // from an earlier line. The count check lets through at most one such field.
  text.clear();
  for (; i < numar; ++i) valori[i] = aspect.Fragment(static_cast<int>(i))->ValoareDinText(text);
}

}  // namespace taxsheets
