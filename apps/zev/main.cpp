// The payroll program.
#include <QStringList>

#include "month/InregistrareStat.h"
#include "platform/MessageSink.h"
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
  return shell::ProgramZev(parametri);
}
