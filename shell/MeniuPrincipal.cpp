/*
 * Builds the main menu window and connects its buttons, hidden popup, autosave timer and wake-up
 * message to their handlers. The click handlers for the work areas and for Exit ask PasGhidat
 * first, which runs one step of the tour and may stop the click; otherwise Deschide gets the name
 * of the window class to open. The one-off commands go through ComandaAscunsa, which can set run
 * flags that ActualizeazaLuna reads when it decides which buttons to show. The event filter sits
 * on the application object, so the QApplication must exist before the menu and outlive it.
 */
#include "shell/MeniuPrincipal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "calculation/ColoaneDec2009.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "foundation/CEVersionInfo.h"
#include "foundation/WinUtil.h"
#include "foundation/WindowGuards.h"
#include "foundation/WindowPlacement.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"
#include "platform/WindowMessages.h"
#include "shell/Ajutor.h"
#include "shell/Autosalvare.h"
#include "shell/Deschizatori.h"
#include "shell/Erori.h"
#include "shell/QuickChangeSDP.h"
#include "shell/RegistryClass.h"

namespace shell {

namespace {

// Set at the very end of the constructor and cleared by the destructor; the pointer does not own
// the window.
TMeniuPrincipal* g_meniuMeniuPrincipal = nullptr;

// DecodificaDiacritice works on ANSI text, so the UTF-8 literal is converted to ANSI first and the
// decoded result is brought back to a QString. The @ marks in the literals are there for this
// step.
QString DecodatMeniuPrincipal(const char* text) {
  return platform::FromAnsi(foundation::DecodificaDiacritice(platform::Utf8ToAnsi(text)));
}

QPushButton* ButonMare(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setMinimumHeight(44);
  QFont f = b->font();
  f.setPointSize(12);
  f.setBold(true);
  b->setFont(f);
  return b;
}

}  // namespace

// The columns are group, key, topic, next group and block. Key 1000 leads from group 0 to 1, key 1
// from 1 to 2 and key 6 from 2 to 3; the remaining rows have 0 as next group and stay where they
// are. The table is built on the first call and shared afterwards.
const std::vector<TPasTur>& TabelulTurului() {
  static const std::vector<TPasTur> t = {
      {0, 1000, 1188, 1, false}, {1, 1, 1189, 2, false},  {1, 2, 1190, 0, true},   {1, 3, 1191, 0, true},
      {1, 4, 1192, 0, true},     {1, 5, 1193, 0, true},   {2, 6, 1203, 3, false},  {3, -2, 1203, 0, false},
      {2, 7, 1194, 0, true},     {2, 8, 1195, 0, true},   {2, 9, 1196, 0, true},   {2, 10, 1197, 0, true},
      {2, 11, 1198, 0, true},    {2, 12, 1199, 0, false}, {2, 13, 1200, 0, false}, {2, 14, 1201, 0, false},
      {2, 15, 1202, 0, false},   {3, 16, 1204, 0, false}, {3, 17, 1205, 0, false}, {3, 19, 1206, 0, false},
      {3, 20, 1207, 0, false},   {3, 21, 1208, 0, false}, {3, 22, 1209, 0, false}, {3, 23, 1210, 0, false},
      {3, 24, 1211, 0, false},   {3, 25, 1212, 0, false}, {3, 26, 1213, 0, false}, {3, 27, 1214, 0, false},
      {3, 28, 1215, 0, false},   {3, 29, 1216, 0, false}, {3, 18, 1217, 0, false},
  };
  return t;
}

// The first row that matches both the current group and the key wins. In group 1, key 1 gives
// topic 1189, moves to group 2 and does not block, while key 2 gives topic 1190, stays in group 1
// and blocks. Without a match the default answer goes back and the group is unchanged; in group 0
// only key 1000 matches, so ordinary clicks pass freely while no tour runs.
TTurGhidat::Raspuns TTurGhidat::Pas(int Cheie) {
  Raspuns r;
  for (const TPasTur& p : TabelulTurului()) {
    if (p.Grup != Grup || p.Cheie != Cheie) continue;
    r.Gasit = true;
    r.Subiect = p.Subiect;
    r.Blocheaza = p.Blocheaza;
    if (p.GrupUrmator != 0) Grup = p.GrupUrmator;
    return r;
  }
  return r;
}

TMeniuPrincipal* MeniuPrincipal() { return g_meniuMeniuPrincipal; }

// The order of the numbered steps matters: the month and configuration are read before the timer
// is started, and the window is sized before it is centred.
TMeniuPrincipal::TMeniuPrincipal(QWidget* Parent) : foundation::TKySmartForm(Parent) {
  setObjectName(QStringLiteral("MeniuPrincipal"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // Closing this window does not by itself count towards Qt ending the application; closeEvent
  // emits Inchis instead, and the listener decides what follows.
  setAttribute(Qt::WA_QuitOnClose, false);
  MeniuCumFacSa = QStringList{QStringLiteral("Ce este acest buton galben?|P1007"),
                              QStringLiteral("-"),
                              QStringLiteral("Ce rol are meniul principal?|P1006"),
                              QStringLiteral("Ce face butonul Angajati|P1001"),
                              QStringLiteral("Ce face butonul Configurare|P1002"),
                              QStringLiteral("Ce face butonul Luna Curenta|P1003"),
                              QStringLiteral("Ce face butonul Ajutor|P1004"),
                              QStringLiteral("Ce face butonul Exit|P1005"),
                              QStringLiteral("-"),
                              QStringLiteral("Deschide manual electronic|N1"),
                              QStringLiteral("Deschide capitolul Cum Fac Sa din manualul electronic|N2"),
                              QStringLiteral("Deschide capitolul Noutati din manualul electronic|N3"),
                              QStringLiteral("Deschide capitolul Rezolvarea unor probleme din manual|N4")};
  MeniuCumFacSaTextVertical = QStringLiteral("Meniul principal");
  setProperty("HelpContext", 1006);

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 4);
  l->setSpacing(6);
  QuickChangeSDP1 = new TQuickChangeSDP(this);
  // Room for the how-do-I button in the top right corner.
  QuickChangeSDP1->layout()->setContentsMargins(6, 3, 30, 3);
  l->addWidget(QuickChangeSDP1);
  auto* corp = new QVBoxLayout();
  corp->setContentsMargins(40, 8, 40, 0);
  corp->setSpacing(6);
  l->addLayout(corp);
  RzBitBtn2 = ButonMare(this, "RzBitBtn2", QStringLiteral("Angajati"));
  RzBitBtn3 = ButonMare(this, "RzBitBtn3", QStringLiteral("Configurare"));
  RzBitBtn4 = ButonMare(this, "RzBitBtn4", QStringLiteral("Luna curenta"));
  RzBitBtn5 = ButonMare(this, "RzBitBtn5", QStringLiteral("Ajutor"));
  RzBitBtn6 = ButonMare(this, "RzBitBtn6", QStringLiteral("Exit"));
  for (QPushButton* b : {RzBitBtn2, RzBitBtn3, RzBitBtn4, RzBitBtn5, RzBitBtn6}) corp->addWidget(b);
  RzBitBtn1 = new QPushButton(QStringLiteral("Pregateste trecerea la leul nou"), this);
  RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
  RzBitBtn9 = new QPushButton(QStringLiteral("Completeaza tabele pentru Ian 2010"), this);
  RzBitBtn9->setObjectName(QStringLiteral("RzBitBtn9"));
  corp->addWidget(RzBitBtn1);
  corp->addWidget(RzBitBtn9);
  RzBitBtn7 = new QPushButton(this);
  RzBitBtn7->setObjectName(QStringLiteral("RzBitBtn7"));
  RzBitBtn7->hide();
  RzBitBtn8 = new QPushButton(this);
  RzBitBtn8->setObjectName(QStringLiteral("RzBitBtn8"));
  RzBitBtn8->hide();
  RzLabel2 = new QLabel(this);
  RzLabel2->setObjectName(QStringLiteral("RzLabel2"));
  RzLabel2->setAlignment(Qt::AlignRight);
  l->addWidget(RzLabel2);
  l->setContentsMargins(0, 0, 8, 4);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* norme = PopupMenu1->addAction(QStringLiteral("Împarte normele la 4"));
  QAction* transfer = PopupMenu1->addAction(QStringLiteral("Transfera bazele de date (1)"));
  // No button is passed, so this command hides nothing and sets no run flag; it can be chosen
  // again.
  connect(norme, &QAction::triggered, this, [this] { ComandaAscunsa(QStringLiteral("ImparteNormeleLa4"), nullptr); });
  connect(transfer, &QAction::triggered, this, [this] {
    // Lives until the handler returns, so it spans both the opening and the GiveWay call.
    TOperatieExclusiva exclusiv;
    // A listing that cannot be read fails the window; the menu stays.
    try {
      if (Deschide(QStringLiteral("TTransferDate"), this)) foundation::GiveWay(this);
    } catch (const std::exception& e) {
      ArataExceptia(e);
    }
  });

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(5000);
  connect(Timer1, &QTimer::timeout, this, &TMeniuPrincipal::Timer1Timer);

  connect(RzBitBtn2, &QPushButton::clicked, this, &TMeniuPrincipal::RzBitBtn2Click);
  connect(RzBitBtn3, &QPushButton::clicked, this, &TMeniuPrincipal::RzBitBtn3Click);
  connect(RzBitBtn4, &QPushButton::clicked, this, &TMeniuPrincipal::RzBitBtn4Click);
  connect(RzBitBtn6, &QPushButton::clicked, this, &TMeniuPrincipal::RzBitBtn6Click);
  connect(RzBitBtn1, &QPushButton::clicked, this, &TMeniuPrincipal::RzBitBtn1Click);
  connect(RzBitBtn9, &QPushButton::clicked, this, &TMeniuPrincipal::RzBitBtn9Click);

  // 1. the version
  RzLabel2->setText(QStringLiteral("Quendel - versiunea ") + platform::FromAnsi(foundation::VersiuneProgram()));
  // 2.-4. what the current month and the configuration call for
  ActualizeazaLuna();
  // Without a statement or its configuration the defaults stay: timer off, 5000 ms. The configured
  // interval is multiplied by 1000 for QTimer's milliseconds, so 60 becomes 60000.
  if (calculation::TImageColection* stat = calculation::StatCurent(); stat && stat->Configurare()) {
    const auto& cfg = *stat->Configurare()->Inregistrare();
    timerActiv_ = cfg.GetAutosalvare1();
    timerInterval_ = cfg.GetIntervalAutoSalvare1() * 1000;
  }
  // Assigned after the first refresh, so during construction the refresh runs only by the direct
  // call above.
  QuickChangeSDP1->OnChange = [this] { ActualizeazaLuna(); };
  Timer1->setInterval(timerInterval_);
  // A zero interval would fire at every pass of the event loop; the
  // configured timer with interval 0 never fires.
  if (timerActiv_ && timerInterval_ > 0) Timer1->start();
  // 5. F12 anywhere in the program, beside every other filter
  qApp->installEventFilter(this);
  // 6. captions
  QApplication::setApplicationDisplayName(QString());
  setWindowTitle(QStringLiteral("Quendel - Meniul Principal"));
  // The endpoint is given the window title, so setWindowTitle has to come before it.
  endpoint_ = new platform::WindowEndpoint(
      QStringLiteral("TMeniuPrincipal"), windowTitle(),
      [this](unsigned m, qint64, qint64) {
        // Messages with another number are ignored.
        if (m == kMesajTrezire) Trezeste();
      },
      this);
  // 7. the tour
  tur_.Reseteaza();
  // 8. captions with their Romanian letters
  RzBitBtn2->setText(DecodatMeniuPrincipal("Angaja@ti"));
  RzBitBtn4->setText(DecodatMeniuPrincipal("Luna Curent@a"));
  // 9. sized to its content, the version label at the bottom
  resize(460, sizeHint().height() + 4);
  foundation::CentreazaFereastra(this, false);
  // Published last, so that MeniuPrincipal() does not hand out a half-built menu.
  g_meniuMeniuPrincipal = this;
}

// The filter must go before the object does, or the application would keep passing events to it.
// The global pointer is cleared only if it still refers to this instance, so a menu created later
// keeps its registration.
TMeniuPrincipal::~TMeniuPrincipal() {
  qApp->removeEventFilter(this);
  if (g_meniuMeniuPrincipal == this) g_meniuMeniuPrincipal = nullptr;
}

// The tour has already moved to its next group when the card is shown. True tells the calling
// click handler to stop. After key 1000, a click on Configurare (key 2) shows topic 1190 and opens
// nothing, while Angajati (key 1) shows topic 1189 and still opens its window. Outside the tour
// the answer is false.
bool TMeniuPrincipal::PasGhidat(int Key) {
  const TTurGhidat::Raspuns r = tur_.Pas(Key);
  if (!r.Gasit) return false;
  if (r.Subiect != 0)
    platform::ShowHelpTopic(foundation::ApplicationHelpFile(), r.Subiect, platform::HelpCommand::TrainingCard);
  return r.Blocheaza;
}

// The three ending codes close the help windows and put the tour back to group 0, from where only
// key 1000 starts it again. A data code carries a tour key in Date; the blocking answer is dropped
// because there is no click to stop. Other codes do nothing.
void TMeniuPrincipal::MesajCardInstruire(int Cod, int Date) {
  if (Cod == IDCANCEL || Cod == IDCLOSE || Cod == HELP_TCARD_OTHER_CALLER) {
    InchideFerestreleDeAjutor();
    tur_.Reseteaza();
  } else if (Cod == HELP_TCARD_DATA) {
    PasGhidat(Date);
  }
}

void TMeniuPrincipal::RzBitBtn2Click() {
  if (PasGhidat(1)) return;
  QString clasa;
  {
    auto cfg = TKytRegistryClass::Create<TV2Config>();
    // An empty setting counts as "DA", so TListaAngajati2 is the default; any other value selects
    // TAngajatiListaForm.
    clasa = (cfg->ListaAngajatiV2 == QLatin1String("DA") || cfg->ListaAngajatiV2.isEmpty())
                ? QStringLiteral("TListaAngajati2")
                : QStringLiteral("TAngajatiListaForm");
  }
  if (Deschide(clasa, this)) foundation::GiveWay(this);
}

void TMeniuPrincipal::RzBitBtn3Click() {
  if (PasGhidat(2)) return;
  if (Deschide(QStringLiteral("TMeniuConfigurare"), this)) foundation::GiveWay(this);
}

void TMeniuPrincipal::RzBitBtn4Click() {
  if (PasGhidat(3)) return;
  if (Deschide(QStringLiteral("TLunaCurenta"), this)) foundation::GiveWay(this);
}

// In group 1 of the tour, key 5 is a blocking row, so Exit shows its card and the window stays
// open.
void TMeniuPrincipal::RzBitBtn6Click() {
  if (PasGhidat(5)) return;
  close();
}

// The flags start as false, so without a statement, a configuration or a current month both
// one-off buttons are hidden. Calling it repeatedly is expected: it derives visibility afresh from
// the data and the two run flags.
void TMeniuPrincipal::ActualizeazaLuna() {
  QuickChangeSDP1->ActualizeazaEticheta();
  bool leu = false, ian2010 = false, cifreGoale = false;
  if (calculation::TImageColection* stat = calculation::StatCurent();
      stat && stat->Configurare() && stat->AreLunaCurenta()) {
    const auto& cfg = *stat->Configurare()->Inregistrare();
    const auto* luna = stat->LunaCurenta();
    // Year and month become one comparable number: April 2005 gives 2005 * 100 + 4 = 200504 and
    // qualifies, March 2005 gives 200503 and does not, and January 2010 gives 201001.
    leu = luna->An() * 100 + luna->Luna() >= 200504 && !cfg.GetCalculezInRON1();
    ian2010 = calculation::LunaCompletariiIan2010(*stat);
    // An empty base set is what the missing-amounts message sends the user
    // here for.
    if (ian2010 && ian2010Rulat_) {
      // The employees are scanned only after the command has run, since before that the button is
      // shown anyway. The loop ends at the first employee whose set is empty.
      const data::TListaAngajati& angajati = stat->ListaAngajati();
      for (int i = 0; i < angajati.NumarAngajati() && !cifreGoale; ++i)
        cifreGoale = calculation::SetDec2009Gol(*angajati.GetAngajat(i), 1);
    }
  }
  // January 2010 may come again (a month stepped back and closed again
  // without its saved base): the command is offered whenever that month's
  // figures are missing, not only until it ran once.
  if (!ian2010) ian2010Rulat_ = false;
  // Unlike ian2010Rulat_, leuRulat_ is not reset here, so once that command has succeeded its
  // button stays hidden for the life of this window.
  RzBitBtn1->setVisible(leu && !leuRulat_);
  RzBitBtn9->setVisible(ian2010 && (!ian2010Rulat_ || cifreGoale));
}

void TMeniuPrincipal::showEvent(QShowEvent* e) {
  ActualizeazaLuna();
  foundation::TKySmartForm::showEvent(e);
}

void TMeniuPrincipal::changeEvent(QEvent* e) {
  // Qt sends ActivationChange both when a window gains and when it loses activation; the second
  // test keeps only the gain.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) ActualizeazaLuna();
  foundation::TKySmartForm::changeEvent(e);
}

// Only a true answer from Deschide together with a button to hide counts as a finished run. Both
// kinds of exception end here, so the caption is restored after them as well.
void TMeniuPrincipal::ComandaAscunsa(const QString& Nume, QPushButton* Ascunde, bool* Rulat) {
  TOperatieExclusiva exclusiv;
  const QString titlu = windowTitle();
  try {
    if (Deschide(Nume, this) && Ascunde) {
      // Hiding alone would not last, because the next ActualizeazaLuna sets the visibility again;
      // the flag makes it stick.
      Ascunde->hide();
      if (Rulat) *Rulat = true;
    }
  } catch (const platform::EAbort&) {
    // The command did not run to its end and has said why; its button stays.
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
  // The commands count their employees in the caption ("Procesez: 12 / 12").
  setWindowTitle(titlu);
}

void TMeniuPrincipal::RzBitBtn1Click() { ComandaAscunsa(QStringLiteral("ConversieLeuNou"), RzBitBtn1, &leuRulat_); }
void TMeniuPrincipal::RzBitBtn9Click() {
  ComandaAscunsa(QStringLiteral("CompleteazaIan2010"), RzBitBtn9, &ian2010Rulat_);
}

// Takes the same path as F12, which passes true instead of false.
void TMeniuPrincipal::Timer1Timer() { SalvarePeriodica(false); }

void TMeniuPrincipal::Trezeste() {
  QWidget* w = QApplication::activeWindow();
  if (!w) {
    // No window of the program is active: the last visible one, else the menu.
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && !(t->windowFlags() & Qt::Tool)) w = t;
    if (!w) w = this;
  }
  // A minimized window has to be restored before raising and activating it can bring it into view.
  // Trezit is emitted after these requests.
  if (w->isMinimized()) w->showNormal();
  w->raise();
  w->activateWindow();
  Q_EMIT Trezit();
}

// The position is the top left corner of the screen, not of this window. popup() returns at once,
// and the chosen action arrives later through its triggered signal.
void TMeniuPrincipal::ArataMeniulAscuns() { PopupMenu1->popup(QPoint(0, 0)); }

// Installed on the application, it sees events before their receivers do. The widget test skips
// key events delivered to non-widget objects such as a QWindow and makes the cast to QWidget
// further down valid. Holding F12 saves once, because auto-repeated presses fall through to the
// base class.
bool TMeniuPrincipal::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F12 && !k->isAutoRepeat()) {
      SalvarePeriodica(true);
      return true;  // handled
    }
    const auto m = k->modifiers();
    // Unlike F12, this combination works only when the key goes to a widget of the menu's own
    // window, and it needs all three modifiers.
    if (k->key() == Qt::Key_Space && (m & Qt::ControlModifier) && (m & Qt::AltModifier) && (m & Qt::ShiftModifier) &&
        static_cast<QWidget*>(o)->window() == this) {
      ArataMeniulAscuns();
      return true;
    }
  }
  return foundation::TKySmartForm::eventFilter(o, e);
}

void TMeniuPrincipal::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;  // the main menu closes only by Exit or its close box
  foundation::TKySmartForm::keyPressEvent(e);
}

// Left empty so that a dialog-style rejection does not dismiss the menu; this goes together with
// swallowing Escape above.
void TMeniuPrincipal::reject() {}

// The timer stops first, so no periodic save begins once closing is under way. Inchis comes last,
// after the base class has handled the event. The F12 filter stays installed until the destructor
// runs.
void TMeniuPrincipal::closeEvent(QCloseEvent* e) {
  InchideFerestreleDeAjutor();
  Timer1->stop();
  e->accept();
  foundation::TKySmartForm::closeEvent(e);
  Q_EMIT Inchis();
}

}  // namespace shell

#include "moc_MeniuPrincipal.cpp"
