// The payroll program.
#include <QStringList>

#include "employees/FisaPersonala.h"
#include "month/InregistrareStat.h"
#include "platform/MessageSink.h"
#include "shell/MeniuPrincipal.h"
#include "shell/Pornire.h"

int main(int argc, char** argv) {
  platform::PrepareHeadlessEnvironment();
  shell::TAplicatie app(argc, argv);
  // The program ends when its main menu closes and the shut-down is done,
  // not when its last window goes.
  app.setQuitOnLastWindowClosed(false);
  QStringList parametri = app.arguments();
  parametri.removeFirst();
  // The windows of the employee, current-month and printing layers register
  // their openers here as those layers land.
  month::InregistreazaFerestreleStatului();
  // A personal sheet's field entered is a step of the main menu's guided tour.
  employees::InregistreazaPasGhidat([](int tag) {
    if (shell::TMeniuPrincipal* m = shell::MeniuPrincipal()) m->PasGhidat(tag);
  });
  return shell::ProgramZev(parametri);
}
