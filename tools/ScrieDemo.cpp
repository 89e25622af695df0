// Writes the demo school into a data folder:
//   quendel-demo <data folder, Windows path ending in "\"> [employees] [year month]
// Paths are mapped below QUENDEL_ROOT like every path of the program.
// "0" employees writes an institution without employees. The month's working
// days are counted as the next-month wizard counts them; a month of 2010 or
// later gets every employee's December 2009 figures from the main menu's
// "Completeaza tabele pentru Ian 2010", run on the school just written.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "calculation/ColoaneDec2009.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "month/LunaCurentaReguli.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "tools/InstitutieDemo.h"

namespace {

bool Numar(const char* text, int32_t& n) {
  char* sfarsit = nullptr;
  const long v = std::strtol(text, &sfarsit, 10);
  if (sfarsit == text || *sfarsit != '\0' || v < 0 || v > 1000000) return false;
  n = static_cast<int32_t>(v);
  return true;
}

// The main menu's "Completeaza tabele pentru Ian 2010" on the statement read
// back from the files just written, employee by employee, which are then
// saved with their figures. A new school has no typed figures to lose. An
// employee the computation cannot weigh is named on standard error: his
// figures are left to the December 2009 window of the personal sheet.
void CompleteazaCifreleDec2009(const platform::AnsiString& folder) {
  calculation::TImageColection& stat = calculation::CreeazaStatDePlata(folder);
  calculation::SetStatCurent(&stat);
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    if (!calculation::CompleteazaCifreDec2009(*a))
      std::fprintf(stderr, "Cifrele din Dec 2009 nu au fost completate automat: %s\n",
                   a->Inregistrare()->GetNume1().c_str());
  }
  stat.SalveazaFisierele(folder);
  calculation::SetStatCurent(nullptr);
  calculation::ElibereazaStatele();
}

}  // namespace

int main(int argc, char** argv) {
  // The statement's evaluation runs without windows.
  qputenv("QUENDEL_HEADLESS", "1");
  platform::PrepareHeadlessEnvironment();
  QApplication app(argc, argv);
  // An option is never a folder: "--help" wrote a demo institution into a
  // folder of that name.
  if (argc < 2 || argv[1][0] == '-') {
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
    // The law's legal holidays of the month's year, which the demo's record holds.
    const data::TLunaCurentaDB sarbatori(-1);
    o.ZileLucratoare = month::ZileLucratoare(o.Luna, o.An, sarbatori);
  }
  QString folder = QString::fromLocal8Bit(argv[1]);
  if (!folder.endsWith('\\')) folder += '\\';
  try {
    tools::ScrieInstitutiaDemo(platform::ToAnsi(folder), o);
    if (o.An >= 2010) CompleteazaCifreleDec2009(platform::ToAnsi(folder));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
