/*
 * Edits one value per employee in a grid, checks it when the user moves on, and adds a list for
 * picking employees and a kept window for two hour fields. A typed change goes from the editor
 * through setData into the cell, and TCeluleGrila reports the row, which the form remembers as
 * pending. Moving to another cell, typing in another row or calling ValideazaRandulDeschis runs
 * ValideazaLinia on the pending row, which passes the value to LaValidare and may rewrite the cell
 * through SetCells. Rows count from 1 here, with 0 for the heading, but from 0 in Qt's indexes.
 */
#include "employees/ListaAngajatiForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "employees/Imagini.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/MessageSink.h"

namespace employees {

// ------------------------------------------------------------ grid cells

TCeluleGrila::TCeluleGrila(QObject* parent) : QAbstractTableModel(parent) { randuri_.resize(1); }

// n counts the heading row: 5 gives 4 rows of data, and 1 or less gives none. scrise_ is resized
// in step because it is read with the same row number.
void TCeluleGrila::SetRowCount(int n) {
  beginResetModel();
  randuri_.resize(size_t(std::max(n - 1, 0)));
  scrise_.resize(randuri_.size());
  endResetModel();
}

QString TCeluleGrila::Cells(int coloana, int rand) const {
  if (coloana < 0 || coloana > 2 || rand < 0 || rand >= RowCount()) return {};
  return rand == 0 ? antet_[size_t(coloana)] : randuri_[size_t(rand - 1)][size_t(coloana)];
}

// The program's way to write a cell, while setData takes typed text. It does not call
// LaSchimbareaTextului, so writing a checked value back does not make the row pending again.
void TCeluleGrila::SetCells(int coloana, int rand, const QString& text) {
  if (coloana < 0 || coloana > 2 || rand < 0 || rand >= RowCount()) return;
  if (rand == 0) {
    antet_[size_t(coloana)] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, coloana, coloana);
    return;
  }
  randuri_[size_t(rand - 1)][size_t(coloana)] = text;
  if (coloana == 2) scrise_[size_t(rand - 1)] = text;
  const QModelIndex i = index(rand - 1, coloana);
  Q_EMIT dataChanged(i, i);
}

// The last column 2 text that SetCells wrote, which typing leaves alone; ValideazaLinia restores
// it when the typed text cannot be read.
QString TCeluleGrila::ValoareScrisa(int rand) const {
  return rand >= 1 && rand < RowCount() ? scrise_[size_t(rand - 1)] : QString();
}

int TCeluleGrila::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(randuri_.size()); }
int TCeluleGrila::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant TCeluleGrila::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return randuri_[size_t(index.row())][size_t(index.column())];
  if (role == Qt::BackgroundRole && index.column() < 2) return QColor(236, 233, 216);
  return {};
}

QVariant TCeluleGrila::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return section >= 0 && section < 3 ? antet_[size_t(section)] : QString();
  return {};
}

Qt::ItemFlags TCeluleGrila::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == 2) f |= Qt::ItemIsEditable;
  return f;
}

// Changes only randuri_, so scrise_ still holds the earlier text. Equal text counts as success but
// is not reported, so an edit that changes nothing does not make the row pending.
bool TCeluleGrila::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 2 || role != Qt::EditRole) return false;
  QString& celula = randuri_[size_t(index.row())][2];
  const QString text = value.toString();
  if (celula == text) return true;
  celula = text;
  Q_EMIT dataChanged(index, index);
  if (LaSchimbareaTextului) LaSchimbareaTextului(index.row() + 1);
  return true;
}

// ------------------------------------------------------------ value editor

TEditorValoare::TEditorValoare(std::function<QString()> masca, QObject* parent)
    : QStyledItemDelegate(parent), masca_(std::move(masca)) {}

// The mask is fetched for each new editor, so a change of mask applies from the next edit.
// textEdited fires for the user's changes only, so filling the editor does not commit anything.
QWidget* TEditorValoare::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* e = new foundation::TMaskEdit(parent);
  e->setObjectName(QStringLiteral("EditorValoare"));
  e->setFrame(false);
  if (index.column() == 2) e->SetEditMask(masca_());
  // A refused key names the column, that is the list.
  foundation::DenumesteCampul(e, index.model()->headerData(index.column(), Qt::Horizontal).toString());
  // Every change reaches the cell at once, as the row check counts them.
  connect(e, &QLineEdit::textEdited, this, [this, e] { Q_EMIT const_cast<TEditorValoare*>(this)->commitData(e); });
  return e;
}

void TEditorValoare::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* e = static_cast<foundation::TMaskEdit*>(editor);
  const QString text = index.data(Qt::EditRole).toString();
  // Each committed key changes the cell, and the view then calls this for the open editor. Without
  // the comparison the text would be selected again after each key, and the next key would replace
  // it.
  if (e->Text() != text) {
    e->SetText(text);
    e->selectAll();
  }
}

void TEditorValoare::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<foundation::TMaskEdit*>(editor)->Text(), Qt::EditRole);
}

// ------------------------------------------------------------ grid window

TListaAngajatiForm::TListaAngajatiForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TListaAngajatiForm"));
  Lista = new QListWidget(this);
  Lista->setObjectName(QStringLiteral("Lista"));
  Lista->setEnabled(false);
  Lista->setFrameShape(QFrame::NoFrame);
  Lista->setIconSize(QSize(32, 32));
  Lista->setFixedHeight(40);
  Lista->setMinimumWidth(550);

  celule_ = new TCeluleGrila(this);
  celule_->LaSchimbareaTextului = [this](int rand) { TextSchimbat(rand); };
  StringGrid1 = new QTableView(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setModel(celule_);
  StringGrid1->setItemDelegateForColumn(2, new TEditorValoare([this] { return GetMascaEditare(); }, StringGrid1));
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(18);
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(200);
  StringGrid1->horizontalHeader()->setStretchLastSection(false);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  // Fires on a move of the current cell even within the same row, so a pending row is checked
  // without waiting for the user to leave it.
  connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { CelulaSelectata(); });

  PanouButoane = new QWidget(this);
  PanouButoane->setObjectName(QStringLiteral("PanouButoane"));
  PanouButoane->setFixedHeight(34);
  BitBtn1 = new QPushButton(QStringLiteral("Adauga angajat"), PanouButoane);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(QStringLiteral("Şterge angajatul selectat din lista"), PanouButoane);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn3 = new QPushButton(QStringLiteral("Exit"), PanouButoane);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) {
    // Buttons in a QDialog are auto-default, so Enter pressed while typing could trigger one and
    // close the window.
    b->setAutoDefault(false);
    b->resize(b->sizeHint().width() + 16, 26);
    b->move(2, 4);
  }
  BitBtn1->hide();
  BitBtn2->hide();
  connect(BitBtn3, &QPushButton::clicked, this, [this] { done(2); });

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(4, 4, 4, 4);
  l->addWidget(Lista);
  l->addWidget(StringGrid1, 1);
  l->addWidget(PanouButoane);
  resize(620, 460);
}

// 0 stands for no current cell; it is also the heading's number, so it does not name an employee
// row.
int TListaAngajatiForm::RandCurent() const {
  const QModelIndex i = StringGrid1->currentIndex();
  return i.isValid() ? i.row() + 1 : 0;
}

// With CitesteValoare set, that function reads the text and ScrieValoare, if set, writes the
// result; otherwise the text must be a whole number. Either way LaValidare gets the first two
// cells and the value and returns the value to keep, and LaCorectie is told when that differs.
// Unreadable text does not reach LaValidare: the earlier text comes back with a message.
void TListaAngajatiForm::ValideazaLinia(int rand) {
  if (!LaValidare) return;
  if (CitesteValoare) {
    // Hours: what cannot be read is refused aloud and the cell keeps its value.
    QString motiv;
    const std::optional<int> v = CitesteValoare(celule_->Cells(2, rand), &motiv);
    if (!v) {
      celule_->SetCells(2, rand, celule_->ValoareScrisa(rand));
      // The list is named: the same words stand in every list of hours.
      const QString lista = windowTitle().trimmed();
      platform::ShowMessage(lista.isEmpty() ? motiv : QStringLiteral("Lista \"%1\": %2").arg(lista, motiv),
                            QStringLiteral("Quendel"));
      return;
    }
    const int r = LaValidare(celule_->Cells(0, rand), celule_->Cells(1, rand), *v);
    // Taken before SetCells overwrites the cell, as LaCorectie reports what the user typed.
    const QString tastat = celule_->Cells(2, rand).trimmed();
    celule_->SetCells(2, rand, ScrieValoare ? ScrieValoare(r) : QString::number(r));
    if (r != *v && LaCorectie) LaCorectie(tastat, r);
    return;
  }
  const QString tastat = celule_->Cells(2, rand).trimmed();
  bool ok = true;
  // Empty text counts as 0. toLongLong also sets ok to false past 64 bits, so 99999999999999999999
  // is refused below, while 3000000000 still reads.
  const qlonglong citit = tastat.isEmpty() ? 0 : tastat.toLongLong(&ok);
  if (!ok) {
    // A lone sign, or a sign after the digits: nothing to take.
    const QString anterior = celule_->ValoareScrisa(rand);
    celule_->SetCells(2, rand, anterior);
    platform::ShowMessage(
        QString::fromUtf8("Valoarea „%1” nu poate fi introdusă în lista \"%3\": scrieţi un "
                          "număr întreg, cu semnul minus în faţă unde lista primeşte valori negative. A "
                          "rămas valoarea anterioară, %2.")
            .arg(tastat, anterior.trimmed().isEmpty() ? QStringLiteral("0") : anterior.trimmed(),
                 windowTitle().trimmed()),
        QStringLiteral("Quendel"));
    return;
  }
  // Past 32 bits the value is past every list's range: it is refused there.
  const int valoare = int(std::clamp<qlonglong>(citit, INT_MIN, INT_MAX));
  const int r = LaValidare(celule_->Cells(0, rand), celule_->Cells(1, rand), valoare);
  // 3000000000 is clamped to 2147483647; if LaValidare returned that, r == valoare would hold, but
  // citit differs, so the cell is still rewritten and the change told. An accepted value leaves
  // the typed text as it is: 007 stays 007.
  if (r == valoare && citit == valoare) return;
  celule_->SetCells(2, rand, QString::number(r));
  // An emptied cell is a 0 by its nature; anything else changed is told.
  if (LaCorectie && !(tastat.isEmpty() && r == 0)) LaCorectie(tastat, r);
}

void TListaAngajatiForm::ValideazaRandulDeschis() {
  if (!inEditare_) return;
  // Cleared first, so that a call coming back here during the check finds nothing pending.
  inEditare_ = false;
  ValideazaLinia(randEditat_);
}

// Keeps one pending row. The first change in row 3 sets it, and further keys there only keep it; a
// change in row 5 checks row 3 at once and makes 5 the pending one.
void TListaAngajatiForm::TextSchimbat(int rand) {
  if (!inEditare_)
    inEditare_ = true;
  else if (rand != randEditat_)
    ValideazaLinia(randEditat_);
  randEditat_ = rand;
}

// Checks the row that was edited, not the newly selected one, which is why randEditat_ is stored
// rather than read from the current cell.
void TListaAngajatiForm::CelulaSelectata() {
  if (!inEditare_) return;
  inEditare_ = false;
  ValideazaLinia(randEditat_);
}

// ------------------------------------------------------------ selection

TSelectieAngajati::TSelectieAngajati(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TSelectieAngajati"));
  setWindowTitle(QStringLiteral("Quendel - Selectie angajati"));
  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setHeaderLabels({QStringLiteral("Nume"), QStringLiteral("Functia")});
  ListView1->setColumnWidth(0, 250);
  ListView1->setColumnWidth(1, 250);
  ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Sorting stays on while items are added, so each one goes to its sorted place and the rows do
  // not follow the order of the Adauga calls.
  ListView1->setSortingEnabled(true);
  ListView1->sortByColumn(0, Qt::AscendingOrder);
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  // exec() gives 1 for OK and 2 for Renunt, while Esc gives 0 through reject(), so 1 is the only
  // result that confirms the selection.
  connect(OK, &QPushButton::clicked, this, [this] { done(1); });
  Renunt = new QPushButton(QStringLiteral("Renunt"), this);
  Renunt->setObjectName(QStringLiteral("Renunt"));
  Renunt->setAutoDefault(false);
  connect(Renunt, &QPushButton::clicked, this, [this] { done(2); });
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(OK);
  b->addWidget(Renunt);
  auto* l = new QVBoxLayout(this);
  l->addWidget(ListView1, 1);
  l->addLayout(b);
  resize(540, 400);
}

void TSelectieAngajati::Adauga(const QString& nume, int imagine, const QString& functia) {
  auto* i = new QTreeWidgetItem(ListView1, {nume, functia});
  i->setIcon(0, ImagineDinLista(ListaImagini(), imagine));
}

QStringList TSelectieAngajati::Selectati() const {
  QStringList r;
  // In the list's own order.
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
    if (ListView1->topLevelItem(i)->isSelected()) r << ListView1->topLevelItem(i)->text(0);
  return r;
}

// ------------------------------------------------------------ hours window

TForm8::TForm8(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm8"));
  setWindowTitle(QStringLiteral("Actualizare numar ore efectuate"));
  // The title bar gets no close button, so the window is left through OK, Renunt or Esc.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* la = new QLabel(QStringLiteral("Numărul orelor efectuate la funcţia de bază"), this);
  auto* lb = new QLabel(QStringLiteral("Numărul orelor efectuate la funcţia secundară"), this);
  A = new foundation::TFullControlEdit(this);
  A->setObjectName(QStringLiteral("A"));
  A->SetFiltru(QStringLiteral("0123456789,"));
  B = new foundation::TFullControlEdit(this);
  B->setObjectName(QStringLiteral("B"));
  B->SetFiltru(QStringLiteral("0123456789,"));
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, [this] { done(1); });
  Renunt = new QPushButton(QStringLiteral("Renunţ"), this);
  Renunt->setObjectName(QStringLiteral("Renunt"));
  Renunt->setAutoDefault(false);
  connect(Renunt, &QPushButton::clicked, this, [this] { done(2); });
  // The filter sits on the controls themselves because a key press reaches the focused control
  // before the dialog. The casts give the list one element type.
  for (QObject* o : {static_cast<QObject*>(A), static_cast<QObject*>(B), static_cast<QObject*>(OK)})
    o->installEventFilter(this);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(OK);
  b->addWidget(Renunt);
  auto* l = new QVBoxLayout(this);
  l->addWidget(la);
  l->addWidget(A);
  l->addWidget(lb);
  l->addWidget(B);
  l->addLayout(b);
  setFixedSize(340, sizeHint().height());
}

// Tests the text, not the key code, so the keypad's point is caught too. The comma sent instead
// passes through this filter again, but its text no longer matches, so it goes on to the control;
// returning true stops the original key.
bool TForm8::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->text() == QLatin1String(".")) {
      // A decimal point is typed as the comma the hours are read with.
      QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
      QCoreApplication::sendEvent(o, &virgula);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// Built on the first call, which needs the application object, and the same window afterwards.
// Only the pointer is static: the window is not deleted here, so no destructor runs after the
// application object is gone.
TForm8& Form8() {
  static TForm8* f = new TForm8;
  return *f;
}

}  // namespace employees

#include "moc_ListaAngajatiForm.cpp"
