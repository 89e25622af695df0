/*
 * Converts list values between stored integers and text, where type 2 means hundredths and other
 * types whole numbers. Negative hours can be written but are not accepted back. Parsing checks the
 * characters first and then builds the number in 64 bits, so a figure beyond 32 bits is refused
 * rather than wrapped.
 */
#include "employees/OreListe.h"

#include <limits>

namespace employees {

namespace {
QString UOreListe(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

QString TextValoareLista(int32_t Tip, int64_t Valoare) {
  if (Tip != 2) return QString::number(Valoare);
  // The negation is done unsigned, so the lowest 64-bit value does not overflow. The sign is
  // written apart because the division would lose it: -5 gives "-0,05".
  const uint64_t a = Valoare < 0 ? 0 - static_cast<uint64_t>(Valoare) : static_cast<uint64_t>(Valoare);
  return QStringLiteral("%1%2,%3")
      .arg(Valoare < 0 ? QStringLiteral("-") : QString())
      .arg(a / 100)
      .arg(a % 100, 2, 10, QLatin1Char('0'));
}

std::optional<int32_t> ValoareListaDinText(int32_t Tip, const QString& Text, QString* Motiv) {
  const QString t = Text.trimmed();
  auto refuz = [&](const QString& motiv) -> std::optional<int32_t> {
    if (Motiv)
      *Motiv = Tip == 2 ? UOreListe(
                              "„%1” nu este un număr de ore: %2. Scrieţi orele ca în statul de plată, "
                              "de exemplu 14,00 pentru paisprezece ore sau 0,50 pentru o jumătate de oră.")
                              .arg(Text, motiv)
                        : UOreListe("„%1” nu este un număr: %2.").arg(Text, motiv);
    return std::nullopt;
  };
  // Blank text counts as zero, not as an error.
  if (t.isEmpty()) return 0;
  // Whole numbers take a leading minus (the amounts' ranges go both ways);
  // the list's own range says whether the value is taken.
  if (Tip != 2 && t.size() > 1 && t.front() == QLatin1Char('-')) {
    const std::optional<int32_t> v = ValoareListaDinText(Tip, t.mid(1), Motiv);
    if (!v) return refuz(UOreListe("sunt permise doar cifre, cu semnul minus în faţă"));
    return -*v;
  }
  const int virgula = t.indexOf(QLatin1Char(','));
  if (Tip != 2 && virgula >= 0) return refuz(UOreListe("scrieţi un număr întreg, fără virgulă"));
  if (virgula >= 0 && t.indexOf(QLatin1Char(','), virgula + 1) >= 0)
    return refuz(UOreListe("o singură virgulă este permisă"));
  const QString intreg = virgula >= 0 ? t.left(virgula) : t;
  const QString fractie = virgula >= 0 ? t.mid(virgula + 1) : QString();
  // Digits of other scripts are refused too, since the value is computed by subtracting '0'.
  for (const QString& parte : {intreg, fractie})
    for (QChar c : parte)
      if (!c.isDigit() || c.unicode() > '9') return refuz(UOreListe("sunt permise doar cifre şi virgula"));
  if (fractie.size() > 2) return refuz(UOreListe("cel mult două zecimale"));
  const int64_t limita = std::numeric_limits<int32_t>::max();
  int64_t v = 0;
  for (QChar c : intreg) {
    v = v * 10 + (c.unicode() - '0');
    // Tested after each digit, so v stays far inside 64 bits however long the text is.
    if (v > limita) return refuz(UOreListe("numărul este prea mare"));
  }
  if (Tip == 2) {
    // Padding to two digits makes "14,5" read as 14 and "50", stored as 1450; "14" becomes 1400.
    const QString zecimale = QString(fractie + QStringLiteral("00")).left(2);
    v = v * 100 + zecimale.toInt();
    if (v > limita) return refuz(UOreListe("numărul este prea mare"));
  }
  return static_cast<int32_t>(v);
}

}  // namespace employees
