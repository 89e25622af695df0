/*
 * Shows the payroll's positions in a tree list and lets the user add, delete, rename, copy,
 * reorder and regroup them, with a modal dialog for the figures of a non-teaching one. A row keeps
 * a borrowed pointer to its position in column 0, and the commands reach the position through it.
 * While code writes into rows, incarca_ is set so that the change signal is not taken for a rename
 * by the user. Deleting and moving shift position numbers, so both record the order first and
 * remap the employees' indexes afterwards. The window deletes itself on closing and brings the
 * menu window back.
 */
#include "employees/FunctiiLista.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <climits>

#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "employees/CampuriNumerice.h"
#include "employees/DFuncView.h"
#include "employees/EditoareComune.h"
#include "employees/FunctiiReguli.h"
#include "employees/FunctiiWiz.h"
#include "employees/Imagini.h"
#include "employees/Modal.h"
#include "employees/SmallMessage.h"
#include "foundation/WindowGuards.h"
#include "foundation/WindowPlacement.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/forms/SmartForm.h"
#include "foundation/forms/StandardHelpPopup.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"

namespace employees {

namespace {
QString UFunctiiLista(const char* t) { return QString::fromUtf8(t); }
void AjutorSubiectFunctiiLista(int context) {
  platform::ShowHelpTopic(foundation::ApplicationHelpFile(), context, platform::HelpCommand::Context);
}
// Data role of column 0 that holds the row's TFunctie pointer as void*. The row does not own the
// position, so a row must go before its position is freed.
constexpr int kRolFunctie = Qt::UserRole + 1;
}  // namespace

// The base handler is not called, so Qt moves no row by itself; the window does the move when it
// receives Mutat. The action is set to ignore because a drag that ends as a move would make the
// view remove the source row. A drop on empty space or on the dragged row itself emits nothing.
void TListaFunctiiView::dropEvent(QDropEvent* e) {
  QTreeWidgetItem* sursa = currentItem();
  QTreeWidgetItem* tinta = itemAt(e->position().toPoint());
  e->setDropAction(Qt::IgnoreAction);
  e->accept();
  if (sursa && tinta && sursa != tinta) Q_EMIT Mutat(indexOfTopLevelItem(sursa), indexOfTopLevelItem(tinta));
}

// The window has no Qt parent. Meniu is remembered only so that closeEvent can show it again.
TFuncList::TFuncList(QWidget* Meniu) : QWidget(nullptr), meniu_(Meniu) {
  setObjectName(QStringLiteral("FuncList"));
  setWindowTitle(QStringLiteral("Quendel - Lista cu functiile configurate"));
  // Closing destroys the object, so it has to be created with new, and a pointer kept to it is
  // stale once the window has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(620, 420);
  foundation::CentreazaFereastra(this, false);
  foundation::SetHelpContext(this, 1085);

  auto* l = new QHBoxLayout(this);
  Lista = new TListaFunctiiView(this);
  Lista->setObjectName(QStringLiteral("Lista"));
  Lista->setRootIsDecorated(false);
  Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  Lista->setSelectionMode(QAbstractItemView::SingleSelection);
  Lista->setHeaderLabels({QStringLiteral("Numele functiei"), QStringLiteral("Didactica ?"),
                          QStringLiteral("Nr. Angajati"), QStringLiteral("Categoria")});
  Lista->setIconSize(QSize(16, 16));
  Lista->setDragEnabled(true);
  Lista->setAcceptDrops(true);
  Lista->setDragDropMode(QAbstractItemView::InternalMove);
  Lista->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  Lista->setContextMenuPolicy(Qt::CustomContextMenu);
  Lista->header()->resizeSection(0, 220);
  l->addWidget(Lista, 1);

  auto* b = new QVBoxLayout();
  auto buton = [&](const char* nume, const char* text) {
    auto* p = new QPushButton(UFunctiiLista(text), this);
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
  PopupMenu1->addAction(QStringLiteral("Ce-i asta?"), this, [] { AjutorSubiectFunctiiLista(1084); });
  PopupMenu1->addAction(QStringLiteral("Ce face aceasta pagina?"), this, [] { AjutorSubiectFunctiiLista(1085); });
  Redenumeste1 = PopupMenu1->addAction(QStringLiteral("Redenumeste"), this, [this] {
    if (QTreeWidgetItem* i = Lista->currentItem()) Lista->editItem(i, 0);
  });
  Redenumeste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  Copiaza1 = PopupMenu1->addAction(QStringLiteral("Copiaza"), this, &TFuncList::Copiaza);
  Copiaza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  // The two actions are added to the window as well, because shortcuts of a popup menu alone would
  // not fire while the menu is closed.
  addAction(Redenumeste1);
  addAction(Copiaza1);
  FaceParteDinGrupa = PopupMenu1->addMenu(QStringLiteral("Face parte din grupa"));
  FaceParteDinGrupa->setObjectName(QStringLiteral("FaceParteDinGrupa"));
  // The group submenu depends on the selected position, so it is rebuilt at each opening of the
  // menu.
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TFuncList::PregatesteGrupele);

  connect(Lista, &QTreeWidget::itemSelectionChanged, this, &TFuncList::Selectie);
  connect(Lista, &QTreeWidget::customContextMenuRequested, this, &TFuncList::MeniuContextual);
  // itemChanged also fires for texts, icons and data set by code. Without the incarca_ test,
  // filling the list would run the rename for its own rows; the column test leaves just edits of
  // the name.
  connect(Lista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int col) {
    if (!incarca_ && col == 0) Redenumeste(i, i->text(0));
  });
  connect(Lista, &TListaFunctiiView::Mutat, this, &TFuncList::Muta);
  connect(Adauga1, &QPushButton::clicked, this, &TFuncList::Adauga);
  connect(Sterge1, &QPushButton::clicked, this, &TFuncList::Sterge);
  connect(Proprietati1, &QPushButton::clicked, this, &TFuncList::Proprietati);
  connect(Exit, &QPushButton::clicked, this, &QWidget::close);
  connect(Ajutor, &QPushButton::clicked, this, [] { AjutorSubiectFunctiiLista(1085); });
  // Filling comes last because it ends in Selectie, which touches the Delete and Properties
  // buttons created above.
  ReincarcaLista();
}

TFuncList::~TFuncList() = default;

// Rebuilds the rows in the order of the position list, so that row i stands for position number i,
// which Muta relies on when it places a row. The old selection is lost with the cleared rows,
// hence the closing call to Selectie.
void TFuncList::ReincarcaLista() {
  incarca_ = true;
  Lista->clear();
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  const data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  for (int i = 0; i < functii.NumarFunctii(); ++i) {
    data::TFunctie* f = functii.GetFunctie(i);
    auto* it = new QTreeWidgetItem(Lista);
    // Editable is the flag that lets the name be changed in place; the drag and drop flags allow
    // the row to be both source and target of a move.
    it->setFlags(it->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    it->setText(0, platform::FromAnsi(f->Nume));
    it->setIcon(0, ImagineDinLista(ImaginiMaiMici(), f->Imagine));
    it->setText(1, f->EsteDidactica() ? QStringLiteral("Da") : QStringLiteral("Nu"));
    // Employees are counted by the position's name, not by its number or pointer.
    it->setText(2, QString::number(NumarAngajatiPeFunctie(angajati, f->Nume)));
    it->setText(3, platform::FromAnsi(calculation::NumeGrupaInStatulCurent(f->Grupa)));
    it->setData(0, kRolFunctie, QVariant::fromValue<void*>(f));
  }
  incarca_ = false;
  Selectie();
}

// Returns null when nothing is current and also when the current row is not selected: Qt keeps a
// current item even after its selection is removed. The commands use this result as their guard.
data::TFunctie* TFuncList::FunctiaSelectata() const {
  QTreeWidgetItem* i = Lista->currentItem();
  if (!i || !i->isSelected()) return nullptr;
  return static_cast<data::TFunctie*>(i->data(0, kRolFunctie).value<void*>());
}

// Finds a row by comparing pointers, so it works whatever the row's text or place is. Returns null
// when no row carries the position.
QTreeWidgetItem* TFuncList::Element(data::TFunctie* f) {
  for (int i = 0; i < Lista->topLevelItemCount(); ++i)
    if (Lista->topLevelItem(i)->data(0, kRolFunctie).value<void*>() == f) return Lista->topLevelItem(i);
  return nullptr;
}

void TFuncList::Selectie() {
  const bool are = FunctiaSelectata() != nullptr;
  Sterge1->setEnabled(are);
  Proprietati1->setEnabled(are);
}

// The wizard receives a callback that rebuilds the whole list, since a new position changes the
// set of rows.
void TFuncList::Adauga() {
  foundation::GiveWay(this);
  FunctiiWiz = new TFunctiiWiz(this, [this] { ReincarcaLista(); });
  FunctiiWiz->show();
}

// The kind of position decides the editor. A non-teaching one is edited in a modal dialog on the
// stack, and the code goes on after it closes; a teaching one gets its own window, which stays
// open after this method returns.
void TFuncList::Proprietati() {
  data::TFunctie* f = FunctiaSelectata();
  if (!f) return;
  Ruleaza([&] {
    if (auto* n = dynamic_cast<data::TFunctieNondidactica*>(f)) {
      TNonDFuncProp p(this);
      p.Editeaza(n);
      // The row is looked up again once the dialog has closed. Of what the dialog edits, the list
      // shows just the group, so column 3 is enough; after a cancel the same text is written back.
      if (QTreeWidgetItem* it = Element(f)) {
        incarca_ = true;
        it->setText(3, platform::FromAnsi(calculation::NumeGrupaInStatulCurent(f->Grupa)));
        incarca_ = false;
      }
      return;
    }
    if (auto* d = dynamic_cast<data::TFunctieDidactica*>(f)) {
      auto* v = new TDFuncView(this);
      // If loading throws, the window is deleted here and the exception goes on to Ruleaza.
      // GiveWay and the DFuncView assignment come after loading, so a failed load leaves both
      // undone.
      try {
        v->Incarca(d);
      } catch (...) {
        delete v;
        throw;
      }
      foundation::GiveWay(this);
      DFuncView = v;
      v->show();
    }
  });
}

// The order matters: the old numbering is recorded while the position still exists, its row is
// deleted before the position so that no row holds a dangling pointer, and the indexes are
// remapped once the list has its new order. With A, B, C numbered 0, 1, 2, deleting B gives C the
// number 1, and an index left at 2 would point past the end.
void TFuncList::Sterge() {
  data::TFunctie* f = FunctiaSelectata();
  if (!f) return;
  if (ConfirmaStergereFunctie(this) != 1) return;
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  const auto inainte = OrdineFunctii(functii);
  delete Element(f);
  functii.Sterge(f);
  // The plurality and cumulation indexes point by position number.
  RemapeazaIndexFunctii(calculation::ListaAngajatiCurenta(), inainte, functii);
  Selectie();
}

// Applies a name typed into a row. It is checked in its ANSI form against the position list before
// anything changes; a refusal puts the stored name back in the row, and an unchanged name ends the
// work early.
void TFuncList::Redenumeste(QTreeWidgetItem* item, const QString& numeNou) {
  if (!item) return;
  auto* f = static_cast<data::TFunctie*>(item->data(0, kRolFunctie).value<void*>());
  if (!f) return;
  const platform::AnsiString nou = platform::ToAnsi(numeNou);
  const TVerdictNume v = VerificaNumeFunctie(calculation::ListaFunctiiCurenta(), f, nou);
  if (!v.Refuz.isEmpty()) {
    // Putting the old name back fires itemChanged again; the flag keeps that from starting a
    // second rename.
    incarca_ = true;
    item->setText(0, platform::FromAnsi(f->Nume));
    incarca_ = false;
    Problema(v.Refuz);
    return;
  }
  if (!v.Schimbat) return;
  // The old name is saved before it is overwritten, because employees refer to their position by
  // name and RedenumesteFunctia needs both names. Skipping this loop would leave them tied to a
  // name that no longer exists.
  const platform::AnsiString vechi = f->Nume;
  f->Nume = nou;
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) angajati.GetAngajat(i)->RedenumesteFunctia(vechi, nou);
  incarca_ = true;
  item->setText(0, numeNou);
  incarca_ = false;
}

// The copy's name is derived from the selected row's text and checked before cloning, so a refusal
// leaves the list untouched.
void TFuncList::Copiaza() {
  data::TFunctie* f = FunctiaSelectata();
  if (!f) return;
  Ruleaza([&] {
    data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
    const platform::AnsiString nume = NumeCopie(platform::ToAnsi(Lista->currentItem()->text(0)));
    const QString refuz = VerificaCopie(functii, nume);
    if (!refuz.isEmpty()) {
      Problema(refuz);
      return;
    }
    std::unique_ptr<data::TFunctie> c = data::CloneazaFunctie(*f);
    c->Nume = nume;
    // Add takes over the clone and leaves c empty, so from here on the position is reached through
    // the returned pointer.
    data::TFunctie* nou = functii.Add(std::move(c));
    incarca_ = true;
    auto* it = new QTreeWidgetItem(Lista);
    it->setFlags(it->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    it->setText(0, platform::FromAnsi(nou->Nume));
    it->setIcon(0, ImagineDinLista(ImaginiMaiMici(), nou->Imagine));
    it->setData(0, kRolFunctie, QVariant::fromValue<void*>(nou));
    incarca_ = false;
    Lista->setCurrentItem(it);
    Lista->scrollToItem(it);
  });
}

// Moves a position just before the target in the payroll list first, then makes the tree follow.
// Both pointers are read from the rows before any row is taken out, since the indexes are valid
// only for the rows as they stood at the drop.
void TFuncList::Muta(int sursa, int tinta) {
  if (sursa == tinta || sursa < 0 || tinta < 0 || sursa >= Lista->topLevelItemCount() ||
      tinta >= Lista->topLevelItemCount())
    return;
  auto fn = [&](int i) {
    return static_cast<data::TFunctie*>(Lista->topLevelItem(i)->data(0, kRolFunctie).value<void*>());
  };
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  const auto inainte = OrdineFunctii(functii);
  data::TFunctie* mutata = fn(sursa);
  functii.MutaInainte(mutata, fn(tinta));
  RemapeazaIndexFunctii(calculation::ListaAngajatiCurenta(), inainte, functii);
  // The item goes where the position went (just before the target), so that
  // the list shows the payroll's order.
  incarca_ = true;
  // The taken row belongs to this code until it is inserted again. Its new place is asked from the
  // position list, which avoids correcting for the removed row: with A, B, C, D, dropping A on C
  // gives B, A, C, D, so A is found at 1 and inserted at 1.
  QTreeWidgetItem* it = Lista->takeTopLevelItem(sursa);
  int pozitie = 0;
  for (int32_t i = 0; i < functii.NumarFunctii(); ++i)
    if (functii.GetFunctie(i) == mutata) pozitie = i;
  Lista->insertTopLevelItem(pozitie, it);
  incarca_ = false;
  // Taking a row out also drops its selection, so the moved row is made current again and the user
  // can go on working with it.
  Lista->setCurrentItem(it);
}

// Fills the group submenu for the selected position. Clearing the menu disposes of the earlier
// widget and its buttons, so the vector of button pointers is emptied with it; with no selection
// the submenu stays empty.
void TFuncList::PregatesteGrupele() {
  FaceParteDinGrupa->clear();
  ButoaneGrupe.clear();
  data::TFunctie* f = FunctiaSelectata();
  if (!f) return;
  // Menus have no column breaks: the groups stand in columns of ten inside
  // one widget of the submenu.
  auto* w = new QWidget(FaceParteDinGrupa);
  w->setObjectName(QStringLiteral("Grupe"));
  auto* g = new QGridLayout(w);
  g->setContentsMargins(2, 2, 2, 2);
  g->setSpacing(0);
  // The groups offered a position of its kind, and the one it is in.
  std::vector<int32_t> grupe = calculation::GrupeOferiteInStatulCurent(!f->EsteDidactica());
  // A position may stand in a group that is not offered to its kind; it is added so that the menu
  // can show the checked one. upper_bound needs the groups in ascending order and keeps them so:
  // group 4 among 1, 3, 5 goes before 5.
  if (std::find(grupe.begin(), grupe.end(), f->Grupa) == grupe.end())
    grupe.insert(std::upper_bound(grupe.begin(), grupe.end(), f->Grupa), f->Grupa);
  for (size_t k = 0; k < grupe.size(); ++k) {
    const int32_t i = grupe[k];
    auto* b = new QToolButton(w);
    b->setText(platform::FromAnsi(calculation::NumeGrupaInStatulCurent(i)));
    b->setCheckable(true);
    b->setChecked(f->Grupa == i);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The group number is captured by value because i ends with the loop pass. The popup is closed
    // by hand, as a click on a button inside a widget action does not close the menu.
    connect(b, &QToolButton::clicked, this, [this, i] {
      SeteazaGrupa(i);
      PopupMenu1->close();
    });
    // Columns are filled downwards: the thirteenth group, k = 12, goes to row 2 of column 1.
    g->addWidget(b, int(k % 10), int(k / 10));
    ButoaneGrupe.push_back(b);
  }
  auto* a = new QWidgetAction(FaceParteDinGrupa);
  a->setDefaultWidget(w);
  FaceParteDinGrupa->addAction(a);
}

// Writes the group into the position and updates the single cell that shows it, without a rebuild
// that would lose the selection. currentItem cannot be null after FunctiaSelectata has returned a
// position.
void TFuncList::SeteazaGrupa(int grupa) {
  data::TFunctie* f = FunctiaSelectata();
  if (!f) return;
  f->SetGrupa(grupa);
  incarca_ = true;
  Lista->currentItem()->setText(3, platform::FromAnsi(calculation::NumeGrupaInStatulCurent(grupa)));
  incarca_ = false;
}

void TFuncList::MeniuContextual(const QPoint& p) {
  if (!FunctiaSelectata()) {
    // Without a position the statement's plain help menu is all there is.
    foundation::TStandardHelpPopup& h = foundation::StandardHelpPopup();
    h.Pregateste(Lista);
    h.popup(Lista->viewport()->mapToGlobal(p));
    return;
  }
  // The point arrives in the coordinates of the viewport, not of the list with its header, so it
  // is mapped from the viewport.
  PopupMenu1->popup(Lista->viewport()->mapToGlobal(p));
}

void TFuncList::closeEvent(QCloseEvent* e) {
  if (meniu_) meniu_->show();
  e->accept();
}

// The returned window is not the caller's to delete; it frees itself on closing.
TFuncList* DeschideFuncList(QWidget* Meniu) {
  auto* l = new TFuncList(Meniu);
  l->show();
  return l;
}

// ------------------------------------------------------- TNonDFuncProp

TNonDFuncProp::TNonDFuncProp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NonDFuncProp"));
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  l->addWidget(Label1);
  FullControlEdit1 = new foundation::TFullControlEdit(this);
  FullControlEdit1->setObjectName(QStringLiteral("FullControlEdit1"));
  FullControlEdit1->SetFiltru(QStringLiteral("-0123456789"));
  // The window takes a salary of at most eight digits.
  TDomeniuNumeric salar = DomeniuCampului("TFunctieNondidactica", "Salar", QStringLiteral("Salariul de incadrare"));
  // The upper limit is the largest number of eight digits, in step with the length test in
  // ApasaOK.
  TGardaNumerica::Pune(FullControlEdit1, Restrans(salar, 0, 99999999));
  l->addWidget(FullControlEdit1);
  l->addWidget(new QLabel(QStringLiteral("Grupa"), this));
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  UmpleCategorii(ComboBox1, true);
  l->addWidget(ComboBox1);
  l->addWidget(new QLabel(UFunctiiLista("Numărul de ore"), this));
  FullControlEdit2 = new foundation::TFullControlEdit(this);
  FullControlEdit2->setObjectName(QStringLiteral("FullControlEdit2"));
  FullControlEdit2->SetFiltru(QStringLiteral("-0123456789"));
  TGardaNumerica::Pune(
      FullControlEdit2,
      Restrans(DomeniuCampului("TFunctieNondidactica", "Ore", UFunctiiLista("Numărul de ore")), 0, INT32_MAX));
  l->addWidget(FullControlEdit2);
  auto radio = [&](const char* nume, const char* text) {
    auto* r = new QRadioButton(UFunctiiLista(text), this);
    r->setObjectName(QLatin1String(nume));
    l->addWidget(r);
    return r;
  };
  RadioButton1 = radio("RadioButton1", "Pe zi lucrătoare");
  RadioButton2 = radio("RadioButton2", "Pe zi calendaristică");
  RadioButton3 = radio("RadioButton3", "Pe lună");
  l->addWidget(new QLabel(QStringLiteral("Retin 11,67% din plata cu ora?"), this));
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  // The order of these entries is the stored encoding: Incarca and Stocheaza use the index itself
  // as RetinCASDinPlataCuOra, 0 for the configured value, 1 for yes and 2 for no. Reordering them
  // would change the meaning of saved positions.
  ComboBox2->addItems({QStringLiteral("Valoare din Configurare Cifre"), QStringLiteral("Da"), QStringLiteral("Nu")});
  l->addWidget(ComboBox2);
  auto* b = new QHBoxLayout();
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  Renunt = new QPushButton(QStringLiteral("Renunt"), this);
  Renunt->setObjectName(QStringLiteral("Renunt"));
  b->addStretch();
  b->addWidget(OK);
  b->addWidget(Renunt);
  l->addLayout(b);
  connect(OK, &QPushButton::clicked, this, &TNonDFuncProp::ApasaOK);
  // 2 is the result for giving up, the same value Editeaza passes to ArataModal; only kOK leads to
  // storing.
  connect(Renunt, &QPushButton::clicked, this, [this] { done(2); });
}

// Fills the controls from the position without changing it. A Pe outside 0 to 2 has no radio
// button and throws; Editeaza calls this before showing the dialog, so the dialog then never
// appears.
void TNonDFuncProp::Incarca(const data::TFunctieNondidactica& f) {
  setWindowTitle(platform::FromAnsi(f.Nume));
  Label1->setText(QStringLiteral("Salariul de incadrare pentru functia nondidactica ") + platform::FromAnsi(f.Nume));
  FullControlEdit1->setText(QString::number(f.SalarIncadrare));
  FullControlEdit2->setText(QString::number(f.Ore));
  UmpleCategorii(ComboBox1, true, f.Grupa);
  switch (f.Pe) {
    case 0:
      RadioButton1->setChecked(true);
      break;
    case 1:
      RadioButton2->setChecked(true);
      break;
    case 2:
      RadioButton3->setChecked(true);
      break;
    default:
      throw platform::Exception(QStringLiteral("Cunosc numai 3 tipuri"));
  }
  ComboBox2->setCurrentIndex(f.RetinCASDinPlataCuOra);
}

// A refusal returns before done, so the dialog stays open with what was typed. The salary must
// have between 1 and 8 characters.
void TNonDFuncProp::ApasaOK() {
  if (!VerificaCampurileNumerice(this)) return;
  const QString t = FullControlEdit1->text();
  if (t.size() > 8 || t.isEmpty()) {
    Problema(QStringLiteral("Salariul introdus de dumneavoastra este prea mare sau nu a fost specificat"));
    return;
  }
  done(kOK);
}

// Writes the controls back into the position. The radio buttons exclude one another and Incarca
// has checked one, so the throw is reached only if none is checked, by which time the salary,
// group and hours are already written.
void TNonDFuncProp::Stocheaza(data::TFunctieNondidactica& f) const {
  // Both figures passed their fields' ranges.
  f.SalarIncadrare =
      int32_t(std::clamp<int64_t>(NumarDinText(FullControlEdit1->text(), 0).value_or(0), INT32_MIN, INT32_MAX));
  f.SetGrupa(GrupaDinCategorii(ComboBox1));
  // The text is read as 64 bits and clamped before narrowing, so a large number cannot wrap
  // around; text that gives no number is stored as 0.
  f.Ore = int32_t(std::clamp<int64_t>(NumarDinText(FullControlEdit2->text(), 0).value_or(0), INT32_MIN, INT32_MAX));
  if (RadioButton1->isChecked())
    f.Pe = 0;
  else if (RadioButton2->isChecked())
    f.Pe = 1;
  else if (RadioButton3->isChecked())
    f.Pe = 2;
  else
    throw platform::Exception(QStringLiteral("Asteptam 1/3"));
  f.RetinCASDinPlataCuOra = uint8_t(ComboBox2->currentIndex());
}

// Runs the whole edit: load, show, and store only after OK. Any other result leaves the position
// as it was, since the controls are the only thing changed until then.
int TNonDFuncProp::Editeaza(data::TFunctieNondidactica* f) {
  Incarca(*f);
  const int r = ArataModal(*this, 2);
  if (r == kOK) Stocheaza(*f);
  return r;
}

}  // namespace employees

#include "moc_FunctiiLista.cpp"
