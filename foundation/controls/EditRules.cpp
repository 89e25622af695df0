/*
 * Decides which edited texts a field keeps, converts them to scaled 64-bit integers and back, and
 * moves a caret through them. Acceptors run first and turn '.' into ','; the readers then parse
 * the text they let through, doing the arithmetic in 128 bits so that a range check can come after
 * it. Filter descriptions take a separate path: a byte parser fills a 256-entry set against which
 * text is later tested. The edit buffer holds the one lasting state, the text with its caret and
 * selection, and swaps in a candidate text once the given acceptor agrees.
 */
#include "foundation/controls/EditRules.h"

#include <limits>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"

namespace foundation {
namespace {

using Wide = __int128;

// The limits are held in the wide type so that a result can be compared before it is narrowed.
// After narrowing, an excess could no longer be seen.
constexpr Wide kMin64 = Wide(std::numeric_limits<long long>::min());
constexpr Wide kMax64 = Wide(std::numeric_limits<long long>::max());

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// True for the empty string as well, so callers for which an empty part is no number test that
// themselves.
bool AllDigits(const QString& s) {
  for (QChar c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// Digits read into a wide integer; false when there are too many to be a sane number.
bool DigitsValue(const QString& digits, Wide& out) {
  // 36 digits stay below 10^36, well within the 128-bit range of about 1.7 * 10^38, so the loop
  // cannot overflow. Leading zeros count towards the limit too. The characters must already be
  // known to be digits, as nothing here checks them.
  if (digits.size() > 36) return false;
  Wide v = 0;
  for (QChar c : digits) v = v * 10 + (c.unicode() - '0');
  out = v;
  return true;
}

// Expects v >= 0, since a negative value would skip the loop and give an empty text. Callers pass
// AbsWide results and write the sign themselves.
QString Magnitude(Wide v) {
  if (v == 0) return QStringLiteral("0");
  QString s;
  while (v > 0) {
    s.prepend(QChar(char16_t('0' + int(v % 10))));
    v /= 10;
  }
  return s;
}

// Widening comes before the negation: the smallest 64-bit value has no positive counterpart in 64
// bits.
Wide AbsWide(long long v) { return v < 0 ? -Wide(v) : Wide(v); }

[[noreturn]] void RaiseTooLarge(const QString& text) {
  throw platform::EIntOverflow(QStringLiteral("Numarul \"%1\" este prea mare").arg(text));
}

}  // namespace

// ---------------------------------------------------------------- fixed point

bool IsValidFixedPointText(const QString& text) {
  int start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  int before = 0, after = 0;
  bool separator = false;
  for (int i = start; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsDigit(c)) {
      if (separator)
        ++after;
      else
        ++before;
      if (before > 17 || after > 17) return false;
    } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
      if (separator) return false;
      separator = true;
    } else {
      return false;
    }
  }
  return true;
}

// Works on the length of the printed number, so it suits powers of ten: 1000 prints as four
// characters and gives 3, while 0 and 1 both give 0.
int DecimalsOfScale(int zecimale) { return int(QString::number(zecimale).size()) - 1; }

QString FixedPointToText(long long value, int zecimale) {
  if (zecimale == 0) return QString::number(value);
  const long long z = zecimale;
  const int d = DecimalsOfScale(zecimale);
  const Wide a = AbsWide(value);
  if (z < 0) throw platform::EIntOverflow(QStringLiteral("Integer overflow"));
  // The remainder loses its leading zeros and is padded back to d digits. For -5 at scale 100, 5 %
  // 100 gives "5", then "05", and the result is "-0,05". The sign is written apart because an
  // integer part of 0 could not carry it.
  QString frac = Magnitude(a % z);
  while (frac.size() < d) frac.prepend(QLatin1Char('0'));
  return (value < 0 ? QStringLiteral("-") : QString()) + Magnitude(a / z) + QLatin1Char(',') + frac;
}

// Text that is no number gives 0 with *fits left true, so fits reports range alone. A '.' counts
// as such text here, which is why AcceptFixedPointEdit replaces it before calling.
long long FixedPointFromText(const QString& text, int zecimale, bool* fits) {
  if (fits) *fits = true;
  const bool negative = text.startsWith(QLatin1Char('-'));
  QString rest = negative ? text.mid(1) : text;
  Wide magnitude = 0;
  if (zecimale == 0) {
    if (rest.isEmpty() || !AllDigits(rest)) return 0;
    // Stands for a number too long to read. The 2 matters: negated, kMax64 + 1 would be exactly
    // kMin64 and pass the range check below, whereas kMax64 + 2 fails it with either sign.
    if (!DigitsValue(rest, magnitude)) magnitude = kMax64 + 2;
  } else {
    const int comma = int(rest.indexOf(QLatin1Char(',')));
    QString integer = comma < 0 ? rest : rest.left(comma);
    QString fraction = comma < 0 ? QStringLiteral("0") : rest.mid(comma + 1);
    if (integer.isEmpty()) integer = QStringLiteral("0");
    if (fraction.isEmpty()) fraction = QStringLiteral("0");
    const int d = DecimalsOfScale(zecimale);
    // Decimals past the scale are cut, not rounded, and missing ones become zeros. At scale 100,
    // "1,239" keeps "23" and gives 123, while "12,5" becomes "50" and gives 12 * 100 + 50 = 1250.
    fraction = fraction.left(d);
    while (fraction.size() < d) fraction.append(QLatin1Char('0'));
    if (!AllDigits(integer) || !AllDigits(fraction)) return 0;
    Wide i = 0, f = 0;
    if (!DigitsValue(integer, i) || !DigitsValue(fraction, f)) {
      magnitude = kMax64 + 2;
    } else {
      magnitude = i * Wide(zecimale) + f;
    }
  }
  const Wide v = negative ? -magnitude : magnitude;
  if (v < kMin64 || v > kMax64) {
    if (fits) *fits = false;
    return 0;
  }
  return static_cast<long long>(v);
}

std::optional<QString> AcceptFixedPointEdit(const QString& candidate, int zecimale,
                                            const std::function<bool(const QString&)>& isValid) {
  // The validity rule sees the text as typed, before '.' is replaced, so it has to know both
  // separators.
  if (!isValid(candidate)) return std::nullopt;
  QString kept = candidate;
  kept.replace(QLatin1Char('.'), QLatin1Char(','));
  // A whole-number field takes no separator, and no field more decimals than
  // its scale holds: the value read would be 0, or the typed one cut short.
  const qsizetype comma = kept.indexOf(QLatin1Char(','));
  if (comma >= 0 && (zecimale <= 1 || kept.size() - comma - 1 > DecimalsOfScale(zecimale))) return std::nullopt;
  bool fits = true;
  // The value is dropped and just the range matters. Seventeen nines pass the digit rule, yet at
  // scale 100 they come to about 10^19, above the 64-bit limit of about 9.2 * 10^18.
  FixedPointFromText(kept, zecimale, &fits);
  if (!fits) return std::nullopt;
  return kept;
}

std::vector<int> FixedPointMarkPositions(const QString& text, const std::function<int(QChar)>& charWidth) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() > 2) throw platform::Exception(QStringLiteral("Doua virgule in acelasi numar!"));
  std::vector<int> marks;
  const QString integer = parts[0];
  // Groups are counted from the right, so the number of digits must be known before the walk from
  // the left begins. A '-' adds width but is not counted.
  int digitsTotal = 0;
  for (QChar c : integer)
    if (IsDigit(c)) ++digitsTotal;
  int x = 0, digitsSeen = 0;
  for (QChar c : integer) {
    x += charWidth(c);
    if (IsDigit(c)) {
      ++digitsSeen;
      const int digitsRight = digitsTotal - digitsSeen;
      // For "1234567" the marks fall after the first and fourth digits, where 6 and 3 digits
      // remain. The test for more than 0 keeps a mark from standing after the last digit.
      if (digitsRight > 0 && digitsRight % 3 == 0) marks.push_back(x);
    }
  }
  if (parts.size() == 2) {
    x += charWidth(QLatin1Char(','));
    const QString fraction = parts[1];
    for (int i = 0; i < fraction.size(); ++i) {
      x += charWidth(fraction[i]);
      // Decimals are grouped from the comma outwards, and a full last group gets no mark: "12345"
      // has one after the 3, "123" has none.
      if ((i + 1) % 3 == 0 && i + 1 < fraction.size()) marks.push_back(x);
    }
  }
  return marks;
}

// ---------------------------------------------------------------- filter

namespace {

class FilterParser {
 public:
  explicit FilterParser(const QString& description) : s_(platform::ToAnsi(description)) {}

  CharacterSet Parse() {
    CharacterSet flags;
    // The mode in force when a character or range is read decides whether it is added or removed,
    // so later parts override earlier ones. In "$>az$s0m" the range adds a to z, then m is taken
    // out again.
    bool allow = true;
    const int n = int(s_.size());
    int i = 0;
    while (i < n) {
      const unsigned char c = Byte(i);
      if (c != '$') {
        flags[c] = allow;
        ++i;
        continue;
      }
      // A description that ends too early is reported one position past its last byte.
      if (i + 1 >= n) Raise("Linia se termina in mod neasteptat la index=", n + 1);
      const unsigned char d = Byte(i + 1);
      if (d == '$') {
        flags['$'] = allow;
        i += 2;
      } else if (d == 's') {
        if (i + 2 >= n) Raise("Linia se termina in mod neasteptat la index=", n + 1);
        const unsigned char e = Byte(i + 2);
        if (e == '0')
          allow = false;
        else if (e == '1')
          allow = true;
        else
          Raise("Cod comanda necunoscut la index=", i + 3);
        i += 3;
      } else if (d == '>') {
        i += 2;
        // Both ends are read by the same call, each moving i on, so their order matters.
        // "$>$048$057" gives 48 and 57, the digits. If the first end is above the last, the loop
        // below adds nothing and no error is raised.
        const int first = RangeEnd(i, true);
        const int last = RangeEnd(i, false);
        for (int code = first; code <= last; ++code) flags[code] = allow;
      } else {
        Raise("Nu cunosc comanda la index=", i + 2);
      }
    }
    return flags;
  }

 private:
  // The unsigned cast keeps codes above 127 from turning negative, as they serve as indexes into
  // the set.
  unsigned char Byte(int i) const { return static_cast<unsigned char>(s_[i]); }

  [[noreturn]] static void Raise(const char* message, int position) {
    throw platform::Exception(QString::fromLatin1(message) + QString::number(position));
  }

  // One end of a '$>' range at i (0-based); advances i past it.
  int RangeEnd(int& i, bool first) {
    const int n = int(s_.size());
    if (i >= n) Raise(first ? "EOL! Index=" : "Linia se termina in mod neasteptat la index=", n + 1);
    const unsigned char c = Byte(i);
    if (c != '$') {
      ++i;
      return c;
    }
    if (i + 1 >= n) Raise("Linia se termina in mod neasteptat la index=", n + 1);
    const unsigned char d = Byte(i + 1);
    if (d == '$') {
      i += 2;
      return '$';
    }
    if (d < '0' || d > '9') NotADigit(i + 2);
    // Makes sure three bytes follow the '$' before the loop reads them.
    if (n - (i + 1) < 3) Raise("Lungime insuficienta la index=", i + 2);
    int code = 0;
    for (int k = 1; k <= 3; ++k) {
      const unsigned char digit = Byte(i + k);
      // A code is three digits; anything else in its place is refused.
      if (digit < '0' || digit > '9') NotADigit(i + k + 1);
      code = code * 10 + (digit - '0');
    }
    // The table has 256 entries: a larger code names no character.
    if (code > 255)
      throw platform::Exception(QStringLiteral("Codul %1 depaseste 255 la index=%2").arg(code).arg(i + 2));
    i += 4;
    return code;
  }

  [[noreturn]] static void NotADigit(int position) {
    throw platform::Exception(QStringLiteral("La index ") + QString::number(position) +
                              QStringLiteral(" asteptam Cifra sau $"));
  }

  platform::AnsiString s_;
};

}  // namespace

CharacterSet ParseFilterDescription(const QString& description) { return FilterParser(description).Parse(); }

bool TextInCharacterSet(const QString& text, const CharacterSet& set) {
  for (QChar c : text) {
    const int b = platform::UnicodeToCp1250(c.unicode());
    // The negative result, for a character without a code in the page, must be tested first
    // because b is used as an index. An empty text passes with any set.
    if (b < 0 || !set[b]) return false;
  }
  return true;
}

// ---------------------------------------------------------------- numeric editor

std::optional<QString> AcceptNumericEditorText(const QString& text, int nrCifreDupaVirgula) {
  int separator = -1;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('-')) {
      if (i != 0) return std::nullopt;
    } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
      if (separator >= 0) return std::nullopt;
      separator = i;
    } else if (!IsDigit(c)) {
      return std::nullopt;
    }
  }
  // The separator's index equals the number of characters before it, a leading '-' included. The
  // minus therefore takes up one of the 17 places allowed below, leaving 16 for digits.
  const int beforeCount = separator < 0 ? int(text.size()) : separator;
  const int afterCount = separator < 0 ? 0 : int(text.size()) - separator - 1;
  if (afterCount > nrCifreDupaVirgula) return std::nullopt;
  if (beforeCount + afterCount >= 18) return std::nullopt;
  QString admitted = text;
  admitted.replace(QLatin1Char('.'), QLatin1Char(','));
  return admitted;
}

namespace {

struct NumParts {
  bool Negative = false;
  QString Integer;
  QString Fraction;
};

// Splits at the first ',' or '.', so these readers take either one, unlike FixedPointFromText. A
// further separator stays in Fraction. Nothing is checked for being a digit here; that is left to
// the callers.
NumParts SplitNumText(const QString& text) {
  NumParts p;
  QString rest = text;
  if (rest.startsWith(QLatin1Char('-'))) {
    p.Negative = true;
    rest.remove(0, 1);
  }
  int sep = -1;
  for (int i = 0; i < rest.size(); ++i)
    if (rest[i] == QLatin1Char(',') || rest[i] == QLatin1Char('.')) {
      sep = i;
      break;
    }
  p.Integer = sep < 0 ? rest : rest.left(sep);
  p.Fraction = sep < 0 ? QString() : rest.mid(sep + 1);
  return p;
}

// The sign is applied before the range check because the two limits differ by one: a magnitude of
// 2^63 is accepted when negative and raises when positive. The text serves just for the message.
long long Signed(Wide magnitude, bool negative, const QString& text) {
  const Wide v = negative ? -magnitude : magnitude;
  if (v < kMin64 || v > kMax64) RaiseTooLarge(text);
  return static_cast<long long>(v);
}

// Cuts without rounding: for two digits, "567" becomes "56" and "5" becomes "50".
QString PadFraction(QString f, int digits) {
  f = f.left(digits);
  while (f.size() < digits) f.append(QLatin1Char('0'));
  return f;
}

}  // namespace

// The fraction is ignored, so "12,9" gives 12 and ",5" gives 0.
long long NumTextFaraZecimale(const QString& text) {
  const NumParts p = SplitNumText(text);
  if (p.Integer.isEmpty() || !AllDigits(p.Integer)) return 0;
  Wide v = 0;
  if (!DigitsValue(p.Integer, v)) RaiseTooLarge(text);
  return Signed(v, p.Negative, text);
}

long long NumTextScaled(const QString& text, int decimals) {
  const NumParts p = SplitNumText(text);
  // Joining the digits does the scaling: "-1,5" with 2 decimals becomes "1" and "50", read as 150,
  // then -150. An empty integer part needs no special case. Here decimals is a count of digits,
  // not a scale such as 100.
  const QString digits = p.Integer + PadFraction(p.Fraction, decimals);
  if (!AllDigits(digits)) return 0;
  Wide v = 0;
  if (!DigitsValue(digits, v)) RaiseTooLarge(text);
  return Signed(v, p.Negative, text);
}

long long NumTextCurrency(const QString& text) {
  const NumParts p = SplitNumText(text);
  const QString integer = p.Integer.isEmpty() ? QStringLiteral("0") : p.Integer;
  const QString fraction = PadFraction(p.Fraction, 4);
  if (!AllDigits(integer) || !AllDigits(fraction)) return 0;
  Wide i = 0, f = 0;
  if (!DigitsValue(integer, i) || !DigitsValue(fraction, f)) RaiseTooLarge(text);
  return Signed(i * 10000 + f, p.Negative, text);
}

QString NumTextFromFaraZecimale(long long value) { return QString::number(value); }

QString NumTextFromScaled(long long value, int decimals) {
  Wide scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const Wide a = AbsWide(value);
  QString s = (value < 0 ? QStringLiteral("-") : QString()) + Magnitude(a / scale);
  if (a % scale != 0) {
    // The zeros lost from the remainder are put back, otherwise 105 with 2 decimals would read
    // "1,5" instead of "1,05".
    QString f = Magnitude(a % scale);
    while (f.size() < decimals) f.prepend(QLatin1Char('0'));
    s += QLatin1Char(',') + f;
  }
  return s;
}

QString NumTextFromCurrency(long long value) {
  const Wide a = AbsWide(value);
  // All four digits are restored before two are kept, so the cut falls in the right place: 15678
  // gives "5678" and shows as "1,56", not rounded up.
  QString f = Magnitude(a % 10000);
  while (f.size() < 4) f.prepend(QLatin1Char('0'));
  return (value < 0 ? QStringLiteral("-") : QString()) + Magnitude(a / 10000) + QLatin1Char(',') + f.left(2);
}

std::vector<int> NumTextTickAfter(const QString& text) {
  const int comma = int(text.indexOf(QLatin1Char(',')));
  const QString integer = comma < 0 ? text : text.left(comma);
  std::vector<int> ticks;
  for (int j = 1; j < integer.size(); ++j) {
    const int after = int(integer.size()) - j;
    // j counts characters, sign included. "-1234" has its tick after 2, while in "-123" the place
    // after the sign is left out, since no digit stands before it.
    if (after % 3 == 0 && integer.left(j) != QLatin1String("-")) ticks.push_back(j);
  }
  return ticks;
}

// ---------------------------------------------------------------- edit buffer

QString KytEditBuffer::SelectedText() const { return Text.mid(SelectionStart() - 1, SelectionLength()); }
QString KytEditBuffer::TextBeforeSelection() const { return Text.left(SelectionStart() - 1); }
QString KytEditBuffer::TextAfterSelection() const { return Text.mid(SelectionStart() - 1 + SelectionLength()); }

// The caret is put in range first, as the moving end is measured from it. With three characters,
// caret 2 and selection 9, the end 11 becomes 4 and the selection 2. Methods that slice the text
// call this first because the fields are public.
void KytEditBuffer::Clamp() {
  Caret = std::clamp(Caret, 1, Length() + 1);
  Selection = std::clamp(Caret + Selection, 1, Length() + 1) - Caret;
}

bool KytEditBuffer::ReplaceSelection(const QString& inserted, const Acceptor& accept) {
  Clamp();
  const QString before = TextBeforeSelection();
  // The candidate can be changed because the acceptor may rewrite it. Until it is accepted the
  // buffer stays as it was, so a refused change keeps both text and selection.
  QString candidate = before + inserted + TextAfterSelection();
  if (!accept(candidate) || candidate == Text) return false;
  Text = candidate;
  Selection = 0;
  // Computed from the text as inserted, not from what the acceptor made of it. The Clamp that
  // follows brings the caret back if the rewritten text is shorter.
  Caret = int(before.size() + inserted.size()) + 1;
  Clamp();
  return true;
}

bool KytEditBuffer::Backspace(const Acceptor& accept) {
  Clamp();
  if (Selection != 0) return ReplaceSelection(QString(), accept);
  if (Caret <= 1) return false;
  // Drops the character left of the caret, at index Caret - 2. With caret 3 in "abcd" this joins
  // "a" and "cd".
  QString candidate = Text.left(Caret - 2) + Text.mid(Caret - 1);
  if (!accept(candidate) || candidate == Text) return false;
  Text = candidate;
  Caret = std::max(1, Caret - 1);
  Clamp();
  return true;
}

bool KytEditBuffer::Delete(const Acceptor& accept) {
  Clamp();
  if (Selection != 0) return ReplaceSelection(QString(), accept);
  if (Caret > Length()) return false;
  // Drops the character at index Caret - 1, right of the caret, which therefore stays put: caret 3
  // in "abcd" gives "abd".
  QString candidate = Text.left(Caret - 1) + Text.mid(Caret);
  if (!accept(candidate) || candidate == Text) return false;
  Text = candidate;
  Clamp();
  return true;
}

void KytEditBuffer::Home() {
  Caret = 1;
  Selection = 0;
}

void KytEditBuffer::End() {
  Caret = Length() + 1;
  Selection = 0;
}

void KytEditBuffer::SelectAll() {
  Caret = 1;
  Selection = Length();
}

void KytEditBuffer::CaretToEnd() { End(); }

void KytEditBuffer::SetSelStart(int p) {
  Clamp();
  const int nou = std::clamp(p, 0, Length()) + 1;
  if (nou == Caret) return;
  // The far end is taken before the caret moves. With caret 2 and selection 3 it is 5; moving to p
  // = 3 puts the caret at 4 and leaves a selection of 1, and a caret beyond 5 leaves none.
  const int capat = Caret + Selection;
  Caret = nou;
  Selection = std::max(0, capat - Caret);
}

void KytEditBuffer::SetSelLength(int n) {
  Clamp();
  Selection = std::clamp(n, 0, Length() + 1 - Caret);
}

void KytEditBuffer::MoveMovingEnd(int position) {
  Clamp();
  // The caret stays as the anchor, so a position to its left gives a negative selection.
  Selection = std::clamp(position, 1, Length() + 1) - Caret;
}

void KytEditBuffer::WordLeft() {
  Clamp();
  Caret = WordLeftOf(Text, Caret);
  Selection = 0;
}

void KytEditBuffer::WordRight() {
  Clamp();
  Caret = WordRightOf(Text, Caret);
  Selection = 0;
}

// Comma and point count as separators, so the integer part and the decimals of a number are two
// words for the caret.
bool KytEditBuffer::IsWordSeparator(QChar c) {
  return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ') ||
         c == QLatin1Char(',') || c == QLatin1Char('.');
}

int KytEditBuffer::WordLeftOf(const QString& text, int position) {
  // text[p - 2] is the character left of position p. Separators are passed first, then the word,
  // ending at its start: in "ab, cd" position 7 goes to 5, and 5 goes to 1.
  int p = std::clamp(position, 1, int(text.size()) + 1);
  while (p > 1 && IsWordSeparator(text[p - 2])) --p;
  while (p > 1 && !IsWordSeparator(text[p - 2])) --p;
  return p;
}

int KytEditBuffer::WordRightOf(const QString& text, int position) {
  const int n = int(text.size());
  // The extra 1 steps over the character at the caret, so a call moves on even from a separator.
  // The stop is after a word's last character: in "ab, cd" 1 goes to 3, then to 7. Starting at the
  // end makes p larger than n + 1, which the final min corrects.
  int p = std::clamp(position, 1, n + 1) + 1;
  while (p <= n && IsWordSeparator(text[p - 1])) ++p;
  while (p <= n && !IsWordSeparator(text[p - 1])) ++p;
  return std::min(p, n + 1);
}

int CaretFromMouseX(const QString& text, int x, const std::function<int(int)>& prefixWidth) {
  const int xp = x - 4;
  for (int i = 1; i <= text.size(); ++i) {
    const int left = prefixWidth(i - 1);
    const int right = prefixWidth(i);
    // The nearer edge of the character wins, and a tie goes right. For a first character 10 wide,
    // xp = 4 gives caret 1 and xp = 5 gives caret 2.
    if (left <= xp && xp <= right) return (xp - left < right - xp) ? i : i + 1;
  }
  return int(text.size()) + 1;
}

}  // namespace foundation
