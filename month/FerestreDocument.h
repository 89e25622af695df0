// What the windows of the month's documents share: a named button put in a
// row (or column) of buttons, the preview window with "<<", ">>" and
// "TIPARESTE" over its page, and the modal showing that, without a screen,
// only announces the window ("WIN|<caption>" on the error output).
#pragma once

#include <QString>
#include <functional>
#include <tuple>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace foundation {
class ReportPreviewControl;
}
namespace platform {
class Report;
}

namespace month {

// A push button of Fereastra named Nume, showing Text (both Latin-1), put
// at the end of Rand.
QPushButton* ButonInRand(QWidget* Fereastra, QBoxLayout* Rand, const char* Nume, const char* Text);

// Builds a document preview in Fereastra, named Nume, captioned Titlu, 900
// by 1000: the buttons "<<" (BitBtn1), ">>" (BitBtn2) and "TIPARESTE"
// (BitBtn3) in a row over the page ("QRPreview1"). The arrows turn the
// page; "TIPARESTE" calls Tipareste and shows the message of its failure.
// Answers the page and the three buttons, in that order.
std::tuple<foundation::ReportPreviewControl*, QPushButton*, QPushButton*, QPushButton*> AsazaPrevizualizarea(
    QDialog* Fereastra, const QString& Nume, const QString& Titlu, std::function<void()> Tipareste);
// Shows the report's first page in the preview.
void ArataPrimaPagina(foundation::ReportPreviewControl* Preview, const platform::Report* Pagini);

// Runs Fapta; a failure of ours is shown as a message and goes no further.
void FaSiArataEroarea(const std::function<void()>& Fapta);

// Without a screen: writes "WIN|<caption>" and answers true, the window is
// not shown; with a screen answers false.
bool AnuntaFaraEcran(const QWidget* Fereastra);
// Modal; without a screen only announces itself and returns at once.
void ArataModal(QDialog* Fereastra);

}  // namespace month
