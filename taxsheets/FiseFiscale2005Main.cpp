/*
 * Builds the main window and starts the program's commands from its buttons and report menu. The
 * list, the monthly tables and the reports are reached through the openers in DeschizatoareFise,
 * which the constructor fills where they are unset; the other commands call their dialog or
 * function directly. They work on the one document held by DocumentFise, created if needed and
 * loaded in the constructor. Closing runs closeEvent, which saves and sets the flag that tells the
 * destructor not to save again.
 */
#include "taxsheets/FiseFiscale2005Main.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/CEVersionInfo.h"
#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "taxsheets/ComenziPrincipale.h"
#include "taxsheets/ConfigAngajator.h"
#include "taxsheets/Deschizatoare.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/EdFisaReguli.h"
#include "taxsheets/ExtraInfo.h"
#include "taxsheets/Ferestre.h"
#include "taxsheets/ImportCD2.h"
#include "taxsheets/ListaFF2005Form.h"
#include "taxsheets/TabelLunar.h"

namespace taxsheets {

// Keeps a command's exception from passing through Qt's signal delivery, which does not support
// that. It handles std::exception and types derived from it; anything else would still get out.
template <typename F>
void TFiseFiscale2005Main::Comanda(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ArataEroarea(e);
  }
}

TFiseFiscale2005Main::TFiseFiscale2005Main(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FiseFiscale2005Main"));
  const QString an = QString::number(kAnFiscal);
  setWindowTitle(QStringLiteral("Fise fiscale ") + an + QStringLiteral(" - ravenel"));
  auto* l = new QVBoxLayout(this);
  RzLabel2 = new QLabel(QStringLiteral("Fise Fiscale ") + an + QStringLiteral(" - Versiunea ") +
                            platform::FromAnsi(foundation::VersiuneProgram()),
                        this);
  RzLabel2->setObjectName(QStringLiteral("RzLabel2"));
  QFont mare = RzLabel2->font();
  mare.setBold(true);
  mare.setPointSize(mare.pointSize() + 6);
  RzLabel2->setFont(mare);
  RzLabel1 = new QLabel(QStringLiteral("Fise fiscale pentru anul ") + an, this);
  RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
  l->addWidget(RzLabel2);
  l->addWidget(RzLabel1);
  auto* grila = new QGridLayout;
  auto buton = [&](const char* nume, const QString& text, int r, int c) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(nume));
    b->setMinimumHeight(44);
    grila->addWidget(b, r, c);
    return b;
  };
  RzBitBtn6 = buton("RzBitBtn6", QStringLiteral("Preia date din Quendel"), 0, 0);
  RzBitBtn3 = buton("RzBitBtn3", QString(), 0, 1);
  RzBitBtn3->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  // What the button does, in the user's words: the program's command-line
  // word tells him nothing.
  RzBitBtn3->setToolTip(QStringLiteral(
      "Pregateste datele pentru centralizator: programul de salarii exporta statele de plata ale anului curent "
      "si ale anului anterior, din care se preiau apoi fisele fiscale"));
  RzBitBtn7 = buton("RzBitBtn7", QStringLiteral("Configurare angajator"), 1, 0);
  RzBitBtn1 = buton("RzBitBtn1", QStringLiteral("Lista cu angajatii"), 2, 0);
  RzBitBtn2 = buton("RzBitBtn2", QStringLiteral("Tabele lunare cu salariile"), 3, 0);
  RzMenuButton1 = buton("RzMenuButton1", QStringLiteral("Rapoarte"), 4, 0);
  RzBitBtn4 = buton("RzBitBtn4", QStringLiteral("Copiaza pe discheta"), 5, 0);
  RzBitBtn5 = buton("RzBitBtn5", QStringLiteral("Exit"), 6, 1);
  l->addLayout(grila);

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  struct Submeniu {
    const char* titlu;
    bool tip1, tip2;
  };
  // Adds the two orders, by name and by CNP, to one submenu. The handlers capture by value because
  // they run long after this lambda's parameters are gone. For example, DupaCNP5 was added with
  // false, false, true and so calls TiparesteBorderou(false, true, false).
  auto elemente = [this](QMenu* m, bool fise, bool t1, bool t2, const char* alfabetic, const char* cnp) {
    QAction* a = m->addAction(QStringLiteral("Alfabetic"));
    a->setObjectName(QLatin1String(alfabetic));
    connect(a, &QAction::triggered, this,
            [=, this] { fise ? TiparesteFise(t1, t2, true) : TiparesteBorderou(t1, t2, true); });
    QAction* b = m->addAction(QStringLiteral("Dupa CNP"));
    b->setObjectName(QLatin1String(cnp));
    connect(b, &QAction::triggered, this,
            [=, this] { fise ? TiparesteFise(t1, t2, false) : TiparesteBorderou(t1, t2, false); });
  };
  elemente(PopupMenu2->addMenu(QStringLiteral("Fisele fiscale tip 1")), true, true, false, "Alfabetic1", "DupaCNP1");
  elemente(PopupMenu2->addMenu(QStringLiteral("Fisele fiscale tip 2")), true, false, true, "Alfabetic2", "DupaCNP2");
  elemente(PopupMenu2->addMenu(QStringLiteral("Toate fisele fiscale")), true, true, true, "Alfabetic3", "DupaCNP3");
  PopupMenu2->addSeparator();
  QMenu* borderou = PopupMenu2->addMenu(QStringLiteral("Borderou de insotire a dischetei"));
  elemente(borderou->addMenu(QStringLiteral("Numai fisele tip 1")), false, true, false, "Alfabetic4", "DupaCNP4");
  elemente(borderou->addMenu(QStringLiteral("Numai fisele tip 2")), false, false, true, "Alfabetic5", "DupaCNP5");
  elemente(borderou->addMenu(QStringLiteral("Toate fisele")), false, true, true, "Alfabetic6", "DupaCNP6");
  RzMenuButton1->setMenu(PopupMenu2);

  connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
  connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
  connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
  connect(RzBitBtn4, &QPushButton::clicked, this, [this] { RzBitBtn4Click(); });
  connect(RzBitBtn6, &QPushButton::clicked, this, [this] { RzBitBtn6Click(); });
  connect(RzBitBtn7, &QPushButton::clicked, this, [this] { RzBitBtn7Click(); });
  // Exit goes through close, so it gets the same saving and questions as the window's own close
  // button.
  connect(RzBitBtn5, &QPushButton::clicked, this, &QWidget::close);
  resize(520, 460);
  foundation::CentreazaFereastra(this, false);

  // The windows this build has register themselves unless an opener is set already.
  if (!DeschizatoareFise().TabelLunar) InregistreazaTabelLunar();
  if (!DeschizatoareFise().ListaFise) InregistreazaListaFise();
  if (!DeschizatoareFise().Rapoarte) InregistreazaRapoarte();
  // An existing document is kept and loaded into; one created here is not deleted by this window.
  if (!DocumentFise()) DocumentFise() = new TDocFise();
  // A failed load is shown and the window still opens, with the document as the load left it.
  Comanda([] { IncarcaDocumentul(); });
}

// Saves when the window is destroyed without an accepted close. Comanda is needed here too, since
// an exception leaving a destructor ends the program.
TFiseFiscale2005Main::~TFiseFiscale2005Main() {
  if (!salvatLaInchidere_) Comanda([] { SalveazaDocumentul(); });
}

void TFiseFiscale2005Main::closeEvent(QCloseEvent* e) {
  try {
    // False: the user chose to keep the files as they are.
    (void)SalveazaDocumentul();
  } catch (const EEroareFisierFinante& ex) {
    // Here the warning is limited to the tax office's file, which keeps its old data; the general
    // handler below warns that the changes themselves would be lost.
    platform::Question q;
    q.Caption = QStringLiteral("Fise fiscale");
    q.Lines = QStringList{ex.Message(), QString(),
                          QStringLiteral("Daca inchideti programul acum, fisierul pentru finante ramane cu datele "
                                         "vechi pana la urmatoarea salvare reusita.")};
    q.Buttons = QStringList{QStringLiteral("Raman in program"), QStringLiteral("Inchid programul")};
    // Answers count from 1, so 2 is the button that closes. At the screen the default is to stay;
    // a headless run closes. Any answer other than 2 keeps the window open.
    q.DefaultButton = platform::IsHeadless() ? 2 : 1;
    if (platform::Ask(q) != 2) {
      e->ignore();
      return;
    }
  } catch (const std::exception& ex) {
    const auto* p = dynamic_cast<const platform::Exception*>(&ex);
    platform::Question q;
    q.Caption = QStringLiteral("Fise fiscale");
    q.Lines = QStringList{QStringLiteral("Documentul nu a putut fi salvat:"),
                          p ? p->Message() : QString::fromUtf8(ex.what()), QString(),
                          QStringLiteral("Daca inchideti programul acum, se pierd toate modificarile facute de la "
                                         "pornirea lui."),
                          QStringLiteral("Ramaneti in program pentru a corecta datele (de exemplu la \"Configurare "
                                         "angajator\") si inchideti-l apoi din nou.")};
    q.Buttons = QStringList{QStringLiteral("Raman in program"), QStringLiteral("Inchid fara sa salvez")};
    // Headless nobody can correct anything: the run ends as it was asked to.
    q.DefaultButton = platform::IsHeadless() ? 2 : 1;
    if (platform::Ask(q) != 2) {
      e->ignore();
      return;
    }
  }
  // Reached after a save that did not throw, or when the user chose to close despite the failure.
  // In that second case the flag also stops the destructor from trying a save the user has given
  // up.
  salvatLaInchidere_ = true;
  e->accept();
}

void TFiseFiscale2005Main::RzBitBtn1Click() {
  auto& d = DeschizatoareFise();
  // Checked before the window is hidden, so that the notice appears with the main window still on
  // the screen.
  if (!d.ListaFise) return ComandaIndisponibila(QStringLiteral("Lista cu angajatii"));
  // Declared outside Comanda, so the window comes back after a failure too, once the error message
  // has been dealt with.
  const TAscunsaInTimp ascunsa(this);
  Comanda([&] { d.ListaFise(this); });
}

void TFiseFiscale2005Main::RzBitBtn2Click() {
  auto& d = DeschizatoareFise();
  if (!d.TabelLunar) return ComandaIndisponibila(QStringLiteral("Tabele lunare cu salariile"));
  const TAscunsaInTimp ascunsa(this);
  Comanda([&] { d.TabelLunar(this); });
}

void TFiseFiscale2005Main::RzBitBtn3Click() {
  Comanda([] { (void)PornesteExportulZev(); });
}

void TFiseFiscale2005Main::RzBitBtn4Click() {
  Comanda([] { CopiazaPeDischeta(); });
}

void TFiseFiscale2005Main::RzBitBtn6Click() {
  Comanda([this] {
    TImportCD2 w(this);
    // The dialog is prepared from the document before it is shown. Its result is not looked at, so
    // nothing further happens here whichever way it ends.
    w.Presetare(*DocumentFise());
    ArataModal(w, 2);
  });
}

void TFiseFiscale2005Main::RzBitBtn7Click() {
  Comanda([this] {
    // The old code is copied before the dialog gets the employer's data, because after an accepted
    // change the document holds the new code.
    const AnsiString codVechi = DocumentFise()->Angajator.CodFiscal;
    TConfigAngajator w(DocumentFise()->Angajator, this);
    // Anything but 1 ends the command without saving; a headless run gets 2 and stops here.
    if (ArataModal(w, 2) != 1) return;
    // If this save throws, Comanda shows the error and the message about the old file is skipped.
    SalveazaDocumentul();
    // The file of the old code is not deleted (it may have gone to the tax
    // office): the user is told it is there and which file is the new one.
    const QString vechi = MesajFisierFinanteVechi(codVechi, DocumentFise()->Angajator.CodFiscal);
    // An empty text means there is no old file to tell the user about.
    if (!vechi.isEmpty()) platform::ShowMessage(vechi, w.windowTitle());
  });
}

// Differs from TiparesteBorderou in the opener's second argument: true asks for the sheets, false
// for the slip. The main window is not hidden here, unlike for the list and the monthly tables.
void TFiseFiscale2005Main::TiparesteFise(bool tip1, bool tip2, bool alfabetic) {
  auto& d = DeschizatoareFise();
  if (!d.Rapoarte) return ComandaIndisponibila(QStringLiteral("Rapoarte"));
  Comanda([&] { d.Rapoarte(this, true, tip1, tip2, alfabetic); });
}

void TFiseFiscale2005Main::TiparesteBorderou(bool tip1, bool tip2, bool alfabetic) {
  auto& d = DeschizatoareFise();
  if (!d.Rapoarte) return ComandaIndisponibila(QStringLiteral("Rapoarte"));
  Comanda([&] { d.Rapoarte(this, false, tip1, tip2, alfabetic); });
}

}  // namespace taxsheets

#include "moc_FiseFiscale2005Main.cpp"
