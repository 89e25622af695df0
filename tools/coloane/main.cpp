// Prints the columns of a data folder's statement as CSV, one line per column
// (caption, group, variable id, special id, bonus id), after the column
// rebuild of the variant asked for. Used for golden checks of column lists.
//
//   zev_coloane <data folder> <variant 0|1|2> [year month [month column list file]]
//
// The data folder is a Windows path ("C:\Date\") or a native one; its
// "salar.bin" gives the bonuses, deductions and configuration. The month's
// column list, when given, is a text file of "name|group|flag" lines.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "calculation/ActualizeazaColoanele.h"
#include "calculation/DateRebuild.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"

using namespace calculation;

int main(int argc, char** argv) {
  // Messages go to standard error; the tool never waits for a button.
  qputenv("QUENDEL_HEADLESS", "1");
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "folosire: zev_coloane <director date> <varianta> [an luna [lista coloane]]\n");
    return 2;
  }
  try {
    QString folder = args[1];
    const bool nativ = QFile::exists(folder) && !folder.contains(QLatin1Char('\\'));
    if (!folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
      folder += nativ ? QStringLiteral("/") : QStringLiteral("\\");
    const QString salar =
        nativ ? folder + QStringLiteral("salar.bin") : platform::NativePath(folder + QStringLiteral("salar.bin"));
    TDateRebuild d;
    CitesteDateRebuild(salar, d);
    d.CaleDate = nativ ? platform::ToAnsi(platform::WindowsPath(folder)) : platform::ToAnsi(folder);
    std::vector<AnsiString> luna;
    d.ColoaneLuna = &luna;
    if (args.size() >= 5) {
      d.Anul = args[3].toInt();
      d.Luna = args[4].toInt();
    }
    if (args.size() >= 6) {
      QFile lf(args[5]);
      if (!lf.open(QIODevice::ReadOnly | QIODevice::Text))
        throw platform::EFOpenError(QStringLiteral("Nu pot deschide %1").arg(args[5]));
      QTextStream in(&lf);
      while (!in.atEnd()) {
        const QString linie = in.readLine();
        if (!linie.isEmpty()) luna.push_back(platform::ToAnsi(linie));
      }
    }
    TCatalogVariabile c;
    RecreeazaVariabilele(c);
    TStareColoane s;
    const int varianta = args[2].toInt();
    ActualizeazaColoanele(c, s, d, varianta, varianta == 1);
    QTextStream out(stdout);
    out << "NumeColoana;Grupa;IdVariabila;SpecialId;IdSpor\n";
    for (int i = 0; i < c.LiniaDeCalcul.Count(); ++i) {
      const auto& col = c.LiniaDeCalcul.Coloana(i);
      QString nume = platform::FromAnsi(col.NumeColoana);
      nume.replace(QLatin1Char('"'), QStringLiteral("\"\""));
      out << '"' << nume << "\";" << col.Grupa << ';' << col.GetIdVariabila() << ';' << col.GetSpecialIdVariabila()
          << ';' << col.GetVariabila()->IdSpor << '\n';
    }
    return 0;
  } catch (const platform::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.what());
    return 1;
  }
}
