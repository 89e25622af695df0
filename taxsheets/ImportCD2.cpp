/*
 * Runs a three-page dialog that brings payroll data into the current document's tax sheets. The
 * constructor builds the pages, checks and opens the Firebird database and reads its statements
 * into state_, which the pages then share and edit. One forward button drives the flow: page 0
 * marks the chosen statements, page 1 edits the month mask of each, and page 2 hands the options
 * and state_ to PreluareFise. The database connection stays open from construction until the
 * dialog is destroyed, because the last step still reads from it.
 */
#include "taxsheets/ImportCD2.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "foundation/WindowPlacement.h"
#include "platform/Firebird.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "taxsheets/Ferestre.h"
#include "taxsheets/Utilitare.h"

namespace taxsheets {

namespace {
// Indexed from 0, while month numbers elsewhere run from 1: entry 7 is August, month 8.
const char* const kLuniImportCD2[12] = {"01 - Ianuarie",   "02 - Februarie", "03 - Martie",    "04 - Aprilie",
                                        "05 - Mai",        "06 - Iunie",     "07 - Iulie",     "08 - August",
                                        "09 - Septembrie", "10 - Octombrie", "11 - Noiembrie", "12 - Decembrie"};
// Counts the connections opened by dialogs in this process, so that each one gets its own name,
// the first being ravenel-import-1.
int g_conexiuni = 0;

// What fills the database, for the messages of a missing or unreadable one.
QString CumSeUmpleBaza() {
  // The text starts with a blank line because callers append it straight after their own message.
  return QStringLiteral(
      "\r\n\r\nBaza de date se umple astfel: programul de salarii isi exporta lunile (butonul de langa \"Preia date "
      "din Quendel\", adica zev pregateste_centralizator), apoi incarcatorul centralizatorului le pune in baza de "
      "date: quendel-centralizator \"C:\\Program Files\\Morvane SOFT\\Orbanel\\Db\\CENTRALIZATOR.FDB\" "
      "urmat de fisierul import_zev.txt scris de export. Comanda de pornire scripts/run-ravenel.sh le face pe "
      "amandoua pentru scolile demonstrative.");
}

QLabel* Titlu(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  l->setFont(f);
  return l;
}
}  // namespace

// Throws when the database is missing, is not a regular file or cannot be read, so a caller must
// be ready for a failed construction. The destructor does not run in that case; child widgets are
// still deleted by the QDialog base.
TImportCD2::TImportCD2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ImportCD2"));
  setWindowTitle(QStringLiteral("Preluare fise fiscale din programul de salarii"));
  auto* principal = new QVBoxLayout(this);
  Pagini = new QStackedWidget(this);
  principal->addWidget(Pagini);

  // Page 0: statements and what to take.
  auto* p0 = new QWidget(Pagini);
  auto* l0 = new QVBoxLayout(p0);
  l0->addWidget(Titlu(QStringLiteral("Selectie state de plata / luni"), p0));
  CKL = new QListWidget(p0);
  CKL->setObjectName(QStringLiteral("CKL"));
  l0->addWidget(CKL);
  l0->addWidget(new QLabel(QStringLiteral("Operatiuni de efectuat:"), p0));
  CheckBox1 = new QCheckBox(QStringLiteral("Preiau toate datele disponibile"), p0);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(QStringLiteral("Preiau numai sindicatul (alte deduceri)"), p0);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  l0->addWidget(CheckBox1);
  l0->addWidget(CheckBox2);
  Pagini->addWidget(p0);

  // Page 1: the months of each statement.
  auto* p1 = new QWidget(Pagini);
  auto* l1 = new QVBoxLayout(p1);
  l1->addWidget(Titlu(QStringLiteral("Alegeti lunile din care se preiau date"), p1));
  l1->addWidget(new QLabel(QStringLiteral("pentru fiecare dintre statele de plata bifate la pasul anterior"), p1));
  auto* rand = new QHBoxLayout;
  auto* stanga = new QVBoxLayout;
  stanga->addWidget(new QLabel(QStringLiteral("State de plata de preluat:"), p1));
  Preluate = new QListWidget(p1);
  Preluate->setObjectName(QStringLiteral("Preluate"));
  stanga->addWidget(Preluate);
  rand->addLayout(stanga, 1);
  PanouLuni = new QWidget(p1);
  PanouLuni->setObjectName(QStringLiteral("PanouLuni"));
  auto* grila = new QGridLayout(PanouLuni);
  EticLuni = new QLabel(PanouLuni);
  grila->addWidget(EticLuni, 0, 0, 1, 2);
  for (int m = 0; m < 12; ++m) {
    // Months fill two columns of six under the caption in row 0. For m = 7 (August) the cell is
    // row 1 + 7 % 6 = 2, column 7 / 6 = 1.
    L[size_t(m)] = new QCheckBox(QLatin1String(kLuniImportCD2[m]), PanouLuni);
    L[size_t(m)]->setObjectName(QStringLiteral("L%1").arg(m + 1));
    grila->addWidget(L[size_t(m)], 1 + m % 6, m / 6);
    // m is captured by value, since the loop variable is gone when the signal fires; the slot
    // receives the month from 1 to 12.
    connect(L[size_t(m)], &QCheckBox::toggled, this, [this, m](bool b) { SchimbaBifaLuna(m + 1, b); });
  }
  // Row 7 lies below the last month row and takes the spare height, keeping the boxes together at
  // the top.
  grila->setRowStretch(7, 1);
  rand->addWidget(PanouLuni, 1, Qt::AlignTop);
  l1->addLayout(rand);
  Pagini->addWidget(p1);

  // Page 2: ready.
  auto* p2 = new QWidget(Pagini);
  auto* l2 = new QVBoxLayout(p2);
  l2->addWidget(Titlu(QStringLiteral("Gata pentru preluarea datelor"), p2));
  l2->addWidget(
      new QLabel(QStringLiteral("In acest moment am acumulat toate informatiile necesare pentru a incepe"), p2));
  l2->addWidget(new QLabel(QStringLiteral("preluarea datelor. Va rugam apasati inca o data inainte!"), p2));
  l2->addStretch();
  Pagini->addWidget(p2);

  auto* butoane = new QHBoxLayout;
  butoane->addStretch();
  RzBitBtn2 = new QPushButton(QStringLiteral("Inainte"), this);
  RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
  RzBitBtn3 = new QPushButton(QStringLiteral("Renunt"), this);
  RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
  butoane->addWidget(RzBitBtn2);
  butoane->addWidget(RzBitBtn3);
  principal->addLayout(butoane);
  connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
  // Result 2 marks the cancel button; it differs from 1, given after a successful import, and from
  // 0, which QDialog gives on Escape.
  connect(RzBitBtn3, &QPushButton::clicked, this, [this] { done(2); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
  connect(Preluate, &QListWidget::itemSelectionChanged, this, [this] { PreluateClick(); });
  resize(640, 460);
  foundation::CentreazaFereastra(this, false);

  PregatesteBazaDeDate(conexiune_, DirectorCentralizator(), WindowsMaiNouDecatXP());
  const QString& nume = conexiune_.DatabaseName;
  // Looked at without following a link: a link at the database or at a
  // folder on its way, or a special file there, is named as what it is.
  const bool peDisc = nume.size() > 1 && nume[1] == QLatin1Char(':');
  // The disk checks apply only to names with a colon as second character, such as C:\Db\X.FDB. Any
  // other form goes directly to the opening below, where a failure gets the unreadable-database
  // message.
  if (peDisc) {
    const QString nativ = platform::FirebirdDatabaseName(nume);
    const QString legatura = platform::LinkOnPath(nativ);
    if (!legatura.isEmpty()) throw platform::Exception(platform::ForeignObjectText(legatura, platform::FsKind::Link));
    if (platform::KindAt(nativ) == platform::FsKind::Special)
      throw platform::Exception(platform::ForeignObjectText(nativ, platform::FsKind::Special));
  }
  // Comes after the link and special-file checks, which would otherwise be reported here as a
  // database not found.
  if (peDisc && platform::KindAt(platform::FirebirdDatabaseName(nume)) != platform::FsKind::File)
    throw platform::Exception(
        QStringLiteral("Nu gasesc baza de date cu centralizatorul de salarii. Va rugam executati aceasta comanda de pe "
                       "calculatorul pe care functioneaza centralizatorul de salarii!\r\n") +
        nume + CumSeUmpleBaza());
  numeConexiune_ = QStringLiteral("ravenel-import-%1").arg(++g_conexiuni);
  Pagini->setCurrentIndex(0);
  try {
    // The engine reads a private copy: never a name a link could stand at.
    db_ = platform::OpenFirebirdCopy(numeConexiune_, nume, conexiune_.Params);
    state_ = CitesteStatele(db_);
  } catch (const platform::Exception& e) {
    // Cleanup has to happen here, since a throwing constructor never reaches the destructor. The
    // handle is emptied first because Qt expects no live QSqlDatabase copy when a connection is
    // removed.
    db_ = QSqlDatabase();
    platform::CloseFirebird(numeConexiune_);
    numeConexiune_.clear();
    throw platform::Exception(QStringLiteral("Nu pot citi baza de date cu centralizatorul de salarii ") + nume +
                              QStringLiteral(":\r\n") + e.Message() + CumSeUmpleBaza());
  }
  // Rows are added in the order of state_, so row i of CKL stands for state_[i]; RzBitBtn2Click
  // depends on this match.
  for (const TStatDePlata& s : state_) {
    auto* item = new QListWidgetItem(platform::FromAnsi(s.LinieLista()), CKL);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  CheckBox1Click();
}

TImportCD2::~TImportCD2() {
  if (!numeConexiune_.isEmpty()) {
    // Same order as in the constructor's cleanup: drop the handle, then close the connection by
    // name.
    db_ = QSqlDatabase();
    platform::CloseFirebird(numeConexiune_);
  }
}

// Proposes taking everything only when the document has no sheets yet. With at least one sheet
// both boxes start unticked, so page 0 cannot be left until the user picks an operation.
void TImportCD2::Presetare(const TDocFise& doc) {
  const bool areFise = doc.Fise().Numar() > 0;
  CheckBox1->setChecked(!areFise);
  CheckBox2->setChecked(false);
  // Called directly because setChecked emits toggled only when the value really changes.
  CheckBox1Click();
}

void TImportCD2::CheckBox1Click() { CheckBox2->setVisible(!CheckBox1->isChecked()); }

void TImportCD2::RzBitBtn2Click() {
  const int pagina = Pagini->currentIndex();
  if (pagina == 0) {
    if (!CheckBox1->isChecked() && !CheckBox2->isChecked()) {
      platform::ShowMessage(QStringLiteral("Va rugam selectati ceva la \"operatiuni de efectuat\""),
                            QStringLiteral("Fise fiscale"));
      return;
    }
    // preluate_ maps rows of the page 1 list to indexes in state_, and both are filled in step.
    // With statements 0 and 2 ticked out of three, preluate_ is {0, 2}, so row 1 edits state_[2].
    Preluate->clear();
    preluate_.clear();
    for (int i = 0; i < CKL->count(); ++i) {
      state_[size_t(i)].Bifat = CKL->item(i)->checkState() == Qt::Checked;
      if (!state_[size_t(i)].Bifat) continue;
      Preluate->addItem(platform::FromAnsi(state_[size_t(i)].Afisat()));
      preluate_.push_back(i);
    }
    if (preluate_.empty()) {
      platform::ShowMessage(QStringLiteral("Nu ati selectat nici un stat de plata pentru preluare! Va rugam bifati cel "
                                           "putin un stat de plata inainte de a continua!"),
                            QStringLiteral("Fise fiscale"));
      return;
    }
    // Kept hidden until a statement is selected, as the boxes have no mask to show before that.
    PanouLuni->hide();
    Pagini->setCurrentIndex(1);
  } else if (pagina == 1) {
    Pagini->setCurrentIndex(2);
  } else {
    TOptiuniPreluare o;
    o.ToateDatele = CheckBox1->isChecked();
    o.DoarSindicat = CheckBox2->isChecked();
    // The whole list is passed, unticked statements included; Bifat and Masca carry the user's
    // choices.
    o.State = state_;
    try {
      PreluareFise(db_, o, *DocumentFise());
    } catch (const std::exception& e) {
      // The dialog stays open on page 2 after an error, so pressing the button again repeats the
      // import.
      ArataEroarea(e);
      return;
    }
    done(1);
  }
}

void TImportCD2::PreluateClick() {
  const int r = Preluate->currentRow();
  // A list can keep a current row with nothing selected, so both are tested. Without a current
  // row, ActualizeazaPanoul would index preluate_ with -1.
  if (r < 0 || Preluate->selectedItems().isEmpty()) {
    PanouLuni->hide();
    return;
  }
  ActualizeazaPanoul();
  PanouLuni->show();
}

// Needs a valid current row in Preluate. In the mask '_' greys out a month, 'X' ticks it and 'O'
// leaves it available but unticked: a mask starting "XO_" shows January ticked, February unticked
// and March disabled.
void TImportCD2::ActualizeazaPanoul() {
  const TStatDePlata& s = state_[size_t(preluate_[size_t(Preluate->currentRow())])];
  // setChecked emits toggled at once; the flag makes SchimbaBifaLuna ignore these changes, which
  // would otherwise write to the mask and call back into this method.
  actualizez_ = true;
  EticLuni->setText(QStringLiteral("Preiau ") + platform::FromAnsi(s.Afisat()) + QStringLiteral(" pentru lunile:"));
  for (int m = 0; m < 12; ++m) {
    L[size_t(m)]->setEnabled(s.Masca[size_t(m)] != '_');
    L[size_t(m)]->setChecked(s.Masca[size_t(m)] == 'X');
  }
  actualizez_ = false;
}

// Stores a user's tick in the mask of the current statement; month 8 goes to Masca[7]. A month
// marked '_' is never overwritten. The panel is then redrawn from the stored mask.
void TImportCD2::SchimbaBifaLuna(int luna, bool bifat) {
  if (actualizez_) return;
  const int r = Preluate->currentRow();
  if (r < 0) return;
  TStatDePlata& s = state_[size_t(preluate_[size_t(r)])];
  if (s.Masca[size_t(luna - 1)] == '_') return;
  s.Masca[size_t(luna - 1)] = bifat ? 'X' : 'O';
  ActualizeazaPanoul();
}

}  // namespace taxsheets

#include "moc_ImportCD2.cpp"
