/*
 * Shows seniority bands as rows of a lower bound, an editable upper bound and, in one of the two
 * frames, a masked value. All rows are created once in the constructor and later just shown or
 * hidden. The bands themselves live in `reguli_`: typing, focus changes, menu commands and setters
 * change them there, and Arata then copies the result back to the widgets. A new operation should
 * keep that order, rules first and Arata after, or the screen and the data part ways.
 */
#include "employees/TranseVechime.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NumarTastat.h"

namespace employees {

namespace {

QColor CuloareText(TCuloareLimita c) {
  switch (c) {
    case TCuloareLimita::Rosu:
      return Qt::red;
    case TCuloareLimita::Albastru:
      return Qt::blue;
    default:
      return Qt::black;
  }
}

void Coloreaza(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  // Arata comes here for every row after every keystroke, so an unchanged colour returns before
  // the palette is set again.
  if (p.color(QPalette::WindowText) == c && p.color(QPalette::Text) == c) return;
  // Labels paint their text with WindowText and line edits with Text; setting both lets one
  // function serve the two kinds.
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

// An edit drawn on its parent's colour, without a border.
void FaraChenar(QLineEdit* e) {
  e->setFrame(false);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, Qt::transparent);
  e->setPalette(p);
  e->setAutoFillBackground(false);
}

QLabel* Eticheta(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, 16);
  return l;
}

}  // namespace

TFrameTranse::TFrameTranse(QWidget* parent, bool cuValoare) : TBasicTable(parent, 30, 20), cuValoare_(cuValoare) {
  const int xPinaLa = cuValoare ? 136 : 200;
  TopLeftPanel->setText(QStringLiteral("Nr."));
  auto* antetDeLa = Eticheta(TopHeader->Continut, QStringLiteral("De la ..."), 16, 2, 110);
  antetDeLa->setObjectName(QStringLiteral("AntetDeLa"));
  auto* antetPinaLa = Eticheta(TopHeader->Continut, QStringLiteral("Pina la ..."), xPinaLa, 2, 110);
  antetPinaLa->setObjectName(QStringLiteral("AntetPinaLa"));
  // Set before the rows are built, because each value edit takes its mask from here. Without a
  // value column the mask stays empty.
  if (cuValoare) masca_ = QStringLiteral("9, 99999;0;*");

  for (int r = 1; r <= TReguliTranse::kRanduri; ++r) {
    Rand& x = randuri_[size_t(r - 1)];
    // Rows are 20 pixels apart: row 1 at 5, row 2 at 25, row 30 at 585.
    const int sus = 20 * r - 15;
    x.Numar = new QLabel(QString::number(r), LeftHeader->Continut);
    x.Numar->setObjectName(QStringLiteral("NumarRand%1").arg(r));
    x.Numar->setAlignment(Qt::AlignCenter);
    x.Numar->setGeometry(0, 20 * r - 14, 30, 16);
    x.DeLa = Eticheta(Client->Continut, QStringLiteral("0"), 16, sus, 100);
    x.DeLa->setObjectName(QStringLiteral("DeLa%1").arg(r));
    x.PinaLa = new QLineEdit(QStringLiteral("0"), Client->Continut);
    x.PinaLa->setObjectName(QStringLiteral("PinaLa%1").arg(r));
    x.PinaLa->setGeometry(xPinaLa, sus, 70, 16);
    x.PinaLa->setMaxLength(6);
    // Months, whole: a text read in part would move every band after it.
    x.PinaLa->setValidator(new foundation::TValidatorNumeric(x.PinaLa, 0, false));
    foundation::DenumesteCampul(x.PinaLa, QStringLiteral("Pina la ..., rândul %1").arg(r));
    // The row number from 1, by which the event filter recognises the edit and finds its band.
    x.PinaLa->setProperty("Tag", r);
    FaraChenar(x.PinaLa);
    x.PinaLa->installEventFilter(this);
    x.PinaLa->setContextMenuPolicy(Qt::CustomContextMenu);
    // textEdited comes from the user's typing and not from setText, so the texts Arata writes do
    // not return here.
    connect(x.PinaLa, &QLineEdit::textEdited, this, [this, r](const QString& t) {
      reguli_.SchimbaPinaLa(r, t);
      Arata();
    });
    connect(x.PinaLa, &QWidget::customContextMenuRequested, this, [this, r](const QPoint& p) {
      PregatesteMeniul();
      PopupMenu1->exec(randuri_[size_t(r - 1)].PinaLa->mapToGlobal(p));
    });
    if (cuValoare) {
      x.Valoare = new foundation::TMaskEdit(Client->Continut);
      x.Valoare->setObjectName(QStringLiteral("Valoare%1").arg(r));
      x.Valoare->setGeometry(280, sus, 80, 16);
      x.Valoare->setProperty("Tag", r);
      x.Valoare->SetEditMask(masca_);
      foundation::DenumesteCampul(x.Valoare, QStringLiteral("Factor multiplicare, rândul %1").arg(r));
      FaraChenar(x.Valoare);
      x.Valoare->installEventFilter(this);
      // The rules start with the text the mask gives an empty edit, so the first Arata finds both
      // sides equal.
      reguli_.SetValoare(r, x.Valoare->EditText());
      // textChanged fires for setText too, so `inArata_` keeps texts written by the program from
      // being stored again.
      connect(x.Valoare, &QLineEdit::textChanged, this, [this, r](const QString& t) {
        if (!inArata_) reguli_.SetValoare(r, t);
      });
    }
  }
  BottomMostShape->move(0, 20 * TReguliTranse::kRanduri + 5);
  RightMostShape->move(cuValoare ? 360 : 270, 0);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  StergeLinia = PopupMenu1->addAction(QStringLiteral("Sterge Linia Curenta"), this, [this] { StergeLiniaCurenta(); });
  StergeLinia->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  Prelungeste = PopupMenu1->addAction(QStringLiteral("Prelungeste Tabelul"), this, [this] { PrelungesteTabelul(); });
  Prelungeste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  QMenu* predefinite = PopupMenu1->addMenu(QStringLiteral("Incarca transe predefinite"));
  TranseIncadrare = predefinite->addAction(QStringLiteral("Transe pentru calculul incadrarii"), this,
                                           [this] { IncarcaTranse(TReguliTranse::TranseIncadrare()); });
  TranseNormaRedusa = predefinite->addAction(QStringLiteral("Transe pentru norma redusa"), this,
                                             [this] { IncarcaTranse(TReguliTranse::TranseNormaRedusa()); });
  // A right click beside the edits opens the same menu as one on an upper bound.
  Client->Continut->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Client->Continut, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    PregatesteMeniul();
    PopupMenu1->exec(Client->Continut->mapToGlobal(p));
  });
  resize(cuValoare ? 430 : 320, 220);
  Arata();
  ActualizeazaDerularea();
}

// What an empty value looks like under the current mask; loaded bands start with it.
QString TFrameTranse::valoareGoala() const { return platform::EditMask(masca_).EditTextFor(QString()); }

// Brings all rows in line with the rules: rows past the band count are hidden, texts and colours
// are refreshed. With 5 bands, rows 6 to 30 disappear but keep their widgets for later.
void TFrameTranse::Arata() {
  inArata_ = true;
  for (int r = 1; r <= TReguliTranse::kRanduri; ++r) {
    Rand& x = randuri_[size_t(r - 1)];
    const bool vizibil = r <= reguli_.NumarTranse();
    const QColor eticheta = reguli_.Evidentiat(r) ? QColor(Qt::blue) : QColor(Qt::black);
    x.Numar->setVisible(vizibil);
    x.DeLa->setVisible(vizibil);
    x.PinaLa->setVisible(vizibil);
    Coloreaza(x.Numar, eticheta);
    Coloreaza(x.DeLa, eticheta);
    if (x.DeLa->text() != reguli_.TextDeLa(r)) x.DeLa->setText(reguli_.TextDeLa(r));
    // Written only when different: setText moves the cursor to the end and drops the selection,
    // which would disturb the user in the middle of a number.
    if (x.PinaLa->text() != reguli_.TextPinaLa(r)) x.PinaLa->setText(reguli_.TextPinaLa(r));
    Coloreaza(x.PinaLa, CuloareText(reguli_.CuloarePinaLa(r)));
    if (x.Valoare) {
      x.Valoare->setVisible(vizibil);
      Coloreaza(x.Valoare, eticheta);
      if (x.Valoare->text() != reguli_.TextValoare(r)) x.Valoare->setText(reguli_.TextValoare(r));
    }
  }
  inArata_ = false;
}

void TFrameTranse::SetNumarTranse(int n) {
  reguli_.SetNumarTranse(n);
  Arata();
}

void TFrameTranse::SetDeLa(int banda, int luni) {
  reguli_.SetDeLa(banda, luni);
  Arata();
}

void TFrameTranse::SetPinaLa(int banda, int luni) {
  reguli_.SetPinaLa(banda, luni);
  Arata();
}

// Arata comes before setFocus so that the new row is already visible when it gets the focus. A
// result of 0 or less leaves the focus where it is.
void TFrameTranse::PrelungesteTabelul() {
  const int r = reguli_.Prelungeste();
  Arata();
  if (r > 0) randuri_[size_t(r - 1)].PinaLa->setFocus(Qt::OtherFocusReason);
}

void TFrameTranse::StergeLiniaCurenta() {
  // Read before the deletion, as the place to return to. If row 5 was active and four bands
  // remain, min(5, 4) puts the focus on row 4; if row 2 was active it stays on row 2.
  const int r = reguli_.RandActiv();
  if (!reguli_.StergeLinia()) return;
  Arata();
  // The focus stays on the row's place, or on the new last row.
  randuri_[size_t(std::min(r, reguli_.NumarTranse()) - 1)].PinaLa->setFocus(Qt::OtherFocusReason);
  // setFocus sends no FocusIn to an edit that already has the focus, so the rows are redrawn here
  // as well.
  Arata();
}

void TFrameTranse::IncarcaTranse(const std::vector<std::pair<int, int>>& transe) {
  reguli_.Incarca(transe, valoareGoala());
  Arata();
  randuri_[0].PinaLa->setFocus(Qt::OtherFocusReason);
  Arata();
}

// Hides the commands the rules do not allow at this moment. Both context-menu handlers call it
// right before exec, because the answer changes with the bands and the active row.
void TFrameTranse::PregatesteMeniul() {
  StergeLinia->setVisible(reguli_.PotSterge());
  Prelungeste->setVisible(reguli_.PotPrelungi());
}

// Returns true when the key is used up and false when the edit should handle it. `valoare` tells
// whether it came from the value column, so Up and Down stay in the same column.
bool TFrameTranse::Tasta(int r, bool valoare, QKeyEvent* k) {
  const bool ctrl = k->modifiers() & Qt::ControlModifier;
  const bool shift = k->modifiers() & Qt::ShiftModifier;
  if (ctrl && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
    PrelungesteTabelul();
    return true;
  }
  if (ctrl && k->key() == Qt::Key_Delete) {
    StergeLiniaCurenta();
    return true;
  }
  // Returns true so that the branches below can give its result back directly. Ask for the value
  // column only when the frame has one, as the pointer is null otherwise.
  auto focus = [&](int rand, bool catreValoare) {
    const Rand& x = randuri_[size_t(rand - 1)];
    QWidget* w = catreValoare ? static_cast<QWidget*>(x.Valoare) : x.PinaLa;
    w->setFocus(Qt::OtherFocusReason);
    return true;
  };
  switch (k->key()) {
    case Qt::Key_Up:
      return r > 1 ? focus(r - 1, valoare) : true;
    case Qt::Key_Down:
      // Down stops at the last visible band, since the rows below it are hidden; the key is used
      // up all the same.
      return r < TReguliTranse::kRanduri && r + 1 <= reguli_.NumarTranse() ? focus(r + 1, valoare) : true;
    case Qt::Key_Left:
      // Left at the start of a value goes to the upper bound of the same row, and Right at the end
      // of an upper bound goes back. With Shift the key stays with the edit, for selecting.
      if (valoare && !shift && randuri_[size_t(r - 1)].Valoare->cursorPosition() == 0) return focus(r, false);
      return false;
    case Qt::Key_Right:
      if (!valoare && cuValoare_ && !shift) {
        const QLineEdit* e = randuri_[size_t(r - 1)].PinaLa;
        if (e->cursorPosition() == e->text().size()) return focus(r, true);
      }
      return false;
    default:
      break;
  }
  // Only digits type into an upper bound: its validator refuses anything
  // else aloud, naming the band.
  return false;
}

bool TFrameTranse::eventFilter(QObject* o, QEvent* e) {
  const QVariant tag = o->property("Tag");
  if (!tag.isValid()) return TBasicTable::eventFilter(o, e);
  const int r = tag.toInt();
  const bool valoare = cuValoare_ && o == randuri_[size_t(r - 1)].Valoare;
  const TReguliTranse::TEdit fel = valoare ? TReguliTranse::TEdit::Valoare : TReguliTranse::TEdit::PinaLa;
  switch (e->type()) {
    case QEvent::KeyPress:
      return Tasta(r, valoare, static_cast<QKeyEvent*>(e));
    case QEvent::ShortcutOverride: {
      // The edits keep Ctrl+Delete and Ctrl+Enter from the line edit's own meaning.
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->modifiers() & Qt::ControlModifier &&
          (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
        // firing a shortcut, so it arrives in Tasta.
        e->accept();
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
      // The rules learn of the new active row before Arata runs, because the highlighting is read
      // from them.
      reguli_.Intra(r, fel);
      AduInVedereVertical(static_cast<QWidget*>(o));
      Arata();
      break;
    case QEvent::FocusOut:
      reguli_.Iese(r, fel);
      Arata();
      break;
    default:
      break;
  }
  return TBasicTable::eventFilter(o, e);
}

TTranseVechime::TTranseVechime(QWidget* parent) : TFrameTranse(parent, false) {
  setObjectName(QStringLiteral("TTranseVechime"));
}

TTranseVechimeSiSelectie::TTranseVechimeSiSelectie(QWidget* parent) : TFrameTranse(parent, true) {
  setObjectName(QStringLiteral("TTranseVechimeSiSelectie"));
  // Starts at x 280, as the value edits do, so the heading stands over their column.
  CatValoare = new QLabel(QStringLiteral("Factor multiplicare"), TopHeader->Continut);
  CatValoare->setObjectName(QStringLiteral("CatValoare"));
  CatValoare->setGeometry(280, 2, 120, 16);
}

// Puts the new mask on all 30 edits, hidden ones included, and stores the text each then shows.
// `inArata_` silences textChanged while the masks change; the explicit SetValoare does the
// storing. An unchanged mask returns at once and leaves the values alone.
void TTranseVechimeSiSelectie::SetMascaFactor(const QString& masca) {
  if (masca == masca_) return;
  masca_ = masca;
  inArata_ = true;
  for (int r = 1; r <= TReguliTranse::kRanduri; ++r) {
    foundation::TMaskEdit* e = randuri_[size_t(r - 1)].Valoare;
    e->SetEditMask(masca);
    reguli_.SetValoare(r, e->EditText());
  }
  inArata_ = false;
}

// Values are stored in the rules as the mask's edit text, so the plain text is converted here and
// GetFactor strips the literals again.
void TTranseVechimeSiSelectie::SetFactor(int banda, const QString& text) {
  reguli_.SetValoare(banda, platform::EditMask(masca_).EditTextFor(text));
  Arata();
}

QString TTranseVechimeSiSelectie::GetFactor(int banda) const {
  return platform::EditMask(masca_).ValueWithoutLiterals(reguli_.TextValoare(banda));
}

QString TTranseVechimeSiSelectie::GetTextEditareFactor(int banda) const { return reguli_.TextValoare(banda); }

}  // namespace employees

#include "moc_TranseVechime.cpp"
