/*
 * Fills a dialog with one month of the document's sheets. A rebuild makes one grid line per sheet
 * plus a total line, and a line holds just a sheet pointer and a month: the cell callbacks read
 * and write the amounts directly in the document. Since the pointers are raw, the lines must be
 * rebuilt whenever sheets are added to or removed from the document. Choosing another month
 * rebuilds the lines and then saves the document.
 */
#include "taxsheets/TabelLunar.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/WindowPlacement.h"
#include "taxsheets/Deschizatoare.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/Ferestre.h"

namespace taxsheets {

namespace {

// The grid's month columns start at its third column.
std::array<Valoare, 13>& ValoriLuna(TInfoFisa& f, int coloana) { return f.Luni(coloana - 2); }

// A month's amount in ten-thousandths; a month not filled counts 0.
long long SumaLuna(TInfoFisa& f, int coloana, int luna) {
  // The array has 13 places and the month, 1 to 12, is the index itself, so nothing is subtracted
  // here.
  const Valoare& v = ValoriLuna(f, coloana)[size_t(luna)];
  return v.EsteNul() ? 0 : v.CaBaniScalati();
}

}  // namespace

TTabelLunar::TTabelLunar(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TTabelLunar"));
  setWindowTitle(QStringLiteral("Tabele lunare cu salariile"));
  auto* l = new QVBoxLayout(this);
  auto* sus = new QHBoxLayout();
  Label1 = new QLabel(QStringLiteral("Luna curenta:"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("01: Ianuarie"), QStringLiteral("02: Februarie"), QStringLiteral("03: Martie"),
                       QStringLiteral("04: Aprilie"), QStringLiteral("05: Mai"), QStringLiteral("06: Iunie"),
                       QStringLiteral("07: Iulie"), QStringLiteral("08: August"), QStringLiteral("09: Septembrie"),
                       QStringLiteral("10: Octombrie"), QStringLiteral("11: Noiembrie"), QStringLiteral("12: Decembrie")});
  sus->addWidget(Label1);
  sus->addWidget(ComboBox1);
  sus->addStretch();
  l->addLayout(sus);
  G = new TKytVirtualGrid(this);
  G->setObjectName(QStringLiteral("G"));
  l->addWidget(G, 1);

  G->BeginUpdate();
  struct Def {
    const char* titlu;
    TKytTipDeDateColoana tip;
    int latime;
  };
  // The order of these rows fixes the column numbers that the cell callbacks rely on: 0 and 1 are
  // text, 2 to 6 are the amounts that ValoriLuna maps to series 0 to 4. Moving a row would show
  // another series under its title.
  const Def defs[] = {{"CNP", atString, 110},
                      {"Numele si prenumele", atString, 220},
                      {"Brut", atCurrency, 110},
                      {"Deducerea personala de baza", atCurrency, 110},
                      {"Deducerea suplimentara (sindicat)", atCurrency, 110},
                      {"Baza de calcul impozit", atCurrency, 110},
                      {"Impozit retinut", atCurrency, 110}};
  for (int i = 0; i < 7; ++i) {
    auto* c = G->Coloane().Add();
    c->SetNumeColoana(QString::fromLatin1(defs[i].titlu));
    c->SetTipDeDate(defs[i].tip);
    c->SetWidth(defs[i].latime);
    if (i >= 2) {
      c->SetUmbrela1(QStringLiteral("Cifre din statele de plata"));
      // The style is changed in a local copy, so it has to be handed back with SetStil to take
      // effect.
      TKytCuloriColoana s = c->Stil(1);
      s.Aliniere = taRightJustify;
      c->SetStil(1, s);
    }
  }
  G->SetNrColoaneFixe(2);
  G->EndUpdate();
  G->OnGetCellValue = [this](TKytVirtualGridLine* o, int c, TKytValoareDate& v) { GGetCellValue(o, c, v); };
  G->OnSetCellValue = [this](TKytVirtualGridLine* o, int c, TKytValoareDate& v) { GSetCellValue(o, c, v); };
  G->OnPotEdita = [this](TKytVirtualGridLine* o, int c, bool& p) { GPotEdita(o, c, p); };

  // An exception must not leave a slot and pass through Qt's event loop, so a failed rebuild or
  // save is shown here.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    try {
      ComboBox1Change();
    } catch (const std::exception& e) {
      ArataEroarea(e);
    }
  });
  resize(900, 600);
  foundation::MaximizeazaFereastra(this);
  // Signals are held back so that setting the month cannot start a rebuild of its own; the call
  // below does the first one.
  ComboBox1->blockSignals(true);
  ComboBox1->setCurrentIndex(0);
  ComboBox1->blockSignals(false);
  ReconstruiesteTabelul();
}

// The items stand in calendar order, so index 0 is month 1.
int TTabelLunar::Luna() const { return ComboBox1->currentIndex() + 1; }

void TTabelLunar::ComboBox1Change() { ReconstruiesteTabelul(); }

// Edits already live in the document, so clearing the lines loses none of them.
void TTabelLunar::ReconstruiesteTabelul() {
  G->BeginUpdate();
  try {
    G->Linii().Clear();
    const int luna = Luna();
    for (TInfoFisa* f : DocumentFise()->Fise().Elemente()) {
      auto l = std::make_unique<TLinieTabel>(&G->Linii());
      // GSetCellValue writes to this month, the one the line was built for, and does not ask the
      // combo box.
      l->Luna = luna;
      l->Fisa = f;
      G->Linii().Adauga(std::move(l));
    }
    // The total line keeps its null sheet, which is how the callbacks recognise it.
    auto total = std::make_unique<TLinieTabel>(&G->Linii());
    total->Atribute = 1;  // bold
    G->Linii().Adauga(std::move(total));
  } catch (...) {
    // Closes the update before passing the error on, so the grid is not left locked; the save is
    // then skipped.
    G->EndUpdate();
    throw;
  }
  G->EndUpdate();
  // Saving comes after EndUpdate, so a failed save finds the grid already released.
  SalveazaDocumentul();
}

void TTabelLunar::GGetCellValue(TKytVirtualGridLine* obj, int coloana, TKytValoareDate& v) {
  auto* l = static_cast<TLinieTabel*>(obj);
  if (l->Fisa) {
    if (coloana == 0) v.StabilesteString(platform::FromAnsi(l->Fisa->COD.CaText()));
    else if (coloana == 1) v.StabilesteString(platform::FromAnsi(l->Fisa->DENUMIRE.CaText()));
    else v.StabilesteCurrency(SumaLuna(*l->Fisa, coloana, l->Luna));
    return;
  }
  if (coloana == 0) v.StabilesteString(QStringLiteral("Total"));
  else if (coloana == 1) v.StabilesteString(QString());
  else {
    // The sum is worked out at each request instead of being stored, so it follows an edit without
    // a rebuild.
    long long suma = 0;
    const int luna = Luna();
    for (TInfoFisa* f : DocumentFise()->Fise().Elemente()) suma += SumaLuna(*f, coloana, luna);
    v.StabilesteCurrency(suma);
  }
}

void TTabelLunar::GPotEdita(TKytVirtualGridLine* obj, int coloana, bool& potEdita) {
  potEdita = static_cast<TLinieTabel*>(obj)->Fisa != nullptr && coloana >= 2 && coloana <= 6;
}

void TTabelLunar::GSetCellValue(TKytVirtualGridLine* obj, int coloana, TKytValoareDate& v) {
  auto* l = static_cast<TLinieTabel*>(obj);
  // Repeats the condition of GPotEdita, because the sheet pointer is followed below and the column
  // picks the series.
  if (!l->Fisa || coloana < 2 || coloana > 6) return;
  const long long zm = v.CitesteCurrency();
  Valoare& tinta = ValoriLuna(*l->Fisa, coloana)[size_t(l->Luna)];
  // The first half of the year holds whole lei (cut toward zero), the second four decimals.
  if (l->Luna <= 6) tinta = Valoare::DinInt64(zm / 10000);
  else tinta = Valoare::DinBaniScalati(zm);
  // An edit also changes the total line, and the stored value may differ from the typed one, so
  // the whole grid is redrawn.
  G->InvalidateGrid(QStringLiteral("GSetCellValue"));
}

void InregistreazaTabelLunar() {
  DeschizatoareFise().TabelLunar = [](QWidget* main) {
    TTabelLunar w(main);
    ArataModal(w, 2);
  };
}

}  // namespace taxsheets

#include "moc_TabelLunar.cpp"
