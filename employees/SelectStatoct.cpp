/*
 * Lets the user walk down a tree of menus and pick one entry. The window shows one menu at a time
 * in a frame; going forward opens the selected sub-menu or, on any other kind of entry, closes
 * with that entry as the choice, and going back shows the parent menu. Rows carry plain pointers
 * into the nomenclature, so it must outlive the window and keep its entries while the window is
 * open.
 */
#include "employees/SelectStatoct.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "employees/Imagini.h"
#include "employees/Modal.h"
#include "employees/Nomenclator.h"
#include "foundation/WindowPlacement.h"

namespace employees {

namespace {
// The data role, on column 0, under which a row keeps the pointer to its menu entry.
constexpr int kRolIntrare = Qt::UserRole + 1;
}

TOneStatoctMenu::TOneStatoctMenu(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OneStatoctMenu"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  l->addWidget(Label1);
  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setHeaderLabels({QStringLiteral("Functia"), QStringLiteral("Id")});
  ListView1->header()->setStretchLastSection(false);
  ListView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  l->addWidget(ListView1, 1);
  // A double-click acts as a click on the assigned button, so both ways follow the same path.
  // Without a button or a selected row nothing happens.
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (ControlImplicit && ElementSelectat()) ControlImplicit->click();
  });
}

// Needs a menu that is not null. The rows of the previous menu are dropped first, and Meniu is
// remembered so that Inapoi can find the parent.
void TOneStatoctMenu::AfiseazaMeniul(TMenuEntry* meniu) {
  Meniu = meniu;
  ListView1->clear();
  Label1->setText(platform::FromAnsi(meniu->Descriere));
  for (int i = 0; i < meniu->NumarElemente(); ++i) {
    TGenericMenuEntry* e = meniu->Element(i);
    auto* it = new QTreeWidgetItem(ListView1, {platform::FromAnsi(e->Caption), QString::number(e->Id)});
    // Sub-menus and menus chosen whole get pictures; references none.
    if (e->Tip() == 1) it->setIcon(0, ImagineDinLista(ImaginiMaiMici(), 0));
    if (e->Tip() == 3) it->setIcon(0, ImagineDinLista(ImaginiMaiMici(), 1));
    // Stored as void*, so ElementSelectat has to cast back to exactly TGenericMenuEntry*, the type
    // put in here.
    it->setData(0, kRolIntrare, QVariant::fromValue<void*>(e));
  }
}

TGenericMenuEntry* TOneStatoctMenu::ElementSelectat() const {
  QTreeWidgetItem* it = ListView1->currentItem();
  // A row can be current without being selected; such a row does not count as a choice.
  if (!it || !it->isSelected()) return nullptr;
  return static_cast<TGenericMenuEntry*>(it->data(0, kRolIntrare).value<void*>());
}

TSelectOneFuncStatoct::TSelectOneFuncStatoct(TFisierNomenclator& nomenclator, QWidget* parent)
    : QDialog(parent), nomenclator_(nomenclator) {
  setObjectName(QStringLiteral("SelectOneFuncStatoct"));
  setWindowTitle(QStringLiteral("Selecteaza functia din statoct"));
  resize(600, 400);
  auto* l = new QVBoxLayout(this);
  auto* b = new QHBoxLayout();
  ButonInapoi = new QPushButton(QStringLiteral("<< Inapoi"), this);
  ButonInapoi->setObjectName(QStringLiteral("Inapoi"));
  ButonInainte = new QPushButton(QStringLiteral("Inainte >>"), this);
  ButonInainte->setObjectName(QStringLiteral("Inainte"));
  ButonInainte->setDefault(true);
  Renunt = new QPushButton(QStringLiteral("Renunt"), this);
  Renunt->setObjectName(QStringLiteral("Renunt"));
  b->addWidget(ButonInapoi);
  b->addStretch();
  b->addWidget(ButonInainte);
  b->addWidget(Renunt);
  l->addLayout(b);
  connect(ButonInainte, &QPushButton::clicked, this, &TSelectOneFuncStatoct::Inainte);
  connect(ButonInapoi, &QPushButton::clicked, this, &TSelectOneFuncStatoct::Inapoi);
  connect(Renunt, &QPushButton::clicked, this, [this] { done(2); });
  foundation::CentreazaFereastra(this, false);
}

void TSelectOneFuncStatoct::ArataMeniul(TMenuEntry* meniu) {
  auto* nou = new TOneStatoctMenu(this);
  nou->ListView1->hideColumn(1);
  nou->ControlImplicit = ButonInainte;
  nou->AfiseazaMeniul(meniu);
  // The cast relies on the constructor having given the window a vertical box layout.
  auto* l = static_cast<QVBoxLayout*>(layout());
  if (Cadru) {
    // The layout hands back the item that held the old frame; it is ours to free.
    delete l->replaceWidget(Cadru, nou);
    delete Cadru;
  } else {
    // The first frame goes above the row of buttons and takes all the spare height.
    l->insertWidget(0, nou, 1);
  }
  Cadru = nou;
}

// Without a selection the click is ignored. Kind 1 is a sub-menu and is opened; every other kind
// ends the dialog with 1 and the entry in Ales.
void TSelectOneFuncStatoct::Inainte() {
  TGenericMenuEntry* e = Cadru ? Cadru->ElementSelectat() : nullptr;
  if (!e) return;
  if (e->Tip() == 1) {
    ArataMeniul(static_cast<TMenuEntry*>(e));
    return;
  }
  Ales = e;
  done(1);
}

// The root menu has no parent, so there the button does nothing.
void TSelectOneFuncStatoct::Inapoi() {
  if (Cadru && Cadru->Meniu && Cadru->Meniu->Parinte) ArataMeniul(Cadru->Meniu->Parinte);
}

// Each call starts afresh at the root, with the previous choice cleared. Ales counts only when the
// window closed with 1.
TGenericMenuEntry* TSelectOneFuncStatoct::AlegeFunctia() {
  Ales = nullptr;
  ArataMeniul(nomenclator_.Meniu1.get());
  return ArataModal(*this, 2) == 1 ? Ales : nullptr;
}

// The window is gone on return, but the entry is not: it belongs to the nomenclature, and the
// caller must not delete it.
TGenericMenuEntry* TSelectOneFuncStatoct::AlegeFunctia(TFisierNomenclator& nomenclator, QWidget* parent) {
  TSelectOneFuncStatoct w(nomenclator, parent);
  return w.AlegeFunctia();
}

}  // namespace employees

#include "moc_SelectStatoct.cpp"
