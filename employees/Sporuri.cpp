/*
 * Shows the configured bonuses in a list window and edits one at a time in a second window, which
 * holds one panel for each of the bonus's calculation variants. The list window works on the
 * bonuses of calculation::ListaSporuriCurenta(), and its rows keep raw pointers to them, so a
 * bonus that is replaced or removed calls for a reload of the rows. The editor copies a bonus into
 * widgets. On OK it has each panel check itself, builds a wholly new bonus from the widgets and
 * then decides where it goes in the list. Employees refer to bonuses by name, so names must stay
 * unique and a rename is carried over to the employees.
 */
#include "employees/Sporuri.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Sporuri.h"
#include "employees/CampuriNumerice.h"
#include "employees/EditoareComune.h"
#include "employees/Imagini.h"
#include "employees/Modal.h"
#include "employees/SmallMessage.h"
#include "employees/SporuriReguli.h"
#include "employees/TranseVechime.h"
#include "foundation/EscapeCaRenunt.h"
#include "foundation/WindowGuards.h"
#include "foundation/controls/NumarTastat.h"
#include "foundation/forms/SmartForm.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"
#include "platform/MessageSink.h"

namespace employees {

namespace {

// For the texts with Romanian letters: the source holds them as UTF-8, and a Latin-1 reading would
// break each such letter into two characters.
QString USporuri(const char* t) { return QString::fromUtf8(t); }
void AjutorSubiectSporuri(int context) {
  platform::ShowHelpTopic(foundation::ApplicationHelpFile(), context, platform::HelpCommand::Context);
}
// Item data role under which a row of the list keeps the pointer to its bonus; ReincarcaLista
// writes it and Selectat reads it.
constexpr int kRolSporuri = Qt::UserRole + 1;
// Start of a variant panel's title; the text of NumeMetoda is appended to it at each change.
const char* const kTitluMetoda = "        Metoda de calcul: ";

// Indexed by the base of calculation, 0 to 5: the same number is the position in Baza and the
// value stored in the bonus. Reordering one of them alone would show a wrong unit for stored data.
const char* const kUnitati[6] = {
    "% din Salar Conform Incadrării", "% din Salar Pentru Timp Lucrat",          "% din Total Salarii De Baza",
    "% din Salar conform Grilei",     "% din Salar de baza conform OUG 68/2004", "% din Grila conform Ordin 42/2010"};
// Choosing "Procent" (or loading a percent variant) writes the 2010 grid's
// unit in its own words; choosing the base afterwards writes the list above.
const char* const kUnitate42LaProcent = "% Grila conform ordin 42/2010";

// The parent matters beyond ownership: Qt makes radio buttons of one parent exclude each other, so
// the callers give each question a widget of its own. A null name leaves the button unnamed.
QRadioButton* Radio(QWidget* p, QLayout* l, const char* nume, const QString& text) {
  auto* r = new QRadioButton(text, p);
  if (nume) r->setObjectName(QLatin1String(nume));
  l->addWidget(r);
  return r;
}

QCheckBox* Casuta(QWidget* p, QLayout* l, const char* nume, const QString& text) {
  auto* c = new QCheckBox(text, p);
  c->setObjectName(QLatin1String(nume));
  l->addWidget(c);
  return c;
}

// The frame is only parented, not put in a layout; the caller adds it to one or places it by hand,
// as Aseaza does.
QFrame* Cadru(QWidget* p, const char* nume) {
  auto* f = new QFrame(p);
  if (nume) f->setObjectName(QLatin1String(nume));
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

}  // namespace

// ------------------------------------------------------------ value edit

TEditValoare::TEditValoare(QWidget* parent) : QLineEdit(parent) {
  // Lei, or a percent with up to four decimals; refused text is said, and
  // the field keeps the value it held.
  foundation::MarcheazaCampNumeric(this, 4);
  // The setText below raises this signal again, so the recursion ends because the second pass
  // finds that CurataValoare has nothing left to change. CurataValoare must therefore return its
  // own output unaltered.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    const QString c = CurataValoare(t);
    if (c == t) return;
    // A text pasted by the user (the program's own texts are cleaned quietly).
    if (hasFocus() && isModified()) foundation::RefuzaTextulTastat(this, t);
    // setText also clears the modified flag, so the nested pass counts as the program's own text
    // and no second refusal is raised.
    setText(c);
    setCursorPosition(int(c.size()));
  });
}

// Filters typing one key at a time. TastaValoare judges the character against the current text and
// gives nothing to refuse it, the same character to accept it, or another one to be inserted in
// its place.
void TEditValoare::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  // Arrows and function keys carry no text and fail the length test. Keys that may carry a control
  // character are named one by one. Ctrl combinations pass too, so a paste reaches the textChanged
  // filter instead of this one.
  if (t.size() != 1 || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Return ||
      e->key() == Qt::Key_Enter || e->key() == Qt::Key_Delete || (e->modifiers() & Qt::ControlModifier)) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  const std::optional<QChar> c = TastaValoare(text(), t[0]);
  if (!c) {
    // Control characters that got this far are dropped without a word; a printable one is
    // reported.
    if (t[0].isPrint()) {
      // Rebuilds the text the key would have produced, so that the refusal can refer to it: with
      // "12" in the field, the cursor after the 1 and a refused "x", it is "1x2". A selection is
      // replaced, as typing would do.
      QString candidat = text();
      if (hasSelectedText())
        candidat.replace(selectionStart(), selectedText().size(), t);
      else
        candidat.insert(cursorPosition(), t);
      foundation::RefuzaTextulTastat(this, candidat);
    }
    return;
  }
  if (*c == t[0]) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // insert puts the substitute at the cursor and replaces a selection, as the key itself would
  // have done, and the textChanged filter still sees the result.
  insert(QString(*c));
}

// --------------------------------------------------------- variant panel

TMetodaCalculVizual::TMetodaCalculVizual(QWidget* parent, TSporPropWin* editor)
    : TAdvance(parent, 732), editor_(editor) {
  // Builds all the widgets of a variant at once; choosing a method later only shows or hides the
  // three frames. The starting state is a percent of base 1 with mode 0. The editor may be null,
  // and each use of it is tested.
  setObjectName(QStringLiteral("MetodaCalculVizual"));
  // Continut begins this many pixels below the top of the panel, and Actualizeaza adds the same
  // figure when it computes the open height.
  NoExtinsHeight = 16;
  SetGroupName(USporuri(kTitluMetoda) + QStringLiteral("Prima metoda de calcul"));
  Continut = new QWidget(this);
  Continut->setObjectName(QStringLiteral("Continut"));
  auto* l = new QVBoxLayout(Continut);
  auto* sus = new QHBoxLayout();
  ButonSporuri = new QPushButton(QStringLiteral("+ Sporuri"), Continut);
  ButonSporuri->setObjectName(QStringLiteral("ButonSporuri"));
  sus->addWidget(new QLabel(QStringLiteral("Denumirea metodei de calcul:"), Continut));
  NumeMetoda = new QLineEdit(QStringLiteral("Prima metoda de calcul"), Continut);
  NumeMetoda->setObjectName(QStringLiteral("NumeMetoda"));
  sus->addWidget(NumeMetoda, 1);
  sus->addWidget(ButonSporuri);
  l->addLayout(sus);

  l->addWidget(new QLabel(QStringLiteral("Modalitatea de calcul"), Continut));
  // The method, the base and the mode each get their own parent widget. Placed directly on one
  // parent, the buttons would form a single exclusive group, and choosing a base would clear the
  // method.
  auto* mod = new QWidget(Continut);
  auto* lm = new QHBoxLayout(mod);
  lm->setContentsMargins(0, 0, 0, 0);
  ValoareFixa = Radio(mod, lm, "ValoareFixa", USporuri("Valoare fixă"));
  Procent = Radio(mod, lm, "Procent", QStringLiteral("Procent"));
  ProcentVechime = Radio(mod, lm, "ProcentVechime", USporuri("Procent în funcţie de vechime"));
  Procent->setChecked(true);
  l->addWidget(mod);

  PanouBaza = Cadru(Continut, "PanouBaza");
  auto* lb = new QVBoxLayout(PanouBaza);
  lb->addWidget(new QLabel(QStringLiteral("Baza de calcul"), PanouBaza));
  auto* grupBaza = new QWidget(PanouBaza);
  auto* lgb = new QGridLayout(grupBaza);
  lgb->setContentsMargins(0, 0, 0, 0);
  // Same order as kUnitati; the position is also the value saved as the base of calculation.
  const char* baze[6] = {
      "Salar Conform Încadrării", "Salar Pentru Timp Lucrat",          "Total Salarii De Bază",
      "Salar conform grilei",     "Salar de baza conform OUG 68/2004", "Grila conform ordin 42/2010"};
  for (int i = 0; i < 6; ++i) {
    Baza[size_t(i)] = new QRadioButton(USporuri(baze[i]), grupBaza);
    Baza[size_t(i)]->setObjectName(QStringLiteral("Baza%1").arg(i));
    // Two columns filled row by row: button 3 goes to row 1, column 1.
    lgb->addWidget(Baza[size_t(i)], i / 2, i % 2);
  }
  // Agrees with the text first given to Unitate below and with the unit Actualizeaza falls back
  // on.
  Baza[1]->setChecked(true);
  lb->addWidget(grupBaza);
  lb->addWidget(new QLabel(USporuri("În cazul în care angajatul are norma distribuită la mai multe şcoli"), PanouBaza));
  auto* grupMod = new QWidget(PanouBaza);
  auto* lgm = new QVBoxLayout(grupMod);
  lgm->setContentsMargins(0, 0, 0, 0);
  Mod[0] = Radio(grupMod, lgm, "Mod0", USporuri("Sporul se acordă la fiecare şcoală"));
  Mod[1] = Radio(grupMod, lgm, "Mod1",
                 USporuri("Sporul se acordă numai la şcoala de bază şi se calculează la norma cumulată"));
  Mod[2] =
      Radio(grupMod, lgm, "Mod2",
            USporuri("Sporul se acordă numai la şcoala de bază şi se calculează la norma întreagă (de referinţă)"));
  Mod[0]->setChecked(true);
  lb->addWidget(grupMod);
  l->addWidget(PanouBaza);

  PanouValoare = Cadru(Continut, "PanouValoare");
  auto* lv = new QVBoxLayout(PanouValoare);
  lv->addWidget(new QLabel(QStringLiteral("Valoarea sporului"), PanouValoare));
  auto* rv = new QHBoxLayout();
  rv->addWidget(new QLabel(QStringLiteral("Valoarea sporului este:"), PanouValoare));
  Valoare = new TEditValoare(PanouValoare);
  Valoare->setObjectName(QStringLiteral("Valoare"));
  // The design text: the filter acts on changes made afterwards.
  Valoare->blockSignals(true);
  Valoare->setText(QStringLiteral("SUMA"));
  Valoare->blockSignals(false);
  Unitate = new QLabel(QStringLiteral("% din Salar Pentru Timp Lucrat"), PanouValoare);
  Unitate->setObjectName(QStringLiteral("Unitate"));
  rv->addWidget(Valoare);
  rv->addWidget(Unitate);
  rv->addStretch();
  lv->addLayout(rv);
  l->addWidget(PanouValoare);

  PanouVechime = Cadru(Continut, "PanouVechime");
  auto* lp = new QVBoxLayout(PanouVechime);
  lp->addWidget(new QLabel(QStringLiteral("Procentul"), PanouVechime));
  Transe = new TTranseVechimeSiSelectie(PanouVechime);
  Transe->setObjectName(QStringLiteral("Transe"));
  Transe->CatValoare->setText(QStringLiteral("Procent"));
  // The last part of the mask names "*" as the sign for a place not filled in; Verifica searches
  // the rows for it, so the two must change together.
  Transe->SetMascaFactor(QStringLiteral("99,9999;0;*"));
  Transe->setMinimumHeight(200);
  lp->addWidget(Transe);
  PanouVechime->hide();
  l->addWidget(PanouVechime);

  // Connected only now, because Actualizeaza touches the frames, Valoare and Unitate; the
  // setChecked calls made above would otherwise have run it on a half-built panel.
  for (QRadioButton* r : {ValoareFixa, Procent, ProcentVechime})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // A change of choice raises toggled twice, once for the button cleared and once for the
      // button set; acting on the second alone runs the update once, with the new state in place.
      if (on) Actualizeaza();
    });
  for (QRadioButton* r : Baza)
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // The argument tells Actualizeaza that the base was changed, which selects the wording of
      // the unit for base 5.
      if (on) Actualizeaza(true);
    });
  connect(NumeMetoda, &QLineEdit::textChanged, this,
          [this](const QString& t) { SetGroupName(USporuri(kTitluMetoda) + t); });
  connect(ButonSporuri, &QPushButton::clicked, this, [this] {
    // The editor runs the selector because its title line needs the bonus's name, which the panel
    // does not hold.
    if (editor_) editor_->AlegeSporuriIncluse(this);
  });
  Actualizeaza();
}

// Position of the chosen base, 0 to 5, or -1 when none is checked. The callers treat -1
// differently: Actualizeaza shows the unit of base 1, while Construieste throws for a percent and
// takes base 1 for a percent list.
int TMetodaCalculVizual::BazaAleasa() const {
  for (int i = 0; i < 6; ++i)
    if (Baza[size_t(i)]->isChecked()) return i;
  return -1;
}

QString TMetodaCalculVizual::Nume() const { return NumeMetoda->text(); }

// Brings the limits of the value, the visible frames, the unit and the heights into line with the
// chosen method. dinBaza matters in one case, a percent of base 5: true gives "% din Grila conform
// Ordin 42/2010", false gives "% Grila conform ordin 42/2010".
void TMetodaCalculVizual::Actualizeaza(bool dinBaza) {
  // The value takes what its stored field keeps: whole lei, or a percent
  // with four decimals; past it, or no number, it is refused where typed.
  TDomeniuNumeric d =
      ValoareFixa->isChecked()
          ? DomeniuCampului("TValoareConstanta", "Valoare", QStringLiteral("Valoarea sporului este"), true)
          : DomeniuCampului("TMetodaCalculSporProcent", "Procent", QStringLiteral("Valoarea sporului este"));
  // A percent is stored as a whole number of ten-thousandths, so the fourth decimal is the last
  // that can be kept: 12,3456 becomes 123456.
  if (!ValoareFixa->isChecked()) d.Zecimale = 4;
  TGardaNumerica::Pune(Valoare, d);
  // A fixed sum has no base of calculation, so the base and mode questions disappear together with
  // the table of percents.
  if (ValoareFixa->isChecked()) {
    PanouBaza->hide();
    PanouVechime->hide();
    PanouValoare->show();
    Unitate->setText(QStringLiteral("LEI"));
    Valoare->setFixedWidth(113);
  } else if (Procent->isChecked()) {
    PanouBaza->show();
    PanouVechime->hide();
    PanouValoare->show();
    Valoare->setFixedWidth(57);
    const int b = BazaAleasa();
    // With no base checked, b is -1 and must not index kUnitati; the unit of base 1 stands in.
    Unitate->setText(b == 5 && !dinBaza ? USporuri(kUnitate42LaProcent)
                     : b >= 0           ? USporuri(kUnitati[b])
                                        : USporuri(kUnitati[1]));
  } else {
    // The percents come from the rows of Transe here, so the single value is hidden while the base
    // still applies to them.
    PanouBaza->show();
    PanouVechime->show();
    PanouValoare->hide();
  }
  // Showing or hiding frames changes the height Continut needs. The panel's own height follows
  // only while it is open, but ExtinsHeight is renewed below in either state.
  if (Extins() || !NoTab()) {
    Continut->adjustSize();
    Continut->setGeometry(0, NoExtinsHeight, width(), Continut->sizeHint().height());
    if (Extins()) SetInaltime(NoExtinsHeight + Continut->height());
  }
  ExtinsHeight = NoExtinsHeight + Continut->sizeHint().height();
  // A changed height shifts everything beneath this panel, so the editor stacks its panels again.
  if (editor_) editor_->Aseaza();
}

// Fills the panel from a stored variant, whose concrete class decides the method. A base, a mode
// or a class it does not know raises an exception, possibly after some widgets have been filled;
// TListaRealaSporuri::Proprietati then deletes the whole editor.
void TMetodaCalculVizual::Incarca(const data::TMetodaCalculSpor& v) {
  NumeMetoda->setText(platform::FromAnsi(v.Inregistrare()->GetNumeMetoda1()));
  SporuriIncluse.clear();
  for (const platform::AnsiString& s : v.ListaSporuriIncluse) SporuriIncluse << platform::FromAnsi(s);
  if (auto* s = dynamic_cast<const data::TMetodaCalculSporValoareSimpla*>(&v)) {
    // The method is set before the value: its toggled signal makes Actualizeaza put the limits for
    // whole lei on Valoare before the stored number arrives there.
    ValoareFixa->setChecked(true);
    Valoare->setText(QString::number(s->InregistrareValoare()->GetVal1()));
  } else if (auto* p = dynamic_cast<const data::TMetodaCalculSporProcent*>(&v)) {
    const int b = int(p->InregistrareBaza()->GetBazaDeCalcul1());
    // Tested before use as an index: Baza has six entries, and a negative number turned into
    // size_t would point far outside it.
    if (b < 0 || b > 5) throw platform::Exception(QStringLiteral("Nu cunosc baza de calcul specificata"));
    const int m = int(p->InregistrareBaza()->GetModDeCalcul1());
    if (m < 0 || m > 2) throw platform::Exception(QStringLiteral("Nu cunosc modul de calcul specificat"));
    Procent->setChecked(true);
    Baza[size_t(b)]->setChecked(true);
    Mod[size_t(m)]->setChecked(true);
    // The stored number counts ten-thousandths, so 125000 stands for 12.5 percent.
    Valoare->setText(TextProcent(p->InregistrareProcent()->GetProcent1()));
  } else if (auto* l = dynamic_cast<const data::TMetodaCalculSporProcentLista*>(&v)) {
    const int b = int(l->InregistrareBaza()->GetBazaDeCalcul1());
    if (b < 0 || b > 5) throw platform::Exception(QStringLiteral("Nu cunosc baza de calcul specificata [%1]").arg(b));
    const int m = int(l->InregistrareBaza()->GetModDeCalcul1());
    if (m < 0 || m > 2) throw platform::Exception(QStringLiteral("Nu cunosc modul de calcul specificat"));
    ProcentVechime->setChecked(true);
    Baza[size_t(b)]->setChecked(true);
    Mod[size_t(m)]->setChecked(true);
    // Switched off while the stored rows are copied, so that setting the limits of one row leaves
    // its neighbours with their own stored limits; it goes back on for the user's edits.
    Transe->SetPropagaLimitele(false);
    // A stored list without rows still shows one row to fill in. The stored rows count from 0 and
    // those of Transe from 1, hence the r + 1 below.
    Transe->SetNumarTranse(std::max(1, l->NumarRinduri()));
    for (int r = 0; r < l->NumarRinduri(); ++r) {
      Transe->SetDeLa(r + 1, l->GetDeLa(r));
      Transe->SetPinaLa(r + 1, l->GetPinaLa(r));
      Transe->SetFactor(r + 1, TextProcentBanda(l->GetProcent(r)));
    }
    Transe->SetPropagaLimitele(true);
  } else {
    throw platform::Exception(QStringLiteral("Nu cunosc aceasta varianta de spor"));
  }
  // Needed even though the buttons already triggered updates: checking a base ran Actualizeaza
  // with dinBaza true, and this last call gives a loaded base 5 the wording meant for loading.
  Actualizeaza();
}

// Gives the reason why the variant cannot be saved, or an empty string when it can. ApasaOK asks
// this of each panel before it builds anything, and Construieste relies on the answer having been
// empty.
QString TMetodaCalculVizual::Verifica() const {
  if (ValoareFixa->isChecked()) {
    if (!DoarCifreSiVirgula(Valoare->text()))
      return QStringLiteral("Valoarea sporului in varianta ") + Nume() + QStringLiteral(" nu a fost specificata");
    // The lei before the comma, within what the bonus's file keeps.
    const QString t = Valoare->text();
    // Everything before the comma, or the whole text when there is none: "1500,75" is checked as
    // "1500".
    const QString lei = t.left(t.indexOf(QLatin1Char(',')) < 0 ? t.size() : t.indexOf(QLatin1Char(',')));
    const QString motiv = MotivulRefuzuluiNumarului(
        lei, DomeniuCampului("TValoareConstanta", "Valoare",
                             QStringLiteral("Valoare (varianta ") + Nume() + QStringLiteral(")"), true));
    if (!motiv.isEmpty()) return motiv;
  } else if (Procent->isChecked()) {
    // More than four decimals cannot be stored: refused like a missing percent.
    if (!DoarCifreSiVirgula(Valoare->text()) || !ProcentDinText(Valoare->text()))
      return QStringLiteral("Procentul pentru calculul sporului in varianta ") + Nume() +
             QStringLiteral(" nu a fost specificat");
    // Kept in ten-thousandths in 32 bits: never cut on the way to the file.
    TDomeniuNumeric d = DomeniuCampului("TMetodaCalculSporProcent", "Procent",
                                        QStringLiteral("Procent (varianta ") + Nume() + QStringLiteral(")"));
    d.Zecimale = 4;
    // Dereferenced without a test because the condition above has already returned when the text
    // gives no percent. "12,5" is compared with the limits as 125000.
    const int64_t p = *ProcentDinText(Valoare->text());
    if (p < d.Minim || p > d.Maxim) return MotivulRefuzuluiNumarului(TextProcent(p), d);
  } else {
    // One row with a "*" left from the mask is enough to refuse the whole table.
    for (int i = 1; i <= Transe->NumarTranse(); ++i)
      if (Transe->GetTextEditareFactor(i).contains(QLatin1Char('*')))
        return QStringLiteral("Tabelul cu procentele pentru calculul sporului in varianta ") + Nume() +
               QStringLiteral(" nu a fost completat");
  }
  return QString();
}

// Builds a new variant from the widgets and hands it to the caller; the panel keeps no link to it.
// It is meant to follow an empty answer from Verifica.
std::unique_ptr<data::TMetodaCalculSpor> TMetodaCalculVizual::Construieste() const {
  std::unique_ptr<data::TMetodaCalculSpor> v;
  // The two percent kinds use this; a fixed sum stores neither a base nor a mode. When neither of
  // the first two buttons is checked, the mode is the whole norm.
  const auto mod = Mod[0]->isChecked()   ? data::mcSimplu
                   : Mod[1]->isChecked() ? data::mcLaNormaCumulata
                                         : data::mcLaNormaIntreaga;
  if (ValoareFixa->isChecked()) {
    v = std::make_unique<data::TMetodaCalculSporValoareSimpla>(
        ValoareFixaDinText(Valoare->text(), USporuri("Valoare (varianta ") + Nume() + USporuri(")")));
  } else if (Procent->isChecked()) {
    const int b = BazaAleasa();
    if (b < 0) throw platform::Exception(QStringLiteral("Nu cunosc metoda de calcul"));
    auto p = std::make_unique<data::TMetodaCalculSporProcent>();
    p->InregistrareBaza()->SetBazaDeCalcul1(data::TBazaDeCalcul(b));
    p->InregistrareBaza()->SetModDeCalcul1(mod);
    p->InregistrareProcent()->SetProcent1(int32_t(ProcentDinText(Valoare->text()).value_or(0)));
    v = std::move(p);
  } else {
    const int b = BazaAleasa();
    auto l = std::make_unique<data::TMetodaCalculSporProcentLista>();
    // A missing base becomes 1, the same base whose unit Actualizeaza shows in that case.
    l->InregistrareBaza()->SetBazaDeCalcul1(data::TBazaDeCalcul(b < 0 ? 1 : b));
    l->InregistrareBaza()->SetModDeCalcul1(mod);
    l->SetNumarRinduri(Transe->NumarTranse());
    for (int r = 0; r < Transe->NumarTranse(); ++r) {
      l->SetDeLa(r, Transe->GetDeLa(r + 1));
      l->SetPinaLa(r, Transe->GetPinaLa(r + 1));
      // toInt gives 0 for a text with a space between its digits, so the spaces go first: "12
      // 5000" becomes 125000, that is 12.5 percent in ten-thousandths.
      QString f = Transe->GetFactor(r + 1);
      f.remove(QLatin1Char(' '));
      l->SetProcent(r, f.toInt());
    }
    v = std::move(l);
  }
  v->Inregistrare()->SetNumeMetoda1(platform::ToAnsi(Nume()));
  // The included bonuses are saved by name, in the order in which the selector returned them.
  for (const QString& s : SporuriIncluse) v->ListaSporuriIncluse.push_back(platform::ToAnsi(s));
  return v;
}

// -------------------------------------------------------------- selector

TSelectorSporuri::TSelectorSporuri(const QString& numeSpor, const QStringList& incluse, QWidget* parent)
    : QDialog(parent) {
  // Lists each bonus of the current list, the edited one too if it is already there, and ticks
  // those whose name occurs exactly in incluse. A name in incluse that matches no bonus gets no
  // row, so it is absent from the answer of Bifate.
  setObjectName(QStringLiteral("SelectorSporuri"));
  setWindowTitle(QStringLiteral("Selector Sporuri Incluse"));
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Pentru sporul %1").arg(numeSpor), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  l->addWidget(Label1);
  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  data::TListaSporuri& s = calculation::ListaSporuriCurenta();
  for (int i = 0; i < s.NumarSporuri(); ++i) {
    const QString n = platform::FromAnsi(s.GetSpor(i)->Inregistrare()->GetNumeSpor1());
    auto* it = new QListWidgetItem(n, CheckListBox1);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(incluse.contains(n) ? Qt::Checked : Qt::Unchecked);
  }
  l->addWidget(CheckListBox1);
  auto* b = new QHBoxLayout();
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  Cancel = new QPushButton(QStringLiteral("Renunt"), this);
  Cancel->setObjectName(QStringLiteral("Cancel"));
  b->addStretch();
  b->addWidget(OK);
  b->addWidget(Cancel);
  l->addLayout(b);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The ticked names in the order of the list, not in the order they were ticked.
QStringList TSelectorSporuri::Bifate() const {
  QStringList r;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked) r << CheckListBox1->item(i)->text();
  return r;
}

// ---------------------------------------------------------------- editor

TSporPropWin::TSporPropWin(TListaRealaSporuri* Lista) : QWidget(nullptr), lista_(Lista) {
  // Builds the editor for a new bonus; Incarca then fills it when an existing one is opened. The
  // window deletes itself on closing, so it must be created with new, and a pointer to it is dead
  // once it has closed.
  setObjectName(QStringLiteral("SporPropWin"));
  setWindowTitle(QStringLiteral("Proprietatile sporului: Numele Sporului"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(860, 640);
  auto* principal = new QVBoxLayout(this);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  continut_ = new QWidget();
  ScrollBox1->setWidget(continut_);
  // Aseaza sizes the content by hand; a resizable scroll area would stretch it to the viewport and
  // undo that.
  ScrollBox1->setWidgetResizable(false);
  // The vertical bar always shown, so that the content laid out to the
  // viewport's width never grows a horizontal one when the list gets long;
  // a resized window lays it out again.
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ScrollBox1->viewport()->installEventFilter(this);
  principal->addWidget(ScrollBox1, 1);

  Advance1 = new TAdvance(continut_, 600);
  Advance1->setObjectName(QStringLiteral("Advance1"));
  Advance1->SetGroupName(QStringLiteral("        Proprietatile sporului"));
  Panel1 = Cadru(Advance1, "Panel1");
  auto* l = new QVBoxLayout(Panel1);
  auto* rn = new QHBoxLayout();
  rn->addWidget(new QLabel(QStringLiteral("Denumirea sporului :"), Panel1));
  Edit1 = new QLineEdit(Panel1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  rn->addWidget(Edit1, 1);
  l->addLayout(rn);
  // This choice is hidden, so the category is the one Incarca takes from the stored bonus, and a
  // new bonus stays a normal one. ApasaOK still reads it to decide what to check and save.
  auto* cat = new QWidget(Panel1);
  auto* lc = new QHBoxLayout(cat);
  lc->setContentsMargins(0, 0, 0, 0);
  RadioButton3 = Radio(cat, lc, "RadioButton3", QStringLiteral("Spor Normal"));
  RadioButton4 = Radio(cat, lc, "RadioButton4", QStringLiteral("Bani la discretia directorului"));
  RadioButton3->setChecked(true);
  cat->hide();
  // Also hidden: it carries the stored flag from Incarca to ApasaOK, so that saving does not lose
  // it.
  RadioButton1 = new QRadioButton(USporuri("Întotdeauna se gasesc bani pentru plata acestui spor"), Panel1);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton1->setChecked(true);
  RadioButton1->hide();
  l->addWidget(new QLabel(USporuri("Sporul este inclus în salariile de baza?"), Panel1));
  auto* gsb = new QWidget(Panel1);
  auto* lsb = new QHBoxLayout(gsb);
  lsb->setContentsMargins(0, 0, 0, 0);
  SalarDeBaza = Radio(gsb, lsb, "SalarDeBaza", QStringLiteral("Da"));
  RadioButton10 = Radio(gsb, lsb, "RadioButton10", QStringLiteral("Inclus in salar conform OUG 123/2003"));
  RadioButton8 = Radio(gsb, lsb, "RadioButton8", QStringLiteral("Nu"));
  lsb->addStretch();
  l->addWidget(gsb);
  l->addWidget(new QLabel(QStringLiteral("Se retine contributia pentru pensia suplimentara?"), Panel1));
  auto* gcs = new QWidget(Panel1);
  auto* lcs = new QHBoxLayout(gcs);
  lcs->setContentsMargins(0, 0, 0, 0);
  RadioButton7 = Radio(gcs, lcs, "RadioButton7", QStringLiteral("Da"));
  RadioButton9 = Radio(gcs, lcs, "RadioButton9", QStringLiteral("Nu"));
  lcs->addStretch();
  l->addWidget(gcs);
  // "ţ" comes back where the stored captions lost it.
  CheckBox1 = Casuta(Panel1, l, "CheckBox1", USporuri("Se acorda proporţional cu numarul orelor de noapte lucrate."));
  CheckBox2 =
      Casuta(Panel1, l, "CheckBox2", USporuri("Se acorda proporţional cu numarul orelor de învaţamânt special."));
  CheckBox3 = Casuta(Panel1, l, "CheckBox3", QStringLiteral("Acord acest spor la concediul de odihna"));
  CheckBox4 = Casuta(Panel1, l, "CheckBox4", QStringLiteral("Procentul pentru acest spor apare in statul de plata"));
  l->addWidget(new QLabel(QStringLiteral("Acest spor va fi asimilat urmatoarei categorii de sporuri;"), Panel1));
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // The position in this box is the category number stored in the bonus, the same number the list
  // window's menu sets.
  ComboBox1->addItems(CategoriiSpor());
  l->addWidget(ComboBox1);
  CheckBox6 = Casuta(Panel1, l, "CheckBox6",
                     QStringLiteral("Acest spor este acordat la plata cu ora, in cazul functiilor didactice"));
  CheckBox7 =
      Casuta(Panel1, l, "CheckBox7",
             QStringLiteral("Acest spor se acorda pentru orele suplimentare, pentru personalul didactic auxiliar"));
  auto* ri = new QHBoxLayout();
  ri->addWidget(new QLabel(QStringLiteral("Ianuarie 2010:"), Panel1));
  ComboBox3 = new QComboBox(Panel1);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  // Positions 0, 1 and 2 are the values stored for January 2010, so the order of these texts is
  // fixed by the data.
  ComboBox3->addItems({QStringLiteral("Sporul se acorda in continuare pe statul de plata"),
                       QStringLiteral("Se integreaza in salar grila"),
                       QStringLiteral("Nu se mai acorda, trece in sumele compensatorii")});
  ri->addWidget(ComboBox3, 1);
  l->addLayout(ri);
  auto* pco = new QWidget(Panel1);
  auto* lp = new QGridLayout(pco);
  lp->setContentsMargins(0, 0, 0, 0);
  const data::TStructuraConfigurare& conf = calculation::ConfigurareCurenta();
  // Twenty boxes, four to a row: number 6 goes to row 1, column 1. The caption comes from the
  // configured column name. A column without a name gets a numbered caption and a disabled box,
  // whose stored state is still loaded and saved.
  for (int n = 1; n <= 20; ++n) {
    const std::string camp = "UserPco" + std::to_string(n) + "DenumireColoana";
    const QString t = platform::FromAnsi(conf.Inregistrare()->GetStringByName(camp));
    auto* c = new QCheckBox(
        t.isEmpty() ? QStringLiteral("Se aplica la PCO #%1").arg(n) : QStringLiteral("Se aplica la \"%1\"").arg(t),
        pco);
    c->setObjectName(QStringLiteral("UserPco%1").arg(n));
    c->setEnabled(!t.isEmpty());
    c->setFixedWidth(196);
    lp->addWidget(c, (n - 1) / 4, (n - 1) % 4);
    CasutePco[size_t(n - 1)] = c;
  }
  l->addWidget(pco);
  Panel1->adjustSize();
  // Panel1 sits in no layout; it starts 16 pixels down, the height Aseaza leaves to Advance1 when
  // it is closed.
  Panel1->move(0, 16);

  ButoaneSporNormal = Cadru(continut_, "ButoaneSporNormal");
  auto* lbn = new QHBoxLayout(ButoaneSporNormal);
  lbn->addWidget(
      new QLabel(USporuri("Urmeaza lista cu modalitaţile de calcul definite pentru acest spor."), ButoaneSporNormal));
  AdaugaMetoda1 = new QPushButton(QStringLiteral("Adauga o metoda de calcul"), ButoaneSporNormal);
  AdaugaMetoda1->setObjectName(QStringLiteral("AdaugaMetoda"));
  StergeMetoda = new QPushButton(QStringLiteral("Sterge metoda de calcul selectata"), ButoaneSporNormal);
  StergeMetoda->setObjectName(QStringLiteral("StergeMetoda"));
  lbn->addWidget(AdaugaMetoda1);
  lbn->addWidget(StergeMetoda);

  ButoaneAnormale = Cadru(continut_, "ButoaneAnormale");
  auto* lba = new QHBoxLayout(ButoaneAnormale);
  lba->addWidget(
      new QLabel(QStringLiteral("Care este metoda de calcul pentru calculul fondului total ?"), ButoaneAnormale));
  RadioButton5 = Radio(ButoaneAnormale, lba, "RadioButton5", QStringLiteral("Suma fixa"));
  RadioButton6 = Radio(ButoaneAnormale, lba, "RadioButton6", QStringLiteral("Procent din Ceva Chestie"));
  RadioButton5->setChecked(true);
  Edit2 = new TEditValoare(ButoaneAnormale);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  foundation::DenumesteCampul(Edit2, QStringLiteral("Valoarea fondului"));
  UnitateFond = new QLabel(QStringLiteral("LEI"), ButoaneAnormale);
  lba->addWidget(Edit2);
  lba->addWidget(UnitateFond);
  ButoaneAnormale->hide();

  auto* b = new QHBoxLayout();
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  Renunt = new QPushButton(QStringLiteral("&Renunt"), this);
  Renunt->setObjectName(QStringLiteral("Renunt"));
  Ajutor = new QPushButton(QStringLiteral("&Ajutor"), this);
  Ajutor->setObjectName(QStringLiteral("Ajutor"));
  b->addStretch();
  b->addWidget(OK);
  b->addWidget(Renunt);
  b->addWidget(Ajutor);
  principal->addLayout(b);

  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
    setWindowTitle(QStringLiteral("Proprietatile Sporului: ") + t);
    // Red warns that another bonus already bears this name. The bonus being edited is excluded by
    // its pointer, since it would otherwise be reported as its own duplicate.
    data::TSpor* h = HomonimSpor(calculation::ListaSporuriCurenta(), platform::ToAnsi(t));
    QPalette p = Edit1->palette();
    p.setColor(QPalette::Text, h && h != SporEditat ? Qt::red : Qt::black);
    Edit1->setPalette(p);
  });
  for (QRadioButton* r : {SalarDeBaza, RadioButton10, RadioButton8})
    connect(r, &QRadioButton::toggled, this, &TSporPropWin::GrupulSalarDeBaza);
  // One button of the pair is enough: it is toggled both when it is chosen and when the other one
  // replaces it.
  connect(RadioButton4, &QRadioButton::toggled, this, &TSporPropWin::Categorie);
  connect(RadioButton5, &QRadioButton::toggled, this, &TSporPropWin::Fond);
  connect(AdaugaMetoda1, &QPushButton::clicked, this, [this] { AdaugaMetoda(); });
  connect(OK, &QPushButton::clicked, this, [this] { Ruleaza([this] { ApasaOK(); }); });
  connect(Renunt, &QPushButton::clicked, this, &QWidget::close);
  // Escape presses the cancel button, so it closes the window by the same path and closeEvent
  // brings the list back.
  foundation::EscapeCaRenunt(this, [this] { Renunt->click(); });
  connect(Ajutor, &QPushButton::clicked, this, [] { AjutorSubiectSporuri(1085); });
  SalarDeBaza->setChecked(true);
  RadioButton7->setChecked(true);
  GrupulSalarDeBaza();
  Aseaza();
}

// A bonus included in the base salary, in either form, is bound to pay the contribution: the
// answer is set to "Da" and locked. "Nu" to the first question unlocks both answers and leaves the
// current one.
void TSporPropWin::GrupulSalarDeBaza() {
  if (SalarDeBaza->isChecked() || RadioButton10->isChecked()) RadioButton7->setChecked(true);
  RadioButton7->setEnabled(RadioButton8->isChecked());
  RadioButton9->setEnabled(RadioButton8->isChecked());
}

// A bonus paid from a fund has one value and no calculation methods, so the fund's frame takes the
// place of the method buttons and panels. The panels are hidden, not deleted, and come back with
// the normal category.
void TSporPropWin::Categorie() {
  const bool fond = RadioButton4->isChecked();
  ButoaneAnormale->setVisible(fond);
  ButoaneSporNormal->setVisible(!fond);
  for (TMetodaCalculVizual* m : Metode) m->setVisible(!fond);
  Aseaza();
}

void TSporPropWin::Fond() {
  if (RadioButton5->isChecked()) {
    Edit2->setFixedWidth(113);
    UnitateFond->setText(QStringLiteral("LEI"));
  } else {
    Edit2->setFixedWidth(41);
    UnitateFond->setText(QStringLiteral("% din Ceva Chestie"));
  }
}

// Stacks the content by hand from the top, with 4 pixels between parts: Advance1, the frame of the
// current category, then the variant panels. With Advance1 closed, the next part starts at 20. The
// width is the viewport's less 4 but at least 760, so a viewport of 850 gives 846 and one of 700
// gives 760.
void TSporPropWin::Aseaza() {
  // The event filter is installed before these parts are built, so a resize may arrive during
  // construction.
  if (!continut_ || !Advance1 || !Panel1 || !ButoaneSporNormal || !ButoaneAnormale) return;
  const int latime = std::max(ScrollBox1->viewport()->width() - 4, 760);
  // Panel1 takes its new height first, because the height of Advance1 is computed from it on the
  // next line.
  Panel1->resize(latime, Panel1->sizeHint().height());
  Advance1->resize(latime, Advance1->Extins() ? 16 + Panel1->height() : 16);
  int y = Advance1->height() + 4;
  for (QWidget* w : {static_cast<QWidget*>(ButoaneSporNormal), static_cast<QWidget*>(ButoaneAnormale)}) {
    // isHidden, not the opposite of isVisible: before the window is shown none of its children is
    // visible, and all of them would be skipped.
    if (w->isHidden()) continue;
    w->setGeometry(0, y, latime, w->sizeHint().height());
    y += w->height() + 4;
  }
  for (TMetodaCalculVizual* m : Metode) {
    if (m->isHidden()) continue;
    m->setGeometry(0, y, latime, m->height());
    // Continut lies outside the panel's layout, so its width has to follow the panel's here.
    if (!m->Continut->isHidden()) m->Continut->setGeometry(0, m->NoExtinsHeight, latime, m->Continut->height());
    y += m->height() + 4;
  }
  continut_->resize(latime, y);
}

// Stacks the parts again when the viewport or a variant panel changes size, and lets the event go
// on to its target. Aseaza itself resizes the panels; the chain ends because a widget given the
// size it already has sends no further resize event.
bool TSporPropWin::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize &&
      (o == Advance1 || o == ScrollBox1->viewport() || dynamic_cast<TMetodaCalculVizual*>(o)))
    Aseaza();
  return QWidget::eventFilter(o, e);
}

// The panel belongs to continut_, and its place in Metode is the place its variant takes in the
// saved bonus. Numbers start from 1, so the third panel gets 3.
TMetodaCalculVizual* TSporPropWin::AdaugaMetoda() {
  auto* m = new TMetodaCalculVizual(continut_, this);
  m->Numar = int(Metode.size()) + 1;
  Metode.push_back(m);
  // A child added to a window already on screen starts hidden in Qt, and Aseaza skips hidden
  // panels.
  m->show();
  m->installEventFilter(this);
  // The update made by the panel's constructor came before the panel was in Metode, so that layout
  // left it out; this one includes it.
  m->Actualizeaza();
  return m;
}

void TSporPropWin::AlegeSporuriIncluse(TMetodaCalculVizual* panou) {
  TSelectorSporuri s(Edit1->text(), panou->SporuriIncluse, this);
  // Only an accepted dialog changes the panel's names, and they reach the bonus itself when
  // ApasaOK builds it.
  if (ArataModal(s, QDialog::Rejected) == QDialog::Accepted) panou->SporuriIncluse = s.Bifate();
}

// Copies a stored bonus into the widgets. It expects a newly built editor, because the variants
// are added after any panels already there. An unknown variant makes it throw part of the way
// through, before SporEditat is set.
void TSporPropWin::Incarca(data::TSpor* spor) {
  auto* r = spor->Inregistrare();
  // A stored value outside 0 to 2 leaves the box without a choice, and ApasaOK then saves 0 for
  // it. The category below is treated in the same way.
  ComboBox3->setCurrentIndex(
      r->GetClasificareIan20101() >= 0 && r->GetClasificareIan20101() <= 2 ? r->GetClasificareIan20101() : -1);
  for (int n = 1; n <= 20; ++n)
    CasutePco[size_t(n - 1)]->setChecked(r->GetBooleanByName("UserPco" + std::to_string(n) + "SeAplicaLa"));
  CheckBox6->setChecked(r->GetAcordSporLaDidactici1());
  CheckBox7->setChecked(r->GetAcordSporLaAuxiliari1());
  ComboBox1->setCurrentIndex(
      r->GetAsimilatClasei1() >= 0 && r->GetAsimilatClasei1() < ComboBox1->count() ? r->GetAsimilatClasei1() : -1);
  CheckBox4->setChecked(r->GetVreauProcentInStatulDePlata1());
  CheckBox3->setChecked(r->GetSporulSeAcordaLaConcediulDeOdiha1());
  // The order of the tests matters: ApasaOK saves the base salary flag for the OUG 123 choice too,
  // so testing that flag first would load such a bonus as a plain "Da".
  if (r->GetSalarOug1231())
    RadioButton10->setChecked(true);
  else if (r->GetSalarDeBaza1())
    SalarDeBaza->setChecked(true);
  else
    RadioButton8->setChecked(true);
  RadioButton7->setChecked(r->GetContributiiSociale1());
  // Both lines are needed: clearing the checked button of an exclusive pair has no effect in Qt,
  // so a stored "no" takes hold only when the other button is checked.
  RadioButton9->setChecked(!r->GetContributiiSociale1());
  // Runs after the stored contribution is loaded, so a bonus included in the base salary shows
  // "Da" whatever was stored.
  GrupulSalarDeBaza();
  Edit1->setText(platform::FromAnsi(r->GetNumeSpor1()));
  RadioButton1->setChecked(r->GetDauMereuBani1());
  CheckBox1->setChecked(r->GetDupaOreleLucrate1());
  CheckBox2->setChecked(r->GetDupaOreDeInvatamintSpecial1());
  if (r->GetCategorieSpor1() != data::csNormal) {
    RadioButton4->setChecked(true);
    if (r->GetCategorieSpor1() == data::csAnormalProcentual)
      RadioButton6->setChecked(true);
    else
      RadioButton5->setChecked(true);
  }
  Edit2->setText(QString::number(r->GetV1()));
  for (const auto& v : spor->Variante) {
    TMetodaCalculVizual* m = AdaugaMetoda();
    m->Incarca(*v);
    // AdaugaMetoda has just shown the panel; for a fund bonus it is hidden again.
    m->setVisible(!RadioButton4->isChecked());
  }
  SporEditat = spor;
  // The name was set while SporEditat did not yet point to this bonus, so it matched itself and
  // turned red. Raising the signal again recolours it with the right exclusion.
  Edit1->textChanged(Edit1->text());
  Aseaza();
}

// Checks the widgets, builds a new bonus and places it in the list. False means that it was
// refused or the user backed out: the window stays open and the list is as it was.
bool TSporPropWin::ApasaOK() {
  // Employees and the statement's columns find a bonus by its name.
  if (Edit1->text().trimmed().isEmpty()) {
    Problema(USporuri("Numele sporului nu este completat."));
    return false;
  }
  const bool fond = RadioButton4->isChecked();
  if (fond) {
    if (!DoarCifreSiVirgula(Edit2->text())) {
      Problema(QStringLiteral("Completati valoarea sporului la discretia directorului"));
      return false;
    }
  } else {
    for (TMetodaCalculVizual* m : Metode) {
      const QString p = m->Verifica();
      if (!p.isEmpty()) {
        Problema(p);
        return false;
      }
    }
  }
  // A new object is filled instead of the edited one, so an exception or a "Renunt" to a question
  // below leaves the stored bonus untouched.
  auto nou = std::make_unique<data::TSpor>();
  auto* r = nou->Inregistrare();
  // The OUG 123 choice sets both flags; Incarca tests the more specific one first to tell the two
  // apart.
  r->SetSalarDeBaza1(SalarDeBaza->isChecked() || RadioButton10->isChecked());
  r->SetSalarOug1231(RadioButton10->isChecked());
  r->SetContributiiSociale1(RadioButton7->isChecked());
  r->SetDupaOreleLucrate1(CheckBox1->isChecked());
  r->SetDupaOreDeInvatamintSpecial1(CheckBox2->isChecked());
  r->SetSporulSeAcordaLaConcediulDeOdiha1(CheckBox3->isChecked());
  r->SetVreauProcentInStatulDePlata1(CheckBox4->isChecked());
  // A box without a choice has index -1, which is saved as 0.
  r->SetAsimilatClasei1(std::max(0, ComboBox1->currentIndex()));
  r->SetAcordSporLaDidactici1(CheckBox6->isChecked());
  r->SetAcordSporLaAuxiliari1(CheckBox7->isChecked());
  r->SetClasificareIan20101(std::max(0, ComboBox3->currentIndex()));
  for (int n = 1; n <= 20; ++n)
    r->SetBooleanByName("UserPco" + std::to_string(n) + "SeAplicaLa", CasutePco[size_t(n - 1)]->isChecked());
  const platform::AnsiString nume = platform::ToAnsi(Edit1->text());
  if (!fond) {
    r->SetCategorieSpor1(data::csNormal);
    r->SetV1(0);
    r->SetDauMereuBani1(RadioButton1->isChecked());
    r->SetNumeSpor1(nume);
    // Each panel has passed Verifica above; the order of the panels becomes the order of the
    // variants.
    for (TMetodaCalculVizual* m : Metode) nou->Variante.push_back(m->Construieste());
  } else {
    // A fund bonus is saved with its value alone: the hidden panels are not read, and it gets no
    // variants.
    r->SetCategorieSpor1(RadioButton5->isChecked() ? data::csAnormalValoric : data::csAnormalProcentual);
    r->SetV1(ValoareFixaDinText(Edit2->text(), USporuri("Valoarea fondului")));
    r->SetDauMereuBani1(RadioButton1->isChecked());
    r->SetNumeSpor1(nume);
  }

  data::TListaSporuri& lista = calculation::ListaSporuriCurenta();
  data::TSpor* homonim = HomonimSpor(lista, nume);
  // Puts the new bonus at the position of the old one, found by its pointer, or at the end when it
  // is not in the list. SetSpor gives back the old bonus and the result is dropped here, which
  // destroys it: vechi must not be used afterwards. nou is moved away, so one call is all it can
  // serve.
  auto inLocul = [&](data::TSpor* vechi) {
    for (int i = 0; i < lista.NumarSporuri(); ++i)
      if (lista.GetSpor(i) == vechi) {
        lista.SetSpor(i, std::move(nou));
        return;
      }
    lista.Add(std::move(nou));
  };
  // PlasareSpor picks the case from the edited bonus and the one found under the typed name; two
  // of the cases need the user's answer first.
  switch (PlasareSpor(SporEditat, homonim)) {
    case TPlasareSpor::Inlocuieste:
      inLocul(SporEditat);
      break;
    case TPlasareSpor::IntreabaDuplicat: {
      const int a = ConfirmaSporDuplicat(this);
      // 101 renames the edited bonus, 102 adds the new one beside it; any other result, such as 2
      // for "Renunt", returns to the editor.
      if (a != 101 && a != 102) return false;
      // Employees find bonuses by name: two of one name would leave one unreachable.
      if (homonim) {
        Problema(QStringLiteral("Numele specificat exista deja in baza de date"));
        return false;
      }
      if (a == 101) {
        // The old name is copied and passed to the employees before inLocul destroys the bonus
        // that holds it. The names returned are those of employees whose kind of employment was
        // not recognised, each reported in its own message.
        const platform::AnsiString vechi = SporEditat->Inregistrare()->GetNumeSpor1();
        for (const QString& n : RedenumesteSporLaAngajati(calculation::ListaAngajatiCurenta(), vechi, nume))
          platform::ShowMessage(QStringLiteral("Nu cunosc tipul de incadrare pentru angajatul %1").arg(n));
        inLocul(SporEditat);
      } else {
        lista.Add(std::move(nou));
      }
      break;
    }
    case TPlasareSpor::IntreabaInlocuire:
      if (ConfirmaInlocuireSpor(this) != 101) return false;
      // The bonus that already had this name gives up its place in the list to the new one.
      inLocul(homonim);
      break;
    case TPlasareSpor::Adauga:
      lista.Add(std::move(nou));
      break;
  }
  // The edited bonus may just have been destroyed, so the pointer is cleared before anything else
  // can reach it.
  SporEditat = nullptr;
  // The rows of the list may still point to the replaced bonus; they are rebuilt before closeEvent
  // shows that window again.
  if (lista_) lista_->ReincarcaLista();
  close();
  return true;
}

// The list returns however the editor is closed: by OK, "Renunt", Escape or the window's own
// button.
void TSporPropWin::closeEvent(QCloseEvent* e) {
  if (lista_) lista_->show();
  e->accept();
}

// ------------------------------------------------------------------ list

TListaRealaSporuri::TListaRealaSporuri(QWidget* Meniu) : QWidget(nullptr), meniu_(Meniu) {
  // Builds the list window, which deletes itself on closing and then shows the menu window it was
  // given, if any.
  setObjectName(QStringLiteral("ListaRealaSporuri"));
  setWindowTitle(QStringLiteral("Quendel - Lista cu sporurile configurate"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(600, 400);
  auto* l = new QHBoxLayout(this);
  auto* st = new QVBoxLayout();
  auto* sageti = new QHBoxLayout();
  Sus1 = new QToolButton(this);
  Sus1->setObjectName(QStringLiteral("Sus"));
  Sus1->setArrowType(Qt::UpArrow);
  Jos1 = new QToolButton(this);
  Jos1->setObjectName(QStringLiteral("Jos"));
  Jos1->setArrowType(Qt::DownArrow);
  sageti->addWidget(Sus1);
  sageti->addWidget(Jos1);
  sageti->addStretch();
  st->addLayout(sageti);
  Lista = new QTreeWidget(this);
  Lista->setObjectName(QStringLiteral("Lista"));
  Lista->setRootIsDecorated(false);
  Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  Lista->setHeaderLabels(
      {QStringLiteral("Numele Sporului"), QStringLiteral("Numar Variante"), QStringLiteral("Ian 2010")});
  Lista->setContextMenuPolicy(Qt::CustomContextMenu);
  Lista->setColumnWidth(0, 240);
  st->addWidget(Lista, 1);
  l->addLayout(st, 1);
  auto* b = new QVBoxLayout();
  auto buton = [&](const char* nume, const char* text) {
    auto* p = new QPushButton(USporuri(text), this);
    p->setObjectName(QLatin1String(nume));
    b->addWidget(p);
    return p;
  };
  Adauga1 = buton("Adauga", "Adaugă");
  Sterge1 = buton("Sterge", "Şterge");
  Proprietati1 = buton("Proprietati", "Proprietăţi");
  b->addStretch();
  Exit = buton("Exit", "Exit");
  Ajutor = buton("Ajutor", "Ajutor");
  l->addLayout(b);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // The action's index is the category number that SeteazaCategoria stores and PregatesteMeniul
  // compares.
  for (int i = 0; i < 15; ++i) {
    QAction* a =
        PopupMenu1->addAction(QString::fromLatin1(kCategoriiMeniu[i]), this, [this, i] { SeteazaCategoria(i); });
    a->setCheckable(true);
    Categorii.push_back(a);
  }
  PopupMenu1->addSeparator();
  SchimbaNumele1 = PopupMenu1->addAction(QStringLiteral("Schimba numele sporului"), this, [this] {
    data::TSpor* s = Selectat();
    if (!s || DialogAnulatHeadless(QStringLiteral("Schimb numele sporului"))) return;
    bool ok = false;
    const QString r =
        QInputDialog::getText(this, QStringLiteral("Schimb numele sporului"), QStringLiteral("nume nou:"),
                              QLineEdit::Normal, platform::FromAnsi(s->Inregistrare()->GetNumeSpor1()), &ok);
    if (ok) SchimbaNumele(r);
  });
  SchimbaNumele1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  // A shortcut works only for an action attached to a widget of the active window; adding it here
  // makes Ctrl+Return work while the menu is closed.
  addAction(SchimbaNumele1);
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TListaRealaSporuri::PregatesteMeniul);
  connect(Lista, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(Lista->viewport()->mapToGlobal(p)); });
  connect(Lista, &QTreeWidget::itemSelectionChanged, this, &TListaRealaSporuri::Selectie);
  connect(Sus1, &QToolButton::clicked, this, &TListaRealaSporuri::Sus);
  connect(Jos1, &QToolButton::clicked, this, &TListaRealaSporuri::Jos);
  connect(Adauga1, &QPushButton::clicked, this, &TListaRealaSporuri::Adauga);
  connect(Proprietati1, &QPushButton::clicked, this, &TListaRealaSporuri::Proprietati);
  connect(Sterge1, &QPushButton::clicked, this, &TListaRealaSporuri::Sterge);
  connect(Exit, &QPushButton::clicked, this, &QWidget::close);
  connect(Ajutor, &QPushButton::clicked, this, [] { AjutorSubiectSporuri(1085); });
  ReincarcaLista();
}

// Rebuilds the rows from the current list in the same order, so that a row's index equals the
// bonus's index; Sus and Jos depend on this. It must run after a bonus is replaced or removed,
// because the rows hold bare pointers.
void TListaRealaSporuri::ReincarcaLista() {
  Lista->clear();
  data::TListaSporuri& s = calculation::ListaSporuriCurenta();
  for (int i = 0; i < s.NumarSporuri(); ++i) {
    data::TSpor* p = s.GetSpor(i);
    auto* it = new QTreeWidgetItem(
        Lista, {platform::FromAnsi(p->Inregistrare()->GetNumeSpor1()), QString::number(p->Variante.size()),
                TextIan2010(p->Inregistrare()->GetClasificareIan20101())});
    it->setIcon(0, ImagineDinLista(ImaginiMaiMici(), 10));
    it->setData(0, kRolSporuri, QVariant::fromValue<void*>(p));
  }
  // Clearing the rows dropped the selection, so the buttons that need one are brought up to date.
  Selectie();
}

// The bonus of the selected row, or null. Both tests are needed because a tree can keep a current
// row that is not selected.
data::TSpor* TListaRealaSporuri::Selectat() const {
  QTreeWidgetItem* it = Lista->currentItem();
  if (!it || !it->isSelected()) return nullptr;
  return static_cast<data::TSpor*>(it->data(0, kRolSporuri).value<void*>());
}

void TListaRealaSporuri::Selectie() {
  const bool are = Selectat() != nullptr;
  Sterge1->setEnabled(are);
  Proprietati1->setEnabled(are);
}

// The editor opens without Incarca, so no edited bonus is set when ApasaOK chooses a place for the
// new one.
void TListaRealaSporuri::Adauga() {
  SporPropWin = new TSporPropWin(this);
  foundation::GiveWay(this);
  SporPropWin->show();
}

void TListaRealaSporuri::Proprietati() {
  data::TSpor* s = Selectat();
  if (!s) return;
  Ruleaza([&] {
    auto* w = new TSporPropWin(this);
    // Loading may throw on stored data it does not know. The editor, not yet shown, is then
    // deleted and the exception goes on to Ruleaza; the list is still on screen, since it is
    // hidden only after a complete load.
    try {
      w->Incarca(s);
    } catch (...) {
      delete w;
      throw;
    }
    SporPropWin = w;
    hide();
    w->show();
  });
}

void TListaRealaSporuri::Sterge() {
  data::TSpor* s = Selectat();
  if (!s) return;
  // 1 is the result that confirms the deletion; any other, including 2 for "Renunt", leaves the
  // bonus in place.
  if (ConfirmaStergereSpor(this) != 1) return;
  data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  for (int i = 0; i < l.NumarSporuri(); ++i)
    if (l.GetSpor(i) == s) {
      l.Scoate(i);
      break;
    }
  // The removed bonus's row still holds its pointer, so the rows are rebuilt at once.
  ReincarcaLista();
}

// Moves the selected bonus up one place in both the data and the rows, keeping their indexes
// equal. The first row stays where it is.
void TListaRealaSporuri::Sus() {
  QTreeWidgetItem* it = Lista->currentItem();
  if (!it || !Selectat()) return;
  const int i = Lista->indexOfTopLevelItem(it);
  if (i <= 0) return;
  data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  // The list owns its bonuses, so they are exchanged through SetSpor, which returns the previous
  // occupant. For row 2, place 1 is emptied, its bonus goes into place 2, and the one taken from
  // place 2 goes into place 1. The empty place lasts only for these three lines.
  std::unique_ptr<data::TSpor> sus = l.SetSpor(i - 1, nullptr);
  std::unique_ptr<data::TSpor> jos = l.SetSpor(i, std::move(sus));
  l.SetSpor(i - 1, std::move(jos));
  // takeTopLevelItem releases the row without deleting it, so the same row goes back in with its
  // pointer; it is made current again so that repeated clicks keep moving the same bonus.
  Lista->takeTopLevelItem(i);
  Lista->insertTopLevelItem(i - 1, it);
  Lista->setCurrentItem(it);
}

// The mirror of Sus: the selected bonus changes places with the one below, and the last row does
// not move.
void TListaRealaSporuri::Jos() {
  QTreeWidgetItem* it = Lista->currentItem();
  if (!it || !Selectat()) return;
  const int i = Lista->indexOfTopLevelItem(it);
  if (i < 0 || i + 1 >= Lista->topLevelItemCount()) return;
  data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  std::unique_ptr<data::TSpor> jos = l.SetSpor(i + 1, nullptr);
  std::unique_ptr<data::TSpor> sus = l.SetSpor(i, std::move(jos));
  l.SetSpor(i + 1, std::move(sus));
  Lista->takeTopLevelItem(i);
  Lista->insertTopLevelItem(i + 1, it);
  Lista->setCurrentItem(it);
}

// Runs each time the menu is about to open. Without a selection all the categories are disabled
// and unticked; a stored category that matches no action ticks none.
void TListaRealaSporuri::PregatesteMeniul() {
  data::TSpor* s = Selectat();
  for (size_t i = 0; i < Categorii.size(); ++i) {
    Categorii[i]->setEnabled(s != nullptr);
    Categorii[i]->setChecked(s && s->Inregistrare()->GetAsimilatClasei1() == int(i));
  }
}

// Writes straight to the bonus in the list, without the editor. No column shows the category, so
// the rows need no reload.
void TListaRealaSporuri::SeteazaCategoria(int tag) {
  if (data::TSpor* s = Selectat()) s->Inregistrare()->SetAsimilatClasei1(tag);
}

// Renames the selected bonus in place and then carries the new name over to the employees. An
// empty name or one already taken is refused with a message.
void TListaRealaSporuri::SchimbaNumele(const QString& raspuns) {
  data::TSpor* s = Selectat();
  if (!s) return;
  const platform::AnsiString vechi = s->Inregistrare()->GetNumeSpor1();
  const platform::AnsiString nou = platform::ToAnsi(raspuns);
  // An unchanged name must leave here: the search for a duplicate below would find the bonus
  // itself and refuse it. The names are compared after conversion to the stored ANSI form.
  if (nou == vechi) return;
  if (raspuns.trimmed().isEmpty()) {
    Problema(USporuri("Numele sporului nu este completat."));
    return;
  }
  // Employees find bonuses by name: a second bonus of the name would leave
  // one of them unreachable.
  if (HomonimSpor(calculation::ListaSporuriCurenta(), nou)) {
    Problema(QStringLiteral("Numele specificat exista deja in baza de date"));
    return;
  }
  s->Inregistrare()->SetNumeSpor1(nou);
  Lista->currentItem()->setText(0, raspuns);
  // The employees still hold the old name, copied above before the bonus was changed, and are
  // searched by it.
  for (const QString& n : RedenumesteSporLaAngajati(calculation::ListaAngajatiCurenta(), vechi, nou))
    platform::ShowMessage(QStringLiteral("Nu cunosc tipul de incadrare pentru angajatul %1").arg(n));
}

void TListaRealaSporuri::closeEvent(QCloseEvent* e) {
  if (meniu_) meniu_->show();
  e->accept();
}

// The window deletes itself when closed, so the returned pointer is good only until then.
TListaRealaSporuri* DeschideListaRealaSporuri(QWidget* Meniu) {
  auto* l = new TListaRealaSporuri(Meniu);
  l->show();
  return l;
}

}  // namespace employees

#include "moc_Sporuri.cpp"
