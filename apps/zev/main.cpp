// The payroll program.
#include <QStringList>

#include "employees/FisaPersonala.h"
#include "employees/Inregistrare.h"
#include "foundation/WindowGuards.h"
#include "foundation/controls/GardaText.h"
#include "foundation/controls/QPop.h"
#include "month/InregistrareStat.h"
#include "month/ListaNominala.h"
#include "platform/MessageSink.h"
#include "printing/BankProp.h"
#include "shell/MeniuConfigurare.h"
#include "shell/MeniuPrincipal.h"
#include "shell/Pornire.h"
#include "shell/Tiparire.h"

int main(int argc, char** argv) {
  platform::PrepareHeadlessEnvironment();
  shell::TAplicatie app(argc, argv);
  // Windows open on the screen; the wheel changes no value the user is not editing.
  foundation::InstallWindowGuards(app);
  // Every text field refuses what the files cannot hold, where it is typed.
  foundation::InstaleazaGardaTextelor(app);
  // With a display every message and question is a window that waits for
  // its answer; only a headless run writes them to standard error.
  if (!platform::IsHeadless()) foundation::InstallQuestionDialogs();
  // The program ends when its main menu closes and the shut-down is done,
  // not when its last window goes.
  app.setQuitOnLastWindowClosed(false);
  QStringList parametri = app.arguments();
  parametri.removeFirst();
  // The higher layers' windows reach the shell and the layers below through
  // these registrations; they need the application object.
  shell::InregistreazaTiparirea();
  shell::InregistreazaConfigurarea();
  employees::Inregistreaza();
  month::InregistreazaFerestreleStatului();
  // A personal sheet's field entered is a step of the main menu's guided tour.
  employees::InregistreazaPasGhidat([](int tag) {
    if (shell::TMeniuPrincipal* m = shell::MeniuPrincipal()) m->PasGhidat(tag);
  });
  // The report temporaries left by earlier runs go before the program runs.
  month::StergeTemporareQRP();
  const int stare = shell::ProgramZev(parametri);
  printing::ElibereazaBankProp();
  return stare;
}
