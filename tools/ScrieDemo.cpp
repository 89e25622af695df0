// Writes the demo school into a data folder:
//   quendel-demo <data folder, Windows path ending in "\"> [employees] [year month]
// Paths are mapped below QUENDEL_ROOT like every path of the program.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/CodePage.h"
#include "tools/InstitutieDemo.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: quendel-demo <data folder ending in \\> [employees] [year month]\n");
    return 2;
  }
  tools::OptiuniDemo o;
  if (argc >= 3) o.NumarAngajati = std::atoi(argv[2]);
  if (o.NumarAngajati < 1) o.NumarAngajati = 12;
  // The month the school's statement is in (the tax sheets want months of 2010).
  if (argc >= 5) {
    o.An = std::atoi(argv[3]);
    o.Luna = std::atoi(argv[4]);
    if (o.An < 1990 || o.An > 2100 || o.Luna < 1 || o.Luna > 12) {
      std::fprintf(stderr, "year and month: 1990..2100 and 1..12\n");
      return 2;
    }
  }
  QString folder = QString::fromLocal8Bit(argv[1]);
  if (!folder.endsWith('\\')) folder += '\\';
  try {
    tools::ScrieInstitutiaDemo(platform::ToAnsi(folder), o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
