#include "month/RegulileStatului.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <limits>

#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "calculation/Variabila.h"
#include "data/Limite.h"
#include "data/LunaCurenta.h"
#include "data/ValueStream.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "printing/SuperStringGrid.h"

namespace month {

namespace {

// The texts of the value types written right-aligned into a buffer that
// ends at `sf`; each answers where its text starts.
char* GrupatIn(char* sf, int64_t v) {
  char* p = sf;
  int k = 0;
  uint64_t a = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  do {
    if (k > 0 && k % 3 == 0) *--p = '.';
    *--p = static_cast<char>('0' + a % 10);
    a /= 10;
    ++k;
  } while (a);
  if (v < 0) *--p = '-';
  return p;
}

char* SuteIn(char* sf, int64_t v) {
  char* p = sf;
  uint64_t a = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  const uint64_t rest = a % 100;
  a /= 100;
  *--p = static_cast<char>('0' + rest % 10);
  *--p = static_cast<char>('0' + rest / 10);
  *--p = ',';
  do {
    *--p = static_cast<char>('0' + a % 10);
    a /= 10;
  } while (a);
  if (v < 0) *--p = '-';
  return p;
}

// Straight into a QString: the grid makes one per cell shown, so they skip
// the code-page round trip.
QString Grupat(int64_t v) {
  // Most cells of a statement are 0: a shared text, no allocation.
  if (v == 0) return QStringLiteral("0");
  char buf[32];
  const char* p = GrupatIn(buf + 32, v);
  return QString::fromLatin1(p, buf + 32 - p);
}

QString Sute(int64_t v) {
  if (v == 0) return QStringLiteral("0,00");
  char buf[32];
  const char* p = SuteIn(buf + 32, v);
  return QString::fromLatin1(p, buf + 32 - p);
}

}  // namespace

QString TextCelulaInColoana(int32_t Tip, int64_t v, int32_t Format) {
  if (Tip == 0 && Format == 2) return TextCelula(2, platform::CheckedMul(v, int64_t{100}));
  return TextCelula(Tip, v);
}

int32_t FormatColoana(int32_t Format, int32_t Tip) {
  if (Format < 0) return Tip;
  if ((Format == 0 && Tip == 2) || (Format == 2 && Tip == 0)) return 2;
  return Format;
}

QString TextIntregInSutimi(const QString& Text) {
  if (Text.contains(QLatin1Char(','))) return Text;
  QString t = Text;
  bool ok = false;
  const int64_t v = t.remove(QLatin1Char('.')).trimmed().toLongLong(&ok);
  return ok ? TextCelula(2, platform::CheckedMul(v, int64_t{100})) : Text;
}

calculation::TVariabila* VariabilaTastata(calculation::TVariabila* V, calculation::TContextBaza* X) {
  // A chain of forwards is short; the bound keeps a loop of them from hanging.
  for (int pas = 0; V && pas < 32; ++pas) {
    calculation::TVariabila* urmatoare = nullptr;
    if (auto* t = dynamic_cast<calculation::TVariabilaTransfer*>(V))
      urmatoare = t->GetForwardVar();
    else if (auto* r = dynamic_cast<calculation::TVariabilaReferinta*>(V); r && r->OnForward)
      urmatoare = r->OnForward(r, X);
    if (!urmatoare) return V;
    V = urmatoare;
  }
  return V;
}

QString MesajRefuzColoana(const data::EInAfaraLimitelor& e, const QString& Coloana, const QString& ValoareRamasa) {
  const data::TLimita& l = e.Limita;
  const QString motiv = e.Motiv.isEmpty()
                            ? QStringLiteral("cât păstrează fişierele de date pentru %1").arg(QString::fromUtf8(l.Ce))
                            : e.Motiv;
  return QStringLiteral(
             "Valoarea %1 nu poate fi introdusă în coloana \"%2\": sunt permise numai valori între %3 şi %4 (%5). A "
             "rămas valoarea anterioară, %6.")
      .arg(l.Text(e.Valoare), Coloana, l.Text(l.Minim), l.Text(l.Maxim), motiv, ValoareRamasa);
}

QString MesajRefuzRegula(const QString& Motiv, const QString& Coloana, const QString& ValoareRamasa) {
  QString m = Motiv.trimmed();
  if (!m.endsWith(QLatin1Char('.'))) m += QLatin1Char('.');
  return QStringLiteral("Valoarea nu poate fi introdusă în coloana \"%1\": %2 A rămas valoarea anterioară, %3.")
      .arg(Coloana, m, ValoareRamasa);
}

QString TextCelula(int32_t Tip, int64_t v) {
  switch (Tip) {
    case 0:
      return Grupat(v);
    case 2:
      return Sute(v);
    case 3:
      return Sute(v / 100000) + QStringLiteral(" + ") + Sute(v % 100000);
    default:
      throw platform::Exception(QStringLiteral("Nu cunosc tipul de date %1").arg(Tip));
  }
}

TTextCelula TextScurtCelula(int32_t Tip, int64_t v, int32_t Format) {
  TTextCelula t;
  char* sf = t.Text + sizeof t.Text;
  const char* p = nullptr;
  switch (Tip) {
    case 0:
      p = Format == 2 ? SuteIn(sf, platform::CheckedMul(v, int64_t{100})) : GrupatIn(sf, v);
      break;
    case 2:
      p = SuteIn(sf, v);
      break;
    case 3: {
      char* doi = SuteIn(sf, v % 100000);
      *--doi = ' ';
      *--doi = '+';
      *--doi = ' ';
      p = SuteIn(doi, v / 100000);
      break;
    }
    default:
      TextCelula(Tip, v);  // raises the unknown type
  }
  t.Lungime = static_cast<int>(sf - p);
  std::memmove(t.Text, p, static_cast<size_t>(t.Lungime));
  return t;
}

namespace {

[[noreturn]] void Refuzat(const QString& text) {
  throw platform::EConvertError(
      QStringLiteral("Textul „%1” din statul de plată nu poate fi adunat la totalul coloanei: nu este un număr întreg.")
          .arg(text));
}

// A typed text that is no value a cell can hold, said in the user's words.
[[noreturn]] void RefuzatLaTastare(const QString& text) {
  throw platform::EConvertError(
      QStringLiteral("Valoarea \"%1\" nu poate fi introdusă: nu este un număr pe care celula îl poate păstra "
                     "(cel mult 2.147.483.647, în sutimi la coloanele cu zecimale). A rămas valoarea anterioară.")
          .arg(text));
}

bool In32(int64_t v) { return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max(); }

}  // namespace

int32_t ValoareIntreagaTastata(int64_t v) {
  if (!In32(v)) RefuzatLaTastare(QString::number(v));
  return static_cast<int32_t>(v);
}

int32_t ValoareIntreagaTastata(const QString& Text) {
  // Read whole by the one reader of typed numbers: "12oo" is refused, never 12.
  const foundation::TNumarTastat n = foundation::CitesteNumarTastat(Text, 0);
  if (n.Fel == foundation::TFelNumarTastat::Gol) return 0;
  if (n.Fel != foundation::TFelNumarTastat::Numar) RefuzatLaTastare(Text);
  return ValoareIntreagaTastata(n.Valoare);
}

int32_t ValoareZecimalaTastata(const QString& Text) {
  const foundation::TNumarTastat n = foundation::CitesteNumarTastat(Text, 2);
  if (n.Fel == foundation::TFelNumarTastat::Gol) return 0;
  // The hundredths editor takes no sign.
  if (n.Fel != foundation::TFelNumarTastat::Numar || Text.trimmed().startsWith(QLatin1Char('-')) || !In32(n.Valoare))
    RefuzatLaTastare(Text);
  return static_cast<int32_t>(n.Valoare);
}

namespace {

// The texts the grid writes itself: an optional "-", digits, "." and ",".
// False for any other text, which the full reading takes.
template <typename Caracter>
bool ValoareSimpla(const Caracter* c, qsizetype n, int64_t& Valoare) {
  qsizetype i = 0;
  const bool negativ = n > 0 && c[0] == '-';
  if (negativ) ++i;
  uint64_t v = 0;
  int cifre = 0;
  for (; i < n; ++i) {
    const char16_t ch = static_cast<char16_t>(c[i]);
    if (ch >= u'0' && ch <= u'9') {
      v = v * 10 + (ch - u'0');
      if (++cifre > 18) return false;
    } else if (ch != u'.' && ch != u',') {
      return false;
    }
  }
  if (cifre == 0 && n != 0) return false;
  Valoare = negativ ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  return true;
}

}  // namespace

int64_t ValoareDeTotalizat(QLatin1String Text) {
  int64_t v = 0;
  if (ValoareSimpla(reinterpret_cast<const unsigned char*>(Text.data()), Text.size(), v)) return v;
  return ValoareDeTotalizat(QString(Text));
}

int64_t ValoareDeTotalizat(const QString& Text) {
  {
    int64_t v = 0;
    if (ValoareSimpla(reinterpret_cast<const char16_t*>(Text.constData()), Text.size(), v)) return v;
  }
  QString t = Text;
  t.remove(QLatin1Char('.'));
  t.remove(QLatin1Char(','));
  auto citeste = [](const QString& s) -> int64_t {
    const QString u = s.trimmed();
    if (u.isEmpty()) return 0;
    bool ok = false;
    const qlonglong v = u.toLongLong(&ok);
    if (!ok) Refuzat(u);
    return v;
  };
  int64_t suma = 0;
  const int plus = t.indexOf(QLatin1Char('+'));
  if (plus >= 0) {
    // The part after "+ " is the second half of a packed pair.
    suma = platform::CheckedAdd(suma, citeste(t.mid(plus + 2)));
    t = t.left(plus);
  }
  return platform::CheckedAdd(suma, citeste(t));
}

TFondPremiere FondPremiere(int64_t A, int64_t C, int64_t B) {
  const int64_t f = platform::CheckedMul(platform::CheckedAdd(A, C), 2);
  const int64_t fond = f / 100 + (f % 100 > 50 ? 1 : 0);
  auto t = [](int64_t v) { return platform::FromAnsi(calculation::ValoareInText(0, v)); };
  return {QStringLiteral("Fondul de premiere = ") + t(fond),
          QStringLiteral("Fondul utilizat = ") + t(B) + QStringLiteral(". Fondul rămas disponibil = ") + t(fond - B)};
}

QString TextDurataMedie(int64_t m) {
  return QStringLiteral("%1 ore + %2 minute + %3 secunde + %4 milisecunde")
      .arg(m / 3600000)
      .arg((m / 60000) % 60)
      .arg((m / 1000) % 60)
      .arg(m % 1000);
}

QString TextTimpRamas(int64_t rest) {
  QString t;
  if (rest / 60000 != 0) t += QString::number(rest / 60000) + QStringLiteral(" min ");
  if ((rest / 1000) % 60 != 0) t += QString::number((rest / 1000) % 60) + QStringLiteral(" sec ");
  return t.isEmpty() ? QStringLiteral("gata ...") : t;
}

// ---------------------------------------------------------------- totals

TTotaluriStat::TTotaluriStat(Latime latime) : latime_(std::move(latime)) { caractere_.fill(-1); }

int TTotaluriStat::Masoara(const QString& text) {
  // "   " + text, as the sum of its characters' widths: the cells are digits
  // and marks, and a sum of cached widths spares a measurement per cell.
  if (prefix_ < 0) prefix_ = std::max(0, latime_(QStringLiteral("   ")));
  int w = prefix_;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 128) return std::max(0, latime_(QStringLiteral("   ") + text));
    int& l = caractere_[u];
    if (l < 0) l = std::max(0, latime_(QString(c)));
    w += l;
  }
  return w;
}

int TTotaluriStat::Masoara(QLatin1String text) {
  if (prefix_ < 0) prefix_ = std::max(0, latime_(QStringLiteral("   ")));
  int w = prefix_;
  for (char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    if (u >= 128) return std::max(0, latime_(QStringLiteral("   ") + QString(text)));
    int& l = caractere_[u];
    if (l < 0) l = std::max(0, latime_(QString(QLatin1Char(ch))));
    w += l;
  }
  return w;
}

namespace {

int NumarCifre(uint64_t a) {
  int n = 1;
  for (; a >= 10; a /= 10) ++n;
  return n;
}

// The characters of a text of Sute(v): digits, its comma, its sign.
struct TCaractere {
  int Cifre = 0, Puncte = 0, Virgule = 0, Minus = 0, Spatii = 0, Plus = 0;
};

uint64_t Absolut(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

void AdunaSute(TCaractere& c, int64_t v) {
  c.Cifre += NumarCifre(Absolut(v) / 100) + 2;
  c.Virgule += 1;
  c.Minus += v < 0;
}

}  // namespace

int64_t ValoareDeTotalizat(const TCelulaStat& c) {
  switch (c.Tip) {
    case 0:
      return c.Format == 2 ? platform::CheckedMul(c.Valoare, int64_t{100}) : c.Valoare;
    case 2:
      return c.Valoare;
    case 3:
      // "a + b" adds both halves.
      return platform::CheckedAdd(c.Valoare % 100000, c.Valoare / 100000);
    default:
      TextCelula(c.Tip, c.Valoare);  // raises the unknown type
      return 0;
  }
}

void TTotaluriStat::AflaCifraUniforma() {
  if (cifraUniforma_ != -2) return;
  const int zero = Masoara(QLatin1String("0")) - Masoara(QLatin1String(""));
  cifraUniforma_ = zero;
  for (char d = '1'; d <= '9'; ++d)
    if (Masoara(QLatin1String(&d, 1)) - Masoara(QLatin1String("")) != zero) cifraUniforma_ = -1;
}

int TTotaluriStat::Masoara(const TCelulaStat& celula) {
  AflaCifraUniforma();
  TCaractere c;
  switch (celula.Tip) {
    case 0:
      if (celula.Format == 2) {
        AdunaSute(c, platform::CheckedMul(celula.Valoare, int64_t{100}));
      } else {
        const int n = NumarCifre(Absolut(celula.Valoare));
        c.Cifre = n;
        c.Puncte = (n - 1) / 3;
        c.Minus = celula.Valoare < 0;
      }
      break;
    case 2:
      AdunaSute(c, celula.Valoare);
      break;
    case 3:
      AdunaSute(c, celula.Valoare / 100000);
      AdunaSute(c, celula.Valoare % 100000);
      c.Spatii = 2;
      c.Plus = 1;
      break;
    default:
      TextCelula(celula.Tip, celula.Valoare);  // raises the unknown type
  }
  if (cifraUniforma_ < 0) return Masoara(TextScurtCelula(celula.Tip, celula.Valoare, celula.Format).Vedere());
  const auto l = [this](char ch) {
    int& w = caractere_[static_cast<unsigned char>(ch)];
    if (w < 0) w = std::max(0, latime_(QString(QLatin1Char(ch))));
    return w;
  };
  // The empty text's width is the prefix's, measured by the first Masoara.
  return prefix_ + c.Cifre * cifraUniforma_ + (c.Puncte ? c.Puncte * l('.') : 0) +
         (c.Virgule ? c.Virgule * l(',') : 0) + (c.Minus ? c.Minus * l('-') : 0) + (c.Spatii ? c.Spatii * l(' ') : 0) +
         (c.Plus ? c.Plus * l('+') : 0);
}

void TTotaluriStat::ScrieTotalul(printing::TModelGrila& g, int j) {
  // The cells of a hundredths column ("1,00") add up in hundredths.
  const QString text = format_ && format_(j) == 2 ? TextCelula(2, totaluri_[j])
                                                  : platform::FromAnsi(calculation::ValoareInText(0, totaluri_[j]));
  g.SetCells(j + 2, g.RowCount() - 1, text);
  int w = latimiAntet_[j];
  for (int r = 0; r < randuri_; ++r) w = std::max(w, latimiCelule_[static_cast<size_t>(r) * coloane_ + j]);
  latimiColoane_[j] = std::max(w, Masoara(text));
}

void TTotaluriStat::Incepe(const printing::TModelGrila& g, int randuri) {
  coloane_ = std::max(0, g.ColCount() - 2);
  randuri_ = std::max(0, randuri);
  // Each cell's value and width are kept only by a count of the whole grid.
  celule_ = false;
  valori_.clear();
  latimiCelule_.clear();
  totaluri_.assign(coloane_, 0);
  latimiAntet_.assign(coloane_, 0);
  latimiColoane_.assign(coloane_, 0);
  latimiMaxime_.assign(coloane_, 0);
  extreme_.assign(coloane_, {});
  depasire_ = false;
  for (int j = 0; j < coloane_; ++j) {
    const QString& h = g.Cells(j + 2, 0);
    const int bara = h.indexOf(QLatin1Char('|'));
    latimiAntet_[j] = bara < 0 ? Masoara(h) : std::max(Masoara(h.left(bara)), Masoara(h.mid(bara + 1)));
  }
  AflaCifraUniforma();
}

int TTotaluriStat::CitesteCelula(const printing::TModelGrila& g, int r, int j, int64_t& Valoare) {
  TCelulaStat celula;
  int w = 0;
  if (sursa_ && sursa_(g, r + 1, j + 2, celula)) {
    Valoare = ValoareDeTotalizat(celula);
    w = Masoara(celula);
  } else {
    const QString& t = g.Cells(j + 2, r + 1);
    Valoare = ValoareDeTotalizat(t);
    w = Masoara(t);
  }
  if (celule_) {
    const size_t k = static_cast<size_t>(r) * coloane_ + j;
    valori_[k] = Valoare;
    latimiCelule_[k] = w;
  }
  return w;
}

void TTotaluriStat::AdaugaText(int Rand, int Coloana, const QString& Text) {
  (void)Rand;
  const int j = Coloana - 2;
  latimiMaxime_[j] = std::max(latimiMaxime_[j], Masoara(Text));
  const int64_t v = ValoareDeTotalizat(Text);
  depasire_ = __builtin_add_overflow(totaluri_[j], v, &totaluri_[j]) || depasire_;
}

void TTotaluriStat::RecitesteColoana(const printing::TModelGrila& g, int Coloana) {
  const int j = Coloana - 2;
  if (j < 0 || j >= coloane_) return;
  totaluri_[j] = 0;
  latimiMaxime_[j] = 0;
  extreme_[j] = {};
  for (int r = 0; r < randuri_; ++r) {
    int64_t v = 0;
    latimiMaxime_[j] = std::max(latimiMaxime_[j], CitesteCelula(g, r, j, v));
    depasire_ = __builtin_add_overflow(totaluri_[j], v, &totaluri_[j]) || depasire_;
  }
}

void TTotaluriStat::Incheie(printing::TModelGrila& g) {
  if (depasire_) {
    // Read again in Calculeaza's order, which raises the overflow.
    for (int j = 0; j < coloane_; ++j) totaluri_[j] = 0;
    for (int r = 0; r < randuri_; ++r)
      for (int j = 0; j < coloane_; ++j) {
        int64_t v = 0;
        CitesteCelula(g, r, j, v);
        totaluri_[j] = platform::CheckedAdd(totaluri_[j], v);
      }
    depasire_ = false;
  }
  for (int j = 0; j < coloane_; ++j) {
    // The widest cell of each kind: its largest or its smallest value.
    int& maxim = latimiMaxime_[j];
    const std::array<TExtreme, 2>& e = extreme_[static_cast<size_t>(j)];
    for (int32_t tip : {0, 2}) {
      const TExtreme& x = e[tip == 0 ? 0 : 1];
      if (x.Minim > x.Maxim) continue;
      maxim = std::max({maxim, Masoara(TCelulaStat{x.Minim, tip, tip}), Masoara(TCelulaStat{x.Maxim, tip, tip})});
    }
    const QString text = format_ && format_(j) == 2 ? TextCelula(2, totaluri_[j])
                                                    : platform::FromAnsi(calculation::ValoareInText(0, totaluri_[j]));
    g.SetCells(j + 2, g.RowCount() - 1, text);
    latimiColoane_[j] = std::max({latimiAntet_[j], maxim, Masoara(text)});
  }
}

void TTotaluriStat::Calculeaza(printing::TModelGrila& g) {
  Incepe(g, g.RowCount() - 2);
  celule_ = true;
  valori_.assign(static_cast<size_t>(coloane_) * randuri_, 0);
  latimiCelule_.assign(valori_.size(), 0);
  // Row by row, as the grid keeps its cells.
  for (int r = 0; r < randuri_; ++r)
    for (int j = 0; j < coloane_; ++j) {
      int64_t v = 0;
      CitesteCelula(g, r, j, v);
      totaluri_[j] = platform::CheckedAdd(totaluri_[j], v);
    }
  for (int j = 0; j < coloane_; ++j) ScrieTotalul(g, j);
}

void TTotaluriStat::ActualizeazaRandul(printing::TModelGrila& g, int Rand) {
  // After rows added one by one no cell is kept: the first row typed over
  // counts the grid whole, which keeps them.
  if (!celule_ || Rand < 1 || Rand > randuri_ || g.ColCount() - 2 != coloane_) return Calculeaza(g);
  const int r = Rand - 1;
  // Read the whole row first, so that a text that does not convert changes nothing.
  std::vector<int64_t> noi(coloane_);
  for (int j = 0; j < coloane_; ++j) noi[j] = ValoareDeTotalizat(g.Cells(j + 2, Rand));
  for (int j = 0; j < coloane_; ++j) {
    const size_t k = static_cast<size_t>(r) * coloane_ + j;
    totaluri_[j] = platform::CheckedAdd(platform::CheckedSub(totaluri_[j], valori_[k]), noi[j]);
    valori_[k] = noi[j];
    latimiCelule_[k] = Masoara(g.Cells(j + 2, Rand));
    ScrieTotalul(g, j);
  }
}

int TTotaluriStat::LatimeColoana(int c) const {
  const int j = c - 2;
  return j >= 0 && j < coloane_ ? latimiColoane_[j] : 0;
}

int64_t TTotaluriStat::Total(int c) const {
  const int j = c - 2;
  return j >= 0 && j < coloane_ ? totaluri_[j] : 0;
}

namespace {

// The characters of a text as the grid shows it: a QString's own, an
// AnsiString's bytes as their Windows-1250 letters.
char16_t Caracter(const QString& t, qsizetype k) { return t[k].unicode(); }
char16_t Caracter(const platform::AnsiString& t, size_t k) {
  return platform::Cp1250ToUnicode(static_cast<unsigned char>(t[k]));
}
const QString& TextAratat(const QString& t) { return t; }
QString TextAratat(const platform::AnsiString& t) { return platform::FromAnsi(t); }

template <typename T>
int LatimeMaximaDin(const std::vector<T>& Texte, const std::function<int(const QString&)>& Latime, int Minim) {
  // A text is about as wide as the sum of its characters' widths: kerning
  // and the rounding of each character move it by less than a pixel a
  // character, which the bound allows twice over. Texts are measured from
  // the highest bound down, until no bound left reaches the widest measured.
  // A character outside the Latin and Romanian letters (another script, a
  // surrogate, a combining mark) has no estimate: its text is measured. No
  // combining mark comes before U+0300, so the letters below hold none.
  constexpr char16_t kFaraEstimare = 0x250;
  std::vector<int> caractere(kFaraEstimare, -1);
  struct TMargine {
    int64_t Sus;
    size_t Index;
  };
  std::vector<TMargine> margini;
  margini.reserve(Texte.size());
  for (size_t i = 0; i < Texte.size(); ++i) {
    const T& t = Texte[i];
    int64_t suma = 0;
    bool estimat = true;
    for (decltype(t.size()) k = 0; k < t.size(); ++k) {
      const char16_t u = Caracter(t, k);
      if (u >= kFaraEstimare) {
        estimat = false;
        break;
      }
      int& l = caractere[u];
      if (l < 0) l = std::max(0, Latime(QString(QChar(u))));
      suma += l;
    }
    margini.push_back(
        {estimat ? suma + 2 * (static_cast<int64_t>(t.size()) + 1) : std::numeric_limits<int64_t>::max(), i});
  }
  std::sort(margini.begin(), margini.end(),
            [](const TMargine& a, const TMargine& b) { return a.Sus != b.Sus ? a.Sus > b.Sus : a.Index < b.Index; });
  int cea = Minim;
  for (const TMargine& m : margini) {
    if (m.Sus <= cea) break;
    cea = std::max(cea, Latime(TextAratat(Texte[m.Index])));
  }
  return cea;
}

}  // namespace

int LatimeMaxima(const std::vector<QString>& Texte, const std::function<int(const QString&)>& Latime, int Minim) {
  return LatimeMaximaDin(Texte, Latime, Minim);
}

int LatimeMaxima(const std::vector<platform::AnsiString>& Texte, const std::function<int(const QString&)>& Latime,
                 int Minim) {
  return LatimeMaximaDin(Texte, Latime, Minim);
}

// ---------------------------------------------------------------- files

QByteArray ScrieSelectia(const std::vector<bool>& Bife) {
  QByteArray out;
  QBuffer b(&out);
  b.open(QIODevice::WriteOnly);
  {
    data::TWriter w(b, 1024);
    w.WriteInteger(static_cast<int32_t>(Bife.size()));
    for (bool x : Bife) w.WriteBoolean(x);
    w.FlushBuffer();
  }
  return out;
}

void CitesteSelectia(const QByteArray& Continut, std::vector<bool>& Bife) {
  QByteArray copie = Continut;
  QBuffer b(&copie);
  b.open(QIODevice::ReadOnly);
  data::TReader r(b, 1024);
  const int32_t n = r.ReadInteger();
  for (int32_t i = 0; i < n; ++i) {
    const bool v = r.ReadBoolean();
    if (i < static_cast<int32_t>(Bife.size())) Bife[static_cast<size_t>(i)] = v;
  }
}

QByteArray TextArchkey(const std::vector<int64_t>& Totaluri) {
  QByteArray out;
  for (int64_t t : Totaluri) out += QByteArray::number(static_cast<qlonglong>(t)) + "\r\n";
  return out;
}

namespace {

// The totals without a month: the month of earlier totals goes first.
void ScrieTotaluriFaraLuna(const AnsiString& CaleDate, const std::vector<int64_t>& Totaluri) {
  const QString luna = platform::FromAnsi(CaleDate) + QStringLiteral("archkey.lun");
  if (platform::FileExists(luna) && !platform::DeleteFile(luna))
    throw platform::EInOutError(QStringLiteral("Nu pot sterge fisierul %1").arg(luna));
  // The hidden attribute has no meaning on this file system.
  platform::WriteFileAtomically(platform::FromAnsi(CaleDate) + QStringLiteral("archkey.key"), TextArchkey(Totaluri));
}

}  // namespace

void ScrieArchkey(const AnsiString& CaleDate, const std::vector<int64_t>& Totaluri) {
  ScrieTotaluriFaraLuna(CaleDate, Totaluri);
}

QByteArray TextLunaArchkey(int32_t Luna, int32_t An) {
  return QStringLiteral("%1.%2\r\n").arg(Luna, 2, 10, QLatin1Char('0')).arg(An, 4, 10, QLatin1Char('0')).toLatin1();
}

void ScrieArchkey(const AnsiString& CaleDate, const std::vector<int64_t>& Totaluri, int32_t Luna, int32_t An) {
  ScrieTotaluriFaraLuna(CaleDate, Totaluri);
  platform::WriteFileAtomically(platform::FromAnsi(CaleDate) + QStringLiteral("archkey.lun"),
                                TextLunaArchkey(Luna, An));
}

bool ArchkeyEsteALunii(const AnsiString& CaleDate, int32_t Luna, int32_t An) {
  const QString dosar = platform::FromAnsi(CaleDate);
  if (!platform::FileExists(dosar + QStringLiteral("archkey.key"))) return false;
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(dosar + QStringLiteral("archkey.lun")))) return false;
  return f.readAll().trimmed() == TextLunaArchkey(Luna, An).trimmed();
}

}  // namespace month
