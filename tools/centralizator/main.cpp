// Prints a data folder's salary summary to PDF, headless, as the current
// month's "CENTRALIZATOR" prints it: format 0 the compact summary (the
// window's "TIPARESTE"), 1 the extended one through the grid document
// printer (every page). The PDF files go to the QUENDEL_PDF folder (the
// temporary folder when unset); their paths are written to standard output.
// Questions are answered from QUENDEL_ANSWERS; messages go to standard error.
//
//   zev_centralizator <data folder> [format 0|1] [--unitate <name>] [--adresa <address>]
//
// The data folder is a Windows path ("C:\Date\") or a native one.
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "printing/CentralizatorSalarii.h"
#include "printing/DeviceContext.h"
#include "printing/Form21.h"
#include "printing/IdentitateUnitate.h"

using namespace printing;

int main(int argc, char** argv) {
  qputenv("QUENDEL_HEADLESS", "1");
  platform::PrepareHeadlessEnvironment();
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr,
                 "folosire: zev_centralizator <director date> [format 0|1] [--unitate <nume>] [--adresa <adresa>]\n");
    return 2;
  }
  int format = 1;
  TIdentitateUnitate id;
  for (int i = 2; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--unitate") && i + 1 < args.size())
      id.DenumireUnitate = platform::ToAnsi(args[++i]);
    else if (args[i] == QStringLiteral("--adresa") && i + 1 < args.size())
      id.AdresaUnitate = platform::ToAnsi(args[++i]);
    else
      format = args[i].toInt();
  }
  InregistreazaIdentitateUnitate([id] { return id; });
  try {
    QString folder = args[1];
    const bool nativ = platform::KindAt(folder) != platform::FsKind::Missing && !folder.contains(QLatin1Char('\\'));
    if (nativ) folder = platform::WindowsPath(folder);
    if (!folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('\\');
    calculation::IncarcaNumeGrupe();
    calculation::TImageColection& stat = calculation::CreeazaStatDePlata(platform::ToAnsi(folder));
    calculation::SetStatCurent(&stat);
    if (format == 0) {
      // The window's own path: built, then printed by its button.
      TForm21 f;
      f.IncarcaCentralizatorul();
      if (f.Esuat) {
        platform::ShowMessage(QStringLiteral("Nu pot genera centralizatorul ..."));
        calculation::ElibereazaStatele();
        return 1;
      }
      f.Tipareste();
    } else {
      CentralizatorSalarii(format);
    }
    for (const QString& pdf : FisierePdfScrise()) std::printf("%s\n", pdf.toUtf8().constData());
    calculation::ElibereazaStatele();
    return 0;
  } catch (const platform::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.what());
    return 1;
  }
}
