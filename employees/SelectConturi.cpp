/*
 * Lets the user choose an employee's bank and type the account and card fields that the bank's
 * kind calls for. Six panels lie on the same spot, and a single pair of edits is moved to
 * whichever panel the chosen bank needs. CitesteDin fills the widgets from the record, Ok checks
 * them before closing with 1, and ScrieIn copies them back. EditeazaConturile runs these in that
 * order and skips the writing on any other result. A second account travels through the same
 * widgets on a hidden panel.
 */
#include "employees/SelectConturi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/Sporuri.h"
#include "data/records/DataUnit_Angajat_imp.h"
#include "employees/Modal.h"
#include "employees/ReguliConturi.h"
#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "printing/BankDiskette.h"

namespace employees {

namespace {
// The panel of each kind: kinds 0..4 use Panel1, Panel2, Panel3, Panel5, Panel6.
const int kPanou[5] = {0, 1, 2, 4, 5};
}  // namespace

TSelectConturi::TSelectConturi(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SelectConturi"));
  setWindowTitle(QStringLiteral("Configurare conturi"));
  setFixedSize(466, 250);
  CheckBox1 = new QCheckBox(QStringLiteral("SUMA DIN RUBRICA CONT PERSONAL"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(8, 6, 440, 20);
  auto* eticheta = new QLabel(QStringLiteral("Cont deschis la banca:"), this);
  eticheta->setGeometry(8, 30, 140, 20);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(150, 28, 298, 22);
  // All six panels get the same geometry, so no more than one may be visible at a time. Their
  // labels are made here without text, and the kinds' fixed captions are set below.
  for (int i = 0; i < 6; ++i) {
    auto* p = new QFrame(this);
    p->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    p->setFrameShape(QFrame::StyledPanel);
    p->setGeometry(8, 56, 441, 121);
    Etichete1[size_t(i)] = new QLabel(p);
    Etichete1[size_t(i)]->setGeometry(8, 22, 420, 18);
    Etichete3[size_t(i)] = new QLabel(p);
    Etichete3[size_t(i)]->setGeometry(8, 63, 420, 18);
    Panouri[size_t(i)] = p;
  }
  Etichete1[0]->setText(QStringLiteral("Numarul de cont card"));
  Etichete3[0]->setText(QStringLiteral("Seria cardului"));
  Etichete1[1]->setText(QStringLiteral("CONTAP (contul de card care se alimenteaza)"));
  Etichete3[1]->setText(QStringLiteral("Serie card"));
  Etichete1[2]->setText(QStringLiteral("CTAS (Cod client)"));
  Etichete3[2]->setText(QStringLiteral("CTPCBK (Cont client)"));
  Etichete1[4]->setText(QStringLiteral("Numarul de cont card"));
  Etichete3[4]->setText(QStringLiteral("Seria cardului (######.#############)"));
  Etichete1[5]->setText(QStringLiteral("Contul IBAN prin care se alimenteaza cardul:"));
  Etichete1[5]->move(8, 63);
  Etichete3[5]->hide();
  // The second account: filled and read by the sheets, never shown.
  QWidget* p4 = Panouri[3];
  Etichete1[3]->setText(QStringLiteral("Rubrica:"));
  CheckBox2 = new QCheckBox(QStringLiteral("RETINEREA CONFIGURATA SAU RUBRICA DE AVANS"), p4);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  ComboBox2 = new QComboBox(p4);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox3 = new QComboBox(p4);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  Edit2 = new QLineEdit(p4);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit4 = new QLineEdit(p4);
  Edit4->setObjectName(QStringLiteral("Edit4"));
  p4->hide();

  // These two edits exist once. They start on Panel1 and ComboBox1Change moves them, so their
  // parent and position depend on the bank last chosen.
  Edit1 = new QLineEdit(Panouri[0]);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit3 = new QLineEdit(Panouri[0]);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  Edit1->setGeometry(8, 40, 420, 22);
  Edit3->setGeometry(8, 81, 420, 22);

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(268, 186, 88, 28);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(362, 186, 88, 28);

  const data::TStructuraConfigurare& c = calculation::ConfigurareCurenta();
  for (const auto& b : c.ListaBanci) {
    ComboBox1->addItem(platform::FromAnsi(b));
    ComboBox3->addItem(platform::FromAnsi(b));
  }
  // No bank is chosen until one is clicked: the empty field says so, so that
  // the open list's first bank is not taken for a choice.
  // The list opens below the field, not over it with its first bank where
  // the field is.
  for (QComboBox* c : {ComboBox1, ComboBox3}) {
    // Inside this loop c is a combo box and hides the configuration of the same name above.
    c->setPlaceholderText(QStringLiteral("(alegeţi banca)"));
    c->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  }
  // The first item added to an empty combo box becomes the current one, so the index is put back
  // to -1. That is also the state in which the placeholder text shows and which Ok reads as no
  // bank.
  ComboBox1->setCurrentIndex(-1);
  ComboBox3->setCurrentIndex(-1);
  ComboBox2->addItem(QStringLiteral("Avans"));
  ComboBox2->addItem(QStringLiteral("Avans alte venituri"));
  const data::TListaRetineriDB& r = calculation::ListaRetineriCurenta();
  for (int32_t i = 0; i < r.Count(); ++i)
    ComboBox2->addItem(platform::FromAnsi(r.GetRetinere(i)->Inregistrare()->GetNumeleRetinerii1()));
  ComboBox2->setCurrentIndex(-1);
  // Leaves Panel1 showing, which agrees with the initial tip_ of 0 until a bank is chosen.
  for (int i = 1; i < 6; ++i) Panouri[size_t(i)]->hide();

  // Connected after the lists are filled, so that adding the banks and resetting the index does
  // not run ComboBox1Change.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(BitBtn1, &QPushButton::clicked, this, &TSelectConturi::Ok);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
  foundation::CentreazaFereastra(this, false);
}

// Brings the panel, edits and captions in line with the chosen bank. AspectBanca supplies the
// kind, the heights of the two edits and whether the second one is used.
void TSelectConturi::ComboBox1Change() {
  // With no bank chosen, the panel and tip_ stay as they were.
  if (ComboBox1->currentIndex() < 0) return;
  const TAspectBanca a = AspectBanca(calculation::ConfigurareCurenta(), platform::ToAnsi(ComboBox1->currentText()));
  tip_ = a.Tip;
  // Kinds and panels part ways from 3 on, because index 3 is the hidden second account: kind 3
  // shows index 4, Panel5, and kind 4 shows index 5, Panel6. The clamp keeps the table index
  // within 0 to 4.
  const int k = kPanou[std::clamp(a.Tip, 0, 4)];
  for (int i = 0; i < 6; ++i)
    if (i != 3) Panouri[size_t(i)]->setVisible(i == k);
  // Giving a widget a new parent hides it and makes its position relative to that parent. Hence
  // the geometry is set again and the edits are shown explicitly afterwards.
  Edit1->setParent(Panouri[size_t(k)]);
  Edit3->setParent(Panouri[size_t(k)]);
  Edit1->setGeometry(8, a.Y1, 420, 22);
  Edit3->setGeometry(8, a.Y3, 420, 22);
  Edit1->show();
  Edit3->setVisible(a.AlDoileaCamp);
  // Only kind 0 takes its captions from the bank; the other panels keep those set in the
  // constructor.
  if (a.Tip == 0) {
    Etichete1[0]->setText(a.Eticheta1);
    Etichete3[0]->setText(a.Eticheta2);
    Etichete3[0]->setVisible(a.AlDoileaCamp);
  }
}

// Closes with 1 only when both checks pass. Each failure shows its message and returns, leaving
// the dialog open with what was typed.
void TSelectConturi::Ok() {
  // An unchosen bank is passed as an empty text, so the rule need not know about the combo box's
  // index.
  const QString lipsa = LipsaContPersonal(
      CheckBox1->isChecked(), ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString(), Edit1->text());
  if (!lipsa.isEmpty()) {
    platform::ShowMessage(lipsa, QStringLiteral("Quendel"));
    (ComboBox1->currentIndex() < 0 ? static_cast<QWidget*>(ComboBox1) : Edit1)->setFocus(Qt::OtherFocusReason);
    return;
  }
  // An IBAN bank's account, and any account written as an IBAN, must pass
  // the IBAN check.
  if (!ContAcceptat(Panouri[5]->isVisibleTo(this) ? 4 : tip_, Edit1->text())) {
    platform::ShowMessage(QStringLiteral("Codul IBAN nu este valid!"), QStringLiteral("Quendel"));
    return;
  }
  done(1);
}

// Each account is filled only when its flag is set in the record; otherwise its widgets keep what
// they hold, which is blank in a new dialog. A bank that is not in the configured list gives index
// -1 and shows as not chosen.
void TSelectConturi::CitesteDin(const data::TAngajatV2& a) {
  CheckBox1->setChecked(a.GetContPersonalCuNumarCont1());
  if (a.GetContPersonalCuNumarCont1()) {
    ComboBox1->setCurrentIndex(ComboBox1->findText(platform::FromAnsi(a.GetBanca11())));
    Edit1->setText(platform::FromAnsi(a.GetNr11()));
    Edit3->setText(platform::FromAnsi(a.GetCod11()));
  }
  CheckBox2->setChecked(a.GetORetinereCuNumarCont1());
  if (a.GetORetinereCuNumarCont1()) {
    ComboBox3->setCurrentIndex(ComboBox3->findText(platform::FromAnsi(a.GetBanca21())));
    Edit2->setText(platform::FromAnsi(a.GetNr21()));
    Edit4->setText(platform::FromAnsi(a.GetCod21()));
    ComboBox2->setCurrentIndex(ComboBox2->findText(platform::FromAnsi(a.GetRetinere11())));
  }
  // Called directly because the combo box signals only a change of index. Setting the index it
  // already has would leave the panel as it was.
  ComboBox1Change();
}

// Writes both accounts whatever the check boxes say, with an empty text for each list without a
// choice. The record should therefore have gone through CitesteDin first, or the hidden second
// account would be overwritten with blanks.
void TSelectConturi::ScrieIn(data::TAngajatV2& a) const {
  a.SetContPersonalCuNumarCont1(CheckBox1->isChecked());
  a.SetORetinereCuNumarCont1(CheckBox2->isChecked());
  a.SetBanca11(ComboBox1->currentIndex() >= 0 ? platform::ToAnsi(ComboBox1->currentText()) : std::string());
  a.SetBanca21(ComboBox3->currentIndex() >= 0 ? platform::ToAnsi(ComboBox3->currentText()) : std::string());
  // Kept as the bank reads it: an IBAN without its prefix and blanks.
  a.SetNr11(platform::ToAnsi(printing::ContBancar(Edit1->text())));
  a.SetNr21(platform::ToAnsi(printing::ContBancar(Edit2->text())));
  a.SetRetinere11(ComboBox2->currentIndex() >= 0 ? platform::ToAnsi(ComboBox2->currentText()) : std::string());
  a.SetCod11(platform::ToAnsi(Edit3->text()));
  a.SetCod21(platform::ToAnsi(Edit4->text()));
}

// Only the result 1, given by Ok, writes to the employee. Giving up ends with 2 and leaves the
// record untouched.
void EditeazaConturile(data::TAngajatV2& angajat, QWidget* owner) {
  TSelectConturi d(owner);
  d.CitesteDin(angajat);
  if (ArataModal(d, 2) == 1) d.ScrieIn(angajat);
}

}  // namespace employees

#include "moc_SelectConturi.cpp"
