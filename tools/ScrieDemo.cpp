// Writes the demo school into a data folder:
//   quendel-demo <data folder, Windows path ending in "\"> [employees] [year month]
// Paths are mapped below QUENDEL_ROOT like every path of the program.
// "0" employees writes an institution without employees. The month's working
// days are counted as the next-month wizard counts them.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "data/LunaCurenta.h"
#include "month/LunaCurentaReguli.h"
#include "platform/CodePage.h"
#include "tools/InstitutieDemo.h"

namespace {

bool Numar(const char* text, int32_t& n) {
  char* sfarsit = nullptr;
  const long v = std::strtol(text, &sfarsit, 10);
  if (sfarsit == text || *sfarsit != '\0' || v < 0 || v > 1000000) return false;
  n = static_cast<int32_t>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: quendel-demo <data folder ending in \\> [employees] [year month]\n");
    return 2;
  }
  tools::OptiuniDemo o;
  if (argc >= 3 && !Numar(argv[2], o.NumarAngajati)) {
    std::fprintf(stderr, "employees: a number, 0 for an institution without employees\n");
    return 2;
  }
  // The month the school's statement is in (the tax sheets want months of 2010).
  if (argc >= 5) {
    if (!Numar(argv[3], o.An) || !Numar(argv[4], o.Luna) || o.An < 1990 || o.An > 2100 || o.Luna < 1 ||
        o.Luna > 12) {
      std::fprintf(stderr, "year and month: 1990..2100 and 1..12\n");
      return 2;
    }
  }
  {
    // The legal holidays of a new month record, as the demo's own.
    const data::TLunaCurentaDB sarbatori(-1);
    o.ZileLucratoare = month::ZileLucratoare(o.Luna, o.An, sarbatori);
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
