/*
 * Shows the document's tax sheets as lines in a searchable frame and lets the user add, change or
 * delete them. Each line holds text copies of a sheet's columns and a pointer to the sheet, which
 * the document owns, so after a change the lines are rebuilt as a whole. The handlers that change
 * the document end by going through ReconstruiesteLista, which refills the frame and saves. The
 * buttons and the frame's double click run through one wrapper that shows a thrown std::exception.
 */
#include "taxsheets/ListaFF2005Form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "taxsheets/Deschizatoare.h"
#include "taxsheets/EdFisa.h"
#include "taxsheets/Ferestre.h"
#include "taxsheets/ObservatiiFisa.h"

namespace taxsheets {

// The texts are copied once, here, so a later change of the sheet shows only after the list is
// rebuilt. A TIP text other than "1" gives the second label.
TRefFisa::TRefFisa(TInfoFisa* fisa) : Fisa(fisa) {
  FelFisa = fisa->TIP.CaText() == "1" ? "1: La functia de baza" : "2: In afara functiei de baza";
  Nume = fisa->DENUMIRE.CaText();
  CNP = fisa->COD.CaText();
  Observatii = TListaFF2005Form::ObservatiiFisa(*fisa);
}

void TRefFisa::DescrieCimpurile(TPseudoRTTI& d) {
  const unsigned char o = ocColoana | ocCautare;
  d.AdaugaCimpString(&TRefFisa::FelFisa, QStringLiteral("Fel fisa"), -1, o);
  d.AdaugaCimpString(&TRefFisa::Nume, QStringLiteral("Numele si prenumele"), -1, o);
  d.AdaugaCimpString(&TRefFisa::CNP, QStringLiteral("CNP"), -1, o);
  d.AdaugaCimpString(&TRefFisa::Observatii, QStringLiteral("Alte informatii"), -1, o);
}

// Searches for the mark ObservatiiFisa puts on problems. The column number is ignored, so the
// whole line takes the colour.
void TRefFisa::FormateazaText(QFont&, QColor& culoare, int) {
  if (Observatii.find("**") != AnsiString::npos) culoare = QColor(160, 0, 0);
}

AnsiString TListaFF2005Form::ObservatiiFisa(const TInfoFisa& fisa) { return taxsheets::ObservatiiFisa(fisa); }

TListaFF2005Form::TListaFF2005Form(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ListaFF2005Form"));
  setWindowTitle(QStringLiteral("Lista fise fiscale ") + QString::number(kAnFiscal));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  auto* sus = new QHBoxLayout;
  sus->setContentsMargins(6, 6, 6, 0);
  ButonConfigurare = new QPushButton(QStringLiteral("Configurare angajator"), this);
  ButonConfigurare->setObjectName(QStringLiteral("ButonConfigurare"));
  sus->addWidget(ButonConfigurare);
  sus->addStretch();
  l->addLayout(sus);
  ListaGoala = new QLabel(
      QStringLiteral("Lista nu are inca nici o fisa fiscala. Preluati fisele din programul de salarii cu \"Preia date "
                     "din Quendel\" in fereastra principala, sau adaugati o fisa cu \"Adauga\"."),
      this);
  ListaGoala->setObjectName(QStringLiteral("ListaGoala"));
  ListaGoala->setWordWrap(true);
  ListaGoala->setContentsMargins(12, 12, 12, 12);
  ListaGoala->hide();
  l->addWidget(ListaGoala);
  FCF = new TFrameCuVTCautareSiFiltrare(this);
  FCF->setObjectName(QStringLiteral("FCF"));
  l->addWidget(FCF, 1);
  auto* jos = new QHBoxLayout;
  jos->setContentsMargins(6, 0, 6, 6);
  auto buton = [&](const char* nume, const char* text) {
    auto* b = new QPushButton(QLatin1String(text), this);
    b->setObjectName(QLatin1String(nume));
    // Push buttons in a QDialog are auto-default, so without this Enter typed in the dialog could
    // press "Adauga" or "Sterge".
    b->setAutoDefault(false);
    return b;
  };
  RzBitBtn3 = buton("RzBitBtn3", "Adauga");
  RzBitBtn4 = buton("RzBitBtn4", "Modifica");
  RzBitBtn5 = buton("RzBitBtn5", "Sterge");
  RzBitBtn1 = buton("RzBitBtn1", "Exit");
  jos->addWidget(RzBitBtn3);
  jos->addWidget(RzBitBtn4);
  jos->addWidget(RzBitBtn5);
  jos->addStretch();
  jos->addWidget(RzBitBtn1);
  l->addLayout(jos);
  // Turns a handler into a slot that catches std::exception itself, because Qt does not support
  // exceptions that leave a slot through signal delivery.
  auto comanda = [this](void (TListaFF2005Form::*f)()) {
    return [this, f] {
      try {
        (this->*f)();
      } catch (const std::exception& e) {
        ArataEroarea(e);
      }
    };
  };
  connect(RzBitBtn3, &QPushButton::clicked, this, comanda(&TListaFF2005Form::RzBitBtn3Click));
  connect(RzBitBtn4, &QPushButton::clicked, this, comanda(&TListaFF2005Form::RzBitBtn4Click));
  connect(RzBitBtn5, &QPushButton::clicked, this, comanda(&TListaFF2005Form::RzBitBtn5Click));
  connect(RzBitBtn1, &QPushButton::clicked, this, comanda(&TListaFF2005Form::RzBitBtn1Click));
  connect(FCF, &TFrameCuVTCautareSiFiltrare::DubluClic, this, comanda(&TListaFF2005Form::FCFVTDblClick));
  resize(1000, 640);
  foundation::MaximizeazaFereastra(this);
  // A failed save is shown as the class library shows a failing creation event; the list stays.
  try {
    // Opening the window therefore also saves the document once.
    ReconstruiesteLista();
  } catch (const std::exception& e) {
    ArataEroarea(e);
  }
}

void TListaFF2005Form::ReconstruiesteLista() {
  FCF->IncepeActualizarea();
  {
    // Ends the update even when building a line throws. A destructor is noexcept by default, so
    // noexcept(false) is needed for an exception from TerminaActualizarea to reach the caller
    // instead of ending the program.
    struct Sfirsit {
      TFrameCuVTCautareSiFiltrare* f;
      ~Sfirsit() noexcept(false) { f->TerminaActualizarea(); }
    } sfirsit{FCF};
    FCF->Obiecte.Clear();
    for (TInfoFisa* f : DocumentFise()->Fise().Elemente()) FCF->Obiecte.Adauga(std::make_unique<TRefFisa>(f));
  }
  // Counts the document's sheets, not the lines shown, so a search without results does not bring
  // up the hint.
  ListaGoala->setVisible(DocumentFise()->Fise().Numar() == 0);
  SalveazaDocumentul();
}

void TListaFF2005Form::RzBitBtn3Click() {
  TEdFisa ed(this);
  const TAscunsaInTimp ascunsa(this);
  ed.IncarcaFisaNoua();
  // Only result 1 rebuilds and saves; after another result the list stays as it was.
  if (ed.ShowModal() == 1) ReconstruiesteLista();
}

void TListaFF2005Form::RzBitBtn4Click() {
  // The cast holds because ReconstruiesteLista puts nothing but TRefFisa objects into the frame.
  auto* ref = static_cast<TRefFisa*>(FCF->ObiectulSelectat());
  if (!ref) return;
  TEdFisa ed(this);
  ed.FisaEditata = ref->Fisa;
  ed.IncarcaFisa(*ref->Fisa);
  if (ed.ShowModal() == 1) ReconstruiesteLista();
}

void TListaFF2005Form::RzBitBtn5Click() {
  auto* ref = static_cast<TRefFisa*>(FCF->ObiectulSelectat());
  if (!ref) return;
  // Kept apart from ref, since emptying the frame below removes the line that ref points to.
  TInfoFisa* fisa = ref->Fisa;
  // The CNP is shown as text: an empty or non-numeric one must not stop the deletion.
  platform::Question q;
  q.Caption = QStringLiteral("Confirmare");
  q.Lines = QStringList{QStringLiteral("Sigur doriti sa stergeti ") + platform::FromAnsi(fisa->DENUMIRE.CaText()) +
                        QStringLiteral(" (") + platform::FromAnsi(fisa->COD.CaText()) + QStringLiteral(")")};
  q.Buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
  q.DefaultButton = 2;  // Enter keeps the sheet
  if (platform::Ask(q) != 1) return;
  TListaFise& lista = DocumentFise()->Fise();
  const auto& e = lista.Elemente();
  // Sterge takes a position, so the pointer is looked up first; a sheet no longer in the document
  // ends the handler with nothing changed.
  const auto it = std::find(e.begin(), e.end(), fisa);
  if (it == e.end()) return;
  // The lines refer to the sheet: empty the frame's tree before it goes.
  FCF->IncepeActualizarea();
  FCF->Obiecte.Clear();
  lista.Sterge(static_cast<int>(it - e.begin()));
  FCF->TerminaActualizarea();
  ReconstruiesteLista();
  SalveazaDocumentul();
}

// 3 is also the number InregistreazaListaFise hands to ArataModal.
void TListaFF2005Form::RzBitBtn1Click() { done(3); }

// click() goes through the button's wrapper and does nothing while the button is disabled.
void TListaFF2005Form::FCFVTDblClick() { RzBitBtn4->click(); }

void InregistreazaListaFise() {
  DeschizatoareFise().ListaFise = [](QWidget* main) {
    TListaFF2005Form w(main);
    ArataModal(w, 3);
  };
}

}  // namespace taxsheets

#include "moc_ListaFF2005Form.cpp"
