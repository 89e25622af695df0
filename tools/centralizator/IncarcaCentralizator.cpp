// quendel-centralizator <database> <index file>: creates the consolidation
// database and loads the payroll program's export-mode files into it.
#include <QCoreApplication>
#include <cstdio>

#include "platform/Exceptions.h"
#include "platform/Firebird.h"
#include "tools/centralizator/Centralizator.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: quendel-centralizator <database> <index file>\n");
    return 2;
  }
  int rezultat = 0;
  try {
    centralizator::Incarca(args[1], args[2]);
  } catch (const platform::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.Message().toUtf8().constData());
    rezultat = 1;
  }
  // No thread of the database engine runs on into the exit.
  platform::ShutdownFirebird();
  return rezultat;
}
