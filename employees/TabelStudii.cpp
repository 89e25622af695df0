/*
 * Builds the masked edits for twelve study categories, as a grid of value columns or as a single
 * column of values. Both widgets draw the same row headings and place their edits by the shared
 * row tops, so headings and edits stay level. In the grid, columns are added or freed at the right
 * end, then titled, then fitted to their titles; the event filter turns focus into cell colours
 * and arrow keys into moves between cells. Rows and columns are numbered from 1 for callers and
 * from 0 in the arrays, and an index out of range raises the list-index error.
 */
#include "employees/TabelStudii.h"

#include <QKeyEvent>
#include <QLabel>

#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/Exceptions.h"

namespace employees {

// Rows are 16 pixels apart, but 18 between groups, which leaves room for the dividing line. Row 4
// starts at 52 and its cell ends at 65, the line takes 67 and 68, and row 5 starts at 70.
const std::array<int, kCategoriiStudii> kSusRanduriStudii = {4, 20, 36, 52, 70, 86, 102, 118, 136, 152, 168, 184};

namespace {

const char* const kGradeTabelStudii[4] = {"Gradul I", "Gradul II", "Definitiv", "Debutant"};
const char* const kGrupe[3] = {"S", "SSD", "M"};

QFrame* Linie(QWidget* parent, QFrame::Shape forma) {
  auto* f = new QFrame(parent);
  f->setFrameShape(forma);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}

void CelulaInactiva(foundation::TMaskEdit* e) {
  e->setFrame(false);
  e->setAutoFillBackground(false);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, Qt::transparent);
  p.setColor(QPalette::Text, Qt::black);
  e->setPalette(p);
}

// Inverts the colours to mark the cell that has the focus. CelulaInactiva must undo all of it, the
// background fill included, when the focus leaves.
void CelulaActiva(foundation::TMaskEdit* e) {
  QPalette p = e->palette();
  p.setColor(QPalette::Base, Qt::black);
  p.setColor(QPalette::Text, Qt::white);
  e->setPalette(p);
  e->setAutoFillBackground(true);
}

// The study category of row `r` (from 0) as its labels show it, which names
// the row's cells in messages.
QString NumeCategorie(int r) {
  // Four grades per group: row 5 gives 5 / 4 = 1 and 5 % 4 = 1, so "SSD, Gradul II".
  return QStringLiteral("%1, %2").arg(QLatin1String(kGrupe[r / 4]), QLatin1String(kGradeTabelStudii[r % 4]));
}

// Takes an index from 0 and reports it from 1, so callers that hold a number from 1 subtract one
// first.
[[noreturn]] void IndexGresitTabelStudii(int index) {
  throw platform::EListError(
      QString::fromUtf8("Eroare a programului: tabelul studiilor nu are rândul sau coloana %1.").arg(index + 1));
}

}  // namespace

void DeseneazaCategoriiStudii(QWidget* parent, int latime) {
  QFont mare(QStringLiteral("Arial"));
  mare.setPixelSize(22);
  mare.setBold(true);
  for (int g = 0; g < 3; ++g) {
    auto* litere = new QLabel(QLatin1String(kGrupe[g]), parent);
    litere->setObjectName(QStringLiteral("Grupa%1").arg(g + 1));
    litere->setFont(mare);
    litere->setAlignment(Qt::AlignCenter);
    const int sus = kSusRanduriStudii[size_t(4 * g)];
    // The group letter is centred over its four rows, from the top of the first to the bottom of
    // the last: for the second group 118 + 13 - 70 = 61 pixels.
    litere->setGeometry(0, sus, 44, kSusRanduriStudii[size_t(4 * g + 3)] + 13 - sus);
    for (int k = 0; k < 4; ++k) {
      auto* grad = new QLabel(QLatin1String(kGradeTabelStudii[k]), parent);
      grad->setGeometry(46, kSusRanduriStudii[size_t(4 * g + k)], latime - 46, 14);
    }
    if (g < 2) {
      QFrame* l = Linie(parent, QFrame::HLine);
      l->setGeometry(0, kSusRanduriStudii[size_t(4 * g + 3)] + 15, latime, 2);
    }
  }
}

// ------------------------------------------------------------ study grid

TTabelStudiiVechime::TTabelStudiiVechime(QWidget* parent) : TBasicTable(parent, 110, 20) {
  setObjectName(QStringLiteral("TTabelStudiiVechime"));
  TopLeftPanel->setText(QStringLiteral("Studii"));
  DeseneazaCategoriiStudii(LeftHeader->Continut, 110);
  // Stays hidden; AjusteazaColoanele uses its font to measure the column titles.
  X = new QLabel(this);
  X->setObjectName(QStringLiteral("X"));
  X->hide();
  LiniaOrizontala1 = Linie(Client->Continut, QFrame::HLine);
  LiniaOrizontala1->setObjectName(QStringLiteral("LiniaOrizontala1"));
  LiniaOrizontala2 = Linie(Client->Continut, QFrame::HLine);
  LiniaOrizontala2->setObjectName(QStringLiteral("LiniaOrizontala2"));
  // The width starts at 0 because there are no columns yet; Finalizeaza stretches both lines to
  // the right edge of the last column.
  LiniaOrizontala1->setGeometry(0, kSusRanduriStudii[3] + 15, 0, 2);
  LiniaOrizontala2->setGeometry(0, kSusRanduriStudii[7] + 15, 0, 2);
  BottomMostShape->move(0, kSusRanduriStudii[11] + 13 + 4);
  resize(420, 240);
  Finalizeaza();
}

const TTabelStudiiVechime::Coloana& TTabelStudiiVechime::coloana(int c) const {
  if (c < 1 || c > NumarColoane()) IndexGresitTabelStudii(c - 1);
  return coloane_[size_t(c - 1)];
}

foundation::TMaskEdit* TTabelStudiiVechime::Celula(int rand, int c) const {
  if (rand < 1 || rand > kCategoriiStudii) IndexGresitTabelStudii(rand - 1);
  return coloana(c).Celule[size_t(rand - 1)];
}

QLabel* TTabelStudiiVechime::Antet(int c) const { return coloana(c).Antet; }

// Places one column, `index` counted from 0, from its left edge and header width. With width 100
// the first column has its header at 0 to 99, the header bevel at 100 and the client bevel at 98.
// The next column starts at 102, but its cells start at 100, right after that client bevel, hence
// the shift by 2 for columns other than the first. The first column's cells are 2 narrower
// instead, so they end before their own bevel.
void TTabelStudiiVechime::Aseaza(int index, int stinga, int latime) {
  Coloana& c = coloane_[size_t(index)];
  c.Antet->setGeometry(stinga, 0, latime, TopHeader->height());
  c.BevelAntet->setGeometry(stinga + latime, 0, 2, TopHeader->height());
  c.BevelClient->setGeometry(stinga + latime - 2, 0, 2, kSusRanduriStudii[11] + 13 + 4);
  const bool prima = index == 0;
  for (int r = 0; r < kCategoriiStudii; ++r)
    c.Celule[size_t(r)]->setGeometry(prima ? stinga : stinga - 2, kSusRanduriStudii[size_t(r)],
                                     prima ? latime - 2 : latime, 13);
}

// Ends every change of the columns: it moves the right-hand marker and the group lines to the new
// total width, then has the scrolling updated. With no columns the width is 0, since back() may
// not be called on an empty vector.
void TTabelStudiiVechime::Finalizeaza() {
  const int dreapta = coloane_.empty() ? 0 : coloane_.back().BevelAntet->geometry().right() + 1;
  RightMostShape->move(dreapta, 0);
  RightMostShape->hide();
  LiniaOrizontala1->resize(dreapta, 2);
  LiniaOrizontala2->resize(dreapta, 2);
  ActualizeazaDerularea();
}

void TTabelStudiiVechime::SetNumarColoane(int n) {
  // Both limits are checked before anything is created or deleted, so a refused count leaves the
  // grid as it was.
  if (n > kColoaneMaxime) IndexGresitTabelStudii(kColoaneMaxime);
  if (n < 0) IndexGresitTabelStudii(n);
  while (NumarColoane() > n) {
    // Columns go from the right end, so those that stay keep their numbers, tags and positions.
    // Deleting a widget also takes it out of its Qt parent.
    Coloana& c = coloane_.back();
    delete c.Antet;
    delete c.BevelAntet;
    delete c.BevelClient;
    for (foundation::TMaskEdit* e : c.Celule) delete e;
    coloane_.pop_back();
  }
  while (NumarColoane() < n) {
    const int k = NumarColoane() + 1;
    const int stinga = coloane_.empty() ? 0 : coloane_.back().BevelAntet->geometry().right() + 1;
    Coloana c;
    c.Antet = new QLabel(QStringLiteral("Acesta este titlul!"), TopHeader->Continut);
    c.Antet->setObjectName(QStringLiteral("Antet%1").arg(k));
    c.Antet->setAlignment(Qt::AlignCenter);
    c.BevelAntet = Linie(TopHeader->Continut, QFrame::VLine);
    c.BevelClient = Linie(Client->Continut, QFrame::VLine);
    for (int r = 1; r <= kCategoriiStudii; ++r) {
      auto* e = new foundation::TMaskEdit(Client->Continut);
      e->setObjectName(QStringLiteral("Celula%1_%2").arg(r).arg(k));
      foundation::DenumesteCampul(e, NumeCategorie(r - 1) + QStringLiteral(", coloana %1").arg(k));
      // Row and column packed in one number for the event filter: row 3 of column 12 is 1203. This
      // works while there are fewer than 100 rows.
      e->setProperty("Tag", r + 100 * k);
      CelulaInactiva(e);
      e->installEventFilter(this);
      c.Celule[size_t(r - 1)] = e;
    }
    // The column must be in the vector before Aseaza, which looks it up by index. The width of 100
    // holds until AjusteazaColoanele runs.
    coloane_.push_back(c);
    Aseaza(k - 1, stinga, 100);
    // Qt leaves a child hidden when it is created under a parent already on screen, so the new
    // widgets are shown explicitly.
    c.Antet->show();
    c.BevelAntet->show();
    c.BevelClient->show();
    for (foundation::TMaskEdit* e : c.Celule) e->show();
  }
  Finalizeaza();
}

// Leaves the width alone; call AjusteazaColoanele once the titles are set.
void TTabelStudiiVechime::SetTitluColoana(int c, const QString& text) {
  const Coloana& x = coloana(c);
  x.Antet->setText(text);
  // A cell is named by its study category and its column's band.
  for (int r = 0; r < kCategoriiStudii; ++r)
    foundation::DenumesteCampul(x.Celule[size_t(r)], NumeCategorie(r) + QStringLiteral(", ") + text);
}

void TTabelStudiiVechime::AjusteazaColoanele() {
  int stinga = 0;
  for (int i = 0; i < NumarColoane(); ++i) {
    X->setText(coloane_[size_t(i)].Antet->text());
    // Title width plus 20 pixels of margin: a title 60 wide gives a column of 80, and the next one
    // starts at 82, after the 2-pixel bevel.
    const int latime = X->fontMetrics().horizontalAdvance(X->text()) + 20;
    Aseaza(i, stinga, latime);
    stinga = coloane_[size_t(i)].Antet->geometry().right() + 1 + 2;
  }
  Finalizeaza();
}

// Reaches the columns that exist now. SetNumarColoane gives new cells no mask, so set the mask
// again after adding columns.
void TTabelStudiiVechime::SetMascaFactor(const QString& masca) {
  for (const Coloana& c : coloane_)
    for (foundation::TMaskEdit* e : c.Celule)
      if (e->EditMask() != masca) e->SetEditMask(masca);
}

QString TTabelStudiiVechime::GetTextEditareFactor(int rand, int c) const { return Celula(rand, c)->EditText(); }
QString TTabelStudiiVechime::GetFactor(int rand, int c) const { return Celula(rand, c)->ValoareFaraLiterali(); }
void TTabelStudiiVechime::SetFactor(int rand, int c, const QString& text) { Celula(rand, c)->SetText(text); }

bool TTabelStudiiVechime::eventFilter(QObject* o, QEvent* e) {
  const QVariant tag = o->property("Tag");
  auto* celula = qobject_cast<foundation::TMaskEdit*>(o);
  if (!tag.isValid() || !celula) return TBasicTable::eventFilter(o, e);
  // Undoes the packing of the tag: 1203 gives row 3 and column 12.
  const int rand = tag.toInt() % 100, col = tag.toInt() / 100;
  if (e->type() == QEvent::FocusIn) {
    CelulaActiva(celula);
    AduInVedereOrizontal(celula, 10);
  } else if (e->type() == QEvent::FocusOut) {
    CelulaInactiva(celula);
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    switch (k->key()) {
      case Qt::Key_Left:
        // Left leaves the cell only from its start; elsewhere it moves the cursor as usual, and
        // with Shift it is left to the edit for selecting.
        if (col > 1 && !shift && celula->cursorPosition() == 0) {
          Celula(rand, col - 1)->setFocus(Qt::OtherFocusReason);
          return true;
        }
        break;
      case Qt::Key_Right:
        if (col < NumarColoane() && !shift && celula->cursorPosition() == celula->ValoareFaraLiterali().size()) {
          Celula(rand, col + 1)->setFocus(Qt::OtherFocusReason);
          return true;
        }
        break;
      case Qt::Key_Up:
        // Up and Down are consumed even at the first and last row, so the edit does not get them.
        if (rand > 1) Celula(rand - 1, col)->setFocus(Qt::OtherFocusReason);
        return true;
      case Qt::Key_Down:
        if (rand < kCategoriiStudii) Celula(rand + 1, col)->setFocus(Qt::OtherFocusReason);
        return true;
      default:
        break;
    }
  }
  return TBasicTable::eventFilter(o, e);
}

// ------------------------------------------------------ one value per study

TFunctieDeStudii::TFunctieDeStudii(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TFunctieDeStudii"));
  DeseneazaCategoriiStudii(this, 110);
  for (int i = 1; i <= kCategoriiStudii; ++i) {
    auto* e = new foundation::TMaskEdit(this);
    e->setObjectName(QStringLiteral("Edit%1").arg(i));
    e->SetEditMask(QStringLiteral("9, 99999;0;*"));
    foundation::DenumesteCampul(e, NumeCategorie(i - 1));
    e->setMaxLength(8);
    // One pixel above the heading and one taller, so that both end on the same pixel: row 1 covers
    // 3 to 17 and its heading 4 to 17.
    e->setGeometry(118, kSusRanduriStudii[size_t(i - 1)] - 1, 80, 15);
    edituri_[size_t(i - 1)] = e;
  }
  resize(210, 205);
}

foundation::TMaskEdit* TFunctieDeStudii::Edit(int categorie) const {
  if (categorie < 1 || categorie > kCategoriiStudii) IndexGresitTabelStudii(categorie - 1);
  return edituri_[size_t(categorie - 1)];
}

QString TFunctieDeStudii::GetTextEditareFactor(int categorie) const { return Edit(categorie)->EditText(); }
QString TFunctieDeStudii::GetFactor(int categorie) const { return Edit(categorie)->ValoareFaraLiterali(); }
void TFunctieDeStudii::SetFactor(int categorie, const QString& text) { Edit(categorie)->SetText(text); }

}  // namespace employees

#include "moc_TabelStudii.cpp"
