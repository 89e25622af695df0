// Writes a data folder's staffing table headless, as the window's buttons
// would: the CSV export, the transfer file for the schools' statistical
// program ("ZEV_EXPORT_OCT_2002.TXT" in the data folder) and the printed
// table as PDF (into the QUENDEL_PDF folder; the paths go to standard
// output). Messages go to standard error; questions are answered from
// QUENDEL_ANSWERS.
//
//   zev_stat_functiuni <data folder> [--csv <file>] [--transfer] [--pdf]
//                      [--unitate <name>] [--adresa <address>]
//
// Without --csv, --transfer or --pdf it does all three, the CSV into the
// data folder as "stat_functiuni.csv". The data folder is a Windows path
// ("C:\Date\") or a native one.
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "data/StatementServices.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "printing/DeviceContext.h"
#include "printing/Form4.h"
#include "printing/IdentitateUnitate.h"
#include "printing/StatDeFunctiuni.h"
#include "printing/TransferStatoct.h"

using namespace printing;

int main(int argc, char** argv) {
  qputenv("QUENDEL_HEADLESS", "1");
  platform::PrepareHeadlessEnvironment();
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr,
                 "folosire: zev_stat_functiuni <director date> [--csv <fisier>] [--transfer] [--pdf] "
                 "[--unitate <nume>] [--adresa <adresa>]\n");
    return 2;
  }
  TIdentitateUnitate id;
  QString csv;
  bool transfer = false, pdf = false;
  for (int i = 2; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--unitate") && i + 1 < args.size())
      id.DenumireUnitate = platform::ToAnsi(args[++i]);
    else if (args[i] == QStringLiteral("--adresa") && i + 1 < args.size())
      id.AdresaUnitate = platform::ToAnsi(args[++i]);
    else if (args[i] == QStringLiteral("--csv") && i + 1 < args.size())
      csv = args[++i];
    else if (args[i] == QStringLiteral("--transfer"))
      transfer = true;
    else if (args[i] == QStringLiteral("--pdf"))
      pdf = true;
  }
  InregistreazaIdentitateUnitate([id] { return id; });
  try {
    QString folder = args[1];
    const bool nativ = platform::KindAt(folder) != platform::FsKind::Missing && !folder.contains(QLatin1Char('\\'));
    if (nativ) folder = platform::WindowsPath(folder);
    if (!folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('\\');
    if (csv.isEmpty() && !transfer && !pdf) {
      csv = platform::NativePath(folder + QStringLiteral("stat_functiuni.csv"));
      transfer = pdf = true;
    }
    data::CaleDate = platform::ToAnsi(folder);
    calculation::IncarcaNumeGrupe();
    calculation::TImageColection& stat = calculation::CreeazaStatDePlata(platform::ToAnsi(folder));
    calculation::SetStatCurent(&stat);
    const TStatDeFunctiuni t = ConstruiesteStatDeFunctiuni();
    if (t.Esuat) {
      calculation::ElibereazaStatele();
      return 1;
    }
    if (!csv.isEmpty()) SalveazaLinii(csv, LiniiCSV(t.Celule));
    if (transfer) TransferStatoct(t.Celule, t.Angajati, t.Index, folder);
    if (pdf) {
      TiparesteStatDeFunctiuni(t.Celule, t.DefinitiiTiparire, t.PrimaColoanaNumerica, *t.Sume);
      for (const QString& f : FisierePdfScrise()) std::printf("%s\n", f.toUtf8().constData());
    }
    calculation::ElibereazaStatele();
    return 0;
  } catch (const platform::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.what());
    return 1;
  }
}
