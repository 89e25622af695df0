/*
 * Lays out a document preview inside a dialog the caller made and hands back raw pointers to its
 * parts. The caller then gives the page a report through ArataPrimaPagina and shows the dialog
 * through ArataModal. The widgets are children of that dialog, which deletes them, so the pointers
 * are good only as long as it lives.
 */
#include "month/FerestreDocument.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <cstdio>

#include "foundation/forms/ReportPreview.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace month {

QPushButton* ButonInRand(QWidget* Fereastra, QBoxLayout* Rand, const char* Nume, const char* Text) {
  auto* b = new QPushButton(QString::fromLatin1(Text), Fereastra);
  b->setObjectName(QString::fromLatin1(Nume));
  Rand->addWidget(b);
  return b;
}

std::tuple<foundation::ReportPreviewControl*, QPushButton*, QPushButton*, QPushButton*> AsazaPrevizualizarea(
    QDialog* Fereastra, const QString& Nume, const QString& Titlu, std::function<void()> Tipareste) {
  Fereastra->setObjectName(Nume);
  Fereastra->setWindowTitle(Titlu);
  auto* v = new QVBoxLayout(Fereastra);
  auto* h = new QHBoxLayout;
  QPushButton* inapoi = ButonInRand(Fereastra, h, "BitBtn1", "<<");
  QPushButton* inainte = ButonInRand(Fereastra, h, "BitBtn2", ">>");
  QPushButton* tipareste = ButonInRand(Fereastra, h, "BitBtn3", "TIPARESTE");
  h->addStretch();
  v->addLayout(h);
  auto* preview = new foundation::ReportPreviewControl(Fereastra);
  preview->setObjectName(QStringLiteral("QRPreview1"));
  v->addWidget(preview, 1);
  // The page number is read from the preview at each click, not kept here: on page 3 this asks for
  // page 2. Fereastra is the context object, so the connection ends with it.
  QObject::connect(inapoi, &QPushButton::clicked, Fereastra,
                   [preview] { preview->SetPageNumber(preview->PageNumber() - 1); });
  QObject::connect(inainte, &QPushButton::clicked, Fereastra,
                   [preview] { preview->SetPageNumber(preview->PageNumber() + 1); });
  // The callback is moved into the connection and lives as long as it does. It runs through
  // FaSiArataEroarea because an exception must not leave a Qt slot.
  QObject::connect(tipareste, &QPushButton::clicked, Fereastra,
                   [Tipareste = std::move(Tipareste)] { FaSiArataEroarea(Tipareste); });
  Fereastra->resize(900, 1000);
  return {preview, inapoi, inainte, tipareste};
}

void ArataPrimaPagina(foundation::ReportPreviewControl* Preview, const platform::Report* Pagini) {
  Preview->SetReport(Pagini);
  Preview->SetPageNumber(1);
  Preview->UpdateImage();
}

// Catches platform::Exception and what derives from it; another type passes on to the caller.
void FaSiArataEroarea(const std::function<void()>& Fapta) {
  try {
    Fapta();
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
  }
}

bool AnuntaFaraEcran(const QWidget* Fereastra) {
  if (!platform::IsHeadless()) return false;
  std::fprintf(stderr, "WIN|%s\n", Fereastra->windowTitle().toUtf8().constData());
  return true;
}

void ArataModal(QDialog* Fereastra) {
  if (!AnuntaFaraEcran(Fereastra)) Fereastra->exec();
}

}  // namespace month
