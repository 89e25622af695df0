// The rules behind the numeric and filtered edits: what a keystroke, a deletion
// or a pasted text does to the text, where the caret goes and what value a text
// holds. Plain functions and a plain edit buffer, so that they are tested
// without a screen; the widgets only forward to them.
#pragma once

#include <QString>
#include <bitset>
#include <functional>
#include <optional>
#include <vector>

namespace foundation {

// ---- Fixed-point edit (TKYTEdit) ----

// At most one leading '-', digits and one separator (',' or '.'), at most 17
// digits on each side of the separator. The empty text, "-", "," and "-," pass.
bool IsValidFixedPointText(const QString& text);

// Number of decimals of a scale: the decimal digits of the scale less one (100 -> 2).
int DecimalsOfScale(int zecimale);

// The text that shows a scaled value: 12345 at scale 100 is "123,45".
// Raises EIntOverflow / EDivByZero where the scale makes no sense.
QString FixedPointToText(long long value, int zecimale);

// The scaled value of a text; 0 for anything that is not a number. Sets *fits
// to false (and gives 0) when the number lies outside the 64-bit range.
long long FixedPointFromText(const QString& text, int zecimale, bool* fits = nullptr);

// Whether a candidate text may stand in a fixed-point edit of this scale: it
// passes IsValidFixedPointText, has no separator when the scale is whole
// numbers (0 or 1) and no more decimals than the scale holds, and its value
// fits 64 bits. Gives the text to
// keep (a '.' separator turned into ',', as the value reader knows only ','),
// or nothing when the change is refused.
std::optional<QString> AcceptFixedPointEdit(const QString& candidate, int zecimale,
                                            const std::function<bool(const QString&)>& isValid);

// Pixel offsets (from the left edge of the text) of the marks between groups
// of three digits. Raises "Doua virgule in acelasi numar!" for a second comma.
std::vector<int> FixedPointMarkPositions(const QString& text, const std::function<int(QChar)>& charWidth);

// ---- Filtered edit (TFullControlEdit) ----

using CharacterSet = std::bitset<256>;  // code page 1250 bytes

// The characters a filter description allows; raises platform::Exception with
// the position of the fault (counted from 1) for a faulty description.
CharacterSet ParseFilterDescription(const QString& description);

// Whether every character of text is a member of the set.
bool TextInCharacterSet(const QString& text, const CharacterSet& set);

// ---- Owner-drawn numeric editor (TKytNumEdit) ----

// The digits/sign/separator rule of the numeric editor: the admitted text
// (every '.' turned into ','), or nothing when refused.
std::optional<QString> AcceptNumericEditorText(const QString& text, int nrCifreDupaVirgula);

// Value accessors over an admitted text. A number beyond the 64-bit range
// raises EIntOverflow rather than wrapping.
long long NumTextFaraZecimale(const QString& text);
long long NumTextScaled(const QString& text, int decimals);  // CuDouaZecimale (2), CuPatruZecimale (4)
long long NumTextCurrency(const QString& text);              // AsCurrency, ten-thousandths
QString NumTextFromFaraZecimale(long long value);
QString NumTextFromScaled(long long value, int decimals);  // "-1,50"; no fraction when it is 0
QString NumTextFromCurrency(long long value);              // always two decimals, the last two dropped

// After how many characters of the integer part a group tick stands.
std::vector<int> NumTextTickAfter(const QString& text);

// ---- Edit buffer of the owner-drawn editors ----

// Caret 1..length+1 (1 is before the first character); Selection is a signed
// count from the caret, negative when it runs to the left of the caret.
class KytEditBuffer {
 public:
  // May rewrite the candidate; false refuses it.
  using Acceptor = std::function<bool(QString&)>;

  QString Text;
  int Caret = 1;
  int Selection = 0;

  int Length() const { return int(Text.size()); }
  int MovingEnd() const { return Caret + Selection; }
  int SelectionStart() const { return std::min(Caret, Caret + Selection); }  // 1-based
  int SelectionLength() const { return Selection < 0 ? -Selection : Selection; }
  QString SelectedText() const;
  QString TextBeforeSelection() const;
  QString TextAfterSelection() const;

  void Clamp();
  // Replaces the selection (typing, pasting, deleting); true when the text changed.
  bool ReplaceSelection(const QString& inserted, const Acceptor& accept);
  bool Backspace(const Acceptor& accept);
  bool Delete(const Acceptor& accept);
  void Home();
  void End();
  void SelectAll();
  void CaretToEnd();
  // The caret before the character at p counted from 0 (0..length); when it
  // moves, the selection keeps its far end, never running left of the caret.
  void SetSelStart(int p);
  // A selection of n characters from the caret, at most those after it.
  void SetSelLength(int n);
  void MoveMovingEnd(int position);  // clamped to 1..length+1
  void WordLeft();
  void WordRight();

  static bool IsWordSeparator(QChar c);
  static int WordLeftOf(const QString& text, int position);
  static int WordRightOf(const QString& text, int position);
};

// Caret position for a mouse x (client coordinates), text drawn from x = 4.
// prefixWidth(n) is the width of the first n characters.
int CaretFromMouseX(const QString& text, int x, const std::function<int(int)>& prefixWidth);

}  // namespace foundation
