// Prints the columns of a data folder's statement as CSV, one line per column
// (caption, group, variable id, special id, bonus id), after the column
// rebuild of the variant asked for. Used for golden checks of column lists.
//
//   zev_coloane <data folder> <variant 0|1|2> [year month [month column list file]]
//
// The data folder is a Windows path ("C:\Date\") or a native one. Without a
// year and month, a folder holding the three data files is loaded whole and
// its statement rebuilds its columns itself (its month, its column list, its
// positions and employees). Otherwise only its "salar.bin" is read (the
// bonuses, deductions and configuration) for the year and month given; the
// month's column list, when given, is a text file of "name|group|flag" lines.
//
// Exit status: 0 done; 1 an error ended it; 2 wrong arguments; 3 a data file
// was damaged (the columns are printed, the damage is on standard error).
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "calculation/ActualizeazaColoanele.h"
#include "calculation/DateRebuild.h"
#include "calculation/ImageColection.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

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
  int iesireSalar = 0;
  try {
    QString folder = args[1];
    const bool nativ = platform::KindAt(folder) != platform::FsKind::Missing && !folder.contains(QLatin1Char('\\'));
    if (!folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
      folder += nativ ? QStringLiteral("/") : QStringLiteral("\\");
    auto nativa = [&](const char* fisier) {
      return nativ ? folder + QLatin1String(fisier) : platform::NativePath(folder + QLatin1String(fisier));
    };
    const QString salar = nativa("salar.bin");
    const int varianta = args[2].toInt();
    auto scrie = [](const TLinieDeCalcul& linie) {
      QTextStream out(stdout);
      out << "NumeColoana;Grupa;IdVariabila;SpecialId;IdSpor\n";
      for (int i = 0; i < linie.Count(); ++i) {
        const auto& col = linie.Coloana(i);
        QString nume = platform::FromAnsi(col.NumeColoana);
        nume.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out << '"' << nume << "\";" << col.Grupa << ';' << col.GetIdVariabila() << ';' << col.GetSpecialIdVariabila()
            << ';' << col.GetVariabila()->IdSpor << '\n';
      }
    };
    if (args.size() < 5 && platform::KindAt(nativa("luna curenta.bin")) != platform::FsKind::Missing) {
      const QString windows = nativ ? platform::WindowsPath(folder) : folder;
      TImageColection& stat = CreeazaStatDePlata(platform::ToAnsi(windows));
      SetStatCurent(&stat);
      for (const QString& f : stat.FisiereDeteriorate)
        std::fprintf(stderr, "Fisier deteriorat: %s\n", f.toUtf8().constData());
      const int iesire = stat.FisiereDeteriorate.isEmpty() ? 0 : 3;
      stat.ActualizeazaColoanele(varianta, varianta == 1);
      scrie(stat.LiniaDeCalcul);
      ElibereazaStatele();
      return iesire;
    }
    TDateRebuild d;
    if (!CitesteDateRebuild(salar, d)) {
      std::fprintf(stderr, "Fisier deteriorat: salar.bin\n");
      iesireSalar = 3;
    }
    d.CaleDate = nativ ? platform::ToAnsi(platform::WindowsPath(folder)) : platform::ToAnsi(folder);
    std::vector<AnsiString> luna;
    d.ColoaneLuna = &luna;
    if (args.size() >= 5) {
      d.Anul = args[3].toInt();
      d.Luna = args[4].toInt();
    }
    if (args.size() >= 6) {
      QFile lf;
      if (!platform::OpenForReading(lf, args[5]))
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
    ActualizeazaColoanele(c, s, d, varianta, varianta == 1);
    scrie(c.LiniaDeCalcul);
    return iesireSalar;
  } catch (const platform::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
