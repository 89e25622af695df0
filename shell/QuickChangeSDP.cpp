/*
 * Builds a dark blue bar with the active institution's label and a button whose menu lists the
 * stored institutions. The menu is refilled from ListaUnitati each time it opens, and a chosen
 * item passes its list index to Schimba. Schimba leaves the switch to SchimbaUnitatea and gives it
 * a callback that refreshes the label, then clicks the hidden Button1, whose handler calls the
 * host's OnChange. A change of the identity texts refreshes the label too.
 */
#include "shell/QuickChangeSDP.h"

#include <QHBoxLayout>

#include "platform/Paths.h"
#include "printing/IdentitateUnitate.h"
#include "shell/DenumireAfisata.h"
#include "shell/Unitate.h"

namespace shell {

namespace {
// The file names are appended straight to cale, so it must already end in its separator. The first
// missing file ends the check with false.
bool AreCeleTreiFisiere(const AnsiString& cale) {
  for (const char* f : {"salar.bin", "lista angajati.bin", "luna curenta.bin"})
    if (!platform::FileExists(platform::FromAnsi(cale + f))) return false;
  return true;
}
}  // namespace

TQuickChangeSDP::TQuickChangeSDP(QWidget* Parent) : QFrame(Parent) {
  setObjectName(QStringLiteral("QuickChangeSDP1"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0, 0, 128));
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(6, 3, 6, 3);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont f = Label1->font();
  f.setBold(true);
  Label1->setFont(f);
  l->addWidget(Label1, 1);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("Stat de plata"));
  SpeedButton1->setPopupMode(QToolButton::InstantPopup);
  PopupMenu1 = new QMenu(SpeedButton1);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  SpeedButton1->setMenu(PopupMenu1);
  // aboutToShow comes before the menu is drawn, so each opening tests the data files afresh and
  // marks the institution active at that moment.
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TQuickChangeSDP::ConstruiesteMeniul);
  l->addWidget(SpeedButton1);

  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setText(QStringLiteral("Luna curenta"));
  SpeedButton2->setPopupMode(QToolButton::InstantPopup);
  PopupMenu2 = new QMenu(SpeedButton2);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  PopupMenu2->addAction(QStringLiteral("[ nu este disponibil ]"))->setEnabled(false);
  SpeedButton2->setMenu(PopupMenu2);
  l->addWidget(SpeedButton2);
  // Its menu only ever said that it is not available: a button that does
  // nothing is not shown.
  SpeedButton2->hide();

  Button1 = new QPushButton(QStringLiteral("OnChange"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->hide();
  connect(Button1, &QPushButton::clicked, this, [this] {
    if (OnChange) OnChange();
  });
  ActualizeazaEticheta();
  // A name typed on the configuration page shows at once.
  printing::LaSchimbareaIdentitatii(this, [this] { ActualizeazaEticheta(); });
}

void TQuickChangeSDP::ActualizeazaEticheta() { Label1->setText(platform::FromAnsi(EtichetaUnitatii())); }

void TQuickChangeSDP::ConstruiesteMeniul() {
  PopupMenu1->clear();
  const TListaInfoUnitate& lista = ListaUnitati();
  for (int i = 0; i < lista.Count(); ++i) {
    const TInfoUnitate& u = lista.Items(i);
    // A skipped institution leaves no gap in the menu, but i remains its index in the list: with
    // three stored and the second incomplete, the two items carry 0 and 2.
    if (!AreCeleTreiFisiere(u[TInfoUnitate::Cale])) continue;
    // Named as its windows and documents name it.
    QAction* a = PopupMenu1->addAction(DenumireAfisata(u[TInfoUnitate::Denumire], u[TInfoUnitate::Cale]));
    a->setData(i);
    a->setCheckable(true);
    a->setChecked(i == IndexUnitateCurenta);
    connect(a, &QAction::triggered, this, [this, i] { Schimba(i); });
  }
}

void TQuickChangeSDP::Schimba(int k) {
  SchimbaUnitatea(k, [this] {
    // The label goes first, so the host's handler runs with the new text already shown. click()
    // works on a hidden button and returns only after the handler has run.
    ActualizeazaEticheta();
    if (OnChange) Button1->click();
  });
}

}  // namespace shell

#include "moc_QuickChangeSDP.cpp"
