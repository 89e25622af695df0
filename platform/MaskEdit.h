// The class library's edit masks ("9, 99999;0;*", "99;1;*", "!999999999;0;")
// as plain text rules: what an edit shows, what its text is, what a keystroke
// does. The masked line edit of the foundation library only forwards to them.
//
// A mask is "<places>;<save literals>;<blank>":
// - places: '0' a required digit, '9' an optional digit, '#' an optional
//   digit or sign, 'L'/'l' a required/optional letter, 'A'/'a' a
//   required/optional letter or digit, 'C'/'c' a required/optional
//   character; '>' upper-cases and '<' lower-cases what follows ("<>" ends
//   it); '\' makes the next character a literal; '_' stands for a blank
//   literal; '!' anywhere keeps the empty optional places at the front of the
//   text instead of at its end; every other character is a literal.
// - save literals: "1" the text keeps the literals, "0" it holds only what
//   was typed (missing: kept).
// - blank: the character shown in an empty place; an empty field shows a
//   blank, a missing one '_'.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace platform {

class EditMask {
 public:
  EditMask() = default;
  explicit EditMask(const QString& mask);

  const QString& Mask() const { return mask_; }
  // No places: the edit is a plain one.
  bool Empty() const { return places_.empty(); }
  int Length() const { return int(places_.size()); }
  bool SaveLiterals() const { return saveLiterals_; }
  QChar Blank() const { return blank_; }
  bool LeadingBlanks() const { return leadingBlanks_; }

  bool IsLiteral(int place) const;
  bool IsRequired(int place) const;
  // The character that a key gives at an input place (case applied), or none
  // when the place refuses it.
  std::optional<QChar> Accept(int place, QChar c) const;

  // What the edit shows for a text: literals in place, the text's characters
  // in the input places (right-aligned under '!' when the text is short,
  // left-aligned otherwise), the blank wherever nothing stands.
  QString EditTextFor(const QString& text) const;
  // The text of an edit text: literals kept or dropped as the mask says,
  // empty places as blanks (' '), trimmed at the front under '!' and at the
  // end otherwise.
  QString TextOf(const QString& editText) const;
  // Only the input places, empty places as ' ', trimmed as TextOf.
  QString ValueWithoutLiterals(const QString& editText) const;
  // Every required place holds a character.
  bool IsComplete(const QString& editText) const;

  // The first input place at or after a position (Length() when none), and
  // the last one before it (-1 when none).
  int NextInputPlace(int position) const;
  int PreviousInputPlace(int position) const;

  // An edit state: the shown text, the caret (0..Length()) and a selection.
  struct State {
    QString Text;
    int Caret = 0;
    int SelectionStart = 0;
    int SelectionLength = 0;
  };
  // A typed character: overwrites the next input place from the caret (the
  // selection emptied first) and moves past it. None when the place refuses
  // the character: nothing is inserted then.
  std::optional<State> Type(const State& s, QChar c) const;
  // Backspace empties the selection or the input place before the caret.
  State Backspace(const State& s) const;
  // Delete empties the selection or the input place at the caret.
  State Delete(const State& s) const;

 private:
  struct Place {
    bool Literal = false;
    QChar Char;    // the literal, or the kind of input place
    int Case = 0;  // 1 upper, 2 lower
  };
  State Cleared(const State& s, int from, int to) const;

  QString mask_;
  std::vector<Place> places_;
  bool saveLiterals_ = true;
  QChar blank_ = QLatin1Char('_');
  bool leadingBlanks_ = false;
};

}  // namespace platform
