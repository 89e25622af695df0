/*
 * Builds the login popup in code, runs it and reduces the outcome to a result code that the caller
 * compares with kAcces. The caller sets Parola between construction and Executa, because the
 * constructor leaves it empty. The OK button and Enter in the field both end in BitBtn1Click,
 * while a headless run makes the same comparison inside Executa without opening the window. The
 * constructor fills Lant and the timer then rotates it, so its order must stay the left-to-right
 * order of the labels on the band.
 */
#include "shell/PasswordDlg.h"

#include <QKeyEvent>
#include <QToolTip>
#include <cstdio>

#include "foundation/CEVersionInfo.h"
#include "foundation/WinUtil.h"
#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"

namespace shell {

namespace {
// DecodificaDiacritice takes and returns ANSI text, hence the conversion on both sides; the '@'
// marks in the literals are left for it to resolve.
QString DecodatPasswordDlg(const char* text) {
  return platform::FromAnsi(foundation::DecodificaDiacritice(platform::Utf8ToAnsi(text)));
}
}  // namespace

TPasswordDlg::TPasswordDlg(QWidget* Owner) : foundation::TNicePopUp(Owner) {
  setObjectName(QStringLiteral("PasswordDlg"));
  setWindowTitle(QStringLiteral("Quendel - Autorizare acces"));
  SetHaveShadow(true);
  // Set before any child is placed: the geometry below is computed from width() and height().
  resize(420, 190);
  QPalette pal = palette();
  pal.setColor(QPalette::Window,
               foundation::DeplaseazaCuloarea(-20, -20, 20, QToolTip::palette().color(QPalette::ToolTipBase)));
  setPalette(pal);

  Banda = new QWidget(this);
  Banda->setObjectName(QStringLiteral("Panel1"));
  Banda->setGeometry(12, 10, width() - 24, 22);
  // Without this a plain child widget would not paint its own Window colour, and the white text
  // would stand on the popup's background.
  Banda->setAutoFillBackground(true);
  QPalette pb = Banda->palette();
  pb.setColor(QPalette::Window, QColor(0, 0, 128));
  pb.setColor(QPalette::WindowText, Qt::white);
  Banda->setPalette(pb);
  int x = 0;
  for (const char* t : {"Datorit@a caracterului confiden@tial al informa@tiilor disponibile prin acest program ",
                        " accesul este restric@tionat prin introducerea unei parole. "}) {
    auto* l = new QLabel(DecodatPasswordDlg(t), Banda);
    // Sized before width() is read, since x adds up the widths to place the next label flush
    // against this one.
    l->adjustSize();
    l->move(x, 3);
    x += l->width();
    Lant.push_back(l);
  }

  const QString prompt = DecodatPasswordDlg("Introduce@ti parola");
  QFont mare = font();
  mare.setPointSize(13);
  mare.setBold(true);
  // Created before Label2 because later siblings are stacked on top: the gray copy has to lie
  // underneath.
  Label1 = new QLabel(prompt, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(mare);
  Label1->move(30, 48);
  Label1->adjustSize();
  QPalette pg = Label1->palette();
  pg.setColor(QPalette::WindowText, Qt::gray);
  Label1->setPalette(pg);
  // The same text 2 pixels up and to the left: an engraved look.
  Label2 = new QLabel(prompt, this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(mare);
  Label2->move(28, 46);
  Label2->adjustSize();

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setEchoMode(QLineEdit::Password);
  QFont f(QStringLiteral("Webdings"));
  f.setPixelSize(16);
  Edit1->setFont(f);
  QPalette pe = Edit1->palette();
  pe.setColor(QPalette::Text, Qt::blue);
  Edit1->setPalette(pe);
  Edit1->setGeometry(30, 80, width() - 60, 26);
  Edit1->installEventFilter(this);

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(width() / 2 - 130, 120, 120, 28);
  BitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(width() / 2 + 10, 120, 120, 28);
  connect(BitBtn1, &QPushButton::clicked, this, &TPasswordDlg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(kRenunt); });

  TextVersiune =
      new QLabel(QStringLiteral("Quendel varianta ") + platform::FromAnsi(foundation::VersiuneProgram()), this);
  TextVersiune->setObjectName(QStringLiteral("TextVersiune"));
  TextVersiune->adjustSize();
  // Anchored to the bottom right corner: in the 420 by 190 window a label of 100 by 16 lands at
  // 304, 162.
  TextVersiune->move(width() - 16 - TextVersiune->width(), height() - TextVersiune->height() - 12);

  Timer1 = new QTimer(this);
  Timer1->setInterval(1);
  connect(Timer1, &QTimer::timeout, this, &TPasswordDlg::Timer1Timer);
  Timer1->start();
}

bool TPasswordDlg::eventFilter(QObject* o, QEvent* e) {
  if (o == Edit1 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      BitBtn1Click();
      // Consumes the key, so neither the field nor the popup handles it a second time.
      return true;
    }
  }
  return foundation::TNicePopUp::eventFilter(o, e);
}

void TPasswordDlg::BitBtn1Click() {
  if (Edit1->text() == Parola) {
    done(kAcces);
    return;
  }
  platform::ShowMessage(QStringLiteral("Parola introdusa este incorecta"), QStringLiteral("Problema"));
}

void TPasswordDlg::Timer1Timer() {
  for (QLabel* l : Lant) l->move(l->x() - 1, l->y());
  // A label 500 wide is still kept at x = -500 and is moved at -501.
  if (!Lant.empty() && Lant.front()->x() + Lant.front()->width() < 0) {
    QLabel* prim = Lant.front();
    // Erased first, so that back() is the label it must follow and never the moved label itself; a
    // lone label restarts at 0.
    Lant.erase(Lant.begin());
    prim->move(Lant.empty() ? 0 : Lant.back()->x() + Lant.back()->width(), prim->y());
    Lant.push_back(prim);
  }
}

int TPasswordDlg::Executa() {
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", windowTitle().toUtf8().constData());
    std::fflush(stderr);
    // An unset variable gives an empty text, which matches only an empty Parola.
    Edit1->setText(qEnvironmentVariable("QUENDEL_PASSWORD"));
    if (Edit1->text() == Parola) return kAcces;
    platform::ShowMessage(QStringLiteral("Parola introdusa este incorecta"), QStringLiteral("Problema"));
    return kRenunt;
  }
  foundation::CentreazaFereastra(this, false);
  return ShowModal();
}

}  // namespace shell

#include "moc_PasswordDlg.cpp"
