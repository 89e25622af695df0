// The value of one field of a tax sheet: a tagged value that tells "not
// filled" (Null) apart from 0, as the sheets need.
#pragma once

#include <string>

#include "platform/CodePage.h"

namespace taxsheets {

using platform::AnsiString;

class Valoare {
 public:
  enum class Tip { Null, Intreg, Int64, Bani, Real, Data, Text };

  Valoare() = default;
  static Valoare Nul() { return Valoare(); }
  static Valoare DinIntreg(int v);
  static Valoare DinInt64(long long v);
  // Money with four decimals, given as the value times 10000.
  static Valoare DinBaniScalati(long long zeciMiimi);
  static Valoare DinReal(double v);
  static Valoare DinData(double zile);
  static Valoare DinText(const AnsiString& v);

  Tip TipValoare() const { return tip_; }
  bool EsteNul() const { return tip_ == Tip::Null; }
  bool EsteText() const { return tip_ == Tip::Text; }

  // Conversions as the class library's variants make them. A Null value
  // raises EVariantError in the numeric ones; a text that is no number raises
  // EConvertError.
  // The value as a 64-bit integer: money and floating values rounded to the
  // nearest integer, halves to even; a date by its whole days.
  long long CaInt64() const;
  // The value as money with four decimals (times 10000); a floating value
  // rounded to four decimals, halves to even.
  long long CaBaniScalati() const;
  double CaReal() const;
  // The value as text; a Null value gives an empty text.
  AnsiString CaText() const;

  // Raw access for the writer and the tests.
  long long Brut() const { return i_; }
  double Zile() const { return d_; }
  // The text of a Text value (CaText's, without a copy).
  const AnsiString& TextBrut() const { return s_; }

  bool operator==(const Valoare& o) const;

 private:
  Tip tip_ = Tip::Null;
  long long i_ = 0;  // Intreg, Int64, Bani (times 10000)
  double d_ = 0;     // Real, Data
  AnsiString s_;
};

// The class library's Round: to the nearest integer, halves to even; raises
// EIntOverflow outside the 64-bit range.
long long RotunjestePar(long double v);
// A whole number of money with four decimals: halves to even.
long long RotunjesteBaniPar(long long zeciMiimi);
// The text of a decimal integer as the class library converts it (optional
// blanks and sign, digits); raises EConvertError otherwise.
long long TextInInt64(const AnsiString& text);
// Money as the class library writes a currency value: the plain decimal text
// with up to four decimals and no trailing zeros ("100.5", "-3", "12.3456").
AnsiString BaniInText(long long zeciMiimi);

}  // namespace taxsheets
