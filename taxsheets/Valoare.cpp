/*
 * Builds the tagged field values of the tax sheets, converts them between types and compares them.
 * The tag decides which one of the integer, floating or text members carries the value, and each
 * conversion switches on it before reading. Text goes through hand-written parsers and fractions
 * through half-to-even rounding, so money stays in whole ten-thousandths of a leu-style unit, as
 * an integer. A Null value stops the numeric conversions with an exception, while text conversion
 * and comparison accept it.
 */
#include "taxsheets/Valoare.h"

#include <cmath>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/SystemFacts.h"

namespace taxsheets {

namespace {

const char* NumeTip(Valoare::Tip t) {
  switch (t) {
    case Valoare::Tip::Null:
      return "Null";
    case Valoare::Tip::Intreg:
      return "Integer";
    case Valoare::Tip::Int64:
      return "Int64";
    case Valoare::Tip::Bani:
      return "Currency";
    case Valoare::Tip::Real:
      return "Double";
    case Valoare::Tip::Data:
      return "Date";
    case Valoare::Tip::Text:
      return "String";
  }
  return "Unknown";
}

// Being noreturn is what lets the Null cases below end with this call: without the throw, control
// would run on into the integer case and return 0 for a field that was not filled.
[[noreturn]] void NuPotConverti(Valoare::Tip din, const char* in) {
  throw platform::EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                    .arg(QLatin1String(NumeTip(din)), QLatin1String(in)));
}

// Drops control characters as well as blanks at both ends. The cast to unsigned char matters where
// char is signed: accented letters above 127 would otherwise compare as negative and be trimmed
// away.
AnsiString Taie(const AnsiString& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

// A decimal text with "." or "," as the separator, as money times 10000
// (more than four decimals rounded, halves to even).
long long TextInBani(const AnsiString& text) {
  const AnsiString t = Taie(text);
  size_t i = 0;
  bool negativ = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativ = t[i++] == '-';
  long long intreg = 0;
  int cifre = 0;
  // Digits are counted on both sides of the separator, so "5." and ".5" are accepted while a lone
  // sign or separator is refused below.
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++cifre)
    intreg = platform::CheckedAdd(platform::CheckedMul(intreg, 10), t[i] - '0');
  long long zecimale = 0;
  int nz = 0;
  // These describe what follows the fourth decimal: the fifth digit sets them, and a later nonzero
  // digit turns an exact half into more than a half. "0.00025" stays at 2, "0.000251" becomes 3
  // and "0.00035" becomes 4.
  bool rest = false, jumatate = false, pesteJumatate = false;
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++cifre) {
      if (nz < 4) {
        zecimale = zecimale * 10 + (t[i] - '0');
        ++nz;
      } else if (!rest) {
        rest = true;
        jumatate = t[i] == '5';
        pesteJumatate = t[i] > '5';
      } else if (t[i] != '0' && jumatate) {
        jumatate = false;
        pesteJumatate = true;
      }
    }
  }
  // A second separator ends up here too: "1.234,50" is refused, and "1.234" means a little over
  // one, not a thousand.
  if (i != t.size() || cifre == 0)
    throw platform::EConvertError(
        QStringLiteral("'%1' is not a valid floating point value").arg(platform::FromAnsi(text)));
  // Pads to four decimals, so that "12.5" gives 5000 here and 125000 in all.
  for (; nz < 4; ++nz) zecimale *= 10;
  long long v = platform::CheckedAdd(platform::CheckedMul(intreg, 10000), zecimale);
  // Rounding works on the magnitude, before the sign is applied, so negative amounts mirror
  // positive ones.
  if (pesteJumatate || (jumatate && (v % 2 != 0))) v = platform::CheckedAdd(v, 1);
  return negativ ? -v : v;
}

}  // namespace

long long RotunjestePar(long double v) {
  // Must come before the cast, since converting a NaN, an infinity or an out-of-range value to an
  // integer is undefined.
  if (!std::isfinite(static_cast<double>(v)) || v >= 9.2233720368547758e18L || v <= -9.2233720368547758e18L)
    throw platform::EIntOverflow(QStringLiteral("Integer overflow"));
  return static_cast<long long>(std::nearbyint(v));  // the default rounding mode rounds halves to even
}

long long RotunjesteBaniPar(long long z) {
  // Division truncates toward zero and the remainder keeps the sign, hence the two mirrored tests:
  // 25000 gives 2, 35000 gives 4 and -35000 gives -4.
  long long q = z / 10000, r = z % 10000;
  if (r > 5000 || (r == 5000 && (q % 2 != 0))) ++q;
  if (r < -5000 || (r == -5000 && (q % 2 != 0))) --q;
  return q;
}

long long TextInInt64(const AnsiString& text) {
  const AnsiString t = Taie(text);
  size_t i = 0;
  bool negativ = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativ = t[i++] == '-';
  if (i == t.size())
    throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(platform::FromAnsi(text)));
  unsigned long long v = 0;
  // The negative range reaches one further than the positive one.
  const unsigned long long limita = negativ ? 9223372036854775808ull : 9223372036854775807ull;
  for (; i < t.size(); ++i) {
    // Tests for overflow before multiplying. With 922337203685477580 read so far, a next digit 7
    // still fits the positive limit and 8 raises.
    if (t[i] < '0' || t[i] > '9' || v > (limita - (t[i] - '0')) / 10)
      throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(platform::FromAnsi(text)));
    v = v * 10 + (t[i] - '0');
  }
  // Negating while unsigned lets the lowest 64-bit value through without signed overflow.
  return negativ ? static_cast<long long>(0 - v) : static_cast<long long>(v);
}

AnsiString BaniInText(long long z) {
  const bool negativ = z < 0;
  // The unsigned magnitude also holds the lowest 64-bit value, whose plain negation would
  // overflow.
  const unsigned long long a = negativ ? 0 - static_cast<unsigned long long>(z) : static_cast<unsigned long long>(z);
  AnsiString s = std::to_string(a / 10000);
  unsigned long long f = a % 10000;
  if (f != 0) {
    AnsiString z4 = std::to_string(f);
    // Leading zeros must be restored before the trailing ones are cut: 1000500 has the fraction
    // 500, which becomes "0500" and then "05", giving "100.05".
    z4.insert(0, 4 - z4.size(), '0');
    while (!z4.empty() && z4.back() == '0') z4.pop_back();
    s += "." + z4;
  }
  return negativ ? "-" + s : s;
}

// Each factory starts from a Null value and sets the tag with its one matching member; the other
// members keep their defaults.
Valoare Valoare::DinIntreg(int v) {
  Valoare r;
  r.tip_ = Tip::Intreg;
  r.i_ = v;
  return r;
}
Valoare Valoare::DinInt64(long long v) {
  Valoare r;
  r.tip_ = Tip::Int64;
  r.i_ = v;
  return r;
}
Valoare Valoare::DinBaniScalati(long long z) {
  Valoare r;
  r.tip_ = Tip::Bani;
  r.i_ = z;
  return r;
}
Valoare Valoare::DinReal(double v) {
  Valoare r;
  r.tip_ = Tip::Real;
  r.d_ = v;
  return r;
}
Valoare Valoare::DinData(double v) {
  Valoare r;
  r.tip_ = Tip::Data;
  r.d_ = v;
  return r;
}
Valoare Valoare::DinText(const AnsiString& v) {
  Valoare r;
  r.tip_ = Tip::Text;
  r.s_ = v;
  return r;
}

long long Valoare::CaInt64() const {
  switch (tip_) {
    case Tip::Null:
      NuPotConverti(tip_, "Int64");
    case Tip::Intreg:
    case Tip::Int64:
      return i_;
    case Tip::Bani:
      return RotunjesteBaniPar(i_);
    case Tip::Real:
    case Tip::Data:
      return RotunjestePar(d_);
    case Tip::Text:
      return TextInInt64(s_);
  }
  return 0;
}

long long Valoare::CaBaniScalati() const {
  switch (tip_) {
    case Tip::Null:
      NuPotConverti(tip_, "Currency");
    case Tip::Intreg:
    case Tip::Int64:
      return platform::CheckedMul(i_, 10000);
    case Tip::Bani:
      return i_;
    case Tip::Real:
    case Tip::Data:
      // Scaling in long double avoids an extra rounding to double before the real one, where that
      // type is wider.
      return RotunjestePar(static_cast<long double>(d_) * 10000.0L);
    case Tip::Text:
      return TextInBani(s_);
  }
  return 0;
}

double Valoare::CaReal() const {
  switch (tip_) {
    case Tip::Null:
      NuPotConverti(tip_, "Double");
    case Tip::Intreg:
    case Tip::Int64:
      return static_cast<double>(i_);
    case Tip::Bani:
      return static_cast<double>(i_) / 10000.0;
    case Tip::Real:
    case Tip::Data:
      return d_;
    case Tip::Text:
      // Text is read by the money parser, so decimals past the fourth are rounded off and exponent
      // forms such as "1e3" raise.
      return static_cast<double>(TextInBani(s_)) / 10000.0;
  }
  return 0;
}

AnsiString Valoare::CaText() const {
  switch (tip_) {
    case Tip::Null:
      return AnsiString();
    case Tip::Intreg:
    case Tip::Int64:
      return std::to_string(i_);
    case Tip::Bani:
      return BaniInText(i_);
    case Tip::Real: {
      // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as "0.3"; very large or
      // small values come out in exponent form.
      QString t = QString::number(d_, 'g', 15);
      return platform::ToAnsi(t);
    }
    case Tip::Data: {
      int y, m, d;
      platform::DecodeDate(d_, y, m, d);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
      return buf;
    }
    case Tip::Text:
      return s_;
  }
  return AnsiString();
}

// The tags must match first, so an Intreg 5 differs from an Int64 5 and from money of 5. Two Null
// values are equal.
bool Valoare::operator==(const Valoare& o) const {
  if (tip_ != o.tip_) return false;
  switch (tip_) {
    case Tip::Null:
      return true;
    case Tip::Intreg:
    case Tip::Int64:
    case Tip::Bani:
      return i_ == o.i_;
    case Tip::Real:
    case Tip::Data:
      return d_ == o.d_;
    case Tip::Text:
      return s_ == o.s_;
  }
  return false;
}

}  // namespace taxsheets
