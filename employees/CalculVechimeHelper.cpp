/*
 * Edits a list of employment periods and three corrections in a modal window and shows the
 * resulting seniorities as the user types. A row is a ListaScurta of widgets; Valori and Corectii
 * hand their raw texts to the shared calculation rules, which do the parsing. Edits lead to
 * ActualizeazaDatele, which rewrites the months of the rows and the three totals, and Ok later
 * relies on those row labels. Editeaza drives the whole cycle: it empties the rows, loads the
 * given calculator, runs the window and builds a new calculator from the final texts.
 */
#include "employees/CalculVechimeHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <climits>

#include "calculation/ImageColection.h"
#include "data/Vechime.h"
#include "employees/CampuriNumerice.h"
#include "employees/Modal.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/MessageSink.h"

namespace employees {

namespace {
// Left edges and widths of the nine columns, in pixels. The titles and the row cells both use
// them, so a column changed here moves in both places.
const int kX[9] = {4, 40, 76, 130, 166, 202, 262, 344, 434};
const int kW[9] = {32, 32, 50, 32, 32, 50, 64, 86, 50};
const int kInaltime = 24;
}  // namespace

TPanouFel::TPanouFel(QWidget* parent) : foundation::TKeyPanel(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  Text = new QLabel(this);
  Text->setAlignment(Qt::AlignCenter);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(1, 1, 1, 1);
  l->addWidget(Text);
  SetFel(TFelPerioada::Invatamant);
}

// Sets the kind without emitting Schimbat; the input handlers emit it themselves, and other
// callers must refresh the totals on their own.
void TPanouFel::SetFel(TFelPerioada fel) {
  fel_ = fel;
  Text->setText(TextFel(fel));
}

// Only Window and WindowText are overwritten, while the colors are read from other roles of the
// same palette, so repeated calls do not drift. The label gets the palette too because it draws
// the text.
void TPanouFel::Culori() {
  QPalette p = palette();
  p.setColor(QPalette::Window, palette().color(hasFocus() ? QPalette::Highlight : QPalette::Base));
  p.setColor(QPalette::WindowText, palette().color(hasFocus() ? QPalette::HighlightedText : QPalette::Text));
  setPalette(p);
  Text->setPalette(p);
}

void TPanouFel::mousePressEvent(QMouseEvent* e) {
  // The first click only takes the focus.
  if (hasFocus() && e->button() == Qt::LeftButton) {
    SetFel(FelUrmator(fel_));
    Q_EMIT Schimbat();
  }
  setFocus(Qt::MouseFocusReason);
}

// Qt delivers the second press of a double click here instead of to mousePressEvent. A double
// click therefore turns the kind once on an unfocused panel, where the first press only took the
// focus, and twice on a focused one.
void TPanouFel::mouseDoubleClickEvent(QMouseEvent*) {
  SetFel(FelUrmator(fel_));
  Q_EMIT Schimbat();
}

void TPanouFel::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space) {
    SetFel(FelUrmator(fel_));
    Q_EMIT Schimbat();
    return;
  }
  // Returning without the base handler keeps the key event accepted, so Enter does not travel on
  // to the dialog and press its default OK button.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->text() == QLatin1String("\n")) {
    Q_EMIT Enter();
    return;
  }
  foundation::TKeyPanel::keyPressEvent(e);
}

void TPanouFel::focusInEvent(QFocusEvent* e) {
  foundation::TKeyPanel::focusInEvent(e);
  Culori();
}

void TPanouFel::focusOutEvent(QFocusEvent* e) {
  foundation::TKeyPanel::focusOutEvent(e);
  Culori();
}

// Copies the texts as they stand, with no checks, so an incomplete row can be read at any moment
// while typing.
TRandVechime ListaScurta::Valori() const {
  TRandVechime r;
  for (size_t i = 0; i < 6; ++i) r.Date[i] = Date[i]->text();
  // As typed, the mask's '*' in an empty place: the saved text has blanks.
  r.Dimensiune = Dimensiune->EditText();
  r.Fel = Fel->Fel();
  return r;
}

TCalculVechimeHelper::TCalculVechimeHelper(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("CalculVechimeHelper"));
  setWindowTitle(QStringLiteral("Asistent pentru calculul vechimii"));
  auto* l = new QVBoxLayout(this);
  auto* antet = new QWidget(this);
  antet->setFixedHeight(18);
  const char* titluri[9] = {"Ziua", "Luna", "Anul", "Ziua", "Luna", "Anul", "Dimensiunea", "Felul", "Valid"};
  for (int i = 0; i < 9; ++i) {
    auto* t = new QLabel(QString::fromUtf8(titluri[i]), antet);
    // A title takes the room up to the next column's ("Dimensiunea" is wider than its field).
    t->setGeometry(kX[i], 0, i < 8 ? kX[i + 1] - kX[i] : kW[i] + 8, 18);
  }
  l->addWidget(antet);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  Continut = new QWidget;
  // The scroll area takes ownership of the content here. It does not resize it, so Aranjeaza has
  // to set the size whenever the rows change.
  ScrollBox1->setWidget(Continut);
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setMinimumSize(490, 160);
  l->addWidget(ScrollBox1, 1);

  auto* butoaneRand = new QHBoxLayout;
  BitBtnAdauga = new QPushButton(QStringLiteral("+"), this);
  BitBtnAdauga->setObjectName(QStringLiteral("BitBtnAdauga"));
  BitBtnAdauga->setProperty("Tag", 1156000);
  BitBtnSterge = new QPushButton(QStringLiteral("-"), this);
  BitBtnSterge->setObjectName(QStringLiteral("BitBtnSterge"));
  BitBtnSterge->setProperty("Tag", 1157000);
  butoaneRand->addWidget(BitBtnAdauga);
  butoaneRand->addWidget(BitBtnSterge);
  butoaneRand->addStretch();
  l->addLayout(butoaneRand);

  auto* g = new QGridLayout;
  // Creates one correction field with its guard, label and recalculation. The change signal is
  // connected last, so preparing the field does not start a calculation.
  auto corectie = [&](const char* nume, const char* camp, const char* titlu, int rand) {
    auto* e = new foundation::TFullControlEdit(this);
    e->setObjectName(QLatin1String(nume));
    // The minus passes so that the guard names the range a negative breaks.
    e->SetFiltru(QStringLiteral("-0123456789"));
    e->setMaxLength(6);
    QString eticheta = QString::fromUtf8(titlu);
    // Drops the colon at the end of the title, since the guard quotes the name inside its
    // messages.
    eticheta.chop(1);
    // The seniority's file keeps a correction either way; this window reads
    // only whole months added.
    const TDomeniuNumeric d = Restrans(DomeniuCampului("TCalculVechime", camp, eticheta), 0, INT64_MAX);
    TGardaNumerica::Pune(e, d);
    g->addWidget(new QLabel(QString::fromUtf8(titlu), this), rand, 0);
    g->addWidget(e, rand, 1);
    connect(e, &foundation::TFullControlEdit::OnChange, this, &TCalculVechimeHelper::ActualizeazaDatele);
    return e;
  };
  FullControlEdit7 = corectie("FullControlEdit7", "CorectieInvatamant", "Recalculare vechimea în învaţamânt:", 0);
  FullControlEdit8 = corectie("FullControlEdit8", "CorectieTotala", "Recalculare vechimea totala:", 1);
  FullControlEdit9 = corectie("FullControlEdit9", "CorectieCatedra", "Recalculare vechimea la catedra:", 2);
  l->addLayout(g);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label5 = new QLabel(this);
  Label5->setObjectName(QStringLiteral("Label5"));
  l->addWidget(Label3);
  l->addWidget(Label4);
  l->addWidget(Label5);

  auto* jos = new QHBoxLayout;
  BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
  BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
  BitBtnOK->setDefault(true);
  BitBtnRenunt = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtnRenunt->setObjectName(QStringLiteral("BitBtnRenunt"));
  BitBtnAjutor = new QPushButton(QStringLiteral("Ajutor"), this);
  BitBtnAjutor->setObjectName(QStringLiteral("BitBtnAjutor"));
  jos->addStretch();
  jos->addWidget(BitBtnOK);
  jos->addWidget(BitBtnRenunt);
  jos->addWidget(BitBtnAjutor);
  l->addLayout(jos);

  connect(BitBtnAdauga, &QPushButton::clicked, this, &TCalculVechimeHelper::AdaugaPerioada);
  connect(BitBtnSterge, &QPushButton::clicked, this, &TCalculVechimeHelper::StergePerioada);
  connect(BitBtnOK, &QPushButton::clicked, this, &TCalculVechimeHelper::Ok);
  // Editeaza takes any result other than 1 as a cancel.
  connect(BitBtnRenunt, &QPushButton::clicked, this, [this] { done(2); });
  // Must come after the labels and corrections exist, because adding a row ends in
  // ActualizeazaDatele, which uses them.
  AdaugaPerioada();
  resize(540, 420);
}

TCalculVechimeHelper::~TCalculVechimeHelper() = default;

// Appends a row with every date part preset to 1. The row enters rinduri_ only when its widgets
// are complete, so a recalculation never meets a half-built one.
void TCalculVechimeHelper::AdaugaPerioada() {
  auto r = std::make_unique<ListaScurta>();
  r->Rand = new QWidget(Continut);
  const int lung[6] = {2, 2, 4, 2, 2, 4};
  for (int i = 0; i < 6; ++i) {
    auto* e = new foundation::TFullControlEdit(r->Rand);
    e->setObjectName(QStringLiteral("Data%1").arg(i + 1));
    e->SetFiltru(QStringLiteral("0123456789"));
    e->setMaxLength(lung[i]);
    e->setText(QStringLiteral("1"));
    e->setGeometry(kX[i], 0, kW[i], kInaltime);
    // The row's cells stand under the titles of the columns, with no label
    // of their own: their messages name the period and the column.
    const char* const parte[3] = {"ziua", "luna", "anul"};
    // The row is not in the list yet, hence the + 1. Rows are removed only from the end, so these
    // numbers stay right. In the first row, i = 4 gives month (4 % 3 = 1) and end (not below 3):
    // "Perioada 1, luna de sfârşit".
    foundation::DenumesteCampul(e, QStringLiteral("Perioada %1, %2 de %3")
                                       .arg(rinduri_.size() + 1)
                                       .arg(QLatin1String(parte[i % 3]))
                                       .arg(QString::fromUtf8(i < 3 ? "început" : "sfârşit")));
    connect(e, &foundation::TFullControlEdit::OnChange, this, &TCalculVechimeHelper::ActualizeazaDatele);
    r->Date[size_t(i)] = e;
  }
  r->Dimensiune = new foundation::TMaskEdit(r->Rand);
  r->Dimensiune->setObjectName(QStringLiteral("Dimensiune"));
  r->Dimensiune->SetEditMask(QStringLiteral("9, 99;1;*"));
  r->Dimensiune->setGeometry(kX[6], 0, kW[6], kInaltime);
  foundation::DenumesteCampul(r->Dimensiune, QStringLiteral("Perioada %1, dimensiunea").arg(rinduri_.size() + 1));
  connect(r->Dimensiune, &QLineEdit::textChanged, this, &TCalculVechimeHelper::ActualizeazaDatele);
  r->Fel = new TPanouFel(r->Rand);
  r->Fel->setObjectName(QStringLiteral("Felul"));
  r->Fel->setGeometry(kX[7], 0, kW[7], kInaltime);
  connect(r->Fel, &TPanouFel::Schimbat, this, &TCalculVechimeHelper::ActualizeazaDatele);
  TPanouFel* fel = r->Fel;
  // The panel is captured by pointer because r is moved away below. Comparing it with the last row
  // at the time of the key press makes Enter add a row only there, even after rows were added or
  // removed.
  connect(r->Fel, &TPanouFel::Enter, this, [this, fel] {
    if (!rinduri_.empty() && rinduri_.back()->Fel == fel) AdaugaPerioada();
  });
  r->Valid = new QLabel(QStringLiteral("NU"), r->Rand);
  r->Valid->setObjectName(QStringLiteral("Valid"));
  r->Valid->setFrameShape(QFrame::StyledPanel);
  r->Valid->setAlignment(Qt::AlignCenter);
  r->Valid->setGeometry(kX[8], 0, kW[8], kInaltime);
  r->Rand->setFixedSize(kX[8] + kW[8] + 4, kInaltime);
  r->Rand->show();
  // Taken before the move empties r. The row itself lives on the heap, so the pointer stays valid
  // when the vector grows.
  ListaScurta* nou = r.get();
  rinduri_.push_back(std::move(r));
  // Tab order 0 to 8 inside the row.
  QWidget* anterior = nou->Date[0];
  for (QWidget* w :
       {static_cast<QWidget*>(nou->Date[1]), static_cast<QWidget*>(nou->Date[2]), static_cast<QWidget*>(nou->Date[3]),
        static_cast<QWidget*>(nou->Date[4]), static_cast<QWidget*>(nou->Date[5]),
        static_cast<QWidget*>(nou->Dimensiune), static_cast<QWidget*>(nou->Fel)}) {
    QWidget::setTabOrder(anterior, w);
    anterior = w;
  }
  Aranjeaza();
  // While Editeaza loads rows the window is still hidden, and neither the focus nor the scroll
  // position is touched.
  if (isVisible()) {
    nou->Date[0]->setFocus();
    ScrollBox1->ensureWidgetVisible(nou->Rand);
  }
  ActualizeazaDatele();
}

// Removes the last row; with none left it does nothing, and an empty list is a valid state.
void TCalculVechimeHelper::StergePerioada() {
  if (rinduri_.empty()) return;
  // Deleting the row widget deletes its child fields and their connections. The structure holds
  // plain pointers to them, so it is dropped right after, before anything reads the rows again.
  delete rinduri_.back()->Rand;
  rinduri_.pop_back();
  Aranjeaza();
  ActualizeazaDatele();
}

// Stacks the rows from the top: three rows of 24 stand at 0, 24 and 48 and make the content 72
// high. The height is kept at 1 or more when there are no rows.
void TCalculVechimeHelper::Aranjeaza() {
  int y = 0;
  for (const auto& r : rinduri_) {
    r->Rand->move(0, y);
    y += r->Rand->height();
  }
  Continut->resize(kX[8] + kW[8] + 8, std::max(y, 1));
}

std::vector<TRandVechime> TCalculVechimeHelper::Randuri() const {
  std::vector<TRandVechime> out;
  for (const auto& r : rinduri_) out.push_back(r->Valori());
  return out;
}

TCorectiiVechime TCalculVechimeHelper::Corectii() const {
  // Filled by position: teaching, total, then chair. Editeaza loads the same three fields by
  // member name, so the two must stay in step.
  return {FullControlEdit7->text(), FullControlEdit8->text(), FullControlEdit9->text()};
}

// Recomputes everything from the current texts instead of tracking what changed, so it can be
// called at any time once the window is built.
void TCalculVechimeHelper::ActualizeazaDatele() {
  for (const auto& r : rinduri_) {
    const auto luni = LuniRand(r->Valori());
    // "NU" marks a row whose months cannot be computed. Ok compares against this exact text, so
    // the two must change together.
    r->Valid->setText(luni ? QString::number(*luni) : QStringLiteral("NU"));
  }
  const TRezultateVechime v = CalculeazaVechimea(Randuri(), Corectii());
  Label3->setText(TextRezultat("Vechimea în învăţământ acumulată: ", v.Invatamant));
  Label4->setText(TextRezultat("Vechimea la catedră: ", v.Catedra));
  Label5->setText(TextRezultat("Vechimea totală acumulată: ", v.Totala));
}

void TCalculVechimeHelper::Ok() {
  // The guards run first, since a refused correction is put back to its last accepted value and
  // gets the focus. The window then stays open.
  if (!VerificaCampurileNumerice(this)) return;
  for (const auto& r : rinduri_)
    if (r->Valid->text() == QLatin1String("NU")) return;
  // An empty date field counts as 0 while typing, but the calculator needs
  // every field: say so here and keep what was typed.
  if (!RanduriComplete(Randuri())) {
    platform::ShowMessage(QStringLiteral("Anulez modificarile deoarece nu sunt corecte!"), QStringLiteral("Problema"));
    return;
  }
  // Reached only when the checks above have passed; 1 is the result Editeaza waits for.
  done(1);
}

// Adds a preset row at the end and overwrites its fields. SetFel emits nothing, so the caller must
// call ActualizeazaDatele after loading, as Editeaza does.
void TCalculVechimeHelper::Incarca(const TRandVechime& v) {
  AdaugaPerioada();
  ListaScurta& r = *rinduri_.back();
  for (size_t i = 0; i < 6; ++i) r.Date[i]->setText(v.Date[i]);
  r.Dimensiune->SetText(v.Dimensiune);
  r.Fel->SetFel(v.Fel);
}

// The given calculator is only read; the result is a new object owned by the caller. Null means
// either a cancel or texts from which no calculator could be built, and the second case shows a
// message.
std::unique_ptr<data::TCalculVechime> TCalculVechimeHelper::Editeaza(const data::TCalculVechime& vechime) {
  while (!rinduri_.empty()) StergePerioada();
  for (const TRandVechime& r : RanduriDinVechime(vechime)) Incarca(r);
  const TCorectiiVechime c = CorectiiDinVechime(vechime);
  // Set while the window is hidden and the fields have no focus, so the guards take these texts as
  // the accepted values to return to after a refused entry.
  FullControlEdit7->setText(c.Invatamant);
  FullControlEdit8->setText(c.Totala);
  FullControlEdit9->setText(c.Catedra);
  ActualizeazaDatele();
  if (ArataModal(*this, 2) != 1) return nullptr;
  // The rows are read again after the window closes, as the widgets outlive it, and the
  // statement's index is taken at this point.
  auto nou = ConstruiesteVechimea(Randuri(), Corectii(), calculation::StatDePlataCurent().Index());
  if (!nou)
    platform::ShowMessage(QStringLiteral("Anulez modificarile deoarece nu sunt corecte!"), QStringLiteral("Problema"));
  return nou;
}

}  // namespace employees

#include "moc_CalculVechimeHelper.cpp"
