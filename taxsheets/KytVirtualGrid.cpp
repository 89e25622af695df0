/*
 * Draws a grid whose cell values come from callbacks, with row 0 as the header and line i in row i
 * + 1. Changes to columns or lines run between BeginUpdate and EndUpdate; the outermost EndUpdate
 * calls ActualizeazaImagineGrid, which rebuilds widths, heights, fixed parts and merged spans.
 * Cells with the same merge id next to each other act as one when stepping, selecting, repainting
 * and lighting up. Painting goes from DrawCell to the header or data routine, which asks the
 * column for its text. Mouse moves light cells and a timer lets them fade until none is left.
 */
#include "taxsheets/KytVirtualGrid.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "foundation/WideTools.h"
#include "foundation/WinUtil.h"
#include "platform/MessageSink.h"

namespace taxsheets {

namespace {

QString Ansi(const AnsiString& s) { return platform::FromAnsi(s); }

TKytFont FontImplicit(int marime, TColor culoare) {
  TKytFont f;
  f.Font = QFont(QStringLiteral("Arial"));
  f.Font.setPointSize(marime);
  f.Culoare = culoare;
  return f;
}

// The x of a block of width w placed in [left, right] by an alignment.
int XAliniat(TAlignment a, int left, int right, int w) {
  // The right edge is exclusive and the margin is 2. In 0 to 100, a block 30 wide starts at 68 on
  // the right, 35 in the centre and 2 on the left.
  switch (a) {
    case taRightJustify: return right - w - 2;
    case taCenter: return left + (right - left - w) / 2;
    default: return left + 2;
  }
}

}  // namespace

QString NumeTipDeDate(TKytTipDeDateColoana tip) {
  static const char* const nume[] = {"Currency",      "Integer",       "Integer2Z",     "String", "DataCalendar1",
                                     "DataCalendar2", "DataCalendar3", "Auto",          "Ask",    "atCurrency4Zecimale"};
  // The enum value is the index, so the table must keep the enum's order; a value outside it is
  // shown as its number.
  const int i = int(tip);
  return i >= 0 && i < 10 ? QString::fromLatin1(nume[i]) : QString::number(i);
}

bool PoateConverti(TKytTipDeDateColoana din, TKytTipDeDateColoana in) {
  auto bani = [](TKytTipDeDateColoana t) { return t == atCurrency || t == atCurrency4Zecimale; };
  auto data = [](TKytTipDeDateColoana t) { return t == atDataScurtFaraAn || t == atDataScurtCuAn || t == atDataLung; };
  // Conversion works within the two currency types or the three date types. An integer or text
  // type is refused even to itself, so callers test for equal types first.
  return (bani(din) && bani(in)) || (data(din) && data(in));
}

QVariant TKytValoareDate::CitesteValoare(TKytTipDeDateColoana tip) const {
  if (tip == tip_) return v_;
  if (!PoateConverti(tip_, tip))
    throw KytException(QStringLiteral("Tip incorect: Am date de tipul ") + NumeTipDeDate(tip_) +
                       QStringLiteral(" - nu pot citi cu tipul ") + NumeTipDeDate(tip));
  // The number is passed on as stored: going between the currency types changes the type, not the
  // scale.
  if (tip == atCurrency || tip == atCurrency4Zecimale) return QVariant(v_.toLongLong());
  return QVariant(v_.toDouble());
}

void TKytValoareDate::ConvertesteLaTip(TKytTipDeDateColoana tip) {
  // An impossible conversion is silently ignored here, whereas CitesteValoare throws for it.
  if (tip == tip_ || !PoateConverti(tip_, tip)) return;
  // The value is read before the type changes, since CitesteValoare checks against the old type.
  v_ = CitesteValoare(tip);
  tip_ = tip;
}

// ---------------------------------------------------------------- lines

void TKytVirtualGridLine::SetStil(int stil) {
  // A refused number leaves the previous style in place.
  if (stil < 1 || stil > 10) throw KytException("Stil trebuie sa fie de la 1 la 10");
  stil_ = stil;
}

TKytVirtualGridLine* TKytVirtualGridList::Adauga(std::unique_ptr<TKytVirtualGridLine> linie) {
  // Each call rebuilds the layout by itself; a caller adding many lines can open its own bracket
  // around them and get one rebuild.
  grid_->BeginUpdate();
  TKytVirtualGridLine* l = nullptr;
  try {
    linie->Lista = this;
    linii_.push_back(std::move(linie));
    l = linii_.back().get();
  } catch (...) {
    // The bracket is closed on failure too, otherwise the count would stay above zero and the grid
    // would ignore later repaint requests.
    grid_->EndUpdate();
    throw;
  }
  grid_->EndUpdate();
  return l;
}

void TKytVirtualGridList::Clear() {
  grid_->BeginUpdate();
  // Destroys the lines, so pointers returned by Adauga are invalid afterwards.
  linii_.clear();
  grid_->EndUpdate();
}

// ---------------------------------------------------------------- columns

TKytCuloriColoana::TKytCuloriColoana()
    : FontNormal(FontImplicit(9, clWindowText)), FontSelectat(FontImplicit(9, clHighlightText)) {}

TKytVirtualGridColumn::TKytVirtualGridColumn(TKytVirtualGridColumns* coloane) : coloane_(coloane) {
  fontUmbrela_[0] = fontUmbrela_[1] = FontImplicit(8, 0x800000u);
  // Style 1 starts out active, which gives AlegeStilul an active style to find before SetStil has
  // set any.
  stiluri_[0].Activ = true;
}

// The position is searched for at each call, so it stays right after another column is deleted; a
// column not in the list gives -1.
int TKytVirtualGridColumn::Index() const { return coloane_->IndexOf(this); }
TKytVirtualGrid* TKytVirtualGridColumn::Grid() const { return coloane_->Grid(); }

QString TKytVirtualGridColumn::NumeAfisat() const {
  // Gives for instance "[2] Total", or "[2] <fara nume>" for a column without a name.
  return QStringLiteral("[") + QString::number(Index()) + QStringLiteral("] ") +
         (nume_.isEmpty() ? QStringLiteral("<fara nume>") : nume_);
}

void TKytVirtualGridColumn::InvalidateGrid() const {
  if (Grid()) Grid()->InvalidateGrid(QStringLiteral("TKytVirtualGridColumn"));
}

// These setters change what is drawn, not the layout, so a repaint is enough; it is skipped inside
// an update bracket, whose end repaints anyway.
void TKytVirtualGridColumn::SetTipDeDate(TKytTipDeDateColoana t) { tip_ = t; InvalidateGrid(); }
void TKytVirtualGridColumn::SetNumeColoana(const QString& s) { nume_ = s; InvalidateGrid(); }
void TKytVirtualGridColumn::SetUmbrela1(const QString& s) { umbrela1_ = s; InvalidateGrid(); }
void TKytVirtualGridColumn::SetUmbrela2(const QString& s) { umbrela2_ = s; InvalidateGrid(); }
void TKytVirtualGridColumn::SetCuloareHeader(TColor c) { culoareHeader_ = c; InvalidateGrid(); }
void TKytVirtualGridColumn::SetAliniereTextInHeader(TAlignment a) { aliniereHeader_ = a; InvalidateGrid(); }
void TKytVirtualGridColumn::SetFontUmbrela1(const TKytFont& f) { fontUmbrela_[0] = f; InvalidateGrid(); }
void TKytVirtualGridColumn::SetFontUmbrela2(const TKytFont& f) { fontUmbrela_[1] = f; InvalidateGrid(); }
void TKytVirtualGridColumn::SetCuloareUmbrela1(TColor c) { culoareUmbrela_[0] = c; InvalidateGrid(); }
void TKytVirtualGridColumn::SetCuloareUmbrela2(TColor c) { culoareUmbrela_[1] = c; InvalidateGrid(); }

const TKytCuloriColoana& TKytVirtualGridColumn::Stil(int n) const {
  // Styles are numbered from 1 while the array starts at 0.
  if (n < 1 || n > 10) throw KytException("Sunt definite stiluri de la 1 la 10");
  return stiluri_[size_t(n - 1)];
}

void TKytVirtualGridColumn::SetStil(int n, const TKytCuloriColoana& s) {
  if (n < 1 || n > 10) throw KytException("Sunt definite stiluri de la 1 la 10");
  stiluri_[size_t(n - 1)] = s;
  InvalidateGrid();
}

void TKytVirtualGridColumn::SetWidth(int w) {
  auto* g = Grid();
  if (!g) {
    latime_ = w;
    return;
  }
  // The bracket opens before the new width is stored, so that it records the
  // old designed width and the rebuild applies the new one; a width only the
  // user dragged still survives.
  g->BeginUpdate();
  // From 100 to 150: the bracket has recorded 100, the rebuild compares it with 150, sees a new
  // design and applies 150. Inside an outer bracket the record dates from that bracket's start.
  latime_ = w;
  g->EndUpdate();
}

void TKytVirtualGridColumn::Assign(const TKytVirtualGridColumn& a) {
  // The values go through the setters, and SetWidth rebuilds the layout by itself unless a bracket
  // is already open, as it is in TKytVirtualGridColumns::Assign.
  SetTipDeDate(a.tip_);
  OnGetText = a.OnGetText;
  OnGetTipDeDate = a.OnGetTipDeDate;
  SetNumeColoana(a.nume_);
  SetUmbrela1(a.umbrela1_);
  SetUmbrela2(a.umbrela2_);
  SetCuloareHeader(a.culoareHeader_);
  SetAliniereTextInHeader(a.aliniereHeader_);
  SetFontUmbrela1(a.fontUmbrela_[0]);
  SetFontUmbrela2(a.fontUmbrela_[1]);
  SetCuloareUmbrela1(a.culoareUmbrela_[0]);
  SetCuloareUmbrela2(a.culoareUmbrela_[1]);
  for (int n = 1; n <= 10; ++n) SetStil(n, a.Stil(n));
  SetWidth(a.latime_);
  OnApeleazaEditor = a.OnApeleazaEditor;
}

QString TKytVirtualGridColumn::TextCelula(TKytVirtualGridLine* linie) const {
  QString text;
  // A column with its own text handler bypasses the value, the type check and OnCustomText.
  if (OnGetText) {
    OnGetText(linie, text);
    return text;
  }
  TKytVirtualGrid* g = Grid();
  TKytValoareDate v;
  if (!g || !g->CitesteValoareCelula(linie, this, v)) return QStringLiteral("!NoData!");
  const TKytTipDeDateColoana vt = v.Tip();
  if (tip_ != atAuto && tip_ != atAsk) {
    // Besides equal types, text and currency may stand in for each other, and a four-decimal
    // column takes a currency value. Any other mix throws, and DrawCell turns that into a blank
    // cell and a message.
    const bool bun = vt == tip_ || (tip_ == atString && vt == atCurrency) || (tip_ == atCurrency && vt == atString) ||
                     (tip_ == atCurrency4Zecimale && vt == atCurrency);
    if (!bun)
      throw KytException(QStringLiteral("Nepotrivire de date cand citesc coloana %1: Am primit %2, asteptam %3")
                             .arg(nume_, NumeTipDeDate(vt), NumeTipDeDate(tip_)));
  }
  // An automatic column is formatted by the type of the value it received, so its cells may differ
  // in format from line to line.
  const TKytTipDeDateColoana fmt = (tip_ == atAuto || tip_ == atAsk) ? vt : tip_;
  const QVariant& x = v.Valoare();
  switch (fmt) {
    case atCurrency:
      text = vt == atString ? x.toString() : Ansi(FormateazaSuma(x.toLongLong(), 2));
      break;
    case atInteger: text = QString::number(x.toLongLong()); break;
    case atIntegerDouaZecimale: text = Ansi(foundation::FormateazaValoarea(2, x.toLongLong())); break;
    case atString:
      text = vt == atCurrency ? Ansi(FormateazaSuma(x.toLongLong(), 2)) : x.toString();
      break;
    case atDataScurtFaraAn: text = Ansi(DataZiLuna(x.toDouble())); break;
    case atDataScurtCuAn: text = Ansi(DataCuBara(x.toDouble())); break;
    case atDataLung: text = Ansi(foundation::DataInLitere(x.toDouble())); break;
    case atCurrency4Zecimale:
      // The column's type decides the decimals: the raw number is handed over unscaled, with 4
      // instead of 2.
      text = vt == atString ? x.toString() : Ansi(FormateazaSuma(x.toLongLong(), 4));
      break;
    default: break;
  }
  // Comes last, so the handler sees the finished text and can replace it.
  if (g->OnCustomText) g->OnCustomText(linie, v, Index(), text);
  return text;
}

TKytVirtualGridColumn* TKytVirtualGridColumns::Add() {
  coloane_.push_back(std::make_unique<TKytVirtualGridColumn>(this));
  // The column still has its default settings at this rebuild; the queued one in Notifica picks up
  // what the caller sets on the returned pointer.
  Notifica();
  return coloane_.back().get();
}

void TKytVirtualGridColumns::Delete(int i) {
  // The index is not checked, so it must lie between 0 and Count() - 1.
  coloane_.erase(coloane_.begin() + i);
  Notifica();
}

void TKytVirtualGridColumns::Clear() {
  coloane_.clear();
  Notifica();
}

int TKytVirtualGridColumns::IndexOf(const TKytVirtualGridColumn* c) const {
  for (size_t i = 0; i < coloane_.size(); ++i)
    if (coloane_[i].get() == c) return int(i);
  return -1;
}

void TKytVirtualGridColumns::Assign(const TKytVirtualGridColumns& alte) {
  grid_->BeginUpdate();
  try {
    // The own columns go first, so alte must be a different list. The new ones are created
    // directly rather than with Add, which would queue one more rebuild for each.
    coloane_.clear();
    for (const auto& c : alte.coloane_) {
      coloane_.push_back(std::make_unique<TKytVirtualGridColumn>(this));
      coloane_.back()->Assign(*c);
    }
  } catch (...) {
    grid_->EndUpdate();
    throw;
  }
  grid_->EndUpdate();
}

void TKytVirtualGridColumns::Notifica() {
  // The empty bracket records the current widths and rebuilds at once; inside an outer bracket it
  // just leaves the rebuild to that one.
  grid_->BeginUpdate();
  grid_->EndUpdate();
  // The layout again once the caller has finished setting the column up.
  QPointer<TKytVirtualGrid> g(grid_);
  QMetaObject::invokeMethod(
      grid_, [g] { if (g) g->ActualizeazaImagineGrid(); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- grid

std::function<int(TKytVGridEditorForm&)>& TKytVirtualGrid::AfisareEditor() {
  // One function shared by all grids and empty until assigned; writing through the returned
  // reference changes it for every grid.
  static std::function<int(TKytVGridEditorForm&)> f;
  return f;
}

TKytVirtualGrid::TKytVirtualGrid(QWidget* parent) : TKytCustomDrawGrid(parent) {
  // Columns and lines must exist before the first rebuild below, which reads both. The header
  // height is set before it as well, because the rebuild carries row 0's height over.
  coloane_ = std::make_unique<TKytVirtualGridColumns>(this);
  linii_ = std::make_unique<TKytVirtualGridList>(this);
  SetOptions(goColSizing);
  tic_.setInterval(100);
  connect(&tic_, &QTimer::timeout, this, [this] { Tic(); });
  SetRowHeights(0, 48);
  ActualizeazaImagineGrid();
}

TKytVirtualGrid::~TKytVirtualGrid() {
  // Set first, so that a rebuild started during destruction keeps the counts and does not touch
  // columns or lines.
  distrug_ = true;
  tic_.stop();
  aprinse_.Goleste();
}

int TKytVirtualGrid::HeaderHeight() const {
  // Without columns the header has no meaningful height, and -1 says so.
  if (RowCount() < 1 || ColCount() < 1 || coloane_->Count() == 0) return -1;
  return RowHeights(0);
}

void TKytVirtualGrid::SetHeaderHeight(int h) {
  if (RowCount() >= 1 && ColCount() >= 1) SetRowHeights(0, h);
}

void TKytVirtualGrid::SetNrColoaneFixe(int n) {
  // The number of fixed columns is part of the layout, so a repaint alone would not apply it.
  BeginUpdate();
  nrColoaneFixe_ = n;
  EndUpdate();
}

void TKytVirtualGrid::SetOptiuni(unsigned o) {
  optiuniGrid_ = o;
  InvalidateGrid(QStringLiteral("SetOptiuni"));
}

void TKytVirtualGrid::BeginUpdate() {
  // Only the outermost bracket records the widths: a nested one would take a
  // designed width changed inside the bracket for the old one.
  for (int i = 0; actualizare_ == 0 && i < coloane_->Count(); ++i) {
    auto* c = coloane_->Coloana(i);
    // A column that has not been laid out yet has no screen width worth keeping, so it is skipped
    // and gets its designed width at the rebuild.
    if (c->LatimeAplicata) {
      c->LatimeEcranLaActualizare = i < ColCount() ? ColWidths(i) : 0;
      c->LatimeLaActualizare = c->Width();
    }
  }
  ++actualizare_;
}

void TKytVirtualGrid::EndUpdate() {
  // An unpaired call throws before the count changes, so it cannot go below zero.
  if (actualizare_ == 0) throw KytException("EndUpdate fara BeginUpdate");
  if (--actualizare_ == 0) ActualizeazaImagineGrid();
}

void TKytVirtualGrid::InvalidateGrid(const QString& motiv) {
  // Nothing is lost by ignoring the request: the rebuild at the end of the bracket invalidates the
  // grid itself.
  if (actualizare_ > 0) return;
  TKytCustomDrawGrid::InvalidateGrid(motiv);
}

void TKytVirtualGrid::ActualizeazaImagineGrid() {
  // The rebuild moves the view and may shrink the grid, so the current cell is noted here and put
  // back at the end.
  const int colVeche = Col(), randVechi = Row();
  if (distrug_) {
    AplicaForma(ColCount(), RowCount(), {}, {}, 0, 0);
    return;
  }
  ++reconstructii_;
  try {
    const int nc = std::max(coloane_->Count(), 1);
    // The grid keeps at least one column and the header row even when empty. Three columns and
    // five lines give 3 by 6.
    const int nr = linii_->Count() > 0 ? linii_->Count() + 1 : 1;
    std::vector<int> latimi(size_t(nc), DefaultColWidth());
    for (int i = 0; i < coloane_->Count(); ++i) {
      auto* c = coloane_->Coloana(i);
      // Keeps a width dragged by the user as long as the designed one is unchanged. Designed 100
      // and dragged to 140 stays 140; if the design became 120 inside the bracket, 120 is applied.
      if (c->LatimeLaActualizare != 0 && c->LatimeEcranLaActualizare != 0 && c->LatimeLaActualizare == c->Width() &&
          c->LatimeAplicata) {
        latimi[size_t(i)] = c->LatimeEcranLaActualizare;
      } else {
        latimi[size_t(i)] = c->Width();
        c->LatimeAplicata = true;
      }
    }
    std::vector<int> inaltimi(size_t(nr), 0);
    inaltimi[0] = RowHeights(0);
    // Row 0 is the header, so the height of line i belongs to row i + 1.
    for (int i = 0; i < linii_->Count(); ++i) inaltimi[size_t(i + 1)] = linii_->Linie(i)->InaltimeRand;
    // The header is fixed only when there is a row below it to scroll.
    const int fixedRows = nr >= 2 ? 1 : 0;
    int fixedCols = 0;
    // At least one column must stay free. Two fixed of five gives 2, five of five falls back to 1,
    // and a single column gives 0; a negative number counts as 0.
    if (nrColoaneFixe_ < nc) fixedCols = std::max(nrColoaneFixe_, 0);
    else if (nc >= 2 && nrColoaneFixe_ > 0) fixedCols = 1;
    AplicaForma(nc, nr, latimi, inaltimi, fixedCols, fixedRows);
    // Merged cells as spans of the views.
    StergeUnirile();
    if (OnGetMergeID) {
      for (int r = 1; r < nr; ++r)
        for (int c = 0; c < nc; ++c) {
          if (CitesteMergeID(c, r).isEmpty()) continue;
          const TGridRect z = ZonaMerge(c, r);
          // A zone is met once for each of its cells, but its top left cell alone sets the span. A
          // zone over columns 1 to 2 and rows 3 to 4 is set at column 1, row 3, as 2 by 2.
          if (z.Left == c && z.Top == r && (z.Right > z.Left || z.Bottom > z.Top))
            StabilesteUnire(c, r, z.Right - z.Left + 1, z.Bottom - z.Top + 1);
        }
    }
    TGridCoord tl{LeftCol(), TopRow()};
    if (tl.Y < fixedRows) tl.Y = fixedRows;
    // The old scroll position may lie outside the new shape, so it is brought back between the
    // fixed part and the last column and row.
    tl.X = tl.X > nc - 1 ? nc - 1 : (tl.X < fixedCols ? fixedCols : tl.X);
    tl.Y = tl.Y > nr - 1 ? nr - 1 : (tl.Y < fixedRows ? fixedRows : tl.Y);
    MoveTopLeft(tl.X, tl.Y);
    // With lines present the view goes back to the first of them, whatever row was on top before.
    if (linii_->Count() > 0) SetTopRow(1);
    if (nrColoaneFixe_ < coloane_->Count()) SetLeftCol(nrColoaneFixe_);
    InvalidateGrid(QStringLiteral("ActualizeazaImagineGrid"));
  } catch (...) {
    // The current cell is restored on failure as well, if it still exists, before the error goes
    // on to the caller.
    if (randVechi > 1 && randVechi < RowCount()) SetRow(randVechi);
    if (colVeche < ColCount() && colVeche > nrColoaneFixe_) SetCol(colVeche);
    throw;
  }
  if (randVechi > 1 && randVechi < RowCount()) SetRow(randVechi);
  if (colVeche < ColCount() && colVeche > nrColoaneFixe_) SetCol(colVeche);
}

bool TKytVirtualGrid::CitesteValoareCelula(TKytVirtualGridLine* linie, const TKytVirtualGridColumn* col,
                                           TKytValoareDate& v) {
  if (!OnGetCellValue) return false;
  OnGetCellValue(linie, col->Index(), v);
  // The handler's answer counts only if it filled the value; otherwise TextCelula shows its "no
  // data" text.
  return v.Data();
}

void TKytVirtualGrid::StabilesteValoareCelula(TKytVirtualGridLine* linie, const TKytVirtualGridColumn* col,
                                              TKytValoareDate& v) {
  if (OnSetCellValue) OnSetCellValue(linie, col->Index(), v);
}

QString TKytVirtualGrid::CitesteMergeID(int aCol, int aRow) const {
  QString id;
  // Cells outside the data, the header included, have an empty id. ZonaMerge and the steps rely on
  // this to stop at the edges.
  if (aRow < 1 || aRow > linii_->Count() || aCol < 0 || aCol >= coloane_->Count() || !OnGetMergeID) return id;
  OnGetMergeID(linii_->Linie(aRow - 1), aCol, id);
  return id;
}

TGridRect TKytVirtualGrid::ZonaMerge(int aCol, int aRow) const {
  TGridRect z{aCol, aRow, aCol, aRow};
  const QString id = CitesteMergeID(aCol, aRow);
  // An empty id must leave here: cells beyond the edges are empty too, so the walks below would
  // find it equal for ever.
  if (id.isEmpty()) return z;
  while (CitesteMergeID(z.Left - 1, aRow) == id) --z.Left;
  while (CitesteMergeID(z.Right + 1, aRow) == id) ++z.Right;
  while (CitesteMergeID(aCol, z.Top - 1) == id) --z.Top;
  while (CitesteMergeID(aCol, z.Bottom + 1) == id) ++z.Bottom;
  // The walks follow just the row and column of the given cell, so all cells of a zone agree on it
  // only if the zone is a full rectangle with one id.
  return z;
}

void TKytVirtualGrid::InvalidateCellMerge(int aCol, int aRow, const QString&) {
  // A cell without an id is its own zone, so this also serves plain cells.
  const TGridRect z = ZonaMerge(aCol, aRow);
  for (int r = z.Top; r <= z.Bottom; ++r)
    for (int c = z.Left; c <= z.Right; ++c) InvalidateCell(c, r);
}

void TKytVirtualGrid::InvalidateCol(int aCol) {
  // Goes through the zones, so a merged cell that reaches into neighbouring columns is repainted
  // whole.
  for (int r = 0; r < RowCount(); ++r) InvalidateCellMerge(aCol, r, QStringLiteral("InvalidateCol"));
}

void TKytVirtualGrid::InvalidateRow(int aRow) {
  for (int c = 0; c < ColCount(); ++c) InvalidateCellMerge(c, aRow, QStringLiteral("InvalidateRow"));
}

TGridRect TKytVirtualGrid::GetSelection() const {
  TGridRect s = TKytCustomDrawGrid::GetSelection();
  if (!OnGetMergeID) return s;
  // The loop runs over the original selection while s grows. Selecting column 2 of a zone spanning
  // columns 1 to 3 gives 1 to 3.
  const TGridRect baza = s;
  for (int r = baza.Top; r <= baza.Bottom; ++r)
    for (int c = baza.Left; c <= baza.Right; ++c) {
      if (CitesteMergeID(c, r).isEmpty()) continue;
      const TGridRect z = ZonaMerge(c, r);
      s.Left = std::min(s.Left, z.Left);
      s.Top = std::min(s.Top, z.Top);
      s.Right = std::max(s.Right, z.Right);
      s.Bottom = std::max(s.Bottom, z.Bottom);
    }
  return s;
}

void TKytVirtualGrid::MoveCurrent(int aCol, int aRow, bool moveAnchor, bool show) {
  // The old row is read before the base class moves the current cell, since both rows need
  // repainting when whole rows are highlighted.
  const int vechi = Row();
  TKytCustomDrawGrid::MoveCurrent(aCol, aRow, moveAnchor, show);
  if ((optiuniGrid_ & goSelectezLinia) && vechi != Row()) {
    for (int c = 0; c < ColCount(); ++c) {
      InvalidateCellMerge(c, vechi, QStringLiteral("MoveCurrent"));
      InvalidateCellMerge(c, Row(), QStringLiteral("MoveCurrent"));
    }
  }
}

// ---------------------------------------------------------------- steps

namespace {

template <typename Pas>
void PasPesteUnire(const TKytVirtualGrid& g, TGridCoord& c, Pas pas) {
  // Takes one step, then goes on while the id stays the same: from column 2 of a zone spanning
  // columns 2 to 4, a step right lands on 5. The step must move the cell each time, as nothing
  // else ends the loop.
  const QString id = g.CitesteMergeID(c.X, c.Y);
  pas(c);
  if (id.isEmpty()) return;
  while (g.CitesteMergeID(c.X, c.Y) == id) pas(c);
}

}  // namespace

void TKytVirtualGrid::StepUp(TGridCoord& c) {
  // The class name before StepUp matters: without it the call would come back to this override and
  // recurse.
  PasPesteUnire(*this, c, [this](TGridCoord& x) { TKytCustomDrawGrid::StepUp(x); });
}
void TKytVirtualGrid::StepDown(TGridCoord& c) {
  PasPesteUnire(*this, c, [this](TGridCoord& x) { TKytCustomDrawGrid::StepDown(x); });
}
void TKytVirtualGrid::StepLeft(TGridCoord& c) {
  PasPesteUnire(*this, c, [this](TGridCoord& x) { TKytCustomDrawGrid::StepLeft(x); });
}
void TKytVirtualGrid::StepRight(TGridCoord& c) {
  PasPesteUnire(*this, c, [this](TGridCoord& x) { TKytCustomDrawGrid::StepRight(x); });
}

// ---------------------------------------------------------------- painting

void TKytVirtualGrid::TestForceRePaint() {
  const QString acum = QString::number(LeftCol()) + QLatin1Char('x') + QString::number(TopRow());
  if (acum == stangaSusDesenat_) return;
  // Stored before the repaint is queued, so the other cells drawn in the same pass do not queue it
  // again.
  stangaSusDesenat_ = acum;
  // Scrolling changes which parts of merged cells and captions show.
  QPointer<TKytVirtualGrid> g(this);
  QMetaObject::invokeMethod(
      this, [g] { if (g) g->InvalidateGrid(QStringLiteral("TestForceRePaint")); }, Qt::QueuedConnection);
}

void TKytVirtualGrid::EroareLaDesen(const std::exception& e) {
  // Shown once and later, so that the repaint cannot loop on the message.
  if (eroareAratata_) return;
  eroareAratata_ = true;
  // The text is copied because the exception is gone by the time the queued call runs.
  const QString text = QString::fromUtf8(e.what());
  QMetaObject::invokeMethod(
      this, [text] { platform::ShowMessage(text); }, Qt::QueuedConnection);
}

void TKytVirtualGrid::DrawCell(QPainter& p, int aCol, int aRow, const QRect& rect, unsigned state) {
  try {
    // Painting calls the owner's handlers and type checks that throw. Catching here costs one
    // blank cell and lets the others be drawn.
    if (aRow == 0) DrawAntet(p, aCol, rect);
    else DrawDate(p, aCol, aRow, rect, state);
  } catch (const std::exception& e) {
    p.fillRect(rect, CaQColor(clWindow));
    EroareLaDesen(e);
  }
}

void TKytVirtualGrid::DrawDate(QPainter& p, int aCol, int aRow, QRect rect, unsigned state) {
  TestForceRePaint();
  const bool selectat = state & gdSelected;
  // The grid has a column and a header row even without data, so either pointer may be null; such
  // a cell gets the defaults and no text.
  TKytVirtualGridLine* linie = aRow - 1 < linii_->Count() ? linii_->Linie(aRow - 1) : nullptr;
  TKytVirtualGridColumn* col = aCol < coloane_->Count() ? coloane_->Coloana(aCol) : nullptr;
  TColor fundal = clWindow, culoareLinie = clWindowText;
  TKytFont font = FontImplicit(9, clWindowText);
  QString text;
  TAlignment al = taLeftJustify;
  if (col && linie) {
    std::array<bool, 10> activ{};
    for (int n = 1; n <= 10; ++n) activ[size_t(n - 1)] = col->Stil(n).Activ;
    // AlegeStilul picks the style from the number the line asks for and the styles this column has
    // active.
    const TKytCuloriColoana& s = col->Stil(AlegeStilul(activ, linie->Stil()));
    fundal = selectat ? s.CuloareBackgroundSelectat : s.CuloareBackgroundNormal;
    font = selectat ? s.FontSelectat : s.FontNormal;
    // A line's own colours override the style, but not on a selected cell, which keeps the
    // selection colours.
    if (!selectat) {
      if (linie->CuloareFundal != clNone) fundal = linie->CuloareFundal;
      if (linie->CuloareFont != clNone) font.Culoare = linie->CuloareFont;
    }
    // The bits are applied in rising order, so the later one wins: 3 sets bold and then clears it,
    // and 16 with 128 gives size 11, not 6.
    const unsigned a = linie->Atribute;
    if (a & 1) font.Font.setBold(true);
    if (a & 2) font.Font.setBold(false);
    if (a & 4) font.Font.setItalic(true);
    if (a & 8) font.Font.setItalic(false);
    if (a & 16) font.Font.setPointSize(6);
    if (a & 32) font.Font.setPointSize(8);
    if (a & 64) font.Font.setPointSize(10);
    if (a & 128) font.Font.setPointSize(11);
    text = col->TextCelula(linie);
    al = s.Aliniere;
  }
  fundal = CuloareEfectiva(fundal);
  // The handler comes before the fade, so the glow is mixed into the colour it chose.
  if (!selectat && linie) {
    if (OnFormatCell) OnFormatCell(linie, aCol, fundal, font);
    int intensitate = 0;
    const TGridRect z = ZonaMerge(aCol, aRow);
    // Just one cell of a merged zone is lit, and not necessarily this one, so the strongest value
    // in the zone counts for every part of it.
    for (int r = z.Top; r <= z.Bottom; ++r)
      for (int c = z.Left; c <= z.Right; ++c) intensitate = std::max(intensitate, aprinse_.Intensitate(c, r));
    fundal = FundalCuFade(fundal, intensitate);
  }
  // Row highlighting comes last and covers the style, handler and fade colours.
  if ((optiuniGrid_ & goSelectezLinia) && aRow == Row()) fundal = clHighlight;
  p.fillRect(rect, CaQColor(fundal));
  // The last fixed column gets a two pixel shaded edge that sets it apart from the scrolling part.
  if (aCol == FixedCols() - 1) {
    std::vector<TColor> umbra(2);
    GradientCulori(fundal, culoareLinie, umbra);
    for (int i = 0; i < 2; ++i) {
      p.setPen(CaQColor(umbra[size_t(i)]));
      p.drawLine(rect.right() - 1 + i, rect.top(), rect.right() - 1 + i, rect.bottom());
    }
  }
  // Must follow the shaded edge, which is drawn with the darker line colour.
  if (aCol >= FixedCols() && culoareLinie == clWindowText) culoareLinie = clBtnShadow;
  const QColor linieQ = CaQColor(culoareLinie);
  const bool faraV = optiuniGrid_ & goNuAfisezLiniiVerticale, faraO = optiuniGrid_ & goNuAfisezLiniiOrizontale;
  // QRect's right() and bottom() are the last pixel: Right-1 and Bottom-1 of a Windows rectangle.
  if (!faraO) {
    p.setPen(linieQ);
    p.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    // Each cell draws its top and right lines; the bottom one is left to the row below, except in
    // the last row, which has none.
    if (aRow == RowCount() - 1) p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  }
  if (!faraV) {
    p.setPen(linieQ);
    p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
  }
  QRect tr = rect.adjusted(2, 1, -2, -1);
  if (ListaDeImagini && col && linie) {
    int index = -1;
    // The column's handler takes precedence over the grid's. An index left at -1 or beyond the
    // list draws no picture.
    if (col->OnGetImageIndex) col->OnGetImageIndex(linie, aCol, index);
    else if (OnGetImageIndex) OnGetImageIndex(linie, aCol, index);
    if (index >= 0 && index < int(ListaDeImagini->size())) {
      const QImage& img = (*ListaDeImagini)[size_t(index)];
      p.drawImage(tr.left(), tr.top() + (tr.height() - img.height()) / 2, img);
      // The text starts half a picture width after the picture: one 16 wide moves it by 24. Both
      // rectangles shift, as tr clips the text and rect aligns it.
      tr.setLeft(tr.left() + img.width() + img.width() / 2);
      rect.setLeft(rect.left() + img.width() + img.width() / 2);
    }
  }
  if (!text.isEmpty()) {
    p.setFont(font.Font);
    p.setPen(CaQColor(font.Culoare));
    p.setClipRect(tr);
    const QFontMetrics fm(font.Font);
    auto lat = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
    QStringList linii;
    // A non-empty text implies that col is set, since text is filled above only when col and linie
    // exist. The 4 allows for a margin of 2 on each side.
    if (col->AllowMultiLineGridPrint) ImparteTextPeRinduri(text, linii, lat, rect.width() - 4);
    else linii << text;
    int latBloc = 0;
    for (const QString& l : linii) latBloc = std::max(latBloc, lat(l));
    const int h = fm.height();
    // Centres the block of lines: two lines of 14 in a cell 48 high start 10 below its top.
    int y = rect.top() + (rect.height() - h * int(linii.size())) / 2;
    const int xBloc = XAliniat(al, rect.left(), rect.right() + 1, latBloc);
    for (const QString& l : linii) {
      const int w = lat(l);
      // Lines are aligned within the block: with widths 60 and 40 on the right, the second starts
      // 20 further in; centred, 10.
      const int x = al == taLeftJustify ? xBloc : (al == taRightJustify ? xBloc + latBloc - w : xBloc + (latBloc - w) / 2);
      p.drawText(QRect(x, y, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, l);
      y += h;
    }
    // The painter goes on to the next cell, which would otherwise be clipped to this one.
    p.setClipping(false);
  }
}

void TKytVirtualGrid::DrawAntet(QPainter& p, int aCol, const QRect& celula) {
  TestForceRePaint();
  QRect rect = celula;
  TKytVirtualGridColumn* col = aCol < coloane_->Count() ? coloane_->Coloana(aCol) : nullptr;
  QString titlu;
  QString umbrele[2];
  TColor culoareHeader = kCuloareAntet;
  TAlignment al = taLeftJustify;
  QFont fontTitlu = font();
  const TColor culoareLinie = clWindowText;
  if (col) {
    titlu = col->NumeColoana();
    umbrele[0] = col->Umbrela1();
    umbrele[1] = col->Umbrela2();
    culoareHeader = col->CuloareHeader();
    al = col->AliniereTextInHeader();
    fontTitlu = col->Stil(1).FontNormal.Font;
    // The title is 2 points smaller than the style's font but not below 8: 12 gives 10, and 9
    // gives 8.
    fontTitlu.setPointSize(std::max(fontTitlu.pointSize() - 2, 8));
  }
  const TColor fundal = CuloareEfectiva(culoareHeader);
  p.fillRect(rect, CaQColor(fundal));
  TColor banda = fundal;
  const QColor linieQ = CaQColor(culoareLinie);
  if (col && !umbrele[0].isEmpty()) {
    for (int nivel = 0; nivel < 2; ++nivel) {
      // A second caption shows only beneath a first one; without the first, the test above skips
      // both.
      if (umbrele[nivel].isEmpty()) break;
      std::vector<QString> texte;
      for (int i = 0; i < coloane_->Count(); ++i)
        texte.push_back(nivel == 0 ? coloane_->Coloana(i)->Umbrela1() : coloane_->Coloana(i)->Umbrela2());
      // Finds the first and last column of the run of captions this column belongs to.
      const auto [prima, ultima] = RulajUmbrela(texte, aCol);
      // Font and colour come from the run's first column, so that the band looks the same across
      // all its cells.
      const TKytVirtualGridColumn* c0 = coloane_->Coloana(prima);
      const TKytFont& f = nivel == 0 ? c0->FontUmbrela1() : c0->FontUmbrela2();
      const TColor culoare = nivel == 0 ? c0->CuloareUmbrela1() : c0->CuloareUmbrela2();
      const QFontMetrics fm(f.Font);
      const int h = fm.height();
      TColor pensula = fundal;
      if (culoare != clNone) {
        banda = CuloareEfectiva(culoare);
        pensula = banda;
      }
      // The run's whole width, from the widths of the columns around this one.
      int stanga = rect.left(), dreapta = rect.right() + 1;
      // Each cell draws the whole run's caption, clipped to itself, and the pieces join up. With
      // columns 1 to 3 each 100 wide, column 2 at x 200 centres the text between 100 and 400.
      for (int i = prima; i < aCol; ++i) stanga -= ColWidths(i);
      for (int i = aCol + 1; i <= ultima; ++i) dreapta += ColWidths(i);
      p.save();
      p.setClipRect(rect);
      p.fillRect(QRect(rect.left(), rect.top(), rect.width(), rect.bottom() - rect.top() + 1), CaQColor(pensula));
      p.setFont(f.Font);
      p.setPen(CaQColor(f.Culoare));
      const QString t = TextUmbrela(umbrele[nivel]);
      p.drawText(QRect(stanga, rect.top(), dreapta - stanga, h), Qt::AlignHCenter | Qt::AlignTop, t);
      p.restore();
      p.setPen(linieQ);
      p.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
      // Side lines are drawn at the grid's left edge and at the run's end, so no line cuts the
      // band between its columns.
      if (prima == aCol && aCol == 0) p.drawLine(rect.left(), rect.top(), rect.left(), rect.top() + h);
      if (ultima == aCol) p.drawLine(rect.right(), rect.top(), rect.right(), rect.top() + h);
      // The band's height is taken off the top, so the next level and the title share what is
      // left: 48 with a band of 12 leaves 36.
      rect.setTop(rect.top() + h);
    }
  }
  std::vector<TColor> umbra(2);
  GradientCulori(banda, culoareLinie, umbra);
  const bool fixa = aCol < FixedCols();
  for (int i = 0; i < 2; ++i) {
    p.setPen(CaQColor(umbra[size_t(i)]));
    // Free columns get a shaded bottom edge. The last fixed column gets just a small corner, where
    // its own shaded side begins in the rows below.
    if (!fixa) p.drawLine(rect.left(), rect.bottom() - 1 + i, rect.right(), rect.bottom() - 1 + i);
    else if (aCol == FixedCols() - 1) {
      p.drawLine(rect.right() - 1 + i, rect.bottom() - 1 + i, rect.right(), rect.bottom() - 1 + i);
      p.drawLine(rect.right() - 1 + i, rect.bottom() - 1 + i, rect.right() - 1 + i, rect.bottom());
    }
  }
  p.setPen(linieQ);
  // Column 0 keeps its horizontal header lines even when the option turns them off.
  const bool faraO = (optiuniGrid_ & goNuAfisezLiniiOrizontale) && aCol != 0;
  if (!faraO) p.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
  p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
  if (!faraO) p.drawLine(rect.right(), rect.bottom(), rect.left(), rect.bottom());
  if (!titlu.isEmpty()) {
    const QFontMetrics fm(fontTitlu);
    auto lat = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
    const QStringList linii = ImpacheteazaTitlul(titlu, rect.width() - 7, lat);
    const int h = fm.height();
    int y = rect.top() + (rect.height() - h * int(linii.size())) / 2;
    p.setFont(fontTitlu);
    p.setPen(CaQColor(clWindowText));
    // A title whose wrapped lines are too tall for the header is cut at the cell's inner edge
    // instead of running into its neighbours.
    p.setClipRect(rect.adjusted(3, 1, -3, -1));
    for (const QString& l : linii) {
      const int x = XAliniat(al, rect.left(), rect.right() + 1, lat(l));
      p.drawText(QRect(x, y, lat(l) + 1, h), Qt::AlignLeft | Qt::AlignVCenter, l);
      y += h;
    }
    p.setClipping(false);
  }
}

// ---------------------------------------------------------------- fade

void TKytVirtualGrid::MouseMoveGrid(int x, int y) {
  int c, r;
  MouseToCell(x, y, c, r);
  // Negative values mean the mouse is over no cell.
  if (c < 0 || r < 0) return;
  if (optiuniGrid_ & goSelectezLinia)
    for (int i = 0; i < ColCount(); ++i) ExtendedHotTest(i, r);
  else ExtendedHotTest(c, r);
}

// Nothing needs to be put out here: the timer reads the cursor position itself and notices that it
// has left.
void TKytVirtualGrid::leaveEvent(QEvent* e) { TKytCustomDrawGrid::leaveEvent(e); }

void TKytVirtualGrid::ExtendedHotTest(int aCol, int aRow) {
  const TGridRect z = ZonaMerge(aCol, aRow);
  auto aprinde = [&](int c, int r) -> int {  // -1 refused, 0 unchanged, 1 changed
    // Fixed columns and the header do not light up.
    if (c < FixedCols() || r < 1) return -1;
    const bool gol = aprinse_.Gol();
    const bool schimbat = aprinse_.AprindeCelula(c, r, z.Left, z.Top);
    // The timer runs only while something is lit; it starts with the first cell and Tic stops it
    // after the last.
    if (gol && !aprinse_.Gol() && !tic_.isActive()) tic_.start();
    return schimbat ? 1 : 0;
  };
  int rezultat = -1;
  // The first cell of the zone that is not refused stands for all of it. In a zone over columns 0
  // to 2 with one fixed column, column 0 is refused and column 1 is lit.
  for (int r = z.Top; r <= z.Bottom && rezultat < 0; ++r)
    for (int c = z.Left; c <= z.Right && rezultat < 0; ++c) rezultat = aprinde(c, r);
  if (rezultat == 1) InvalidateCellMerge(aCol, aRow, QStringLiteral("ExtendedHotTest"));
}

void TKytVirtualGrid::OnTickTack(int hotCol, int hotRow) {
  // The callback repaints whole zones, as a lit cell colours every part of its merged cell.
  aprinse_.OnTickTack(hotCol, hotRow, optiuniGrid_ & goSelectezLinia,
                      [this](int c, int r) { InvalidateCellMerge(c, r, QStringLiteral("OnTickTack")); });
}

void TKytVirtualGrid::Tic() {
  // The cursor is asked for its position at each tick, because no move events arrive once it is
  // outside the grid.
  const QPoint p = mapFromGlobal(QCursor::pos());
  int c, r;
  MouseToCell(p.x(), p.y(), c, r);
  if (c >= 0 && r >= 0 && !CitesteMergeID(c, r).isEmpty()) {
    const TGridRect z = ZonaMerge(c, r);
    // Cells are lit together with their zone's top left corner, so the hot cell has to be given by
    // the same corner.
    c = z.Left;
    r = z.Top;
  }
  OnTickTack(c, r);
  if (aprinse_.Gol()) tic_.stop();
}

}  // namespace taxsheets

#include "moc_KytVirtualGrid.cpp"
