/*
 * Builds and runs the modal dialog in which one annual tax sheet is edited. IncarcaFisa or
 * IncarcaFisaNoua fills the controls and Sume, the store of monthly amounts that the grid reads
 * and writes through callbacks. A change of a date or of an amount goes through Recalculeaza,
 * which applies the employment period to Sume and refreshes the totals and the dependants' month
 * boxes. Ok closes the dialog with 1 once the check finds nothing to report, and ShowModal then
 * copies controls and Sume into FisaEditata, or into a new sheet of the document when that is
 * null. Renunt closes with 2 and copies nothing.
 */
#include "taxsheets/EdFisa.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/WindowPlacement.h"
#include "foundation/controls/DataEdit.h"
#include "foundation/controls/GardaText.h"
#include "platform/MessageSink.h"
#include "taxsheets/Ferestre.h"

namespace taxsheets {

namespace {

const char* const kLuniEdFisa[12] = {"ian", "feb", "mar", "apr", "mai", "iun",
                                     "iul", "aug", "sep", "oct", "nov", "dec"};

// The colour's low byte is red, the next green and the third blue, so an rgb of 0x102030 gives red
// 0x30, green 0x20 and blue 0x10.
QColor CuloareQt(TColor c) {
  const TColor rgb = CuloareRgb(c);
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

platform::TDateTime DinQDate(const QDate& d) { return platform::EncodeDate(d.year(), d.month(), d.day()); }

// Drops the time of day, since QDate holds the day alone.
QDate InQDate(platform::TDateTime t) {
  int a, l, z;
  platform::DecodeDate(t, a, l, z);
  return QDate(a, l, z);
}

// The sheet's flags are texts, "X" for set and "" for not set; IncarcaFisa takes a value other
// than "X" as not set.
Valoare Bifa(bool b) { return Valoare::DinText(b ? "X" : ""); }

}  // namespace

// ---- a dependant

TFrmPersoanaIntretinuta::TFrmPersoanaIntretinuta(int numar, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("P%1").arg(numar));
  auto* g = new QGridLayout(this);
  g->setContentsMargins(2, 0, 2, 0);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(0);
  Numar = new QLabel(QString::number(numar), this);
  Numar->setObjectName(QStringLiteral("Numar"));
  Numar->setFixedWidth(18);
  Numar->setAlignment(Qt::AlignCenter);
  Numar->setFrameShape(QFrame::Panel);
  g->addWidget(Numar, 1, 0);
  CNP = new QLineEdit(this);
  CNP->setObjectName(QStringLiteral("CNP"));
  CNP->setFixedWidth(130);
  QPalette p = CNP->palette();
  p.setColor(QPalette::Base, CuloareQt(clInfoBk));
  CNP->setPalette(p);
  g->addWidget(CNP, 1, 1);
  for (int m = 0; m < 12; ++m) {
    // The label and the box of a month carry the same number after their first letter (X3 and L3
    // for March). XEnter and XExit find the label through that, so the two names must change
    // together.
    X[size_t(m)] = new QLabel(QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')), this);
    X[size_t(m)]->setObjectName(QStringLiteral("X%1").arg(m + 1));
    X[size_t(m)]->setAlignment(Qt::AlignCenter);
    L[size_t(m)] = new QCheckBox(this);
    L[size_t(m)]->setObjectName(QStringLiteral("L%1").arg(m + 1));
    // Focus changes of the box reach eventFilter, which highlights the month's label.
    L[size_t(m)]->installEventFilter(this);
    // Grid columns 0 and 1 hold the row number and the personal code, so month index m sits in
    // column m + 2, from 2 to 13; column 14 takes the spare width.
    g->addWidget(X[size_t(m)], 0, m + 2, Qt::AlignCenter);
    g->addWidget(L[size_t(m)], 1, m + 2, Qt::AlignCenter);
  }
  g->setColumnStretch(14, 1);
}

// Hides the code and the month boxes but leaves the number and the month labels in view, greyed by
// the disabled frame. Enabling the frame does not enable a month box that Recalculeaza disabled
// itself: Qt keeps an explicit disable on the child.
void TFrmPersoanaIntretinuta::SetActiv(bool activ) {
  CNP->setVisible(activ);
  for (QCheckBox* c : L) c->setVisible(activ);
  setEnabled(activ);
}

// For box L11 the name looked up is "X11". findChild searches this frame alone, so the same
// month's label of another dependant is not touched.
void TFrmPersoanaIntretinuta::XEnter(QCheckBox* caseta) {
  // The label of the same month: "X" and the box's name after its first character.
  if (auto* e = findChild<QLabel*>(QStringLiteral("X") + caseta->objectName().mid(1))) {
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    e->setStyleSheet(QStringLiteral("color: blue"));
  }
}

void TFrmPersoanaIntretinuta::XExit(QCheckBox* caseta) {
  if (auto* e = findChild<QLabel*>(QStringLiteral("X") + caseta->objectName().mid(1))) {
    QFont f = e->font();
    f.setBold(false);
    e->setFont(f);
    e->setStyleSheet(QString());
  }
}

// Returns the base class's answer, so the focus event still reaches the box after the label has
// changed.
bool TFrmPersoanaIntretinuta::eventFilter(QObject* o, QEvent* e) {
  if (auto* c = qobject_cast<QCheckBox*>(o)) {
    if (e->type() == QEvent::FocusIn) XEnter(c);
    if (e->type() == QEvent::FocusOut) XExit(c);
  }
  return QFrame::eventFilter(o, e);
}

// ---- the editor

TEdFisa::TEdFisa(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EdFisa"));
  setWindowTitle(QStringLiteral("Fisa Fiscala"));
  auto* exterior = new QHBoxLayout(this);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  // The scroll area leaves the content's size alone; ScrollBox1Resize sets its width when the
  // viewport reports a resize through the event filter below.
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->viewport()->installEventFilter(this);
  exterior->addWidget(ScrollBox1, 1);
  auto* butoane = new QVBoxLayout;
  RzBitBtn1 = new QPushButton(QStringLiteral("Ok"), this);
  RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
  RzBitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
  RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
  for (QPushButton* b : {RzBitBtn1, RzBitBtn2}) {
    // QDialog makes its push buttons auto-default, so without this Enter in a text field would
    // press Ok.
    b->setAutoDefault(false);
    b->setMinimumSize(90, 36);
    butoane->addWidget(b);
  }
  butoane->addStretch();
  exterior->addLayout(butoane);

  // Has no parent until ScrollBox1->setWidget takes it over at the end of the layout; the sections
  // are built inside it first so that adjustSize can measure them.
  interior_ = new QWidget;
  interior_->setObjectName(QStringLiteral("Interior"));
  auto* v = new QVBoxLayout(interior_);
  Titlu = new QLabel(QStringLiteral("FISA FISCALA"), interior_);
  QFont mare = Titlu->font();
  mare.setBold(true);
  mare.setPointSize(mare.pointSize() + 6);
  Titlu->setFont(mare);
  Titlu->setAlignment(Qt::AlignCenter);
  Subtitlu =
      new QLabel(QStringLiteral("privind veniturile din salarii pentru anul ") + QString::number(kAnFiscal), interior_);
  Subtitlu->setAlignment(Qt::AlignCenter);
  v->addWidget(Titlu);
  v->addWidget(Subtitlu);

  // Kind of sheet and flags.
  auto* fel = new QGroupBox(interior_);
  auto* gf = new QGridLayout(fel);
  FF1 = new QCheckBox(QStringLiteral("1. La functia de baza"), fel);
  FF1->setObjectName(QStringLiteral("FF1"));
  FF2 = new QCheckBox(QStringLiteral("2. In afara functiei de baza"), fel);
  FF2->setObjectName(QStringLiteral("FF2"));
  RzCheckBox11 = new QCheckBox(QStringLiteral("3. Rectificativa"), fel);
  RzCheckBox11->setObjectName(QStringLiteral("RzCheckBox11"));
  RzCheckBox12 = new QCheckBox(QStringLiteral("4. Misiune in strain."), fel);
  RzCheckBox12->setObjectName(QStringLiteral("RzCheckBox12"));
  gf->addWidget(FF1, 0, 0);
  gf->addWidget(FF2, 1, 0);
  gf->addWidget(RzCheckBox11, 0, 1);
  gf->addWidget(RzCheckBox12, 1, 1);
  auto* tv = new QHBoxLayout;
  tv->addWidget(new QLabel(QStringLiteral("Tip venit:"), fel));
  for (int i = 0; i < 7; ++i) {
    TV[size_t(i)] = new QCheckBox(QStringLiteral("0%1").arg(i + 1), fel);
    TV[size_t(i)]->setObjectName(QStringLiteral("TV%1").arg(i + 1));
    tv->addWidget(TV[size_t(i)]);
  }
  tv->addStretch();
  gf->addLayout(tv, 2, 0, 1, 3);
  gf->setColumnStretch(2, 1);
  v->addWidget(fel);

  auto* id = new QGroupBox(QStringLiteral(" II. Date de identificare angajat "), interior_);
  auto* gi = new QGridLayout(id);
  // Takes two grid rows, the label at `rand` and the field under it, which is why the calls pass
  // 0, 2 and 4.
  auto edit = [&](const char* nume, const QString& eticheta, int rand) {
    gi->addWidget(new QLabel(eticheta, id), rand, 0);
    auto* e = new QLineEdit(id);
    e->setObjectName(QLatin1String(nume));
    gi->addWidget(e, rand + 1, 0);
    return e;
  };
  RzEdit1 = edit("RzEdit1", QStringLiteral("Cod Numeric Personal"), 0);
  RzEdit1->setMaximumWidth(200);
  RzEdit2 = edit("RzEdit2", QStringLiteral("Numele si prenumele"), 2);
  RzEdit3 = edit("RzEdit3",
                 QStringLiteral("Adresa (Judet/Sector, Localitate, Strada, Nr, Bloc, Scara, Ap, Cod postal, Tel, Fax, "
                                "eMail)"),
                 4);
  // The tax-office file keeps the name and the address in 200 characters each.
  foundation::LimiteazaTextul(RzEdit2, 200, QStringLiteral("Numele si prenumele"));
  foundation::LimiteazaTextul(RzEdit3, 200, QStringLiteral("Adresa"));
  v->addWidget(id);

  auto* per = new QGroupBox(QStringLiteral(" III. Date privind perioada angajarii "), interior_);
  auto* gp = new QGridLayout(per);
  RzCheckBox1 = new QCheckBox(QStringLiteral("Se specifica data angajarii:"), per);
  RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
  RzDateTimeEdit1 = new foundation::TDataEdit(per);
  RzDateTimeEdit1->setObjectName(QStringLiteral("RzDateTimeEdit1"));
  RzCheckBox2 = new QCheckBox(QStringLiteral("Se specifica data incetarii activitatii:"), per);
  RzCheckBox2->setObjectName(QStringLiteral("RzCheckBox2"));
  RzDateTimeEdit2 = new foundation::TDataEdit(per);
  RzDateTimeEdit2->setObjectName(QStringLiteral("RzDateTimeEdit2"));
  // Typed whole over a selection or picked from the calendar; a date that
  // does not exist, or lies outside the sheet's year (which "Ok" would
  // refuse), is refused where it is typed.
  RzDateTimeEdit1->setDate(QDate(kAnFiscal, 1, 1));
  RzDateTimeEdit2->setDate(QDate(kAnFiscal, 12, 31));
  RzDateTimeEdit1->SetInterval(QDate(kAnFiscal, 1, 1), QDate(kAnFiscal, 12, 31),
                               QStringLiteral("data angajării trebuie să fie din anul %1, al fişei").arg(kAnFiscal));
  RzDateTimeEdit2->SetInterval(
      QDate(kAnFiscal, 1, 1), QDate(kAnFiscal, 12, 31),
      QStringLiteral("data încetării activităţii trebuie să fie din anul %1, al fişei").arg(kAnFiscal));
  // Both dates start disabled, matching their unticked boxes; a click on the box or a loaded date
  // enables them.
  for (foundation::TDataEdit* d : {RzDateTimeEdit1, RzDateTimeEdit2}) {
    d->SetCuBaraOblica();
    d->SetCalendar(true);
    d->setEnabled(false);
  }
  gp->addWidget(RzCheckBox1, 0, 0);
  gp->addWidget(RzDateTimeEdit1, 0, 1);
  gp->addWidget(RzCheckBox2, 1, 0);
  gp->addWidget(RzDateTimeEdit2, 1, 1);
  gp->setColumnStretch(2, 1);
  v->addWidget(per);

  auto* ded = new QGroupBox(QStringLiteral(" IV. Deduceri personale:"), interior_);
  auto* gd = new QVBoxLayout(ded);
  gd->setSpacing(2);
  gd->addWidget(new QLabel(QStringLiteral("Persoane aflate in intretinere:"), ded));
  // Row k of the form stands for dependant k of the sheet, counted from 0, while the number shown
  // and the object name start at 1.
  for (int i = 0; i < 8; ++i) {
    P[size_t(i)] = new TFrmPersoanaIntretinuta(i + 1, ded);
    gd->addWidget(P[size_t(i)]);
  }
  v->addWidget(ded);

  auto* calc = new QGroupBox(QStringLiteral(" V. Calculul impozitului pe veniturile din salarii "), interior_);
  auto* gc = new QVBoxLayout(calc);
  G2 = new TKytVirtualGrid(calc);
  G2->setObjectName(QStringLiteral("G2"));
  G2->BeginUpdate();
  struct Def {
    const char* nume;
    TKytTipDeDateColoana tip;
    int latime;
  };
  // Column 0 is the month; columns 1 to 5 follow the order of TInfoFisa::Luni, shifted by one.
  // Grid column 3 is therefore index 2 of Sume and of Luni, other deductions. Reordering these
  // entries means changing that mapping in the callbacks too.
  const Def defs[] = {{"Luna", atString, 75},
                      {"Venit brut", atCurrency, 100},
                      {"Deduceri personale", atCurrency, 100},
                      {"Alte deduceri", atCurrency, 100},
                      {"Venit baza de calcul", atCurrency, 100},
                      {"Impozit lunar calculat si retinut", atCurrency, 100}};
  for (int i = 0; i < 6; ++i) {
    auto* c = G2->Coloane().Add();
    c->SetNumeColoana(QString::fromLatin1(defs[i].nume));
    c->SetTipDeDate(defs[i].tip);
    c->SetWidth(defs[i].latime);
    c->SetAliniereTextInHeader(taCenter);
    if (i > 0) {
      // The style is taken as a copy, changed and set back, for the amount columns alone; the
      // month column keeps its alignment.
      TKytCuloriColoana s = c->Stil(1);
      s.Aliniere = taRightJustify;
      c->SetStil(1, s);
    }
  }
  G2->SetNrColoaneFixe(1);
  G2->SetHeaderHeight(48);
  // The lines go in by month order, so that LiniaLunii can find month m at index m - 1.
  for (int m = 1; m <= 12; ++m) {
    auto l = std::make_unique<TDumbLine>(&G2->Linii());
    l->Luna = m;
    G2->Linii().Adauga(std::move(l));
  }
  G2->EndUpdate();
  // Room for the 48 pixel header and twelve rows with one pixel more for each, plus 8. The width
  // below is that of the columns, 75 + 5 * 100, plus 24.
  G2->setMinimumHeight(48 + 12 * (G2->DefaultRowHeight() + 1) + 8);
  G2->setMinimumWidth(75 + 5 * 100 + 24);
  // The grid's lines carry only their month number; the amounts stay in Sume, which these
  // callbacks read and write. A change made to Sume elsewhere shows once the grid is invalidated.
  G2->OnGetCellValue = [this](TKytVirtualGridLine* l, int c, TKytValoareDate& x) { G2GetCellValue(l, c, x); };
  G2->OnSetCellValue = [this](TKytVirtualGridLine* l, int c, TKytValoareDate& x) { R(l, c, x); };
  G2->OnPotEdita = [this](TKytVirtualGridLine* l, int c, bool& p) { G2PotEdita(l, c, p); };
  G2->OnFormatCell = [this](TKytVirtualGridLine* l, int c, TColor& b, TKytFont& f) { G2FormatCell(l, c, b, f); };
  gc->addWidget(G2);
  for (int i = 0; i < 5; ++i) {
    Totaluri[size_t(i)] = new QLabel(calc);
    Totaluri[size_t(i)]->setObjectName(QStringLiteral("Total%1").arg(i + 1));
    gc->addWidget(Totaluri[size_t(i)]);
  }
  QFont gros = Totaluri[4]->font();
  gros.setBold(true);
  Totaluri[4]->setFont(gros);
  v->addWidget(calc);
  interior_->adjustSize();
  ScrollBox1->setWidget(interior_);

  // Wraps a handler so that a standard exception is shown to the user here instead of passing
  // through Qt's signal delivery, which does not support exceptions.
  auto protejat = [this](auto f) {
    return [this, f] {
      try {
        f();
      } catch (const std::exception& e) {
        ArataEroarea(e);
      }
    };
  };
  // The boxes are connected through clicked, which setChecked does not emit, so ticks set by code
  // do not run these handlers. The connections come after the controls are built: the start dates
  // set earlier cannot call Recalculeaza before the grid and the totals exist.
  connect(FF1, &QCheckBox::clicked, this, protejat([this] { BifaExclusiva(FF1, GrupFF()); }));
  connect(FF2, &QCheckBox::clicked, this, protejat([this] { BifaExclusiva(FF2, GrupFF()); }));
  for (QCheckBox* c : TV) connect(c, &QCheckBox::clicked, this, protejat([this, c] { BifaExclusiva(c, GrupTV()); }));
  connect(RzCheckBox1, &QCheckBox::clicked, this, protejat([this] { RzCheckBox1Click(); }));
  connect(RzCheckBox2, &QCheckBox::clicked, this, protejat([this] { RzCheckBox2Click(); }));
  connect(RzDateTimeEdit1, &foundation::TDataEdit::dateChanged, this, protejat([this] { Recalculeaza(); }));
  connect(RzDateTimeEdit2, &foundation::TDataEdit::dateChanged, this, protejat([this] { Recalculeaza(); }));
  connect(RzBitBtn1, &QPushButton::clicked, this, protejat([this] { RzBitBtn1Click(); }));
  connect(RzBitBtn2, &QPushButton::clicked, this, [this] { done(2); });
  resize(960, 720);
  foundation::MaximizeazaFereastra(this);
}

bool TEdFisa::eventFilter(QObject* o, QEvent* e) {
  if (o == ScrollBox1->viewport() && e->type() == QEvent::Resize) ScrollBox1Resize();
  return QDialog::eventFilter(o, e);
}

// With a viewport of 900 the content becomes 868 wide. With one of 600 and a minimum hint of 700
// it stays at 700 and the area scrolls sideways. Nothing is done when the width already fits.
void TEdFisa::ScrollBox1Resize() {
  // The sections are 32 pixels narrower than the scroll box.
  const int w = std::max(ScrollBox1->viewport()->width() - 32, interior_->minimumSizeHint().width());
  if (interior_->width() != w) interior_->resize(w, interior_->sizeHint().height());
}

// Takes a month from 1 to 12. The cast holds because the constructor puts only TDumbLine objects
// in the grid.
TDumbLine* TEdFisa::LiniaLunii(int luna) const { return static_cast<TDumbLine*>(G2->Linii().Linie(luna - 1)); }

// Sets a box from code and then applies the group rule itself, as setChecked emits no click. A
// request to untick the group's ticked box leaves it ticked, because BifaExclusiva ticks it again;
// the mark moves only when another box is ticked.
void TEdFisa::Bifeaza(QCheckBox* caseta, bool bifat, const std::vector<QCheckBox*>& grup) {
  if (caseta->isChecked() == bifat) return;
  caseta->setChecked(bifat);
  BifaExclusiva(caseta, grup);
}

// Makes the check boxes of a group behave like radio buttons, with `bifat` as the one left ticked.
// The group's first box serves as its key in garda_, and a nested call for the same group returns
// at once.
void TEdFisa::BifaExclusiva(QCheckBox* bifat, const std::vector<QCheckBox*>& grup) {
  if (garda_ == grup.front()) return;
  garda_ = grup.front();
  // Clears the guard on the way out, also when an exception leaves the method; otherwise the group
  // would stop responding.
  struct Elibereaza {
    QCheckBox*& g;
    ~Elibereaza() { g = nullptr; }
  } elibereaza{garda_};
  // A click on a box already ticked has just unticked it, so it is ticked again and the group
  // keeps one choice.
  if (!bifat->isChecked()) bifat->setChecked(true);
  for (QCheckBox* c : grup)
    if (c != bifat && c->isChecked()) c->setChecked(false);
  if (grup.front() == FF1) ActiveazaPersoaneleIntretinute();
}

void TEdFisa::ActiveazaPersoaneleIntretinute() {
  for (TFrmPersoanaIntretinuta* p : P) p->SetActiv(true);
}

// Prepares the editor for a new sheet: base post, first income type and zero in all sixty amounts.
// Zero is not the same as empty here, since G2PotEdita refuses a cell without a value. FisaEditata
// becomes null, which makes ShowModal add a sheet.
void TEdFisa::IncarcaFisaNoua() {
  for (int c = 0; c < 5; ++c)
    for (int m = 1; m <= 12; ++m) Sume.At(c, m) = 0;
  Sume.Pastrate = {};
  FF1->setChecked(true);
  FF2->setChecked(false);
  for (int i = 0; i < 7; ++i) TV[size_t(i)]->setChecked(i == 0);
  FisaEditata = nullptr;
  Recalculeaza();
}

// Copies the sheet into the controls. It does not set FisaEditata, and ShowModal writes back only
// to the sheet found there.
void TEdFisa::IncarcaFisa(TInfoFisa& f) {
  if (f.TIP.CaText() == "1")
    Bifeaza(FF1, true, GrupFF());
  else
    Bifeaza(FF2, true, GrupFF());
  // Goes through the types in order. With TV1 ticked and a sheet that marks TV3, the first step
  // leaves TV1 ticked and the third moves the mark to TV3. If a sheet marks several, the last one
  // stays.
  for (int i = 0; i < 7; ++i) Bifeaza(TV[size_t(i)], f.TV[size_t(i)].CaText() == "X", GrupTV());
  RzCheckBox11->setChecked(f.RECTIF.CaText() == "X");
  RzCheckBox12->setChecked(f.MISDIPL.CaText() == "X");
  RzEdit1->setText(platform::FromAnsi(f.COD.CaText()));
  RzEdit2->setText(platform::FromAnsi(f.DENUMIRE.CaText()));
  RzEdit3->setText(platform::FromAnsi(f.ADRESA.CaText()));
  // A null date means that none was given: the box is unticked and the date field disabled,
  // keeping whatever date it showed.
  auto data = [](const Valoare& v, QCheckBox* c, foundation::TDataEdit* d) {
    c->setChecked(!v.EsteNul());
    d->setEnabled(!v.EsteNul());
    if (!v.EsteNul()) d->setDate(InQDate(v.CaReal()));
  };
  data(f.DATA_ANGAJ, RzCheckBox1, RzDateTimeEdit1);
  data(f.DATA_INCET, RzCheckBox2, RzDateTimeEdit2);
  // Rows past the sheet's last dependant are emptied, so nothing stays from a sheet shown before.
  for (int k = 0; k < 8; ++k) {
    TFrmPersoanaIntretinuta* p = P[size_t(k)];
    const bool are = k < f.PersoaneIntretinute.Numar();
    p->CNP->setText(are ? platform::FromAnsi(f.PersoaneIntretinute.Persoana(k)->CNP.CaText()) : QString());
    for (int m = 0; m < 12; ++m)
      p->L[size_t(m)]->setChecked(are && f.PersoaneIntretinute.Persoana(k)->L[size_t(m)].CaText() == "X");
  }
  // Must come after the dates: setting one can emit dateChanged and run Recalculeaza on the
  // previous amounts. From here the kept deductions are dropped and all the cells are set anew.
  Sume.Pastrate = {};
  for (int m = 1; m <= 12; ++m) {
    // Changes the sheet itself, even if the dialog is cancelled later: an empty gross amount
    // becomes 0. The other columns keep their empty months, which are carried over as cells
    // without a value.
    if (f.BRUT[size_t(m)].EsteNul()) f.BRUT[size_t(m)] = Valoare::DinInt64(0);
    for (int c = 0; c < 5; ++c) {
      const Valoare& x = f.Luni(c)[size_t(m)];
      if (x.EsteNul())
        Sume.At(c, m).reset();
      else
        Sume.At(c, m) = x.CaBaniScalati();
    }
  }
  Recalculeaza();
}

TPerioada TEdFisa::Perioada() const {
  return PerioadaAngajarii(RzCheckBox1->isChecked(), DinQDate(RzDateTimeEdit1->date()), RzCheckBox2->isChecked(),
                           DinQDate(RzDateTimeEdit2->date()));
}

// Call this after a change to the period or to Sume; it brings totals, month boxes and grid into
// line with them. A dependant's month can be ticked only inside the employment period and on a
// base post sheet. Disabling a box does not clear its tick, and the check and the save read ticks
// from disabled boxes as well.
void TEdFisa::Recalculeaza() {
  const TPerioada p = Perioada();
  const bool ff1 = FF1->isChecked();
  const TTotaluriFisa t = AplicaPerioada(Sume, p, ff1);
  for (int m = 1; m <= 12; ++m)
    for (TFrmPersoanaIntretinuta* f : P) f->L[size_t(m - 1)]->setEnabled(p.Contine(m) && ff1);
  ImpozitAnual = t.Impozit;
  const QStringList e = EticheteTotaluri(t);
  for (int i = 0; i < 5; ++i) Totaluri[size_t(i)]->setText(e[i]);
  G2->InvalidateGrid(QStringLiteral("Recalculeaza"));
}

// Runs on a user's click alone, so a date loaded by IncarcaFisa is not reset. Ticking the box
// restarts the date at the first day of the year; unticking keeps the date in the field, but
// Perioada then reports it as not specified.
void TEdFisa::RzCheckBox1Click() {
  RzDateTimeEdit1->setEnabled(RzCheckBox1->isChecked());
  if (RzCheckBox1->isChecked()) {
    // Holds back dateChanged, which would run Recalculeaza a first time before the call at the
    // end.
    const QSignalBlocker b(RzDateTimeEdit1);
    RzDateTimeEdit1->setDate(QDate(kAnFiscal, 1, 1));
  }
  Recalculeaza();
}

// The counterpart of RzCheckBox1Click for the end of employment: ticking starts from the last day
// of the year.
void TEdFisa::RzCheckBox2Click() {
  RzDateTimeEdit2->setEnabled(RzCheckBox2->isChecked());
  if (RzCheckBox2->isChecked()) {
    const QSignalBlocker b(RzDateTimeEdit2);
    RzDateTimeEdit2->setDate(QDate(kAnFiscal, 12, 31));
  }
  Recalculeaza();
}

// Gives the grid the text or amount of a cell: column 0 reads like "3: mar", and an amount column
// reads Sume one index lower. A month without a value shows 0, though it cannot be edited.
void TEdFisa::G2GetCellValue(TKytVirtualGridLine* linie, int coloana, TKytValoareDate& v) {
  const int m = static_cast<TDumbLine*>(linie)->Luna;
  if (coloana == 0) {
    v.StabilesteString(QString::number(m) + QStringLiteral(": ") + QLatin1String(kLuniEdFisa[m - 1]));
    return;
  }
  const auto& x = Sume.At(coloana - 1, m);
  // A month with decimals (typed in the monthly table) shows the whole lei it declares.
  v.StabilesteCurrency(x ? LaLeiDeclarati(*x) : 0);
}

void TEdFisa::R(TKytVirtualGridLine* linie, int coloana, TKytValoareDate& v) {
  const long long lei = TrunchiazaLaLei(v.CitesteCurrency());
  v.StabilesteCurrency(lei);
  if (coloana >= 1 && coloana <= 5) Sume.At(coloana - 1, static_cast<TDumbLine*>(linie)->Luna) = lei;
  Recalculeaza();
}

// The month column and the amounts without a value are closed to editing, so R cannot fill a month
// that has been emptied.
void TEdFisa::G2PotEdita(TKytVirtualGridLine* linie, int coloana, bool& potEdita) {
  potEdita = coloana >= 1 && coloana <= 5 && Sume.At(coloana - 1, static_cast<TDumbLine*>(linie)->Luna).has_value();
}

// Asks G2PotEdita instead of repeating its rule, so the tinted background marks exactly the amount
// cells that cannot be edited.
void TEdFisa::G2FormatCell(TKytVirtualGridLine* linie, int coloana, TColor& fundal, TKytFont&) {
  if (coloana < 1 || coloana > 5) return;
  bool poate = false;
  G2PotEdita(linie, coloana, poate);
  if (!poate) fundal = clInfoBk;
}

// Gathers what the controls hold now, not what the sheet holds, so a refused Ok leaves the sheet
// unchanged. An empty message means there is no objection; any other is shown and the dialog stays
// open.
bool TEdFisa::VerificaDateleFisei() {
  TDateVerificare d;
  d.CNP = RzEdit1->text();
  d.Nume = RzEdit2->text();
  d.Adresa = RzEdit3->text();
  d.CuAngajare = RzCheckBox1->isChecked();
  d.Angajare = DinQDate(RzDateTimeEdit1->date());
  d.CuIncetare = RzCheckBox2->isChecked();
  d.Incetare = DinQDate(RzDateTimeEdit2->date());
  for (int k = 0; k < 8; ++k) {
    d.Persoane[size_t(k)].CNP = P[size_t(k)]->CNP->text();
    for (int m = 0; m < 12; ++m) d.Persoane[size_t(k)].Luni[size_t(m)] = P[size_t(k)]->L[size_t(m)]->isChecked();
  }
  // The namespace is needed because this method has the same name and would hide the free
  // function.
  const QString mesaj = taxsheets::VerificaDateleFisei(d);
  if (mesaj.isEmpty()) return true;
  platform::ShowMessage(mesaj, QStringLiteral("Fisa Fiscala"));
  return false;
}

void TEdFisa::RzBitBtn1Click() {
  if (VerificaDateleFisei()) done(1);
}

// Writes the controls and Sume into the sheet, replacing its earlier values. It checks nothing
// itself; in ShowModal it runs after RzBitBtn1Click has made the check.
void TEdFisa::SalveazaFisa(TInfoFisa& f) {
  // The personal codes are stored trimmed: only their trimmed text is checked.
  f.COD = Valoare::DinText(platform::ToAnsi(RzEdit1->text().trimmed()));
  f.TIP = Valoare::DinInt64(FF1->isChecked() ? 1 : 2);
  f.DENUMIRE = Valoare::DinText(platform::ToAnsi(RzEdit2->text()));
  f.ADRESA = Valoare::DinText(platform::ToAnsi(RzEdit3->text()));
  f.RECTIF = Bifa(RzCheckBox11->isChecked());
  f.MISDIPL = Bifa(RzCheckBox12->isChecked());
  for (int i = 0; i < 7; ++i) f.TV[size_t(i)] = Bifa(TV[size_t(i)]->isChecked());
  f.DATA_ANGAJ = RzCheckBox1->isChecked() ? Valoare::DinData(DinQDate(RzDateTimeEdit1->date())) : Valoare::Nul();
  f.DATA_INCET = RzCheckBox2->isChecked() ? Valoare::DinData(DinQDate(RzDateTimeEdit2->date())) : Valoare::Nul();
  // The dependants are rebuilt from the rows. A row without a code is skipped along with its ticks
  // and the gap closes: with rows 1 and 3 filled, the sheet gets dependants 0 and 1.
  f.PersoaneIntretinute.Goleste();
  for (TFrmPersoanaIntretinuta* p : P) {
    const QString cnp = p->CNP->text().trimmed();
    if (cnp.isEmpty()) continue;
    auto pers = std::make_unique<TInfoPersoanaIntretinuta>();
    pers->CNP = Valoare::DinText(platform::ToAnsi(cnp));
    for (int m = 0; m < 12; ++m) pers->L[size_t(m)] = Bifa(p->L[size_t(m)]->isChecked());
    f.PersoaneIntretinute.Adauga(std::move(pers));
  }
  for (int c = 0; c < 5; ++c)
    for (int m = 1; m <= 12; ++m) {
      // Outside the base post the deductions are not shown, and stay the
      // sheet's as it held them.
      const auto& x = Sume.At(c, m);
      // Columns 1 and 2 are the two deductions, kept in Pastrate at 0 and 1. Only an empty
      // deduction takes the kept amount; an empty month of another column is written as 0 below.
      const auto& y = (c == 1 || c == 2) && !x ? Sume.Pastrate[size_t(c - 1)][size_t(m)] : x;
      // Typed amounts are whole lei; a loaded amount with decimals stays as it was.
      const long long v = y ? *y : 0;
      // 12340000 leaves no remainder and is stored as the whole number 1234, while 12345000 leaves
      // 5000 and is stored as scaled money, which keeps the half leu.
      f.Luni(c)[size_t(m)] = v % 10000 == 0 ? Valoare::DinInt64(v / 10000) : Valoare::DinBaniScalati(v);
    }
}

// Returns the dialog's result, and changes the sheet or the document only when it is 1. The caller
// loads the editor first.
int TEdFisa::ShowModal() {
  const int r = ArataModal(*this, 2);
  if (r == 1) {
    if (FisaEditata) {
      SalveazaFisa(*FisaEditata);
    } else {
      // The new sheet is filled before it is handed over, so an exception while filling it leaves
      // the document without a half-made sheet. The document's list then owns it.
      auto f = std::make_unique<TInfoFisa>();
      SalveazaFisa(*f);
      DocumentFise()->Fise().Adauga(std::move(f));
    }
  }
  return r;
}

}  // namespace taxsheets

#include "moc_EdFisa.cpp"
