/*
 * Computes the colours, line breaks and fade levels the grid paints with, but draws nothing
 * itself: text widths come from a measuring function passed in, and repaints go out through a
 * callback. Colours are resolved by RezolvaCuloare before they are compared or turned into a
 * QColor. The free functions keep no state between calls. TKytListaCeluleGrid does: AprindeCelula
 * puts a cell at 10, OnTickTack lowers or restores it, and Intensitate reads the level on the
 * scale that FundalCuFade accepts.
 */
#include "taxsheets/KytGridDesen.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

#include "foundation/WinUtil.h"

namespace taxsheets {

TColor RezolvaCuloare(TColor c) {
  // Without the 0x80 mark the high byte is simply dropped, so clNone comes out as white
  // (0x00FFFFFF); a caller that treats it as no colour has to test for it first.
  if ((c & 0xFF000000u) != 0x80000000u) return c & 0x00FFFFFFu;
  const QPalette pal = QApplication::palette();
  QColor q;
  switch (c & 0xFFu) {
    case 5: q = pal.color(QPalette::Active, QPalette::Base); break;
    case 8: q = pal.color(QPalette::Active, QPalette::Text); break;
    case 13: q = pal.color(QPalette::Active, QPalette::Highlight); break;
    case 14: q = pal.color(QPalette::Active, QPalette::HighlightedText); break;
    case 15: q = pal.color(QPalette::Active, QPalette::Button); break;
    case 16: q = pal.color(QPalette::Active, QPalette::Dark); break;
    default: return CuloareRgb(c);
  }
  return TColor(q.red()) | (TColor(q.green()) << 8) | (TColor(q.blue()) << 16);
}

QColor CaQColor(TColor c) {
  const TColor r = RezolvaCuloare(c);
  return QColor(int(r & 0xFF), int((r >> 8) & 0xFF), int((r >> 16) & 0xFF));
}

TColor CuloareEfectiva(TColor c) {
  const TColor r = RezolvaCuloare(c);
  return r == kVerdePal ? kCuloareAntet : r;
}

int AlegeStilul(const std::array<bool, 10>& activ, int stil) {
  // Set n sits at index n - 1. With sets 2 and 7 active, style 5 gives 2 and style 12, capped to
  // 10, gives 7. The flag of set 1 is not consulted.
  for (int n = std::min(stil, 10); n >= 2; --n)
    if (activ[size_t(n - 1)]) return n;
  return 1;
}

QString TextUmbrela(const QString& text) {
  const int bara = text.indexOf(QLatin1Char('|'));
  return bara < 0 ? text : text.mid(bara + 1);
}

std::pair<int, int> RulajUmbrela(const std::vector<QString>& umbrele, int coloana) {
  // `coloana` must be a valid index. Empty captions compare equal too, so neighbouring columns
  // without one form a run. For captions A, B, B, C and column 2 the result is {1, 2}.
  int prima = coloana, ultima = coloana;
  while (prima > 0 && umbrele[size_t(prima - 1)] == umbrele[size_t(coloana)]) --prima;
  while (ultima + 1 < int(umbrele.size()) && umbrele[size_t(ultima + 1)] == umbrele[size_t(coloana)]) ++ultima;
  return {prima, ultima};
}

QStringList ImpacheteazaTitlul(const QString& titlu, int latime, const std::function<int(const QString&)>& lat) {
  QStringList linii;
  QString linie;
  for (const QString& cuvant : titlu.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString incercare = QString(linie + QLatin1Char(' ') + cuvant).trimmed();
    // An empty line takes the word whatever its width; otherwise an overlong first word would put
    // an empty line before itself.
    if (linie.isEmpty() || lat(incercare) <= latime) {
      linie = incercare;
    } else {
      linii << linie;
      linie = cuvant;
    }
  }
  if (!linie.isEmpty()) linii << linie;
  return linii;
}

namespace {

bool LiteraAscii(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); }
bool CifraAscii(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The token at the front: a word, a number or one character.
int LungimeJeton(const QString& s) {
  if (s.isEmpty()) return 0;
  int n = 1;
  // "12,5kg" is one token because a number also absorbs letters, commas and points, while "a,b" is
  // three. Blanks and letters outside ASCII are tokens of their own.
  if (LiteraAscii(s[0])) {
    while (n < s.size() && (LiteraAscii(s[n]) || CifraAscii(s[n]))) ++n;
  } else if (CifraAscii(s[0])) {
    while (n < s.size() && (LiteraAscii(s[n]) || CifraAscii(s[n]) || s[n] == QLatin1Char(',') || s[n] == QLatin1Char('.'))) ++n;
  }
  return n;
}

}  // namespace

void ImparteTextPeRinduri(const QString& text, QStringList& linii, const std::function<int(const QString&)>& lat,
                          int latime) {
  linii.clear();
  QString rest = text;
  rest.replace(QLatin1Char('\t'), QLatin1Char(' '));
  bool primul = true;
  while (!rest.isEmpty()) {
    QString linie;
    if (primul) {
      int n = 0;
      while (n < rest.size() && rest[n] == QLatin1Char(' ')) ++n;
      // Leading blanks are kept as an indent on the first line only. If they alone fill the width
      // and text follows, they become one empty line.
      if (n > 0 && n < rest.size() && lat(rest.left(n)) >= latime) {
        rest = rest.mid(n);
        linii << QString();
      } else {
        linie = rest.left(n);
        rest = rest.mid(n);
      }
      primul = false;
    } else {
      rest = rest.trimmed();
      if (rest.isEmpty()) break;
    }
    while (!rest.isEmpty()) {
      const int n = LungimeJeton(rest);
      const QString jeton = rest.left(n);
      if (lat(linie + jeton) < latime) {
        linie += jeton;
        rest = rest.mid(n);
        continue;
      }
      // The token stays in `rest` and opens the next line, where it is cut only if it does not fit
      // there either.
      if (!linie.isEmpty()) break;
      // A token wider than the line: cut it, ending the line with " -".
      int k = 0;
      while (k < n && lat(linie + jeton[k] + QStringLiteral(" -")) < latime) linie += jeton[k++];
      // Too narrow even for one character: take one anyway, so the wrap ends.
      if (k == 0) linie += jeton[k++];
      // With a width of 5 and one unit per character, "abcdef" becomes "ab -" and then "cdef".
      linie += QStringLiteral(" -");
      rest = rest.mid(k);
      break;
    }
    linii << linie;
  }
}

TColor FundalCuFade(TColor fundal, int intensitate) {
  if (intensitate <= 1) return fundal;
  const QColor albastru = foundation::NuantaAlbastraUsoara(foundation::NuantaAlbastraUsoara(CaQColor(fundal)));
  const TColor tinta = TColor(albastru.red()) | (TColor(albastru.green()) << 8) | (TColor(albastru.blue()) << 16);
  std::vector<TColor> nuante(10);
  GradientCulori(fundal, tinta, nuante);
  return nuante[size_t(std::min(intensitate, 10) - 1)];
}

bool TKytListaCeluleGrid::AprindeCelula(int col, int row, int primaCol, int primulRand) {
  for (auto& c : celule_) {
    if (c.Col == primaCol && c.Row == primulRand) {
      if (c.Intensitate == 10) return false;
      c.Intensitate = 10;
      return true;
    }
  }
  celule_.push_back({col, row, 10});
  return true;
}

void TKytListaCeluleGrid::OnTickTack(int hotCol, int hotRow, bool selectezLinia,
                                     const std::function<void(int, int)>& redeseneaza) {
  for (size_t i = 0; i < celule_.size();) {
    auto& c = celule_[i];
    const bool fierbinte = !((c.Col != hotCol && !selectezLinia) || c.Row != hotRow);
    if (!fierbinte) {
      c.Intensitate -= 2;
      // Copied because `c` refers into the vector and the erase below invalidates it. An entry
      // left at 10 goes 8, 6, 4, 2 and is removed on the fifth tick.
      const int col = c.Col, row = c.Row;
      if (c.Intensitate <= 0) {
        celule_.erase(celule_.begin() + long(i));
        if (redeseneaza) redeseneaza(col, row);
        // The next entry has moved into position i, so the index must not advance.
        continue;
      }
      if (redeseneaza) redeseneaza(col, row);
    } else if (c.Intensitate != 10) {
      c.Intensitate = 10;
      if (redeseneaza) redeseneaza(c.Col, c.Row);
    }
    ++i;
  }
}

int TKytListaCeluleGrid::Intensitate(int col, int row) const {
  for (const auto& c : celule_)
    if (c.Col == col && c.Row == row) return c.Intensitate;
  return 0;
}

}  // namespace taxsheets
