/*
 * Writes integer amounts as text with Romanian separators and converts between byte texts and wide
 * texts. An amount is split into sign and magnitude, and the type code then selects the scale,
 * grouping and rounding. Both conversions first resolve the requested code page in the same way,
 * so a text goes out under the same page it came in with.
 */
#include "foundation/WideTools.h"

#include "platform/Exceptions.h"
#include "platform/SystemFacts.h"

namespace foundation {

namespace {

using platform::AnsiString;

// Everything below works on the magnitude, so the smallest 64-bit amount,
// which has no positive counterpart, is written like any other.
AnsiString CuZerouri(uint64_t v, size_t cifre) {
  AnsiString s = std::to_string(v);
  if (s.size() < cifre) s.insert(0, cifre - s.size(), '0');
  return s;
}

// Takes groups of three from the right; each group but the leftmost is padded with zeros. 1000
// gives "000", then ".000", then "1.000"; zero gives "0".
AnsiString Cod0(uint64_t v) {
  AnsiString r;
  for (;;) {
    const uint64_t grupa = v % 1000;
    v /= 1000;
    r.insert(0, v > 0 ? CuZerouri(grupa, 3) : std::to_string(grupa));
    if (v == 0) return r;
    r.insert(0, 1, '.');
  }
}

AnsiString Magnitudine(int tip, uint64_t v) {
  switch (tip) {
    case 0:
      return Cod0(v);
    case 2:
      return std::to_string(v / 100) + "," + CuZerouri(v % 100, 2);
    case 3:
      return "[" + std::to_string(v) + "]";
    case 22:
      return Cod0(v / 100) + "," + CuZerouri(v % 100, 2);
    case 4:
      // Types 4 and 422 hand over to each other on opposite conditions, so the recursion ends:
      // 12345678 gives "1.234,5678", while 12345600 goes through 422 to 22 and gives "1.234,56".
      if (v % 100 != 0) return Cod0(v / 10000) + "," + CuZerouri(v % 10000, 4);
      return Magnitudine(422, v);
    case 42: {
      // Halves round away from zero, since the sign is put on later: 12345678 becomes 123456 + 1
      // and gives "1.234,57".
      const uint64_t t = v / 100 + (v % 100 >= 50 ? 1 : 0);
      return Cod0(t / 100) + "," + CuZerouri(t % 100, 2);
    }
    case 422:
      if (v % 100 != 0) return Magnitudine(4, v);
      return Magnitudine(22, v / 100);
    default:
      throw platform::Exception(QStringLiteral("Nu cunosc tipul de date (%1)(%2)").arg(tip).arg(QString::number(v)));
  }
}

int AlegePaginaDeCod() {
  // The ten Romanian letters in code page 1250.
  const AnsiString litere = "\xE3\xBA\xFE\xE2\xEE\xC3\xAA\xDE\xC2\xCE";
  // The page is chosen by a round trip: 1250 holds only if the platform's conversions give all the
  // letters back unchanged.
  if (platform::ToAnsi(platform::FromAnsi(litere)) == litere) return 1250;
  return platform::AnsiCodePage();
}

int PaginaEfectiva(int CodePage) {
  if (CodePage == 1250 && PaginaDeCodAleasa() != 0) return PaginaDeCodAleasa();
  if (CodePage == 0) return platform::AnsiCodePage();  // the system's ANSI code page
  return CodePage;
}

}  // namespace

AnsiString FormateazaValoarea(int Tip, int64_t Valoare) {
  // Negation is done in unsigned arithmetic, where it cannot overflow: the smallest value gives
  // 2^63.
  if (Valoare < 0) return "-" + Magnitudine(Tip, 0 - static_cast<uint64_t>(Valoare));
  return Magnitudine(Tip, static_cast<uint64_t>(Valoare));
}

int PaginaDeCodAleasa() {
  static const int aleasa = AlegePaginaDeCod();
  return aleasa;
}

QString AnsiInWide(const AnsiString& Text, int CodePage) {
  switch (PaginaEfectiva(CodePage)) {
    case 65001:
      return QString::fromUtf8(Text.data(), qsizetype(Text.size()));
    case 28591:
    case 1252:
      return QString::fromLatin1(Text.data(), qsizetype(Text.size()));
    default:
      return platform::FromAnsi(Text);  // 1250, and the fallback for code pages we lack
  }
}

AnsiString WideInAnsi(const QString& Text, int CodePage) {
  switch (PaginaEfectiva(CodePage)) {
    case 65001:
      return Text.toStdString();
    case 28591:
    case 1252: {
      AnsiString r;
      // A character above 255 is lost as '?'; one stored as a surrogate pair gives two of them.
      for (QChar c : Text) r += c.unicode() < 256 ? char(c.unicode()) : '?';
      return r;
    }
    default:
      return platform::ToAnsi(Text);
  }
}

}  // namespace foundation
