// The painting rules of the virtual grid that need no window: Windows colour
// values, the colour set chosen by a line's style, the runs of group
// captions, the packing of header titles, word wrapping and the fading of
// the cells lit under the mouse.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "taxsheets/Utilitare.h"

namespace taxsheets {

// Windows colour values (red in the low byte); 0x80 in the high byte marks a
// system colour, resolved from the application's palette.
constexpr TColor clNone = 0x1FFFFFFFu;
constexpr TColor clWindow = 0x80000005u;
constexpr TColor clWindowText = 0x80000008u;
constexpr TColor clHighlight = 0x8000000Du;
constexpr TColor clHighlightText = 0x8000000Eu;
constexpr TColor clBtnFace = 0x8000000Fu;
constexpr TColor clBtnShadow = 0x80000010u;
// The header colour; also what the pale green of older forms is painted as.
constexpr TColor kCuloareAntet = 0x00F7D8CFu;
constexpr TColor kVerdePal = 0x00DCFAF3u;

// A system colour from the palette, any other colour unchanged.
TColor RezolvaCuloare(TColor c);
QColor CaQColor(TColor c);
// The colour the grid paints for a background.
TColor CuloareEfectiva(TColor c);

// The colour set (1..10) for a line style: the highest active set from the
// style down to 2, else set 1.
int AlegeStilul(const std::array<bool, 10>& activ, int stil);

// A group caption shows the part after its first vertical bar.
QString TextUmbrela(const QString& text);
// The first and last column of the run of neighbouring columns that share
// column `coloana`'s caption.
std::pair<int, int> RulajUmbrela(const std::vector<QString>& umbrele, int coloana);

// A header title packed into lines no wider than `latime` (words split at
// blanks; a word wider than the whole width stands alone).
QStringList ImpacheteazaTitlul(const QString& titlu, int latime, const std::function<int(const QString&)>& lat);

// Wraps a text into lines narrower than `latime` as measured by `lat`; a
// word wider than the line is cut with " -". Every line gets at least one
// character, so that a width too narrow for anything still ends.
void ImparteTextPeRinduri(const QString& text, QStringList& linii, const std::function<int(const QString&)>& lat,
                          int latime);

// The background of a lit cell: intensity 2..10 picks one of ten tints from
// the background towards a slightly bluer one; 1 and below leave it.
TColor FundalCuFade(TColor fundal, int intensitate);

// One lit cell of the fade and the list of them.
struct TKytCelulaGrid {
  int Col = 0, Row = 0, Intensitate = 10;
};

class TKytListaCeluleGrid {
 public:
  // Lights a cell (the first cell of its merged range is given to find an
  // existing entry); true when something changed.
  bool AprindeCelula(int col, int row, int primaCol, int primulRand);
  // One tick: entries away from the hot cell lose 2 and leave at 0; the hot
  // one goes back to 10. `redeseneaza` receives each entry that changed.
  void OnTickTack(int hotCol, int hotRow, bool selectezLinia, const std::function<void(int, int)>& redeseneaza);
  // The intensity of the entry at a cell, 0 without one.
  int Intensitate(int col, int row) const;
  bool Gol() const { return celule_.empty(); }
  const std::vector<TKytCelulaGrid>& Celule() const { return celule_; }
  void Goleste() { celule_.clear(); }

 private:
  std::vector<TKytCelulaGrid> celule_;
};

}  // namespace taxsheets
