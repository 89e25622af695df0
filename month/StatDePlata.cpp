/*
 * Shows the current payroll statement in a grid, lets its cells be edited and prints it. The
 * constructor builds the controls and ends with Deschide, which creates the document doc_ and has
 * it fill the grid; the commands then work on doc_ and the grid's model. An edit goes from
 * Editeaza through one of two floating editors to IesireEditor, which stores it in doc_ and
 * refreshes labels and widths. Printing has two steps joined by pregatire_: Pregateste fills it
 * and TiparesteUltimaGrila prints it. A current statement must exist before the window is created.
 */
#include "month/StatDePlata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <optional>

#include "calculation/Context.h"
#include "calculation/DosarInstitutie.h"
#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "foundation/UVistaKey.h"
#include "foundation/WindowGuards.h"
#include "foundation/WindowPlacement.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "foundation/forms/FileChooser.h"
#include "month/CheiDeControl.h"
#include "month/ColoaneFisier.h"
#include "month/FerestreStat.h"
#include "month/SumeLipsa.h"
#include "month/SuportStat.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "printing/DeviceContext.h"
#include "printing/IdentitateUnitate.h"
#include "printing/PrinterInfo.h"
#include "printing/SuperStringGrid.h"
#include "shell/QuickChangeSDP.h"

namespace month {

namespace {

const QString kStatistica = QStringLiteral("\\Software\\Morvane\\Quendel\\Statistica");

// The average kept from the last opening, none when there is none.
std::optional<int64_t> CitesteMPA() {
  try {
    platform::TRegistry r(foundation::CheiaRadacina());
    r.OpenKey(kStatistica, true);
    return r.ReadInteger(QStringLiteral("MPA"));
  } catch (const platform::Exception&) {
    // A registry that cannot be read counts as no average; Deschide then reckons with 1000 ms an
    // employee.
    return std::nullopt;
  }
}

// A failed write is ignored, because the average serves only the estimate of the remaining time.
void ScrieMPA(int64_t mpa) {
  try {
    platform::TRegistry r(foundation::CheiaRadacina());
    r.OpenKey(kStatistica, true);
    r.WriteInteger(QStringLiteral("MPA"), static_cast<int>(mpa));
  } catch (const platform::Exception&) {
  }
}

// The icon of the "can be changed" button: the style's, whose images are
// read and decoded when it is made. It is made once a style and kept by the
// application, which frees it when it ends.
class TIconDetalii : public QObject {
 public:
  using QObject::QObject;
  // The pointer turns null when the style is deleted, so a new style that happens to get the same
  // address is not mistaken for the old one.
  QPointer<QStyle> Stil;
  QIcon Icon;
};

QIcon IconDetalii(QStyle* stil) {
  // The application owns the object, and this pointer turns null when it is freed, so a call under
  // a later application makes a new one.
  static QPointer<TIconDetalii> pastrat;
  if (!pastrat) pastrat = new TIconDetalii(QCoreApplication::instance());
  if (pastrat->Stil != stil || !pastrat->Stil) {
    pastrat->Stil = stil;
    pastrat->Icon = stil->standardIcon(QStyle::SP_FileDialogDetailedView);
  }
  return pastrat->Icon;
}

// Milliseconds since midnight: 01:00:02.005 gives 3602005.
int64_t MsDinZi() {
  const QTime t = QTime::currentTime();
  return ((t.hour() * 60 + t.minute()) * 60 + t.second()) * 1000LL + t.msec();
}

}  // namespace

bool CitesteModDezvoltator() {
  platform::TRegistry r(foundation::CheiaRadacina());
  if (!r.KeyExists(QStringLiteral("\\software\\Morvane\\Home Debug"))) return false;
  if (!r.OpenKeyReadOnly(QStringLiteral("\\software\\Morvane\\Home Debug"))) return false;
  try {
    // Only the exact text "Yes" switches the developer mode on; a missing key or an unreadable
    // value leaves it off.
    return r.ReadString(QStringLiteral("Debug")) == QLatin1String("Yes");
  } catch (const platform::Exception&) {
    return false;
  }
}

TStatDePlata::TStatDePlata(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("StatDePlata"));
  // Closing does not delete the window by default, so it can also live in a scope of its owner;
  // DeschideStatulDePlata and Inlocuieste turn deletion on for the windows they create with new.
  setAttribute(Qt::WA_DeleteOnClose, false);
  calculation::TImageColection* s = calculation::StatCurent();
  // Checked before any control is made, because Deschide dereferences the current statement
  // without a test.
  if (!s) throw platform::Exception(QStringLiteral("Nu exista un stat de plata curent"));

  auto* central = new QWidget(this);
  auto* l = new QVBoxLayout(central);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  QuickChangeSDP1 = new shell::TQuickChangeSDP(central);
  QuickChangeSDP1->setObjectName(QStringLiteral("QuickChangeSDP1"));
  // A handler set from outside decides what a change of unit does; without one the window replaces
  // itself, keeping the same month window.
  QuickChangeSDP1->OnChange = [this] {
    if (LaSchimbareaUnitatii)
      LaSchimbareaUnitatii(*this);
    else
      Inlocuieste(FereastraLunii);
  };
  l->addWidget(QuickChangeSDP1);
  Panel1 = new QWidget(central);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* p = new QHBoxLayout(Panel1);
  SpeedButton2 = new QToolButton(Panel1);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setIcon(IconDetalii(style()));
  SpeedButton2->setToolTip(QStringLiteral("Valoarea poate fi modificata"));
  SpeedButton2->setEnabled(false);
  SpeedButton3 = new QPushButton(QStringLiteral("Tipareste"), Panel1);
  SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
  Label2 = new QLabel(Panel1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new QLabel(Panel1);
  Label3->setObjectName(QStringLiteral("Label3"));
  p->addWidget(SpeedButton2);
  p->addWidget(SpeedButton3);
  p->addSpacing(20);
  p->addWidget(Label2);
  p->addSpacing(20);
  p->addWidget(Label3);
  p->addStretch();
  // Developer buttons and the hidden print-quality switches.
  Button1 = new QPushButton(QStringLiteral("!!"), Panel1);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("P_"), Panel1);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button3 = new QPushButton(QStringLiteral("x 10"), Panel1);
  Button3->setObjectName(QStringLiteral("Button3"));
  BitBtn1 = new QPushButton(QStringLiteral("ID"), Panel1);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  RadioButton1 = new QRadioButton(QStringLiteral("LOW"), Panel1);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton2 = new QRadioButton(QStringLiteral("DRAFT"), Panel1);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton3 = new QRadioButton(QStringLiteral("MEDIUM"), Panel1);
  RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
  RadioButton4 = new QRadioButton(QStringLiteral("HIGH"), Panel1);
  RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
  SpeedButton5 = new QToolButton(Panel1);
  SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
  SpeedButton5->setText(QStringLiteral("..."));
  SpeedButton5->setToolTip(QStringLiteral("Acest buton afiseaza un meniu"));
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button3, BitBtn1, RadioButton1, RadioButton2,
                                                    RadioButton3, RadioButton4, SpeedButton5}) {
    p->addWidget(w);
    w->hide();
  }
  connect(Button1, &QPushButton::clicked, this, &TStatDePlata::PregatesteListarea);
  connect(Button2, &QPushButton::clicked, this, &TStatDePlata::TiparesteUltimaGrila);
  connect(Button3, &QPushButton::clicked, this, &TStatDePlata::Multiplica);
  connect(BitBtn1, &QPushButton::clicked, this, &TStatDePlata::ScrieIdSpeciale);
  // Each button carries the number handed to SeteazaCalitatea when it is clicked; the one equal to
  // the present PrintQuality starts checked.
  const std::pair<QRadioButton*, int16_t> calitati[] = {
      {RadioButton1, -2}, {RadioButton2, -1}, {RadioButton3, -3}, {RadioButton4, -4}};
  for (const auto& [b, v] : calitati) {
    // A plain copy, since a structured binding cannot be captured by a lambda in C++17.
    const int16_t valoare = v;
    connect(b, &QRadioButton::clicked, this, [this, valoare] { SeteazaCalitatea(valoare); });
    b->setChecked(printing::PrintQuality == v);
  }
  // Lets eventFilter see the clicks with Ctrl, Shift and Alt that reveal the quality buttons.
  Panel1->installEventFilter(this);
  Stat = new printing::TSuperStringGrid(central);
  Stat->setObjectName(QStringLiteral("Stat"));
  l->addWidget(Panel1);
  l->addWidget(Stat, 1);
  setCentralWidget(central);
  statusBar()->showMessage(QString());

  Memo1 = new QPlainTextEdit(Stat);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setGeometry(40, 60, 620, 170);
  Memo1->hide();
  // Mouse events of a text edit arrive at its viewport, so the filter that hides the memo on a
  // double click must sit there.
  Memo1->viewport()->installEventFilter(this);

  // Both editors are children of the grid's viewport, so the rectangle of a cell can be used
  // directly as their geometry.
  Editor = new foundation::TKYTEdit(Stat->viewport());
  Editor->setObjectName(QStringLiteral("Editor"));
  Editor->SetZecimale(0);
  QFont f(QStringLiteral("Courier New"));
  f.setBold(true);
  f.setPixelSize(16);
  Editor->setFont(f);
  Editor->hide();
  Editor2 = new foundation::TFullControlEdit(Stat->viewport());
  Editor2->setObjectName(QStringLiteral("Editor2"));
  Editor2->SetFiltru(QStringLiteral("0123456789,"));
  Editor2->hide();
  for (QWidget* e : {static_cast<QWidget*>(Editor), static_cast<QWidget*>(Editor2)}) {
    e->installEventFilter(this);
    // The property tells which cell is being edited; 0 means none.
    e->setProperty("Tag", 0);
  }
  // The integer editor widens as the text grows, with room for two more characters, and does not
  // shrink while typing; Editeaza sets its size again at each opening.
  connect(Editor, &QLineEdit::textChanged, this, [this] {
    const int w = Editor->fontMetrics().horizontalAdvance(Editor->text() + QStringLiteral("ww")) + 8;
    if (w > Editor->width()) Editor->resize(w, Editor->height());
  });

  auto* fisier = menuBar()->addMenu(QStringLiteral("Fisier"));
  fisier->addAction(QStringLiteral("Export coloana"), this, &TStatDePlata::ExportColoana);
  fisier->addAction(QStringLiteral("Import coloana"), this, &TStatDePlata::ImportColoana);
  fisier->addAction(QStringLiteral("Sterge coloana"), this, &TStatDePlata::StergeColoana);
  auto* alte = menuBar()->addMenu(QStringLiteral("Alte comenzi"));
  alte->addAction(QStringLiteral("Verifica chei de control"), this, &TStatDePlata::VerificaCheiDeControl);
  alte->addAction(QStringLiteral("Calculeaza total diferente"), this, &TStatDePlata::CalculeazaTotalDiferente);
  MeniuAlteScoli = menuBar()->addMenu(QStringLiteral("Alte scoli"));
  MeniuAlteScoli->setObjectName(QStringLiteral("AlteScoli"));
  MeniuAlteScoli->addAction(QStringLiteral("Preluare de date de la alte scoli"));
  MeniuInterventie = menuBar()->addMenu(QStringLiteral("Interventie"));
  MeniuInterventie->setObjectName(QStringLiteral("Interventie"));
  MeniuInterventie->addAction(QStringLiteral("Recuperaza CNP-uri din arhiva"), this, &TStatDePlata::RecupereazaCNP);
  MeniuInterventie->addAction(QStringLiteral("Reintrodu codurile pentru coloane"), this,
                              &TStatDePlata::ReintroduCodurile);
  MeniuInterventie->addAction(QStringLiteral("Interventie"), this, &TStatDePlata::Interventie);
  Dezvoltare = MeniuInterventie->addMenu(QStringLiteral("Dezvoltare"));
  Dezvoltare->setObjectName(QStringLiteral("Dezvoltare"));
  Dezvoltare->addAction(QStringLiteral("Lista cu angajatii in functii didactice (C:\\CNP.TXT)"), this,
                        &TStatDePlata::ListaDidactici);
  Dezvoltare->addAction(QStringLiteral("Preia datele pentru scoala 17"));
  Dezvoltare->addAction(QStringLiteral("Numara angajatii"), this, &TStatDePlata::NumaraAngajatii);
  Dezvoltare->addAction(QStringLiteral("Calculeaza diferente din rotunjiri"), this,
                        &TStatDePlata::DiferenteDinRotunjiri);
  Dezvoltare->addAction(QStringLiteral("Cheie: pozitia curente +1 +1"), this, &TStatDePlata::CheiePlusUnu);
  auto* verificat = Dezvoltare->addMenu(QStringLiteral("Coloana de verificat"));
  verificat->addAction(QStringLiteral("Salveaza"), this, &TStatDePlata::SalveazaColoanaDeVerificat);
  verificat->addAction(QStringLiteral("Compara"), this, &TStatDePlata::ComparaColoanaDeVerificat);
  auto* despre = Dezvoltare->addMenu(QStringLiteral("Chestii despre coloane"));
  despre->addAction(QStringLiteral("ID-ul special al coloanei"), this, &TStatDePlata::IdSpecialColoana);
  Dezvoltare->addAction(QStringLiteral("Salveaza lista cu codurile de grupe in C:\\Temp\\CoduriGrupe.txt"), this,
                        &TStatDePlata::SalveazaCoduriGrupe);
  Dezvoltare->addAction(QStringLiteral("Salveaza lista cu coloanele in C:\\Temp\\Coloane.txt"), this,
                        &TStatDePlata::SalveazaListaColoane);
  // Stays hidden until Interventie has accepted the access code.
  Dezvoltare->menuAction()->setVisible(false);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->addAction(QStringLiteral("Salveaza tabelul"), this, &TStatDePlata::SalveazaTabelul);
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QPoint(0, 0)); });
  // Kept as a replaceable member and handed to ReintroduCodurile. Without a screen it answers with
  // an empty path, the same as a user who gives up.
  CereCalea = [this](const QString& implicit) {
    if (platform::IsHeadless()) return QString();
    return QInputDialog::getText(this, QStringLiteral("Quendel"),
                                 QStringLiteral("Unde-i fisierul TheFile.txt? (nimic si renunt!)"), QLineEdit::Normal,
                                 implicit);
  };
  connect(SpeedButton3, &QPushButton::clicked, this, &TStatDePlata::Tipareste);

  Stat->SmartDrawCell = [this](QPainter& c, const QString& t, int col, int row, QStyle::State st, const QRect& r,
                               QColor& culoare, bool& gata) {
    // The current cell is drawn as focused even when the keyboard focus is elsewhere, for instance
    // in an editor.
    DeseneazaCelula(c, t, col, row, st & QStyle::State_HasFocus || (Stat->Col() == col && Stat->Row() == row), r,
                    culoare, gata);
  };
  connect(Stat, &printing::TSuperStringGrid::SelectCell, this, &TStatDePlata::SelecteazaCelula);
  connect(Stat, &printing::TSuperStringGrid::TastaPeste, this, &TStatDePlata::TasteazaPeste);
  connect(Stat, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // A double click on a cell that did not become the current one must not open the editor over
    // another cell.
    if (i.column() == Stat->Col() && i.row() == Stat->Row()) Editeaza();
  });
  Stat->installEventFilter(this);
  // The number and the name stay in sight when the grid scrolls sideways,
  // the column titles when it scrolls down a long list.
  Stat->SetFixedCols(2);
  Stat->SetFixedRows(1);

  // Read once for the window's life; it decides on these four buttons and on whether Pregateste
  // shows the prepared grid.
  dezvoltator_ = CitesteModDezvoltator();
  for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button3),
                     static_cast<QWidget*>(BitBtn1)})
    w->setVisible(dezvoltator_);
  const auto titlu = [this] {
    setWindowTitle(platform::FromAnsi(printing::IdentitateUnitate().DenumireUnitate) +
                   QStringLiteral(", Stat de plată a salariilor"));
  };
  // Sets the caption now, then registers the same function so that the caption follows a changed
  // unit name.
  titlu();
  printing::LaSchimbareaIdentitatii(this, titlu);
  resize(1000, 640);
  foundation::CentreazaFereastra(this, false);
  // Must come last: it fills the grid, the memo and the labels made above.
  Deschide();
}

TStatDePlata::~TStatDePlata() {
  // The grid goes with the window: its unshown cells need no text.
  if (doc_) doc_->ParasesteGrila();
}

void TStatDePlata::Deschide() {
  calculation::TImageColection& s = *calculation::StatCurent();
  // A town hall without teaching staff has no other schools to take data from.
  MeniuAlteScoli->menuAction()->setVisible(
      !calculation::ColoanaLasataDeoparte(calculation::EstePrimarie(s.Configurare()), 700, &s.ListaAngajati()));
  const std::optional<int64_t> mpaScris = CitesteMPA();
  const int64_t mpa = mpaScris.value_or(1000);
  // The expected end is the start plus the kept average for each employee: 200 employees at 1000
  // ms give 200 seconds. The progress reports below count down towards it.
  const int64_t t0 = MsDinZi();
  // The time of day read once; after it a steady clock, which costs no look
  // at the time zone for every employee.
  QElapsedTimer ceas;
  ceas.start();
  // Every width is the font metrics' own, each text measured once.
  const printing::TMasuraText latime(*Stat);
  doc_ = std::make_unique<TDocumentStat>(s, latime);
  const int n = s.ListaAngajati().NumarAngajati();
  const int64_t sfarsit = t0 + n * mpa;

  TPleaseWait asteapta;
  asteapta.Label1->setText(QStringLiteral("Calculez statul de plata..."));
  asteapta.Gauge1->setMaximum(n);
  asteapta.Gauge1->setValue(0);
  if (!platform::IsHeadless()) asteapta.Arata();
  // With n - 1 as the maximum, index n - 1 fills the gauge; the lower bound of 0 covers an empty
  // list.
  asteapta.Gauge1->setMaximum(std::max(0, n - 1));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The gauge moves by the percentages it shows and the remaining time by
  // seconds: nothing else of 2,000 updates could be seen.
  int64_t secunde = std::numeric_limits<int64_t>::min();
  doc_->Deschide(Stat->Model(), [&](int i) {
    asteapta.Avanseaza(i);
    const int64_t rest = sfarsit - (t0 + ceas.elapsed());
    if (rest / 1000 != secunde) {
      secunde = rest / 1000;
      asteapta.Panel1->setText(QStringLiteral("Mai dureaza: ") + TextTimpRamas(rest));
    }
  });
  QApplication::restoreOverrideCursor();
  asteapta.hide();

  // Column widths: the larger header line, the names.
  const int W = latime(QStringLiteral(" 99 "));
  for (int c = 2; c < Stat->ColCount(); ++c) {
    const QString& h = Stat->Cells(c, 0);
    // A title such as "Spor|vechime" is drawn on two lines, so each half is measured alone and the
    // wider one, plus 10 pixels, sets the width. W is the lower limit for short titles.
    const int bara = h.indexOf(QLatin1Char('|'));
    const int sus = latime(bara < 0 ? h : h.left(bara)) + 10;
    const int jos = bara < 0 ? sus : latime(h.mid(bara + 1)) + 10;
    Stat->SetColWidth(c, std::max({W, sus, jos}));
  }
  // The number and name columns hold their headers as well as every row.
  const int C = LatimeMaxima(doc_->NumeAngajati(), latime, latime(Stat->Cells(1, 0)));
  Stat->SetColWidth(0, 25 + std::max(latime(QString::number(n)), latime(Stat->Cells(0, 0))));
  Stat->SetColWidth(1, C + 20);

  // After a calculation error the memo covers part of the grid and the opening ends here. The time
  // spent is not kept as an average, and the labels and the widths for the totals are not updated.
  if (doc_->Eroare().Exista) {
    Memo1->setPlainText(doc_->Eroare().Text());
    Memo1->show();
    Memo1->raise();
    return;
  }
  Memo1->hide();
  // Protects the division by the number of employees. 3000 ms for 40 employees give an average of
  // 75.
  if (n > 0) {
    const int64_t medie = ceas.elapsed() / n;
    // The registry is written (and flushed to the disk) only for a new average.
    if (mpaScris != medie) ScrieMPA(medie);
    durataMedie_ = TextDurataMedie(medie);
  }
  ActualizeazaEticheteleSiLatimile();
  // Titles containing '|' take two lines, so the header row gets double height.
  Stat->SetRowHeight(0, Stat->RowHeight(0) * 2);
  // Nothing is paid as 0 without a word.
  ArataSumeFaraExplicatie(doc_->SumeLipsa());
}

void TStatDePlata::ActualizeazaEticheteleSiLatimile() {
  // Columns only grow here: a total that becomes shorter after an edit does not make the grid
  // jump. The first two columns, number and name, keep their widths from the opening.
  for (int c = 2; c < Stat->ColCount(); ++c)
    Stat->SetColWidth(c, std::max(Stat->ColWidth(c), doc_->Totaluri().LatimeColoana(c)));
  Label2->setText(doc_->Fond().Label2);
  Label3->setText(doc_->Fond().Label3);
}

void TStatDePlata::ArataExceptia(const std::exception& e) {
  // The program's own exceptions carry a Unicode message; other exceptions have only what(), read
  // in the local 8-bit encoding.
  if (const auto* x = dynamic_cast<const platform::Exception*>(&e))
    platform::ShowMessage(x->Message());
  else
    platform::ShowMessage(QString::fromLocal8Bit(e.what()));
}

bool TStatDePlata::eventFilter(QObject* o, QEvent* e) {
  if (o == Panel1 && e->type() == QEvent::MouseButtonPress) {
    const auto* m = static_cast<QMouseEvent*>(e);
    const Qt::KeyboardModifiers toate = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;
    // All three modifiers must be held together. The event is not consumed, so the panel still
    // gets its click.
    if ((m->modifiers() & toate) == toate &&
        (m->button() == Qt::LeftButton || m->button() == Qt::RightButton || m->button() == Qt::MiddleButton))
      ComutaCalitatea();
    return false;
  }
  if (o == Memo1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    Memo1->hide();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter is consumed here, so the grid does not also act on it.
    if (o == Stat && enter) {
      Editeaza();
      return true;
    }
    if ((o == Editor || o == Editor2) && (enter || k->key() == Qt::Key_Escape)) {
      // Back to the grid; the editor's exit stores the text (Escape too).
      Stat->setFocus();
      // An editor still visible had no focus-out, for instance in an inactive window, so its text
      // is stored here. The visibility test keeps one edit from being stored twice.
      if (static_cast<QWidget*>(o)->isVisible()) IesireEditor(static_cast<QWidget*>(o));
      return true;
    }
    // The filter of this editor allows digits and the comma only, so a typed dot becomes the
    // decimal comma.
    if (o == Editor2 && k->text() == QLatin1String(".")) {
      Editor2->insert(QStringLiteral(","));
      return true;
    }
  }
  // Leaving an editor by mouse or Tab stores the text as well; a hidden editor has nothing left to
  // store.
  if ((o == Editor || o == Editor2) && e->type() == QEvent::FocusOut && static_cast<QWidget*>(o)->isVisible()) {
    IesireEditor(static_cast<QWidget*>(o));
    return false;
  }
  return QMainWindow::eventFilter(o, e);
}

void TStatDePlata::TasteazaPeste(int col, int row, QKeyEvent* tasta) {
  // Typing over a cell that takes values opens its editor with what was
  // typed in place of the old value; a packed pair has no editor.
  if (!doc_ || !doc_->AcceptaModificari(col, row)) {
    statusBar()->showMessage(QStringLiteral("Valoarea din această celulă nu poate fi modificată."), 4000);
    return;
  }
  QLineEdit* ed = nullptr;
  try {
    // The grid has two columns before the first variable and a header row before the first
    // employee, hence col - 2 and row - 1.
    const int32_t tip = doc_->Variabila(col - 2)->GetTipVariabila(&doc_->Context(row - 1));
    // Type 0 is edited in Editor and type 2 in Editor2; for other types the key is dropped.
    if (tip != 0 && tip != 2) return;
    Editeaza();
    ed = tip == 0 ? static_cast<QLineEdit*>(Editor) : static_cast<QLineEdit*>(Editor2);
  } catch (const std::exception& e) {
    ArataExceptia(e);
    return;
  }
  // Editeaza may have opened nothing, or shown an error; the key must not go to a hidden field.
  if (!ed->isVisible()) return;
  ed->clear();
  // The key is sent again as an event rather than inserted as text, so it passes the editor's own
  // checks and eventFilter: a first "." still turns into a comma.
  QKeyEvent copie(QEvent::KeyPress, tasta->key(), tasta->modifiers(), tasta->text());
  QCoreApplication::sendEvent(ed, &copie);
}

void TStatDePlata::Editeaza() {
  const int col = Stat->Col(), row = Stat->Row();
  try {
    // The document decides what Enter does on the cell: nothing, a change stored at once, or an
    // editor to open. After a stored change the labels and widths must follow, as they do after an
    // edit.
    const TEditare ce = doc_->Enter(Stat->Model(), col, row);
    if (ce == TEditare::Nimic) return;
    if (ce == TEditare::Stocat) {
      ActualizeazaEticheteleSiLatimile();
      return;
    }
    QLineEdit* ed = ce == TEditare::Editor ? static_cast<QLineEdit*>(Editor) : static_cast<QLineEdit*>(Editor2);
    // The editor stands over the cell: bring it into sight, right of the fixed columns.
    Stat->scrollTo(Stat->Model().index(row, col));
    // Taken after the scrolling, since that moves the cell's rectangle.
    const QRect r = Stat->CellRect(col, row);
    ed->setGeometry(r.x(), r.y(), r.width() + 2, r.height() + 4);
    // Column and row packed in one number: column 12 of row 35 gives 35012, which IesireEditor
    // splits again with / and %. The columns must therefore stay below 1000.
    ed->setProperty("Tag", col + row * 1000);
    // A character refused while typing names the column.
    foundation::DenumesteCampul(ed, doc_->NumeColoana(Stat->Model(), col));
    // A refusal remembered from an earlier edit would make IesireEditor throw away the new text.
    foundation::UitaRefuzul(ed);
    const int64_t v = doc_->Valoare(col, row);
    if (ce == TEditare::Editor)
      Editor->SetIntValue(v);
    else
      Editor2->setText(TextCelula(2, v));
    ed->show();
    ed->raise();
    ed->setFocus();
    ed->selectAll();
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

// Ends an edit: hides the editor, converts its text and stores the value in the cell named by the
// tag. Enter, Escape and the loss of focus all arrive here, so no key abandons a typed value.
void TStatDePlata::IesireEditor(QWidget* ed) {
  const int tag = ed->property("Tag").toInt();
  // Cleared before hide(), so a focus-out caused by the hiding comes back with 0 and stops at the
  // test below.
  ed->setProperty("Tag", 0);
  ed->hide();
  const int row = tag / 1000, col = tag % 1000;
  if (row <= 0 || col <= 1) return;
  // A character refused while typing (said then, naming the column): the
  // rest of the text is not the value typed, so the cell keeps its own.
  if (foundation::TextRefuzatInCamp(ed)) return;
  try {
    int32_t v = 0;
    try {
      // The integer editor and the decimal one have converters of their own; a text that fails
      // leaves the cell unchanged, because the exception skips the storing.
      v = ed == Editor ? ValoareIntreagaTastata(Editor->text()) : ValoareZecimalaTastata(Editor2->text());
    } catch (const platform::EConvertError& e) {
      // A text no cell can hold is said with the column it was typed in.
      throw platform::EConvertError(
          QStringLiteral("Coloana \"%1\": %2").arg(doc_->NumeColoana(Stat->Model(), col), e.Message()));
    }
    doc_->Stocheaza(Stat->Model(), col, row, v);
    ActualizeazaEticheteleSiLatimile();
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TStatDePlata::SelecteazaCelula(int col, int row) {
  // The header, the number and name columns and rows that are not an employee's cannot be changed,
  // so the button goes dark without asking further.
  if (!doc_ || col < 2 || row == 0 || !doc_->CelulaDeAngajat(col, row)) {
    statusBar()->showMessage(QString());
    SpeedButton2->setEnabled(false);
    return;
  }
  try {
    SpeedButton2->setEnabled(doc_->AcceptaModificari(col, row));
  } catch (const platform::Exception&) {
    // The selection moves with every arrow key, so an error in this check only disables the button
    // instead of showing a message.
    SpeedButton2->setEnabled(false);
  }
}

void TStatDePlata::DeseneazaCelula(QPainter& p, const QString& text, int col, int row, bool focus, const QRect& r,
                                   QColor& culoare, bool& gata) {
  gata = true;
  const QPalette pal = palette();
  const int ultim = Stat->RowCount() - 1;
  // The total, when the document has one, is the last row of the grid.
  const bool total = doc_ && doc_->AreTotal() && row == ultim;
  culoare = focus ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
  // The order of the tests sets the priority: the current cell keeps the highlight, the tint for
  // typed values replaces the fixed colour, and that one replaces the plain base.
  if (!focus && (col < 2 || row == 0 || total)) culoare = pal.color(QPalette::ToolTipBase);
  // Cells that take typed values, and the headers of their columns, are tinted.
  if (!focus && doc_ && (row == 0 ? doc_->ColoanaEditabila(col) : doc_->CelulaEditabila(col, row)))
    culoare = printing::CuloareEditabila();
  p.fillRect(r, culoare);
  p.setPen(focus ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
  // Keeps a long text from running into the neighbouring cells; lifted at the end, as the painter
  // goes on to other cells.
  p.setClipRect(r);
  const int bara = text.indexOf(QLatin1Char('|'));
  if (bara >= 0) {
    const int h = p.fontMetrics().height();
    // The two halves meet at the middle of the cell: with a centre at 20 and a font height of 15
    // they start at 5 and 20.
    const int y = r.center().y() - h;
    p.drawText(QRect(r.x(), y, r.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, text.left(bara));
    p.drawText(QRect(r.x(), y + h, r.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, text.mid(bara + 1));
  } else {
    p.drawText(r, Qt::AlignCenter, text);
  }
  const QColor argintiu(0xC0, 0xC0, 0xC0);
  // Inner borders are single silver lines. Double black ones frame the table, close the name
  // column and set off the header and the total; the two lines lie one or two pixels apart.
  if (col > 0) {
    p.setPen(argintiu);
    p.drawLine(r.topLeft(), r.bottomLeft());
  } else {
    p.setPen(Qt::black);
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.drawLine(r.left() + 2, r.top(), r.left() + 2, r.bottom());
  }
  p.setPen(Qt::black);
  if (col == 1) {
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom());
  }
  if (col == Stat->ColCount() - 1) {
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.right() - 2, r.top(), r.right() - 2, r.bottom());
  }
  // Row 1 is included so that its upper edge closes the header from below.
  if (row == 0 || row == 1 || total) {
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top() + 2, r.right(), r.top() + 2);
  } else {
    p.setPen(argintiu);
    p.drawLine(r.topLeft(), r.topRight());
  }
  if (total) {
    p.setPen(Qt::black);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
  }
  p.setClipping(false);
}

void TStatDePlata::Tipareste() {
  try {
    // Nothing is printed when the preparation was refused, cancelled or ended on an error.
    if (Pregateste()) TiparesteUltimaGrila();
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

// Fills pregatire_ for printing and answers whether it may be printed. The order matters: checks
// and questions come before the costly preparation, and the totals are written only after it has
// succeeded.
bool TStatDePlata::Pregateste() {
  // The statement must still hold the objects this window took, before
  // anything is prepared, written or printed.
  doc_->VerificaObiectele();
  // A column without a title stops the printing, and its number is named so that the user can find
  // it.
  for (int c = 0; c < Stat->ColCount(); ++c)
    if (Stat->Cells(c, 0).isEmpty()) {
      platform::Question q;
      q.Caption = QStringLiteral("Error");
      q.Lines = {QStringLiteral("Ups! Coloana %1 nu are nume!\n\rAceasta coloana ar putea fi un spor sau o retinere "
                                "configurata de dumneavoastra...")
                     .arg(c)};
      q.Buttons = {QStringLiteral("OK")};
      platform::Ask(q);
      return false;
    }
  ArataSumeFaraExplicatie(doc_->Stat(), doc_->Perechi());
  TForm6& f6 = Form6();
  f6.Arata();
  // Leaving the options window by cancelling ends here, with the earlier contents of pregatire_
  // still in place.
  if (f6.Anulat) return false;
  calculation::TImageColection& s = doc_->Stat();
  TPleaseWait asteapta(this);
  asteapta.Label1->setText(QStringLiteral("Pregatesc pentru listare. Va rog asteptati..."));
  asteapta.Label2->clear();
  asteapta.Gauge1->setRange(0, s.ListaAngajati().NumarAngajati());
  if (!platform::IsHeadless()) asteapta.Arata();
  try {
    // The qualifier is needed: the member function of the same name would hide the free one.
    month::PregatesteListarea(s, f6.Selectie, f6.CheckBox8->isChecked(), pregatire_,
                              [&](int i) { asteapta.Gauge1->setValue(i); });
  } catch (const std::exception& e) {
    asteapta.hide();
    ArataExceptia(e);
    // A preparation that ended on an error prints nothing.
    return false;
  }
  asteapta.hide();
  // Belongs to the preparation, so the "!!" button writes these totals too, although it prints
  // nothing.
  ScrieArchkey(s.CaleDate(), pregatire_.TotaluriGenerale, s.DateLunaCurenta().FLuna, s.DateLunaCurenta().FAn);
  if (dezvoltator_) {
    // Created at the first preparation and reused afterwards; the window owns it.
    if (!GrilaListare) {
      GrilaListare = new printing::TSuperStringGrid(this);
      GrilaListare->setObjectName(QStringLiteral("GrilaListare"));
    }
    auto& m = GrilaListare->Model();
    m.IncepeActualizarea();
    m.SetRowCount(static_cast<int>(pregatire_.Grila.size()));
    // The first row gives the number of columns; an empty result gives none, so Grila[0] is not
    // touched.
    m.SetColCount(pregatire_.Grila.empty() ? 0 : static_cast<int>(pregatire_.Grila[0].size()));
    for (size_t r = 0; r < pregatire_.Grila.size(); ++r)
      for (size_t c = 0; c < pregatire_.Grila[r].size(); ++c)
        m.SetCells(static_cast<int>(c), static_cast<int>(r), platform::FromAnsi(pregatire_.Grila[r][c]));
    m.TerminaActualizarea();
    GrilaListare->setGeometry(centralWidget()->geometry());
    GrilaListare->show();
  }
  return true;
}

// Prints whatever the last preparation left in pregatire_. It shows its own errors because "P_"
// calls it directly, with no handler around it.
void TStatDePlata::TiparesteUltimaGrila() {
  try {
    TiparesteStatul(doc_->Stat(), pregatire_);
  } catch (const printing::EPrintFail& e) {
    platform::ShowMessage(e.Message(), QStringLiteral("Eroare"));
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

// Runs a menu or button command and shows whatever it throws. Qt does not support exceptions that
// leave a slot, so the body of a command must stay inside this call.
template <typename F>
void TStatDePlata::Comanda(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TStatDePlata::PregatesteListarea() {
  Comanda([this] { Pregateste(); });
}

void TStatDePlata::Multiplica() {
  Comanda([this] { MultiplicaAngajatii(doc_->Stat()); });
}

void TStatDePlata::ScrieIdSpeciale() {
  Comanda([this] {
    calculation::TImageColection& s = doc_->Stat();
    // The ids replace the texts of the first row under the header; the second bound stops at the
    // last grid column if the document has more variables.
    for (int i = 0; i < doc_->NumarColoane() && i + 2 < Stat->ColCount(); ++i)
      Stat->SetCells(i + 2, 1, QString::number(doc_->Variabila(i)->GetSpecialID()));
    std::vector<platform::AnsiString> nume;
    for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i)
      nume.push_back(s.ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1());
    data::ScrieLiniiText(QStringLiteral("C:\\nume.txt"), nume);
  });
}

void TStatDePlata::SalveazaTabelul() {
  Comanda([this] { month::SalveazaTabelul(Stat->Model()); });
}

void TStatDePlata::CalculeazaTotalDiferente() {
  Comanda([this] {
    month::CalculeazaTotalDiferente(doc_->Stat());
    platform::ShowMessage(QStringLiteral("gata!"));
  });
}

void TStatDePlata::RecupereazaCNP() {
  Comanda([this] {
    // The access code is asked for first; without it the statement is not touched.
    if (CereCodulDeAcces(this)) month::RecupereazaCNP(doc_->Stat());
  });
}

void TStatDePlata::ReintroduCodurile() {
  Comanda([this] {
    if (CereCodulDeAcces(this)) month::ReintroduCodurile(doc_->Stat(), CereCalea);
  });
}

void TStatDePlata::Interventie() {
  Comanda([this] {
    // The submenu stays visible until the window is closed.
    if (CereCodulDeAcces(this)) Dezvoltare->menuAction()->setVisible(true);
  });
}

void TStatDePlata::SeteazaCalitatea(int16_t Valoare) {
  Comanda([Valoare] { printing::ScriePrintQuality(Valoare); });
}

void TStatDePlata::ComutaCalitatea() {
  // The first button stands for all five, which are shown and hidden together.
  const bool vizibile = !RadioButton1->isVisible();
  for (QWidget* w :
       std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3, RadioButton4, SpeedButton5})
    w->setVisible(vizibile);
  statusBar()->showMessage(QStringLiteral("Durata medie per angajat = ") + durataMedie_);
}

void TStatDePlata::ListaDidactici() {
  Comanda([this] {
    month::ListaDidactici(doc_->Stat());
    platform::ShowMessage(QStringLiteral("Lista C:\\CNP.TXT a fost generata ..."));
  });
}

void TStatDePlata::NumaraAngajatii() {
  Comanda([this] {
    platform::ShowMessage(QStringLiteral("Nr angajati: %1").arg(doc_->Stat().ListaAngajati().NumarAngajati()));
  });
}

void TStatDePlata::DiferenteDinRotunjiri() {
  Comanda([this] {
    data::TListaFunctii& f = *doc_->Stat().ListaFunctii();
    platform::ShowMessage(QString::number(f.GetFunctie(f.IndexDupaNume("Profesor"))->Salar(0, 0)));
  });
}

void TStatDePlata::CheiePlusUnu() {
  Comanda([this] {
    for (const QString& t : VerificaCheiaPlusUnu(Stat->Model(), Stat->Col())) platform::ShowMessage(t);
  });
}

void TStatDePlata::SalveazaColoanaDeVerificat() {
  Comanda([this] {
    month::SalveazaColoanaDeVerificat(Stat->Model(), Stat->Col());
    platform::ShowMessage(QStringLiteral("a... gata!"));
  });
}

void TStatDePlata::ComparaColoanaDeVerificat() {
  Comanda([this] {
    month::ComparaColoanaDeVerificat(Stat->Model(), Stat->Col(), [](const QString& t) { platform::ShowMessage(t); });
  });
}

void TStatDePlata::IdSpecialColoana() {
  Comanda([this] {
    // The number and name columns have no variable behind them, so the index is negative there and
    // the command does nothing.
    const int i = Stat->Col() - 2;
    if (i < 0 || i >= doc_->NumarColoane()) return;
    Stat->SetCells(0, 0, QStringLiteral("Test"));
    const calculation::TColoanaVirtuala& c = doc_->Stat().LiniaDeCalcul.Coloana(i);
    setWindowTitle(platform::FromAnsi(c.NumeColoana) + QStringLiteral("  ") +
                   QString::number(c.GetSpecialIdVariabila()) + QStringLiteral("  (grupa ") + QString::number(c.Grupa) +
                   QStringLiteral(")"));
  });
}

void TStatDePlata::SalveazaCoduriGrupe() {
  Comanda([this] {
    month::SalveazaCoduriGrupe(doc_->Stat());
    platform::ShowMessage(QStringLiteral("Am salvat"));
  });
}

void TStatDePlata::SalveazaListaColoane() {
  Comanda([this] {
    month::SalveazaListaColoane(doc_->Stat());
    platform::ShowMessage(QStringLiteral("Am salvat"));
  });
}

void TStatDePlata::VerificaCheiDeControl() {
  try {
    doc_->VerificaObiectele();
    month::VerificaCheiDeControl(Stat->Model(), doc_->Coloane(),
                                 doc_->Stat().Configurare()->Inregistrare()->GetCoeficientContributieCas1());
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

// Lets the user pick one of the editable columns and answers with its index in the calculation
// line, or -1 if none was picked.
int TStatDePlata::ColoanaAleasa(const QString&) {
  doc_->VerificaObiectele();
  calculation::TImageColection& s = doc_->Stat();
  std::vector<std::pair<QString, int>> lista;
  // The column's own index travels with its name, because the list skips columns and its positions
  // differ from theirs.
  for (int i : ColoaneEditabile(s)) lista.push_back({platform::FromAnsi(s.LiniaDeCalcul.Coloana(i).NumeColoana), i});
  TForm19& f = Form19();
  f.Umple(lista);
  const int r = f.ShowModal();
  // Results from 10000 up carry the chosen item: 10003 is item 3. Smaller ones mean that the
  // window was left without a choice.
  return r >= 10000 ? f.ColoanaItemului(r - 10000) : -1;
}

void TStatDePlata::ExportColoana() {
  try {
    const int c = ColoanaAleasa(QString());
    // Without a screen no file can be chosen, so the command ends before the dialog.
    if (c < 0 || platform::IsHeadless()) return;
    const QString f = foundation::ChooseFile(
        this, {QStringLiteral("SaveDialogColoana"), QStringLiteral("Numele fisierului"),
               QStringLiteral("Fisiere text (*.txt)"), calculation::DosarulInstitutiei(), true, QStringLiteral("txt")});
    if (f.isEmpty()) return;
    // A name that does not already end in ".txt" gets the ending.
    ExportaColoana(doc_->Stat(), c, platform::WindowsPath(f.endsWith(QLatin1String(".txt")) ? f : f + ".txt"));
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TStatDePlata::ImportColoana() {
  try {
    const int c = ColoanaAleasa(QString());
    if (c < 0 || platform::IsHeadless()) return;
    const QString f =
        foundation::ChooseFile(this, {QStringLiteral("OpenDialogColoana"), QStringLiteral("Selectati un fisier text"),
                                      QStringLiteral("Fisiere text (*.txt)"), calculation::DosarulInstitutiei()});
    if (f.isEmpty()) return;
    platform::ShowMessage(ImportaColoana(doc_->Stat(), c, platform::WindowsPath(f)));
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TStatDePlata::StergeColoana() {
  try {
    const int c = ColoanaAleasa(QString());
    // A given-up choice is -1 and must not reach the deletion.
    if (c >= 0) month::StergeColoana(doc_->Stat(), c);
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

TStatDePlata* DeschideStatulDePlata(QWidget* FereastraLunii) {
  // If the constructor throws, the month window has not been hidden yet and stays usable. The new
  // window has no parent and deletes itself when closed.
  auto* w = new TStatDePlata;
  w->setAttribute(Qt::WA_DeleteOnClose, true);
  w->FereastraLunii = FereastraLunii;
  w->show();
  if (FereastraLunii) foundation::GiveWay(FereastraLunii);
  return w;
}

TStatDePlata* TStatDePlata::Inlocuieste(QWidget* FereastraLuniiNoua) {
  // Set before close(), so closeEvent does not bring back the month window while the new statement
  // takes over.
  Inlocuit = true;
  FereastraLunii = FereastraLuniiNoua;
  auto* w = new TStatDePlata;
  w->setAttribute(Qt::WA_DeleteOnClose, true);
  w->FereastraLunii = FereastraLuniiNoua;
  // Shown before this window closes, since by default a Qt application quits when its last visible
  // window is closed.
  w->show();
  close();
  return w;
}

void TStatDePlata::closeEvent(QCloseEvent* e) {
  // The month window hidden at the opening returns here, unless another statement window has taken
  // this one's place.
  if (!Inlocuit && FereastraLunii) FereastraLunii->show();
  QMainWindow::closeEvent(e);
}

}  // namespace month

#include "moc_StatDePlata.cpp"
