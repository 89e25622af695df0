/*
 * Turns values into display text and typed text back into values, with points between thousands
 * and a comma before the decimals. Reading strips outer blanks and points first, then parses the
 * digits against a limit, and amounts are scaled by 100 with checked arithmetic. Malformed digits
 * raise a conversion error, while text left empty counts as 0.
 */
#include "calculation/ValoriText.h"

#include <QString>

#include "platform/Exceptions.h"

namespace calculation {

const std::array<const char*, 13> NumeLuni = {"",          "Ianuarie",  "Februarie", "Martie", "Aprilie",
                                              "Mai",       "Iunie",     "Iulie",     "August", "Septembrie",
                                              "Octombrie", "Noiembrie", "Decembrie"};

namespace {

// The casts keep bytes above 127 from turning negative where char is signed, which would trim
// accented letters as blanks.
AnsiString Trim(const AnsiString& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

[[noreturn]] void NuEsteIntreg(const AnsiString& text) {
  throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(platform::FromAnsi(text)));
}

// A 64-bit decimal integer with an optional sign, as the class library reads it.
int64_t CitesteInt64(const AnsiString& text) {
  size_t i = 0;
  bool negativ = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativ = text[i++] == '-';
  if (i == text.size()) NuEsteIntreg(text);
  uint64_t v = 0;
  const uint64_t limita = negativ ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') NuEsteIntreg(text);
    const uint64_t d = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so v never overflows: after 922337203685477580 a positive number
    // still accepts a 7, but an 8 lowers the bound to ...579 and raises.
    if (v > (limita - d) / 10) NuEsteIntreg(text);
    v = v * 10 + d;
  }
  // Negating while unsigned lets the smallest 64-bit value through, whose magnitude has no signed
  // form.
  return negativ ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
}

uint64_t Absolut(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

[[noreturn]] void SumaInvalida(const AnsiString& text, const char* motiv) {
  throw platform::EConvertError(
      QStringLiteral("'%1' nu este o suma valida: %2").arg(platform::FromAnsi(text), QString::fromUtf8(motiv)));
}

}  // namespace

AnsiString ValoareInText(int32_t Tip, int64_t Valoare) {
  switch (Tip) {
    case 0: {
      if (Valoare == 0) return "0";
      const AnsiString cifre = std::to_string(Absolut(Valoare));
      AnsiString r;
      const size_t n = cifre.size();
      for (size_t i = 0; i < n; ++i) {
        // The digits still to come decide the point: 1234567 gets one before the 2 and one before
        // the 5.
        if (i > 0 && (n - i) % 3 == 0) r += '.';
        r += cifre[i];
      }
      return Valoare < 0 ? "-" + r : r;
    }
    case 2: {
      // The sign is added at the end from Valoare: -5 has a whole part of 0 that cannot carry it,
      // and shows as -0,05.
      const uint64_t a = Absolut(Valoare);
      const uint64_t rest = a % 100;
      AnsiString r = std::to_string(a / 100) + "," + (rest < 10 ? "0" : "") + std::to_string(rest);
      return Valoare < 0 ? "-" + r : r;
    }
    case 3:
      return "[" + std::to_string(Valoare) + "]";
    default:
      throw platform::Exception(QStringLiteral("Nu cunosc tipul de date (%1)(%2)").arg(Tip).arg(Valoare));
  }
}

int64_t TextInValoare(const AnsiString& Text, int32_t Tip) {
  switch (Tip) {
    case 0:
      return TextInIntreg(Text);
    case 2:
    case 3:
      return TextInSute(Text);
    default:
      throw platform::Exception(QStringLiteral("nu cunosc metoda de conversie #%1").arg(Tip));
  }
}

AnsiString EliminaPuncte(const AnsiString& Text) {
  AnsiString r = Trim(Text);
  // Trimmed again after each removal, since a leading point may have hidden a blank: ". 5" becomes
  // "5".
  for (size_t p; (p = r.find('.')) != AnsiString::npos;) r = Trim(r.erase(p, 1));
  return r;
}

int64_t TextInIntreg(const AnsiString& Text) {
  const AnsiString t = EliminaPuncte(Text);
  return t.empty() ? 0 : CitesteInt64(t);
}

int64_t TextInSute(const AnsiString& Text) {
  const AnsiString t = EliminaPuncte(Text);
  const size_t virgula = t.find(',');
  if (virgula == AnsiString::npos) return platform::CheckedMul(t.empty() ? 0 : CitesteInt64(t), 100);
  if (t.find(',', virgula + 1) != AnsiString::npos) SumaInvalida(Text, "o singura virgula este permisa");
  AnsiString intreg = Trim(t.substr(0, virgula));
  AnsiString fractie = Trim(t.substr(virgula + 1));
  // More than two decimals would shift into the units (12,345 read as 15,45).
  if (fractie.size() > 2) SumaInvalida(Text, "cel mult doua zecimale");
  for (char c : fractie)
    if (c < '0' || c > '9') SumaInvalida(Text, "zecimalele trebuie sa fie cifre");
  while (fractie.size() < 2) fractie += '0';
  // The sign is taken from the text because "-0" parses to a plain 0: "-0,50" must still give -50.
  const bool negativ = !intreg.empty() && intreg[0] == '-';
  if (intreg.empty() || intreg == "-" || intreg == "+") intreg += "0";
  const int64_t u = CitesteInt64(intreg);
  const int64_t f = (fractie[0] - '0') * 10 + (fractie[1] - '0');
  // The fraction is added to the magnitude and the sign put back last: "-12,34" gives 1200 + 34,
  // then -1234, where adding to -1200 would give -1166.
  const int64_t a = platform::CheckedAdd(platform::CheckedMul(u < 0 ? platform::CheckedSub(0, u) : u, 100), f);
  return negativ ? -a : a;
}

}  // namespace calculation
