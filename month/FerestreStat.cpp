/*
 * Runs the small dialogs around the payroll statement: a progress window, the choice of staff
 * groups to print, a column chooser and an access code prompt. The group choice travels from the
 * selection file to the list's ticks, and on printing from the ticks back to the file and into
 * Selectie, which the caller reads together with Anulat. The group and column dialogs are single
 * objects kept between uses, so each showing of the group dialog must reset what the last one
 * left. Without a screen each modal dialog announces its caption and answers at once instead of
 * waiting.
 */
#include "month/FerestreStat.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "foundation/DebugLog.h"
#include "foundation/WinUtil.h"
#include "foundation/WindowPlacement.h"
#include "month/RegulileStatului.h"
#include "month/SuportStat.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace month {

namespace {
const QString kSelectie = QStringLiteral("C:\\Quendel\\selectie.cfg");

void Headless(const QString& titlu) {
  // Flushed at once, so the line is out before the work that follows.
  std::fprintf(stderr, "WIN|%s\n", titlu.toUtf8().constData());
  std::fflush(stderr);
}
}  // namespace

// ---------------------------------------------------------------- wait

TPleaseWait::TPleaseWait(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("PleaseWait"));
  setWindowTitle(QStringLiteral("Va rog sa asteptati"));
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Panel1 = new QLabel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Gauge1),
                     static_cast<QWidget*>(Panel1)})
    l->addWidget(w);
  resize(360, 140);
  foundation::CentreazaFereastra(this, false);
}

void TPleaseWait::Arata() {
  show();
  // The caller's work keeps the event loop from running, so show alone would leave the window
  // unpainted.
  Redeseneaza(this);
}

void TPleaseWait::Redeseneaza(QWidget* w) {
  // A window that was not shown, as in a run without Arata, costs no painting.
  if (!isVisible()) return;
  w->repaint();
}

void TPleaseWait::Avanseaza(int Pozitie) {
  // Widened to 64 bits because the product with 100 would overflow an int from about 21.5 million
  // steps on.
  const int64_t de = Gauge1->minimum(), pana = Gauge1->maximum(), acum = Gauge1->value();
  // Rounds down: in a gauge from 0 to 5000, step 49 still reads 0 % and step 50 reads 1 %, so the
  // steps between are skipped. 100 % is reached only at the maximum itself, which is why the last
  // step always shows. An empty range gives 0 instead of dividing by zero.
  const auto procent = [&](int64_t v) { return pana > de ? (v - de) * 100 / (pana - de) : 0; };
  // A gauge not started yet reads below its minimum; its end is always 100 %.
  if (Pozitie == acum || (acum >= de && procent(Pozitie) == procent(acum))) return;
  Gauge1->setValue(Pozitie);
}

// ---------------------------------------------------------------- TForm6

TForm6::TForm6(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form6"));
  setWindowTitle(QStringLiteral("Tiparire state de plata"));
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Selectati grupele de functii pt. care va fi listat statul de plata:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  // Two columns: items flow down and wrap into the next column.
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  CheckListBox1->setMinimumSize(560, 260);
  CheckBox8 = new QCheckBox(QStringLiteral("Reincep numaratoarea angajatilor cu 1 pentru fiecare grupa"), this);
  CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
  CheckBox8->setChecked(true);
  Button1 = new QPushButton(QStringLiteral("Tipareste"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("Renunt"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(Button1);
  b->addWidget(Button2);
  l->addWidget(Label1);
  l->addWidget(CheckListBox1);
  l->addWidget(CheckBox8);
  l->addLayout(b);
  connect(Button1, &QPushButton::clicked, this, &TForm6::Tipareste);
  connect(Button2, &QPushButton::clicked, this, &TForm6::Renunt);
  foundation::CentreazaFereastra(this, false);
  // The names must come first: CitesteSelectia sizes its list by the items present and changes
  // only their ticks.
  UmpleNumele();
  Selectie.fill(true);
  CitesteSelectia();
}

void TForm6::UmpleNumele() {
  CheckListBox1->clear();
  // One item a group, in code order, as the selection file keeps them; a
  // group the statement does not offer (a town hall's empty school group)
  // is there but hidden.
  const std::vector<int32_t> oferite = calculation::GrupeOferiteInStatulCurent(false);
  // The item's row is the group's code, and the same position is used in the file and in Selectie.
  // That is why a group not offered is hidden and not left out: leaving it out would shift every
  // group after it.
  for (int i = 0; i < calculation::NumarGrupe(); ++i) {
    auto* it = new QListWidgetItem(platform::FromAnsi(calculation::NumeGrupaInStatulCurent(i)), CheckListBox1);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    it->setCheckState(Qt::Checked);
    it->setHidden(std::find(oferite.begin(), oferite.end(), i) == oferite.end());
  }
}

// A missing or unopenable file leaves the ticks as they are. The entries are read into a copy and
// reach the items only after the whole file was accepted, so a failure halfway cannot leave a
// mixed selection.
void TForm6::CitesteSelectia() {
  if (!platform::FileExists(kSelectie)) return;
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(kSelectie))) return;
  std::vector<bool> bife(static_cast<size_t>(CheckListBox1->count()));
  for (int i = 0; i < CheckListBox1->count(); ++i) bife[i] = CheckListBox1->item(i)->checkState() == Qt::Checked;
  try {
    month::CitesteSelectia(f.readAll(), bife);
  } catch (const platform::Exception& e) {
    // A damaged file leaves every group ticked, at creation as before each
    // print; the next "Tipareste" writes it whole again.
    foundation::ScrieInJurnal(platform::ToAnsi(
        QStringLiteral("Fisierul %1 este deteriorat (%2); toate grupele raman bifate").arg(kSelectie, e.Message())));
    return;
  }
  for (int i = 0; i < CheckListBox1->count(); ++i)
    CheckListBox1->item(i)->setCheckState(bife[i] ? Qt::Checked : Qt::Unchecked);
}

// Rebuilding the names ticks every group again, so ticks changed before a "Renunt" do not survive
// into the next showing; the saved file decides. Without a screen Tipareste is called directly, so
// the file is written and Selectie filled as after a click.
int TForm6::Arata() {
  UmpleNumele();
  foundation::CreeazaDirectoarele("C:\\Quendel");
  Anulat = false;
  Selectie.fill(true);
  CitesteSelectia();
  inchidPrinTipareste_ = false;
  if (platform::IsHeadless()) {
    Headless(windowTitle());
    Tipareste();
    return QDialog::Accepted;
  }
  return exec();
}

// The file is written before anything else changes: if that throws, Selectie keeps its old values
// and the dialog is not accepted. Hidden groups are saved with their ticks too. Selectie takes as
// many entries as it has room for, and those beyond the last item stay true.
void TForm6::Tipareste() {
  foundation::CreeazaDirectoarele("C:\\Quendel");
  std::vector<bool> bife;
  for (int i = 0; i < CheckListBox1->count(); ++i) bife.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
  platform::WriteFileAtomically(kSelectie, ScrieSelectia(bife));
  Anulat = false;
  for (size_t i = 0; i < bife.size() && i < Selectie.size(); ++i) Selectie[i] = bife[i];
  inchidPrinTipareste_ = true;
  accept();
}

void TForm6::Renunt() {
  Anulat = true;
  // The base method is named in full because the override of reject calls Renunt; a plain reject()
  // would recurse without end.
  QDialog::reject();
}

// Qt calls this for Esc, which thereby also sets Anulat.
void TForm6::reject() { Renunt(); }

void TForm6::closeEvent(QCloseEvent* e) {
  // After "Tipareste" the flag keeps this line from marking an accepted print as cancelled.
  if (!inchidPrinTipareste_) Anulat = true;
  QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- TForm19

TForm19::TForm19(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form19"));
  setWindowTitle(QStringLiteral("Coloana ..."));
  auto* l = new QVBoxLayout(this);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("Renunt"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(Button1);
  b->addWidget(Button2);
  l->addWidget(ListBox1);
  l->addLayout(b);
  resize(320, 380);
  connect(Button1, &QPushButton::clicked, this, [this] {
    const int i = ListBox1->currentRow();
    // With no row selected "OK" does nothing and the dialog stays open. The offset keeps rows
    // apart from the cancel answer: the third row gives 10002, while a bare row index of 2 would
    // read as "Renunt".
    if (i >= 0) done(10000 + i);
  });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

// Fills the items and coloane_ in step, so that a row number is valid in both.
void TForm19::Umple(const std::vector<std::pair<QString, int>>& Coloane) {
  ListBox1->clear();
  coloane_.clear();
  for (const auto& c : Coloane) {
    ListBox1->addItem(c.first);
    coloane_.push_back(c.second);
  }
}

// Takes the row itself, so a caller subtracts 10000 from ShowModal's answer first. A row outside
// the list gives -1.
int TForm19::ColoanaItemului(int Index) const {
  return Index >= 0 && Index < static_cast<int>(coloane_.size()) ? coloane_[static_cast<size_t>(Index)] : -1;
}

int TForm19::ShowModal() {
  if (!platform::IsHeadless()) return exec();
  Headless(windowTitle());
  const int i = ListBox1->currentRow();
  return i >= 0 ? 10000 + i : 2;
}

TForm6& Form6() {
  // Made with new and not deleted, so no widget is destroyed during static clean-up, after the
  // application object may be gone. The first call needs an existing QApplication.
  static TForm6* f = new TForm6;
  return *f;
}

// ---------------------------------------------------------------- TForm24

TForm24::TForm24(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form24"));
  setWindowTitle(QStringLiteral("Parola"));
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Introduceti parola:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setEchoMode(QLineEdit::Password);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("RENUNT"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(Button1);
  b->addWidget(Button2);
  l->addWidget(Label1);
  l->addWidget(Edit1);
  l->addLayout(b);
  connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
  foundation::CentreazaFereastra(this, false);
}

int TForm24::ShowModal() {
  if (platform::IsHeadless()) {
    Headless(windowTitle());
    // Nobody can type a code here, so the answer is a refusal and CereCodulDeAcces gives false.
    return 2;
  }
  const int r = exec();
  // The close box and Esc end exec with 0, which is folded into 2.
  return r == 1 ? 1 : 2;
}

bool CereCodulDeAcces(QWidget* parent) {
  TForm24 f(parent);
  // The text is checked only after "OK", and read while the dialog still exists.
  return f.ShowModal() == 1 && CodDeAccesCorect(f.Edit1->text());
}

TForm19& Form19() {
  static TForm19* f = new TForm19;
  return *f;
}

void CreeazaFerestreleStatului() {
  Form6();
  Form19();
}

}  // namespace month

#include "moc_FerestreStat.cpp"
