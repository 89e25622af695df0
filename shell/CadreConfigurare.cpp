/*
 * Builds the frames and small dialogs from plain Qt widgets, with local helpers that create the
 * named fields, their validators and the OK/Renunt row. The two frames move data both ways:
 * Incarca copies a record into the widgets and Preia copies the widgets back into a record, so
 * nothing typed reaches a record until Preia is called. The dialogs have no such pair; their
 * fields are public and are read directly after ExecutaModal returns.
 */
#include "shell/CadreConfigurare.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "foundation/WindowPlacement.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/MessageSink.h"

namespace shell {

namespace {
// The parent p owns and deletes the field, as Qt does with children. The object name lets the
// field be found by name from outside, so it must stay as it is.
QLineEdit* Edit(QWidget* p, const char* nume) {
  auto* e = new QLineEdit(p);
  e->setObjectName(QString::fromLatin1(nume));
  return e;
}
QCheckBox* Bifa(QWidget* p, const char* nume, const QString& text) {
  auto* c = new QCheckBox(text, p);
  c->setObjectName(QString::fromLatin1(nume));
  return c;
}
// Numbers with two decimals: digits and one ','.
void DouaZecimale(QLineEdit* e) { e->setValidator(new foundation::TValidatorNumeric(e, 2)); }
// The validator's parent is the field itself, so it is deleted together with it.
void DoarCifre(QLineEdit* e) { e->setValidator(new foundation::TValidatorNumeric(e, 0, false)); }
// The buttons come back through references to pointers, which fills the caller's own OK and Renunt
// members. Called after the fields are in the layout, so that the row lands at the bottom.
void Butoane(QDialog* d, QVBoxLayout* l, QPushButton*& ok, QPushButton*& renunt) {
  auto* b = new QHBoxLayout;
  ok = new QPushButton(QStringLiteral("OK"), d);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  renunt = new QPushButton(QStringLiteral("Renunt"), d);
  renunt->setObjectName(QStringLiteral("Renunt"));
  b->addStretch();
  b->addWidget(ok);
  b->addWidget(renunt);
  l->addLayout(b);
  // OK is wired straight to accept, so the dialog closes without looking at what the fields hold;
  // judging the values is left to whoever opened it.
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(renunt, &QPushButton::clicked, d, &QDialog::reject);
}
}  // namespace

// Returning before exec() keeps a headless run from waiting for a click, and the caller sees the
// same result as after Renunt. The dialog is not deleted here.
int ExecutaModal(QDialog* d) {
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", d->windowTitle().toUtf8().constData());
    return QDialog::Rejected;
  }
  return d->exec();
}

// The number goes into the frame's object name (n = 3 gives "TConfigUserPco3"), while the fields
// inside carry the same names in every frame; a search by name has to start from the right frame.
TConfigUserPco::TConfigUserPco(int n, QWidget* Parinte) : QFrame(Parinte), Numar(n) {
  setObjectName(QStringLiteral("TConfigUserPco%1").arg(n));
  auto* f = new QFormLayout(this);
  Umbrela1 = Edit(this, "Umbrela1");
  Umbrela2 = Edit(this, "Umbrela2");
  DenumireColoana = Edit(this, "DenumireColoana");
  NumeColoanaTotalizatoare = Edit(this, "NumeColoanaTotalizatoare");
  ModStabilireNrOre = new QComboBox(this);
  ModStabilireNrOre->setObjectName(QStringLiteral("ModStabilireNrOre"));
  // The record keeps the position in this list, not its text, so reordering the choices would
  // change the meaning of values already stored.
  ModStabilireNrOre->addItems(ChoicesModStabilireNrOre());
  CifraStabilireNrOre = Edit(this, "CifraStabilireNrOre");
  SporSuplimentarColoana = Edit(this, "SporSuplimentarColoana");
  DouaZecimale(CifraStabilireNrOre);
  DouaZecimale(SporSuplimentarColoana);
  f->addRow(QStringLiteral("Umbrela 1:"), Umbrela1);
  f->addRow(QStringLiteral("Umbrela 2:"), Umbrela2);
  f->addRow(QStringLiteral("Denumirea coloanei:"), DenumireColoana);
  f->addRow(new QLabel(QStringLiteral("Denumirea coloanei totalizatoare (grupeaza mai multe PCO)"), this));
  f->addRow(NumeColoanaTotalizatoare);
  auto* ore = new QHBoxLayout;
  ore->addWidget(ModStabilireNrOre, 1);
  ore->addWidget(CifraStabilireNrOre);
  f->addRow(new QLabel(QStringLiteral("Cum determin numarul de ore la care se raporteaza PCO:"), this));
  f->addRow(ore);
  f->addRow(QStringLiteral("Spor acordat pe aceasta coloana:"), SporSuplimentarColoana);
}

void TConfigUserPco::Incarca(const TUserPco& v) {
  Umbrela1->setText(v.Umbrela1);
  Umbrela2->setText(v.Umbrela2);
  DenumireColoana->setText(v.DenumireColoana);
  NumeColoanaTotalizatoare->setText(v.NumeColoanaTotalizatoare);
  ModStabilireNrOre->setCurrentIndex(v.ModStabilireNrOre);
  CifraStabilireNrOre->setText(v.CifraStabilireNrOre);
  SporSuplimentarColoana->setText(v.SporSuplimentarColoana);
}

// The mirror of Incarca: a field added to one must be added to the other, or its edits are lost.
// Amounts stay text in both directions, so "7,5" is handed over as "7,5" with no conversion.
void TConfigUserPco::Preia(TUserPco& v) const {
  v.Umbrela1 = Umbrela1->text();
  v.Umbrela2 = Umbrela2->text();
  v.DenumireColoana = DenumireColoana->text();
  v.NumeColoanaTotalizatoare = NumeColoanaTotalizatoare->text();
  // With nothing selected currentIndex() is -1, and that is what the record receives.
  v.ModStabilireNrOre = ModStabilireNrOre->currentIndex();
  v.CifraStabilireNrOre = CifraStabilireNrOre->text();
  v.SporSuplimentarColoana = SporSuplimentarColoana->text();
}

TFrmConfigAlteSume::TFrmConfigAlteSume(int n, QWidget* Parinte) : QFrame(Parinte), Numar(n) {
  setObjectName(QStringLiteral("TFrmConfigAlteSume%1").arg(n));
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  Denumire = Edit(this, "Denumire");
  f->addRow(QStringLiteral("Denumirea coloanei:"), Denumire);
  l->addLayout(f);
  RetinImpozit = Bifa(this, "RetinImpozit", QStringLiteral("Se retine impozit pentru aceasta suma."));
  RetinSanatate = Bifa(this, "RetinSanatate", QStringLiteral("Se retine contributia de SANATATE pentru aceste sume."));
  RetinSomaj = Bifa(this, "RetinSomaj", QStringLiteral("Se retine contributia de SOMAJ pentru aceste sume."));
  RetinPensii = Bifa(this, "RetinPensii", QStringLiteral("Se retine contributia de PENSII pentru aceste sume."));
  for (QCheckBox* c : {RetinImpozit, RetinSanatate, RetinSomaj, RetinPensii}) l->addWidget(c);
  // The stretch takes the spare height, which keeps the name and the boxes together at the top.
  l->addStretch();
}

void TFrmConfigAlteSume::Incarca(const TAlteSume& v) {
  Denumire->setText(v.Denumire);
  RetinImpozit->setChecked(v.RetinImpozit);
  RetinSanatate->setChecked(v.RetinSanatate);
  RetinSomaj->setChecked(v.RetinSomaj);
  RetinPensii->setChecked(v.RetinPensii);
}

void TFrmConfigAlteSume::Preia(TAlteSume& v) const {
  v.Denumire = Denumire->text();
  v.RetinImpozit = RetinImpozit->isChecked();
  v.RetinSanatate = RetinSanatate->isChecked();
  v.RetinSomaj = RetinSomaj->isChecked();
  v.RetinPensii = RetinPensii->isChecked();
}

TFormularSarbatoareLegala::TFormularSarbatoareLegala(QWidget* Parinte) : QDialog(Parinte) {
  setObjectName(QStringLiteral("TFormularSarbatoareLegala"));
  setWindowTitle(QStringLiteral("Formular sarbatoare legala ..."));
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  Ziua = Edit(this, "Ziua");
  Luna = Edit(this, "Luna");
  Descriere = Edit(this, "Descriere");
  DoarCifre(Ziua);
  DoarCifre(Luna);
  f->addRow(QStringLiteral("Ziua"), Ziua);
  f->addRow(QStringLiteral("Luna"), Luna);
  f->addRow(QStringLiteral("Descriere"), Descriere);
  l->addLayout(f);
  // Must come before the resize below, since the size hint has to count the button row.
  Butoane(this, l, OK, Renunt);
  // Wide enough for its own title and a holiday's description.
  resize(std::max(360, sizeHint().width()), sizeHint().height());
  // Centred last, once the dialog has its final size.
  foundation::CentreazaFereastra(this, false);
}

TForm22::TForm22(QWidget* Parinte) : QDialog(Parinte) {
  setObjectName(QStringLiteral("TForm22"));
  setWindowTitle(QStringLiteral("Adauga un nivel de invatamant ..."));
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Denumirea nivelului de invatamant:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = Edit(this, "Edit1");
  l->addWidget(Label1);
  l->addWidget(Edit1);
  Butoane(this, l, OK, Renunt);
  // The width is fixed here and does not grow with the hint, unlike in the holiday dialog; only
  // the height follows the contents.
  resize(360, sizeHint().height());
  foundation::CentreazaFereastra(this, false);
}

}  // namespace shell

#include "moc_CadreConfigurare.cpp"
