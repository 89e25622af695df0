/*
 * Asks for the contact person and then previews the chosen report. TiparesteRaport shows the
 * dialog, has the sheets selected and sorted, and copies the typed texts into the report form it
 * builds. InregistreazaRapoarte puts that function into the shared openers, through which the main
 * window calls it.
 */
#include "taxsheets/ExtraInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "taxsheets/Borderou2005.h"
#include "taxsheets/ComenziPrincipale.h"
#include "taxsheets/Deschizatoare.h"
#include "taxsheets/FF2005.h"
#include "taxsheets/Ferestre.h"

namespace taxsheets {

TExtraInfo::TExtraInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ExtraInfo"));
  setWindowTitle(QStringLiteral("Informatii suplimentare"));
  auto* l = new QVBoxLayout(this);
  auto edit = [&](const char* nume, const QString& eticheta) {
    l->addWidget(new QLabel(eticheta, this));
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nume));
    l->addWidget(e);
    return e;
  };
  RzEdit1 = edit("RzEdit1", QStringLiteral("Persoana de contact (Nume si prenume):"));
  RzEdit2 = edit("RzEdit2", QStringLiteral("Functia:"));
  RzEdit3 = edit("RzEdit3", QStringLiteral("Telefon:"));
  Nota = new QLabel(QStringLiteral("Informatiile sunt necesare in generarea rapoartelor :\r\n- fise fiscale (\"Nume si "
                                   "prenume\", \"Functia\") \r\n- borderou (\"Persoana de contact\", \"Telefon\")"),
                    this);
  Nota->setObjectName(QStringLiteral("Nota"));
  l->addWidget(Nota);
  RzBitBtn1 = new QPushButton(QStringLiteral("Continua"), this);
  RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
  l->addWidget(RzBitBtn1, 0, Qt::AlignRight);
  connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
  resize(460, sizeHint().height());
  foundation::CentreazaFereastra(this, false);
}

void TExtraInfo::RzBitBtn1Click() {
  const std::pair<QLineEdit*, const char*> verificari[] = {
      {RzEdit1, "Va rog completati persoana de contact (Nume prenume)!"},
      {RzEdit2, "Va rog completati functia persoanei responsabile!"},
      {RzEdit3, "Va rog completati numarul de telefon!"}};
  // The boxes are checked from top to bottom and the first blank one stops the check, so one
  // message appears per click. Spaces alone count as blank, but the text itself is not trimmed for
  // the report.
  for (const auto& [e, mesaj] : verificari)
    if (e->text().trimmed().isEmpty()) {
      platform::ShowMessage(QString::fromLatin1(mesaj), windowTitle());
      return;
    }
  // Escape or the window's close button ends the dialog with 0 instead, which TiparesteRaport
  // takes as a cancel.
  done(1);
}

void TiparesteRaport(QWidget* main, bool fise, bool tip1, bool tip2, bool alfabetic) {
  TExtraInfo info(main);
  // A headless run gets 2 here, so it ends before any sheet is selected.
  if (ArataModal(info, 2) != 1) return;
  // The selection has to live until the function returns, because the report works on its elements
  // during the preview.
  const std::unique_ptr<TListaSortataFise> selectie = SelecteazaFise(*DocumentFise(), tip1, tip2, alfabetic);
  if (fise) {
    TFF2005 raport(main);
    raport.NumePersoanaContact = info.RzEdit1->text();
    raport.FunctiePersoanaContact = info.RzEdit2->text();
    raport.D = selectie->Elemente();
    raport.Previzualizeaza();
  } else {
    TKytGeneratorBorderou raport(main);
    raport.NumePersoanaContact = info.RzEdit1->text();
    raport.TelefonPersoanaContact = info.RzEdit3->text();
    raport.D = selectie->Elemente();
    raport.Previzualizeaza();
  }
}

void InregistreazaRapoarte() { DeschizatoareFise().Rapoarte = TiparesteRaport; }

}  // namespace taxsheets

#include "moc_ExtraInfo.cpp"
