/*
 * Shows the current employee list as a two-column table that is rebuilt whole from the search
 * text, and runs the commands on the selected row. ActualizeazaLista asks for the matching
 * employees, wraps each pointer in an entry and gives the entries to the model, which owns them
 * but not the employees. The chosen kind of information lives in the model and changes only the
 * second column. Opening a payroll line goes through a function pointer that has to be registered
 * beforehand. The window deletes itself on closing and brings back the menu, unless it is giving
 * way to the older list.
 */
#include "employees/ListaAngajati2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "employees/Imagini.h"
#include "employees/SmallMessage.h"
#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "shell/Deschizatori.h"
#include "shell/QuickChangeSDP.h"
#include "shell/RegistryClass.h"

namespace employees {

// ---- Model

int TModelListaAngajati2::rowCount(const QModelIndex& p) const {
  // A valid parent is a row, and rows have no children: without the 0 the tree would show the
  // whole list again under each name.
  return p.isValid() ? 0 : static_cast<int>(intrari_.size());
}
int TModelListaAngajati2::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : 2; }

QVariant TModelListaAngajati2::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= static_cast<int>(intrari_.size())) return {};
  const data::TAngajat& a = *intrari_[size_t(i.row())]->Angajat;
  if (role == Qt::DisplayRole) {
    if (i.column() == 0) {
      return platform::FromAnsi(a.Inregistrare()->GetNume1()).trimmed();
    }
    return platform::FromAnsi(TextInfoRapida(info_, a));
  }
  if (role == Qt::DecorationRole && i.column() == 0) {
    // Picture 9 of the window's list, in the normal and the selected state.
    return ImagineDinLista(ImaginiMaiMici(), 9);
  }
  return {};
}

QVariant TModelListaAngajati2::headerData(int s, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return s == 0 ? QStringLiteral("Numele si prenumele angajatului") : QStringLiteral("Alte informatii");
}

// Takes over the entries and destroys the old ones. The reset makes the view drop its selection
// and its indexes, so a command after a refill needs a new selection.
void TModelListaAngajati2::Umple(std::vector<std::unique_ptr<TQuickInfoAngajat>> intrari) {
  beginResetModel();
  intrari_ = std::move(intrari);
  endResetModel();
}

void TModelListaAngajati2::SetInfo(TInfoRapida info) {
  info_ = info;
  // Only column 1 depends on info_. With no rows the last index would be row -1, hence the test.
  if (!intrari_.empty()) Q_EMIT dataChanged(index(0, 1), index(rowCount() - 1, 1));
}

// ---- Payroll line opener

namespace {
// A static inside a function exists from the first call on, so registration works in whatever
// order the units start up.
DeschideReferintaFn& Referinte() {
  static DeschideReferintaFn f = nullptr;
  return f;
}

QPushButton* ButonListaAngajati2(QWidget* parent, const char* nume, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(nume));
  return b;
}
}  // namespace

void InregistreazaReferinta(DeschideReferintaFn f) { Referinte() = f; }

// True says only that the registered function was called; with none registered the user gets a
// message and the result is false.
bool DeschideReferinta(data::TAngajat* Angajat, QWidget* Deschizator) {
  if (!Referinte()) {
    platform::ShowMessage(shell::MesajIndisponibil());
    return false;
  }
  Referinte()(Angajat, Deschizator);
  return true;
}

// ---- Window

TListaAngajati2::TListaAngajati2(QWidget* Meniu) : QWidget(nullptr, Qt::Window), meniu_(Meniu) {
  setObjectName(QStringLiteral("ListaAngajati2"));
  // close() also deletes the object, so nobody may keep using a plain pointer to the window past
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Lista Angajati"));
  auto* l = new QVBoxLayout(this);

  QuickChangeSDP1 = new shell::TQuickChangeSDP(this);
  QuickChangeSDP1->OnChange = [this] { ActualizeazaLista(); };
  l->addWidget(QuickChangeSDP1);

  panouSus_ = new QWidget(this);
  panouSus_->setObjectName(QStringLiteral("RzPanel1"));
  auto* sus = new QHBoxLayout(panouSus_);
  sus->setContentsMargins(4, 4, 4, 4);
  RzMenuButton1 = new QToolButton(panouSus_);
  RzMenuButton1->setObjectName(QStringLiteral("RzMenuButton1"));
  RzMenuButton1->setText(QStringLiteral("Ordonare angajati"));
  RzMenuButton1->setPopupMode(QToolButton::InstantPopup);
  OrdAngajati = new QMenu(RzMenuButton1);
  OrdAngajati->setObjectName(QStringLiteral("OrdAngajati"));
  RzMenuButton1->setMenu(OrdAngajati);
  RzMenuButton2 = new QToolButton(panouSus_);
  RzMenuButton2->setObjectName(QStringLiteral("RzMenuButton2"));
  RzMenuButton2->setText(QStringLiteral("Informatii despre angajat"));
  RzMenuButton2->setPopupMode(QToolButton::InstantPopup);
  InfoAngajati = new QMenu(RzMenuButton2);
  InfoAngajati->setObjectName(QStringLiteral("InfoAngajati"));
  const std::pair<const char*, TInfoRapida> iteme[] = {{"CNP / Adresa", TInfoRapida::CNPAdresa},
                                                       {"Cont bancar", TInfoRapida::ContBancar},
                                                       {"Persoane in intretinere", TInfoRapida::PersoaneInIntretinere},
                                                       {"Informatii despre incadrare", TInfoRapida::Incadrare}};
  // The order must follow the values of TInfoRapida from 1 up, since AlegeInformatia checks the
  // action at position value - 1.
  for (const auto& [text, info] : iteme) {
    QAction* a = InfoAngajati->addAction(QString::fromUtf8(text));
    a->setCheckable(true);
    const TInfoRapida i = info;
    connect(a, &QAction::triggered, this, [this, i] { AlegeInformatia(i); });
  }
  // Checked at creation while no filler is in force yet.
  InfoAngajati->actions().last()->setChecked(true);
  RzMenuButton2->setMenu(InfoAngajati);
  // The drop-down arrow is drawn inside the button: room for it beside the caption.
  for (QToolButton* b : {RzMenuButton1, RzMenuButton2})
    b->setMinimumWidth(b->sizeHint().width() + b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b));
  RzLabel1 = new QLabel(QStringLiteral("Cautare angajati:"), panouSus_);
  RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
  RzEdit1 = new QLineEdit(panouSus_);
  RzEdit1->setObjectName(QStringLiteral("RzEdit1"));
  // The box takes the room the panel has to spare; its width never feeds back
  // into the panel's, so the window keeps the width it is given.
  RzEdit1->setMinimumWidth(60);
  RzEdit1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  RzBitBtn6 = ButonListaAngajati2(panouSus_, "RzBitBtn6", QStringLiteral("Lista veche"));
  sus->addWidget(RzMenuButton1);
  sus->addWidget(RzMenuButton2);
  sus->addWidget(RzLabel1);
  sus->addWidget(RzEdit1, 1);
  sus->addWidget(RzBitBtn6);
  l->addWidget(panouSus_);

  model_ = new TModelListaAngajati2(this);
  VT = new QTreeView(this);
  VT->setObjectName(QStringLiteral("VT"));
  VT->setRootIsDecorated(false);
  VT->setUniformRowHeights(true);
  VT->setSelectionBehavior(QAbstractItemView::SelectRows);
  VT->setSelectionMode(QAbstractItemView::SingleSelection);
  VT->setEditTriggers(QAbstractItemView::NoEditTriggers);
  VT->setModel(model_);
  VT->header()->resizeSection(0, 250);
  VT->header()->resizeSection(1, 600);
  l->addWidget(VT, 1);

  auto* jos = new QHBoxLayout;
  RzBitBtn2 = ButonListaAngajati2(this, "RzBitBtn2", QStringLiteral("Adauga"));
  RzBitBtn3 = ButonListaAngajati2(this, "RzBitBtn3", QStringLiteral("Sterge"));
  RzBitBtn4 = ButonListaAngajati2(this, "RzBitBtn4", QStringLiteral("Fisa personala"));
  RzBitBtn5 = ButonListaAngajati2(this, "RzBitBtn5", QStringLiteral("Referinta"));
  RzBitBtn7 = ButonListaAngajati2(this, "RzBitBtn7", QStringLiteral("Adauga f(2)"));
  RzBitBtn7->setVisible(false);
  RzBitBtn1 = ButonListaAngajati2(this, "RzBitBtn1", QStringLiteral("Exit"));
  for (QPushButton* b : {RzBitBtn2, RzBitBtn3, RzBitBtn4, RzBitBtn5, RzBitBtn7}) jos->addWidget(b);
  jos->addStretch(1);
  jos->addWidget(RzBitBtn1);
  l->addLayout(jos);

  // ActualizeazaLista needs model_, so a text change is ignored until the constructor sets gata_
  // and makes the first fill itself.
  connect(RzEdit1, &QLineEdit::textChanged, this, [this] {
    if (gata_) ActualizeazaLista();
  });
  connect(RzBitBtn2, &QPushButton::clicked, this, [this] { Adauga(false); });
  connect(RzBitBtn7, &QPushButton::clicked, this, [this] { Adauga(true); });
  connect(RzBitBtn3, &QPushButton::clicked, this, &TListaAngajati2::Sterge);
  connect(RzBitBtn4, &QPushButton::clicked, this, &TListaAngajati2::FisaPersonala);
  connect(RzBitBtn5, &QPushButton::clicked, this, &TListaAngajati2::Referinta);
  connect(RzBitBtn6, &QPushButton::clicked, this, &TListaAngajati2::ListaVeche);
  connect(RzBitBtn1, &QPushButton::clicked, this, &QWidget::close);

  foundation::MaximizeazaFereastra(this);
  gata_ = true;
  ActualizeazaLista();
}

TListaAngajati2::~TListaAngajati2() = default;

// Filters the full current list anew each time, with the search text converted to ANSI like the
// stored names; shortening the text therefore brings employees back.
void TListaAngajati2::ActualizeazaLista() {
  std::vector<std::unique_ptr<TQuickInfoAngajat>> intrari;
  for (data::TAngajat* a : AngajatiGasiti(calculation::ListaAngajatiCurenta(), platform::ToAnsi(RzEdit1->text())))
    intrari.push_back(std::make_unique<TQuickInfoAngajat>(a));
  model_->Umple(std::move(intrari));
}

void TListaAngajati2::ArataDinNou() {
  show();
  raise();
  activateWindow();
}

// The row number is checked because it indexes the entries directly. The pointer returned is
// borrowed, as the entry does not own the employee.
data::TAngajat* TListaAngajati2::AngajatSelectat() const {
  const QModelIndexList sel = VT->selectionModel()->selectedRows();
  if (sel.isEmpty()) return nullptr;
  const int r = sel.first().row();
  return r < static_cast<int>(Intrari().size()) ? Intrari()[size_t(r)]->Angajat : nullptr;
}

// The actions are checkable but in no exclusive group, so this loop is what keeps a single one
// checked. A value of 2 gives k = 1 and checks the second action. Clicking the checked action
// again unchecks it first, and the loop checks it back.
void TListaAngajati2::AlegeInformatia(TInfoRapida info) {
  const QList<QAction*> actiuni = InfoAngajati->actions();
  const int k = static_cast<int>(info) - 1;
  for (int i = 0; i < actiuni.size(); ++i) actiuni[i]->setChecked(i == k);
  model_->SetInfo(info);
  VT->viewport()->update();
}

// Adding needs no selected employee: an empty institution must be able to
// get its first one.
void TListaAngajati2::Adauga(bool primarie) {
  const bool scurta = calculation::ConfigurareCurenta().Inregistrare()->GetFolosescFisaPersonalaScurta1();
  // A null employee asks for a new one; either flag alone is enough to make the third argument
  // true.
  DeschideFisaPersonala(nullptr, this, primarie || scurta);
}

// Removal keeps the object alive: it leaves the list first, then passes to the statement as its
// owner, and the refill last drops the row that still holds the pointer. The order matters, since
// two owners would delete the employee twice.
void TListaAngajati2::Sterge() {
  data::TAngajat* a = AngajatSelectat();
  if (!a) return;
  if (ConfirmaStergereAngajat(this) != 1) return;
  calculation::ListaAngajatiCurenta().Scoate(a);
  // Contexts and windows may still point at it: the statement keeps it.
  calculation::StatDePlataCurent().PastreazaAngajatInlocuit(std::unique_ptr<data::TAngajat>(a));
  ActualizeazaLista();
}

void TListaAngajati2::FisaPersonala() {
  data::TAngajat* a = AngajatSelectat();
  if (!a) return;
  DeschideFisaPersonala(a, this, a->Inregistrare()->GetModelFisaPersonala1() == 2);
}

void TListaAngajati2::Referinta() {
  data::TAngajat* a = AngajatSelectat();
  if (!a) return;
  DeschideReferinta(a, this);
}

void TListaAngajati2::ListaVeche() {
  {
    // The setting becomes "NU" before the other list is tried, and it is not put back if Deschide
    // fails; this window then remains open.
    auto cfg = shell::TKytRegistryClass::Create<shell::TV2Config>();
    cfg->ListaAngajatiV2 = QStringLiteral("NU");
  }
  if (!shell::Deschide(QStringLiteral("TAngajatiListaForm"), meniu_)) return;
  // Must precede close(), whose closeEvent reads it: otherwise the menu would come up together
  // with the older list.
  comutare_ = true;
  close();
}

// meniu_ is a QPointer, so it turns null if the menu window is destroyed first. The menu is shown
// again only when no switch to the older list is under way.
void TListaAngajati2::closeEvent(QCloseEvent* e) {
  e->accept();
  if (!comutare_ && meniu_) meniu_->show();
}

void InregistreazaListaAngajati2() {
  shell::InregistreazaDeschizator(QStringLiteral("TListaAngajati2"), [](QWidget* Meniu) {
    // No one keeps the pointer: WA_DeleteOnClose frees the window.
    auto* w = new TListaAngajati2(Meniu);
    w->show();
  });
}

}  // namespace employees

#include "moc_ListaAngajati2.cpp"
