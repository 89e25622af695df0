/*
 * Turns a mask into a list of places, each a literal or an input of some kind, and works out every
 * edit from that list. Only the constructor parses; the other methods are const, and an edit takes
 * a State and gives back a new one. Place i stands for character i of the shown text, so caret,
 * selection and places share one numbering. EditTextFor makes the shown text from a stored one,
 * TextOf goes the other way, and Type, Backspace and Delete change the shown text in between.
 */
#include "platform/MaskEdit.h"

namespace platform {

namespace {

bool IsMaskKind(QChar c) {
  switch (c.unicode()) {
    case u'0':
    case u'9':
    case u'#':
    case u'L':
    case u'l':
    case u'A':
    case u'a':
    case u'C':
    case u'c':
      return true;
    default:
      return false;
  }
}

}  // namespace

// The first pass cuts the mask into at most three fields, the second turns the first field into
// places. "9, 99999;0;*" gives eight places, the comma and the space being literals, with
// saveLiterals_ false and '*' as the blank.
EditMask::EditMask(const QString& mask) : mask_(mask) {
  // The fields are split at unescaped ';'.
  QStringList fields;
  QString field;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    // The backslash is kept in the field because the second pass still needs it to make the next
    // character a literal.
    if (c == u'\\' && i + 1 < mask.size() && fields.isEmpty()) {
      field += c;
      field += mask[++i];
      continue;
    }
    // After two cuts a further ';' is ordinary text, so "99;1;;" has ';' as its blank.
    if (c == u';' && fields.size() < 2) {
      fields << field;
      field.clear();
      continue;
    }
    field += c;
  }
  fields << field;
  if (fields.size() >= 2) saveLiterals_ = fields[1].trimmed() != QLatin1String("0");
  if (fields.size() >= 3) blank_ = fields[2].isEmpty() ? QLatin1Char(' ') : fields[2][0];

  // Each input place stores the mode in force when it is read: ">LL<>L" upper-cases the first two
  // letters and leaves the third as typed.
  int caseMode = 0;
  const QString& p = fields[0];
  for (qsizetype i = 0; i < p.size(); ++i) {
    const QChar c = p[i];
    if (c == u'!') {
      leadingBlanks_ = true;
    } else if (c == u'<' && i + 1 < p.size() && p[i + 1] == u'>') {
      // "<>" has to be tested before a lone '<', or it would be read as lower case and then upper
      // case.
      caseMode = 0;
      ++i;
    } else if (c == u'>') {
      caseMode = 1;
    } else if (c == u'<') {
      caseMode = 2;
    } else if (c == u'\\') {
      // A backslash at the very end has nothing to escape and adds no place.
      if (i + 1 < p.size()) places_.push_back({true, p[++i], 0});
    } else if (c == u'_') {
      places_.push_back({true, QLatin1Char(' '), 0});
    } else if (IsMaskKind(c)) {
      places_.push_back({false, c, caseMode});
    } else {
      places_.push_back({true, c, 0});
    }
  }
}

// A position outside the mask counts as a literal, which also keeps IsRequired and Accept from
// indexing past the list.
bool EditMask::IsLiteral(int place) const { return place < 0 || place >= Length() || places_[size_t(place)].Literal; }

bool EditMask::IsRequired(int place) const {
  if (IsLiteral(place)) return false;
  const QChar k = places_[size_t(place)].Char;
  return k == u'0' || k == u'L' || k == u'A' || k == u'C';
}

std::optional<QChar> EditMask::Accept(int place, QChar c) const {
  if (IsLiteral(place)) return std::nullopt;
  const Place& p = places_[size_t(place)];
  bool ok = false;
  switch (p.Char.toLatin1()) {
    case '0':
    case '9':
      ok = c >= u'0' && c <= u'9';
      break;
    case '#':
      ok = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
      break;
    case 'L':
    case 'l':
      ok = c.isLetter();
      break;
    case 'A':
    case 'a':
      ok = c.isLetterOrNumber();
      break;
    default:  // 'C', 'c'
      ok = c.isPrint();
      break;
  }
  if (!ok) return std::nullopt;
  if (p.Case == 1) return c.toUpper();
  if (p.Case == 2) return c.toLower();
  return c;
}

QString EditMask::EditTextFor(const QString& text) const {
  if (Empty()) return text;
  QString r(Length(), blank_);
  for (int i = 0; i < Length(); ++i)
    if (places_[size_t(i)].Literal) r[i] = places_[size_t(i)].Char;
  // A space, the blank or a refused character leaves its place as it is, and the characters after
  // it do not move up. At a literal place Accept gives none, so the literal stays.
  auto put = [&](int place, QChar c) {
    if (c == u' ' || c == blank_) return;
    if (const auto a = Accept(place, c)) r[place] = *a;
  };
  if (saveLiterals_) {
    // The text holds the literals too: one character per place.
    for (int i = 0; i < Length() && i < text.size(); ++i) put(i, text[i]);
    return r;
  }
  std::vector<int> inputs;
  for (int i = 0; i < Length(); ++i)
    if (!places_[size_t(i)].Literal) inputs.push_back(i);
  const int n = int(std::min<qsizetype>(text.size(), qsizetype(inputs.size())));
  // Under '!' a short text is pushed to the right: three characters for nine input places start at
  // index 6. Characters beyond the number of input places are dropped.
  const int start = leadingBlanks_ ? int(inputs.size()) - n : 0;
  for (int k = 0; k < n; ++k) put(inputs[size_t(start + k)], text[k]);
  return r;
}

namespace {

QString Trimmed(QString t, bool leading) {
  if (leading) {
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ') ++i;
    return t.mid(i);
  }
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == u' ') --n;
  return t.left(n);
}

}  // namespace

QString EditMask::TextOf(const QString& editText) const {
  if (Empty()) return editText;
  if (!saveLiterals_) return ValueWithoutLiterals(editText);
  QString r;
  for (int i = 0; i < Length(); ++i) {
    if (places_[size_t(i)].Literal) {
      r += places_[size_t(i)].Char;
      continue;
    }
    const QChar c = i < editText.size() ? editText[i] : blank_;
    // A character equal to the blank cannot be told from an empty place, so it comes back as a
    // space.
    r += c == blank_ ? QLatin1Char(' ') : c;
  }
  // With the mask "99/99" the edit text "12/__" becomes "12/": only the blanks at the end go, not
  // the literal before them.
  return Trimmed(r, leadingBlanks_);
}

QString EditMask::ValueWithoutLiterals(const QString& editText) const {
  if (Empty()) return editText;
  QString r;
  for (int i = 0; i < Length(); ++i) {
    if (places_[size_t(i)].Literal) continue;
    const QChar c = i < editText.size() ? editText[i] : blank_;
    r += c == blank_ ? QLatin1Char(' ') : c;
  }
  return Trimmed(r, leadingBlanks_);
}

bool EditMask::IsComplete(const QString& editText) const {
  for (int i = 0; i < Length(); ++i)
    if (IsRequired(i) && (i >= editText.size() || editText[i] == blank_ || editText[i] == u' ')) return false;
  return true;
}

int EditMask::NextInputPlace(int position) const {
  for (int i = std::max(position, 0); i < Length(); ++i)
    if (!places_[size_t(i)].Literal) return i;
  return Length();
}

int EditMask::PreviousInputPlace(int position) const {
  for (int i = std::min(position, Length()) - 1; i >= 0; --i)
    if (!places_[size_t(i)].Literal) return i;
  return -1;
}

// Empties the input places from "from" up to, but not including, "to" and leaves literals
// standing. The text is first padded or cut to Length(), so that each place has a character to
// write to.
EditMask::State EditMask::Cleared(const State& s, int from, int to) const {
  State r = s;
  r.Text = s.Text.leftJustified(Length(), blank_, true);
  for (int i = std::max(from, 0); i < std::min(to, Length()); ++i)
    if (!places_[size_t(i)].Literal) r.Text[i] = blank_;
  r.SelectionStart = r.Caret = std::max(from, 0);
  r.SelectionLength = 0;
  return r;
}

// The key is judged before the selection is emptied, so a refused one changes nothing. With
// "99/99" and the caret at 2, a digit lands in place 3, past the '/', and the caret goes to 4.
std::optional<EditMask::State> EditMask::Type(const State& s, QChar c) const {
  const int from = s.SelectionLength > 0 ? s.SelectionStart : s.Caret;
  const int place = NextInputPlace(from);
  if (place >= Length()) return std::nullopt;
  const auto accepted = Accept(place, c);
  if (!accepted) return std::nullopt;
  State r = s.SelectionLength > 0 ? Cleared(s, s.SelectionStart, s.SelectionStart + s.SelectionLength) : s;
  r.Text = r.Text.leftJustified(Length(), blank_, true);
  r.Text[place] = *accepted;
  r.Caret = NextInputPlace(place + 1);
  if (r.Caret > Length()) r.Caret = Length();
  r.SelectionStart = r.Caret;
  r.SelectionLength = 0;
  return r;
}

EditMask::State EditMask::Backspace(const State& s) const {
  if (s.SelectionLength > 0) return Cleared(s, s.SelectionStart, s.SelectionStart + s.SelectionLength);
  const int place = PreviousInputPlace(s.Caret);
  if (place < 0) return s;
  // With "99/99" and the caret at 3, the '/' is skipped, place 1 is emptied and the caret ends at
  // 1.
  return Cleared(s, place, place + 1);
}

EditMask::State EditMask::Delete(const State& s) const {
  if (s.SelectionLength > 0) return Cleared(s, s.SelectionStart, s.SelectionStart + s.SelectionLength);
  const int place = NextInputPlace(s.Caret);
  if (place >= Length()) return s;
  State r = Cleared(s, place, place + 1);
  // Cleared puts the caret on the emptied place, which may lie beyond a literal; here it goes back
  // to where it was.
  r.SelectionStart = r.Caret = s.Caret;
  return r;
}

}  // namespace platform
