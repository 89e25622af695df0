// The personal sheet's construction: its sections, controls and their
// bindings to the field table.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "calculation/taxes/Contributii.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "employees/Advance.h"
#include "employees/ReguliConturi.h"
#include "employees/CalculVechimeHelper.h"
#include "employees/CampuriNumerice.h"
#include "employees/CifreDec2009.h"
#include "employees/FisaPersonala.h"
#include "employees/FisaPersonalaIntern.h"
#include "employees/Imagini.h"
#include "employees/SelectConturi.h"
#include "employees/ZeceLinii.h"
#include "foundation/EscapeCaRenunt.h"
#include "foundation/UVistaKey.h"
#include "foundation/WindowPlacement.h"
#include "foundation/controls/DataEdit.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/GardaText.h"
#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/forms/SmartForm.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"
#include "platform/MessageSink.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

namespace employees {

namespace {

// Labels with Romanian letters outside ASCII, such as "încadrare", go through here because their
// source bytes are UTF-8. With QString::fromLatin1, which the plain ASCII labels use, each such
// letter would appear as two wrong characters.
QString UFisaPersonalaConstructie(const char* utf8) { return QString::fromUtf8(utf8); }

// The fields the sheet has always taken as digits only: never below 0,
// whatever the file could keep.
TDomeniuNumeric Pozitiv(const TDomeniuNumeric& d) { return Restrans(d, 0, INT64_MAX); }

// A label as messages name its field: without the closing colon.
QString TitluCamp(QString t) {
  // The trim comes first because a trailing space would hide the colon from the loop below:
  // "Salar: " becomes "Salar:" and then "Salar". A title without a colon only loses its outer
  // spaces.
  t = t.trimmed();
  while (t.endsWith(QLatin1Char(':'))) t.chop(1);
  // Removes a blank that stood before the colon, so that "Salar :" also ends as "Salar".
  return t.trimmed();
}

// Holds the one guided-tour function. InregistreazaPasGhidat assigns through the reference
// returned here and PasGhidat reads through it. As a static inside the function it is built on
// first use, so registration does not depend on the order in which static objects are set up. It
// is empty until something is registered.
PasGhidatFn& Pas() {
  static PasGhidatFn f;
  return f;
}

// The position in this table is the number stored for the employee, because ComboModuri adds the
// entries in this order and comboIndex stores the current index with offset 0. "Cumul extern" is
// therefore 3. Moving an entry or inserting one before the end would change the meaning of values
// already stored.
const char* kModuri[6] = {"Contract de munca", "Completare norma",    "Cumul intern",
                          "Cumul extern",      "Plata cu ora intern", "Plata cu ora extern"};
// The position here is not the stored value, since the percentages do not stand in ascending
// order. The bindings of the three bonus combos translate the positions 0, 1, 2, 3 to 0, 2, 10, 5
// and must change together with this table.
const char* kPrime[4] = {"Nu primeste", "2%", "10%", "5%"};
// The entries run by level of studies, then by the four grades, so a position is level × 4 +
// grade. Diminished higher studies with grade II are 1 × 4 + 1 = 5. ComboGrad takes the table in
// this order.
const char* kGradeFisaPersonalaConstructie[12] = {"Studii superioare,  grad didactic I",
                                                  "Studii superioare,  grad didactic II",
                                                  "Studii superioare,  definitiv",
                                                  "Studii superioare,  debutant",
                                                  "Studii superioare diminuate,  grad didactic I",
                                                  "Studii superioare diminuate,  grad didactic II",
                                                  "Studii superioare diminuate,  definitiv",
                                                  "Studii superioare diminuate,  debutant",
                                                  "Studii medii,  grad didactic I",
                                                  "Studii medii,  grad didactic II",
                                                  "Studii medii,  definitiv",
                                                  "Studii medii,  debutant"};

// Day zero of the TDateTime count. Both conversions below measure from it, so they undo each other
// for whole days.
const QDate kZero(1899, 12, 30);
// The cast cuts off the fraction, which is the time of day: 40148.75 gives day 40148, the 1st of
// December 2009.
QDate DinTDateTime(platform::TDateTime d) { return kZero.addDays(static_cast<qint64>(d)); }
// Gives whole days only, so a time of day that the stored value had is gone after being shown and
// read back through these two functions.
platform::TDateTime InTDateTime(const QDate& d) { return static_cast<double>(kZero.daysTo(d)); }

// Builds a combo whose item positions are the numbers of kModuri. The items are added here, before
// a binding can run, because setCurrentIndex can only select an item that already exists.
QComboBox* ComboModuri(QWidget* p, const char* nume) {
  auto* c = new QComboBox(p);
  c->setObjectName(QLatin1String(nume));
  for (const char* m : kModuri) c->addItem(QString::fromLatin1(m));
  return c;
}

}  // namespace

// Replaces whatever was registered before. An empty function turns the guided tour's steps off,
// because PasGhidat tests it before the call.
void InregistreazaPasGhidat(PasGhidatFn pas) { Pas() = std::move(pas); }

// ------------------------------------------------------------ bonus list

TListaSporuriFisa::TListaSporuriFisa(QWidget* parent, int numar) : QListWidget(parent), numar_(numar) {
  // One row at a time is current. The grant is shown by the tick and not by the selection, so
  // several bonuses can be granted while a single row is selected.
  setSelectionMode(QAbstractItemView::SingleSelection);
  // PotrivesteInaltimea makes the list as tall as all its rows, so it needs no scroll bar of its
  // own and the page around it does the scrolling.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The row must exist, since item() returns null outside 0 to count() - 1 and the result is used
// directly.
int32_t TListaSporuriFisa::Element(int rand) const { return item(rand)->data(Qt::UserRole).toInt(); }

// The number in UserRole is what the list holds, and the text and the tick are both derived from
// it here. Elemente reads back the number, not the tick, so a row must be changed through this
// method for the three to agree. laUmplere only affects the wording.
void TListaSporuriFisa::SetElement(int rand, int32_t element, bool laUmplere) {
  QListWidgetItem* it = item(rand);
  it->setData(Qt::UserRole, element);
  it->setText(TextElementSpor(element, laUmplere));
  it->setCheckState(ElementAcordat(element) ? Qt::Checked : Qt::Unchecked);
}

// Returns one number for each row, in row order, including the bonuses that are not granted. The
// grant has to be read from the number itself.
std::vector<int32_t> TListaSporuriFisa::Elemente() const {
  std::vector<int32_t> out;
  for (int i = 0; i < count(); ++i) out.push_back(Element(i));
  return out;
}

// Replaces all the rows, so grants made before are lost and Marcheaza has to run afterwards to set
// them. Each offered bonus starts with variant 0 and not granted: bonus 12 is held as 12 × 1000 +
// 0 × 10 + 0 = 12000.
void TListaSporuriFisa::Umple(const std::vector<int32_t>& oferite) {
  clear();
  for (int32_t s : oferite) {
    auto* it = new QListWidgetItem(this);
    // ItemIsUserCheckable is left out on purpose of the toggle in mousePressEvent: with it Qt
    // could change the tick by itself, for example from the space key, and the number in UserRole
    // would no longer match.
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // An item created with the list as its parent is appended at once, so count() - 1 is the row
    // just made.
    SetElement(count() - 1, ElementSpor(s, 0, false), true);
  }
  // The height is fixed by the number of rows, so it has to be set again after each filling.
  PotrivesteInaltimea();
}

// Pairs elements with rows by position and does not compare bonus numbers, so the elements must
// come in the order given to Umple. The loop stops at the shorter of the two, leaving further rows
// as they were and ignoring further elements. A row that is not granted gets the wording used at
// filling.
void TListaSporuriFisa::Marcheaza(const std::vector<int32_t>& elemente) {
  for (int i = 0; i < count() && i < int(elemente.size()); ++i)
    SetElement(i, elemente[size_t(i)], !ElementAcordat(elemente[size_t(i)]));
}

void TListaSporuriFisa::PotrivesteInaltimea() {
  // Takes the first row's height for all of them, so the rows must be equally tall. An empty list
  // is handled apart because sizeHintForRow returns -1 when there is no such row.
  const int h = count() > 0 ? sizeHintForRow(0) * count() : 0;
  // Adds the frame at the top and bottom and two spare pixels. Five rows of 18 with a frame of 1
  // give 90 + 2 + 2 = 94.
  setFixedHeight(h + 2 * frameWidth() + 2);
}

// A press on a row is handled entirely here and does not reach QListWidget, so that one press
// makes exactly one change. A press with another button than left or right only moves the current
// row.
void TListaSporuriFisa::mousePressEvent(QMouseEvent* e) {
  QListWidgetItem* it = itemAt(e->position().toPoint());
  // A press below the last row has no item to change and is left to the base class.
  if (!it) return QListWidget::mousePressEvent(e);
  const int rand = row(it);
  // The base class is not called for this press, so the row has to be made current here.
  setCurrentRow(rand);
  if (e->button() == Qt::LeftButton) {
    // Only the grant changes; the text stays as it is.
    const int32_t v = Element(rand);
    // SetElement composes the text again from the number, so the text shown now is kept and put
    // back after the toggle.
    const QString text = it->text();
    // The grant is the last digit of the number, so adding or subtracting 1 leaves the bonus and
    // the variant alone. Bonus 12 with variant 3 goes from 12030 to 12031 when granted and back to
    // 12030 when withdrawn.
    SetElement(rand, ElementAcordat(v) ? v - 1 : v + 1, false);
    it->setText(text);
  } else if (e->button() == Qt::RightButton) {
    // The list does not know the variants, so it only reports the row and the screen position
    // where a menu can open. The sheet answers in ArataVariante.
    Q_EMIT CereVarianta(rand, e->globalPosition().toPoint());
  }
}

// ------------------------------------------------------------ the window

TFisaPersonala::Sectiune& TFisaPersonala::SectiuneNoua(const QString& titlu, const char* nume) {
  // Builds one collapsible section: A is the frame with the title, C the content inside it and L
  // the vertical layout that receives the section's controls. Sections are shown in the order in
  // which they are created here, since Stivuieste walks the same list.
  auto s = std::make_unique<Sectiune>();
  s->A = new TAdvance(continut_, 40);
  s->A->setObjectName(QLatin1String(nume));
  s->A->SetGroupName(titlu);
  s->A->ActiveHeight = true;
  s->A->SetImagini(TGlyphPair::Implicite(s->A));
  s->C = new QWidget(s->A);
  s->C->setObjectName(QLatin1String(nume) + QStringLiteral("_Continut"));
  s->L = new QVBoxLayout(s->C);
  s->L->setContentsMargins(12, 2, 6, 6);
  // The sheet has to hear when a section is resized, shown or hidden, because eventFilter then
  // moves the sections below it up or down.
  s->A->installEventFilter(this);
  // Sectiuni and sectiuni_ are filled together and keep the same order, so one index means the
  // same section in both.
  Sectiuni.push_back(s->A);
  // The list holds pointers, so a Sectiune stays at its address when the list grows. Construieste
  // relies on this: it still uses the reference to one section after asking for another.
  sectiuni_.push_back(std::move(s));
  return *sectiuni_.back();
}

// Measures each section's content again, sets the section's heights from it and then stacks the
// sections. It is the step to take when contents or the available width changed, while Stivuieste
// only moves sections whose heights are already right.
void TFisaPersonala::PotrivesteSectiunile() {
  // Below 520 pixels the sections stop shrinking and their right edge is cut off: a viewport of
  // 400 still gives 520.
  const int w = std::max(520, Scroll->viewport()->width());
  // The resizing in this loop sends Resize events to eventFilter, which would stack the sections
  // again for each one. The flag makes Stivuieste return at once until all heights are known.
  stivuire_ = true;
  for (const auto& s : sectiuni_) {
    // Controls hidden or shown since the last pass change the size hint, and activate() makes the
    // layout count them again before it is read.
    s->C->layout()->activate();
    const int h = s->C->layout()->sizeHint().height();
    // The content starts two pixels under the title bar, whose height is NoExtinsHeight. In a
    // collapsed section it therefore lies below the visible part.
    s->C->setGeometry(0, s->A->NoExtinsHeight + 2, w, h);
    s->A->resize(w, s->A->height());
    // An open section takes its new height now, while a collapsed one only records the height it
    // will have when opened. With a title of 24 and a content of 200 both are 24 + 2 + 200 = 226.
    if (s->A->Extins())
      s->A->SetInaltime(s->A->NoExtinsHeight + 2 + h);
    else
      s->A->ExtinsHeight = s->A->NoExtinsHeight + 2 + h;
  }
  // The flag must be cleared before the call below, which would otherwise return without stacking
  // anything.
  stivuire_ = false;
  Stivuieste();
}

// Places the visible sections one under the other and gives the scrolled widget their total
// height. It uses each section's present height and does not measure the contents.
void TFisaPersonala::Stivuieste() {
  // setGeometry below raises Resize events that come back here through eventFilter, and the flag
  // stops that loop.
  if (stivuire_) return;
  stivuire_ = true;
  const int w = std::max(520, Scroll->viewport()->width());
  int y = 0;
  for (const auto& s : sectiuni_) {
    // isHidden tells whether the section itself was hidden, whereas isVisible would also be false
    // for every section while the window is not yet shown. A hidden section takes no space.
    if (s->A->isHidden()) continue;
    s->A->setGeometry(0, y, w, s->A->height());
    y += s->A->height() + 4;
  }
  // The scroll area does not resize its widget, so the scrolling range comes from this size.
  continut_->resize(w, y);
  stivuire_ = false;
}

// Serves three purposes: restacking when a section changes, fitting the sections when the viewport
// changes, and reporting focus to the guided tour. It only watches, and each event goes on to its
// control.
bool TFisaPersonala::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::Hide) {
    for (const auto& s : sectiuni_)
      if (s->A == o) {
        // One call restacks all the sections, so the search ends at the first match.
        Stivuieste();
        break;
      }
  }
  // Scroll is tested because the name edit gets this filter before the scroll area exists. A
  // change of the viewport needs the full fitting, since a new width changes the sections' widths
  // too.
  if (Scroll && o == Scroll->viewport() && e->type() == QEvent::Resize && !stivuire_) PotrivesteSectiunile();
  if (e->type() == QEvent::FocusIn) {
    // A control without the "Tag" property gives 0, which means that it is no step of the guided
    // tour.
    const int tag = o->property("Tag").toInt();
    if (tag != 0) PasGhidat(qobject_cast<QWidget*>(o), tag);
  }
  return QWidget::eventFilter(o, e);
}

// Nothing happens until a function is registered. Only the tag is passed on, so the tour
// recognises a control by its number and not by the widget.
void TFisaPersonala::PasGhidat(QWidget*, int tag) {
  if (Pas()) Pas()(tag);
}

// The sheet starts with a newly created employee of the current statement, so Angajat is set
// before the controls are built. angajatNou_ owns that employee. Angajat is a plain pointer that
// may later be set to an employee owned elsewhere, and the window must not free it.
TFisaPersonala::TFisaPersonala(QWidget* owner, Varianta varianta) : QWidget(owner, Qt::Window), varianta_(varianta) {
  // Closing the sheet deletes it, so it has to be created with new, and a pointer to it must not
  // be used after close() unless it is a guarded one such as QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(Primarie() ? QStringLiteral("FisaPersonala_Primarie") : QStringLiteral("FisaPersonala"));
  setWindowTitle(QStringLiteral("Fisa Personala"));
  angajatNou_ = data::TAngajat::Create(calculation::StatDePlataCurent().Index());
  Angajat = angajatNou_.get();
  Construieste();
  Pregateste();
}

// Defined here and not in the header because the header only declares types such as TAngajat,
// Legatura and Sectiune, and the unique_ptr and vector members need them complete to destroy them.
TFisaPersonala::~TFisaPersonala() = default;

// Creates the controls and, for most fields, registers a pair of functions: one copies the field
// from the employee into the control, the other appends the control's value to
// TValoriFisa::Campuri. The order of the blocks matters, because it is the order of the sections
// on the screen, and some blocks find their section by its place in sectiuni_.
void TFisaPersonala::Construieste() {
  auto* l = new QVBoxLayout(this);
  auto* sus = new QHBoxLayout;
  sus->addWidget(new QLabel(QStringLiteral("Numele Angajatului (NUMELE apoi PRENUMELE):"), this));
  EditNume = new QLineEdit(this);
  EditNume->setObjectName(QStringLiteral("EditNume"));
  // The number under which the guided tour knows this control. It works only together with the
  // event filter installed on the next line, which reports it when the edit receives the focus.
  EditNume->setProperty("Tag", 6);
  EditNume->installEventFilter(this);
  // The consolidation database and the nominal list keep a name in 128 characters.
  foundation::LimiteazaTextul(EditNume, kLungimeNume, QStringLiteral("Numele angajatului"));
  // textChanged also fires when the program sets the name, so the title follows a loaded employee
  // as well as typing.
  connect(EditNume, &QLineEdit::textChanged, this,
          [this](const QString& t) { setWindowTitle(QStringLiteral("Fisa personala: ") + t); });
  sus->addWidget(EditNume, 1);
  l->addLayout(sus);

  // Two pages share the space above the buttons: the sections, added first, and the other
  // indicators, added near the end of this method.
  Pagini = new QStackedWidget(this);
  Pagini->setObjectName(QStringLiteral("Pagini"));
  Scroll = new QScrollArea(Pagini);
  Scroll->setObjectName(QStringLiteral("ScrollBox1"));
  continut_ = new QWidget;
  continut_->setObjectName(QStringLiteral("Continut"));
  Scroll->setWidget(continut_);
  // Stivuieste sets the size of the content itself. A resizable widget would be stretched by the
  // scroll area and work against it.
  Scroll->setWidgetResizable(false);
  Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Resize events of the visible area arrive at the viewport and not at the scroll area's content,
  // and they are what makes eventFilter fit the sections to a new width.
  Scroll->viewport()->installEventFilter(this);
  Pagini->addWidget(Scroll);
  l->addWidget(Pagini, 1);

  auto* jos = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtnRenunt = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtnRenunt->setObjectName(QStringLiteral("BitBtnRenunt"));
  BitBtnAjutor = new QPushButton(QStringLiteral("Ajutor"), this);
  BitBtnAjutor->setObjectName(QStringLiteral("BitBtnAjutor"));
  BitBtnAmTerminat = new QPushButton(QStringLiteral("Am terminat"), this);
  BitBtnAmTerminat->setObjectName(QStringLiteral("BitBtnAmTerminat"));
  // Belongs to the page of other indicators, from which it leads back through
  // AltiIndicatori(false), so it starts hidden.
  BitBtnAmTerminat->hide();
  jos->addStretch();
  for (QPushButton* b : {BitBtn1, BitBtnRenunt, BitBtnAjutor, BitBtnAmTerminat}) jos->addWidget(b);
  l->addLayout(jos);
  connect(BitBtn1, &QPushButton::clicked, this, &TFisaPersonala::BitBtn1Click);
  connect(BitBtnRenunt, &QPushButton::clicked, this, &QWidget::close);
  // Escape presses the button instead of closing the window directly, so both take the same path
  // and a disabled button would also stop the key.
  foundation::EscapeCaRenunt(this, [this] { BitBtnRenunt->click(); });
  connect(BitBtnAjutor, &QPushButton::clicked, this,
          [] { platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 1112, platform::HelpCommand::Context); });
  connect(BitBtnAmTerminat, &QPushButton::clicked, this, [this] { AltiIndicatori(false); });

  Meniu = new QMenu(this);
  Meniu->setObjectName(QStringLiteral("StandardHelpPopup"));

  // Registers one binding. The functions keep the control's pointer and run long after this method
  // has returned, which is why the helpers below capture by value and never capture their own
  // parameters by reference.
  auto camp = [this](std::function<void(const data::TAngajatV2&)> in, std::function<void(TValoriFisa&)> out) {
    legaturi_.push_back({std::move(in), std::move(out)});
  };
  // Adds a label in column col and its edit in col + 1, so two fields fit side by side with col 0
  // and 2. A tag of 0 leaves the edit out of the guided tour. The text is converted from ANSI when
  // loaded and back to ANSI when collected.
  auto text = [&](QWidget* p, QGridLayout* g, int rand, int col, const QString& titlu, const char* nume, const char* f,
                  int tag) {
    auto* e = new QLineEdit(p);
    e->setObjectName(QLatin1String(nume));
    if (tag) {
      e->setProperty("Tag", tag);
      e->installEventFilter(this);
    }
    g->addWidget(new QLabel(titlu, p), rand, col);
    g->addWidget(e, rand, col + 1);
    const std::string fn = f;
    camp([e, fn](const data::TAngajatV2& a) { e->setText(platform::FromAnsi(a.GetStringByName(fn))); },
         [e, fn](TValoriFisa& v) { v.Campuri.emplace_back(fn, platform::ToAnsi(e->text())); });
    return e;
  };
  // With negat the box states the opposite of its field, and the comparison with != inverts in
  // both directions. For "Nu primeste sporul de vechime" a stored true gives true != true, an
  // empty box, and a ticked box gives false for the field.
  auto bifa = [&](QWidget* p, QLayout* lay, const QString& titlu, const char* f, bool negat) {
    auto* c = new QCheckBox(titlu, p);
    c->setObjectName(QStringLiteral("Check") + QLatin1String(f));
    lay->addWidget(c);
    const std::string fn = f;
    camp([c, fn, negat](const data::TAngajatV2& a) { c->setChecked(a.GetBooleanByName(fn) != negat); },
         [c, fn, negat](TValoriFisa& v) { v.Campuri.emplace_back(fn, c->isChecked() != negat); });
    return c;
  };
  // Two choices of one Boolean field: the first stands for false.
  auto pereche = [&](QWidget* p, QLayout* lay, const QString& fals, const QString& adevarat, const char* f) {
    // Radio buttons with the same parent exclude each other, so each pair gets a box of its own.
    // Placed directly in the section, several pairs would behave as one single choice.
    auto* box = new QWidget(p);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    auto* a = new QRadioButton(fals, box);
    auto* b = new QRadioButton(adevarat, box);
    a->setObjectName(QStringLiteral("Radio") + QLatin1String(f) + QStringLiteral("0"));
    b->setObjectName(QStringLiteral("Radio") + QLatin1String(f) + QStringLiteral("1"));
    h->addWidget(a);
    h->addWidget(b);
    h->addStretch();
    lay->addWidget(box);
    const std::string fn = f;
    camp(
        [a, b, fn](const data::TAngajatV2& r) {
          // One of the two calls below checks a button, and that is what clears the other: Qt
          // ignores setChecked(false) on the checked button of an exclusive pair. When collecting,
          // the second button alone is enough.
          const bool v = r.GetBooleanByName(fn);
          a->setChecked(!v);
          b->setChecked(v);
        },
        [b, fn](TValoriFisa& v) { v.Campuri.emplace_back(fn, b->isChecked()); });
    return std::make_pair(a, b);
  };
  // Binds a combo to a whole-number field, where item 0 stands for the value offset. With offset 1
  // a stored 3 would select item 2, and item 2 would be stored as 3 again. The items must be in
  // the combo before the loading function runs.
  auto comboIndex = [&](QComboBox* c, const char* f, int offset) {
    const std::string fn = f;
    camp([c, fn, offset](const data::TAngajatV2& a) { c->setCurrentIndex(a.GetIntegerByName(fn) - offset); },
         [c, fn, offset](TValoriFisa& v) { v.Campuri.emplace_back(fn, int32_t(c->currentIndex() + offset)); });
  };
  // A field of days or hours of the month keeps to what the month leaves
  // the shown employee, as in the statement.
  auto inLuna = [this](TDomeniuNumeric d) {
    // The employee is looked up each time the limit is needed, not now, because Angajat can be
    // pointed at another employee after the controls are built. Without an employee the name
    // passed on is empty.
    return CuLunaAngajatului(std::move(d), [this] {
      return Angajat ? Angajat->Inregistrare()->GetNume1() : std::string();
    });
  };
  // Builds a field for whole numbers not below 0. gol is what is stored when the text holds no
  // number: an emptied "NrOreReferinta" gives 1 and an emptied "ProcentSporSpecial" gives 8. int64
  // chooses both how the field is read and the width in which it is collected, so it must match
  // the field's declared type.
  auto cifre = [&](QWidget* p, QGridLayout* g, int rand, const QString& titlu, const char* f, int32_t gol, bool int64) {
    auto* e = new foundation::TFullControlEdit(p);
    e->setObjectName(QStringLiteral("Edit") + QLatin1String(f));
    // The minus passes the filter so that a negative value is refused by the
    // field's guard, which names the range, instead of being dropped unsaid;
    // the sheet takes none of these below 0.
    e->SetFiltru(QStringLiteral("-0123456789"));
    g->addWidget(new QLabel(titlu, p), rand, 0);
    g->addWidget(e, rand, 1);
    // The limits are narrowed in three steps: the range declared for the field, then nothing below
    // 0, then what the month leaves the employee.
    TGardaNumerica::Pune(e, inLuna(Pozitiv(DomeniuCampului("TAngajat", f, TitluCamp(titlu), int64))));
    const std::string fn = f;
    camp(
        [e, fn, int64](const data::TAngajatV2& a) {
          e->setText(QString::number(int64 ? a.GetInt64ByName(fn) : a.GetIntegerByName(fn)));
        },
        [e, fn, gol, int64](TValoriFisa& v) {
          // The guard let through only values of the field's range.
          const int64_t x = NumarDinText(e->text(), 0).value_or(gol);
          // The value goes into Campuri in the field's own width. For a 32-bit field it is first
          // held within that width, so the conversion cannot wrap round to another number.
          if (int64)
            v.Campuri.emplace_back(fn, x);
          else
            v.Campuri.emplace_back(fn, int32_t(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)));
        });
    return e;
  };
  // Differs from cifre in the kind of edit and in the range: the one declared for the field is
  // used as it is, without raising its lower end to 0. An empty edit is stored as 0.
  auto numar = [&](QWidget* p, QGridLayout* g, int rand, const QString& titlu, const char* f) {
    auto* e = new foundation::TKytNumEdit(p);
    e->setObjectName(QStringLiteral("Edit") + QLatin1String(f));
    e->SetNrCifreDupaVirgula(0);
    e->setMinimumSize(120, 22);
    g->addWidget(new QLabel(titlu, p), rand, 0);
    g->addWidget(e, rand, 1);
    TGardaNumerica::Pune(e, inLuna(DomeniuCampului("TAngajat", f, TitluCamp(titlu))));
    const std::string fn = f;
    camp([e, fn](const data::TAngajatV2& a) { e->SetFaraZecimale(a.GetIntegerByName(fn)); },
         [e, fn](TValoriFisa& v) {
           const int64_t x = NumarDinText(e->Text(), 0).value_or(0);
           v.Campuri.emplace_back(fn, int32_t(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)));
         });
    return e;
  };
  // A check with its date or edit, each enabled while the check is on.
  auto declaratie = [&](QWidget* p, QGridLayout* g, int rand, const QString& titlu, const char* fBifa,
                        const char* fValoare, bool data) {
    // Builds one line of the health declaration: a tick with a date when data is true, or with a
    // text otherwise. Two fields belong to it, fBifa for the tick and fValoare for the value.
    auto* c = new QCheckBox(titlu, p);
    c->setObjectName(QStringLiteral("Check") + QLatin1String(fBifa));
    g->addWidget(c, rand, 0);
    const std::string fb = fBifa, fv = fValoare;
    QWidget* w = nullptr;
    if (data) {
      auto* d = new foundation::TDataEdit(p);
      d->setObjectName(QStringLiteral("Date") + QLatin1String(fValoare));
      w = d;
      camp(
          [c, d, fb, fv](const data::TAngajatV2& a) {
            c->setChecked(a.GetBooleanByName(fb));
            d->setDate(a.GetBooleanByName(fb) ? DinTDateTime(a.GetTDateTimeByName(fv))
                                              : DinTDateTime(platform::Date()));
          },
          // The date behind an unticked check is only shown (today): the
          // stored one stays.
          [c, d, fb, fv](TValoriFisa& v) {
            v.Campuri.emplace_back(fb, c->isChecked());
            if (c->isChecked()) v.Campuri.emplace_back(fv, double(InTDateTime(d->date())));
          });
    } else {
      auto* e = new QLineEdit(p);
      e->setObjectName(QStringLiteral("Edit") + QLatin1String(fValoare));
      w = e;
      camp(
          [c, e, fb, fv](const data::TAngajatV2& a) {
            c->setChecked(a.GetBooleanByName(fb));
            // Without the tick the stored text is not shown. The collecting function below then
            // leaves the field out, so the empty edit does not overwrite what is stored.
            e->setText(a.GetBooleanByName(fb) ? platform::FromAnsi(a.GetStringByName(fv)) : QString());
          },
          [c, e, fb, fv](TValoriFisa& v) {
            v.Campuri.emplace_back(fb, c->isChecked());
            if (c->isChecked()) v.Campuri.emplace_back(fv, platform::ToAnsi(e->text()));
          });
    }
    g->addWidget(w, rand, 1);
    // ReguliDeclaratie needs each tick together with its control, and this list is where the two
    // are kept as a pair.
    declaratie_.emplace_back(c, w);
    // toggled also fires when loading changes the tick, so the rules are applied to a loaded
    // employee as well as to a click.
    connect(c, &QCheckBox::toggled, this, [this] { ReguliDeclaratie(); });
  };
  auto grila = [](Sectiune& s) {
    // Each call appends a new grid to the section's vertical layout, so a section can hold a grid,
    // then single widgets, then another grid.
    auto* g = new QGridLayout;
    s.L->addLayout(g);
    return g;
  };

  // Personal data.
  {
    Sectiune& s = SectiuneNoua(Primarie() ? QStringLiteral("       Date de identificare personale (C.N.P, adresa ...)")
                                          : QStringLiteral("Datele personale pentru fisa fiscala (C.N.P, adresa ...)"),
                               "SectiuneDatePersonale");
    QGridLayout* g = grila(s);
    g->addWidget(new QLabel(QStringLiteral("Codul numeric personal:"), s.C), 0, 0);
    // The personal code, like the name above, has no binding in legaturi_, so it is not among the
    // fields the bindings add to Campuri. Code that loads or collects the sheet has to treat it
    // separately.
    EditCNP = new foundation::TMaskEdit(s.C);
    EditCNP->setObjectName(QStringLiteral("EditCNP"));
    EditCNP->SetEditMask(QStringLiteral("9999999999999;1;*"));
    // The guided tour's keys: the name moves the tour to the sheet's steps,
    // the personal code and the address edits are its steps.
    EditCNP->setProperty("Tag", 16);
    EditCNP->installEventFilter(this);
    g->addWidget(EditCNP, 0, 1);
    // Each row holds the label, the control's object name and the employee's field. The loop below
    // uses the row number also for the limits and the guided tour's tag, so the tables must keep
    // the same order.
    const char* adrese[10][3] = {{"Localitatea:", "EditLocalitatea", "AdrLocalitatea"},
                                 {"Judetul:", "EditJudetul", "Judetul"},
                                 {"Strada:", "EditStrada", "Strada"},
                                 {"Numarul:", "EditNumar", "Numar"},
                                 {"Cod postal:", "EditCodPostal", "CodPostal"},
                                 {"Bloc:", "EditBloc", "Bloc"},
                                 {"Scara:", "EditScara", "Scara"},
                                 {"Etaj:", "EditEtaj", "Etaj"},
                                 {"Apartament:", "EditApartament", "Apartament"},
                                 {"Sector:", "EditSector", "Sector"}};
    // What the archive's person table ("persoane.DB") and the consolidation
    // database hold of each part (the street: 200 characters); the sector
    // goes to neither.
    const int lungimi[10] = {60, 40, 200, 20, 10, 20, 10, 10, 10, 0};
    // Two fields stand on each line, under the personal code. For i = 3, the number, the line is 1
    // + 3 / 2 = 2, the label's column (3 % 2) × 2 = 2 and the tag 17 + 3 = 20.
    for (int i = 0; i < 10; ++i) {
      QLineEdit* e =
          text(s.C, g, 1 + i / 2, (i % 2) * 2, QString::fromLatin1(adrese[i][0]), adrese[i][1], adrese[i][2], 17 + i);
      // A limit of 0 means that the edit is left unlimited. chopped(1) drops the colon, so the
      // guard names the field without it.
      if (lungimi[i] > 0) foundation::LimiteazaTextul(e, lungimi[i], QString::fromLatin1(adrese[i][0]).chopped(1));
    }
    if (Primarie()) {
      s.L->addWidget(new QLabel(QStringLiteral("Informatii pentru declaratie de sanatate"), s.C));
    }
  }
  QWidget* gazdaDeclaratie = nullptr;
  QGridLayout* grilaDeclaratie = nullptr;
  if (Primarie()) {
    // The town hall shows the health declaration inside the personal data section. back() is that
    // section only as long as no other is created before this point.
    gazdaDeclaratie = sectiuni_.back()->C;
    grilaDeclaratie = grila(*sectiuni_.back());
  }

  // Seniority.
  if (!Primarie()) {
    // The school's seniority is only shown here and is changed through the button, while the town
    // hall types it in the other branch. Each branch sets the other's controls to null, because
    // the header gives those pointers no value and later code tests them.
    Sectiune& s = SectiuneNoua(QStringLiteral("        Vechimea angajatului"), "SectiuneVechime");
    LabelVechimeTotala = new QLabel(s.C);
    LabelVechimeTotala->setObjectName(QStringLiteral("LabelVechimeTotala"));
    LabelVechimeInvatamant = new QLabel(s.C);
    LabelVechimeInvatamant->setObjectName(QStringLiteral("LabelVechimeInvatamant"));
    LabelVechimeCatedra = new QLabel(s.C);
    LabelVechimeCatedra->setObjectName(QStringLiteral("LabelVechimeCatedra"));
    s.L->addWidget(LabelVechimeTotala);
    s.L->addWidget(LabelVechimeInvatamant);
    s.L->addWidget(LabelVechimeCatedra);
    BitBtnModifica = new QPushButton(QStringLiteral("Modifica"), s.C);
    BitBtnModifica->setObjectName(QStringLiteral("BitBtnModifica"));
    s.L->addWidget(BitBtnModifica, 0, Qt::AlignLeft);
    connect(BitBtnModifica, &QPushButton::clicked, this, &TFisaPersonala::Modifica);
    s.L->addWidget(new QLabel(QStringLiteral("Angajatul este impozitat aici ?"), s.C));
    // The first text stands for false, so "Nu" means not taxed here. The town hall's sheet binds
    // the same field to a negated tick among its special indicators.
    pereche(s.C, s.L, QStringLiteral("Nu"), QStringLiteral("Da"), "ImpozitatAici");
    EditVechimeLuni = EditVechimeAni = EditVechimeLuniRest = nullptr;
  } else {
    LabelVechimeTotala = LabelVechimeInvatamant = LabelVechimeCatedra = nullptr;
    BitBtnModifica = nullptr;
    Sectiune& s = SectiuneNoua(QStringLiteral("         Vechimea angajatului in munca"), "SectiuneVechime");
    auto* h = new QHBoxLayout;
    auto numarSimplu = [&](const char* nume) {
      auto* e = new foundation::TKytNumEdit(s.C);
      e->setObjectName(QLatin1String(nume));
      e->SetNrCifreDupaVirgula(0);
      // Wide enough for the ten digits of the largest count it stores: the
      // edit takes no character that does not fit.
      e->setMinimumSize(120, 22);
      return e;
    };
    // The three edits show one quantity twice, as months in total and as years with the months
    // left over. None of them has a binding in legaturi_.
    EditVechimeLuni = numarSimplu("EditVechimeLuni");
    EditVechimeAni = numarSimplu("EditVechimeAni");
    EditVechimeLuniRest = numarSimplu("EditVechimeLuniRest");
    h->addWidget(EditVechimeLuni);
    h->addWidget(new QLabel(QStringLiteral("luni"), s.C));
    h->addWidget(new QLabel(QStringLiteral(", adica in total:"), s.C));
    h->addWidget(new QLabel(QStringLiteral("Vechimea in munca. Ani:"), s.C));
    h->addWidget(EditVechimeAni);
    h->addWidget(new QLabel(QStringLiteral("luni:"), s.C));
    h->addWidget(EditVechimeLuniRest);
    h->addStretch();
    s.L->addLayout(h);
    // Only a change typed by the user spreads to the other edits.
    connect(EditVechimeLuni, &foundation::TKytNumEdit::OnChange, this, [this] {
      // OnChange also comes from values set by the program. Only the edit that has the focus
      // spreads its value, which keeps the edits from answering each other.
      if (!EditVechimeLuni->hasFocus()) return;
      // Quietly: the focus may already stand in one of them, whose change
      // would be taken for the user's and spread back.
      const long long t = EditVechimeLuni->FaraZecimale();
      const QSignalBlocker a(EditVechimeAni), b(EditVechimeLuniRest);
      // A total of 125 months gives 125 / 12 = 10 years and, on the next line, 125 % 12 = 5
      // months.
      EditVechimeAni->SetFaraZecimale(t / 12);
      EditVechimeLuniRest->SetFaraZecimale(t % 12);
    });
    auto inapoi = [this](foundation::TKytNumEdit* e) {
      if (!e->hasFocus()) return;
      // The way back: 10 years and 5 months make 10 × 12 + 5 = 125. Setting the total raises its
      // own OnChange, but the total does not have the focus then, so its handler returns without
      // touching the years and months being typed.
      EditVechimeLuni->SetFaraZecimale(EditVechimeAni->FaraZecimale() * 12 + EditVechimeLuniRest->FaraZecimale());
    };
    connect(EditVechimeAni, &foundation::TKytNumEdit::OnChange, this, [this, inapoi] { inapoi(EditVechimeAni); });
    connect(EditVechimeLuniRest, &foundation::TKytNumEdit::OnChange, this,
            [this, inapoi] { inapoi(EditVechimeLuniRest); });
  }

  // Health declaration and the school's further information.
  {
    // Both variants share the code of this block. In the town hall's sheet it continues the grid
    // prepared in the personal data section, while the school's opens a section of its own.
    QWidget* p = gazdaDeclaratie;
    QGridLayout* g = grilaDeclaratie;
    if (!Primarie()) {
      Sectiune& s = SectiuneNoua(QStringLiteral("Informatii suplimentare"), "SectiuneSuplimentare");
      p = s.C;
      g = grila(s);
    }
    comboDeclaratie_ = new QComboBox(p);
    comboDeclaratie_->setObjectName(QStringLiteral("ComboApareInDeclaratie"));
    // The position of each text, 0 to 3, is the number kept in "ApareInDeclaratieSanatate", so the
    // order must not change.
    for (const char* t : {"Salariat", "Colaborator", "Alta situatie", "Nu apare in declaratie"})
      comboDeclaratie_->addItem(QString::fromLatin1(t));
    g->addWidget(new QLabel(QStringLiteral("Apare in declaratie?"), p), 0, 0);
    g->addWidget(comboDeclaratie_, 0, 1);
    comboIndex(comboDeclaratie_, "ApareInDeclaratieSanatate", 0);
    connect(comboDeclaratie_, &QComboBox::currentIndexChanged, this, [this] { ReguliDeclaratie(); });
    declaratie(p, g, 1, QStringLiteral("Data angajarii:"), "AmDataAngajariiSanatate", "DataAngajariiSanatate", true);
    declaratie(p, g, 2,
               Primarie() ? QStringLiteral("Codul fiscal angajator anterior:")
                          : QStringLiteral("CF al locului de munca anterior:"),
               "AmCodFiscalAnterior", "CodFiscalAnterior", false);
    declaratie(p, g, 3, QStringLiteral("Data incetarii contractului:"), "AmDataIncetariiSanatate",
               "DataIncetariiSanatate", true);
    auto* vigneta = new QCheckBox(QStringLiteral("Solicit vigneta"), p);
    vigneta->setObjectName(QStringLiteral("CheckSolicitVigneta"));
    g->addWidget(vigneta, 4, 0);
    camp([vigneta](const data::TAngajatV2& a) { vigneta->setChecked(a.GetSolicitVigneta1()); },
         [vigneta](TValoriFisa& v) { v.Campuri.emplace_back("SolicitVigneta", vigneta->isChecked()); });
    // Rows 0 to 4 of the grid are common to both variants, and rows 5 to 8 exist only in the
    // school's.
    if (!Primarie()) {
      const char* prime[3][3] = {{"Angajatul primeste prima calc. automat?", "ComboProcentPrima", "ProcentPrima"},
                                 {"Modul de calcul pentru a II-a prima", "ComboProcentPrima2", "ProcentPrima2"},
                                 {"Modul de calcul pentru a III-a prima", "ComboProcentPrima3", "ProcentPrima3"}};
      for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox(p);
        c->setObjectName(QLatin1String(prime[i][1]));
        for (const char* t : kPrime) c->addItem(QString::fromLatin1(t));
        g->addWidget(new QLabel(QString::fromLatin1(prime[i][0]), p), 5 + i, 0);
        g->addWidget(c, 5 + i, 1);
        const std::string fn = prime[i][2];
        camp(
            [c, fn](const data::TAngajatV2& a) {
              const int v = a.GetIntegerByName(fn);
              // Turns the percentage into an item: 0, 10 and 5 have their own positions, and every
              // other value shows as "2%", item 1.
              c->setCurrentIndex(v == 0 ? 0 : v == 10 ? 2 : v == 5 ? 3 : 1);
            },
            [c, fn](TValoriFisa& v) {
              const int i = c->currentIndex();
              // The reverse of the loading above: items 0, 1, 2, 3 are stored as 0, 2, 10, 5.
              v.Campuri.emplace_back(fn, int32_t(i == 0 ? 0 : i == 2 ? 10 : i == 3 ? 5 : 2));
            });
      }
      numar(p, g, 8, QStringLiteral("Procent spor de noapte:"), "ProcentSporNoapte");
    }
  }

  // Supplementary deduction.
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("Informatii pentru stabilirea deducerii personale SUPLIMENTARE"),
                               "SectiuneDeducere");
    const char* stari[3] = {"Sanatos", "Invalid Gradul I, Handicap Grav", "Invalid Gradul II, Handicap Accentuat"};
    // The group makes the three states one choice and gives each button its position as id. The
    // buttons are kept in stare_ and have no binding in legaturi_.
    auto* grup = new QButtonGroup(s.C);
    for (int i = 0; i < 3; ++i) {
      stare_[size_t(i)] = new QRadioButton(QString::fromLatin1(stari[i]), s.C);
      stare_[size_t(i)]->setObjectName(QStringLiteral("RadioStare%1").arg(i));
      grup->addButton(stare_[size_t(i)], i);
      s.L->addWidget(stare_[size_t(i)]);
    }
    // Only the school's sheet creates these ticks. In the town hall's all four entries of
    // venituri_ stay null and have to be tested before use.
    if (!Primarie()) {
      const char* surse[4] = {"Venituri din salarii, altele decât cele de la functia de baza",
                              "Venituri din activitati independente", "Venituri din cedarea folosintei bunurilor",
                              "Alte venituri"};
      for (int i = 0; i < 4; ++i) {
        venituri_[size_t(i)] = new QCheckBox(QString::fromUtf8(surse[i]), s.C);
        venituri_[size_t(i)]->setObjectName(QStringLiteral("CheckVenituri%1").arg(i));
        s.L->addWidget(venituri_[size_t(i)]);
      }
    }
    auto* h = new QHBoxLayout;
    BitBtnAdauga = new QPushButton(QStringLiteral("Adauga o persoana"), s.C);
    BitBtnAdauga->setObjectName(QStringLiteral("BitBtnAdauga"));
    BitBtnSterge = new QPushButton(QStringLiteral("Sterge persoana selectata"), s.C);
    BitBtnSterge->setObjectName(QStringLiteral("BitBtnSterge"));
    h->addWidget(BitBtnAdauga);
    h->addWidget(BitBtnSterge);
    h->addStretch();
    s.L->addLayout(h);
    PanouPersoane = new QWidget(s.C);
    PanouPersoane->setObjectName(QStringLiteral("PanouPersoane"));
    // Made with the panel as its parent, the layout installs itself there, so the next line can
    // already reach it through layout().
    new QVBoxLayout(PanouPersoane);
    PanouPersoane->layout()->setContentsMargins(0, 0, 0, 0);
    s.L->addWidget(PanouPersoane);
    connect(BitBtnAdauga, &QPushButton::clicked, this, [this] {
      AdaugaPersoana();
      AranjeazaPersoanele();
    });
    // The menu is built again at each press, so it always lists the persons present now. The
    // numbers start at 1 for the user while the action keeps the index from 0: "Persoana numărul
    // 3" calls StergePersoana(2).
    connect(BitBtnSterge, &QPushButton::clicked, this, [this] {
      QMenu m(this);
      for (size_t k = 0; k < secvente_.size(); ++k) {
        QAction* a = m.addAction(UFisaPersonalaConstructie("Persoana numărul ") + QString::number(k + 1));
        connect(a, &QAction::triggered, this, [this, k] { StergePersoana(int(k)); });
      }
      // Without a screen nobody could choose or dismiss the menu, and exec would wait for ever.
      if (!platform::IsHeadless()) m.exec(QCursor::pos());
    });
  }

  // Deductions.
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Retineri"), "SectiuneRetineri");
    LabelRetineri = new QLabel(QStringLiteral("Selectati retinerile calculate pe care le plateste angajatul"), s.C);
    ListaRetineri = new QListWidget(s.C);
    ListaRetineri->setObjectName(QStringLiteral("ListaRetineri"));
    s.L->addWidget(LabelRetineri);
    s.L->addWidget(ListaRetineri);
  }

  // Special indicators.
  {
    Sectiune& s = SectiuneNoua(Primarie() ? QStringLiteral("        Informatii pentru casa de pensii:")
                                          : QStringLiteral("        Indicatori speciali"),
                               "SectiuneIndicatori");
    // lay and p say where the next control goes. The town hall's sheet points them at a second
    // section further down, so each control must stay on its side of that switch.
    QVBoxLayout* lay = s.L;
    QWidget* p = s.C;
    if (Primarie()) {
      compensare829_ = bifa(p, lay, QStringLiteral("Angajatul NU primeste compensarea de 8,29%"),
                            "NuPrimesteCoeficientCompensare", true);
    }
    // The three buttons are a single choice for the user but are stored as three separate Boolean
    // fields, AS1 to AS3. The exclusive group is what keeps more than one of them from being
    // collected as true.
    auto* grupAS = new QButtonGroup(p);
    const char* as[3] = {"Angajat cu contract de munca", Primarie() ? "Angajat cu conventie civila" : "Fara contract",
                         Primarie() ? "Angajat pensionar" : "Pensionar"};
    const char* asCamp[3] = {"AS1", "AS2", "AS3"};
    for (int i = 0; i < 3; ++i) {
      auto* r = new QRadioButton(QString::fromLatin1(as[i]), p);
      r->setObjectName(QStringLiteral("Radio") + QLatin1String(asCamp[i]));
      grupAS->addButton(r);
      lay->addWidget(r);
      const std::string fn = asCamp[i];
      camp([r, fn](const data::TAngajatV2& a) { r->setChecked(a.GetBooleanByName(fn)); },
           [r, fn](TValoriFisa& v) { v.Campuri.emplace_back(fn, r->isChecked()); });
      if (i == 0) contractMunca_ = r;
      // contractTemporar_ is created only after this loop. The handler can still use it, because
      // no button is checked before the method gets there. A change of choice toggles two buttons,
      // and both runs read the same state of the first one.
      connect(r, &QRadioButton::toggled, this, [this] { contractTemporar_->setEnabled(contractMunca_->isChecked()); });
    }
    contractTemporar_ = bifa(p, lay,
                             Primarie() ? QStringLiteral("Angajat cu contract de munca cu timp partial")
                                        : QStringLiteral("Contract de munca temporar (pe perioada limitata)"),
                             "BifatContractDeMuncaTemporar", false);
    if (Primarie()) lay->addWidget(new QLabel(QStringLiteral("Bifati calitatea asiguratului:"), p));
    pereche(p, lay, QStringLiteral("Angajatul NU este asigurat"), QStringLiteral("Asigurat"), "Asigurat");
    if (Primarie()) {
      // From here on the town hall's controls go into a second section, and the first keeps only
      // what concerns the pension office. The school's sheet stays in the same section.
      Sectiune& s2 = SectiuneNoua(QStringLiteral("        Alti indicatori speciali"), "SectiuneAltiIndicatori");
      lay = s2.L;
      p = s2.C;
    }
    bifa(p, lay, QStringLiteral("Nu primeste sporul de vechime"), "PrimesteSporDeVechime", true);
    {
      // Ticked only over an account the accounts window holds.
      QCheckBox* cont = bifa(p, lay, QStringLiteral("Are cont personal"), "AreContPersonal", false);
      // clicked comes only from the user, so neither loading a ticked box nor the
      // setChecked(false) below starts this check again.
      connect(cont, &QCheckBox::clicked, this, [this, cont](bool bifat) {
        if (!bifat) return;
        const data::TAngajatV2& a = *Angajat->Inregistrare();
        const QString lipsa = LipsaContPentruBifa(!calculation::ConfigurareCurenta().ListaBanci.empty(),
                                                  a.GetContPersonalCuNumarCont1(), platform::FromAnsi(a.GetNr11()));
        // LipsaContPentruBifa answers with a text saying what is missing, and an empty text lets
        // the tick stand.
        if (lipsa.isEmpty()) return;
        // The tick is removed before the message is shown, so while the message is open the sheet
        // already holds the refused state.
        cont->setChecked(false);
        platform::ShowMessage(lipsa, QStringLiteral("Quendel"));
      });
    }
    if (!Primarie()) {
      concediu_ = bifa(p, lay, QStringLiteral("Concediu copil mic:"), "ConcediuMaternitate", false);
      auto pc = pereche(p, lay, QStringLiteral("Copiii 1-2"), QStringLiteral("De la copilul 3 in sus"), "Copilul3");
      copii12_ = pc.first;
      copil3_ = pc.second;
      compensareConcediu_ =
          bifa(p, lay, QStringLiteral("Acord compensarea la concediu copil mic"), "ConcediuCopilMicCompensat", false);
      // Uses clicked, so the call with true is made only for the user's own change and not while
      // an employee is loaded.
      connect(concediu_, &QCheckBox::clicked, this, [this] { ReguliConcediu(true); });
      auto* alteScoli = bifa(p, lay, QStringLiteral("Realizeaza venituri suplimentare la alte scoli"),
                             "RealizeazaVenituriLaAlteScoli", false);
      // The box is hidden but its binding stays. The stored value is loaded into it and collected
      // again unchanged.
      alteScoli->hide();
    }
    fara050_ =
        bifa(p, lay, Primarie() ? QStringLiteral("Fara 1%") : QStringLiteral("Fara 0,50%"), "Fara1procent", false);
    fara5_ = bifa(p, lay, QStringLiteral("Fara 5%"), "Fara5procente", false);
    bifa(p, lay, QStringLiteral("Fara 7%"), "Fara7procente", false);
    bifa(p, lay, QStringLiteral("Fara deduceri"), "FaraDeduceri", false);
    bifa(p, lay, UFisaPersonalaConstructie("Nu apare în statul de functiuni"), "NuApareInStatulDeFunctiuni", false);
    // The town hall's sheet already created this box at the top of its pension section. Exactly
    // one of the two places sets compensare829_ in each variant.
    if (!Primarie())
      compensare829_ = bifa(p, lay, QStringLiteral("Angajatul NU primeste compensarea de 8,29%"),
                            "NuPrimesteCoeficientCompensare", true);
    somajAngajator_ = bifa(p, lay, QStringLiteral("Angajatorul nu datoreaza 5% pentru acest angajat"),
                           "NuRetinSomajAngajator", false);
    // The pair is one Boolean: the first text leaves "NuRetinGarantareSalarii" false and the
    // second sets it.
    if (!Primarie())
      pereche(p, lay, QStringLiteral("Datoreaza 2% som. + 0,25% garantare"), QStringLiteral("Datoreaza 2,25% som."),
              "NuRetinGarantareSalarii");
    reduc15_ = bifa(p, lay, QStringLiteral("Reduc 15%"), "BifatReducSalarCu15procente", false);
    // The school's sheet offers the same field as a Da/Nu pair in the seniority section. Here the
    // tick is negated: a ticked box stores false in "ImpozitatAici".
    if (Primarie()) bifa(p, lay, QStringLiteral("NU este impozitat"), "ImpozitatAici", true);
    auto* h = new QHBoxLayout;
    BitBtnAlti = new QPushButton(QStringLiteral("Alti indicatori speciali"), p);
    BitBtnAlti->setObjectName(QStringLiteral("BitBtnAlti"));
    BitBtnConturi = new QPushButton(QStringLiteral("CONTURI"), p);
    BitBtnConturi->setObjectName(QStringLiteral("BitBtnConturi"));
    h->addWidget(BitBtnAlti);
    h->addWidget(BitBtnConturi);
    h->addStretch();
    lay->addLayout(h);
    connect(BitBtnAlti, &QPushButton::clicked, this, [this] { AltiIndicatori(true); });
    connect(BitBtnConturi, &QPushButton::clicked, this, &TFisaPersonala::Conturi);
  }

  // Employment: base position and its norm.
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Incadrarea angajatului"), "SectiuneIncadrare");
    QGridLayout* g = grila(s);
    g->addWidget(
        new QLabel(Primarie() ? QStringLiteral("Selectati functia de baza:") : QStringLiteral("Functia de baza:"), s.C),
        0, 0);
    ComboBaza = new QComboBox(s.C);
    ComboBaza->setObjectName(QStringLiteral("ComboBaza"));
    g->addWidget(ComboBaza, 0, 1);
    if (!Primarie()) {
      auto* mod = ComboModuri(s.C, "ComboModIncadrareBaza");
      g->addWidget(new QLabel(UFisaPersonalaConstructie("Modul de încadrare în functia de baza:"), s.C), 1, 0);
      g->addWidget(mod, 1, 1);
      comboIndex(mod, "ModIncadrareBaza", 0);
    }
    LabelNorma = new QLabel(QStringLiteral("0, 00"), s.C);
    LabelNorma->setObjectName(QStringLiteral("LabelNorma"));
    auto* titluNorma = new QLabel(QStringLiteral("Dimensiunea normei angajatului: "), s.C);
    g->addWidget(titluNorma, 2, 0);
    g->addWidget(LabelNorma, 2, 1);
    // The town hall does not show the size of the norm, but the labels are still created, so code
    // that writes to LabelNorma need not ask which variant it serves.
    if (Primarie()) {
      titluNorma->hide();
      LabelNorma->hide();
    }
    // currentIndexChanged also fires when the program fills the combo or selects an item, so
    // Recalculeaza must expect calls that no user caused.
    connect(ComboBaza, &QComboBox::currentIndexChanged, this, [this] { Recalculeaza(); });
  }
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Detalii despre functia de baza"), "SectiuneDetalii");
    SectiuneDetalii = s.A;
    PanouGrad = new QWidget(s.C);
    PanouGrad->setObjectName(QStringLiteral("PanouGrad"));
    auto* gg = new QGridLayout(PanouGrad);
    gg->setContentsMargins(0, 0, 0, 0);
    ComboGrad = new QComboBox(PanouGrad);
    ComboGrad->setObjectName(QStringLiteral("ComboGrad"));
    for (const char* t : kGradeFisaPersonalaConstructie) ComboGrad->addItem(QString::fromLatin1(t));
    gg->addWidget(new QLabel(QStringLiteral("Gradul didactic al angajatului:"), PanouGrad), 0, 0);
    gg->addWidget(ComboGrad, 0, 1);
    auto* ge = new QGridLayout;
    gg->addLayout(ge, 1, 0, 1, 2);
    int r = 0;
    // r serves both as the grid row and as the index in the two tables below, so the titles,
    // object names and fields must stand in the same order.
    for (const char* t : {"Specialitatea", "Continutul normei", "Titular, suplinitor, detasat"}) {
      static const char* campuri[3] = {"Specialitatea", "ContinutulNormei", "Titular"};
      static const char* nume[3] = {"EditSpecialitatea", "EditContinutulNormei", "EditTitular"};
      text(PanouGrad, ge, r, 0, QString::fromLatin1(t), nume[r], campuri[r], 0);
      ++r;
    }
    s.L->addWidget(PanouGrad);
    connect(ComboGrad, &QComboBox::currentIndexChanged, this, [this] { Recalculeaza(); });

    PanouNormaDidactica = new QWidget(s.C);
    PanouNormaDidactica->setObjectName(QStringLiteral("PanouNormaDidactica"));
    auto* gn = new QGridLayout(PanouNormaDidactica);
    gn->setContentsMargins(0, 0, 0, 0);
    gn->addWidget(new QLabel(QStringLiteral("Norma didactica introdusa (ore):"), PanouNormaDidactica), 0, 0);
    EditNorma = new foundation::TFullControlEdit(PanouNormaDidactica);
    EditNorma->setObjectName(QStringLiteral("EditNorma"));
    // The minus is let through for the guard to refuse with a message, as in the other number
    // fields, and the comma separates the hundredths of an hour.
    EditNorma->SetFiltru(QStringLiteral("-0123456789,"));
    gn->addWidget(EditNorma, 0, 1);
    NormePeNivele = new TZeceLinii(PanouNormaDidactica);
    NormePeNivele->setObjectName(QStringLiteral("ZeceLinii"));
    gn->addWidget(NormePeNivele, 1, 0, 1, 2);
    gn->addWidget(new QLabel(QStringLiteral("Norma didactica calculata este "), PanouNormaDidactica), 2, 0);
    LabelNormaCalculata = new QLabel(PanouNormaDidactica);
    LabelNormaCalculata->setObjectName(QStringLiteral("LabelNormaCalculata"));
    gn->addWidget(LabelNormaCalculata, 2, 1);
    gn->addWidget(new QLabel(UFisaPersonalaConstructie("Salarul de încadrare calculat este de "), PanouNormaDidactica),
                  3, 0);
    LabelSalarBaza = new QLabel(PanouNormaDidactica);
    LabelSalarBaza->setObjectName(QStringLiteral("LabelSalarBaza"));
    gn->addWidget(LabelSalarBaza, 3, 1);
    s.L->addWidget(PanouNormaDidactica);
    // textEdited reports only typing, so a value set by the program is not checked here, and the
    // setText below does not call this handler again.
    connect(EditNorma, &QLineEdit::textEdited, this, [this](const QString& t) {
      QString x = t;
      x.replace(QLatin1Char('.'), QLatin1Char(','));
      // At most two decimals: a third is refused.
      const int v = int(x.indexOf(QLatin1Char(',')));
      // Counts the characters after the first comma and looks for a second comma. In "18,50" the
      // comma is at 2 and 5 - 2 - 1 = 2 decimals pass. "18,505" has 6 - 2 - 1 = 3 and is refused.
      if (v >= 0 && (x.size() - v - 1 > 2 || x.indexOf(QLatin1Char(','), v + 1) >= 0)) {
        // The property "ultim" holds the last text accepted while typing, which replaces the
        // refused one. Before the first edit it does not exist and gives an empty text.
        x = EditNorma->property("ultim").toString();
      }
      if (x != t) {
        // setText raises textChanged, and the blocker keeps this correction of the text from
        // reaching listeners as a change of its own.
        const QSignalBlocker b(EditNorma);
        EditNorma->setText(x);
      }
      EditNorma->setProperty("ultim", x);
    });
    // The norm is taken when the field is left (or Enter): its question
    // would otherwise come after the first digit and take the keys after it.
    connect(EditNorma, &QLineEdit::editingFinished, this, [this] { NormaSchimbata(); });
    // A change in the norms by level takes the same path as the norm typed in the edit, so both
    // are dealt with in NormaSchimbata.
    NormePeNivele->SetLaModificare([this](QObject*) { NormaSchimbata(); });

    PanouOre = new QWidget(s.C);
    PanouOre->setObjectName(QStringLiteral("PanouOre"));
    auto* go = new QGridLayout(PanouOre);
    go->setContentsMargins(0, 0, 0, 0);
    LabelOre = new QLabel(PanouOre);
    LabelOre->setObjectName(QStringLiteral("LabelOre"));
    go->addWidget(LabelOre, 0, 0, 1, 2);
    EditOre = new foundation::TFullControlEdit(PanouOre);
    EditOre->setObjectName(QStringLiteral("EditOre"));
    EditOre->SetFiltru(QStringLiteral("-0123456789,"));
    go->addWidget(EditOre, 1, 0);
    RadioMetoda1 = new QRadioButton(
        UFisaPersonalaConstructie("Considera salarul pentru norma întreaga salarul specificat în fisa functiei"),
        PanouOre);
    RadioMetoda1->setObjectName(QStringLiteral("RadioMetoda1"));
    RadioMetoda2 =
        new QRadioButton(UFisaPersonalaConstructie("Salarul pentru norma întreaga este specificat aici:"), PanouOre);
    RadioMetoda2->setObjectName(QStringLiteral("RadioMetoda2"));
    go->addWidget(RadioMetoda1, 2, 0, 1, 2);
    go->addWidget(RadioMetoda2, 3, 0, 1, 2);
    PanouSalar = new QWidget(PanouOre);
    PanouSalar->setObjectName(QStringLiteral("PanouSalar"));
    auto* hs = new QHBoxLayout(PanouSalar);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(new QLabel(QStringLiteral("Salar:"), PanouSalar));
    EditSalar = new foundation::TFullControlEdit(PanouSalar);
    EditSalar->setObjectName(QStringLiteral("EditSalar"));
    EditSalar->SetFiltru(QStringLiteral("-0123456789"));
    hs->addWidget(EditSalar);
    go->addWidget(PanouSalar, 4, 0, 1, 2);
    go->addWidget(new QLabel(QStringLiteral("Salarul calculat:"), PanouOre), 5, 0);
    LabelSalarCalculat = new QLabel(PanouOre);
    LabelSalarCalculat->setObjectName(QStringLiteral("LabelSalarCalculat"));
    go->addWidget(LabelSalarCalculat, 5, 1);
    // The edit is taken out of PanouSalar, so hiding that panel no longer hides the salary. The
    // two method buttons are hidden but still hold the chosen method, and the code below sets it
    // through them.
    if (Primarie()) {
      // The town hall's salary sits in the hours panel, always shown.
      RadioMetoda1->hide();
      RadioMetoda2->hide();
      hs->removeWidget(EditSalar);
      EditSalar->setParent(PanouOre);
      go->addWidget(new QLabel(QStringLiteral("Salar:"), PanouOre), 6, 0);
      go->addWidget(EditSalar, 6, 1);
    }
    s.L->addWidget(PanouOre);
    // textChanged covers values set by the program as well as typing, so a recomputation follows
    // either way.
    for (auto* e : {EditOre, EditSalar}) connect(e, &QLineEdit::textChanged, this, [this] { Recalculeaza(); });
    if (Primarie())
      // The town hall's salary is always shown: typing one means the salary
      // given here, whatever method the employee had.
      connect(EditSalar, &QLineEdit::textEdited, this, [this] {
        // Checking the button toggles it and starts a recomputation through the connection below.
        // The test avoids doing so again at each further key.
        if (!RadioMetoda2->isChecked()) RadioMetoda2->setChecked(true);
      });
    // Changing the method toggles both buttons, one off and one on, so Recalculeaza runs twice for
    // one click and has to give the same result both times.
    for (auto* r : {RadioMetoda1, RadioMetoda2}) connect(r, &QRadioButton::toggled, this, [this] { Recalculeaza(); });

    LabelSporuri = new QLabel(Primarie() ? QStringLiteral("Bifati sporurile pe care le primeste angajatul: (a)")
                                         : QStringLiteral("Sporurile acordate angajatului:"),
                              s.C);
    s.L->addWidget(LabelSporuri);
    // The second argument is the list's number, returned by Numar(): 0 for the base position, 1
    // for the completed norm and 2 for the secondary position.
    ListaSporuriBaza = new TListaSporuriFisa(s.C, 0);
    ListaSporuriBaza->setObjectName(QStringLiteral("ListaSporuriBaza"));
    s.L->addWidget(ListaSporuriBaza);

    PanouIntrebareCompletare = new QWidget(s.C);
    PanouIntrebareCompletare->setObjectName(QStringLiteral("PanouIntrebareCompletare"));
    auto* hc = new QHBoxLayout(PanouIntrebareCompletare);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->addWidget(
        new QLabel(QStringLiteral("Angajatul completeaza norma la o alta scoala?"), PanouIntrebareCompletare));
    RadioCompletareDa = new QRadioButton(QStringLiteral("Da"), PanouIntrebareCompletare);
    RadioCompletareDa->setObjectName(QStringLiteral("RadioCompletareDa"));
    RadioCompletareNu = new QRadioButton(QStringLiteral("Nu"), PanouIntrebareCompletare);
    RadioCompletareNu->setObjectName(QStringLiteral("RadioCompletareNu"));
    RadioCompletareNu->setChecked(true);
    hc->addWidget(RadioCompletareDa);
    hc->addWidget(RadioCompletareNu);
    hc->addStretch();
    s.L->addWidget(PanouIntrebareCompletare);
    // clicked leaves loading out: the program can set either answer without starting what
    // CompletareSchimbata does for the user's choice.
    connect(RadioCompletareDa, &QRadioButton::clicked, this, [this] { CompletareSchimbata(true); });
    connect(RadioCompletareNu, &QRadioButton::clicked, this, [this] { CompletareSchimbata(false); });
  }
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Detalii pentru completarea normei:"), "SectiuneCompletare");
    SectiuneCompletare = s.A;
    auto* g = grila(s);
    g->addWidget(new QLabel(QStringLiteral("Norma la completare (ore):"), s.C), 0, 0);
    EditCompletare = new foundation::TFullControlEdit(s.C);
    EditCompletare->setObjectName(QStringLiteral("EditCompletare"));
    EditCompletare->SetFiltru(QStringLiteral("-0123456789,"));
    g->addWidget(EditCompletare, 0, 1);
    g->addWidget(new QLabel(UFisaPersonalaConstructie("Salarul de încadrare calculat este de "), s.C), 1, 0);
    LabelSalarCompletare = new QLabel(s.C);
    LabelSalarCompletare->setObjectName(QStringLiteral("LabelSalarCompletare"));
    g->addWidget(LabelSalarCompletare, 1, 1);
    panouSporuriCompletare_ = new QWidget(s.C);
    auto* lc = new QVBoxLayout(panouSporuriCompletare_);
    lc->setContentsMargins(0, 0, 0, 0);
    if (Primarie()) {
      auto* titlu =
          new QLabel(QStringLiteral("Alegeti sporurile pe care le primeste angajatul: (b)"), panouSporuriCompletare_);
      titlu->setObjectName(QStringLiteral("LabelSporuriB"));
      lc->addWidget(titlu);
    }
    ListaSporuriCompletare = new TListaSporuriFisa(panouSporuriCompletare_, 1);
    ListaSporuriCompletare->setObjectName(QStringLiteral("ListaSporuriCompletare"));
    lc->addWidget(ListaSporuriCompletare);
    s.L->addWidget(panouSporuriCompletare_);
    connect(EditCompletare, &QLineEdit::textEdited, this, [this](const QString& t) {
      // The norm is stored before the recomputation starts, so that Recalculeaza finds the new
      // value in normaCompletare_.
      normaCompletare_ = TextInNorma(t);
      Recalculeaza();
    });
    // The section starts hidden. Stivuieste skips it, so no gap is left between its neighbours.
    SectiuneCompletare->hide();
  }
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Incadrarea secundara"), "SectiuneSecundara");
    PanouIntrebareSecundara = new QWidget(s.C);
    PanouIntrebareSecundara->setObjectName(QStringLiteral("PanouIntrebareSecundara"));
    auto* h = new QHBoxLayout(PanouIntrebareSecundara);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(
        new QLabel(UFisaPersonalaConstructie("Angajatul are o încadrare secundara ?"), PanouIntrebareSecundara));
    RadioSecundaraDa = new QRadioButton(QStringLiteral("Da"), PanouIntrebareSecundara);
    RadioSecundaraDa->setObjectName(QStringLiteral("RadioSecundaraDa"));
    RadioSecundaraNu = new QRadioButton(QStringLiteral("Nu"), PanouIntrebareSecundara);
    RadioSecundaraNu->setObjectName(QStringLiteral("RadioSecundaraNu"));
    RadioSecundaraNu->setChecked(true);
    h->addWidget(RadioSecundaraDa);
    h->addWidget(RadioSecundaraNu);
    h->addStretch();
    s.L->addWidget(PanouIntrebareSecundara);
    connect(RadioSecundaraDa, &QRadioButton::clicked, this, [this] { SecundaraSchimbata(true); });
    connect(RadioSecundaraNu, &QRadioButton::clicked, this, [this] { SecundaraSchimbata(false); });

    PanouFunctieSecundara = new QWidget(s.C);
    PanouFunctieSecundara->setObjectName(QStringLiteral("PanouFunctieSecundara"));
    auto* g = new QGridLayout(PanouFunctieSecundara);
    g->setContentsMargins(0, 0, 0, 0);
    ComboSecundara = new QComboBox(PanouFunctieSecundara);
    ComboSecundara->setObjectName(QStringLiteral("ComboSecundara"));
    g->addWidget(new QLabel(QStringLiteral("Functia secundara:"), PanouFunctieSecundara), 0, 0);
    g->addWidget(ComboSecundara, 0, 1);
    ComboModSecundar = ComboModuri(PanouFunctieSecundara, "ComboModIncadrareSecundar");
    g->addWidget(
        new QLabel(UFisaPersonalaConstructie("Modul de încadrare în functia secundara:"), PanouFunctieSecundara), 1, 0);
    g->addWidget(ComboModSecundar, 1, 1);
    // The binding works whether or not the panel is visible, so the mode is collected also for an
    // employee without a secondary position.
    comboIndex(ComboModSecundar, "ModIncadrareSecundar", 0);
    s.L->addWidget(PanouFunctieSecundara);
    connect(ComboSecundara, &QComboBox::currentIndexChanged, this, [this] { Recalculeaza(); });

    PanouNormaSecundara = new QWidget(s.C);
    PanouNormaSecundara->setObjectName(QStringLiteral("PanouNormaSecundara"));
    auto* gs = new QGridLayout(PanouNormaSecundara);
    gs->setContentsMargins(0, 0, 0, 0);
    LabelOreSecundar = new QLabel(PanouNormaSecundara);
    LabelOreSecundar->setObjectName(QStringLiteral("LabelOreSecundar"));
    gs->addWidget(LabelOreSecundar, 0, 0, 1, 2);
    EditOreSecundar = new foundation::TFullControlEdit(PanouNormaSecundara);
    EditOreSecundar->setObjectName(QStringLiteral("EditOreSecundar"));
    EditOreSecundar->SetFiltru(QStringLiteral("-0123456789,"));
    gs->addWidget(EditOreSecundar, 1, 0);
    RadioMetodaSecundar1 = new QRadioButton(
        UFisaPersonalaConstructie("Proportional cu salarul implicit specificatîn baza de date cu functiile"),
        PanouNormaSecundara);
    RadioMetodaSecundar1->setObjectName(QStringLiteral("RadioMetodaSecundar1"));
    RadioMetodaSecundar2 = new QRadioButton(QStringLiteral("Cifra distincta, specificata aici:"), PanouNormaSecundara);
    RadioMetodaSecundar2->setObjectName(QStringLiteral("RadioMetodaSecundar2"));
    // The method starts from the salary of the positions' database. The connections to
    // Recalculeaza are made only further down, so this first choice starts no recomputation.
    RadioMetodaSecundar1->setChecked(true);
    gs->addWidget(RadioMetodaSecundar1, 2, 0, 1, 2);
    gs->addWidget(RadioMetodaSecundar2, 3, 0, 1, 2);
    gs->addWidget(new QLabel(UFisaPersonalaConstructie("Salarul de încadrare calculat:"), PanouNormaSecundara), 5, 0);
    LabelSalarSecundar = new QLabel(PanouNormaSecundara);
    LabelSalarSecundar->setObjectName(QStringLiteral("LabelSalarSecundar"));
    gs->addWidget(LabelSalarSecundar, 5, 1);
    s.L->addWidget(PanouNormaSecundara);
    PanouSalarSecundar = new QWidget(s.C);
    PanouSalarSecundar->setObjectName(QStringLiteral("PanouSalarSecundar"));
    auto* hs = new QHBoxLayout(PanouSalarSecundar);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(new QLabel(QStringLiteral("Salar:"), PanouSalarSecundar));
    EditSalarSecundar = new foundation::TFullControlEdit(PanouSalarSecundar);
    EditSalarSecundar->setObjectName(QStringLiteral("EditSalarSecundar"));
    EditSalarSecundar->SetFiltru(QStringLiteral("-0123456789"));
    hs->addWidget(EditSalarSecundar);
    s.L->addWidget(PanouSalarSecundar);
    ListaSporuriSecundare = new TListaSporuriFisa(s.C, 2);
    ListaSporuriSecundare->setObjectName(QStringLiteral("ListaSporuriSecundare"));
    s.L->addWidget(ListaSporuriSecundare);
    for (auto* e : {EditOreSecundar, EditSalarSecundar})
      connect(e, &QLineEdit::textChanged, this, [this] { Recalculeaza(); });
    for (auto* r : {RadioMetodaSecundar1, RadioMetodaSecundar2})
      connect(r, &QRadioButton::toggled, this, [this] { Recalculeaza(); });
    // The town hall has no secondary employment. Its controls are created all the same and the
    // whole section is hidden, so their pointers are valid in both variants.
    if (Primarie()) s.A->hide();
  }
  // The three lists share one handler, and each connection captures its own list, since the signal
  // carries only the row and the position.
  for (TListaSporuriFisa* lista : {ListaSporuriBaza, ListaSporuriCompletare, ListaSporuriSecundare})
    connect(lista, &TListaSporuriFisa::CereVarianta, this,
            [this, lista](int rand, QPoint p) { ArataVariante(lista, rand, p); });

  // The page of other indicators.
  {
    auto* pagina = new QScrollArea(Pagini);
    pagina->setObjectName(QStringLiteral("PaginaAltiIndicatori"));
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    // r is the next free row. The helpers below capture it by reference and advance it themselves,
    // so the rows follow the order of the calls.
    int r = 0;
    cifre(w, g, r++, QStringLiteral("Salarul de referinta pentru plata cu ora secundar:"), "SalarReferintaPlataCuOra",
          0, true);
    cifre(w, g, r++, QStringLiteral("Numarul de ore la care se raporteaza plata cu ora secundar:"), "NrOreReferinta", 1,
          false);
    auto sporuri = [&](const char* titlu, const char* fb, const char* fv) {
      auto* c = new QCheckBox(QString::fromLatin1(titlu), w);
      c->setObjectName(QStringLiteral("Check") + QLatin1String(fb));
      auto* e = new foundation::TFullControlEdit(w);
      e->setObjectName(QStringLiteral("Edit") + QLatin1String(fv));
      e->SetFiltru(QStringLiteral("-0123456789"));
      g->addWidget(c, r, 0);
      g->addWidget(e, r, 1);
      g->addWidget(new QLabel(QStringLiteral("%"), w), r++, 2);
      TGardaNumerica::Pune(e, Pozitiv(DomeniuCampului("TAngajat", fv, TitluCamp(QString::fromLatin1(titlu)))));
      // The percentage can be edited only while its tick is on. The value itself is kept and
      // collected in both cases, unlike the values of the health declaration.
      connect(c, &QCheckBox::toggled, e, &QWidget::setEnabled);
      const std::string b = fb, v = fv;
      camp(
          [c, e, b, v](const data::TAngajatV2& a) {
            c->setChecked(a.GetBooleanByName(b));
            e->setText(QString::number(a.GetIntegerByName(v)));
            // Needed besides the connection above: toggled does not fire when the loaded tick
            // equals the present one, so an unticked box on a new sheet would leave the edit
            // enabled.
            e->setEnabled(c->isChecked());
          },
          [c, e, b, v](TValoriFisa& x) {
            x.Campuri.emplace_back(b, c->isChecked());
            const int64_t n = NumarDinText(e->text(), 0).value_or(0);
            // The number is held within 32 bits before the conversion, so a longer one ends at the
            // limit instead of wrapping round.
            x.Campuri.emplace_back(v, int32_t(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)));
          });
    };
    sporuri("Acorda sporuri la plata cu ora 1:", "PrimesteSporuri1", "Sporuri1");
    sporuri("Acorda sporuri la plata cu ora 2:", "PrimesteSporuri2", "Sporuri2");
    // The panel separates these two buttons from the pair for the special bonus lower on this
    // page. With one common parent all four would exclude each other.
    auto* formula = new QWidget(w);
    auto* fl = new QVBoxLayout(formula);
    fl->setContentsMargins(0, 0, 0, 0);
    g->addWidget(formula, r++, 0, 1, 2);
    {
      auto* a = new QRadioButton(QStringLiteral("pt. profesori suplinitori"), formula);
      a->setObjectName(QStringLiteral("RadioFormula0"));
      auto* b = new QRadioButton(QStringLiteral("pentru TESA"), formula);
      b->setObjectName(QStringLiteral("RadioFormula1"));
      fl->addWidget(a);
      fl->addWidget(b);
      camp(
          [a, b](const data::TAngajatV2& x) {
            a->setChecked(x.GetFormula1() == 0);
            b->setChecked(x.GetFormula1() == 1);
          },
          [b](TValoriFisa& x) { x.Campuri.emplace_back("Formula", int32_t(b->isChecked() ? 1 : 0)); });
    }
    // Adds a labelled combo bound by its position. With ascuns the row is not shown, but the
    // binding stays, so the stored value is still loaded and collected.
    auto comboRand = [&](const QString& titlu, QComboBox* c, const char* f, bool ascuns) {
      auto* e = new QLabel(titlu, w);
      g->addWidget(e, r, 0);
      g->addWidget(c, r++, 1);
      comboIndex(c, f, 0);
      if (ascuns) {
        e->hide();
        c->hide();
      }
    };
    comboRand(UFisaPersonalaConstructie("Modul de încadrare la plata cu ora"), ComboModuri(w, "ComboModIncadrarePCO1"),
              "ModIncadrarePCO1", false);
    comboRand(UFisaPersonalaConstructie("Modul de încadrare la plata cu ora 2"),
              ComboModuri(w, "ComboModIncadrarePCO2"), "ModIncadrarePCO2", true);
    comboRand(UFisaPersonalaConstructie("Modul de încadrare pentru sumele introduse pe rubrica CUMUL"),
              ComboModuri(w, "ComboModIncadrareCumul"), "ModIncadrareCumul", false);
    // These two combos are created empty. Their bindings select by position, so the positions must
    // be filled in before an employee is loaded.
    auto* pco = new QComboBox(w);
    pco->setObjectName(QStringLiteral("ComboIncadrarePCO"));
    auto* cumul = new QComboBox(w);
    cumul->setObjectName(QStringLiteral("ComboIncadrareCumul"));
    comboRand(QStringLiteral("Functia pentru plata cu ora 2"), pco, "IncadrarePCO", false);
    comboRand(QStringLiteral("Functie pentru rubrica cumul de functii"), cumul, "IncadrareCumul", false);
    cifre(w, g, r++, QStringLiteral("Numarul de ore la care se raporteaza sporul special:"), "NrOreRaportSporSpecial",
          0, false);
    cifre(w, g, r++, QStringLiteral("Procentul pentru calculul sporului special:"), "ProcentSporSpecial", 8, false);
    {
      // Both buttons sit directly on the page and exclude each other for that reason. Another
      // radio button added straight to w would join this choice.
      auto* a = new QRadioButton(QStringLiteral("Salar conform grilei (functiile didactice)"), w);
      a->setObjectName(QStringLiteral("RadioMetodaSporSpecial0"));
      auto* b = new QRadioButton(QStringLiteral("Salar specificat aici:"), w);
      b->setObjectName(QStringLiteral("RadioMetodaSporSpecial1"));
      g->addWidget(a, r++, 0);
      g->addWidget(b, r++, 0);
      auto* e = cifre(w, g, r++, QStringLiteral("Salarul la care se raporteaza sporul special:"), "SalarSporSpecial", 0,
                      false);
      connect(b, &QRadioButton::toggled, e, &QWidget::setEnabled);
      camp(
          [a, b, e](const data::TAngajatV2& x) {
            a->setChecked(x.GetMetodaSporSpecial1() == 0);
            b->setChecked(x.GetMetodaSporSpecial1() == 1);
            // Set here as well because the connection above answers only to a change: loading a
            // method that is already selected raises no signal.
            e->setEnabled(b->isChecked());
          },
          [b](TValoriFisa& x) { x.Campuri.emplace_back("MetodaSporSpecial", int32_t(b->isChecked() ? 1 : 0)); });
    }
    g->addWidget(new QLabel(UFisaPersonalaConstructie("În cazul în care angajatul nu este impozitat aici:"), w), r++,
                 0);
    {
      auto* c = new QCheckBox(QStringLiteral("Impozitez plata cu ora"), w);
      c->setObjectName(QStringLiteral("CheckImpozitezPlataCuOra"));
      g->addWidget(c, r++, 0);
      camp([c](const data::TAngajatV2& x) { c->setChecked(x.GetImpozitezPlataCuOra1()); },
           [c](TValoriFisa& x) { x.Campuri.emplace_back("ImpozitezPlataCuOra", c->isChecked()); });
    }
    {
      auto* c = new QComboBox(w);
      c->setObjectName(QStringLiteral("ComboIncadrareVenit"));
      // The position, 0 to 2, is stored in "IncadrareVenit", so the order of the texts must stay.
      for (const char* t : {"Conditii normale", "Conditii deosebite (40%)", "Conditii speciale (45%)"})
        c->addItem(QString::fromLatin1(t));
      comboRand(QStringLiteral("Tipul de venit:"), c, "IncadrareVenit", false);
    }
    {
      auto* c = new QCheckBox(QStringLiteral("Retin somaj pentru rubrica cumul de functii"), w);
      c->setObjectName(QStringLiteral("CheckRetinSomajDinCumul"));
      g->addWidget(c, r++, 0);
      camp([c](const data::TAngajatV2& x) { c->setChecked(x.GetRetinSomajDinCumul1()); },
           [c](TValoriFisa& x) { x.Campuri.emplace_back("RetinSomajDinCumul", c->isChecked()); });
    }
    numar(w, g, r++, QStringLiteral("Salariul pentru Ingrijire copil"), "SalarPentru85procente");
    pagina->setWidget(w);
    // Unlike the page of sections, this one has an ordinary grid layout, so the scroll area may
    // stretch it to its own width.
    pagina->setWidgetResizable(true);
    Pagini->addWidget(pagina);
  }

  // The December 2009 figures of the base employment pay it under the 2010
  // rules: both sheets reach them. Only the school's has a second employment.
  BitBtnDec1 = new QPushButton(QStringLiteral("Decembrie 2009"), sectiuni_[size_t(sectiuni_.size() - 4)]->C);
  // The section is found by counting from the end: the last four are the employment, the details
  // of the base position, the completed norm and the secondary employment. With ten sections 10 -
  // 4 = 6 is the employment. A section added after it would move the button elsewhere unless the
  // count changes.
  BitBtnDec1->setObjectName(QStringLiteral("BitBtnDec1"));
  sectiuni_[size_t(sectiuni_.size() - 4)]->L->addWidget(BitBtnDec1, 0, Qt::AlignLeft);
  connect(BitBtnDec1, &QPushButton::clicked, this, [this] { Decembrie(1); });
  if (!Primarie()) {
    BitBtnDec2 = new QPushButton(QStringLiteral("Decembrie 2009"), sectiuni_.back()->C);
    BitBtnDec2->setObjectName(QStringLiteral("BitBtnDec2"));
    sectiuni_.back()->L->addWidget(BitBtnDec2, 0, Qt::AlignLeft);
    connect(BitBtnDec2, &QPushButton::clicked, this, [this] { Decembrie(2); });
  } else {
    // The header gives this pointer no starting value, so it is set to null for the variant that
    // has no second button.
    BitBtnDec2 = nullptr;
  }
  // The employment's figures: hours of a norm in hundredths, salaries in lei.
  auto ore = [](const char* clasa, const char* camp, const QString& titlu) {
    // Starts from the range declared for the stored field, cuts it at 0 and sets two decimals,
    // because the field keeps hundredths: 18,50 hours are 1850.
    TDomeniuNumeric d = Pozitiv(DomeniuCampului(clasa, camp, titlu));
    d.Zecimale = 2;
    return d;
  };
  // The base norm and the completed norm are held in the same field of the same class, so their
  // limits are equal and only the name shown in messages differs.
  TGardaNumerica::Pune(EditNorma, ore("TIncadrareDidacticaSimpla", "NormaDidactica",
                                      UFisaPersonalaConstructie("Norma didactica introdusa (ore)")));
  TGardaNumerica::Pune(EditCompletare, ore("TIncadrareDidacticaSimpla", "NormaDidactica",
                                           UFisaPersonalaConstructie("Norma la completare (ore)")));
  TGardaNumerica::Pune(EditOre,
                       ore("TIncadrareNondidactica", "DimensiuneNorma", UFisaPersonalaConstructie("Norma (ore)")));
  TGardaNumerica::Pune(EditOreSecundar, ore("TIncadrareNondidactica", "DimensiuneNorma",
                                            UFisaPersonalaConstructie("Norma la functia secundara (ore)")));
  // The last argument asks for the limits of a 64-bit field, as the int64 parameter of cifre does.
  TGardaNumerica::Pune(EditSalar, Pozitiv(DomeniuCampului("TIncadrareNondidactica", "ValoareAsociata",
                                                          UFisaPersonalaConstructie("Salar"), true)));
  TGardaNumerica::Pune(EditSalarSecundar,
                       Pozitiv(DomeniuCampului("TIncadrareNondidactica", "ValoareAsociata",
                                               UFisaPersonalaConstructie("Salar la functia secundara"), true)));
  // The fields the sheet recomputes on every key ask their questions once
  // their value is taken, after the event that took it.
  for (QLineEdit* e : {static_cast<QLineEdit*>(EditCompletare), static_cast<QLineEdit*>(EditOre),
                       static_cast<QLineEdit*>(EditSalar), static_cast<QLineEdit*>(EditOreSecundar),
                       static_cast<QLineEdit*>(EditSalarSecundar)})
    connect(TGardaNumerica::A(e), &TGardaNumerica::ValoareAcceptata, this, [this] { Recalculeaza(); },
            Qt::QueuedConnection);
  // Only the town hall's sheet creates these edits. In the school's the pointer is null and the
  // whole block is skipped.
  if (EditVechimeLuni) {
    // The town hall's total seniority is kept as the seniority's correction,
    // within the correction's declared range, never below nothing.
    TDomeniuNumeric luni =
        DomeniuCampului("TCalculVechime", "CorectieTotala", UFisaPersonalaConstructie("Vechimea in munca (luni)"));
    // A correction may be declared with a negative minimum, but a seniority shown in months cannot
    // start below 0.
    luni.Minim = std::max<int64_t>(luni.Minim, 0);
    TGardaNumerica::Pune(EditVechimeLuni, luni);
    // Years and the months past them make the total again: each within it.
    TDomeniuNumeric ani = luni;
    ani.Camp = UFisaPersonalaConstructie("Vechimea in munca. Ani");
    ani.Minim = 0;
    // Leaves room for 11 further months, so that the largest years and months still give an
    // allowed total. With a maximum of 1200 months, (1200 - 11) / 12 = 99 years, and 99 × 12 + 11
    // = 1199 still fits, while 100 years and 11 months would be 1211.
    ani.Maxim = (luni.Maxim - 11) / 12;
    TGardaNumerica::Pune(EditVechimeAni, ani);
    TDomeniuNumeric rest = luni;
    rest.Camp = UFisaPersonalaConstructie("Vechimea in munca. Luni");
    rest.Minim = 0;
    // Twelve months are already another year, so the remainder ends at 11, which is also the
    // largest value the division by 12 gives.
    rest.Maxim = 11;
    TGardaNumerica::Pune(EditVechimeLuniRest, rest);
    // A refused total, or a refused part of it, takes the others back with it.
    connect(TGardaNumerica::A(EditVechimeLuni), &TGardaNumerica::ValoareRestabilita, this, [this] {
      // Quietly: the focus may already stand in one of them, whose change
      // would be taken for the user's and spread back.
      const long long t = EditVechimeLuni->FaraZecimale();
      // Signals of both parts are blocked until the end of the handler, so the two values change
      // together and no handler sees the new years with the old months.
      const QSignalBlocker a(EditVechimeAni), b(EditVechimeLuniRest);
      EditVechimeAni->SetFaraZecimale(t / 12);
      EditVechimeLuniRest->SetFaraZecimale(t % 12);
    });
    for (foundation::TKytNumEdit* e : {EditVechimeAni, EditVechimeLuniRest})
      connect(TGardaNumerica::A(e), &TGardaNumerica::ValoareRestabilita, this, [this] {
        // The opposite direction: when the years or the months were put back, the total is made
        // again from both parts, without raising its OnChange.
        const QSignalBlocker b(EditVechimeLuni);
        EditVechimeLuni->SetFaraZecimale(EditVechimeAni->FaraZecimale() * 12 + EditVechimeLuniRest->FaraZecimale());
      });
  }
  // Only the window's size is set. The sections get their widths when the viewport is resized to
  // fit it, through eventFilter and PotrivesteSectiunile.
  resize(820, 640);
}

}  // namespace employees
