/*
 * Asks which pages of a document to print, and keeps one such window and one wait popup for the
 * whole run. A caller fills the list, sets Anulat to true, calls ShowModal, then reads Anulat and
 * the tick of each page, as TiparesteDocumentDinGrid does. List index i stands for page i + 1.
 * Because the window is reused, ticks and Anulat survive from one document to the next unless they
 * are set anew.
 */
#include "printing/Form7.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>
#include <set>

#include "platform/MessageSink.h"

namespace printing {

TForm7::TForm7(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form7"));
  setWindowTitle(QStringLiteral("Tiparire state de plata"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  Label1 = new QLabel(QStringLiteral("Selectati paginile care vor fi tiparite:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  Button1 = new QPushButton(QStringLiteral("Selecteaza toate paginile"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("Inverseaza selectia"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  BitBtn1 = new QPushButton(QStringLiteral("Tipareste"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

  auto* selectie = new QHBoxLayout;
  selectie->addWidget(Button1);
  selectie->addWidget(Button2);
  auto* butoane = new QHBoxLayout;
  butoane->addStretch();
  butoane->addWidget(BitBtn1);
  butoane->addWidget(BitBtn2);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Label1);
  l->addWidget(CheckListBox1);
  l->addLayout(selectie);
  l->addLayout(butoane);
  resize(340, 380);

  connect(Button1, &QPushButton::clicked, this, &TForm7::SelecteazaToate);
  connect(Button2, &QPushButton::clicked, this, &TForm7::InverseazaSelectia);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm7::Tipareste);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm7::Renunt);
}

void TForm7::UmpleLista(const QStringList& Pagini) {
  // The window still holds the previous document's pages.
  CheckListBox1->clear();
  for (const QString& p : Pagini) {
    auto* item = new QListWidgetItem(p, CheckListBox1);
    // These flags replace the item's defaults; ItemIsUserCheckable is what lets the user change
    // the tick.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Checked);
  }
}

int TForm7::NumarPagini() const { return CheckListBox1->count(); }

// An index outside the list has no item and reads as not ticked.
bool TForm7::Bifat(int Index) const {
  const QListWidgetItem* item = CheckListBox1->item(Index);
  return item && item->checkState() == Qt::Checked;
}

void TForm7::Bifeaza(int Index, bool Bifat) {
  if (QListWidgetItem* item = CheckListBox1->item(Index)) item->setCheckState(Bifat ? Qt::Checked : Qt::Unchecked);
}

void TForm7::SelecteazaToate() {
  for (int i = 0; i < NumarPagini(); ++i) Bifeaza(i, true);
}

void TForm7::InverseazaSelectia() {
  // With pages 1 and 3 of 4 ticked, this leaves 2 and 4 ticked.
  for (int i = 0; i < NumarPagini(); ++i) Bifeaza(i, !Bifat(i));
}

// The answer is carried by Anulat, not by the dialog's result: close() ends a visible dialog as
// rejected after either button. Closing it by Esc or the title bar leaves Anulat as the caller set
// it, so the caller's true means cancelled.
void TForm7::Tipareste() {
  Anulat = false;
  close();
}

void TForm7::Renunt() {
  Anulat = true;
  close();
}

int TForm7::ShowModal() {
  if (!platform::IsHeadless()) return exec();
  std::fprintf(stderr, "WIN|%s\n", windowTitle().toUtf8().constData());
  std::fflush(stderr);
  const QString pagini = qEnvironmentVariable("QUENDEL_PAGINI").trimmed();
  if (pagini == QLatin1String("0")) {
    Renunt();
    return QDialog::Rejected;
  }
  // When the variable is empty or unset the ticks stay as they are, which after UmpleLista means
  // every page.
  if (!pagini.isEmpty()) {
    std::set<int> alese;
    // "1,3" on a four-page document ticks indexes 0 and 2 and clears the others. Text that is not
    // a number becomes 0 and matches no page, and numbers past the last page have no effect.
    for (const QString& p : pagini.split(QLatin1Char(','), Qt::SkipEmptyParts)) alese.insert(p.trimmed().toInt());
    for (int i = 0; i < NumarPagini(); ++i) Bifeaza(i, alese.count(i + 1) > 0);
  }
  Tipareste();
  return QDialog::Accepted;
}

// ---- the wait popup

TFollowGeneratorRaport::TFollowGeneratorRaport(QWidget* parent) : foundation::TNicePopUp(parent) {
  setObjectName(QStringLiteral("FollowGeneratorRaport"));
  SetCornerW(10);
  SetHaveShadow(true);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  Label1 = new QLabel(QStringLiteral("Va rog sa aşteptaţi puţin, generez raportul solicitat."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->hide();
  auto* text = new QVBoxLayout;
  text->addWidget(Label1);
  text->addWidget(Label2);
  text->addWidget(Gauge1);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(16, 12, 16, 12);
  l->addWidget(Image1);
  l->addLayout(text);
  QPalette p = palette();
  p.setColor(QPalette::Window, foundation::DeplaseazaCuloarea(-20, -20, 20, p.color(QPalette::Window)));
  setPalette(p);
  setAutoFillBackground(true);
  Label2->clear();
  // Sizes the popup to its labels first, because the centring below uses its final size.
  adjustSize();
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void TFollowGeneratorRaport::closeEvent(QCloseEvent* e) {
  // A visible popup refuses to close, so the user cannot dismiss it while a report is being made;
  // code must hide() it first.
  if (isVisible()) {
    e->ignore();
    return;
  }
  foundation::TNicePopUp::closeEvent(e);
}

namespace {
// Kept for the whole run; freed when the application quits, while widgets
// may still be freed.
template <class T>
T& Pastrat(T*& f) {
  // Creates the window at the first call and returns the same one afterwards. The quit handler
  // captures f by reference, so f must be a variable that lives until the application ends, as the
  // two below do. Resetting it to null keeps a later call from returning a freed window.
  if (!f) {
    f = new T;
    if (QCoreApplication* app = QCoreApplication::instance())
      QObject::connect(app, &QCoreApplication::aboutToQuit, [&f] {
        delete f;
        f = nullptr;
      });
  }
  return *f;
}
TForm7* form7 = nullptr;
TFollowGeneratorRaport* popup = nullptr;
}  // namespace

TForm7& Form7() { return Pastrat(form7); }

TFollowGeneratorRaport& FollowGeneratorRaport() { return Pastrat(popup); }

// Called for the side effect of creating both windows; calling it again creates nothing while they
// exist.
void CreeazaFerestreleDeTiparire() {
  Form7();
  FollowGeneratorRaport();
}

}  // namespace printing

#include "moc_Form7.cpp"
