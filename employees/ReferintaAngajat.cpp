/*
 * Shows one employee's reference line as a vertical grid, where each column of the line object
 * becomes a grid row, and lets values and corrections be changed in place. Enter on a cell lays
 * one of two line edits over it; Enter again or losing the focus stores the text in the line
 * object, which is recalculated and written back to the grid. Slots and key handling run through a
 * wrapper that turns exceptions into messages. Until an employee is loaded there is no line
 * object, and the handlers return at once. Closing the window shows its opener again.
 */
#include "employees/ReferintaAngajat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "employees/AngajatiLista.h"
#include "employees/ConcediuMedical.h"
#include "employees/ListaAngajati2.h"
#include "foundation/EscapeCaRenunt.h"
#include "foundation/WindowGuards.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace employees {

namespace {

QString TextReferintaAngajat(const platform::AnsiString& s) { return platform::FromAnsi(s); }

// An index outside the current position list gives an empty text instead of an error.
QString NumeFunctie(int32_t index) {
  const data::TListaFunctii& f = calculation::ListaFunctiiCurenta();
  return index >= 0 && index < f.NumarFunctii() ? TextReferintaAngajat(f.GetFunctie(index)->Nume) : QString();
}

// A standard exception in the lookup leaves the text empty, so it does not stop the window from
// loading.
QString FunctiaDeBazaReferintaAngajat(const data::TAngajat& a) {
  try {
    if (a.EsteDidactic()) {
      if (auto* i = a.GetFunctiaDidacticaBaza()) return TextReferintaAngajat(i->NumeFunctie());
    } else if (auto* i = a.GetFunctiaNondidacticaBaza()) {
      return TextReferintaAngajat(i->NumeFunctie());
    }
  } catch (const std::exception&) {
  }
  return {};
}

// The amount editor reads a '.' typed as the ',' it shows.
class TFiltruSuma : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->text() == QLatin1String(".")) {
      // Inserting through the editor replaces the selection and runs its validator, as typing
      // would; the original key is swallowed, so no point appears.
      static_cast<QLineEdit*>(o)->insert(QStringLiteral(","));
      return true;
    }
    const QString t = k->text();
    // Any other character goes to the editor's reader, which says why it
    // refuses it.
    return false;
  }
};

}  // namespace

// Exceptions must not pass through Qt's event dispatch, so the handlers do their work in here and
// the user sees the message. The rest of the work is skipped, and whatever was stored before the
// throw stays.
template <typename F>
void TReferintaAngajat::Sigur(F&& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
  } catch (const std::exception& e) {
    platform::ShowMessage(QString::fromLocal8Bit(e.what()));
  }
}

TReferintaAngajat::TReferintaAngajat(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("ReferintaAngajat"));
  // The window deletes itself on closing, so it must be created with new and not used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QVBoxLayout(this);

  auto* sus = new QHBoxLayout;
  CheckBox1 = new QCheckBox(QStringLiteral("Calculez cu diferenţe"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("✎"));
  SpeedButton1->setEnabled(false);
  BitBtn1 = new QPushButton(QStringLiteral("Concediu Medical"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  Button1 = new QPushButton(QStringLiteral("Test Mod Calcul Celula"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  sus->addWidget(SpeedButton1);
  sus->addWidget(CheckBox1);
  sus->addStretch(1);
  sus->addWidget(BitBtn1);
  sus->addWidget(Button1);
  l->addLayout(sus);

  Tabel = new QTableWidget(this);
  Tabel->setObjectName(QStringLiteral("Tabel"));
  Tabel->horizontalHeader()->hide();
  Tabel->verticalHeader()->hide();
  Tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tabel->setSelectionMode(QAbstractItemView::SingleSelection);
  Tabel->setTabKeyNavigation(true);
  Tabel->setColumnCount(2);
  Tabel->installEventFilter(this);
  l->addWidget(Tabel, 1);

  // As a child of the viewport, the editor shares the coordinates of visualRect, which Deschide
  // uses as its geometry.
  Editor = new QLineEdit(Tabel->viewport());
  Editor->setObjectName(QStringLiteral("Editor"));
  // Whole numbers, and amounts with two decimals: a character neither reads
  // is refused aloud, and the cell keeps its value.
  Editor->setValidator(new foundation::TValidatorNumeric(Editor, 0));
  Editor->hide();
  Editor->installEventFilter(this);
  Editor2 = new QLineEdit(Tabel->viewport());
  Editor2->setObjectName(QStringLiteral("Editor2"));
  Editor2->installEventFilter(new TFiltruSuma(Editor2));
  Editor2->setValidator(new foundation::TValidatorNumeric(Editor2, 2));
  Editor2->hide();
  // Qt calls the filter installed last first, so this window sees Enter before TFiltruSuma looks
  // at the key.
  Editor2->installEventFilter(this);

  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFrameShape(QFrame::StyledPanel);
  l->addWidget(StatusBar1);

  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { Sigur([&] { ModDiferente(on); }); });
  connect(Tabel, &QTableWidget::currentCellChanged, this,
          [this](int r, int c, int, int) { Sigur([&] { CelulaAleasa(r, c); }); });
  connect(BitBtn1, &QPushButton::clicked, this, &TReferintaAngajat::ConcediuMedical);
  connect(Button1, &QPushButton::clicked, this, &TReferintaAngajat::TestModCalcul);
  foundation::EscapeCaRenunt(this);
  resize(760, 640);
}

TReferintaAngajat::~TReferintaAngajat() = default;

// The column count is also the mode flag: ScrieRandurile writes differences only when there are
// four. Going down to two destroys the items of the dropped columns, so the headings are made anew
// each time.
void TReferintaAngajat::Coloane(bool patru) {
  Tabel->setColumnCount(patru ? 4 : 2);
  if (!patru) return;
  const int w = fontMetrics().horizontalAdvance(QStringLiteral("MMMM999.999.999.9"));
  Tabel->setColumnWidth(2, w);
  Tabel->setColumnWidth(3, w);
  Tabel->setItem(0, 2, new QTableWidgetItem(QStringLiteral("Diferenţe")));
  Tabel->setItem(0, 3, new QTableWidgetItem(QStringLiteral("Diferenţe propagate")));
  Tabel->setItem(1, 2, new QTableWidgetItem(QString()));
  Tabel->setItem(1, 3, new QTableWidgetItem(QString()));
}

// Builds a new reference line for the employee and fills the grid from it. The employee is not
// owned here and must stay alive while the window is open, since later handlers go on using the
// pointer.
void TReferintaAngajat::IncarcaAngajatul(data::TAngajat* angajat) {
  angajat_ = angajat;
  linia_ = std::make_unique<TLiniaDeReferinta>(angajat);
  inIncarcare_ = true;
  // Clears the flag on every way out, including an exception from loading or evaluating.
  struct Gata {
    bool& f;
    ~Gata() { f = false; }
  } gata{inIncarcare_};
  linia_->Incarca();
  const int n = linia_->NumarColoane();
  // The rows have to exist before the box is set, since its handler writes headings and values
  // into them.
  Tabel->setRowCount(n + kPrimulRand);
  const bool dif = angajat->Inregistrare()->GetAreDiferente1();
  {
    // Setting the box runs the click's handling, warning included.
    if (CheckBox1->isChecked() != dif) {
      CheckBox1->setChecked(dif);
    } else if (dif) {
      Coloane(true);
    }
  }
  Tabel->setColumnWidth(0, 250);
  Tabel->setColumnWidth(1, 250);
  Tabel->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Nume angajat:")));
  Tabel->setItem(0, 1, new QTableWidgetItem(TextReferintaAngajat(angajat->Inregistrare()->GetNume1())));
  Tabel->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Functia")));
  Tabel->setItem(1, 1, new QTableWidgetItem(FunctiaDeBazaReferintaAngajat(*angajat)));
  setWindowTitle(QStringLiteral("Linia de referinta: ") + TextReferintaAngajat(angajat->Inregistrare()->GetNume1()));
  ActualizeazaValorile();
  const QFontMetrics fm = Tabel->fontMetrics();
  int w0 = 0, w1 = fm.horizontalAdvance(QStringLiteral("MMMM999.999.999.9"));
  for (int r = 0; r < Tabel->rowCount(); ++r) {
    if (auto* i = Tabel->item(r, 0)) w0 = std::max(w0, fm.horizontalAdvance(QStringLiteral("MMMM") + i->text()));
    if (auto* i = Tabel->item(r, 1)) w1 = std::max(w1, fm.horizontalAdvance(QStringLiteral("MMMM") + i->text()));
  }
  Tabel->setColumnWidth(0, w0);
  Tabel->setColumnWidth(1, w1);
}

void TReferintaAngajat::ScrieRandurile() {
  const auto& r = linia_->Randuri();
  const bool dif = Tabel->columnCount() == 4;
  auto pune = [this](int rand, int col, const QString& t) {
    if (QTableWidgetItem* i = Tabel->item(rand, col)) {
      if (i->text() != t) i->setText(t);
    } else {
      Tabel->setItem(rand, col, new QTableWidgetItem(t));
    }
  };
  for (size_t c = 0; c < r.size(); ++c) {
    // Column 0 of the line lands in row kPrimulRand, below the name and position rows.
    const int rand = kPrimulRand + int(c);
    pune(rand, 0, r[c].Nume);
    pune(rand, 1, r[c].Valoare);
    if (dif) {
      pune(rand, 2, r[c].Diferenta);
      pune(rand, 3, r[c].DiferentaPropagata);
    }
  }
}

void TReferintaAngajat::ActualizeazaValorile() {
  if (!linia_) return;
  try {
    linia_->Actualizeaza();
  } catch (...) {
    ScrieRandurile();  // the rows already evaluated keep their new texts
    throw;
  }
  ScrieRandurile();
}

// The columns change before the refresh because ScrieRandurile looks at their number to decide
// whether differences are written. Runs for a click and for the box set in IncarcaAngajatul alike.
void TReferintaAngajat::ModDiferente(bool pornit) {
  if (!linia_) return;
  if (pornit) {
    Coloane(true);
    linia_->SetModDiferente(true);
    if (angajat_->EsteSecondat()) AvertismentDouaIncadrari();
  } else {
    Coloane(false);
    linia_->SetModDiferente(false);
  }
  ActualizeazaValorile();
}

void TReferintaAngajat::AvertismentDouaIncadrari() {
  const QString text =
      QStringLiteral("Atentie!\n\r") +
      QStringLiteral("Acest angajat are 2 incadrari(%1 si %2)\n\r")
          .arg(NumeFunctie(angajat_->IndexFunctieBaza()), NumeFunctie(angajat_->IndexFunctieSecundara())) +
      QStringLiteral(
          "In cazul angajatilor cu 2 incadrari NU utilizati diferentele oentru nici o rubrica inainte de "
          "TOTAL SALARII DE BAZA\n\r") +
      QStringLiteral(
          "si nici pentru sporurile care nu sunt incluse in salariile de baza(zona, practica "
          "pedagogica)\n\r") +
      QStringLiteral(
          "Verificati cu atentie influentele diferentelor introduse de dumneavoastra pe coloana "
          "DIFERENTE PROPAGATE");
  platform::ShowMessage(text, QStringLiteral("Atentie!"));
}

// Shows through the button whether the current cell can be edited: in the data rows, column 1 asks
// for the value and column 2 for the correction. Other cells put their text in the status bar and
// disable the button. A negative row means no current cell.
void TReferintaAngajat::CelulaAleasa(int rand, int coloana) {
  if (!linia_ || rand < 0) return;
  const int c = rand - kPrimulRand;
  if (c >= 0 && c < linia_->NumarColoane() && (coloana == 1 || coloana == 2)) {
    SpeedButton1->setEnabled(coloana == 1 ? linia_->AcceptaValoare(c) : linia_->AcceptaCorectie(c));
    return;
  }
  QTableWidgetItem* i = Tabel->item(rand, coloana);
  StatusBar1->setText(i ? i->text() : QString());
  SpeedButton1->setEnabled(false);
}

void TReferintaAngajat::Deschide(QLineEdit* editor, int rand, int coloana, const QString& text) {
  // The target cell is packed in one number that TerminaEditarea splits again: column 2 of line
  // column 7 gives 2 + 100 * 7 = 702. The property also tells eventFilter that the editor has been
  // opened at least once.
  editor->setProperty("Tag", coloana + 100 * (rand - kPrimulRand));
  // A character refused while typing names the line.
  const QTableWidgetItem* titlu = Tabel->item(rand, 0);
  foundation::DenumesteCampul(editor, titlu ? titlu->text().trimmed() : editor->objectName());
  // Forgets a refusal left from an earlier editing, which would make TerminaEditarea drop the new
  // text.
  foundation::UitaRefuzul(editor);
  editor->setGeometry(Tabel->visualRect(Tabel->model()->index(rand, coloana)));
  editor->setText(text);
  editor->selectAll();
  editor->show();
  editor->setFocus();
}

// Chooses the editing by data type: 0 opens the whole-number editor, 2 the two-decimal one, and 3
// has no editor, the pair being changed at once. Corrections take only types 0 and 2. Cells that
// accept no input are passed over silently.
void TReferintaAngajat::IncepeEditarea() {
  if (!linia_) return;
  const int rand = Tabel->currentRow(), coloana = Tabel->currentColumn();
  const int c = rand - kPrimulRand;
  if (c < 0 || c >= linia_->NumarColoane()) return;
  // Only a cell on screen is edited.
  const QRect celula = Tabel->visualRect(Tabel->model()->index(rand, coloana));
  if (!Tabel->viewport()->rect().intersects(celula)) return;
  if (coloana == 1 && linia_->AcceptaValoare(c)) {
    switch (linia_->Tip(c)) {
      case 0:
        Deschide(Editor, rand, coloana, QString::number(static_cast<int32_t>(linia_->Valoare(c))));
        return;
      case 2:
        Deschide(Editor2, rand, coloana, TextEditor2(linia_->Valoare(c)));
        return;
      case 3:
        linia_->ModificaPereche(c);
        ActualizeazaValorile();
        return;
      default:
        throw platform::Exception(QStringLiteral("Nu cunosc tipul de date specificat!"));
    }
  }
  if (coloana == 2 && Tabel->columnCount() == 4 && linia_->AcceptaCorectie(c)) {
    const int64_t v = linia_->Corectie(c);
    switch (linia_->Tip(c)) {
      case 0:
        Deschide(Editor, rand, coloana, QString::number(v));
        return;
      case 2:
        Deschide(Editor2, rand, coloana, TextEditor2(v));
        return;
      default:
        throw platform::Exception(QStringLiteral("Nu cunosc tipul de date specificat!"));
    }
  }
}

// Stores the text of whichever editor is visible, then recalculates; with no editor open it does
// nothing.
void TReferintaAngajat::TerminaEditarea() {
  QLineEdit* e = Editor->isVisible() ? Editor : Editor2->isVisible() ? Editor2 : nullptr;
  if (!e || inTerminare_) return;
  // Moving the focus to the grid below sends FocusOut to the still visible editor, whose filter
  // calls this method again; the flag stops that second run from storing the value twice.
  inTerminare_ = true;
  struct Gata {
    bool& f;
    ~Gata() { f = false; }
  } gata{inTerminare_};
  const int tag = e->property("Tag").toInt();
  const int coloana = tag % 100, c = tag / 100;
  // The grid takes the focus first: a focused editor hidden would move the
  // grid's current cell on to the next one.
  Tabel->setFocus();
  // Hidden before the text is read, so a reader that throws leaves no editor open over the grid.
  e->hide();
  // A character refused while typing (said then): the cell keeps its value.
  if (foundation::TextRefuzatInCamp(e)) {
    foundation::UitaRefuzul(e);
    return;
  }
  // A refused value shows its message and stores nothing.
  const int32_t v = e == Editor ? CitesteEditor(e->text()) : CitesteEditor2(e->text());
  if (coloana == 1)
    linia_->ModificaValoarea(c, v);
  else
    linia_->SetCorectie(c, v);
  ActualizeazaValorile();
}

void TReferintaAngajat::TestModCalcul() {
  Sigur([&] {
    const int c = Tabel->currentRow() - kPrimulRand;
    if (!linia_ || Tabel->currentColumn() != 1 || c < 0 || c >= linia_->NumarColoane()) return;
    platform::ShowMessage(QString::number(linia_->Valoare(c)));
  });
}

// A cancelled editor changes nothing. Accepted amounts are stored before the confirmation appears,
// and the grid is refreshed once that is closed.
void TReferintaAngajat::ConcediuMedical() {
  Sigur([&] {
    if (!linia_) return;
    TEditCM cm(this);
    if (!cm.Editeaza(angajat_)) return;
    const int64_t fs = cm.KYTEdit10->IntValue(), cas = cm.KYTEdit11->IntValue();
    linia_->ScrieConcediulMedical(fs, cas, cm.KYTEdit8->IntValue() + cm.KYTEdit9->IntValue());
    // The program's question dialog, through the sink (headless it is a line).
    platform::Question q;
    q.Caption = QStringLiteral("Quendel");
    q.Lines = QStringList{QStringLiteral("Concediul medical pentru angajatul %1 fost acceptat:")
                              .arg(TextReferintaAngajat(angajat_->Inregistrare()->GetNume1())),
                          QStringLiteral("  Fond salarii= %1").arg(TextValoareReferinta(0, fs)),
                          QStringLiteral("  Fond CAS= %1").arg(TextValoareReferinta(0, cas))};
    q.Buttons = QStringList{QStringLiteral("OK")};
    platform::Ask(q);
    ActualizeazaValorile();
  });
}

bool TReferintaAngajat::eventFilter(QObject* o, QEvent* e) {
  if (o == Tabel && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Sigur([&] { IncepeEditarea(); });
      return true;
    }
  }
  // The editors are filtered from the constructor on, so events before the first Deschide, when no
  // cell is set, are let through.
  if ((o == Editor || o == Editor2) && o->property("Tag").isValid()) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        Sigur([&] { TerminaEditarea(); });
        return true;
      }
    } else if (e->type() == QEvent::FocusOut && static_cast<QWidget*>(o)->isVisible()) {
      // Any loss of focus commits, a click on another cell or a switch to another window included.
      // The event itself is still delivered to the editor.
      Sigur([&] { TerminaEditarea(); });
    }
  }
  return QWidget::eventFilter(o, e);
}

// When deschizator_ is null the employee list is shown instead, if it exists. Accepting the event
// lets the close attribute delete this window.
void TReferintaAngajat::closeEvent(QCloseEvent* e) {
  e->accept();
  QWidget* d = deschizator_ ? deschizator_.data() : static_cast<QWidget*>(AngajatiListaForm.data());
  if (d) d->show();
}

void DeschideLiniaDeReferinta(data::TAngajat* angajat, QWidget* deschizator) {
  auto* w = new TReferintaAngajat(nullptr);
  try {
    w->IncarcaAngajatul(angajat);
  } catch (...) {
    // The window has no parent and was never shown or closed, so nothing else would delete it.
    delete w;
    throw;
  }
  w->SetDeschizator(deschizator);
  w->show();
  // The opener steps aside last, so a failed load leaves it as it was.
  if (deschizator) foundation::GiveWay(deschizator);
}

}  // namespace employees

#include "moc_ReferintaAngajat.cpp"
