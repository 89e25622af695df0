// The virtual grid of the tax-sheet program: one grid row per line object,
// in configured columns. It keeps no cell values: each cell's typed value is
// asked of the owner through OnGetCellValue, formatted by the column's data
// type, and edited values go back through OnSetCellValue. Columns carry ten
// colour sets (chosen by a line's style), two levels of group captions and a
// width; cells with equal merge ids join; the cell under the mouse lights up
// and fades; cells are edited in a pop-up form.
#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "taxsheets/KytGridBaza.h"
#include "taxsheets/KytGridDesen.h"

class QImage;

namespace taxsheets {

enum TKytTipDeDateColoana {
  atCurrency = 0,
  atInteger = 1,
  atIntegerDouaZecimale = 2,
  atString = 3,
  atDataScurtFaraAn = 4,
  atDataScurtCuAn = 5,
  atDataLung = 6,
  atAuto = 7,
  atAsk = 8,
  atCurrency4Zecimale = 9,
};
// The name of a data type in the grid's messages ("Currency", "Integer2Z", ...).
QString NumeTipDeDate(TKytTipDeDateColoana tip);
// Whether a value of one type can be read as another.
bool PoateConverti(TKytTipDeDateColoana din, TKytTipDeDateColoana in);

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A font with its colour, as the class library's font carries both.
struct TKytFont {
  QFont Font;
  TColor Culoare = clWindowText;
  bool operator==(const TKytFont& o) const { return Font == o.Font && Culoare == o.Culoare; }
};

// One typed cell value. Money (atCurrency, atCurrency4Zecimale) is held in
// ten-thousandths, whole numbers as integers, dates as day numbers.
class TKytValoareDate {
 public:
  TKytTipDeDateColoana Tip() const { return tip_; }
  const QVariant& Valoare() const { return v_; }
  // A value still of type atAuto or atAsk counts as not given.
  bool Data() const { return tip_ != atAuto && tip_ != atAsk; }

  void StabilesteCurrency(long long zeciMiimi) { Stabileste(qlonglong(zeciMiimi), atCurrency); }
  void StabilesteInteger(int v) { Stabileste(v, atInteger); }
  void StabilesteIntegerDouaZecimale(int sutimi) { Stabileste(sutimi, atIntegerDouaZecimale); }
  void StabilesteString(const QString& s) { Stabileste(s, atString); }
  void StabilesteDataScurtFaraAn(double d) { Stabileste(d, atDataScurtFaraAn); }
  void StabilesteDataScurtCuAn(double d) { Stabileste(d, atDataScurtCuAn); }
  void StabilesteDataLung(double d) { Stabileste(d, atDataLung); }
  void StabilesteValoare(const QVariant& v, TKytTipDeDateColoana tip) { Stabileste(v, tip); }

  long long CitesteCurrency() const { return CitesteValoare(atCurrency).toLongLong(); }
  int CitesteInteger() const { return CitesteValoare(atInteger).toInt(); }
  int CitesteIntegerDouaZecimale() const { return CitesteValoare(atIntegerDouaZecimale).toInt(); }
  QString CitesteString() const { return CitesteValoare(atString).toString(); }
  double CitesteDataScurtFaraAn() const { return CitesteValoare(atDataScurtFaraAn).toDouble(); }
  double CitesteDataScurtCuAn() const { return CitesteValoare(atDataScurtCuAn).toDouble(); }
  double CitesteDataLung() const { return CitesteValoare(atDataLung).toDouble(); }
  // Raises "Tip incorect: ..." when the value cannot be read as that type.
  QVariant CitesteValoare(TKytTipDeDateColoana tip) const;
  void ConvertesteLaTip(TKytTipDeDateColoana tip);

 private:
  void Stabileste(const QVariant& v, TKytTipDeDateColoana tip) {
    v_ = v;
    tip_ = tip;
  }
  TKytTipDeDateColoana tip_ = atAuto;
  QVariant v_;
};

class TKytVirtualGrid;
class TKytVirtualGridList;
class TKytVirtualGridColumn;

// One line of the grid; owners derive from it to carry their data.
class TKytVirtualGridLine {
 public:
  explicit TKytVirtualGridLine(TKytVirtualGridList* lista) : Lista(lista) {}
  virtual ~TKytVirtualGridLine() = default;
  TKytVirtualGridList* Lista;
  int Stil() const { return stil_; }
  // Raises "Stil trebuie sa fie de la 1 la 10" outside 1..10.
  void SetStil(int stil);
  TColor CuloareFundal = clNone;
  TColor CuloareFont = clNone;
  // 1 bold on, 2 bold off, 4 italic on, 8 italic off, 16/32/64/128 font size 6/8/10/11.
  unsigned char Atribute = 0;
  unsigned char InaltimeRand = 0;  // 0: the grid's default row height

 private:
  int stil_ = 1;
};

class TKytDTVirtualGridLine : public TKytVirtualGridLine {
 public:
  using TKytVirtualGridLine::TKytVirtualGridLine;
};

// The lines of one grid (owned).
class TKytVirtualGridList {
 public:
  explicit TKytVirtualGridList(TKytVirtualGrid* grid) : grid_(grid) {}
  // Appends a line inside an update bracket of the grid.
  TKytVirtualGridLine* Adauga(std::unique_ptr<TKytVirtualGridLine> linie);
  void Clear();
  TKytVirtualGridLine* Linie(int i) const { return linii_.at(size_t(i)).get(); }
  int Count() const { return int(linii_.size()); }
  TKytVirtualGrid* Grid() const { return grid_; }

 private:
  TKytVirtualGrid* grid_;
  std::vector<std::unique_ptr<TKytVirtualGridLine>> linii_;
};

// One colour set of a column.
class TKytCuloriColoana {
 public:
  TKytCuloriColoana();
  int ImageIndex = -1;
  int Indent = -1;
  TAlignment Aliniere = taLeftJustify;
  TColor CuloareBackgroundNormal = clWindow;
  TColor CuloareBackgroundSelectat = clHighlight;
  TKytFont FontNormal;
  TKytFont FontSelectat;
  bool Activ = false;
};

class TKytVirtualGridColumns;

class TKytVirtualGridColumn {
 public:
  explicit TKytVirtualGridColumn(TKytVirtualGridColumns* coloane);

  TKytTipDeDateColoana TipDeDate() const { return tip_; }
  void SetTipDeDate(TKytTipDeDateColoana t);
  const QString& NumeColoana() const { return nume_; }
  void SetNumeColoana(const QString& s);
  const QString& Umbrela1() const { return umbrela1_; }
  void SetUmbrela1(const QString& s);
  const QString& Umbrela2() const { return umbrela2_; }
  void SetUmbrela2(const QString& s);
  TColor CuloareHeader() const { return culoareHeader_; }
  void SetCuloareHeader(TColor c);
  TAlignment AliniereTextInHeader() const { return aliniereHeader_; }
  void SetAliniereTextInHeader(TAlignment a);
  const TKytFont& FontUmbrela1() const { return fontUmbrela_[0]; }
  const TKytFont& FontUmbrela2() const { return fontUmbrela_[1]; }
  void SetFontUmbrela1(const TKytFont& f);
  void SetFontUmbrela2(const TKytFont& f);
  TColor CuloareUmbrela1() const { return culoareUmbrela_[0]; }
  TColor CuloareUmbrela2() const { return culoareUmbrela_[1]; }
  void SetCuloareUmbrela1(TColor c);
  void SetCuloareUmbrela2(TColor c);
  // Colour set n (1..10); raises "Sunt definite stiluri de la 1 la 10" otherwise.
  const TKytCuloriColoana& Stil(int n) const;
  void SetStil(int n, const TKytCuloriColoana& s);
  int Width() const { return latime_; }
  void SetWidth(int w);

  // The column's text of a line, given directly (no value, no formatting).
  std::function<void(TKytVirtualGridLine*, QString&)> OnGetText;
  std::function<void(TKytVirtualGridLine*, TKytTipDeDateColoana&)> OnGetTipDeDate;
  std::function<void(TKytVirtualGridLine*, int, int&)> OnGetImageIndex;
  // Before editing: the standard editor is used only when it sets the flag.
  std::function<void(TKytVirtualGridLine*, bool&)> OnApeleazaEditor;
  bool AllowMultiLineGridPrint = false;

  int Index() const;
  TKytVirtualGrid* Grid() const;
  QString NumeAfisat() const;
  void Assign(const TKytVirtualGridColumn& alta);
  // The text of the column's cell in a line; raises the type mismatch.
  QString TextCelula(TKytVirtualGridLine* linie) const;
  void InvalidateGrid() const;

  // Kept for the rebuild: the widths when the last update began.
  int LatimeLaActualizare = 0;
  int LatimeEcranLaActualizare = 0;
  bool LatimeAplicata = false;

 private:
  TKytVirtualGridColumns* coloane_;
  TKytTipDeDateColoana tip_ = atString;
  QString nume_, umbrela1_, umbrela2_;
  TColor culoareHeader_ = kCuloareAntet;
  TAlignment aliniereHeader_ = taCenter;
  std::array<TKytFont, 2> fontUmbrela_;
  std::array<TColor, 2> culoareUmbrela_{clNone, clNone};
  std::array<TKytCuloriColoana, 10> stiluri_;
  int latime_ = 128;
};

class TKytVirtualGridColumns {
 public:
  explicit TKytVirtualGridColumns(TKytVirtualGrid* grid) : grid_(grid) {}
  TKytVirtualGridColumn* Add();
  void Delete(int i);
  void Clear();
  int Count() const { return int(coloane_.size()); }
  TKytVirtualGridColumn* Coloana(int i) const { return coloane_.at(size_t(i)).get(); }
  int IndexOf(const TKytVirtualGridColumn* c) const;
  TKytVirtualGrid* Grid() const { return grid_; }
  void Assign(const TKytVirtualGridColumns& alte);

 private:
  void Notifica();
  TKytVirtualGrid* grid_;
  std::vector<std::unique_ptr<TKytVirtualGridColumn>> coloane_;
};

enum TKytGridOption : unsigned { goSelectezLinia = 1, goNuAfisezLiniiVerticale = 2, goNuAfisezLiniiOrizontale = 4 };

class TListaLiniiDeDateFiltrareCautareLink;
class TKytVGridEditorForm;

class TKytVirtualGrid : public TKytCustomDrawGrid {
  Q_OBJECT
 public:
  explicit TKytVirtualGrid(QWidget* parent = nullptr);
  ~TKytVirtualGrid() override;

  TKytVirtualGridColumns& Coloane() { return *coloane_; }
  const TKytVirtualGridColumns& Coloane() const { return *coloane_; }
  TKytVirtualGridList& Linii() { return *linii_; }
  const TKytVirtualGridList& Linii() const { return *linii_; }

  int HeaderHeight() const;
  void SetHeaderHeight(int h);
  int NrColoaneFixe() const { return nrColoaneFixe_; }
  void SetNrColoaneFixe(int n);
  unsigned Optiuni() const { return optiuniGrid_; }
  void SetOptiuni(unsigned o);
  // Images drawn at the left of cells; the grid forgets them when they go.
  std::vector<QImage>* ListaDeImagini = nullptr;

  void BeginUpdate();
  // Raises "EndUpdate fara BeginUpdate" without a matching BeginUpdate.
  void EndUpdate();
  int NivelActualizare() const { return actualizare_; }
  // Lays the rows and columns out after the lines and columns.
  void ActualizeazaImagineGrid();
  // How many times the layout was rebuilt (the tests watch it).
  int NumarReconstructii() const { return reconstructii_; }

  bool CitesteValoareCelula(TKytVirtualGridLine* linie, const TKytVirtualGridColumn* col, TKytValoareDate& v);
  void StabilesteValoareCelula(TKytVirtualGridLine* linie, const TKytVirtualGridColumn* col, TKytValoareDate& v);
  // The merge id of a cell (grid coordinates); empty outside the lines.
  QString CitesteMergeID(int aCol, int aRow) const;
  TGridRect ZonaMerge(int aCol, int aRow) const;
  void InvalidateCellMerge(int aCol, int aRow, const QString& motiv);

  // Overrides of the base grid.
  void InvalidateGrid(const QString& motiv) override;
  void DrawCell(QPainter& p, int aCol, int aRow, const QRect& rect, unsigned state) override;
  TGridRect GetSelection() const override;
  void InvalidateCol(int aCol) override;
  void InvalidateRow(int aRow) override;
  void MoveCurrent(int aCol, int aRow, bool moveAnchor, bool show) override;
  void StepUp(TGridCoord& c) override;
  void StepDown(TGridCoord& c) override;
  void StepLeft(TGridCoord& c) override;
  void StepRight(TGridCoord& c) override;
  void KeyDown(int key, Qt::KeyboardModifiers shift) override;

  // Editing of one cell in the pop-up form; v holds the cell's value.
  void EditeazaCelula(int aCol, int aRow, const QString& textInitial, TKytVirtualGridLine* linie, TKytValoareDate& v);
  QRect DreptunghiEditare(int aCol, int aRow) const;
  // The text the key of the event being handled produces (empty when none).
  QString TextTasta(int key) const;
  // How the form is shown; tests replace it to act in the form.
  static std::function<int(TKytVGridEditorForm&)>& AfisareEditor();

  // The fade: lights the cell (and its merged range) under the mouse.
  void ExtendedHotTest(int aCol, int aRow);
  // One tick of the fade for the cell under the mouse (-1, -1 outside).
  void OnTickTack(int hotCol, int hotRow);
  // The timer's tick: finds the cell under the mouse.
  void Tic();
  const TKytListaCeluleGrid& CeluleAprinse() const { return aprinse_; }
  bool FadeActiv() const { return tic_.isActive(); }

  // Events.
  std::function<void(TKytVirtualGridLine*, int, TKytValoareDate&)> OnGetCellValue;
  std::function<void(TKytVirtualGridLine*, int, TKytValoareDate&)> OnSetCellValue;
  std::function<void(TKytVirtualGridLine*, int, bool&)> OnPotEdita;
  std::function<void(TKytVirtualGridLine*, int, TColor&, TKytFont&)> OnFormatCell;
  std::function<void(TKytVirtualGridLine*, TKytValoareDate&, int, QString&)> OnCustomText;
  std::function<void(TKytVirtualGridLine*, int, int&)> OnGetImageIndex;
  std::function<void(TKytVirtualGridLine*, int, TListaLiniiDeDateFiltrareCautareLink&, QString&)> OnGetVarianteText;
  std::function<void(TKytVirtualGridLine*, int, QString&)> OnGetMergeID;

  // Report texts the forms set; the grid does not read them.
  QString TitluMare = QStringLiteral("TITLUL MARE"), TitluMic = QStringLiteral("TITLUL MIC");
  QString AntetLinia1 = QStringLiteral("Linia #1 din antet"), AntetLinia2 = QStringLiteral("Linia #2 din antet"),
          AntetLinia3 = QStringLiteral("Linia #3 din antet");
  QString TitluDreaptaSus, TitluDreaptaSus2, TitluDreaptaSus3;
  QString InfoSemnaturi, InfoSemnaturi_nume1, InfoSemnaturi_nume2, InfoSemnaturi_nume3;
  QString InfoSemnaturi_func1, InfoSemnaturi_func2, InfoSemnaturi_func3;
  QString InfoSemnaturi_func1_bis, InfoSemnaturi_func2_bis, InfoSemnaturi_func3_bis;
  bool PrintPortrait = false, MarginiSubtiri = false;
  QString BuildVersion() const { return QStringLiteral("#1"); }

 protected:
  void MouseMoveGrid(int x, int y) override;
  void leaveEvent(QEvent* e) override;

 private:
  void DrawAntet(QPainter& p, int aCol, const QRect& rect);
  void DrawDate(QPainter& p, int aCol, int aRow, QRect rect, unsigned state);
  void TestForceRePaint();
  void EroareLaDesen(const std::exception& e);
  bool PotEdita(int aCol, int aRow, TKytVirtualGridLine*& linie, TKytValoareDate& v);

  std::unique_ptr<TKytVirtualGridColumns> coloane_;
  std::unique_ptr<TKytVirtualGridList> linii_;
  int nrColoaneFixe_ = 1;
  unsigned optiuniGrid_ = 0;
  int actualizare_ = 0;
  int reconstructii_ = 0;
  bool distrug_ = false;
  QString stangaSusDesenat_;
  TKytListaCeluleGrid aprinse_;
  QTimer tic_;
  bool eroareAratata_ = false;
};

}  // namespace taxsheets
