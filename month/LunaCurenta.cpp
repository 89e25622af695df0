/*
 * The current-month window: it builds its pages of commands and settings, fills them from the
 * configuration and the month, and starts the month's work. Construieste makes the widgets and
 * connections, then FormCreate loads the data, and incarcat_ keeps the check boxes from writing to
 * the month before that loading is done. Commands pass through RuleazaComanda, which can save
 * first and which shows what fails. The column page works on a copy, coloane_, that is read when
 * page 1 opens and written back when it is left or the window closes. A change of institution
 * replaces the whole window instead of refilling it, with schimbare_ telling the old one not to
 * bring the menu back.
 */
#include "month/LunaCurenta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "foundation/WindowGuards.h"
#include "foundation/forms/CommandButton.h"
#include "month/ComenziLunii.h"
#include "month/FluturasiText.h"
#include "month/InchidereLuna.h"
#include "month/ListeleLunii.h"
#include "month/StatDePlata.h"
#include "month/StepNextMonth.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "printing/Form21.h"
#include "printing/Form4.h"
#include "shell/Autosalvare.h"
#include "shell/Deschizatori.h"
#include "shell/Erori.h"
#include "shell/QuickChangeSDP.h"
#include "shell/Unitate.h"

namespace month {

// Points to the newest window: the constructor sets it, so while one window replaces another it
// already names the new one.
TLunaCurenta* FereastraLunaCurenta = nullptr;

namespace {

// These captions are also keys: Comanda finds a command by its exact caption, so a command is
// created and looked up with the same text.
const QString kSTAT = QStringLiteral("STAT DE SALARII");
const QString kFUNCTIUNI = QStringLiteral("STAT DE FUNCTIUNI");
const QString kCENTRALIZATOR = QStringLiteral("CENTRALIZATOR");
const QString kTIPARESTE = QStringLiteral("Tipareste");

// The command images: a coloured tile per index (8 generic bank, 11 BCR, 12
// BRD, 13 BancPost).
QList<QPixmap> ImaginiComenzi() {
  // Fourteen colours, indices 0 to 13. The command table and the bank pictures (8, 11, 12, 13)
  // index this list directly, so shortening it would leave those indices without an image.
  static const QColor culori[] = {QColor(0, 90, 160),  QColor(0, 130, 60), QColor(150, 60, 0), QColor(110, 0, 130),
                                  QColor(0, 120, 120), QColor(160, 0, 40), QColor(90, 90, 0),  QColor(60, 60, 60),
                                  QColor(0, 70, 140),  QColor(120, 80, 0), QColor(0, 100, 40), QColor(200, 160, 0),
                                  QColor(0, 60, 150),  QColor(220, 120, 0)};
  QList<QPixmap> l;
  for (const QColor& c : culori) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(c);
    g.setPen(c.darker(150));
    g.drawRoundedRect(2, 2, 28, 28, 6, 6);
    g.setBrush(Qt::white);
    g.setPen(Qt::NoPen);
    g.drawRect(9, 9, 14, 3);
    g.drawRect(9, 15, 14, 3);
    g.drawRect(9, 21, 9, 3);
    l << p;
  }
  return l;
}

// The 40 x 20 images of the column flags: left green (payroll statement),
// right blue (summary); flag 2 both, framed as fixed.
QList<QPixmap> ImaginiColoane() {
  QList<QPixmap> l;
  // The position in the list is the flag itself. Flag 0 leaves both squares white, 1 fills the
  // green one, 3 the blue one, 2 and 4 both; 2 differs from 4 by the black frame.
  for (int flag = 0; flag <= 4; ++flag) {
    QPixmap p(40, 20);
    p.fill(Qt::white);
    QPainter g(&p);
    const bool verde = flag == 1 || flag == 2 || flag == 4;
    const bool albastru = flag == 2 || flag == 3 || flag == 4;
    g.setPen(QColor(128, 128, 128));
    g.setBrush(verde ? QColor(0, 170, 0) : Qt::white);
    g.drawRect(3, 2, 15, 15);
    g.setBrush(albastru ? QColor(0, 80, 220) : Qt::white);
    g.drawRect(23, 2, 15, 15);
    if (flag == 2) {
      g.setPen(QPen(Qt::black, 2));
      g.setBrush(Qt::NoBrush);
      g.drawRect(1, 1, 38, 18);
    }
    l << p;
  }
  return l;
}

QString TextLinie(const TColoanaLunii& c) { return platform::FromAnsi(c.Nume); }

}  // namespace

// The order counts: stat_ must be set before FormCreate, which passes through the column page and
// so reads and writes the columns by way of stat_. The window deletes itself when closed, so a
// pointer to it must not be used once it is gone.
TLunaCurenta::TLunaCurenta(QWidget* Meniu) : QWidget(nullptr), meniu_(Meniu) {
  setObjectName(QStringLiteral("LunaCurenta"));
  setWindowTitle(QStringLiteral("Quendel - Luna curenta"));
  setAttribute(Qt::WA_DeleteOnClose, true);
  FereastraLunaCurenta = this;
  // The statement is kept from the moment of opening. When the institution changes, the old window
  // still writes its columns back to its own statement and not to the one that has become current.
  stat_ = calculation::StatCurent();
  Construieste();
  FormCreate();
}

TLunaCurenta::~TLunaCurenta() {
  // A replacement window may have taken the pointer over before this one is destroyed; clearing it
  // without the test would lose the new window.
  if (FereastraLunaCurenta == this) FereastraLunaCurenta = nullptr;
}

// Creates a command and records it in comenzi_, where Comanda will look for it. The command
// receives the address of imagini_, not a copy, and Construieste fills that list before the first
// call. Placing the command on the page is left to the caller.
foundation::TColorMenuMainCommand* TLunaCurenta::AdaugaComanda(QWidget* Pagina, const QString& Caption,
                                                               const QString& Caption2, int Imagine) {
  auto* c = new foundation::TColorMenuMainCommand(Pagina);
  c->setObjectName(Caption);
  c->SetCaption(Caption);
  c->SetCaption2(Caption2);
  c->ListaImagini = &imagini_;
  c->SetIndexImagine(Imagine);
  c->setMinimumSize(360, 49);
  c->IdleBackColor = QColor(255, 255, 240);
  c->FocusBackColor = QColor(255, 240, 200);
  // Dark on the pale hover colour: the system's highlighted text is white.
  c->FocusCommndFontColor = QColor(0, 0, 128);
  c->FocusTipFontColor = QColor(128, 0, 0);
  comenzi_ << c;
  return c;
}

// Returns the first command with exactly this caption, or nullptr. Callers in this class use the
// result without testing it, so a caption changed in the command table has to be changed in its
// lookups too, down to the double spaces of "STAT  DE  AVANS".
foundation::TColorMenuMainCommand* TLunaCurenta::Comanda(const QString& Caption) const {
  for (auto* c : comenzi_)
    if (c->Caption() == Caption) return c;
  return nullptr;
}

// Makes the widgets, menus and connections without reading the month; the handlers that need month
// data fetch it when they run. What depends on the configuration, such as the bank commands and
// the bank menu's entries, is left empty here and filled by FormCreate.
void TLunaCurenta::Construieste() {
  imagini_ = ImaginiComenzi();
  imaginiColoane_ = ImaginiColoane();
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  QuickChangeSDP1 = new shell::TQuickChangeSDP(this);
  QuickChangeSDP1->setObjectName(QStringLiteral("QuickChangeSDP1"));
  QuickChangeSDP1->OnChange = [this] { SchimbaUnitatea(); };
  l->addWidget(QuickChangeSDP1);

  // The header's labels are placed by hand: each follows the right edge of
  // the one before it.
  auto* antet = new QWidget(this);
  antet->setObjectName(QStringLiteral("Antet"));
  antet->setFixedHeight(48);
  antet->setAutoFillBackground(true);
  QPalette pal = antet->palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 96));
  pal.setColor(QPalette::WindowText, Qt::white);
  antet->setPalette(pal);
  QFont mare = font();
  mare.setPointSize(11);
  mare.setBold(true);
  // Makes a header label without placing it, since ActualizeazaAntet sets the positions once the
  // texts are known. With clic true the label gets the event filter through which a left click
  // starts closing the month.
  auto eticheta = [&](const char* nume, const QString& text, bool clic) {
    auto* e = new QLabel(text, antet);
    e->setObjectName(QLatin1String(nume));
    e->setFont(mare);
    if (clic) {
      e->setCursor(Qt::PointingHandCursor);
      e->installEventFilter(this);
    }
    return e;
  };
  Label1 = eticheta("Label1", QStringLiteral("Luna curentă:"), false);
  LunaLabel = eticheta("LunaLabel", QString(), true);
  AnLabel = eticheta("AnLabel", QString(), true);
  Label2 = eticheta("Label2", QStringLiteral("Numarul de zile lucratoare:"), false);
  ZileLabel = eticheta("ZileLabel", QString(), true);
  TimpulInapoi = new QPushButton(QStringLiteral("Timpul inapoi"), antet);
  TimpulInapoi->setObjectName(QStringLiteral("TimpulInapoi"));
  connect(TimpulInapoi, &QPushButton::clicked, this, [this] { FaCeva(); });
  l->addWidget(antet);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // The tab bar's scroll arrows are for the mouse: the keys move between the
  // pages themselves (arrows on the tab bar, Ctrl+Tab anywhere).
  for (QToolButton* b : PageControl1->tabBar()->findChildren<QToolButton*>()) b->setFocusPolicy(Qt::NoFocus);
  l->addWidget(PageControl1, 1);

  // "Documente"
  Documente = new QWidget;
  Documente->setObjectName(QStringLiteral("Documente"));
  auto* ld = new QVBoxLayout(Documente);
  ld->setSpacing(2);
  struct Def {
    QString c1, c2;
    int img;
  };
  // The rows are in display order: first caption, second caption, index into imagini_. The empty
  // second captions are filled by FormCreate, which also hides the last three rows and replaces
  // the second caption of "STAT  DE  AVANS".
  const Def defs[] = {{kSTAT, QStringLiteral("pentru luna curenta"), 0},
                      {ComandaFelPrestatii, QStringLiteral("pentru declaratia de pensii"), 1},
                      {kFUNCTIUNI, QStringLiteral("valabil incepand cu luna curenta"), 2},
                      {ComandaStateDeAvans, QStringLiteral("format A4"), 3},
                      {ComandaFluturasi, QString(), 4},
                      {kCENTRALIZATOR, QString(), 5},
                      {kTIPARESTE, QStringLiteral("pentru banca"), 8},
                      {ComandaListaNominala, QStringLiteral("(include toti angajatii)"), 6},
                      {ComandaSalariul13, QStringLiteral("preluat din arhiva"), 7},
                      {QStringLiteral("Copiaza pentru"), QStringLiteral("centralizare"), 9},
                      {ComandaListaSemnaturi, QStringLiteral("(numai pentru angajatii care au rest de plata)"), 10},
                      {QStringLiteral("DEFINESTE COLOANE"), QStringLiteral("pentru fluturasii mod TEXT"), 4},
                      {QStringLiteral("STAT  DE  AVANS"), QStringLiteral("+ o retinere"), 3},
                      {QStringLiteral("Prima 2%"), QStringLiteral("pentru mai multe luni"), 5}};
  for (const Def& d : defs) ld->addWidget(AdaugaComanda(Documente, d.c1, d.c2, d.img));
  ld->addStretch();

  // Ties an action to a command already in the table. A caption missing there would make Comanda
  // return nullptr, so this has to run after the loop that creates the commands.
  auto leaga = [this](const QString& caption, std::function<void()> f) {
    connect(Comanda(caption), &foundation::TColorMenuMainCommand::OnClick, this, std::move(f));
  };
  // The second argument of RuleazaComanda decides whether the data is saved before the action;
  // here it is, while ComandaFelPrestatii below starts without saving.
  leaga(kSTAT, [this] { RuleazaComanda([this] { StatDeSalarii(); }, true); });
  leaga(ComandaFelPrestatii, [this] { RuleazaComanda([this] { PornesteComanda(ComandaFelPrestatii); }, false); });
  leaga(kFUNCTIUNI, [this] {
    RuleazaComanda(
        [this] {
          // The callback is handed over and may run after this window has been deleted; the
          // QPointer then reads as null and nothing is shown. The window gives way only if
          // StatDeFunctiuni returned true.
          QPointer<TLunaCurenta> eu(this);
          if (printing::StatDeFunctiuni([eu] {
                if (eu) eu->show();
              }))
            foundation::GiveWay(this);
        },
        true);
  });
  leaga(ComandaStateDeAvans, [this] { RuleazaComanda([this] { PornesteComanda(ComandaStateDeAvans); }, true); });
  leaga(ComandaFluturasi, [this] { RuleazaComanda([this] { Fluturasi(); }, true); });
  leaga(kCENTRALIZATOR, [this] {
    // The variant is read at the click, so the last choice from the right-click menu is the one
    // used.
    RuleazaComanda([] { printing::CentralizatorSalarii(calculation::DateLunaCurenta().VariantaCentralizator); }, true);
  });
  MeniuBanci = new QMenu(this);
  MeniuBanci->setObjectName(QStringLiteral("MeniuBanci"));
  leaga(kTIPARESTE, [this] {
    RuleazaComanda(
        [this] {
          // Under the mouse when clicked; under the command's caption when started from the keyboard.
          foundation::TColorMenuMainCommand* c = Comanda(kTIPARESTE);
          const QPoint cursor = QCursor::pos();
          const bool subMouse = c->rect().contains(c->mapFromGlobal(cursor));
          MeniuBanci->popup(subMouse ? cursor : c->mapToGlobal(QPoint(c->CaptionX(), c->height())));
        },
        true);
  });
  leaga(ComandaListaNominala, [this] { RuleazaComanda([this] { PornesteComanda(ComandaListaNominala); }, false); });
  leaga(ComandaSalariul13, [this] { RuleazaComanda([this] { PornesteComanda(ComandaSalariul13); }, true); });
  // Here the caption and the command name differ: the button reads "Copiaza pentru", but the
  // request goes out under ComandaCopiazaCentralizare.
  leaga(QStringLiteral("Copiaza pentru"),
        [this] { RuleazaComanda([this] { PornesteComanda(ComandaCopiazaCentralizare); }, false); });
  leaga(ComandaListaSemnaturi, [this] { RuleazaComanda([this] { PornesteComanda(ComandaListaSemnaturi); }, false); });

  // Right-click menus of "FLUTURASI" and "CENTRALIZATOR".
  MeniuFluturasi = new QMenu(this);
  MeniuFluturasi->setObjectName(QStringLiteral("MeniuFluturasi"));
  // The position is the variant number that Fluturasi later checks against 0 to 5. "Fluturasi mod
  // text 3 pe pagina", for example, is entry 3 and is stored as 3.
  const QString fl[] = {
      QStringLiteral("Fluturasi grafici 4 pe pagina A4"), QStringLiteral("Fluturasi grafici 6 pe pagina A4"),
      QStringLiteral("Fluturasi mod text 2 pe pagina"),   QStringLiteral("Fluturasi mod text 3 pe pagina"),
      QStringLiteral("Fluturasi mod text 4 pe pagina"),   QStringLiteral("Fluturasi mod text 5 pe pagina")};
  // Choosing an entry stores the variant in the month and changes the second caption; the slips
  // themselves start when the command is clicked.
  for (int v = 0; v < 6; ++v)
    connect(MeniuFluturasi->addAction(fl[v]), &QAction::triggered, this, [this, v] {
      calculation::DateLunaCurenta().VariantaFluturasi = v;
      Comanda(ComandaFluturasi)->SetCaption2(TextFluturasiDinMeniu(v));
    });
  // The text slips' own windows: their options and the columns' short names.
  MeniuFluturasi->addSeparator();
  MeniuFluturasi->addAction(QStringLiteral("Fluturasi mod TEXT..."), this, [] { ArataOptiunileFluturasilorText(); })
      ->setObjectName(QStringLiteral("FluturasiModText"));
  MeniuFluturasi
      ->addAction(QStringLiteral("Denumirile rubricilor pentru fluturasii mod text..."), this,
                  [] { ArataDenumirileColoanelor(); })
      ->setObjectName(QStringLiteral("DenumiriRubrici"));
  MeniuCentralizator = new QMenu(this);
  MeniuCentralizator->setObjectName(QStringLiteral("MeniuCentralizator"));
  // Entry 0 is the narrow A4 form and entry 1 the extended one; the number goes into
  // VariantaCentralizator and is passed on when the command runs.
  const QString ce[] = {QStringLiteral("Centralizator A4 (restrans)"), QStringLiteral("Centralizator format extins")};
  for (int v = 0; v < 2; ++v)
    connect(MeniuCentralizator->addAction(ce[v]), &QAction::triggered, this, [this, v] {
      calculation::DateLunaCurenta().VariantaCentralizator = v;
      Comanda(kCENTRALIZATOR)->SetCaption2(TextCentralizator(v));
    });
  // Qt sends customContextMenuRequested only under the CustomContextMenu policy. Its point is
  // relative to the command, hence the mapping to screen coordinates before the menu opens.
  for (auto* c : {Comanda(ComandaFluturasi), Comanda(kCENTRALIZATOR)}) {
    c->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* m = c == Comanda(ComandaFluturasi) ? MeniuFluturasi : MeniuCentralizator;
    connect(c, &QWidget::customContextMenuRequested, this, [c, m](const QPoint& p) { m->popup(c->mapToGlobal(p)); });
  }
  MeniuRetineriAvans = new QMenu(this);
  MeniuRetineriAvans->setObjectName(QStringLiteral("MeniuRetineriAvans"));
  auto* scrollDoc = new QScrollArea;
  // The scroll area takes ownership of the page, which was created without a parent.
  scrollDoc->setWidget(Documente);
  scrollDoc->setWidgetResizable(true);
  // Tab goes from the page's tab straight to its first command.
  scrollDoc->setFocusPolicy(Qt::NoFocus);
  PageControl1->addTab(scrollDoc, QStringLiteral("Documente"));

  // "Configurare coloane"
  ConfigurareColoane = new QWidget;
  ConfigurareColoane->setObjectName(QStringLiteral("ConfigurareColoane"));
  auto* lc = new QVBoxLayout(ConfigurareColoane);
  auto* legenda = new QHBoxLayout;
  auto* lv = new QLabel(QStringLiteral("Coloana verde este pentru statul de plata"));
  lv->setStyleSheet(QStringLiteral("color: rgb(0,128,0)"));
  auto* la = new QLabel(QStringLiteral("Coloana albastra este pentru centralizator"));
  la->setStyleSheet(QStringLiteral("color: rgb(0,60,200)"));
  legenda->addWidget(lv);
  legenda->addWidget(la);
  legenda->addStretch();
  lc->addLayout(legenda);
  auto* titlu = new QLabel(QStringLiteral("Denumire rubrica"));
  titlu->setObjectName(QStringLiteral("DenumireRubrica"));
  lc->addWidget(titlu);
  auto* rand = new QHBoxLayout;
  ListaColoane = new QListWidget;
  ListaColoane->setObjectName(QStringLiteral("ListaColoane"));
  ListaColoane->setIconSize(QSize(40, 20));
  // An item view receives its mouse events on the viewport, so a filter on the list itself would
  // miss the clicks on the coloured squares.
  ListaColoane->viewport()->installEventFilter(this);
  rand->addWidget(ListaColoane, 1);
  auto* butoane = new QVBoxLayout;
  Sus = new QToolButton;
  Sus->setObjectName(QStringLiteral("Sus"));
  Sus->setArrowType(Qt::UpArrow);
  Jos = new QToolButton;
  Jos->setObjectName(QStringLiteral("Jos"));
  Jos->setArrowType(Qt::DownArrow);
  // The direction is a step in row numbers: -1 moves the selected column towards the top, +1
  // towards the bottom.
  connect(Sus, &QToolButton::clicked, this, [this] { MutaSelectia(-1); });
  connect(Jos, &QToolButton::clicked, this, [this] { MutaSelectia(+1); });
  butoane->addWidget(Sus);
  butoane->addWidget(Jos);
  butoane->addStretch();
  rand->addLayout(butoane);
  lc->addLayout(rand, 1);
  Premiul2 = new QCheckBox(QStringLiteral("Calculez automat premiul 2%"));
  Premiul2->setObjectName(QStringLiteral("Premiul2"));
  // toggled is also emitted when code changes the box, as FormCreate does while loading. Until
  // incarcat_ is true the signal is ignored, so loading does not write to the month.
  connect(Premiul2, &QCheckBox::toggled, this, [this](bool b) {
    if (incarcat_) calculation::DateLunaCurenta().CalculezAutomatPremiul2 = b;
  });
  lc->addWidget(Premiul2);
  // This page has to stay at index 1 and "Documente" at index 0: LaSchimbareaPaginii, FormCreate
  // and closeEvent know them by number.
  PageControl1->addTab(ConfigurareColoane, QStringLiteral("Configurare coloane"));

  // "Configurare stat de functiuni"
  ConfigurareStatFunctiuni = new QWidget;
  ConfigurareStatFunctiuni->setObjectName(QStringLiteral("ConfigurareStatFunctiuni"));
  auto* lf = new QVBoxLayout(ConfigurareStatFunctiuni);
  // The first seven texts stand in the same order as the value list in FormCreate and the field
  // list in ScrieBifeleStatFunctiuni; moving one means moving it in all three places.
  const char* bife[] = {"Afisez sporul de noapte", "Afisez TOTAL FARA PLATA CU ORA",     "Afisez PLATA CU ORA",
                        "Afisez CUMUL DE FUNCTII", "Afisez TOTAL INCLUSIV PLATA CU ORA", "Afisez PRIME 2%",
                        "Afisez REDUCERE 25%",     "Afisez VECHIME IN INVATAMANT",       "Afisez VECHIME LA CATEDRA"};
  int k = 0;
  for (const char* b : bife) {
    auto* c = new QCheckBox(QString::fromLatin1(b));
    // Object names count from 1 while BifeStatFunctiuni counts from 0, so CheckBox3 is element 2,
    // the box for AfisezPlataCuOra.
    c->setObjectName(QStringLiteral("CheckBox%1").arg(++k));
    if (k <= 7)
      connect(c, &QCheckBox::clicked, this, [this] {
        if (incarcat_) ScrieBifeleStatFunctiuni();
      });
    BifeStatFunctiuni.push_back(c);
    lf->addWidget(c);
  }
  lf->addStretch();
  PageControl1->addTab(ConfigurareStatFunctiuni, QStringLiteral("Configurare stat de functiuni"));

  // "Banci": the commands are placed by hand, two per bank.
  Banci = new QWidget;
  Banci->setObjectName(QStringLiteral("Banci"));
  auto* scrollBanci = new QScrollArea;
  scrollBanci->setWidget(Banci);
  scrollBanci->setWidgetResizable(true);
  scrollBanci->setFocusPolicy(Qt::NoFocus);
  PageControl1->addTab(scrollBanci, QStringLiteral("Banci"));

  // "Informatii stat de salarii": the month's input lists, each in its grid.
  PageControl1->addTab(new TPaginaListelorLunii, QStringLiteral("Informatii stat de salarii"));

  // Connected after the pages are added, because adding the first tab already changes the current
  // index and would call the handler too early.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { LaSchimbareaPaginii(i); });
  resize(640, 760);
}

// Loads the window in numbered steps inside one try block: an exception skips the remaining steps
// and is shown. If that happens before incarcat_ is set, the check boxes stay without effect on
// the month for the life of this window.
void TLunaCurenta::FormCreate() {
  try {
    // 1. Hidden commands.
    for (const char* c : {"DEFINESTE COLOANE", "STAT  DE  AVANS", "Prima 2%"})
      Comanda(QString::fromLatin1(c))->setVisible(false);
    data::TStructuraConfigurare& cfg = calculation::ConfigurareCurenta();
    data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
    // 2. Two commands per bank.
    const int nb = static_cast<int>(cfg.ListaBanci.size());
    for (int i = 0; i < nb; ++i) {
      const QString nume = platform::FromAnsi(cfg.ListaBanci[static_cast<size_t>(i)]);
      // Codes 0, 1, 2 and 3 take images 8, 11, 12 and 13; another code falls back to 8, the
      // generic picture.
      static const int imagine[] = {8, 11, 12, 13};
      const int cod = cfg.CodBanca(cfg.ListaBanci[static_cast<size_t>(i)]);
      const int img = cod >= 0 && cod <= 3 ? imagine[cod] : 8;
      // Tip tells the two payments apart, 1 for the advances and 2 for the rest to pay, and
      // travels with the request to the bank slip command.
      for (int tip = 1; tip <= 2; ++tip) {
        auto* c = new foundation::TColorMenuMainCommand(Banci);
        c->setObjectName(QStringLiteral("Banca%1_%2").arg(i).arg(tip));
        c->SetCaption(QStringLiteral("Tipareste borderou conturi pentru banca ") + nume);
        c->SetCaption2(tip == 1 ? QStringLiteral("pentru alimentarea cu AVANSURILE")
                                : QStringLiteral("pentru alimentarea cu RESTUL DE PLATA"));
        c->ListaImagini = &imagini_;
        c->SetIndexImagine(img);
        // A bank takes 100 pixels, 50 for each command, of which one is left as a gap. For the
        // second bank (i = 1) the commands lie at y = 100 and y = 150.
        c->setGeometry(0, 100 * i + (tip == 1 ? 0 : 50), 480, 49);
        c->setProperty("Banca", i);
        // i and tip are captured by value, since the loop has moved on by the time of the click. i
        // stays an index into ListaBanci, so it relies on the order the banks had when the window
        // was built.
        connect(c, &foundation::TColorMenuMainCommand::OnClick, this, [this, i, tip] {
          // A bank slip is a payment: the three files are saved before it.
          RuleazaComanda([this, i, tip] { PornesteComanda(ComandaBorderouBanca, 0, i, tip); }, true);
        });
        ComenziBanci << c;
      }
    }
    // Hand-placed children give the page no size of its own; this minimum lets the scroll area
    // reach the last bank. Three banks need 300 pixels.
    Banci->setMinimumSize(480, 100 * nb);
    // 3. The super-user's menus of the month and the working days.
    if (cfg.Inregistrare()->GetParolaSuperUser1()) {
      // Created only when the configuration record grants it; otherwise the labels keep their
      // default handling of the right button. The left button is separate, handled in eventFilter.
      MeniuLuni = new QMenu(this);
      MeniuLuni->setObjectName(QStringLiteral("MeniuLuni"));
      for (int m = 1; m <= 12; ++m)
        connect(MeniuLuni->addAction(QString::number(m)), &QAction::triggered, this,
                [m] { calculation::DateLunaCurenta().FLuna = m; });
      MeniuZile = new QMenu(this);
      MeniuZile->setObjectName(QStringLiteral("MeniuZile"));
      for (int z = 16; z <= 31; ++z)
        connect(MeniuZile->addAction(QString::number(z)), &QAction::triggered, this, [z] {
          // Fetched again at the click, so the choice goes to the month that is current then, not
          // to the reference FormCreate holds.
          data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
          luna.FZileLucratoare = z;
          // Fewer working days than the days the lists hold: brought to
          // what the month now leaves, and said.
          QStringList aduse;
          // Runs after the new number is stored, because the lists are brought to that limit. The
          // names it collects in aduse go into the message; an empty list means nothing had to
          // change and no message appears.
          luna.AduceInLuna(aduse);
          if (!aduse.isEmpty())
            platform::ShowMessage(QStringLiteral("Luna are acum %1 zile lucrătoare. Zilele trecute peste ele au fost "
                                                 "aduse la cât lasă luna: %2.")
                                      .arg(z)
                                      .arg(aduse.join(QStringLiteral("; "))),
                                  QStringLiteral("Quendel"));
        });
      LunaLabel->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(LunaLabel, &QWidget::customContextMenuRequested, this,
              [this](const QPoint& p) { MeniuLuni->popup(LunaLabel->mapToGlobal(p)); });
      ZileLabel->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(ZileLabel, &QWidget::customContextMenuRequested, this,
              [this](const QPoint& p) { MeniuZile->popup(ZileLabel->mapToGlobal(p)); });
    }
    // 4. The columns of the payroll statement, and "listavar.var".
    calculation::TImageColection& stat = calculation::StatDePlataCurent();
    // Comes before the file is written, since TextListavar makes its text from the columns as they
    // stand after this update.
    stat.ActualizeazaColoanele(0, false);
    platform::WriteFileAtomically(platform::FromAnsi(data::CaleDate) + QStringLiteral("listavar.var"),
                                  TextListavar(stat));
    // 5. The bank menu of "Tipareste".
    MeniuBanci->clear();
    // These entries send Tip 0, where the commands of the "Banci" page send 1 or 2, and they start
    // without saving: the save has already run when "Tipareste" opened the menu.
    for (int i = 0; i < nb; ++i)
      connect(MeniuBanci->addAction(platform::FromAnsi(cfg.ListaBanci[static_cast<size_t>(i)])), &QAction::triggered,
              this,
              [this, i] { RuleazaComanda([this, i] { PornesteComanda(ComandaBorderouBanca, 0, i, 0); }, false); });
    // Without banks the menu would be empty, so its command is hidden.
    Comanda(kTIPARESTE)->setVisible(nb > 0);
    // 6. The hidden deduction menu of "STAT  DE  AVANS" and "config.ini".
    MeniuRetineriAvans->clear();
    // One checkable entry per deduction, in the order of the list.
    data::TListaRetineriDB& retineri = calculation::ListaRetineriCurenta();
    for (int i = 0; i < retineri.Count(); ++i)
      MeniuRetineriAvans->addAction(platform::FromAnsi(retineri.GetRetinere(i)->Inregistrare()->GetNumeleRetinerii1()))
          ->setCheckable(true);
    const QString ini = platform::FromAnsi(data::CaleDate) + QStringLiteral("config.ini");
    // Passed on beside the content, because an empty content has two causes: the file is missing,
    // or it exists but is empty or could not be opened.
    const bool exista = platform::FileExists(ini);
    QByteArray continut;
    if (exista) {
      QFile f;
      if (platform::OpenForReading(f, platform::NativePath(ini))) continut = f.readAll();
    }
    const TConfigAvans avans = CitesteConfigAvans(continut, exista);
    Comanda(QStringLiteral("STAT  DE  AVANS"))->SetCaption2(QStringLiteral("+ ") + avans.Retinere);
    Comanda(QStringLiteral("STAT  DE  AVANS"))->setProperty("Include", QStringList{avans.Include1, avans.Include2});
    // 7. Second captions.
    Comanda(kCENTRALIZATOR)->SetCaption2(TextCentralizator(luna.VariantaCentralizator));
    // The caption at opening comes from another function than the one used after a menu choice,
    // TextFluturasiDinMeniu; a change of wording may concern both.
    Comanda(ComandaFluturasi)->SetCaption2(TextFluturasiLaCreare(luna.VariantaFluturasi));
    // 8. The staffing-table boxes, then the 2 % box.
    const bool valori[] = {luna.AfisezSporulDeNoapte, luna.AfisezTotalFaraPlataCuOra,     luna.AfisezPlataCuOra,
                           luna.AfisezCumulDeFunctii, luna.AfisezTotalInclusivPlataCuOra, luna.AfisezPrime2,
                           luna.AfisezReducere25};
    // The boxes are connected to clicked, which setChecked does not emit, so showing the stored
    // values does not write them back.
    for (int i = 0; i < 7; ++i) BifeStatFunctiuni[static_cast<size_t>(i)]->setChecked(valori[i]);
    Premiul2->setChecked(luna.CalculezAutomatPremiul2);
    // From here on the user's changes to the boxes reach the month.
    incarcat_ = true;
    // 9. "Configurare coloane" filled, then "Documente" (written back unchanged).
    PageControl1->setCurrentIndex(1);
    // Leaving page 1 runs ScrieColoaneleInapoi. The columns go back as they were read, but the
    // month's switches derived from them, such as Diferente and PrimaAnuala, are worked out again
    // at this point, before the user does anything.
    PageControl1->setCurrentIndex(0);
    // 10. The header.
    ActualizeazaAntet(QStringLiteral("Decembrie"));
    // The keyboard starts on the month's first command.
    Comanda(kSTAT)->setFocus(Qt::OtherFocusReason);
  } catch (const std::exception& e) {
    // The window opens as far as it was set up.
    shell::ArataExceptia(e);
  }
}

// Refills the header from the current month and lays it out again from left to right. It is called
// at opening and, through the host made by Gazda, by the steps that close or reopen a month.
void TLunaCurenta::ActualizeazaAntet(const QString& Altfel) {
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  LunaLabel->setText(NumeLuna(luna.FLuna, Altfel));
  AnLabel->setText(QString::number(luna.FAn));
  ZileLabel->setText(QString::number(luna.FZileLucratoare));
  // The sizes must be settled before the moves, as each position is taken from the right edge of
  // the label before it.
  for (QLabel* e : {Label1, LunaLabel, AnLabel, Label2, ZileLabel}) e->adjustSize();
  Label1->move(8, 12);
  // In Qt right() is the last pixel inside the rectangle, so + 8 leaves a gap of 7, the same as +
  // 1 + 7 below. With Label1 at 8 and 100 wide, right() is 107 and LunaLabel starts at 115.
  LunaLabel->move(Label1->geometry().right() + 8, 12);
  AnLabel->move(LunaLabel->geometry().right() + 1 + 7, 12);
  Label2->move(AnLabel->geometry().right() + 1 + 7, 12);
  ZileLabel->move(Label2->geometry().right() + 1 + 7, 12);
  TimpulInapoi->adjustSize();
  TimpulInapoi->move(ZileLabel->geometry().right() + 16, 10);
  // The window never gets narrower than its header: the button stays whole
  // for the longest month name too.
  TimpulInapoi->parentWidget()->setMinimumWidth(TimpulInapoi->geometry().right() + 1 + 8);
  // The banner names the month too; it follows the header when the month moves.
  QuickChangeSDP1->ActualizeazaEticheta();
}

// The common path of the commands. Exceptions are caught here because Qt does not support letting
// them pass from a slot through its event loop. When SalveazaIntai is true the action runs only
// after a successful save.
void TLunaCurenta::RuleazaComanda(const std::function<void()>& Actiune, bool SalveazaIntai) {
  try {
    // A failed save stops the command; its message said so.
    if (SalveazaIntai && !shell::Autosalveaza(QStringLiteral("!"))) return;
    Actiune();
  } catch (const std::exception& e) {
    shell::ArataExceptia(e);
  }
}

// Packs the arguments into a request and hands it on under the command's name. Banca is an index
// into ListaBanci; callers with nothing to say about variant, bank or kind leave the defaults.
void TLunaCurenta::PornesteComanda(const QString& Nume, int Varianta, int Banca, int Tip) {
  TCerereLuna c;
  c.Fereastra = this;
  c.Varianta = Varianta;
  c.Banca = Banca;
  c.Tip = Tip;
  RuleazaComandaLunii(Nume, c);
}

// Opens the statement window and leaves in it the handler for a change of institution. The handler
// captures nothing, because this window may be gone when it runs; it finds the month window
// through the statement window it receives.
void TLunaCurenta::StatDeSalarii() {
  TStatDePlata* w = DeschideStatulDePlata(this);
  FereastraStatDePlata = w;
  // The switch from inside the statement window closes this window and
  // makes a new one, which the new statement window shows when it closes.
  w->LaSchimbareaUnitatii = [](TStatDePlata& s) {
    // The cast gives nullptr when the statement window has no month window or one of another type;
    // the newest open window is then taken, if there is one.
    TLunaCurenta* vechi = qobject_cast<TLunaCurenta*>(s.FereastraLunii);
    if (!vechi) vechi = FereastraLunaCurenta;
    QWidget* meniu = vechi ? vechi->Meniu() : nullptr;
    if (vechi) {
      // Marked before closing, otherwise closeEvent would show the menu. close() runs closeEvent
      // at once, so the old columns are written back before the new window is built, and the menu
      // pointer has already been read from the old window.
      vechi->MarcheazaSchimbare();
      vechi->close();
    }
    auto* nou = new TLunaCurenta(meniu);
    s.Inlocuieste(nou);
  };
}

// Starts the slips in the variant stored in the month. The right-click menu stores 0 to 5; another
// value, for example 6, gives a message and nothing is started.
void TLunaCurenta::Fluturasi() {
  const int v = calculation::DateLunaCurenta().VariantaFluturasi;
  if (v < 0 || v > 5) {
    platform::ShowMessage(QStringLiteral("Nu cunosc varianta de fluturasi ..."));
    return;
  }
  PornesteComanda(ComandaFluturasi, v);
}

// Writes all seven switches whichever box was clicked, which is right only once the boxes show the
// month's values; the incarcat_ test at the caller sees to that.
void TLunaCurenta::ScrieBifeleStatFunctiuni() {
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  // Pointers in the order of the boxes, the same as in FormCreate: a swap in one list alone would
  // store a choice under another switch.
  bool* campuri[] = {&luna.AfisezSporulDeNoapte, &luna.AfisezTotalFaraPlataCuOra,     &luna.AfisezPlataCuOra,
                     &luna.AfisezCumulDeFunctii, &luna.AfisezTotalInclusivPlataCuOra, &luna.AfisezPrime2,
                     &luna.AfisezReducere25};
  for (int i = 0; i < 7; ++i) *campuri[i] = BifeStatFunctiuni[static_cast<size_t>(i)]->isChecked();
}

// Reads the column lines of the month into coloane_ and makes one row for each. Row i of the list
// and element i of coloane_ belong together, and the other column methods rely on it. Without a
// month coloane_ stays empty and the rows shown are not touched.
void TLunaCurenta::IncarcaColoanele() {
  coloane_.clear();
  if (!stat_ || !stat_->AreLunaCurenta()) return;
  for (const AnsiString& l : stat_->DateLunaCurenta().Coloane) coloane_.push_back(CitesteColoanaLunii(l));
  ListaColoane->clear();
  for (size_t i = 0; i < coloane_.size(); ++i) {
    // Creating the item with the list as parent appends it, so it already has row i when
    // ActualizeazaRand looks it up.
    auto* it = new QListWidgetItem(ListaColoane);
    (void)it;
    ActualizeazaRand(static_cast<int>(i));
  }
}

void TLunaCurenta::ActualizeazaRand(int Rand) {
  QListWidgetItem* it = ListaColoane->item(Rand);
  if (!it) return;
  const TColoanaLunii& c = coloane_[static_cast<size_t>(Rand)];
  it->setText(TextLinie(c));
  // A flag outside 0 to 4 is drawn as 0 to stay inside the image list; the flag in coloane_ keeps
  // its value.
  const int f = c.Flag >= 0 && c.Flag <= 4 ? c.Flag : 0;
  it->setIcon(QIcon(imaginiColoane_[f]));
}

// Replaces the month's column lines with the edited copy, then derives the switches that depend on
// them. It writes through stat_, the statement of this window, and does nothing if that has no
// month.
void TLunaCurenta::ScrieColoaneleInapoi() {
  if (!stat_ || !stat_->AreLunaCurenta()) return;
  data::TLunaCurentaDB& luna = stat_->DateLunaCurenta();
  std::vector<AnsiString> linii;
  linii.reserve(coloane_.size());
  for (const TColoanaLunii& c : coloane_) linii.push_back(ScrieColoanaLunii(c));
  luna.Coloane = std::move(linii);
  // The order matters: the new lines are stored first, then the group index is refreshed, and only
  // then are the groups asked whether they are active. Asked earlier, they would answer for the
  // old columns.
  luna.ActualizeazaIndexGrupe();
  luna.Diferente = luna.GrupaActiva(1310);
  luna.PrimaAnuala = luna.GrupaActiva(1300);
  luna.CumulDeFunctii = luna.GrupaActiva(1320);
  luna.DiferenteAlteScoli = luna.GrupaActiva(1370);
  luna.PrimaAnualaAlteScoli = luna.GrupaActiva(1360);
  luna.CumulDeFunctiiAlteScoli = luna.GrupaActiva(1380);
}

void TLunaCurenta::ArataRand(int Rand) {
  ListaColoane->setCurrentRow(Rand);
  if (QListWidgetItem* it = ListaColoane->item(Rand)) ListaColoane->scrollToItem(it);
}

// Moves the selected column one step and keeps the selection on it. The swap is made in coloane_
// by MutaColoana; a text returned from it means the move was refused, and it is shown with the
// list left as it was.
void TLunaCurenta::MutaSelectia(int Directie) {
  int i = ListaColoane->currentRow();
  if (i < 0) return;
  const QString mesaj = MutaColoana(coloane_, i, Directie);
  if (!mesaj.isEmpty()) {
    platform::ShowMessage(mesaj);
    return;
  }
  // The list still has the old row selected while i is already the new one, so both are redrawn.
  // Moving row 4 up redraws 4 and 3, then selects 3.
  ActualizeazaRand(ListaColoane->currentRow());
  ActualizeazaRand(i);
  ArataRand(i);
}

// Handles a click at x pixels from the row's left edge: zone 1 switches the green square, zone 2
// the blue one, and elsewhere the row is just selected. The new flag stays in coloane_ until the
// page is left or the window closes.
void TLunaCurenta::ApasaPeColoana(int Rand, int x) {
  if (Rand < 0 || Rand >= static_cast<int>(coloane_.size())) return;
  ListaColoane->setCurrentRow(Rand);
  TColoanaLunii& c = coloane_[static_cast<size_t>(Rand)];
  const int z = ZonaApasare(x);
  if (z == 1)
    c.Flag = ComutaVerde(c.Flag);
  else if (z == 2)
    c.Flag = ComutaAlbastru(c.Flag);
  ActualizeazaRand(Rand);
}

// Acts on the page being left as well as the one entered: going from 1 to 3 writes the columns
// back, going from 0 to 1 reads them. paginaAnterioara_ is updated last because the first test
// needs the old value.
void TLunaCurenta::LaSchimbareaPaginii(int Index) {
  if (paginaAnterioara_ == 1 && Index != 1) ScrieColoaneleInapoi();
  if (Index == 1) IncarcaColoanele();
  paginaAnterioara_ = Index;
}

// Builds the new window on the same menu and shows it before this one closes; its constructor
// picks up the statement that is current now. This window then closes by itself and is deleted, so
// the caller should go on with the returned one.
TLunaCurenta* TLunaCurenta::SchimbaUnitatea() {
  auto* nou = new TLunaCurenta(meniu_);
  nou->show();
  // Has to come before close(), whose closeEvent would otherwise show the menu beside the new
  // window.
  schimbare_ = true;
  close();
  return nou;
}

bool TLunaCurenta::eventFilter(QObject* o, QEvent* e) {
  // The left button alone starts closing the month, which leaves the right button free for the
  // super-user's menus.
  if (e->type() == QEvent::MouseButtonRelease && (o == LunaLabel || o == AnLabel || o == ZileLabel) &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    Button1Click();
    return true;
  }
  // The left press is consumed here, even on the empty space under the rows, so the list does not
  // do its own selecting; ApasaPeColoana selects the row instead.
  if (o == ListaColoane->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton) {
      const QPoint p = m->position().toPoint();
      QListWidgetItem* it = ListaColoane->itemAt(p);
      // Measured from the row's own left edge, so sideways scrolling does not shift the squares.
      // With the row starting at -10, a press at 30 counts as 40.
      if (it) ApasaPeColoana(ListaColoane->row(it), p.x() - ListaColoane->visualItemRect(it).left());
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void TLunaCurenta::closeEvent(QCloseEvent* e) {
  // Selecting "Documente" writes the column list back.
  PageControl1->setCurrentIndex(0);
  // After a normal page change paginaAnterioara_ is already 0 and the columns are not written
  // twice; this catches the case where the page handler did not run.
  if (paginaAnterioara_ == 1) ScrieColoaneleInapoi();
  // The menu comes back on an ordinary close; when the window is being replaced, schimbare_ keeps
  // it hidden.
  if (!schimbare_ && meniu_) meniu_->show();
  QWidget::closeEvent(e);
}

namespace {
// Gathers what the month-closing and step-back procedures need from the window: the wizard, the
// header refresh and the month name as now displayed. The functions hold the plain pointer w, so
// the host must not outlive the window; both callers keep it as a local variable.
TGazdaCiclu Gazda(TLunaCurenta* w) {
  TGazdaCiclu g;
  g.Fereastra = w;
  g.Vrajitor = [w](TRaspunsuriLunaUrmatoare& r) { return AlegeLunaUrmatoare(w, r); };
  g.ActualizeazaAntet = [w](const QString& altfel) { w->ActualizeazaAntet(altfel); };
  g.TextLuna = [w] { return w->LunaLabel->text(); };
  return g;
}
}  // namespace

// Reached from eventFilter by a left click on the month, year or working-days label.
void TLunaCurenta::Button1Click() {
  TGazdaCiclu g = Gazda(this);
  InchideLuna(g);
}

// Runs from the "Timpul inapoi" button, with the same host as the closing of the month.
void TLunaCurenta::FaCeva() {
  TGazdaCiclu g = Gazda(this);
  PasInapoi(g);
}

// The returned pointer is valid until the window closes, since the window deletes itself then.
TLunaCurenta* DeschideLunaCurenta(QWidget* Meniu) {
  auto* w = new TLunaCurenta(Meniu);
  w->show();
  return w;
}

// Registers the opener under the name "TLunaCurenta", so the window can be opened by name without
// its class being known; it has to run before that name is first used.
void InregistreazaLunaCurenta() {
  shell::InregistreazaDeschizator(QStringLiteral("TLunaCurenta"), [](QWidget* meniu) { DeschideLunaCurenta(meniu); });
}

}  // namespace month

#include "moc_LunaCurenta.cpp"
