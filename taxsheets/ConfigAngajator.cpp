/*
 * Lets the user edit the employer's three texts in a modal-style form over the caller's own
 * TInfoAngajator. The constructor fills the boxes from it, and Ok writes them back only after
 * VerificaAngajator has returned no complaint. Nothing is written to disk here; the caller learns
 * from the result code whether the object was updated.
 */
#include "taxsheets/ConfigAngajator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/WindowPlacement.h"
#include "foundation/controls/GardaText.h"
#include "platform/MessageSink.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/EdFisaReguli.h"

namespace taxsheets {

// The dialog keeps a reference, not a copy, so angajator must outlive it.
TConfigAngajator::TConfigAngajator(TInfoAngajator& angajator, QWidget* parent)
    : QDialog(parent), angajator_(angajator) {
  setObjectName(QStringLiteral("ConfigAngajator"));
  setWindowTitle(QStringLiteral("Configurare angajator"));
  auto* l = new QVBoxLayout(this);
  auto camp = [&](const QString& eticheta, const char* nume, const AnsiString& valoare) {
    l->addWidget(new QLabel(eticheta, this));
    auto* e = new QLineEdit(platform::FromAnsi(valoare), this);
    e->setObjectName(QLatin1String(nume));
    l->addWidget(e);
    return e;
  };
  Edit1 = camp(QStringLiteral("Cod fiscal angajator:"), "Edit1", angajator.CodFiscal);
  Edit2 = camp(QStringLiteral("Denumire angajator:"), "Edit2", angajator.Denumire);
  Edit3 =
      camp(QStringLiteral("Adresa angajator (judet, localitate, strada, numar, bloc, sc, ap, telefon, fax, email):"),
           "Edit3", angajator.Adresa);
  // The tax-office file keeps the employer's name and address in 200 characters each.
  foundation::LimiteazaTextul(Edit2, 200, QStringLiteral("Denumire angajator"));
  foundation::LimiteazaTextul(Edit3, 200, QStringLiteral("Adresa angajator"));
  auto* butoane = new QHBoxLayout;
  butoane->addStretch();
  RzBitBtn1 = new QPushButton(QStringLiteral("Ok"), this);
  RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
  RzBitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
  RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
  butoane->addWidget(RzBitBtn1);
  butoane->addWidget(RzBitBtn2);
  l->addLayout(butoane);
  connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
  // Closes with 2 and leaves angajator_ untouched. Escape goes through QDialog's reject and gives
  // 0, so a caller should test for 1, the code of Ok, rather than for a nonzero result.
  connect(RzBitBtn2, &QPushButton::clicked, this, [this] { done(2); });
  // The height comes from the finished layout, so this follows the last addLayout.
  resize(560, sizeHint().height());
  foundation::CentreazaFereastra(this, false);
}

void TConfigAngajator::RzBitBtn1Click() {
  // All three boxes are checked before the first assignment, so a refusal leaves the employer
  // wholly unchanged and the dialog open for correction.
  const QString problema = VerificaAngajator(Edit1->text(), Edit2->text(), Edit3->text());
  if (!problema.isEmpty()) {
    platform::ShowMessage(problema, windowTitle());
    return;
  }
  // The code as the tax office reads it: its digits, without blanks around.
  angajator_.CodFiscal = platform::ToAnsi(Edit1->text().trimmed());
  angajator_.Denumire = platform::ToAnsi(Edit2->text());
  angajator_.Adresa = platform::ToAnsi(Edit3->text());
  done(1);
}

}  // namespace taxsheets

#include "moc_ConfigAngajator.cpp"
