// Prints a data folder's evaluated statement as CSV: a header line with the
// column captions, then one line per employee with his name and the values as
// the statement shows them (grouped whole numbers, amounts with two decimals).
// Used for golden checks of whole statements; not a feature of the programs.
//
//   zev_stat <data folder> [variant 0|1|2]
//   zev_stat <data folder> --angajat <name>
//
// The second form prints, for one employee, every catalogue variable (name,
// component name, value) after the rebuild of variant 0: a developer's aid
// for checking a figure by hand.
//
// The data folder is a Windows path ("C:\Date\") or a native one. Messages of
// failing variables go to standard error; the tool never waits for a button.
//
// Exit status: 0 done; 1 an error ended it; 2 wrong arguments; 3 a data file
// was damaged (what could be read is printed, the damage is on standard error).
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

using namespace calculation;

namespace {

// 3 when the load reported a damaged file (named on standard error), else 0.
int RaporteazaDeteriorarea(const TImageColection& stat) {
  for (const QString& f : stat.FisiereDeteriorate)
    std::fprintf(stderr, "Fisier deteriorat: %s\n", f.toUtf8().constData());
  return stat.FisiereDeteriorate.isEmpty() ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QUENDEL_HEADLESS", "1");
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "folosire: zev_stat <director date> [varianta]\n");
    return 2;
  }
  try {
    QString folder = args[1];
    const bool nativ = platform::KindAt(folder) != platform::FsKind::Missing && !folder.contains(QLatin1Char('\\'));
    if (nativ) folder = platform::WindowsPath(folder);
    if (!folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('\\');
    TImageColection& stat = CreeazaStatDePlata(platform::ToAnsi(folder));
    SetStatCurent(&stat);
    const int iesire = RaporteazaDeteriorarea(stat);
    if (args.size() >= 4 && args[2] == QStringLiteral("--angajat")) {
      stat.ActualizeazaColoanele(0, false);
      const QByteArray text = VariabileleAngajatului(stat, platform::ToAnsi(args[3])).toUtf8();
      std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
      ElibereazaStatele();
      return iesire;
    }
    const int varianta = args.size() >= 3 ? args[2].toInt() : 0;
    const TStatEvaluat r = EvalueazaStatul(stat, varianta);
    const QByteArray csv = StatInCsv(r).toUtf8();
    std::fwrite(csv.constData(), 1, static_cast<size_t>(csv.size()), stdout);
    for (const QString& e : r.Erori) std::fprintf(stderr, "%s\n", e.toUtf8().constData());
    ElibereazaStatele();
    return iesire;
  } catch (const platform::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
