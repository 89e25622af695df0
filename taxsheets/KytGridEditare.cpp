// Keys and cell editing of the virtual grid: Enter or a typed key opens the
// editor form over the cell with the cell's value.
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include "foundation/controls/DataEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "taxsheets/Ferestre.h"
#include "taxsheets/KytGridEditor.h"
#include "taxsheets/KytVirtualGrid.h"

namespace taxsheets {

namespace {

// The range test relies on the order of the enum: a type inserted between atCurrency and
// atDataLung becomes editable without any change here.
bool TipEditabil(TKytTipDeDateColoana t) { return (t >= atCurrency && t <= atDataLung) || t == atCurrency4Zecimale; }

// Day numbers of the class library (0 is 30 December 1899).
QDate DinZile(double zile) { return QDate(1899, 12, 30).addDays(qint64(zile)); }
// Whole days only: DinZile cuts the fraction, so 2.75 opens as 1 January 1900 and comes back as 2.
double InZile(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

bool EsteIntreg(const QString& s, long long& v) {
  bool ok = false;
  v = s.toLongLong(&ok);
  return ok;
}

}  // namespace

// Ignores the key code and returns the text kept from the key event being handled.
QString TKytVirtualGrid::TextTasta(int) const { return textTasta_; }

// Row 0 is the header, so grid row n is line n - 1. On success `linie` and `v` are filled for
// EditeazaCelula; on false they must not be used, as they may be unset or half filled. OnPotEdita
// is asked last, and only about cells whose type is editable.
bool TKytVirtualGrid::PotEdita(int aCol, int aRow, TKytVirtualGridLine*& linie, TKytValoareDate& v) {
  if (aRow < 1 || aRow > Linii().Count() || aCol < 0 || aCol >= Coloane().Count()) return false;
  linie = Linii().Linie(aRow - 1);
  if (!CitesteValoareCelula(linie, Coloane().Coloana(aCol), v) || !TipEditabil(v.Tip())) return false;
  bool poate = true;
  if (OnPotEdita) OnPotEdita(linie, aCol, poate);
  return poate;
}

void TKytVirtualGrid::KeyDown(int key, Qt::KeyboardModifiers shift) {
  TKytVirtualGridLine* linie = nullptr;
  TKytValoareDate v;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Col() >= FixedCols() && Row() > 0) {
    // Enter is consumed even when the cell refuses editing, so the base grid does not see it from
    // a data cell.
    if (PotEdita(Col(), Row(), linie, v)) EditeazaCelula(Col(), Row(), QString(), linie, v);
    return;
  }
  // Digits, letters, the keypad and the function keys up to F11 open the editor.
  const bool cifra = key >= Qt::Key_0 && key <= Qt::Key_9;
  const bool litera = key >= Qt::Key_A && key <= Qt::Key_Z;
  const bool tastatura = tastaNumerica_ || (key >= Qt::Key_F1 && key <= Qt::Key_F11);
  // Ctrl and Alt combinations, keys on the header row and keys in an empty grid go on to the base
  // grid. A key that passes this test is consumed, whether or not the cell can be edited.
  if ((cifra || litera || tastatura) && !(shift & (Qt::ControlModifier | Qt::AltModifier)) && Row() != 0 &&
      Linii().Count() > 0) {
    if (PotEdita(Col(), Row(), linie, v)) {
      // Qt's digit key codes equal the character codes, so Key_5 from the keypad becomes "5".
      const QString initial = tastaNumerica_ && cifra ? QString(QChar(key)) : TextTasta(key);
      EditeazaCelula(Col(), Row(), initial, linie, v);
    }
    return;
  }
  TKytCustomDrawGrid::KeyDown(key, shift);
}

// For a merged cell the first and last cells of the zone are joined, so the form covers the whole
// zone and not just the current cell.
QRect TKytVirtualGrid::DreptunghiEditare(int aCol, int aRow) const {
  if (CitesteMergeID(aCol, aRow).isEmpty()) return CellRect(aCol, aRow);
  const TGridRect z = ZonaMerge(aCol, aRow);
  return CellRect(z.Left, z.Top).united(CellRect(z.Right, z.Bottom));
}


void TKytVirtualGrid::EditeazaCelula(int aCol, int aRow, const QString& textInitial, TKytVirtualGridLine* linie,
                                     TKytValoareDate& v) {
  TKytVirtualGridColumn* col = Coloane().Coloana(aCol);
  bool standard = true;
  if (col->OnApeleazaEditor) {
    // A column's own editor replaces the form unless its handler sets `standard` to true. When it
    // does not, the function returns without storing a value, repainting or moving the focus.
    standard = false;
    col->OnApeleazaEditor(linie, standard);
  }
  if (!standard) return;
  int rezultat = 0;
  {
    // The form lives only in this block, so it is destroyed before the grid takes the focus back
    // at the end.
    TKytVGridEditorForm f(this);
    const QRect r = DreptunghiEditare(aCol, aRow);
    f.setFixedHeight(r.height() + 1);
    f.move(mapToGlobal(r.topLeft()));
    // Convert first, then read the type: `tip` decides which editor is shown, how it is filled and
    // how the result is stored. If no conversion is possible, the value's own type is used
    // throughout.
    if (v.Tip() != col->TipDeDate() && PoateConverti(v.Tip(), col->TipDeDate())) v.ConvertesteLaTip(col->TipDeDate());
    const TKytTipDeDateColoana tip = v.Tip();
    // The editor takes the decimals the cell keeps, no more (a whole number
    // takes none: "12,5" is refused, not read as 12), and a character it
    // cannot read is refused naming the column.
    foundation::DenumesteCampul(f.Num, col->NumeColoana());
    f.Num->SetNrCifreDupaVirgula(tip == atInteger ? 0 : 2);
    switch (tip) {
      case atCurrency:
      case atInteger:
      case atIntegerDouaZecimale: f.AfiseazaEditorul(f.Num); break;
      case atCurrency4Zecimale:
        f.Num->SetNrCifreDupaVirgula(4);
        f.AfiseazaEditorul(f.Num);
        break;
      case atString: f.AfiseazaEditorul(f.Ed); break;
      default: f.AfiseazaEditorul(f.Date); break;
    }
    switch (tip) {
      case atCurrency: f.Num->SetAsCurrency(v.CitesteCurrency()); break;
      case atInteger: f.Num->SetFaraZecimale(v.CitesteInteger()); break;
      case atIntegerDouaZecimale: f.Num->SetCuDouaZecimale(v.CitesteIntegerDouaZecimale()); break;
      case atCurrency4Zecimale: f.Num->SetCuPatruZecimale(v.CitesteValoare(atCurrency4Zecimale).toLongLong()); break;
      case atString: f.Ed->setText(v.CitesteString()); break;
      default: f.Date->setDate(DinZile(v.CitesteValoare(tip).toDouble())); break;
    }
    f.Num->SetAutoSelectOnEnter(true);
    if (!textInitial.isEmpty()) {
      long long n = 0;
      const bool numeric = tip == atCurrency || tip == atInteger || tip == atIntegerDouaZecimale || tip == atCurrency4Zecimale;
      // Text that is not a whole number, such as a letter typed on a numeric cell, is dropped and
      // the form opens with the cell's value. Dates ignore the typed text as well.
      if (numeric && EsteIntreg(textInitial, n)) {
        // The scales differ: a typed 5 is passed as 50000 for currency and as 500 for the
        // two-decimal type.
        if (tip == atCurrency) f.Num->SetAsCurrency(n * 10000);
        else if (tip == atIntegerDouaZecimale) f.Num->SetCuDouaZecimale(n * 100);
        else f.Num->SetFaraZecimale(n);
        // The user goes on typing after what he typed.
        f.Num->SetAutoSelectOnEnter(false);
        f.Num->SetText(textInitial);
      } else if (tip == atString) {
        f.Ed->setText(textInitial);
        f.Ed->setCursorPosition(int(textInitial.size()));
        f.Ed->deselect();
        // Must be set before the form gets the focus below; with the text selected, the second key
        // would replace the first.
        f.EdSelecteazaLaFocus = false;
      }
    }
    if (tip == atString && OnGetVarianteText) {
      f.Variante.Clear();
      f.Mesaj.clear();
      {
        // The link exists only while the handler fills the list and is gone before the count is
        // read. A message without any variants still brings up the list.
        TListaLiniiDeDateFiltrareCautareLink link(&f.Variante);
        OnGetVarianteText(linie, aCol, link, f.Mesaj);
      }
      if (f.Variante.Count() > 0 || !f.Mesaj.isEmpty()) {
        if (f.Mesaj.isEmpty()) f.Mesaj = QStringLiteral("Nu gasesc elementul cautat");
        f.PregatesteListaDeVariante();
      }
    }
    if (f.width() < r.width()) f.AsazaPeLatime(r.width());
    if (f.ListaAfisata()) {
      const QScreen* ecran = screen();
      // With the form at y 700, 400 high and a list of 370, the bottom is 1100; on a screen ending
      // at 1079 the form moves up to 330, which leaves the edit box room to stay over the cell.
      const int jos = f.y() + f.height();
      if (ecran && jos > ecran->availableGeometry().bottom()) {
        f.move(f.x(), f.y() - f.PnListaDeVariante->height());
        f.RastoarnaLista();
      }
    }
    f.EditorAfisat()->setFocus();
    auto& afisare = AfisareEditor();
    // A function set in AfisareEditor runs in place of the modal display, and its return value is
    // judged the same way: anything but Accepted leaves the cell unchanged.
    rezultat = afisare ? afisare(f) : ArataModal(f, QDialog::Rejected);
    if (rezultat == QDialog::Accepted) {
      TKytValoareDate nou;
      switch (tip) {
        case atCurrency: nou.StabilesteCurrency(f.Num->AsCurrency()); break;
        case atInteger: nou.StabilesteInteger(int(f.Num->FaraZecimale())); break;
        case atIntegerDouaZecimale: nou.StabilesteIntegerDouaZecimale(int(f.Num->CuDouaZecimale())); break;
        case atCurrency4Zecimale: nou.StabilesteCurrency(f.Num->CuPatruZecimale()); break;
        case atString: nou.StabilesteString(f.Ed->text()); break;
        default: nou.StabilesteValoare(InZile(f.Date->date()), tip); break;
      }
      // `linie` and `col` were obtained before the form ran, so neither may be deleted while it is
      // open.
      StabilesteValoareCelula(linie, col, nou);
      InvalidateGrid(QStringLiteral("EditeazaCelula"));
    }
  }
  setFocus();
}

}  // namespace taxsheets
